// Tests of the leader: the text segment fitted to the text, the stored and drawn text placement with the
// turning boundary, dragging the text, the side of one-sided tip marks, the properties of the parts,
// copies and transforms, point editing, picking and the conversion into plain entities.
#include "core/leaders/PulloutLine.h"

#include "core/dimensions/SizeObj.h"
#include "core/entities/Line.h"
#include "core/entities/ListOwnership.h"
#include "core/entities/MarkPoint.h"
#include "core/entities/MyObList.h"
#include "core/entities/Text.h"
#include "core/entities/Vect.h"
#include "core/geometry/Constants.h"
#include "tests/support/DrawFixture.h"
#include "tests/support/HostFixture.h"
#include "tests/support/StaticGuard.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr double kDegree = kPi / 180.0;

// A polyline through the given points.
std::unique_ptr<CLine> Polyline(std::initializer_list<CDPoint> points)
{
    auto line = std::make_unique<CLine>();
    for (const CDPoint& p : points)
        line->AddPt(p.x, p.y);
    return line;
}

// A leader made through the default path (no view here) on the polyline, with text.
std::unique_ptr<CPulloutLine> Leader(std::initializer_list<CDPoint> points, const char* text)
{
    auto line = Polyline(points);
    return std::make_unique<CPulloutLine>(line.get(), CString(text));
}

CDPoint Vertex(CPulloutLine& leader, int i) { return *leader.m_pLine->GetPt(i); }

CDPoint LastVertex(CPulloutLine& leader) { return Vertex(leader, leader.m_pLine->GetSize() - 1); }

// Two directions are one when they point the same way.
void ExpectSameDirection(double actual, double expected)
{
    EXPECT_NEAR(std::cos(actual), std::cos(expected), 1e-9) << actual << " vs " << expected;
    EXPECT_NEAR(std::sin(actual), std::sin(expected), 1e-9) << actual << " vs " << expected;
}

bool IsFinite(const CDPoint& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

} // namespace

// ---- Construction and the text segment -------------------------------------------------------------------

TEST(PulloutLineTest, NewLeaderHasTheDimensionDefaultsAndOwnsACopyOfThePolyline)
{
    const StaticGuard<int> mark(CSizeObj::defMarkSType, kMarkFilledArrow);
    const StaticGuard<double> width(CSizeObj::defTextXSize, 3.0);
    const StaticGuard<double> dist(CSizeObj::defTextDist, 0.75);
    auto line = Polyline({{0, 0}, {4, 3}});
    CPulloutLine leader(line.get());
    EXPECT_NE(leader.m_pLine, line.get());
    EXPECT_EQ(leader.m_pLine->GetSize(), 2);
    ASSERT_NE(leader.m_pMark, nullptr);
    EXPECT_EQ(leader.m_pMark->m_type, kMarkFilledArrow);
    ASSERT_NE(leader.m_pText, nullptr);
    EXPECT_EQ(leader.m_pText->GetString(), "");
    EXPECT_EQ(leader.m_pText->GetCharWidth(), 3.0);
    EXPECT_EQ(leader.m_pText->GetPosition(), kTextCentre + kTextBottom);
    EXPECT_EQ(leader.GetFontName(), CSizeObj::defTextFont);
    EXPECT_EQ(leader.m_dTextDist, 0.75);
    EXPECT_EQ(leader.m_bFixText, 0);
    EXPECT_EQ(leader.GetStrokeType(), (UINT)kStrokePullout);
    EXPECT_EQ(leader.GetPulloutType(), (UINT)kPulloutLine);

    // The snap switch of the leaders.
    EXPECT_EQ(leader.SnapFilter(), 1);
    const StaticGuard<int> off(CPulloutLine::bAbleSnap, 0);
    EXPECT_EQ(leader.SnapFilter(), 0);
}

// The last segment takes the text's width in the direction it had; earlier vertices and an empty text
// leave the polyline alone. "AB" of 2.5 mm characters is 2.5 mm wide, "ABCD" 5 mm.
TEST(PulloutLineTest, TextSegmentIsFittedToTheTextWidth)
{
    struct Case {
        const char* name;
        std::initializer_list<CDPoint> points;
        const char* text;
        CDPoint last;
    };
    const double along = 2.5 / std::sqrt(125.0);
    const Case cases[] = {
        {"two characters along a slanted segment", {{0, 0}, {10, 5}}, "AB", {10 * along, 5 * along}},
        {"four characters to the left", {{0, 0}, {-3, 0}}, "ABCD", {-5, 0}},
        {"only the last segment of three", {{1, 1}, {4, 5}, {4, 9}}, "AB", {4, 7.5}},
        {"an empty text keeps the segment", {{0, 0}, {10, 5}}, "", {10, 5}},
        // A text segment of no length points to the right.
        {"coincident ends", {{3, 3}, {3, 3}}, "AB", {5.5, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto leader = Leader(c.points, c.text);
        EXPECT_EQ(leader->m_pLine->GetSize(), (int)c.points.size());
        EXPECT_EQ(Vertex(*leader, 0), *c.points.begin());
        const CDPoint last = LastVertex(*leader);
        ASSERT_TRUE(IsFinite(last));
        EXPECT_NEAR(last.x, c.last.x, 1e-12);
        EXPECT_NEAR(last.y, c.last.y, 1e-12);
    }

    // Setting the string again fits it anew.
    auto leader = Leader({{0, 0}, {0, 1}}, "AB");
    leader->SetPulloutStr("ABCDEF");
    EXPECT_EQ(leader->m_pText->GetString(), "ABCDEF");
    EXPECT_NEAR(LastVertex(*leader).y, 7.5, 1e-12);
    EXPECT_NEAR(LastVertex(*leader).x, 0.0, 1e-12);
}

TEST(PulloutLineTest, ABoundaryIsTakenFromTheStaticAtCreation)
{
    const StaticGuard<int> boundary(CPulloutLine::defTextPosAngleBoundary, 30);
    auto leader = Leader({{0, 0}, {1, 1}}, "AB");
    EXPECT_EQ(leader->m_nTextPosAngleBoundary, 30);
    CPulloutLine::defTextPosAngleBoundary = 0;
    EXPECT_EQ(leader->m_nTextPosAngleBoundary, 30);
    CPulloutLine copy(leader.get());
    EXPECT_EQ(copy.m_nTextPosAngleBoundary, 30);
    EXPECT_EQ(CPulloutLine(0, 0, 1, 0).m_nTextPosAngleBoundary, 0);
}

// ---- Text placement -------------------------------------------------------------------------------------

// The stored placement (SetPulloutTextPosAngle): the text stands dist to the left of the text segment
// taken from left to right, centred on it, and reads upright; a boundary widens the directions that
// keep the segment's own.
TEST(PulloutLineTest, StoredPlacementKeepsTheTextUprightAboveTheSegment)
{
    struct Case {
        const char* name;
        double direction;   // of the text segment, degrees
        int boundary;       // degrees
        double textAngle;   // degrees
    };
    const Case cases[] = {
        {"rightward", 0, 0, 0},
        {"leftward is turned", 180, 0, 0},
        {"up and a little left is turned", 110, 0, -70},
        {"up and a little left within a boundary of 30", 110, 30, 110},
        {"down and a little right", -80, 0, -80},
        {"down and left is turned", -100, 0, 80},
        {"down and left within a boundary of 30", -100, 30, -100},
        {"beyond a boundary of 30", 130, 30, -50},
    };
    const double dist = 0.5;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const StaticGuard<int> boundary(CPulloutLine::defTextPosAngleBoundary, c.boundary);
        const double t = c.direction * kDegree;
        auto leader = Leader({{0, 0}, {10, 0}, {10 + 4 * std::cos(t), 4 * std::sin(t)}}, "AB");
        leader->SetPulloutTextPosAngle(dist);
        EXPECT_EQ(leader->m_dTextDist, dist);
        ExpectSameDirection(leader->m_pText->GetAngle(), c.textAngle * kDegree);
        // The origin: the segment's midpoint, dist along the text's upward normal.
        const CDPoint a = Vertex(*leader, 1);
        const CDPoint b = LastVertex(*leader);
        const double up = c.textAngle * kDegree + kHalfPi;
        EXPECT_NEAR(leader->m_pText->GetOrg().x, (a.x + b.x) / 2 + dist * std::cos(up), 1e-9);
        EXPECT_NEAR(leader->m_pText->GetOrg().y, (a.y + b.y) / 2 + dist * std::sin(up), 1e-9);
    }
}

TEST(PulloutLineTest, StoredPlacementOnlyStoresTheDistanceWithoutAPlace)
{
    auto empty = Leader({{0, 0}, {5, 0}}, "");
    const CDPoint before = empty->m_pText->GetOrg();
    empty->SetPulloutTextPosAngle(-2.0);
    EXPECT_EQ(empty->m_dTextDist, -2.0);
    EXPECT_EQ(empty->m_pText->GetOrg(), before);

    auto single = Leader({{1, 1}}, "AB");
    single->SetPulloutTextPosAngle(3.0);
    EXPECT_EQ(single->m_dTextDist, 3.0);
    EXPECT_TRUE(IsFinite(single->m_pText->GetOrg()));
}

class PulloutLineDrawTest : public DrawFixture {};

// The drawn placement (DrawScaleText) puts the text where the stored placement does, for any direction
// of a fitted text segment, and draws it; the fixed text stands where it is.
TEST_F(PulloutLineDrawTest, DrawnPlacementAgreesWithTheStoredOne)
{
    for (int boundary : {0, 30}) {
        const StaticGuard<int> guard(CPulloutLine::defTextPosAngleBoundary, boundary);
        for (double degrees = -175; degrees <= 180; degrees += 15) {
            SCOPED_TRACE(degrees);
            const double t = degrees * kDegree;
            auto leader = Leader({{0, 0}, {2, 2}, {2 + std::cos(t), 2 + std::sin(t)}}, "ABC");
            leader->SetPulloutTextPosAngle(-1.25);
            const CDPoint stored = leader->m_pText->GetOrg();
            const double storedAngle = leader->m_pText->GetAngle();
            leader->m_pText->SetOrg(CDPoint(50, 50, 0));
            CDPoint a = Vertex(*leader, 1);
            CDPoint b = LastVertex(*leader);
            m_surface.Clear();
            leader->DrawScaleText(&m_dc, &m_window, 0, &a, &b, -1.25);
            EXPECT_NEAR(leader->m_pText->GetOrg().x, stored.x, 1e-9);
            EXPECT_NEAR(leader->m_pText->GetOrg().y, stored.y, 1e-9);
            ExpectSameDirection(leader->m_pText->GetAngle(), storedAngle);
            EXPECT_FALSE(m_surface.Primitives().empty());
        }
    }

    auto fixed = Leader({{0, 0}, {5, 0}}, "AB");
    fixed->m_bFixText = 1;
    fixed->m_pText->SetOrg(CDPoint(20, 30, 0));
    CDPoint a = Vertex(*fixed, 0);
    CDPoint b = LastVertex(*fixed);
    m_surface.Clear();
    fixed->DrawScaleText(&m_dc, &m_window, 0, &a, &b, 0.5);
    EXPECT_EQ(fixed->m_pText->GetOrg(), CDPoint(20, 30, 0));
    EXPECT_FALSE(m_surface.Primitives().empty());
}

// Drawing draws a moved copy: the leader keeps its polyline, text and mark.
TEST_F(PulloutLineDrawTest, DrawingLeavesTheLeaderAsItIs)
{
    auto leader = Leader({{10, 0}, {0, 0}, {-5, 3}}, "AB");
    leader->m_pMark->m_type = kMarkHalfArrow;
    leader->SetPulloutTextPosAngle(0.5);
    const CDPoint origin = leader->m_pText->GetOrg();
    const CDPoint last = LastVertex(*leader);
    CDPoint offset(7, 7, 0);
    leader->Draw(&m_dc, &m_window, 0, &offset, 1);
    EXPECT_FALSE(OfKind(PrimitiveKind::Polyline).empty() && OfKind(PrimitiveKind::Line).empty());
    EXPECT_EQ(leader->m_pText->GetOrg(), origin);
    EXPECT_EQ(LastVertex(*leader), last);
    EXPECT_EQ(leader->m_pMark->m_type, kMarkHalfArrow);
    EXPECT_EQ(leader->m_pMark->m_position, CDPoint(0, 0, 0));
}

// One-sided tip marks keep their barb on the upper side: a mark of type 3 or 4 on a first segment that
// points left is drawn as -3 or -4, and back again; other marks are left alone.
TEST_F(PulloutLineDrawTest, OneSidedMarksTakeTheSideOfTheFirstSegment)
{
    struct Case {
        int type;
        CDPoint next;   // vertex 1; the tip is at (0, 0)
        int drawnType;
    };
    const Case cases[] = {
        {kMarkHalfArrow, {-10, 0}, -kMarkHalfArrow},    {kMarkHalfArrow, {10, 0}, kMarkHalfArrow},
        {-kMarkHalfArrow, {10, 1}, kMarkHalfArrow},     {-kMarkHalfArrow, {-10, -1}, -kMarkHalfArrow},
        {kMarkOneSided, {-10, 5}, -kMarkOneSided},      {-kMarkOneSided, {0, -10}, kMarkOneSided},
        {kMarkHalfArrow, {0, 10}, kMarkHalfArrow},      {kMarkHalfArrow, {-0.001, 10}, -kMarkHalfArrow},
        {kMarkOpenArrow, {-10, 0}, kMarkOpenArrow},     {kMarkFilledCircle, {-10, 0}, kMarkFilledCircle},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.type << " towards " << c.next.x << "," << c.next.y);
        auto leader = Leader({{0, 0}, c.next}, "");
        leader->m_pMark->m_type = c.type;
        m_surface.Clear();
        leader->DrawPulloutLine(&m_dc, &m_window, 0, leader->m_pLine);
        EXPECT_EQ(leader->m_pMark->m_type, c.drawnType);
        EXPECT_EQ(leader->m_pMark->m_position, CDPoint(0, 0, 0));
        EXPECT_DOUBLE_EQ(leader->m_pMark->m_direction, std::atan2(c.next.y, c.next.x));
        EXPECT_FALSE(m_surface.Primitives().empty());
    }
}

// A rotation's rubber band places the text on the turned text segment (kept on the leader).
TEST_F(PulloutLineDrawTest, RotationPreviewPlacesTheTextOnTheTurnedSegment)
{
    auto leader = Leader({{0, 0}, {10, 0}, {20, 0}}, "AB");
    CDPoint centre(10, 0, 0);
    m_surface.Clear();
    leader->DrawRot(&m_dc, &m_window, &centre, kHalfPi, 0);
    // The segment (10,0)-(12.5,0) turned a quarter runs up from (10,0); the text stands left of it.
    EXPECT_NEAR(leader->m_pText->GetOrg().x, 10 - 0.5, 1e-9);
    EXPECT_NEAR(leader->m_pText->GetOrg().y, 1.25, 1e-9);
    ExpectSameDirection(leader->m_pText->GetAngle(), kHalfPi);
    EXPECT_FALSE(m_surface.Primitives().empty());
    EXPECT_EQ(LastVertex(*leader), CDPoint(12.5, 0, 0));
}

// ---- Dragging the text ------------------------------------------------------------------------------------

// Dragging the captured text origin changes only the text distance: negative below a rightward
// segment, positive above; the text segment stays, and the text lands on the side it was dragged to,
// also beside a vertical segment and on a segment whose direction a boundary keeps.
TEST(PulloutLineTest, DraggedTextChangesOnlyTheTextDistance)
{
    struct Case {
        const char* name;
        CDPoint turn;       // vertex 1; the text segment runs from it along direction
        CDPoint direction;
        CDPoint drag;       // where the origin is dragged to, relative to the segment's midpoint
        double dist;
        int boundary;
    };
    const double up110 = 110 * kDegree;
    const CDPoint towards110(std::cos(up110), std::sin(up110), 0);
    const CDPoint left110(std::cos(up110 + kHalfPi), std::sin(up110 + kHalfPi), 0);
    const Case cases[] = {
        {"below a rightward segment", {5, 5}, {1, 0}, {0.3, -1.5}, -1.5, 0},
        {"above a rightward segment", {5, 5}, {1, 0}, {-0.2, 2.0}, 2.0, 0},
        {"above a leftward segment", {5, 5}, {-1, 0}, {0.0, 0.75}, 0.75, 0},
        {"below a leftward segment", {5, 5}, {-1, 0}, {0.0, -0.75}, -0.75, 0},
        {"left of an upward segment", {5, 5}, {0, 1}, {-1.0, 0.0}, 1.0, 0},
        // The text of a downward segment reads downwards: its left is to the right.
        {"left of a downward segment", {5, 5}, {0, -1}, {-1.0, 0.0}, -1.0, 0},
        {"right of a downward segment", {5, 5}, {0, -1}, {1.25, 0.0}, 1.25, 0},
        // A boundary of 30 keeps the direction of 110 degrees: the text reads along it.
        {"left of a kept segment", {5, 5}, towards110, left110 * 2.0, 2.0, 30},
        {"right of a kept segment", {5, 5}, towards110, left110 * -2.0, -2.0, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const StaticGuard<int> boundary(CPulloutLine::defTextPosAngleBoundary, c.boundary);
        const CDPoint end(c.turn.x + 10 * c.direction.x, c.turn.y + 10 * c.direction.y, 0);
        auto leader = Leader({{0, 0}, c.turn, end}, "AB");
        leader->SetPulloutTextPosAngle(0.5);
        const CDPoint a = Vertex(*leader, 1);
        const CDPoint b = LastVertex(*leader);
        const CDPoint middle((a.x + b.x) / 2, (a.y + b.y) / 2, 0);

        CDPoint origin = leader->m_pText->GetOrg();
        int index = 0;
        double dist = 0.0;
        leader->GetOldPoint(&origin, index, dist);
        EXPECT_EQ(index, 1);
        EXPECT_EQ(leader->SetPointCapture(&origin), 1);
        EXPECT_NE(leader->m_pText->GetOrg().flag, 0);
        // Offset moves by minus d.
        const CDPoint dragged(middle.x + c.drag.x, middle.y + c.drag.y, 0);
        CDPoint d(origin.x - dragged.x, origin.y - dragged.y, 0);
        leader->Offset(&d, 0);
        EXPECT_NEAR(leader->m_dTextDist, c.dist, 1e-9);
        EXPECT_EQ(Vertex(*leader, 1), a);
        EXPECT_EQ(LastVertex(*leader), b);
        // The text stands on the side of the segment it was dragged to.
        const auto side = [&](const CDPoint& p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); };
        EXPECT_GT(side(leader->m_pText->GetOrg()) * side(dragged), 0.0);
        EXPECT_NE(leader->m_pText->GetOrg().flag, 0);
        leader->ResetPointCapture();
        EXPECT_EQ(leader->m_pText->GetOrg().flag, 0);
    }
}

TEST(PulloutLineTest, CapturedVerticesMoveAndAWholeMoveTakesTheTextAlong)
{
    auto leader = Leader({{0, 0}, {5, 5}, {10, 5}}, "AB");
    leader->SetPulloutTextPosAngle(0.5);
    CDPoint tip(0.1, -0.1, 0);
    int index = 0;
    double dist = 0.0;
    EXPECT_EQ(leader->GetOldPoint(&tip, index, dist), CDPoint(0, 0, 0));
    EXPECT_EQ(index, 2);
    EXPECT_NEAR(dist, std::hypot(0.1, 0.1), 1e-12);
    leader->SetPointCapture(&tip);
    CDPoint d(1, 1, 0);
    leader->Offset(&d, 0);
    EXPECT_EQ(Vertex(*leader, 0), CDPoint(-1, -1, 0));
    EXPECT_EQ(Vertex(*leader, 1), CDPoint(5, 5, 0));
    EXPECT_EQ(leader->m_dTextDist, 0.5);

    leader->ResetPointCapture();
    const CDPoint origin = leader->m_pText->GetOrg();
    CDPoint whole(-2, 3, 0);
    leader->Offset(&whole, 1);
    EXPECT_EQ(Vertex(*leader, 1), CDPoint(7, 2, 0));
    EXPECT_NEAR(leader->m_pText->GetOrg().x, origin.x + 2, 1e-9);
    EXPECT_NEAR(leader->m_pText->GetOrg().y, origin.y - 3, 1e-9);
}

// ---- Properties, copies and transforms ---------------------------------------------------------------

TEST(PulloutLineTest, LineTypesSplitBetweenThePolylineAndMarkAndText)
{
    CPulloutLine leader(3, 4, 200, 5);
    EXPECT_EQ(leader.GetLineType(), 3);
    EXPECT_EQ(leader.m_pLine->GetLineType(), 3);
    EXPECT_EQ(leader.Get2ndProperty(kPropLineType), 3);
    EXPECT_EQ(leader.m_pMark->GetLineType(), 3);

    leader.SetProperty(kPropLineType, 7);
    leader.Set2ndProperty(kPropLineType, 8);
    leader.SetProperty(kPropLayer, 2);
    leader.SetProperty(kPropScale, 50);
    EXPECT_EQ(leader.GetLineType(), 7);
    EXPECT_EQ(leader.m_pLine->GetLineType(), 7);
    EXPECT_EQ(leader.m_pText->GetLineType(), 8);
    EXPECT_EQ(leader.m_pMark->GetLineType(), 8);
    for (CStroke* part : std::vector<CStroke*>{&leader, leader.m_pLine, leader.m_pText, leader.m_pMark}) {
        EXPECT_EQ(part->GetProperty(kPropLayer), 2);
        EXPECT_EQ(part->GetScale(), 50);
    }
}

// A second line type held as an index into a table becomes that line type's id; an index past the table
// takes its first entry, a negative one the layer's line type.
TEST(PulloutLineTest, SecondLineTypeIndexBecomesTheTablesId)
{
    struct Table : CLTypeArray {
        ~Table() override { InitLType(); }
    } table;
    table.Add(new CLineType2("solid", kStyleSolid, 1, RGB(0, 0, 0), RGB(255, 255, 255), 40));
    table.Add(new CLineType2("dashed", kStyleDashed, 1, RGB(0, 0, 0), RGB(255, 255, 255), 41));
    struct Case {
        int index;
        int id;
    };
    for (const Case& c : {Case{1, 41}, Case{0, 40}, Case{2, 40}, Case{7, 40}, Case{-1, -1}, Case{-5, -1}}) {
        SCOPED_TRACE(c.index);
        CPulloutLine leader(0, 0, 1, 0);
        leader.Set2ndProperty(kPropLineType, c.index);
        leader.Set2ndLineType(&table);
        EXPECT_EQ(leader.Get2ndProperty(kPropLineType), c.id);
        EXPECT_EQ(leader.m_pMark->GetLineType(), c.id);
        EXPECT_EQ(leader.GetLineType(), 0);
    }
}

class PulloutLineViewTest : public HostFixture {};

TEST_F(PulloutLineViewTest, NewLeaderTakesTheViewsDimensionLineTypes)
{
    Document()->m_nLayer = 3;
    Document()->m_nScale = 50;
    Document()->m_nDimLineType = 5;
    Document()->m_nDimLineType2 = 6;
    CPulloutLine leader;
    EXPECT_EQ(leader.GetLineType(), 5);
    EXPECT_EQ(leader.m_pLine->GetLineType(), 5);
    EXPECT_EQ(leader.Get2ndProperty(kPropLineType), 6);
    EXPECT_EQ(leader.m_pMark->GetLineType(), 6);
    EXPECT_EQ(leader.GetProperty(kPropLayer), 3);
    EXPECT_EQ(leader.GetScale(), 50);

    // The constructor with properties asks nothing.
    CPulloutLine given(1, 1, 100, 0);
    EXPECT_EQ(given.GetLineType(), 1);
    EXPECT_EQ(given.Get2ndProperty(kPropLineType), 1);
}

TEST(PulloutLineTest, CopiesOwnTheirPartsAndMove)
{
    auto leader = Leader({{0, 0}, {5, 5}, {10, 5}}, "AB");
    leader->m_bFixText = 1;
    leader->SetPulloutTextPosAngle(-0.25);
    CDPoint d(1, 2, 0);
    std::unique_ptr<CStroke> copied(leader->Copy(&d));
    auto* copy = dynamic_cast<CPulloutLine*>(copied.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy->m_pLine, leader->m_pLine);
    EXPECT_NE(copy->m_pText, leader->m_pText);
    EXPECT_NE(copy->m_pMark, leader->m_pMark);
    EXPECT_EQ(Vertex(*copy, 0), CDPoint(-1, -2, 0));
    EXPECT_EQ(copy->m_pText->GetString(), "AB");
    EXPECT_EQ(copy->m_dTextDist, -0.25);
    EXPECT_EQ(copy->m_bFixText, 1);

    std::unique_ptr<CStroke> magnified(leader->CopyMagnify(CDPoint(2, 2, 0), nullptr, 1));
    auto* big = dynamic_cast<CPulloutLine*>(magnified.get());
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(Vertex(*big, 1), CDPoint(10, 10, 0));
    EXPECT_EQ(big->m_dTextDist, -0.25);
    EXPECT_EQ(big->m_pMark->m_type, leader->m_pMark->m_type);
}

// A rotation turns the polyline and the text, but a text aligned bottom left stays where it is.
TEST(PulloutLineTest, RotationAndMirrorLeaveABottomLeftTextAlone)
{
    for (unsigned position : {kTextCentre + kTextBottom, kTextLeft + kTextBottom}) {
        SCOPED_TRACE(position);
        auto leader = Leader({{0, 0}, {10, 0}}, "AB");
        leader->m_pText->SetPosition(position);
        leader->m_pText->SetOrg(CDPoint(4, 1, 0));
        CDPoint centre(0, 0, 0);
        leader->Rot(&centre, kPi);
        EXPECT_EQ(Vertex(*leader, 1), CDPoint(-2.5, 0, 0));
        const bool turned = position != kTextLeft + kTextBottom;
        EXPECT_EQ(leader->m_pText->GetOrg(), turned ? CDPoint(-4, -1, 0) : CDPoint(4, 1, 0));

        CVect axis(0, 0, 0, 10);
        leader->Mirror(&axis);
        EXPECT_EQ(Vertex(*leader, 1), CDPoint(2.5, 0, 0));
        EXPECT_EQ(leader->m_pText->GetOrg(), turned ? CDPoint(4, -1, 0) : CDPoint(4, 1, 0));
    }
}

// ---- Picking -----------------------------------------------------------------------------------------------

TEST(PulloutLineTest, PickingFindsTheTextFirstThenThePolyline)
{
    auto leader = Leader({{0, 0}, {10, 10}, {20, 10}}, "ABCD");
    leader->SetPulloutTextPosAngle(0.5);
    const CDPoint origin = leader->m_pText->GetOrg();
    int found = 0, inSegment = 1, index = -1;
    double dist = -1.0;
    CVect seg;
    CDPoint onText(origin.x + 0.5, origin.y + 1.0, 0);
    EXPECT_EQ(leader->GetOnlineNear(&onText, found, dist, inSegment, &seg, index), origin);
    EXPECT_EQ(found, 1);
    EXPECT_EQ(dist, 0.0);
    EXPECT_EQ(inSegment, 0);

    CDPoint nearLeg(5, 4, 0);
    const CDPoint foot = leader->GetOnlineNear(&nearLeg, found, dist, inSegment, &seg, index);
    EXPECT_NEAR(foot.x, 4.5, 1e-9);
    EXPECT_NEAR(foot.y, 4.5, 1e-9);
    EXPECT_NEAR(dist, std::sqrt(0.5), 1e-9);

    CVect fence(5, 10.5, 5, 9.5);
    EXPECT_EQ(leader->IsStrokeCross(&fence, 100.0), 0);
    CVect across(15, 11, 15, 9);
    EXPECT_EQ(leader->IsStrokeCross(&across, 0.0), 1);
}

TEST(PulloutLineTest, RegionsCountTheWholeLeaderOrCaptureWhatLiesInside)
{
    auto leader = Leader({{0, 0}, {10, 10}, {20, 10}}, "AB");
    leader->SetPulloutTextPosAngle(0.5);
    CVect all(-1, -1, 30, 30);
    CVect legOnly(-1, -1, 11, 9);
    CVect textOnly(9.8, 10.2, 13, 14);
    EXPECT_EQ(leader->IsStrokeRgnRect(&all, 1), 1);
    EXPECT_EQ(leader->IsStrokeRgnRect(&legOnly, 1), 0);

    EXPECT_EQ(leader->IsStrokeRgnRect(&legOnly, 0), 1);
    EXPECT_NE(Vertex(*leader, 0).flag, 0);
    EXPECT_EQ(Vertex(*leader, 1).flag, 0);
    EXPECT_EQ(leader->m_pText->GetOrg().flag, 0);

    EXPECT_EQ(leader->IsStrokeRgnRect(&textOnly, 0), 1);
    EXPECT_EQ(Vertex(*leader, 0).flag, 0);
    EXPECT_NE(leader->m_pText->GetOrg().flag, 0);

    auto polygon = Polyline({{-1, -1}, {30, -1}, {30, 30}, {-1, 30}, {-1, -1}});
    EXPECT_EQ(leader->IsStrokeRgnPoly(polygon.get(), 1), 1);
}

TEST(PulloutLineTest, BoxHoldsThePolylineAndANonEmptyText)
{
    auto leader = Leader({{0, 0}, {10, 10}, {20, 10}}, "");
    CVect box = leader->GetMinMax();
    EXPECT_EQ(box.start, CDPoint(0, 0, 0));
    EXPECT_EQ(box.end, CDPoint(20, 10, 0));

    leader->SetPulloutStr("AB");
    leader->SetPulloutTextPosAngle(0.5);
    box = leader->GetMinMax();
    EXPECT_EQ(box.start, CDPoint(0, 0, 0));
    EXPECT_NEAR(box.end.x, 12.5, 1e-9);
    EXPECT_NEAR(box.end.y, 10.5 + 2.5, 1e-9);

    CPulloutLine bare(0, 0, 1, 0);
    box = bare.GetMinMax();
    EXPECT_EQ(box.start.x, kFarDistance);
    EXPECT_EQ(box.end.x, -kFarDistance);
}

// ---- Conversion into plain entities ----------------------------------------------------------------------

TEST(PulloutLineTest, ConversionGivesPolylineMarkAndTextInTheLeadersGroup)
{
    auto leader = Leader({{10, 0}, {0, 0}, {-5, 0}}, "AB");
    leader->SetProperty(kPropGroup, 4);
    leader->m_pMark->m_type = kMarkHalfArrow;
    // A whole move of nothing places the text on the text segment first.
    leader->m_pText->SetOrg(CDPoint(50, 50, 0));
    OwnedList lines(leader->TransformIntoLines());
    ASSERT_TRUE(lines);
    const std::vector<CStroke*> entities = ListEntities(*lines);
    ASSERT_GE(entities.size(), 3u);
    EXPECT_EQ(entities.front()->GetStrokeType(), (UINT)kStrokeLine);
    EXPECT_EQ(entities.front()->GetGroupID(), 4);
    EXPECT_EQ(leader->m_pMark->m_position, CDPoint(10, 0, 0));
    EXPECT_NEAR(leader->m_pMark->m_direction, kPi, 1e-9);
    // The stored type, not the side drawing would choose.
    EXPECT_EQ(leader->m_pMark->m_type, kMarkHalfArrow);
    EXPECT_NEAR(leader->m_pText->GetOrg().x, -1.25, 1e-9);
    EXPECT_NEAR(leader->m_pText->GetOrg().y, 0.5, 1e-9);
    int texts = 0;
    for (CStroke* entity : entities)
        texts += entity->GetStrokeType() == kStrokeText;
    EXPECT_EQ(texts, 1);

    // Without a mark type nothing is added for the mark.
    OwnedList withMark(leader->TransformIntoLines());
    leader->m_pMark->m_type = kMarkNone;
    OwnedList withoutMark(leader->TransformIntoLines());
    EXPECT_LT(ListEntities(*withoutMark).size(), ListEntities(*withMark).size());

    // A leader of one vertex converts without reaching for a second one.
    CPulloutLine single(0, 0, 1, 0);
    single.m_pLine->AddPt(1, 1);
    OwnedList few(single.TransformIntoLines());
    ASSERT_TRUE(few);
}
