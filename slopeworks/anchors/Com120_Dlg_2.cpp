// The "規格一覧表" page of the anchor management dialog: the list of the grid points, their kinds and
// lengths, and the buttons of the page.
#include "slopeworks/anchors/Com120_Dlg_2.h"

#include "slopeworks/anchors/AncArray.h"
#include "slopeworks/anchors/AncSettei.h"
#include "slopeworks/anchors/AncDlgParts.h"
#include "slopeworks/anchors/AncTypeArray.h"
#include "slopeworks/anchors/Com120_HokanDlg.h"
#include "slopeworks/anchors/Com120_InputHanDlg.h"
#include "slopeworks/anchors/Com120_InputKou.h"
#include "slopeworks/anchors/Com120_KaisetuItiranDlg.h"
#include "slopeworks/shared/GridHelpers.h"

#include "platform/controls/Controls.h"
#include "platform/controls/Dispatch.h"
#include "platform/dialogs/DialogTemplate.h"
#include "platform/grid/SpreadSheetControl.h"
#include "platform/window/Menu.h"

#include <algorithm>

// Shows the working grid as a list, one row per anchor, and writes edits straight back into it.
// Row n stands for anchor n - 1 in the current sort order, so cells must be read back before the
// grid is sorted and filled again after it. A change event goes through ReadRow, then
// recalculation or relocking, then FillRow. m_bHokanDone, kept in the grid object, says whether
// the interpolation still fits the data: edits that affect it clear it, and OnHokan sets it after
// CheckHokan has passed.
ZV_BEGIN_EVENTSINK_MAP(CCom120_Dlg_2, CDialog)
    ZV_ON_EVENT(CCom120_Dlg_2, IDC_COM120_2_GRID, 4, OnChangeGrid, VTS_I4 VTS_I4)
    ZV_ON_EVENT(CCom120_Dlg_2, IDC_COM120_2_GRID, -602, OnKeyDownGrid, VTS_PI2 VTS_I2)
    ZV_ON_EVENT(CCom120_Dlg_2, IDC_COM120_2_GRID, 22, OnRightClickGrid, VTS_I2 VTS_I4 VTS_I4 VTS_I4 VTS_I4)
ZV_END_EVENTSINK_MAP()

namespace {

// The thickness and the soil lengths as the list shows them; a cell read back keeps the model's value
// while it still shows this rounding of it.
constexpr int kListDecimals = 1;

bool IsSoilCol(LONG col)
{
    // Half-open range: the column kListSoil + SOIL_COUNT is no longer a soil column.
    return col >= kListSoil && col < kListSoil + SOIL_COUNT;
}

bool InputOrEdit(int kind)
{
    // These are the two kinds whose thickness and soil lengths the user types; on other rows
    // LockRow keeps those cells locked.
    return kind == ANC_KIND_INPUT || kind == ANC_KIND_EDIT;
}

// Whether a change of kind makes the interpolation stale.
bool KindChangeStalesHokan(int oldKind, int newKind)
{
    // An input anchor is a source of the interpolation, so turning it into anything else makes the
    // result stale.
    if (oldKind == ANC_KIND_INPUT)
        return newKind != ANC_KIND_INPUT;
    // An interpolated anchor is only a result: changing it to edit or none leaves the others
    // valid, but as input it becomes a new source.
    if (oldKind == ANC_KIND_HOKAN)
        return newKind == ANC_KIND_INPUT;
    // Edit and none take no part in the interpolation, so a change between these two keeps it
    // valid; joining as input or interpolated does not.
    return newKind == ANC_KIND_INPUT || newKind == ANC_KIND_HOKAN;
}

// Whether a changed value of an anchor makes the interpolation stale: the thickness of an input or
// interpolated anchor, a soil length of an input anchor.
bool ValueChangeStalesHokan(LONG col, int kind)
{
    if (col == kListHan)
        return kind == ANC_KIND_INPUT || kind == ANC_KIND_HOKAN;
    return IsSoilCol(col) && kind == ANC_KIND_INPUT;
}

const char* const kHokanNoMaterial =
    "緊張余長またはアンカー体長が入力されていません。\n「共通設定」のアンカー材料を確認してください。";
const char* const kHokanNoFreeLimits = "自由長の制限値が入力されていません。\n「共通情報」の自由長制限を確認してください。";
const char* const kHokanNoInput = "「入力」設定が存在しないため、補間ができない段があります。\n「入力・補間設定」欄を確認してください。";
const char* const kHokanNoHan = "「入力」設定した反力体等の厚さで、入力されていない箇所があります。\n「反力体等の厚さ」欄を確認してください。";
const char* const kHokanNoSakkou = "「入力」設定した削孔長が、算出されていない箇所があります。\n「削孔土質」欄を確認してください。";
const char* const kHokanFreeRemedy = "\n削孔土質、反力体等の厚さ、アンカー体長を確認してください。";

} // namespace

CCom120_Dlg_2::CCom120_Dlg_2(CWnd* pParent) : CDialog(IDD_COM120_2, pParent) {}

// The pointers are kept, not the contents, so the page edits the caller's objects and these must
// outlive its use. Set before the window is made, they let OnInitDialog fill the list.
void CCom120_Dlg_2::SetArray(CAncArray* pAnc, CAncTypeArray* pType, CAncSettei* pSettei)
{
    m_pAnc = pAnc;
    m_pType = pType;
    m_pSettei = pSettei;
}

void CCom120_Dlg_2::UpdatePage(int bSave)
{
    if (!m_hWnd || !m_pAnc)
        return;
    if (bSave) {
        UpdateData(TRUE);
        ReadAll();
    } else {
        // Sorting comes before Fill because Fill takes the rows in the array's order.
        m_pAnc->SortAnc(m_nSort == 0 ? ANC_SORT_DAN : ANC_SORT_RETU);
        Fill();
        UpdateData(FALSE);
    }
}

void CCom120_Dlg_2::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_COM120_2_GRID, m_grid);
    // The radio pair is tied to m_nSort: 0 is tier order (段順), 1 is column order (列順).
    DDX_Radio(pDX, IDC_COM120_2_SORT_DAN, m_nSort);
}

BOOL CCom120_Dlg_2::OnInitDialog()
{
    // The base call runs the data exchange that attaches m_grid, so it has to come before the
    // headings are written.
    CDialog::OnInitDialog();
    SetHeadings();
    AncAttachHelpButton(m_helpButton, IDC_COM120_2_HELP, this);
    if (m_pAnc) {
        m_pAnc->SortAnc(ANC_SORT_DAN);
        Fill();
    }
    return TRUE;
}

void CCom120_Dlg_2::SetHeadings()
{
    // Entry n belongs to column n + 1. The four empty texts stand after the soil heading, whose
    // columns get their own names in the second header row.
    const char* const first[kListCols] = {
        "段", "列", "測線No", "入力・補間\n設定", "孔番号", "全長\n(ﾃﾝﾄﾞﾝ長)\n(m)", "緊張余長\n(m)", "アンカー\n長\n(m)",
        "自由長\n(m)", "アンカー\n体長\n(m)", "反力体等\nの厚さ\n(m)", "削孔長\n(m)", "削孔土質 (m)", "", "", "", "",
        "備　考"};
    for (LONG col = 1; col <= kListCols; ++col)
        SetText(&m_grid, col, kSpreadHeader1, CString(first[col - 1]));
    for (int k = 0; k < SOIL_COUNT; ++k)
        SetText(&m_grid, kListSoil + k, kSpreadHeader2, CString(kAncSoilHeadings[k]));
}

BOOL CCom120_Dlg_2::PreTranslateMessage(MSG* pMsg)
{
    if (AncEnterToNextControl(this, pMsg))
        return TRUE;
    return CDialog::PreTranslateMessage(pMsg);
}

BOOL CCom120_Dlg_2::OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo)
{
    // Only plain button clicks are handled here. Other notifications, calls that carry extra data,
    // and clicks that arrive before a grid is set go to the base class, so the handlers below may
    // use m_pAnc without a test.
    if (pExtra != nullptr || nCode != BN_CLICKED || !m_pAnc)
        return CDialog::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    switch (nID) {
    case IDC_COM120_2_SORT_DAN: OnSortDan(); return TRUE;
    case IDC_COM120_2_SORT_RETU: OnSortRetu(); return TRUE;
    case IDC_COM120_2_KOUNO: OnKouNo(); return TRUE;
    case IDC_COM120_2_HOKAN: OnHokan(); return TRUE;
    case IDC_COM120_2_HAN: OnHan(); return TRUE;
    case IDC_COM120_2_BIKOU: OnBikou(); return TRUE;
    case IDC_COM120_2_DETAIL: OnDetail(); return TRUE;
    case IDC_COM120_2_HELP: OnHelp(); return TRUE;
    case ID_ANC_GRID_CUT:
        // Drawing is held while the block changes, then switched on again for one repaint.
        m_grid.SetReDraw(FALSE);
        m_grid.ClipboardCut();
        m_grid.SetReDraw(TRUE);
        return TRUE;
    case ID_ANC_GRID_COPY: m_grid.ClipboardCopy(); return TRUE;
    case ID_ANC_GRID_PASTE:
        m_grid.SetReDraw(FALSE);
        m_grid.ClipboardPaste();
        m_grid.SetReDraw(TRUE);
        return TRUE;
    default: return CDialog::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    }
}

// ---- Model and grid -------------------------------------------------------------------------------

void CCom120_Dlg_2::Fill()
{
    if (!m_pAnc)
        return;
    m_grid.SetReDraw(FALSE);
    // The row count follows the array, so an empty grid leaves a list with no rows.
    const LONG rows = m_pAnc->GetSize();
    m_grid.SetMaxRows(rows);
    for (LONG row = 1; row <= rows; ++row) {
        FillRow(row);
        LockRow(row);
    }
    // Colours and underlines depend on the kinds and the order of the rows, so they are set again
    // after each full fill.
    ColorRows();
    Underlines();
    m_grid.SetReDraw(TRUE);
    UpdateData(FALSE);
}

void CCom120_Dlg_2::FillRow(LONG row)
{
    // Grid rows count from 1, anchors from 0: row 1 shows anchor 0.
    const int index = (int)row - 1;
    const CAnchor* anchor = m_pAnc->GetAnc(index);
    SetText(&m_grid, kListDan, row, anchor->m_dan);
    SetText(&m_grid, kListRetu, row, anchor->m_retu);
    SetText(&m_grid, kListSokusen, row, anchor->m_strSokusen);
    SetValueCombo(&m_grid, kListKind, row, anchor->m_kind);
    // A point without an anchor shows only its position and kind. The other cells are blanked, but
    // the anchor's stored values are not changed here.
    if (anchor->m_kind == ANC_KIND_NONE) {
        for (LONG col = kListKouNo; col <= kListCols; ++col)
            SetText(&m_grid, col, row, CString());
        return;
    }
    SetText(&m_grid, kListKouNo, row, anchor->m_strKouNo);
    SetText(&m_grid, kListBikou, row, anchor->m_strBikou);
    for (int k = 0; k < SOIL_COUNT; ++k)
        SetText(&m_grid, kListSoil + k, row, anchor->m_dSoil[k], kListDecimals);
    // For an edit anchor that IsBlankEdit reports, the six length columns show a dash instead of a
    // number. The thickness is still shown, because the user can type it.
    if (m_pAnc->IsBlankEdit(index)) {
        for (LONG col : {(LONG)kListTendon, (LONG)kListYotyou, (LONG)kListAncLen, (LONG)kListFreeLen,
                         (LONG)kListAncTai, (LONG)kListSakkou})
            SetText(&m_grid, col, row, CString("－"));
        SetText(&m_grid, kListHan, row, anchor->m_dHan, kListDecimals);
        return;
    }
    // The grid object sets the decimals of the tendon and excess lengths; the other lengths always
    // show one.
    const int keta = m_pAnc->GetYotyouKeta();
    SetText(&m_grid, kListTendon, row, anchor->m_dTendon, keta);
    SetText(&m_grid, kListYotyou, row, anchor->m_dYotyou, keta);
    SetText(&m_grid, kListAncLen, row, anchor->m_dAncLen, 1);
    SetText(&m_grid, kListFreeLen, row, anchor->m_dFreeLen, 1);
    SetText(&m_grid, kListAncTai, row, anchor->m_dAncTai, 1);
    SetText(&m_grid, kListHan, row, anchor->m_dHan, kListDecimals);
    SetText(&m_grid, kListSakkou, row, anchor->m_dSakkou, 1);
}

void CCom120_Dlg_2::LockRow(LONG row)
{
    const int kind = m_pAnc->GetAnc((int)row - 1)->m_kind;
    // Locks the whole row first and then opens cells by kind, so nothing stays open from an
    // earlier kind. An interpolated row opens kind, hole number and note; an input or edit row
    // also opens thickness and soils.
    SetLock(&m_grid, 1, row, kListCols, row, 1);
    SetLock(&m_grid, kListKind, row, 0);
    if (kind != ANC_KIND_NONE) {
        SetLock(&m_grid, kListKouNo, row, 0);
        SetLock(&m_grid, kListBikou, row, 0);
    }
    if (InputOrEdit(kind)) {
        SetLock(&m_grid, kListHan, row, 0);
        SetLock(&m_grid, kListSoil, row, kListSoil + SOIL_COUNT - 1, row, 0);
    }
}

void CCom120_Dlg_2::ColorRows()
{
    const LONG rows = m_pAnc->GetSize();
    for (LONG row = 1; row <= rows; ++row) {
        const int kind = m_pAnc->GetAnc((int)row - 1)->m_kind;
        if (kind == ANC_KIND_NONE) {
            SetBackColorBlock(&m_grid, 1, row, kListCols, row, kAncGrey);
            SetForeColorBlock(&m_grid, 1, row, kListCols, row, kAncBlack);
            continue;
        }
        // White goes over the whole row first, then light yellow over the cells the user does not
        // type in; the other way round the white would cover the yellow.
        SetBackColorBlock(&m_grid, 1, row, kListCols, row, kAncWhite);
        SetBackColorBlock(&m_grid, kListDan, row, kListSokusen, row, kAncLightYellow);
        SetBackColorBlock(&m_grid, kListTendon, row, kListAncTai, row, kAncLightYellow);
        SetBackColorBlock(&m_grid, kListSakkou, row, kListSakkou, row, kAncLightYellow);
        // Thickness and soil lengths are results on an interpolated row, so they get the colour of
        // the locked cells too.
        if (kind == ANC_KIND_HOKAN) {
            SetBackColorBlock(&m_grid, kListHan, row, kListHan, row, kAncLightYellow);
            SetBackColorBlock(&m_grid, kListSoil, row, kListSoil + SOIL_COUNT - 1, row, kAncLightYellow);
        }
        SetForeColorBlock(&m_grid, 1, row, kListCols, row, AncKindTextColor(kind));
    }
}

void CCom120_Dlg_2::Underlines()
{
    AncListUnderlines(&m_grid, m_pAnc, m_nSort, kListCols);
}

void CCom120_Dlg_2::ReadRow(LONG row)
{
    CAnchor* anchor = m_pAnc->GetAnc((int)row - 1);
    // The old kind is kept because it tells what the cells held when they were last filled, while
    // the new kind tells what the user wants now.
    const int oldKind = anchor->m_kind;
    int newKind = GetValueCombo(&m_grid, kListKind, row);
    // A selection outside the list counts as no anchor. The test relies on ANC_KIND_INPUT being
    // the lowest kind and ANC_KIND_NONE the highest.
    if (newKind < ANC_KIND_INPUT || newKind > ANC_KIND_NONE)
        newKind = ANC_KIND_NONE;
    anchor->m_kind = newKind;
    // A row that had no anchor shows blanks; reading them would wipe the stored hole number. The
    // same holds for the note below.
    if (oldKind != ANC_KIND_NONE)
        anchor->m_strKouNo = GetTextStr(&m_grid, kListKouNo, row);
    // Interpolated to input takes over the thickness shown as a typed value, while interpolated to
    // edit keeps the model's. A row that was edit is read whatever its new kind.
    if (newKind == ANC_KIND_INPUT || oldKind == ANC_KIND_EDIT)
        anchor->m_dHan = GetTextUnlessShown(&m_grid, kListHan, row, anchor->m_dHan, kListDecimals, ANC_NODATA);
    if (oldKind != ANC_KIND_NONE)
        anchor->m_strBikou = GetTextStr(&m_grid, kListBikou, row);
    // The old kind decides, since only those rows had open soil cells. With one decimal, a stored
    // 1.26 shows as 1.3, and an untouched cell keeps 1.26.
    if (InputOrEdit(oldKind))
        for (int k = 0; k < SOIL_COUNT; ++k)
            anchor->m_dSoil[k] =
                GetTextUnlessShown(&m_grid, kListSoil + k, row, anchor->m_dSoil[k], kListDecimals, ANC_NODATA);
}

// Must run while the rows still match the array's order: after a sort, each row would be written
// into another anchor.
void CCom120_Dlg_2::ReadAll()
{
    // The smaller of the two counts keeps GetAnc inside the array when list and array differ in
    // size.
    const LONG rows = std::min<LONG>(m_grid.GetMaxRows(), m_pAnc->GetSize());
    for (LONG row = 1; row <= rows; ++row)
        ReadRow(row);
}

// ---- Grid events ----------------------------------------------------------------------------------

void CCom120_Dlg_2::OnChangeGrid(LONG col, LONG row)
{
    // Row 0 and below are headings and have no anchor; rows past the end of the array are ignored
    // as well.
    if (!m_pAnc || row < 1 || row > m_grid.GetMaxRows() || row > m_pAnc->GetSize())
        return;
    if (col == kListKind)
        OnKindChange(row);
    else if (col == kListKouNo || col == kListBikou) {
        // A text typed on a row without an anchor is not taken into the model.
        if (m_pAnc->GetAnc((int)row - 1)->m_kind != ANC_KIND_NONE)
            ReadRow(row);
    } else if (col == kListHan || IsSoilCol(col))
        OnValueChange(col, row);
}

void CCom120_Dlg_2::OnKindChange(LONG row)
{
    const int oldKind = m_pAnc->GetAnc((int)row - 1)->m_kind;
    int newKind = GetValueCombo(&m_grid, kListKind, row);
    if (newKind < ANC_KIND_INPUT || newKind > ANC_KIND_NONE)
        newKind = ANC_KIND_NONE;
    // The kinds are compared before ReadRow, which overwrites the old one. Input to edit clears
    // the flag; interpolated to edit leaves it.
    if (m_pAnc->m_bHokanDone == 1 && KindChangeStalesHokan(oldKind, newKind))
        m_pAnc->m_bHokanDone = 0;
    UpdateData(TRUE);
    ReadRow(row);
    // Locks, colours and texts all follow the new kind, so they come after ReadRow has stored it.
    LockRow(row);
    ColorRows();
    FillRow(row);
}

void CCom120_Dlg_2::OnValueChange(LONG col, LONG row)
{
    const int kind = m_pAnc->GetAnc((int)row - 1)->m_kind;
    if (kind == ANC_KIND_NONE)
        return;
    if (m_pAnc->m_bHokanDone == 1 && ValueChangeStalesHokan(col, kind))
        m_pAnc->m_bHokanDone = 0;
    UpdateData(TRUE);
    ReadRow(row);
    m_grid.SetReDraw(FALSE);
    // The lengths are calculated from the value just read, and FillRow then shows them; before
    // ReadRow the old value would be used.
    m_pAnc->CalcAncLength((int)row - 1);
    FillRow(row);
    m_grid.SetReDraw(TRUE);
    UpdateData(FALSE);
}

void CCom120_Dlg_2::OnKeyDownGrid(short* keyCode, short)
{
    // While a cell is being edited, Delete belongs to the text inside it and is left to the grid.
    if (!m_pAnc || !keyCode || *keyCode != VK_DELETE || m_grid.GetEditMode())
        return;
    LONG col1 = m_grid.GetSelBlockCol(), col2 = m_grid.GetSelBlockCol2();
    LONG row1 = m_grid.GetSelBlockRow(), row2 = m_grid.GetSelBlockRow2();
    // No block selected: the grid's own Delete empties the active cell, and its change event reads it.
    if (col1 == -1 && row1 == -1)
        return;
    // A -1 for the columns means that whole rows are selected, so the block is widened to all
    // columns; the next test does the same for whole columns.
    if (col1 == -1 || col2 == -1) {
        col1 = 1;
        col2 = kListCols;
    }
    if (row1 == -1 || row2 == -1) {
        row1 = 1;
        row2 = m_grid.GetMaxRows();
    }
    // The end is cut to the rows that have an anchor, so GetAnc below never gets an index past the
    // array.
    row2 = std::min<LONG>(row2, std::min<LONG>(m_grid.GetMaxRows(), m_pAnc->GetSize()));
    col2 = std::min<LONG>(col2, kListCols);
    m_grid.SetReDraw(FALSE);
    for (LONG row = std::max<LONG>(row1, 1); row <= row2; ++row) {
        const int kind = m_pAnc->GetAnc((int)row - 1)->m_kind;
        for (LONG col = std::max<LONG>(col1, 1); col <= col2; ++col) {
            // Soil cells are emptied only on input and edit rows; on interpolated rows they hold
            // results.
            const bool clears = col == kListKouNo || col == kListYotyou || col == kListHan || col == kListBikou ||
                                (IsSoilCol(col) && InputOrEdit(kind));
            if (clears && SetCellClear(&m_grid, col, row) && m_pAnc->m_bHokanDone == 1 &&
                ValueChangeStalesHokan(col, kind))
                m_pAnc->m_bHokanDone = 0;
        }
        // The emptied cells go into the model before the lengths are calculated. FillRow then
        // brings back the cells whose emptying ReadRow did not take over for this kind.
        ReadRow(row);
        m_pAnc->CalcAncLength((int)row - 1);
        FillRow(row);
    }
    m_grid.SetReDraw(TRUE);
}

void CCom120_Dlg_2::OnRightClickGrid(short, LONG, LONG, LONG, LONG)
{
    AncTrackGridMenu(this);
}

// ---- Buttons --------------------------------------------------------------------------------------

void CCom120_Dlg_2::OnSortDan()
{
    // A click on the order already shown does nothing; m_nSort still holds the previous choice at
    // this point.
    if (m_nSort != 1)
        return;
    UpdateData(TRUE);
    m_nSort = 0;
    // Cells are read back while the rows are still in column order, and only then is the array
    // sorted.
    ReadAll();
    m_pAnc->SortAnc(ANC_SORT_DAN);
    Fill();
}

void CCom120_Dlg_2::OnSortRetu()
{
    if (m_nSort != 0)
        return;
    UpdateData(TRUE);
    m_nSort = 1;
    // As in OnSortDan, reading must come before the sort.
    ReadAll();
    m_pAnc->SortAnc(ANC_SORT_RETU);
    Fill();
}

void CCom120_Dlg_2::OnKouNo()
{
    // Typed values are stored first, because the Fill at the end rewrites every cell from the
    // model.
    ReadAll();
    CCom120_InputKou dialog(this);
    dialog.SetSettei(m_pSettei);
    if (dialog.DoModal() != IDOK)
        return;
    // Numbering runs tier by tier whatever order is shown, so the array is put into tier order
    // first.
    m_pAnc->SortAnc(ANC_SORT_DAN);
    int previousDan = 0;
    int number = 0;
    for (int i = 0; i < m_pAnc->GetSize(); ++i) {
        CAnchor* anchor = m_pAnc->GetAnc(i);
        // Points without an anchor lose their number and do not use one up: anchor, gap, anchor in
        // one tier gives 1, blank, 2.
        if (anchor->m_kind == ANC_KIND_NONE) {
            anchor->m_strKouNo.Empty();
            continue;
        }
        // The count starts again at 1 with each new tier: anchors in tiers 1, 1, 1, 2 get 1, 2, 3,
        // 1.
        number = anchor->m_dan == previousDan ? number + 1 : 1;
        previousDan = anchor->m_dan;
        CString label;
        label.Format("%s－%d", (LPCTSTR)dialog.m_bangou.GetBangouString(anchor->m_dan - 1, 1), number);
        anchor->m_strKouNo = label;
    }
    // Returns to the column order that the radio button still shows, so rows and choice agree
    // again.
    if (m_nSort == 1)
        m_pAnc->SortAnc(ANC_SORT_RETU);
    Fill();
}

void CCom120_Dlg_2::OnHan()
{
    if (m_pAnc->GetSize() < 2)
        return;
    CCom120_InputHanDlg dialog(this);
    const LONG active = m_grid.GetActiveRow();
    // The dialog starts with the thickness of the active row, or unset when that row has no
    // anchor.
    if (active >= 1 && active <= m_pAnc->GetSize())
        dialog.SetHan(m_pAnc->GetAnc((int)active - 1)->m_dHan);
    else
        dialog.SetHan(ANC_NODATA);
    if (dialog.DoModal() != IDOK)
        return;
    const double han = dialog.GetHan();
    // With the cursor flag, filling starts at the active row and runs to the end in the order
    // shown: active row 3 starts at index 2. Without it, all rows are covered.
    const int first = dialog.GetCursorFlag() ? (int)std::max<LONG>(active, 1) : 1;
    for (int i = first - 1; i < m_pAnc->GetSize(); ++i) {
        CAnchor* anchor = m_pAnc->GetAnc(i);
        if (!InputOrEdit(anchor->m_kind))
            continue;
        // Only an input anchor's thickness feeds the interpolation, and the same value again
        // changes nothing; so an edit anchor, or an equal value, leaves the flag set.
        if (m_pAnc->m_bHokanDone == 1 && anchor->m_kind == ANC_KIND_INPUT && han != anchor->m_dHan)
            m_pAnc->m_bHokanDone = 0;
        anchor->m_dHan = han;
        m_pAnc->CalcAncLength(i);
    }
    Fill();
}

void CCom120_Dlg_2::OnBikou()
{
    if (MessageBox("備考欄に測線Noを一括で代入します。\n(空欄部分は代入されません)", "備考欄の一括入力", MB_OKCANCEL) != IDOK)
        return;
    UpdateData(TRUE);
    // Notes typed by the user are read in first, so that SokusenToBikou works on the current
    // texts.
    ReadAll();
    m_pAnc->SokusenToBikou();
    Fill();
}

void CCom120_Dlg_2::OnDetail()
{
    // The detail dialog works on the model, so the cells are stored before it opens.
    ReadAll();
    CCom120_HokanDlg dialog(this);
    dialog.SetData(m_pAnc, m_nSort, m_grid.GetTopRow());
    dialog.DoModal();
}

void CCom120_Dlg_2::OnHelp()
{
    CCom120_KaisetuItiranDlg dialog(this);
    dialog.DoModal();
}

// Returns 1 when the interpolation may run, and 0 after showing the first reason against it. The
// checks go from the common settings to the tiers and then to single anchors.
int CCom120_Dlg_2::CheckHokan()
{
    if (!AncIsSet(m_pAnc->m_dYotyou) || !AncIsSet(m_pAnc->m_dAncTai)) {
        MessageBox(kHokanNoMaterial);
        // The callback may be unset, so it is tested first; 0 is the common settings page, where
        // the material and limits are entered.
        if (m_changeTab)
            m_changeTab(0);
        return 0;
    }
    if (!AncIsSet(m_pAnc->m_dFreeMarume) || !AncIsSet(m_pAnc->m_dFreeMax) || !AncIsSet(m_pAnc->m_dFreeMin)) {
        MessageBox(kHokanNoFreeLimits);
        if (m_changeTab)
            m_changeTab(0);
        return 0;
    }
    m_nSort = 0;
    UpdateData(FALSE);
    // Tier order puts the anchors of a tier next to each other, which the loop below relies on. As
    // the rows may have moved, each later refusal calls Fill; on success OnHokan does it.
    m_pAnc->SortAnc(ANC_SORT_DAN);

    // Every tier with interpolated anchors needs an input anchor.
    for (int i = 0; i < m_pAnc->GetSize();) {
        const int dan = m_pAnc->GetAnc(i)->m_dan;
        int inputs = 0, hokans = 0;
        // The inner loop moves i itself up to the next tier, so each anchor is counted once.
        for (; i < m_pAnc->GetSize() && m_pAnc->GetAnc(i)->m_dan == dan; ++i) {
            inputs += m_pAnc->GetAnc(i)->m_kind == ANC_KIND_INPUT;
            hokans += m_pAnc->GetAnc(i)->m_kind == ANC_KIND_HOKAN;
        }
        // Three interpolated anchors and no input are refused; a tier of only edit anchors passes,
        // as nothing there is to be interpolated.
        if (hokans > 0 && inputs == 0) {
            MessageBox(kHokanNoInput);
            Fill();
            return 0;
        }
    }
    // Two full passes: a thickness not entered anywhere is reported before any uncalculated
    // drilling length, which can be its consequence.
    for (const char* message : {kHokanNoHan, kHokanNoSakkou}) {
        for (int i = 0; i < m_pAnc->GetSize(); ++i) {
            const CAnchor* anchor = m_pAnc->GetAnc(i);
            // Comparing the pointers is enough here, since message is always one of the two
            // constants in the loop's list.
            const double value = message == kHokanNoHan ? anchor->m_dHan : anchor->m_dSakkou;
            if (anchor->m_kind == ANC_KIND_INPUT && !AncIsSet(value)) {
                MessageBox(message);
                Fill();
                return 0;
            }
        }
    }
    const double step = m_pAnc->m_dFreeMarume;
    for (int i = 0; i < m_pAnc->GetSize(); ++i) {
        const CAnchor* anchor = m_pAnc->GetAnc(i);
        if (anchor->m_kind != ANC_KIND_INPUT)
            continue;
        CString message;
        // The huge limits switch off the range part of the test, so only the rounding step counts:
        // with a step of 0.5, 7.3 fails and 7.5 passes. The real limits follow separately, each
        // with its own message.
        if (!AncFreeLenFits(anchor->m_dFreeLen, step, 1e300, -1e300))
            message.Format("「入力」設定した自由長で、%.1f(m)丸めになっていない箇所があります。%s", step, kHokanFreeRemedy);
        else if (anchor->m_dFreeLen > m_pAnc->m_dFreeMax)
            message.Format("「入力」設定した自由長で、上限値%.1f(m)を超えた箇所があります。%s", m_pAnc->m_dFreeMax,
                           kHokanFreeRemedy);
        else if (anchor->m_dFreeLen < m_pAnc->m_dFreeMin)
            message.Format("「入力」設定した自由長で、下限値%.1f(m)下回った箇所があります。%s", m_pAnc->m_dFreeMin,
                           kHokanFreeRemedy);
        // The first anchor that fails ends the check. A length equal to the upper or lower limit
        // is accepted.
        if (!message.IsEmpty()) {
            MessageBox(message);
            Fill();
            return 0;
        }
    }
    return 1;
}

void CCom120_Dlg_2::OnHokan()
{
    // Takes in the cells before the check, which looks only at the model.
    ReadAll();
    if (!CheckHokan())
        return;
    m_pAnc->CalcHokan();
    // The flag stays set until an edit that affects the interpolation clears it in one of the
    // handlers above.
    m_pAnc->m_bHokanDone = 1;
    Fill();
}

DialogTemplate Com120Dlg2Template()
{
    const DWORD button = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
    DialogTemplate page{WS_CHILD | DS_CONTROL, "規格一覧表", 0, 0, 581, 300, {}};
    page.fontName = "MS UI Gothic";
    page.items = {
        {(UINT)IDC_STATIC, WC_BUTTON, WS_VISIBLE | BS_GROUPBOX, "並び順", 7, 3, 86, 30},
        {(UINT)IDC_COM120_2_SORT_DAN, WC_BUTTON, WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON, "段順",
         14, 16, 34, 10},
        {(UINT)IDC_COM120_2_SORT_RETU, WC_BUTTON, WS_VISIBLE | BS_AUTORADIOBUTTON, "列順", 52, 16, 34, 10},
        {(UINT)IDC_STATIC, WC_BUTTON, WS_VISIBLE | BS_GROUPBOX, "一括入力", 100, 3, 150, 30},
        {(UINT)IDC_COM120_2_KOUNO, WC_BUTTON, button | WS_GROUP, "孔番号入力", 106, 13, 66, 14},
        {(UINT)IDC_COM120_2_HAN, WC_BUTTON, button, "反力体等の厚さ", 176, 13, 68, 14},
        {(UINT)IDC_COM120_2_BIKOU, WC_BUTTON, button, "測線No→備考", 258, 13, 66, 14},
        {(UINT)IDC_STATIC, WC_BUTTON, WS_VISIBLE | BS_GROUPBOX, "補間", 332, 3, 150, 30},
        {(UINT)IDC_COM120_2_HOKAN, WC_BUTTON, button, "補間計算", 338, 13, 66, 14},
        {(UINT)IDC_COM120_2_DETAIL, WC_BUTTON, button, "補間詳細情報", 408, 13, 68, 14},
        {(UINT)IDC_COM120_2_HELP, WC_BUTTON, WS_VISIBLE | WS_TABSTOP | BS_OWNERDRAW, "操作方法", 514, 13, 60, 14},
        {(UINT)IDC_COM120_2_GRID, SPREADSHEET_CLASSID, WS_VISIBLE | WS_TABSTOP, "", 7, 38, 567, 244},
        {(UINT)IDC_COM120_2_NOTE, WC_STATIC, WS_VISIBLE, "※ 右クリックでコピー・貼り付け", 7, 286, 200, 8},
    };
    // The grid takes its columns, heading rows and the kind list from this text; it starts with no
    // rows, and Fill sets their number.
    CString state = CString("cols=18;rows=0;headrows=2;col.1.width=4;col.2.width=4;col.3.width=7;"
                            "col.4.type=8;col.4.items=入力|補間|編集|－;col.4.width=11;col.5.width=7;"
                            "col.18.width=12;") + kAncHeadingRowHeights;
    // Thickness and soil cells accept 0 to 9999.9 with one decimal, the same precision as
    // kListDecimals.
    const LONG numbers[] = {kListHan, kListSoil, kListSoil + 1, kListSoil + 2, kListSoil + 3, kListSoil + 4};
    for (LONG col : numbers) {
        CString number;
        number.Format(";col.%ld.type=13;col.%ld.decimals=1;col.%ld.min=0;col.%ld.max=9999.9;col.%ld.halign=1",
                      col, col, col, col, col);
        state += number;
    }
    // Each length column as wide as its heading's longest line, then the soils'.
    static const int widths[kListBikou - kListTendon] = {10, 9, 9, 7, 9, 9, 7, 9, 9, 7, 7, 7};
    // Entry 0 belongs to kListTendon, and the array has one entry for each column up to the one
    // before the note.
    for (LONG col = kListTendon; col < kListBikou; ++col) {
        CString width;
        // Columns up to the drilling length get their alignment here; the soil columns already
        // have it from the loop above.
        if (col <= kListSakkou)
            width.Format(";col.%ld.width=%d;col.%ld.halign=1", col, widths[col - kListTendon], col);
        else
            width.Format(";col.%ld.width=%d", col, widths[col - kListTendon]);
        state += width;
    }
    // Index 11 is the grid's place in the item list above, so adding or moving an item before it
    // means changing this number.
    page.items[11].state = state;
    return page;
}
