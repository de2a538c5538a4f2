// The context menu every command inherits: which popup shows, and which of its items are removed,
// grayed or relabelled by the input state, the host's menu state, the selection and the last command.
#include "commandbase/ComBase.h"

#include "core/document/ObjManage.h"
#include "core/entities/Line.h"
#include "core/hostlink/HostProtocol.h"
#include "platform/window/Menu.h"
#include "tests/support/HostFixture.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace {

// How an item looks when the popup opens: 'x' absent, 'g' grayed, 'e' enabled.
struct ItemLook {
    char look = 'x';
    CString text;
};

// The popup's owner: it notes the items as the popup opens and the command chosen from it.
class PopupOwner : public CWnd {
public:
    std::map<UINT, ItemLook> items;
    std::vector<UINT> commands;

    void OnInitMenuPopup(CMenu* popup, UINT, BOOL) override
    {
        items.clear();
        for (int i = 0; popup && i < popup->GetMenuItemCount(); ++i) {
            UINT id = popup->GetMenuItemID(i);
            if (id == 0 || id == (UINT)-1)
                continue;
            ItemLook& item = items[id];
            item.look = (popup->GetMenuState(id, MF_BYCOMMAND) & MF_GRAYED) ? 'g' : 'e';
            popup->GetMenuString(id, item.text, MF_BYCOMMAND);
        }
    }
    BOOL OnCommand(WPARAM wParam, LPARAM) override
    {
        commands.push_back(LOWORD(wParam));
        return TRUE;
    }
    char Look(UINT id) const
    {
        auto found = items.find(id);
        return found == items.end() ? 'x' : found->second.look;
    }
};

// A command whose back-step availability the test sets.
class MenuCommand : public CComBase {
public:
    int enBack = 0;
    int GetEnBack() override { return enBack; }
};

class ComBaseMenuTest : public HostFixture {
protected:
    void SetUp() override
    {
        HostFixture::SetUp();
        ASSERT_TRUE(m_owner.CreateEx(0, "Top", "", WS_OVERLAPPEDWINDOW, 0, 0, 10, 10, nullptr, nullptr));
        ClearTrackPopupMenuScript();
        ClearPopupMenuLog();
    }
    void TearDown() override
    {
        ClearTrackPopupMenuScript();
        ClearPopupMenuLog();
        m_owner.DestroyWindow();
    }
    // One selected polyline in the document.
    void SelectSomething()
    {
        auto* line = new CLine;
        line->AddPt(new CDPoint(0, 0));
        line->AddPt(new CDPoint(10, 0));
        Document()->m_pManage->AddTail(line, 0);
        line->SetSnap(1);
    }

    PopupOwner m_owner;
};

TEST_F(ComBaseMenuTest, TheInputPopupGraysFinishAndBackByTheCommandsState)
{
    struct Case {
        int enough;
        int back;
        char finish;
        char backItem;
    };
    const Case cases[] = {{0, 0, 'g', 'g'}, {1, 0, 'e', 'g'}, {0, 1, 'g', 'e'}, {1, 1, 'e', 'e'}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "enough " << c.enough << " back " << c.back);
        MenuCommand command;
        command.m_bEnough = c.enough;
        command.enBack = c.back;
        command.OnContextMenu(&m_owner, CPoint(40, 50));
        EXPECT_EQ(m_owner.Look(ID_CAD_FINISH), c.finish);
        EXPECT_EQ(m_owner.Look(ID_CAD_BACK_POINT), c.backItem);
        EXPECT_EQ(m_owner.Look(ID_CAD_REPEAT_COMMAND), 'x');   // popup 1, not the selection popup
    }
    const std::vector<PopupMenuRecord>& shown = GetPopupMenuLog();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown[0].x, 40);
    EXPECT_EQ(shown[0].y, 50);
    EXPECT_EQ(shown[0].owner, m_owner.m_hWnd);
    EXPECT_TRUE(shown[0].flags & TPM_RIGHTBUTTON);
}

TEST_F(ComBaseMenuTest, TheSelectionPopupFollowsMenuStateSelectionAndLastCommand)
{
    struct Case {
        int menuState;
        bool selected;
        const char* lastCommand;   // null: the view has none
        // 32902 repeat, 32853 finish, 32855 clear selection, 32856, 32857, 32859
        const char* looks;
        const char* repeatLabel;   // when the repeat item is there
    };
    const Case cases[] = {
        {0, true, "閉じ連続線", "exeege", "ﾘﾋﾟｰﾄ...閉じ連続線\tCtrl+R"},
        {0, true, nullptr, "gxeege", "ﾘﾋﾟｰﾄ\tCtrl+R"},
        {0, false, "円", "exgggg", "ﾘﾋﾟｰﾄ...円\tCtrl+R"},
        {1, false, "円", "xgggeg", nullptr},
        {1, true, nullptr, "xeegee", nullptr},
        {2, true, "円", "xeeeee", nullptr},
        {2, false, nullptr, "xgggeg", nullptr},
    };
    const UINT ids[] = {ID_CAD_REPEAT_COMMAND, ID_CAD_FINISH,         ID_CAD_CLEAR_SELECTION,
                        ID_CAD_SELECT_ITEM_56, ID_CAD_SELECT_ITEM_57, ID_CAD_SELECT_ITEM_59};
    bool selectedNow = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "state " << c.menuState << " selected " << c.selected << " last "
                                        << (c.lastCommand ? c.lastCommand : "none"));
        if (c.selected != selectedNow) {
            if (c.selected)
                SelectSomething();
            else
                Document()->m_pManage->ResetSnapAll(0);
            selectedNow = c.selected;
        }
        View()->m_nMenuState = c.menuState;
        View()->m_strLastCommand = c.lastCommand ? c.lastCommand : "";
        MenuCommand command;
        command.m_bInputPhase = 0;
        command.OnContextMenu(&m_owner, CPoint(1, 2));
        CString seen;
        for (UINT id : ids)
            seen += m_owner.Look(id);
        EXPECT_EQ(seen, c.looks);
        if (c.repeatLabel != nullptr) {
            EXPECT_EQ(m_owner.items[ID_CAD_REPEAT_COMMAND].text, c.repeatLabel);
        }
        EXPECT_EQ(m_owner.Look(ID_CAD_BACK_POINT), 'x');   // not the input popup
    }
}

// The chosen item goes to the owner as a command; the command itself does nothing with it.
TEST_F(ComBaseMenuTest, TheChosenItemGoesToTheOwner)
{
    MenuCommand command;
    command.SetEnough();
    PushTrackPopupMenuAnswer(ID_CAD_FINISH);
    command.OnContextMenu(&m_owner, CPoint(0, 0));
    EXPECT_EQ(m_owner.commands, (std::vector<UINT>{ID_CAD_FINISH}));
    EXPECT_EQ(command.GetEnough(), 1);
}

} // namespace
