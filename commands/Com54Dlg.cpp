// The settings dialog of the perpendicular lines: data exchange with its ranges and the two length
// fields that the check switches off.
#include "commands/Com54Dlg.h"

#include "platform/controls/ControlDefs.h"

ZV_IMPLEMENT_DYNAMIC(CCom54Dlg, CDialog)

CCom54Dlg::CCom54Dlg(CWnd* pParent) : CDialog(IDD_CAD_CROSS_LINES, pParent) {}

void CCom54Dlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_CROSS_PITCH, m_pitch);
    DDV_MinMaxDouble(pDX, m_pitch, kCrossValueMin, kCrossValueMax);
    DDX_Text(pDX, IDC_CROSS_LABEL1, m_strLabel1);
    DDX_Text(pDX, IDC_CROSS_LENGTH1, m_length1);
    DDV_MinMaxDouble(pDX, m_length1, kCrossValueMin, kCrossValueMax);
    DDX_Text(pDX, IDC_CROSS_LABEL2, m_strLabel2);
    DDX_Text(pDX, IDC_CROSS_LENGTH2, m_length2);
    DDV_MinMaxDouble(pDX, m_length2, kCrossValueMin, kCrossValueMax);
    DDX_CBIndex(pDX, IDC_CROSS_TANNI, m_tanni);
    DDX_Check(pDX, IDC_CROSS_KOTEI, m_bKotei);
}

BOOL CCom54Dlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    EnableLengths();
    return TRUE;
}

BOOL CCom54Dlg::OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo)
{
    if (!pExtra && nID == (UINT)IDC_CROSS_KOTEI && nCode == BN_CLICKED) {
        UpdateData(TRUE);
        EnableLengths();
        return TRUE;
    }
    return CDialog::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CCom54Dlg::EnableLengths()
{
    // The check as it shows: a refused value elsewhere leaves m_bKotei behind.
    const BOOL lengths = IsDlgButtonChecked(IDC_CROSS_KOTEI) == 0;
    for (int id : {IDC_CROSS_LENGTH1, IDC_CROSS_LENGTH2}) {
        if (CWnd* control = GetDlgItem(id))
            control->EnableWindow(lengths);
    }
}
