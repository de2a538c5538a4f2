// Tests of the circle and arc entity: construction, lengths and cached points, the fit through three
// points, crossing a segment, picking, bounding boxes, region tests, capture and the transforms.
#include "core/entities/Arc.h"
#include "core/entities/Ellipse.h"
#include "core/entities/Line.h"
#include "core/entities/Vect.h"
#include "core/geometry/Constants.h"
#include "tests/support/PointChecks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

// Points computed with the drawings' pi lie within this of their exact places.
constexpr double kNear = 1e-6;

// Type 0 makes a full circle and type 1 an arc from start to end, counterclockwise, in radians.
// The centre is a local of this helper, so the arc returned has to hold the coordinates themselves
// and not the pointer passed in.
CArc MakeArc(double cx, double cy, double r, int type, double start, double end)
{
    CDPoint centre(cx, cy);
    return CArc(&centre, r, type, start, end);
}

// An object called like a function; it carries kNear so that the tests need not repeat the
// tolerance.
constexpr point_checks::PointNear ExpectPoint{kNear};

} // namespace

TEST(ArcTest, ConstructorsGiveDefinedGeometry)
{
    // A full circle ignores the angles passed.
    CArc circle = MakeArc(0, 0, 10, 0, 1, 2);
    EXPECT_EQ(circle.GetStartAngle(), 0.0);
    EXPECT_EQ(circle.GetEndAngle(), kTwoPi);
    // This is 2 * pi * 10 with the drawings' pi. The exact value, 62.8318530718, lies about 8e-9
    // lower, so a change to a more precise pi would break this line at its tolerance of 1e-9.
    EXPECT_NEAR(circle.GetLength(), 62.83185308, 1e-9);
    EXPECT_EQ(circle.IsPolygon(), 1);

    // An arc keeps them as given, not normalised.
    CArc arc = MakeArc(0, 0, 10, 1, -1, 7);
    EXPECT_EQ(arc.GetStartAngle(), -1.0);
    EXPECT_EQ(arc.GetEndAngle(), 7.0);
    EXPECT_EQ(arc.IsPolygon(), 0);

    // The property-only constructor: a full circle of radius 0 at the origin.
    CArc bare(3, 4, 200, 5);
    EXPECT_EQ(bare.GetType(), 0);
    EXPECT_EQ(bare.GetRad(), 0.0);
    EXPECT_EQ(bare.GetStartAngle(), 0.0);
    EXPECT_EQ(bare.GetEndAngle(), kTwoPi);
    EXPECT_EQ(bare.GetScale(), 200);
    // 2 is the stroke type of an arc; CopiesMoveAndScale uses the same number to recognise what
    // SectionPicup returns.
    EXPECT_EQ(bare.GetStrokeType(), 2u);

    // The copy constructor takes the cached points with their flags.
    arc.GetCachedPoint(1)->flag = 1;
    CArc copy(&arc);
    EXPECT_EQ(copy.GetCachedPoint(1)->flag, 1);
    // Plain copying leaves the start at -1, outside 0 to 2 pi. Copy with a displacement, tested
    // further down, does normalise the angles.
    EXPECT_EQ(copy.GetStartAngle(), -1.0);
}

TEST(ArcTest, LengthAndMiddlePoint)
{
    struct Case {
        double start, end;
        double length;     // radius 2
        // Middle angle = start plus half the sweep. From 5.0 to 1.0 the sweep is 1.0 + 2 pi - 5.0
        // = 2.283, so the length is 4.566 at radius 2 and the middle lies at 5.0 + 1.142 = 3.0 +
        // pi. Equal angles give length 0, yet their middle is placed half a turn away, as for a
        // whole turn.
        double midAngle;
    };
    const Case cases[] = {
        {0, kHalfPi, 2 * kHalfPi, kHalfPi / 2},
        {5.0, 1.0, 2 * (1.0 + kTwoPi - 5.0), 3.0 + kPi},        // passes angle 0
        {-kHalfPi, kHalfPi, 2 * kPi, 0.0},                        // a negative start
        {1.0, 1.0, 0.0, 1.0 + kPi},                               // equal angles: the middle is opposite
    };
    for (const Case& c : cases) {
        CArc arc = MakeArc(1, 1, 2, 1, c.start, c.end);
        EXPECT_NEAR(arc.GetLength(), c.length, 1e-9) << c.start << " .. " << c.end;
        // Cached point 0 is the start, 1 the middle and 2 the end; each is the centre (1, 1) plus
        // 2 times the cosine and sine of its angle.
        ExpectPoint(*arc.GetCachedPoint(1), 1 + 2 * std::cos(c.midAngle), 1 + 2 * std::sin(c.midAngle));
        ExpectPoint(*arc.GetCachedPoint(0), 1 + 2 * std::cos(c.start), 1 + 2 * std::sin(c.start));
    }
}

TEST(ArcTest, ThreePointFit)
{
    struct Case {
        const char* what;
        CDPoint p1, p2, p3;
        int result;
        // A start of -1 means that the angles are not checked for that case; the centre and radius
        // still are.
        double cx, cy, r, start, end;
    };
    // The arc has to pass through p2, and its angles run counterclockwise. Given (10, 0), (0,
    // -10), (-10, 0), the start therefore becomes pi and the end 0, although p1 lies at angle 0.
    const Case cases[] = {
        {"upper half", {10, 0}, {0, 10}, {-10, 0}, 1, 0, 0, 10, 0, kPi},
        {"upper half, given backwards", {-10, 0}, {0, 10}, {10, 0}, 1, 0, 0, 10, 0, kPi},
        {"lower half through the bottom", {10, 0}, {0, -10}, {-10, 0}, 1, 0, 0, 10, kPi, 0},
        {"no chord horizontal", {5, 5}, {-7, 1}, {1, -7}, 1, 0, 0, std::sqrt(50.0), -1, -1},
        {"horizontal line", {0, 1}, {5, 1}, {9, 1}, 0, 0, 0, 0, 0, 0},
        {"vertical line", {2, 0}, {2, 5}, {2, -9}, 0, 0, 0, 0, 0, 0},
        {"slanted line", {0, 0}, {1, 2}, {3, 6}, 0, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The arc begins far from the expected results, so a refused fit that changed anything, or
        // a successful one that left something behind, would show.
        CArc arc = MakeArc(100, 100, 1, 1, 0.5, 1.5);
        // P3toArc takes pointers to modifiable points, so the constant table entries are copied
        // first. The flag set on p2 is then looked for in the cached middle point.
        CDPoint p1 = c.p1, p2 = c.p2, p3 = c.p3;
        p2.flag = 1;
        ASSERT_EQ(arc.P3toArc(&p1, &p2, &p3), c.result);
        if (c.result == 0) {
            // Nothing changed.
            EXPECT_EQ(arc.GetOri(), CDPoint(100, 100));
            EXPECT_EQ(arc.GetRad(), 1.0);
            EXPECT_EQ(arc.GetStartAngle(), 0.5);
            continue;
        }
        ExpectPoint(arc.GetOri(), c.cx, c.cy, 1e-6);
        EXPECT_NEAR(arc.GetRad(), c.r, 1e-6);
        if (c.start >= 0) {
            EXPECT_NEAR(arc.GetStartAngle(), c.start, 1e-6);
            EXPECT_NEAR(arc.GetEndAngle(), c.end, 1e-6);
        }
        // The inputs become the cached points, flags included; the middle lies within the arc.
        EXPECT_EQ(*arc.GetCachedPoint(0), c.p1);
        // The cached points keep the order of the input, not that of the angles. For the upper
        // half given backwards, cached point 0 is (-10, 0) while the start angle is 0, the
        // direction of (10, 0).
        EXPECT_EQ(arc.GetCachedPoint(1)->flag, 1);
        int found = 0, inSegment = 0, index = 0;
        double dist = 0;
        // Picking at p2 itself checks the direction of the fitted arc: with start and end
        // exchanged, p2 would fall outside the range and an end, index 1 or 3, would be returned
        // instead of 2.
        arc.GetOnlineNear(&p2, found, dist, inSegment, nullptr, index);
        EXPECT_EQ(index, 2);
        EXPECT_NEAR(dist, 0.0, 1e-6);
    }
}

TEST(ArcTest, CrossingASegment)
{
    struct Case {
        const char* what;
        int type;
        CVect seg;
        // -1 means that the endless line misses the circle or has no direction, 0 that it meets
        // the circle but no crossing counts, and 1 or 2 is the number of crossings that lie on
        // both the segment and the stroke.
        int result;
        CDPoint q1;
    };
    // Radius 5 at the origin; the arc runs over the upper half.
    const Case cases[] = {
        {"line misses", 1, CVect(-10, 6, 10, 6), -1, {}},
        {"crosses the circle twice, the arc once", 1, CVect(0, -10, 0, 10), 1, {0, 5}},
        {"full circle: both, the near one first", 0, CVect(0, 10, 0, -10), 2, {0, 5}},
        {"arc crossed twice", 1, CVect(-10, 3, 10, 3), 2, {-4, 3}},
        {"segment ends inside the circle", 0, CVect(-10, 0, 0, 0), 1, {-5, 0}},
        {"segment within tol of the circle", 0, CVect(-10, 0, -5.00005, 0), 1, {-5, 0}},
        {"segment wholly inside", 0, CVect(-1, 0, 1, 0), 0, {}},
        {"tangent line counts twice", 0, CVect(-10, 5, 10, 5), 2, {0, 5}},
        {"zero-length segment", 0, CVect(5, 0, 5, 0), -1, {}},
    };
    // "Near" is measured from the start of the segment: from (0, 10) down, (0, 5) comes first.
    // From (0, -10) up, the first meeting (0, -5) is on the missing lower half, so the arc reports
    // (0, 5) alone. The segment ending at -5.00005 stops 0.00005 short, within the tolerance of
    // 0.0001, and still counts.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CArc arc = MakeArc(0, 0, 5, c.type, 0, kPi);
        // (99, 99) lies on none of the strokes, so it shows whether the outputs were written. They
        // must stay untouched for a result of -1; for 0 nothing is demanded of them.
        CDPoint q1(99, 99), q2(99, 99);
        CVect seg = c.seg;
        EXPECT_EQ(arc.CrossAL(&seg, q1, q2, 0.0001), c.result);
        if (c.result > 0)
            ExpectPoint(q1, c.q1.x, c.q1.y, 1e-6);
        if (c.result < 0) {
            EXPECT_EQ(q1, CDPoint(99, 99));
        }
        // The yes-or-no test has to agree with the count: both 0 and -1 become 0.
        EXPECT_EQ(arc.IsStrokeCross(&seg, 0.0001), c.result > 0 ? 1 : 0);
    }
}

TEST(ArcTest, OnlineNearPicksTheCircleOrTheNearerEnd)
{
    struct Case {
        const char* what;
        int type;
        double start, end;
        CDPoint p;
        // 1 is the start, 2 a point on the curve in the direction of p, and 3 the end. On a full
        // circle start and end coincide at direction 0, and 3 is reported there.
        int index;
        CDPoint want;
        // Negative where the distance is not checked.
        double dist;
    };
    const Case cases[] = {
        {"circle, direction 0: the end point", 0, 0, 0, {20, 0}, 3, {10, 0}, 10},
        {"circle, any other direction", 0, 0, 0, {0, 4}, 2, {0, 10}, 6},
        {"arc, inside its range", 1, 0, kHalfPi, {3, 3}, 2, {10 * std::cos(kPi / 4), 10 * std::sin(kPi / 4)},
         10 - std::sqrt(18.0)},
        {"arc, outside nearer the start", 1, 0, kHalfPi, {10, -2}, 1, {10, 0}, 2},
        {"arc, outside nearer the end", 1, 0, kHalfPi, {-2, 10}, 3, {0, 10}, 2},
        {"arc passing 0, inside", 1, 5.0, 1.0, {10, 0.5}, 2, {10 * std::cos(0.05), 10 * std::sin(0.05)}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CArc arc = MakeArc(0, 0, 10, c.type, c.start, c.end);
        CDPoint p = c.p;
        // The starting values 7, -1 and 0 are not among the expected results, so the outputs have
        // to be set by the call.
        int found = 0, inSegment = 7, index = 0;
        double dist = -1;
        const CDPoint got = arc.GetOnlineNear(&p, found, dist, inSegment, nullptr, index);
        EXPECT_EQ(found, 1);
        EXPECT_EQ(inSegment, 0);
        EXPECT_EQ(index, c.index);
        // The tolerance is wide because of the arc passing 0: the direction of (10, 0.5) is
        // 0.049958, not the 0.05 in the table, which moves the point by about 0.0004 at radius 10.
        ExpectPoint(got, c.want.x, c.want.y, 1e-3);
        if (c.dist >= 0) {
            EXPECT_NEAR(dist, c.dist, 1e-6);
        }
    }
}

TEST(ArcTest, OldPointPrefersTheLowerIndexOnTies)
{
    // A half circle of radius 10: start (10, 0), middle (0, 10), end (-10, 0).
    CArc arc = MakeArc(0, 0, 10, 1, 0, kPi);
    struct Case {
        CDPoint p;
        // 0 is the centre and 1 to 3 are the cached points 0 to 2, so an index here is one higher
        // than the one GetCachedPoint takes.
        int index;
    };
    const Case cases[] = {{{1, 1}, 0}, {{9, 0}, 1}, {{0, 9}, 2}, {{-9, 0}, 3}, {{5, 0}, 0} /* tie 0 and 1 */};
    for (const Case& c : cases) {
        CDPoint p = c.p;
        int index = -1;
        double dist = 0;
        arc.GetOldPoint(&p, index, dist);
        EXPECT_EQ(index, c.index) << c.p.x << ", " << c.p.y;
    }
}

TEST(ArcTest, BoundingBoxAcrossQuadrants)
{
    struct Case {
        const char* what;
        int type;
        double start, end;
        // A side is at 5 or -5 where the arc passes that axis direction, and is otherwise set by
        // an end point. From 3.0 to 4.8 the arc passes pi and 3 pi / 2, so both minima are -5,
        // while the maxima come from the ends: x from 4.8, y from 3.0.
        double minX, minY, maxX, maxY;   // relative to the centre, radius 5
    };
    const double c1 = 5 * std::cos(1.0), s1 = 5 * std::sin(1.0);
    const double c5 = 5 * std::cos(5.0), s5 = 5 * std::sin(5.0);
    const Case cases[] = {
        {"first quadrant only", 1, 0.1, 1.5, 5 * std::cos(1.5), 5 * std::sin(0.1), 5 * std::cos(0.1), 5 * std::sin(1.5)},
        {"over the top", 1, 1.0, 2.0, 5 * std::cos(2.0), s1, c1, 5},
        {"over left and bottom", 1, 3.0, 4.8, -5, -5, 5 * std::cos(4.8), 5 * std::sin(3.0)},
        {"passing angle 0", 1, 5.0, 1.0, c5, s5, 5, s1},
        {"negative start passes angle 0", 1, -1.0, 1.0, 5 * std::cos(1.0), -s1, 5, s1},
        {"full circle", 0, 0, 0, -5, -5, 5, 5},
        {"half circle from the top", 1, kHalfPi, 3 * kHalfPi, -5, -5, 0, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CArc arc = MakeArc(10, 20, 5, c.type, c.start, c.end);
        // The box comes back as a vector whose start is the lower left corner and whose end is the
        // upper right one.
        const CVect box = arc.GetMinMax();
        EXPECT_NEAR(box.start.x, 10 + c.minX, 1e-6);
        EXPECT_NEAR(box.start.y, 20 + c.minY, 1e-6);
        EXPECT_NEAR(box.end.x, 10 + c.maxX, 1e-6);
        EXPECT_NEAR(box.end.y, 20 + c.maxY, 1e-6);
    }
}

TEST(ArcTest, DamagedAnglesStillGiveABox)
{
    // Adding 2 pi to a double of 1e300 leaves it unchanged, so bringing such an angle into range
    // by repeated steps would not end. The test asks for a box in the right order, not for
    // particular values.
    CArc arc = MakeArc(0, 0, 1, 1, -1e300, 1e300);
    const CVect box = arc.GetMinMax();
    EXPECT_LE(box.start.x, box.end.x);
}

TEST(ArcTest, RegionTestsAndCapture)
{
    // Rectangle test with all 0: an arc flags the cached points inside, a circle only tests its box.
    CVect rect(9, -1, 11, 1);   // holds the start (10, 0) of the quarter arc, not its middle or end
    CArc arc = MakeArc(0, 0, 10, 1, 0, kHalfPi);
    EXPECT_EQ(arc.IsStrokeRgnRect(&rect, 0), 1);
    EXPECT_EQ(arc.GetCachedPoint(0)->flag, 1);
    EXPECT_EQ(arc.GetCachedPoint(1)->flag, 0);
    EXPECT_EQ(arc.GetCachedPoint(2)->flag, 0);
    // With all set to 1 the whole bounding box must lie inside. That of the quarter arc reaches up
    // to y = 10, but the rectangle ends at 1.
    EXPECT_EQ(arc.IsStrokeRgnRect(&rect, 1), 0);      // its box is not inside
    CVect big(-1, -1, 11, 11);
    EXPECT_EQ(arc.IsStrokeRgnRect(&big, 1), 1);

    CArc circle = MakeArc(0, 0, 10, 0, 0, 0);
    // The rectangle holds the circle's point (10, 0) as well, yet the circle is not hit and none
    // of its cached points is flagged.
    EXPECT_EQ(circle.IsStrokeRgnRect(&rect, 0), 0);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(circle.GetCachedPoint(i)->flag, 0);
    CVect around(-11, -11, 11, 11);
    EXPECT_EQ(circle.IsStrokeRgnRect(&around, 0), 1);

    // Polygon test: an enclosing square holds the circle, a square cutting it does not.
    auto square = [](double lo, double hi) {
        // The outline is closed by repeating the first corner.
        auto poly = std::make_unique<CLine>(0, 0, 100, 0);
        for (auto [x, y] : {std::pair{lo, lo}, {hi, lo}, {hi, hi}, {lo, hi}, {lo, lo}})
            poly->AddPt(x, y);
        return poly;
    };
    EXPECT_EQ(circle.IsStrokeRgnPoly(square(-20, 20).get(), 1), 1);
    // The corners of this square are 7.07 from the centre, nearer than the radius of 10, so it
    // does not hold the circle.
    EXPECT_EQ(circle.IsStrokeRgnPoly(square(-5, 5).get(), 1), 0);
    EXPECT_EQ(circle.IsStrokeRgnPoly(square(30, 40).get(), 1), 0);
    CArc quarter = MakeArc(0, 0, 10, 1, 0, kHalfPi);
    // Of the three cached points just the middle, (7.07, 7.07), is inside this square; with all at
    // 0 one is enough.
    EXPECT_EQ(quarter.IsStrokeRgnPoly(square(5, 11).get(), 0), 1);
    EXPECT_EQ(quarter.GetCachedPoint(2)->flag, 0);

    // Capture flags the nearest of centre and cached points; reset clears all four.
    CDPoint nearEnd(0, 9);
    // (0, 9) is 1 away from the end (0, 10) but 9 from the centre, so the end is captured.
    EXPECT_EQ(quarter.SetPointCapture(&nearEnd), 1);
    EXPECT_EQ(quarter.GetCachedPoint(2)->flag, 1);
    CDPoint nearCentre(1, 1);
    quarter.SetPointCapture(&nearCentre);
    EXPECT_EQ(quarter.GetOri().flag, 1);
    quarter.ResetPointCapture();
    EXPECT_EQ(quarter.GetOri().flag, 0);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(quarter.GetCachedPoint(i)->flag, 0);
}

TEST(ArcTest, CopiesMoveAndScale)
{
    CArc arc = MakeArc(10, 10, 5, 1, -kHalfPi, 7.0);
    arc.SetFillColor(0x123);   // refused: an arc takes no fill
    arc.GetCachedPoint(0)->flag = 1;
    CDPoint d(2, 3);
    // The displacement is subtracted: (10, 10) less (2, 3) gives (8, 7). The copy belongs to the
    // caller. Its angles are brought into 0 to 2 pi, so -pi / 2 becomes 3 pi / 2 and the start
    // point lies straight below the new centre.
    std::unique_ptr<CArc> moved(static_cast<CArc*>(arc.Copy(&d)));
    EXPECT_EQ(moved->GetOri(), CDPoint(8, 7));
    EXPECT_NEAR(moved->GetStartAngle(), 3 * kHalfPi, 1e-9);
    EXPECT_NEAR(moved->GetEndAngle(), 7.0 - kTwoPi, 1e-9);
    EXPECT_EQ(moved->GetCachedPoint(0)->flag, 1);
    ExpectPoint(*moved->GetCachedPoint(0), 8, 2);

    CDPoint base(10, 0);
    // Equal factors keep an arc an arc; unequal ones give an ellipse, as the last test shows. The
    // centre goes from (10, 10) to (10, 20), since its distance from the base (10, 0) doubles.
    std::unique_ptr<CArc> doubled(static_cast<CArc*>(arc.CopyMagnify(CDPoint(2, 2), &base, 0)));
    ASSERT_NE(doubled, nullptr);
    EXPECT_EQ(doubled->GetRad(), 10.0);
    EXPECT_EQ(doubled->GetOri(), CDPoint(10, 20));
    ExpectPoint(*doubled->GetCachedPoint(0), 10, 10);   // (10, 5) scaled about (10, 0)

    std::unique_ptr<CStroke> section(static_cast<CStroke*>(arc.SectionPicup(nullptr)));
    EXPECT_EQ(section->GetStrokeType(), 2u);

    // Both pointers start out non-null, so the null values afterwards prove that MakeCut wrote to
    // them.
    CStroke* first = &arc;
    CStroke* second = &arc;
    arc.MakeCut(1, first, second);
    EXPECT_EQ(first, nullptr);
    EXPECT_EQ(second, nullptr);
}

TEST(ArcTest, RotateAndMirror)
{
    CArc circle = MakeArc(10, 0, 3, 0, 0, 0);
    CDPoint origin(0, 0);
    // Just the centre of a full circle turns; its angles stay at 0 and 2 pi instead of being
    // shifted by the rotation.
    circle.Rot(&origin, kHalfPi);
    ExpectPoint(circle.GetOri(), 0, 10, 1e-6);
    EXPECT_EQ(circle.GetStartAngle(), 0.0);
    EXPECT_EQ(circle.GetEndAngle(), kTwoPi);

    CArc arc = MakeArc(0, 0, 3, 1, 5.0, 1.0);
    arc.Rot(&origin, 2.0);
    EXPECT_NEAR(arc.GetStartAngle(), 7.0 - kTwoPi, 1e-9);
    EXPECT_NEAR(arc.GetEndAngle(), 3.0, 1e-9);

    CArc quarter = MakeArc(0, 5, 3, 1, 0, kHalfPi);
    CVect horizontal(0, 0, 10, 0);
    // Mirroring reverses the direction, so the new start comes from the old end and the new end
    // from the old start: pi / 2 becomes 3 pi / 2, and 0 stays 0. Cached point 0 is still the
    // image of the old start, (3, -5), which now lies at the end angle.
    quarter.Mirror(&horizontal);
    ExpectPoint(quarter.GetOri(), 0, -5);
    EXPECT_NEAR(quarter.GetStartAngle(), 4.712388981, 1e-9);
    EXPECT_NEAR(quarter.GetEndAngle(), 0.0, 1e-9);
    ExpectPoint(*quarter.GetCachedPoint(0), 3, -5);
}

TEST(ArcTest, OffsetAndSetPointRefitThroughTheCachedPoints)
{
    // Moved whole: with all, with a captured centre, or a full circle.
    struct Case {
        int type;
        int all;
        int centreFlag;
    };
    for (const Case& c : {Case{1, 1, 0}, Case{1, 0, 1}, Case{0, 0, 0}}) {
        CArc arc = MakeArc(0, 0, 10, c.type, 0, kPi);
        CDPoint centre(0, 0, c.centreFlag);
        // The third value of the point is its flag. SetOri has to take it over, or the case with
        // all at 0 and a captured centre would not move the whole arc.
        arc.SetOri(&centre);
        CDPoint d(1, 2);
        arc.Offset(&d, c.all);
        EXPECT_EQ(arc.GetOri(), CDPoint(-1, -2));
        EXPECT_EQ(arc.GetRad(), 10.0);
        ExpectPoint(*arc.GetCachedPoint(0), 9, -2);
    }

    // The captured end point moves and the arc is fitted through it.
    CArc arc = MakeArc(0, 0, 10, 1, 0, kPi);
    arc.GetCachedPoint(2)->flag = 1;
    CDPoint d(10, 10);   // the end (-10, 0) goes to (-20, -10)
    arc.Offset(&d, 0);
    ExpectPoint(*arc.GetCachedPoint(2), -20, -10);
    // The new centre is not given as numbers; it is enough that the moved end and the unmoved
    // start (10, 0) both lie at the radius from it.
    EXPECT_NEAR(std::hypot(-20 - arc.GetOri().x, -10 - arc.GetOri().y), arc.GetRad(), 1e-6);
    EXPECT_NEAR(std::hypot(10 - arc.GetOri().x, 0 - arc.GetOri().y), arc.GetRad(), 1e-6);

    // A move that puts the three points on one line keeps the arc, the point moved.
    CArc straight = MakeArc(0, 0, 1, 1, 0, 1);
    CDPoint right(10, 0), top(0, 10, 1), left(-10, 0);
    // The flag of top travels into the cached middle through the fit, so the Offset below moves
    // that point alone, from (0, 10) to (0, 0), between the other two.
    ASSERT_EQ(straight.P3toArc(&right, &top, &left), 1);
    CDPoint down(0, 10);
    straight.Offset(&down, 0);
    EXPECT_EQ(straight.GetRad(), 10.0);
    ExpectPoint(*straight.GetCachedPoint(1), 0, 0);

    // SetPoint 0 moves the centre to p; 3 replaces the end point and refits.
    CArc handle = MakeArc(0, 0, 10, 1, 0, kPi);
    CDPoint p(5, 5);
    handle.SetPoint(0, &p);
    EXPECT_EQ(handle.GetOri(), CDPoint(5, 5));
    ExpectPoint(*handle.GetCachedPoint(0), 15, 5);
    CDPoint newEnd(5, -5);
    // The start (15, 5), middle (5, 15) and new end (5, -5) are each 10 from (5, 5), so the refit
    // keeps the radius and moves the end angle from pi to 3 pi / 2.
    handle.SetPoint(3, &newEnd);
    EXPECT_NEAR(handle.GetRad(), 10.0, 1e-6);
    EXPECT_NEAR(handle.GetEndAngle(), 3 * kHalfPi, 1e-6);
}

TEST(ArcTest, ParallelArcAndStretch)
{
    struct Case {
        const char* what;
        bool through;
        bool distance;
        double d;
        double radius;
    };
    // Source: radius 10 at the origin; the point lies at distance 4 from the centre.
    const Case cases[] = {
        {"through the point", true, false, 0, 4},
        {"by the distance", false, true, 3, 13},
        {"by the distance, inward", false, true, -3, 7},
        {"distance towards the point inside", true, true, 3, 7},
        {"neither: unchanged", false, false, 0, 10},
    };
    for (const Case& c : cases) {
        CArc source = MakeArc(0, 0, 10, 1, 0, kPi);
        CArc para(&source);
        CDPoint point(0, 4);
        // Which pointers are null selects the way the radius is found. Given both, the distance
        // sets how far and the point which side: it lies 4 from the centre, inside the source, so
        // 10 - 3 = 7.
        para.MakePara(&source, c.through ? &point : nullptr, nullptr, c.distance ? &c.d : nullptr);
        EXPECT_NEAR(para.GetRad(), c.radius, 1e-9) << c.what;
        ExpectPoint(*para.GetCachedPoint(0), c.radius, 0);
    }

    CArc arc = MakeArc(1, 2, 3, 1, 0.5, 1.0);
    // The centre is scaled from the origin by both factors, (1 * 2, 2 * 3), but the radius by the
    // x factor alone: 3 * 2 = 6, not 9.
    arc.Stretch(2, 3, 0);
    EXPECT_EQ(arc.GetOri(), CDPoint(2, 6));
    EXPECT_EQ(arc.GetRad(), 6.0);
    EXPECT_EQ(arc.GetStartAngle(), 0.5);
}

TEST(ArcTest, UnequalScaleMakesAnEllipticArc)
{
    struct Case {
        const char* what;
        int type;
        double start, end;
        double wantStart, wantEnd;
    };
    const Case cases[] = {
        {"arc", 1, -kHalfPi, kHalfPi, 3 * kHalfPi, kHalfPi},
        {"full circle", 0, 0, 0, 0, kTwoPi},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CArc arc(3, 4, 150, 0);
        CDPoint centre(4, 5);
        arc.SetOri(&centre);
        arc.SetRad(2);
        // The type comes before the angles, which are set for an arc and left alone for a full
        // circle.
        arc.SetType(c.type);
        if (c.type == 1)
            arc.SetAngles(c.start, c.end);
        CDPoint base(2, 1);
        // About the base (2, 1) the centre (4, 5) goes to (2 + 2 * 2, 1 + 4 * 3) = (6, 13), and
        // the radius of 2 becomes 4 along x and 6 across.
        std::unique_ptr<CStroke> scaled(arc.CopyMagnify(CDPoint(2, 3), &base, 0));
        // The cast gives null for another class, so this also checks that the result really is an
        // ellipse.
        auto* ellipse = dynamic_cast<CEllipse*>(scaled.get());
        ASSERT_NE(ellipse, nullptr);
        EXPECT_EQ(ellipse->GetOri(), CDPoint(6, 13));
        EXPECT_EQ(ellipse->GetType(), 1);
        EXPECT_EQ(ellipse->GetAngleO(), 0.0);
        EXPECT_NEAR(ellipse->GetAngleS(), c.wantStart, 1e-9);
        EXPECT_NEAR(ellipse->GetAngleE(), c.wantEnd, 1e-9);
        EXPECT_EQ(ellipse->GetRadiusAlong(), 4.0);
        EXPECT_EQ(ellipse->GetRadiusAcross(), 6.0);
        EXPECT_EQ(ellipse->GetScale(), 150);
    }
}
