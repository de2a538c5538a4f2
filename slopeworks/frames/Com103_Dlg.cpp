// The settings dialog of the frame length labels and its rounding dialog.
#include "slopeworks/frames/Com103_Dlg.h"

#include "slopeworks/frames/Com103Resources.h"

#include "platform/controls/ControlDefs.h"
#include "platform/controls/Controls.h"
#include "platform/dialogs/DialogTemplate.h"
#include "platform/grid/SpreadSheetControl.h"
#include "platform/gdi/GdiDefs.h"
#include "platform/window/Application.h"
#include "platform/window/WinDefs.h"

namespace {

// Edits the label settings on copies and hands them back on request. The caller fills a dialog
// with SetData, runs it, and takes the values with GetData only after OK, so a cancel changes
// nothing outside. DoDataExchange moves values between members and controls, while the numbering
// grid is left to m_bangou. The rounding dialog works the same way one level down and shows two
// sets of values, one per tab, through a single set of controls. The templates at the end define
// the controls, and their item order matters to the code.
constexpr DWORD kModal = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
constexpr DWORD kText = WS_VISIBLE | SS_LEFT;
constexpr DWORD kEdit = WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
constexpr DWORD kCheck = WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX;
constexpr DWORD kButton = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
constexpr DWORD kGroup = WS_VISIBLE | BS_GROUPBOX;
// There is no CBS_SORT here: the rows of the font list must stay in the order of m_fonts, because
// m_nFont is used as an index into both.
constexpr DWORD kList = WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST;
constexpr const char* kDialogFont = "ＭＳ Ｐゴシック";
// The leader distance the dialog accepts, paper mm.
constexpr double kHanareMin = 0.0;
// A distance of 0 is allowed too; LabelEnd then takes the leader's length from the line's end
// segment.
constexpr double kHanareMax = 10.0;
// The font list's first entry and its length.
constexpr const char* kStrokeFontName = "ＭＳ ゴシック";
// The fixed first entry counts as well, so at most 299 installed families are added.
constexpr std::size_t kMaxFonts = 300;

} // namespace

// Name and character set stay together in one entry, so that GetData can return a matching pair
// for the chosen row. Of the installed families only the TrueType ones are taken.
std::vector<FrameLabelFont> BuildFrameLabelFonts()
{
    std::vector<FrameLabelFont> fonts{{kStrokeFontName, -1}};
    for (const FontFamilyInfo& family : GetFontFamilies()) {
        if (fonts.size() >= kMaxFonts)
            break;
        if ((family.fontType & TRUETYPE_FONTTYPE) != 0)
            fonts.push_back({family.faceName, (int)family.charSet});
    }
    return fonts;
}

// ---- The rounding dialog ------------------------------------------------------------------------------

CCom103_Dlg2::CCom103_Dlg2(CWnd* pParent) : CDialog(IDD_COM103_MARUME, pParent) {}

// LoadPage at the end brings the shown fields in line with the new arrays; otherwise they would
// still hold earlier values.
void CCom103_Dlg2::SetData(int keta1, int keta2, int marume1, int marume2)
{
    m_nKeta[0] = keta1;
    m_nKeta[1] = keta2;
    m_nMarume[0] = marume1;
    m_nMarume[1] = marume2;
    LoadPage();
}

void CCom103_Dlg2::GetData(int* keta1, int* keta2, int* marume1, int* marume2) const
{
    *keta1 = m_nKeta[0];
    *keta2 = m_nKeta[1];
    *marume1 = m_nMarume[0];
    *marume2 = m_nMarume[1];
}

// The shown fields are the buffer behind the edit and the radio buttons. LoadPage fills it from
// the arrays for the current tab and StorePage writes it back, so an edit is lost if the page
// changes without StorePage.
void CCom103_Dlg2::LoadPage()
{
    m_nShownKeta = m_nKeta[m_nPage];
    m_nShownMarume = m_nMarume[m_nPage];
}

void CCom103_Dlg2::StorePage()
{
    m_nKeta[m_nPage] = m_nShownKeta;
    m_nMarume[m_nPage] = m_nShownMarume;
}

void CCom103_Dlg2::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_MARUME_TAB, m_tab);
    DDX_Text(pDX, IDC_MARUME_KETA, m_nShownKeta);
    // The value is the position in the radio group: 0 rounds up, 1 rounds half up and 2 cuts off.
    // The default of 1 in CCom103 is therefore the middle button.
    DDX_Radio(pDX, IDC_MARUME_UP, m_nShownMarume);
}

BOOL CCom103_Dlg2::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_tab.InsertItem(0, " 枠長 ");
    m_tab.InsertItem(1, "（ 枠長 ）");
    m_nPage = 0;
    m_tab.SetCurSel(0);
    // The page is fixed at 0 first, then its values are loaded and sent to the controls, so that
    // the tab and the fields below it agree from the start.
    LoadPage();
    UpdateData(FALSE);
    return TRUE;
}

// Swaps the values under the controls when the tab changes. The notice comes after the tab control
// has switched, but m_nPage still names the old page, so the edits are stored before it is
// updated.
BOOL CCom103_Dlg2::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    if (header != nullptr && (int)header->idFrom == IDC_MARUME_TAB && header->code == TCN_SELCHANGE) {
        // If the input can't be read, the old page keeps its stored values and the switch goes
        // ahead all the same.
        if (UpdateData(TRUE))
            StorePage();
        const int page = m_tab.GetCurSel();
        // A result other than 1, including -1 for no selection, becomes page 0, which keeps the
        // array index in range.
        m_nPage = page == 1 ? 1 : 0;
        LoadPage();
        UpdateData(FALSE);
        return TRUE;
    }
    return CDialog::OnNotify(wParam, lParam, pResult);
}

void CCom103_Dlg2::OnOK()
{
    // With input that can't be read the dialog stays open.
    if (!UpdateData(TRUE))
        return;
    // The visible page has not been written to the arrays yet; without this call GetData would
    // return its old values.
    StorePage();
    EndDialog(IDOK);
}

// ---- The settings dialog --------------------------------------------------------------------------

ZV_BEGIN_EVENTSINK_MAP(CCom103_Dlg, CDialog)
    ZV_ON_EVENT(CCom103_Dlg, IDC_COM103_GRID, 5, OnClickGrid, VTS_I4 VTS_I4)
    ZV_ON_EVENT(CCom103_Dlg, IDC_COM103_GRID, 4, OnChangeGrid, VTS_I4 VTS_I4)
ZV_END_EVENTSINK_MAP()

CCom103_Dlg::CCom103_Dlg(CWnd* pParent) : CDialog(IDD_COM103, pParent) {}

// The character set passed in is not kept: GetData takes it from the table entry of the chosen
// font.
void CCom103_Dlg::SetData(int bOnePoint, int bKakko, int nKeta1, int nKeta2, int nMarume1, int nMarume2,
                          double dHanare, double dHeight, double dWidth, CString font, int nFontSet,
                          int nBalloonType)
{
    (void)nFontSet;
    m_bOnePoint = bOnePoint;
    m_bKakko = bKakko;
    m_nKeta1 = nKeta1;
    m_nKeta2 = nKeta2;
    m_nMarume1 = nMarume1;
    m_nMarume2 = nMarume2;
    m_dHanare = dHanare;
    m_dHeight = dHeight;
    m_dWidth = dWidth;
    m_strFont = font;
    m_nBalloonType = nBalloonType;
}

// Font and character set are written together or not at all; without a valid row the caller's
// variables keep their contents.
void CCom103_Dlg::GetData(int* bOnePoint, int* bKakko, int* nKeta1, int* nKeta2, int* nMarume1, int* nMarume2,
                          double* dHanare, double* dHeight, double* dWidth, CString* font, int* nFontSet,
                          int* nBalloonType) const
{
    *bOnePoint = m_bOnePoint;
    *bKakko = m_bKakko;
    *nKeta1 = m_nKeta1;
    *nKeta2 = m_nKeta2;
    *nMarume1 = m_nMarume1;
    *nMarume2 = m_nMarume2;
    *dHanare = m_dHanare;
    *dHeight = m_dHeight;
    *dWidth = m_dWidth;
    *nBalloonType = m_nBalloonType;
    // A font only when an entry of the table is chosen.
    if (m_nFont >= 0 && m_nFont < (int)m_fonts.size()) {
        *font = m_fonts[m_nFont].name;
        *nFontSet = m_fonts[m_nFont].charset;
    }
}

void CCom103_Dlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Check(pDX, IDC_COM103_ONEPOINT, m_bOnePoint);
    DDX_Text(pDX, IDC_COM103_WIDTH, m_dWidth);
    DDX_Text(pDX, IDC_COM103_HEIGHT, m_dHeight);
    DDX_CBIndex(pDX, IDC_COM103_FONT, m_nFont);
    DDX_Text(pDX, IDC_COM103_HANARE, m_dHanare);
    // The range check belongs right after the exchange of the same field, so that a failure points
    // to that edit control.
    DDV_MinMaxDouble(pDX, m_dHanare, kHanareMin, kHanareMax);
    DDX_Control(pDX, IDC_COM103_GRID, m_grid);
    DDX_CBIndex(pDX, IDC_COM103_BALLOON, m_nBalloonType);
    DDX_Check(pDX, IDC_COM103_KAKKO, m_bKakko);
}

BOOL CCom103_Dlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_fonts = BuildFrameLabelFonts();
    m_nFont = -1;
    // The combo box may already be attached to its window; if not, it is attached here, and if
    // that fails the font stays unselected.
    if (m_comboFont.m_hWnd || m_comboFont.SubclassDlgItem(IDC_COM103_FONT, this)) {
        m_comboFont.ResetContent();
        for (const FrameLabelFont& font : m_fonts)
            m_comboFont.AddString(font.name);
        // The prefix search starts after the first entry and wraps round to it.
        const int found = m_comboFont.SelectString(0, m_strFont);
        // A font that is not in the table leaves -1, and GetData then returns no font.
        m_nFont = found >= 0 ? found : -1;
        if (found < 0)
            m_comboFont.SetCurSel(-1);
    }
    m_grid.SetActiveCellClamped(1, 1);
    m_bangou.RefreshGrid(&m_grid, 1);
    // Comes last because m_nFont has been set only now, after the list was filled; this call
    // carries it to the combo box.
    UpdateData(FALSE);
    return TRUE;
}

// Both grid events change the dialog's own m_bangou, and the shared numbering takes it over after
// OK.
void CCom103_Dlg::OnClickGrid(LONG col, LONG row)
{
    m_bangou.ClickGrid(&m_grid, col, row);
}

void CCom103_Dlg::OnChangeGrid(LONG col, LONG row)
{
    m_bangou.ChangeGrid(&m_grid, col, row);
}

// Handles the two push buttons that act inside the dialog; other commands, OK and Cancel among
// them, go on to the base class.
BOOL CCom103_Dlg::OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo)
{
    if (!pExtra && nCode == BN_CLICKED) {
        if (nID == (UINT)IDC_COM103_RESET) {
            m_bangou.ResetGrid(&m_grid);
            return TRUE;
        }
        if (nID == (UINT)IDC_COM103_MARUME) {
            // OK here copies the rounding values into the members of the settings dialog only.
            // They reach the statics of CCom103 when that dialog is closed with OK as well.
            CCom103_Dlg2 dialog(this);
            dialog.SetData(m_nKeta1, m_nKeta2, m_nMarume1, m_nMarume2);
            if (dialog.DoModal() == IDOK)
                dialog.GetData(&m_nKeta1, &m_nKeta2, &m_nMarume1, &m_nMarume2);
            return TRUE;
        }
    }
    return CDialog::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

// ---- Templates --------------------------------------------------------------------------------------

DialogTemplate Com103DialogTemplate()
{
    DialogTemplate dialog{kModal, "枠長の表示", 0, 0, 236, 220, {}};
    dialog.fontName = kDialogFont;
    dialog.items = {
        {(UINT)IDC_COM103_ONEPOINT, WC_BUTTON, kCheck, "複数指定の場合、合計して１ヶ所に表示する。", 8, 7, 200, 10},
        {(UINT)IDC_COM103_KAKKO, WC_BUTTON, kCheck, "長さを２段で表示する", 8, 21, 110, 10},
        {(UINT)IDC_COM103_MARUME, WC_BUTTON, kButton, "丸めの設定", 160, 19, 66, 14},
        {(UINT)IDC_STATIC, WC_STATIC, kText, "端点からの離れ", 8, 40, 60, 8},
        {(UINT)IDC_COM103_HANARE, WC_EDIT, kEdit, "", 74, 38, 40, 12},
        {(UINT)IDC_STATIC, WC_STATIC, kText, "mm", 118, 40, 14, 8},
        {(UINT)IDC_STATIC, WC_STATIC, kText, "文字高さ", 8, 56, 60, 8},
        {(UINT)IDC_COM103_HEIGHT, WC_EDIT, kEdit, "", 74, 54, 40, 12},
        {(UINT)IDC_STATIC, WC_STATIC, kText, "mm", 118, 56, 14, 8},
        {(UINT)IDC_STATIC, WC_STATIC, kText, "文字 幅", 8, 72, 60, 8},
        {(UINT)IDC_COM103_WIDTH, WC_EDIT, kEdit, "", 74, 70, 40, 12},
        {(UINT)IDC_STATIC, WC_STATIC, kText, "mm", 118, 72, 14, 8},
        {(UINT)IDC_STATIC, WC_STATIC, kText, "文字ﾌｫﾝﾄ", 8, 88, 60, 8},
        {(UINT)IDC_COM103_FONT, WC_COMBOBOX, kList, "", 74, 86, 110, 120},
        {(UINT)IDC_COM103_BALLOON, WC_COMBOBOX, kList, "", 190, 86, 36, 60},
        {(UINT)IDC_STATIC, WC_BUTTON, kGroup, "付け出し文字の表記方法", 6, 104, 224, 90},
        {(UINT)IDC_COM103_GRID, SPREADSHEET_CLASSID, WS_VISIBLE | WS_TABSTOP, "", 12, 116, 182, 58},
        {(UINT)IDC_COM103_RESET, WC_BUTTON, kButton, "リセット", 160, 176, 64, 14},
        {IDOK, WC_BUTTON, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, "OK", 64, 200, 50, 14},
        {IDCANCEL, WC_BUTTON, kButton, "ｷｬﾝｾﾙ", 122, 200, 50, 14},
    };
    // Index 14 is the balloon combo box, counted from 0 in the list above, and 16 is the grid; an
    // item inserted before them shifts both. The row order sets the balloon type: 0 for ○, 1 for □
    // and 2 for △.
    dialog.items[14].items = {"○", "□", "△"};
    // Cells are addressed by column, then row. Row 0 holds the headings and column 0 the names of
    // the three styles; columns 1 and 3 are locked, which leaves the start text in column 2 open
    // to typing.
    dialog.items[16].state = "cols=3;rows=3;col.0.width=9;col.1.width=5;col.1.halign=2;col.2.width=9;col.3.width=9;"
                             "col.1.lock=1;col.3.lock=1;cell.1.0.text=選択;cell.2.0.text=開始文字;cell.3.0.text=備考;"
                             "cell.0.1.text=番号順;cell.0.2.text=ABC順;cell.0.3.text=いろは順";
    return dialog;
}

DialogTemplate Com103MarumeTemplate()
{
    DialogTemplate dialog{kModal, "丸めの設定", 0, 0, 160, 112, {}};
    dialog.fontName = kDialogFont;
    // The three radio buttons must stay together and in this order, with WS_GROUP on the first,
    // since DDX_Radio turns their position into the stored rounding value.
    dialog.items = {
        {(UINT)IDC_MARUME_TAB, WC_TABCONTROL, WS_VISIBLE | WS_TABSTOP, "", 6, 6, 148, 78},
        {(UINT)IDC_STATIC, WC_STATIC, kText, "表示ケタ数", 16, 28, 50, 8},
        {(UINT)IDC_MARUME_KETA, WC_EDIT, kEdit, "", 70, 26, 30, 12},
        {(UINT)IDC_MARUME_UP, WC_BUTTON, WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON, "切り上げ", 16, 46, 60, 10},
        {(UINT)IDC_MARUME_HALF, WC_BUTTON, WS_VISIBLE | BS_AUTORADIOBUTTON, "四捨五入", 16, 58, 60, 10},
        {(UINT)IDC_MARUME_DOWN, WC_BUTTON, WS_VISIBLE | BS_AUTORADIOBUTTON, "切り捨て", 16, 70, 60, 10},
        {IDOK, WC_BUTTON, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, "OK", 26, 92, 50, 14},
        {IDCANCEL, WC_BUTTON, kButton, "ｷｬﾝｾﾙ", 84, 92, 50, 14},
    };
    return dialog;
}
