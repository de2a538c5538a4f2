// The class objects of live control windows, their shared helpers, and control creation for the dialog
// templates and the wrappers' Create.
#include "platform/controls/ControlWindow.h"

#include "platform/window/Resources.h"

#include <algorithm>
#include <climits>
#include <map>
#include <vector>

namespace {

// The class objects of live control windows.
std::map<HWND, CControlWindow*>& ControlsByHandle()
{
    // A function-local static is built at the first call, so a control created while other files'
    // globals are still being initialised finds the map ready.
    static std::map<HWND, CControlWindow*> controls;
    return controls;
}

} // namespace

CControlWindow::CControlWindow() = default;

CControlWindow::~CControlWindow()
{
    // The entry is looked up by object, so removal works even if m_hWnd no longer holds the
    // handle. Erasing invalidates the iterator, hence the break straight after it.
    for (auto it = ControlsByHandle().begin(); it != ControlsByHandle().end(); ++it) {
        if (it->second == this) {
            ControlsByHandle().erase(it);
            break;
        }
    }
}

CControlWindow* CControlWindow::FromHandle(HWND hWnd)
{
    // find, unlike operator[], adds no null entry when asked about a window that has no class
    // object.
    auto it = ControlsByHandle().find(hWnd);
    return it == ControlsByHandle().end() ? nullptr : it->second;
}

LRESULT CControlWindow::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // WM_NCCREATE enters the object in the map before HandleMessage runs, so FromHandle already
    // finds the control while its class handles that message. The entry stays until the
    // destructor.
    if (message == WM_NCCREATE && m_hWnd)
        ControlsByHandle()[m_hWnd] = this;
    // A control shows whether it is enabled: a change repaints it.
    if (message == WM_ENABLE && m_hWnd)
        Invalidate(FALSE);
    LRESULT result = 0;
    // The return value alone decides whether the message is finished: TRUE with a result of 0
    // still keeps it from CWnd::WindowProc.
    if (HandleMessage(message, wParam, lParam, result))
        return result;
    return CWnd::WindowProc(message, wParam, lParam);
}

BOOL CControlWindow::UserClick() { return FALSE; }
BOOL CControlWindow::UserType(const char*) { return FALSE; }
BOOL CControlWindow::UserSelect(int, UINT) { return FALSE; }
BOOL CControlWindow::UserDoubleClick(int) { return FALSE; }
BOOL CControlWindow::UserScroll(UINT, int) { return FALSE; }

void CControlWindow::PostNcDestroy()
{
    // The object must come from new, and nothing may touch its members after this call. The
    // destructor also takes it out of the handle map.
    delete this;
}

LRESULT CControlWindow::NotifyParent(UINT code) const
{
    HWND parent = ::GetParent(m_hWnd);
    if (!parent)
        return 0;
    // wParam packs the control id in the low word and the code in the high word: id 1001 (0x3E9)
    // with code 0x0300 gives 0x030003E9. SendMessage waits, so the parent's answer is the return
    // value.
    return ::SendMessage(parent, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), code), (LPARAM)m_hWnd);
}

LRESULT CControlWindow::NotifyParent(NMHDR& header, UINT code) const
{
    HWND parent = ::GetParent(m_hWnd);
    if (!parent)
        return 0;
    // The caller's header is filled in place and its address sent, so a larger structure that
    // begins with an NMHDR reaches the parent whole, and the caller can read what the parent wrote
    // there.
    header.hwndFrom = m_hWnd;
    header.idFrom = (UINT_PTR)GetDlgCtrlID();
    header.code = code;
    return ::SendMessage(parent, WM_NOTIFY, (WPARAM)header.idFrom, (LPARAM)&header);
}

BOOL CControlWindow::AcceptsInput() const
{
    return m_hWnd && IsWindowEnabled();
}

LRESULT CControlWindow::CopyTextOut(const CString& text, WPARAM bufferSize, LPARAM buffer)
{
    // WPARAM can hold more than an int; without the cap, a size such as 0xFFFFFFFF would turn into
    // -1 in the cast.
    return CopyTextToBuffer(text, reinterpret_cast<char*>(buffer), (int)std::min<WPARAM>(bufferSize, INT_MAX));
}

void CControlWindow::SendDrawItem(UINT ctlType, UINT itemID, UINT action, UINT state, HDC hDC,
                                  const RECT& itemRect, ULONG_PTR itemData) const
{
    HWND parent = ::GetParent(m_hWnd);
    if (!parent)
        return;
    DRAWITEMSTRUCT draw{};
    draw.CtlType = ctlType;
    draw.CtlID = (UINT)GetDlgCtrlID();
    draw.itemID = itemID;
    draw.itemAction = action;
    draw.itemState = state;
    draw.hwndItem = m_hWnd;
    draw.hDC = hDC;
    draw.rcItem = itemRect;
    draw.itemData = itemData;
    ::SendMessage(parent, WM_DRAWITEM, (WPARAM)draw.CtlID, (LPARAM)&draw);
}

UINT CControlWindow::SendMeasureItem(UINT ctlType, UINT itemID, UINT defaultHeight, ULONG_PTR itemData) const
{
    // A missing parent does not end the call early as in SendDrawItem: the caller still needs a
    // height and gets defaultHeight.
    HWND parent = ::GetParent(m_hWnd);
    MEASUREITEMSTRUCT measure{};
    measure.CtlType = ctlType;
    measure.CtlID = (UINT)GetDlgCtrlID();
    measure.itemID = itemID;
    CRect client;
    GetClientRect(&client);
    measure.itemWidth = (UINT)client.Width();
    measure.itemHeight = defaultHeight;
    measure.itemData = itemData;
    if (parent)
        ::SendMessage(parent, WM_MEASUREITEM, (WPARAM)measure.CtlID, (LPARAM)&measure);
    return measure.itemHeight;
}

void CControlWindow::SendDeleteItem(UINT ctlType, UINT itemID, ULONG_PTR itemData) const
{
    HWND parent = ::GetParent(m_hWnd);
    // Items whose data is 0 leave without a message, so the parent hears only of items that carry
    // something to release.
    if (!itemData || !parent)
        return;
    DELETEITEMSTRUCT deleted{ctlType, (UINT)GetDlgCtrlID(), itemID, m_hWnd, itemData};
    ::SendMessage(parent, WM_DELETEITEM, (WPARAM)deleted.CtlID, (LPARAM)&deleted);
}

UINT CControlWindow::ControlDrawState() const
{
    UINT state = 0;
    if (!IsWindowEnabled())
        state |= ODS_DISABLED | ODS_GRAYED;
    if (::GetFocus() == m_hWnd)
        state |= ODS_FOCUS;
    return state;
}

void CControlWindow::PaintWholeByOwner(UINT ctlType, UINT extraState)
{
    PAINTSTRUCT paint{};
    // BeginPaint and EndPaint run even when SendDrawItem finds no parent, because an update region
    // left unvalidated would bring WM_PAINT again and again.
    HDC hDC = ::BeginPaint(m_hWnd, &paint);
    CRect client;
    GetClientRect(&client);
    SendDrawItem(ctlType, 0, ODA_DRAWENTIRE, ControlDrawState() | extraState, hDC, client, 0);
    ::EndPaint(m_hWnd, &paint);
}

CString WindowClassName(HWND hWnd)
{
    // The zeroed buffer yields an empty string if the call fails; names longer than 63 characters
    // are cut to leave room for the terminator.
    char name[64] = {};
    ::GetClassName(hWnd, name, (int)sizeof(name));
    return CString(name);
}

DWORD WindowStyle(HWND hWnd) { return (DWORD)::GetWindowLong(hWnd, GWL_STYLE); }

std::vector<HWND> ControlGroupOf(HWND control)
{
    std::vector<HWND> group;
    if (!control || !::IsWindow(control))
        return group;
    // Walks back to the nearest WS_GROUP window, or to the first sibling if there is none. With
    // siblings A (WS_GROUP), B, C, D (WS_GROUP), a call for C goes back to A and then collects A,
    // B and C.
    HWND first = control;
    while (!(WindowStyle(first) & WS_GROUP) && ::GetWindow(first, GW_HWNDPREV))
        first = ::GetWindow(first, GW_HWNDPREV);
    for (HWND sibling = first; sibling; sibling = ::GetWindow(sibling, GW_HWNDNEXT)) {
        // The first window usually has WS_GROUP itself; without the exemption the group would end
        // before it began.
        if (sibling != first && (WindowStyle(sibling) & WS_GROUP))
            break;
        group.push_back(sibling);
    }
    return group;
}

HWND CreateControlWindow(LPCTSTR className, LPCTSTR text, DWORD style, DWORD exStyle, const RECT& rect,
                         HWND hParent, UINT id)
{
    // The rectangle's edges become a size: left 10 and right 60 give a width of 50. For a child
    // window the menu parameter carries the control id.
    return CreateClassWindow(exStyle, className, text ? text : "", style | WS_CHILD, rect.left, rect.top,
                             rect.right - rect.left, rect.bottom - rect.top, hParent, (HMENU)(UINT_PTR)id);
}

BOOL CreateControlFor(CWnd& wrapper, LPCTSTR className, LPCTSTR text, DWORD style, DWORD exStyle,
                      const RECT& rect, CWnd* pParent, UINT id)
{
    // CWnd's own creation: the class's receiver first, the wrapper subclassing it.
    return wrapper.CWnd::CreateEx(exStyle, className, text ? text : "", style | WS_CHILD, rect.left, rect.top,
                                  rect.right - rect.left, rect.bottom - rect.top, pParent ? pParent->m_hWnd : nullptr,
                                  (HMENU)(UINT_PTR)id);
}
