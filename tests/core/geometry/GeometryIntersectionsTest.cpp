// Tests of the perpendicular foot (CrossLP, GetDistLP) and of the intersection of two segments
// (CrossLL): result codes, shared end points and the tolerance-0 rule, the near-vertical branches; a
// point on a segment within a tolerance (IsOnSegment).
#include "core/geometry/Intersections.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr int kUnwritten = -12345;   // flag of an out point that the function must not touch

struct CrossLLCase {
    const char* name;
    double tol;
    CDPoint a1, a2, b1, b2;
    int result;
    double x, y;   // the crossing, when result is not -1
};

}  // namespace

TEST(GeometryIntersectionsTest, CrossLLResultCodes)
{
    const CrossLLCase cases[] = {
        {"proper crossing", 0.001, {0, 0}, {10, 0}, {5, -5}, {5, 5}, 3, 5, 0},
        {"crossing on a only", 0.001, {0, 0}, {10, 0}, {5, 1}, {5, 5}, 1, 5, 0},
        {"crossing on b only", 0.001, {0, 0}, {1, 1}, {3, 0}, {3, 5}, 2, 3, 3},
        {"crossing on neither", 0.001, {0, 0}, {1, 1}, {5, 0}, {6, -1}, 0, 2.5, 2.5},
        {"slopes 1 and -1", 0.001, {0, 0}, {10, 10}, {0, 1}, {10, -9}, 3, 0.5, 0.5},
        {"end of a on b: tolerance 0 does not count it", 0, {0, 0}, {10, 0}, {0, -5}, {0, 5}, 2, 0, 0},
        {"end of a on b: a tolerance counts it", 0.001, {0, 0}, {10, 0}, {0, -5}, {0, 5}, 3, 0, 0},
        {"just past the end of a, within the tolerance", 0.001, {0, 0}, {10, 0}, {10.0005, -5}, {10.0005, 5}, 3, 10.0005, 0},
        {"just past the end of a, beyond the tolerance", 0.0001, {0, 0}, {10, 0}, {10.0005, -5}, {10.0005, 5}, 2, 10.0005, 0},
        {"steep segments: on-ness measured along y", 0.001, {0, 0}, {1, 10}, {0, 5}, {10, 5}, 3, 0.5, 5},
    };
    for (const CrossLLCase& c : cases) {
        SCOPED_TRACE(c.name);
        CDPoint out(0, 0, kUnwritten);
        EXPECT_EQ(CrossLL(c.tol, &c.a1, &c.a2, &c.b1, &c.b2, out), c.result);
        EXPECT_NEAR(out.x, c.x, 1e-9);
        EXPECT_NEAR(out.y, c.y, 1e-9);
        EXPECT_EQ(out.flag, kUnwritten) << "a computed crossing sets only x and y";
    }
}

TEST(GeometryIntersectionsTest, CrossLLSharedEndPointsAndTheToleranceZeroRule)
{
    const CrossLLCase cases[] = {
        {"a2 is b1", 0.001, {0, 0}, {10, 0}, {10, 0}, {10, 5}, 3, 10, 0},
        {"a2 is b1, tolerance 0", 0, {0, 0}, {10, 0}, {10, 0}, {10, 5}, 0, 10, 0},
        {"a1 is b2", 0.5, {3, 3}, {8, 9}, {-1, 7}, {3, 3}, 3, 3, 3},
        {"a1 is b2, tolerance 0", 0, {3, 3}, {8, 9}, {-1, 7}, {3, 3}, 0, 3, 3},
        // Equal by the point tolerance: the result is a's end itself, not b's.
        {"a1 nearly b1", 0.001, {0, 0}, {10, 0}, {0.00005, 0}, {0, 5}, 3, 0, 0},
        {"a2 nearly b2", 0.001, {0, 0}, {10, 0}, {10, 5}, {10.00003, 0}, 3, 10, 0},
        // Segments along one line that touch at an end are still a touching, not a parallel.
        {"collinear, touching", 0.001, {0, 0}, {5, 0}, {5, 0}, {9, 0}, 3, 5, 0},
    };
    for (const CrossLLCase& c : cases) {
        SCOPED_TRACE(c.name);
        CDPoint out;
        EXPECT_EQ(CrossLL(c.tol, &c.a1, &c.a2, &c.b1, &c.b2, out), c.result);
        EXPECT_EQ(out.x, c.x);
        EXPECT_EQ(out.y, c.y);
    }

    CDPoint a1(1, 2, 7), a2(4, 4), b1(1, 2, 9), b2(0, 5);
    CDPoint out;
    CrossLL(0.001, &a1, &a2, &b1, &b2, out);
    EXPECT_EQ(out.flag, 7) << "the shared end is a copy of a's point";
}

TEST(GeometryIntersectionsTest, CrossLLParallelLeavesOutAlone)
{
    const CrossLLCase cases[] = {
        {"slope 1 twice", 0.001, {0, 0}, {10, 10}, {0, 1}, {10, 11}, -1, 0, 0},
        {"slopes differing by 1e-7", 0.001, {0, 0}, {10, 10}, {0, 1}, {10, 11.000001}, -1, 0, 0},
        {"both vertical", 0.001, {0, 0}, {0, 10}, {5, 0}, {5, 10}, -1, 0, 0},
        {"both horizontal", 0.001, {0, 0}, {10, 0}, {0, 5}, {10, 5}, -1, 0, 0},
        {"overlapping on one line", 0.001, {0, 0}, {10, 0}, {2, 0}, {8, 0}, -1, 0, 0},
        {"both narrower than 1e-6", 0.001, {0, 0}, {0.0000005, 10}, {1, 0}, {1.0000001, 10}, -1, 0, 0},
        // A slope too small for a double is 0 on both sides: no division by their zero difference.
        {"both slopes underflow to 0", 0.001, {0, 0}, {1e10, 1e-320}, {0, 1}, {1, 1}, -1, 0, 0},
    };
    for (const CrossLLCase& c : cases) {
        SCOPED_TRACE(c.name);
        CDPoint out(-7, -8, kUnwritten);
        EXPECT_EQ(CrossLL(c.tol, &c.a1, &c.a2, &c.b1, &c.b2, out), -1);
        EXPECT_EQ(out.x, -7);
        EXPECT_EQ(out.y, -8);
        EXPECT_EQ(out.flag, kUnwritten);
    }
}

TEST(GeometryIntersectionsTest, CrossLLNearlyVerticalSegments)
{
    // a narrower than 0.0001: its crossing lies at a1.x exactly, on b's line.
    CDPoint a1(2, 0), a2(2.00005, 10), b1(0, 5), b2(10, 5);
    CDPoint out;
    EXPECT_EQ(CrossLL(0.001, &a1, &a2, &b1, &b2, out), 3);
    EXPECT_EQ(out.x, 2);
    EXPECT_EQ(out.y, 5);
    // The same with the roles exchanged: b1.x exactly, on a's line.
    EXPECT_EQ(CrossLL(0.001, &b1, &b2, &a1, &a2, out), 3);
    EXPECT_EQ(out.x, 2);
    EXPECT_EQ(out.y, 5);

    // a narrower than 0.0001 and b exactly vertical: the crossing is taken at b's x on a's line, not
    // on b's line, whose slope would be a division by zero.
    CDPoint c1(0, 0), c2(0.00005, 10), d1(5, 0), d2(5, 2e6);
    EXPECT_EQ(CrossLL(0.001, &c1, &c2, &d1, &d2, out), 2);
    EXPECT_EQ(out.x, 5);
    EXPECT_NEAR(out.y, 1e6, 1e-3);
    EXPECT_EQ(CrossLL(0.001, &d1, &d2, &c1, &c2, out), 1);
    EXPECT_EQ(out.x, 5);
    EXPECT_NEAR(out.y, 1e6, 1e-3);
}

// ---------------------------------------------------------------------------------------------
// CrossLP and GetDistLP

TEST(GeometryIntersectionsTest, CrossLPFeet)
{
    struct Case {
        const char* name;
        CDPoint a, b, p;
        int result;
        double x, y;
    };
    const Case cases[] = {
        {"vertical, within", {2, 0}, {2, 10}, {5, 4}, 1, 2, 4},
        {"vertical, beyond b", {2, 0}, {2, 10}, {5, 11}, 0, 2, 11},
        {"vertical, at the end's height", {2, 10}, {2, 0}, {-5, 10}, 1, 2, 10},
        {"nearly vertical is vertical", {2, 0}, {2 + 1e-11, 10}, {5, 4}, 1, 2, 4},
        {"horizontal, within", {0, 3}, {10, 3}, {4, -2}, 1, 4, 3},
        {"horizontal, before a", {0, 3}, {10, 3}, {-1, 0}, 0, -1, 3},
        {"horizontal, at the end's x", {0, 3}, {10, 3}, {0, 7}, 1, 0, 3},
        {"diagonal, within", {0, 0}, {10, 10}, {0, 10}, 1, 5, 5},
        {"diagonal, at the end", {0, 0}, {10, 10}, {20, 0}, 1, 10, 10},
        {"diagonal, beyond", {0, 0}, {10, 10}, {30, 0}, 0, 15, 15},
        {"falling line", {0, 10}, {10, 0}, {0, 0}, 1, 5, 5},
        {"p on the line", {0, 0}, {4, 2}, {2, 1}, 1, 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CDPoint foot(0, 0, kUnwritten);
        EXPECT_EQ(CrossLP(&c.a, &c.b, &c.p, foot), c.result);
        EXPECT_NEAR(foot.x, c.x, 1e-12);
        EXPECT_NEAR(foot.y, c.y, 1e-12);
        EXPECT_EQ(foot.flag, kUnwritten);
    }
}

TEST(GeometryIntersectionsTest, CrossLPPointAtAnEndIsItsOwnFoot)
{
    CDPoint a(0, 0), b(10, 10);
    CDPoint atA(0, 0, 4), atB(10, 10, 5);
    CDPoint foot;
    EXPECT_EQ(CrossLP(&a, &b, &atA, foot), 1);
    EXPECT_EQ(foot.x, 0);
    EXPECT_EQ(foot.y, 0);
    EXPECT_EQ(foot.flag, 4);
    EXPECT_EQ(CrossLP(&a, &b, &atB, foot), 1);
    EXPECT_EQ(foot.flag, 5);

    // 1e-12 away from a: the exact comparison fails and the general path drops the perpendicular.
    CDPoint nearA(1e-12, 0, 6);
    EXPECT_EQ(CrossLP(&a, &b, &nearA, foot), 1);
    EXPECT_NEAR(foot.x, 5e-13, 1e-20);
    EXPECT_NEAR(foot.y, 5e-13, 1e-20);
    EXPECT_EQ(foot.flag, 5) << "the general path sets only x and y";
}

TEST(GeometryIntersectionsTest, GetDistLPMeasuresToTheInfiniteLine)
{
    struct Case {
        CDPoint a, b, p;
        double distance;
    };
    const Case cases[] = {
        {{0, 0}, {10, 0}, {50, 3}, 3},           // far beyond b: still the distance to the line
        {{0, 0}, {10, 0}, {5, -2}, 2},
        {{0, 0}, {10, 10}, {0, 10}, std::sqrt(50.0)},
        {{3, -1}, {3, 1}, {-4, 100}, 7},
        {{0, 0}, {10, 10}, {0, 0}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.p.x << ", " << c.p.y);
        EXPECT_NEAR(GetDistLP(&c.a, &c.b, &c.p), c.distance, 1e-12);
    }
}

TEST(GeometryIntersectionsTest, IsOnSegmentWithinATolerance)
{
    struct Case {
        const char* name;
        CDPoint a, b, p;
        double tolerance;
        bool on;
    };
    const Case cases[] = {
        {"on the diagonal", {0, 0}, {10, 10}, {4, 4}, 1e-9, true},
        {"off the diagonal by less than the tolerance", {0, 0}, {10, 10}, {4, 4.01}, 0.01, true},
        {"off the diagonal by more than the tolerance", {0, 0}, {10, 10}, {4, 4.03}, 0.01, false},
        {"off by exactly the tolerance", {0, 0}, {10, 0}, {5, 0.5}, 0.5, false},
        {"at an end", {0, 0}, {10, 0}, {10, 0}, 1e-9, true},
        {"on the line beyond an end", {0, 0}, {10, 0}, {10.001, 0}, 0.01, false},
        {"beside a vertical segment", {3, 0}, {3, 8}, {3.001, 2}, 0.01, true},
        {"beside a horizontal segment, too far", {0, 3}, {8, 3}, {2, 2.9}, 0.01, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IsOnSegment(c.p, c.a, c.b, c.tolerance), c.on);
    }
}
