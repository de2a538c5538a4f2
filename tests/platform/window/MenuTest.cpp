// Menus: building and loading, item state, removal and deletion of popups, strings, and TrackPopupMenu
// answered from the script.
#include "platform/window/Menu.h"
#include "platform/window/Resources.h"
#include "platform/window/Window.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Exercises the menu layer with one two-popup menu that most tests load from the program's
// resource module. The fixture registers that resource and empties the script of popup answers and
// the log of popup calls around each test, because all three are shared state that outlives a
// test. A test then loads or builds a CMenu, changes it by command id or by position, and reads
// the outcome back through the queries. For tracking, an owner window joins in: its handlers see
// the popup open and receive the chosen command.
constexpr UINT kContextMenu = 64167;

// The shape of the host's context menu: two popups, the point-input one with finish and back items.
MenuResource ContextMenuResource()
{
    MenuResourceItem input;
    input.text = "入力";
    input.flags = MF_POPUP;
    // An item is its id, text, flags and children. The grayed third item matters to the tests: it
    // gives a state to read back and a choice that must be refused.
    input.children = {{32853, "確定", MF_STRING, {}}, {0, "", MF_SEPARATOR, {}}, {32858, "一点戻る", MF_GRAYED, {}},
                      {32902, "コマンド繰返し", MF_STRING, {}}};
    MenuResourceItem select;
    select.text = "選択";
    select.flags = MF_POPUP;
    select.children = {{32855, "選択解除", MF_STRING, {}}};
    MenuResource menu;
    menu.items = {input, select};
    return menu;
}

class MenuTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        AfxGetResourceModule(AfxGetInstanceHandle())->AddMenu(kContextMenu, ContextMenuResource());
        ClearTrackPopupMenuScript();
        ClearPopupMenuLog();
    }
    void TearDown() override
    {
        AfxGetResourceModule(AfxGetInstanceHandle())->RemoveMenu(kContextMenu);
        ClearTrackPopupMenuScript();
        ClearPopupMenuLog();
    }
};

TEST_F(MenuTest, ALoadedMenuHasItsPopupsAndItems)
{
    CMenu menu;
    ASSERT_TRUE(menu.LoadMenu(kContextMenu));
    EXPECT_EQ(menu.GetMenuItemCount(), 2);
    EXPECT_EQ(menu.GetMenuItemID(0), (UINT)-1);   // a popup
    CMenu* input = menu.GetSubMenu(0);
    ASSERT_NE(input, nullptr);
    EXPECT_EQ(input, menu.GetSubMenu(0));          // one object per handle
    EXPECT_EQ(input->GetMenuItemCount(), 4);
    EXPECT_EQ(input->GetMenuItemID(0), 32853u);
    EXPECT_EQ(input->GetMenuItemID(1), 0u);        // separator
    EXPECT_EQ(input->GetMenuItemID(4), (UINT)-1);  // outside
    EXPECT_EQ(input->GetMenuItemID(-1), (UINT)-1);
    EXPECT_EQ(menu.GetSubMenu(2), nullptr);
    EXPECT_EQ(input->GetSubMenu(0), nullptr);      // not a popup

    CString text;
    // The length counts bytes, not characters: four characters of two bytes each in Shift-JIS give
    // 8.
    EXPECT_EQ(menu.GetMenuString(32858, text, MF_BYCOMMAND), 8);   // found inside the popup
    EXPECT_EQ(text, "一点戻る");
    EXPECT_EQ(menu.GetMenuState(32858, MF_BYCOMMAND), (UINT)MF_GRAYED);
    // For a popup the state holds the flags in the low byte and the number of items in the high
    // byte, so four items give 4 << 8, or 0x400, joined with MF_POPUP.
    EXPECT_EQ(menu.GetMenuState(0, MF_BYPOSITION), (UINT)(MF_POPUP | (4 << 8)));
    EXPECT_EQ(menu.GetMenuState(12345, MF_BYCOMMAND), (UINT)-1);
    EXPECT_FALSE(CMenu().LoadMenu(64999));
}

TEST_F(MenuTest, EnableAndCheckReturnThePreviousState)
{
    CMenu menu;
    ASSERT_TRUE(menu.LoadMenu(kContextMenu));
    // Each call returns the state before it, so the second call sees the MF_ENABLED left by the
    // first. MF_ENABLED is 0, which is why an unknown id has to answer -1 instead.
    EXPECT_EQ(menu.EnableMenuItem(32858, MF_BYCOMMAND | MF_ENABLED), (UINT)MF_GRAYED);
    EXPECT_EQ(menu.EnableMenuItem(32858, MF_BYCOMMAND | MF_GRAYED), (UINT)MF_ENABLED);
    EXPECT_EQ(menu.EnableMenuItem(99999, MF_BYCOMMAND | MF_GRAYED), (UINT)-1);
    EXPECT_EQ(menu.CheckMenuItem(32902, MF_BYCOMMAND | MF_CHECKED), (UINT)MF_UNCHECKED);
    EXPECT_EQ(menu.CheckMenuItem(32902, MF_BYCOMMAND | MF_UNCHECKED), (UINT)MF_CHECKED);
    // A position counts within the menu it is called on, so 0 is item 32853 of the popup. The next
    // line finds the same item by its id from the top menu.
    EXPECT_EQ(menu.GetSubMenu(0)->EnableMenuItem(0, MF_BYPOSITION | MF_DISABLED), (UINT)MF_ENABLED);
    EXPECT_EQ(menu.GetMenuState(32853, MF_BYCOMMAND), (UINT)MF_DISABLED);
}

TEST_F(MenuTest, EditingItems)
{
    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    ASSERT_TRUE(menu.AppendMenu(MF_STRING, 100, "one"));
    ASSERT_TRUE(menu.AppendMenu(MF_SEPARATOR));
    ASSERT_TRUE(menu.AppendMenu(MF_STRING | MF_CHECKED, 300, "three"));
    // By command, the new item goes in front of the item with the given id, so 200 lands between
    // the separator and 300.
    ASSERT_TRUE(menu.InsertMenu(300, MF_BYCOMMAND | MF_STRING, 200, "two"));
    ASSERT_TRUE(menu.InsertMenu(0, MF_BYPOSITION | MF_STRING, 50, "zero"));
    ASSERT_TRUE(menu.InsertMenu(999, MF_BYPOSITION | MF_STRING, 400, "last"));   // past the end: appended
    // An unknown id is refused, unlike a position past the end, which appends.
    EXPECT_FALSE(menu.InsertMenu(12345, MF_BYCOMMAND | MF_STRING, 1, "x"));
    std::vector<UINT> ids;
    for (int i = 0; i < menu.GetMenuItemCount(); ++i)
        ids.push_back(menu.GetMenuItemID(i));
    EXPECT_EQ(ids, (std::vector<UINT>{50, 100, 0, 200, 300, 400}));

    ASSERT_TRUE(menu.ModifyMenu(200, MF_BYCOMMAND | MF_STRING, 201, "TWO"));
    char buffer[3];
    // Three bytes hold two characters and the terminator, so "TWO" is cut to "TW" and 2 is
    // returned. Without a buffer the call gives the full length, 3.
    EXPECT_EQ(menu.GetMenuString(201, buffer, sizeof(buffer), MF_BYCOMMAND), 2);
    EXPECT_STREQ(buffer, "TW");
    EXPECT_EQ(menu.GetMenuString(201, nullptr, 0, MF_BYCOMMAND), 3);
    // The ids are now 50, 100, 0, 201, 300, 400. Position 2 is the separator, and once 50 is
    // deleted as well four items remain.
    EXPECT_TRUE(menu.RemoveMenu(2, MF_BYPOSITION));
    EXPECT_TRUE(menu.DeleteMenu(50, MF_BYCOMMAND));
    EXPECT_FALSE(menu.DeleteMenu(50, MF_BYCOMMAND));
    EXPECT_EQ(menu.GetMenuItemCount(), 4);
    // Marking 201 clears the marks of the other items from 100 to 400, so 300, which was appended
    // checked, reads 0 afterwards.
    EXPECT_TRUE(menu.CheckMenuRadioItem(100, 400, 201, MF_BYCOMMAND));
    EXPECT_EQ(menu.GetMenuState(201, MF_BYCOMMAND), (UINT)MF_CHECKED);
    EXPECT_EQ(menu.GetMenuState(300, MF_BYCOMMAND), 0u);
    // With MF_POPUP the id argument is a menu handle, and a value that names no menu is refused.
    EXPECT_FALSE(menu.AppendMenu(MF_POPUP, (UINT_PTR)0x5555, "bad popup"));
}

TEST_F(MenuTest, RemovedPopupsLiveOnAndDeletedOnesAreDestroyed)
{
    CMenu menu;
    ASSERT_TRUE(menu.LoadMenu(kContextMenu));
    // Both handles are taken before the edits, because removing the first popup moves the second
    // one to position 0.
    HMENU input = menu.GetSubMenu(0)->m_hMenu;
    HMENU select = menu.GetSubMenu(1)->m_hMenu;
    ASSERT_TRUE(menu.RemoveMenu(0, MF_BYPOSITION));
    EXPECT_TRUE(IsMenu(input));
    ASSERT_TRUE(menu.DeleteMenu(0, MF_BYPOSITION));
    EXPECT_FALSE(IsMenu(select));
    EXPECT_EQ(CMenu::FromHandle(select), nullptr);
    // RemoveMenu only took the popup out of its parent, so it has to be destroyed separately. The
    // second call fails because the handle is no longer a menu.
    EXPECT_TRUE(DestroyMenu(input));
    EXPECT_FALSE(DestroyMenu(input));

    HMENU handle;
    {
        CMenu scoped;
        ASSERT_TRUE(scoped.LoadMenu(kContextMenu));
        handle = scoped.m_hMenu;
    }
    EXPECT_FALSE(IsMenu(handle));   // the object took its menu with it

    CMenu kept;
    ASSERT_TRUE(kept.CreatePopupMenu());
    // Detach gives up ownership, so the menu is not destroyed with this object; the one it is
    // attached to next takes it over.
    handle = kept.Detach();
    EXPECT_TRUE(IsMenu(handle));
    CMenu other;
    ASSERT_TRUE(other.Attach(handle));
    EXPECT_EQ(CMenu::FromHandle(handle), &other);
}

// A window that grays the finish item when the menu opens and records its commands.
class MenuOwner : public CWnd {
public:
    std::vector<UINT> commands;
    bool grayFinish = false;
    void OnInitMenuPopup(CMenu* pPopupMenu, UINT, BOOL) override
    {
        if (grayFinish && pPopupMenu)
            pPopupMenu->EnableMenuItem(32853, MF_BYCOMMAND | MF_GRAYED);
    }
    BOOL OnCommand(WPARAM wParam, LPARAM) override
    {
        // The low word of WM_COMMAND's wParam is the command id.
        commands.push_back(LOWORD(wParam));
        return TRUE;
    }
};

TEST_F(MenuTest, TrackPopupMenuTakesTheScriptedChoice)
{
    MenuOwner owner;
    ASSERT_TRUE(owner.CreateEx(0, "Top", "", WS_OVERLAPPEDWINDOW, 0, 0, 10, 10, nullptr, nullptr));
    CMenu menu;
    ASSERT_TRUE(menu.LoadMenu(kContextMenu));
    CMenu* input = menu.GetSubMenu(0);

    // The answer must be queued before the call, which takes it from the script.
    PushTrackPopupMenuAnswer(32853);
    EXPECT_EQ(input->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD, 5, 6, &owner), 32853);
    EXPECT_TRUE(owner.commands.empty());   // returned, not sent

    PushTrackPopupMenuAnswer(32902);
    // Without TPM_RETURNCMD the result only tells success, and the command has reached the owner
    // by the time the call returns.
    EXPECT_TRUE(input->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, 5, 6, &owner));
    EXPECT_EQ(owner.commands, (std::vector<UINT>{32902}));

    // A grayed item cannot be chosen; neither can one the menu does not have.
    PushTrackPopupMenuAnswer(32858);
    EXPECT_EQ(input->TrackPopupMenu(TPM_RETURNCMD, 0, 0, &owner), 0);
    PushTrackPopupMenuAnswer(32855);
    // Item 32855 belongs to the other popup, so it is out of reach while only this one is tracked.
    EXPECT_EQ(input->TrackPopupMenu(TPM_RETURNCMD, 0, 0, &owner), 0);
    // The owner's WM_INITMENUPOPUP comes before the choice.
    owner.grayFinish = true;
    PushTrackPopupMenuAnswer(32853);
    EXPECT_EQ(input->TrackPopupMenu(TPM_RETURNCMD, 0, 0, &owner), 0);
    // No answer: dismissed.
    EXPECT_EQ(menu.TrackPopupMenu(TPM_RETURNCMD, 0, 0, &owner), 0);
    // The whole menu reaches items inside its popups.
    PushTrackPopupMenuAnswer(32855);
    EXPECT_EQ(menu.TrackPopupMenu(TPM_RETURNCMD, 0, 0, &owner), 32855);
    EXPECT_FALSE(menu.TrackPopupMenu(0, 0, 0, nullptr));

    const std::vector<PopupMenuRecord>& log = GetPopupMenuLog();
    // Seven calls had an owner and are logged, even those that ended without a choice, which
    // record 0. The call without an owner leaves no record.
    ASSERT_EQ(log.size(), 7u);
    EXPECT_EQ(log[0].menu, input->m_hMenu);
    EXPECT_EQ(log[0].x, 5);
    EXPECT_EQ(log[0].owner, owner.m_hWnd);
    EXPECT_EQ(log[0].chosen, 32853u);
    EXPECT_EQ(log[2].chosen, 0u);
}

TEST_F(MenuTest, AWindowKeepsItsMenuAndDestroysItWithItself)
{
    CWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, "Top", "", WS_OVERLAPPEDWINDOW, 0, 0, 10, 10, nullptr, nullptr));
    CMenu* bar = new CMenu;
    ASSERT_TRUE(bar->LoadMenu(kContextMenu));
    // The handle is released first so that deleting the object leaves the menu alive for the
    // window.
    HMENU handle = bar->Detach();
    delete bar;
    CMenu attached;
    attached.Attach(handle);
    ASSERT_TRUE(wnd.SetMenu(&attached));
    EXPECT_EQ(wnd.GetMenu(), &attached);
    attached.Detach();
    EXPECT_NE(wnd.GetMenu(), nullptr);   // the layer's object now
    wnd.DestroyWindow();
    EXPECT_FALSE(IsMenu(handle));
}

}  // namespace
