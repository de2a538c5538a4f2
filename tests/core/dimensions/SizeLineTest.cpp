// Tests of the linear dimension: its value, the sliding of its dimension line under the Ctrl and Shift
// keys, measured points dragged, Divide, the mark refresh, the scaled copy, the conversion into plain
// lines of each arrangement, degenerate geometry, and its record byte by byte, read back and damaged.
#include "core/dimensions/SizeLine.h"
#include "core/entities/Line.h"
#include "core/entities/MarkPoint.h"
#include "core/entities/MyObList.h"
#include "core/entities/Text.h"
#include "core/entities/Vect.h"
#include "core/geometry/Constants.h"
#include "platform/base/Archive.h"
#include "platform/window/Application.h"
#include "platform/window/WinDefs.h"
#include "tests/support/ArchiveBytes.h"
#include "tests/support/DrawFixture.h"
#include "tests/support/StaticGuard.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace {

using namespace archive_bytes;

// The sample of the tests: measured points (0, 0) and (100, 30), dimension line (0, 50)-(100, 50).
std::unique_ptr<CSizeLine> Sample()
{
    // The tests below depend on these numbers: the horizontal line gives vertical extension lines
    // at x = 0 and x = 100, and the measured points differ by 100 across and 30 up, so projected
    // and true distance can't be confused. All four points are overwritten, whatever the
    // constructor put there.
    auto dim = std::make_unique<CSizeLine>(0, 0, 1, 0);
    dim->m_ptSubS = CDPoint(0, 0);
    dim->m_ptSubE = CDPoint(100, 30);
    dim->m_ptSizeS = CDPoint(0, 50);
    dim->m_ptSizeE = CDPoint(100, 50);
    return dim;
}

// Compares coordinates only. The capture flag a point also carries is left out, so a captured
// point still matches a plain one.
void ExpectNear(const CDPoint& actual, const CDPoint& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-9);
    EXPECT_NEAR(actual.y, expected.y, 1e-9);
}

bool Finite(const CDPoint& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

// Collects in list order the lines with exactly two points and skips every other entity, so
// callers can compare by index. The points are copied out, so the pairs stay valid after the
// caller empties the list with DeleteAll.
std::vector<std::pair<CDPoint, CDPoint>> TwoPointLines(CMyObList* list)
{
    std::vector<std::pair<CDPoint, CDPoint>> lines;
    for (POSITION pos = list->GetHeadPosition(); pos != nullptr;) {
        auto* line = dynamic_cast<CLine*>(list->GetNext(pos));
        if (line != nullptr && line->GetSize() == 2)
            lines.emplace_back(*line->GetPt(0), *line->GetPt(1));
    }
    return lines;
}

// Keys are never left down for the next test.
class KeyStateGuard {
public:
    ~KeyStateGuard() { ResetKeyState(); }
};

class SizeLineDrawTest : public DrawFixture {
protected:
    // A member rather than a local of one test, so the keys are released with the fixture even
    // when an ASSERT leaves the test early.
    KeyStateGuard m_keys;
    // The device segments drawn, as pairs of points.
    std::vector<std::pair<CPoint, CPoint>> Segments() const
    {
        std::vector<std::pair<CPoint, CPoint>> segments;
        for (const RecordedPrimitive* p : OfKind(PrimitiveKind::Line))
            segments.emplace_back(p->points[0], p->points[1]);
        return segments;
    }
    // Whether a segment a-b was drawn, to the pixel (a turned point may round to its neighbour).
    bool Drew(const CDPoint& a, const CDPoint& b) const
    {
        auto same = [](CPoint p, CPoint q) { return std::abs(p.x - q.x) <= 1 && std::abs(p.y - q.y) <= 1; };
        for (const auto& s : Segments())
            if ((same(s.first, Dev(a)) && same(s.second, Dev(b))) || (same(s.first, Dev(b)) && same(s.second, Dev(a))))
                return true;
        return false;
    }
};

} // namespace

// The string stays "100" in each of the modes 0 to 3, and asking for it leaves the mode alone. The
// loop ends with mode 3 set, so the last two checks also show that switching automatic off and on
// ends in the projected mode and doesn't bring back the earlier one.
TEST(SizeLineTest, TheValueIsTheProjectedDistanceAndGetScaleStrAlwaysGivesIt)
{
    auto dim = Sample();
    EXPECT_EQ(dim->m_nScaleMode, kDimValueProjected);
    EXPECT_EQ(dim->m_bSubLineS, 1);
    EXPECT_EQ(dim->m_bSubLineE, 1);
    EXPECT_EQ(dim->m_pMarkS->m_type, CSizeObj::defMarkSType);
    for (int mode : {0, 1, 2, 3}) {
        dim->m_nScaleMode = mode;
        EXPECT_EQ(dim->GetScaleStr(), CString("100"));
        EXPECT_EQ(dim->m_nScaleMode, mode);
    }
    dim->SetIsAuto(0);
    EXPECT_EQ(dim->m_nScaleMode, kDimValueManual);
    dim->SetIsAuto(1);
    EXPECT_EQ(dim->m_nScaleMode, kDimValueProjected);
}

// Draw writes the value into the text object, so the string is read there after each call. The
// true distance between the measured points is sqrt(100² + 30²) = 104.4, shown as "104"; the
// projected one is 100.
TEST_F(SizeLineDrawTest, TheDrawnValueFollowsTheValueMode)
{
    auto dim = Sample();
    CDPoint none(0, 0);
    dim->Draw(&m_dc, &m_window, 0, &none, 0);
    EXPECT_EQ(dim->m_pText->GetString(), CString("100"));
    dim->m_nScaleMode = kDimValueTrue;
    dim->Draw(&m_dc, &m_window, 0, &none, 0);
    EXPECT_EQ(dim->m_pText->GetString(), CString("104"));
}

// The start is dragged by (10, 20), from (0, 50) to (10, 70). Normally both ends go back onto
// their extension lines at x = 0 and x = 100, so only the 20 across the line remains. With Ctrl
// alone the whole line moves, giving (10, 70)-(110, 70); adding Shift brings back the normal
// result.
TEST_F(SizeLineDrawTest, ADraggedEndSlidesAlongTheExtensionLinesUnlessCtrlAloneIsHeld)
{
    struct Case {
        bool ctrl, shift;
        CDPoint s, e;
    };
    const Case cases[] = {
        {false, false, {0, 70}, {100, 70}},
        {true, false, {10, 70}, {110, 70}},
        {true, true, {0, 70}, {100, 70}},
        {false, true, {0, 70}, {100, 70}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "ctrl " << c.ctrl << " shift " << c.shift);
        ResetKeyState();
        SetKeyState(VK_CONTROL, c.ctrl);
        SetKeyState(VK_SHIFT, c.shift);

        // The preview draws the dimension line where the move will put it.
        auto dim = Sample();
        // Capture sets the point's flag, and the preview and the move both rely on it to know what
        // is being dragged.
        dim->SetPointCapture(&dim->m_ptSizeS);
        ASSERT_NE(dim->m_ptSizeS.flag, 0);
        // Three of the four cases expect the same segment, so without this Clear a later case
        // could pass on what an earlier one drew.
        m_surface.Clear();
        CDPoint offset(10, 20);
        dim->Draw(&m_dc, &m_window, 1, &offset, 0);
        EXPECT_TRUE(Drew(c.s, c.e));
        ExpectNear(dim->m_ptSizeS, CDPoint(0, 50));

        // Offset takes the movement with the opposite sign to Draw: (-10, -20) here moves the
        // point by the same (10, 20) that the preview was given. The preview must not have moved
        // the stored point, or the shift would count twice.
        CDPoint d(-10, -20);
        dim->Offset(&d, 0);
        ExpectNear(dim->m_ptSizeS, c.s);
        ExpectNear(dim->m_ptSizeE, c.e);
        ExpectNear(dim->m_ptSubS, CDPoint(0, 0));
    }
}

// The offset (-20, 0) moves the measured point by +20 to (120, 30). Its end follows to the foot of
// the perpendicular on the dimension line, (120, 50), while the start keeps its place because its
// own measured point didn't move.
TEST_F(SizeLineDrawTest, ADraggedMeasuredPointTakesItsEndAlongTheDimensionLine)
{
    auto dim = Sample();
    dim->SetPointCapture(&dim->m_ptSubE);
    ASSERT_NE(dim->m_ptSubE.flag, 0);
    CDPoint d(-20, 0);
    dim->Offset(&d, 0);
    ExpectNear(dim->m_ptSubE, CDPoint(120, 30));
    ExpectNear(dim->m_ptSizeE, CDPoint(120, 50));
    ExpectNear(dim->m_ptSizeS, CDPoint(0, 50));
}

TEST_F(SizeLineDrawTest, AnExtensionLineAlongTheDimensionLineLeavesTheEndWhereItWasDragged)
{
    // P3 on the dimension line's own line: its extension line gives no crossing.
    auto dim = Sample();
    // The extension line from (-30, 50) to (0, 50) is now parallel to the dimension line, so there
    // is no crossing to slide the start to and it keeps the dragged (10, 70). The end still has a
    // proper extension line at x = 100 and goes to (100, 70).
    dim->m_ptSubS = CDPoint(-30, 50);
    dim->SetPointCapture(&dim->m_ptSizeS);
    CDPoint offset(10, 20);
    dim->Draw(&m_dc, &m_window, 1, &offset, 0);
    CDPoint d(-10, -20);
    dim->Offset(&d, 0);
    ExpectNear(dim->m_ptSizeS, CDPoint(10, 70));
    ExpectNear(dim->m_ptSizeE, CDPoint(100, 70));
}

// The given point is projected onto the dimension line, and its foot decides the case. At (50, 80)
// the foot is (50, 50): the new piece takes the first half and this dimension keeps the second. At
// (130, 60) the foot (130, 50) lies past the end, so the new piece runs from the old end to it and
// this one is unchanged. P3 and P4 are m_ptSubS and m_ptSubE.
TEST(SizeLineTest, DivideSplitsInsideOrContinuesTheChainBeyondEitherEnd)
{
    struct Case {
        const char* name;
        CDPoint at;
        CDPoint newS, newE, newP3, newP4;     // the new dimension
        CDPoint s, p3;                        // this one's start and P3 afterwards
    };
    const Case cases[] = {
        {"inside", {50, 80}, {0, 50}, {50, 50}, {0, 0}, {50, 80}, {50, 50}, {50, 80}},
        {"beyond E", {130, 60}, {100, 50}, {130, 50}, {100, 30}, {130, 60}, {0, 50}, {0, 0}},
        {"beyond S", {-30, 10}, {-30, 50}, {0, 50}, {-30, 10}, {0, 0}, {0, 50}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto dim = Sample();
        CDPoint at = c.at;
        // The caller owns the returned piece, here through the unique_ptr. It must therefore have
        // a text of its own, which the last check of the loop confirms.
        std::unique_ptr<CSizeObj> piece(dim->Divide(&at));
        auto* line = dynamic_cast<CSizeLine*>(piece.get());
        ASSERT_NE(line, nullptr);
        ExpectNear(line->m_ptSizeS, c.newS);
        ExpectNear(line->m_ptSizeE, c.newE);
        ExpectNear(line->m_ptSubS, c.newP3);
        ExpectNear(line->m_ptSubE, c.newP4);
        ExpectNear(dim->m_ptSizeS, c.s);
        ExpectNear(dim->m_ptSubS, c.p3);
        ExpectNear(dim->m_ptSizeE, CDPoint(100, 50));
        ExpectNear(dim->m_ptSubE, CDPoint(100, 30));
        EXPECT_NE(line->m_pText, dim->m_pText);
    }
}

// The points (0, 20), (100, 0) and (0, 50) all project exactly onto an end, where a split would
// leave a piece of zero length. A line whose ends coincide has no direction to project on. Both
// give null, and for the first group the start is checked to be unchanged.
TEST(SizeLineTest, DivideAtAnEndOrOfALineWithoutLengthGivesNothing)
{
    for (const CDPoint at : {CDPoint(0, 20), CDPoint(100, 0), CDPoint(0, 50)}) {
        auto dim = Sample();
        CDPoint p = at;
        EXPECT_EQ(dim->Divide(&p), nullptr);
        ExpectNear(dim->m_ptSizeS, CDPoint(0, 50));
    }
    auto dim = Sample();
    dim->m_ptSizeE = dim->m_ptSizeS;
    CDPoint p(0, 80);
    EXPECT_EQ(dim->Divide(&p), nullptr);
}

TEST(SizeLineTest, MarkRefreshPutsTheMarksAtTheEndsTurnedAsDrawn)
{
    struct Case {
        int arrangement;
        double start, end;
    };
    // With the line inside, the marks are turned 0 at the start and kPi at the end; with outer
    // pieces or a line running through, each is turned the other way. The angles are compared as
    // plain numbers, so kPi in place of -kPi would fail although it is the same direction.
    const Case cases[] = {{kDimLineInside, 0, kPi}, {kDimOuterPieces, -kPi, 0}, {kDimLineThrough, -kPi, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arrangement);
        auto dim = Sample();
        dim->m_nDirectType = c.arrangement;
        dim->MarkRefresh();
        ExpectNear(dim->m_pMarkS->m_position, CDPoint(0, 50));
        ExpectNear(dim->m_pMarkE->m_position, CDPoint(100, 50));
        EXPECT_NEAR(dim->m_pMarkS->m_direction, c.start, 1e-9);
        EXPECT_NEAR(dim->m_pMarkE->m_direction, c.end, 1e-9);
    }
}

// Points scale about the base on each axis: x = 100 becomes 10 + (100 - 10) * 2 = 190 and y = 50
// becomes 25. Lengths have no axis of their own and take the x factor, so the overhang of 10
// becomes 20, not 5. The original must keep its 10.
TEST(SizeLineTest, AScaledCopyScalesItsPointsAndItsLengthsByTheXFactor)
{
    auto dim = Sample();
    dim->m_nDirectType = kDimOuterPieces;
    dim->m_nTextPos = kDimTextBeyondStart;
    dim->m_bSubLineE = 0;
    CDPoint base(10, 0);
    std::unique_ptr<CStroke> copy(dim->CopyMagnify(CDPoint(2, 0.5), &base, 0));
    auto* scaled = dynamic_cast<CSizeLine*>(copy.get());
    ASSERT_NE(scaled, nullptr);
    ExpectNear(scaled->m_ptSizeS, CDPoint(-10, 25));
    ExpectNear(scaled->m_ptSizeE, CDPoint(190, 25));
    ExpectNear(scaled->m_ptSubS, CDPoint(-10, 0));
    ExpectNear(scaled->m_ptSubE, CDPoint(190, 15));
    EXPECT_EQ(scaled->m_dSizeExt, 20.0);
    EXPECT_EQ(scaled->m_dSubExt, 2.0);
    EXPECT_EQ(scaled->m_dSubBlk, 4.0);
    EXPECT_EQ(scaled->m_nDirectType, kDimOuterPieces);
    EXPECT_EQ(scaled->m_nTextPos, kDimTextBeyondStart);
    EXPECT_EQ(scaled->m_bSubLineE, 0);
    EXPECT_EQ(dim->m_dSizeExt, 10.0);
}

// The extension lines run from 1 beyond the dimension line, y = 51, to 2 short of the measured
// point: y = 2 at the start and 30 + 2 = 32 at the end. The outer pieces are 10 long and the end's
// piece comes first. Order and direction are both compared.
TEST(SizeLineTest, EachArrangementConvertsToItsExtensionAndDimensionLines)
{
    // Extension lines first (from past the dimension line to the gap), then the dimension line.
    const std::pair<CDPoint, CDPoint> extS{{0, 51}, {0, 2}};
    const std::pair<CDPoint, CDPoint> extE{{100, 51}, {100, 32}};
    struct Case {
        int arrangement;
        std::vector<std::pair<CDPoint, CDPoint>> lines;
    };
    const Case cases[] = {
        {kDimMarksOnly, {extS, extE}},
        {kDimLineInside, {extS, extE, {{0, 50}, {100, 50}}}},
        {kDimOuterPieces, {extS, extE, {{110, 50}, {100, 50}}, {{-10, 50}, {0, 50}}}},
        {kDimLineThrough, {extS, extE, {{-10, 50}, {110, 50}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arrangement);
        auto dim = Sample();
        dim->m_nDirectType = c.arrangement;
        // Marks are switched off so that they can't add two-point lines of their own and upset the
        // count.
        dim->m_pMarkS->m_type = kMarkNone;
        dim->m_pMarkE->m_type = kMarkNone;
        std::unique_ptr<CMyObList> list(dim->TransformIntoLines());
        ASSERT_NE(list, nullptr);
        const auto lines = TwoPointLines(list.get());
        ASSERT_EQ(lines.size(), c.lines.size());
        for (size_t i = 0; i < lines.size(); ++i) {
            ExpectNear(lines[i].first, c.lines[i].first);
            ExpectNear(lines[i].second, c.lines[i].second);
        }
        list->DeleteAll();
    }
}

TEST(SizeLineTest, AMeasuredPointOnTheLineHasNoExtensionLineButWidensTheBox)
{
    auto dim = Sample();
    dim->m_ptSubE = CDPoint(100, 49);     // 1 mm from the line: within the 2 mm gap
    dim->m_pMarkS->m_type = kMarkNone;
    dim->m_pMarkE->m_type = kMarkNone;
    std::unique_ptr<CMyObList> list(dim->TransformIntoLines());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(TwoPointLines(list.get()).size(), 2u);   // the start's extension line and the dimension line
    list->DeleteAll();
    const CVect box = dim->GetMinMax();
    EXPECT_NEAR(box.end.y, 51, 1e-9);                   // the nominal overrun of both extension lines
    EXPECT_NEAR(box.start.y, 0, 1e-9);
}

// Each case takes away a direction the geometry is built from: the dimension line's, the extension
// lines', or both. The division by a zero length this invites must not reach a point, a box or the
// screen.
TEST_F(SizeLineDrawTest, DegenerateGeometryGivesNoNumberNowhere)
{
    // No length, measured points on the ends, and everything at one point.
    struct Case {
        CDPoint s, e, p3, p4;
    };
    const Case cases[] = {
        {{0, 50}, {0, 50}, {0, 0}, {100, 30}},
        {{0, 50}, {100, 50}, {0, 50}, {100, 50}},
        {{5, 5}, {5, 5}, {5, 5}, {5, 5}},
    };
    for (const Case& c : cases) {
        auto dim = Sample();
        dim->m_ptSizeS = c.s;
        dim->m_ptSizeE = c.e;
        dim->m_ptSubS = c.p3;
        dim->m_ptSubE = c.p4;
        for (int arrangement = 0; arrangement < 4; ++arrangement) {
            dim->m_nDirectType = arrangement;
            CDPoint none(0, 0);
            dim->Draw(&m_dc, &m_window, 0, &none, 1);
            dim->MarkRefresh();
            EXPECT_TRUE(Finite(dim->m_pText->GetOrg()));
            EXPECT_TRUE(Finite(dim->GetSizeExtS(nullptr, nullptr)));
            EXPECT_TRUE(Finite(dim->GetSizeExtE(nullptr, nullptr)));
            const CVect box = dim->GetMinMax();
            EXPECT_TRUE(Finite(box.start) && Finite(box.end));
            std::unique_ptr<CMyObList> list(dim->TransformIntoLines());
            // A conversion may give no list for such geometry, so null is accepted here, unlike in
            // the tests of sound dimensions.
            if (list)
                list->DeleteAll();
        }
        // Dragging an end of a line with no direction leaves it finite too.
        dim->SetPointCapture(&dim->m_ptSizeS);
        CDPoint d(-3, -4);
        dim->Offset(&d, 0);
        EXPECT_TRUE(Finite(dim->m_ptSizeS) && Finite(dim->m_ptSizeE));
    }
    // Device coordinates are integers and can't hold a NaN to test for, so a bound on their size
    // stands in for the check. The surface isn't cleared inside the loop, so this covers the
    // drawings of all the cases.
    for (const auto& primitive : m_surface.Primitives())
        for (const POINT& p : primitive.points)
            EXPECT_TRUE(std::abs(p.x) < 100000 && std::abs(p.y) < 100000);
}

TEST_F(SizeLineDrawTest, LengthsThatAreNoNumberAndAViewScaleOfZeroDrawNothingHarmful)
{
    auto dim = Sample();
    dim->m_nDirectType = kDimLineThrough;
    // A length that is no number has to count as zero: GetSizeExtS below then returns the end
    // itself, (0, 50), instead of a point 10 outside it.
    dim->m_dSizeExt = std::numeric_limits<double>::quiet_NaN();
    dim->m_dTextDist = std::numeric_limits<double>::infinity();
    dim->m_dSubExt = std::numeric_limits<double>::quiet_NaN();
    CDPoint none(0, 0);
    dim->Draw(&m_dc, &m_window, 0, &none, 0);
    EXPECT_TRUE(Finite(dim->m_pText->GetOrg()));
    ExpectNear(dim->GetSizeExtS(nullptr, nullptr), CDPoint(0, 50));
    const CVect box = dim->GetMinMax();
    EXPECT_TRUE(Finite(box.start) && Finite(box.end));

    // A mark length that is no number places a text beyond the start nowhere: it stays where it was.
    auto beside = Sample();
    beside->m_nTextPos = kDimTextBeyondStart;
    beside->Draw(&m_dc, &m_window, 0, &none, 0);
    const CDPoint before = beside->m_pText->GetOrg();
    const double angleBefore = beside->m_pText->GetAngle();
    beside->m_pMarkS->m_length = std::numeric_limits<double>::quiet_NaN();
    beside->Draw(&m_dc, &m_window, 0, &none, 0);
    ExpectNear(beside->m_pText->GetOrg(), before);
    EXPECT_EQ(beside->m_pText->GetAngle(), angleBefore);

    // The surface is cleared after the zoom is set to zero, so the bounds below judge only the
    // drawing made at that scale.
    m_view.m_dZoom = 0.0;
    m_surface.Clear();
    Sample()->Draw(&m_dc, &m_window, 0, &none, 0);
    for (const auto& primitive : m_surface.Primitives())
        for (const POINT& p : primitive.points)
            EXPECT_TRUE(std::abs(p.x) < 100000 && std::abs(p.y) < 100000);
}

// At (100, 25) the extension line stops at y = 32, 7 away, so the measured point at distance 5
// wins, and inSegment is 0 because a point was hit, not a line. In the last case the measured
// point (0, 0) is about 20.2 away, yet the end (0, 50) at about 30.1 is returned: without its
// extension line a measured point isn't offered.
TEST_F(SizeLineDrawTest, PickingFindsTheNearestOfExtensionLinesDimensionLineAndMeasuredPoint)
{
    struct Case {
        CDPoint p;
        int subLineS;
        CDPoint nearest;
        double dist;
        int inSegment;
    };
    const Case cases[] = {
        {{50, 55}, 1, {50, 50}, 5, 1},                        // on the dimension line
        {{-3, 20}, 1, {0, 20}, 3, 1},                         // on the start's extension line
        {{103, 40}, 1, {100, 40}, 3, 1},                      // on the end's extension line
        {{100, 25}, 1, {100, 30}, 5, 0},                      // past the gap: the measured point itself
        {{-3, 20}, 0, {0, 50}, std::hypot(3.0, 30.0), 0},     // no extension line at the start
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.p.x << "," << c.p.y);
        auto dim = Sample();
        dim->m_bSubLineS = c.subLineS;
        CDPoint none(0, 0);
        dim->Draw(&m_dc, &m_window, 0, &none, 0);   // places the value text over the line's middle
        CDPoint p = c.p;
        int found = 0, inSegment = -1, index = 0;
        double dist = 0;
        CVect seg;
        const CDPoint nearest = dim->GetOnlineNear(&p, found, dist, inSegment, &seg, index);
        EXPECT_EQ(found, 1);
        ExpectNear(nearest, c.nearest);
        EXPECT_NEAR(dist, c.dist, 1e-9);
        EXPECT_EQ(inSegment, c.inSegment);
    }
    // Inside the value text: its origin at distance 0.
    auto dim = Sample();
    CDPoint none(0, 0);
    dim->Draw(&m_dc, &m_window, 0, &none, 0);
    CDPoint inText(50, 51.5);
    int found = 0, inSegment = -1, index = 0;
    // Starts at -1 so that the expected 0 must have been written by the call. The dimension line
    // is only 1.5 away from this point, and the text still takes precedence.
    double dist = -1;
    CVect seg;
    ExpectNear(dim->GetOnlineNear(&inText, found, dist, inSegment, &seg, index), dim->m_pText->GetOrg());
    EXPECT_EQ(dist, 0.0);
}

// The rectangle from (-1, -1) to (10, 60) holds the start and its measured point but neither point
// at x = 100. With 1 as second argument the whole dimension must lie inside, so the answer is 0;
// with 0 a part is enough. The flags mark just the points inside and stay set until
// ResetPointCapture.
TEST_F(SizeLineDrawTest, CrossingAndRegionTestsCoverTheLinesAndFlagThePointsInside)
{
    auto dim = Sample();
    CDPoint none(0, 0);
    dim->Draw(&m_dc, &m_window, 0, &none, 0);
    CVect across(50, 40, 50, 60);
    CVect overExtension(-5, 20, 5, 20);
    CVect away(200, 0, 200, 10);
    EXPECT_EQ(dim->IsStrokeCross(&across, 0), 1);
    EXPECT_EQ(dim->IsStrokeCross(&overExtension, 0), 1);
    EXPECT_EQ(dim->IsStrokeCross(&away, 0), 0);

    CVect left(-1, -1, 10, 60);
    EXPECT_EQ(dim->IsStrokeRgnRect(&left, 1), 0);
    EXPECT_EQ(dim->IsStrokeRgnRect(&left, 0), 1);
    EXPECT_NE(dim->m_ptSizeS.flag, 0);
    EXPECT_NE(dim->m_ptSubS.flag, 0);
    EXPECT_EQ(dim->m_ptSizeE.flag, 0);
    EXPECT_EQ(dim->m_ptSubE.flag, 0);
    EXPECT_EQ(dim->m_pText->GetOrg().flag, 0);
    CVect all(-10, -10, 200, 200);
    EXPECT_EQ(dim->IsStrokeRgnRect(&all, 1), 1);
    dim->ResetPointCapture();
    EXPECT_EQ(dim->m_ptSizeS.flag, 0);
    EXPECT_EQ(dim->m_ptSubS.flag, 0);

    int index = -1;
    double dist = 0;
    CDPoint near(99, 31);
    ExpectNear(dim->GetOldPoint(&near, index, dist), CDPoint(100, 30));
    // 3 is the index under which the end's measured point is reported; callers that use the index
    // rely on this numbering.
    EXPECT_EQ(index, 3);
}

// A quarter turn about the origin takes (x, y) to (-y, x), so (0, 50)-(100, 50) is drawn as (-50,
// 0)-(-50, 100). Mirroring in the x axis only negates y. The second preview starts from the
// untouched points, so a rotation that had been stored would show there too.
TEST_F(SizeLineDrawTest, TheRotatedPreviewDrawsTheTurnedDimensionAndChangesNoPoint)
{
    auto dim = Sample();
    CDPoint centre(0, 0);
    dim->DrawRot(&m_dc, &m_window, &centre, kHalfPi, 0);
    EXPECT_TRUE(Drew(CDPoint(-50, 0), CDPoint(-50, 100)));
    ExpectNear(dim->m_ptSizeS, CDPoint(0, 50));
    m_surface.Clear();
    CVect axis(0, 0, 1, 0);
    dim->DrawMirror(&m_dc, &m_window, &axis, 0);
    EXPECT_TRUE(Drew(CDPoint(0, -50), CDPoint(100, -50)));
}

// ---- Record ---------------------------------------------------------------------------------------------

namespace {

class SizeLineRecordTest : public ::testing::Test {
protected:
    // The tests assign this static, which all strokes share; the guard is a member so that it
    // spans the whole of each test.
    StaticGuard<int> m_version{CStroke::current_version_use_for_ocx};

    // The two extension line flags differ, 1 and 0, so a record that swapped them would be
    // noticed. Inside the fixture this name hides the Stored of archive_bytes, which is why the
    // tests call that one with its namespace.
    static std::unique_ptr<CSizeLine> Stored()
    {
        auto dim = Sample();
        dim->m_bSubLineE = 0;
        dim->SetGroupID(9);
        dim->SetProperty(kPropLineType, 2);
        dim->SetProperty(kPropLayer, 4);
        dim->SetProperty(kPropScale, 250);
        dim->SetEntName("ln");
        dim->m_pText->SetString("100");
        return dim;
    }
};

} // namespace

// After the class tag come the base record, the dimension line's ends as four doubles, two 4-byte
// flags and the measured points as four doubles: 32 + 8 + 32 = 72 bytes after the base at each
// version tried. Changing that order or size would make stored drawings unreadable.
TEST_F(SizeLineRecordTest, TheRecordIsTheRadiusRecordThenFlagsAndMeasuredPointsAtEveryVersion)
{
    for (const int version : {100, 150, 500}) {
        SCOPED_TRACE(version);
        CStroke::current_version_use_for_ocx = version;
        auto dim = Stored();
        // The qualified call bypasses the override and writes the base part alone. That part is
        // thus compared with the base class's own output, not with fixed bytes, and a change of
        // its layout wouldn't fail here.
        const Bytes base = archive_bytes::Stored([&](CArchive& ar) { dim->CSizeObj::Serialize(ar); });
        const Bytes bytes = archive_bytes::Stored([&](CArchive& ar) { ar.WriteObject(dim.get()); });
        const Bytes points = Double(0) + Double(50) + Double(100) + Double(50);
        const Bytes own = Le32(1) + Le32(0) + Double(0) + Double(0) + Double(100) + Double(30);
        EXPECT_EQ(bytes, NewClassTag("CSizeLine") + base + points + own);

        // Starts at 0 because -1 is the value for a load without an exception, so success has to
        // be reported by the loader. Writing the loaded object again must then give the same
        // bytes, which also covers the fields not compared one by one.
        int failure = 0;
        auto read = LoadObject<CSizeLine>(bytes, failure);
        ASSERT_EQ(failure, -1);
        ASSERT_NE(read, nullptr);
        ExpectNear(read->m_ptSizeS, CDPoint(0, 50));
        ExpectNear(read->m_ptSubE, CDPoint(100, 30));
        EXPECT_EQ(read->m_bSubLineS, 1);
        EXPECT_EQ(read->m_bSubLineE, 0);
        EXPECT_EQ(read->GetGroupID(), 9);
        EXPECT_EQ(archive_bytes::Stored([&](CArchive& ar) { ar.WriteObject(read.get()); }), bytes);
    }
}

TEST_F(SizeLineRecordTest, ATruncatedRecordOrAMeasuredPointThatIsNoNumberIsRefused)
{
    CStroke::current_version_use_for_ocx = 500;
    auto dim = Stored();
    const Bytes bytes = archive_bytes::Stored([&](CArchive& ar) { ar.WriteObject(dim.get()); });
    // Tries each length from nothing to one byte short, so a cut inside the class tag, the base
    // part, a flag or a double must each raise an exception and not give a half-filled dimension.
    for (size_t cut = 0; cut < bytes.size(); ++cut) {
        int failure = 0;
        auto read = LoadObject<CSizeLine>(Bytes(bytes.begin(), bytes.begin() + (long)cut), failure);
        EXPECT_NE(failure, -1) << "cut at " << cut;
    }
    // The last 8 bytes are the y of the end's measured point. Replacing them with a NaN keeps the
    // record at full length, so the refusal must come from checking the value, not from running
    // out of data.
    Bytes damaged(bytes.begin(), bytes.end() - 8);
    damaged = damaged + Double(std::numeric_limits<double>::quiet_NaN());
    int failure = 0;
    auto read = LoadObject<CSizeLine>(damaged, failure);
    EXPECT_EQ(failure, CArchiveException::genericException);
}
