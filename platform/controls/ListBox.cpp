// The "ListBox" window class: items (CItemList), selection in the three modes, caret, anchor and top
// item, owner drawing, and the notifications of a user's clicks (only with LBS_NOTIFY, as the platform
// sends them); and the CListBox wrapper.
#include "platform/controls/ListBox.h"

#include "platform/controls/ItemList.h"

#include <algorithm>
#include <cstring>

// Implements a list box window and the wrapper that drives it. The wrapper keeps no list state:
// its methods turn into LB_ messages, which the window answers from its CItemList or from its own
// selection, caret, anchor and top indexes. User clicks come in through UserSelect and
// UserDoubleClick instead, and these tell the parent what happened, while selection changes made
// by message stay silent. Adding and deleting go through AddItem and DeleteItem, which keep the
// tracked indexes in step with the items. Owner-drawn lists also ask the owner for heights and
// have it draw each item.
ZV_IMPLEMENT_DYNAMIC(CListBox, CWnd)

namespace {

// The item-list messages this class answers with its own codes.
constexpr CItemList::Messages kItemMessages{LB_GETCOUNT, LB_GETTEXT, LB_GETTEXTLEN, LB_GETITEMDATA, LB_SETITEMDATA,
                                           LB_FINDSTRING, LB_FINDSTRINGEXACT};

// The selection lives in one of two places depending on the style: single selection uses m_curSel
// alone, while multiple and extended selection use each item's selected mark. Code that reads or
// changes the selection must test IsSingle() first, because the other store is not kept up to
// date. LB_ERR (-1) in m_curSel, m_caret or m_anchor means none.
class ListBoxWindow : public CControlWindow {
public:
    // A click on an item. Single selection selects it; multiple selection toggles it; extended
    // selection selects it alone, toggles it with MK_CONTROL, or selects the range from the anchor
    // with MK_SHIFT.
    BOOL UserSelect(int index, UINT keyFlags) override
    {
        // Refused clicks leave the focus, the selection and the parent untouched. Taking the focus
        // comes before the selection change, so the parent hears of the focus first.
        if (!AcceptsInput() || !m_items.IsValid(index) || (GetStyle() & LBS_NOSEL))
            return FALSE;
        ::SetFocus(m_hWnd);
        if (IsSingle()) {
            SelectSingle(index);
        } else if (GetStyle() & LBS_MULTIPLESEL) {
            m_items.At(index).selected = !m_items.At(index).selected;
            m_anchor = index;
        } else if (keyFlags & MK_SHIFT) {
            // The anchor stays put during a range click, so the next one pivots on the same item:
            // with anchor 2, MK_SHIFT on 5 selects 2 to 5, and then on 0 selects 0 to 2. Without a
            // valid anchor the range is the clicked item alone.
            int anchor = m_items.IsValid(m_anchor) ? m_anchor : index;
            // MK_CONTROL together with MK_SHIFT adds the range to what is already selected;
            // MK_SHIFT alone replaces the selection.
            if (!(keyFlags & MK_CONTROL))
                SelectRange(0, m_items.Count() - 1, false);
            SelectRange(std::min(anchor, index), std::max(anchor, index), true);
        } else if (keyFlags & MK_CONTROL) {
            m_items.At(index).selected = !m_items.At(index).selected;
            m_anchor = index;
        } else {
            SelectRange(0, m_items.Count() - 1, false);
            m_items.At(index).selected = true;
            m_anchor = index;
        }
        m_caret = index;
        Invalidate(FALSE);
        // Sent last, so a parent that queries the list while handling it sees the new selection
        // and caret. It is sent even when the click selected the item that was already current.
        if (GetStyle() & LBS_NOTIFY)
            NotifyParent(LBN_SELCHANGE);
        return TRUE;
    }

    BOOL UserDoubleClick(int index) override
    {
        // The double click first acts as a plain click, so the parent gets LBN_SELCHANGE before
        // LBN_DBLCLK, and a multiple-selection list toggles the item.
        if (!UserSelect(index, 0))
            return FALSE;
        if (GetStyle() & LBS_NOTIFY)
            NotifyParent(LBN_DBLCLK);
        return TRUE;
    }

protected:
    BOOL HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override
    {
        // The shared item messages are answered here and never reach the switch below.
        if (m_items.Answer(kItemMessages, message, wParam, lParam, result))
            return TRUE;
        // Going through int brings back a -1 that the sender widened to WPARAM. Not every message
        // carries an index here: LB_SETSEL passes a flag and LB_GETSELITEMS a capacity.
        int index = (int)wParam;
        switch (message) {
        case WM_CREATE: {
            DWORD style = GetStyle();
            bool ownerDraw = (style & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) != 0;
            // LBS_HASSTRINGS matters only for owner-drawn lists; the others hold strings
            // regardless. Both settings must be in place before the first item is added, since
            // they decide whether lParam is stored as text or as data, and where the item goes.
            m_items.SetHasStrings(!ownerDraw || (style & LBS_HASSTRINGS));
            m_items.SetSorted((style & LBS_SORT) != 0);
            return FALSE;
        }
        case LB_ADDSTRING:
            result = AddItem(m_items.Add(lParam));
            return TRUE;
        case LB_INSERTSTRING:
            result = AddItem(m_items.Insert(index, lParam));
            return TRUE;
        case LB_DELETESTRING:
            result = DeleteItem(index);
            return TRUE;
        case LB_RESETCONTENT:
            // Deleting one by one, rather than clearing the list, sends the owner a delete notice
            // for each item. Working from the end keeps the remaining indexes unchanged.
            while (m_items.Count() > 0)
                DeleteItem(m_items.Count() - 1);
            m_curSel = m_caret = m_anchor = LB_ERR;
            m_topIndex = 0;
            result = 0;
            return TRUE;
        case LB_SELECTSTRING: {
            if (!IsSingle()) {
                result = LB_ERR;
                return TRUE;
            }
            // A prefix search that begins after the given index. When nothing matches, the current
            // selection stays as it was and the result is -1.
            int found = m_items.Find(index, lParam, false);
            if (found >= 0)
                SelectSingle(found);
            result = found;
            return TRUE;
        }
        case LB_GETCURSEL:
            // With multiple or extended selection this gives the caret item, or 0 if there is no
            // valid caret, and says nothing about what is selected.
            result = IsSingle() ? m_curSel : (m_items.IsValid(m_caret) ? m_caret : 0);
            return TRUE;
        case LB_SETCURSEL:
            if (!IsSingle()) {
                result = LB_ERR;
                return TRUE;
            }
            // An index outside the list, -1 included, clears the selection but leaves caret and
            // anchor where they are. The result is then LB_ERR, even for a deliberate clear with
            // -1.
            SelectSingle(m_items.IsValid(index) ? index : LB_ERR);
            result = m_items.IsValid(index) ? index : LB_ERR;
            return TRUE;
        case LB_GETSEL:
            result = !m_items.IsValid(index) ? LB_ERR : IsSingle() ? (index == m_curSel) : m_items.At(index).selected;
            return TRUE;
        case LB_SETSEL: {
            // The roles are swapped in this message: lParam holds the item and wParam the new
            // mark. Item -1 marks or unmarks the whole list and does not move caret or anchor.
            int target = (int)lParam;
            if (IsSingle() || (target != -1 && !m_items.IsValid(target))) {
                result = LB_ERR;
                return TRUE;
            }
            if (target == -1) {
                SelectRange(0, m_items.Count() - 1, wParam != 0);
            } else {
                m_items.At(target).selected = wParam != 0;
                m_caret = m_anchor = target;
            }
            Invalidate(FALSE);
            result = 0;
            return TRUE;
        }
        case LB_GETSELCOUNT:
            result = IsSingle() ? LB_ERR : (LRESULT)SelectedIndexes().size();
            return TRUE;
        case LB_GETSELITEMS: {
            if (IsSingle()) {
                result = LB_ERR;
                return TRUE;
            }
            std::vector<int> selected = SelectedIndexes();
            // wParam is the capacity of the caller's array. With 5 items selected and room for 3,
            // the three lowest indexes are written and 3 is returned; a negative capacity counts
            // as 0.
            int count = std::min<int>((int)selected.size(), std::max(index, 0));
            int* out = reinterpret_cast<int*>(lParam);
            if (!out)
                count = 0;
            for (int i = 0; i < count; ++i)
                out[i] = selected[(size_t)i];
            result = count;
            return TRUE;
        }
        case LB_SELITEMRANGE:
        case LB_SELITEMRANGEEX: {
            if (IsSingle()) {
                result = LB_ERR;
                return TRUE;
            }
            // LB_SELITEMRANGE packs both ends into lParam as 16-bit words and takes the mark from
            // wParam. The EX form has full-width ends, and their order carries the mark: 2 to 5
            // selects those items, 5 to 2 deselects the same ones.
            int first = message == LB_SELITEMRANGE ? LOWORD(lParam) : index;
            int last = message == LB_SELITEMRANGE ? HIWORD(lParam) : (int)lParam;
            bool select = message == LB_SELITEMRANGE ? wParam != 0 : first <= last;
            SelectRange(std::min(first, last), std::max(first, last), select);
            Invalidate(FALSE);
            result = 0;
            return TRUE;
        }
        case LB_SETCARETINDEX:
            if (!m_items.IsValid(index)) {
                result = LB_ERR;
                return TRUE;
            }
            m_caret = index;
            result = 0;
            return TRUE;
        case LB_GETCARETINDEX:
            // Single selection reports the selected item as the caret, or item 0 when nothing is
            // selected, and LB_ERR only for an empty list. The other modes return m_caret as it
            // stands, which may be LB_ERR.
            result = IsSingle() ? (m_items.IsValid(m_curSel) ? m_curSel : (m_items.Count() ? 0 : LB_ERR)) : m_caret;
            return TRUE;
        case LB_SETANCHORINDEX:
            if (!m_items.IsValid(index)) {
                result = LB_ERR;
                return TRUE;
            }
            m_anchor = index;
            result = 0;
            return TRUE;
        case LB_GETANCHORINDEX:
            result = m_anchor;
            return TRUE;
        case LB_GETTOPINDEX:
            result = m_topIndex;
            return TRUE;
        case LB_SETTOPINDEX:
            // Index 0 is accepted on an empty list, where it is the resting value of m_topIndex.
            if (!m_items.IsValid(index) && !(index == 0 && m_items.Count() == 0)) {
                result = LB_ERR;
                return TRUE;
            }
            m_topIndex = index;
            Invalidate(FALSE);
            result = 0;
            return TRUE;
        case LB_GETITEMRECT:
            result = ItemRect(index, reinterpret_cast<LPRECT>(lParam));
            return TRUE;
        case LB_SETITEMHEIGHT:
            result = SetItemHeight(index, LOWORD(lParam));
            return TRUE;
        case LB_GETITEMHEIGHT:
            result = ItemHeight(index);
            return TRUE;
        case LB_SETHORIZONTALEXTENT:
            m_horizontalExtent = index;
            result = 0;
            return TRUE;
        case LB_GETHORIZONTALEXTENT:
            result = m_horizontalExtent;
            return TRUE;
        case WM_GETDLGCODE:
            result = DLGC_WANTARROWS | DLGC_WANTCHARS;
            return TRUE;
        case WM_SETFOCUS:
            if (GetStyle() & LBS_NOTIFY)
                NotifyParent(LBN_SETFOCUS);
            return FALSE;
        case WM_KILLFOCUS:
            if (GetStyle() & LBS_NOTIFY)
                NotifyParent(LBN_KILLFOCUS);
            return FALSE;
        case WM_PAINT:
            // Only owner-drawn lists are painted here; for the others the message is reported as
            // not handled.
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
    bool IsSingle() const { return !(GetStyle() & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)); }
    bool IsOwnerDraw() const { return (GetStyle() & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) != 0; }
    bool IsVariable() const { return (GetStyle() & LBS_OWNERDRAWVARIABLE) != 0; }

    // Sets the current item for single selection, with LB_ERR for none. Caret and anchor follow
    // only a valid index, so clearing the selection keeps them.
    void SelectSingle(int index)
    {
        m_curSel = index;
        if (m_items.IsValid(index))
            m_caret = m_anchor = index;
        Invalidate(FALSE);
    }

    // Clamps both ends to the list, so callers may pass a range that overshoots, or 0 to -1 for an
    // empty list. It does not repaint; callers invalidate afterwards.
    void SelectRange(int first, int last, bool select)
    {
        for (int i = std::max(first, 0); i <= last && i < m_items.Count(); ++i)
            m_items.At(i).selected = select;
    }

    std::vector<int> SelectedIndexes() const
    {
        std::vector<int> selected;
        for (int i = 0; i < m_items.Count(); ++i)
            if (m_items.At(i).selected)
                selected.push_back(i);
        return selected;
    }

    // Finishes an insertion that CItemList has already made, and passes its failure on as LB_ERR.
    LRESULT AddItem(int index)
    {
        if (index < 0)
            return LB_ERR;
        // An item at or after the new one has moved up by one, so the indexes follow it: with item
        // 2 selected, inserting at 1 makes the selection 3. An unset index of -1 is never at or
        // above a valid one and stays unset.
        for (int* tracked : {&m_curSel, &m_caret, &m_anchor})
            if (*tracked >= index)
                ++*tracked;
        // Variable heights are asked for once per item, after insertion, so that the item's index
        // and data can go with the request. Fixed heights are handled by MeasureFixed.
        if (IsVariable())
            m_items.At(index).height = SendMeasureItem(ODT_LISTBOX, (UINT)index, kDefaultItemHeight, m_items.At(index).data);
        Invalidate(FALSE);
        return index;
    }

    LRESULT DeleteItem(int index)
    {
        if (!m_items.IsValid(index))
            return LB_ERR;
        // The owner is told before the removal, while the item's data can still be read and handed
        // over.
        SendDeleteItem(ODT_LISTBOX, (UINT)index, m_items.At(index).data);
        m_items.Remove(index);
        // A deleted selection has to be cleared before the shift below; otherwise the index would
        // silently pass to the item that moves into its place.
        if (m_curSel == index)
            m_curSel = LB_ERR;
        for (int* tracked : {&m_curSel, &m_caret, &m_anchor})
            if (*tracked > index)
                --*tracked;
        // The caret, unlike the selection, passes to the item that takes the deleted one's place.
        // If the last of 4 items had it, index 3 is now outside the list and becomes 2; an emptied
        // list gives LB_ERR.
        if (!m_items.IsValid(m_caret))
            m_caret = m_items.Count() ? std::min(m_caret, m_items.Count() - 1) : LB_ERR;
        if (!m_items.IsValid(m_anchor))
            m_anchor = LB_ERR;
        if (m_topIndex >= m_items.Count())
            m_topIndex = std::max(0, m_items.Count() - 1);
        Invalidate(FALSE);
        return m_items.Count();
    }


    void MeasureFixed()
    {
        if (m_measured)
            return;
        // Set before asking the owner, so a message that comes back to this list during the
        // measuring does not ask again.
        m_measured = true;
        if (IsOwnerDraw() && !IsVariable())
            m_itemHeight = SendMeasureItem(ODT_LISTBOX, 0, m_itemHeight, 0);
    }

    LRESULT ItemHeight(int index)
    {
        MeasureFixed();
        if (IsVariable())
            return m_items.IsValid(index) ? (LRESULT)m_items.At(index).height : LB_ERR;
        return m_itemHeight;
    }

    LRESULT SetItemHeight(int index, UINT height)
    {
        // Measuring has to happen first: a later first measurement would otherwise overwrite the
        // height set here.
        MeasureFixed();
        // Heights from 1 to 255 are accepted; anything else is refused without a change.
        if (height == 0 || height > 255)
            return LB_ERR;
        if (IsVariable()) {
            if (!m_items.IsValid(index))
                return LB_ERR;
            m_items.At(index).height = height;
        } else {
            m_itemHeight = height;
        }
        Invalidate(FALSE);
        return 0;
    }

    // The rectangle of an item in client coordinates, counted from the top item.
    LRESULT ItemRect(int index, LPRECT rect)
    {
        if (!rect || (!m_items.IsValid(index) && !(index == 0 && m_items.Count() == 0)))
            return LB_ERR;
        MeasureFixed();
        CRect client;
        GetClientRect(&client);
        int top = 0;
        // Adds up the heights between the top item and the wanted one, so items above the top get
        // negative positions. With heights 10, 20 and 30 and top item 1, item 2 starts at 20 and
        // item 0 at -10.
        if (IsVariable()) {
            for (int i = m_topIndex; i < index; ++i)
                top += (int)m_items.At(i).height;
            for (int i = index; i < m_topIndex; ++i)
                top -= (int)m_items.At(i).height;
        } else {
            top = (index - m_topIndex) * (int)m_itemHeight;
        }
        // Index 0 of an empty list has no height of its own and takes the common one.
        int height = IsVariable() && m_items.IsValid(index) ? (int)m_items.At(index).height : (int)m_itemHeight;
        *rect = CRect(0, top, client.Width(), top + height);
        return 0;
    }

    // Every item from the top one that starts inside the client area, each drawn by the owner.
    void Paint()
    {
        MeasureFixed();
        PAINTSTRUCT paint{};
        HDC hDC = ::BeginPaint(m_hWnd, &paint);
        CRect client;
        GetClientRect(&client);
        UINT controlState = ControlDrawState();
        bool focused = (controlState & ODS_FOCUS) != 0;
        for (int index = m_topIndex; index < m_items.Count(); ++index) {
            CRect itemRect;
            ItemRect(index, &itemRect);
            // Items further down start lower still, so the loop can stop here. The top item is
            // drawn even if the client area has no height.
            if (itemRect.top >= client.bottom && index > m_topIndex)
                break;
            bool selected = IsSingle() ? index == m_curSel : m_items.At(index).selected;
            bool caret = IsSingle() ? index == m_curSel : index == m_caret;
            // The focus mark needs both the control's focus and the caret item, which in single
            // selection is the selected one. The disabled state applies to all items alike.
            UINT state = (selected ? ODS_SELECTED : 0) | (focused && caret ? ODS_FOCUS : 0) | (controlState & ODS_DISABLED);
            SendDrawItem(ODT_LISTBOX, (UINT)index, ODA_DRAWENTIRE, state, hDC, itemRect, m_items.At(index).data);
        }
        ::EndPaint(m_hWnd, &paint);
    }

    // Index 0 is the first item throughout; m_topIndex counts items, not pixels.
    CItemList m_items;
    int m_curSel = LB_ERR;
    int m_caret = LB_ERR;
    int m_anchor = LB_ERR;
    int m_topIndex = 0;
    int m_horizontalExtent = 0;
    bool m_measured = false;
    UINT m_itemHeight = kDefaultItemHeight;
};

CWnd* MakeListBoxWindow() { return new ListBoxWindow; }
// A namespace-scope object, so its constructor ties the class name to the factory above without a
// call from elsewhere in this code.
CControlClassRegistration listBoxClass(WC_LISTBOX, &MakeListBoxWindow);

} // namespace

BOOL CListBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateControlFor(*this, WC_LISTBOX, "", dwStyle, 0, rect, pParentWnd, nID);
}

int CListBox::GetCount() const { return (int)SendMessage(LB_GETCOUNT); }
int CListBox::GetHorizontalExtent() const { return (int)SendMessage(LB_GETHORIZONTALEXTENT); }
void CListBox::SetHorizontalExtent(int cxExtent) { SendMessage(LB_SETHORIZONTALEXTENT, (WPARAM)cxExtent); }
int CListBox::GetTopIndex() const { return (int)SendMessage(LB_GETTOPINDEX); }
int CListBox::SetTopIndex(int nIndex) { return (int)SendMessage(LB_SETTOPINDEX, (WPARAM)nIndex); }
// A failure comes back as -1, which cannot be told from an item whose data is -1.
DWORD_PTR CListBox::GetItemData(int nIndex) const { return (DWORD_PTR)SendMessage(LB_GETITEMDATA, (WPARAM)nIndex); }
int CListBox::SetItemData(int nIndex, DWORD_PTR dwItemData)
{
    return (int)SendMessage(LB_SETITEMDATA, (WPARAM)nIndex, (LPARAM)dwItemData);
}
// Since a failure is -1, a bad index gives a non-null pointer with all bits set; testing for null
// does not catch it.
void* CListBox::GetItemDataPtr(int nIndex) const { return reinterpret_cast<void*>(GetItemData(nIndex)); }
int CListBox::SetItemDataPtr(int nIndex, void* pData) { return SetItemData(nIndex, reinterpret_cast<DWORD_PTR>(pData)); }
int CListBox::GetItemRect(int nIndex, LPRECT lpRect) const
{
    return (int)SendMessage(LB_GETITEMRECT, (WPARAM)nIndex, (LPARAM)lpRect);
}
int CListBox::GetSel(int nIndex) const { return (int)SendMessage(LB_GETSEL, (WPARAM)nIndex); }
// The buffer must hold the text and its terminator; GetTextLen gives the length to allow for.
int CListBox::GetText(int nIndex, LPTSTR lpszBuffer) const
{
    return (int)SendMessage(LB_GETTEXT, (WPARAM)nIndex, (LPARAM)lpszBuffer);
}
void CListBox::GetText(int nIndex, CString& rString) const
{
    rString = ReadItemText(m_hWnd, LB_GETTEXTLEN, LB_GETTEXT, nIndex);
}
int CListBox::GetTextLen(int nIndex) const { return (int)SendMessage(LB_GETTEXTLEN, (WPARAM)nIndex); }
int CListBox::SetItemHeight(int nIndex, UINT cyItemHeight)
{
    // The height travels in the low word of lParam, where the window reads it.
    return (int)SendMessage(LB_SETITEMHEIGHT, (WPARAM)nIndex, MAKELPARAM(cyItemHeight, 0));
}
int CListBox::GetItemHeight(int nIndex) const { return (int)SendMessage(LB_GETITEMHEIGHT, (WPARAM)nIndex); }
int CListBox::FindStringExact(int nIndexStart, LPCTSTR lpszFind) const
{
    return (int)SendMessage(LB_FINDSTRINGEXACT, (WPARAM)nIndexStart, (LPARAM)lpszFind);
}
int CListBox::GetCaretIndex() const { return (int)SendMessage(LB_GETCARETINDEX); }
int CListBox::SetCaretIndex(int nIndex, BOOL bScroll) { return (int)SendMessage(LB_SETCARETINDEX, (WPARAM)nIndex, bScroll); }
int CListBox::GetCurSel() const { return (int)SendMessage(LB_GETCURSEL); }
int CListBox::SetCurSel(int nSelect) { return (int)SendMessage(LB_SETCURSEL, (WPARAM)nSelect); }
int CListBox::SetSel(int nIndex, BOOL bSelect) { return (int)SendMessage(LB_SETSEL, (WPARAM)bSelect, (LPARAM)nIndex); }
int CListBox::GetSelCount() const { return (int)SendMessage(LB_GETSELCOUNT); }
int CListBox::GetSelItems(int nMaxItems, LPINT rgIndex) const
{
    return (int)SendMessage(LB_GETSELITEMS, (WPARAM)nMaxItems, (LPARAM)rgIndex);
}
void CListBox::SetAnchorIndex(int nIndex) { SendMessage(LB_SETANCHORINDEX, (WPARAM)nIndex); }
int CListBox::GetAnchorIndex() const { return (int)SendMessage(LB_GETANCHORINDEX); }
int CListBox::SelItemRange(BOOL bSelect, int nFirstItem, int nLastItem)
{
    // Both ends are cut to 16 bits by the packing, so they must lie between 0 and 65535.
    return (int)SendMessage(LB_SELITEMRANGE, (WPARAM)bSelect, MAKELPARAM(nFirstItem, nLastItem));
}
int CListBox::AddString(LPCTSTR lpszItem) { return (int)SendMessage(LB_ADDSTRING, 0, (LPARAM)lpszItem); }
int CListBox::DeleteString(UINT nIndex) { return (int)SendMessage(LB_DELETESTRING, (WPARAM)nIndex); }
int CListBox::InsertString(int nIndex, LPCTSTR lpszItem)
{
    return (int)SendMessage(LB_INSERTSTRING, (WPARAM)nIndex, (LPARAM)lpszItem);
}
void CListBox::ResetContent() { SendMessage(LB_RESETCONTENT); }
int CListBox::FindString(int nStartAfter, LPCTSTR lpszItem) const
{
    return (int)SendMessage(LB_FINDSTRING, (WPARAM)nStartAfter, (LPARAM)lpszItem);
}
int CListBox::SelectString(int nStartAfter, LPCTSTR lpszItem)
{
    return (int)SendMessage(LB_SELECTSTRING, (WPARAM)nStartAfter, (LPARAM)lpszItem);
}

// Empty defaults for the owner-draw hooks; an owner-drawn list overrides the ones it needs.
void CListBox::DrawItem(LPDRAWITEMSTRUCT) {}
void CListBox::MeasureItem(LPMEASUREITEMSTRUCT) {}
int CListBox::CompareItem(LPCOMPAREITEMSTRUCT) { return 0; }
void CListBox::DeleteItem(LPDELETEITEMSTRUCT) {}

BOOL CListBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // ReflectOwnerDraw gets the message first, and the base class sees only what it leaves
    // unhandled.
    if (ReflectOwnerDraw(*this, message, lParam, pResult))
        return TRUE;
    return CWnd::OnChildNotify(message, wParam, lParam, pResult);
}
