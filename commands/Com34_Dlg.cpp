// The leader text dialog: data exchange with its ranges, the font table, the half-millimetre spins and
// the text handed to the leader on OK.
#include "commands/Com34_Dlg.h"

#include "core/entities/Text.h"
#include "core/leaders/PulloutLine.h"
#include "platform/controls/Controls.h"
#include "platform/dialogs/DataExchange.h"

ZV_IMPLEMENT_DYNAMIC(CSetPulloutTextDlg, CPulloutTextStyleDlg)

namespace {

// The spins step by one however long an arrow is held.
constexpr UINT kSpinAccelSeconds = 1;
constexpr UINT kSpinAccelStep = 1;

} // namespace

void SetupPulloutSpin(CSpinButtonCtrl& spin, int low, int high, double value)
{
    // Does nothing for a spin that has no window yet.
    if (spin.m_hWnd == nullptr)
        return;
    // The range goes in before the position, because an up-down control moves a position outside
    // its range to the nearest limit.
    spin.SetRange32(low, high);
    UDACCEL accel{kSpinAccelSeconds, kSpinAccelStep};
    spin.SetAccel(1, &accel);
    spin.SetPos32(PulloutSpinPosition(value, low, high));
}

CSetPulloutTextDlg::CSetPulloutTextDlg(CPulloutLine* leader, CWnd* pParent)
    : CPulloutTextStyleDlg(IDD_SET_PULLOUT_TEXT, pParent,
                           {IDC_PULLOUT_HEIGHT, IDC_PULLOUT_WIDTH, IDC_PULLOUT_SPACE, IDC_PULLOUT_FONT,
                            IDC_PULLOUT_HEIGHT_SPIN, IDC_PULLOUT_WIDTH_SPIN, IDC_PULLOUT_SPACE_SPIN}),
      m_pPullout(leader)
{
    // With no leader the members keep the values they were constructed with, and the text stays
    // empty.
    if (leader != nullptr)
        TakeText(leader->m_pText, m_strText);
}

void CSetPulloutTextDlg::DoDataExchange(CDataExchange* pDX)
{
    // Calls CDialog directly because the style part is split in two: its controls are exchanged
    // first, its values only after the text.
    CDialog::DoDataExchange(pDX);
    ExchangeStyleControls(pDX);
    DDX_Text(pDX, IDC_PULLOUT_TEXT, m_strText);
    ExchangeStyleValues(pDX);
    // A hidden separation is neither read nor checked, so it cannot keep the dialog from closing.
    // When shown, 1000 is accepted and 1000.5 is refused.
    if (m_bShowHanare) {
        DDX_Text(pDX, IDC_PULLOUT_HANARE, m_dHanare);
        DDV_MinMaxDouble(pDX, m_dHanare, kPulloutHanareMin, kPulloutHanareMax);
    }
}

BOOL CSetPulloutTextDlg::OnInitDialog()
{
    // The font table comes first because in MFC the base call already runs a data exchange, which
    // needs the fonts.
    LoadFontTable();
    CDialog::OnInitDialog();
    SetupStyleControls();
    // A further exchange puts the values into the controls once the spins and the font list are
    // set up.
    UpdateData(FALSE);
    // Without a caption from the caller the template's own title stays.
    if (m_pszCaption != nullptr)
        SetWindowText(m_pszCaption);
    for (int id : {IDC_PULLOUT_HANARE_LABEL, IDC_PULLOUT_HANARE, IDC_PULLOUT_HANARE_UNIT}) {
        if (CWnd* control = GetDlgItem(id))
            control->ShowWindow(m_bShowHanare ? SW_SHOW : SW_HIDE);
    }
    // TRUE leaves it to Windows to set the focus to the first control in the tab order.
    return TRUE;
}

BOOL CSetPulloutTextDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // A step handled for one of the style spins ends here; everything else goes on to the base
    // class.
    if (StepStyleSpin(lParam, pResult))
        return TRUE;
    return CDialog::OnNotify(wParam, lParam, pResult);
}

void CSetPulloutTextDlg::OnOK()
{
    // When a value fails its check the dialog stays open and the leader is unchanged.
    if (!UpdateData(TRUE))
        return;
    if (m_pPullout != nullptr && m_pPullout->m_pText != nullptr) {
        // Style and string are set before the text is placed, so that the placement works with the
        // final text. The leader's own m_dTextDist is used, not m_dHanare.
        ApplyTextStyle(*m_pPullout->m_pText, m_dSpace);
        m_pPullout->SetPulloutStr(m_strText);
        m_pPullout->SetPulloutTextPosAngle(m_pPullout->m_dTextDist);
    }
    // Closes directly, as CDialog::OnOK would run the data exchange a second time.
    EndDialog(IDOK);
}

DialogTemplate SetPulloutTextDialogTemplate()
{
    constexpr DWORD edit = WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
    // ES_WANTRETURN lets Enter start a new line in the text where it would otherwise press the
    // default button.
    constexpr DWORD multi = WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_MULTILINE | ES_WANTRETURN | WS_VSCROLL;
    // UDS_AUTOBUDDY takes the control created just before the spin as its partner, so each spin
    // has to follow its edit field in the list below. UDS_SETBUDDYINT is left out: Windows writes
    // no whole numbers into the field, and OnNotify handles the steps.
    constexpr DWORD spin = WS_VISIBLE | UDS_ALIGNRIGHT | UDS_AUTOBUDDY | UDS_ARROWKEYS;
    constexpr DWORD text = WS_VISIBLE | SS_LEFT;
    DialogTemplate dialog{WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, "引出の文字", 0, 0, 230, 150, {}};
    // The order of the items is also the tab order.
    dialog.items = {
        {(UINT)IDC_STATIC, WC_STATIC, text, "追加する文字", 7, 7, 80, 8},
        {(UINT)IDC_PULLOUT_TEXT, WC_EDIT, multi, "", 7, 18, 216, 36},
        {(UINT)IDC_STATIC, WC_STATIC, text, "高さ", 7, 62, 40, 8},
        {(UINT)IDC_PULLOUT_HEIGHT, WC_EDIT, edit, "", 50, 60, 50, 12},
        {(UINT)IDC_PULLOUT_HEIGHT_SPIN, UPDOWN_CLASS, spin, "", 100, 60, 10, 12},
        {(UINT)IDC_STATIC, WC_STATIC, text, "幅", 7, 78, 40, 8},
        {(UINT)IDC_PULLOUT_WIDTH, WC_EDIT, edit, "", 50, 76, 50, 12},
        {(UINT)IDC_PULLOUT_WIDTH_SPIN, UPDOWN_CLASS, spin, "", 100, 76, 10, 12},
        {(UINT)IDC_STATIC, WC_STATIC, text, "字間", 7, 94, 40, 8},
        {(UINT)IDC_PULLOUT_SPACE, WC_EDIT, edit, "", 50, 92, 50, 12},
        {(UINT)IDC_PULLOUT_SPACE_SPIN, UPDOWN_CLASS, spin, "", 100, 92, 10, 12},
        {(UINT)IDC_STATIC, WC_STATIC, text, "フォント", 120, 62, 40, 8},
        {(UINT)IDC_PULLOUT_FONT, WC_COMBOBOX, WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, "", 120, 72, 103, 80},
        {(UINT)IDC_PULLOUT_HANARE_LABEL, WC_STATIC, text, "はなれ", 7, 110, 40, 8},
        {(UINT)IDC_PULLOUT_HANARE, WC_EDIT, edit, "", 50, 108, 50, 12},
        {(UINT)IDC_PULLOUT_HANARE_UNIT, WC_STATIC, text, "mm", 104, 110, 20, 8},
        {IDOK, WC_BUTTON, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, "OK", 118, 128, 50, 14},
        {IDCANCEL, WC_BUTTON, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, "ｷｬﾝｾﾙ", 173, 128, 50, 14},
    };
    return dialog;
}
