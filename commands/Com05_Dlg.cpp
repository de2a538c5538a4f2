// The offset dialog: data exchange with its ranges, the spin of the count, and the controls each
// placement rule uses.
#include "commands/Com05_Dlg.h"

ZV_IMPLEMENT_DYNAMIC(CCom05_Dlg, CDialog)

namespace {

// The spin steps by one however long its arrow is held.
constexpr UINT kSpinAccelSeconds = 100;
constexpr UINT kSpinAccelStep = 1;

} // namespace

CCom05_Dlg::CCom05_Dlg(CWnd* pParent) : CDialog(IDD_CAD_PARALLEL, pParent) {}

void CCom05_Dlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_PARA_SPIN, m_spin);
    DDX_Text(pDX, IDC_PARA_VALUE, m_value);
    DDV_MinMaxDouble(pDX, m_value, kParaValueMin, kParaValueMax);
    DDX_Radio(pDX, IDC_PARA_RULE_FIXED, m_haichi);
    DDX_Text(pDX, IDC_PARA_HON, m_hon);
    DDV_MinMaxInt(pDX, m_hon, kParaHonMin, kParaHonMax);
    DDX_CBIndex(pDX, IDC_PARA_TANNI, m_tanni);
}

BOOL CCom05_Dlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (m_spin.m_hWnd != nullptr) {
        m_spin.SetRange32(kParaHonMin, kParaHonMax);
        UDACCEL accel{kSpinAccelSeconds, kSpinAccelStep};
        m_spin.SetAccel(1, &accel);
    }
    EnableForRule(m_haichi);
    if (!m_strTitle.IsEmpty())
        SetWindowText(m_strTitle);
    return TRUE;
}

BOOL CCom05_Dlg::OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo)
{
    if (!pExtra && nCode == BN_CLICKED) {
        switch (nID) {
        case IDC_PARA_RULE_FIXED:
            EnableForRule(0);
            return TRUE;
        case IDC_PARA_RULE_FILL:
            EnableForRule(1);
            return TRUE;
        case IDC_PARA_RULE_SHARE:
            EnableForRule(2);
            return TRUE;
        default:
            break;
        }
    }
    return CDialog::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CCom05_Dlg::EnableForRule(int rule)
{
    // Rule 0 takes the distance and the count, rule 1 the distance only, rule 2 the count only.
    const BOOL distance = rule != 2;
    const BOOL count = rule != 1;
    for (int id : {IDC_PARA_VALUE, IDC_PARA_TANNI}) {
        if (CWnd* control = GetDlgItem(id))
            control->EnableWindow(distance);
    }
    if (CWnd* control = GetDlgItem(IDC_PARA_HON))
        control->EnableWindow(count);
}
