// Tests of the ellipse entity's geometry: parametrisation, chord step, construction and the drawing
// symbol switch, quarter ellipses and the three-point fit, transforms, picking, region tests, edge
// polylines and cutting.
#include "core/entities/MyObList.h"
#include "core/entities/ListOwnership.h"
#include "core/entities/Arc.h"
#include "core/entities/Ellipse.h"
#include "core/entities/Line.h"
#include "core/entities/Vect.h"
#include "core/geometry/Constants.h"
#include "core/draw/DrawFunctions.h"
#include "tests/support/HostFixture.h"
#include "tests/support/StaticGuard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

// The library's pi (3.141592654) is 4e-10 off, so angles through it are good to about 1e-9.
constexpr double kTol = 1e-8;

// The point of parameter t of the ellipse with these values, written out independently.
CDPoint Expected(double cx, double cy, double axis, double ra, double rb, double t)
{
    const double x = ra * std::cos(t);
    const double y = rb * std::sin(t);
    return CDPoint(cx + x * std::cos(axis) - y * std::sin(axis), cy + x * std::sin(axis) + y * std::cos(axis));
}

std::unique_ptr<CEllipse> Make(double cx, double cy, double axis, int type, double start, double end, double ra,
                               double rb)
{
    CDPoint centre(cx, cy);
    return std::make_unique<CEllipse>(&centre, axis, type, start, end, ra, rb);
}

void ExpectPoint(const CDPoint& actual, const CDPoint& expected, double tol = kTol)
{
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
}

// The pieces of a cut list as ellipses, in list order.
std::vector<CEllipse*> Pieces(const CMyObList& list)
{
    std::vector<CEllipse*> pieces;
    for (CStroke* entity : ListEntities(list))
        pieces.push_back(dynamic_cast<CEllipse*>(entity));
    return pieces;
}

} // namespace

TEST(EllipseTest, ChordStepFollowsTheLargerRadiusAndTheSharedResolution)
{
    EXPECT_DOUBLE_EQ(CEllipse::GetLocusAngle(10, 5), kPi / 94);
    EXPECT_DOUBLE_EQ(CEllipse::GetLocusAngle(5, 100), kPi / 103);
    StaticGuard<int> locus(CEllipse::nLocusPoints, 20);
    EXPECT_DOUBLE_EQ(CEllipse::GetLocusAngle(10, 5), kPi / 184);
    // The arc drawing reads the same resolution.
    EXPECT_DOUBLE_EQ(GetArcStep(10), kPi / (9 * 20 + 10 + 1));
}

TEST(EllipseTest, PointToAngleGivesBackTheParameter)
{
    struct Case {
        double axis, ra, rb, t;
    };
    const Case cases[] = {{0, 10, 5, 1.0}, {0.7, 10, 5, 1.0}, {-2.0, 3, 8, 5.5}, {0, 10, 5, 0.0}, {1.0, 4, 4, 3.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "axis " << c.axis << " t " << c.t);
        auto ellipse = Make(2, -3, c.axis, 1, 0, 1, c.ra, c.rb);
        CDPoint p = Expected(2, -3, c.axis, c.ra, c.rb, c.t);
        ellipse->SetStart(&p);
        EXPECT_NEAR(ellipse->GetAngleS(), c.t, 1e-8);
        ExpectPoint(ellipse->GetStart(), p);
    }
    // No radius across: every point is parameter 0.
    auto flat = Make(0, 0, 0, 1, 1, 2, 10, 0);
    CDPoint p(3, 4);
    flat->SetStart(&p);
    EXPECT_EQ(flat->GetAngleS(), 0.0);
}

TEST(EllipseTest, ConstructorsKeepValuesAndNeverResetTheDrawSymbolSwitch)
{
    StaticGuard<int> symbol(CEllipse::m_bDrawSymbol, 0);
    auto ellipse = Make(1, 2, 7.0, 1, -1.0, 9.0, 3, 4);
    // Stored as given, not normalised; cached points (0, 0).
    EXPECT_EQ(ellipse->GetAngleO(), 7.0);
    EXPECT_EQ(ellipse->GetAngleS(), -1.0);
    EXPECT_EQ(ellipse->GetAngleE(), 9.0);
    EXPECT_EQ(CEllipse::m_bDrawSymbol, 0);
    CEllipse archived;
    EXPECT_EQ(CEllipse::m_bDrawSymbol, 0);
    EXPECT_EQ(archived.GetType(), 0);
    EXPECT_EQ(archived.GetAngleE(), kTwoPi);
    CEllipse copy(ellipse.get());
    EXPECT_EQ(CEllipse::m_bDrawSymbol, 0);
    EXPECT_EQ(copy.GetRadiusAcross(), 4.0);
    EXPECT_EQ(copy.GetAngleS(), -1.0);

    // The property constructor: the properties given, an empty full ellipse at the origin.
    CEllipse bare(3, -2, 0, 5);
    EXPECT_EQ(bare.GetLineType(), 3);
    EXPECT_EQ(bare.GetProperty(kPropLayer), 0);
    EXPECT_EQ(bare.GetScale(), 1);
    EXPECT_EQ(bare.GetGroupID(), 5);
    EXPECT_EQ(bare.GetType(), 0);
    EXPECT_EQ(bare.GetAngleO(), 0.0);
    EXPECT_EQ(bare.GetAngleS(), 0.0);
    EXPECT_EQ(bare.GetAngleE(), kTwoPi);
    EXPECT_EQ(bare.GetRadiusAlong(), 0.0);
    EXPECT_EQ(bare.GetRadiusAcross(), 0.0);
    EXPECT_EQ(bare.Correct(), 0);
    EXPECT_EQ(CEllipse::m_bDrawSymbol, 0);
}

TEST(EllipseTest, QuarterEllipseInEachQuadrant)
{
    struct Case {
        CDPoint p1, p2;
        double cx, cy, ra, rb, start, end;
    };
    const Case cases[] = {
        {{10, 0}, {0, 5}, 0, 0, 10, 5, 0, kHalfPi},
        {{0, 0}, {10, -5}, 10, 0, 10, 5, kPi, 3 * kHalfPi},
        {{10, 0}, {0, -5}, 0, 0, 10, 5, 3 * kHalfPi, kTwoPi},
        {{0, 0}, {10, 5}, 10, 0, 10, 5, kHalfPi, kPi},
        {{3, 2}, {3, 2}, 3, 2, 0, 0, 3 * kHalfPi, kTwoPi},   // both on the boundary: x equal, y equal
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "p2 " << c.p2.x << "," << c.p2.y);
        CEllipse ellipse(0, 0, 100, 0);
        CDPoint p1 = c.p1, p2 = c.p2;
        ellipse.SetQuarterEllipse(&p1, &p2);
        ExpectPoint(ellipse.GetOri(), CDPoint(c.cx, c.cy));
        EXPECT_EQ(ellipse.GetAngleO(), 0.0);
        EXPECT_DOUBLE_EQ(ellipse.GetRadiusAlong(), c.ra);
        EXPECT_DOUBLE_EQ(ellipse.GetRadiusAcross(), c.rb);
        EXPECT_EQ(ellipse.GetAngleS(), c.start);
        EXPECT_EQ(ellipse.GetAngleE(), c.end);
        EXPECT_EQ(ellipse.GetType(), 0);   // the type is the caller's
        if (c.ra > 0) {
            // The quarter runs between the two given points.
            ExpectPoint(ellipse.GetStart(), (c.start == 0 || c.start == kPi) ? c.p1 : c.p2, 1e-6);
            ExpectPoint(ellipse.GetEnd(), (c.start == 0 || c.start == kPi) ? c.p2 : c.p1, 1e-6);
        }
    }
}

TEST(EllipseTest, ThreePointFit)
{
    struct Case {
        CDPoint centre, axisEnd, onCurve;
        int result;
        double ra, rb, axis;
    };
    const CDPoint onUpper = Expected(1, 1, 0, 10, 4, 1.0);
    const CDPoint onLower = Expected(1, 1, 0, 10, 4, -1.0);
    const Case cases[] = {
        {{1, 1}, {11, 1}, onUpper, 1, 10, 4, 0},
        // The point below the axis gives the same ellipse (a length, not a signed value).
        {{1, 1}, {11, 1}, onLower, 1, 10, 4, 0},
        // Rotated axis pointing down-left: the angle is MyAtan's, -pi .. pi.
        {{0, 0}, {-3, -4}, {0, 0}, 1, 5, 0, std::atan2(-4.0, -3.0)},
        // At or beyond the end of the axis there is no such ellipse.
        {{0, 0}, {10, 0}, {10, 3}, 0, 10, 0, 0},
        {{0, 0}, {10, 0}, {12, 3}, 0, 10, 0, 0},
    };
    for (const Case& c : cases) {
        CEllipse ellipse(0, 0, 100, 0);
        CDPoint centre = c.centre, axisEnd = c.axisEnd, onCurve = c.onCurve;
        EXPECT_EQ(ellipse.Set3P(&centre, &axisEnd, &onCurve), c.result);
        EXPECT_NEAR(ellipse.GetRadiusAlong(), c.ra, 1e-8);
        EXPECT_NEAR(ellipse.GetRadiusAcross(), c.rb, 1e-8);
        EXPECT_NEAR(ellipse.GetAngleO(), c.axis, 1e-12);
    }
}

TEST(EllipseTest, CorrectDropsEllipsesWithoutExtent)
{
    struct Case {
        double ra, rb;
        int result;
    };
    const Case cases[] = {{10, 5, 1}, {10, 0, 0}, {0, 5, 0}, {-1, 5, 0}, {10, -5, 0}, {NAN, 5, 0}};
    for (const Case& c : cases) {
        auto ellipse = Make(0, 0, 0, 0, 0, kTwoPi, c.ra, c.rb);
        EXPECT_EQ(ellipse->Correct(), c.result) << c.ra << " " << c.rb;
    }
}

TEST(EllipseTest, CopyMagnifyScalesTheAxes)
{
    struct Case {
        double axis;
        CDPoint factors;
        double ra, rb, newAxis;
    };
    const Case cases[] = {
        {0, {2, 1}, 20, 5, 0},
        {kHalfPi, {2, 1}, 10, 10, kHalfPi},
        {0.6, {3, 3}, 30, 15, 0.6},
        {0, {-1, 1}, 10, 5, kPi},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "axis " << c.axis);
        auto ellipse = Make(4, 2, c.axis, 0, 0, kTwoPi, 10, 5);
        ellipse->SetProperty(kPropLayer, 6);
        CDPoint base(1, 1);
        std::unique_ptr<CStroke> copy(ellipse->CopyMagnify(c.factors, &base, 0));
        auto* scaled = dynamic_cast<CEllipse*>(copy.get());
        ASSERT_NE(scaled, nullptr);
        ExpectPoint(scaled->GetOri(), CDPoint(1 + 3 * c.factors.x, 1 + 1 * c.factors.y));
        EXPECT_NEAR(scaled->GetRadiusAlong(), c.ra, 1e-8);
        EXPECT_NEAR(scaled->GetRadiusAcross(), c.rb, 1e-8);
        EXPECT_NEAR(scaled->GetAngleO(), c.newAxis, 1e-8);
        EXPECT_EQ(scaled->GetProperty(kPropLayer), 6);
    }
}

TEST(EllipseTest, RotateMirrorAndCopy)
{
    auto arc = Make(10, 0, 0.5, 1, 0.25, 1.0, 10, 5);
    CDPoint origin(0, 0);
    arc->Rot(&origin, kHalfPi);
    ExpectPoint(arc->GetOri(), CDPoint(0, 10), 1e-8);
    EXPECT_DOUBLE_EQ(arc->GetAngleO(), 0.5 + kHalfPi);
    EXPECT_EQ(arc->GetAngleS(), 0.25);

    // Mirrored across the x axis: the curve is the mirror image, run the other way.
    auto mirrored = Make(3, 4, 0.5, 1, 0.25, 1.0, 10, 5);
    const CDPoint startBefore = mirrored->GetStart();
    CVect xAxis(0, 0, 1, 0);
    mirrored->Mirror(&xAxis);
    ExpectPoint(mirrored->GetOri(), CDPoint(3, -4));
    EXPECT_DOUBLE_EQ(mirrored->GetAngleO(), -0.5);
    EXPECT_NEAR(mirrored->GetAngleS(), kTwoPi - 1.0, 1e-8);
    EXPECT_NEAR(mirrored->GetAngleE(), kTwoPi - 0.25, 1e-8);
    ExpectPoint(mirrored->GetEnd(), CDPoint(startBefore.x, -startBefore.y), 1e-6);

    CDPoint d(1, 2);
    std::unique_ptr<CStroke> moved(arc->Copy(&d));
    auto* copy = dynamic_cast<CEllipse*>(moved.get());
    ASSERT_NE(copy, nullptr);
    ExpectPoint(copy->GetOri(), CDPoint(-1, 8), 1e-8);
    EXPECT_EQ(copy->GetAngleE(), 1.0);
}

TEST(EllipseTest, OffsetMovesTheWholeOrOnlyCapturedPoints)
{
    struct Case {
        int type, all;
        bool captureCentre;
        bool centreMoves;
    };
    const Case cases[] = {{0, 0, false, true}, {1, 1, false, true}, {1, 0, true, true}, {1, 0, false, false}};
    for (const Case& c : cases) {
        auto ellipse = Make(0, 0, 0, c.type, 0.5, 2.0, 10, 5);
        CDPoint end = ellipse->GetEnd();
        if (c.captureCentre) {
            CDPoint centre(0, 0);
            ellipse->SetPointCapture(&centre);
        } else {
            ellipse->SetPointCapture(&end);
        }
        CDPoint d(1, 1);
        ellipse->Offset(&d, c.all);
        EXPECT_EQ(ellipse->GetOri().x, c.centreMoves ? -1.0 : 0.0);
        // The curve's parameters never change.
        EXPECT_EQ(ellipse->GetAngleE(), 2.0);
    }
}

TEST(EllipseTest, NearestPointInsideOrAtAnEnd)
{
    struct Case {
        CDPoint p;
        int index;
        double t;   // parameter of the expected point
    };
    // Arc from 0.5 to 2.5 of radii 10 and 5; the arc passes the top of the ellipse.
    const Case cases[] = {{{0, 8}, 2, kHalfPi}, {{20, -1}, 1, 0.5}, {{-20, -1}, 3, 2.5}};
    for (const Case& c : cases) {
        auto arc = Make(0, 0, 0, 1, 0.5, 2.5, 10, 5);
        int found = 0, inSegment = 7, index = 0;
        double dist = 0;
        CDPoint p = c.p;
        const CDPoint near = arc->GetOnlineNear(&p, found, dist, inSegment, nullptr, index);
        EXPECT_EQ(found, 1);
        EXPECT_EQ(inSegment, 0);
        EXPECT_EQ(index, c.index);
        ExpectPoint(near, Expected(0, 0, 0, 10, 5, c.t), 1e-8);
    }
    // An arc past parameter 0 holds the points on both sides of it.
    auto wrapped = Make(0, 0, 0, 1, 5.5, 0.5, 10, 5);
    int found = 0, inSegment = 0, index = 0;
    double dist = 0;
    CDPoint right(12, 0);
    wrapped->GetOnlineNear(&right, found, dist, inSegment, nullptr, index);
    EXPECT_EQ(index, 2);
    EXPECT_NEAR(dist, 2.0, 1e-8);
}

TEST(EllipseTest, CapturedPointAndReset)
{
    auto arc = Make(0, 0, 0, 1, 0.0, kHalfPi, 10, 5);
    int index = -1;
    double dist = 0;
    CDPoint nearTop(0.5, 5.5);
    arc->GetOldPoint(&nearTop, index, dist);
    EXPECT_EQ(index, 3);
    EXPECT_NEAR(dist, std::hypot(0.5, 0.5), 1e-8);
    EXPECT_EQ(arc->SetPointCapture(&nearTop), 1);
    CDPoint d(0, 1);
    arc->Offset(&d, 0);
    // Only the captured end point moved; the curve stays.
    arc->ResetPointCapture();
    EXPECT_EQ(arc->GetOri().flag, 0);
}

TEST(EllipseTest, BoundingBoxAndRegionTests)
{
    auto full = Make(1, 2, 0, 0, 0, kTwoPi, 10, 5);
    const CVect box = full->GetMinMax();
    ExpectPoint(box.start, CDPoint(-9, -3), 1e-8);
    ExpectPoint(box.end, CDPoint(11, 7), 1e-8);

    // An arc past parameter 0 from 3pi/2 to pi/2: the right half.
    auto half = Make(0, 0, 0, 1, 3 * kHalfPi, kHalfPi, 10, 5);
    const CVect halfBox = half->GetMinMax();
    ExpectPoint(halfBox.start, CDPoint(0, -5), 1e-6);
    ExpectPoint(halfBox.end, CDPoint(10, 5), 1e-6);

    struct Case {
        CVect rect;
        int inside;
    };
    const Case cases[] = {{CVect(-10, -4, 12, 8), 1}, {CVect(-8, -4, 12, 8), 0}, {CVect(20, 20, 30, 30), 0}};
    for (const Case& c : cases) {
        CVect rect = c.rect;
        EXPECT_EQ(full->IsStrokeRgnRect(&rect, 0), c.inside);
        // Nothing is captured by the test.
        EXPECT_EQ(full->GetOri().flag, 0);
    }
    CLine polygon(0, 0, 100, 0);
    for (auto [x, y] : {std::pair{-10.0, -4.0}, {12.0, -4.0}, {12.0, 8.0}, {-10.0, 8.0}, {-10.0, -4.0}})
        polygon.AddPt(x, y);
    EXPECT_EQ(full->IsStrokeRgnPoly(&polygon, 0), 1);
    CLine small(0, 0, 100, 0);
    for (auto [x, y] : {std::pair{0.0, 0.0}, {2.0, 0.0}, {2.0, 2.0}, {0.0, 0.0}})
        small.AddPt(x, y);
    EXPECT_EQ(full->IsStrokeRgnPoly(&small, 0), 0);
}

TEST(EllipseTest, CrossingASegment)
{
    struct Case {
        CVect seg;
        int crosses;
    };
    const Case cases[] = {
        {CVect(-20, 0, 20, 0), 1},    // through both sides
        {CVect(0, 0, 20, 0), 1},      // one side
        {CVect(-2, -1, 2, 1), 0},     // inside
        {CVect(30, 0, 40, 0), 0},     // outside
    };
    for (const Case& c : cases) {
        auto full = Make(0, 0, 0, 0, 0, kTwoPi, 10, 5);
        CVect seg = c.seg;
        EXPECT_EQ(full->IsStrokeCross(&seg, 0.0), c.crosses);
    }
}

TEST(EllipseTest, EdgePolylineSamplesOnTheStepGrid)
{
    auto tiny = Make(0, 0, 0, 1, 0.12, 0.13, 10, 5);
    std::unique_ptr<CLine> edge(tiny->GetEdgeLine());
    ASSERT_EQ(edge->GetSize(), 2);
    ExpectPoint(*edge->GetPt(0), Expected(0, 0, 0, 10, 5, 0.12));
    ExpectPoint(*edge->GetPt(1), Expected(0, 0, 0, 10, 5, 0.13));

    auto full = Make(2, 3, 0.3, 0, 0, kTwoPi, 10, 5);
    std::unique_ptr<CLine> ring(full->GetEdgeLine());
    const double step = kPi / 94;
    // P(0), the 187 multiples of the step below 2pi, P(2pi).
    EXPECT_EQ(ring->GetSize(), 2 + (int)(kTwoPi / step - 1e-12));
    ExpectPoint(*ring->GetPt(1), Expected(2, 3, 0.3, 10, 5, step));
    ExpectPoint(*ring->GetLastPoint(), *ring->GetPt(0), 1e-6);

    // Past parameter 0: from 6 round to 0.5.
    auto wrapped = Make(0, 0, 0, 1, 6.0, 0.5, 10, 5);
    std::unique_ptr<CLine> pass(wrapped->GetEdgeLine());
    ExpectPoint(*pass->GetPt(0), Expected(0, 0, 0, 10, 5, 6.0));
    ExpectPoint(*pass->GetLastPoint(), Expected(0, 0, 0, 10, 5, 0.5));
    EXPECT_GT(pass->GetSize(), 10);

}

// Every ellipse a drawing holds keeps the sampling of its resolution: its edge polyline is P(start),
// every multiple of the chord step after it (from 0) below the end, and P(end), point for point, up to
// the largest radius whose turn stays within the ceiling of one curve's chords.
TEST(EllipseTest, EllipsesADrawingHoldsKeepEveryChord)
{
    struct Case {
        double ra, rb;
        int type;
        double start, end;
    };
    const Case cases[] = {
        {10, 5, 0, 0, kTwoPi},        {1000, 400, 0, 0, kTwoPi},   {10000, 10000, 0, 0, kTwoPi},
        {19000, 7000, 0, 0, kTwoPi},  {19000, 7000, 1, 0.3, 2.9},  {15000, 2000, 1, 6.0, 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ra << " x " << c.rb << " " << c.start << ".." << c.end);
        auto ellipse = Make(3, -4, 0.7, c.type, c.start, c.end, c.ra, c.rb);
        std::unique_ptr<CLine> edge(ellipse->GetEdgeLine());
        const double step = CEllipse::GetLocusAngle(c.ra, c.rb);
        const double end = c.end < c.start ? c.end + kTwoPi : c.end;
        std::vector<CDPoint> expected{Expected(3, -4, 0.7, c.ra, c.rb, c.start)};
        for (double k = std::floor(c.start / step) + 1; k * step < end; k += 1.0)
            expected.push_back(Expected(3, -4, 0.7, c.ra, c.rb, k * step));
        expected.push_back(Expected(3, -4, 0.7, c.ra, c.rb, c.end));
        ASSERT_LE(expected.size(), (size_t)kMaxArcSteps);
        ASSERT_EQ(edge->GetSize(), (int)expected.size());
        for (size_t i = 0; i < expected.size(); ++i)
            ExpectPoint(*edge->GetPt((int)i), expected[i], 1e-8 * c.ra);
    }
}

// An ellipse of a size no drawing holds, or a resolution out of all measure, is sampled with at most
// the ceiling's number of chords, spread over the whole arc: the edge polyline, the chords that the
// intersections walk and the extents all stay bounded, and the extents stay right.
TEST(EllipseTest, NoEllipseTakesMoreChordsThanTheCeiling)
{
    struct Case {
        const char* what;
        double ra, rb;
        int type;
        double start, end;
        int locusPoints;
    };
    const Case cases[] = {
        {"full, 100 m", 1e5, 5e4, 0, 0, kTwoPi, kDefaultLocusPoints},
        {"full, out of all measure", 1e300, 3e299, 0, 0, kTwoPi, kDefaultLocusPoints},
        {"part past parameter 0", 1e7, 1e7, 1, 6.0, 0.5, kDefaultLocusPoints},
        {"part", 1e9, 2e8, 1, 0.5, 2.0, kDefaultLocusPoints},
        {"resolution out of all measure", 10, 5, 0, 0, kTwoPi, 1000000000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StaticGuard<int> locus(CEllipse::nLocusPoints, c.locusPoints);
        auto ellipse = Make(0, 0, 0, c.type, c.start, c.end, c.ra, c.rb);

        std::unique_ptr<CLine> edge(ellipse->GetEdgeLine());
        EXPECT_LE(edge->GetSize(), (int)kMaxArcSteps + 2);
        EXPECT_GE(edge->GetSize(), (int)kMaxArcSteps / 2);
        const double tol = 1e-8 * c.ra;
        ExpectPoint(*edge->GetPt(0), Expected(0, 0, 0, c.ra, c.rb, c.start), tol);
        ExpectPoint(*edge->GetLastPoint(), Expected(0, 0, 0, c.ra, c.rb, c.end), tol);
        // The chords follow the arc: none is longer than a few ceilings' share of the turn.
        for (int i = 1; i < edge->GetSize(); ++i)
            EXPECT_LE(std::hypot(edge->GetPt(i)->x - edge->GetPt(i - 1)->x, edge->GetPt(i)->y - edge->GetPt(i - 1)->y),
                      4 * kTwoPi * c.ra / kMaxArcSteps)
                << i;

        int chords = 0;
        CDPoint lastEnd;
        while (std::unique_ptr<CVect> chord{ellipse->GetVect(chords, 1)}) {
            lastEnd = chord->end;
            if (++chords > 2 * (int)kMaxArcSteps)
                break;
        }
        EXPECT_LE(chords, (int)kMaxArcSteps + 1);
        ExpectPoint(lastEnd, Expected(0, 0, 0, c.ra, c.rb, c.end), tol);

        if (c.type == 0) {
            // The sag of a chord of the ceiling is below 3e-7 of the radius.
            const CVect box = ellipse->GetMinMax();
            ExpectPoint(box.start, CDPoint(-c.ra, -c.rb), 1e-6 * c.ra);
            ExpectPoint(box.end, CDPoint(c.ra, c.rb), 1e-6 * c.ra);
        }
    }
}

TEST(EllipseTest, ChordSegments)
{
    auto arc = Make(0, 0, 0, 1, 0.0, 0.1, 10, 5);
    const double step = kPi / 94;
    std::unique_ptr<CVect> first(arc->GetVect(0, 1));
    ASSERT_NE(first, nullptr);
    ExpectPoint(first->start, Expected(0, 0, 0, 10, 5, 0));
    ExpectPoint(first->end, Expected(0, 0, 0, 10, 5, step));
    std::unique_ptr<CVect> last(arc->GetVect(2, 5));
    ASSERT_NE(last, nullptr);
    ExpectPoint(last->end, Expected(0, 0, 0, 10, 5, 0.1));
    EXPECT_EQ(arc->GetVect(4, 1), nullptr);
}

TEST(EllipseTest, CuttingIntoEllipticArcs)
{
    struct Case {
        int type;
        double start, end;
        std::vector<double> cuts;                       // parameters of the cut points, in given order
        std::vector<std::pair<double, double>> pieces;  // (start, end) of each piece
    };
    const Case cases[] = {
        {0, 0, kTwoPi, {1.0}, {}},
        {0, 0, kTwoPi, {4.0, 1.0}, {{1.0, 4.0}, {4.0, 1.0}}},
        {1, 0.5, 3.0, {2.0, 1.0}, {{0.5, 1.0}, {1.0, 2.0}, {2.0, 3.0}}},
        {1, 5.0, 1.0, {0.5, 6.0}, {{5.0, 6.0}, {6.0, 0.5}, {0.5, 1.0}}},
        // A point at an end of the arc gives a piece of no extent.
        {1, 0.5, 3.0, {0.5}, {{0.5, 0.5}, {0.5, 3.0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " cuts " << c.cuts.size());
        auto ellipse = Make(1, 1, 0.4, c.type, c.start, c.end, 10, 5);
        ellipse->SetProperty(kPropLayer, 2);
        CDPArray points;
        for (double t : c.cuts)
            points.AddPt(new CDPoint(Expected(1, 1, 0.4, 10, 5, t)));
        OwnedList list(ellipse->Cut(&points));
        points.DeleteAll();
        if (c.pieces.empty()) {
            EXPECT_EQ(list, nullptr);
            continue;
        }
        ASSERT_NE(list, nullptr);
        const std::vector<CEllipse*> pieces = Pieces(*list);
        ASSERT_EQ(pieces.size(), c.pieces.size());
        for (size_t i = 0; i < pieces.size(); ++i) {
            EXPECT_EQ(pieces[i]->GetType(), 1);
            EXPECT_NEAR(pieces[i]->GetAngleS(), c.pieces[i].first, 1e-8) << "piece " << i;
            EXPECT_NEAR(pieces[i]->GetAngleE(), c.pieces[i].second, 1e-8) << "piece " << i;
            EXPECT_EQ(pieces[i]->GetRadiusAlong(), 10.0);
            EXPECT_EQ(pieces[i]->GetProperty(kPropLayer), 2);
        }
    }
    auto full = Make(0, 0, 0, 0, 0, kTwoPi, 10, 5);
    CDPArray empty;
    EXPECT_EQ(full->Cut(&empty), nullptr);
    EXPECT_EQ(full->Cut(nullptr), nullptr);
}

TEST(EllipseTest, FixedAnswers)
{
    auto full = Make(0, 0, 0, 0, 0, kTwoPi, 10, 5);
    auto arc = Make(0, 0, 0, 1, 0, 1, 10, 5);
    EXPECT_EQ(full->GetStrokeType(), 3u);
    EXPECT_EQ(full->IsPolygon(), 1);
    EXPECT_EQ(arc->IsPolygon(), 0);
    CStroke* first = full.get();
    CStroke* second = full.get();
    full->MakeCut(1, first, second);
    EXPECT_EQ(first, nullptr);
    EXPECT_EQ(second, nullptr);
    StaticGuard<int> snap(CEllipse::bAbleSnap, 0);
    EXPECT_EQ(full->SnapFilter(), 0);
    std::unique_ptr<CObject> piece(arc->SectionPicup(nullptr));
    auto* whole = dynamic_cast<CEllipse*>(piece.get());
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(whole->GetAngleE(), 1.0);
}

TEST(EllipseTest, ParallelEllipse)
{
    auto source = Make(0, 0, 0, 0, 0, kTwoPi, 10, 5);
    CEllipse para(source.get());
    const double distance = 2.0;
    para.MakePara(source.get(), nullptr, nullptr, &distance);
    EXPECT_EQ(para.GetRadiusAlong(), 12.0);
    EXPECT_EQ(para.GetRadiusAcross(), 7.0);
    // Through a point 3 mm outside the end of the axis.
    CEllipse through(source.get());
    CDPoint p(13, 0);
    through.MakePara(source.get(), &p, nullptr, nullptr);
    EXPECT_NEAR(through.GetRadiusAlong(), 13.0, 1e-8);
    EXPECT_NEAR(through.GetRadiusAcross(), 8.0, 1e-8);
    // Too far inwards: the source's radii.
    const double inwards = -6.0;
    CEllipse shrunk(source.get());
    shrunk.MakePara(source.get(), nullptr, nullptr, &inwards);
    EXPECT_EQ(shrunk.GetRadiusAcross(), 5.0);
}

TEST(EllipseTest, CrossPointsThroughTheEdgePolyline)
{
    auto full = Make(0, 0, 0, 0, 0, kTwoPi, 10, 5);
    CLine across(0, 0, 100, 0);
    across.AddPt(-20, 0.0);
    across.AddPt(20, 0.0);
    OwnedPoints points(full->MakeCrossPointArray(&across));
    ASSERT_NE(points, nullptr);
    std::vector<double> xs;
    for (int i = 0; i < points->GetSize(); ++i) {
        EXPECT_NEAR(points->GetPt(i)->y, 0.0, 1e-6);
        xs.push_back(points->GetPt(i)->x);
    }
    std::sort(xs.begin(), xs.end());
    xs.erase(std::unique(xs.begin(), xs.end(), [](double a, double b) { return std::fabs(a - b) < 1e-6; }),
             xs.end());
    ASSERT_EQ(xs.size(), 2u);
    EXPECT_NEAR(xs[0], -10.0, 1e-6);
    EXPECT_NEAR(xs[1], 10.0, 1e-6);
}

class EllipseHostTest : public HostFixture {};

TEST_F(EllipseHostTest, FullConstructionTakesTheViewsPropertiesAndLeavesTheSymbolSwitch)
{
    StaticGuard<int> symbol(CEllipse::m_bDrawSymbol);
    StaticGuard<int> arcSymbol(CArc::m_bDrawSymbol);
    SetDrawSymbol(0);
    Document()->m_nLineType = 4;
    Document()->m_nLayer = 6;
    Document()->m_nScale = 250;
    CDPoint centre(1, 1);
    CEllipse made(&centre, 0.0, 0, 0.0, kTwoPi, 10, 5);
    EXPECT_EQ(made.GetLineType(), 4);
    EXPECT_EQ(made.GetProperty(kPropLayer), 6);
    EXPECT_EQ(made.GetScale(), 250);
    // A setting the user switched off stays off, however many ellipses are made.
    CEllipse archived;
    EXPECT_EQ(CEllipse::m_bDrawSymbol, 0);

    Document()->m_nLayer = 1;
    CEllipse copy(&made);
    EXPECT_EQ(copy.GetProperty(kPropLayer), 6);
    CEllipse given(2, 3, 50, 0);
    EXPECT_EQ(given.GetProperty(kPropLayer), 3);
    EXPECT_EQ(given.GetScale(), 50);
}
