// Regions: exact pixel membership of rectangle and polygon regions in both fill modes, rectangle tests,
// combinations, and polygons too large or malformed to build.
#include "platform/gdi/Region.h"

#include <gtest/gtest.h>

namespace {

// A pentagram drawn in one stroke (points 0, 2, 4, 1, 3 of a pentagon around (50, 50)): its inner
// pentagon is wound twice, so WINDING fills it and ALTERNATE leaves it out; its tips are wound once.
const POINT kStar[] = {{50, 10}, {74, 82}, {12, 38}, {88, 38}, {26, 82}};

// A U: two legs joined at the top (y from 0 to 10), the notch between x = 10 and 20 open downwards.
const POINT kU[] = {{0, 0}, {30, 0}, {30, 30}, {20, 30}, {20, 10}, {10, 10}, {10, 30}, {0, 30}};

// One pixel tested against the same polygon in both fill modes. In the table the two answers
// differ only at the star's centre, the one point there that the outline winds round twice.
struct PointCase {
    const char* what;
    const POINT* polygon;
    int count;
    POINT point;
    bool insideAlternate;
    bool insideWinding;
};

// Builds two regions from the same points for each case, so that the fill mode is the only
// difference between them. Regions are half open: the U spans x from 0 to 30, pixel 0 belongs to
// it, 29 is its last column and 30 is outside.
TEST(RegionTest, PointsInConcavePolygonsByFillMode)
{
    // Worked for the star's centre: a ray from (50, 50) to the right meets edges near x = 63 and x
    // = 71, both running downwards. Two crossings are even, so ALTERNATE leaves the point out; the
    // winding number is 2, not zero, so WINDING takes it in. From the right tip at (80, 40) only
    // one edge is met, near x = 85, so both modes agree.
    const PointCase cases[] = {
        {"star centre, wound twice", kStar, 5, {50, 50}, false, true},
        {"star top tip", kStar, 5, {50, 20}, true, true},
        {"star right tip", kStar, 5, {80, 40}, true, true},
        {"beside the star", kStar, 5, {10, 10}, false, false},
        {"between two star tips", kStar, 5, {80, 70}, false, false},
        {"U left leg", kU, 8, {5, 20}, true, true},
        {"U notch", kU, 8, {15, 20}, false, false},
        {"U bar above the notch", kU, 8, {15, 5}, true, true},
        {"U first pixel", kU, 8, {0, 0}, true, true},
        {"U right edge is outside", kU, 8, {30, 5}, false, false},
        {"U last pixel of the right leg", kU, 8, {29, 29}, true, true},
    };
    for (const PointCase& c : cases) {
        SCOPED_TRACE(c.what);
        CRgn alternate, winding;
        ASSERT_TRUE(alternate.CreatePolygonRgn(c.polygon, c.count, ALTERNATE));
        ASSERT_TRUE(winding.CreatePolygonRgn(c.polygon, c.count, WINDING));
        EXPECT_EQ(alternate.PtInRegion(c.point), c.insideAlternate ? TRUE : FALSE);
        EXPECT_EQ(winding.PtInRegion(c.point), c.insideWinding ? TRUE : FALSE);
    }
}

// A rectangle hits a region when they share at least one pixel; it need not lie inside.
struct RectCase {
    const char* what;
    const POINT* polygon;
    int count;
    RECT rect;
    bool alternate;
    bool winding;
};

TEST(RegionTest, RectanglesAgainstConcavePolygonsByFillMode)
{
    // The U's left leg ends with column 9. A rectangle from x = 9 therefore shares one column with
    // it, while one from x = 10 only touches the edge and shares none. Swapped corners are put in
    // order first, and a rectangle of no width hits nothing, even at x = 5 in the middle of the
    // leg.
    const RectCase cases[] = {
        {"inside the doubly wound centre", kStar, 5, {46, 46, 54, 54}, false, true},
        {"over a star tip", kStar, 5, {45, 15, 55, 25}, true, true},
        {"clear of the star", kStar, 5, {0, 0, 10, 10}, false, false},
        {"inside the U notch", kU, 8, {12, 12, 18, 28}, false, false},
        {"the notch and one column of a leg", kU, 8, {9, 12, 18, 28}, true, true},
        {"given with its corners swapped", kU, 8, {18, 28, 9, 12}, true, true},
        {"touching the leg only at its right edge", kU, 8, {10, 12, 18, 28}, false, false},
        {"empty", kU, 8, {5, 5, 5, 20}, false, false},
    };
    for (const RectCase& c : cases) {
        SCOPED_TRACE(c.what);
        CRgn alternate, winding;
        ASSERT_TRUE(alternate.CreatePolygonRgn(c.polygon, c.count, ALTERNATE));
        ASSERT_TRUE(winding.CreatePolygonRgn(c.polygon, c.count, WINDING));
        EXPECT_EQ(alternate.RectInRegion(&c.rect), c.alternate ? TRUE : FALSE);
        EXPECT_EQ(winding.RectInRegion(&c.rect), c.winding ? TRUE : FALSE);
    }
}

// EqualRgn compares the pixels held, not the way a region was made, so a rectangle, a four-point
// polygon and a rectangle with swapped corners are equal.
TEST(RegionTest, RectangleRegionsHoldTheirPixelsWhicheverWayTheyAreMade)
{
    CRgn rect, polygon, swapped;
    ASSERT_TRUE(rect.CreateRectRgn(2, 3, 12, 8));
    const POINT square[] = {{2, 3}, {12, 3}, {12, 8}, {2, 8}};
    ASSERT_TRUE(polygon.CreatePolygonRgn(square, 4, ALTERNATE));
    ASSERT_TRUE(swapped.CreateRectRgn(12, 8, 2, 3));
    EXPECT_TRUE(rect.EqualRgn(&polygon));
    EXPECT_TRUE(rect.EqualRgn(&swapped));
    // The last pixel is (11, 7), since right 12 and bottom 8 are excluded; the next two lines step
    // over each edge in turn.
    EXPECT_TRUE(rect.PtInRegion(11, 7));
    EXPECT_FALSE(rect.PtInRegion(12, 7));
    EXPECT_FALSE(rect.PtInRegion(11, 8));
    CRect box;
    EXPECT_EQ(rect.GetRgnBox(&box), SIMPLEREGION);
    EXPECT_EQ(box, CRect(2, 3, 12, 8));
}

TEST(RegionTest, CombineGivesTheSetOperations)
{
    // The expected kind tells whether the result is a single rectangle (SIMPLEREGION) or needs
    // several (COMPLEXREGION); the flags say which parts of the two operands survive.
    struct Case {
        int mode;
        int kind;
        bool inAOnly, inBoth, inBOnly;
    };
    // The squares overlap in pixels 5 to 9 both ways. That overlap, and a plain copy of the first
    // operand, are rectangles; the union, the exclusive or and the difference have notched
    // outlines. RGN_COPY ignores the second operand.
    const Case cases[] = {
        {RGN_AND, SIMPLEREGION, false, true, false},
        {RGN_OR, COMPLEXREGION, true, true, true},
        {RGN_XOR, COMPLEXREGION, true, false, true},
        {RGN_DIFF, COMPLEXREGION, true, false, false},
        {RGN_COPY, SIMPLEREGION, true, true, false},
    };
    CRgn a, b;
    ASSERT_TRUE(a.CreateRectRgn(0, 0, 10, 10));
    ASSERT_TRUE(b.CreateRectRgn(5, 5, 15, 15));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        CRgn result;
        // The target has to be a region already, if only an empty one: CombineRgn on one not yet
        // made returns ERROR.
        ASSERT_TRUE(result.CreateRectRgn(0, 0, 0, 0));
        EXPECT_EQ(result.CombineRgn(&a, &b, c.mode), c.kind);
        EXPECT_EQ(result.PtInRegion(2, 2), c.inAOnly ? TRUE : FALSE);
        EXPECT_EQ(result.PtInRegion(7, 7), c.inBoth ? TRUE : FALSE);
        EXPECT_EQ(result.PtInRegion(12, 12), c.inBOnly ? TRUE : FALSE);
        // (12, 2) lies in neither square, so no mode may include it.
        EXPECT_FALSE(result.PtInRegion(12, 2));
    }

    // The target may be one of the operands.
    EXPECT_EQ(a.CombineRgn(&a, &b, RGN_AND), SIMPLEREGION);
    CRect box;
    a.GetRgnBox(&box);
    EXPECT_EQ(box, CRect(5, 5, 10, 10));
    CRgn disjoint;
    ASSERT_TRUE(disjoint.CreateRectRgn(20, 20, 30, 30));
    // An empty result is still a success: NULLREGION, not ERROR.
    EXPECT_EQ(a.CombineRgn(&a, &disjoint, RGN_AND), NULLREGION);
}

TEST(RegionTest, CallsOnRegionsNotMadeFail)
{
    CRgn made, unmade;
    ASSERT_TRUE(made.CreateRectRgn(0, 0, 4, 4));
    EXPECT_EQ(unmade.CombineRgn(&made, &made, RGN_OR), ERROR);
    EXPECT_EQ(made.CombineRgn(&made, &unmade, RGN_OR), ERROR);
    // An unknown mode fails as well, here together with a missing second operand.
    EXPECT_EQ(made.CombineRgn(&made, nullptr, 99), ERROR);
    EXPECT_FALSE(unmade.PtInRegion(0, 0));
    RECT rect{0, 0, 4, 4};
    EXPECT_FALSE(unmade.RectInRegion(&rect));
    EXPECT_FALSE(made.CreateRectRgn(0, 0, 1, 1)) << "a region is made once";
}

TEST(RegionTest, OffsetMovesThePixelsUnlessACoordinateWouldOverflow)
{
    CRgn region;
    ASSERT_TRUE(region.CreateRectRgn(0, 0, 4, 4));
    EXPECT_EQ(region.OffsetRgn(10, 20), SIMPLEREGION);
    EXPECT_TRUE(region.PtInRegion(10, 20));
    EXPECT_FALSE(region.PtInRegion(0, 0));
    // The region now starts at x = 10, and 10 + 0x7FFFFFFF no longer fits in 32 bits. The call has
    // to find this before it moves anything.
    EXPECT_EQ(region.OffsetRgn(0x7FFFFFFF, 0), ERROR);
    EXPECT_TRUE(region.PtInRegion(10, 20)) << "a failed offset leaves the region as it was";
}

TEST(RegionTest, HugeAndMalformedPolygonsNeverHang)
{
    // Vertical and horizontal edges only: one band, however tall.
    const POINT tall[] = {{-1000000000, -2000000000}, {1000000000, -2000000000}, {1000000000, 2000000000},
                          {-1000000000, 2000000000}};
    CRgn tallRegion;
    ASSERT_TRUE(tallRegion.CreatePolygonRgn(tall, 4, WINDING));
    EXPECT_TRUE(tallRegion.PtInRegion(0, 0));
    // The polygon is four billion rows high, so storage must follow changes of shape, not the
    // number of rows.
    EXPECT_EQ(tallRegion.GetPixels()->Bands().size(), 1u);

    // Slanted edges over billions of rows cannot be held: the region is refused.
    const POINT slanted[] = {{0, -2000000000}, {10, 2000000000}, {-10, 0}};
    CRgn slantedRegion;
    EXPECT_FALSE(slantedRegion.CreatePolygonRgn(slanted, 3, ALTERNATE));
    // A refused polygon leaves the object without a handle, as if it had never been made.
    EXPECT_EQ(slantedRegion.m_hObject, nullptr);

    CRgn negative, nothing, line;
    const int counts[] = {3, -1};
    // One negative count fails the whole call, although the first polygon's count of 3 is valid.
    EXPECT_FALSE(negative.CreatePolyPolygonRgn(kStar, counts, 2, ALTERNATE));
    EXPECT_FALSE(nothing.CreatePolygonRgn(nullptr, 3, ALTERNATE));
    const POINT twoPoints[] = {{0, 0}, {10, 10}};
    // Unlike the refused cases, two points do make a region; it is merely empty.
    ASSERT_TRUE(line.CreatePolygonRgn(twoPoints, 2, ALTERNATE));
    EXPECT_EQ(line.GetPixels()->Kind(), NULLREGION) << "a polygon without area holds no pixel";
}

TEST(RegionTest, PolyPolygonRegionsOfNestedSquares)
{
    // An outer square and an inner one drawn the same way round: WINDING fills the inner one twice,
    // ALTERNATE leaves a hole; drawn the other way round both leave the hole.
    const POINT sameWay[] = {{0, 0}, {20, 0}, {20, 20}, {0, 20}, {5, 5}, {15, 5}, {15, 15}, {5, 15}};
    const POINT otherWay[] = {{0, 0}, {20, 0}, {20, 20}, {0, 20}, {5, 5}, {5, 15}, {15, 15}, {15, 5}};
    // Splits the eight points of either array into two polygons of four.
    const int counts[] = {4, 4};
    struct Case {
        const POINT* points;
        int mode;
        bool hole;
    };
    // At (10, 10) the winding number is 1 + 1 = 2 with sameWay and 1 - 1 = 0 with otherWay, so
    // only the first is filled by WINDING. ALTERNATE counts two crossings in both and leaves the
    // hole.
    const Case cases[] = {{sameWay, ALTERNATE, true}, {sameWay, WINDING, false}, {otherWay, ALTERNATE, true},
                          {otherWay, WINDING, true}};
    for (const Case& c : cases) {
        CRgn region;
        ASSERT_TRUE(region.CreatePolyPolygonRgn(c.points, counts, 2, c.mode));
        EXPECT_EQ(region.PtInRegion(10, 10), c.hole ? FALSE : TRUE);
        // Between the squares only the outer one winds round the point, so it is filled in each
        // case.
        EXPECT_TRUE(region.PtInRegion(2, 10));
    }
}

} // namespace
