// Headless windows: CCmdTarget and CWnd with the handle registry, message routing, the thread's message
// queue and pump, timers, and the frame, MDI, view and document classes that the host builds on.
#pragma once

#include "platform/Object.h"
#include "platform/String.h"
#include "platform/WinDefs.h"

#include <functional>
#include <vector>

class CDC;
class CMenu;
class CScrollBar;
class CDocument;
class CView;
class CFrameWnd;
class CMDIFrameWnd;
class CMDIChildWnd;

// A target of commands (menu items, accelerators, control notifications).
class CCmdTarget : public CObject {
    ZV_DECLARE_DYNAMIC(CCmdTarget)
public:
    CCmdTarget() = default;
    // Handles command nID with notification code nCode; TRUE when handled. Frames pass commands on to
    // their active view and its document before handling them themselves. pExtra and pHandlerInfo
    // are kept for the class library's signature and passed on unchanged.
    virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo);
};

// A window. The window's state (class name, text, style, rectangle, tree links, update region, timers)
// lives in the layer's registry under its handle; a CWnd object receives the window's messages through
// its virtual WindowProc. Subclassing (SubclassWindow, SubclassDlgItem, Attach) makes another object the
// receiver; its DefWindowProc then passes unhandled messages on to the previous receiver.
//
// Routing: WindowProc calls OnWndMsg, which calls the per-message virtuals below (OnPaint, OnTimer,
// OnCommand, ...); a message nothing handles goes to DefWindowProc. The base versions of the
// per-message virtuals call Default(), i.e. DefWindowProc with the message being handled.
class CWnd : public CCmdTarget {
    ZV_DECLARE_DYNAMIC(CWnd)
public:
    CWnd();
    explicit CWnd(HWND hWnd);     // wraps no window: only for the special insert-after values below
    ~CWnd() override;             // destroys the window if it still exists (PostNcDestroy not called)
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    HWND m_hWnd;

    // Insert-after values of SetWindowPos.
    static const CWnd wndTop;
    static const CWnd wndBottom;
    static const CWnd wndTopMost;
    static const CWnd wndNoTopMost;

    // ---- Handles --------------------------------------------------------------------------------
    operator HWND() const { return m_hWnd; }
    HWND GetSafeHwnd() const { return m_hWnd; }
    // The object that receives the window's messages; null for a handle that names no window.
    static CWnd* FromHandle(HWND hWnd);
    static CWnd* FromHandlePermanent(HWND hWnd);
    BOOL Attach(HWND hWnd);                 // as SubclassWindow
    HWND Detach();                          // as UnsubclassWindow
    BOOL SubclassWindow(HWND hWnd);
    BOOL SubclassDlgItem(UINT nID, CWnd* pParent);
    HWND UnsubclassWindow();
    virtual void PreSubclassWindow();

    // ---- Creation and destruction ---------------------------------------------------------------
    // Creates a child window (WS_CHILD is added) of pParentWnd with control id nID.
    virtual BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                        CWnd* pParentWnd, UINT nID, void* pContext = nullptr);
    // Creates any window. For a child window hMenuOrId carries the control id, for a top-level window
    // its menu. Sends WM_NCCREATE, WM_CREATE (OnCreate returning -1 destroys the window and fails),
    // WM_SIZE and WM_MOVE; a WS_VISIBLE window is shown and invalid.
    virtual BOOL CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle,
                          int x, int y, int nWidth, int nHeight, HWND hWndParent, HMENU hMenuOrId,
                          LPVOID lpParam = nullptr);
    BOOL CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle,
                  const RECT& rect, CWnd* pParentWnd, UINT nID, LPVOID lpParam = nullptr);
    virtual BOOL PreCreateWindow(CREATESTRUCT& cs);
    // Sends WM_DESTROY to the window, destroys its children (each receives WM_DESTROY and
    // WM_NCDESTROY), then sends WM_NCDESTROY to the window; the handle is then gone and
    // PostNcDestroy has run. FALSE when there is no window.
    virtual BOOL DestroyWindow();
    virtual void PostNcDestroy();

    // ---- Messages -------------------------------------------------------------------------------
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // Dispatches to the per-message virtuals; FALSE when the message is not one this layer routes.
    virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // WM_COMMAND: a control's notification is first offered to the control (OnChildNotify), then the
    // command goes to OnCmdMsg. TRUE when handled.
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    // WM_NOTIFY: offered to the sending control (OnChildNotify), then to OnCmdMsg with the code.
    virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    // Messages a parent passes back to the control they concern (WM_COMMAND, WM_NOTIFY, WM_DRAWITEM,
    // WM_MEASUREITEM, WM_COMPAREITEM, WM_DELETEITEM, WM_HSCROLL, WM_VSCROLL). TRUE when handled.
    virtual BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    // Called by the pump for every message before it is dispatched, from the target window up through
    // its parents; TRUE when the message was consumed.
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    // DefWindowProc of the message currently being handled by this object.
    LRESULT Default();
    // The message being handled on this thread (innermost when messages nest).
    static const MSG* GetCurrentMessage();

    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    LRESULT SendDlgItemMessage(int nID, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    BOOL IsDialogMessage(LPMSG lpMsg);

    // ---- Per-message handlers -------------------------------------------------------------------
    virtual int OnCreate(LPCREATESTRUCT lpCreateStruct);
    virtual void OnDestroy();
    virtual void OnNcDestroy();           // detaches the object from the handle, then PostNcDestroy
    virtual void OnClose();               // default: DestroyWindow
    virtual void OnPaint();
    virtual BOOL OnEraseBkgnd(CDC* pDC);
    virtual void OnTimer(UINT_PTR nIDEvent);
    virtual void OnSize(UINT nType, int cx, int cy);
    virtual void OnMove(int x, int y);
    virtual void OnShowWindow(BOOL bShow, UINT nStatus);
    virtual void OnEnable(BOOL bEnable);
    virtual void OnSetFocus(CWnd* pOldWnd);
    virtual void OnKillFocus(CWnd* pNewWnd);
    virtual void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
    virtual void OnMouseMove(UINT nFlags, CPoint point);
    virtual void OnLButtonDown(UINT nFlags, CPoint point);
    virtual void OnLButtonUp(UINT nFlags, CPoint point);
    virtual void OnLButtonDblClk(UINT nFlags, CPoint point);
    virtual void OnRButtonDown(UINT nFlags, CPoint point);
    virtual void OnRButtonUp(UINT nFlags, CPoint point);
    virtual void OnRButtonDblClk(UINT nFlags, CPoint point);
    virtual void OnMButtonDown(UINT nFlags, CPoint point);
    virtual void OnMButtonUp(UINT nFlags, CPoint point);
    virtual BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint point);
    virtual void OnMouseLeave();
    virtual void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    virtual void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
    virtual void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    virtual void OnContextMenu(CWnd* pWnd, CPoint pos);
    virtual BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    virtual void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    virtual void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    virtual void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct);       // default: reflect
    virtual void OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT lpMeasureItemStruct); // default: reflect
    virtual void OnSysCommand(UINT nID, LPARAM lParam);
    virtual HCURSOR OnQueryDragIcon();
    virtual void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu);

    // ---- Text, style, identity ------------------------------------------------------------------
    // SetWindowText sends WM_SETTEXT and GetWindowText WM_GETTEXT, so controls may answer them.
    void SetWindowText(LPCTSTR lpszString);
    int GetWindowText(LPTSTR lpszStringBuf, int nMaxCount) const;
    void GetWindowText(CString& rString) const;
    int GetWindowTextLength() const;
    DWORD GetStyle() const;
    DWORD GetExStyle() const;
    BOOL ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags = 0);
    BOOL ModifyStyleEx(DWORD dwRemove, DWORD dwAdd, UINT nFlags = 0);
    int GetDlgCtrlID() const;
    int SetDlgCtrlID(int nID);
    CString GetClassName() const;
    HICON SetIcon(HICON hIcon, BOOL bBigIcon);
    HICON GetIcon(BOOL bBigIcon) const;

    // ---- Dialog items (direct children by control id) -------------------------------------------
    CWnd* GetDlgItem(int nID) const;
    void SetDlgItemText(int nID, LPCTSTR lpszString);
    int GetDlgItemText(int nID, LPTSTR lpStr, int nMaxCount) const;
    int GetDlgItemText(int nID, CString& rString) const;
    void SetDlgItemInt(int nID, UINT nValue, BOOL bSigned = TRUE);
    UINT GetDlgItemInt(int nID, BOOL* lpTrans = nullptr, BOOL bSigned = TRUE) const;
    void CheckDlgButton(int nIDButton, UINT nCheck);
    UINT IsDlgButtonChecked(int nIDButton) const;
    void CheckRadioButton(int nIDFirstButton, int nIDLastButton, int nIDCheckButton);

    // ---- The window tree ------------------------------------------------------------------------
    // The parent of a child window; the owner of a top-level window (as the platform answers).
    CWnd* GetParent() const;
    CWnd* SetParent(CWnd* pWndNewParent);
    CWnd* GetOwner() const;
    void SetOwner(CWnd* pOwnerWnd);
    // GW_CHILD: the topmost child; GW_HWNDNEXT / GW_HWNDPREV: the sibling below / above in Z order;
    // GW_HWNDFIRST / GW_HWNDLAST: the topmost / lowest sibling; GW_OWNER: the owner.
    CWnd* GetWindow(UINT nCmd) const;
    CWnd* GetTopWindow() const;
    CWnd* GetNextWindow(UINT nFlag = GW_HWNDNEXT) const;
    CWnd* GetTopLevelParent() const;
    CWnd* GetLastActivePopup() const;
    CFrameWnd* GetParentFrame() const;
    BOOL IsChild(const CWnd* pWnd) const;
    static CWnd* GetDesktopWindow();
    // Top-level windows of this process first (by class name and/or title, either may be null), then
    // the installed search for other programs' windows.
    static CWnd* FindWindow(LPCTSTR lpszClassName, LPCTSTR lpszWindowName);
    // The owner a modal window should have: pParent's top-level window, or the main window's last
    // active popup when pParent is null. With pWndTop, the top-level owner is disabled and returned
    // there when it was enabled and differs from the result.
    static CWnd* GetSafeOwner(CWnd* pParent = nullptr, HWND* pWndTop = nullptr);

    // ---- State ----------------------------------------------------------------------------------
    BOOL EnableWindow(BOOL bEnable = TRUE);          // the previous disabled state, as the platform
    BOOL IsWindowEnabled() const;
    BOOL ShowWindow(int nCmdShow);                    // TRUE when the window was visible before
    BOOL IsWindowVisible() const;                     // visible itself and all its parents
    BOOL IsIconic() const;
    BOOL IsZoomed() const;
    static CWnd* GetFocus();
    CWnd* SetFocus();
    static CWnd* GetCapture();
    CWnd* SetCapture();
    static CWnd* GetActiveWindow();
    CWnd* SetActiveWindow();
    static CWnd* GetForegroundWindow();
    BOOL SetForegroundWindow();                       // recorded in the call log
    void BringWindowToTop();                          // recorded in the call log
    CMenu* GetMenu() const;
    BOOL SetMenu(CMenu* pMenu);
    void DrawMenuBar();
    CMenu* GetSystemMenu(BOOL bRevert) const;

    // ---- Geometry -------------------------------------------------------------------------------
    // The client area has the size of the window (the layer draws no frame); window rectangles are in
    // screen coordinates, a child's position is relative to its parent's client area.
    void GetClientRect(LPRECT lpRect) const;
    void GetWindowRect(LPRECT lpRect) const;
    void MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint = TRUE);
    void MoveWindow(LPCRECT lpRect, BOOL bRepaint = TRUE);
    BOOL SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags);
    void CenterWindow(CWnd* pAlternateOwner = nullptr);
    void ScreenToClient(LPPOINT lpPoint) const;
    void ScreenToClient(LPRECT lpRect) const;
    void ClientToScreen(LPPOINT lpPoint) const;
    void ClientToScreen(LPRECT lpRect) const;

    // ---- Painting -------------------------------------------------------------------------------
    // An invalid visible window receives WM_PAINT when its thread's queue holds nothing else, or at
    // once from UpdateWindow. A window is valid after its WM_PAINT, whether or not it painted.
    void Invalidate(BOOL bErase = TRUE);
    void InvalidateRect(LPCRECT lpRect, BOOL bErase = TRUE);
    void ValidateRect(LPCRECT lpRect);                 // null validates the whole client area
    BOOL GetUpdateRect(LPRECT lpRect, BOOL bErase = FALSE);
    void UpdateWindow();
    BOOL RedrawWindow(LPCRECT lpRectUpdate = nullptr, void* prgnUpdate = nullptr,
                      UINT flags = RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
    void SetRedraw(BOOL bRedraw = TRUE);
    // Device contexts of the window: defined in the drawing layer (Gdi.cpp).
    CDC* GetDC();
    CDC* GetWindowDC();
    int ReleaseDC(CDC* pDC);
    CDC* BeginPaint(LPPAINTSTRUCT lpPaint);
    void EndPaint(LPPAINTSTRUCT lpPaint);

    // ---- Timers ---------------------------------------------------------------------------------
    // WM_TIMER arrives through the thread's queue when the layer's clock has passed the due time and
    // the queue holds nothing else; a timer fires once per retrieval however late it is.
    UINT_PTR SetTimer(UINT_PTR nIDEvent, UINT nElapse, TIMERPROC lpfnTimer = nullptr);
    BOOL KillTimer(UINT_PTR nIDEvent);

    // ---- Message boxes: defined in MessageBox.cpp -----------------------------------------------
    int MessageBox(LPCTSTR lpszText, LPCTSTR lpszCaption = nullptr, UINT nType = MB_OK);

private:
    friend struct WindowRegistry;
    CWnd* m_pSuperWnd = nullptr;        // the receiver this object subclassed
    bool m_bDestroyingInDestructor = false;
};

// ---- Frames, MDI, views and documents ------------------------------------------------------------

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

// A view: a child window that shows a document. OnPaint draws through OnDraw.
class CView : public CWnd {
    ZV_DECLARE_DYNAMIC(CView)
public:
    CView();
    ~CView() override;
    CDocument* GetDocument() const { return m_pDocument; }
    virtual void OnDraw(CDC* pDC);
    virtual void OnInitialUpdate();
    virtual void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint);

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) override;
    int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
    void OnPaint() override;
    void OnDestroy() override;
    void PostNcDestroy() override;

protected:
    friend class CDocument;
    CDocument* m_pDocument = nullptr;
};

// A document: its title, path name, modified flag and the views that show it.
class CDocument : public CCmdTarget {
    ZV_DECLARE_DYNCREATE(CDocument)
public:
    CDocument();
    ~CDocument() override;

    const CString& GetTitle() const { return m_strTitle; }
    virtual void SetTitle(LPCTSTR lpszTitle);
    const CString& GetPathName() const { return m_strPathName; }
    // Sets the path; the title becomes the path's file name.
    virtual void SetPathName(LPCTSTR lpszPathName, BOOL bAddToMRU = TRUE);
    virtual BOOL IsModified() { return m_bModified; }
    virtual void SetModifiedFlag(BOOL bModified = TRUE) { m_bModified = bModified; }

    void AddView(CView* pView);
    void RemoveView(CView* pView);
    POSITION GetFirstViewPosition() const;
    CView* GetNextView(POSITION& rPosition) const;
    void UpdateAllViews(CView* pSender, LPARAM lHint = 0, CObject* pHint = nullptr);

protected:
    CString m_strTitle;
    CString m_strPathName;
    BOOL m_bModified = FALSE;
    std::vector<CView*> m_viewList;
};

// ---- The message queue and pump --------------------------------------------------------------------
// Each thread has a queue; a window's posted messages go to the queue of the thread that created it.
// Retrieval order: posted messages, then WM_QUIT, then WM_PAINT for an invalid window, then WM_TIMER
// for a due timer. Pumps may nest: a handler that pumps takes the messages after its own.
LRESULT SendMessage(HWND hWnd, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
BOOL PostMessage(HWND hWnd, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
BOOL PeekMessage(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax, UINT wRemoveMsg);
// Waits (through the layer's clock) until a message arrives; FALSE for WM_QUIT.
BOOL GetMessage(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax);
BOOL TranslateMessage(const MSG* lpMsg);     // posts WM_CHAR for a WM_KEYDOWN of a character key
LRESULT DispatchMessage(const MSG* lpMsg);
void PostQuitMessage(int nExitCode);
// Dialog keyboard handling: the dialog layer installs the handler; without one nothing is consumed.
using DialogMessageHandler = BOOL (*)(HWND hDlg, LPMSG lpMsg);
void SetDialogMessageHandler(DialogMessageHandler handler);
BOOL IsDialogMessage(HWND hDlg, LPMSG lpMsg);
// One message through PreTranslateMessage (target up through its parents), TranslateMessage and
// DispatchMessage. FALSE when it was WM_QUIT.
BOOL AfxPumpMessage();
// PreTranslateMessage of the message's window and its parents; TRUE when one consumed it.
BOOL AfxPreTranslateMessage(MSG* pMsg);
// The exit code of the last WM_QUIT retrieved on this thread.
int AfxGetQuitExitCode();
// Drops this thread's queued messages, quit request and timers (a test's fresh start).
void AfxResetMessageQueue();

// ---- Handle functions --------------------------------------------------------------------------------
BOOL IsWindow(HWND hWnd);
HWND GetParent(HWND hWnd);
HWND GetWindow(HWND hWnd, UINT uCmd);
HWND GetDesktopWindow();
HWND GetTopWindow(HWND hWnd);
HWND FindWindow(LPCTSTR lpClassName, LPCTSTR lpWindowName);
HWND GetLastActivePopup(HWND hWnd);
BOOL SetForegroundWindow(HWND hWnd);
HWND GetForegroundWindow();
BOOL BringWindowToTop(HWND hWnd);
int GetWindowText(HWND hWnd, LPTSTR lpString, int nMaxCount);
int GetWindowTextLength(HWND hWnd);
BOOL SetWindowText(HWND hWnd, LPCTSTR lpString);
int GetClassName(HWND hWnd, LPTSTR lpClassName, int nMaxCount);
BOOL IsWindowVisible(HWND hWnd);
BOOL ShowWindow(HWND hWnd, int nCmdShow);
BOOL EnableWindow(HWND hWnd, BOOL bEnable);
BOOL IsWindowEnabled(HWND hWnd);
BOOL IsIconic(HWND hWnd);
HWND GetFocus();
HWND SetFocus(HWND hWnd);
HWND GetCapture();
HWND SetCapture(HWND hWnd);
BOOL ReleaseCapture();
HWND GetActiveWindow();
BOOL DestroyWindow(HWND hWnd);
LRESULT DefWindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
HWND GetDlgItem(HWND hDlg, int nIDDlgItem);
int GetDlgCtrlID(HWND hWnd);
LONG GetWindowLong(HWND hWnd, int nIndex);
LONG SetWindowLong(HWND hWnd, int nIndex, LONG dwNewLong);
LONG_PTR GetWindowLongPtr(HWND hWnd, int nIndex);
LONG_PTR SetWindowLongPtr(HWND hWnd, int nIndex, LONG_PTR dwNewLong);
BOOL GetClientRect(HWND hWnd, LPRECT lpRect);
BOOL GetWindowRect(HWND hWnd, LPRECT lpRect);
BOOL MoveWindow(HWND hWnd, int x, int y, int nWidth, int nHeight, BOOL bRepaint);
BOOL ScreenToClient(HWND hWnd, LPPOINT lpPoint);
BOOL ClientToScreen(HWND hWnd, LPPOINT lpPoint);
BOOL InvalidateRect(HWND hWnd, LPCRECT lpRect, BOOL bErase);
BOOL ValidateRect(HWND hWnd, LPCRECT lpRect);
BOOL UpdateWindow(HWND hWnd);
UINT_PTR SetTimer(HWND hWnd, UINT_PTR nIDEvent, UINT uElapse, TIMERPROC lpTimerFunc);
BOOL KillTimer(HWND hWnd, UINT_PTR uIDEvent);
// Window classes with behaviour of their own ("Edit", "ComboBox", ...): the class's factory makes a
// window's first receiver, an object the window owns (it deletes itself in PostNcDestroy). CWnd::Create
// and CreateEx of such a class make the window with that receiver and subclass the CWnd onto it, so a
// plain CWnd created as a "ComboBox" answers as one. Names match without regard to ASCII case; the control
// layer registers its classes when the library loads.
using WindowClassFactory = CWnd* (*)();
void RegisterWindowClass(LPCTSTR className, WindowClassFactory factory);
BOOL IsWindowClassRegistered(LPCTSTR className);
// Creates a window whose first receiver comes from its class's factory, or a plain receiver (default
// processing only) for a class nobody registered. Returns the handle, null on failure.
HWND CreateClassWindow(DWORD exStyle, LPCTSTR className, LPCTSTR windowName, DWORD style, int x, int y, int width,
                       int height, HWND hWndParent, HMENU hMenuOrId, LPVOID lpParam = nullptr);

// The screen is 1920 x 1080 with the platform's usual frame and scroll-bar sizes.
int GetSystemMetrics(int nIndex);

// Cursors and icons. LoadCursor/LoadIcon give one handle per (module, resource) that tests can map back
// to the resource id; the cursor set last is recorded.
HCURSOR LoadCursor(HINSTANCE hInstance, LPCTSTR lpCursorName);
HICON LoadIcon(HINSTANCE hInstance, LPCTSTR lpIconName);
UINT GetCursorResourceId(HCURSOR hCursor);   // 0 for a null or unknown handle
UINT GetIconResourceId(HICON hIcon);
HCURSOR SetCursor(HCURSOR hCursor);
HCURSOR GetCursor();
BOOL GetCursorPos(LPPOINT lpPoint);
BOOL SetCursorPos(int x, int y);

// Calls that have no visible effect headless, recorded in call order for tests.
struct WindowCallLog {
    std::vector<HWND> foreground;      // SetForegroundWindow
    std::vector<HWND> broughtToTop;    // BringWindowToTop
    std::vector<HCURSOR> cursors;      // SetCursor
    void Clear() { foreground.clear(); broughtToTop.clear(); cursors.clear(); }
};
WindowCallLog& GetWindowCallLog();

// The search for other programs' top-level windows that FindWindow consults after this process's own
// windows (class name and title, either may be null). Null removes it.
using ForeignWindowSearch = std::function<HWND(LPCTSTR lpClassName, LPCTSTR lpWindowName)>;
void SetForeignWindowSearch(ForeignWindowSearch search);

// The main window of the application (defined with the application object).
CWnd* AfxGetMainWnd();
