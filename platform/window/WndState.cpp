// CWnd on its window's state: text, style and identity, dialog items, the tree, enabling, focus,
// activation and menus, geometry, painting and timers.
#include "platform/window/WindowRegistry.h"

#include "platform/controls/ControlMessages.h"
#include "platform/window/Application.h"
#include "platform/window/Menu.h"

using namespace window_detail;

// ---- CWnd: text, style, identity -------------------------------------------------------------------

void CWnd::SetWindowText(LPCTSTR lpszString) { ::SetWindowText(m_hWnd, lpszString); }

int CWnd::GetWindowText(LPTSTR lpszStringBuf, int nMaxCount) const
{
    return ::GetWindowText(m_hWnd, lpszStringBuf, nMaxCount);
}

// Sizes the buffer from the length plus one for the terminator: "abc" gives length 3, a buffer of
// 4 bytes and 3 copied characters. The string is built from the copied count, so the terminator
// never becomes part of it. An empty text still gets a buffer of one byte.
void CWnd::GetWindowText(CString& rString) const
{
    int length = GetWindowTextLength();
    std::vector<char> buffer((size_t)length + 1, '\0');
    int copied = ::GetWindowText(m_hWnd, buffer.data(), length + 1);
    rString = CString(buffer.data(), copied);
}

int CWnd::GetWindowTextLength() const { return ::GetWindowTextLength(m_hWnd); }

DWORD CWnd::GetStyle() const
{
    // A handle without a record reads as style 0, so a test for a style bit then simply fails.
    WindowRecord* record = Reg().Find(m_hWnd);
    return record ? record->style : 0;
}

DWORD CWnd::GetExStyle() const
{
    WindowRecord* record = Reg().Find(m_hWnd);
    return record ? record->exStyle : 0;
}

namespace {

// Changes style bits of a window; with flags, the frame is brought up to date as SetWindowPos does.
BOOL ModifyStyleBits(CWnd& wnd, bool extended, DWORD remove, DWORD add, UINT flags)
{
    WindowRecord* record = Reg().Find(wnd.m_hWnd);
    if (!record)
        return FALSE;
    // The reference lets one piece of code read and write either style word.
    DWORD& bits = extended ? record->exStyle : record->style;
    // Bits are removed before others are added, so a bit named in both ends up set: 0x5 with
    // remove 0x1 and add 0x3 becomes 0x4, then 0x7.
    DWORD style = (bits & ~remove) | add;
    // FALSE therefore also means that nothing changed, and the SetWindowPos call below is then
    // skipped.
    if (style == bits)
        return FALSE;
    bits = style;
    // The new bits are already stored when this runs. The fixed flags keep position, size and Z
    // order, so only what the caller passed in flags can take effect.
    if (flags)
        wnd.SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | flags);
    return TRUE;
}

}  // namespace

BOOL CWnd::ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags)
{
    return ModifyStyleBits(*this, false, dwRemove, dwAdd, nFlags);
}

BOOL CWnd::ModifyStyleEx(DWORD dwRemove, DWORD dwAdd, UINT nFlags)
{
    return ModifyStyleBits(*this, true, dwRemove, dwAdd, nFlags);
}

int CWnd::GetDlgCtrlID() const { return ::GetDlgCtrlID(m_hWnd); }

int CWnd::SetDlgCtrlID(int nID)
{
    WindowRecord* record = Reg().Find(m_hWnd);
    // Only a child window has its id changed here. The 0 returned otherwise looks the same as a
    // previous id of 0.
    if (!record || !record->IsChild())
        return 0;
    int previous = record->id;
    record->id = nID;
    return previous;
}

CString CWnd::GetClassName() const
{
    WindowRecord* record = Reg().Find(m_hWnd);
    return record ? record->className : CString();
}

HICON CWnd::SetIcon(HICON hIcon, BOOL bBigIcon)
{
    return (HICON)SendMessage(WM_SETICON, bBigIcon ? ICON_BIG : ICON_SMALL, (LPARAM)hIcon);
}

HICON CWnd::GetIcon(BOOL bBigIcon) const { return (HICON)SendMessage(WM_GETICON, bBigIcon ? ICON_BIG : ICON_SMALL, 0); }

// ---- CWnd: dialog items ----------------------------------------------------------------------------

CWnd* CWnd::GetDlgItem(int nID) const { return FromHandle(::GetDlgItem(m_hWnd, nID)); }

void CWnd::SetDlgItemText(int nID, LPCTSTR lpszString)
{
    if (CWnd* item = GetDlgItem(nID))
        item->SetWindowText(lpszString);
}

int CWnd::GetDlgItemText(int nID, LPTSTR lpStr, int nMaxCount) const
{
    // Cleared before the lookup, so that a missing item leaves an empty string and not the
    // buffer's old contents.
    if (lpStr && nMaxCount > 0)
        lpStr[0] = '\0';
    CWnd* item = GetDlgItem(nID);
    return item ? item->GetWindowText(lpStr, nMaxCount) : 0;
}

int CWnd::GetDlgItemText(int nID, CString& rString) const
{
    rString.Empty();
    CWnd* item = GetDlgItem(nID);
    if (!item)
        return 0;
    item->GetWindowText(rString);
    return rString.GetLength();
}

void CWnd::SetDlgItemInt(int nID, UINT nValue, BOOL bSigned)
{
    CString text;
    // The same bits print differently: 0xFFFFFFFF becomes "-1" when signed and "4294967295" when
    // unsigned.
    if (bSigned)
        text.Format("%d", (int)nValue);
    else
        text.Format("%u", nValue);
    SetDlgItemText(nID, text);
}

// Parses the item's text as a whole decimal number. Each failure returns 0, which is also a valid
// value, so only lpTrans tells the two apart: it is set to FALSE first and to TRUE just before the
// successful return.
UINT CWnd::GetDlgItemInt(int nID, BOOL* lpTrans, BOOL bSigned) const
{
    if (lpTrans)
        *lpTrans = FALSE;
    CString text;
    if (!GetDlgItem(nID))
        return 0;
    GetDlgItemText(nID, text);
    // Blanks around the number are accepted: " 42 " is read as 42.
    text.Trim();
    const char* p = text.GetString();
    bool negative = false;
    // A sign is taken only in signed mode. In unsigned mode "-5" still starts with '-' at the
    // digit test below and fails there.
    if (bSigned && (*p == '-' || *p == '+')) {
        negative = *p == '-';
        ++p;
    }
    // At least one digit is required, so an empty text or a lone "-" fails.
    if (*p < '0' || *p > '9')
        return 0;
    int64_t value = 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
        value = value * 10 + (*p - '0');
        // Checked after each digit, so the value is at most 0xFFFFFFFF before the next
        // multiplication by ten. The 64-bit total cannot overflow, however many digits follow.
        if (value > 0xFFFFFFFFLL)
            return 0;
    }
    // Anything left after the digits rejects the whole text: "12a" gives 0, not 12.
    if (*p != '\0')
        return 0;
    if (negative)
        value = -value;
    // The range is tested after the sign is applied, because the signed limits are not symmetric:
    // "-2147483648" passes while "2147483648" fails. Unsigned mode accepts up to 4294967295.
    if (bSigned ? (value < INT32_MIN || value > INT32_MAX) : value > 0xFFFFFFFFLL)
        return 0;
    if (lpTrans)
        *lpTrans = TRUE;
    // A negative result is returned as its 32-bit pattern: "-5" gives 0xFFFFFFFB, which the caller
    // casts back to int.
    return (UINT)(uint32_t)value;
}

void CWnd::CheckDlgButton(int nIDButton, UINT nCheck) { SendDlgItemMessage(nIDButton, BM_SETCHECK, nCheck, 0); }

UINT CWnd::IsDlgButtonChecked(int nIDButton) const { return (UINT)SendDlgItemMessage(nIDButton, BM_GETCHECK, 0, 0); }

void CWnd::CheckRadioButton(int nIDFirstButton, int nIDLastButton, int nIDCheckButton)
{
    // Both ends of the id range are included. An nIDCheckButton outside the range leaves every
    // button in it unchecked.
    for (int id = nIDFirstButton; id <= nIDLastButton; ++id)
        CheckDlgButton(id, id == nIDCheckButton ? BST_CHECKED : BST_UNCHECKED);
}

// ---- CWnd: the tree --------------------------------------------------------------------------------

CWnd* CWnd::GetParent() const { return FromHandle(::GetParent(m_hWnd)); }

CWnd* CWnd::SetParent(CWnd* pWndNewParent)
{
    WindowRegistry& reg = Reg();
    WindowRecord* record = reg.Find(m_hWnd);
    if (!record)
        return nullptr;
    // A null new parent means the desktop.
    HWND newParent = pWndNewParent ? pWndNewParent->m_hWnd : reg.desktop;
    WindowRecord* parentRecord = reg.Find(newParent);
    // A window may not move under itself or one of its descendants, as that would make a loop in
    // the tree. The test comes before Unlink, so a refused call leaves the tree as it was.
    if (!parentRecord || reg.IsSelfOrAncestor(m_hWnd, newParent))
        return nullptr;
    HWND previous = record->parent;
    reg.Unlink(*record);
    record->parent = newParent;
    // The window goes in front of the new parent's existing children, which keep their order among
    // themselves.
    parentRecord->children.insert(parentRecord->children.begin(), m_hWnd);
    return previous == reg.desktop ? reg.desktopWnd : FromHandle(previous);
}

CWnd* CWnd::GetOwner() const
{
    WindowRecord* record = Reg().Find(m_hWnd);
    if (!record)
        return nullptr;
    // An owner set explicitly comes first. Without one, a child answers its parent and a top-level
    // window answers null.
    return record->owner ? FromHandle(record->owner) : (record->IsChild() ? FromHandle(record->parent) : nullptr);
}

void CWnd::SetOwner(CWnd* pOwnerWnd)
{
    if (WindowRecord* record = Reg().Find(m_hWnd))
        record->owner = pOwnerWnd ? pOwnerWnd->m_hWnd : nullptr;
}

CWnd* CWnd::GetWindow(UINT nCmd) const { return FromHandle(::GetWindow(m_hWnd, nCmd)); }

CWnd* CWnd::GetTopWindow() const { return FromHandle(::GetTopWindow(m_hWnd)); }

CWnd* CWnd::GetNextWindow(UINT nFlag) const { return FromHandle(::GetWindow(m_hWnd, nFlag)); }

CWnd* CWnd::GetTopLevelParent() const
{
    HWND top = Reg().TopLevelOf(m_hWnd);
    return FromHandle(top);
}

CWnd* CWnd::GetLastActivePopup() const { return FromHandle(::GetLastActivePopup(m_hWnd)); }

CFrameWnd* CWnd::GetParentFrame() const
{
    // The search starts at the parent, so a frame does not find itself. It climbs further only
    // from windows with WS_CHILD: for a top-level window GetParent answers the owner, and the walk
    // would pass into another window's tree.
    for (CWnd* parent = GetParent(); parent; parent = (parent->GetStyle() & WS_CHILD) ? parent->GetParent() : nullptr) {
        if (parent->IsKindOf(RUNTIME_CLASS(CFrameWnd)))
            return static_cast<CFrameWnd*>(parent);
    }
    return nullptr;
}

BOOL CWnd::IsChild(const CWnd* pWnd) const
{
    // The same window has to be excluded here, because IsSelfOrAncestor also accepts a window as
    // its own ancestor.
    if (!pWnd || pWnd->m_hWnd == m_hWnd)
        return FALSE;
    return Reg().IsSelfOrAncestor(m_hWnd, pWnd->m_hWnd) ? TRUE : FALSE;
}

CWnd* CWnd::GetDesktopWindow() { return Reg().desktopWnd; }

CWnd* CWnd::FindWindow(LPCTSTR lpszClassName, LPCTSTR lpszWindowName)
{
    return FromHandle(::FindWindow(lpszClassName, lpszWindowName));
}

CWnd* CWnd::GetSafeOwner(CWnd* pParent, HWND* pWndTop)
{
    WindowRegistry& reg = Reg();
    HWND owner = pParent ? pParent->m_hWnd : nullptr;
    // A pParent whose window does not exist is treated here like no parent: the main window takes
    // its place.
    if (!owner) {
        CWnd* main = AfxGetMainWnd();
        owner = main ? main->m_hWnd : nullptr;
    }
    owner = reg.TopLevelOf(owner);
    // The top-level owner at the end of the owner chain.
    HWND top = owner;
    // Follows the owner links upwards: for a dialog owned by a second dialog that the main window
    // owns, top ends as the main window.
    for (WindowRecord* record = reg.Find(top); record && record->owner; record = reg.Find(top))
        top = record->owner;
    // Only a call without pParent moves on to the last active popup; a parent that was passed in
    // decides the owner itself.
    if (!pParent && owner)
        owner = ::GetLastActivePopup(owner);
    if (pWndTop) {
        // The window disabled here is handed to the caller, who must enable it again after the
        // modal window closes. If it was already disabled, or is the result itself, null is
        // stored, so the caller does not enable a window that this call did not disable.
        if (top && ::IsWindowEnabled(top) && top != owner) {
            *pWndTop = top;
            ::EnableWindow(top, FALSE);
        } else {
            *pWndTop = nullptr;
        }
    }
    return FromHandle(owner);
}

// ---- CWnd: state -----------------------------------------------------------------------------------

BOOL CWnd::EnableWindow(BOOL bEnable) { return ::EnableWindow(m_hWnd, bEnable); }
BOOL CWnd::IsWindowEnabled() const { return ::IsWindowEnabled(m_hWnd); }
BOOL CWnd::ShowWindow(int nCmdShow) { return ::ShowWindow(m_hWnd, nCmdShow); }
BOOL CWnd::IsWindowVisible() const { return ::IsWindowVisible(m_hWnd); }
BOOL CWnd::IsIconic() const { return ::IsIconic(m_hWnd); }
BOOL CWnd::IsZoomed() const { return (GetStyle() & WS_MAXIMIZE) ? TRUE : FALSE; }
CWnd* CWnd::GetFocus() { return FromHandle(::GetFocus()); }
CWnd* CWnd::SetFocus() { return FromHandle(::SetFocus(m_hWnd)); }
CWnd* CWnd::GetCapture() { return FromHandle(::GetCapture()); }
CWnd* CWnd::SetCapture() { return FromHandle(::SetCapture(m_hWnd)); }
CWnd* CWnd::GetActiveWindow() { return FromHandle(::GetActiveWindow()); }
CWnd* CWnd::GetForegroundWindow() { return FromHandle(::GetForegroundWindow()); }
BOOL CWnd::SetForegroundWindow() { return ::SetForegroundWindow(m_hWnd); }
void CWnd::BringWindowToTop() { ::BringWindowToTop(m_hWnd); }

CWnd* CWnd::SetActiveWindow()
{
    WindowRegistry& reg = Reg();
    // Activation belongs to top-level windows, so calling this on a child activates the window at
    // the top of its tree.
    HWND top = reg.TopLevelOf(m_hWnd);
    if (!top)
        return nullptr;
    HWND previous = reg.active;
    if (previous == top)
        return FromHandle(previous);
    // Stored before any message goes out, so a handler that activates the same window again
    // returns at the test above instead of recursing.
    reg.active = top;
    if (previous && IsWindow(previous))
        ::SendMessage(previous, WM_ACTIVATE, WA_INACTIVE, (LPARAM)top);
    // The owner remembers its latest active popup.
    if (WindowRecord* record = reg.Find(top); record && record->owner) {
        // The record is looked up after the WA_INACTIVE message, since that handler can run any
        // code, including code that destroys windows.
        if (WindowRecord* owner = reg.Find(record->owner))
            owner->lastActivePopup = top;
    }
    // Tested again because the handler of the deactivated window may have destroyed this one.
    if (IsWindow(top))
        ::SendMessage(top, WM_ACTIVATE, WA_ACTIVE, (LPARAM)previous);
    return FromHandle(previous);
}

CMenu* CWnd::GetMenu() const
{
    WindowRecord* record = Reg().Find(m_hWnd);
    // A child window has no menu: the value passed as its menu at creation is its control id.
    return record && !record->IsChild() ? CMenu::FromHandle(record->menu) : nullptr;
}

BOOL CWnd::SetMenu(CMenu* pMenu)
{
    WindowRecord* record = Reg().Find(m_hWnd);
    if (!record || record->IsChild())
        return FALSE;
    // Only the handle is stored; the menu that was set before is not destroyed here.
    record->menu = pMenu ? pMenu->m_hMenu : nullptr;
    return TRUE;
}

void CWnd::DrawMenuBar() {}

CMenu* CWnd::GetSystemMenu(BOOL bRevert) const
{
    WindowRecord* record = Reg().Find(m_hWnd);
    if (!record)
        return nullptr;
    // Reverting drops the window's own copy and returns null. The next call without bRevert builds
    // a new, empty menu.
    if (bRevert) {
        if (record->systemMenu)
            ::DestroyMenu(record->systemMenu);
        record->systemMenu = nullptr;
        return nullptr;
    }
    if (!record->systemMenu) {
        CMenu menu;
        if (!menu.CreatePopupMenu())
            return nullptr;
        // Detach takes the handle out of the local CMenu, whose destructor would otherwise destroy
        // the menu. From here on the record holds it.
        record->systemMenu = menu.Detach();
    }
    return CMenu::FromHandle(record->systemMenu);
}

// ---- CWnd: geometry --------------------------------------------------------------------------------

void CWnd::GetClientRect(LPRECT lpRect) const { ::GetClientRect(m_hWnd, lpRect); }
void CWnd::GetWindowRect(LPRECT lpRect) const { ::GetWindowRect(m_hWnd, lpRect); }

void CWnd::MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint)
{
    ::MoveWindow(m_hWnd, x, y, nWidth, nHeight, bRepaint);
}

BOOL CWnd::GetWindowPlacement(WINDOWPLACEMENT* lpwndpl) const { return ::GetWindowPlacement(m_hWnd, lpwndpl); }
BOOL CWnd::SetWindowPlacement(const WINDOWPLACEMENT* lpwndpl) { return ::SetWindowPlacement(m_hWnd, lpwndpl); }

void CWnd::MoveWindow(LPCRECT lpRect, BOOL bRepaint)
{
    // Turns edges into a size: left 10, top 20, right 110, bottom 70 becomes position 10, 20 with
    // width 100 and height 50. A null rectangle does nothing.
    if (lpRect)
        MoveWindow(lpRect->left, lpRect->top, lpRect->right - lpRect->left, lpRect->bottom - lpRect->top, bRepaint);
}

BOOL CWnd::SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags)
{
    WindowRegistry& reg = Reg();
    WindowRecord* record = reg.Find(m_hWnd);
    if (!record)
        return FALSE;
    // Kept in a local because the size and move messages below run handlers that may destroy the
    // window; the steps after them use neither the record nor this object.
    HWND hwnd = m_hWnd;
    // A null pWndInsertAfter means the top of the Z order, so callers that want the order
    // unchanged must pass SWP_NOZORDER.
    if (!(nFlags & SWP_NOZORDER))
        reg.MoveInZOrder(*record, pWndInsertAfter ? pWndInsertAfter->m_hWnd : HWND_TOP);
    bool move = !(nFlags & SWP_NOMOVE);
    bool size = !(nFlags & SWP_NOSIZE);
    if (move || size) {
        // Starts from the current rectangle so that the part excluded by a flag is kept: 10, 10,
        // 110, 60 moved to 0, 5 with SWP_NOSIZE becomes 0, 5, 100, 55.
        CRect rect = record->rect;
        if (move)
            rect.MoveToXY(x, y);
        if (size) {
            // Measured from the left edge after the move, so the move has to come first. A
            // negative width or height counts as 0.
            rect.right = rect.left + std::max(cx, 0);
            rect.bottom = rect.top + std::max(cy, 0);
        }
        record->rect = rect;
        if (!(nFlags & SWP_NOREDRAW))
            InvalidateRecord(*record, nullptr);
        SendSizeAndMove(hwnd, size, move);
    }
    if (nFlags & SWP_SHOWWINDOW)
        ::ShowWindow(hwnd, SW_SHOWNA);
    // Runs after the show step, so with both flags set the hide request comes last.
    if (nFlags & SWP_HIDEWINDOW)
        ::ShowWindow(hwnd, SW_HIDE);
    return TRUE;
}

void CWnd::CenterWindow(CWnd* pAlternateOwner)
{
    WindowRegistry& reg = Reg();
    WindowRecord* record = reg.Find(m_hWnd);
    if (!record)
        return;
    // The whole screen is the area to centre in when there is no alternate owner, parent or owner
    // with a window.
    CRect area(0, 0, kScreenWidth, kScreenHeight);
    CWnd* around = pAlternateOwner ? pAlternateOwner : (record->IsChild() ? GetParent() : GetOwner());
    if (around && around->m_hWnd)
        around->GetWindowRect(&area);
    CRect rect;
    GetWindowRect(&rect);
    // In an area 800 wide starting at 0, a window 300 wide gets x = 250. One 1000 wide gets -100
    // and sticks out equally on both sides.
    int x = area.left + (area.Width() - rect.Width()) / 2;
    int y = area.top + (area.Height() - rect.Height()) / 2;
    POINT topLeft{x, y};
    // Both rectangles are in screen coordinates, but a child is positioned relative to its
    // parent's client area.
    if (record->IsChild())
        ::ScreenToClient(record->parent, &topLeft);
    SetWindowPos(nullptr, topLeft.x, topLeft.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CWnd::ScreenToClient(LPPOINT lpPoint) const { ::ScreenToClient(m_hWnd, lpPoint); }

// Converts the two corners separately. Left and top lie next to each other in a RECT, as do right
// and bottom, so each pair can be passed as a POINT.
void CWnd::ScreenToClient(LPRECT lpRect) const
{
    if (!lpRect)
        return;
    ::ScreenToClient(m_hWnd, reinterpret_cast<LPPOINT>(&lpRect->left));
    ::ScreenToClient(m_hWnd, reinterpret_cast<LPPOINT>(&lpRect->right));
}

void CWnd::ClientToScreen(LPPOINT lpPoint) const { ::ClientToScreen(m_hWnd, lpPoint); }
CWnd* CWnd::ChildWindowFromPoint(POINT point, UINT nFlags) const
{
    return FromHandle(::ChildWindowFromPointEx(m_hWnd, point, nFlags));
}

// The reverse of the rectangle form of ScreenToClient, using the same two corner pairs.
void CWnd::ClientToScreen(LPRECT lpRect) const
{
    if (!lpRect)
        return;
    ::ClientToScreen(m_hWnd, reinterpret_cast<LPPOINT>(&lpRect->left));
    ::ClientToScreen(m_hWnd, reinterpret_cast<LPPOINT>(&lpRect->right));
}

// ---- CWnd: painting --------------------------------------------------------------------------------

void CWnd::Invalidate(BOOL bErase) { ::InvalidateRect(m_hWnd, nullptr, bErase); }
void CWnd::InvalidateRect(LPCRECT lpRect, BOOL bErase) { ::InvalidateRect(m_hWnd, lpRect, bErase); }
void CWnd::ValidateRect(LPCRECT lpRect) { ::ValidateRect(m_hWnd, lpRect); }

// Only reports the update area and leaves it invalid. A valid or missing window gives an empty
// rectangle and FALSE; the erase argument is ignored.
BOOL CWnd::GetUpdateRect(LPRECT lpRect, BOOL)
{
    WindowRecord* record = Reg().Find(m_hWnd);
    bool invalid = record && record->invalid;
    if (lpRect)
        *lpRect = invalid ? record->updateRect : CRect();
    return invalid ? TRUE : FALSE;
}

void CWnd::UpdateWindow() { ::UpdateWindow(m_hWnd); }

// Marks first and paints last, so that the whole subtree is invalid before any WM_PAINT is sent.
// The region argument is ignored, and lpRectUpdate applies to this window only.
BOOL CWnd::RedrawWindow(LPCRECT lpRectUpdate, void*, UINT flags)
{
    WindowRecord* record = Reg().Find(m_hWnd);
    if (!record)
        return FALSE;
    if (flags & RDW_INVALIDATE)
        InvalidateRecord(*record, lpRectUpdate);
    if (flags & RDW_VALIDATE)
        ::ValidateRect(m_hWnd, lpRectUpdate);
    if (flags & RDW_ALLCHILDREN) {
        // Iterates over a copy, so a change to the child list during the calls cannot invalidate
        // the loop.
        std::vector<HWND> children = record->children;
        for (HWND child : children) {
            // Children are marked over their whole area, since the rectangle is in this window's
            // coordinates. RDW_UPDATENOW is removed so that they do not paint before their parent.
            if (CWnd* wnd = FromHandle(child))
                wnd->RedrawWindow(nullptr, nullptr, flags & ~RDW_UPDATENOW);
        }
    }
    if (flags & RDW_UPDATENOW) {
        ::UpdateWindow(m_hWnd);
        if (flags & RDW_ALLCHILDREN) {
            // The record is looked up again because painting ran handlers that may have destroyed
            // the window, leaving the earlier pointer dangling.
            if (WindowRecord* again = Reg().Find(m_hWnd)) {
                std::vector<HWND> children = again->children;
                for (HWND child : children)
                    ::UpdateWindow(child);
            }
        }
    }
    return TRUE;
}

void CWnd::SetRedraw(BOOL bRedraw) { SendMessage(WM_SETREDRAW, bRedraw, 0); }

UINT_PTR CWnd::SetTimer(UINT_PTR nIDEvent, UINT nElapse, TIMERPROC lpfnTimer)
{
    // Without a window no timer is requested and 0 is returned; on the platform a null handle
    // would ask for a timer tied to no window.
    return m_hWnd ? ::SetTimer(m_hWnd, nIDEvent, nElapse, lpfnTimer) : 0;
}

BOOL CWnd::KillTimer(UINT_PTR nIDEvent) { return m_hWnd ? ::KillTimer(m_hWnd, nIDEvent) : FALSE; }
