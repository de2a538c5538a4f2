// The balloon leader's text dialog: data exchange, the font table, the half-millimetre spins and the
// texts and shape handed to the leader on OK.
#include "commands/Com62_Dlg.h"

#include "commands/Com34_Dlg.h"
#include "core/entities/Text.h"
#include "core/leaders/PulloutBalloon.h"
#include "platform/controls/Controls.h"
#include "platform/dialogs/DataExchange.h"

ZV_IMPLEMENT_DYNAMIC(CSetPulloutBalloonTextDlg, CDialog)

namespace {

constexpr int kBalloonShapeCount = 3;

} // namespace

CSetPulloutBalloonTextDlg::CSetPulloutBalloonTextDlg(CPulloutBalloon* leader, CWnd* pParent)
    : CDialog(IDD_SET_PULLOUT_BALLOON_TEXT, pParent), m_pPullout(leader)
{
    if (leader == nullptr)
        return;
    if (CText* text = leader->m_pText) {
        m_strMain = text->GetString();
        m_dWidth = text->GetCharWidth();
        m_dHeight = text->GetCharHeight();
        m_dSpace = text->GetSpace();
        m_strFontName = text->GetFontName();
        m_nCharset = text->GetCharset();
    }
    if (CText* label = leader->GetCircleText())
        m_strLabel = label->GetString();
    m_nShape = leader->GetBalloonType();
    if (m_nShape < 0 || m_nShape >= kBalloonShapeCount)
        m_nShape = kBalloonCircle;
}

void CSetPulloutBalloonTextDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_BALLOON_FONT, m_comboFont);
    DDX_Control(pDX, IDC_BALLOON_HEIGHT_SPIN, m_spinHeight);
    DDX_Control(pDX, IDC_BALLOON_WIDTH_SPIN, m_spinWidth);
    DDX_Control(pDX, IDC_BALLOON_SPACE_SPIN, m_spinSpace);
    DDX_Text(pDX, IDC_BALLOON_LABEL, m_strLabel);
    DDX_Text(pDX, IDC_BALLOON_MAIN_TEXT, m_strMain);
    DDX_Text(pDX, IDC_BALLOON_HEIGHT, m_dHeight);
    DDV_MinMaxDouble(pDX, m_dHeight, kPulloutSizeMin, kPulloutSizeMax);
    DDX_Text(pDX, IDC_BALLOON_WIDTH, m_dWidth);
    DDV_MinMaxDouble(pDX, m_dWidth, kPulloutSizeMin, kPulloutSizeMax);
    DDX_Text(pDX, IDC_BALLOON_SPACE, m_dSpace);
    DDV_MinMaxDouble(pDX, m_dSpace, kPulloutSpaceMin, kPulloutSpaceMax);
    if (m_comboFont.m_hWnd != nullptr && m_comboFont.GetCount() > 0)
        DDX_CBIndex(pDX, IDC_BALLOON_FONT, m_nFont);
    DDX_CBIndex(pDX, IDC_BALLOON_SHAPE, m_nShape);
}

BOOL CSetPulloutBalloonTextDlg::OnInitDialog()
{
    m_fonts = BuildPulloutFontTable();
    m_nFont = FindPulloutFont(m_fonts, m_strFontName, m_nCharset);
    CDialog::OnInitDialog();
    FillPulloutFontCombo(m_comboFont, m_fonts);
    SetupPulloutSpin(m_spinHeight, kPulloutSizeSpinMin, kPulloutSpinMax, m_dHeight);
    SetupPulloutSpin(m_spinWidth, kPulloutSizeSpinMin, kPulloutSpinMax, m_dWidth);
    SetupPulloutSpin(m_spinSpace, kPulloutSpaceSpinMin, kPulloutSpinMax, m_dSpace);
    UpdateData(FALSE);
    return TRUE;
}

BOOL CSetPulloutBalloonTextDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    if (header != nullptr && header->code == UDN_DELTAPOS) {
        const int id = (int)header->idFrom;
        if (id == IDC_BALLOON_HEIGHT_SPIN || id == IDC_BALLOON_WIDTH_SPIN || id == IDC_BALLOON_SPACE_SPIN) {
            // The dialog steps the value itself; the spin's own change is refused.
            if (pResult != nullptr)
                *pResult = 1;
            if (!UpdateData(TRUE))
                return TRUE;
            const int up = reinterpret_cast<NMUPDOWN*>(lParam)->iDelta > 0;
            if (id == IDC_BALLOON_HEIGHT_SPIN)
                m_dHeight = StepPulloutSize(m_dHeight, up);
            else if (id == IDC_BALLOON_WIDTH_SPIN)
                m_dWidth = StepPulloutSize(m_dWidth, up);
            else
                m_dSpace = StepPulloutSpace(m_dSpace, up);
            UpdateData(FALSE);
            return TRUE;
        }
    }
    return CDialog::OnNotify(wParam, lParam, pResult);
}

void CSetPulloutBalloonTextDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    if (m_pPullout != nullptr) {
        const bool known = m_nFont >= 0 && m_nFont < (int)m_fonts.size();
        CText* parts[] = {m_pPullout->m_pText, m_pPullout->GetCircleText()};
        for (CText* text : parts) {
            if (text == nullptr)
                continue;
            text->SetCharWidth(m_dWidth);
            text->SetCharHeight(m_dHeight);
            text->SetSpace(text == m_pPullout->m_pText ? m_dSpace : 0.0);
            if (known) {
                text->SetCharset(m_fonts[m_nFont].charset);
                text->SetFontName(m_fonts[m_nFont].name);
            }
        }
        m_pPullout->SetPulloutStr(m_strMain, m_strLabel, 0);
        m_pPullout->SetBalloonType(m_nShape >= 0 && m_nShape < kBalloonShapeCount ? m_nShape : kBalloonCircle);
    }
    EndDialog(IDOK);
}

DialogTemplate SetPulloutBalloonTextDialogTemplate()
{
    constexpr DWORD edit = WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
    constexpr DWORD multi = WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_MULTILINE | ES_WANTRETURN | WS_VSCROLL;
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
    dialog.items[16].items = {"○", "□", "△"};
    return dialog;
}
