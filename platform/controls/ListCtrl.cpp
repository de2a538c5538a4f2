// The "SysListView32" window class: columns, items with their sub-item texts, data and states, and a
// user's clicks with their notifications; and the CListCtrl wrapper.
#include "platform/controls/ListCtrl.h"

#include <algorithm>
#include <cstring>
#include <vector>

// Implements a list view window that stores columns and items, and the wrapper that drives it. The
// wrapper packs its arguments into LVCOLUMN or LVITEM structures and sends LVM_ messages; the
// window copies what it needs, so callers keep their buffers. State changes to existing items,
// from clicks and messages alike, pass through ChangeState, where the parent can refuse them.
// Selection and focus are just bits in each item's state, so counts and searches walk the items.
ZV_IMPLEMENT_DYNAMIC(CListCtrl, CWnd)

namespace {

constexpr int kDefaultColumnWidth = 60;

// Columns and items are stored independently: a sub-item's text is found by its number in the
// item's own list, and that number is not checked against the columns.
class ListViewWindow : public CControlWindow {
public:
    // A click on an item: it becomes the focused item and, with single selection or without keys, the
    // only selected one; MK_CONTROL toggles it in a multiple-selection list.
    BOOL UserSelect(int index, UINT keyFlags) override
    {
        if (!AcceptsInput() || !IsValid(index))
            return FALSE;
        ::SetFocus(m_hWnd);
        bool single = (GetStyle() & LVS_SINGLESEL) != 0;
        bool toggle = !single && (keyFlags & MK_CONTROL);
        for (int i = 0; i < (int)m_items.size(); ++i) {
            // The wanted state is worked out for every item, with the focus taken from all but the
            // clicked one. Items that end up unchanged cause no notification. With MK_CONTROL the
            // others keep their selection; otherwise they lose it.
            UINT state = m_items[(size_t)i].state & ~LVIS_FOCUSED;
            if (i == index)
                state = (toggle ? (state ^ LVIS_SELECTED) : (state | LVIS_SELECTED)) | LVIS_FOCUSED;
            else if (!toggle)
                state &= ~LVIS_SELECTED;
            ChangeState(i, state);
        }
        // Sent after the state changes, so the parent finds the new selection in place. The click
        // is reported even if the parent refused some of those changes.
        NMITEMACTIVATE click{};
        click.iItem = index;
        NotifyParent(click.hdr, NM_CLICK);
        return TRUE;
    }

    BOOL UserDoubleClick(int index) override
    {
        // A double click is a plain click first, so the parent receives NM_CLICK and then
        // NM_DBLCLK.
        if (!UserSelect(index, 0))
            return FALSE;
        NMITEMACTIVATE click{};
        click.iItem = index;
        NotifyParent(click.hdr, NM_DBLCLK);
        return TRUE;
    }

protected:
    BOOL HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override
    {
        // Holds the item or column for most messages. LVM_INSERTITEM, LVM_SETITEM and LVM_GETITEM
        // take the item from the structure in lParam instead.
        int index = (int)wParam;
        switch (message) {
        case LVM_INSERTCOLUMN: {
            const LVCOLUMN* column = reinterpret_cast<const LVCOLUMN*>(lParam);
            if (!column || index < 0) {
                result = -1;
                return TRUE;
            }
            // A position past the end appends: asking for 10 with 3 columns inserts at 3, and 3 is
            // returned.
            index = std::min(index, (int)m_columns.size());
            Column added;
            StoreColumn(added, *column);
            m_columns.insert(m_columns.begin() + index, added);
            result = index;
            return TRUE;
        }
        case LVM_DELETECOLUMN:
            if (index < 0 || index >= (int)m_columns.size()) {
                result = FALSE;
                return TRUE;
            }
            m_columns.erase(m_columns.begin() + index);
            result = TRUE;
            return TRUE;
        case LVM_SETCOLUMN:
            if (index < 0 || index >= (int)m_columns.size() || !lParam) {
                result = FALSE;
                return TRUE;
            }
            StoreColumn(m_columns[(size_t)index], *reinterpret_cast<const LVCOLUMN*>(lParam));
            result = TRUE;
            return TRUE;
        case LVM_GETCOLUMN: {
            LVCOLUMN* column = reinterpret_cast<LVCOLUMN*>(lParam);
            if (index < 0 || index >= (int)m_columns.size() || !column) {
                result = FALSE;
                return TRUE;
            }
            const Column& source = m_columns[(size_t)index];
            // Only the fields named in the caller's mask are filled; the rest of the structure is
            // left alone.
            if (column->mask & LVCF_FMT)
                column->fmt = source.format;
            if (column->mask & LVCF_WIDTH)
                column->cx = source.width;
            if (column->mask & LVCF_TEXT)
                CopyText(source.heading, column->pszText, column->cchTextMax);
            if (column->mask & LVCF_SUBITEM)
                column->iSubItem = source.subItem;
            result = TRUE;
            return TRUE;
        }
        case LVM_GETCOLUMNWIDTH:
            result = index >= 0 && index < (int)m_columns.size() ? m_columns[(size_t)index].width : 0;
            return TRUE;
        case LVM_SETCOLUMNWIDTH:
            if (index < 0 || index >= (int)m_columns.size()) {
                result = FALSE;
                return TRUE;
            }
            // The width arrives in the low word and is read as signed, so a -1 packed by the
            // sender is -1 again. Widths above 32767 would turn negative.
            m_columns[(size_t)index].width = (SHORT)LOWORD(lParam);
            result = TRUE;
            return TRUE;
        case LVM_INSERTITEM: {
            const LVITEM* item = reinterpret_cast<const LVITEM*>(lParam);
            // Only whole items can be inserted, so a sub-item number other than 0 is refused.
            // Sub-item texts are set afterwards.
            if (!item || item->iItem < 0 || item->iSubItem != 0) {
                result = -1;
                return TRUE;
            }
            int at = std::min(item->iItem, (int)m_items.size());
            m_items.insert(m_items.begin() + at, Item{});
            // The initial state is stored directly, without asking or telling the parent, unlike
            // later changes.
            StoreItem(m_items[(size_t)at], *item);
            result = at;
            return TRUE;
        }
        case LVM_SETITEM: {
            const LVITEM* item = reinterpret_cast<const LVITEM*>(lParam);
            if (!item || !IsValid(item->iItem) || item->iSubItem < 0) {
                result = FALSE;
                return TRUE;
            }
            // A sub-item has only a text of its own; data, state and image belong to the whole
            // item and are ignored here.
            if (item->iSubItem > 0) {
                if (item->mask & LVIF_TEXT)
                    SetText(item->iItem, item->iSubItem, item->pszText);
            } else {
                // StoreItem writes the state along with the other fields, so the old state is put
                // back and the new one goes through ChangeState. That lets the parent see both
                // values and refuse the change. Text, data and image are already stored by then
                // and stay, and the result is TRUE either way.
                UINT oldState = m_items[(size_t)item->iItem].state;
                StoreItem(m_items[(size_t)item->iItem], *item);
                UINT newState = m_items[(size_t)item->iItem].state;
                m_items[(size_t)item->iItem].state = oldState;
                ChangeState(item->iItem, newState);
            }
            result = TRUE;
            return TRUE;
        }
        case LVM_GETITEM: {
            LVITEM* item = reinterpret_cast<LVITEM*>(lParam);
            if (!item || !IsValid(item->iItem)) {
                result = FALSE;
                return TRUE;
            }
            const Item& source = m_items[(size_t)item->iItem];
            if (item->mask & LVIF_TEXT)
                CopyText(TextOf(item->iItem, item->iSubItem), item->pszText, item->cchTextMax);
            if (item->mask & LVIF_PARAM)
                item->lParam = source.param;
            // Only the state bits named in stateMask are returned; with a mask of 0 the state
            // reads as 0.
            if (item->mask & LVIF_STATE)
                item->state = source.state & item->stateMask;
            if (item->mask & LVIF_IMAGE)
                item->iImage = source.image;
            result = TRUE;
            return TRUE;
        }
        case LVM_SETITEMTEXT: {
            const LVITEM* item = reinterpret_cast<const LVITEM*>(lParam);
            if (!item || !IsValid(index) || item->iSubItem < 0) {
                result = FALSE;
                return TRUE;
            }
            // The item comes from wParam here; the structure's iItem is not looked at.
            SetText(index, item->iSubItem, item->pszText);
            result = TRUE;
            return TRUE;
        }
        case LVM_GETITEMTEXT: {
            LVITEM* item = reinterpret_cast<LVITEM*>(lParam);
            if (!item || !IsValid(index)) {
                result = 0;
                return TRUE;
            }
            // The result is the number of bytes copied, not the full length, so a value of
            // capacity - 1 may mean the text was cut.
            result = CopyText(TextOf(index, item->iSubItem), item->pszText, item->cchTextMax);
            return TRUE;
        }
        case LVM_DELETEITEM:
            if (!IsValid(index)) {
                result = FALSE;
                return TRUE;
            }
            {
                // The notice goes out before the erase and carries the item's data, which gives
                // the parent the chance to release what it points to.
                NMLISTVIEW deleted{};
                deleted.iItem = index;
                deleted.lParam = m_items[(size_t)index].param;
                NotifyParent(deleted.hdr, LVN_DELETEITEM);
            }
            m_items.erase(m_items.begin() + index);
            result = TRUE;
            return TRUE;
        case LVM_DELETEALLITEMS: {
            // One notice with item -1 stands for the whole list. It is sent before the clearing,
            // so the parent can still read the items while handling it.
            NMLISTVIEW all{};
            all.iItem = -1;
            NotifyParent(all.hdr, LVN_DELETEALLITEMS);
            m_items.clear();
            result = TRUE;
            return TRUE;
        }
        case LVM_GETITEMCOUNT:
            result = (LRESULT)m_items.size();
            return TRUE;
        case LVM_SETITEMSTATE: {
            const LVITEM* item = reinterpret_cast<const LVITEM*>(lParam);
            if (!item || (index != -1 && !IsValid(index))) {
                result = FALSE;
                return TRUE;
            }
            // Index -1 addresses every item. Bits outside stateMask are kept: a mask of
            // LVIS_SELECTED with state 0 deselects an item but leaves its focus. Each change can
            // be refused on its own, and the result stays TRUE.
            for (int i = 0; i < (int)m_items.size(); ++i)
                if (index == -1 || i == index)
                    ChangeState(i, (m_items[(size_t)i].state & ~item->stateMask) | (item->state & item->stateMask));
            result = TRUE;
            return TRUE;
        }
        case LVM_GETITEMSTATE:
            result = IsValid(index) ? (LRESULT)(m_items[(size_t)index].state & (UINT)lParam) : 0;
            return TRUE;
        case LVM_GETNEXTITEM: {
            UINT flags = (UINT)LOWORD(lParam);
            result = -1;
            // The search starts after the given item and does not wrap round, so -1 starts at the
            // first item. Passing the previous result back in walks through all matches until -1.
            for (int i = index < -1 ? 0 : index + 1; i < (int)m_items.size(); ++i) {
                UINT state = m_items[(size_t)i].state;
                // Each requested flag must be present in the item's state; with neither requested,
                // the very next item matches.
                bool match = (!(flags & LVNI_SELECTED) || (state & LVIS_SELECTED)) &&
                             (!(flags & LVNI_FOCUSED) || (state & LVIS_FOCUSED));
                if (match) {
                    result = i;
                    break;
                }
            }
            return TRUE;
        }
        case LVM_GETSELECTEDCOUNT:
            result = std::count_if(m_items.begin(), m_items.end(), [](const Item& item) { return item.state & LVIS_SELECTED; });
            return TRUE;
        case LVM_SETEXTENDEDLISTVIEWSTYLE: {
            // A mask of 0 means all bits, so the whole style is replaced. Otherwise only masked
            // bits change: style 0x21 with mask 0x20 and value 0 becomes 0x01. The result is the
            // previous style.
            DWORD mask = wParam ? (DWORD)wParam : 0xFFFFFFFF;
            result = (LRESULT)m_extendedStyle;
            m_extendedStyle = (m_extendedStyle & ~mask) | ((DWORD)lParam & mask);
            return TRUE;
        }
        case LVM_GETEXTENDEDLISTVIEWSTYLE:
            result = (LRESULT)m_extendedStyle;
            return TRUE;
        case LVM_ENSUREVISIBLE:
            result = IsValid(index);
            return TRUE;
        case LVM_GETTOPINDEX:
            result = 0;
            return TRUE;
        case WM_GETDLGCODE:
            result = DLGC_WANTARROWS | DLGC_WANTCHARS;
            return TRUE;
        default:
            return FALSE;
        }
    }

private:
    // The initial values are what a column keeps when the inserting caller leaves the matching
    // mask bit out.
    struct Column {
        CString heading;
        int format = LVCFMT_LEFT;
        int width = kDefaultColumnWidth;
        int subItem = 0;
    };
    struct Item {
        // Grows on demand, so it may be empty or shorter than the number of columns; a missing
        // entry reads as an empty text.
        std::vector<CString> texts;     // sub-item 0 is the item's own text
        LPARAM param = 0;
        UINT state = 0;
        int image = 0;
    };

    bool IsValid(int index) const { return index >= 0 && index < (int)m_items.size(); }

    // Copies only the fields named in the mask, so the same routine fills a new column and updates
    // part of an existing one. A null heading leaves the old one in place.
    static void StoreColumn(Column& target, const LVCOLUMN& source)
    {
        if (source.mask & LVCF_FMT)
            target.format = source.fmt;
        if (source.mask & LVCF_WIDTH)
            target.width = source.cx;
        if ((source.mask & LVCF_TEXT) && source.pszText)
            target.heading = source.pszText;
        if (source.mask & LVCF_SUBITEM)
            target.subItem = source.iSubItem;
    }

    // Copies the masked fields of a whole item, and merges state bits under stateMask. It sends no
    // notifications, so a caller changing an existing item has to route the state through
    // ChangeState.
    static void StoreItem(Item& target, const LVITEM& source)
    {
        if (source.mask & LVIF_TEXT) {
            if (target.texts.empty())
                target.texts.resize(1);
            // A null text stores an empty one.
            target.texts[0] = source.pszText ? source.pszText : "";
        }
        if (source.mask & LVIF_PARAM)
            target.param = source.lParam;
        if (source.mask & LVIF_STATE)
            target.state = (target.state & ~source.stateMask) | (source.state & source.stateMask);
        if (source.mask & LVIF_IMAGE)
            target.image = source.iImage;
    }

    void SetText(int index, int subItem, const char* text)
    {
        std::vector<CString>& texts = m_items[(size_t)index].texts;
        // Fills the gap with empty texts: setting sub-item 3 on an item that has one text makes
        // the list 4 long. The sub-item must not be negative, which the callers check.
        if ((int)texts.size() <= subItem)
            texts.resize((size_t)subItem + 1);
        texts[(size_t)subItem] = text ? text : "";
    }

    CString TextOf(int index, int subItem) const
    {
        const std::vector<CString>& texts = m_items[(size_t)index].texts;
        // Sub-items that were never set, and negative numbers, give an empty text. The item index
        // must be valid.
        return subItem >= 0 && subItem < (int)texts.size() ? texts[(size_t)subItem] : CString();
    }

    // The capacity includes the terminator, so \"abcdef\" into 4 bytes gives \"abc\" and returns
    // 3. Without a buffer or room for the terminator nothing is written and the result is 0.
    static LRESULT CopyText(const CString& text, char* buffer, int capacity)
    {
        if (!buffer || capacity <= 0)
            return 0;
        size_t count = std::min<size_t>((size_t)text.GetLength(), (size_t)capacity - 1);
        std::memcpy(buffer, text.GetString(), count);
        buffer[count] = '\0';
        return (LRESULT)count;
    }

    // A state change asks the parent (LVN_ITEMCHANGING may refuse it) and then reports it.
    void ChangeState(int index, UINT newState)
    {
        Item& item = m_items[(size_t)index];
        // Setting the state an item already has is silent, which lets UserSelect run over the
        // whole list without flooding the parent.
        if (item.state == newState)
            return;
        // The same structure serves both notifications, so the old state has to be recorded before
        // it is overwritten.
        NMLISTVIEW change{};
        change.iItem = index;
        change.uNewState = newState;
        change.uOldState = item.state;
        change.uChanged = LVIF_STATE;
        change.lParam = item.param;
        // Any non-zero answer refuses the change: the state stays and LVN_ITEMCHANGED is not sent.
        // Callers are not told.
        if (NotifyParent(change.hdr, LVN_ITEMCHANGING) != 0)
            return;
        item.state = newState;
        NotifyParent(change.hdr, LVN_ITEMCHANGED);
    }

    std::vector<Column> m_columns;
    std::vector<Item> m_items;
    DWORD m_extendedStyle = 0;
};

CWnd* MakeListViewWindow() { return new ListViewWindow; }
// Constructing this object links the class name to the factory, so the registration needs no
// explicit call here.
CControlClassRegistration listViewClass(WC_LISTVIEW, &MakeListViewWindow);

} // namespace

BOOL CListCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateControlFor(*this, WC_LISTVIEW, "", dwStyle, 0, rect, pParentWnd, nID);
}

int CListCtrl::InsertColumn(int nCol, LPCTSTR lpszColumnHeading, int nFormat, int nWidth, int nSubItem)
{
    LVCOLUMN column{};
    // For the two optional arguments -1 means not given. Their mask bits then stay clear, and the
    // window keeps its own defaults, a width of 60 and sub-item 0.
    column.mask = LVCF_TEXT | LVCF_FMT;
    // The cast only satisfies the structure's type; the window reads the heading through a const
    // pointer and keeps a copy.
    column.pszText = const_cast<LPSTR>(lpszColumnHeading);
    column.fmt = nFormat;
    if (nWidth != -1) {
        column.mask |= LVCF_WIDTH;
        column.cx = nWidth;
    }
    if (nSubItem != -1) {
        column.mask |= LVCF_SUBITEM;
        column.iSubItem = nSubItem;
    }
    return InsertColumn(nCol, &column);
}
int CListCtrl::InsertColumn(int nCol, const LVCOLUMN* pColumn)
{
    return (int)SendMessage(LVM_INSERTCOLUMN, (WPARAM)nCol, (LPARAM)pColumn);
}
BOOL CListCtrl::DeleteColumn(int nCol) { return (BOOL)SendMessage(LVM_DELETECOLUMN, (WPARAM)nCol); }
int CListCtrl::GetColumnWidth(int nCol) const { return (int)SendMessage(LVM_GETCOLUMNWIDTH, (WPARAM)nCol); }
BOOL CListCtrl::SetColumnWidth(int nCol, int cx)
{
    // Only the low 16 bits of cx reach the window, which reads them as a signed value.
    return (BOOL)SendMessage(LVM_SETCOLUMNWIDTH, (WPARAM)nCol, MAKELPARAM(cx, 0));
}
int CListCtrl::InsertItem(int nItem, LPCTSTR lpszItem)
{
    LVITEM item{};
    // With only the text in the mask, data, state and image start at 0. The position goes in
    // iItem, since the window does not read wParam for this message.
    item.mask = LVIF_TEXT;
    item.iItem = nItem;
    item.pszText = const_cast<LPSTR>(lpszItem);
    return InsertItem(&item);
}
int CListCtrl::InsertItem(const LVITEM* pItem) { return (int)SendMessage(LVM_INSERTITEM, 0, (LPARAM)pItem); }
BOOL CListCtrl::SetItem(const LVITEM* pItem) { return (BOOL)SendMessage(LVM_SETITEM, 0, (LPARAM)pItem); }
BOOL CListCtrl::GetItem(LVITEM* pItem) const { return (BOOL)SendMessage(LVM_GETITEM, 0, (LPARAM)pItem); }
BOOL CListCtrl::SetItemText(int nItem, int nSubItem, LPCTSTR lpszText)
{
    LVITEM item{};
    item.iSubItem = nSubItem;
    item.pszText = const_cast<LPSTR>(lpszText);
    return (BOOL)SendMessage(LVM_SETITEMTEXT, (WPARAM)nItem, (LPARAM)&item);
}
CString CListCtrl::GetItemText(int nItem, int nSubItem) const
{
    // Grow the buffer until the text fits.
    for (int capacity = 256;; capacity *= 2) {
        std::string buffer((size_t)capacity, '\0');
        LVITEM item{};
        item.iSubItem = nSubItem;
        item.pszText = buffer.data();
        item.cchTextMax = capacity;
        int length = (int)SendMessage(LVM_GETITEMTEXT, (WPARAM)nItem, (LPARAM)&item);
        // A result of capacity - 1 may be a cut text, so only a shorter one is accepted. A text of
        // 300 bytes fills 255 of the first buffer, and the second try with 512 returns all 300. An
        // invalid item gives length 0 and ends at once. The limit of 1 << 24 bytes keeps the loop
        // finite; a text longer than that comes back cut.
        if (length < capacity - 1 || capacity >= (1 << 24))
            return CString(buffer.data(), length);
    }
}
BOOL CListCtrl::DeleteItem(int nItem) { return (BOOL)SendMessage(LVM_DELETEITEM, (WPARAM)nItem); }
BOOL CListCtrl::DeleteAllItems() { return (BOOL)SendMessage(LVM_DELETEALLITEMS); }
int CListCtrl::GetItemCount() const { return (int)SendMessage(LVM_GETITEMCOUNT); }
BOOL CListCtrl::SetItemData(int nItem, DWORD_PTR dwData)
{
    LVITEM item{};
    // With LVIF_PARAM alone in the mask, the item's text, state and image are left as they are.
    item.mask = LVIF_PARAM;
    item.iItem = nItem;
    item.lParam = (LPARAM)dwData;
    return SetItem(&item);
}
DWORD_PTR CListCtrl::GetItemData(int nItem) const
{
    LVITEM item{};
    item.mask = LVIF_PARAM;
    item.iItem = nItem;
    // A failed lookup gives 0, the same as an item whose data is 0.
    return GetItem(&item) ? (DWORD_PTR)item.lParam : 0;
}
BOOL CListCtrl::SetItemState(int nItem, UINT nState, UINT nMask)
{
    LVITEM item{};
    // Sent as LVM_SETITEMSTATE rather than through SetItem, because only that message takes item
    // -1 for all items.
    item.state = nState;
    item.stateMask = nMask;
    return (BOOL)SendMessage(LVM_SETITEMSTATE, (WPARAM)nItem, (LPARAM)&item);
}
UINT CListCtrl::GetItemState(int nItem, UINT nMask) const
{
    return (UINT)SendMessage(LVM_GETITEMSTATE, (WPARAM)nItem, (LPARAM)nMask);
}
int CListCtrl::GetNextItem(int nItem, int nFlags) const
{
    // The flags are packed into the low word, so only their lower 16 bits arrive.
    return (int)SendMessage(LVM_GETNEXTITEM, (WPARAM)nItem, MAKELPARAM(nFlags, 0));
}
UINT CListCtrl::GetSelectedCount() const { return (UINT)SendMessage(LVM_GETSELECTEDCOUNT); }
// Positions are the item index plus one, so that null ends the walk.
POSITION CListCtrl::GetFirstSelectedItemPosition() const
{
    // GetNextItem returns -1 when nothing is selected, and adding one turns that into null.
    return reinterpret_cast<POSITION>((intptr_t)(GetNextItem(-1, LVNI_SELECTED) + 1));
}
int CListCtrl::GetNextSelectedItem(POSITION& pos) const
{
    // Needs a non-null position. With items 1 and 4 selected the walk starts at position 2,
    // returns 1 and moves to 5, then returns 4 and moves to null. The next match is found before
    // returning, so deselecting the returned item does not disturb the walk, but deleting it
    // shifts the items the position refers to.
    int index = (int)reinterpret_cast<intptr_t>(pos) - 1;
    pos = reinterpret_cast<POSITION>((intptr_t)(GetNextItem(index, LVNI_SELECTED) + 1));
    return index;
}
DWORD CListCtrl::SetExtendedStyle(DWORD dwNewStyle)
{
    // The mask of 0 makes this replace all extended style bits, so callers that want to add one
    // must include the current ones. The previous style is returned.
    return (DWORD)SendMessage(LVM_SETEXTENDEDLISTVIEWSTYLE, 0, (LPARAM)dwNewStyle);
}
DWORD CListCtrl::GetExtendedStyle() const { return (DWORD)SendMessage(LVM_GETEXTENDEDLISTVIEWSTYLE); }
BOOL CListCtrl::EnsureVisible(int nItem, BOOL bPartialOK)
{
    return (BOOL)SendMessage(LVM_ENSUREVISIBLE, (WPARAM)nItem, (LPARAM)bPartialOK);
}
