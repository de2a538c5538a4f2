// The behaviour of the controls' window classes ("Edit", "Button", "ComboBox", ...): each control window
// is created with an object of its class as its first receiver, which answers the class's standard
// messages and keeps the control's state. The C++ wrappers (CEdit, CComboBox, ...) subclass it, so their
// unhandled messages reach it through DefWindowProc.
#pragma once

#include "platform/controls/ControlDefs.h"
#include "platform/gdi/Gdi.h"
#include "platform/window/Window.h"

class CControlWindow : public CWnd {
public:
    // The class object of a control window (the chain's first receiver); null for other windows.
    static CControlWindow* FromHandle(HWND hWnd);

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // What a user's actions do to the control, through the notifications the platform sends for them.
    // The dialog driver calls these; each returns FALSE when the control ignores the action (disabled,
    // read-only, not a control of that kind). The defaults ignore everything.
    virtual BOOL UserClick();
    virtual BOOL UserType(const char* text);
    virtual BOOL UserSelect(int index, UINT keyFlags);
    virtual BOOL UserDoubleClick(int index);
    virtual BOOL UserScroll(UINT code, int position);

protected:
    CControlWindow();
    ~CControlWindow() override;
    // The class's own messages; FALSE passes the message on to the default window procedure.
    virtual BOOL HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) = 0;
    void PostNcDestroy() override;    // the window owns its class object

    // Notifications to the parent: WM_COMMAND with the code, WM_NOTIFY with the header filled in.
    LRESULT NotifyParent(UINT code) const;
    LRESULT NotifyParent(NMHDR& header, UINT code) const;
    // Enabled and visible (the platform refuses input to disabled controls).
    BOOL AcceptsInput() const;

    // Text helpers for the classes that keep their own text: WM_GETTEXT copies into the caller's
    // buffer of wParam bytes (terminated, truncated) and returns the bytes copied.
    static LRESULT CopyTextOut(const CString& text, WPARAM bufferSize, LPARAM buffer);

    // Owner drawing: WM_DRAWITEM and WM_MEASUREITEM to the parent for one item of this control.
    void SendDrawItem(UINT ctlType, UINT itemID, UINT action, UINT state, HDC hDC, const RECT& itemRect,
                      ULONG_PTR itemData) const;
    // The height the parent's WM_MEASUREITEM answers (defaultHeight when it leaves it unchanged).
    UINT SendMeasureItem(UINT ctlType, UINT itemID, UINT defaultHeight, ULONG_PTR itemData) const;
    // WM_DELETEITEM to the parent for an item with data that leaves a list or combo box.
    void SendDeleteItem(UINT ctlType, UINT itemID, ULONG_PTR itemData) const;
    // The item-state bits of the control itself: disabled, focus.
    UINT ControlDrawState() const;
    // WM_PAINT of a control its owner draws whole (buttons, statics): one WM_DRAWITEM for item 0 over
    // the client area, with the control's own state bits and extraState.
    void PaintWholeByOwner(UINT ctlType, UINT extraState);
};

// WM_PAINT (through BeginPaint) and WM_PRINTCLIENT (into the context wParam gives) of a control that
// paints itself with paint(CDC&); FALSE for other messages.
template <class Paint>
BOOL PaintSelf(HWND hWnd, UINT message, WPARAM wParam, Paint paint)
{
    if (message == WM_PAINT) {
        PAINTSTRUCT ps{};
        HDC hDC = ::BeginPaint(hWnd, &ps);
        if (CDC* dc = CDC::FromHandle(hDC))
            paint(*dc);
        ::EndPaint(hWnd, &ps);
        return TRUE;
    }
    if (message == WM_PRINTCLIENT) {
        if (CDC* dc = CDC::FromHandle((HDC)wParam))
            paint(*dc);
        return TRUE;
    }
    return FALSE;
}

// Heights and sizes the controls use when nothing else sets them (pixels).
constexpr UINT kDefaultItemHeight = 16;           // list box and combo box items
constexpr UINT kDefaultEditLimit = 32767;         // bytes a user may type into an edit control
constexpr int kDefaultToolButtonWidth = 23;
constexpr int kDefaultToolButtonHeight = 22;
constexpr int kDefaultToolSeparatorWidth = 8;
constexpr int kStatusPaneGap = 2;

// Creates a control window: its first receiver is an object of its registered class, or a plain window
// for a class nobody registered (a custom control of the host's). Returns the handle, null on failure.
HWND CreateControlWindow(LPCTSTR className, LPCTSTR text, DWORD style, DWORD exStyle, const RECT& rect,
                         HWND hParent, UINT id);
// Creates a control window and subclasses it with the wrapper (what CEdit::Create and the other
// wrappers' Create do). FALSE when the window cannot be made.
BOOL CreateControlFor(CWnd& wrapper, LPCTSTR className, LPCTSTR text, DWORD style, DWORD exStyle,
                      const RECT& rect, CWnd* pParent, UINT id);

// The window class name and style of a window.
CString WindowClassName(HWND hWnd);
DWORD WindowStyle(HWND hWnd);
// The group a control belongs to: its siblings from the last WS_GROUP window at or before it up to
// (not including) the next WS_GROUP window, in Z order.
std::vector<HWND> ControlGroupOf(HWND control);

// Reflects WM_DRAWITEM from the parent to the wrapper's DrawItem (owner-drawn buttons and texts); FALSE
// for other messages.
template <class Wrapper>
BOOL ReflectDrawItem(Wrapper& wrapper, UINT message, LPARAM lParam, LRESULT* pResult)
{
    if (message != WM_DRAWITEM)
        return FALSE;
    wrapper.DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
    if (pResult)
        *pResult = TRUE;
    return TRUE;
}

// Registers a control's window class (RegisterWindowClass) when the library loads.
struct CControlClassRegistration {
    CControlClassRegistration(const char* className, WindowClassFactory factory) { RegisterWindowClass(className, factory); }
};
