// The controls: their standard messages (through the wrappers and SendMessage alike), a user's actions
// with the notifications they send to the parent, owner drawing, and the control bars.
#include "platform/controls/Controls.h"

#include "platform/dialogs/DialogDriver.h"
#include "platform/window/Resources.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// A parent window that records the notifications its controls send and can refuse WM_NOTIFY changes.
class CTestParent : public CWnd {
public:
    // One notification in a form the tests can compare whole. Commands and WM_NOTIFY leave
    // position at 0, only scroll messages fill it. The defaulted equality compares the four
    // fields, so a vector of notes checks order, sender and code together.
    struct Note {
        UINT message;
        int id;
        int code;
        int position;
        bool operator==(const Note&) const = default;
    };
    std::vector<Note> notes;
    // The result handed back for WM_NOTIFY, except for NM_CLICK. With 1 the parent refuses a
    // change that the control asks about beforehand: a spin step, a tab switch, a list view item
    // change. Tests set it back to 0 before they expect changes to succeed.
    LRESULT notifyAnswer = 0;
    std::vector<NMUPDOWN> deltas;
    std::vector<NMLISTVIEW> listChanges;

    // The low word of wParam is the control's ID and the high word the notification code. The cast
    // through SHORT keeps the sign of negative codes. The base class still gets the message after
    // it has been noted.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        notes.push_back({WM_COMMAND, LOWORD(wParam), (int)(SHORT)HIWORD(wParam), 0});
        return CWnd::OnCommand(wParam, lParam);
    }
    BOOL OnNotify(WPARAM, LPARAM lParam, LRESULT* pResult) override
    {
        const NMHDR* header = reinterpret_cast<const NMHDR*>(lParam);
        notes.push_back({WM_NOTIFY, (int)header->idFrom, (int)header->code, 0});
        // lParam points to a structure that belongs to the sender, so the details are copied while
        // the call is running. The header is the first member of both structures, which is what
        // makes the casts possible once the code is known.
        if (header->code == UDN_DELTAPOS)
            deltas.push_back(*reinterpret_cast<const NMUPDOWN*>(lParam));
        if (header->code == LVN_ITEMCHANGED)
            listChanges.push_back(*reinterpret_cast<const NMLISTVIEW*>(lParam));
        *pResult = header->code == (UINT)NM_CLICK ? 0 : notifyAnswer;
        // TRUE says the notification was handled, so the value in pResult is what the control
        // receives.
        return TRUE;
    }
    void OnHScroll(UINT code, UINT position, CScrollBar* bar) override { RecordScroll(WM_HSCROLL, code, position, bar); }
    void OnVScroll(UINT code, UINT position, CScrollBar* bar) override { RecordScroll(WM_VSCROLL, code, position, bar); }

    // Hands over the notes so far and leaves the list empty, so the next call gives only what was
    // sent in between. Tests call it after creating a control to drop any notes from the setup. It
    // does not touch deltas or listChanges.
    std::vector<Note> Take()
    {
        std::vector<Note> taken;
        taken.swap(notes);
        return taken;
    }

private:
    // Spins and sliders arrive here as well as real scroll bars, so bar is used only as a CWnd to
    // ask for its ID. Without a sending control the ID is noted as 0. The position goes through
    // SHORT so that a negative one keeps its sign.
    void RecordScroll(UINT message, UINT code, UINT position, CScrollBar* bar)
    {
        notes.push_back({message, bar ? ((CWnd*)bar)->GetDlgCtrlID() : 0, (int)code, (int)(SHORT)position});
    }
};

class ControlTest : public ::testing::Test {
protected:
    // Controls need a living parent window. A failed ASSERT here makes googletest skip the test
    // body. The height of 400 is relied on by the status bar test, which expects the bar to end at
    // exactly that line.
    void SetUp() override
    {
        ASSERT_TRUE(parent.CreateEx(0, "TestParent", "parent", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 600, 400,
                                    nullptr, nullptr));
    }
    // Finds the class object behind a wrapper through its window handle. Its User... methods act
    // as the user would, with notifications and refusals, while the wrapper's own methods act as
    // the program.
    CControlWindow* ClassOf(CWnd& control) { return CControlWindow::FromHandle(control.m_hWnd); }

    // As a member of the fixture it outlives the controls that are locals of a test body, so they
    // are destroyed while their parent still exists.
    CTestParent parent;
    const CRect rect{10, 10, 210, 160};
};

// ---- Combo and list boxes ---------------------------------------------------------------------------

enum class ListKind { Combo, List };

// Runs the same searches on a combo box and on a list box. Only the control chosen by the
// parameter gets a window; the other member stays an empty wrapper, so tests must go through Add,
// Find and FindExact and not use the members directly.
class ListSearchTest : public ControlTest, public ::testing::WithParamInterface<ListKind> {
protected:
    void SetUp() override
    {
        // The parent window is made by the base SetUp, so this call has to come before either
        // control is created.
        ControlTest::SetUp();
        if (GetParam() == ListKind::Combo)
            ASSERT_TRUE(combo.Create(WS_VISIBLE | CBS_DROPDOWN, rect, &parent, 100));
        else
            ASSERT_TRUE(list.Create(WS_VISIBLE | LBS_NOTIFY, rect, &parent, 100));
    }
    int Add(const char* text) { return GetParam() == ListKind::Combo ? combo.AddString(text) : list.AddString(text); }
    int Find(int start, const char* text)
    {
        return GetParam() == ListKind::Combo ? combo.FindString(start, text) : list.FindString(start, text);
    }
    int FindExact(int start, const char* text)
    {
        return GetParam() == ListKind::Combo ? combo.FindStringExact(start, text) : list.FindStringExact(start, text);
    }
    CComboBox combo;
    CListBox list;
};

// The search begins at the item after start, and -1 begins it at the first item. found is the
// expected index, -1 when nothing matches.
struct SearchCase {
    int start;
    const char* text;
    bool exact;
    int found;
};

TEST_P(ListSearchTest, PrefixAndExactSearchesWrapRound)
{
    // The expected indexes below depend on this order: 0 to 4 are the Japanese items, 5 is "/2", 6
    // is "/4", 7 is "Alpha" and 8 is "ア". Both controls are created without a sort style, so the
    // order stays.
    for (const char* item : {"端点＋交点", "端点", "交点", "線上 ﾌﾘｰ", "垂直", "/2", "/4", "Alpha", "ア"})
        Add(item);
    // From 5, "/" is first looked for at 6 and found there; from 6 the search passes 7 and 8,
    // starts again at 0 and ends at 5. The start itself is tried last, so an exact "端点" from 1
    // finds 1 again. Starts outside the list, 99 and -5, act like -1. An empty prefix matches the
    // very next item.
    const SearchCase cases[] = {
        {0, "/", false, 5},    {5, "/", false, 6},      {6, "/", false, 5},       {-1, "端点", false, 0},
        {0, "端点", false, 1}, {1, "端点", false, 0},   {-1, "x", false, -1},     {99, "交", false, 2},
        {-5, "交", false, 2},  {-1, "alp", false, 7},   {-1, "ALPHA", true, 7},   {-1, "端点", true, 1},
        {1, "端点", true, 1},  {-1, "端", true, -1},    {-1, "", false, 0},       {3, "", false, 4},
        // "ャ" (0x83 0x61) differs from "ア" (0x83 0x41) only in a trail byte that looks like a letter.
        {-1, "ャ", false, -1}, {-1, "ャ", true, -1},   {-1, "ア", true, 8},
    };
    for (const SearchCase& search : cases) {
        int found = search.exact ? FindExact(search.start, search.text) : Find(search.start, search.text);
        EXPECT_EQ(found, search.found) << search.start << " " << search.text << (search.exact ? " exact" : "");
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, ListSearchTest, ::testing::Values(ListKind::Combo, ListKind::List));

// Each returned index is the place at the time of insertion: "b" goes to 0, "A" before it to 0,
// "c" to the end at 2, and "a" behind its equal "A" to 1. The list ends as A, a, b, c.
TEST_F(ControlTest, SortedListsInsertInCaseFoldedOrder)
{
    CComboBox combo;
    ASSERT_TRUE(combo.Create(WS_VISIBLE | CBS_DROPDOWNLIST | CBS_SORT, rect, &parent, 100));
    CListBox list;
    ASSERT_TRUE(list.Create(WS_VISIBLE | LBS_SORT, rect, &parent, 101));
    std::vector<int> comboIndexes, listIndexes;
    for (const char* item : {"b", "A", "c", "a"}) {
        comboIndexes.push_back(combo.AddString(item));
        listIndexes.push_back(list.AddString(item));
    }
    EXPECT_EQ(comboIndexes, (std::vector<int>{0, 0, 2, 1}));
    EXPECT_EQ(listIndexes, comboIndexes);
    CString text;
    combo.GetLBText(1, text);
    EXPECT_EQ(text, "a");
    // InsertString never sorts.
    EXPECT_EQ(combo.InsertString(0, "z"), 0);
    // There are five items after "z" went in, so position 9 lies past the end and the insertion is
    // refused instead of being moved to the end.
    EXPECT_EQ(combo.InsertString(9, "y"), CB_ERR);
}

// The selection belongs to the item, not to the index: "c" goes from 2 to 3 when "z" is put before
// it and back to 2 when "z" is deleted. Deleting "c" itself leaves no selection.
TEST_F(ControlTest, ComboSelectionFollowsInsertionsAndDeletions)
{
    CComboBox combo;
    ASSERT_TRUE(combo.Create(WS_VISIBLE | CBS_DROPDOWNLIST, rect, &parent, 100));
    for (const char* item : {"a", "b", "c", "d"})
        combo.AddString(item);
    EXPECT_EQ(combo.GetCurSel(), CB_ERR);
    EXPECT_EQ(combo.SetCurSel(2), 2);
    combo.InsertString(0, "z");
    EXPECT_EQ(combo.GetCurSel(), 3);
    // DeleteString returns how many items remain, here four of five, and not the index.
    EXPECT_EQ(combo.DeleteString(0), 4);
    EXPECT_EQ(combo.GetCurSel(), 2);
    CString shown;
    combo.GetWindowText(shown);
    EXPECT_EQ(shown, "c");
    EXPECT_EQ(combo.DeleteString(2), 3);
    EXPECT_EQ(combo.GetCurSel(), CB_ERR);
    EXPECT_EQ(combo.DeleteString(7), CB_ERR);
    // An index outside the list is answered with CB_ERR, the same value that GetCurSel gives for
    // no selection.
    EXPECT_EQ(combo.SetCurSel(7), CB_ERR);
    EXPECT_EQ(combo.GetCurSel(), CB_ERR);
    EXPECT_TRUE(parent.notes.empty());    // programs' changes send no notification
}

// This style has no edit field, so its text can only be that of an item. "1:250" selects item 1,
// while "1:500" is no item and leaves the selection alone. For the same reason UserType fails and
// GetEditSel answers CB_ERR.
TEST_F(ControlTest, DropDownListTakesTextOnlyAsAnItem)
{
    CComboBox combo;
    ASSERT_TRUE(combo.Create(WS_VISIBLE | CBS_DROPDOWNLIST, rect, &parent, 100));
    combo.AddString("1:100");
    combo.AddString("1:250");
    combo.SetWindowText("1:250");
    EXPECT_EQ(combo.GetCurSel(), 1);
    combo.SetWindowText("1:500");
    EXPECT_EQ(combo.GetCurSel(), 1);
    // SelectString searches by prefix, so "1:1" finds "1:100". A failed search returns CB_ERR and
    // keeps the earlier selection, as the next two lines check.
    EXPECT_EQ(combo.SelectString(-1, "1:1"), 0);
    EXPECT_EQ(combo.SelectString(-1, "9"), CB_ERR);
    EXPECT_EQ(combo.GetCurSel(), 0);
    EXPECT_FALSE(ClassOf(combo)->UserType("1:300"));
    EXPECT_EQ(combo.GetEditSel(), (DWORD)CB_ERR);
}

TEST_F(ControlTest, TypingIntoAnEditableComboSelectsThePrefixMatch)
{
    CComboBox combo;
    ASSERT_TRUE(combo.Create(WS_VISIBLE | CBS_DROPDOWN, rect, &parent, 100));
    for (const char* item : {"端点＋交点", "端点", "/2"})
        combo.AddString(item);
    // The limit cuts what the user types: of "2.5mm" the first four characters stay. It does not
    // stop "/345", which is exactly four long but matches no item and so clears the selection.
    combo.LimitText(4);
    ASSERT_TRUE(ClassOf(combo)->UserType("/2"));
    EXPECT_EQ(combo.GetCurSel(), 2);
    ASSERT_TRUE(ClassOf(combo)->UserType("/345"));
    EXPECT_EQ(combo.GetCurSel(), CB_ERR);
    ASSERT_TRUE(ClassOf(combo)->UserType("2.5mm"));
    CString typed;
    combo.GetWindowText(typed);
    EXPECT_EQ(typed, "2.5m");
    // The focus is reported once, at the first typing. Each of the three inputs then gives an
    // update and a change, in this order. No CBN_SELCHANGE is sent although the typing moved the
    // selection.
    std::vector<CTestParent::Note> expected = {
        {WM_COMMAND, 100, CBN_SETFOCUS, 0},  {WM_COMMAND, 100, CBN_EDITUPDATE, 0}, {WM_COMMAND, 100, CBN_EDITCHANGE, 0},
        {WM_COMMAND, 100, CBN_EDITUPDATE, 0}, {WM_COMMAND, 100, CBN_EDITCHANGE, 0}, {WM_COMMAND, 100, CBN_EDITUPDATE, 0},
        {WM_COMMAND, 100, CBN_EDITCHANGE, 0},
    };
    EXPECT_EQ(parent.Take(), expected);
}

// An owner-drawn combo without CBS_HASSTRINGS does not read the string pointer but keeps its value
// as the item's data. The colours are passed that way, and the pointers must never be followed as
// text.
TEST_F(ControlTest, ComboWithoutStringsKeepsItemData)
{
    CComboBox combo;
    ASSERT_TRUE(combo.Create(WS_VISIBLE | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED, rect, &parent, 100));
    for (COLORREF colour : {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255), RGB(0, 255, 0)})
        combo.AddString(reinterpret_cast<LPCTSTR>((ULONG_PTR)colour));
    EXPECT_EQ(combo.GetItemData(1), (DWORD_PTR)RGB(0, 255, 0));
    // Searches compare the stored values here. Green is at 1 and again at 3, so a search from the
    // start finds 1 and one that begins after 1 finds 3.
    EXPECT_EQ(combo.FindStringExact(-1, reinterpret_cast<LPCTSTR>((ULONG_PTR)RGB(0, 255, 0))), 1);
    EXPECT_EQ(combo.FindString(1, reinterpret_cast<LPCTSTR>((ULONG_PTR)RGB(0, 255, 0))), 3);
    EXPECT_EQ(combo.GetLBTextLen(2), (int)sizeof(ULONG_PTR));
    ULONG_PTR data = 0;
    // The text of such an item is its data, so GetLBText writes sizeof(ULONG_PTR) bytes into the
    // buffer. That is why the address of a ULONG_PTR is passed and not a character array.
    EXPECT_EQ(combo.GetLBText(2, reinterpret_cast<LPTSTR>(&data)), (int)sizeof(ULONG_PTR));
    EXPECT_EQ(data, (ULONG_PTR)RGB(0, 0, 255));
    EXPECT_EQ(combo.SetItemData(9, 1), CB_ERR);
    EXPECT_EQ(combo.GetItemData(9), (DWORD_PTR)CB_ERR);
}

// An owner-drawn combo: its owner measures and draws each item, reflected to the wrapper.
class CSwatchCombo : public CComboBox {
public:
    // Copies of the structures, kept because the pointer is only good during the DrawItem call.
    // The hDC in a copy is no longer for drawing; the test only checks that one was given.
    std::vector<DRAWITEMSTRUCT> drawn;
    int measured = 0;
    void DrawItem(LPDRAWITEMSTRUCT draw) override { drawn.push_back(*draw); }
    // Gives each part 20 pixels. The count shows how often the combo asks, which for a fixed item
    // height does not depend on the number of items.
    void MeasureItem(LPMEASUREITEMSTRUCT measure) override
    {
        ++measured;
        measure->itemHeight = 20;
    }
};

// Checks what the owner gets in both states: closed, the combo draws only its selection field;
// dropped down, it draws the field and then the items.
TEST_F(ControlTest, OwnerDrawnComboDrawsThroughItsWrapper)
{
    CSwatchCombo combo;
    ASSERT_TRUE(combo.Create(WS_VISIBLE | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED, rect, &parent, 100));
    for (COLORREF colour : {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255)})
        combo.AddString(reinterpret_cast<LPCTSTR>((ULONG_PTR)colour));
    combo.SetCurSel(1);
    EXPECT_EQ(combo.GetItemHeight(0), 20);
    EXPECT_EQ(combo.measured, 2);     // the selection field and the list items, once
    combo.UpdateWindow();
    // The one drawing is that of the selection field. It carries the selected item's ID and data
    // and is marked with ODS_COMBOBOXEDIT, by which the owner can tell it from an item in the
    // list.
    ASSERT_EQ(combo.drawn.size(), 1u);
    EXPECT_EQ(combo.drawn[0].CtlType, (UINT)ODT_COMBOBOX);
    EXPECT_EQ(combo.drawn[0].itemID, 1u);
    EXPECT_EQ(combo.drawn[0].itemData, (ULONG_PTR)RGB(0, 255, 0));
    EXPECT_TRUE(combo.drawn[0].itemState & ODS_COMBOBOXEDIT);
    EXPECT_NE(combo.drawn[0].hDC, nullptr);

    // Emptied so that the indexes below count from the next painting.
    combo.drawn.clear();
    combo.ShowDropDown(TRUE);
    combo.UpdateWindow();
    // Four drawings: the field at index 0, then items 0, 1 and 2 at indexes 1 to 3. So drawn[2] is
    // the selected item 1, and drawn[3] is item 2, which begins where item 1 ends.
    ASSERT_EQ(combo.drawn.size(), 4u);
    EXPECT_EQ(combo.drawn[2].itemID, 1u);
    EXPECT_TRUE(combo.drawn[2].itemState & ODS_SELECTED);
    EXPECT_FALSE(combo.drawn[3].itemState & ODS_SELECTED);
    EXPECT_EQ(CRect(combo.drawn[3].rcItem).Height(), 20);
    EXPECT_EQ(combo.drawn[3].rcItem.top, combo.drawn[2].rcItem.bottom);
}

// A choice by the user opens the list, changes the selection and closes the list again. The parent
// hears of the change before the acceptance and the closing. Compare
// ComboSelectionFollowsInsertionsAndDeletions, where the program's SetCurSel sends nothing.
TEST_F(ControlTest, UserChoiceInAComboSendsTheDropDownSequence)
{
    CComboBox combo;
    ASSERT_TRUE(combo.Create(WS_VISIBLE | CBS_DROPDOWNLIST, rect, &parent, 100));
    combo.AddString("a");
    combo.AddString("b");
    ASSERT_TRUE(ClassOf(combo)->UserSelect(1, 0));
    EXPECT_EQ(combo.GetCurSel(), 1);
    std::vector<CTestParent::Note> expected = {
        {WM_COMMAND, 100, CBN_SETFOCUS, 0},  {WM_COMMAND, 100, CBN_DROPDOWN, 0}, {WM_COMMAND, 100, CBN_SELCHANGE, 0},
        {WM_COMMAND, 100, CBN_SELENDOK, 0}, {WM_COMMAND, 100, CBN_CLOSEUP, 0},
    };
    EXPECT_EQ(parent.Take(), expected);
    // With two items index 2 does not exist, and a disabled combo takes no input at all. Both are
    // refused and the selection stays at 1.
    EXPECT_FALSE(ClassOf(combo)->UserSelect(2, 0));
    combo.EnableWindow(FALSE);
    EXPECT_FALSE(ClassOf(combo)->UserSelect(0, 0));
    EXPECT_EQ(combo.GetCurSel(), 1);
}

// Follows one selection through the modifier keys. A plain click selects one item and sets the
// anchor, shift selects from the anchor to the clicked item, and control turns a single item over
// without touching the others.
TEST_F(ControlTest, ExtendedListBoxSelectsWithControlAndShift)
{
    CListBox list;
    ASSERT_TRUE(list.Create(WS_VISIBLE | LBS_EXTENDEDSEL | LBS_NOTIFY, rect, &parent, 100));
    for (const char* item : {"0", "1", "2", "3", "4"})
        list.AddString(item);
    CControlWindow* control = ClassOf(list);
    control->UserSelect(1, 0);
    control->UserSelect(3, MK_SHIFT);
    int selected[8] = {};
    ASSERT_EQ(list.GetSelCount(), 3);
    ASSERT_EQ(list.GetSelItems(8, selected), 3);
    EXPECT_EQ(std::vector<int>(selected, selected + 3), (std::vector<int>{1, 2, 3}));
    // Item 2 was selected, so control takes it out and leaves 1 and 3. The caret and the anchor
    // move to it all the same, and a later shift click would start from there.
    control->UserSelect(2, MK_CONTROL);
    EXPECT_EQ(list.GetSelCount(), 2);
    EXPECT_EQ(list.GetSel(2), 0);
    EXPECT_EQ(list.GetCaretIndex(), 2);
    EXPECT_EQ(list.GetAnchorIndex(), 2);
    control->UserSelect(4, 0);
    EXPECT_EQ(list.GetSelCount(), 1);
    EXPECT_EQ(list.SetCurSel(1), LB_ERR);      // single-selection message
    // A buffer with no room gets nothing, and the answer is 0 and not an error.
    EXPECT_EQ(list.GetSelItems(0, selected), 0);
    // With item 0 gone the selected item 4 becomes 3, and the caret moves along with it.
    list.DeleteString(0);
    EXPECT_EQ(list.GetSel(3), 1);
    EXPECT_EQ(list.GetCaretIndex(), 3);
    int changes = 0;
    for (const CTestParent::Note& note : parent.notes)
        changes += note.code == LBN_SELCHANGE;
    // One LBN_SELCHANGE for each of the four clicks. The refused SetCurSel and the deletion come
    // from the program and add none.
    EXPECT_EQ(changes, 4);
}

// Without LBS_NOTIFY the double click still selects the item, but the parent hears nothing, not
// even of the focus. With it a double click reports the focus, the new selection and the double
// click, in this order.
TEST_F(ControlTest, SingleListBoxNotifiesOnlyWithTheNotifyStyle)
{
    for (DWORD notify : {(DWORD)0, (DWORD)LBS_NOTIFY}) {
        CListBox list;
        ASSERT_TRUE(list.Create(WS_VISIBLE | notify, rect, &parent, 100));
        list.AddString("a");
        list.AddString("b");
        parent.Take();
        ASSERT_TRUE(ClassOf(list)->UserDoubleClick(1));
        EXPECT_EQ(list.GetCurSel(), 1);
        // SetSel and GetSelCount belong to lists with multiple selection; a single-selection list
        // answers both with LB_ERR.
        EXPECT_EQ(list.SetSel(0), LB_ERR);
        EXPECT_EQ(list.GetSelCount(), LB_ERR);
        std::vector<CTestParent::Note> expected;
        if (notify)
            expected = {{WM_COMMAND, 100, LBN_SETFOCUS, 0}, {WM_COMMAND, 100, LBN_SELCHANGE, 0}, {WM_COMMAND, 100, LBN_DBLCLK, 0}};
        EXPECT_EQ(parent.Take(), expected) << notify;
        // Both rounds use the same ID under the same parent, so the first list has to go before
        // the second is created.
        list.DestroyWindow();
    }
}

TEST_F(ControlTest, OwnerDrawnListBoxItemRectangles)
{
    struct CLineList : CListBox {
        std::vector<UINT> drawn;
        void MeasureItem(LPMEASUREITEMSTRUCT measure) override { measure->itemHeight = 20; }
        void DrawItem(LPDRAWITEMSTRUCT draw) override { drawn.push_back(draw->itemID); }
    } list;
    ASSERT_TRUE(list.Create(WS_VISIBLE | LBS_OWNERDRAWFIXED | LBS_NOTIFY, CRect(0, 0, 100, 50), &parent, 100));
    // The list holds no strings, so the null pointer is simply the item's data.
    for (int i = 0; i < 5; ++i)
        list.AddString(nullptr);
    CRect item;
    // Item 2 starts at 2 * 20 = 40 and its rectangle goes on to 60, beyond the 50 pixels of the
    // list: it is not cut to the visible part. With item 1 on top the same item starts at 20.
    ASSERT_EQ(list.GetItemRect(2, &item), 0);
    EXPECT_EQ(item, CRect(0, 40, 100, 60));
    list.SetTopIndex(1);
    list.GetItemRect(2, &item);
    EXPECT_EQ(item.top, 20);
    list.UpdateWindow();
    EXPECT_EQ(list.drawn, (std::vector<UINT>{1, 2, 3}));     // the items that start in the 50 pixels
    EXPECT_EQ(list.GetItemRect(9, &item), LB_ERR);
}

// ---- Edit -------------------------------------------------------------------------------------------

TEST_F(ControlTest, EditLimitAppliesToTypingOnly)
{
    CEdit edit;
    ASSERT_TRUE(edit.Create(WS_VISIBLE | ES_AUTOHSCROLL, rect, &parent, 100));
    edit.SetLimitText(3);
    // Text set by the program passes the limit of three and does not mark the edit as modified.
    // Only typing does both, as the next steps show.
    edit.SetWindowText("123456");
    CString text;
    edit.GetWindowText(text);
    EXPECT_EQ(text, "123456");
    EXPECT_FALSE(edit.GetModify());
    // Typing "アイ" (four bytes) into three: one whole character, then EN_MAXTEXT.
    parent.Take();
    ASSERT_TRUE(ClassOf(edit)->UserType("アイ"));
    edit.GetWindowText(text);
    EXPECT_EQ(text, "ア");
    EXPECT_TRUE(edit.GetModify());
    // The accepted character is reported first, with EN_UPDATE before EN_CHANGE. EN_MAXTEXT comes
    // last, for the part that did not fit.
    std::vector<CTestParent::Note> expected = {{WM_COMMAND, 100, EN_SETFOCUS, 0},
                                               {WM_COMMAND, 100, EN_UPDATE, 0},
                                               {WM_COMMAND, 100, EN_CHANGE, 0},
                                               {WM_COMMAND, 100, EN_MAXTEXT, 0}};
    EXPECT_EQ(parent.Take(), expected);
    EXPECT_EQ(edit.GetLimitText(), 3u);
    // A limit of 0 does not forbid typing but asks for the largest limit, which is then read back
    // as 0x7FFFFFFE.
    edit.LimitText(0);
    EXPECT_EQ(edit.GetLimitText(), 0x7FFFFFFEu);
}

// A control copies its text out as every window does: whole characters only, always terminated; a lead
// byte that ends the text stands alone and is copied when there is room.
TEST_F(ControlTest, TextCopiedIntoShortBuffersKeepsWholeCharacters)
{
    CEdit edit;
    ASSERT_TRUE(edit.Create(WS_VISIBLE, rect, &parent, 100));
    // bufferSize counts the terminator, so a size of 4 has room for three bytes of text.
    struct Case {
        const char* text;
        int bufferSize;
        const char* copied;
    };
    // "ア" takes two bytes. With size 3 there is room for "a" and one byte more, which would split
    // the character, so only "a" is copied; with size 4 both fit.
    const Case cases[] = {
        {"aアb", 1, ""},  {"aアb", 2, "a"},   {"aアb", 3, "a"},
        {"aアb", 4, "aア"}, {"aアb", 5, "aアb"}, {"ab\x83", 4, "ab\x83"},
    };
    for (const Case& c : cases) {
        edit.SetWindowText(c.text);
        char buffer[8];
        // The filling makes a missing terminator visible: without one, the comparison would run on
        // into the # signs.
        std::memset(buffer, '#', sizeof buffer);
        int copied = edit.GetWindowText(buffer, c.bufferSize);
        EXPECT_STREQ(buffer, c.copied) << c.text << " into " << c.bufferSize;
        EXPECT_EQ(copied, (int)std::strlen(c.copied)) << c.text << " into " << c.bufferSize;
    }
}

// Read-only stops the user, not the program: SetWindowText works, UserType fails. SetReadOnly
// switches this at run time and is also seen in the window style.
TEST_F(ControlTest, ReadOnlyEditRefusesTyping)
{
    CEdit edit;
    ASSERT_TRUE(edit.Create(WS_VISIBLE | ES_READONLY, rect, &parent, 100));
    edit.SetWindowText("fixed");
    EXPECT_FALSE(ClassOf(edit)->UserType("x"));
    edit.SetReadOnly(FALSE);
    EXPECT_TRUE(ClassOf(edit)->UserType("x"));
    edit.SetReadOnly(TRUE);
    EXPECT_TRUE(edit.GetStyle() & ES_READONLY);
}

TEST_F(ControlTest, EditSelectionAndReplacement)
{
    CEdit edit;
    ASSERT_TRUE(edit.Create(WS_VISIBLE, rect, &parent, 100));
    edit.SetWindowText("abcdef");
    struct SelectionCase {
        int start, end;
        int expectedStart, expectedEnd;
    };
    // The text has six characters. Ends given in reverse are put in order, -1 as the end means the
    // end of the text, and 99 is cut to 6. The last case relies on the one before it: a start of
    // -1 only drops the selection, which leaves the caret at its start, 2.
    for (const SelectionCase& selection :
         {SelectionCase{1, 3, 1, 3}, SelectionCase{4, 2, 2, 4}, SelectionCase{0, -1, 0, 6}, SelectionCase{2, 99, 2, 6},
          SelectionCase{-1, 0, 2, 2}}) {
        edit.SetSel(selection.start, selection.end);
        // Starting values that no selection can have, so that a GetSel that writes nothing is
        // noticed.
        int start = -9, end = -9;
        edit.GetSel(start, end);
        EXPECT_EQ(start, selection.expectedStart) << selection.start << "," << selection.end;
        EXPECT_EQ(end, selection.expectedEnd) << selection.start << "," << selection.end;
    }
    edit.SetSel(1, 3);
    // Replaces characters 1 and 2, "bc", with three new ones. The caret ends behind them at 1 + 3
    // = 4, with nothing selected; GetSel packs the start in the low word and the end in the high
    // word.
    edit.ReplaceSel("XYZ");
    CString text;
    edit.GetWindowText(text);
    EXPECT_EQ(text, "aXYZdef");
    EXPECT_EQ(edit.GetSel(), (DWORD)MAKELONG(4, 4));
}

TEST_F(ControlTest, MultiLineEditLines)
{
    CEdit edit;
    ASSERT_TRUE(edit.Create(WS_VISIBLE | ES_MULTILINE | ES_WANTRETURN, rect, &parent, 100));
    parent.Take();
    edit.SetWindowText("ab\r\ncde\r\n");
    EXPECT_TRUE(parent.Take().empty());          // no EN_CHANGE for a multi-line SetWindowText
    EXPECT_EQ(edit.GetLineCount(), 3);
    EXPECT_EQ(edit.LineIndex(1), 4);
    EXPECT_EQ(edit.LineIndex(2), 9);
    EXPECT_EQ(edit.LineIndex(3), -1);
    // LineLength takes a character's position, not a line number: position 5 lies in "cde",
    // position 9 in the empty last line.
    EXPECT_EQ(edit.LineLength(5), 3);
    EXPECT_EQ(edit.LineLength(9), 0);
    EXPECT_EQ(edit.LineFromChar(8), 1);
    char line[8] = {};
    EXPECT_EQ(edit.GetLine(1, line, (int)sizeof(line)), 3);
    // GetLine does not terminate what it copies, so the length is given here by hand.
    EXPECT_EQ(std::string(line, 3), "cde");
    char shortLine[4] = {};
    EXPECT_EQ(edit.GetLine(1, shortLine, 2), 2);    // the buffer's size bounds the copy
    EXPECT_EQ(edit.GetLine(7, line, (int)sizeof(line)), 0);
}

// ---- Buttons ----------------------------------------------------------------------------------------

TEST_F(ControlTest, ClicksChangeTheAutomaticStylesOnly)
{
    // The automatic styles step their own state: a check box between 0 and 1, a three-state box
    // through 1, 2 and 0, and a radio button stays on once it is set. The others leave their state
    // to the parent.
    struct ClickCase {
        DWORD style;
        std::vector<int> checks;     // after each of three clicks
    };
    const ClickCase cases[] = {
        {BS_AUTOCHECKBOX, {1, 0, 1}},
        {BS_AUTO3STATE, {1, 2, 0}},
        {BS_CHECKBOX, {0, 0, 0}},
        {BS_PUSHBUTTON, {0, 0, 0}},
        {BS_AUTORADIOBUTTON, {1, 1, 1}},
    };
    for (const ClickCase& click : cases) {
        CButton button;
        ASSERT_TRUE(button.Create("b", WS_VISIBLE | click.style, rect, &parent, 100));
        parent.Take();
        std::vector<int> checks;
        for (int i = 0; i < 3; ++i) {
            ClassOf(button)->UserClick();
            checks.push_back(button.GetCheck());
        }
        EXPECT_EQ(checks, click.checks) << click.style;
        // Each click is reported once in either case, also where the check state did not change.
        EXPECT_EQ(parent.Take().size(), 3u);
        button.DestroyWindow();
    }
}

TEST_F(ControlTest, CheckStatesKeepToTheButtonKind)
{
    CButton twoState, threeState, push;
    ASSERT_TRUE(twoState.Create("2", WS_VISIBLE | BS_AUTOCHECKBOX, rect, &parent, 100));
    ASSERT_TRUE(threeState.Create("3", WS_VISIBLE | BS_3STATE, rect, &parent, 101));
    ASSERT_TRUE(push.Create("p", WS_VISIBLE | BS_PUSHBUTTON, rect, &parent, 102));
    // The third state becomes a plain check in a two-state box, is kept by the three-state box,
    // and a push button has no check state to set.
    twoState.SetCheck(BST_INDETERMINATE);
    threeState.SetCheck(BST_INDETERMINATE);
    push.SetCheck(BST_CHECKED);
    EXPECT_EQ(twoState.GetCheck(), BST_CHECKED);
    EXPECT_EQ(threeState.GetCheck(), BST_INDETERMINATE);
    EXPECT_EQ(push.GetCheck(), BST_UNCHECKED);
    // The pushed look is separate from the check state and is read through GetState.
    push.SetState(TRUE);
    EXPECT_EQ(push.GetState() & BST_PUSHED, (UINT)BST_PUSHED);
}

TEST_F(ControlTest, AutomaticRadioButtonsClearTheirGroupOnly)
{
    CButton radios[5];
    // WS_GROUP starts a new group that goes on until the next button with the style. So buttons 0
    // to 2 form one group and 3 and 4 another. The order of creation decides this, so it must not
    // be changed.
    const DWORD styles[5] = {WS_GROUP, 0, 0, WS_GROUP, 0};
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(radios[i].Create("r", WS_VISIBLE | BS_AUTORADIOBUTTON | styles[i], rect, &parent, 100 + i));
    radios[0].SetCheck(BST_CHECKED);
    radios[3].SetCheck(BST_CHECKED);
    // Clicking button 2 clears button 0 in its own group, while button 3 keeps its check.
    ClassOf(radios[2])->UserClick();
    std::vector<int> checks;
    for (CButton& radio : radios)
        checks.push_back(radio.GetCheck());
    EXPECT_EQ(checks, (std::vector<int>{0, 0, 1, 1, 0}));
}

// Neither a user's click nor a BM_CLICK sent by the program gets through to a disabled button: the
// check stays off and the parent hears nothing.
TEST_F(ControlTest, DisabledButtonIgnoresClicks)
{
    CButton button;
    ASSERT_TRUE(button.Create("b", WS_VISIBLE | WS_DISABLED | BS_AUTOCHECKBOX, rect, &parent, 100));
    parent.Take();
    EXPECT_FALSE(ClassOf(button)->UserClick());
    button.SendMessage(BM_CLICK);
    EXPECT_EQ(button.GetCheck(), 0);
    EXPECT_TRUE(parent.Take().empty());
}

TEST_F(ControlTest, OwnerDrawnButtonIsDrawnByItsWrapper)
{
    struct CSwatchButton : CButton {
        std::vector<DRAWITEMSTRUCT> drawn;
        void DrawItem(LPDRAWITEMSTRUCT draw) override { drawn.push_back(*draw); }
    } button;
    ASSERT_TRUE(button.Create("", WS_VISIBLE | BS_OWNERDRAW, CRect(0, 0, 75, 21), &parent, 100));
    // Pushed before the first painting, so the one drawing already shows the button as selected.
    // The ID and the rectangle come from the Create above.
    button.SetState(TRUE);
    button.UpdateWindow();
    ASSERT_EQ(button.drawn.size(), 1u);
    EXPECT_EQ(button.drawn[0].CtlType, (UINT)ODT_BUTTON);
    EXPECT_EQ(button.drawn[0].itemAction, (UINT)ODA_DRAWENTIRE);
    EXPECT_TRUE(button.drawn[0].itemState & ODS_SELECTED);
    EXPECT_EQ(button.drawn[0].rcItem, CRect(0, 0, 75, 21));
    // Changing the enabled state needs a new painting, so the next UpdateWindow draws a second
    // time, now with ODS_DISABLED.
    button.EnableWindow(FALSE);
    button.UpdateWindow();
    ASSERT_EQ(button.drawn.size(), 2u);
    EXPECT_TRUE(button.drawn[1].itemState & ODS_DISABLED);
    // An owner-drawn button still tells the dialog code that it is a push button, one that is not
    // the default.
    EXPECT_EQ(button.SendMessage(WM_GETDLGCODE) & DLGC_UNDEFPUSHBUTTON, DLGC_UNDEFPUSHBUTTON);
}

// Without SS_NOTIFY a static takes no clicks at all, so the single note comes from the second one.
TEST_F(ControlTest, NotifyingStaticReportsClicks)
{
    CStatic plain, notifying;
    ASSERT_TRUE(plain.Create("a", WS_VISIBLE, rect, &parent, 100));
    ASSERT_TRUE(notifying.Create("b", WS_VISIBLE | SS_NOTIFY, rect, &parent, 101));
    EXPECT_FALSE(ClassOf(plain)->UserClick());
    EXPECT_TRUE(ClassOf(notifying)->UserClick());
    EXPECT_EQ(parent.Take(), (std::vector<CTestParent::Note>{{WM_COMMAND, 101, STN_CLICKED, 0}}));
    CString text;
    plain.GetWindowText(text);
    EXPECT_EQ(text, "a");
}

// ---- Up-down control --------------------------------------------------------------------------------

TEST_F(ControlTest, SpinArrowsFollowTheRangeDirection)
{
    // delta is the step the parent is asked about and position the place where the spin ends up.
    // The two differ at the end of the range.
    struct SpinCase {
        int lower, upper, start;
        UINT arrow;
        int delta, position;
    };
    const SpinCase cases[] = {
        {100, 0, 50, SB_LINEUP, -1, 49},     // the platform's default range runs downwards
        {0, 10, 5, SB_LINEUP, 1, 6},
        {0, 10, 5, SB_LINEDOWN, -1, 4},
        {0, 10, 10, SB_LINEUP, 1, 10},       // at the end without UDS_WRAP
    };
    for (const SpinCase& spin : cases) {
        CSpinButtonCtrl control;
        ASSERT_TRUE(control.Create(WS_VISIBLE, rect, &parent, 100));
        // A lower bound of 100 marks the case that tests the range a new control has; the others
        // set their own.
        if (spin.lower != 100)
            control.SetRange32(spin.lower, spin.upper);
        control.SetPos32(spin.start);
        parent.deltas.clear();
        ASSERT_TRUE(ClassOf(control)->UserScroll(spin.arrow, 0));
        // The parent is asked before the move, so iPos is still the old position. In the last case
        // it is asked about a step of 1 from 10, but the position stays at 10 because the range
        // ends there.
        ASSERT_EQ(parent.deltas.size(), 1u);
        EXPECT_EQ(parent.deltas[0].iPos, spin.start);
        EXPECT_EQ(parent.deltas[0].iDelta, spin.delta);
        EXPECT_EQ(control.GetPos32(), spin.position);
        control.DestroyWindow();
    }
}

// A spin first sends UDN_DELTAPOS. If the answer is not zero, the step ends there: no move and no
// scroll message. Otherwise the position changes and two WM_VSCROLL messages report it.
TEST_F(ControlTest, SpinChangeRefusedByTheParentKeepsThePosition)
{
    CSpinButtonCtrl spin;
    ASSERT_TRUE(spin.Create(WS_VISIBLE, rect, &parent, 100));
    spin.SetRange(0, 10);
    spin.SetPos(3);
    parent.notifyAnswer = 1;
    parent.Take();
    ClassOf(spin)->UserScroll(SB_LINEUP, 0);
    // The position is in the low word only; the high word of GetPos tells of an error.
    EXPECT_EQ(LOWORD(spin.GetPos()), 3);
    EXPECT_EQ(parent.Take(), (std::vector<CTestParent::Note>{{WM_NOTIFY, 100, (int)UDN_DELTAPOS, 0}}));
    parent.notifyAnswer = 0;
    ClassOf(spin)->UserScroll(SB_LINEUP, 0);
    EXPECT_EQ(parent.Take(), (std::vector<CTestParent::Note>{{WM_NOTIFY, 100, (int)UDN_DELTAPOS, 0},
                                                             {WM_VSCROLL, 100, SB_THUMBPOSITION, 4},
                                                             {WM_VSCROLL, 100, SB_ENDSCROLL, 4}}));
}

TEST_F(ControlTest, SpinBuddyShowsAndGivesThePosition)
{
    // UDS_AUTOBUDDY takes the window that comes before the spin among the parent's children, so
    // the edit has to be created first.
    CEdit buddy;
    ASSERT_TRUE(buddy.Create(WS_VISIBLE, rect, &parent, 100));
    CSpinButtonCtrl spin;
    ASSERT_TRUE(spin.Create(WS_VISIBLE | UDS_AUTOBUDDY | UDS_SETBUDDYINT | UDS_WRAP, rect, &parent, 101));
    EXPECT_EQ(spin.GetBuddy(), &buddy);
    spin.SetRange32(0, 5000);
    spin.SetPos32(1234);
    CString text;
    buddy.GetWindowText(text);
    // With UDS_SETBUDDYINT the position is written into the buddy, here with a separator for the
    // thousands.
    EXPECT_EQ(text, "1,234");
    // The number in the buddy counts, not the 1234 set before: the first step goes from 4999 to
    // 5000, and the second passes the upper end and wraps to 0.
    buddy.SetWindowText("4999");
    ClassOf(spin)->UserScroll(SB_LINEUP, 0);
    ClassOf(spin)->UserScroll(SB_LINEUP, 0);
    EXPECT_EQ(spin.GetPos32(), 0);           // wrapped round
    buddy.SetWindowText("abc");
    BOOL error = FALSE;
    // Text that is no number cannot give a position, so the call reports an error. GetPos has no
    // error parameter and shows it in the high word.
    spin.GetPos32(&error);
    EXPECT_TRUE(error);
    EXPECT_NE(HIWORD(spin.GetPos()), 0);
    // Held for three seconds, the second acceleration step (5) applies.
    spin.SetPos32(10);
    ClassOf(spin)->UserScroll(SB_LINEUP, 3);
    EXPECT_EQ(spin.GetPos32(), 15);
    UDACCEL accels[4] = {};
    // Three steps are in use although there is room for four. The last one applies after 5 seconds
    // and moves by 20, so a hold of 3 seconds still uses the step before it.
    EXPECT_EQ(spin.GetAccel(4, accels), 3u);
    EXPECT_EQ(accels[2].nSec, 5u);
    EXPECT_EQ(accels[2].nInc, 20u);
}

// ---- Progress bar, slider, tab control, scroll bar ---------------------------------------------------

TEST_F(ControlTest, ProgressBarKeepsItsPositionInTheRange)
{
    CProgressCtrl bar;
    ASSERT_TRUE(bar.Create(WS_VISIBLE, rect, &parent, 100));
    bar.SetRange(0, 380);
    int lower = -1, upper = -1;
    bar.GetRange(lower, upper);
    EXPECT_EQ(upper, 380);
    // SetPos, OffsetPos, SetStep, StepIt and SetBarColor return the value from before the call.
    // That is why 500 is answered with 190, and only GetPos shows that it was cut to 380.
    EXPECT_EQ(bar.SetPos(190), 0);
    EXPECT_EQ(bar.SetPos(500), 190);
    EXPECT_EQ(bar.GetPos(), 380);
    // 380 - 400 would be below the range, so the bar stops at 0.
    EXPECT_EQ(bar.OffsetPos(-400), 380);
    EXPECT_EQ(bar.GetPos(), 0);
    EXPECT_EQ(bar.SetStep(19), 10);
    bar.SetPos(370);
    // 370 + 19 = 389 is 9 past the upper end of 380, and those 9 become the new position. Only
    // StepIt goes round; SetPos and OffsetPos stop at the ends.
    EXPECT_EQ(bar.StepIt(), 370);
    EXPECT_EQ(bar.GetPos(), 9);               // past the end the bar starts again
    EXPECT_EQ(bar.SetBarColor(RGB(0, 180, 0)), (COLORREF)CLR_DEFAULT);
    EXPECT_EQ(bar.SetBarColor(0), RGB(0, 180, 0));
}

TEST_F(ControlTest, SliderDragReportsTrackPositionAndEnd)
{
    CSliderCtrl slider;
    ASSERT_TRUE(slider.Create(WS_VISIBLE | TBS_AUTOTICKS | TBS_ENABLESELRANGE, rect, &parent, 100));
    slider.SetRange(0, 10);
    slider.SetSelection(0, 10);
    slider.SetTicFreq(1);
    slider.SetPos(15);
    EXPECT_EQ(slider.GetPos(), 10);
    // One tick for each position from 0 to 10, the two ends included.
    EXPECT_EQ(slider.GetNumTics(), 11u);
    int low = -1, high = -1;
    slider.GetSelection(low, high);
    EXPECT_EQ(high, 10);
    parent.Take();
    ASSERT_TRUE(ClassOf(slider)->UserScroll(TB_THUMBPOSITION, 5));
    EXPECT_EQ(slider.GetPos(), 5);
    // A drag is reported while it runs, when it is let go and when it is over; the last message
    // carries no position, so it reads 0. They are WM_HSCROLL because the slider was made without
    // the vertical style.
    EXPECT_EQ(parent.Take(), (std::vector<CTestParent::Note>{{WM_HSCROLL, 100, TB_THUMBTRACK, 5},
                                                             {WM_HSCROLL, 100, TB_THUMBPOSITION, 5},
                                                             {WM_HSCROLL, 100, TB_ENDTRACK, 0}}));
    ClassOf(slider)->UserScroll(TB_PAGEDOWN, 0);
    EXPECT_EQ(slider.GetPos(), 10);
}

TEST_F(ControlTest, TabClickAsksTheParentFirst)
{
    CTabCtrl tabs;
    ASSERT_TRUE(tabs.Create(WS_VISIBLE, rect, &parent, 100));
    EXPECT_EQ(tabs.GetCurSel(), -1);
    tabs.InsertItem(0, "色");
    tabs.InsertItem(1, "グリッド");
    tabs.InsertItem(2, "スライダ");
    // Inserting the first tab selects it without being asked. The later ones do not change that,
    // and SetCurSel returns the tab selected before.
    EXPECT_EQ(tabs.GetCurSel(), 0);
    EXPECT_EQ(tabs.SetCurSel(2), 0);
    EXPECT_TRUE(parent.Take().empty());
    parent.notifyAnswer = 1;
    ClassOf(tabs)->UserSelect(1, 0);
    EXPECT_EQ(tabs.GetCurSel(), 2);
    parent.notifyAnswer = 0;
    ClassOf(tabs)->UserSelect(1, 0);
    EXPECT_EQ(tabs.GetCurSel(), 1);
    // The first click was refused, so it gave only TCN_SELCHANGING. The second was allowed and was
    // followed by TCN_SELCHANGE. The program's own SetCurSel asks nobody.
    EXPECT_EQ(parent.Take(), (std::vector<CTestParent::Note>{{WM_NOTIFY, 100, (int)TCN_SELCHANGING, 0},
                                                             {WM_NOTIFY, 100, (int)TCN_SELCHANGING, 0},
                                                             {WM_NOTIFY, 100, (int)TCN_SELCHANGE, 0}}));
    char text[8] = {};
    TCITEM item{};
    item.mask = TCIF_TEXT;
    item.pszText = text;
    item.cchTextMax = 5;                     // room for two double-byte characters at most
    ASSERT_TRUE(tabs.GetItem(1, &item));
    EXPECT_EQ(std::string(text), std::string("グリ"));
    tabs.DeleteItem(1);
    // Deleting the selected tab selects no neighbour.
    EXPECT_EQ(tabs.GetCurSel(), -1);
    CRect display(0, 0, 200, 150);
    // FALSE turns the window's rectangle into the area for the pages and TRUE turns it back, so
    // one after the other must give the first rectangle again.
    tabs.AdjustRect(FALSE, &display);
    tabs.AdjustRect(TRUE, &display);
    EXPECT_EQ(display, CRect(0, 0, 200, 150));
}

TEST_F(ControlTest, ScrollBarReportsAndMovesOnlyWhenTold)
{
    CScrollBar bar;
    ASSERT_TRUE(bar.Create(WS_VISIBLE | SBS_VERT, rect, &parent, 1062));
    // The range is 0 to 9 with a page of 4, and the wanted position is 20. The last position that
    // still shows a full page is 9 - 4 + 1 = 6, so the bar stops there.
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 9, 4, 20, 0};
    bar.SetScrollInfo(&info);
    EXPECT_EQ(bar.GetScrollPos(), 6);       // the last position leaves a page of room
    EXPECT_EQ(bar.GetScrollLimit(), 6);
    parent.Take();
    ASSERT_TRUE(ClassOf(bar)->UserScroll(SB_LINEDOWN, 0));
    // The bar only reports the scrolling. The parent here never sets a new position, so it stays
    // at 6. The position under the dragging thumb is asked for separately with SIF_TRACKPOS.
    EXPECT_EQ(bar.GetScrollPos(), 6);
    ASSERT_TRUE(ClassOf(bar)->UserScroll(SB_THUMBTRACK, 2));
    SCROLLINFO track{sizeof(SCROLLINFO), SIF_TRACKPOS, 0, 0, 0, 0, 0};
    bar.GetScrollInfo(&track, SIF_TRACKPOS);
    EXPECT_EQ(track.nTrackPos, 2);
    EXPECT_EQ(parent.Take(), (std::vector<CTestParent::Note>{{WM_VSCROLL, 1062, SB_LINEDOWN, 0},
                                                             {WM_VSCROLL, 1062, SB_ENDSCROLL, 0},
                                                             {WM_VSCROLL, 1062, SB_THUMBTRACK, 2},
                                                             {WM_VSCROLL, 1062, SB_ENDSCROLL, 0}}));
    // Returns the old position 6, while -3 is cut to the lower end, as the next line shows.
    EXPECT_EQ(bar.SetScrollPos(-3), 6);
    EXPECT_EQ(bar.GetScrollPos(), 0);
}

// ---- List view --------------------------------------------------------------------------------------

TEST_F(ControlTest, ListViewItemsColumnsAndSelection)
{
    CListCtrl view;
    ASSERT_TRUE(view.Create(WS_VISIBLE | LVS_REPORT | LVS_SINGLESEL, rect, &parent, 100));
    EXPECT_EQ(view.InsertColumn(0, "名称", LVCFMT_LEFT, 80), 0);
    EXPECT_EQ(view.InsertColumn(1, "本数", LVCFMT_RIGHT, 40), 1);
    EXPECT_EQ(view.GetColumnWidth(1), 40);
    for (int i = 0; i < 3; ++i) {
        int item = view.InsertItem(i, FormatString("A%d", i + 1).c_str());
        view.SetItemText(item, 1, FormatString("%d", (i + 1) * 10).c_str());
        view.SetItemData(item, 100 + i);
    }
    EXPECT_EQ(view.GetItemText(2, 1), "30");
    // A column that does not exist gives an empty text and no error.
    EXPECT_EQ(view.GetItemText(2, 5), "");
    EXPECT_EQ(view.GetItemData(1), 101u);
    parent.Take();
    ClassOf(view)->UserSelect(1, 0);
    ClassOf(view)->UserSelect(2, MK_CONTROL);   // single selection: control does not add
    EXPECT_EQ(view.GetSelectedCount(), 1u);
    POSITION position = view.GetFirstSelectedItemPosition();
    std::vector<int> selected;
    while (position)
        selected.push_back(view.GetNextSelectedItem(position));
    EXPECT_EQ(selected, (std::vector<int>{2}));
    // The first click selects item 1. The second takes the selection from item 1 and gives it to
    // item 2, which makes two changes more, so the last record is that of item 2.
    ASSERT_EQ(parent.listChanges.size(), 3u);
    EXPECT_EQ(parent.listChanges[2].iItem, 2);
    EXPECT_EQ(parent.listChanges[2].uNewState, (UINT)(LVIS_SELECTED | LVIS_FOCUSED));
    // A refused change leaves the selection.
    parent.notifyAnswer = 1;
    view.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
    EXPECT_EQ(view.GetItemState(0, LVIS_SELECTED), 0u);
    parent.notifyAnswer = 0;
    EXPECT_TRUE(view.DeleteItem(0));
    EXPECT_EQ(view.GetItemCount(), 2);
    // The selected item was at 2 and has moved up to 1. The search begins after the given index,
    // so -1 takes in the first item.
    EXPECT_EQ(view.GetNextItem(-1, LVNI_SELECTED), 1);
    EXPECT_FALSE(view.DeleteItem(5));
}

// ---- Toolbars and status bars -----------------------------------------------------------------------

constexpr UINT kTestToolBar = 9201;
// The resource ID for the indicator's text; the status bar test also uses it as the command ID of
// a pane.
constexpr UINT kIndicatorText = 9202;

// The global object below registers the resources in its constructor, which runs before the tests
// start. LoadToolBar and SetIndicators then find them by ID.
struct ControlBarResources {
    ControlBarResources()
    {
        HINSTANCE module = AfxGetModuleHandleByName("control-tests");
        // The images are 16 by 15 pixels. The list gives four buttons by their command IDs, and
        // the separator counts as a button with an index of its own.
        RegisterToolBarResource(module, kTestToolBar, ToolBarResource{16, 15, {32804, ID_SEPARATOR, 32863, 32890}});
        AfxGetResourceModule(module)->AddString(kIndicatorText, "CAPS");
    }
} controlBarResources;

TEST_F(ControlTest, ToolBarButtonsFromAResourceBecomeSeparators)
{
    CToolBar bar;
    ASSERT_TRUE(bar.CreateEx(&parent, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_TOP, CRect(0, 0, 0, 0), 200));
    EXPECT_EQ(bar.GetBarStyle() & CBRS_ALIGN_TOP, (DWORD)CBRS_ALIGN_TOP);
    EXPECT_FALSE(bar.LoadToolBar(4242u));
    ASSERT_TRUE(bar.LoadToolBar(kTestToolBar));
    EXPECT_EQ(bar.GetCount(), 4);
    EXPECT_EQ(bar.CommandToIndex(32863), 2);
    EXPECT_EQ(bar.GetItemID(1), (UINT)ID_SEPARATOR);
    CRect item;
    bar.GetItemRect(2, &item);
    EXPECT_EQ(item, CRect(31, 0, 54, 22));      // 23-pixel buttons, an 8-pixel separator
    // For a separator the last value is not an image but the width in pixels, and GetButtonInfo
    // gives it back in image. Button 0 turns into a gap of 120, so the button at index 2 now
    // begins at 120 + 8 = 128.
    bar.SetButtonInfo(0, 32804, TBBS_SEPARATOR, 120);
    bar.GetItemRect(0, &item);
    EXPECT_EQ(item.Width(), 120);
    bar.GetItemRect(2, &item);
    EXPECT_EQ(item.left, 128);
    UINT id = 0, style = 0;
    int image = 0;
    bar.GetButtonInfo(0, id, style, image);
    EXPECT_EQ(id, 32804u);
    EXPECT_EQ(style, (UINT)TBBS_SEPARATOR);
    EXPECT_EQ(image, 120);
}

TEST_F(ControlTest, ToolBarPressSendsTheCommandUnlessDisabled)
{
    CToolBar bar;
    ASSERT_TRUE(bar.Create(&parent));
    UINT ids[] = {10, 11, ID_SEPARATOR, 12};
    ASSERT_TRUE(bar.SetButtons(ids, 4));
    // The bar's own methods take an index, here 3 for the button with ID 12, while the methods of
    // GetToolBarCtrl below take the command ID.
    bar.SetButtonStyle(3, TBBS_CHECKBOX);
    bar.GetToolBarCtrl().EnableButton(11, FALSE);
    EXPECT_EQ(bar.GetButtonStyle(1) & TBBS_DISABLED, (UINT)TBBS_DISABLED);
    parent.Take();
    CControlWindow* control = ClassOf(bar);
    // A plain button sends its command, the disabled one and the separator refuse, and the check
    // box button both turns itself on and sends its command.
    EXPECT_TRUE(control->UserSelect(0, 0));
    EXPECT_FALSE(control->UserSelect(1, 0));
    EXPECT_FALSE(control->UserSelect(2, 0));
    EXPECT_TRUE(control->UserSelect(3, 0));
    EXPECT_TRUE(bar.GetToolBarCtrl().IsButtonChecked(12));
    EXPECT_EQ(parent.Take(), (std::vector<CTestParent::Note>{{WM_COMMAND, 10, BN_CLICKED, 0}, {WM_COMMAND, 12, BN_CLICKED, 0}}));
}

TEST_F(ControlTest, ControlsInABarNotifyTheBarsOwner)
{
    CToolBar bar;
    ASSERT_TRUE(bar.Create(&parent));
    UINT ids[] = {32804};
    bar.SetButtons(ids, 1);
    // The button becomes a gap of 120 pixels that holds the place for the combo, whose rectangle
    // is read from it. The combo uses the same ID as the button.
    bar.SetButtonInfo(0, 32804, TBBS_SEPARATOR, 120);
    CRect item;
    bar.GetItemRect(0, &item);
    CComboBox combo;
    ASSERT_TRUE(combo.Create(WS_VISIBLE | CBS_DROPDOWN, item, &bar, 32804));
    combo.AddString("端点");
    parent.Take();
    ClassOf(combo)->UserSelect(0, 0);
    std::vector<CTestParent::Note> notes = parent.Take();
    ASSERT_FALSE(notes.empty());
    EXPECT_EQ(notes.front(), (CTestParent::Note{WM_COMMAND, 32804, CBN_SETFOCUS, 0}));
    // The combo is a child of the bar, yet the five notifications of a user's choice reach the
    // bar's parent, with the combo's own ID.
    EXPECT_EQ(notes.size(), 5u);
}

TEST_F(ControlTest, StatusBarPanesAndTheirRectangles)
{
    CStatusBar bar;
    ASSERT_TRUE(bar.Create(&parent));
    CRect window;
    bar.GetWindowRect(&window);
    parent.ScreenToClient(&window);
    // The bar sits along the lower edge of the parent, which was created 400 high.
    EXPECT_EQ(window.bottom, 400);
    UINT indicators[] = {ID_SEPARATOR, kIndicatorText, 4711};
    EXPECT_FALSE(bar.SetIndicators(indicators, 3));      // 4711 has no string
    // FALSE tells only that a text was missing. The three panes exist nevertheless, and the later
    // calls use them.
    EXPECT_EQ(bar.GetCount(), 3);
    EXPECT_EQ(bar.GetPaneText(1), "CAPS");
    // A separator in the first place becomes the pane that stretches, without borders. The other
    // panes follow it with a gap of 2 pixels.
    EXPECT_EQ(bar.GetPaneStyle(0), (UINT)(SBPS_NOBORDERS | SBPS_STRETCH));
    CRect first, second;
    bar.GetItemRect(0, &first);
    bar.GetItemRect(1, &second);
    EXPECT_EQ(first.left, 0);
    EXPECT_EQ(second.Width(), 24);
    EXPECT_EQ(second.left, first.right + 2);
    EXPECT_TRUE(bar.SetPaneText(0, "準備完了"));
    EXPECT_EQ(bar.GetStatusBarCtrl().GetText(0), "準備完了");
    EXPECT_FALSE(bar.SetPaneText(5, "x"));
    bar.SetPaneInfo(2, 4711, SBPS_NORMAL, 100);
    bar.GetItemRect(2, &second);
    EXPECT_EQ(second.Width(), 100);
    EXPECT_EQ(bar.CommandToIndex(kIndicatorText), 1);
}

// ---- Creating controls ------------------------------------------------------------------------------

TEST_F(ControlTest, WrappersAnswerThroughSendDlgItemMessageToo)
{
    CComboBox combo;
    ASSERT_TRUE(combo.Create(WS_VISIBLE | CBS_DROPDOWNLIST, rect, &parent, 100));
    // This reaches the control by the parent and its ID and not by the wrapper, yet the wrapper
    // counts the new item: both work on the same window.
    parent.SendDlgItemMessage(100, CB_ADDSTRING, 0, (LPARAM)"a");
    EXPECT_EQ(combo.GetCount(), 1);
    EXPECT_EQ(combo.GetClassName(), WC_COMBOBOX);
    // A control created by class name alone has its class's behaviour too.
    HWND plain = CreateControlWindow(WC_LISTBOX, "", WS_VISIBLE, 0, rect, parent.m_hWnd, 101);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(::SendMessage(plain, LB_ADDSTRING, 0, (LPARAM)"x"), 0);
    // An unknown class gives a plain window.
    HWND custom = CreateControlWindow("CustomGrid", "", WS_VISIBLE, 0, rect, parent.m_hWnd, 102);
    ASSERT_NE(custom, nullptr);
    EXPECT_EQ(CControlWindow::FromHandle(custom), nullptr);
    // A plain window also answers 0, the same value as the index of a first item. So this answer
    // alone cannot tell it from a list box; the missing class object above does.
    EXPECT_EQ(::SendMessage(custom, LB_ADDSTRING, 0, (LPARAM)"x"), 0);
    // Destroying the wrapper's window leaves no class object behind.
    HWND comboWindow = combo.m_hWnd;
    // The handle was saved before, because it is needed to look for the class object after the
    // window has gone.
    combo.DestroyWindow();
    EXPECT_EQ(CControlWindow::FromHandle(comboWindow), nullptr);
}

// A plain CWnd created by a class name gets that class's behaviour, whatever the spelling of the name.
TEST_F(ControlTest, PlainCreateOfARegisteredClassAnswersAsTheControl)
{
    // The add and count messages differ between combo and list boxes, so each case names its own.
    // The two spellings of the combo's name must lead to the same class.
    struct Case {
        const char* className;
        DWORD style;
        UINT addMessage;
        UINT countMessage;
    };
    const Case cases[] = {
        {"ComboBox", CBS_DROPDOWNLIST, CB_ADDSTRING, CB_GETCOUNT},
        {"COMBOBOX", CBS_DROPDOWNLIST, CB_ADDSTRING, CB_GETCOUNT},
        {"ListBox", LBS_NOTIFY, LB_ADDSTRING, LB_GETCOUNT},
    };
    UINT id = 200;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.className);
        CWnd plain;
        ASSERT_TRUE(plain.Create(c.className, "", WS_VISIBLE | c.style, rect, &parent, id++));
        // The first item gets index 0, which a window without the behaviour would answer too. The
        // second one's index 1 and the count of 2 prove that the strings are kept.
        EXPECT_EQ(plain.SendMessage(c.addMessage, 0, (LPARAM)"丸"), 0);
        EXPECT_EQ(plain.SendMessage(c.addMessage, 0, (LPARAM)"角"), 1);
        EXPECT_EQ(plain.SendMessage(c.countMessage, 0, 0), 2);
        EXPECT_NE(ClassOf(plain), nullptr);
        // The handle leads back to this very object and not to a temporary wrapper, although a
        // class object is attached to the same window.
        EXPECT_EQ(CWnd::FromHandle(plain.m_hWnd), &plain);
        HWND window = plain.m_hWnd;
        plain.DestroyWindow();
        EXPECT_EQ(CControlWindow::FromHandle(window), nullptr);
    }
}

// An object of its own created as a "Button": it sees the creation and the messages first, the button
// class answers what it leaves.
TEST_F(ControlTest, ObjectCreatedAsAButtonSeesItsCreationAndKeepsTheClassBehaviour)
{
    // Counts the creation and the check queries and passes both on to CWnd. It must pass them on,
    // because the button's behaviour answers only what reaches the base class.
    class CCountingButton : public CWnd {
    public:
        int creates = 0;
        int checkQueries = 0;
        int OnCreate(LPCREATESTRUCT cs) override
        {
            ++creates;
            return CWnd::OnCreate(cs);
        }
        LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
        {
            if (message == BM_GETCHECK)
                ++checkQueries;
            return CWnd::WindowProc(message, wParam, lParam);
        }
    };
    CCountingButton button;
    ASSERT_TRUE(button.CreateEx(0, WC_BUTTON, "check", WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX, rect, &parent, 300));
    EXPECT_EQ(button.creates, 1);
    CDialogUser user(&parent);
    EXPECT_TRUE(user.Click(300));
    EXPECT_EQ(button.SendMessage(BM_GETCHECK), BST_CHECKED);
    // Only the query sent here is counted, so the click changed the check without asking through
    // BM_GETCHECK.
    EXPECT_EQ(button.checkQueries, 1);
    EXPECT_EQ(parent.notes.back(), (CTestParent::Note{WM_COMMAND, 300, BN_CLICKED, 0}));

    // A creation that cannot succeed (a child without a parent) fails cleanly.
    CWnd orphan;
    EXPECT_FALSE(orphan.Create(WC_COMBOBOX, "", WS_VISIBLE, rect, nullptr, 301));
    // After a failed creation the wrapper holds no window handle.
    EXPECT_EQ(orphan.m_hWnd, nullptr);
}

} // namespace
