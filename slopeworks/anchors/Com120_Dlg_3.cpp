// The "タイプ別集計表" page of the anchor management dialog: the type list with its totals, naming,
// ordering and merging of the types.
#include "slopeworks/anchors/Com120_Dlg_3.h"

#include "slopeworks/anchors/AncArray.h"
#include "slopeworks/anchors/AncSettei.h"
#include "slopeworks/anchors/AncDlgParts.h"
#include "slopeworks/anchors/AncTypeArray.h"
#include "slopeworks/anchors/Com120_AncDockDlg.h"
#include "slopeworks/anchors/Com120_Dlg_2.h"
#include "slopeworks/anchors/Com120_InputNameDlg.h"
#include "slopeworks/anchors/Com120_TogoDlg.h"
#include "slopeworks/shared/GridHelpers.h"

#include "platform/controls/Controls.h"
#include "platform/controls/Dispatch.h"
#include "platform/dialogs/DialogTemplate.h"
#include "platform/grid/SpreadSheetControl.h"

#include <algorithm>

// Shows the anchor types as one grid row per type, with a second, one-row grid for the sums, and
// lets the user rename, reorder and merge them. Grid row n stands for list entry n - 1, and that
// pairing is the only link between a typed name and its type. The handlers that reorder or merge
// therefore call UpdatePage(1) to store the names, change the list, and then call UpdatePage(0) to
// show it again. m_nSort remembers which order the list was last put in.
ZV_BEGIN_EVENTSINK_MAP(CCom120_Dlg_3, CDialog)
    ZV_ON_EVENT(CCom120_Dlg_3, IDC_COM120_3_GRID, 17, OnLeaveCellGrid, VTS_I4 VTS_I4 VTS_I4 VTS_I4 VTS_PBOOL)
    ZV_ON_EVENT(CCom120_Dlg_3, IDC_COM120_3_GRID, -602, OnKeyDownGrid, VTS_PI2 VTS_I2)
    ZV_ON_EVENT(CCom120_Dlg_3, IDC_COM120_3_GRID, 22, OnRightClickGrid, VTS_I2 VTS_I4 VTS_I4 VTS_I4 VTS_I4)
ZV_END_EVENTSINK_MAP()

CCom120_Dlg_3::CCom120_Dlg_3(CWnd* pParent) : CDialog(IDD_COM120_3, pParent) {}

// Only stores the pointers. The grid shows the new list once UpdatePage(0) or OnInitDialog has
// run.
void CCom120_Dlg_3::SetArray(CAncArray* pAnc, CAncTypeArray* pType, CAncSettei* pSettei)
{
    m_pAnc = pAnc;
    m_pType = pType;
    m_pSettei = pSettei;
}

void CCom120_Dlg_3::UpdatePage(int bSave)
{
    // Without a window the grids are not bound, and without a type list there is nothing to read
    // or show, so either case does nothing.
    if (!m_hWnd || !m_pType)
        return;
    if (bSave) {
        UpdateData(TRUE);
        StoreNames();
    } else {
        Fill();
        UpdateData(FALSE);
    }
}

void CCom120_Dlg_3::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_COM120_3_GRID, m_grid);
    DDX_Control(pDX, IDC_COM120_3_TOTAL, m_total);
}

BOOL CCom120_Dlg_3::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The base call above runs the data exchange that binds m_grid, so the headings can be written
    // only after it.
    AncTypeHeadings(&m_grid);
    if (m_pType) {
        // SortType's argument runs opposite to the m_nSort values: descending is 1 in m_nSort but
        // 0 here, ascending is 0 but 1 here. An order made by hand matches neither test and is
        // left as it is.
        if (m_nSort == kTypeSortDescending)
            m_pType->SortType(0);
        else if (m_nSort == kTypeSortAscending)
            m_pType->SortType(1);
        Fill();
    }
    return TRUE;
}

void CCom120_Dlg_3::StoreNames()
{
    // Taking the smaller count keeps the loop inside both the grid and the list: with 5 rows and 3
    // types, only rows 1 to 3 are stored.
    const LONG rows = std::min<LONG>(m_grid.GetMaxRows(), m_pType->GetSize());
    for (LONG row = 1; row <= rows; ++row)
        m_pType->GetType((int)row - 1)->m_strTypeName = GetTextStr(&m_grid, 1, row);
}

void CCom120_Dlg_3::Fill()
{
    const int decimals = m_pAnc ? m_pAnc->GetYotyouKeta() : 1;
    const LONG rows = m_pType->GetSize();
    m_grid.SetReDraw(FALSE);
    m_grid.SetMaxRows(rows);
    for (LONG row = 1; row <= rows; ++row)
        AncShowTypeRow(&m_grid, row, *m_pType->GetType((int)row - 1), decimals);
    // With no types the block would run from row 1 to row 0, so locking and colouring are skipped.
    // Otherwise the names in column 1 stay editable and the columns from 2 on are locked; those
    // turn yellow only when there are at least two types.
    if (rows > 0) {
        SetLock(&m_grid, 1, 1, 1, rows, 0);
        SetLock(&m_grid, 2, 1, kTypeCols, rows, 1);
        SetBackColorBlock(&m_grid, 2, 1, kTypeCols, rows, rows > 1 ? kAncLightYellow : kAncWhite);
    }
    FillTotal();
    m_grid.SetReDraw(TRUE);
}

void CCom120_Dlg_3::FillTotal()
{
    const int decimals = m_pAnc ? m_pAnc->GetYotyouKeta() : 1;
    const CAncType& total = m_pType->m_total;
    m_total.SetMaxRows(1);
    SetText(&m_total, 1, 1, CString("合　計"));
    SetText(&m_total, 2, 1, total.m_nNum, ANC_NODATA_INT);
    // An unset total gives an empty cell instead of a number. With 2 digits, 12.5 becomes "12.50 "
    // with a trailing space.
    auto sum = [](double value, int digits) {
        CString text;
        if (AncIsSet(value))
            text.Format("%.*f ", digits, value);
        return text;
    };
    SetText(&m_total, 3, 1, sum(total.m_dSumTendon, decimals));
    SetText(&m_total, 4, 1, sum(total.m_dSumAncLen, 1));
    SetText(&m_total, 5, 1, sum(total.m_dSumHan, 1));
    SetText(&m_total, 6, 1, sum(total.m_dSumSakkou, 1));
    // The soils follow one another from column 7, so k = 2 lands in column 9.
    for (int k = 0; k < SOIL_COUNT; ++k)
        SetText(&m_total, 7 + k, 1, sum(total.m_dSumSoil[k], 1));
    SetBackColorBlock(&m_total, 1, 1, kTypeCols, 1, kAncLightYellow);
    SetLock(&m_total, 1, 1, kTypeCols, 1, 1);
}

BOOL CCom120_Dlg_3::OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo)
{
    // BN_CLICKED is 0, the code menu choices also carry, so buttons and the grid's popup menu
    // share the switch below. Without a type list every command goes to the base class, which is
    // why the handlers do not test m_pType themselves.
    if (pExtra != nullptr || nCode != BN_CLICKED || !m_pType)
        return CDialog::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    switch (nID) {
    case IDC_COM120_3_ASCEND: OnAscend(); return TRUE;
    case IDC_COM120_3_DESCEND: OnDescend(); return TRUE;
    case IDC_COM120_3_UP: OnUp(); return TRUE;
    case IDC_COM120_3_DOWN: OnDown(); return TRUE;
    case IDC_COM120_3_NAMES: OnNames(); return TRUE;
    case IDC_COM120_3_TOGO: OnTogo(); return TRUE;
    case IDC_COM120_3_TOGO_ALL: OnTogoAll(); return TRUE;
    case IDC_COM120_3_UNDO: OnUndoTogo(); return TRUE;
    // Cut and paste can change several name cells at once, so all names are read back into the
    // types straight away. Copy changes nothing and needs no store.
    case ID_ANC_GRID_CUT:
        m_grid.ClipboardCut();
        UpdatePage(1);
        return TRUE;
    case ID_ANC_GRID_COPY: m_grid.ClipboardCopy(); return TRUE;
    case ID_ANC_GRID_PASTE:
        m_grid.ClipboardPaste();
        UpdatePage(1);
        return TRUE;
    default: return CDialog::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    }
}

void CCom120_Dlg_3::OnLeaveCellGrid(LONG col, LONG row, LONG, LONG, BOOL*)
{
    // The first row's name is taken only when the page is stored or a button runs.
    if (!m_pType || col != 1 || row < 2 || row > m_grid.GetMaxRows() || row > m_pType->GetSize())
        return;
    m_pType->GetType((int)row - 1)->m_strTypeName = GetTextStr(&m_grid, col, row);
}

void CCom120_Dlg_3::OnKeyDownGrid(short* keyCode, short)
{
    // While a cell is in edit mode, Delete belongs to the text being typed, so names are cleared
    // only outside it.
    if (!m_pType || !keyCode || *keyCode != VK_DELETE || m_grid.GetEditMode())
        return;
    const LONG col1 = m_grid.GetSelBlockCol(), col2 = m_grid.GetSelBlockCol2();
    LONG row1 = m_grid.GetSelBlockRow(), row2 = m_grid.GetSelBlockRow2();
    if (col1 == -1 && row1 == -1)
        return;
    if (col1 != -1 && (col1 > 1 || col2 < 1))
        return;   // only the name column is handled
    // A row of -1 stands for a selection of whole columns and becomes rows 1 to the last. A column
    // of -1 has already passed the test above, so selecting whole rows clears just their names.
    if (row1 == -1 || row2 == -1) {
        row1 = 1;
        row2 = m_grid.GetMaxRows();
    }
    row2 = std::min<LONG>(row2, std::min<LONG>(m_grid.GetMaxRows(), m_pType->GetSize()));
    m_grid.SetReDraw(FALSE);
    // The type's name is emptied only when SetCellClear reports success, so the list and the grid
    // stay alike.
    for (LONG row = std::max<LONG>(row1, 1); row <= row2; ++row)
        if (SetCellClear(&m_grid, 1, row))
            m_pType->GetType((int)row - 1)->m_strTypeName.Empty();
    m_grid.SetReDraw(TRUE);
}

void CCom120_Dlg_3::OnRightClickGrid(short, LONG, LONG, LONG, LONG)
{
    AncTrackGridMenu(this);
}

void CCom120_Dlg_3::OnAscend()
{
    // A list already in this order is not sorted again. Move sets m_nSort to the by-hand state,
    // which lets both sort buttons work again.
    if (m_nSort == kTypeSortAscending)
        return;
    // The names must be stored before the sort: they are matched to types by row, and after
    // SortType the rows on screen no longer fit the list.
    UpdatePage(1);
    m_pType->SortType(1);
    UpdatePage(0);
    m_nSort = kTypeSortAscending;
}

void CCom120_Dlg_3::OnDescend()
{
    if (m_nSort == kTypeSortDescending)
        return;
    UpdatePage(1);
    m_pType->SortType(0);
    UpdatePage(0);
    m_nSort = kTypeSortDescending;
}

// Swaps the active row with its neighbour, step -1 for up and 1 for down. From row 1 a step of -1
// gives other = 0, which is out of range, so nothing happens.
void CCom120_Dlg_3::Move(int step)
{
    const LONG active = m_grid.GetActiveRow();
    const LONG col = m_grid.GetActiveCol();
    const LONG rows = m_grid.GetMaxRows();
    const LONG other = active + step;
    if (active < 1 || active > rows || other < 1 || other > rows || other > m_pType->GetSize())
        return;
    UpdatePage(1);
    // The first pointer is kept in a because the next SetAt overwrites its slot.
    CObject* a = m_pType->GetAt(active - 1);
    m_pType->SetAt(active - 1, m_pType->GetAt(other - 1));
    m_pType->SetAt(other - 1, a);
    UpdatePage(0);
    // The active cell follows the moved type, so repeated clicks keep moving the same one.
    m_grid.SetActiveCell(col, other);
    m_nSort = kTypeSortByHand;
}

void CCom120_Dlg_3::OnUp()
{
    Move(-1);
}

void CCom120_Dlg_3::OnDown()
{
    Move(1);
}

void CCom120_Dlg_3::OnNames()
{
    UpdatePage(1);
    CCom120_InputNameDlg dialog(this);
    dialog.SetSettei(m_pSettei);
    if (dialog.DoModal() != IDOK || !m_pSettei)
        return;
    m_pType->SetNames(m_pSettei->ancName, m_pSettei->yobina, m_pSettei->eda);
    // Every state but ascending sorts descending here, so an order made by hand is not kept after
    // bulk naming.
    m_pType->SortType(m_nSort == kTypeSortAscending ? 1 : 0);
    UpdatePage(0);
}

void CCom120_Dlg_3::OnTogo()
{
    const LONG first = m_grid.GetSelBlockRow();
    const LONG last = m_grid.GetSelBlockRow2();
    // A merge needs a block of at least two rows that lies inside the list; a single row or a
    // start below 1 is refused.
    if (first == last || first < 1 || last > m_pType->GetSize()) {
        MessageBox("複数のアンカータイプを選択してください。");
        return;
    }
    UpdatePage(1);
    // Comparing neighbours is enough to prove all lengths equal. For rows 2 to 4, i = 2 compares
    // entries 1 and 2, and i = 3 compares entries 2 and 3. The comparison is exact, with no
    // tolerance.
    for (LONG i = first; i < last; ++i) {
        if (m_pType->GetType((int)i - 1)->m_dAncLen != m_pType->GetType((int)i)->m_dAncLen) {
            MessageBox("選択している範囲に、異なった長さのアンカー長(1本当たり)が含まれています。\nもう一度確認してください。");
            return;
        }
    }
    CCom120_AncDockDlg dialog(this);
    dialog.SetRange((int)first, (int)last);
    dialog.SetData(m_pAnc, m_pType);
    dialog.DoModal();
    // The page is filled again whatever the dialog returned.
    UpdatePage(0);
}

void CCom120_Dlg_3::OnTogoAll()
{
    UpdatePage(1);
    CCom120_TogoDlg dialog(this);
    dialog.SetSettei(m_pSettei);
    if (dialog.DoModal() != IDOK || !m_pSettei)
        return;
    m_pType->TogoAll(m_pSettei->hanTogo, m_pSettei->sakuTogo);
    UpdatePage(0);
}

void CCom120_Dlg_3::OnUndoTogo()
{
    if (MessageBox("アンカータイプの統合を解除しますか？", "統合解除", MB_YESNO) != IDYES || !m_pAnc)
        return;
    // The merges are not taken back one by one; the type list is made anew from the anchor grid,
    // which is why m_pAnc is required above.
    m_pType->MakeFromAnchors(*m_pAnc);
    UpdatePage(0);
}

DialogTemplate Com120Dlg3Template()
{
    const DWORD button = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
    DialogTemplate page{WS_CHILD | DS_CONTROL, "タイプ別集計表", 0, 0, 582, 300, {}};
    page.fontName = "MS UI Gothic";
    page.items = {
        {(UINT)IDC_COM120_3_NAMES, WC_BUTTON, button, "呼び名一括入力", 7, 13, 70, 14},
        {(UINT)IDC_STATIC, WC_BUTTON, WS_VISIBLE | BS_GROUPBOX, "アンカー長の並び", 84, 3, 148, 30},
        {(UINT)IDC_COM120_3_ASCEND, WC_BUTTON, button, "昇順", 90, 13, 32, 14},
        {(UINT)IDC_COM120_3_DESCEND, WC_BUTTON, button, "降順", 125, 13, 32, 14},
        {(UINT)IDC_COM120_3_UP, WC_BUTTON, button, "↑", 164, 13, 30, 14},
        {(UINT)IDC_COM120_3_DOWN, WC_BUTTON, button, "↓", 197, 13, 30, 14},
        {(UINT)IDC_STATIC, WC_BUTTON, WS_VISIBLE | BS_GROUPBOX, "編集", 238, 3, 164, 30},
        {(UINT)IDC_COM120_3_TOGO, WC_BUTTON, button, "統合", 244, 13, 46, 14},
        {(UINT)IDC_COM120_3_TOGO_ALL, WC_BUTTON, button, "一括統合", 294, 13, 50, 14},
        {(UINT)IDC_COM120_3_UNDO, WC_BUTTON, button, "統合解除", 348, 13, 50, 14},
        {(UINT)IDC_STATIC, WC_STATIC, WS_VISIBLE, "（）内はアンカー1本当たりの数量", 404, 22, 124, 8},
        {(UINT)IDC_COM120_3_GRID, SPREADSHEET_CLASSID, WS_VISIBLE | WS_TABSTOP, "", 7, 38, 568, 214},
        {(UINT)IDC_COM120_3_TOTAL, SPREADSHEET_CLASSID, WS_VISIBLE, "", 7, 254, 568, 26},
        {(UINT)IDC_COM120_3_NOTE, WC_STATIC, WS_VISIBLE, "※ 右クリックでコピー・貼り付け", 7, 286, 200, 8},
    };
    // Both grids get the same column string, so each total stands under its column.
    const CString columns = CString(kAncTypeColWidths) +
                            "col.2.halign=1;col.3.halign=1;col.4.halign=1;col.5.halign=1;col.6.halign=1;col.7.halign=1;"
                            "col.8.halign=1;col.9.halign=1;col.10.halign=1;col.11.halign=1";
    // The indexes 11 and 12 are the positions of the two grids in the list above, counted from 0.
    // Adding or removing an item before them means changing these numbers too.
    page.items[11].state = CString("cols=11;rows=0;headrows=2;") + kAncHeadingRowHeights + columns;
    page.items[12].state = CString("cols=11;rows=1;") + columns;
    return page;
}
