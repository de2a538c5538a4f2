// Tests of the segment entity (as a segment and as a box) and of the free functions on segments.
#include "core/entities/Vect.h"

#include "core/entities/Line.h"

#include "core/geometry/Constants.h"
#include "core/geometry/ViewInfo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

namespace {

// Checks the two-point segment, which serves both as a directed stretch and as an axis-parallel
// box, and the free functions that work on it. As a box its points may be any two opposite
// corners; a point containment test puts them in order as it goes, which changes the object, so
// the tests work on copies of their table entries. The free functions answer with an integer and
// an output point. The tables pin down when that point is written although the integer says no,
// and when it stays untouched, which is why some outputs start at odd values such as (-99, -99).
constexpr double kTight = 1e-9;

void ExpectPoint(const CDPoint& p, double x, double y, double tol = kTight)
{
    EXPECT_NEAR(p.x, x, tol);
    EXPECT_NEAR(p.y, y, tol);
}

// Compares start with start and end with end and does not order corners first, so (0, 0, 10, 10)
// and (10, 10, 0, 0) differ here although they span the same box. The tests of the reordering
// depend on that.
void ExpectBox(const CVect& v, double x1, double y1, double x2, double y2)
{
    EXPECT_DOUBLE_EQ(v.start.x, x1);
    EXPECT_DOUBLE_EQ(v.start.y, y1);
    EXPECT_DOUBLE_EQ(v.end.x, x2);
    EXPECT_DOUBLE_EQ(v.end.y, y2);
}

}  // namespace

TEST(VectTest, IsARunTimeClassOfTheEntityBaseButNotSerial)
{
    CVect v;
    ASSERT_NE(v.GetRuntimeClass(), nullptr);
    EXPECT_STREQ(v.GetRuntimeClass()->m_lpszClassName, "CVect");
    EXPECT_TRUE(v.IsKindOf(RUNTIME_CLASS(CStroke)));
    // With no creator function, schema 0xFFFF and no entry under its name, a segment cannot be
    // created from an archive by class name.
    EXPECT_EQ(RUNTIME_CLASS(CVect)->m_pfnCreateObject, nullptr);
    EXPECT_EQ(RUNTIME_CLASS(CVect)->m_wSchema, 0xFFFFu);
    EXPECT_EQ(CRuntimeClass::FromName("CVect"), nullptr);
    // The defaults of the base class: a segment draws nothing and has stroke type 0.
    EXPECT_EQ(v.GetStrokeType(), 0u);
    EXPECT_EQ(v.GetLineType(), 0);
    EXPECT_EQ(v.GetProperty(kPropLayer), 0);
    EXPECT_EQ(v.GetScale(), 100);
    EXPECT_EQ(v.GetFillColor(), kNoColor);
}

TEST(VectTest, ConstructionAndCopiesCarryOnlyThePoints)
{
    ExpectBox(CVect(), 0, 0, 0, 0);
    ExpectBox(CVect(1, 2, 3, 4), 1, 2, 3, 4);
    // The third argument of a point is its flag; the constructor from four coordinates leaves both
    // flags 0.
    CVect fromPoints(CDPoint(1, 2, 7), CDPoint(3, 4, 8));
    EXPECT_EQ(fromPoints.start.flag, 7);
    EXPECT_EQ(fromPoints.end.flag, 8);
    EXPECT_EQ(CVect(1, 2, 3, 4).start.flag, 0);

    // The copy takes the points with their flags, but the base properties of a default entity.
    fromPoints.SetLineType(5);
    fromPoints.SetScale(250);
    // Code that copies a segment and needs its line type or scale has to carry them over itself: 5
    // and 250 are back at 0 and 100 in the copy.
    CVect copy(fromPoints);
    ExpectBox(copy, 1, 2, 3, 4);
    EXPECT_EQ(copy.start.flag, 7);
    EXPECT_EQ(copy.end.flag, 8);
    EXPECT_EQ(copy.GetLineType(), 0);
    EXPECT_EQ(copy.GetScale(), 100);

    // Assignment keeps the left segment's own properties.
    CVect target(9, 9, 9, 9);
    target.SetLineType(3);
    target = fromPoints;
    ExpectBox(target, 1, 2, 3, 4);
    EXPECT_EQ(target.end.flag, 8);
    EXPECT_EQ(target.GetLineType(), 3);
}

TEST(VectTest, MovingKeepsTheFlags)
{
    CVect v(CDPoint(1, 2, 4), CDPoint(3, 4, 5));
    // The offset has a flag of its own, 9, so that a move which took it over would show; the
    // points must keep 4 and 5.
    v += CDPoint(10, 20, 9);
    ExpectBox(v, 11, 22, 13, 24);
    v -= CDPoint(1, 1, 9);
    ExpectBox(v, 10, 21, 12, 23);
    EXPECT_EQ(v.start.flag, 4);
    EXPECT_EQ(v.end.flag, 5);
}

TEST(VectTest, EqualityComparesStartWithStartAndEndWithEnd)
{
    struct Case {
        CVect a, b;
        bool equal;
    };
    // Direction is part of equality, so code that looks for an edge regardless of direction has to
    // compare the reversed segment too. A difference of 0.00005 in one coordinate still passes,
    // one of 0.0001 does not.
    const Case cases[] = {
        {CVect(0, 0, 10, 0), CVect(0, 0, 10, 0), true},
        {CVect(0, 0, 10, 0), CVect(0, 0, 10, 0.00005), true},    // within the point tolerance
        {CVect(0, 0, 10, 0), CVect(0, 0, 10, 0.0001), false},
        {CVect(0, 0, 10, 0), CVect(10, 0, 0, 0), false},         // reversed
        {CVect(0, 0, 10, 0), CVect(0.0002, 0, 10, 0), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.a == c.b, c.equal);
        EXPECT_EQ(c.a != c.b, !c.equal);
    }
}

TEST(VectTest, Measures)
{
    struct Case {
        CVect v;
        double length, angle, width, height;
    };
    // The angle is atan2 of end minus start, so it is signed and depends on direction: 0.927 for
    // (0, 0) to (3, 4), -2.214 for the way back. Width and height are absolute, and a segment
    // without length has angle 0.
    const Case cases[] = {
        {CVect(0, 0, 3, 4), 5, std::atan2(4.0, 3.0), 3, 4},
        {CVect(3, 4, 0, 0), 5, std::atan2(-4.0, -3.0), 3, 4},
        {CVect(0, 0, -10, 0), 10, M_PI, 10, 0},
        {CVect(1, 1, 1, -2), 3, -M_PI / 2, 0, 3},
        {CVect(2, 2, 2, 2), 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(c.v.GetLength(), c.length, kTight);
        EXPECT_NEAR(c.v.GetAngle(), c.angle, kTight);
        EXPECT_DOUBLE_EQ(c.v.GetWidth(), c.width);
        EXPECT_DOUBLE_EQ(c.v.GetHeigt(), c.height);
    }
}

TEST(VectTest, ReverseExchangesThePointsWithTheirFlags)
{
    CVect v(CDPoint(1, 2, 1), CDPoint(3, 4, 2));
    v.Reverse();
    ExpectBox(v, 3, 4, 1, 2);
    EXPECT_EQ(v.start.flag, 2);
    EXPECT_EQ(v.end.flag, 1);
}

TEST(VectTest, MidPointHasTheFlagOfStart)
{
    CVect v(CDPoint(0, 0, 3), CDPoint(10, 4, 6));
    CDPoint mid = v.GetMidPoint();
    ExpectPoint(mid, 5, 2);
    EXPECT_EQ(mid.flag, 3);
    // Through the base class as well.
    CStroke* stroke = &v;
    ExpectPoint(stroke->GetMidPoint(), 5, 2);
}

TEST(VectTest, GetVectCopiesForTheFirstPieceOnly)
{
    CVect v(CDPoint(1, 2, 5), CDPoint(3, 4));
    struct Case {
        int first, count;
        bool copy;
    };
    // Only first decides: 0 or less gives a copy, 1 or more gives null. The count does not matter,
    // as (-3, 0) copies and (1, 1) does not.
    const Case cases[] = {{0, 5, true}, {-3, 0, true}, {1, 1, false}, {7, 0, false}};
    for (const Case& c : cases) {
        // The piece is a new object that the caller has to delete. The call goes through the base
        // class, as code that handles strokes in general would make it.
        std::unique_ptr<CVect> piece(static_cast<CStroke&>(v).GetVect(c.first, c.count));
        if (!c.copy) {
            EXPECT_EQ(piece, nullptr) << c.first;
            continue;
        }
        ASSERT_NE(piece, nullptr) << c.first;
        EXPECT_NE(piece.get(), &v);
        EXPECT_TRUE(*piece == v);
        EXPECT_EQ(piece->start.flag, 5);
    }
}

TEST(VectTest, BunkatuGrvSnapsToTheNearestDivisionPoint)
{
    struct Case {
        CVect v;
        double n;
        CDPoint p;
        int result;
        double x, y;   // out; (-99, -99) when out stays untouched
    };
    // The result lies k steps along the segment, with k = trunc(distance / step + 0.5). With steps
    // of 2.5, 1.2 gives trunc(0.98) = 0 and 1.3 gives trunc(1.02) = 1. k is not capped at n, so 14
    // gives trunc(6.1) = 6 and lands at 15. n need not be whole: 1.5 parts make steps of 6.67, and
    // 8 gives k = 1.
    const Case cases[] = {
        // 3.929 from the start, steps of 2.5: k = trunc(1.57 + 0.5) = 2.
        {CVect(0, 0, 10, 0), 4, CDPoint(3.8, 1), 1, 5, 0},
        {CVect(0, 0, 10, 0), 4, CDPoint(1.2, 0), 1, 0, 0},
        {CVect(0, 0, 10, 0), 4, CDPoint(1.3, 0), 1, 2.5, 0},
        {CVect(0, 0, 0, 10), 2, CDPoint(0, 9), 1, 0, 10},
        {CVect(0, 0, 10, 0), 1.5, CDPoint(8, 0), 1, 20.0 / 3.0, 0},
        // A point beyond the end snaps past it; the division is still reported.
        {CVect(0, 0, 10, 0), 4, CDPoint(14, 0), 1, 15, 0},
        // Too short a segment or too few parts: nothing.
        {CVect(0, 0, 0.00005, 0), 4, CDPoint(1, 1), 0, -99, -99},
        {CVect(0, 0, 10, 0), 0.5, CDPoint(1, 1), 0, -99, -99},
        {CVect(0, 0, 10, 0), 0, CDPoint(1, 1), 0, -99, -99},
        {CVect(0, 0, 10, 0), -3, CDPoint(1, 1), 0, -99, -99},
        {CVect(0, 0, 10, 0), std::numeric_limits<double>::quiet_NaN(), CDPoint(1, 1), 0, -99, -99},
        {CVect(0, 0, 10, 0), std::numeric_limits<double>::infinity(), CDPoint(1, 1), 0, -99, -99},
    };
    for (const Case& c : cases) {
        CVect v = c.v;
        CDPoint p = c.p;
        CDPoint out(-99, -99);
        EXPECT_EQ(BunkatuGrv(&v, c.n, &p, out), c.result) << c.n;
        ExpectPoint(out, c.x, c.y, 1e-9);

        // The virtual operation answers (0, 0) where the function leaves its output untouched.
        CDPoint division = v.BunkatuP(c.n, &p);
        if (c.result)
            ExpectPoint(division, c.x, c.y, 1e-9);
        else
            ExpectPoint(division, 0, 0);
    }
    CVect v(0, 0, 10, 0);
    CDPoint out(-99, -99);
    // A null point or a null segment counts as no division and gives 0.
    EXPECT_EQ(BunkatuGrv(&v, 4, nullptr, out), 0);
    EXPECT_EQ(BunkatuGrv(nullptr, 4, &out, out), 0);
    ExpectPoint(v.BunkatuP(4, nullptr), 0, 0);
}

TEST(VectTest, VectRgnIncludesTheBorderAndOrdersTheBoxAsItGoes)
{
    struct Case {
        CVect box;
        CDPoint p;
        int inside;
        CVect boxAfter;
    };
    // The x values are ordered and tested first, and a miss there ends the test before y is looked
    // at. So (10, 10, 0, 0) asked about x = 20 is left as (0, 10, 10, 0), with start at the upper
    // left. After a miss a caller cannot count on start being the lower-left corner.
    const Case cases[] = {
        {CVect(10, 10, 0, 0), CDPoint(5, 5), 1, CVect(0, 0, 10, 10)},
        // Outside in x: only the x values are ordered.
        {CVect(10, 10, 0, 0), CDPoint(20, 5), 0, CVect(0, 10, 10, 0)},
        {CVect(10, 10, 0, 0), CDPoint(-1, 5), 0, CVect(0, 10, 10, 0)},
        // Within x but outside in y: both ordered.
        {CVect(10, 10, 0, 0), CDPoint(5, 11), 0, CVect(0, 0, 10, 10)},
        // The border lies inside.
        {CVect(0, 0, 10, 10), CDPoint(0, 0), 1, CVect(0, 0, 10, 10)},
        {CVect(0, 0, 10, 10), CDPoint(10, 4), 1, CVect(0, 0, 10, 10)},
        {CVect(0, 0, 10, 10), CDPoint(4, 10), 1, CVect(0, 0, 10, 10)},
        {CVect(0, 0, 10, 10), CDPoint(10.000001, 4), 0, CVect(0, 0, 10, 10)},
    };
    for (const Case& c : cases) {
        CVect box = c.box;
        CDPoint p = c.p;
        EXPECT_EQ(box.VectRgn(&p), c.inside) << p.x << "," << p.y;
        ExpectBox(box, c.boxAfter.start.x, c.boxAfter.start.y, c.boxAfter.end.x, c.boxAfter.end.y);
    }
    CVect box(0, 0, 10, 10);
    // The cast chooses the overload, since a bare nullptr would fit both the point and the box
    // version.
    EXPECT_EQ(box.VectRgn(static_cast<CDPoint*>(nullptr)), 0);
}

TEST(VectTest, VectRgnOfABoxNeedsAllFourCorners)
{
    struct Case {
        CVect inner;
        int inside;
    };
    // A box is convex, so four corners inside mean that the whole inner box is inside. The border
    // counts, which is why the same box passes, while (2, 2, 8, 11) fails through its two upper
    // corners at y = 11.
    const Case cases[] = {
        {CVect(2, 2, 8, 8), 1},
        {CVect(8, 2, 2, 8), 1},       // corners in any order
        {CVect(0, 0, 10, 10), 1},     // the same box
        {CVect(2, 2, 8, 11), 0},
        {CVect(-1, 2, 8, 8), 0},
        {CVect(20, 20, 30, 30), 0},
    };
    for (const Case& c : cases) {
        CVect outer(0, 0, 10, 10);
        CVect inner = c.inner;
        EXPECT_EQ(outer.VectRgn(&inner), c.inside);
    }
    CVect outer(0, 0, 10, 10);
    EXPECT_EQ(outer.VectRgn(static_cast<CVect*>(nullptr)), 0);
}

TEST(VectTest, IsRectOuterCountsTouchingBoxesAsOverlapping)
{
    struct Case {
        CVect other;
        int apart;
    };
    // The result is 1 for boxes that lie apart, the opposite sense of the containment tests. The
    // last case has no corner inside the tested box and still overlaps it, so looking for corners
    // of the other box would not be enough. Each other box is given with its lower-left corner
    // first.
    const Case cases[] = {
        {CVect(2, 2, 8, 8), 0},
        {CVect(10, 0, 20, 10), 0},      // shares the right edge
        {CVect(-10, 10, 0, 20), 0},     // shares only the upper-left corner
        {CVect(10.01, 0, 20, 10), 1},   // right
        {CVect(-10, 0, -0.01, 10), 1},  // left
        {CVect(0, 10.01, 10, 20), 1},   // above
        {CVect(0, -10, 10, -0.01), 1},  // below
        {CVect(-5, -5, 15, 15), 0},     // around
    };
    for (const Case& c : cases) {
        CVect box(0, 0, 10, 10);
        CVect other = c.other;
        EXPECT_EQ(box.IsRectOuter(&other), c.apart);
    }
}

TEST(VectTest, GetDistanceMeasuresToTheFootOrTheNearerEnd)
{
    struct Case {
        CVect v;
        CDPoint p;
        double distance;
    };
    // The foot of the perpendicular counts only while it lies on the segment. (15, 3) is measured
    // to the end (10, 0), sqrt(25 + 9), while (0, 10) has its foot on the diagonal at (5, 5),
    // sqrt(25 + 25). Without length there is no foot, and the plain distance 3-4-5 remains.
    const Case cases[] = {
        {CVect(0, 0, 10, 0), CDPoint(15, 3), 5.830951895},   // beyond the end
        {CVect(0, 0, 10, 0), CDPoint(5, 3), 3},
        {CVect(0, 0, 10, 0), CDPoint(-3, -4), 5},            // before the start
        {CVect(0, 0, 10, 10), CDPoint(0, 10), std::sqrt(50.0)},
        {CVect(0, 0, 10, 10), CDPoint(12, 13), std::sqrt(13.0)},
        {CVect(0, 0, 0, 10), CDPoint(2, 5), 2},
        {CVect(4, 4, 4, 4), CDPoint(7, 8), 5},               // no length
        {CVect(0, 0, 10, 0), CDPoint(10, 0), 0},
    };
    for (const Case& c : cases) {
        CDPoint p = c.p;
        EXPECT_NEAR(c.v.GetDistance(&p), c.distance, 1e-9) << p.x << "," << p.y;
    }
}

TEST(VectTest, MirrorPointReflectsAcrossTheAxisLine)
{
    struct Case {
        CVect axis;
        CDPoint p;
        double x, y;
    };
    // The axis is the endless line through the segment, and its direction does not matter: both
    // segments on y = 2 take y = 5 to 2 x 2 - 5 = -1. Across the diagonal the coordinates change
    // places, (3, 1) to (1, 3).
    const Case cases[] = {
        {CVect(0, 0, 10, 0), CDPoint(3, 4), 3, -4},
        {CVect(0, 2, 10, 2), CDPoint(3, 5), 3, -1},
        {CVect(0, 0, 1, 1), CDPoint(3, 1), 1, 3},
        {CVect(5, 0, 5, -7), CDPoint(8, 3), 2, 3},     // vertical axis, downwards
        {CVect(10, 2, 0, 2), CDPoint(3, 5), 3, -1},    // the axis beyond its segment
        {CVect(0, 0, 10, 0), CDPoint(-20, 0), -20, 0}, // on the line
    };
    for (const Case& c : cases) {
        CVect axis = c.axis;
        CDPoint p = c.p;
        // The point is changed in place, so a flag other than 0 shows that only its coordinates
        // are replaced.
        p.SetFlag(6);
        MirrorPoint(&axis, p);
        ExpectPoint(p, c.x, c.y, 1e-9);
        EXPECT_EQ(p.flag, 6);
    }
}

TEST(VectTest, CrossLLOfSegmentsUsesTheirEndPoints)
{
    struct Case {
        double tol;
        CVect a, b;
        int result;
        double x, y;
    };
    // The result is 3 when the crossing lies on both segments, 1 when it lies on a alone and 0
    // when it is accepted on neither. The point is written in each of these cases, even outside b,
    // as with (5, 0) below the segment that starts at (5, 1). With a tolerance of 0 the shared end
    // point (10, 0) is not accepted, so callers need a positive one for segments that merely
    // touch.
    const Case cases[] = {
        {0.001, CVect(0, 0, 10, 0), CVect(5, -5, 5, 5), 3, 5, 0},
        {0.001, CVect(0, 0, 10, 0), CVect(5, 1, 5, 5), 1, 5, 0},
        {0.001, CVect(0, 0, 10, 0), CVect(10, 0, 10, 5), 3, 10, 0},
        {0.0, CVect(0, 0, 10, 0), CVect(10, 0, 10, 5), 0, 10, 0},
        {0.001, CVect(0, 0, 10, 10), CVect(0, 1, 10, -9), 3, 0.5, 0.5},
    };
    for (const Case& c : cases) {
        CVect a = c.a, b = c.b;
        CDPoint out;
        EXPECT_EQ(CrossLL(c.tol, &a, &b, out), c.result);
        ExpectPoint(out, c.x, c.y, 1e-9);
    }
    CVect a(0, 0, 10, 10), parallel(0, 1, 10, 11);
    CDPoint out(-7, -7);
    // Parallel lines and a missing segment both give -1 and leave the output alone, so the point
    // may be used only when the result is not negative.
    EXPECT_EQ(CrossLL(0.001, &a, &parallel, out), -1);
    EXPECT_EQ(CrossLL(0.001, &a, nullptr, out), -1);
    ExpectPoint(out, -7, -7);
}

TEST(VectTest, IsPointInVectTrustsThatThePointLiesOnTheLine)
{
    struct Case {
        CVect v;
        CDPoint p;
        int inside;
    };
    // Lying between the ends in one coordinate is enough: x for (5, 100), y for (0, 5) on the
    // vertical segment. The caller therefore has to pass a point already known to be on the line,
    // such as a computed crossing. The tolerance of 0.001 widens both ends, so 10.0009 passes and
    // 10.002 does not.
    const Case cases[] = {
        {CVect(0, 0, 10, 0), CDPoint(5, 0), 1},
        {CVect(0, 0, 10, 0), CDPoint(0.0005, 0), 1},      // within tol of the start
        {CVect(0, 0, 10, 0), CDPoint(10.0009, 0), 1},     // within tol of the end
        {CVect(0, 0, 10, 0), CDPoint(10.002, 0), 0},
        {CVect(0, 0, 10, 0), CDPoint(-0.002, 0), 0},
        {CVect(0, 0, 0, 10), CDPoint(0, 5), 1},           // between in y only
        {CVect(0, 0, 10, 0), CDPoint(5, 100), 1},         // no distance from the line is measured
        {CVect(3, 3, 3, 3), CDPoint(3.5, 3), 0},
    };
    for (const Case& c : cases) {
        CVect v = c.v;
        CDPoint p = c.p;
        EXPECT_EQ(IsPointInVect(0.001, &v, &p), c.inside) << p.x << "," << p.y;
    }
    CVect v(0, 0, 10, 0);
    EXPECT_EQ(IsPointInVect(0.001, &v, nullptr), 0);
}

TEST(VectTest, OnLinePWritesThePointEvenOffTheSegment)
{
    struct Case {
        CVect v;
        double d;
        int result;
        double x, y;
    };
    // The point is start plus d along the direction: 2.5 of a length of 5 is half of (3, 4), which
    // gives (1.5, 2). The result only says whether d lies within the segment; for 10 it is 0, yet
    // (6, 8) is written. This differs from BunkatuGrv, where 0 leaves the output untouched.
    const Case cases[] = {
        {CVect(0, 0, 3, 4), 2.5, 1, 1.5, 2},
        {CVect(0, 0, 3, 4), 0, 1, 0, 0},
        {CVect(0, 0, 3, 4), 5, 1, 3, 4},
        {CVect(0, 0, 3, 4), 10, 0, 6, 8},
        {CVect(0, 0, 3, 4), -5, 0, -3, -4},
        // No length, no direction: the start point.
        {CVect(2, 2, 2, 2), 0, 1, 2, 2},
        {CVect(2, 2, 2, 2), 1, 0, 2, 2},
    };
    for (const Case& c : cases) {
        CVect v = c.v;
        CDPoint out(-99, -99);
        EXPECT_EQ(OnLineP(&v, c.d, out), c.result) << c.d;
        ExpectPoint(out, c.x, c.y, 1e-9);
    }
}

TEST(VectTest, ViewTransformOfASegmentIsANormalisedRectangle)
{
    CViewInfo view;
    view.m_ScreenSize = CSize(800, 600);
    view.m_dZoom = 2.0;
    struct Case {
        CVect v;
        CRect rect;
    };
    // The paper origin falls on the middle of the screen, (400, 300), and zoom 2 turns 10 units
    // into 20 pixels, hence 380 to 420 and 280 to 320. Both directions of the diagonal give the
    // same rectangle, with left below right and top below bottom.
    const Case cases[] = {
        {CVect(10, 10, -10, -10), CRect(380, 280, 420, 320)},
        {CVect(-10, -10, 10, 10), CRect(380, 280, 420, 320)},
        {CVect(0, 0, 0, 0), CRect(400, 300, 400, 300)},
    };
    for (const Case& c : cases) {
        CRect rect = view.PapToView(&c.v);
        EXPECT_EQ(rect, c.rect);
    }
    EXPECT_EQ(view.PapToView(static_cast<const CVect*>(nullptr)), CRect(0, 0, 0, 0));
}

TEST(VectLongLine, ReachesTenMetresBeyondEachEnd)
{
    struct Case {
        CDPoint start, end, first, second;
    };
    // Each point is reckoned from the opposite end: the first lies 10000 back from end, the second
    // 10000 forward from start. For (0, 0) to (1, 0) that is 1 - 10000 = -9999 and 0 + 10000. For
    // (3, 4) to (6, 8) the direction is (0.6, 0.8), so the steps are 6000 and 8000.
    const Case cases[] = {
        {CDPoint(0, 0), CDPoint(1, 0), CDPoint(-9999, 0), CDPoint(10000, 0)},
        {CDPoint(0, 0), CDPoint(0, -2), CDPoint(0, 9998), CDPoint(0, -10000)},
        {CDPoint(3, 4), CDPoint(6, 8), CDPoint(6 - 6000, 8 - 8000), CDPoint(3 + 6000, 4 + 8000)},
        // No direction: the horizontal line through the start.
        {CDPoint(5, 5), CDPoint(5, 5), CDPoint(5 - 10000, 5), CDPoint(5 + 10000, 5)},
    };
    for (const Case& c : cases) {
        CVect segment(c.start, c.end);
        std::unique_ptr<CLine> line(segment.CreateLongLine());
        ASSERT_EQ(line->GetSize(), 2);
        // The points are compared with the point's own equality, which allows for the rounding of
        // the direction.
        EXPECT_TRUE(*line->GetPt(0) == c.first) << line->GetPt(0)->x << "," << line->GetPt(0)->y;
        EXPECT_TRUE(*line->GetPt(1) == c.second) << line->GetPt(1)->x << "," << line->GetPt(1)->y;
    }
}
