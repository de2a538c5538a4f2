// Tests of the signed polygon area (with and without the repeated first point, both array forms) and
// of the triangle centroid with its degenerate corners.
#include "core/geometry/Area.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Each row goes through CoordArea twice, as an array of points and as an array of pointers made by
// PointersTo, and both forms must give the same signed area. The other tests use small fixed
// arrays for the count, null arguments and the centroid.
struct AreaCase {
    const char* name;
    std::vector<CDPoint> points;
    double area;
};

// The pointers refer to the elements of the caller's vector, so that vector must outlive them and
// not be resized meanwhile.
std::vector<const CDPoint*> PointersTo(const std::vector<CDPoint>& points)
{
    std::vector<const CDPoint*> pointers;
    for (const CDPoint& point : points)
        pointers.push_back(&point);
    return pointers;
}

}  // namespace

TEST(GeometryAreaTest, SignedAreaWithAndWithoutTheRepeatedFirstPoint)
{
    // Expected values follow from the shapes: the triangle is 4 x 3 / 2 = 6, the L is 2 x 1 + 1 x
    // 1 = 3.
    const AreaCase cases[] = {
        {"unit square counter-clockwise", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 1},
        {"... with its first point repeated", {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}}, 1},
        {"... repeated within the point tolerance", {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0.00005, 0}}, 1},
        {"unit square clockwise", {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, -1},
        {"... with its first point repeated", {{0, 0}, {0, 1}, {1, 1}, {1, 0}, {0, 0}}, -1},
        {"triangle away from the origin", {{10, 10}, {14, 10}, {10, 13}}, 6},
        {"L shape", {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}, 3},
        {"points on one line", {{0, 0}, {1, 1}, {3, 3}}, 0},
        {"two points", {{0, 0}, {5, 5}}, 0},
        {"one point", {{1, 1}}, 0},
        {"no points", {}, 0},
    };
    for (const AreaCase& c : cases) {
        SCOPED_TRACE(c.name);
        int n = (int)c.points.size();
        // The bound leaves room for the nearly repeated first point: counted as a corner of its
        // own, it changes the area by only 0.000025.
        EXPECT_NEAR(CoordArea(c.points.data(), n), c.area, 1e-3);
        std::vector<const CDPoint*> pointers = PointersTo(c.points);
        EXPECT_NEAR(CoordArea(pointers.data(), n), c.area, 1e-3);
    }
}

TEST(GeometryAreaTest, AreaTakesTheGivenCountOnly)
{
    CDPoint square[] = {{0, 0}, {2, 0}, {2, 2}, {0, 2}, {100, 100}};
    // Reading the fifth point too would give -96 instead of 4.
    EXPECT_DOUBLE_EQ(CoordArea(square, 4), 4);
    EXPECT_DOUBLE_EQ(CoordArea(square, 3), 2) << "the first three corners: a triangle";
    EXPECT_EQ(CoordArea(square, -3), 0);
}

TEST(GeometryAreaTest, MissingPointsGiveZero)
{
    // The casts choose the overload, since a bare nullptr fits both pointer forms.
    EXPECT_EQ(CoordArea(static_cast<const CDPoint*>(nullptr), 4), 0);
    EXPECT_EQ(CoordArea(static_cast<const CDPoint* const*>(nullptr), 4), 0);
    CDPoint a(0, 0), b(1, 0), d(0, 1);
    // Skipping the null entry would leave the triangle a, b, d with area 0.5; one null makes the
    // whole result 0.
    const CDPoint* withHole[] = {&a, &b, nullptr, &d};
    EXPECT_EQ(CoordArea(withHole, 4), 0);

    // The design's own pointer arrays (CDPoint**) are taken as they are.
    CDPoint c(1, 1);
    CDPoint* corners[] = {&a, &b, &c, &d};
    EXPECT_DOUBLE_EQ(CoordArea(corners, 4), 1);
}

TEST(GeometryAreaTest, TriangleCentroid)
{
    struct Case {
        const char* name;
        CDPoint corners[3];
        double x, y;
    };
    // Rows with three distinct corners expect the mean of the coordinates: (1 + 7 + 4) / 3 = 4 and
    // (2 + 3 + 10) / 3 = 5.
    const Case cases[] = {
        {"right triangle", {{0, 0}, {3, 0}, {0, 3}}, 1, 1},
        {"any triangle", {{1, 2}, {7, 3}, {4, 10}}, 4, 5},
        {"first two equal: half the third", {{1, 1}, {1, 1}, {4, 6}}, 2, 3},
        {"last two equal: half the first", {{4, 6}, {1, 1}, {1.00005, 1}}, 2, 3},
        {"first and last equal: half the middle", {{1, 1}, {4, 6}, {1, 1}}, 2, 3},
        // Corners on one line: the medians lie on that line too and do not cross.
        {"on a horizontal line", {{1, 0}, {2, 0}, {0, 0}}, 1, 0},
        {"on a slanting line", {{0, 0}, {1, 1}, {3, 3}}, 4.0 / 3, 4.0 / 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CDPoint result(-99, -99);
        TriangleJuushin(&result, c.corners);
        EXPECT_NEAR(result.x, c.x, 1e-9);
        EXPECT_NEAR(result.y, c.y, 1e-9);
    }

    // The result may be written over one of the corners.
    CDPoint corners[3] = {{0, 0}, {3, 0}, {0, 3}};
    // Input and output overlap: storing x before the first corner has been fully read could spoil
    // y.
    TriangleJuushin(&corners[0], corners);
    EXPECT_NEAR(corners[0].x, 1, 1e-9);
    EXPECT_NEAR(corners[0].y, 1, 1e-9);
    TriangleJuushin(nullptr, corners);
}
