// Tests of the arc-length dimension: its value, the extended dimension arc against the arc that picking
// uses, the outer extension beside a wide text, mirroring, moving and stretching, the scaled copies, the
// conversion into plain lines and a dimension arc of no radius.
#include "core/dimensions/SizeArc.h"
#include "core/dimensions/SizeJntLine.h"
#include "core/entities/Arc.h"
#include "core/entities/Line.h"
#include "core/entities/MarkPoint.h"
#include "core/entities/MyObList.h"
#include "core/entities/Text.h"
#include "core/entities/Vect.h"
#include "core/geometry/Constants.h"
#include "tests/support/DrawFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr double kDegree = kPi / 180.0;

// An arc-length dimension at scale 100 whose dimension arc about (0, 0) has radius dimRadius and runs
// from start to end (radians), measuring the arc of radius measuredRadius between the same angles.
std::unique_ptr<CSizeArc> ArcDimension(double dimRadius, double measuredRadius, double start, double end)
{
    auto dim = std::make_unique<CSizeArc>(0, 0, 100, 0);
    CDPoint centre(0, 0);
    delete dim->m_pDimArc;
    dim->m_pDimArc = new CArc(&centre, dimRadius, 1, start, end);
    dim->m_ptMeasuredS.SetXY(measuredRadius * std::cos(start), measuredRadius * std::sin(start));
    dim->m_ptMeasuredE.SetXY(measuredRadius * std::cos(end), measuredRadius * std::sin(end));
    return dim;
}

// Within the rounding of the drawings' pi (3.141592654).
void ExpectNear(const CDPoint& actual, double x, double y, double tol = 1e-7)
{
    EXPECT_NEAR(actual.x, x, tol);
    EXPECT_NEAR(actual.y, y, tol);
}

// The same coordinates to the last bit.
void ExpectSame(const CDPoint& actual, const CDPoint& expected)
{
    EXPECT_EQ(actual.x, expected.x);
    EXPECT_EQ(actual.y, expected.y);
}

bool IsFinite(const CDPoint& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

// The two-point polylines of a converted list.
std::vector<CLine*> TwoPointLines(CMyObList* list)
{
    std::vector<CLine*> lines;
    for (POSITION pos = list->GetHeadPosition(); pos != nullptr;) {
        auto* line = dynamic_cast<CLine*>(list->GetNext(pos));
        if (line != nullptr && line->GetSize() == 2)
            lines.push_back(line);
    }
    return lines;
}

class SizeArcDrawTest : public DrawFixture {};

} // namespace

TEST(SizeArcTest, TheValueIsTheSweepTimesTheMeasuredRadiusAtTheDrawingScale)
{
    struct Case {
        const char* what;
        double dimRadius, measuredRadius, start, end;
        int unit, digits;
        const char* value;
    };
    const Case cases[] = {
        {"quarter of radius 10", 10, 10, 0, kHalfPi, 0, 0, "1571"},
        {"dimension arc moved out to 15", 15, 10, 0, kHalfPi, 0, 0, "1571"},
        {"dimension arc moved in to 4", 4, 10, 0, kHalfPi, 0, 0, "1571"},
        {"full circle", 10, 10, 0, kTwoPi, 0, 0, "0"},
        {"across the 0 direction: 20 degrees", 10, 10, 350 * kDegree, 10 * kDegree, 0, 1, "349.1"},
        {"in metres", 10, 10, 0, kHalfPi, 2, 3, "1.571"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto dim = ArcDimension(c.dimRadius, c.measuredRadius, c.start, c.end);
        dim->m_nTextLUnit = c.unit;
        dim->m_nTextLDigit = c.digits;
        EXPECT_EQ(dim->GetScaleStr(), CString(c.value));
        // A manual value does not change what the dimension measures.
        dim->SetIsAuto(0);
        EXPECT_EQ(dim->m_nScaleMode, kDimValueManual);
        EXPECT_EQ(dim->GetScaleStr(), CString(c.value));
    }
}

TEST(SizeArcTest, BuiltOnAnArcTheDimensionArcStartsOnItAndMeasuresIt)
{
    CDPoint centre(3, 4);
    CArc measured(&centre, 10, 1, 0, kHalfPi);
    CSizeArc dim(&measured);
    dim.SetProperty(kPropScale, 100);
    ExpectNear(dim.m_ptMeasuredS, 13, 4);
    ExpectNear(dim.m_ptMeasuredE, 3, 14);
    EXPECT_EQ(dim.m_pDimArc->GetType(), 1);
    EXPECT_DOUBLE_EQ(dim.m_pDimArc->GetRad(), 10);
    EXPECT_EQ(dim.m_bSubLineS, 1);
    EXPECT_EQ(dim.m_bSubLineE, 1);
    EXPECT_EQ(dim.m_nScaleMode, kDimValueProjected);
    EXPECT_EQ(dim.GetSizeType(), 4u);
    EXPECT_EQ(dim.GetScaleStr(), CString("1571"));
}

TEST(SizeArcTest, TheOuterExtensionMakesRoomForAWideTextBesideItsEnd)
{
    // "1571" is 4 x 2.5 / 2 = 5 wide; the arrows are 3.1 long: beside the text the extension is 8.1.
    struct Case {
        int textPos;
        double sizeExt;
        double extS, extE;  // as lengths along the arc of radius 10
    };
    const Case cases[] = {
        {kDimTextCentred, 5, 5, 5},
        {kDimTextBeyondStart, 5, 8.1, 5},
        {kDimTextBeyondEnd, 5, 5, 8.1},
        {kDimTextBeyondStart, 10, 10, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.textPos << " " << c.sizeExt);
        auto dim = ArcDimension(10, 10, 0, kHalfPi);
        dim->m_pText->SetString("1571");
        dim->m_nTextPos = c.textPos;
        dim->m_dSizeExt = c.sizeExt;
        EXPECT_NEAR(dim->GetSizeExtS(), -c.extS / 10, 1e-12);
        EXPECT_NEAR(dim->GetSizeExtE(), kHalfPi + c.extE / 10, 1e-12);
    }
}

TEST_F(SizeArcDrawTest, TheMarksOnlyArrangementDrawsTheExtendedArcButPicksTheArcItself)
{
    // Radius 5 draws as one device arc; the outer extension of 1 turns it by 0.2 each way.
    auto dim = ArcDimension(5, 8, 0, kHalfPi);
    dim->m_nDirectType = kDimMarksOnly;
    dim->m_dSizeExt = 1;
    dim->m_pMarkS->m_type = kMarkNone;
    dim->m_pMarkE->m_type = kMarkNone;
    CDPoint none(0, 0);
    dim->Draw(&m_dc, &m_window, 0, &none, 0);
    const auto arcs = OfKind(PrimitiveKind::Arc);
    ASSERT_EQ(arcs.size(), 1u);
    const CPoint from = Dev(5 * std::cos(-0.2), 5 * std::sin(-0.2));
    const CPoint to = Dev(5 * std::cos(kHalfPi + 0.2), 5 * std::sin(kHalfPi + 0.2));
    EXPECT_EQ(arcs[0]->points[0].x, from.x);
    EXPECT_EQ(arcs[0]->points[0].y, from.y);
    EXPECT_EQ(arcs[0]->points[1].x, to.x);
    EXPECT_EQ(arcs[0]->points[1].y, to.y);

    // A point on the drawn extension is off the arc for a pick and a crossing; the arc itself is not.
    CDPoint onExtension(5 * std::cos(-0.1), 5 * std::sin(-0.1));
    CDPoint onArc(5 * std::cos(0.5), 5 * std::sin(0.5));
    int found = 0, inSegment = 0, index = 0;
    double dist = 0;
    CVect seg;
    dim->GetOnlineNear(&onExtension, found, dist, inSegment, &seg, index);
    EXPECT_GT(dist, 0.4);
    dim->GetOnlineNear(&onArc, found, dist, inSegment, &seg, index);
    EXPECT_NEAR(dist, 0, 1e-7);
    CVect acrossExtension(CDPoint(4, -0.5), CDPoint(6, -0.5));
    EXPECT_EQ(dim->IsStrokeCross(&acrossExtension, 0), 0);

    // The arrangement that draws the line through both ends picks on the extension as well.
    dim->m_nDirectType = kDimLineThrough;
    dim->GetOnlineNear(&onExtension, found, dist, inSegment, &seg, index);
    EXPECT_NEAR(dist, 0, 1e-7);
    EXPECT_EQ(dim->IsStrokeCross(&acrossExtension, 0), 1);
}

TEST_F(SizeArcDrawTest, ADimensionArcOfNoRadiusDrawsNoExtensionLinesAndNothingThatIsNoNumber)
{
    // The cursor of the arc dimension command on the centre: the outer extension has no radius to be
    // turned into an angle by.
    for (const int arrangement : {kDimMarksOnly, kDimLineInside, kDimOuterPieces, kDimLineThrough}) {
        SCOPED_TRACE(arrangement);
        m_surface.Clear();
        auto dim = ArcDimension(0, 10, 0, kHalfPi);
        dim->m_nDirectType = arrangement;
        dim->m_pMarkS->m_type = kMarkNone;
        dim->m_pMarkE->m_type = kMarkNone;
        EXPECT_DOUBLE_EQ(dim->GetSizeExtS(), 0);
        EXPECT_DOUBLE_EQ(dim->GetSizeExtE(), kHalfPi);
        CDPoint none(0, 0);
        dim->Draw(&m_dc, &m_window, 0, &none, 0);
        EXPECT_TRUE(OfKind(PrimitiveKind::Line).empty());
        EXPECT_TRUE(IsFinite(dim->m_pText->GetOrg()));
        const CVect box = dim->GetMinMax();
        EXPECT_TRUE(IsFinite(box.start) && IsFinite(box.end));
        CDPoint p(3, 3);
        int found = 0, inSegment = 0, index = 0;
        double dist = 0;
        CVect seg;
        EXPECT_TRUE(IsFinite(dim->GetOnlineNear(&p, found, dist, inSegment, &seg, index)));
        EXPECT_TRUE(std::isfinite(dist));
    }
}

TEST(SizeArcTest, MirroringExchangesTheMeasuredPoints)
{
    auto dim = ArcDimension(12, 10, 0, kHalfPi);
    const CString before = dim->GetScaleStr();
    CVect axis(CDPoint(0, 0), CDPoint(0, 1));
    dim->Mirror(&axis);
    // The old end (0, 10) mirrors onto itself and is the new start; the old start goes to (-10, 0).
    ExpectNear(dim->m_ptMeasuredS, 0, 10);
    ExpectNear(dim->m_ptMeasuredE, -10, 0);
    ExpectNear(dim->GetSizeS(), 0, 12);
    ExpectNear(dim->GetSizeE(), -12, 0);
    EXPECT_EQ(dim->GetScaleStr(), before);
}

TEST(SizeArcTest, MovingTheWholeDimensionMovesEveryPointByExactlyMinusD)
{
    auto dim = ArcDimension(12, 10, 0.25, 1.25);
    dim->m_pText->SetString("1571");
    dim->m_pText->SetOrg(CDPoint(2, 3));
    const CDPoint start = dim->GetSizeS();
    const CDPoint middle = dim->GetSizeM();
    const CDPoint end = dim->GetSizeE();
    const CDPoint measuredS = dim->m_ptMeasuredS;
    const CDPoint measuredE = dim->m_ptMeasuredE;
    CDPoint d(0.1, -0.7);
    dim->Offset(&d, 1);
    ExpectSame(dim->GetSizeS(), start - d);
    ExpectSame(dim->GetSizeM(), middle - d);
    ExpectSame(dim->GetSizeE(), end - d);
    ExpectSame(dim->GetOri(), CDPoint(0, 0) - d);
    ExpectSame(dim->m_ptMeasuredS, measuredS - d);
    ExpectSame(dim->m_ptMeasuredE, measuredE - d);
    ExpectNear(dim->m_pText->GetOrg(), 1.9, 3.7);
}

TEST(SizeArcTest, StretchingAHandleOfTheArcChangesItsRadiusAndAMeasuredPointKeepsTheDistance)
{
    // The dimension arc's middle handle dragged outwards: a new radius, the same value.
    auto dim = ArcDimension(12, 10, 0, kHalfPi);
    CDPoint middle = dim->GetSizeM();
    dim->SetPointCapture(&middle);
    CDPoint d(-std::sqrt(2.0), -std::sqrt(2.0));  // 2 outwards
    dim->Offset(&d, 0);
    EXPECT_NEAR(dim->m_pDimArc->GetRad(), 14, 1e-7);
    EXPECT_EQ(dim->GetScaleStr(), CString("1571"));

    // The measured end moved along the circle to 120 degrees: the arc follows, 2 mm outside the
    // measured arc as before.
    dim = ArcDimension(12, 10, 0, kHalfPi);
    CDPoint measuredE = dim->m_ptMeasuredE;
    dim->SetPointCapture(&measuredE);
    EXPECT_NE(dim->m_ptMeasuredE.flag, 0);
    const CDPoint to(10 * std::cos(120 * kDegree), 10 * std::sin(120 * kDegree));
    CDPoint move = dim->m_ptMeasuredE - to;
    dim->Offset(&move, 0);
    ExpectNear(dim->m_ptMeasuredE, to.x, to.y);
    EXPECT_NEAR(dim->m_pDimArc->GetRad(), 12, 1e-7);
    EXPECT_EQ(dim->GetScaleStr(), CString("2094"));   // 10 x 2 pi / 3 x 100
}

TEST(SizeArcTest, ARegionCatchingOnlyTheArcsMiddleDoesNotCaptureIt)
{
    auto dim = ArcDimension(12, 10, 0, kHalfPi);
    delete dim->m_pText;
    dim->m_pText = nullptr;
    const CDPoint middle = dim->GetSizeM();
    CVect aroundMiddle(CDPoint(middle.x - 1, middle.y - 1), CDPoint(middle.x + 1, middle.y + 1));
    EXPECT_EQ(dim->IsStrokeRgnRect(&aroundMiddle, 0), 0);
    EXPECT_EQ(dim->GetSizeM().flag, 0);

    // The start of the arc and the measured start: both caught, both flagged.
    CVect aroundStart(CDPoint(9, -1), CDPoint(13, 1));
    EXPECT_EQ(dim->IsStrokeRgnRect(&aroundStart, 0), 1);
    EXPECT_NE(dim->GetSizeS().flag, 0);
    EXPECT_NE(dim->m_ptMeasuredS.flag, 0);
    EXPECT_EQ(dim->m_ptMeasuredE.flag, 0);

    CVect all(CDPoint(-20, -20), CDPoint(20, 20));
    EXPECT_EQ(dim->IsStrokeRgnRect(&all, 1), 1);
    EXPECT_EQ(dim->IsStrokeRgnRect(&aroundStart, 1), 0);
}

TEST_F(SizeArcDrawTest, APreviewOfADragChangesNothingStored)
{
    auto dim = ArcDimension(12, 10, 0, kHalfPi);
    CDPoint none(0, 0);
    dim->Draw(&m_dc, &m_window, 0, &none, 0);
    const CDPoint origin = dim->m_pText->GetOrg();
    dim->m_pText->SetOrg(CDPoint(origin.x, origin.y, 1));
    // The text dragged beyond the start: placed there for the preview only.
    CDPoint offset = CDPoint(14, -3) - origin;
    dim->Draw(&m_dc, &m_window, 1, &offset, 0);
    EXPECT_EQ(dim->m_nTextPos, kDimTextCentred);
    EXPECT_DOUBLE_EQ(dim->m_dTextDist, 0.5);
    ExpectSame(dim->m_pText->GetOrg(), origin);
    // The same drag for good.
    CDPoint back = origin - CDPoint(14, -3);
    dim->Offset(&back, 0);
    EXPECT_EQ(dim->m_nTextPos, kDimTextBeyondStart);
    EXPECT_NEAR(dim->m_dTextDist, std::hypot(14.0, 3.0) - 12, 1e-7);
    EXPECT_DOUBLE_EQ(dim->m_pDimArc->GetRad(), 12);
}

TEST(SizeArcTest, ScaledCopies)
{
    auto dim = ArcDimension(12, 10, 0, kHalfPi);
    dim->m_pText->SetString("1571");
    CDPoint base(1, 1);

    // Equal factors: an arc-length dimension twice the size, gaps and overruns with it.
    std::unique_ptr<CStroke> same(dim->CopyMagnify(CDPoint(2, 2), &base, 1));
    auto* arcCopy = dynamic_cast<CSizeArc*>(same.get());
    ASSERT_NE(arcCopy, nullptr);
    EXPECT_NEAR(arcCopy->m_pDimArc->GetRad(), 24, 1e-7);
    ExpectNear(arcCopy->m_ptMeasuredS, 19, -1);
    ExpectNear(arcCopy->m_ptMeasuredE, -1, 19);
    EXPECT_DOUBLE_EQ(arcCopy->m_dSubBlk, 4);
    EXPECT_DOUBLE_EQ(arcCopy->m_dSubExt, 2);
    EXPECT_EQ(arcCopy->GetScaleStr(), CString("3142"));

    // Different factors: a polyline length dimension along the stretched arc showing the old text.
    std::unique_ptr<CStroke> other(dim->CopyMagnify(CDPoint(2, 1), &base, 1));
    auto* polyline = dynamic_cast<CSizeJntLine*>(other.get());
    ASSERT_NE(polyline, nullptr);
    EXPECT_EQ(polyline->m_nScaleMode, kDimValueManual);
    EXPECT_EQ(polyline->m_pText->GetString(), CString("1571"));
    ExpectNear(polyline->m_ptSubS, 19, 0);
    ExpectNear(polyline->m_ptSubE, -1, 10);
    EXPECT_DOUBLE_EQ(polyline->m_dSubBlk, 4);
    EXPECT_DOUBLE_EQ(polyline->m_dSubExt, 2);
    ASSERT_NE(polyline->m_pSizeLine, nullptr);
    ExpectNear(*polyline->m_pSizeLine->GetPt(0), 23, 0);
    ExpectNear(*polyline->m_pSizeLine->GetPt(polyline->m_pSizeLine->GetSize() - 1), -1, 12);
}

TEST(SizeArcTest, TheConversionHoldsMarksTextExtensionLinesAndTheArcPolyline)
{
    auto dim = ArcDimension(15, 10, 0, kHalfPi);
    dim->m_pMarkS->m_type = kMarkNone;
    dim->m_pMarkE->m_type = kMarkNone;
    dim->SetProperty(kPropLayer, 5);
    std::unique_ptr<CMyObList> list(dim->TransformIntoLines());
    ASSERT_NE(list, nullptr);
    const auto lines = TwoPointLines(list.get());
    ASSERT_EQ(lines.size(), 2u);
    // From past the dimension arc (by the overrun 1) to the gap (2) at the measured point.
    ExpectNear(*lines[0]->GetPt(0), 16, 0);
    ExpectNear(*lines[0]->GetPt(1), 12, 0);
    ExpectNear(*lines[1]->GetPt(0), 0, 16);
    ExpectNear(*lines[1]->GetPt(1), 0, 12);
    auto* arcLine = dynamic_cast<CLine*>(static_cast<CObject*>(list->GetTail()));
    ASSERT_NE(arcLine, nullptr);
    EXPECT_GT(arcLine->GetSize(), 2);
    ExpectNear(*arcLine->GetPt(0), 15, 0);
    ExpectNear(*arcLine->GetPt(arcLine->GetSize() - 1), 0, 15);
    EXPECT_EQ(arcLine->GetProperty(kPropLayer), 5);
    list->DeleteAll();
}

TEST_F(SizeArcDrawTest, OneSidedArrowHeadsTurnAfterTheHalfOfTheCircleTheArcsMiddleLiesIn)
{
    struct Case {
        double start, end;
        int arrangement;
        int startType, endType;   // after drawing, both drawn as type 3
    };
    const Case cases[] = {
        {0, kHalfPi, kDimLineInside, -3, 3},                 // middle at 45 degrees: upper half
        {kPi, 1.5 * kPi, kDimLineInside, 3, -3},             // middle at 225 degrees: lower half
        {0, kHalfPi, kDimLineThrough, 3, -3},                // arrows outside: the other way round
        {kPi, 1.5 * kPi, kDimLineThrough, -3, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << " " << c.arrangement);
        auto dim = ArcDimension(5, 8, c.start, c.end);
        dim->m_nDirectType = c.arrangement;
        dim->m_pMarkS->m_type = 3;
        dim->m_pMarkE->m_type = 3;
        CDPoint none(0, 0);
        dim->Draw(&m_dc, &m_window, 0, &none, 0);
        EXPECT_EQ(dim->m_pMarkS->m_type, c.startType);
        EXPECT_EQ(dim->m_pMarkE->m_type, c.endType);
        // The marks sit on the arc's ends along the counter-clockwise tangent (the end mark turned back).
        ExpectNear(dim->m_pMarkS->m_position, 5 * std::cos(c.start), 5 * std::sin(c.start));
        const double turn = c.arrangement >= kDimOuterPieces ? kPi : 0.0;
        EXPECT_NEAR(std::remainder(dim->m_pMarkS->m_direction - (c.start + kHalfPi + turn), kTwoPi), 0, 1e-6);
    }
}

TEST_F(SizeArcDrawTest, TheBoxHoldsTheOverrunsAndTheMirrorPreviewChangesNothing)
{
    auto dim = ArcDimension(8, 5, 0, kHalfPi);   // below 10 mm: one device arc
    delete dim->m_pText;
    dim->m_pText = nullptr;
    dim->m_bSubLineS = 0;   // counted whether shown or not
    const CVect box = dim->GetMinMax();
    ExpectNear(box.start, 0, 0);
    ExpectNear(box.end, 9, 9);

    // Mirrored in the y axis: the extension lines on the negative x axis and the positive y axis.
    dim->m_bSubLineS = 1;
    dim->m_pMarkS->m_type = kMarkNone;
    dim->m_pMarkE->m_type = kMarkNone;
    CVect axis(CDPoint(0, 0), CDPoint(0, 1));
    dim->DrawMirror(&m_dc, &m_window, &axis, 0);
    const auto lines = OfKind(PrimitiveKind::Line);
    ASSERT_EQ(lines.size(), 2u);
    // From the image of the old end, after the gap, past the mirrored arc; then from the old start's.
    EXPECT_EQ(lines[0]->points[0], Dev(0, 7));
    EXPECT_EQ(lines[0]->points[1], Dev(0, 9));
    EXPECT_EQ(lines[1]->points[0], Dev(-7, 0));
    EXPECT_EQ(lines[1]->points[1], Dev(-9, 0));
    ExpectNear(dim->m_ptMeasuredS, 5, 0);
    ExpectNear(dim->GetSizeS(), 8, 0);
}
