// The "ScrollBar" window class: range, page, position and thumb-tracking position, and a user's
// scrolling reported to the parent; and the CScrollBar wrapper.
#include "platform/controls/ScrollBar.h"

#include <algorithm>

// Holds a scroll bar's range, page and position, and turns a user's scrolling into WM_HSCROLL or
// WM_VSCROLL messages to the parent. UserScroll leaves m_position alone: the parent answers the
// notification by setting a new position, which comes back through HandleMessage. Clamp is the
// shared rule for where the thumb may stand, and it depends on range and page together. The
// wrapper holds no state of its own and works by sending messages to the window.
ZV_IMPLEMENT_DYNAMIC(CScrollBar, CWnd)

namespace {

class ScrollBarWindow : public CControlWindow {
public:
    // Returns FALSE when the control takes no input or the code lies beyond SB_ENDSCROLL, and TRUE
    // otherwise, even with no parent to tell. A line or page code goes out with position 0 and is
    // followed by SB_ENDSCROLL.
    BOOL UserScroll(UINT code, int position) override
    {
        if (!AcceptsInput() || code > SB_ENDSCROLL)
            return FALSE;
        // Kept apart from m_position so that a parent can ask for the drag position through
        // SIF_TRACKPOS while the bar still reports its old place. The message itself has only 16
        // bits for a position, whereas this field keeps the full int. It is stored before the send
        // so that the parent's handler can already read it.
        if (code == SB_THUMBTRACK)
            m_trackPosition = Clamp(position);
        HWND parent = ::GetParent(m_hWnd);
        if (!parent)
            return TRUE;
        UINT message = (GetStyle() & SBS_VERT) ? WM_VSCROLL : WM_HSCROLL;
        bool carriesPosition = code == SB_THUMBTRACK || code == SB_THUMBPOSITION;
        ::SendMessage(parent, message, MAKEWPARAM(code, carriesPosition ? Clamp(position) : 0), (LPARAM)m_hWnd);
        // SB_ENDSCROLL closes the other actions; when it is itself the code, it has just been sent
        // and must not go out twice.
        if (code != SB_ENDSCROLL)
            ::SendMessage(parent, message, MAKEWPARAM(SB_ENDSCROLL, 0), (LPARAM)m_hWnd);
        return TRUE;
    }

protected:
    BOOL HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override
    {
        switch (message) {
        case SBM_SETPOS:
            result = m_position;
            m_position = Clamp((int)wParam);
            return TRUE;
        case SBM_GETPOS:
            result = m_position;
            return TRUE;
        case SBM_SETRANGE:
        case SBM_SETRANGEREDRAW:
            result = m_position;
            m_min = (int)wParam;
            m_max = (int)lParam;
            // The old position may lie outside the new range, so it is clamped again; the result
            // still carries the value from before.
            m_position = Clamp(m_position);
            return TRUE;
        case SBM_GETRANGE:
            if (wParam)
                *reinterpret_cast<int*>(wParam) = m_min;
            if (lParam)
                *reinterpret_cast<int*>(lParam) = m_max;
            result = 0;
            return TRUE;
        case SBM_SETSCROLLINFO: {
            const SCROLLINFO* info = reinterpret_cast<const SCROLLINFO*>(lParam);
            if (info) {
                if (info->fMask & SIF_RANGE) {
                    m_min = info->nMin;
                    m_max = info->nMax;
                }
                if (info->fMask & SIF_PAGE)
                    m_page = info->nPage;
                if (info->fMask & SIF_POS)
                    m_position = info->nPos;
                // Clamping waits until range, page and position have all been taken, so a position
                // is judged by the limits that arrive with it. Going from 0 to 100 to a range of 0
                // to 500 with position 300 keeps 300. It also runs when only the page changes,
                // since a larger page lowers the last position.
                m_position = Clamp(m_position);
            }
            result = m_position;
            return TRUE;
        }
        case SBM_GETSCROLLINFO: {
            SCROLLINFO* info = reinterpret_cast<SCROLLINFO*>(lParam);
            if (!info) {
                result = FALSE;
                return TRUE;
            }
            if (info->fMask & SIF_RANGE) {
                info->nMin = m_min;
                info->nMax = m_max;
            }
            if (info->fMask & SIF_PAGE)
                info->nPage = m_page;
            if (info->fMask & SIF_POS)
                info->nPos = m_position;
            if (info->fMask & SIF_TRACKPOS)
                info->nTrackPos = m_trackPosition;
            result = TRUE;
            return TRUE;
        }
        case SBM_ENABLE_ARROWS:
            m_disabledArrows = (UINT)wParam;
            result = TRUE;
            return TRUE;
        default:
            return FALSE;
        }
    }

private:
    // The thumb's last position leaves a page's room at the end of the range.
    int Clamp(int position) const
    {
        int low = std::min(m_min, m_max), high = std::max(m_min, m_max);
        // For range 0 to 100 and page 10 the last position is 100 - 10 + 1 = 91, which shows 91 to
        // 100. A page of 0 or 1 allows the full 100, and a page larger than the range leaves only
        // the low end.
        int last = m_page > 0 ? std::max(low, high - (int)m_page + 1) : high;
        return std::clamp(position, low, last);
    }

    int m_min = 0;
    int m_max = 100;
    UINT m_page = 0;
    int m_position = 0;
    int m_trackPosition = 0;
    UINT m_disabledArrows = ESB_ENABLE_BOTH;
};

CWnd* MakeScrollBarWindow() { return new ScrollBarWindow; }
CControlClassRegistration scrollBarClass(WC_SCROLLBAR, &MakeScrollBarWindow);

} // namespace

BOOL CScrollBar::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateControlFor(*this, WC_SCROLLBAR, "", dwStyle, 0, rect, pParentWnd, nID);
}

int CScrollBar::GetScrollPos() const { return (int)SendMessage(SBM_GETPOS); }
int CScrollBar::SetScrollPos(int nPos, BOOL bRedraw) { return (int)SendMessage(SBM_SETPOS, (WPARAM)nPos, bRedraw); }
void CScrollBar::GetScrollRange(LPINT lpMinPos, LPINT lpMaxPos) const
{
    SendMessage(SBM_GETRANGE, (WPARAM)lpMinPos, (LPARAM)lpMaxPos);
}
void CScrollBar::SetScrollRange(int nMinPos, int nMaxPos, BOOL bRedraw)
{
    SendMessage(bRedraw ? SBM_SETRANGEREDRAW : SBM_SETRANGE, (WPARAM)nMinPos, (LPARAM)nMaxPos);
}
void CScrollBar::ShowScrollBar(BOOL bShow) { ShowWindow(bShow ? SW_SHOW : SW_HIDE); }
BOOL CScrollBar::EnableScrollBar(UINT nArrowFlags) { return (BOOL)SendMessage(SBM_ENABLE_ARROWS, nArrowFlags); }
BOOL CScrollBar::SetScrollInfo(LPSCROLLINFO lpScrollInfo, BOOL bRedraw)
{
    SendMessage(SBM_SETSCROLLINFO, (WPARAM)bRedraw, (LPARAM)lpScrollInfo);
    // The message answers with the position, which can rightly be 0, so its result cannot serve as
    // a success flag.
    return TRUE;
}
BOOL CScrollBar::GetScrollInfo(LPSCROLLINFO lpScrollInfo, UINT nMask) const
{
    if (!lpScrollInfo)
        return FALSE;
    // Size and mask are overwritten here, so nMask alone decides which fields are filled; the
    // others keep what the caller had in them.
    lpScrollInfo->cbSize = sizeof(SCROLLINFO);
    lpScrollInfo->fMask = nMask;
    return (BOOL)SendMessage(SBM_GETSCROLLINFO, 0, (LPARAM)lpScrollInfo);
}
int CScrollBar::GetScrollLimit() const
{
    SCROLLINFO info{};
    GetScrollInfo(&info, SIF_RANGE | SIF_PAGE);
    // The same end as the window's own rule for an ascending range: 0 to 100 with page 10 gives
    // 100 - 9 = 91. The inner max keeps a page of 0 from adding one to the limit.
    return std::max(info.nMin, info.nMax - std::max((int)info.nPage - 1, 0));
}
