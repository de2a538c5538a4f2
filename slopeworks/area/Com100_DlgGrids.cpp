// The slope area input dialog's grids: their styles, the current block written to them and read back,
// and their events (cells changed and left, keys, clicks and the grids' menu).
#include "slopeworks/area/Com100_Dlg.h"

#include "slopeworks/area/BlockArray.h"
#include "slopeworks/area/Com100_DlgInternal.h"
#include "slopeworks/shared/GridHelpers.h"
#include "slopeworks/shared/NoValue.h"

#include "platform/window/Menu.h"
#include "platform/window/MessageBox.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

using namespace com100_dlg_detail;

namespace {

// Enter is compared with the character a key-press event delivers, Delete with the virtual key of
// a key-down event. The two must not be mixed: as a character, 0x2E is the full stop typed in a
// decimal number.
constexpr short kKeyEnter = 13;
constexpr short kKeyDelete = 0x2E;
constexpr LONG kCellTypeButtonCell = 7;

// Addresses the block of cells and switches block mode on.
void Block(CSpreadSheet6& grid, LONG col, LONG row, LONG col2, LONG row2)
{
    // The range stays addressed after the return, so the caller has to switch block mode off once
    // its setting is made; otherwise later cell settings could still go to the whole block.
    grid.SetCol(col);
    grid.SetRow(row);
    grid.SetCol2(col2);
    grid.SetRow2(row2);
    grid.SetBlockMode(TRUE);
}

} // namespace

// ---- The grids ----------------------------------------------------------------------------------------

void CCom100_Dlg::SetSpreadStyle()
{
    static const char* const titles[kCom100AbcCols] = {"A", "B", "C", "( A )", "( B )", "( C )", "方向", "段差", "形状"};
    // While m_Updating is set, the change handler and both grid readers return at once, so the
    // titles and cell types written here cannot be read back as input. It is cleared before the
    // block is shown.
    m_Updating = 1;
    m_SpreadAbc.SetReDraw(FALSE);
    m_SpreadAbc.SetMaxCols(kCom100AbcCols);
    m_SpreadAbc.SetMaxRows(kCom100GridRows);
    for (LONG col = 1; col <= kCom100AbcCols; ++col) {
        // Row 0 is the heading row and columns count from 1, hence the title index col - 1.
        m_SpreadAbc.SetCellText(col, 0, titles[col - 1]);
        // The sides hold "%8.3lf" (8 characters) whole.
        m_SpreadAbc.SetColWidth(col, col <= kColKakkoC ? 8.5 : 5.0);
    }
    // Direction, step and shape are two- and three-state cells the user clicks.
    Block(m_SpreadAbc, kColDirection, 1, kColShape, kCom100GridRows);
    m_SpreadAbc.SetCellType(kCellTypeButtonCell);
    m_SpreadAbc.SetBlockMode(FALSE);
    m_SpreadAbc.SetReDraw(TRUE);
    m_Updating = 0;
    // The fill comes last because it writes all 200 rows and 9 columns, which must have been set
    // up by then.
    ArrayToSpread();
}

void CCom100_Dlg::SetSpreadStyle2()
{
    static const char* const titles[kCom100XyzCols] = {"x", "y", "z", "No.", "A", "B", "C", "方向"};
    m_Updating = 1;
    m_SpreadXyz.SetReDraw(FALSE);
    m_SpreadXyz.SetMaxCols(kCom100XyzCols);
    m_SpreadXyz.SetMaxRows(kCom100GridRows);
    for (LONG col = 1; col <= kCom100XyzCols; ++col) {
        m_SpreadXyz.SetCellText(col, 0, titles[col - 1]);
        // Coordinates and sides of "%.3lf" to 9 characters ("-1234.567") whole.
        m_SpreadXyz.SetColWidth(col, col == kColNo || col == kColXyzDirection ? 5.0 : 9.5);
    }
    // Column 0 carries fixed point numbers 1 to 200 here, whereas the ABC grid numbers its rows
    // from the block's m_Head.
    for (LONG row = 1; row <= kCom100GridRows; ++row)
        m_SpreadXyz.SetCellText(0, row, IntText((int)row));
    // Only the coordinates are entered.
    SetLock(&m_SpreadXyz, kColNo, 1, kColXyzDirection, kCom100GridRows, 1);
    m_SpreadXyz.SetReDraw(TRUE);
    m_Updating = 0;
    ArrayToSpread2();
}

void CCom100_Dlg::ArrayToSpread()
{
    CTriangleBlock* block = GetCurTrBlock();
    if (block == nullptr || m_SpreadAbc.m_hWnd == nullptr)
        return;
    // Both the block and the dialog must be in point mode for the survey grid to be shown. If
    // either is in side mode, the ABC grid is filled from the block's triangles.
    if (block->m_InputMode == 1 && m_InputMode == 1) {
        ArrayToSpread2();
        return;
    }
    {
        QuietGrid quiet(m_SpreadAbc);
        for (LONG row = 1; row <= kCom100GridRows; ++row) {
            // Numbering starts at the block's head: with m_Head 5, row 1 is headed 5 and row 3 is
            // headed 7. Adding in 64 bits keeps a large head from overflowing int during the sum.
            m_SpreadAbc.SetCellText(0, row, IntText((int)((long long)block->m_Head + row - 1)));
            const CTriangle* t = block->GetTriangle((int)row - 1);
            // Rows past the last triangle are written too, with -1.0 as the mark for no side, so
            // nothing of a longer block shown before stays in the grid.
            const double values[6] = {t ? t->m_A : -1.0,      t ? t->m_B : -1.0,      t ? t->m_C : -1.0,
                                      t ? t->m_KakkoA : -1.0, t ? t->m_KakkoB : -1.0, t ? t->m_KakkoC : -1.0};
            for (LONG col = kColA; col <= kColKakkoC; ++col)
                m_SpreadAbc.SetCellText(col, row, SideCellText(values[col - 1]));
            // Unused rows also get a direction, step and shape, since SpreadToArray reads these
            // three cells as soon as the row's sides make it a triangle.
            m_SpreadAbc.SetCellText(kColDirection, row, IntText(t ? t->m_Direction : kTriangleLeft));
            m_SpreadAbc.SetCellText(kColStep, row, IntText(t ? t->m_Step : kStepNone));
            m_SpreadAbc.SetCellText(kColShape, row, IntText(t ? t->m_Shape : kShapeTriangle));
        }
    }
    m_SpreadAbc.Refresh();
}

// Reads the visible grid into the current block: every row when all is set, otherwise one 1-based
// row. It returns -1 when nothing may be read (an update is running, or there is no block or
// window) and 0 otherwise, even if the row's sides were refused.
int CCom100_Dlg::SpreadToArray(int row, int all)
{
    if (m_Updating)
        return -1;
    CTriangleBlock* block = GetCurTrBlock();
    if (block == nullptr || m_SpreadAbc.m_hWnd == nullptr)
        return -1;
    if (m_InputMode == 1)
        return SpreadToArray2(row, all);
    auto sidesOf = [&](LONG r, double& a, double& b, double& c) {
        a = m_SpreadAbc.GetCellDouble(kColA, r);
        b = m_SpreadAbc.GetCellDouble(kColB, r);
        c = m_SpreadAbc.GetCellDouble(kColC, r);
        return TakesSides(a, b, c);
    };
    // Sides A, B and C are not copied here; they enter through the CTriangle constructor. Reading
    // a single row therefore leaves the sides of a triangle already in the block as they are and
    // refreshes its bracket values and states.
    auto fillFromRow = [&](CTriangle* t, LONG r) {
        t->m_KakkoA = m_SpreadAbc.GetCellDouble(kColKakkoA, r);
        t->m_KakkoB = m_SpreadAbc.GetCellDouble(kColKakkoA + 1, r);
        t->m_KakkoC = m_SpreadAbc.GetCellDouble(kColKakkoC, r);
        t->m_Direction = std::atoi(m_SpreadAbc.GetCellText(kColDirection, r));
        t->m_Step = std::atoi(m_SpreadAbc.GetCellText(kColStep, r));
        t->m_Shape = std::atoi(m_SpreadAbc.GetCellText(kColShape, r));
    };
    double a = 0.0, b = 0.0, c = 0.0;
    if (all) {
        // The rows in order up to the first that breaks the side rules. With every row of the grid
        // filled, the triangles beyond the grid (a longer block from a file or from figures) stay.
        std::vector<CTriangle*> rows;
        // If rows 1 to 3 pass and row 4 is refused, r stops at 4 and the block gets three
        // triangles, even when row 5 is filled. r reaches 201 only if no row is refused, which is
        // what the test after the loop relies on.
        LONG r = 1;
        for (; r <= kCom100GridRows; ++r) {
            if (!sidesOf(r, a, b, c))
                break;
            auto* t = new CTriangle(a, b, c);
            fillFromRow(t, r);
            rows.push_back(t);
        }
        std::vector<CTriangle*> beyond;
        if (r > kCom100GridRows) {
            for (int i = kCom100GridRows; i < (int)block->GetSize(); ++i)
                beyond.push_back(block->GetTriangle(i));
            block->RemoveAt(kCom100GridRows, block->GetSize() - kCom100GridRows);
        }
        block->RemoveAllTriangles();
        for (CTriangle* t : rows)
            block->AddTriangle(t);
        for (CTriangle* t : beyond)
            block->AddTriangle(t);
    } else if (row >= 1 && row <= kCom100GridRows && sidesOf(row, a, b, c)) {
        // A triangle is appended only directly behind the last one, so the block gets no gaps.
        // With 4 triangles, row 5 is appended and then filled, while row 7 finds size 4 instead of
        // 6 and adds nothing.
        if (block->GetSize() == row - 1)
            block->AddTriangle(new CTriangle(a, b, c));
        if (CTriangle* t = block->GetTriangle(row - 1))
            fillFromRow(t, row);
    }
    // The selection follows the grid's active row, converted to a 0-based index; the heading row
    // is clamped to the first triangle.
    block->SetSelTriangle(std::max<LONG>(m_SpreadAbc.GetActiveRow() - 1, 0));
    return 0;
}

void CCom100_Dlg::ArrayToSpread2()
{
    CTriangleBlock* block = GetCurTrBlock();
    if (block == nullptr || m_SpreadXyz.m_hWnd == nullptr)
        return;
    {
        QuietGrid quiet(m_SpreadXyz);
        auto coordinate = [](double v) {
            CString text;
            if (v != kEmptyCellDouble)
                text.Format("%.3lf", v);
            return text;
        };
        for (LONG row = 1; row <= kCom100GridRows; ++row) {
            const CSurveyPoint& p = block->m_Points[row - 1];
            m_SpreadXyz.SetCellText(1, row, coordinate(p.x));
            m_SpreadXyz.SetCellText(2, row, coordinate(p.y));
            m_SpreadXyz.SetCellText(kColZ, row, coordinate(p.z));
            // A triangle stands on the row of its third point, so rows 1 and 2 have none. Row 5
            // shows triangle index 2 as No. 3, and 200 points give at most 198 triangles.
            const CTriangle* t = row >= 3 ? block->GetTriangle((int)row - 3) : nullptr;
            CString texts[5];
            if (t != nullptr) {
                texts[0] = IntText((int)row - 2);
                texts[1].Format("%.3lf", t->m_A);
                texts[2].Format("%.3lf", t->m_B);
                texts[3].Format("%.3lf", t->m_C);
                texts[4] = IntText(t->m_Direction);
            } else if (row >= 3) {
                // From row 3 on, a row without a triangle still gets direction 0; its other
                // computed cells are written empty, which clears earlier results.
                texts[4] = "0";
            }
            for (LONG col = kColNo; col <= kColXyzDirection; ++col)
                m_SpreadXyz.SetCellText(col, row, texts[col - kColNo]);
        }
    }
    m_SpreadXyz.Refresh();
}

// Stores coordinates only; making triangles from them is left to RereadPointsGrid. Unlike the side
// grid, reading does not stop at an incomplete row.
int CCom100_Dlg::SpreadToArray2(int row, int all)
{
    if (m_Updating)
        return -1;
    CTriangleBlock* block = GetCurTrBlock();
    if (block == nullptr || m_SpreadXyz.m_hWnd == nullptr)
        return -1;
    const LONG first = all ? 1 : row, last = all ? kCom100GridRows : row;
    // The limits are clipped to the grid, so a single row of 0 or 201 makes the loop run zero
    // times and the call still returns 0.
    for (LONG r = std::max<LONG>(first, 1); r <= std::min<LONG>(last, kCom100GridRows); ++r) {
        CSurveyPoint& p = block->m_Points[r - 1];
        p.x = m_SpreadXyz.GetCellDouble(1, r);
        p.y = m_SpreadXyz.GetCellDouble(2, r);
        p.z = m_SpreadXyz.GetCellDouble(kColZ, r);
    }
    return 0;
}

// ---- Events of the ABC grid ------------------------------------------------------------------------

void CCom100_Dlg::OnChangeVex5Spread1(LONG col, LONG row)
{
    if (m_Updating || m_InputMode != 0)
        return;
    CTriangleBlock* block = GetCurTrBlock();
    if (block == nullptr)
        return;
    // 1.
    m_SpreadAbc.SetReDraw(FALSE);
    // A step change rereads its own row; a change in any other column rebuilds the triangles from
    // the whole grid. The rebuild replaces the objects, so t and above must be fetched after this
    // call.
    SpreadToArray((int)row, col == kColStep ? 0 : 1);
    // 2. A side A that is no step of its own on the side C before it.
    CTriangle* t = block->GetTriangle((int)row - 1);
    const CTriangle* above = row > 1 ? block->GetTriangle((int)row - 2) : nullptr;
    if (t != nullptr && above != nullptr) {
        // Equal sides mean no step. With 5.000 as the C above, an A of 5.000 sets the cell to 2,
        // while an A of 4.200 turns a 2 into 0, a step up; a step already chosen is kept. Cell and
        // triangle are changed together so that they agree.
        if (t->m_A <= 0.0 || above->m_C <= 0.0 || t->m_A == above->m_C) {
            m_SpreadAbc.SetCellText(kColStep, row, "2");
            t->m_Step = kStepNone;
        } else if (t->m_Step == kStepNone) {
            m_SpreadAbc.SetCellText(kColStep, row, "0");
            t->m_Step = kStepUp;
        }
    }
    // 3.
    if (t != nullptr && col == kColDirection)
        t->m_Direction = m_SpreadAbc.GetCellText(kColDirection, row) == "0" ? kTriangleLeft : kTriangleRight;
    // As with the direction, any text but 0 counts as the second state, replacing the number that
    // reading the row had stored.
    if (t != nullptr && col == kColShape)
        t->m_Shape = m_SpreadAbc.GetCellText(kColShape, row) == "0" ? kShapeTriangle : kShapeTrapezoid;
    // 4.
    LayoutCurrent();
    // Changes to the bracket values are laid out again but do not redraw the preview.
    if (col < kColKakkoA || col > kColKakkoC)
        DrawPrev();
    // 5. The directions as the placed corners run.
    if (m_StopIndex == -1) {
        for (int i = 0; i < (int)block->GetSize() && i < kCom100GridRows; ++i)
            m_SpreadAbc.SetCellText(kColDirection, i + 1, block->GetTriangle(i)->GetOrientation() != 0 ? "1" : "0");
    }
    // 6.
    m_SpreadAbc.SetReDraw(TRUE);
    m_SpreadAbc.Refresh();
    UpdateUIAddbutton();
    SendModified(1);
}

void CCom100_Dlg::OnButtonClickedVex5Spread1(LONG col, LONG row, short state)
{
    (void)state;
    if (col == kColDirection || col == kColShape) {
        // The control turns the cell and raises its change.
        m_SpreadAbc.SetCol(col);
        m_SpreadAbc.SetRow(row);
        m_SpreadAbc.SetComboList("");
        return;
    }
    if (col != kColStep)
        return;
    {
        // Uses the same test as the change handler, but on the cell texts: without a side A that
        // differs from the C above, a click can give nothing but 2. Row 1 has no row above and so
        // no step.
        QuietGrid quiet(m_SpreadAbc);
        const double a = m_SpreadAbc.GetCellDouble(kColA, row);
        const double previousC = row > 1 ? m_SpreadAbc.GetCellDouble(kColC, row - 1) : 0.0;
        if (row == 1 || a <= 0.0 || previousC <= 0.0 || a == previousC)
            m_SpreadAbc.SetCellText(kColStep, row, "2");
        else
            m_SpreadAbc.SetCellText(kColStep, row, m_SpreadAbc.GetCellText(kColStep, row) == "2" ? "0" : "1");
    }
    // Passing the step column makes the handler reread this one row, leaving the other triangles
    // in place.
    OnChangeVex5Spread1(kColStep, row);
}

void CCom100_Dlg::OnLeaveCellVex5Spread1(LONG col, LONG row, LONG newCol, LONG newRow, BOOL* cancel)
{
    (void)col;
    // Moving down is refused while both B and C of the row are empty. Reading stops at the first
    // refused row, so triangles entered below such a gap would not reach the block. Moving up or
    // sideways stays possible.
    if (newRow > row && row >= 1 && m_SpreadAbc.GetCellText(kColB, row).IsEmpty() &&
        m_SpreadAbc.GetCellText(kColC, row).IsEmpty()) {
        *cancel = TRUE;
        return;
    }
    CTriangleBlock* block = GetCurTrBlock();
    if (block == nullptr || newRow < 1)
        return;
    // Entering a bracket, direction or shape cell leaves the selected triangle and the preview as
    // they are.
    if ((newCol >= kColKakkoA && newCol <= kColDirection) || newCol == kColShape)
        return;
    if (newCol == kColStep) {
        const double a = m_SpreadAbc.GetCellDouble(kColA, newRow);
        // The row 1 test must come first, as it keeps newRow - 1 from addressing the heading row.
        // A step cell moves the selection only where A is filled and differs from the C above.
        if (newRow == 1 || a == -1.0 || a == m_SpreadAbc.GetCellDouble(kColC, newRow - 1))
            return;
    }
    block->SetSelTriangle((int)newRow - 1);
    DrawPrev();
}

void CCom100_Dlg::OnKeyPressVex5Spread1(short* key)
{
    if (*key != kKeyEnter)
        return;
    const LONG col = m_SpreadAbc.GetActiveCol(), row = m_SpreadAbc.GetActiveRow();
    // The last row has no next row to copy into or move to.
    if (row >= kCom100GridRows)
        return;
    const bool copy = m_pBlockArray != nullptr && m_pBlockArray->m_CopyCtoA == 1;
    if (col == kColC) {
        // With copying on, the C of this row becomes the A of the next, the side the two triangles
        // share. The change handler is called directly so that the block, step and preview take up
        // the copied value.
        if (copy) {
            m_SpreadAbc.SetCellText(kColA, row + 1, m_SpreadAbc.GetCellText(kColC, row));
            m_SpreadAbc.SetActiveCell(kColA, row + 1);
            OnChangeVex5Spread1(kColA, row + 1);
        } else {
            // Without copying, the active cell is set one column before the next row's group:
            // column 0 before A here, and C before ( A ) in the bracket branch.
            m_SpreadAbc.SetActiveCell(0, row + 1);
        }
        UpdateUIAddbutton();
    } else if (col == kColKakkoC) {
        if (copy) {
            m_SpreadAbc.SetCellText(kColKakkoA, row + 1, m_SpreadAbc.GetCellText(kColKakkoC, row));
            m_SpreadAbc.SetActiveCell(kColKakkoA, row + 1);
            OnChangeVex5Spread1(kColKakkoA, row + 1);
        } else {
            m_SpreadAbc.SetActiveCell(kColC, row + 1);
        }
    }
}

void CCom100_Dlg::OnKeyDownVex5Spread1(short* key, short shift)
{
    (void)shift;
    ImmOff();
    // During cell editing, Delete belongs to the editor and must not clear the selection.
    if (*key != kKeyDelete || m_SpreadAbc.GetEditMode())
        return;
    const LONG col1 = m_SpreadAbc.GetSelBlockCol(), col2 = m_SpreadAbc.GetSelBlockCol2();
    // The selection must lie wholly within the bracket columns. One reaching from C to ( B ) is
    // ignored, so sides A, B and C cannot be cleared this way.
    if (col1 < kColKakkoA || col2 > kColKakkoC || col1 > col2)
        return;
    LONG row1 = m_SpreadAbc.GetSelBlockRow(), row2 = m_SpreadAbc.GetSelBlockRow2();
    // A first row below 1 is taken as whole columns selected and widened to all 200 rows.
    if (row1 < 1) {
        row1 = 1;
        row2 = kCom100GridRows;
    }
    if (MessageBox(kCom100AskClearValues, "", MB_OKCANCEL) != IDOK)
        return;
    {
        QuietGrid quiet(m_SpreadAbc);
        for (LONG r = row1; r <= std::min<LONG>(row2, kCom100GridRows); ++r)
            for (LONG c = col1; c <= col2; ++c)
                m_SpreadAbc.SetCellText(c, r, CString());
    }
    // One call is enough for many cleared rows, because a bracket column makes the handler reread
    // the whole grid.
    OnChangeVex5Spread1(col1, row1);
}

void CCom100_Dlg::OnClickVex5Spread1(LONG col, LONG row)
{
    (void)col;
    (void)row;
    ImmOff();
}

void CCom100_Dlg::OnRightClickVex5Spread1(short, LONG, LONG, LONG, LONG)
{
    TrackGridMenu();
}

// ---- Events of the xyz grid ------------------------------------------------------------------------

void CCom100_Dlg::OnLeaveCellVex5Spread2(LONG col, LONG row, LONG newCol, LONG newRow, BOOL* cancel)
{
    (void)col;
    (void)row;
    (void)newRow;
    // The columns after z hold computed results, so the cursor is kept out of them.
    if (newCol > kColZ) {
        *cancel = TRUE;
        return;
    }
    // Points enter the block when a cell is left, whether or not its text changed.
    RereadPointsGrid();
    UpdateUIAddbutton();
}

void CCom100_Dlg::OnKeyPressVex5Spread2(short* key)
{
    if (*key != kKeyEnter)
        return;
    const LONG row = m_SpreadXyz.GetActiveRow();
    // Enter on z goes on to the next point's row; on row 200 the cell stays where it is.
    if (m_SpreadXyz.GetActiveCol() == kColZ && row < kCom100GridRows)
        m_SpreadXyz.SetActiveCell(0, row + 1);
    UpdateUIAddbutton();
}

void CCom100_Dlg::OnRightClickVex5Spread2(short, LONG, LONG, LONG, LONG)
{
    TrackGridMenu();
}

// Serves both grids with the same menu. Its commands arrive at this dialog, whose handlers must
// find the grid they apply to themselves.
void CCom100_Dlg::TrackGridMenu()
{
    CMenu menu;
    if (!menu.LoadMenu(IDR_COM100_MENU))
        return;
    CMenu* popup = menu.GetSubMenu(kCom100GridMenu);
    if (popup == nullptr)
        return;
    // The cursor position is in screen coordinates, as TrackPopupMenu expects, so the position
    // passed with the grid event is not used. The popup belongs to menu, which has to live until
    // the tracking returns.
    POINT at{};
    ::GetCursorPos(&at);
    popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_LEFTBUTTON, at.x, at.y, this);
}
