// The "ComboBox" window class: its list (CItemList), current selection, edit field, drop-down state and
// owner drawing, with the notifications a user's choice and typing send; and the CComboBox wrapper.
#include "platform/controls/ComboBox.h"

#include "platform/controls/ItemList.h"

#include <algorithm>
#include <cstring>

// Implements a combo box as a window driven by messages. The CComboBox accessors pack their
// arguments into CB_ messages, and a ComboBoxWindow, made by the factory registered under the
// class name, answers them from its item list, selection, edit text and drop-down state. User
// actions enter through separate calls that change the same state and then notify the parent.
// Owner drawing leaves the window as measure, draw and delete requests and reaches the wrapper's
// virtuals through OnChildNotify. Selection and top index are positions in the item list, so
// additions and removals have to correct them.
ZV_IMPLEMENT_DYNAMIC(CComboBox, CWnd)

namespace {

// Equal to CB_ERR, so CB_GETCURSEL can return m_curSel unchanged when nothing is selected.
constexpr int kNoSelection = CB_ERR;

// The item-list messages this class answers with its own codes.
constexpr CItemList::Messages kItemMessages{CB_GETCOUNT, CB_GETLBTEXT, CB_GETLBTEXTLEN, CB_GETITEMDATA, CB_SETITEMDATA,
                                           CB_FINDSTRING, CB_FINDSTRINGEXACT};

// Keeps two sources for the shown text. Kinds with an edit field own m_editText, which may match
// no item, while a drop-down list derives its text from the selected item. Code that changes the
// selection must therefore decide whether the edit text follows.
class ComboBoxWindow : public CControlWindow {
public:
    // Picking an item from the list: the list drops down, the item is selected, the choice is
    // confirmed and the list closes.
    BOOL UserSelect(int index, UINT) override
    {
        if (!AcceptsInput() || !m_items.IsValid(index))
            return FALSE;
        ::SetFocus(m_hWnd);
        // A simple combo's list is always open, so it goes through no drop-down or close-up step.
        bool dropsDown = Kind() != CBS_SIMPLE;
        if (dropsDown)
            ShowDropDown(true);
        // The selection and edit text change before CBN_SELCHANGE goes out, so a handler that
        // queries the control reads the new choice. With a closed list the parent sees
        // CBN_DROPDOWN, CBN_SELCHANGE, CBN_SELENDOK, CBN_CLOSEUP, in that order, even if the item
        // was already selected.
        Select(index);
        NotifyParent(CBN_SELCHANGE);
        NotifyParent(CBN_SELENDOK);
        if (dropsDown)
            ShowDropDown(false);
        return TRUE;
    }

    // Typing into the edit field replaces its text; the list's selection follows the first item that
    // begins with the text (none for an empty text or no match).
    BOOL UserType(const char* text) override
    {
        if (!AcceptsInput() || !HasEdit())
            return FALSE;
        ::SetFocus(m_hWnd);
        CString typed(text ? text : "");
        // The limit applies to typing: with a limit of 3, "abcdef" becomes "abc". Text from
        // WM_SETTEXT or from a chosen item goes through SetEditText, which does not cut it.
        if ((UINT)typed.GetLength() > m_limit)
            typed = typed.Left((int)m_limit);
        m_editText = typed;
        // Goes straight to the base class, because this class's own WM_SETTEXT case would reset
        // the caret and look for an exact match.
        CWnd::WindowProc(WM_SETTEXT, 0, (LPARAM)m_editText.GetString());
        m_editSelStart = m_editSelEnd = m_editText.GetLength();
        // Assigned directly, since Select would replace the typed text by the whole item. With
        // items "Apple" and "Apricot", typing "Apr" gives index 1 and the field still reads "Apr".
        m_curSel = m_editText.IsEmpty() ? kNoSelection : m_items.Find(-1, (LPARAM)m_editText.GetString(), false);
        // Both notifications follow the update, so either handler reads the new text and
        // selection.
        NotifyParent(CBN_EDITUPDATE);
        NotifyParent(CBN_EDITCHANGE);
        return TRUE;
    }

    // Refuses other kinds before UserSelect runs, so they change nothing. For a simple combo,
    // CBN_DBLCLK comes after the CBN_SELCHANGE and CBN_SELENDOK of the pick.
    BOOL UserDoubleClick(int index) override
    {
        if (Kind() != CBS_SIMPLE || !UserSelect(index, 0))
            return FALSE;
        NotifyParent(CBN_DBLCLK);
        return TRUE;
    }

protected:
    // Returns TRUE when result holds the reply. FALSE leaves the message to the caller's further
    // handling, even where this method has already acted on it, as for WM_CREATE and the focus
    // messages.
    BOOL HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override
    {
        // The list answers reads and searches that leave positions alone. Adding and deleting stay
        // in the switch because m_curSel and m_topIndex must be corrected with them.
        if (m_items.Answer(kItemMessages, message, wParam, lParam, result))
            return TRUE;
        switch (message) {
        case WM_CREATE: {
            DWORD style = GetStyle();
            bool ownerDraw = (style & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) != 0;
            // Items have text unless the combo is owner-drawn without CBS_HASSTRINGS. This and the
            // sort flag have to be settled before the first item is added.
            m_items.SetHasStrings(!ownerDraw || (style & CBS_HASSTRINGS));
            m_items.SetSorted((style & CBS_SORT) != 0);
            const CREATESTRUCT* create = reinterpret_cast<const CREATESTRUCT*>(lParam);
            if (HasEdit() && create && create->lpszName)
                m_editText = create->lpszName;
            return FALSE;
        }
        case CB_ADDSTRING:
            // Add returns the index where the item landed; in a sorted list that may be ahead of
            // the selection, which AddItem then shifts.
            result = AddItem(m_items.Add(lParam));
            return TRUE;
        case CB_INSERTSTRING:
            result = AddItem(m_items.Insert((int)wParam, lParam));
            return TRUE;
        case CB_DELETESTRING:
            result = DeleteItem((int)wParam);
            return TRUE;
        case CB_RESETCONTENT:
            // Removing from the end keeps the remaining indexes valid, and going through
            // DeleteItem gives each item its delete notice.
            while (m_items.Count() > 0)
                DeleteItem(m_items.Count() - 1);
            m_curSel = kNoSelection;
            SetEditText("");
            result = CB_OKAY;
            return TRUE;
        case CB_GETCURSEL:
            result = m_curSel;
            return TRUE;
        case CB_SETCURSEL:
            // An index of -1 clears the selection and, like any invalid index, returns CB_ERR.
            result = Select((int)wParam);
            return TRUE;
        case CB_SELECTSTRING: {
            int found = m_items.Find((int)wParam, lParam, false);
            // A failed search leaves selection and text as they were, unlike CB_SETCURSEL with an
            // invalid index, which clears them.
            result = found >= 0 ? Select(found) : CB_ERR;
            return TRUE;
        }
        case CB_SHOWDROPDOWN:
            ShowDropDown(wParam != 0);
            result = TRUE;
            return TRUE;
        case CB_GETDROPPEDSTATE:
            result = m_dropped;
            return TRUE;
        case CB_SETITEMHEIGHT:
            result = SetItemHeight((int)wParam, (UINT)lParam);
            return TRUE;
        case CB_GETITEMHEIGHT:
            result = ItemHeight((int)wParam);
            return TRUE;
        case CB_LIMITTEXT:
            // Zero asks for the largest limit. Text already in the field is not shortened.
            m_limit = wParam ? (UINT)wParam : 0x7FFFFFFE;
            result = TRUE;
            return TRUE;
        case CB_GETEDITSEL:
            if (!HasEdit()) {
                result = CB_ERR;
                return TRUE;
            }
            if (wParam)
                *reinterpret_cast<DWORD*>(wParam) = (DWORD)m_editSelStart;
            if (lParam)
                *reinterpret_cast<DWORD*>(lParam) = (DWORD)m_editSelEnd;
            // The packed reply has 16 bits for each end; positions above 65535 are complete only
            // through the two DWORD pointers.
            result = MAKELRESULT(m_editSelStart, m_editSelEnd);
            return TRUE;
        case CB_SETEDITSEL: {
            if (!HasEdit()) {
                result = CB_ERR;
                return TRUE;
            }
            int length = m_editText.GetLength();
            // The casts restore the sign: -1 travels as the word 0xFFFF and would otherwise read
            // as 65535.
            int start = (SHORT)LOWORD(lParam), end = (SHORT)HIWORD(lParam);
            // A negative start removes the selection by collapsing it to its start.
            if (start < 0) {
                m_editSelEnd = m_editSelStart;
            } else {
                if (end < 0 || end > length)
                    end = length;
                start = std::min(start, length);
                // Reversed ends are swapped after clamping. In a text of length 5, (1, -1) gives 1
                // to 5, (4, 2) gives 2 to 4, and (9, 3) gives 3 to 5.
                m_editSelStart = std::min(start, end);
                m_editSelEnd = std::max(start, end);
            }
            result = TRUE;
            return TRUE;
        }
        case CB_SETEXTENDEDUI:
            m_extendedUI = wParam != 0;
            result = CB_OKAY;
            return TRUE;
        case CB_GETEXTENDEDUI:
            result = m_extendedUI;
            return TRUE;
        case CB_GETDROPPEDCONTROLRECT:
            if (lParam)
                GetWindowRect(reinterpret_cast<LPRECT>(lParam));
            result = CB_OKAY;
            return TRUE;
        case CB_SETDROPPEDWIDTH:
            m_droppedWidth = (int)wParam;
            result = m_droppedWidth;
            return TRUE;
        case CB_GETDROPPEDWIDTH: {
            CRect window;
            GetWindowRect(&window);
            // The list is reported no narrower than the control: with a window 120 wide, a stored
            // 80 gives 120 and a stored 200 gives 200.
            result = std::max(m_droppedWidth, (int)window.Width());
            return TRUE;
        }
        case CB_GETTOPINDEX:
            result = m_topIndex;
            return TRUE;
        case CB_SETTOPINDEX:
            // An empty list has no valid index, so even 0 is refused there.
            if (!m_items.IsValid((int)wParam)) {
                result = CB_ERR;
                return TRUE;
            }
            m_topIndex = (int)wParam;
            result = CB_OKAY;
            return TRUE;
        case WM_SETTEXT:
            if (!HasEdit()) {
                // A drop-down list shows only its items: the text selects the item it names.
                int found = m_items.Find(-1, lParam, true);
                // A text that names no item keeps the current selection.
                result = found >= 0 ? Select(found) : CB_ERR;
                return TRUE;
            }
            // The list's selection follows: the item of exactly that text, or none.
            SetEditText(reinterpret_cast<const char*>(lParam));
            // Select is not used here: for an unmatched text it would clear the field that was
            // just filled.
            m_curSel = m_items.Find(-1, (LPARAM)m_editText.GetString(), true);
            result = TRUE;
            return TRUE;
        case WM_GETTEXT:
            result = CopyTextOut(ShownText(), wParam, lParam);
            return TRUE;
        case WM_GETTEXTLENGTH:
            result = ShownText().GetLength();
            return TRUE;
        case WM_GETDLGCODE:
            result = DLGC_WANTCHARS | DLGC_WANTARROWS | (HasEdit() ? DLGC_HASSETSEL : 0);
            return TRUE;
        case WM_SETFOCUS:
            NotifyParent(CBN_SETFOCUS);
            return FALSE;
        case WM_KILLFOCUS:
            // Closing first makes CBN_CLOSEUP reach the parent before CBN_KILLFOCUS.
            if (m_dropped)
                ShowDropDown(false);
            NotifyParent(CBN_KILLFOCUS);
            return FALSE;
        case WM_PAINT:
            if (!IsOwnerDraw())
                return FALSE;
            Paint();
            result = 0;
            return TRUE;
        default:
            return FALSE;
        }
    }

private:
    // The low two style bits hold a number, not flags: CBS_SIMPLE is 1, CBS_DROPDOWN 2 and
    // CBS_DROPDOWNLIST 3. Compare the result for equality, as a bit test for 1 or 2 would also
    // match 3.
    UINT Kind() const { return (UINT)(GetStyle() & 0x3); }
    bool HasEdit() const { return Kind() == CBS_DROPDOWN || Kind() == CBS_SIMPLE; }
    bool IsOwnerDraw() const { return (GetStyle() & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) != 0; }
    bool IsVariable() const { return (GetStyle() & CBS_OWNERDRAWVARIABLE) != 0; }

    // The text the control shows: its edit field, or the selected item of a drop-down list.
    CString ShownText() const
    {
        if (HasEdit())
            return m_editText;
        // Items without strings have no text to show, so the result is empty even with a valid
        // selection.
        return m_items.IsValid(m_curSel) && m_items.HasStrings() ? m_items.At(m_curSel).text : CString();
    }

    // Stores the text, treating null as empty, and puts the caret at the start. Callers that want
    // another selection must set it afterwards, as Select does.
    void SetEditText(const char* text)
    {
        m_editText = text ? text : "";
        m_editSelStart = m_editSelEnd = 0;
        CWnd::WindowProc(WM_SETTEXT, 0, (LPARAM)m_editText.GetString());
    }

    // Shared by the messages and UserSelect. It sends no CBN_SELCHANGE itself, so a selection made
    // by the program stays silent and UserSelect adds the notification.
    int Select(int index)
    {
        if (!m_items.IsValid(index)) {
            m_curSel = kNoSelection;
            if (HasEdit())
                SetEditText("");
            Invalidate(FALSE);
            return CB_ERR;
        }
        m_curSel = index;
        if (HasEdit()) {
            SetEditText(m_items.TextOf(index));
            // Marks the whole text as selected: "Apple" gives 0 to 5.
            m_editSelEnd = m_editText.GetLength();
        }
        Invalidate(FALSE);
        return index;
    }

    LRESULT AddItem(int index)
    {
        if (index < 0)
            return CB_ERR;
        // Keeps the same item selected: with item 2 selected, an insertion at 1 or 2 moves the
        // selection to 3 and one at 3 leaves it. No selection is -1 and never reaches a valid
        // index.
        if (m_curSel >= index)
            ++m_curSel;
        // Variable heights are asked for once, here, and stored with the item for later painting.
        if (IsVariable())
            m_items.At(index).height = SendMeasureItem(ODT_COMBOBOX, (UINT)index, kDefaultItemHeight, m_items.At(index).data);
        Invalidate(FALSE);
        return index;
    }

    LRESULT DeleteItem(int index)
    {
        if (!m_items.IsValid(index))
            return CB_ERR;
        // The notice goes out while the item still exists, since its index and data are needed for
        // it.
        SendDeleteItem(ODT_COMBOBOX, (UINT)index, m_items.At(index).data);
        m_items.Remove(index);
        // With item 3 selected, deleting item 1 moves the selection to 2 and deleting item 3
        // clears it. The edit field keeps its text either way.
        if (m_curSel == index)
            m_curSel = kNoSelection;
        else if (m_curSel > index)
            --m_curSel;
        // Pulls the top index back to the last item: with 5 items and top 4, deleting one gives
        // top 3. An empty list gives 0.
        if (m_topIndex >= m_items.Count())
            m_topIndex = std::max(0, m_items.Count() - 1);
        Invalidate(FALSE);
        return m_items.Count();
    }


    void ShowDropDown(bool show)
    {
        // Asking for the current state sends nothing, so an open list gets no second CBN_DROPDOWN.
        if (Kind() == CBS_SIMPLE || show == m_dropped)
            return;
        // CBN_DROPDOWN goes out before the state changes, giving the owner a chance to fill the
        // list first. CBN_CLOSEUP follows the change, so CB_GETDROPPEDSTATE reads FALSE in both
        // handlers.
        if (show)
            NotifyParent(CBN_DROPDOWN);
        m_dropped = show;
        Invalidate(FALSE);
        if (!show)
            NotifyParent(CBN_CLOSEUP);
    }

    // Fixed owner-drawn combos ask their owner once, on first need, for the height of the selection
    // field (item -1) and of the list items (item 0).
    void MeasureFixed()
    {
        if (m_measured)
            return;
        // Set before asking, so an owner that queries a height while answering does not start the
        // measuring again.
        m_measured = true;
        if (!IsOwnerDraw())
            return;
        m_fieldHeight = SendMeasureItem(ODT_COMBOBOX, (UINT)-1, m_fieldHeight, 0);
        // Variable items were measured one by one in AddItem; only the field height is still
        // needed for them.
        if (!IsVariable())
            m_itemHeight = SendMeasureItem(ODT_COMBOBOX, 0, m_itemHeight, 0);
    }

    // Index -1 means the selection field. For fixed heights any other index gives the common
    // height; for variable ones it must name an item.
    LRESULT ItemHeight(int index)
    {
        MeasureFixed();
        if (index == -1)
            return m_fieldHeight;
        if (IsVariable()) {
            if (!m_items.IsValid(index))
                return CB_ERR;
            return m_items.At(index).height;
        }
        return m_itemHeight;
    }

    LRESULT SetItemHeight(int index, UINT height)
    {
        // Measuring first keeps a later first measurement from overwriting the height set here.
        MeasureFixed();
        // Accepts 1 to 255; 0 and 256 are refused without any change.
        if (height == 0 || height > 255)
            return CB_ERR;
        if (index == -1)
            m_fieldHeight = height;
        else if (IsVariable() && m_items.IsValid(index))
            m_items.At(index).height = height;
        else if (IsVariable())
            return CB_ERR;
        else
            m_itemHeight = height;
        Invalidate(FALSE);
        return CB_OKAY;
    }

    // The selection field, then the list's items while it is dropped down, each drawn by the owner.
    void Paint()
    {
        MeasureFixed();
        PAINTSTRUCT paint{};
        HDC hDC = ::BeginPaint(m_hWnd, &paint);
        CRect client;
        GetClientRect(&client);
        UINT controlState = ControlDrawState();
        bool focused = (controlState & ODS_FOCUS) != 0;
        CRect field(0, 0, client.Width(), (int)m_fieldHeight);
        ULONG_PTR fieldData = m_items.IsValid(m_curSel) ? m_items.At(m_curSel).data : 0;
        // Without a selection the owner receives item -1 with data 0 and has to cope with both.
        // ODS_COMBOBOXEDIT tells it that this is the field and not a list row.
        SendDrawItem(ODT_COMBOBOX, (UINT)m_curSel, ODA_DRAWENTIRE,
                     controlState | ODS_COMBOBOXEDIT | (focused ? ODS_SELECTED : 0), hDC, field, fieldData);
        if (m_dropped) {
            int top = field.bottom;
            for (int index = m_topIndex; index < m_items.Count(); ++index) {
                int height = (int)(IsVariable() ? m_items.At(index).height : m_itemHeight);
                // Rows stack below the field: with a field height of 20 and items of 16, the first
                // two rows start at 20 and 36.
                CRect itemRect(0, top, client.Width(), top + height);
                UINT state = index == m_curSel ? ODS_SELECTED | (focused ? ODS_FOCUS : 0) : 0;
                SendDrawItem(ODT_COMBOBOX, (UINT)index, ODA_DRAWENTIRE, state | (controlState & ODS_DISABLED), hDC,
                             itemRect, m_items.At(index).data);
                top += height;
            }
        }
        ::EndPaint(m_hWnd, &paint);
    }

    CItemList m_items;
    // Either kNoSelection or a valid index in m_items.
    int m_curSel = kNoSelection;
    CString m_editText;
    // Character positions in m_editText, with start not above end and both within the text.
    int m_editSelStart = 0;
    int m_editSelEnd = 0;
    UINT m_limit = 0x7FFFFFFE;
    bool m_dropped = false;
    bool m_extendedUI = false;
    bool m_measured = false;
    UINT m_fieldHeight = kDefaultItemHeight + 2;
    UINT m_itemHeight = kDefaultItemHeight;
    // Zero until a width is set; the control's own width then decides.
    int m_droppedWidth = 0;
    int m_topIndex = 0;
};

CWnd* MakeComboBoxWindow() { return new ComboBoxWindow; }
// Its constructor ties the class name to the factory during static initialization, so the object
// is needed although nothing refers to it.
CControlClassRegistration comboBoxClass(WC_COMBOBOX, &MakeComboBoxWindow);

} // namespace

BOOL CComboBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateControlFor(*this, WC_COMBOBOX, "", dwStyle, 0, rect, pParentWnd, nID);
}

int CComboBox::GetCount() const { return (int)SendMessage(CB_GETCOUNT); }
int CComboBox::GetCurSel() const { return (int)SendMessage(CB_GETCURSEL); }
int CComboBox::SetCurSel(int nSelect) { return (int)SendMessage(CB_SETCURSEL, (WPARAM)nSelect); }
// Start is in the low word and end in the high word; a combo without an edit field gives CB_ERR
// instead.
DWORD CComboBox::GetEditSel() const { return (DWORD)SendMessage(CB_GETEDITSEL); }
BOOL CComboBox::LimitText(int nMaxChars) { return (BOOL)SendMessage(CB_LIMITTEXT, (WPARAM)nMaxChars); }
BOOL CComboBox::SetEditSel(int nStartChar, int nEndChar)
{
    // Each position is cut to 16 bits and read back as signed, so (0, -1) selects the whole text
    // and positions above 32767 do not survive.
    return (BOOL)SendMessage(CB_SETEDITSEL, 0, MAKELPARAM(nStartChar, nEndChar));
}
// A reply of CB_ERR cannot be told from stored data of -1.
DWORD_PTR CComboBox::GetItemData(int nIndex) const { return (DWORD_PTR)SendMessage(CB_GETITEMDATA, (WPARAM)nIndex); }
int CComboBox::SetItemData(int nIndex, DWORD_PTR dwItemData)
{
    return (int)SendMessage(CB_SETITEMDATA, (WPARAM)nIndex, (LPARAM)dwItemData);
}
void* CComboBox::GetItemDataPtr(int nIndex) const { return reinterpret_cast<void*>(GetItemData(nIndex)); }
int CComboBox::SetItemDataPtr(int nIndex, void* pData) { return SetItemData(nIndex, reinterpret_cast<DWORD_PTR>(pData)); }
int CComboBox::GetLBText(int nIndex, LPTSTR lpszText) const
{
    // The message carries no buffer size, so lpszText must have room for GetLBTextLen(nIndex) + 1
    // characters.
    return (int)SendMessage(CB_GETLBTEXT, (WPARAM)nIndex, (LPARAM)lpszText);
}
void CComboBox::GetLBText(int nIndex, CString& rString) const
{
    rString = ReadItemText(m_hWnd, CB_GETLBTEXTLEN, CB_GETLBTEXT, nIndex);
}
int CComboBox::GetLBTextLen(int nIndex) const { return (int)SendMessage(CB_GETLBTEXTLEN, (WPARAM)nIndex); }
int CComboBox::SetItemHeight(int nIndex, UINT cyItemHeight)
{
    return (int)SendMessage(CB_SETITEMHEIGHT, (WPARAM)nIndex, (LPARAM)cyItemHeight);
}
int CComboBox::GetItemHeight(int nIndex) const { return (int)SendMessage(CB_GETITEMHEIGHT, (WPARAM)nIndex); }
int CComboBox::FindStringExact(int nIndexStart, LPCTSTR lpszFind) const
{
    return (int)SendMessage(CB_FINDSTRINGEXACT, (WPARAM)nIndexStart, (LPARAM)lpszFind);
}
int CComboBox::SetExtendedUI(BOOL bExtended) { return (int)SendMessage(CB_SETEXTENDEDUI, (WPARAM)bExtended); }
BOOL CComboBox::GetExtendedUI() const { return (BOOL)SendMessage(CB_GETEXTENDEDUI); }
void CComboBox::GetDroppedControlRect(LPRECT lprect) const { SendMessage(CB_GETDROPPEDCONTROLRECT, 0, (LPARAM)lprect); }
BOOL CComboBox::GetDroppedState() const { return (BOOL)SendMessage(CB_GETDROPPEDSTATE); }
int CComboBox::GetDroppedWidth() const { return (int)SendMessage(CB_GETDROPPEDWIDTH); }
int CComboBox::SetDroppedWidth(UINT nWidth) { return (int)SendMessage(CB_SETDROPPEDWIDTH, (WPARAM)nWidth); }
int CComboBox::GetTopIndex() const { return (int)SendMessage(CB_GETTOPINDEX); }
int CComboBox::SetTopIndex(int nIndex) { return (int)SendMessage(CB_SETTOPINDEX, (WPARAM)nIndex); }
void CComboBox::ShowDropDown(BOOL bShowIt) { SendMessage(CB_SHOWDROPDOWN, (WPARAM)bShowIt); }
int CComboBox::AddString(LPCTSTR lpszString) { return (int)SendMessage(CB_ADDSTRING, 0, (LPARAM)lpszString); }
int CComboBox::DeleteString(UINT nIndex) { return (int)SendMessage(CB_DELETESTRING, (WPARAM)nIndex); }
int CComboBox::InsertString(int nIndex, LPCTSTR lpszString)
{
    return (int)SendMessage(CB_INSERTSTRING, (WPARAM)nIndex, (LPARAM)lpszString);
}
void CComboBox::ResetContent() { SendMessage(CB_RESETCONTENT); }
int CComboBox::FindString(int nStartAfter, LPCTSTR lpszString) const
{
    return (int)SendMessage(CB_FINDSTRING, (WPARAM)nStartAfter, (LPARAM)lpszString);
}
int CComboBox::SelectString(int nStartAfter, LPCTSTR lpszString)
{
    return (int)SendMessage(CB_SELECTSTRING, (WPARAM)nStartAfter, (LPARAM)lpszString);
}

void CComboBox::DrawItem(LPDRAWITEMSTRUCT) {}
void CComboBox::MeasureItem(LPMEASUREITEMSTRUCT) {}
// Zero means "equal", so a sorted owner-drawn combo without strings needs an override to get a
// real order.
int CComboBox::CompareItem(LPCOMPAREITEMSTRUCT) { return 0; }
void CComboBox::DeleteItem(LPDELETEITEMSTRUCT) {}

BOOL CComboBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // Owner-draw messages stop here once a virtual has handled them; the rest go on to CWnd.
    if (ReflectOwnerDraw(*this, message, lParam, pResult))
        return TRUE;
    return CWnd::OnChildNotify(message, wParam, lParam, pResult);
}
