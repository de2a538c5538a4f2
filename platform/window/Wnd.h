// CCmdTarget and CWnd: a window's object, which receives the messages of a window kept in the layer's
// registry under its handle.
#pragma once

#include "platform/base/Object.h"
#include "platform/base/String.h"
#include "platform/controls/Variant.h"
#include "platform/window/WinDefs.h"

#include <vector>

class CDC;
class CMenu;
class CScrollBar;
class CFrameWnd;

// A target of commands (menu items, accelerators, control notifications).
class CCmdTarget : public CObject {
    ZV_DECLARE_DYNAMIC(CCmdTarget)
public:
    CCmdTarget() = default;
    // Handles command nID with notification code nCode; TRUE when handled. Frames pass commands on to
    // their active view and its document before handling them themselves. pExtra and pHandlerInfo
    // are kept for the class library's signature and passed on unchanged.
    virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo);
    // An event of the ActiveX control with id nCtrlID among this window's children: the event sink map
    // (controls/Dispatch.h) declares it; TRUE when a handler took it. The default takes none.
    virtual BOOL OnControlEvent(UINT nCtrlID, DISPID dispid, std::vector<VARIANT>& args);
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
    BOOL GetWindowPlacement(WINDOWPLACEMENT* lpwndpl) const;
    BOOL SetWindowPlacement(const WINDOWPLACEMENT* lpwndpl);
    void ScreenToClient(LPPOINT lpPoint) const;
    void ScreenToClient(LPRECT lpRect) const;
    void ClientToScreen(LPPOINT lpPoint) const;
    void ClientToScreen(LPRECT lpRect) const;
    // The child at a point of the client area (::ChildWindowFromPointEx); this window when the point
    // lies in no child, null outside the client area.
    CWnd* ChildWindowFromPoint(POINT point, UINT nFlags = 0) const;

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

    // ---- Dispatch calls to the window's ActiveX control: defined in controls/Dispatch.h ---------
    // The arguments are described by the parameter codes (VTS_I4 VTS_BSTR ...); the result is written
    // to pvRet as the type vtRet names (void*) or converted to the type pvRet points at. An unknown id,
    // a wrong argument type or a window without a control raise COleDispatchException.
    template <class... Args>
    void InvokeHelper(DISPID dwDispID, WORD wFlags, VARTYPE vtRet, void* pvRet, const BYTE* pbParamInfo,
                      Args&&... args);
    template <class R, class... Args>
    void InvokeHelper(DISPID dwDispID, WORD wFlags, VARTYPE vtRet, R* pvRet, const BYTE* pbParamInfo,
                      Args&&... args);
    template <class R>
    void GetProperty(DISPID dwDispID, VARTYPE vtProp, R* pvProp) const;
    template <class T>
    void SetProperty(DISPID dwDispID, VARTYPE vtProp, T&& value);
    // The call itself, on prepared arguments.
    void InvokeDispatch(DISPID dwDispID, WORD wFlags, std::vector<VARIANT>& args, VARIANT& result);

    // ---- Message boxes: defined in MessageBox.cpp -----------------------------------------------
    int MessageBox(LPCTSTR lpszText, LPCTSTR lpszCaption = nullptr, UINT nType = MB_OK);

private:
    friend struct WindowRegistry;
    CWnd* m_pSuperWnd = nullptr;        // the receiver this object subclassed
    bool m_bDestroyingInDestructor = false;
};
