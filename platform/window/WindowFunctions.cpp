// The window functions on handles (SendMessage, GetWindow, FindWindow, ShowWindow, SetFocus, ...), the
// system metrics of the headless screen, and cursors and icons.
#include "platform/window/WindowRegistry.h"

#include "platform/window/Resources.h"
#include "platform/window/TopLevelWindows.h"

using namespace window_detail;

namespace {

bool EqualNoCase(const char* a, const char* b)
{
    return CString(a).CompareNoCase(b) == 0;
}

}  // namespace

// ---- Handle functions ------------------------------------------------------------------------------

LRESULT SendMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return Deliver(hWnd, message, wParam, lParam);
}

// Default processing acts straight on the window's record, so text, icons, font and flags live
// there and not in the receiver object. An unknown handle yields 0.
LRESULT DefWindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    WindowRegistry& reg = Reg();
    WindowRecord* record = reg.Find(hWnd);
    if (!record)
        return 0;
    switch (message) {
    case WM_NCCREATE:
        return TRUE;
    case WM_SETTEXT:
        // lParam must point to text; SetWindowText turns a null into "" before it sends this
        // message.
        record->text = (LPCTSTR)lParam;
        // Only top-level titles are published to other processes, so a child's new text needs no
        // publishing.
        if (!record->IsChild())
            PublishTopLevelWindows();
        return TRUE;
    case WM_GETTEXT:
        // The size is capped before it is narrowed to int; 0x80000000 would otherwise turn into a
        // negative length.
        return CopyTextToBuffer(record->text, (LPTSTR)lParam, (int)std::min<WPARAM>(wParam, 0x7FFFFFFF));
    case WM_GETTEXTLENGTH:
        return record->text.GetLength();
    case WM_CLOSE:
        // Destroying is the default answer to a close, so a window that wants to stay open has to
        // handle WM_CLOSE itself.
        reg.Destroy(hWnd);
        return 0;
    case WM_PAINT:
        // Clears the mark even though nothing is drawn; a window left invalid would keep getting
        // WM_PAINT from the pump.
        record->invalid = false;
        return 0;
    case WM_ERASEBKGND:
        return 1;
    case WM_SETCURSOR:
    case WM_MOUSEWHEEL:
    // Each call climbs one level: the parent's own default processing passes the message further
    // up, until a handler takes it or a top-level window returns 0.
    case WM_CONTEXTMENU:
        // Offered to the parent first, as the platform does.
        if (record->IsChild() && reg.Find(record->parent))
            return SendMessage(record->parent, message, message == WM_CONTEXTMENU ? (WPARAM)hWnd : wParam, lParam);
        return 0;
    case WM_SYSCOMMAND:
        // The low four bits of a system command are not part of its code, so 0xF063 still counts
        // as SC_CLOSE (0xF060). WM_CLOSE is sent, rather than the window destroyed, so its handler
        // can refuse.
        if ((wParam & 0xFFF0) == SC_CLOSE)
            SendMessage(hWnd, WM_CLOSE, 0, 0);
        return 0;
    case WM_NCHITTEST:
        return HTCLIENT;
    case WM_MOUSEACTIVATE:
        return 1;
    case WM_SETICON: {
        // Every wParam other than ICON_BIG selects the small icon. The old handle is returned,
        // since the record keeps just the new one.
        HICON& slot = wParam == ICON_BIG ? record->bigIcon : record->smallIcon;
        HICON previous = slot;
        slot = (HICON)lParam;
        return (LRESULT)previous;
    }
    case WM_GETICON:
        return (LRESULT)(wParam == ICON_BIG ? record->bigIcon : record->smallIcon);
    case WM_SETFONT:
        record->font = wParam;
        return 0;
    case WM_GETFONT:
        return (LRESULT)record->font;
    case WM_SETREDRAW:
        record->redraw = (BOOL)wParam;
        return 0;
    default:
        return 0;
    }
}

BOOL IsWindow(HWND hWnd)
{
    return Reg().Find(hWnd) ? TRUE : FALSE;
}

HWND GetParent(HWND hWnd)
{
    WindowRegistry& reg = Reg();
    WindowRecord* record = reg.Find(hWnd);
    if (!record || hWnd == reg.desktop)
        return nullptr;
    // A child answers with its parent, a top-level window with its owner, which may be null.
    return record->IsChild() ? record->parent : record->owner;
}

HWND GetWindow(HWND hWnd, UINT uCmd)
{
    WindowRegistry& reg = Reg();
    WindowRecord* record = reg.Find(hWnd);
    if (!record)
        return nullptr;
    // Handled before the desktop is turned away below, because the desktop's children are the
    // top-level windows and EnumWindows starts its walk here.
    if (uCmd == GW_CHILD)
        return record->children.empty() ? nullptr : record->children.front();
    // Only top-level windows have an owner; for a child the answer is null, where GetParent would
    // give its parent.
    if (uCmd == GW_OWNER)
        return record->IsChild() ? nullptr : record->owner;
    if (uCmd == GW_ENABLEDPOPUP) {
        // Goes through the top-level windows from the front and takes the first one owned by hWnd
        // that is both visible and enabled.
        for (HWND top : reg.Find(reg.desktop)->children) {
            WindowRecord* other = reg.Find(top);
            if (other && other->owner == hWnd && (other->style & WS_VISIBLE) && !(other->style & WS_DISABLED))
                return top;
        }
        return nullptr;
    }
    if (hWnd == reg.desktop)
        return nullptr;
    // The remaining commands move among the windows that share hWnd's parent. The desktop has no
    // siblings, which is why it was sent away first.
    const std::vector<HWND>& siblings = reg.SiblingsOf(*record);
    auto it = std::find(siblings.begin(), siblings.end(), hWnd);
    if (it == siblings.end())
        return nullptr;
    switch (uCmd) {
    case GW_HWNDFIRST: return siblings.front();
    case GW_HWNDLAST: return siblings.back();
    // The neighbour is tested before it is read; both ends of the list answer null, which ends
    // loops such as the one in EnumWindows.
    case GW_HWNDNEXT: return it + 1 == siblings.end() ? nullptr : *(it + 1);
    case GW_HWNDPREV: return it == siblings.begin() ? nullptr : *(it - 1);
    default: return nullptr;
    }
}

HWND GetDesktopWindow() { return Reg().desktop; }

// Null stands for the desktop, so it yields the topmost top-level window.
HWND GetTopWindow(HWND hWnd) { return GetWindow(hWnd ? hWnd : Reg().desktop, GW_CHILD); }

HWND FindWindow(LPCTSTR lpClassName, LPCTSTR lpWindowName)
{
    WindowRegistry& reg = Reg();
    std::vector<HWND> tops = reg.Find(reg.desktop)->children;
    for (HWND top : tops) {
        WindowRecord* record = reg.Find(top);
        if (!record)
            continue;
        // A class given as an integer atom is not a readable string, so it must not reach the
        // comparison; it then restricts nothing, as a null name does.
        if (lpClassName && !IS_INTRESOURCE(lpClassName) && !EqualNoCase(record->className, lpClassName))
            continue;
        if (lpWindowName && !EqualNoCase(record->text, lpWindowName))
            continue;
        return top;
    }
    // Other programs' windows are searched only when none of this process's own matched.
    return reg.foreignSearch ? reg.foreignSearch(lpClassName, lpWindowName) : nullptr;
}

void SetForeignWindowSearch(ForeignWindowSearch search) { Reg().foreignSearch = std::move(search); }

HWND GetLastActivePopup(HWND hWnd)
{
    WindowRegistry& reg = Reg();
    WindowRecord* record = reg.Find(hWnd);
    if (!record) {
        CString foreignTitle;   // another program's window stands for itself
        return GetForeignWindowTitle(hWnd, foreignTitle) ? hWnd : nullptr;
    }
    HWND popup = record->lastActivePopup;
    // The remembered popup may have been destroyed since, so it is looked up again. A hidden or
    // disabled popup does not count either, and hWnd then stands for itself.
    WindowRecord* popupRecord = reg.Find(popup);
    if (popupRecord && (popupRecord->style & WS_VISIBLE) && !(popupRecord->style & WS_DISABLED))
        return popup;
    return hWnd;
}

BOOL SetForegroundWindow(HWND hWnd)
{
    WindowRegistry& reg = Reg();
    // Logged before the handle is checked, so tests also see the calls that fail.
    reg.callLog.foreground.push_back(hWnd);
    CWnd* wnd = CWnd::FromHandle(hWnd);
    if (!wnd)
        return FALSE;
    // A child may be passed: the window recorded as foreground is the top-level one that contains
    // it.
    reg.foreground = reg.TopLevelOf(hWnd);
    wnd->SetActiveWindow();
    return TRUE;
}

HWND GetForegroundWindow() { return Reg().foreground; }

BOOL BringWindowToTop(HWND hWnd)
{
    WindowRegistry& reg = Reg();
    // As with the foreground log, a call with an unknown handle is recorded too.
    reg.callLog.broughtToTop.push_back(hWnd);
    WindowRecord* record = reg.Find(hWnd);
    if (!record)
        return FALSE;
    reg.MoveInZOrder(*record, HWND_TOP);
    return TRUE;
}

WindowCallLog& GetWindowCallLog() { return Reg().callLog; }

int GetWindowText(HWND hWnd, LPTSTR lpString, int nMaxCount)
{
    // The buffer is emptied before anything can fail, so a caller that ignores the result still
    // reads a terminated string.
    if (lpString && nMaxCount > 0)
        lpString[0] = '\0';
    if (!lpString || nMaxCount <= 0)
        return 0;
    // Another program's window cannot be sent a message here, so its title comes from the foreign
    // list.
    if (!IsWindow(hWnd)) {
        CString foreignTitle;
        return GetForeignWindowTitle(hWnd, foreignTitle) ? CopyTextToBuffer(foreignTitle, lpString, nMaxCount) : 0;
    }
    return (int)SendMessage(hWnd, WM_GETTEXT, (WPARAM)nMaxCount, (LPARAM)lpString);
}

int GetWindowTextLength(HWND hWnd) { return IsWindow(hWnd) ? (int)SendMessage(hWnd, WM_GETTEXTLENGTH, 0, 0) : 0; }

BOOL SetWindowText(HWND hWnd, LPCTSTR lpString)
{
    if (!IsWindow(hWnd))
        return FALSE;
    // Sent as a message, so a control that handles WM_SETTEXT itself sees the change.
    return (BOOL)SendMessage(hWnd, WM_SETTEXT, 0, (LPARAM)(lpString ? lpString : ""));
}

int GetClassName(HWND hWnd, LPTSTR lpClassName, int nMaxCount)
{
    WindowRecord* record = Reg().Find(hWnd);
    if (lpClassName && nMaxCount > 0)
        lpClassName[0] = '\0';
    return record ? CopyTextToBuffer(record->className, lpClassName, nMaxCount) : 0;
}

BOOL IsWindowVisible(HWND hWnd)
{
    WindowRegistry& reg = Reg();
    WindowRecord* record = reg.Find(hWnd);
    if (!record)
        return FALSE;
    // A child is visible only if every parent up to its top-level window is visible too. The walk
    // stops there: a hidden owner does not hide the windows it owns.
    for (; record; record = record->IsChild() ? reg.Find(record->parent) : nullptr) {
        if (!(record->style & WS_VISIBLE))
            return FALSE;
    }
    return TRUE;
}

BOOL ShowWindow(HWND hWnd, int nCmdShow)
{
    WindowRecord* record = Reg().Find(hWnd);
    if (!record)
        return FALSE;
    // Read before the style changes, since it is both the return value and the test for a real
    // change.
    bool wasVisible = (record->style & WS_VISIBLE) != 0;
    bool show = nCmdShow != SW_HIDE;
    switch (nCmdShow) {
    case SW_MINIMIZE:
    case SW_SHOWMINIMIZED:
    case SW_SHOWMINNOACTIVE:
    case SW_FORCEMINIMIZE:
        // The two state bits exclude each other, so setting one clears the other.
        record->style = (record->style | WS_MINIMIZE) & ~WS_MAXIMIZE;
        break;
    case SW_SHOWMAXIMIZED:
        record->style = (record->style | WS_MAXIMIZE) & ~WS_MINIMIZE;
        break;
    case SW_SHOWNORMAL:
    case SW_RESTORE:
    case SW_SHOWDEFAULT:
        record->style &= ~(WS_MINIMIZE | WS_MAXIMIZE);
        break;
    // Other commands, SW_SHOW and SW_HIDE among them, keep the minimized or maximized state.
    default:
        break;
    }
    if (show)
        record->style |= WS_VISIBLE;
    else
        record->style &= ~WS_VISIBLE;
    // Showing a visible window or hiding a hidden one sends nothing. The message follows the style
    // change, so a handler already reads the new state.
    if (show != wasVisible) {
        if (show)
            InvalidateRecord(*record, nullptr);
        SendMessage(hWnd, WM_SHOWWINDOW, show ? TRUE : FALSE, 0);
    }
    return wasVisible ? TRUE : FALSE;
}

BOOL EnableWindow(HWND hWnd, BOOL bEnable)
{
    WindowRegistry& reg = Reg();
    WindowRecord* record = reg.Find(hWnd);
    if (!record)
        return FALSE;
    bool wasDisabled = (record->style & WS_DISABLED) != 0;
    if (bEnable)
        record->style &= ~WS_DISABLED;
    else
        record->style |= WS_DISABLED;
    // A disabled window cannot keep the focus, and neither can anything inside it, so the focus is
    // dropped when it lies on hWnd or a descendant.
    if (!bEnable && reg.focus && reg.IsSelfOrAncestor(hWnd, reg.focus))
        SetFocus(nullptr);
    // Equal values mean the state changed: disabled before and enabling now, or enabled before and
    // disabling now. Enabling an enabled window compares false with true and sends nothing.
    if (wasDisabled == (bEnable != FALSE))
        SendMessage(hWnd, WM_ENABLE, bEnable ? TRUE : FALSE, 0);
    // The result is the earlier disabled state, not success: enabling a disabled window returns
    // TRUE.
    return wasDisabled ? TRUE : FALSE;
}

BOOL IsWindowEnabled(HWND hWnd)
{
    WindowRecord* record = Reg().Find(hWnd);
    return record && !(record->style & WS_DISABLED) ? TRUE : FALSE;
}

BOOL IsIconic(HWND hWnd)
{
    WindowRecord* record = Reg().Find(hWnd);
    return record && (record->style & WS_MINIMIZE) ? TRUE : FALSE;
}

BOOL GetWindowPlacement(HWND hWnd, WINDOWPLACEMENT* placement)
{
    if (!placement || !Reg().Find(hWnd))
        return FALSE;
    placement->length = sizeof(WINDOWPLACEMENT);
    placement->flags = 0;
    const DWORD style = (DWORD)GetWindowLong(hWnd, GWL_STYLE);
    // The minimized bit is tested first, so it wins if a style carries both.
    placement->showCmd = (style & WS_MINIMIZE) ? SW_SHOWMINIMIZED : (style & WS_MAXIMIZE) ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL;
    placement->ptMinPosition = POINT{-1, -1};
    placement->ptMaxPosition = POINT{-1, -1};
    // ShowWindow changes style bits and leaves the rectangle alone, so the current rectangle
    // serves as the normal position even while minimized.
    return GetWindowRect(hWnd, &placement->rcNormalPosition);
}

BOOL SetWindowPlacement(HWND hWnd, const WINDOWPLACEMENT* placement)
{
    if (!placement || !Reg().Find(hWnd))
        return FALSE;
    RECT rect = placement->rcNormalPosition;
    // A child's position is relative to its parent's client area.
    if (HWND parent = (GetWindowLong(hWnd, GWL_STYLE) & WS_CHILD) ? GetParent(hWnd) : nullptr) {
        // The placement holds screen coordinates while MoveWindow wants a child's position in its
        // parent. With the parent's origin at (100, 50), a left of 130 and top of 70 become 30 and
        // 20.
        POINT origin{0, 0};
        ClientToScreen(parent, &origin);
        rect.left -= origin.x;
        rect.right -= origin.x;
        rect.top -= origin.y;
        rect.bottom -= origin.y;
    }
    MoveWindow(hWnd, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, TRUE);
    ShowWindow(hWnd, (int)placement->showCmd);
    return TRUE;
}

HWND GetFocus() { return Reg().focus; }

HWND SetFocus(HWND hWnd)
{
    WindowRegistry& reg = Reg();
    // Null is allowed and means that no window has the focus; an unknown handle changes nothing.
    if (hWnd && !reg.Find(hWnd))
        return nullptr;
    HWND previous = reg.focus;
    if (previous == hWnd)
        return previous;
    // Stored before the messages go out, so a handler that calls GetFocus sees the new window.
    reg.focus = hWnd;
    if (previous && IsWindow(previous))
        SendMessage(previous, WM_KILLFOCUS, (WPARAM)hWnd, 0);
    // The WM_KILLFOCUS handler may have destroyed hWnd or moved the focus elsewhere, so both are
    // checked again before it is told.
    if (hWnd && IsWindow(hWnd) && reg.focus == hWnd)
        SendMessage(hWnd, WM_SETFOCUS, (WPARAM)previous, 0);
    return previous;
}

HWND GetCapture() { return Reg().capture; }

namespace {

// Gives the capture to hWnd (null: to nobody); the window that loses it is told. Returns that window.
HWND ChangeCapture(HWND hWnd)
{
    WindowRegistry& reg = Reg();
    HWND previous = reg.capture;
    // Stored before the loser is told, so GetCapture inside its handler gives the new holder.
    reg.capture = hWnd;
    if (previous && previous != hWnd && IsWindow(previous))
        SendMessage(previous, WM_CAPTURECHANGED, 0, (LPARAM)hWnd);
    return previous;
}

}  // namespace

HWND SetCapture(HWND hWnd)
{
    // Null is refused like any unknown handle; giving up the capture goes through ReleaseCapture.
    if (!Reg().Find(hWnd))
        return nullptr;
    return ChangeCapture(hWnd);
}

BOOL ReleaseCapture()
{
    ChangeCapture(nullptr);
    return TRUE;
}

HWND GetActiveWindow() { return Reg().active; }

BOOL DestroyWindow(HWND hWnd) { return Reg().Destroy(hWnd); }

HWND GetDlgItem(HWND hDlg, int nIDDlgItem)
{
    WindowRegistry& reg = Reg();
    WindowRecord* record = reg.Find(hDlg);
    if (!record)
        return nullptr;
    // Looks at direct children only, and the first match wins when several share an id.
    for (HWND child : record->children) {
        WindowRecord* childRecord = reg.Find(child);
        if (childRecord && childRecord->id == nIDDlgItem)
            return child;
    }
    return nullptr;
}

int GetDlgCtrlID(HWND hWnd)
{
    WindowRecord* record = Reg().Find(hWnd);
    return record && record->IsChild() ? record->id : 0;
}

LONG_PTR GetWindowLongPtr(HWND hWnd, int nIndex)
{
    WindowRecord* record = Reg().Find(hWnd);
    if (!record)
        return 0;
    switch (nIndex) {
    case GWL_STYLE: return (LONG)record->style;
    case GWL_EXSTYLE: return (LONG)record->exStyle;
    // One index serves two values: the control id for a child, the menu handle for a top-level
    // window.
    case GWL_ID: return record->IsChild() ? record->id : (LONG_PTR)record->menu;
    case GWL_USERDATA: return record->userData;
    case GWL_HWNDPARENT: return (LONG_PTR)GetParent(hWnd);
    default: return 0;
    }
}

LONG_PTR SetWindowLongPtr(HWND hWnd, int nIndex, LONG_PTR dwNewLong)
{
    WindowRecord* record = Reg().Find(hWnd);
    if (!record)
        return 0;
    // Must be read before the switch overwrites the field it reports.
    LONG_PTR previous = GetWindowLongPtr(hWnd, nIndex);
    switch (nIndex) {
    case GWL_STYLE: record->style = (DWORD)dwNewLong; break;
    case GWL_EXSTYLE: record->exStyle = (DWORD)dwNewLong; break;
    case GWL_ID:
        if (record->IsChild())
            record->id = (int)dwNewLong;
        break;
    case GWL_USERDATA: record->userData = dwNewLong; break;
    // An index not listed above, GWL_HWNDPARENT included, stores nothing and returns 0.
    default: return 0;
    }
    return previous;
}

LONG GetWindowLong(HWND hWnd, int nIndex) { return (LONG)GetWindowLongPtr(hWnd, nIndex); }
LONG SetWindowLong(HWND hWnd, int nIndex, LONG dwNewLong) { return (LONG)SetWindowLongPtr(hWnd, nIndex, dwNewLong); }

// The client area has the window's full size: no border or caption is subtracted, so it differs
// from GetWindowRect only in starting at (0, 0).
BOOL GetClientRect(HWND hWnd, LPRECT lpRect)
{
    WindowRecord* record = Reg().Find(hWnd);
    if (!record || !lpRect)
        return FALSE;
    *lpRect = CRect(0, 0, record->rect.Width(), record->rect.Height());
    return TRUE;
}

BOOL GetWindowRect(HWND hWnd, LPRECT lpRect)
{
    WindowRegistry& reg = Reg();
    WindowRecord* record = reg.Find(hWnd);
    if (!record || !lpRect)
        return FALSE;
    // The stored rectangle of a child is relative to its parent, so the screen position comes from
    // ClientOrigin and only the size from the record.
    POINT origin = reg.ClientOrigin(record);
    *lpRect = CRect(origin.x, origin.y, origin.x + record->rect.Width(), origin.y + record->rect.Height());
    return TRUE;
}

BOOL MoveWindow(HWND hWnd, int x, int y, int nWidth, int nHeight, BOOL bRepaint)
{
    WindowRecord* record = Reg().Find(hWnd);
    if (!record)
        return FALSE;
    // A negative size counts as zero: x 10 with width -5 gives left 10 and right 10, never an
    // inverted rectangle.
    record->rect = CRect(x, y, x + std::max(nWidth, 0), y + std::max(nHeight, 0));
    if (bRepaint)
        InvalidateRecord(*record, nullptr);
    // Comes after the new rectangle is stored, so handlers that ask for the size or position get
    // the new values.
    SendSizeAndMove(hWnd, true, true);
    return TRUE;
}

BOOL ScreenToClient(HWND hWnd, LPPOINT lpPoint)
{
    WindowRegistry& reg = Reg();
    WindowRecord* record = reg.Find(hWnd);
    if (!record || !lpPoint)
        return FALSE;
    // The exact reverse of ClientToScreen: both use the same origin, one subtracting it and the
    // other adding it.
    POINT origin = reg.ClientOrigin(record);
    lpPoint->x -= origin.x;
    lpPoint->y -= origin.y;
    return TRUE;
}

BOOL ClientToScreen(HWND hWnd, LPPOINT lpPoint)
{
    WindowRegistry& reg = Reg();
    WindowRecord* record = reg.Find(hWnd);
    if (!record || !lpPoint)
        return FALSE;
    POINT origin = reg.ClientOrigin(record);
    lpPoint->x += origin.x;
    lpPoint->y += origin.y;
    return TRUE;
}

HWND ChildWindowFromPointEx(HWND hWndParent, POINT pt, UINT flags)
{
    RECT client;
    // An unknown parent fails here as well. PtInRect leaves out the right and bottom edges, so in
    // a client area 200 wide x 199 is inside and 200 is not.
    if (!GetClientRect(hWndParent, &client) || !CRect(client).PtInRect(pt))
        return nullptr;
    // The children's rectangles come in screen coordinates, so the point is converted once to
    // match them.
    POINT screen = pt;
    ClientToScreen(hWndParent, &screen);
    for (HWND child = GetWindow(hWndParent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        // IsWindowVisible also looks at the parents, so under a hidden parent this flag skips
        // every child.
        if ((flags & CWP_SKIPINVISIBLE) && !IsWindowVisible(child))
            continue;
        if ((flags & CWP_SKIPDISABLED) && !IsWindowEnabled(child))
            continue;
        RECT rect;
        if (GetWindowRect(child, &rect) && CRect(rect).PtInRect(screen))
            return child;
    }
    return hWndParent;
}

HWND ChildWindowFromPoint(HWND hWndParent, POINT pt) { return ChildWindowFromPointEx(hWndParent, pt, CWP_ALL); }

BOOL InvalidateRect(HWND hWnd, LPCRECT lpRect, BOOL)
{
    WindowRecord* record = Reg().Find(hWnd);
    if (!record)
        return FALSE;
    InvalidateRecord(*record, lpRect);
    return TRUE;
}

BOOL ValidateRect(HWND hWnd, LPCRECT lpRect)
{
    WindowRecord* record = Reg().Find(hWnd);
    if (!record)
        return FALSE;
    if (!lpRect) {
        record->invalid = false;
        return TRUE;
    }
    // The update area is one rectangle: it goes only when the validated rectangle covers it.
    CRect covered;
    CRect area(lpRect);
    // With an update area of (0,0)-(50,50), validating (0,0)-(100,100) intersects to that same
    // area and clears it. Validating (0,0)-(50,25) covers half, so the whole area stays invalid.
    if (record->invalid && covered.IntersectRect(&area, &record->updateRect) && covered == record->updateRect)
        record->invalid = false;
    return TRUE;
}

BOOL UpdateWindow(HWND hWnd)
{
    WindowRecord* record = Reg().Find(hWnd);
    if (!record)
        return FALSE;
    // A hidden window is not painted and keeps its mark, so the paint is still due once it is
    // shown.
    if (record->invalid && IsWindowVisible(hWnd)) {
        SendMessage(hWnd, WM_PAINT, 0, 0);
        // Validated here as well, because a WM_PAINT handler that never does so would leave the
        // window invalid and be painted again.
        ValidateWholeWindow(hWnd);
    }
    return TRUE;
}

int GetSystemMetrics(int nIndex)
{
    switch (nIndex) {
    case SM_CXSCREEN:
    case SM_CXFULLSCREEN: return kScreenWidth;
    case SM_CYSCREEN: return kScreenHeight;
    // 60 less than the full height, so 1020 on the 1080-line screen.
    case SM_CYFULLSCREEN: return kScreenHeight - 60;
    case SM_CXVSCROLL:
    case SM_CYHSCROLL: return 17;
    case SM_CYCAPTION: return 23;
    case SM_CXBORDER:
    case SM_CYBORDER: return 1;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME: return 3;
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR: return 32;
    case SM_CYMENU: return 20;
    case SM_CXFRAME:
    case SM_CYFRAME: return 4;
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK: return 4;
    case SM_CXSMICON:
    case SM_CYSMICON: return 16;
    // An unlisted metric reads as 0, which callers cannot tell from a real zero.
    default: return 0;
    }
}

// ---- Cursors and icons -----------------------------------------------------------------------------

namespace {

// Hands out numbers in place of loaded images and remembers which resource each stands for.
// Cursors and icons share the table, so the same module and id give the same number for both. The
// mutex guards both maps and the counter.
struct ImageHandles {
    std::mutex mutex;
    std::map<std::pair<HINSTANCE, UINT>, uintptr_t> byResource;
    std::map<uintptr_t, UINT> ids;
    // Counts up in steps of 4 from a value above zero, so a handle is never null: 0x20000, then
    // 0x20004, and so on.
    uintptr_t next = 0x20000;

    static ImageHandles& Get()
    {
        // Never deleted, so it remains usable while other static objects are destroyed at exit.
        static ImageHandles* handles = new ImageHandles;
        return *handles;
    }

    uintptr_t Handle(HINSTANCE module, LPCTSTR name)
    {
        // Named resources share one handle per module; the system loads by id.
        UINT id = IS_INTRESOURCE(name) ? (UINT)(uintptr_t)name : 0;
        std::lock_guard<std::mutex> lock(mutex);
        auto key = std::make_pair(module, id);
        auto it = byResource.find(key);
        // Loading the same resource again returns the first handle, so callers may compare handles
        // for equality.
        if (it != byResource.end())
            return it->second;
        uintptr_t handle = next;
        next += 4;
        // Both maps are filled under one lock, so Id can resolve any handle that has been
        // returned.
        byResource[key] = handle;
        ids[handle] = id;
        return handle;
    }

    UINT Id(uintptr_t handle)
    {
        std::lock_guard<std::mutex> lock(mutex);
        auto it = ids.find(handle);
        // 0 can also mean a resource loaded by name, since those are stored with id 0.
        return it == ids.end() ? 0 : it->second;
    }
};

}  // namespace

HCURSOR LoadCursor(HINSTANCE hInstance, LPCTSTR lpCursorName)
{
    // Null is also what an integer resource id of 0 looks like, so neither gets a handle.
    if (!lpCursorName)
        return nullptr;
    return (HCURSOR)ImageHandles::Get().Handle(hInstance, lpCursorName);
}

HICON LoadIcon(HINSTANCE hInstance, LPCTSTR lpIconName)
{
    if (!lpIconName)
        return nullptr;
    return (HICON)ImageHandles::Get().Handle(hInstance, lpIconName);
}

UINT GetCursorResourceId(HCURSOR hCursor) { return hCursor ? ImageHandles::Get().Id((uintptr_t)hCursor) : 0; }
UINT GetIconResourceId(HICON hIcon) { return hIcon ? ImageHandles::Get().Id((uintptr_t)hIcon) : 0; }

HCURSOR SetCursor(HCURSOR hCursor)
{
    WindowRegistry& reg = Reg();
    HCURSOR previous = reg.cursor;
    reg.cursor = hCursor;
    // Every call is logged, also one that sets the same cursor again or null.
    reg.callLog.cursors.push_back(hCursor);
    return previous;
}

HCURSOR GetCursor() { return Reg().cursor; }

BOOL GetCursorPos(LPPOINT lpPoint)
{
    if (!lpPoint)
        return FALSE;
    *lpPoint = Reg().cursorPos;
    return TRUE;
}

BOOL SetCursorPos(int x, int y)
{
    // Only the stored position changes; no window is sent a mouse message or WM_SETCURSOR.
    Reg().cursorPos = POINT{x, y};
    return TRUE;
}
