// The closed polyline command and the pick commands run through the host's command driver, as the
// user runs them: clicks and moves at paper points, the context menu, finish, back step, and what the
// drawing and its view hold afterwards, down to the pixels of the view's raster.
#include "commandbase/Com04.h"
#include "commandbase/SnapStroke.h"
#include "core/document/ObjManage.h"
#include "core/draw/DrawModes.h"
#include "core/entities/Line.h"
#include "core/hostlink/HostProtocol.h"
#include "core/hostlink/LoadPartIds.h"
#include "host/HostCommandDriver.h"
#include "host/HostDefaults.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/RasterSurface.h"
#include "tests/support/DriverFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class DrivenCommandsTest : public RasterDriverBase {
protected:
    // A polyline of the drawing, visible to picks once the view repaints.
    CLine* AddLine(std::vector<CDPoint> points, int group = 0)
    {
        auto* line = new CLine;
        for (const CDPoint& p : points)
            line->AddPt(p.x, p.y);
        line->SetGroupID(group);
        Manage().AddTail(line, 0);
        Manage().CountOneUp();
        return line;
    }
    // A paper length of so many pixels of the view.
    double Pixels(double count) const { return count / View()->m_viewInfo.m_dZoom; }
    int AddStrokeCount() const { return View()->m_log.Count(WM_CAD_ADD_STROKE); }
    static std::vector<CDPoint> PointsOf(const CStroke* stroke)
    {
        std::vector<CDPoint> points;
        auto* line = static_cast<const CLine*>(stroke);
        for (int i = 0; i < line->GetSize(); ++i)
            points.push_back(*line->GetPt(i));
        return points;
    }
};

const CDPoint A(100, 100), B(200, 100), C(150, 180);

TEST_F(DrivenCommandsTest, ClosedPolylineEntriesThroughTheDriver)
{
    const struct {
        const char* name;
        std::vector<CDPoint> clicks;
        bool backStep;            // one back step before the finish
        bool finishOffered;       // the menu's finish item is enabled at the finish
        std::vector<CDPoint> registered;   // empty: nothing handed over
    } cases[] = {
        {"three clicks and finish", {A, B, C}, false, true, {A, B, C, A}},
        {"two clicks, finish forced", {A, B}, false, false, {}},
        {"three clicks, back step, finish", {A, B, C}, true, true, {A, B, A}},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.name);
        ASSERT_TRUE(Driver().Start("CCom04"));
        const int added = AddStrokeCount();
        const int operations = Manage().GetOpCount();
        const std::size_t entities = Driver().Entities().size();
        for (const CDPoint& p : entry.clicks) {
            Driver().Move(p);
            Driver().Click(p);
        }
        if (entry.backStep)
            Driver().Back();
        // The menu's finish is offered only with enough input; a forced finish still asks for the entry.
        EXPECT_EQ(Driver().ChooseMenuItem(ID_CAD_FINISH), entry.finishOffered);
        if (!entry.finishOffered)
            Driver().Finish();
        CComBase* command = Driver().Command();
        ASSERT_NE(command, nullptr);   // the command stays for the next polygon
        EXPECT_EQ(command->m_nCT, 0);
        EXPECT_EQ(command->m_pStroke, nullptr);
        if (entry.registered.empty()) {
            EXPECT_EQ(AddStrokeCount(), added);
            EXPECT_EQ(Driver().Entities().size(), entities);
            EXPECT_EQ(Manage().GetOpCount(), operations);
        } else {
            EXPECT_EQ(AddStrokeCount(), added + 1);
            ASSERT_EQ(Driver().Entities().size(), entities + 1);
            EXPECT_EQ(PointsOf(Driver().Entities().back()), entry.registered);
            EXPECT_EQ(Manage().GetOpCount(), operations + 1);
        }
        Driver().Cancel();
    }
}

// Every rubber band a move draws is taken off by the next move, and a back step takes off what it
// removes: backing out of a whole polygon leaves the view's pixels as they were.
TEST_F(DrivenCommandsTest, ThePolygonsPreviewIsErasedPixelForPixel)
{
    CRasterSurface& raster = Raster();
    // A solid rubber-band pen that shows on the white raster: a dotted pen's dots would fall
    // differently on the entered polyline, which the command redraws as one polyline, than on the
    // segments the moves drew one by one.
    View()->Pen(kDrawRubber, kHostLineType).CreatePen(PS_SOLID, 1, RGB(255, 255, 255));
    const std::vector<uint32_t> blank = raster.Snapshot();
    ASSERT_TRUE(Driver().Start("CCom04"));
    Driver().Move(A);
    Driver().Click(A);
    Driver().Move(CDPoint(160, 90));
    Driver().Move(B);
    Driver().Click(B);
    Driver().Move(CDPoint(120, 200));
    Driver().Move(C);
    EXPECT_NE(raster.Snapshot(), blank);
    Driver().Click(C);
    Driver().Move(CDPoint(90, 150));
    for (int step = 0; step < 3; ++step)
        Driver().Back();
    EXPECT_EQ(Driver().Command()->GetEnBack(), 0);
    EXPECT_TRUE(raster.Snapshot() == blank);
    // A polygon started again after that draws from a clean view.
    Driver().Click(A);
    Driver().Move(B);
    Driver().Back();
    EXPECT_TRUE(raster.Snapshot() == blank);
}

TEST_F(DrivenCommandsTest, SinglePicksAgainWithAndWithoutTheSelectedFlag)
{
    // Two lines below a click, 5 and 10 pixels away.
    const CDPoint click(200, 150);
    CLine* nearer = AddLine({CDPoint(150, 150 - Pixels(5)), CDPoint(250, 150 - Pixels(5))});
    CLine* farther = AddLine({CDPoint(150, 150 + Pixels(10)), CDPoint(250, 150 + Pixels(10))});
    Driver().Repaint();
    ASSERT_TRUE(Driver().Start("CSnapStrokeOne"));
    EXPECT_EQ(Driver().Click(click), (DWORD_PTR)nearer);
    EXPECT_EQ(nearer->GetSnap(), 1);
    // Again: the selected line is passed over and the other one is taken, one level up.
    EXPECT_EQ(Driver().Click(click), (DWORD_PTR)farther);
    EXPECT_EQ(farther->GetSnap(), 2);
    EXPECT_EQ(Driver().Click(click), 0u);
    EXPECT_EQ(Manage().GetSnapLev(), 2);
    // With the selected flag the nearest line is taken again.
    static_cast<CSnapStroke*>(Driver().Command())->m_bPickSelected = 1;
    EXPECT_EQ(Driver().Click(click), (DWORD_PTR)nearer);
    EXPECT_EQ(nearer->GetSnap(), 3);
}

TEST_F(DrivenCommandsTest, AGroupPickTakesTheWholeGroupAtOneLevel)
{
    CLine* hit = AddLine({CDPoint(100, 100), CDPoint(200, 100)}, 7);
    CLine* far = AddLine({CDPoint(300, 250), CDPoint(380, 250)}, 7);
    CLine* other = AddLine({CDPoint(100, 110), CDPoint(200, 110)}, 3);
    Driver().Repaint();
    ASSERT_TRUE(Driver().Start("CSnapStrokeGroup"));
    EXPECT_EQ(Driver().Click(CDPoint(150, 101)), (DWORD_PTR)hit);
    EXPECT_EQ(hit->GetSnap(), 1);
    EXPECT_EQ(far->GetSnap(), 1);
    EXPECT_EQ(other->GetSnap(), 0);
}

TEST_F(DrivenCommandsTest, RectanglePicksWholeOrTouching)
{
    // A polyline with its first two vertices inside the rectangle and its last outside.
    const std::vector<CDPoint> points{CDPoint(110, 110), CDPoint(150, 120), CDPoint(260, 130)};
    CLine* line = AddLine(points);
    Driver().Repaint();
    for (const char* name : {"CSnapStrokeRect", "CSnapStrokeRect0"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(Driver().Start(name));
        Driver().Click(CDPoint(100, 100));
        Driver().Move(CDPoint(200, 200));
        const bool touching = std::string(name) == "CSnapStrokeRect0";
        EXPECT_EQ(Driver().Click(CDPoint(200, 200)), touching ? 1u : 0u);
        EXPECT_EQ(line->GetSnap() != 0, touching);
        if (touching) {
            EXPECT_EQ(line->GetPt(0)->flag, 1);
            EXPECT_EQ(line->GetPt(1)->flag, 1);
            EXPECT_EQ(line->GetPt(2)->flag, 0);
        }
        Driver().Cancel();
        Manage().ResetSnapAll(0);
    }
}

TEST_F(DrivenCommandsTest, APolygonFinishedAfterOneVertexSelectsNothing)
{
    CLine* line = AddLine({CDPoint(110, 110), CDPoint(150, 120)});
    Driver().Repaint();
    ASSERT_TRUE(Driver().Start("CSnapStrokePolygon"));
    Driver().Click(CDPoint(100, 100));
    EXPECT_TRUE(Driver().ChooseMenuItem(ID_CAD_FINISH));
    EXPECT_EQ(line->GetSnap(), 0);
    EXPECT_EQ(Manage().GetSnapLev(), 0);
    ASSERT_NE(Driver().Command(), nullptr);
    EXPECT_EQ(Driver().Command()->m_pStroke, nullptr);
    // A whole polygon around the line selects it.
    for (const CDPoint& p : {CDPoint(100, 100), CDPoint(200, 100), CDPoint(200, 200), CDPoint(100, 200)})
        Driver().Click(p);
    Driver().Finish();
    EXPECT_EQ(line->GetSnap(), 1);
}

// A command waiting for its selection: clicks go to the pick tool of the main window's pick mode, and
// the finish ends the selection once something is selected.
TEST_F(DrivenCommandsTest, TheHostsPickToolServesACommandWaitingForItsSelection)
{
    class WaitsForSelection : public CComBase {
    public:
        explicit WaitsForSelection(int& entered) : m_entered(entered) { m_bEnPreConv = 1; }
        void OnCommandChoice() override
        {
            m_bSelectPhase = 1;
            m_bInputPhase = 0;
        }
        void SetSelectEnter() override
        {
            ++m_entered;
            m_bSelectPhase = 0;
            m_bInputPhase = 1;
        }
        int& m_entered;
    };
    CLine* line = AddLine({CDPoint(110, 110), CDPoint(150, 120)});
    Driver().Repaint();
    const struct {
        int pickMode;
        int pickClass;
        std::vector<CDPoint> clicks;
    } cases[] = {{0, 0, {CDPoint(130, 115)}},
                 {3, 3, {CDPoint(100, 100), CDPoint(200, 200)}},
                 {4, 4, {CDPoint(100, 100), CDPoint(200, 100), CDPoint(200, 200), CDPoint(100, 200)}}};
    for (const auto& mode : cases) {
        SCOPED_TRACE(mode.pickMode);
        MainFrame()->m_nPickMode = mode.pickMode;
        int entered = 0;
        Driver().Start(new WaitsForSelection(entered));
        Driver().Finish();   // nothing selected yet: the command keeps waiting
        EXPECT_EQ(entered, 0);
        for (const CDPoint& p : mode.clicks)
            Driver().Click(p);
        ASSERT_NE(Driver().PickTool(), nullptr);
        EXPECT_EQ(Driver().PickTool()->GetSnapClassType(), mode.pickClass);
        Driver().Finish();
        EXPECT_EQ(line->GetSnap(), 1);
        EXPECT_EQ(entered, 1);
        EXPECT_EQ(Driver().PickTool(), nullptr);
        Driver().Cancel();
        Manage().ResetSnapAll(0);
        Manage().SetSnapLev(0);
    }
}

// The repeat item of the selection menu starts the last command of the table anew, once the menu of
// the old one is closed; the parts library answered by the user decides whether there is a part.
TEST_F(DrivenCommandsTest, RepeatAndDialogAnswers)
{
    ASSERT_TRUE(Driver().Start("CSnapStrokeOne"));
    const int ended = Driver().EndedCommands();
    EXPECT_TRUE(Driver().ChooseMenuItem(ID_CAD_REPEAT_COMMAND));
    ASSERT_NE(Driver().Command(), nullptr);
    EXPECT_EQ(Driver().Command()->GetSnapClassType(), 0);
    EXPECT_EQ(Driver().EndedCommands(), ended + 1);

    int shown = 0;
    Driver().AnswerDialog(IDD_CAD_LOADPART, [&shown](CDialogUser& user) {
        ++shown;
        user.Click(IDCANCEL);
    });
    ASSERT_TRUE(Driver().Start("PlacePart"));
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(Driver().Command(), nullptr);   // cancelled: nothing to place, the command ended
    EXPECT_EQ(Driver().Messages()->Count(WM_CAD_ADD_LIST), 0);
}

} // namespace
