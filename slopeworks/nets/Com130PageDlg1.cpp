// The rope page of the accessory settings: line types and specs of the current net type's rope kinds.
#include "slopeworks/nets/Com130PageDlg1.h"

#include "slopeworks/frames/FrameOptionCombos.h"

#include "platform/controls/ControlMessages.h"

// Copies line types and specs between the page's combos and the static tables of CCom130Setting,
// in the row NetType picks from m_pSetting. OnInitDialog fills the line type combos, so m_pLTypes
// must be set before the window is created; the spec combos get their texts in LoadPage. Choices
// reach the tables through SavePage for the current net type, or through the apply-to-all button
// for every net type.
CCom130PageDlg1::CCom130PageDlg1(CWnd* pParent) : CDialog(IDD_COM130_ROPE_PAGE, pParent) {}

int CCom130PageDlg1::NetType() const
{
    // A missing setting and an id outside 0..5 both give -1, which callers test before indexing a
    // table row.
    const int t = m_pSetting != nullptr ? m_pSetting->m_patternId : -1;
    return t >= 0 && t < kNetTypes ? t : -1;
}

BOOL CCom130PageDlg1::OnInitDialog()
{
    CDialog::OnInitDialog();
    const int t = NetType();
    for (int i = 0; i < kRopeKinds; ++i)
        FillLineTypeCombo(this, IDC_COM130_LTYPE_FIRST + i, m_ltype[i], m_pLTypes,
                          t >= 0 ? CCom130Setting::c130_ltype[t][i] : -1);
    return TRUE;
}

void CCom130PageDlg1::LoadPage()
{
    const int t = NetType();
    if (t < 0)
        return;
    for (int i = 0; i < kRopeKinds; ++i) {
        if (CWnd* spec = GetDlgItem(IDC_COM130_ROPE_SPEC_FIRST + i)) {
            spec->SendMessage(CB_RESETCONTENT, 0, 0);
            const char* const* specs = i == kRopeMesh ? CCom130Setting::net_kikaku : CCom130Setting::rope_kikaku;
            for (int n = 0; n < kSpecCount; ++n)
                spec->SendMessage(CB_ADDSTRING, 0, (LPARAM)specs[n]);
            spec->SendMessage(CB_SETCURSEL, (WPARAM)CCom130Setting::c130_kikakuId1[t][i], 0);
        }
        // Entries sit one above the table value: -1 selects entry 0 and 3 selects entry 4.
        if (m_ltype[i].m_hWnd != nullptr)
            m_ltype[i].SetCurSel(CCom130Setting::c130_ltype[t][i] + 1);
    }
}

void CCom130PageDlg1::SavePage()
{
    const int t = NetType();
    if (t < 0 || m_hWnd == nullptr)
        return;
    for (int i = 0; i < kRopeKinds; ++i) {
        if (CWnd* spec = GetDlgItem(IDC_COM130_ROPE_SPEC_FIRST + i))
            CCom130Setting::c130_kikakuId1[t][i] = (int)spec->SendMessage(CB_GETCURSEL, 0, 0);
        StoreLineTypeChoice(m_ltype[i], CCom130Setting::c130_ltype[t][i]);
    }
}

void CCom130PageDlg1::ApplyLineTypesToAll()
{
    for (int type = 0; type < kNetTypes; ++type) {
        for (int i = 0; i < kRopeKinds; ++i) {
            StoreLineTypeChoice(m_ltype[i], CCom130Setting::c130_ltype[type][i]);
        }
    }
}

// Enter moves the focus on instead of reaching CDialog::OnOK, which would end the page.
void CCom130PageDlg1::OnOK()
{
    NextDlgCtrl();
}

// Left empty so that Escape does not close the page.
void CCom130PageDlg1::OnCancel() {}

BOOL CCom130PageDlg1::OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo)
{
    if (pExtra == nullptr && nCode == BN_CLICKED && (int)nID == IDC_COM130_LTYPE_ALL) {
        ApplyLineTypesToAll();
        return TRUE;
    }
    return CDialog::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}
