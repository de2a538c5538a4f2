// The "SysTabControl32" window class: items (text, image, parameter), the current tab, the tab row's
// layout, and a user's click on a tab; and the CTabCtrl wrapper.
#include "platform/controls/TabCtrl.h"

#include <algorithm>
#include <cstring>
#include <vector>

// Holds a row of labelled tabs with one current index and one focus index, each -1 when there is
// none. A user's selection passes through the parent before and after the change, while the same
// change made by message is silent. Inserting and deleting shift the current index so that it
// stays on the same tab. Item data goes in and out through mask-driven copies, and tab rectangles
// are computed from the texts on request, not stored.
ZV_IMPLEMENT_DYNAMIC(CTabCtrl, CWnd)

namespace {

// The tab row: each tab is as wide as its text in the layer's fixed cells plus a margin.
constexpr int kTabRowHeight = 20;
constexpr int kTabTextCellWidth = 6;
constexpr int kTabMargin = 12;
constexpr int kTabFrame = 2;

class TabWindow : public CControlWindow {
public:
    BOOL UserSelect(int index, UINT) override
    {
        if (!AcceptsInput() || index < 0 || index >= (int)m_items.size())
            return FALSE;
        // Choosing the current tab again counts as handled but sends no notification.
        if (index == m_current)
            return TRUE;
        NMHDR header{};
        if (NotifyParent(header, TCN_SELCHANGING) != 0)
            return TRUE;    // the parent keeps the current tab
        // Changed between the two notifications: a TCN_SELCHANGING handler still reads the old
        // tab, a TCN_SELCHANGE handler the new one.
        m_current = m_focus = index;
        Invalidate(FALSE);
        NotifyParent(header, TCN_SELCHANGE);
        return TRUE;
    }

protected:
    BOOL HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override
    {
        int index = (int)wParam;
        TCITEM* item = reinterpret_cast<TCITEM*>(lParam);
        switch (message) {
        case TCM_GETITEMCOUNT:
            result = (LRESULT)m_items.size();
            return TRUE;
        case TCM_INSERTITEM: {
            if (!item || index < 0) {
                result = -1;
                return TRUE;
            }
            // An index past the end appends.
            index = std::min(index, (int)m_items.size());
            Item added;
            Store(added, *item);
            m_items.insert(m_items.begin() + index, added);
            // The first tab of an empty control becomes current at once. An insertion at or before
            // the current tab moves it right: current 2, insert at 1, current 3.
            if (m_current < 0)
                m_current = m_focus = 0;
            else if (m_current >= index)
                ++m_current, ++m_focus;
            Invalidate(FALSE);
            result = index;
            return TRUE;
        }
        case TCM_SETITEM:
            if (!item || !IsValid(index)) {
                result = FALSE;
                return TRUE;
            }
            Store(m_items[(size_t)index], *item);
            Invalidate(FALSE);
            result = TRUE;
            return TRUE;
        case TCM_GETITEM:
            if (!item || !IsValid(index)) {
                result = FALSE;
                return TRUE;
            }
            Load(m_items[(size_t)index], *item);
            result = TRUE;
            return TRUE;
        case TCM_DELETEITEM:
            if (!IsValid(index)) {
                result = FALSE;
                return TRUE;
            }
            m_items.erase(m_items.begin() + index);
            // Deleting the current tab leaves none current, and no neighbour is chosen; deleting
            // one before it moves the index left, so current 3 becomes 2 when tab 1 goes.
            if (m_current == index)
                m_current = -1;
            else if (m_current > index)
                --m_current;
            m_focus = m_current;
            Invalidate(FALSE);
            result = TRUE;
            return TRUE;
        case TCM_DELETEALLITEMS:
            m_items.clear();
            m_current = m_focus = -1;
            Invalidate(FALSE);
            result = TRUE;
            return TRUE;
        case TCM_GETCURSEL:
            result = m_current;
            return TRUE;
        case TCM_SETCURSEL:
            // -1 answers a bad index, and also a successful call when no tab was current.
            if (!IsValid(index)) {
                result = -1;
                return TRUE;
            }
            result = m_current;
            m_current = m_focus = index;
            Invalidate(FALSE);
            return TRUE;
        case TCM_GETCURFOCUS:
            result = m_focus;
            return TRUE;
        case TCM_SETCURFOCUS:
            // Moves the focus alone; the current tab stays and the parent is not told.
            if (IsValid(index))
                m_focus = index;
            result = 0;
            return TRUE;
        case TCM_GETITEMRECT:
            if (!IsValid(index) || !lParam) {
                result = FALSE;
                return TRUE;
            }
            *reinterpret_cast<RECT*>(lParam) = ItemRect(index);
            result = TRUE;
            return TRUE;
        case TCM_ADJUSTRECT:
            // Shrinks a window rectangle to the area below the tabs, or grows it back with sign
            // -1. With wParam 0, (0, 0, 200, 100) becomes (2, 22, 198, 98); with wParam 1 that
            // result returns to the start.
            if (RECT* rect = reinterpret_cast<RECT*>(lParam)) {
                int sign = wParam ? -1 : 1;
                rect->left += sign * kTabFrame;
                rect->right -= sign * kTabFrame;
                rect->top += sign * (kTabRowHeight + kTabFrame);
                rect->bottom -= sign * kTabFrame;
            }
            result = 0;
            return TRUE;
        case WM_GETDLGCODE:
            // Asks the dialog to hand arrow keys to this control instead of moving between
            // controls.
            result = DLGC_WANTARROWS;
            return TRUE;
        default:
            return FALSE;
        }
    }

private:
    struct Item {
        CString text;
        int image = -1;
        LPARAM param = 0;
        DWORD state = 0;
    };

    bool IsValid(int index) const { return index >= 0 && index < (int)m_items.size(); }

    // Copies just the fields named in the mask, so TCM_SETITEM can change one and keep the others.
    static void Store(Item& target, const TCITEM& source)
    {
        if ((source.mask & TCIF_TEXT) && source.pszText)
            target.text = source.pszText;
        if (source.mask & TCIF_IMAGE)
            target.image = source.iImage;
        if (source.mask & TCIF_PARAM)
            target.param = source.lParam;
        // Bits outside dwStateMask survive: state 3 with mask 2 and dwState 0 gives 1.
        if (source.mask & TCIF_STATE)
            target.state = (target.state & ~source.dwStateMask) | (source.dwState & source.dwStateMask);
    }

    // Reverse of Store. The caller sets the mask and, for text, a buffer and its size beforehand;
    // without them the text is skipped.
    static void Load(const Item& source, TCITEM& target)
    {
        if ((target.mask & TCIF_TEXT) && target.pszText && target.cchTextMax > 0) {
            // One place is kept for the terminator: cchTextMax 4 turns General into Gen.
            size_t count = std::min<size_t>((size_t)source.text.GetLength(), (size_t)target.cchTextMax - 1);
            std::memcpy(target.pszText, source.text.GetString(), count);
            target.pszText[count] = '\0';
        }
        if (target.mask & TCIF_IMAGE)
            target.iImage = source.image;
        if (target.mask & TCIF_PARAM)
            target.lParam = source.param;
        if (target.mask & TCIF_STATE)
            target.dwState = source.state & target.dwStateMask;
    }

    // Sums the widths of the tabs to the left. A first tab General takes 7 * 6 + 12 = 54, so it
    // spans 2 to 56 and the next starts at 56. The index must be valid, which the caller checks.
    RECT ItemRect(int index) const
    {
        int left = kTabFrame;
        for (int i = 0; i < index; ++i)
            left += m_items[(size_t)i].text.GetLength() * kTabTextCellWidth + kTabMargin;
        int width = m_items[(size_t)index].text.GetLength() * kTabTextCellWidth + kTabMargin;
        return CRect(left, kTabFrame, left + width, kTabFrame + kTabRowHeight);
    }

    std::vector<Item> m_items;
    int m_current = -1;
    int m_focus = -1;
};

CWnd* MakeTabWindow() { return new TabWindow; }
CControlClassRegistration tabClass(WC_TABCONTROL, &MakeTabWindow);

} // namespace

BOOL CTabCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateControlFor(*this, WC_TABCONTROL, "", dwStyle, 0, rect, pParentWnd, nID);
}

int CTabCtrl::GetItemCount() const { return (int)SendMessage(TCM_GETITEMCOUNT); }
BOOL CTabCtrl::GetItem(int nItem, TCITEM* pTabCtrlItem) const
{
    return (BOOL)SendMessage(TCM_GETITEM, (WPARAM)nItem, (LPARAM)pTabCtrlItem);
}
BOOL CTabCtrl::SetItem(int nItem, TCITEM* pTabCtrlItem)
{
    return (BOOL)SendMessage(TCM_SETITEM, (WPARAM)nItem, (LPARAM)pTabCtrlItem);
}
LONG CTabCtrl::InsertItem(int nItem, TCITEM* pTabCtrlItem)
{
    return (LONG)SendMessage(TCM_INSERTITEM, (WPARAM)nItem, (LPARAM)pTabCtrlItem);
}
// The zeros are not stored, because the mask names the text alone; the image stays at its default
// -1.
LONG CTabCtrl::InsertItem(int nItem, LPCTSTR lpszItem) { return InsertItem(TCIF_TEXT, nItem, lpszItem, 0, 0); }
LONG CTabCtrl::InsertItem(UINT nMask, int nItem, LPCTSTR lpszItem, int nImage, LPARAM lParam)
{
    TCITEM item{};
    item.mask = nMask;
    // The cast is needed because TCITEM also serves for output; on insertion Store reads the text
    // and does not write to it.
    item.pszText = const_cast<LPSTR>(lpszItem);
    item.iImage = nImage;
    item.lParam = lParam;
    return InsertItem(nItem, &item);
}
BOOL CTabCtrl::DeleteItem(int nItem) { return (BOOL)SendMessage(TCM_DELETEITEM, (WPARAM)nItem); }
BOOL CTabCtrl::DeleteAllItems() { return (BOOL)SendMessage(TCM_DELETEALLITEMS); }
int CTabCtrl::GetCurSel() const { return (int)SendMessage(TCM_GETCURSEL); }
int CTabCtrl::SetCurSel(int nItem) { return (int)SendMessage(TCM_SETCURSEL, (WPARAM)nItem); }
int CTabCtrl::GetCurFocus() const { return (int)SendMessage(TCM_GETCURFOCUS); }
void CTabCtrl::SetCurFocus(int nItem) { SendMessage(TCM_SETCURFOCUS, (WPARAM)nItem); }
BOOL CTabCtrl::GetItemRect(int nItem, LPRECT lpRect) const
{
    return (BOOL)SendMessage(TCM_GETITEMRECT, (WPARAM)nItem, (LPARAM)lpRect);
}
void CTabCtrl::AdjustRect(BOOL bLarger, LPRECT lpRect) { SendMessage(TCM_ADJUSTRECT, (WPARAM)bLarger, (LPARAM)lpRect); }
