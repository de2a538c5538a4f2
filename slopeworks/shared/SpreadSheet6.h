// CSpreadSheet6: the window object that hosts a spreadsheet control of a dialog and forwards property
// reads, property writes and method calls to it by dispatch id, with nine methods of its own on top.
// The control keeps all state: the addressed cell (column, then row) and the far corner of a block, the
// block mode in which a property write applies to the whole block, the cells and the active cell.
#pragma once

#include "platform/base/String.h"
#include "platform/base/Types.h"
#include "platform/controls/Variant.h"
#include "platform/window/Window.h"

class CSpreadSheet6 : public CWnd {
public:
    // ---- The addressed cell and block -------------------------------------------------------------
    LONG GetCol();
    void SetCol(LONG col);
    LONG GetRow();
    void SetRow(LONG row);
    LONG GetCol2();
    void SetCol2(LONG col2);
    void SetRow2(LONG row2);
    void SetBlockMode(BOOL on);

    // ---- The addressed cell's properties ----------------------------------------------------------
    CString GetText();
    void SetText(LPCTSTR text);
    CString GetValue();                        // a check-box cell's state "1" / "0"
    void SetValue(LPCTSTR value);
    short GetTypeComboBoxCurSel();
    void SetTypeComboBoxCurSel(short index);
    LONG GetForeColor();
    void SetForeColor(LONG colour);
    LONG GetBackColor();
    void SetBackColor(LONG colour);
    BOOL GetLock();
    void SetLock(BOOL lock);
    void SetCellType(LONG type);               // 1 text, 13 number
    void SetTypeHAlign(LONG align);
    void SetTypeVAlign(LONG align);
    void SetTypeNumberDecPlaces(short decimals);
    void SetTypeNumberMin(double limit);
    void SetTypeNumberMax(double limit);
    void SetColHidden(BOOL hidden);            // of the addressed column
    void SetRowHidden(BOOL hidden);            // of the addressed row

    // ---- The grid -----------------------------------------------------------------------------------
    LONG GetActiveCol();
    LONG GetActiveRow();
    LONG GetMaxCols();
    void SetMaxCols(LONG cols);
    LONG GetMaxRows();
    void SetMaxRows(LONG rows);
    void SetColWidth(LONG col, double width);
    void SetRowHeight(LONG row, double height);   // row -1: every row
    LONG GetSelBlockCol();
    LONG GetSelBlockCol2();
    LONG GetSelBlockRow();
    LONG GetSelBlockRow2();
    BOOL GetEditMode();                          // true while a cell is being edited
    void SetReDraw(BOOL redraw);
    LONG GetLeftCol();                           // the left column and top row shown
    void SetLeftCol(LONG col);
    LONG GetTopRow();
    void SetTopRow(LONG row);
    // Settings the table dialogs write when they set up a grid, kept by the control.
    void SetAutoCalc(BOOL on);
    void SetAutoClipboard(BOOL on);
    void SetComboList(LPCTSTR list);
    void SetMaxTextColWidth(LONG width);
    void SetMaxTextRowHeight(LONG height);
    // Index 0: the change events on (1) or suspended (0) while the dialogs write many cells.
    void SetEventEnabled(LONG index, LONG enabled);

    // ---- Methods ------------------------------------------------------------------------------------
    void SetActiveCell(LONG col, LONG row);
    void SetCellBorder(LONG col, LONG row, LONG col2, LONG row2, short index, LONG colour, LONG style);
    void SetSelection(LONG col, LONG row, LONG col2, LONG row2);
    void ClearRange(LONG col, LONG row, LONG col2, LONG row2, BOOL dataOnly);
    BOOL GetTextVariant(LONG col, LONG row, VARIANT* value);
    void SetTextVariant(LONG col, LONG row, const VARIANT& value);
    void ClipboardCopy();
    void ClipboardCut();
    void ClipboardPaste();
    void Refresh();

    // ---- The system's own ---------------------------------------------------------------------------
    // Empties columns 1..9 of rows 1..200, writes "2" into column 8 and "0" into columns 7 and 9 of
    // them, and heads the rows nStartNo, nStartNo + 1, ...
    void InitTriangleRows(LONG nStartNo);
    // Selects columns 1..9 of the row.
    void SelectRow(LONG nRow);
    // The cell value as a number; kEmptyCellDouble (NoValue.h) for an empty one.
    double GetCellDouble(LONG col, LONG row);
    void SetCellText(LONG col, LONG row, CString text);
    CString GetCellText(LONG col, LONG row);
    // Makes (1, 1) the active cell and gives the control the keyboard focus.
    void ActivateFirstCell();
    // Holds col within -1..column count and row within -1..row count, addresses that cell and makes it
    // active.
    void SetActiveCellClamped(LONG col, LONG row);
    // The cell text through the control's variant read, leading white space removed.
    CString GetCellTextTrimmed(LONG col, LONG row);
    // The cell text through the control's variant write ((-1, -1): every cell).
    void SetCellTextVariant(LONG col, LONG row, CString text);
};
