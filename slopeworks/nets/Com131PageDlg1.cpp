// The rope page: five rope kinds with their lengths and specs; the kind chosen enables its own fields.
#include "slopeworks/nets/Com131PageDlg1.h"

#include "slopeworks/nets/Com130Setting.h"
#include "slopeworks/nets/Com131Dlg1.h"

#include "platform/controls/ControlMessages.h"
#include "platform/dialogs/DataExchange.h"

// Moves the choice of rope kind, and each kind's length and spec index, between the page's
// controls, its members and g_ropes, a record that outlives the dialog object. InitRopePage loads
// the record into the controls and SaveRopePage reads them back. The row number in this table ties
// everything together: row i names the controls of m_length[i] and of the record's entries i. The
// getters read the controls first, so they need an open window.
const NetRopeRow kNetRopeRows[kNetRopeKinds] = {
    {1046, 1019, 1257, "主ロープ　（縦）", "#MAIN"},
    {1047, 1001, 1258, "主ロープ　（横）", "#MAIN"},
    {1048, 1095, 1259, "補助ロープ（縦）", "#SUB"},
    {1235, 1022, 1260, "補助ロープ（横）", "#SUB"},
    {1236, 1020, 1261, "吊りロープ", "#HUNG"},
};

namespace {

struct RopeChoices {
    int kind = 0;
    double length[kNetRopeKinds] = {10.0, 10.0, 10.0, 10.0, 10.0};
    int spec[kNetRopeKinds] = {};
    double origin = 0.0;
};
RopeChoices g_ropes;

} // namespace

void CCom131PageDlg1::ForgetChoices()
{
    g_ropes = RopeChoices();
}

CCom131PageDlg1::CCom131PageDlg1(CWnd* pParent) : CDialog(IDD_COM131_ROPE_PAGE, pParent) {}

void CCom131PageDlg1::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    // The value is the button's position in the radio group, so the group's order must match the
    // order of kNetRopeRows.
    DDX_Radio(pDX, kNetRopeRows[0].radio, m_ropeType);
    for (int i = 0; i < kNetRopeKinds; ++i)
        DDX_Text(pDX, kNetRopeRows[i].length, m_length[i]);
    DDX_Text(pDX, IDC_COM131_ROPE_ORIGIN, m_origin);
}

BOOL CCom131PageDlg1::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Runs after the base class, whose own transfer shows the members' initial values; the
    // remembered choices then replace them.
    InitRopePage();
    return TRUE;
}

int CCom131PageDlg1::GetRopeType()
{
    UpdateData(TRUE);
    return m_ropeType;
}

double CCom131PageDlg1::GetRopeLength()
{
    const int kind = GetRopeType();
    return kind >= 0 && kind < kNetRopeKinds ? m_length[kind] : 0.0;
}

double CCom131PageDlg1::GetOrigin()
{
    UpdateData(TRUE);
    return m_origin;
}

CString CCom131PageDlg1::GetRopeSpec()
{
    const int kind = GetRopeType();
    CString text;
    if (kind >= 0 && kind < kNetRopeKinds) {
        if (CWnd* combo = GetDlgItem(kNetRopeRows[kind].spec))
            combo->GetWindowText(text);
    }
    return text;
}

void CCom131PageDlg1::InitRopePage()
{
    m_ropeType = g_ropes.kind;
    for (int i = 0; i < kNetRopeKinds; ++i) {
        if (CWnd* combo = GetDlgItem(kNetRopeRows[i].spec)) {
            combo->SendMessage(CB_RESETCONTENT, 0, 0);
            for (const char* spec : CCom130Setting::rope_kikaku)
                combo->SendMessage(CB_ADDSTRING, 0, (LPARAM)spec);
            // The selection follows the refill because CB_RESETCONTENT drops it. A remembered -1
            // leaves the combo without a selection.
            combo->SendMessage(CB_SETCURSEL, (WPARAM)g_ropes.spec[i], 0);
        }
        m_length[i] = g_ropes.length[i];
    }
    m_origin = g_ropes.origin;
    // The members must reach the controls before EnableRopeItems, which begins by reading the
    // controls back into the members.
    UpdateData(FALSE);
    EnableRopeItems();
}

void CCom131PageDlg1::EnableRopeItems()
{
    UpdateData(TRUE);
    for (int i = 0; i < kNetRopeKinds; ++i) {
        // With no kind chosen m_ropeType is -1, which matches no row, so all lengths and specs are
        // disabled.
        const BOOL chosen = i == m_ropeType;
        for (int id : {kNetRopeRows[i].length, kNetRopeRows[i].spec}) {
            if (CWnd* control = GetDlgItem(id))
                control->EnableWindow(chosen);
        }
    }
    if (CWnd* origin = GetDlgItem(IDC_COM131_ROPE_ORIGIN))
        origin->EnableWindow(m_ropeType == 1);
}

void CCom131PageDlg1::SaveRopePage()
{
    // Without a window there are no controls to read, so the record keeps its earlier values.
    if (m_hWnd == nullptr)
        return;
    UpdateData(TRUE);
    for (int i = 0; i < kNetRopeKinds; ++i) {
        g_ropes.length[i] = m_length[i];
        // CB_GETCURSEL gives -1 when nothing is selected, and that is stored as it is.
        if (CWnd* combo = GetDlgItem(kNetRopeRows[i].spec))
            g_ropes.spec[i] = (int)combo->SendMessage(CB_GETCURSEL, 0, 0);
    }
    g_ropes.kind = m_ropeType;
    g_ropes.origin = m_origin;
    UpdateOwnerPart();
}

void CCom131PageDlg1::UpdateOwnerPart()
{
    if (m_pOwner != nullptr)
        m_pOwner->CreateTmpPart();
}

void CCom131PageDlg1::OnOK()
{
    NextDlgCtrl();
}

void CCom131PageDlg1::OnCancel() {}

BOOL CCom131PageDlg1::OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo)
{
    if (pExtra == nullptr) {
        for (const NetRopeRow& row : kNetRopeRows) {
            if (nCode == BN_CLICKED && (int)nID == row.radio) {
                // The template follows when the mouse goes back to the drawing.
                EnableRopeItems();
                return TRUE;
            }
            // The length reports when its field loses the focus, not at each key, so a half-typed
            // number does not start a rebuild.
            if ((nCode == EN_KILLFOCUS && (int)nID == row.length) || (nCode == CBN_SELCHANGE && (int)nID == row.spec)) {
                UpdateOwnerPart();
                return TRUE;
            }
        }
    }
    return CDialog::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}
