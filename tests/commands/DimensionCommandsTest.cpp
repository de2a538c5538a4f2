// The dimension commands driven as the user runs them: the three linear dimensions placed by their
// rule and divided into chains, the angle that sweeps counter-clockwise from the first ray, the
// polyline length dimension on the pointer's side, the arc and radius dimensions; each entry one undo
// step, and every preview taken off the view again.
#include "commands/Com36.h"
#include "commands/Com37.h"
#include "commands/Com38.h"
#include "commands/Com39.h"
#include "commands/Com41.h"
#include "core/dimensions/SizeAngle.h"
#include "core/dimensions/SizeArc.h"
#include "core/dimensions/SizeJntLine.h"
#include "core/dimensions/SizeLine.h"
#include "core/dimensions/SizeRadius.h"
#include "core/entities/MyObList.h"
#include "core/geometry/Distances.h"
#include "tests/commands/CommandDrawingFixture.h"

#include <cmath>
#include <limits>
#include <string>

namespace {

const CDPoint O(150, 120);

CDPoint At(double x, double y)
{
    return CDPoint(O.x + x, O.y + y);
}

void ExpectAt(const CDPoint& got, const CDPoint& want, const char* what)
{
    EXPECT_NEAR(got.x, want.x, 1e-6) << what;
    EXPECT_NEAR(got.y, want.y, 1e-6) << what;
}

class DimensionCommandsTest : public CommandDrawingFixture {
protected:
    // The entities the last entry added, in document order.
    std::vector<CStroke*> AddedSince(std::size_t before) const
    {
        const std::vector<CStroke*> all = Driver().Entities();
        return std::vector<CStroke*>(all.begin() + (std::ptrdiff_t)std::min(before, all.size()), all.end());
    }
    // One click after a move to the same place, as the mouse gives them.
    DWORD_PTR MoveAndClick(CDPoint p)
    {
        Driver().Move(p);
        return Driver().Click(p);
    }
    // The entry added exactly these entities as one undo step, began one entry, and the command did
    // not end: it waits for the next dimension.
    void ExpectOneStep(std::size_t before, int operations, int begins, int ended, std::size_t added)
    {
        EXPECT_EQ(Driver().Entities().size(), before + added);
        EXPECT_EQ(Driver().UndoSteps(), operations + 1);
        EXPECT_EQ(EntryBegins(), begins + 1);
        EXPECT_EQ(Driver().EndedCommands(), ended);
        ASSERT_NE(Driver().Command(), nullptr);
        EXPECT_EQ(Driver().Command()->m_nCT, 0);
        EXPECT_EQ(Driver().Command()->GetEnough(), 0);
    }
};

// ---- Linear dimensions ----------------------------------------------------------------------------

TEST_F(DimensionCommandsTest, EachLinearCommandPlacesItsDimensionLineByItsOwnRule)
{
    const struct {
        const char* name;
        const char* caption;
        CDPoint p3, p4, place;
        CDPoint s, e;
        const char* value;   // the value text: full-size millimetres at scale 100
    } cases[] = {
        {"CCom41", "寸法線（垂直）", At(0, 0), At(30, 10), At(12, 25), At(0, 25), At(30, 25), "3000"},
        {"CCom41", "寸法線（垂直）", At(30, 0), At(0, 10), At(5, -8), At(30, -8), At(0, -8), "3000"},
        {"CCom42", "寸法線（水平）", At(0, 0), At(30, 10), At(-15, 3), At(-15, 0), At(-15, 10), "1000"},
        {"CCom42", "寸法線（水平）", At(0, 0), At(30, 10), At(40, 50), At(40, 0), At(40, 10), "1000"},
        {"CCom43", "寸法線（平行）", At(0, 0), At(30, 0), At(12, 7), At(0, 7), At(30, 7), "3000"},
        {"CCom43", "寸法線（平行）", At(0, 0), At(30, 40), At(22, -4), At(16, -12), At(46, 28), "5000"},
        {"CCom43", "寸法線（平行）", At(0, 0), At(0, 20), At(-6, 50), At(-6, 0), At(-6, 20), "2000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " placed at " + std::to_string(c.place.x - O.x) + "," +
                     std::to_string(c.place.y - O.y));
        ASSERT_TRUE(Driver().Start(c.name));
        EXPECT_EQ(Driver().Command()->GetComCaption(), CString(c.caption));
        ExpectGuide(33081);
        const std::size_t before = Driver().Entities().size();
        const int operations = Driver().UndoSteps();
        const int begins = EntryBegins();
        const int ended = Driver().EndedCommands();
        MoveAndClick(c.p3);
        ExpectGuide(33082);
        Driver().Move(c.p4);
        Driver().Click(c.p4);
        ExpectGuide(33083);
        Driver().Move(c.place);
        Driver().Click(c.place);
        ExpectGuide(33084);
        EXPECT_EQ(Driver().Command()->GetEnough(), 1);
        // Nothing is entered before the finish.
        EXPECT_EQ(Driver().Entities().size(), before);
        EXPECT_TRUE(Driver().ChooseMenuItem(ID_CAD_FINISH));
        ExpectOneStep(before, operations, begins, ended, 1);
        std::vector<CStroke*> added = AddedSince(before);
        ASSERT_EQ(added.size(), 1u);
        auto* d = dynamic_cast<CSizeLine*>(added[0]);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->GetSizeType(), 2u);
        ExpectAt(d->m_ptSubS, c.p3, "P3");
        ExpectAt(d->m_ptSubE, c.p4, "P4");
        ExpectAt(d->m_ptSizeS, c.s, "S");
        ExpectAt(d->m_ptSizeE, c.e, "E");
        EXPECT_EQ(std::string((const char*)d->GetScaleStr()), c.value);
        ASSERT_TRUE(Driver().Undo());
        EXPECT_EQ(Driver().Entities().size(), before);
        Driver().Cancel();
    }
}

// The measured points: the second click may not fall on the first, and a second click without a
// move in between is the second point itself.
TEST_F(DimensionCommandsTest, ASecondClickOnTheFirstPointIsIgnored)
{
    ASSERT_TRUE(Driver().Start("CCom41"));
    MoveAndClick(At(0, 0));
    Driver().Move(At(0, 0));
    EXPECT_EQ(Driver().Click(At(0, 0)), 0u);
    EXPECT_EQ(Driver().Command()->m_nCT, 1);
    ExpectGuide(33082);
    // A click without a rubber line before it.
    EXPECT_NE(Driver().Click(At(20, 5)), 0u);
    EXPECT_EQ(Driver().Command()->m_nCT, 2);
    auto* command = static_cast<CCom41*>(Driver().Command());
    auto* d = static_cast<CSizeLine*>(command->m_pList->GetTail());
    ExpectAt(d->m_ptSubE, At(20, 5), "P4");
    Driver().Cancel();
}

// A finish before the dimension line is placed enters nothing and leaves the command ready.
TEST_F(DimensionCommandsTest, AFinishBeforeThePlacementDropsTheDimension)
{
    for (int clicks = 1; clicks <= 2; ++clicks) {
        SCOPED_TRACE(clicks);
        ASSERT_TRUE(Driver().Start("CCom43"));
        const std::size_t before = Driver().Entities().size();
        const int operations = Driver().UndoSteps();
        MoveAndClick(At(0, 0));
        if (clicks == 2)
            MoveAndClick(At(10, 10));
        EXPECT_FALSE(Driver().ChooseMenuItem(ID_CAD_FINISH));   // grayed
        Driver().Finish();
        EXPECT_EQ(Driver().Entities().size(), before);
        EXPECT_EQ(Driver().UndoSteps(), operations);
        ASSERT_NE(Driver().Command(), nullptr);
        EXPECT_EQ(Driver().Command()->m_nCT, 0);
        EXPECT_EQ(static_cast<CCom41*>(Driver().Command())->m_pList, nullptr);
        Driver().Cancel();
    }
}

// Division clicks split the dimension whose line holds their foot, or else extend the chain at the
// end nearest to it; a foot exactly on an end divides nothing. The whole chain is one entry.
TEST_F(DimensionCommandsTest, DivisionClicksSplitTheChainWhereTheirFootFalls)
{
    struct Piece {
        double s, e;     // x of S and E on the dimension line y = 10
        double p3, p4;   // x of the measured points
        double p3y, p4y;
    };
    const struct {
        const char* name;
        std::vector<CDPoint> divisions;
        std::vector<Piece> chain;   // in list order
    } cases[] = {
        {"no division", {}, {{0, 30, 0, 30, 0, 0}}},
        {"one inside: the new piece runs from S to the foot, the old from the foot",
         {At(10, -4)},
         {{10, 30, 10, 30, -4, 0}, {0, 10, 0, 10, 0, -4}}},
        {"two inside: the second splits the dimension holding its foot",
         {At(10, 0), At(20, 0)},
         {{20, 30, 20, 30, 0, 0}, {0, 10, 0, 10, 0, 0}, {10, 20, 10, 20, 0, 0}}},
        {"beyond E: the chain goes on from E",
         {At(10, 0), At(45, 2)},
         {{10, 30, 10, 30, 0, 0}, {0, 10, 0, 10, 0, 0}, {30, 45, 30, 45, 0, 2}}},
        {"before S: the chain goes on backwards from S",
         {At(10, 0), At(-8, 3)},
         {{10, 30, 10, 30, 0, 0}, {0, 10, 0, 10, 0, 0}, {-8, 0, -8, 0, 3, 0}}},
        {"before a piece that runs backwards: its S is the nearest end and goes on",
         {At(10, 0), At(-8, 3), At(-20, 1)},
         {{10, 30, 10, 30, 0, 0}, {0, 10, 0, 10, 0, 0}, {-8, 0, -8, 0, 3, 0}, {-20, -8, -20, -8, 1, 3}}},
        {"a foot exactly on an end divides nothing",
         {At(10, 0), At(30, 5), At(0, 7)},
         {{10, 30, 10, 30, 0, 0}, {0, 10, 0, 10, 0, 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Driver().Start("CCom41"));
        const std::size_t before = Driver().Entities().size();
        const int operations = Driver().UndoSteps();
        const int begins = EntryBegins();
        const int ended = Driver().EndedCommands();
        MoveAndClick(At(0, 0));
        MoveAndClick(At(30, 0));
        MoveAndClick(At(15, 10));
        int clicks = 3;
        for (const CDPoint& p : c.divisions) {
            MoveAndClick(p);
            EXPECT_EQ(Driver().Command()->m_nCT, ++clicks);
            ExpectGuide(33084);
        }
        Driver().Finish();
        ExpectOneStep(before, operations, begins, ended, c.chain.size());
        const std::vector<CStroke*> added = AddedSince(before);
        ASSERT_EQ(added.size(), c.chain.size());
        for (std::size_t i = 0; i < added.size(); ++i) {
            SCOPED_TRACE(i);
            auto* d = static_cast<CSizeLine*>(added[i]);
            ExpectAt(d->m_ptSizeS, At(c.chain[i].s, 10), "S");
            ExpectAt(d->m_ptSizeE, At(c.chain[i].e, 10), "E");
            ExpectAt(d->m_ptSubS, At(c.chain[i].p3, c.chain[i].p3y), "P3");
            ExpectAt(d->m_ptSubE, At(c.chain[i].p4, c.chain[i].p4y), "P4");
        }
        // One undo takes the whole chain.
        ASSERT_TRUE(Driver().Undo());
        EXPECT_EQ(Driver().Entities().size(), before);
        Driver().Cancel();
    }
}

// The rubber line, the dimension following the pointer, the chain and the division's extension line
// all come off: what stays on the view is exactly the entered chain drawn for good.
TEST_F(DimensionCommandsTest, TheLinearPreviewsComeOffPixelForPixel)
{
    CRasterSurface& raster = Raster();
    const std::vector<uint32_t> blank = raster.Snapshot();
    ASSERT_TRUE(Driver().Start("CCom43"));
    const std::size_t before = Driver().Entities().size();
    MoveAndClick(At(0, 0));
    Driver().Move(At(10, 30));
    Driver().Move(At(40, 10));
    Driver().Click(At(40, 10));
    Driver().Move(At(20, 30));
    Driver().Move(At(25, -20));
    EXPECT_NE(raster.Snapshot(), blank);
    // A finish before the placement leaves the view as it was.
    Driver().Finish();
    EXPECT_TRUE(raster.Snapshot() == blank);

    MoveAndClick(At(0, 0));
    Driver().Move(At(10, 30));
    MoveAndClick(At(40, 10));
    Driver().Move(At(25, -20));
    MoveAndClick(At(20, -15));
    Driver().Move(At(5, 40));
    MoveAndClick(At(20, 2));
    Driver().Move(At(60, 0));
    Driver().Move(At(-10, -30));
    Driver().Finish();
    const std::vector<CStroke*> added = AddedSince(before);
    ASSERT_EQ(added.size(), 2u);
    const std::vector<uint32_t> entered = raster.Snapshot();
    // The same entities drawn for good on a fresh raster.
    CRasterSurface& fresh = Raster();
    {
        CClientDC dc(View());
        dc.SetBkMode(TRANSPARENT);
        CDPoint atOwnPlace(0.0, 0.0);
        for (CStroke* stroke : added)
            stroke->Draw(&dc, View(), kDrawNormal, &atOwnPlace, 1);
    }
    EXPECT_TRUE(fresh.Snapshot() == entered);
    Driver().Cancel();
}

// ---- Angle ---------------------------------------------------------------------------------------

TEST_F(DimensionCommandsTest, TheAngleSweepsCounterClockwiseFromTheFirstRayToTheSecond)
{
    const double pi = 3.141592653589793;
    const struct {
        const char* name;
        CDPoint first, second, radius;
        double start, end;   // the dimension arc's angles
        double sweep;
    } cases[] = {
        {"a right angle", At(20, 0), At(0, 15), At(10, 10), 0, pi / 2, pi / 2},
        {"the second ray clockwise: the reflex angle", At(20, 0), At(0, -15), At(-8, 0), 0, -pi / 2,
         3 * pi / 2},
        {"across the negative x axis", At(-20, 5), At(-20, -5), At(-30, 0), std::atan2(5, -20),
         std::atan2(-5, -20), 2 * std::atan2(5, 20)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Driver().Start("CCom39"));
        EXPECT_EQ(Driver().Command()->GetComCaption(), CString("寸法線（角度）"));
        auto* command = static_cast<CCom39*>(Driver().Command());
        const std::size_t before = Driver().Entities().size();
        const int operations = Driver().UndoSteps();
        const int begins = EntryBegins();
        const int ended = Driver().EndedCommands();
        ExpectGuide(33077);
        MoveAndClick(O);
        ExpectGuide(33078);
        // The ray's point is the last pointer of the rubber line.
        Driver().Move(c.first);
        Driver().Click(c.first);
        ExpectAt(command->m_ptFirst, c.first, "first ray");
        ExpectGuide(33079);
        Driver().Move(c.second);
        Driver().Click(c.second);
        ExpectGuide(33080);
        ASSERT_NE(command->m_pList, nullptr);
        Driver().Move(c.radius);
        Driver().Click(c.radius);
        ExpectOneStep(before, operations, begins, ended, 1);
        const std::vector<CStroke*> added = AddedSince(before);
        ASSERT_EQ(added.size(), 1u);
        auto* d = dynamic_cast<CSizeAngle*>(added[0]);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->GetSizeType(), 5u);
        EXPECT_NEAR(d->m_pDimArc->GetRad(), Hypot(O, c.radius), 1e-9);
        ExpectAt(d->m_pDimArc->GetOri(), O, "vertex");
        EXPECT_NEAR(std::remainder(d->m_pDimArc->GetStartAngle() - c.start, 2 * pi), 0.0, 1e-9);
        EXPECT_NEAR(std::remainder(d->m_pDimArc->GetEndAngle() - c.end, 2 * pi), 0.0, 1e-9);
        double sweep = d->m_pDimArc->GetEndAngle() - d->m_pDimArc->GetStartAngle();
        while (sweep <= 0)
            sweep += 2 * pi;
        EXPECT_NEAR(sweep, c.sweep, 1e-9);
        ExpectAt(d->m_ptMeasuredS, c.first, "first measured point");
        ExpectAt(d->m_ptMeasuredE, c.second, "second measured point");
        ASSERT_TRUE(Driver().Undo());
        Driver().Cancel();
    }
}

// A ray needs a direction: a click on the vertex without a move away from it is ignored, and the fan
// and the dimension come off the view pixel for pixel.
TEST_F(DimensionCommandsTest, TheAngleRefusesARayWithoutDirectionAndCleansItsPreviews)
{
    CRasterSurface& raster = Raster();
    const std::vector<uint32_t> blank = raster.Snapshot();
    ASSERT_TRUE(Driver().Start("CCom39"));
    auto* command = static_cast<CCom39*>(Driver().Command());
    EXPECT_EQ(Driver().Click(O), 0u);   // the list does not exist yet
    EXPECT_EQ(command->m_nCT, 1);
    EXPECT_EQ(Driver().Click(O), 0u);
    EXPECT_EQ(command->m_nCT, 1);
    Driver().Move(At(20, 0));
    Driver().Move(At(20, 10));
    Driver().Click(At(30, 30));   // the ray keeps the last pointer
    ExpectAt(command->m_ptFirst, At(20, 10), "first ray");
    Driver().Move(At(-10, 10));
    Driver().Move(O);   // no direction: the fan stays where it was
    ExpectAt(command->m_ptSecond, At(-10, 10), "second ray");
    Driver().Move(At(-10, -10));
    EXPECT_NE(raster.Snapshot(), blank);
    Driver().Click(At(-10, -10));
    Driver().Move(At(5, 5));
    Driver().Move(At(25, 25));
    // Finished before the radius: nothing entered, nothing left on the view.
    const int operations = Driver().UndoSteps();
    Driver().Finish();
    EXPECT_EQ(Driver().UndoSteps(), operations);
    EXPECT_EQ(command->m_pList, nullptr);
    EXPECT_TRUE(raster.Snapshot() == blank);
    Driver().Cancel();
}

// ---- Polyline length, arc, radius -----------------------------------------------------------------

TEST_F(DimensionCommandsTest, ThePolylineDimensionRunsParallelOnThePointersSide)
{
    const struct {
        const char* name;
        CDPoint pick, pointer;
        bool segment;
        std::vector<CDPoint> dimensionLine;
    } cases[] = {
        {"picked on a segment, pointer inside the corner", At(10, 0), At(10, 5), true,
         {At(0, 5), At(15, 5), At(15, 20)}},
        {"picked on a segment, pointer outside", At(10, 0), At(10, -5), true,
         {At(0, -5), At(25, -5), At(25, 20)}},
        {"picked on a segment: its line gives the distance, not the nearer segment", At(10, 0), At(26, 15),
         true, {At(0, 15), At(5, 15), At(5, 20)}},
        {"picked beyond the first vertex: the nearest segment gives the side", At(-1, 0), At(22, 10), false,
         {At(0, -2), At(22, -2), At(22, 20)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CLine* line = AddLine({At(0, 0), At(20, 0), At(20, 20)});
        Driver().Repaint();
        ASSERT_TRUE(Driver().Start("CCom36"));
        auto* command = static_cast<CCom36*>(Driver().Command());
        const std::size_t before = Driver().Entities().size();
        const int operations = Driver().UndoSteps();
        const int begins = EntryBegins();
        const int ended = Driver().EndedCommands();
        ExpectGuide(33071);
        ASSERT_NE(MoveAndClick(c.pick), 0u);
        ExpectGuide(33072);
        EXPECT_EQ(command->m_pPickedLine, line);
        EXPECT_EQ(command->m_pSegment != nullptr, c.segment);
        Driver().Move(c.pointer);
        Driver().Click(c.pointer);
        ExpectOneStep(before, operations, begins, ended, 1);
        const std::vector<CStroke*> added = AddedSince(before);
        ASSERT_EQ(added.size(), 1u);
        auto* d = dynamic_cast<CSizeJntLine*>(added[0]);
        ASSERT_NE(d, nullptr);
        EXPECT_NEAR(d->m_dLength, 40.0, 1e-9);
        const std::vector<CDPoint> got = PointsOf(d->m_pSizeLine);
        ASSERT_EQ(got.size(), c.dimensionLine.size());
        for (std::size_t i = 0; i < got.size(); ++i)
            ExpectAt(got[i], c.dimensionLine[i], "dimension polyline");
        ExpectAt(d->m_ptSubS, At(0, 0), "P3");
        ExpectAt(d->m_ptSubE, At(20, 20), "P4");
        ASSERT_TRUE(Driver().Undo());
        Driver().Cancel();
        Remove({line});
    }
}

TEST_F(DimensionCommandsTest, TheArcDimensionFollowsThePointerConcentrically)
{
    CArc* circle = AddCircle(At(0, 0), 10);
    CLine* line = AddLine({At(40, 0), At(60, 0)});
    Driver().Repaint();
    ASSERT_TRUE(Driver().Start("CCom37"));
    auto* command = static_cast<CCom37*>(Driver().Command());
    const std::size_t before = Driver().Entities().size();
    const int operations = Driver().UndoSteps();
    const int begins = EntryBegins();
    const int ended = Driver().EndedCommands();
    // A polyline is no arc: the click is ignored.
    EXPECT_EQ(MoveAndClick(At(50, 0)), 0u);
    EXPECT_EQ(command->m_nCT, 0);
    ExpectGuide(33073);
    ASSERT_NE(MoveAndClick(At(10, 0)), 0u);
    ExpectGuide(33074);
    Driver().Move(At(0, 16));
    Driver().Move(At(0, 0));   // at the centre the radius stays
    Driver().Click(At(0, 0));
    ExpectOneStep(before, operations, begins, ended, 1);
    const std::vector<CStroke*> added = AddedSince(before);
    ASSERT_EQ(added.size(), 1u);
    auto* d = dynamic_cast<CSizeArc*>(added[0]);
    ASSERT_NE(d, nullptr);
    EXPECT_NEAR(d->m_pDimArc->GetRad(), 16.0, 1e-9);
    ExpectAt(d->m_pDimArc->GetOri(), At(0, 0), "centre");
    ASSERT_TRUE(Driver().Undo());
    Driver().Cancel();
    Remove({circle, line});
}

TEST_F(DimensionCommandsTest, TheRadiusDimensionRunsFromTheFirstClickToTheSecond)
{
    ASSERT_TRUE(Driver().Start("CCom38"));
    EXPECT_EQ(Driver().Command()->GetComCaption(), CString("寸法線（半径）"));
    const std::size_t before = Driver().Entities().size();
    const int operations = Driver().UndoSteps();
    const int begins = EntryBegins();
    const int ended = Driver().EndedCommands();
    ExpectGuide(33075);
    MoveAndClick(At(0, 0));
    ExpectGuide(33076);
    // A second click on the start point measures nothing and is ignored.
    EXPECT_EQ(Driver().Click(At(0, 0)), 0u);
    EXPECT_EQ(Driver().Command()->m_nCT, 1);
    ExpectGuide(33076);
    Driver().Move(At(6, 8));
    const DWORD_PTR made = Driver().Click(At(6, 8));
    ExpectOneStep(before, operations, begins, ended, 1);
    const std::vector<CStroke*> added = AddedSince(before);
    ASSERT_EQ(added.size(), 1u);
    EXPECT_EQ((DWORD_PTR)added[0], made);
    auto* d = dynamic_cast<CSizeRadius*>(added[0]);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->GetSizeType(), 1u);
    ExpectAt(d->m_ptSizeS, At(0, 0), "S");
    ExpectAt(d->m_ptSizeE, At(6, 8), "E");
    EXPECT_EQ(std::string((const char*)d->GetScaleStr()), "1000");
    EXPECT_EQ(Driver().Command()->m_pStroke, nullptr);
    Driver().Cancel();
}

// The previews of the one-entity dimensions follow the pointer and come off: what stays on the view is
// exactly the entered dimension drawn for good.
TEST_F(DimensionCommandsTest, TheSingleDimensionPreviewsComeOffPixelForPixel)
{
    CArc* circle = AddCircle(At(0, 0), 10);
    CLine* line = AddLine({At(40, 0), At(60, 0), At(60, 20)});
    Driver().Repaint();
    const struct {
        const char* name;
        CDPoint pick;
        std::vector<CDPoint> moves;   // the last one is clicked
    } cases[] = {
        {"CCom36", At(50, 0), {At(50, 5), At(45, -6), At(70, 10), At(52, 4)}},
        {"CCom37", At(10, 0), {At(0, 14), At(-5, -20), At(3, 4), At(12, 9)}},
        {"CCom38", At(0, 0), {At(10, 0), At(-7, 12), At(15, 20)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CRasterSurface& raster = Raster();
        const std::vector<uint32_t> blank = raster.Snapshot();
        ASSERT_TRUE(Driver().Start(c.name));
        const std::size_t before = Driver().Entities().size();
        MoveAndClick(c.pick);
        for (const CDPoint& p : c.moves)
            Driver().Move(p);
        EXPECT_NE(raster.Snapshot(), blank);
        Driver().Click(c.moves.back());
        const std::vector<CStroke*> added = AddedSince(before);
        ASSERT_EQ(added.size(), 1u);
        const std::vector<uint32_t> entered = raster.Snapshot();
        CRasterSurface& fresh = Raster();
        {
            CClientDC dc(View());
            dc.SetBkMode(TRANSPARENT);
            CDPoint atOwnPlace(0.0, 0.0);
            added[0]->Draw(&dc, View(), kDrawNormal, &atOwnPlace, 1);
        }
        EXPECT_TRUE(fresh.Snapshot() == entered);
        ASSERT_TRUE(Driver().Undo());
        Driver().Cancel();
    }
    Remove({circle, line});
}

// A command ended from outside in the middle of a dimension takes what it built along (the sanitizer
// build sees anything left behind) and leaves the drawing as it was.
TEST_F(DimensionCommandsTest, EndingMidwayEntersNothingAndKeepsNothing)
{
    CArc* circle = AddCircle(At(0, 0), 10);
    CLine* line = AddLine({At(40, 0), At(60, 0), At(60, 20)});
    Driver().Repaint();
    const struct {
        const char* name;
        std::vector<CDPoint> clicks;
    } cases[] = {
        {"CCom36", {At(50, 0)}},
        {"CCom37", {At(10, 0)}},
        {"CCom38", {At(0, 0)}},
        {"CCom39", {At(0, 0), At(20, 0), At(0, 20)}},
        {"CCom41", {At(0, 0)}},
        {"CCom42", {At(0, 0), At(10, 10)}},
        {"CCom43", {At(0, 0), At(10, 10), At(5, 20), At(5, 20)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Driver().Start(c.name));
        const std::size_t before = Driver().Entities().size();
        const int operations = Driver().UndoSteps();
        for (const CDPoint& p : c.clicks)
            MoveAndClick(p);
        Driver().Move(At(3, 30));
        EXPECT_GT(Driver().Command()->m_nCT, 0);
        Driver().Cancel();
        EXPECT_EQ(Driver().Command(), nullptr);
        EXPECT_EQ(Driver().Entities().size(), before);
        EXPECT_EQ(Driver().UndoSteps(), operations);
    }
    Remove({circle, line});
}

// A point that is no number (a damaged coordinate from outside) is refused by every command.
TEST_F(DimensionCommandsTest, NoNumberPointsAreRefused)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (const char* name : {"CCom36", "CCom37", "CCom38", "CCom39", "CCom41"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(Driver().Start(name));
        Driver().Move(CDPoint(nan, 0));
        EXPECT_EQ(Driver().Click(CDPoint(nan, nan)), 0u);
        EXPECT_EQ(Driver().Command()->m_nCT, 0);
        Driver().Cancel();
    }
}

} // namespace
