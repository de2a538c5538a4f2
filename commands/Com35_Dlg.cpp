// The rebar-mark leader's text dialog: data exchange, the two-byte label and sub text, the font table,
// and the texts handed to the leader on OK.
#include "commands/Com35_Dlg.h"

#include "commands/Com34_Dlg.h"
#include "core/entities/Text.h"
#include "core/leaders/PulloutIron.h"
#include "platform/controls/Controls.h"
#include "platform/controls/Edit.h"
#include "platform/dialogs/DataExchange.h"
#include "platform/window/Resources.h"

// Lets the user edit the three texts and the text style of one leader, working on members until
// OK. The constructor reads the leader into them, DoDataExchange carries them to and from the
// controls, and OnOK is the one method here that writes back. The leader is borrowed: nothing here
// frees it, and it must outlive the dialog. AddPulloutIronTextResources has to run before the
// dialog is opened, because the constructor names the template only by its id.
ZV_IMPLEMENT_DYNAMIC(CSetPulloutIronText, CPulloutTextStyleDlg)

namespace {

// The rebar symbol: a black circle on grey.
constexpr int kSymbolSize = 90;
constexpr int kSymbolRadius = 40;

CString LimitIronLabel(const CString& text)
{
    return text.Left(FittingTextLength(text, kIronLabelBytes));
}

} // namespace

CSetPulloutIronText::CSetPulloutIronText(CPulloutIron* leader, CWnd* pParent)
    : CPulloutTextStyleDlg(IDD_SET_PULLOUT_IRON_TEXT, pParent,
                           {IDC_IRON_HEIGHT, IDC_IRON_WIDTH, IDC_IRON_SPACE, IDC_IRON_FONT, IDC_IRON_HEIGHT_SPIN,
                            IDC_IRON_WIDTH_SPIN, IDC_IRON_SPACE_SPIN}),
      m_pPullout(leader)
{
    // Without a leader the dialog still opens, with the three texts empty, and OnOK then has
    // nothing to write to.
    if (leader == nullptr)
        return;
    TakeText(leader->m_pText, m_strMain);
    if (CText* label = leader->GetCircleText())
        m_strLabel = LimitIronLabel(label->GetString());
    if (CText* sub = leader->GetSubText())
        m_strSub = LimitIronLabel(sub->GetString());
}

// One method serves both directions, chosen by pDX: members to controls on UpdateData(FALSE),
// controls to members on UpdateData(TRUE).
void CSetPulloutIronText::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    ExchangeStyleControls(pDX);
    DDX_Text(pDX, IDC_IRON_LABEL, m_strLabel);
    DDX_Text(pDX, IDC_IRON_SUB, m_strSub);
    DDX_Text(pDX, IDC_IRON_MAIN_TEXT, m_strMain);
    ExchangeStyleValues(pDX);
}

BOOL CSetPulloutIronText::OnInitDialog()
{
    // The font table is loaded before the base call because, as in MFC, that call already runs a
    // first data exchange.
    LoadFontTable();
    CDialog::OnInitDialog();
    // EM_LIMITTEXT restrains typing only; text set by the program can still be longer, which is
    // why OnOK cuts the two texts again.
    for (int id : {IDC_IRON_LABEL, IDC_IRON_SUB}) {
        if (CWnd* edit = GetDlgItem(id))
            edit->SendMessage(EM_LIMITTEXT, kIronLabelBytes, 0);
    }
    SetupStyleControls();
    // Second transfer to the controls, now that SetupStyleControls has run.
    UpdateData(FALSE);
    return TRUE;
}

void CSetPulloutIronText::OnOK()
{
    // When the exchange fails the dialog stays open and the leader is untouched.
    if (!UpdateData(TRUE))
        return;
    // Whatever reached the edits, the symbol holds two bytes at most.
    m_strLabel = LimitIronLabel(m_strLabel);
    m_strSub = LimitIronLabel(m_strSub);
    if (m_pPullout != nullptr) {
        // With an unknown font m_nFont must not index m_fonts, so the label and sub text keep the
        // charset and font they have.
        const bool known = IsKnownFont();
        const int charset = known ? m_fonts[m_nFont].charset : -1;
        const CString face = known ? m_fonts[m_nFont].name : CString();
        if (CText* text = m_pPullout->m_pText)
            ApplyTextStyle(*text, m_dSpace);
        const struct {
            CText* text;
            double scale;
        } labels[] = {{m_pPullout->GetCircleText(), 1.0}, {m_pPullout->GetSubText(), 0.5}};
        // Both symbol texts follow the main text's size, the sub text at half of it: a height of
        // 3.0 gives 3.0 for the label and 1.5 for the sub text. The entered spacing applies to the
        // main text alone. A leader may lack either text, and that entry is skipped.
        for (const auto& label : labels) {
            if (label.text == nullptr)
                continue;
            label.text->SetCharWidth(m_dWidth * label.scale);
            label.text->SetCharHeight(m_dHeight * label.scale);
            label.text->SetSpace(0.0);
            if (known) {
                label.text->SetCharset(charset);
                // A known font with charset -1 is stored with an empty name.
                label.text->SetFontName(charset == -1 ? CString() : face);
            }
        }
        m_pPullout->SetPulloutStr(m_strMain, m_strLabel, m_strSub);
    }
    // Ends the dialog directly: MFC's own OnOK would exchange the data once more and load the
    // uncut texts back into the members.
    EndDialog(IDOK);
}

DialogTemplate SetPulloutIronTextDialogTemplate()
{
    constexpr DWORD edit = WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
    constexpr DWORD small = WS_VISIBLE | WS_TABSTOP | ES_CENTER | ES_AUTOHSCROLL;
    // UDS_AUTOBUDDY ties a spin to the control created just before it, so each spin item below
    // must stay directly after its edit.
    constexpr DWORD spin = WS_VISIBLE | UDS_ALIGNRIGHT | UDS_AUTOBUDDY | UDS_SETBUDDYINT | UDS_ARROWKEYS;
    constexpr DWORD text = WS_VISIBLE | SS_LEFT;
    DialogTemplate dialog{WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, "複数の矢印線の文字", 0, 0, 230, 170, {}};
    // The label and sub text edits lie on top of the picture: both span x 27 to 47, centred on the
    // symbol's middle at 37.
    dialog.items = {
        {(UINT)IDC_STATIC, WC_STATIC, text, "鉄筋記号", 7, 7, 60, 8},
        {(UINT)IDC_IRON_SYMBOL, WC_STATIC, WS_VISIBLE | SS_BITMAP, "", 7, 18, 60, 60},
        {(UINT)IDC_IRON_LABEL, WC_EDIT, small, "", 27, 30, 20, 12},
        {(UINT)IDC_IRON_SUB, WC_EDIT, small, "", 27, 52, 20, 12},
        {(UINT)IDC_STATIC, WC_STATIC, text, "追加する文字", 80, 7, 80, 8},
        {(UINT)IDC_IRON_MAIN_TEXT, WC_EDIT, edit, "", 80, 18, 143, 12},
        {(UINT)IDC_STATIC, WC_STATIC, text, "高さ", 80, 40, 40, 8},
        {(UINT)IDC_IRON_HEIGHT, WC_EDIT, edit, "", 120, 38, 50, 12},
        {(UINT)IDC_IRON_HEIGHT_SPIN, UPDOWN_CLASS, spin, "", 170, 38, 10, 12},
        {(UINT)IDC_STATIC, WC_STATIC, text, "幅", 80, 56, 40, 8},
        {(UINT)IDC_IRON_WIDTH, WC_EDIT, edit, "", 120, 54, 50, 12},
        {(UINT)IDC_IRON_WIDTH_SPIN, UPDOWN_CLASS, spin, "", 170, 54, 10, 12},
        {(UINT)IDC_STATIC, WC_STATIC, text, "字間", 80, 72, 40, 8},
        {(UINT)IDC_IRON_SPACE, WC_EDIT, edit, "", 120, 70, 50, 12},
        {(UINT)IDC_IRON_SPACE_SPIN, UPDOWN_CLASS, spin, "", 170, 70, 10, 12},
        {(UINT)IDC_STATIC, WC_STATIC, text, "フォント", 80, 90, 40, 8},
        {(UINT)IDC_IRON_FONT, WC_COMBOBOX, WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, "", 120, 88, 103, 80},
        {IDOK, WC_BUTTON, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, "OK", 118, 148, 50, 14},
        {IDCANCEL, WC_BUTTON, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, "ｷｬﾝｾﾙ", 173, 148, 50, 14},
    };
    return dialog;
}

void AddPulloutIronTextResources(CResourceModule& module)
{
    RegisterDialogTemplate(module, IDD_SET_PULLOUT_IRON_TEXT, SetPulloutIronTextDialogTemplate());
    BitmapResource symbol;
    symbol.width = kSymbolSize;
    symbol.height = kSymbolSize;
    // The whole square starts grey and the loops blacken the disc. With centre 45 and radius 40,
    // pixel (85, 45) is still black (1600 <= 1600), while (85, 46) gives 1601 and stays grey.
    symbol.pixels.resize((size_t)kSymbolSize * kSymbolSize, RGB(192, 192, 192));
    const int centre = kSymbolSize / 2;
    for (int y = 0; y < kSymbolSize; ++y) {
        for (int x = 0; x < kSymbolSize; ++x) {
            const int dx = x - centre, dy = y - centre;
            if (dx * dx + dy * dy <= kSymbolRadius * kSymbolRadius)
                symbol.pixels[(size_t)y * kSymbolSize + x] = RGB(0, 0, 0);
        }
    }
    module.AddBitmap(IDB_PULLOUT_IRON_SYMBOL, std::move(symbol));
}
