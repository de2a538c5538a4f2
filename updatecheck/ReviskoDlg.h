// The update notice: a borderless, self-painted window that tells the user an update is available (or,
// in a forced check, that the product is up to date), offers to open the update page and lets the user
// suppress further notices for this version. The choice is stored whenever it closes.
#pragma once

#include "platform/controls/Button.h"
#include "platform/dialogs/Dialog.h"

#include "updatecheck/UpdateInfo.h"

#include <boost/property_tree/ptree.hpp>

class CReviskoDlg : public CDialog {
public:
    explicit CReviskoDlg(CWnd* pParent = nullptr);

    void SetUpdateInfo(const UpdateInfo& local, const UpdateInfo& server, bool ignored, bool force, bool newer);

    // Where the check box's label was painted (empty until it is painted).
    const CRect& GetLabelRect() const { return m_labelRect; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC* pDC) override;
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnTimer(UINT_PTR nIDEvent) override;
    void OnSysCommand(UINT nID, LPARAM lParam) override;
    HCURSOR OnQueryDragIcon() override;
    void OnClose() override;
    void OnOK() override;
    void OnCancel() override;

private:
    bool IsMandatory() const;
    // "<product> のアップデートを利用できます。" and "（ ver<local>→ver<server> ）".
    CStringW AvailableLine() const;
    CStringW VersionsLine() const;
    // Stores the check box's choice in the settings file.
    void Save();

    UpdateInfo m_local;
    UpdateInfo m_server;
    boost::property_tree::ptree m_tree;
    bool m_ignored = false;
    bool m_force = false;
    bool m_newer = false;
    CRect m_labelRect;
    HICON m_hIcon = nullptr;
    CButton m_check;
};
