// Frames: CFrameWnd with its view, and the MDI main window and child frames over the MDI client.
#pragma once

#include "platform/window/Wnd.h"

class CDocument;
class CView;
class CMDIChildWnd;

// What a frame needs to create its view: the view's class and the document it shows.
struct CCreateContext {
    CRuntimeClass* m_pNewViewClass = nullptr;
    CDocument* m_pCurrentDoc = nullptr;
    CFrameWnd* m_pCurrentFrame = nullptr;
    CView* m_pLastView = nullptr;
};

// A frame window. Frames and views are created with new: they delete themselves after WM_NCDESTROY.
class CFrameWnd : public CWnd {
    ZV_DECLARE_DYNCREATE(CFrameWnd)
public:
    CFrameWnd();
    static const CRect rectDefault;   // CW_USEDEFAULT placement

    using CWnd::Create;
    virtual BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle = WS_OVERLAPPEDWINDOW,
                        const RECT& rect = rectDefault, CWnd* pParentWnd = nullptr,
                        LPCTSTR lpszMenuName = nullptr, DWORD dwExStyle = 0, CCreateContext* pContext = nullptr);
    // Creates the client: the view of pContext, when it names one.
    virtual BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext);
    CWnd* CreateView(CCreateContext* pContext, UINT nID = AFX_IDW_PANE_FIRST);

    virtual CView* GetActiveView() const;
    void SetActiveView(CView* pViewNew, BOOL bNotify = TRUE);
    virtual CDocument* GetActiveDocument();
    virtual CFrameWnd* GetActiveFrame();
    virtual void ActivateFrame(int nCmdShow = -1);
    // The status-bar text (recorded; no status bar is drawn).
    void SetMessageText(LPCTSTR lpszText);
    const CString& GetMessageText() const { return m_strMessageText; }

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) override;
    int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
    void OnSize(UINT nType, int cx, int cy) override;    // the pane fills the client area
    void OnDestroy() override;
    void PostNcDestroy() override;

protected:
    CView* m_pViewActive = nullptr;
    CString m_strMessageText;
};

// The MDI main window: a frame whose client is the MDI client window (class "MDICLIENT"), the parent of
// the child frames. The active child frame is the MDI client's topmost child.
class CMDIFrameWnd : public CFrameWnd {
    ZV_DECLARE_DYNCREATE(CMDIFrameWnd)
public:
    CMDIFrameWnd();
    HWND m_hWndMDIClient = nullptr;

    virtual BOOL CreateClient(LPCREATESTRUCT lpCreateStruct, CMenu* pWindowMenu);
    BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) override;
    CMDIChildWnd* MDIGetActive(BOOL* pbMaximized = nullptr) const;
    void MDIActivate(CWnd* pWndActivate);
    void MDINext();
    CFrameWnd* GetActiveFrame() override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) override;
};

// A child frame of the MDI client; its first child is its view.
class CMDIChildWnd : public CFrameWnd {
    ZV_DECLARE_DYNCREATE(CMDIChildWnd)
public:
    CMDIChildWnd();
    using CFrameWnd::Create;
    // Creates the frame in pParentWnd's MDI client (the main window's when null) and activates it.
    virtual BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName,
                        DWORD dwStyle = WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW,
                        const RECT& rect = rectDefault, CMDIFrameWnd* pParentWnd = nullptr,
                        CCreateContext* pContext = nullptr);
    CMDIFrameWnd* GetMDIFrame() const;
    void MDIActivate();
    void MDIDestroy();
};
