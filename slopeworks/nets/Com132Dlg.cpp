// The net quantity summary dialog: the grid's set-up, the shared list shown in it and read back from it,
// the red rows the user typed into, the recount, the clipboard and the two notes.
#include "slopeworks/nets/Com132Dlg.h"

#include "slopeworks/shared/DialogHelpers.h"

#include "slopeworks/nets/Com130Setting.h"
#include "slopeworks/nets/NetRowTexts.h"
#include "slopeworks/nets/RocknetSuuryouData.h"
#include "slopeworks/nets/SummaryGridRow.h"
#include "slopeworks/shared/GridHelpers.h"

#include "core/entities/MyObList.h"
#include "platform/controls/ControlDefs.h"
#include "platform/dialogs/DataExchange.h"
#include "platform/gdi/Dc.h"
#include "platform/window/MessageBox.h"

// Shows the shared quantity record in a grid, lets the user edit or recount it, and builds the
// table from it. Both the record and this copy of the last counted selection are static, so they
// outlive the dialog and a later opening can show or recount the last summary. The grid is only a
// view: ReadSuuryou has to bring typed values into the record before Calc, ShowSuuryou or MakeHyou
// uses it. Item k of the record is grid row k + 1, as row 0 holds the titles.
CMyObList* CCom132Dlg::m_pLastSelect = nullptr;

namespace {

// Column widths (0 the row titles) in the grid's units, and the row height.
constexpr double kColumnWidths[kCom132GridCols + 1] = {3.0, 15.0, 15.0, 9.0, 5.0, 33.0};
constexpr double kRowHeight = 12.0;
constexpr const char* kTitles[kCom132GridCols] = {"部材", "規格", "合計数量", "単位", "備考"};
// Grid columns count from 1, so the title of column 3 is kTitles[2].
constexpr long kQuantityCol = 3;
constexpr long kUnitCol = 4;
constexpr LONG kNumberCell = 13;
constexpr LONG kCentred = 2;
// Where and in which colour the notes are painted, client pixels.
constexpr COLORREF kNoteColour = RGB(0, 128, 0);
constexpr int kNoteX = 220;
constexpr int kNote1Y = 20;
constexpr int kNote2Y = 40;

CRocknetSuuryouData& Shared()
{
    return CRocknetSuuryouData::m_shared;
}

// Addresses the block and switches block mode on.
void Block(CSpreadSheet6& grid, LONG col, LONG row, LONG col2, LONG row2)
{
    grid.SetCol(col);
    grid.SetRow(row);
    grid.SetCol2(col2);
    grid.SetRow2(row2);
    // The mode stays on after the return: the setters that follow act on the whole block until the
    // caller switches it off.
    grid.SetBlockMode(TRUE);
}

// The quantity column as number cells of one decimal.
void QuantityNumberCells(CSpreadSheet6& grid)
{
    Block(grid, kQuantityCol, 1, kQuantityCol, kCom132GridRows);
    grid.SetCellType(kNumberCell);
    grid.SetTypeNumberDecPlaces(1);
}

// The member column's text of an item.
CString MemberOf(const ROCKNET_SUURYOU_ITEM& item)
{
    // Field 0 of the name says what the part is. For "ROPE", field 2 carries the role that picks
    // the member text; a role without a text leaves "ROPE" itself in the column.
    const CString what = CCom130Setting::SeparatePartsName(item.m_name, 0);
    if (what == "ROPE") {
        const CString member = RopeMemberOfRole(CCom130Setting::SeparatePartsName(item.m_name, 2));
        if (!member.IsEmpty())
            return member;
    }
    return what == kNetMeshField ? CString(kNetMeshMember) : what;
}

// Type 0 shows its count and type 1 its quantity even at zero, while other types show a quantity
// only above zero. A count of 12 gives "12", a type 1 quantity of 0.0 gives "0.0", and a type 2
// quantity of 0.0 leaves the cell blank.
CString QuantityOf(const ROCKNET_SUURYOU_ITEM& item)
{
    CString text;
    if (item.m_type == 0)
        text.Format("%d", item.m_count);
    else if (item.m_type == 1 || item.m_quantity > 0.0)
        text.Format("%.1lf", item.m_quantity);
    return text;
}

// The item's unit, or the unit of its type; a type of no unit shows as a count.
CString UnitOf(const ROCKNET_SUURYOU_ITEM& item)
{
    if (!item.m_unit.IsEmpty())
        return item.m_unit;
    // A type 3 item, for instance, is looked up as type 0.
    return UnitOfRowType(item.m_type == 1 || item.m_type == 2 ? item.m_type : 0);
}

} // namespace

// Routes event 33 of the grid to OnEditedGrid; the two VTS_I4 entries must match its two LONG
// parameters.
ZV_BEGIN_EVENTSINK_MAP(CCom132Dlg, CDialog)
    ZV_ON_EVENT(CCom132Dlg, IDC_COM132_GRID, 33, OnEditedGrid, VTS_I4 VTS_I4)
ZV_END_EVENTSINK_MAP()

CCom132Dlg::CCom132Dlg(CWnd* pParent) : CDialog(IDD_COM132, pParent) {}

void CCom132Dlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Check(pDX, IDC_COM132_FOLD_ON, m_foldOn);
    DDX_Text(pDX, IDC_COM132_FOLD_LENGTH, m_foldLength);
    DDX_Text(pDX, IDC_COM132_OVERLAP, m_overlap);
    DDX_Text(pDX, IDC_COM132_TOP_FOLD, m_topFold);
    DDX_Text(pDX, IDC_COM132_GRIPS_MAIN, m_gripsMain);
    DDX_Text(pDX, IDC_COM132_GRIPS_SUB, m_gripsSub);
    DDX_Control(pDX, IDC_COM132_GRID, m_grid);
}

BOOL CCom132Dlg::OnInitDialog()
{
    // 1.
    CDialog::OnInitDialog();
    // The base class has to run first: its data exchange attaches m_grid to the control, and
    // before that there is no grid to set up.
    InitGrid();
    // 2. A new selection replaces the rows of the last summary only when there are none or the user
    // wants it.
    if (m_pSelect != nullptr && !m_pSelect->IsEmpty() &&
        (Shared().IsEmptyItems() || MessageBox(kCom132AskRecount, "", MB_YESNO) == IDYES)) {
        // Copied before counting because CalcSelect works on the stored copy, not on m_pSelect. If
        // the user answers no, the old copy stays too, so a later recount uses the earlier
        // selection.
        StoreSelectCopy(m_pSelect);
        CalcSelect();
    }
    // 3.
    ShowSuuryou();
    // Follows ShowSuuryou, which loads m_foldOn from the shared record.
    EnableFoldLength();
    return TRUE;
}

void CCom132Dlg::InitGrid()
{
    m_grid.SetMaxRows(kCom132GridRows);
    m_grid.SetMaxCols(kCom132GridCols);
    for (long col = 0; col <= kCom132GridCols; ++col)
        m_grid.SetColWidth(col, kColumnWidths[col]);
    m_grid.SetRowHeight(-1, kRowHeight);
    QuantityNumberCells(m_grid);
    // The helper leaves block mode on; it is switched off here because the titles are written cell
    // by cell.
    m_grid.SetBlockMode(FALSE);
    for (long col = 1; col <= kCom132GridCols; ++col)
        m_grid.SetCellText(col, 0, kTitles[col - 1]);
    QuantityNumberCells(m_grid);
    // Starts at column 0 and row 0, so the title cells are centred vertically as well.
    Block(m_grid, 0, 0, kCom132GridCols, kCom132GridRows);
    m_grid.SetTypeVAlign(kCentred);
    Block(m_grid, kUnitCol, 0, kUnitCol, kCom132GridRows);
    m_grid.SetTypeHAlign(kCentred);
    m_grid.SetBlockMode(FALSE);
}

void CCom132Dlg::ShowSuuryou()
{
    CRocknetSuuryouData& shared = Shared();
    // 1.
    m_foldOn = shared.m_foldOn;
    m_foldLength = shared.m_foldLength;
    m_overlap = shared.m_overlap;
    m_topFold = shared.m_topFold;
    m_gripsMain = shared.m_gripsMain;
    m_gripsSub = shared.m_gripsSub;
    // 2. Rows of items without a name keep what they showed.
    for (int k = 0; k < CRocknetSuuryouData::kItems; ++k) {
        const ROCKNET_SUURYOU_ITEM& item = shared.m_item[k];
        if (item.m_name.IsEmpty())
            continue;
        const long row = k + 1;
        SetRowColor(k);
        m_grid.SetCellText(1, row, MemberOf(item));
        m_grid.SetCellText(2, row, CCom130Setting::SeparatePartsName(item.m_name, 1));
        // InitGrid gave the whole column one decimal. A counted item needs none, or 12 would
        // appear as 12.0, so the decimals are set for each row before its text.
        SetDecimal(&m_grid, kQuantityCol, row, kQuantityCol, row, item.m_type == 0 ? 0 : 1);
        m_grid.SetCellText(kQuantityCol, row, QuantityOf(item));
        m_grid.SetCellText(kUnitCol, row, UnitOf(item));
        m_grid.SetCellText(5, row, item.m_remark);
    }
    // 3.
    UpdateData(FALSE);
}

// Returns FALSE, with the shared record untouched, when an edit field does not convert; the
// callers then leave the dialog open. Otherwise both the fields and all grid rows are stored,
// including rows the user never touched.
BOOL CCom132Dlg::ReadSuuryou()
{
    // 1.
    if (!UpdateData(TRUE))
        return FALSE;
    CRocknetSuuryouData& shared = Shared();
    shared.m_foldOn = m_foldOn;
    shared.m_foldLength = m_foldLength;
    shared.m_overlap = m_overlap;
    shared.m_topFold = m_topFold;
    shared.m_gripsMain = m_gripsMain;
    shared.m_gripsSub = m_gripsSub;
    // 2.
    for (long row = 1; row <= kCom132GridRows; ++row) {
        CString cells[kSummaryGridColumns];
        for (int col = 0; col < kSummaryGridColumns; ++col)
            cells[col] = m_grid.GetCellText(col + 1, row);
        // Row 1 goes to m_item[0], so kCom132GridRows must not exceed the number of items.
        ReadSummaryGridRow(cells, shared.m_item[row - 1]);
    }
    return TRUE;
}

void CCom132Dlg::SetRowColor(int item)
{
    // Also catches an edit reported for the title row, where row 0 becomes item -1.
    if (item < 0 || item >= CRocknetSuuryouData::kItems)
        return;
    const LONG colour = Shared().m_item[item].m_changed == 1 ? kCom132ChangedColour : kCom132PlainColour;
    SetForeColorBlock(&m_grid, 1, item + 1, kCom132GridCols, item + 1, colour);
}

void CCom132Dlg::CalcSelect()
{
    // The 1 goes with a new selection; OnRecalc passes 0, where the typed units are to stay.
    Shared().Calc(m_pLastSelect, 1);
    TellNamesLeftOut();
}

void CCom132Dlg::TellNamesLeftOut()
{
    // Without a stored selection nothing was counted, so a number left from an earlier count is
    // not reported.
    if (m_pLastSelect != nullptr && Shared().m_namesLeftOut > 0)
        MessageBox(kCom132TooManyKinds, "", MB_OK | MB_ICONEXCLAMATION);
}

void CCom132Dlg::EnableFoldLength()
{
    // Goes by the member, not the check box, so m_foldOn must be up to date before the call.
    if (CWnd* length = GetDlgItem(IDC_COM132_FOLD_LENGTH))
        length->EnableWindow(m_foldOn != 0);
}

CMyObList* CCom132Dlg::MakeHyou()
{
    // Works from the shared record alone, so the command can call it after the dialog has closed.
    // The caller owns the list it gets.
    return Shared().MakeHyou();
}

void CCom132Dlg::StoreSelectCopy(CMyObList* select)
{
    // The static pointer owns its copy, so the previous one is deleted before the pointer is
    // overwritten.
    DeleteListAndEntities(m_pLastSelect);
    if (select != nullptr) {
        CDPoint none(0.0, 0.0);
        // A copy is needed because the command frees its own list when OnEntryStroke returns,
        // while recounts may come in later dialogs. The zero vector adds no shift.
        m_pLastSelect = select->Copy(&none);
    }
}

void CCom132Dlg::OnOK()
{
    // The Enter key arrives here as well as a click on the button; a false answer from the helper
    // keeps the dialog open.
    if (!FocusOnButtonOrMoveOn(*this, IDOK))
        return;
    if (!ReadSuuryou())
        return;
    // Both ways out end with IDOK, and this flag tells the command whether to place the table or
    // select again.
    m_bReselect = 0;
    EndDialog(IDOK);
}

BOOL CCom132Dlg::OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo)
{
    if (pExtra == nullptr && nCode == BN_CLICKED) {
        switch ((int)nID) {
        case IDC_COM132_RESELECT:
            // The typed values are stored here too, so they survive until the dialog opens on the
            // next selection.
            if (ReadSuuryou()) {
                m_bReselect = 1;
                EndDialog(IDOK);
            }
            return TRUE;
        case IDC_COM132_RECALC:
            OnRecalc();
            return TRUE;
        case IDC_COM132_FOLD_ON:
            // Brings the new state of the check box into m_foldOn, which EnableFoldLength looks
            // at.
            UpdateData(TRUE);
            EnableFoldLength();
            return TRUE;
        case IDC_COM132_COPY:
            m_grid.ClipboardCopy();
            return TRUE;
        case IDC_COM132_PASTE:
            // Pasted cells are only in the grid until the next ReadSuuryou.
            m_grid.ClipboardPaste();
            return TRUE;
        default:
            break;
        }
    }
    return CDialog::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CCom132Dlg::OnRecalc()
{
    // Read first, because ShowSuuryou rewrites the fields and named rows from the shared record
    // and would lose what was typed.
    if (!ReadSuuryou())
        return;
    // The units typed in the grid stay by row position; without a stored selection nothing is recounted.
    Shared().Calc(m_pLastSelect, 0);
    TellNamesLeftOut();
    ShowSuuryou();
}

void CCom132Dlg::OnEditedGrid(LONG col, LONG row)
{
    (void)col;
    // Grid rows count from 1 and items from 0: an edit in row 3 marks item 2. The mark is set
    // before SetRowColor, which picks the colour from it.
    Shared().SetChanged(row - 1, 1);
    SetRowColor(row - 1);
}

void CCom132Dlg::DrawNotes(CDC& dc)
{
    const int oldMode = dc.SetBkMode(TRANSPARENT);
    const COLORREF oldColour = dc.SetTextColor(kNoteColour);
    dc.TextOut(kNoteX, kNote1Y, CString(kCom132Note1));
    dc.TextOut(kNoteX, kNote2Y, CString(kCom132Note2));
    // Mode and colour are put back because the device context may belong to the caller that is
    // making the dialog's picture.
    dc.SetTextColor(oldColour);
    dc.SetBkMode(oldMode);
}

void CCom132Dlg::OnPaint()
{
    // Constructing CPaintDC validates the update region; without it Windows would keep sending
    // WM_PAINT.
    CPaintDC dc(this);
    DrawNotes(dc);
}

BOOL CCom132Dlg::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // The dialog's picture asks for what the dialog paints of its own.
    if (PaintIntoPicture(message, wParam, pResult, [this](CDC& dc) { DrawNotes(dc); }))
        return TRUE;
    return CDialog::OnWndMsg(message, wParam, lParam, pResult);
}
