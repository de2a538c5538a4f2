// The host's command driver with small commands of the test's own: what each operation reaches the
// command with, the finish completing the entry inside its send, typed values, the context menu, ending
// from outside and by the command itself, and a command never deleted under one of its own operations.
#include "host/HostCommandDriver.h"

#include "commandbase/ComBase.h"
#include "core/document/ObjManage.h"
#include "core/entities/Line.h"
#include "core/hostlink/HostProtocol.h"
#include "core/hostlink/LoadPartIds.h"
#include "host/HostCommandResources.h"
#include "host/HostCommandTable.h"
#include "host/HostResources.h"
#include "platform/dialogs/DialogTemplate.h"
#include "platform/gdi/Dc.h"
#include "platform/window/Menu.h"
#include "tests/support/DriverFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// What a probe command saw, kept outside it so that it can be read after the command is gone.
struct ProbeRecord {
    std::vector<std::string> calls;
    CDPoint paperClick;
    CPoint deviceClick;
    CDPoint paperMove;
    CPoint deviceMove;
    CDPoint paperRelease;
    CPoint deviceRelease;
    int moveRop = 0;
    double inputParam = 0.0;
    bool destroyed = false;
    // Set by a probe that checks, after a send that ends it, that it is still alive.
    bool aliveAfterEndSend = false;
    bool entryBeforeFinishReturned = false;
};

// How the probe ends itself.
enum class EndStyle {
    None,
    SendInClick,        // sends WM_CAD_END_COMMAND to the main window inside OnLButtonDown
    SendInEntry,        // the same inside OnEntryStroke
    PostAfterEntry,     // m_bContinue 0: OnEntryStrokeAfter posts it
    SendInCommandEnd,   // sends it inside OnCommandEnd
    FinishInClick,      // sends ID_CAD_FINISH to the view inside OnLButtonDown
};

class ProbeCommand : public CComBase {
public:
    ProbeCommand(ProbeRecord& record, int preConv, EndStyle end = EndStyle::None) : m_record(record), m_end(end)
    {
        m_bEnPreConv = preConv;
        m_bEnAutoSet = 1;
        if (end == EndStyle::PostAfterEntry)
            m_bContinue = 0;
    }
    ~ProbeCommand() override { m_record.destroyed = true; }

    DWORD_PTR OnLButtonDown(CDC*, CPoint point) override
    {
        m_record.calls.push_back("click device");
        m_record.deviceClick = point;
        return 1;
    }
    DWORD_PTR OnLButtonDown(CDC*, CDPoint point) override
    {
        m_record.calls.push_back("click paper");
        m_record.paperClick = point;
        if (m_end == EndStyle::SendInClick)
            SendEnd();
        if (m_end == EndStyle::FinishInClick) {
            GetViewPtr()->SendMessage(WM_COMMAND, MAKEWPARAM(ID_CAD_FINISH, 0), 0);
            m_record.entryBeforeFinishReturned = m_entered;
        }
        return 2;
    }
    void OnMouseMove(CDC* dc, CPoint point) override
    {
        m_record.calls.push_back("move device");
        m_record.deviceMove = point;
        m_record.moveRop = dc->GetROP2();
    }
    void OnMouseMove(CDC* dc, CDPoint point) override
    {
        m_record.calls.push_back("move paper");
        m_record.paperMove = point;
        m_record.moveRop = dc->GetROP2();
    }
    void OnLButtonUp(CDC*, CPoint point) override
    {
        m_record.calls.push_back("release device");
        m_record.deviceRelease = point;
    }
    void OnLButtonUp(CDC*, CDPoint point) override
    {
        m_record.calls.push_back("release paper");
        m_record.paperRelease = point;
    }
    void OnContextMenu(CWnd* owner, CPoint at) override
    {
        m_record.calls.push_back("menu");
        CMenu menu;
        if (menu.LoadMenu(IDR_HOST_COMMAND_MENU))
            menu.GetSubMenu(kCommandMenuInputPopup)->TrackPopupMenu(TPM_RIGHTBUTTON, at.x, at.y, owner);
    }
    CStroke* OnEntryStroke() override
    {
        m_record.calls.push_back("entry");
        m_entered = true;
        CComBase::OnEntryStroke();
        if (m_end == EndStyle::SendInEntry)
            SendEnd();
        m_pStroke = CreateOneLine(0, 0, 10, 0);
        GetViewPtr()->SendMessage(WM_CAD_ADD_STROKE, (WPARAM)m_pStroke, 0);
        return OnEntryStrokeAfter();
    }
    void OnBackPoint() override { m_record.calls.push_back("back"); }
    void DrawTemp(CDC* dc) override
    {
        m_record.calls.push_back("draw temp");
        CComBase::DrawTemp(dc);
    }
    void OnCommandChoice() override { m_record.calls.push_back("choice"); }
    void OnCommandEnd() override
    {
        m_record.calls.push_back("end");
        if (m_end == EndStyle::SendInCommandEnd)
            SendEnd();
    }
    void OnInputParam(double value) override
    {
        m_record.calls.push_back("input");
        m_record.inputParam = value;
    }
    void SetSelectEnter() override { m_record.calls.push_back("select enter"); }
    CString GetComCaption() override { return "試験"; }

private:
    // Ends itself synchronously and then goes on using its own fields, as a command that sends the
    // end message does.
    void SendEnd()
    {
        GetMainWndPtr()->SendMessage(WM_CAD_END_COMMAND, 0, 0);
        m_record.aliveAfterEndSend = !m_record.destroyed;
        m_nCT = 0;
    }

    ProbeRecord& m_record;
    EndStyle m_end;
    bool m_entered = false;
};

class HostCommandDriverTest : public DriverFixture {
protected:
    ProbeCommand* StartProbe(int preConv, EndStyle end = EndStyle::None)
    {
        auto* command = new ProbeCommand(m_record, preConv, end);
        EXPECT_TRUE(Driver().Start(command));
        return command;
    }

    ProbeRecord m_record;
};

using Calls = std::vector<std::string>;

TEST_F(HostCommandDriverTest, PaperCommandsGetPaperPointsAndDeviceCommandsTheViewsPixels)
{
    StartProbe(1);
    EXPECT_EQ(Driver().Click(CDPoint(12.5, 40.0)), 2u);
    Driver().Move(CDPoint(20.0, 30.0));
    EXPECT_EQ(m_record.paperClick, CDPoint(12.5, 40.0));
    EXPECT_EQ(m_record.paperMove, CDPoint(20.0, 30.0));
    EXPECT_EQ(m_record.moveRop, R2_XORPEN);
    // A pixel given to a paper command arrives through the view's transform.
    const CPoint pixel(300, 200);
    Driver().ClickPixel(pixel);
    EXPECT_EQ(m_record.paperClick, View()->m_viewInfo.ViewToPap(&pixel));

    ProbeRecord record;
    Driver().Start(new ProbeCommand(record, 0));
    const CDPoint paper(100.0, 50.0);
    EXPECT_EQ(Driver().Click(paper), 1u);
    Driver().Move(CDPoint(110.0, 60.0));
    EXPECT_EQ(record.deviceClick, View()->m_viewInfo.PapToView(&paper));
    const CDPoint moved(110.0, 60.0);
    EXPECT_EQ(record.deviceMove, View()->m_viewInfo.PapToView(&moved));
    EXPECT_EQ(record.moveRop, R2_XORPEN);
    EXPECT_EQ(record.calls, (Calls{"choice", "click device", "release device", "move device"}));
    Driver().Cancel();   // while its record lives
}

// A click is a press and a release at one point; the moves between a press and its release drag.
TEST_F(HostCommandDriverTest, PressMoveReleaseDragsAndAClickIsAPressAndARelease)
{
    StartProbe(1);
    Driver().Press(CDPoint(10, 10));
    Driver().Move(CDPoint(15, 12));
    Driver().Release(CDPoint(20, 14));
    EXPECT_EQ(m_record.paperClick, CDPoint(10, 10));
    EXPECT_EQ(m_record.paperRelease, CDPoint(20, 14));
    EXPECT_EQ(Driver().LastPosition(), CDPoint(20, 14));
    Driver().Click(CDPoint(30, 5));
    EXPECT_EQ(m_record.paperRelease, CDPoint(30, 5));
    EXPECT_EQ(m_record.calls, (Calls{"choice", "click paper", "move paper", "release paper", "click paper", "release paper"}));

    ProbeRecord record;
    Driver().Start(new ProbeCommand(record, 0));
    const CDPoint paper(40.0, 25.0);
    Driver().Press(paper);
    Driver().Release(paper);
    EXPECT_EQ(record.deviceRelease, View()->m_viewInfo.PapToView(&paper));
    EXPECT_EQ(record.calls, (Calls{"choice", "click device", "release device"}));
    Driver().Cancel();
}

TEST_F(HostCommandDriverTest, FinishCompletesTheEntryBeforeTheSendReturns)
{
    StartProbe(1, EndStyle::FinishInClick);
    Driver().Click(CDPoint(1, 1));
    EXPECT_TRUE(m_record.entryBeforeFinishReturned);
    // The entry's entity is the document's, one operation that one undo takes back and a redo restores.
    ASSERT_EQ(Driver().Entities().size(), 1u);
    EXPECT_EQ(Driver().UndoSteps(), 1);
    EXPECT_TRUE(Driver().Undo());
    EXPECT_TRUE(Driver().Entities().empty());
    EXPECT_EQ(Driver().RedoSteps(), 1);
    EXPECT_FALSE(Driver().Undo());
    EXPECT_TRUE(Driver().Redo());
    EXPECT_EQ(Driver().Entities().size(), 1u);
    EXPECT_FALSE(Driver().Redo());
    EXPECT_NE(Driver().Command(), nullptr);
}

TEST_F(HostCommandDriverTest, TypedValuesReachTheCommandInPaperMillimetresAtTheDrawingsScale)
{
    Document()->m_nScale = 100;
    StartProbe(1);
    const struct {
        double value;
        int unit;
        double expected;
    } cases[] = {{2500.0, 0, 25.0}, {2.5, 1, 25.0}, {25.0, 2, 25.0}, {0.025, 3, 25.0}, {45.0, -1, 45.0}};
    for (const auto& typed : cases) {
        Driver().TypeValue(typed.value, typed.unit);
        EXPECT_DOUBLE_EQ(m_record.inputParam, typed.expected) << typed.value << " unit " << typed.unit;
        EXPECT_EQ(View()->m_nEnteredUnit, typed.unit);
    }
}

TEST_F(HostCommandDriverTest, TheContextMenuChoiceComesBackToTheCommand)
{
    StartProbe(1);
    Driver().Move(CDPoint(50, 50));
    EXPECT_TRUE(Driver().ChooseMenuItem(ID_CAD_BACK_POINT));
    EXPECT_TRUE(Driver().ChooseMenuItem(ID_CAD_FINISH));
    // An item the popup does not hold dismisses it.
    EXPECT_FALSE(Driver().ChooseMenuItem(ID_CAD_CLEAR_SELECTION));
    EXPECT_EQ(m_record.calls, (Calls{"choice", "move paper", "menu", "back", "menu", "entry", "menu"}));
    // The menu opened at the last mouse position, in screen pixels.
    const CDPoint last(50, 50);
    CPoint at = View()->m_viewInfo.PapToView(&last);
    View()->ClientToScreen(&at);
    ASSERT_FALSE(GetPopupMenuLog().empty());
    EXPECT_EQ(GetPopupMenuLog().back().x, at.x);
    EXPECT_EQ(GetPopupMenuLog().back().y, at.y);
}

TEST_F(HostCommandDriverTest, BackStepRepaintAndClearSelectionGoThroughTheView)
{
    StartProbe(1);
    Driver().Back();
    Driver().Repaint();
    auto* line = new CLine;
    line->AddPt(new CDPoint(0, 0, 0));
    line->AddPt(new CDPoint(5, 5, 0));
    line->SetSnap(1);
    Document()->m_pManage->AddTail(line, 0);
    View()->SendMessage(WM_COMMAND, MAKEWPARAM(ID_CAD_CLEAR_SELECTION, 0), 0);
    EXPECT_EQ(Document()->m_pManage->IsSnaped(), 0);
    EXPECT_EQ(m_record.calls, (Calls{"choice", "back", "draw temp"}));
}

// However a command asks to end, it is deleted only after the operation that asked has returned, and
// exactly once.
TEST_F(HostCommandDriverTest, ACommandIsDeletedOnlyWhenNoneOfItsOperationsRuns)
{
    const struct {
        EndStyle end;
        bool finish;              // the end comes with the entry
        bool sendsEnd;            // the command checks itself after a synchronous end
    } cases[] = {{EndStyle::SendInClick, false, true},
                 {EndStyle::SendInEntry, true, true},
                 {EndStyle::PostAfterEntry, true, false}};
    for (const auto& style : cases) {
        m_record = ProbeRecord{};
        const int endedBefore = Driver().EndedCommands();
        StartProbe(1, style.end);
        if (style.finish)
            Driver().Finish();
        else
            Driver().Click(CDPoint(1, 1));
        if (style.sendsEnd) {
            EXPECT_TRUE(m_record.aliveAfterEndSend);
        }
        EXPECT_TRUE(m_record.destroyed);
        EXPECT_EQ(Driver().Command(), nullptr);
        EXPECT_EQ(Driver().EndedCommands(), endedBefore + 1);
        // Ended by itself: OnCommandEnd is for ends from outside only.
        for (const std::string& call : m_record.calls)
            EXPECT_NE(call, "end");
    }
}

TEST_F(HostCommandDriverTest, EndingFromOutsideCallsOnCommandEndThenDeletesOnce)
{
    for (EndStyle end : {EndStyle::None, EndStyle::SendInCommandEnd}) {
        m_record = ProbeRecord{};
        const int endedBefore = Driver().EndedCommands();
        StartProbe(1, end);
        Driver().Cancel();
        EXPECT_EQ(m_record.calls, (Calls{"choice", "end"}));
        EXPECT_TRUE(m_record.destroyed);
        EXPECT_EQ(Driver().EndedCommands(), endedBefore + 1);
        EXPECT_EQ(Driver().Command(), nullptr);
        // Nothing to end any more: input goes nowhere.
        EXPECT_EQ(Driver().Click(CDPoint(1, 1)), 0u);
    }
}

TEST_F(HostCommandDriverTest, StartingACommandEndsTheRunningOneFromOutside)
{
    ProbeRecord first;
    Driver().Start(new ProbeCommand(first, 1));
    StartProbe(1);
    EXPECT_EQ(first.calls, (Calls{"choice", "end"}));
    EXPECT_TRUE(first.destroyed);
    EXPECT_FALSE(m_record.destroyed);
    EXPECT_EQ(View()->m_strLastCommand, "試験");
    EXPECT_FALSE(Driver().Start(static_cast<CComBase*>(nullptr)));
}

TEST_F(HostCommandDriverTest, TheDriverEndsItsCommandWhenItGoesAway)
{
    StartProbe(1);
    m_driver.reset();
    EXPECT_TRUE(m_record.destroyed);
    EXPECT_EQ(m_record.calls, (Calls{"choice", "end"}));
    EXPECT_EQ(MainFrame()->m_pCommandDriver, nullptr);
    // The end message after that reaches no driver and does nothing.
    MainFrame()->SendMessage(WM_CAD_END_COMMAND, 0, 0);
}

TEST_F(HostCommandDriverTest, UnknownCommandNamesStartNothing)
{
    EXPECT_EQ(FindHostCommand("CCom999"), nullptr);
    EXPECT_EQ(FindHostCommand(nullptr), nullptr);
    EXPECT_FALSE(Driver().Start("CCom999"));
    EXPECT_EQ(Driver().Command(), nullptr);
}

// The command menu: popup 1 for point input, popup 2 for the selection, by the ids the libraries gray,
// remove and relabel.
TEST_F(HostCommandDriverTest, TheHostHoldsTheCommandMenuTemplatesAndGuideTexts)
{
    CMenu menu;
    ASSERT_TRUE(menu.LoadMenu(IDR_CAD_COMMAND_MENU));
    const auto ids = [&menu](int popup) {
        std::vector<UINT> found;
        CMenu* sub = menu.GetSubMenu(popup);
        for (int i = 0; sub && i < sub->GetMenuItemCount(); ++i) {
            if (sub->GetMenuItemID(i) != 0)   // separators
                found.push_back(sub->GetMenuItemID(i));
        }
        return found;
    };
    EXPECT_EQ(ids(kCommandMenuInputPopup), (std::vector<UINT>{ID_CAD_FINISH, ID_CAD_BACK_POINT}));
    EXPECT_EQ(ids(kCommandMenuSelectPopup),
              (std::vector<UINT>{ID_CAD_REPEAT_COMMAND, ID_CAD_FINISH, ID_CAD_CLEAR_SELECTION, 32856, 32857, 32859}));
    CString text;
    EXPECT_TRUE(text.LoadString(33102));
    EXPECT_FALSE(text.IsEmpty());
    EXPECT_TRUE(text.LoadString(33155));
    EXPECT_TRUE(FindDialogTemplate(IDD_CAD_LOADPART) != nullptr);
    EXPECT_TRUE(FindDialogTemplate(IDD_HOST_PARALLEL) != nullptr);
    EXPECT_TRUE(text.LoadString(IDS_HOST_FRAME_PROGRESS));
    EXPECT_FALSE(text.IsEmpty());
}

} // namespace
