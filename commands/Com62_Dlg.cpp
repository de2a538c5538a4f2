// The balloon leader's text dialog: data exchange, the font table, the half-millimetre spins and the
// texts and shape handed to the leader on OK.
#include "commands/Com62_Dlg.h"

#include "commands/Com34_Dlg.h"
#include "core/entities/Text.h"
#include "core/leaders/PulloutBalloon.h"
#include "platform/controls/Controls.h"
#include "platform/dialogs/DataExchange.h"

// Edits a balloon leader's two texts, their style and the balloon shape. The constructor copies
// the leader's values into members, DoDataExchange moves them between members and controls, and
// OnOK alone writes them back, so a cancel leaves the leader as it was. The template function at
// the end describes the controls that these methods address by ID.
ZV_IMPLEMENT_DYNAMIC(CSetPulloutBalloonTextDlg, CPulloutTextStyleDlg)

namespace {

// Valid shapes are 0 to 2. The count must agree with the entries of the shape list in the
// template, whose positions are used as shape values.
constexpr int kBalloonShapeCount = 3;

} // namespace

CSetPulloutBalloonTextDlg::CSetPulloutBalloonTextDlg(CPulloutBalloon* leader, CWnd* pParent)
    : CPulloutTextStyleDlg(IDD_SET_PULLOUT_BALLOON_TEXT, pParent,
                           {IDC_BALLOON_HEIGHT, IDC_BALLOON_WIDTH, IDC_BALLOON_SPACE, IDC_BALLOON_FONT,
                            IDC_BALLOON_HEIGHT_SPIN, IDC_BALLOON_WIDTH_SPIN, IDC_BALLOON_SPACE_SPIN}),
      m_pPullout(leader)
{
    if (leader == nullptr)
        return;
    TakeText(leader->m_pText, m_strMain);
    if (CText* label = leader->GetCircleText())
        m_strLabel = label->GetString();
    m_nShape = leader->GetBalloonType();
    // A shape outside the list, such as 3, becomes the circle, so that the combo box has an entry
    // to select.
    if (m_nShape < 0 || m_nShape >= kBalloonShapeCount)
        m_nShape = kBalloonCircle;
}

void CSetPulloutBalloonTextDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    ExchangeStyleControls(pDX);
    DDX_Text(pDX, IDC_BALLOON_LABEL, m_strLabel);
    DDX_Text(pDX, IDC_BALLOON_MAIN_TEXT, m_strMain);
    ExchangeStyleValues(pDX);
    DDX_CBIndex(pDX, IDC_BALLOON_SHAPE, m_nShape);
}

BOOL CSetPulloutBalloonTextDlg::OnInitDialog()
{
    LoadFontTable();
    CDialog::OnInitDialog();
    SetupStyleControls();
    // Runs after SetupStyleControls, so the values are written into controls that are already set
    // up.
    UpdateData(FALSE);
    return TRUE;
}

BOOL CSetPulloutBalloonTextDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // The style spins get the notification first; what they do not handle goes on to CDialog.
    if (StepStyleSpin(lParam, pResult))
        return TRUE;
    return CDialog::OnNotify(wParam, lParam, pResult);
}

void CSetPulloutBalloonTextDlg::OnOK()
{
    // If the exchange fails, the dialog stays open and the leader is not touched.
    if (!UpdateData(TRUE))
        return;
    if (m_pPullout != nullptr) {
        // The label in the balloon takes the main text's style without its spacing.
        if (CText* text = m_pPullout->m_pText)
            ApplyTextStyle(*text, m_dSpace);
        // Label and main text may be the same object. With m_dSpace 0.5 a separate label gets 0,
        // but a shared one must keep 0.5, or this second call would wipe the spacing just set.
        if (CText* label = m_pPullout->GetCircleText())
            ApplyTextStyle(*label, label == m_pPullout->m_pText ? m_dSpace : 0.0);
        m_pPullout->SetPulloutStr(m_strMain, m_strLabel, 0);
        // The combo box index is -1 when nothing is selected, which also falls back to the circle.
        m_pPullout->SetBalloonType(m_nShape >= 0 && m_nShape < kBalloonShapeCount ? m_nShape : kBalloonCircle);
    }
    EndDialog(IDOK);
}

DialogTemplate SetPulloutBalloonTextDialogTemplate()
{
    constexpr DWORD edit = WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
    // ES_WANTRETURN lets Enter start a new line here instead of pressing the default button.
    constexpr DWORD multi = WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_MULTILINE | ES_WANTRETURN | WS_VSCROLL;
    // UDS_AUTOBUDDY ties a spin to the control just before it, so each spin must directly follow
    // its edit in the list. Without UDS_SETBUDDYINT the spin does not write the number itself; the
    // steps are made through OnNotify.
    constexpr DWORD spin = WS_VISIBLE | UDS_ALIGNRIGHT | UDS_AUTOBUDDY | UDS_ARROWKEYS;
    constexpr DWORD text = WS_VISIBLE | SS_LEFT;
    constexpr DWORD list = WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST;
    DialogTemplate dialog{WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, "引出（バルーン線）の文字", 0, 0, 230, 170, {}};
    dialog.items = {
        {(UINT)IDC_STATIC, WC_STATIC, text, "バルーン内文字", 7, 9, 60, 8},
        {(UINT)IDC_BALLOON_LABEL, WC_EDIT, edit, "", 70, 7, 60, 12},
        {(UINT)IDC_STATIC, WC_STATIC, text, "ライン上の文字", 7, 25, 80, 8},
        {(UINT)IDC_BALLOON_MAIN_TEXT, WC_EDIT, multi, "", 7, 36, 216, 36},
        {(UINT)IDC_STATIC, WC_STATIC, text, "高さ", 7, 80, 40, 8},
        {(UINT)IDC_BALLOON_HEIGHT, WC_EDIT, edit, "", 50, 78, 50, 12},
        {(UINT)IDC_BALLOON_HEIGHT_SPIN, UPDOWN_CLASS, spin, "", 100, 78, 10, 12},
        {(UINT)IDC_STATIC, WC_STATIC, text, "幅", 7, 96, 40, 8},
        {(UINT)IDC_BALLOON_WIDTH, WC_EDIT, edit, "", 50, 94, 50, 12},
        {(UINT)IDC_BALLOON_WIDTH_SPIN, UPDOWN_CLASS, spin, "", 100, 94, 10, 12},
        {(UINT)IDC_STATIC, WC_STATIC, text, "字間", 7, 112, 40, 8},
        {(UINT)IDC_BALLOON_SPACE, WC_EDIT, edit, "", 50, 110, 50, 12},
        {(UINT)IDC_BALLOON_SPACE_SPIN, UPDOWN_CLASS, spin, "", 100, 110, 10, 12},
        {(UINT)IDC_STATIC, WC_STATIC, text, "文字フォント", 120, 80, 60, 8},
        {(UINT)IDC_BALLOON_FONT, WC_COMBOBOX, list, "", 120, 90, 103, 80},
        {(UINT)IDC_STATIC, WC_STATIC, text, "バルーンの形状", 120, 110, 60, 8},
        {(UINT)IDC_BALLOON_SHAPE, WC_COMBOBOX, list, "", 120, 120, 50, 60},
        {IDOK, WC_BUTTON, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, "OK", 118, 148, 50, 14},
        {IDCANCEL, WC_BUTTON, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, "ｷｬﾝｾﾙ", 173, 148, 50, 14},
    };
    // Index 16 is the shape combo box, counted from 0 in the list above; adding or removing an
    // item before it means changing this number.
    dialog.items[16].items = {"○", "□", "△"};
    return dialog;
}
