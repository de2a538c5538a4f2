// The grid helpers: the cell addressed first, then one property of the control read or written.
#include "slopeworks/shared/GridHelpers.h"

#include "slopeworks/shared/FixedText.h"
#include "slopeworks/shared/SaturatingAtoi.h"
#include "slopeworks/shared/SpreadSheet6.h"

#include "platform/grid/SpreadSheetControl.h"

#include <cstdlib>

namespace {

// The control keeps the addressed cell as two separate properties, and the property reads and
// writes that follow act on it. Both are set each time because an earlier helper may have left
// another cell addressed.
void Address(CSpreadSheet6* grid, LONG col, LONG row)
{
    grid->SetCol(col);
    grid->SetRow(row);
}

// Sets both corners of a block but does not switch block mode on; WriteBlock does that around its
// write.
void AddressBlock(CSpreadSheet6* grid, LONG col, LONG row, LONG col2, LONG row2)
{
    Address(grid, col, row);
    grid->SetCol2(col2);
    grid->SetRow2(row2);
}

// Addresses the block and writes one property to every cell of it in block mode, switched off afterwards.
template <class Write>
void WriteBlock(CSpreadSheet6* grid, LONG col, LONG row, LONG col2, LONG row2, Write write)
{
    AddressBlock(grid, col, row, col2, row2);
    // Switched on only once the four corner values stand, so that the write covers this block and
    // not the one addressed before.
    grid->SetBlockMode(TRUE);
    write();
    // The single-cell helpers set only the first corner and do not touch block mode. Left on, it
    // would make their next write fill a block.
    grid->SetBlockMode(FALSE);
}

CString IntText(int value)
{
    CString text;
    text.Format("%d", value);
    return text;
}

// The text of a double as the tables write it: the empty text for the no-value marker.
CString DoubleCellText(double value, int decimals)
{
    return value == kNoValueDouble ? CString() : FixedText(value, decimals);
}

double CellDouble(const CString& text, double def)
{
    // Emptiness is tested first because atof gives 0 for an empty text, which could not be told
    // from a typed 0.
    return text.IsEmpty() ? def : std::atof(text);
}

// Takes the text by value, so removing the separators leaves the caller's string alone. "1,234"
// becomes "1234" and reads 1234; a text of nothing but commas ends up empty and gives def.
int CellInt(CString text, int def)
{
    text.Remove(',');
    return text.IsEmpty() ? def : SaturatingAtoi(text);
}

} // namespace

double GetText(CSpreadSheet6* grid, LONG col, LONG row, double def)
{
    Address(grid, col, row);
    return CellDouble(grid->GetText(), def);
}

double GetTextUnlessShown(CSpreadSheet6* grid, LONG col, LONG row, double shown, int decimals, double def)
{
    Address(grid, col, row);
    const CString text = grid->GetText();
    // The comparison is between texts, formatted the same way as SetText does. With shown 1.23456
    // at 2 decimals, a cell still reading "1.23" returns 1.23456, while "1.24" returns 1.24. If
    // shown is kNoValueDouble and the cell is empty, the marker comes back and not def.
    if (text == DoubleCellText(shown, decimals))
        return shown;
    return CellDouble(text, def);
}

CString GetTextStr(CSpreadSheet6* grid, LONG col, LONG row)
{
    Address(grid, col, row);
    return grid->GetText();
}

int GetTextInt(CSpreadSheet6* grid, LONG col, LONG row)
{
    return GetTextInt(grid, col, row, kNoValueCellInt);
}

int GetTextInt(CSpreadSheet6* grid, LONG col, LONG row, int def)
{
    Address(grid, col, row);
    return CellInt(grid->GetText(), def);
}

int GetValueCombo(CSpreadSheet6* grid, LONG col, LONG row)
{
    Address(grid, col, row);
    return grid->GetTypeComboBoxCurSel();
}

int GetValueCheck(CSpreadSheet6* grid, LONG col, LONG row)
{
    Address(grid, col, row);
    // Reads the cell's value property and not its text, the same property SetValueCheck writes.
    return SaturatingAtoi(grid->GetValue());
}

void SetText(CSpreadSheet6* grid, LONG col, LONG row, double value, int decimals)
{
    // The formatted CString selects the text overload, so the addressing and the write stand in
    // one place.
    SetText(grid, col, row, DoubleCellText(value, decimals));
}

void SetText(CSpreadSheet6* grid, LONG col, LONG row, CString text)
{
    Address(grid, col, row);
    grid->SetText(text);
}

void SetText(CSpreadSheet6* grid, LONG col, LONG row, int value)
{
    SetText(grid, col, row, value, kNoValueCellInt);
}

void SetText(CSpreadSheet6* grid, LONG col, LONG row, int value, int none)
{
    // Only none becomes the empty text. With none = 0 a 0 leaves the cell empty, while
    // kNoValueCellInt is written as "-32768".
    SetText(grid, col, row, value == none ? CString() : IntText(value));
}

void SetValueCombo(CSpreadSheet6* grid, LONG col, LONG row, int index)
{
    Address(grid, col, row);
    // The control's index property is a 16-bit integer, hence the narrowing; the index must fit a
    // short.
    grid->SetTypeComboBoxCurSel((short)index);
}

void SetValueCheck(CSpreadSheet6* grid, LONG col, LONG row, int state)
{
    Address(grid, col, row);
    grid->SetValue(state == 1 ? "1" : "0");
}

bool SetCellClear(CSpreadSheet6* grid, LONG col, LONG row)
{
    Address(grid, col, row);
    // Reads the lock of the cell just addressed, so the address has to come first. The lock
    // decides before anything is written.
    if (grid->GetLock())
        return false;
    grid->SetText("");
    return true;
}

LONG GetForeColor(CSpreadSheet6* grid, LONG col, LONG row)
{
    Address(grid, col, row);
    return grid->GetForeColor();
}

LONG GetBackColor(CSpreadSheet6* grid, LONG col, LONG row)
{
    Address(grid, col, row);
    return grid->GetBackColor();
}

void SetForeColor(CSpreadSheet6* grid, LONG col, LONG row, LONG colour)
{
    Address(grid, col, row);
    grid->SetForeColor(colour);
}

void SetBackColor(CSpreadSheet6* grid, LONG col, LONG row, LONG colour)
{
    Address(grid, col, row);
    grid->SetBackColor(colour);
}

void SetForeColorBlock(CSpreadSheet6* grid, LONG col, LONG row, LONG col2, LONG row2, LONG colour)
{
    // The lambda runs before WriteBlock returns, so capturing the grid and the colour by reference
    // is fine.
    WriteBlock(grid, col, row, col2, row2, [&] { grid->SetForeColor(colour); });
}

void SetBackColorBlock(CSpreadSheet6* grid, LONG col, LONG row, LONG col2, LONG row2, LONG colour)
{
    WriteBlock(grid, col, row, col2, row2, [&] { grid->SetBackColor(colour); });
}

void SetTextAndColor(CSpreadSheet6* grid, LONG col, LONG row, LONG colour, double value, int decimals)
{
    SetTextAndColor(grid, col, row, colour, DoubleCellText(value, decimals));
}

void SetTextAndColor(CSpreadSheet6* grid, LONG col, LONG row, LONG colour, CString text)
{
    SetForeColor(grid, col, row, colour);
    // SetForeColor has left (col, row) addressed, so the text goes to the same cell without
    // addressing it again.
    grid->SetText(text);
}

void SetTextAndColor(CSpreadSheet6* grid, LONG col, LONG row, LONG colour, int value)
{
    SetTextAndColor(grid, col, row, colour, IntText(value));
}

void SetLock(CSpreadSheet6* grid, LONG col, LONG row, int lock)
{
    Address(grid, col, row);
    grid->SetLock(lock);
}

void SetLock(CSpreadSheet6* grid, LONG col, LONG row, LONG col2, LONG row2, int lock)
{
    // One write in block mode locks or unlocks the whole block, instead of one call for each cell.
    WriteBlock(grid, col, row, col2, row2, [&] { grid->SetLock(lock); });
}

int GetLock(CSpreadSheet6* grid, LONG col, LONG row)
{
    Address(grid, col, row);
    return grid->GetLock();
}

void SetLocation(CSpreadSheet6* grid, LONG col, LONG row)
{
    Address(grid, col, row);
}

void SetDecimal(CSpreadSheet6* grid, LONG col, short decimals)
{
    // Both corners name the same column, and row -1 stands for all its rows, so no row count is
    // needed.
    AddressBlock(grid, col, -1, col, -1);
    grid->SetTypeNumberDecPlaces(decimals);
}

void SetDecimal(CSpreadSheet6* grid, LONG col, LONG row, LONG col2, LONG row2, short decimals)
{
    AddressBlock(grid, col, row, col2, row2);
    grid->SetTypeNumberDecPlaces(decimals);
}

void SetTextAlign(CSpreadSheet6* grid, LONG col, LONG row, double value, int decimals, int align)
{
    SetTextAlign(grid, col, row, DoubleCellText(value, decimals), align);
}

void SetTextAlign(CSpreadSheet6* grid, LONG col, LONG row, CString text, int align)
{
    Address(grid, col, row);
    grid->SetTypeHAlign(align);
    grid->SetText(text);
}

void SetTextAlign(CSpreadSheet6* grid, LONG col, LONG row, int value, int align)
{
    // The marker is tested here because IntText would print it as "-32768".
    SetTextAlign(grid, col, row, value == kNoValueCellInt ? CString() : IntText(value), align);
}

void SetColHidden(CSpreadSheet6* grid, LONG col, int hidden)
{
    // Only the column is addressed, as hiding concerns a whole column; the addressed row stays
    // what it was before.
    grid->SetCol(col);
    grid->SetColHidden(hidden);
}

void SetRowHidden(CSpreadSheet6* grid, LONG row, int hidden)
{
    // The counterpart of SetColHidden: the addressed column is left as it was.
    grid->SetRow(row);
    grid->SetRowHidden(hidden);
}

void MoveActiveCell(CSpreadSheet6* grid, bool alongRow)
{
    LONG col = grid->GetActiveCol();
    LONG row = grid->GetActiveRow();
    const LONG cols = grid->GetMaxCols();
    const LONG rows = grid->GetMaxRows();
    if (alongRow) {
        // With 5 columns and 10 rows, (5, 3) steps to (1, 4), and (5, 10) first to row 11 and
        // then, by the test below, to (1, 1).
        if (++col > cols) {
            ++row;
            col = 1;
        }
        if (row > rows)
            row = 1;
    } else {
        // The same with the axes exchanged: in a grid of 5 columns and 10 rows, (2, 10) steps to
        // (3, 1) and (5, 10) to (1, 1).
        if (++row > rows) {
            ++col;
            row = 1;
        }
        if (col > cols)
            col = 1;
    }
    // Moves the control's active cell; the cell addressed through SetCol and SetRow is a separate
    // state that this function does not set.
    grid->SetActiveCell(col, row);
}

LONG SearchValidRow(CSpreadSheet6* grid, LONG nCols)
{
    // Searches from the bottom, so the first hit is the last filled row. Only an empty text reads
    // as the marker here, so a typed 0 counts as a value, and so does a text that is no number.
    // The cell read last stays addressed.
    for (LONG row = grid->GetMaxRows(); row >= 1; --row)
        for (LONG col = 1; col <= nCols; ++col)
            if (GetText(grid, col, row, kNoValueDouble) != kNoValueDouble)
                return row;
    // Also the result for a grid without any value, so a caller cannot tell that case from data in
    // row 1 alone.
    return 1;
}

void SetHyphen(CSpreadSheet6* grid, LONG col, LONG row)
{
    Address(grid, col, row);
    grid->SetCellType(kCellTypeText);
    grid->SetTypeHAlign(kSpreadAlignCenter);
    grid->SetTypeVAlign(kSpreadAlignMiddle);
    grid->SetForeColor(0);
    // A full-width sign, not an ASCII minus. The text is not empty, so the number readers give 0
    // for this cell and not the caller's default.
    grid->SetText("－");
}

// Sets up the cell's kind, format and limits but writes no text. The decimals go to the control as
// given, without the clamp that FixedText applies to printed numbers.
void SetTypeNum(CSpreadSheet6* grid, LONG col, LONG row, int decimals, double limit1, double limit2)
{
    Address(grid, col, row);
    grid->SetCellType(kCellTypeNumber);
    grid->SetTypeHAlign(kSpreadAlignRight);
    grid->SetTypeVAlign(kSpreadAlignMiddle);
    grid->SetTypeNumberDecPlaces((short)decimals);
    grid->SetTypeNumberMin(limit1);
    grid->SetTypeNumberMax(limit2);
}

void SetCellAnderLine(CSpreadSheet6* grid, LONG row)
{
    // Both corners lie in the same row and the columns run from 1 to the last, so the heading
    // column 0 gets no line.
    grid->SetCellBorder(1, row, grid->GetMaxCols(), row, kBorderBottom, 0, kBorderStyleSolid);
}

void CellLineAllDel(CSpreadSheet6* grid)
{
    // The range starts at (1, 1), which leaves the heading row and column out.
    grid->SetCellBorder(1, 1, grid->GetMaxCols(), grid->GetMaxRows(), 0, 0, kBorderStyleNone);   // index 0: every border
}
