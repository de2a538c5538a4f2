// CStatusBar: the class library's status bar, a control bar over the status bar control, with panes
// named by indicator ids (their texts from the string resources) laid out from the left; a stretching
// pane takes the room the others leave.
#pragma once

#include "platform/dialogs/ControlBar.h"
#include "platform/controls/StatusBarCtrl.h"

#include <vector>

class CStatusBar : public CControlBar {
    ZV_DECLARE_DYNAMIC(CStatusBar)
public:
    CStatusBar() = default;
    ~CStatusBar() override;

    virtual BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM,
                        UINT nID = AFX_IDW_STATUS_BAR);
    virtual BOOL CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle = 0, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM,
                          UINT nID = AFX_IDW_STATUS_BAR);
    // One pane per id; FALSE when an id other than ID_SEPARATOR has no string (its pane stays empty).
    BOOL SetIndicators(const UINT* lpIDArray, int nIDCount);

    int CommandToIndex(UINT nIDFind) const;
    UINT GetItemID(int nIndex) const;
    void GetItemRect(int nIndex, LPRECT lpRect) const;
    CString GetPaneText(int nIndex) const;
    void GetPaneText(int nIndex, CString& rString) const;
    BOOL SetPaneText(int nIndex, LPCTSTR lpszNewText, BOOL bUpdate = TRUE);
    void GetPaneInfo(int nIndex, UINT& nID, UINT& nStyle, int& cxWidth) const;
    void SetPaneInfo(int nIndex, UINT nID, UINT nStyle, int cxWidth);
    UINT GetPaneStyle(int nIndex) const;
    void SetPaneStyle(int nIndex, UINT nStyle);
    int GetCount() const { return (int)m_panes.size(); }
    CStatusBarCtrl& GetStatusBarCtrl() const;

    void OnSize(UINT nType, int cx, int cy) override;

private:
    struct Pane {
        UINT id;
        UINT style;
        int width;
        CString text;
    };
    bool IsValid(int index) const { return index >= 0 && index < (int)m_panes.size(); }
    // Gives the control the panes' right edges and texts.
    void UpdatePanes();

    std::vector<Pane> m_panes;
    mutable CStatusBarCtrl m_control;   // sends to this bar's window; never subclasses it
};
