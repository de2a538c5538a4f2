// The interpolation details dialog.
#include "slopeworks/anchors/Com120_HokanDlg.h"

#include "slopeworks/anchors/AncArray.h"
#include "slopeworks/anchors/AncDlgParts.h"
#include "slopeworks/anchors/Com120_KaisetuHokanDlg.h"
#include "slopeworks/shared/GridHelpers.h"

#include "platform/controls/Controls.h"
#include "platform/dialogs/DialogTemplate.h"
#include "platform/grid/SpreadSheetControl.h"

namespace {

// The columns of the details.
enum : LONG {
    // The soil shares take columns 10 to 14, their sum 15 and the interpolated soils 16 to 20, so
    // soil k sits at kWari + k and kSoil + k. The heading texts and the template's width table
    // follow this order and must change with it.
    kDan = 1, kRetu, kSokusen, kKind, kKouNo, kHan, kFreeHokan, kFreeLen, kSakkou, kWari, kWariSum = kWari + 5,
    kSoil,
};

} // namespace

CCom120_HokanDlg::CCom120_HokanDlg(CWnd* pParent) : CDialog(IDD_COM120_HOKAN, pParent) {}

// Call this before the dialog opens, since OnInitDialog reads all three values. The grid is not
// copied and has to live as long as the dialog.
void CCom120_HokanDlg::SetData(CAncArray* pAnc, int nSort, LONG nTopRow)
{
    m_pAnc = pAnc;
    m_nSort = nSort;
    m_nTopRow = nTopRow;
}

void CCom120_HokanDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_HOKAN_GRID, m_grid);
}

BOOL CCom120_HokanDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    const LONG rows = m_pAnc ? m_pAnc->GetSize() : 0;
    m_grid.SetReDraw(FALSE);
    m_grid.SetMaxRows(rows);
    for (LONG row = 1; row <= rows; ++row)
        FillRow(row);
    if (m_pAnc)
        AncListUnderlines(&m_grid, m_pAnc, m_nSort, kHokanCols);
    // With no rows, or no grid at all, the block would run from row 1 to row 0, so locking is
    // skipped.
    if (rows > 0)
        SetLock(&m_grid, 1, 1, kHokanCols, rows, 1);
    for (LONG row = 1; row <= rows; ++row)
        ColorRow(row);
    SetHeadings();
    m_grid.SetReDraw(TRUE);
    AncAttachHelpButton(m_helpButton, IDC_HOKAN_HELP, this);
    // Scrolling waits until the rows exist, because the sheet starts with none.
    m_grid.SetTopRow(m_nTopRow);
    return TRUE;
}

void CCom120_HokanDlg::SetHeadings()
{
    // An empty text continues the group begun to its left: columns 10 to 15 belong to the soil
    // shares, 16 to 20 to the interpolated soils.
    const char* const first[kHokanCols] = {
        "段", "列", "測線No", "入力・補間\n設定", "孔番号", "反力体等の\n厚さ (補間)\n(m)", "自由長\n(補間)\n(m)",
        "自由長\n(丸め)\n(m)", "削孔長\n(補間)\n(m)", "削孔土質(割合) (m)", "", "", "", "", "", "削孔土質(補間) (m)",
        "", "", "", ""};
    for (LONG col = 1; col <= kHokanCols; ++col)
        SetText(&m_grid, col, kSpreadHeader1, CString(first[col - 1]));
    for (int k = 0; k < 5; ++k) {
        SetText(&m_grid, kWari + k, kSpreadHeader2, CString(kAncSoilHeadings[k]));
        SetText(&m_grid, kSoil + k, kSpreadHeader2, CString(kAncSoilHeadings[k]));
    }
    SetText(&m_grid, kWariSum, kSpreadHeader2, CString("合　計"));
}

void CCom120_HokanDlg::FillRow(LONG row)
{
    // Sheet rows count from 1 and anchors from 0, so row 1 shows anchor 0.
    const CAnchor* anchor = m_pAnc->GetAnc((int)row - 1);
    SetText(&m_grid, kDan, row, anchor->m_dan);
    SetText(&m_grid, kRetu, row, anchor->m_retu);
    SetText(&m_grid, kSokusen, row, anchor->m_strSokusen);
    // The kind goes in as a number, so the item order of column 4 in Com120HokanTemplate has to
    // follow the ANC_KIND values.
    SetValueCombo(&m_grid, kKind, row, anchor->m_kind);
    if (anchor->m_kind == ANC_KIND_NONE) {
        for (LONG col = kKouNo; col <= kHokanCols; ++col)
            SetText(&m_grid, col, row, CString());
        return;
    }
    SetText(&m_grid, kKouNo, row, anchor->m_strKouNo);
    SetText(&m_grid, kHan, row, anchor->m_dHan, 4);
    // Such an anchor keeps its hole number and thickness, while columns 7 to 20 show a dash in
    // place of lengths and soils.
    if (m_pAnc->IsBlankEdit((int)row - 1)) {
        for (LONG col = kFreeHokan; col <= kHokanCols; ++col)
            SetText(&m_grid, col, row, CString("－"));
        return;
    }
    SetText(&m_grid, kFreeHokan, row, anchor->m_dFreeHokan, 1);
    SetText(&m_grid, kFreeLen, row, anchor->m_dFreeLen, 1);
    SetText(&m_grid, kSakkou, row, anchor->m_dSakkou, 1);
    // For k = 2 the share goes to column 12 and the interpolated soil to column 18. Each run has
    // room for five soils; a sixth share would land on the sum column.
    for (int k = 0; k < SOIL_COUNT; ++k) {
        SetText(&m_grid, kWari + k, row, anchor->m_dSoilWari[k], 2);
        SetText(&m_grid, kSoil + k, row, anchor->m_dSoil[k], 1);
    }
    SetText(&m_grid, kWariSum, row, anchor->m_dSoilWariSum, 2);
}

void CCom120_HokanDlg::ColorRow(LONG row)
{
    const int kind = m_pAnc->GetAnc((int)row - 1)->m_kind;
    // Interpolated rows turn cyan and empty points grey; any other kind, input and edited alike,
    // falls through to yellow.
    const LONG back = kind == ANC_KIND_HOKAN ? kAncLightCyan : kind == ANC_KIND_NONE ? kAncGrey : kAncLightYellow;
    SetBackColorBlock(&m_grid, 1, row, kHokanCols, row, back);
    SetForeColorBlock(&m_grid, 1, row, kHokanCols, row, AncKindTextColor(kind));
}

BOOL CCom120_HokanDlg::OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo)
{
    if (pExtra == nullptr && nCode == BN_CLICKED && nID == (UINT)IDC_HOKAN_HELP) {
        CCom120_KaisetuHokanDlg help(this);
        help.DoModal();
        return TRUE;
    }
    return CDialog::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

DialogTemplate Com120HokanTemplate()
{
    DialogTemplate dialog{WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, "補間詳細情報", 0, 0, 600, 290, {}};
    dialog.fontName = "MS UI Gothic";
    dialog.items = {
        {(UINT)IDC_HOKAN_HELP, WC_BUTTON, WS_VISIBLE | WS_TABSTOP | BS_OWNERDRAW, "補間方法について", 7, 6, 80, 14},
        {(UINT)IDC_HOKAN_GRID, SPREADSHEET_CLASSID, WS_VISIBLE | WS_TABSTOP, "", 7, 24, 586, 240},
        {IDCANCEL, WC_BUTTON, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, "閉じる", 543, 270, 50, 14},
    };
    // kAncHeadingRowHeights has to bring its own closing semicolon, since col.1 follows it
    // directly. The zero row count is only a start; OnInitDialog sets the real one.
    CString state = CString("cols=20;rows=0;headrows=2;") + kAncHeadingRowHeights +
                    "col.1.width=3;col.2.width=3;col.3.width=7;col.4.type=8;col.4.items=入力|補間|編集|－;col.4.width=11;"
                    "col.5.width=7";
    // Each number column as wide as its heading's longest line: the thickness, the three lengths, the
    // soils' shares with their sum, the interpolated soils.
    static const int widths[kHokanCols - kHan + 1] = {12, 7, 7, 7, 9, 9, 7, 7, 7, 7, 9, 9, 7, 7, 7};
    // The table starts at kHan, so column 10 takes widths[4] = 9 and adds
    // ";col.10.width=9;col.10.halign=1". Each piece opens with its separator because the state so
    // far ends without one.
    for (LONG col = kHan; col <= kHokanCols; ++col) {
        CString each;
        each.Format(";col.%ld.width=%d;col.%ld.halign=1", col, widths[col - kHan], col);
        state += each;
    }
    // Index 1 is the grid's place in the items list above; reordering that list would hand the
    // state to another control.
    dialog.items[1].state = state;
    return dialog;
}
