// The batch merge options dialog.
#include "slopeworks/anchors/Com120_TogoDlg.h"

#include "slopeworks/anchors/AncSettei.h"

#include "platform/controls/Controls.h"
#include "platform/dialogs/DialogTemplate.h"

CCom120_TogoDlg::CCom120_TogoDlg(CWnd* pParent) : CDialog(IDD_COM120_TOGO, pParent) {}

// Runs both ways: the base OnInitDialog puts the two members into the check boxes, and
// UpdateData(TRUE) in OnOK reads the boxes back into them.
void CCom120_TogoDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Check(pDX, IDC_TOGO_HAN, m_bHanTogo);
    DDX_Check(pDX, IDC_TOGO_SAKU, m_bSakuTogo);
}

BOOL CCom120_TogoDlg::OnInitDialog()
{
    // The flags must be in the members before the base call, since that is where the check boxes
    // are filled from them.
    if (m_pSettei) {
        m_bHanTogo = m_pSettei->hanTogo;
        m_bSakuTogo = m_pSettei->sakuTogo;
    }
    return CDialog::OnInitDialog();
}

void CCom120_TogoDlg::OnOK()
{
    // When the transfer fails, the dialog stays open and the settings keep their old values.
    if (!UpdateData(TRUE))
        return;
    // Without a settings object the choices remain only in the two public members.
    if (m_pSettei) {
        m_pSettei->hanTogo = m_bHanTogo;
        m_pSettei->sakuTogo = m_bSakuTogo;
    }
    EndDialog(IDOK);
}

DialogTemplate Com120TogoTemplate()
{
    // BS_AUTOCHECKBOX lets each box toggle itself, so the class needs no click handlers.
    const DWORD check = WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX;
    DialogTemplate dialog{WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, "一括統合", 0, 0, 250, 94, {}};
    dialog.fontName = "MS UI Gothic";
    dialog.items = {
        {(UINT)IDC_STATIC, WC_STATIC, WS_VISIBLE, "アンカー長(1本当たり)が同じであるアンカータイプを一括で統合します。", 7, 8,
         236, 16},
        {(UINT)IDC_TOGO_HAN, WC_BUTTON, check, "反力体等の厚さが異なる場合は統合しない", 14, 34, 200, 10},
        {(UINT)IDC_TOGO_SAKU, WC_BUTTON, check, "削孔土質が異なる場合は統合しない", 14, 50, 200, 10},
        {IDOK, WC_BUTTON, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, "一括統合", 136, 72, 50, 14},
        {IDCANCEL, WC_BUTTON, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, "キャンセル", 193, 72, 50, 14},
    };
    return dialog;
}
