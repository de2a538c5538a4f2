// CControlBar: what toolbars and status bars share: the control-bar style (alignment, borders) kept
// apart from the window style, and the docking sides allowed.
#pragma once

#include "platform/controls/ControlWindow.h"

class CControlBar : public CWnd {
    ZV_DECLARE_DYNAMIC(CControlBar)
public:
    CControlBar() = default;

    DWORD GetBarStyle() const { return m_dwStyle; }
    void SetBarStyle(DWORD dwStyle) { m_dwStyle = dwStyle; }
    void EnableDocking(DWORD dwDockStyle) { m_dwDockStyle = dwDockStyle; }
    DWORD GetDockingStyle() const { return m_dwDockStyle; }
    // The bar's place in its parent's client area: along the top (toolbars) or the bottom (status bars).
    CRect DefaultBarRect(CWnd* pParentWnd, int height) const;

    DWORD m_dwStyle = 0;          // CBRS_ styles

    // The notifications of controls placed in the bar (a combo in a toolbar) go on to the bar's owner,
    // the frame, when neither the control nor the bar handles them.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

protected:
    // Creates the control window of the bar's class with the window style (the CBRS_ bits go to
    // m_dwStyle) and subclasses it.
    BOOL CreateBar(LPCTSTR className, CWnd* pParentWnd, DWORD dwCtrlStyle, DWORD dwStyle, int height, UINT nID);

    DWORD m_dwDockStyle = 0;
};

// The control-bar bits of a style, kept by the bar and not given to the window.
constexpr DWORD kControlBarStyleBits = 0x0040FFFFUL;
