// CWnd and CCmdTarget: the object behind a window's handle, subclassing, creation and destruction, and
// the routing of messages to the per-message handlers.
#include "platform/window/WindowRegistry.h"

#include "platform/gdi/Dc.h"
#include "platform/window/Menu.h"

using namespace window_detail;

// ---- CCmdTarget ------------------------------------------------------------------------------------

ZV_IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

BOOL CCmdTarget::OnCmdMsg(UINT, int, void*, void*) { return FALSE; }

// ---- CWnd: handles ---------------------------------------------------------------------------------

ZV_IMPLEMENT_DYNAMIC(CWnd, CCmdTarget)

const CWnd CWnd::wndTop(HWND_TOP);
// Like wndTop, these objects carry a Z-order constant where a window handle would be. Find rejects
// such values and the destructor skips them, so no window is ever destroyed through them.
const CWnd CWnd::wndBottom(HWND_BOTTOM);
const CWnd CWnd::wndTopMost(HWND_TOPMOST);
const CWnd CWnd::wndNoTopMost(HWND_NOTOPMOST);

CWnd::CWnd() : m_hWnd(nullptr) {}

// Stores the handle without joining the window's chain, so Deliver does not route the window's
// messages to this object. SubclassWindow is the way to receive them.
CWnd::CWnd(HWND hWnd) : m_hWnd(hWnd) {}

// What happens to a live window depends on the object's place in the chain: the first receiver
// takes the window down with it, a later one merely steps out.
CWnd::~CWnd()
{
    if (m_hWnd && !IsSpecialHandle(m_hWnd) && IsWindow(m_hWnd)) {
        // Makes WindowRegistry::Destroy skip PostNcDestroy for this object. Derived parts are
        // already gone here, so messages that reach this object during the destruction run CWnd's
        // own handlers, not a derived class's overrides.
        m_bDestroyingInDestructor = true;
        WindowRecord* record = Reg().Find(m_hWnd);
        if (record && !record->chain.empty() && record->chain.front() != this)
            UnsubclassWindow();   // a subclassing object (a control member) leaves the window to the others
        else
            Reg().Destroy(m_hWnd);
    }
}

// Gives the latest subclasser, which need not be the object that created the window. An unknown
// handle gives null; no temporary object is made for it.
CWnd* CWnd::FromHandle(HWND hWnd)
{
    WindowRecord* record = Reg().Find(hWnd);
    return record ? record->Receiver() : nullptr;
}

CWnd* CWnd::FromHandlePermanent(HWND hWnd) { return FromHandle(hWnd); }

// Attaching is full subclassing: the object joins the chain and starts to receive messages, and it
// fails if the object already has a window.
BOOL CWnd::Attach(HWND hWnd) { return SubclassWindow(hWnd); }

// The window itself survives; the caller gets its handle back, or null if this object was not one
// of its receivers.
HWND CWnd::Detach() { return UnsubclassWindow(); }

BOOL CWnd::SubclassWindow(HWND hWnd)
{
    WindowRecord* record = Reg().Find(hWnd);
    // An object serves one window at a time, because it has a single handle and a single super
    // pointer.
    if (m_hWnd || !record || record->destroying)
        return FALSE;
    // With chain [A], adding B gives [A, B] and B's super pointer is A: messages arrive at B, and
    // what B does not handle goes on to A.
    record->chain.push_back(this);
    WindowRegistry::Relink(*record);
    m_hWnd = hWnd;
    // Called once the handle and the chain are in place, so an override can already use the
    // window.
    PreSubclassWindow();
    return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT nID, CWnd* pParent)
{
    if (!pParent)
        return FALSE;
    CWnd* item = pParent->GetDlgItem((int)nID);
    // Takes just the handle from the item found; the item's present receiver stays in the chain
    // behind this object.
    return item ? SubclassWindow(item->m_hWnd) : FALSE;
}

HWND CWnd::UnsubclassWindow()
{
    WindowRecord* record = Reg().Find(m_hWnd);
    if (!record)
        return nullptr;
    auto it = std::find(record->chain.begin(), record->chain.end(), this);
    if (it == record->chain.end())
        return nullptr;
    record->chain.erase(it);
    // Closes the gap when the object was in the middle: removing B from [A, B, C] makes A the
    // super of C. Without this C would keep passing messages to B.
    WindowRegistry::Relink(*record);
    HWND hwnd = m_hWnd;
    m_hWnd = nullptr;
    m_pSuperWnd = nullptr;
    return hwnd;
}

void CWnd::PreSubclassWindow() {}

// ---- CWnd: creation and destruction ----------------------------------------------------------------

BOOL CWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                  UINT nID, void* pContext)
{
    // WS_CHILD is forced on, so unless PreCreateWindow alters the parameters, creation fails
    // without an existing parent.
    return CreateEx(0, lpszClassName, lpszWindowName, dwStyle | WS_CHILD, rect, pParentWnd, nID, pContext);
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, int x, int y,
                    int nWidth, int nHeight, HWND hWndParent, HMENU hMenuOrId, LPVOID lpParam)
{
    if (m_hWnd)
        return FALSE;
    CREATESTRUCT cs = CreateStructOf(dwExStyle, lpszClassName, lpszWindowName, dwStyle, x, y, nWidth, nHeight,
                                     hWndParent, hMenuOrId, lpParam);
    // May change the parameters or refuse creation. It runs before the class lookup, so a class
    // name set here decides which factory is used.
    if (!PreCreateWindow(cs))
        return FALSE;
    // A class with behaviour of its own keeps its receiver first; this object subclasses it.
    if (WindowClassFactory factory = FindWindowClassFactory(cs.lpszClass))
        return CreateWithClassReceiver(factory, cs, this) != nullptr;
    // With no factory for the class this object is the first receiver, so its destructor will
    // destroy the window.
    return Reg().Create(this, cs);
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                    CWnd* pParentWnd, UINT nID, LPVOID lpParam)
{
    HWND parent = pParentWnd ? pParentWnd->m_hWnd : nullptr;
    // The same number serves two purposes: the registry stores it as the id of a child window and
    // as the menu handle of any other.
    HMENU idOrMenu = (HMENU)(uintptr_t)nID;
    // The left edge alone asks for the default placement; the other edges are then ignored.
    if (rect.left == CW_USEDEFAULT)
        return CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, CW_USEDEFAULT, CW_USEDEFAULT,
                        CW_USEDEFAULT, CW_USEDEFAULT, parent, idOrMenu, lpParam);
    // Worked out in 64 bits because the difference can overflow an int: from -2000000000 to
    // 2000000000 is 4000000000, which is clamped to 2147483647. An inverted rectangle gives 0.
    int64_t width = (int64_t)rect.right - rect.left;
    int64_t height = (int64_t)rect.bottom - rect.top;
    return CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, rect.left, rect.top,
                    (int)std::clamp<int64_t>(width, 0, 0x7FFFFFFF), (int)std::clamp<int64_t>(height, 0, 0x7FFFFFFF),
                    parent, idOrMenu, lpParam);
}

BOOL CWnd::PreCreateWindow(CREATESTRUCT&) { return TRUE; }

BOOL CWnd::DestroyWindow() { return m_hWnd ? Reg().Destroy(m_hWnd) : FALSE; }

// The registry's last call to a receiver, made after its handle is cleared. Self-owned objects
// override it to delete themselves, as CPlainClassWindow does.
void CWnd::PostNcDestroy() {}

// ---- CWnd: routing ---------------------------------------------------------------------------------

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    // FALSE means that this object did not handle the message, which then moves on along the
    // chain.
    if (!OnWndMsg(message, wParam, lParam, &result))
        result = DefWindowProc(message, wParam, lParam);
    return result;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Walks from the newest subclasser towards the creator, one receiver per call; the first
    // receiver has no super and ends the walk in the global default processing.
    if (m_pSuperWnd)
        return m_pSuperWnd->WindowProc(message, wParam, lParam);
    return ::DefWindowProc(m_hWnd, message, wParam, lParam);
}

// Continues with the parameters the message was delivered with, so values a handler has changed in
// its own arguments are not passed on. Outside a delivery there is nothing to continue and the
// answer is 0.
LRESULT CWnd::Default()
{
    if (t_currentMessages.empty())
        return 0;
    // Copied, because messages sent during default processing push onto the same vector and may
    // move its elements.
    const MSG msg = t_currentMessages.back();
    return DefWindowProc(msg.message, msg.wParam, msg.lParam);
}

// The pointer is good for a short time only: a nested delivery may reallocate the vector, and the
// entry is popped when its message ends.
const MSG* CWnd::GetCurrentMessage() { return t_currentMessages.empty() ? nullptr : &t_currentMessages.back(); }

// Unpacks the parameters for the handler of each known message. TRUE means handled, with the
// answer in pResult; FALSE makes WindowProc pass the message to the super receiver.
BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    LRESULT result = 0;
    CPoint point((LPARAM)(DWORD)lParam);
    switch (message) {
    case WM_COMMAND:
        if (!OnCommand(wParam, lParam))
            return FALSE;
        break;
    case WM_NOTIFY:
        if (!OnNotify(wParam, lParam, &result))
            return FALSE;
        break;
    case WM_CREATE: result = OnCreate((LPCREATESTRUCT)lParam); break;
    case WM_DESTROY: OnDestroy(); break;
    case WM_NCDESTROY:
        // The object may be gone once the handler returns.
        OnNcDestroy();
        if (pResult)
            *pResult = 0;
        return TRUE;
    case WM_CLOSE: OnClose(); break;
    case WM_PAINT: OnPaint(); break;
    case WM_ERASEBKGND: result = OnEraseBkgnd(CDC::FromHandle((HDC)wParam)); break;
    case WM_TIMER: OnTimer((UINT_PTR)wParam); break;
    case WM_SIZE: OnSize((UINT)wParam, LOWORD(lParam), HIWORD(lParam)); break;
    // Positions are signed, unlike the sizes above: a left edge of -5 travels as 0xFFFB and needs
    // the cast to come back as -5.
    case WM_MOVE: OnMove((SHORT)LOWORD(lParam), (SHORT)HIWORD(lParam)); break;
    case WM_SHOWWINDOW: OnShowWindow((BOOL)wParam, (UINT)lParam); break;
    case WM_ENABLE: OnEnable((BOOL)wParam); break;
    case WM_SETFOCUS: OnSetFocus(FromHandle((HWND)wParam)); break;
    case WM_KILLFOCUS: OnKillFocus(FromHandle((HWND)wParam)); break;
    case WM_ACTIVATE: OnActivate(LOWORD(wParam), FromHandle((HWND)lParam), HIWORD(wParam)); break;
    case WM_MOUSEMOVE: OnMouseMove((UINT)wParam, point); break;
    case WM_LBUTTONDOWN: OnLButtonDown((UINT)wParam, point); break;
    case WM_LBUTTONUP: OnLButtonUp((UINT)wParam, point); break;
    case WM_LBUTTONDBLCLK: OnLButtonDblClk((UINT)wParam, point); break;
    case WM_RBUTTONDOWN: OnRButtonDown((UINT)wParam, point); break;
    case WM_RBUTTONUP: OnRButtonUp((UINT)wParam, point); break;
    case WM_RBUTTONDBLCLK: OnRButtonDblClk((UINT)wParam, point); break;
    case WM_MBUTTONDOWN: OnMButtonDown((UINT)wParam, point); break;
    case WM_MBUTTONUP: OnMButtonUp((UINT)wParam, point); break;
    // The wheel distance is signed too: a turn of -120 arrives as 0xFF88 in the high word.
    case WM_MOUSEWHEEL: result = OnMouseWheel(LOWORD(wParam), (short)HIWORD(wParam), point); break;
    case WM_MOUSELEAVE: OnMouseLeave(); break;
    case WM_KEYDOWN: OnKeyDown((UINT)wParam, LOWORD(lParam), HIWORD(lParam)); break;
    case WM_KEYUP: OnKeyUp((UINT)wParam, LOWORD(lParam), HIWORD(lParam)); break;
    case WM_CHAR: OnChar((UINT)wParam, LOWORD(lParam), HIWORD(lParam)); break;
    case WM_CONTEXTMENU: OnContextMenu(FromHandle((HWND)wParam), point); break;
    case WM_SETCURSOR: result = OnSetCursor(FromHandle((HWND)wParam), LOWORD(lParam), HIWORD(lParam)); break;
    case WM_HSCROLL:
    case WM_VSCROLL: {
        // lParam is null for the window's own scroll bars. For a control, its receiver is offered
        // the message first, and the handlers below run if it declines.
        CWnd* control = lParam ? FromHandle((HWND)lParam) : nullptr;
        if (control && control != this && control->OnChildNotify(message, wParam, lParam, &result))
            break;
        CScrollBar* bar = reinterpret_cast<CScrollBar*>(control);
        if (message == WM_HSCROLL)
            OnHScroll(LOWORD(wParam), HIWORD(wParam), bar);
        else
            OnVScroll(LOWORD(wParam), HIWORD(wParam), bar);
        break;
    }
    case WM_DRAWITEM:
        OnDrawItem((int)wParam, (LPDRAWITEMSTRUCT)lParam);
        // Reported as TRUE whatever the handler did, because OnDrawItem returns nothing;
        // WM_MEASUREITEM works the same way.
        result = TRUE;
        break;
    case WM_MEASUREITEM:
        OnMeasureItem((int)wParam, (LPMEASUREITEMSTRUCT)lParam);
        result = TRUE;
        break;
    case WM_COMPAREITEM:
    case WM_DELETEITEM: {
        HWND item = message == WM_COMPAREITEM ? (lParam ? ((LPCOMPAREITEMSTRUCT)lParam)->hwndItem : nullptr)
                                              : (lParam ? ((LPDELETEITEMSTRUCT)lParam)->hwndItem : nullptr);
        CWnd* control = FromHandle(item);
        // These two messages have no handler of their own in this class: the control either
        // answers through OnChildNotify or the message goes on to default processing. A null
        // lParam ends up here as a null control.
        if (!control || control == this || !control->OnChildNotify(message, wParam, lParam, &result))
            return FALSE;
        break;
    }
    case WM_SYSCOMMAND: OnSysCommand((UINT)wParam, lParam); break;
    case WM_QUERYDRAGICON: result = (LRESULT)OnQueryDragIcon(); break;
    case WM_INITMENUPOPUP: OnInitMenuPopup(CMenu::FromHandle((HMENU)wParam), LOWORD(lParam), HIWORD(lParam)); break;
    default:
        return FALSE;
    }
    if (pResult)
        *pResult = result;
    return TRUE;
}

// Offers a command from a control to that control first, then to this object's command routing.
// The control's result value is dropped, so a handled command answers 0.
BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    UINT id = LOWORD(wParam);
    // The cast keeps the sign, so 0xFFFF becomes -1 and not 65535.
    int code = (int)(SHORT)HIWORD(wParam);
    HWND controlHandle = (HWND)lParam;
    if (controlHandle) {
        CWnd* control = FromHandle(controlHandle);
        LRESULT result = 0;
        // The comparison with this keeps a window that names itself as the sender from being
        // notified as its own child.
        if (control && control != this && control->OnChildNotify(WM_COMMAND, wParam, lParam, &result))
            return TRUE;
    }
    return OnCmdMsg(id, code, nullptr, nullptr);
}

BOOL CWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    NMHDR* header = (NMHDR*)lParam;
    if (!header)
        return FALSE;
    CWnd* control = FromHandle(header->hwndFrom);
    if (control && control != this && control->OnChildNotify(WM_NOTIFY, wParam, lParam, pResult))
        return TRUE;
    // Reached when the sender is unknown, is this window or declined. The header and the result
    // pointer travel along so that a command handler can read the details and set the answer.
    return OnCmdMsg((UINT)header->idFrom, (int)header->code, header, pResult);
}

// An override returns TRUE to claim a message sent to its parent, which stops the parent's own
// handling; this default leaves it to the parent.
BOOL CWnd::OnChildNotify(UINT, WPARAM, LPARAM, LRESULT*) { return FALSE; }

BOOL CWnd::PreTranslateMessage(MSG*) { return FALSE; }

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) const
{
    return ::SendMessage(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) const
{
    // A null handle is refused here because the platform's PostMessage would take it as a message
    // for the thread itself.
    return m_hWnd ? ::PostMessage(m_hWnd, message, wParam, lParam) : FALSE;
}

LRESULT CWnd::SendDlgItemMessage(int nID, UINT message, WPARAM wParam, LPARAM lParam) const
{
    CWnd* item = GetDlgItem(nID);
    // A missing control gives 0, which the caller cannot tell from a control that answered 0.
    return item ? item->SendMessage(message, wParam, lParam) : 0;
}

BOOL CWnd::IsDialogMessage(LPMSG lpMsg) { return ::IsDialogMessage(m_hWnd, lpMsg); }

// ---- CWnd: per-message handlers (the base passes each on to the default processing) -----------------

int CWnd::OnCreate(LPCREATESTRUCT) { return (int)Default(); }
// Like the other simple handlers here, it relies on the current message. Called directly from the
// handling of a different message, it would pass that other message on.
void CWnd::OnDestroy() { Default(); }
void CWnd::OnNcDestroy() { Default(); }
void CWnd::OnClose() { Default(); }
void CWnd::OnPaint() { Default(); }
BOOL CWnd::OnEraseBkgnd(CDC*) { return (BOOL)Default(); }
void CWnd::OnTimer(UINT_PTR) { Default(); }
void CWnd::OnSize(UINT, int, int) { Default(); }
void CWnd::OnMove(int, int) { Default(); }
void CWnd::OnShowWindow(BOOL, UINT) { Default(); }
void CWnd::OnEnable(BOOL) { Default(); }
void CWnd::OnSetFocus(CWnd*) { Default(); }
void CWnd::OnKillFocus(CWnd*) { Default(); }
void CWnd::OnActivate(UINT, CWnd*, BOOL) { Default(); }
void CWnd::OnMouseMove(UINT, CPoint) { Default(); }
void CWnd::OnLButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnLButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnLButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnRButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnRButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnRButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnMButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnMButtonUp(UINT, CPoint) { Default(); }
BOOL CWnd::OnMouseWheel(UINT, short, CPoint) { return (BOOL)Default(); }
void CWnd::OnMouseLeave() { Default(); }
void CWnd::OnKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnKeyUp(UINT, UINT, UINT) { Default(); }
void CWnd::OnChar(UINT, UINT, UINT) { Default(); }
void CWnd::OnContextMenu(CWnd*, CPoint) { Default(); }
BOOL CWnd::OnSetCursor(CWnd*, UINT, UINT) { return (BOOL)Default(); }
void CWnd::OnHScroll(UINT, UINT, CScrollBar*) { Default(); }
void CWnd::OnVScroll(UINT, UINT, CScrollBar*) { Default(); }
void CWnd::OnSysCommand(UINT, LPARAM) { Default(); }
HCURSOR CWnd::OnQueryDragIcon() { return (HCURSOR)Default(); }
void CWnd::OnInitMenuPopup(CMenu*, UINT, BOOL) { Default(); }

void CWnd::OnDrawItem(int, LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    // For menu items hwndItem holds a menu and not a window, so there is no control to ask.
    if (lpDrawItemStruct && lpDrawItemStruct->CtlType != ODT_MENU) {
        CWnd* control = FromHandle(lpDrawItemStruct->hwndItem);
        const MSG* msg = GetCurrentMessage();
        LRESULT result = 0;
        // The control gets the original parameters from the current message, so without one the
        // offer is skipped.
        if (control && control != this && msg &&
            control->OnChildNotify(WM_DRAWITEM, msg->wParam, msg->lParam, &result))
            return;
    }
    Default();
}

void CWnd::OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT lpMeasureItemStruct)
{
    if (lpMeasureItemStruct && lpMeasureItemStruct->CtlType != ODT_MENU) {
        // The measuring structure carries no window handle, so the control is found by its id,
        // unlike in OnDrawItem.
        CWnd* control = GetDlgItem(nIDCtl);
        const MSG* msg = GetCurrentMessage();
        LRESULT result = 0;
        if (control && control != this && msg &&
            control->OnChildNotify(WM_MEASUREITEM, msg->wParam, msg->lParam, &result))
            return;
    }
    Default();
}
