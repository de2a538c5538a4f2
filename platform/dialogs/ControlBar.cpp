// Creation and placement of control bars.
#include "platform/dialogs/ControlBar.h"

// Places a bar along one edge of its parent's client area and passes on messages the bar leaves
// unhandled. CreateBar splits the requested style into bar bits and window bits before it creates
// the window. OnCommand and OnNotify try the bar first, then its parent.
ZV_IMPLEMENT_DYNAMIC(CControlBar, CWnd)

CRect CControlBar::DefaultBarRect(CWnd* pParentWnd, int height) const
{
    CRect client(0, 0, 0, 0);
    if (pParentWnd && pParentWnd->m_hWnd)
        pParentWnd->GetClientRect(&client);
    if (m_dwStyle & CBRS_ALIGN_BOTTOM)
        return CRect(0, client.bottom - height, client.right, client.bottom);
    return CRect(0, 0, client.right, height);
}

BOOL CControlBar::CreateBar(LPCTSTR className, CWnd* pParentWnd, DWORD dwCtrlStyle, DWORD dwStyle, int height, UINT nID)
{
    // Must precede DefaultBarRect below, which reads m_dwStyle to pick the top or bottom edge.
    m_dwStyle = dwStyle & kControlBarStyleBits;
    DWORD windowStyle = (dwStyle & ~kControlBarStyleBits) | dwCtrlStyle | WS_CHILD;
    return CreateControlFor(*this, className, "", windowStyle, 0, DefaultBarRect(pParentWnd, height), pParentWnd, nID);
}

BOOL CControlBar::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (CWnd::OnCommand(wParam, lParam))
        return TRUE;
    HWND owner = ::GetParent(m_hWnd);
    if (owner)
        ::SendMessage(owner, WM_COMMAND, wParam, lParam);
    return owner != nullptr;
}

BOOL CControlBar::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (CWnd::OnNotify(wParam, lParam, pResult))
        return TRUE;
    HWND owner = ::GetParent(m_hWnd);
    if (!owner)
        return FALSE;
    LRESULT result = ::SendMessage(owner, WM_NOTIFY, wParam, lParam);
    if (pResult)
        *pResult = result;
    // With a parent present the notification counts as handled, whatever the parent answered; its
    // answer travels in pResult.
    return TRUE;
}
