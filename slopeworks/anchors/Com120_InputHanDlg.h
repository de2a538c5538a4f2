// CCom120_InputHanDlg: "反力体等の厚さの一括入力" (template 238): one thickness for the input and edited
// anchors of the list, from the first row or from the cursor row on.
#pragma once

#include "platform/dialogs/Dialog.h"
#include "slopeworks/shared/G_Edit.h"

struct DialogTemplate;

constexpr UINT IDD_COM120_INPUTHAN = 238;
constexpr int IDC_INPUTHAN_VALUE = 1234;
constexpr int IDC_INPUTHAN_CURSOR = 1225;

class CCom120_InputHanDlg : public CDialog {
public:
    explicit CCom120_InputHanDlg(CWnd* pParent = nullptr);

    // The thickness the field shows first (an unset value: an empty field).
    void SetHan(double dHan) { m_dHan = dHan; }
    double GetHan() const { return m_dHan; }
    int GetCursorFlag() const { return m_bCursor; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

private:
    double m_dHan = 0.0;
    int m_bCursor = 0;
    CG_Edit m_edit;
};

DialogTemplate Com120InputHanTemplate();
