// The batch type naming dialog.
#include "slopeworks/anchors/Com120_InputNameDlg.h"

#include "slopeworks/anchors/AncSettei.h"

#include "platform/controls/Controls.h"
#include "platform/dialogs/DialogTemplate.h"

// Collects how type names are to be built: the length they start from, a suffix and whether equal
// names get branch numbers. The public members carry the values between the settings and the
// controls, loaded before the first exchange and stored on OK. A click on either radio button also
// refreshes the label in front of the suffix, so the user sees which length the name will use.
CCom120_InputNameDlg::CCom120_InputNameDlg(CWnd* pParent) : CDialog(IDD_COM120_INPUTNAME, pParent) {}

void CCom120_InputNameDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    // The exchange counts from the first button of the group, so m_nBasis depends on the template
    // order: tendon length 0, anchor length 1.
    DDX_Radio(pDX, IDC_INPUTNAME_TENDON, m_nBasis);
    DDX_Text(pDX, IDC_INPUTNAME_SUFFIX, m_strSuffix);
    DDX_Check(pDX, IDC_INPUTNAME_EDA, m_bEda);
}

BOOL CCom120_InputNameDlg::OnInitDialog()
{
    // Loaded ahead of the base call, because its exchange copies the members into the controls.
    // Without settings the members' initial values are shown.
    if (m_pSettei) {
        m_nBasis = m_pSettei->ancName;
        m_strSuffix = m_pSettei->yobina;
        m_bEda = m_pSettei->eda;
    }
    CDialog::OnInitDialog();
    ShowBasis();
    return TRUE;
}

BOOL CCom120_InputNameDlg::OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo)
{
    if (pExtra == nullptr && nCode == BN_CLICKED && (nID == (UINT)IDC_INPUTNAME_ANCLEN || nID == (UINT)IDC_INPUTNAME_TENDON)) {
        // Fetches the new choice before ShowBasis reads it: a click on the anchor length makes
        // m_nBasis 1 and the label "アンカー長". Suffix text already typed is fetched too, so writing
        // the members back below does not lose it.
        UpdateData(TRUE);
        ShowBasis();
        UpdateData(FALSE);
        return TRUE;
    }
    return CDialog::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CCom120_InputNameDlg::ShowBasis()
{
    // A basis other than 1 is shown as the full length.
    SetDlgItemText(IDC_INPUTNAME_BASIS, m_nBasis == 1 ? "アンカー長" : "全長");
}

void CCom120_InputNameDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    if (m_pSettei) {
        m_pSettei->ancName = m_nBasis;
        m_pSettei->yobina = m_strSuffix;
        m_pSettei->eda = m_bEda;
    }
    EndDialog(IDOK);
}

DialogTemplate Com120InputNameTemplate()
{
    DialogTemplate dialog{WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, "アンカータイプ呼び名の一括入力", 0, 0,
                          232, 118, {}};
    dialog.fontName = "MS UI Gothic";
    dialog.items = {
        {(UINT)IDC_INPUTNAME_TENDON, WC_BUTTON, WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON,
         "全長(テンドン長)", 12, 10, 90, 10},
        {(UINT)IDC_INPUTNAME_ANCLEN, WC_BUTTON, WS_VISIBLE | BS_AUTORADIOBUTTON, "アンカー長", 110, 10, 70, 10},
        {(UINT)IDC_STATIC, WC_BUTTON, WS_VISIBLE | BS_GROUPBOX, "アンカータイプ呼び名", 7, 26, 218, 62},
        {(UINT)IDC_INPUTNAME_BASIS, WC_STATIC, WS_VISIBLE | SS_RIGHT, "", 14, 42, 48, 8},
        {(UINT)IDC_STATIC, WC_STATIC, WS_VISIBLE, "m ＋", 64, 42, 20, 8},
        {(UINT)IDC_INPUTNAME_SUFFIX, WC_EDIT, WS_VISIBLE | WS_TABSTOP | WS_BORDER | WS_GROUP | ES_AUTOHSCROLL, "", 86, 40,
         80, 12},
        {(UINT)IDC_INPUTNAME_EDA, WC_BUTTON, WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, "同じ呼び名の場合は枝番号をつける",
         14, 64, 150, 10},
        {IDOK, WC_BUTTON, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, "一括入力", 118, 96, 50, 14},
        {IDCANCEL, WC_BUTTON, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, "ｷｬﾝｾﾙ", 175, 96, 50, 14},
    };
    return dialog;
}
