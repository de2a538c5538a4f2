// The scale dialog of the resize command and its template.
#include "commands/Com51_Dlg.h"

#include "platform/controls/Controls.h"

// Asks for the two scale rates and the two options of a resize. DoDataExchange carries the values
// between the fields and the controls and checks the rates, while EnableRateY opens or closes the
// Y rate according to m_bSameRate. The template function at the end lays out the controls under
// the same IDs that the exchange uses.
CCom51Dlg::CCom51Dlg(CWnd* pParent) : CDialog(IDD_COM51_RATE, pParent) {}

void CCom51Dlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_COM51_RATE_X, m_dRateX);
    // The check directly follows the exchange of its own control, as MFC requires, so that a
    // failure leads back to that control.
    DDV_MinMaxDouble(pDX, m_dRateX, kCom51RateMin, kCom51RateMax);
    DDX_Check(pDX, IDC_COM51_TEXT_SIZE, m_bTextSize);
    DDX_Text(pDX, IDC_COM51_RATE_Y, m_dRateY);
    DDV_MinMaxDouble(pDX, m_dRateY, kCom51RateMin, kCom51RateMax);
    DDX_Check(pDX, IDC_COM51_SAME_RATE, m_bSameRate);
}

BOOL CCom51Dlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Comes after the base call, when the controls exist and have their values.
    EnableRateY();
    return TRUE;
}

BOOL CCom51Dlg::OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo)
{
    // Only a click on the same-rate box is taken here; all else goes on to CDialog.
    if (pExtra == nullptr && nCode == BN_CLICKED && nID == (UINT)IDC_COM51_SAME_RATE) {
        OnSameRate();
        return TRUE;
    }
    return CDialog::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CCom51Dlg::OnSameRate()
{
    // Brings m_bSameRate up to date from the check box, since EnableRateY reads the field and not
    // the control.
    UpdateData(TRUE);
    EnableRateY();
}

void CCom51Dlg::EnableRateY()
{
    if (CWnd* rateY = GetDlgItem(IDC_COM51_RATE_Y))
        rateY->EnableWindow(m_bSameRate == 0 ? TRUE : FALSE);
}

DialogTemplate Com51RateDialogTemplate()
{
    const DWORD edit = WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
    const DWORD check = WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX;
    DialogTemplate dialog{WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, "拡大率", 0, 0, 180, 100, {}};
    // The order of the items is also the tab order of the dialog.
    dialog.items = {
        {(UINT)IDC_STATIC, WC_STATIC, WS_VISIBLE, "拡大率 （ １未満は縮小 )", 7, 7, 120, 8},
        {(UINT)IDC_STATIC, WC_STATIC, WS_VISIBLE, "X （横）", 7, 23, 40, 8},
        {(UINT)IDC_COM51_RATE_X, WC_EDIT, edit, "", 50, 21, 60, 12},
        {(UINT)IDC_STATIC, WC_STATIC, WS_VISIBLE, "Y （縦）", 7, 41, 40, 8},
        {(UINT)IDC_COM51_RATE_Y, WC_EDIT, edit, "", 50, 39, 60, 12},
        {(UINT)IDC_COM51_SAME_RATE, WC_BUTTON, check, "X-Y　同じ拡大率", 7, 57, 100, 10},
        {(UINT)IDC_COM51_TEXT_SIZE, WC_BUTTON, check, "文字サイズを変更する", 7, 71, 100, 10},
        {IDOK, WC_BUTTON, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, "OK", 124, 21, 48, 14},
        {IDCANCEL, WC_BUTTON, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, "ｷｬﾝｾﾙ", 124, 39, 48, 14},
    };
    return dialog;
}
