// Tests of the small geometry helpers: exchanging values and point contents, distances and the nearer
// of two points, the process-wide DXF unit factor, and the rubber-band raster modes of a device context.
#include "core/geometry/Geometry.h"
#include "core/draw/DrawModes.h"
#include "core/dxf/DxfUnits.h"

#include "platform/gdi/Gdi.h"

#include <gtest/gtest.h>

#include <limits>

// Most of these tests touch only their own local objects. DxfUnitFactor is the exception: it
// changes state shared by the whole process and puts it back, so that later tests see the usual
// factor. The raster test reads its outcome from a surface that records what the device context
// draws.
TEST(GeometryTest, SwapExchangesValues)
{
    int i = 1, j = 2;
    Swap(i, j);
    EXPECT_EQ(i, 2);
    EXPECT_EQ(j, 1);
    LONG k = -5, l = 7;
    Swap(k, l);
    EXPECT_EQ(k, 7);
    EXPECT_EQ(l, -5);
    double d = 1.5, e = -2.5;
    Swap(d, e);
    EXPECT_EQ(d, -2.5);
    EXPECT_EQ(e, 1.5);

    CDPoint p(1, 2, 3), q(4, 5, 6);
    Swap(p, q);
    EXPECT_EQ(p.x, 4);
    EXPECT_EQ(p.y, 5);
    EXPECT_EQ(p.flag, 6);
    EXPECT_EQ(q.x, 1);
    EXPECT_EQ(q.flag, 3);
}

TEST(GeometryTest, SwapOfPointersExchangesTheContents)
{
    CDPoint p(1, 2, 3), q(4, 5, 6);
    CDPoint* first = &p;
    CDPoint* second = &q;
    // Exchanging the pointer variables themselves would leave p at x = 1 and turn first to &q; the
    // checks below tell the two apart.
    Swap(first, second);
    EXPECT_EQ(first, &p) << "the pointers stay";
    EXPECT_EQ(second, &q);
    EXPECT_EQ(p.x, 4);
    EXPECT_EQ(p.y, 5);
    EXPECT_EQ(p.flag, 6);
    EXPECT_EQ(q.x, 1);
    EXPECT_EQ(q.y, 2);
    EXPECT_EQ(q.flag, 3);

    Swap(first, static_cast<CDPoint*>(nullptr));
    EXPECT_EQ(p.x, 4) << "a null pointer: nothing happens";
    Swap(&p, &p);
    EXPECT_EQ(p.x, 4);
}

TEST(GeometryTest, DistancesAndTheNearerPoint)
{
    CDPoint origin(0, 0), corner(3, 4);
    EXPECT_EQ(Hypot(origin, corner), 5);
    EXPECT_EQ(Hypot(&corner, &origin), 5);
    EXPECT_EQ(Hypot(&corner, &corner), 0);

    // The code is 1 when a is nearer, 2 when b is, 0 on a tie: from (1, 1), both (4, 5) and (6, 1)
    // are 5 away.
    struct Case {
        const char* name;
        CDPoint p, a, b;
        unsigned nearer;
        double da, db;
    };
    const Case cases[] = {
        {"a nearer", {0, 0}, {1, 0}, {0, 2}, 1, 1, 2},
        {"b nearer", {0, 0}, {0, -3}, {2, 0}, 2, 3, 2},
        {"equally far", {1, 1}, {4, 5}, {6, 1}, 0, 5, 5},
        {"equal within the point tolerance still differs", {0, 0}, {1, 0}, {1.00001, 0}, 1, 1, 1.00001},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // No distance is negative, so an output left unwritten fails.
        double da = -1, db = -1;
        EXPECT_EQ(NearDist(&c.p, &c.a, &c.b, da, db), c.nearer);
        EXPECT_DOUBLE_EQ(da, c.da);
        EXPECT_DOUBLE_EQ(db, c.db);
        EXPECT_EQ(NearDist(&c.p, &c.a, &c.b), c.nearer);
    }
}

TEST(GeometryTest, DxfUnitFactor)
{
    // Restores the process-wide factor whatever happens below.
    struct Restore {
        // Read when the object is made, before the first change below.
        double saved = _dxf_mm_m();
        ~Restore() { _set_dxf_mm_m(saved); }
    } restore;
    EXPECT_EQ(restore.saved, 1000.0) << "nothing in this program changes it for good";

    _set_dxf_mm_m(1.0);
    EXPECT_EQ(_dxf_mm_m(), 1.0);
    _set_dxf_mm_m(0.001);
    EXPECT_EQ(_dxf_mm_m(), 0.001);
    // Every output divides by the factor: a factor of 0, below 0 or not a number is refused.
    const double refused[] = {0.0, -0.0, -1000.0, std::numeric_limits<double>::quiet_NaN(),
                              std::numeric_limits<double>::infinity()};
    // Each value must leave the last accepted 0.001 in place, not bring back 1000. NaN compares
    // false with everything, so a test for "0 or less" alone would let it through.
    for (double factor : refused) {
        SCOPED_TRACE(factor);
        _set_dxf_mm_m(factor);
        EXPECT_EQ(_dxf_mm_m(), 0.001);
    }
}

TEST(GeometryTest, RasterModesOfRubberBands)
{
    // Declared before dc, so it is destroyed after the context that draws on it.
    CRecordingSurface surface;
    CDC dc;
    ASSERT_TRUE(dc.CreateSurfaceDC(&surface));
    XORmode(&dc);
    EXPECT_EQ(dc.GetROP2(), R2_XORPEN);
    dc.MoveTo(0, 0);
    dc.LineTo(10, 10);
    PSETmode(&dc);
    EXPECT_EQ(dc.GetROP2(), R2_COPYPEN);
    dc.LineTo(20, 10);
    // Two lines, two records: the first must keep the XOR mode it was drawn with although the mode
    // changed afterwards.
    ASSERT_EQ(surface.Primitives().size(), 2u);
    EXPECT_EQ(surface.Primitives()[0].state.rop2, R2_XORPEN) << "the rubber band is drawn in XOR";
    EXPECT_EQ(surface.Primitives()[1].state.rop2, R2_COPYPEN);

    XORmode(nullptr);
    PSETmode(nullptr);
}
