// The API-style window functions on handles: sending and posting messages, the pump, the tree, state,
// geometry and painting of a window by handle, window classes, cursors and icons, and the call log.
#pragma once

#include "platform/window/WinDefs.h"

#include <functional>
#include <vector>

class CWnd;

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
// The show state (SW_SHOWMINIMIZED, SW_SHOWMAXIMIZED or SW_SHOWNORMAL) and the window rectangle as the
// normal position; setting moves the window to the normal position, then shows it with showCmd.
BOOL GetWindowPlacement(HWND hWnd, WINDOWPLACEMENT* placement);
BOOL SetWindowPlacement(HWND hWnd, const WINDOWPLACEMENT* placement);
BOOL ScreenToClient(HWND hWnd, LPPOINT lpPoint);
BOOL ClientToScreen(HWND hWnd, LPPOINT lpPoint);
// The direct child of hWndParent whose window rectangle holds pt (client coordinates of the parent),
// the topmost in Z order; the parent itself when pt lies in its client area but in no child; null
// when pt lies outside it. The flags skip hidden (CWP_SKIPINVISIBLE) or disabled (CWP_SKIPDISABLED)
// children; CWP_ALL skips none, as ChildWindowFromPoint does.
#define CWP_ALL 0x0000
#define CWP_SKIPINVISIBLE 0x0001
#define CWP_SKIPDISABLED 0x0002
#define CWP_SKIPTRANSPARENT 0x0004
HWND ChildWindowFromPointEx(HWND hWndParent, POINT pt, UINT flags);
HWND ChildWindowFromPoint(HWND hWndParent, POINT pt);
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
