// Frames: CFrameWnd with its view, the MDI client window, and the MDI main window and its child frames.
#include "platform/window/WindowRegistry.h"

#include "platform/window/Application.h"
#include "platform/window/Menu.h"

using namespace window_detail;

// ---- Frames ----------------------------------------------------------------------------------------

ZV_IMPLEMENT_DYNCREATE(CFrameWnd, CWnd)

const CRect CFrameWnd::rectDefault(CW_USEDEFAULT, CW_USEDEFAULT, 0, 0);

CFrameWnd::CFrameWnd() = default;

// Loads the menu first, so that a missing one fails before any window exists. From then on this
// method has to see that the menu handle is either owned by the window or destroyed.
BOOL CFrameWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                       CWnd* pParentWnd, LPCTSTR lpszMenuName, DWORD dwExStyle, CCreateContext* pContext)
{
    HMENU menu = nullptr;
    if (lpszMenuName) {
        CMenu loaded;
        BOOL ok = IS_INTRESOURCE(lpszMenuName) ? loaded.LoadMenu((UINT)(uintptr_t)lpszMenuName)
                                               : loaded.LoadMenu(lpszMenuName);
        if (!ok)
            return FALSE;
        // Takes the handle away from the local CMenu, whose destructor would otherwise destroy the
        // menu at the end of this block.
        menu = loaded.Detach();
    }
    HWND parent = pParentWnd ? pParentWnd->m_hWnd : nullptr;
    BOOL created;
    // The left edge alone decides: rectDefault has 0 for right and bottom, so no size may be
    // worked out from it and all four values are passed as CW_USEDEFAULT.
    if (rect.left == CW_USEDEFAULT) {
        created = CWnd::CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, CW_USEDEFAULT, CW_USEDEFAULT,
                                 CW_USEDEFAULT, CW_USEDEFAULT, parent, menu, pContext);
    } else {
        // The subtraction is done in 64 bits so that far-apart edges do not overflow it, and an
        // inverted rectangle gets size 0: left 100 and right 40 give width 0, not -60.
        created = CWnd::CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, rect.left, rect.top,
                                 (int)std::max<int64_t>(0, (int64_t)rect.right - rect.left),
                                 (int)std::max<int64_t>(0, (int64_t)rect.bottom - rect.top), parent, menu, pContext);
    }
    // A creation that fails late may already have destroyed the menu along with the window. The
    // handle is then dropped here, so that the menu is destroyed below only if it still exists.
    if (!created && menu && !IsMenu(menu))
        menu = nullptr;
    if (!created && menu)
        ::DestroyMenu(menu);
    return created;
}

int CFrameWnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    // lpCreateParams is the pContext that Create handed to CreateEx. Returning -1 from here makes
    // the creation fail.
    CCreateContext* context = lpCreateStruct ? (CCreateContext*)lpCreateStruct->lpCreateParams : nullptr;
    return OnCreateClient(lpCreateStruct, context) ? 0 : -1;
}

// A missing context or view class is no failure: the frame is then created without a view.
BOOL CFrameWnd::OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext)
{
    if (pContext && pContext->m_pNewViewClass) {
        CWnd* view = CreateView(pContext);
        if (!view)
            return FALSE;
        // A view already made active, by its own creation for example, keeps its place. The class
        // is checked because CreateView accepts any CWnd, not just a CView.
        if (!m_pViewActive && view->IsKindOf(RUNTIME_CLASS(CView)))
            SetActiveView(static_cast<CView*>(view));
    }
    return TRUE;
}

// Makes the view from its runtime class, sized to the present client area. OnSize looks the pane
// up by AFX_IDW_PANE_FIRST, so a view created under another nID does not follow the frame's size.
CWnd* CFrameWnd::CreateView(CCreateContext* pContext, UINT nID)
{
    if (!pContext || !pContext->m_pNewViewClass)
        return nullptr;
    CObject* object = pContext->m_pNewViewClass->CreateObject();
    if (!object)
        return nullptr;
    // Checked before the cast below. An object that is no window would never get the window's
    // self-deletion, so it is deleted here.
    if (!object->IsKindOf(RUNTIME_CLASS(CWnd))) {
        delete object;
        return nullptr;
    }
    CWnd* view = static_cast<CWnd*>(object);
    CRect client;
    GetClientRect(&client);
    if (!view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, client, this, nID, pContext)) {
        // A view that got as far as a window deleted itself when it was destroyed.
        return nullptr;
    }
    return view;
}

CView* CFrameWnd::GetActiveView() const { return m_pViewActive; }

// Stores the pointer and nothing more: neither view is notified, and the second argument is
// ignored.
void CFrameWnd::SetActiveView(CView* pViewNew, BOOL)
{
    m_pViewActive = pViewNew;
}

// Goes through GetActiveFrame, so that for an MDI main window the answer comes from the active
// child's view. Null when there is no view.
CDocument* CFrameWnd::GetActiveDocument()
{
    CFrameWnd* frame = GetActiveFrame();
    CView* view = frame ? frame->GetActiveView() : nullptr;
    return view ? view->GetDocument() : nullptr;
}

CFrameWnd* CFrameWnd::GetActiveFrame() { return this; }

void CFrameWnd::ActivateFrame(int nCmdShow)
{
    ShowWindow(nCmdShow == -1 ? SW_SHOW : nCmdShow);
    BringWindowToTop();
}

void CFrameWnd::SetMessageText(LPCTSTR lpszText) { m_strMessageText = lpszText; }

// The command goes to the active view, then to the frame itself, then to the application; the
// first to return TRUE ends the search.
BOOL CFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo)
{
    if (CView* view = GetActiveView(); view && view->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    CWinApp* app = AfxGetApp();
    return app && app->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CFrameWnd::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    // The pane (a view, or the MDI client) fills the client area.
    if (CWnd* pane = GetDlgItem(AFX_IDW_PANE_FIRST))
        pane->MoveWindow(0, 0, cx, cy, TRUE);
}

void CFrameWnd::OnDestroy()
{
    // The view is a child window that deletes itself when destroyed, so the pointer is cleared
    // before it can dangle.
    m_pViewActive = nullptr;
    CWnd::OnDestroy();
}

// The frame owns itself: it must be allocated with new, and nobody may use or delete it once its
// window is destroyed.
void CFrameWnd::PostNcDestroy() { delete this; }

// ---- The MDI client window -------------------------------------------------------------------------

namespace {

// The MDI client: the parent of the child frames. Its topmost child is the active one.
class MDIClientWnd : public CWnd {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        switch (message) {
        case WM_MDIGETACTIVE: {
            HWND active = ::GetWindow(m_hWnd, GW_CHILD);
            // lParam is an optional BOOL to fill in; with no child at all it becomes FALSE.
            if (lParam)
                *(BOOL*)lParam = active && (GetWindowLong(active, GWL_STYLE) & WS_MAXIMIZE) ? TRUE : FALSE;
            return (LRESULT)active;
        }
        case WM_MDIACTIVATE: Activate((HWND)wParam); return 0;
        case WM_MDIDESTROY:
            // A handle that is not a direct child of this client is ignored.
            if (::GetParent((HWND)wParam) == m_hWnd)
                ::DestroyWindow((HWND)wParam);
            return 0;
        case WM_MDINEXT: {
            HWND first = ::GetWindow(m_hWnd, GW_CHILD);
            if (!first)
                return 0;
            // A zero lParam picks the child below the top one, any other value the bottom one.
            // With A, B, C from the top, zero moves A to the bottom, giving B, C, A; nonzero
            // raises C, giving C, A, B. A lone child has no other target, so nothing happens.
            HWND target = lParam ? ::GetWindow(first, GW_HWNDLAST) : ::GetWindow(first, GW_HWNDNEXT);
            if (target && target != first) {
                if (!lParam)
                    CWnd::FromHandle(first)->SetWindowPos(&CWnd::wndBottom, 0, 0, 0, 0,
                                                          SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
                Activate(target);
            }
            return 0;
        }
        default:
            return CWnd::WindowProc(message, wParam, lParam);
        }
    }

    void PostNcDestroy() override { delete this; }

private:
    void Activate(HWND child)
    {
        if (!child || ::GetParent(child) != m_hWnd)
            return;
        // Read before the child is raised; afterwards the topmost window would be the child itself
        // and the one losing activation would be lost.
        HWND previous = ::GetWindow(m_hWnd, GW_CHILD);
        CWnd::FromHandle(child)->SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        if (previous == child)
            return;
        // Both windows get the same pair, the one deactivated in wParam and the one activated in
        // lParam, and can tell their role by comparing handles. This differs from the message sent
        // to the client, where wParam is the child to activate.
        if (previous)
            ::SendMessage(previous, WM_MDIACTIVATE, (WPARAM)previous, (LPARAM)child);
        ::SendMessage(child, WM_MDIACTIVATE, (WPARAM)previous, (LPARAM)child);
    }
};

}  // namespace

ZV_IMPLEMENT_DYNCREATE(CMDIFrameWnd, CFrameWnd)

CMDIFrameWnd::CMDIFrameWnd() = default;

BOOL CMDIFrameWnd::CreateClient(LPCREATESTRUCT, CMenu*)
{
    // A repeated call keeps the living client, and with it the child frames inside.
    if (m_hWndMDIClient && IsWindow(m_hWndMDIClient))
        return TRUE;
    auto* client = new MDIClientWnd;
    CRect rect;
    GetClientRect(&rect);
    // The pane id is what lets CFrameWnd::OnSize find the client and stretch it over the client
    // area.
    if (!client->CreateEx(WS_EX_CLIENTEDGE, "MDICLIENT", nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, rect, this,
                          AFX_IDW_PANE_FIRST)) {
        if (!client->m_hWnd)
            delete client;
        return FALSE;
    }
    m_hWndMDIClient = client->m_hWnd;
    return TRUE;
}

// The main window holds the MDI client where a plain frame holds its view, so the context and its
// view class are not used.
BOOL CMDIFrameWnd::OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext*) { return CreateClient(lpcs, nullptr); }

CMDIChildWnd* CMDIFrameWnd::MDIGetActive(BOOL* pbMaximized) const
{
    // Preset, so that pbMaximized gets a defined value even when there is no client to ask.
    BOOL maximized = FALSE;
    HWND active = m_hWndMDIClient ? (HWND)::SendMessage(m_hWndMDIClient, WM_MDIGETACTIVE, 0, (LPARAM)&maximized) : nullptr;
    if (pbMaximized)
        *pbMaximized = maximized;
    CWnd* wnd = FromHandle(active);
    // A child of the client that is no CMDIChildWnd gives null, although pbMaximized may still
    // describe it.
    return wnd && wnd->IsKindOf(RUNTIME_CLASS(CMDIChildWnd)) ? static_cast<CMDIChildWnd*>(wnd) : nullptr;
}

void CMDIFrameWnd::MDIActivate(CWnd* pWndActivate)
{
    if (m_hWndMDIClient && pWndActivate)
        ::SendMessage(m_hWndMDIClient, WM_MDIACTIVATE, (WPARAM)pWndActivate->m_hWnd, 0);
}

void CMDIFrameWnd::MDINext()
{
    if (m_hWndMDIClient)
        ::SendMessage(m_hWndMDIClient, WM_MDINEXT, 0, 0);
}

// With no active child the main window stands for itself, so callers never get null.
CFrameWnd* CMDIFrameWnd::GetActiveFrame()
{
    CMDIChildWnd* child = MDIGetActive();
    return child ? static_cast<CFrameWnd*>(child) : this;
}

BOOL CMDIFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo)
{
    // The child runs the whole CFrameWnd route, which ends at the application. The application is
    // therefore asked before the main window's own handlers, and again by the call below if nobody
    // took the command.
    if (CMDIChildWnd* child = MDIGetActive(); child && child->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    return CFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

ZV_IMPLEMENT_DYNCREATE(CMDIChildWnd, CFrameWnd)

CMDIChildWnd::CMDIChildWnd() = default;

BOOL CMDIChildWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                          CMDIFrameWnd* pParentWnd, CCreateContext* pContext)
{
    // Without a parent, the application's main window serves if it is an MDI frame. Its client
    // must already exist, since the child is created inside that and not in the frame.
    if (!pParentWnd) {
        CWnd* main = AfxGetMainWnd();
        if (main && main->IsKindOf(RUNTIME_CLASS(CMDIFrameWnd)))
            pParentWnd = static_cast<CMDIFrameWnd*>(main);
    }
    if (!pParentWnd || !pParentWnd->m_hWndMDIClient || !IsWindow(pParentWnd->m_hWndMDIClient))
        return FALSE;
    WindowRegistry& reg = Reg();
    if (reg.nextMDIChildId > 0xFFFF)
        reg.nextMDIChildId = kFirstMDIChildId;   // ids travel in the low word of WM_COMMAND
    // For a child window the menu argument carries the window id. After 0xFFFF the counter starts
    // over at kFirstMDIChildId, so an id is not unique for the life of the process.
    HMENU id = (HMENU)(intptr_t)reg.nextMDIChildId++;
    HWND client = pParentWnd->m_hWndMDIClient;
    BOOL created;
    if (rect.left == CW_USEDEFAULT) {
        created = CWnd::CreateEx(WS_EX_MDICHILD, lpszClassName, lpszWindowName, dwStyle | WS_CHILD, CW_USEDEFAULT,
                                 CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, client, id, pContext);
    } else {
        created = CWnd::CreateEx(WS_EX_MDICHILD, lpszClassName, lpszWindowName, dwStyle | WS_CHILD, rect.left, rect.top,
                                 (int)std::max<int64_t>(0, (int64_t)rect.right - rect.left),
                                 (int)std::max<int64_t>(0, (int64_t)rect.bottom - rect.top), client, id, pContext);
    }
    if (created)
        MDIActivate();
    return created;
}

// The parent is the MDI client, so the frame is two levels up.
CMDIFrameWnd* CMDIChildWnd::GetMDIFrame() const
{
    CWnd* client = GetParent();
    CWnd* frame = client ? client->GetParent() : nullptr;
    return frame && frame->IsKindOf(RUNTIME_CLASS(CMDIFrameWnd)) ? static_cast<CMDIFrameWnd*>(frame) : nullptr;
}

void CMDIChildWnd::MDIActivate()
{
    // Asks the client rather than raising the window directly, so that the child losing activation
    // is told as well.
    HWND client = ::GetParent(m_hWnd);
    if (client)
        ::SendMessage(client, WM_MDIACTIVATE, (WPARAM)m_hWnd, 0);
}

// The client destroys the window during the send, and PostNcDestroy then deletes this object, so a
// caller must not touch it afterwards.
void CMDIChildWnd::MDIDestroy()
{
    HWND client = ::GetParent(m_hWnd);
    if (client)
        ::SendMessage(client, WM_MDIDESTROY, (WPARAM)m_hWnd, 0);
}
