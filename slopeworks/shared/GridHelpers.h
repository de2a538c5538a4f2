// The grid helpers every slope-works table dialog shares: read or write one cell, or one block of
// cells, of a spreadsheet control, with the dialogs' conventions for a missing value. Cells count from 1
// (0 the headings, -1 every row or column). Unless it says otherwise a helper first addresses the cell
// (col, row) and then acts on it; the cell stays addressed afterwards. The helpers check nothing: what
// they pass goes to the control unchanged, and the control's dispatch exceptions are not caught.
//
// Missing values (NoValue.h): a double of exactly kNoValueDouble and an int of kNoValueCellInt are
// written as the empty text; an empty text reads as the caller's default (kNoValueCellInt where none is
// given).
#pragma once

#include "slopeworks/shared/NoValue.h"

#include "platform/base/String.h"
#include "platform/base/Types.h"

class CSpreadSheet6;

// ---- Reading --------------------------------------------------------------------------------------
// atof of the cell text; def for the empty text (a text that begins with no number reads 0).
double GetText(CSpreadSheet6* grid, LONG col, LONG row, double def);
CString GetTextStr(CSpreadSheet6* grid, LONG col, LONG row);
// The cell text without its "," separators as an int (held at the int range's ends); kNoValueCellInt, or
// def, for the empty text.
int GetTextInt(CSpreadSheet6* grid, LONG col, LONG row);
int GetTextInt(CSpreadSheet6* grid, LONG col, LONG row, int def);
// The selected index of a combo-box cell.
int GetValueCombo(CSpreadSheet6* grid, LONG col, LONG row);
// 1 for a ticked, 0 for an unticked check-box cell (the int of the cell value).
int GetValueCheck(CSpreadSheet6* grid, LONG col, LONG row);
// A number cell read back into a value that was written to it at that many decimals: the value itself
// while the cell still shows the text SetText wrote for it (the full value is not lost to the rounding
// of the text), GetText of the cell once its text differs.
double GetTextUnlessShown(CSpreadSheet6* grid, LONG col, LONG row, double shown, int decimals, double def);

// ---- Writing --------------------------------------------------------------------------------------
// The value with exactly that many decimals (0 .. kMaxFormatDecimals); the empty text for kNoValueDouble.
void SetText(CSpreadSheet6* grid, LONG col, LONG row, double value, int decimals);
void SetText(CSpreadSheet6* grid, LONG col, LONG row, CString text);
// The integer; the empty text for kNoValueCellInt, or for none in the second form.
void SetText(CSpreadSheet6* grid, LONG col, LONG row, int value);
void SetText(CSpreadSheet6* grid, LONG col, LONG row, int value, int none);
void SetValueCombo(CSpreadSheet6* grid, LONG col, LONG row, int index);
// Ticks the check-box cell for 1, unticks it for any other state.
void SetValueCheck(CSpreadSheet6* grid, LONG col, LONG row, int state);
// Empties an unlocked cell (true); a locked cell keeps its text (false).
bool SetCellClear(CSpreadSheet6* grid, LONG col, LONG row);

// ---- Colours, locks, formats -----------------------------------------------------------------------
LONG GetForeColor(CSpreadSheet6* grid, LONG col, LONG row);
LONG GetBackColor(CSpreadSheet6* grid, LONG col, LONG row);
void SetForeColor(CSpreadSheet6* grid, LONG col, LONG row, LONG colour);
void SetBackColor(CSpreadSheet6* grid, LONG col, LONG row, LONG colour);
// The block from (col, row) to (col2, row2), written in block mode, which is switched off afterwards.
void SetForeColorBlock(CSpreadSheet6* grid, LONG col, LONG row, LONG col2, LONG row2, LONG colour);
void SetBackColorBlock(CSpreadSheet6* grid, LONG col, LONG row, LONG col2, LONG row2, LONG colour);
// The text colour, then the text as SetText writes it; the int form writes kNoValueCellInt as a number.
void SetTextAndColor(CSpreadSheet6* grid, LONG col, LONG row, LONG colour, double value, int decimals);
void SetTextAndColor(CSpreadSheet6* grid, LONG col, LONG row, LONG colour, CString text);
void SetTextAndColor(CSpreadSheet6* grid, LONG col, LONG row, LONG colour, int value);
void SetLock(CSpreadSheet6* grid, LONG col, LONG row, int lock);
void SetLock(CSpreadSheet6* grid, LONG col, LONG row, LONG col2, LONG row2, int lock);
int GetLock(CSpreadSheet6* grid, LONG col, LONG row);
// Only addresses the cell.
void SetLocation(CSpreadSheet6* grid, LONG col, LONG row);
// The decimals of a number column (every row of col) or of a block; block mode is left as it is.
void SetDecimal(CSpreadSheet6* grid, LONG col, short decimals);
void SetDecimal(CSpreadSheet6* grid, LONG col, LONG row, LONG col2, LONG row2, short decimals);
// The horizontal alignment code, then the text as SetText writes it.
void SetTextAlign(CSpreadSheet6* grid, LONG col, LONG row, double value, int decimals, int align);
void SetTextAlign(CSpreadSheet6* grid, LONG col, LONG row, CString text, int align);
void SetTextAlign(CSpreadSheet6* grid, LONG col, LONG row, int value, int align);
void SetColHidden(CSpreadSheet6* grid, LONG col, int hidden);
void SetRowHidden(CSpreadSheet6* grid, LONG row, int hidden);

// ---- The active cell and the extent of the data ----------------------------------------------------
// One step along the row (wrapping to the next row, the last row to the first) or down the column
// (wrapping to the next column, the last column to the first).
void MoveActiveCell(CSpreadSheet6* grid, bool alongRow);
// The last row with a value in any of the columns 1..nCols; 1 when no row has one.
LONG SearchValidRow(CSpreadSheet6* grid, LONG nCols);

// ---- Cell kinds and borders ------------------------------------------------------------------------
// A placeholder: a text cell (type 1), horizontal and vertical alignment 2, black, the text "－".
void SetHyphen(CSpreadSheet6* grid, LONG col, LONG row);
// A number cell (type 13), horizontal alignment 1 (right), vertical 2, with the decimals and the two limits (the
// minimum first).
void SetTypeNum(CSpreadSheet6* grid, LONG col, LONG row, int decimals, double limit1, double limit2);
// A line under the whole row; CellLineAllDel removes every border.
void SetCellAnderLine(CSpreadSheet6* grid, LONG row);
void CellLineAllDel(CSpreadSheet6* grid);
