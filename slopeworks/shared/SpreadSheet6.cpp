// CSpreadSheet6: each member one dispatch call to the hosted spreadsheet control, and the nine members
// of the system's own built on them.
#include "slopeworks/shared/SpreadSheet6.h"

#include "slopeworks/shared/NoValue.h"

#include "platform/controls/Dispatch.h"
#include "platform/grid/SpreadSheetControl.h"

#include <cstdlib>

namespace {

// The triangle grid: its columns, rows, and the columns its rows start with.
constexpr LONG kTriangleCols = 9;
// InitTriangleRows clears, fills and numbers exactly this many rows, so the grid needs at least as
// many.
constexpr LONG kTriangleRows = 200;
constexpr LONG kTriangleShapeCol = 8;       // "2" in every row
// Written cell by cell: column 8 lies between them, and one block from 7 to 9 would overwrite its
// "2".
constexpr LONG kTriangleZeroCols[] = {7, 9};
// The columns a selected row spans.
constexpr LONG kSelectedRowCols = 9;

// The getters' common path. GetProperty writes through an untyped pointer, so T must be the type
// that belongs to the VARTYPE: LONG for VT_I4, short for VT_I2, BOOL for VT_BOOL, CString for
// VT_BSTR. The value starts as zero or empty, which is what the caller gets if nothing is written.
template <class T>
T Get(const CSpreadSheet6* grid, DISPID id, VARTYPE type)
{
    T value{};
    grid->GetProperty(id, type, &value);
    return value;
}

} // namespace

// ---- The addressed cell and block -------------------------------------------------------------------

LONG CSpreadSheet6::GetCol() { return Get<LONG>(this, kSpreadCol, VT_I4); }
// Changes the address only and moves no active cell; the cell properties below then act on this
// column and the current row.
void CSpreadSheet6::SetCol(LONG col) { SetProperty(kSpreadCol, VT_I4, col); }
LONG CSpreadSheet6::GetRow() { return Get<LONG>(this, kSpreadRow, VT_I4); }
void CSpreadSheet6::SetRow(LONG row) { SetProperty(kSpreadRow, VT_I4, row); }
LONG CSpreadSheet6::GetCol2() { return Get<LONG>(this, kSpreadCol2, VT_I4); }
// Together with SetRow2 this gives the far corner of a block; SetCol and SetRow give the near one.
void CSpreadSheet6::SetCol2(LONG col2) { SetProperty(kSpreadCol2, VT_I4, col2); }
void CSpreadSheet6::SetRow2(LONG row2) { SetProperty(kSpreadRow2, VT_I4, row2); }
// While this is on, a property write goes to all cells of the addressed block. It stays on until
// it is switched off, so each TRUE needs its FALSE before single cells are written again.
void CSpreadSheet6::SetBlockMode(BOOL on) { SetProperty(kSpreadBlockMode, VT_BOOL, on); }

// ---- The addressed cell's properties ----------------------------------------------------------------

CString CSpreadSheet6::GetText() { return Get<CString>(this, kSpreadText, VT_BSTR); }
void CSpreadSheet6::SetText(LPCTSTR text) { SetProperty(kSpreadText, VT_BSTR, text); }
// A property apart from the text: check boxes and GetCellDouble read this one, GetCellText reads
// the text.
CString CSpreadSheet6::GetValue() { return Get<CString>(this, kSpreadValue, VT_BSTR); }
void CSpreadSheet6::SetValue(LPCTSTR value) { SetProperty(kSpreadValue, VT_BSTR, value); }
// The control holds the index as VT_I2, hence short here and in the setter.
short CSpreadSheet6::GetTypeComboBoxCurSel() { return Get<short>(this, kSpreadComboIndex, VT_I2); }
void CSpreadSheet6::SetTypeComboBoxCurSel(short index) { SetProperty(kSpreadComboIndex, VT_I2, index); }
LONG CSpreadSheet6::GetForeColor() { return Get<LONG>(this, kSpreadForeColor, VT_I4); }
void CSpreadSheet6::SetForeColor(LONG colour) { SetProperty(kSpreadForeColor, VT_I4, colour); }
LONG CSpreadSheet6::GetBackColor() { return Get<LONG>(this, kSpreadBackColor, VT_I4); }
void CSpreadSheet6::SetBackColor(LONG colour) { SetProperty(kSpreadBackColor, VT_I4, colour); }
BOOL CSpreadSheet6::GetLock() { return Get<BOOL>(this, kSpreadLock, VT_BOOL); }
void CSpreadSheet6::SetLock(BOOL lock) { SetProperty(kSpreadLock, VT_BOOL, lock); }
void CSpreadSheet6::SetCellType(LONG type) { SetProperty(kSpreadCellType, VT_I4, type); }
void CSpreadSheet6::SetTypeHAlign(LONG align) { SetProperty(kSpreadHAlign, VT_I4, align); }
void CSpreadSheet6::SetTypeVAlign(LONG align) { SetProperty(kSpreadVAlign, VT_I4, align); }
void CSpreadSheet6::SetTypeNumberDecPlaces(short decimals) { SetProperty(kSpreadDecimals, VT_I2, decimals); }
void CSpreadSheet6::SetTypeNumberMin(double limit) { SetProperty(kSpreadNumberMin, VT_R8, limit); }
void CSpreadSheet6::SetTypeNumberMax(double limit) { SetProperty(kSpreadNumberMax, VT_R8, limit); }
// Acts on the column set by SetCol, whatever row is addressed.
void CSpreadSheet6::SetColHidden(BOOL hidden) { SetProperty(kSpreadColHidden, VT_BOOL, hidden); }
void CSpreadSheet6::SetRowHidden(BOOL hidden) { SetProperty(kSpreadRowHidden, VT_BOOL, hidden); }

// ---- The grid -----------------------------------------------------------------------------------------

LONG CSpreadSheet6::GetActiveCol() { return Get<LONG>(this, kSpreadActiveCol, VT_I4); }
LONG CSpreadSheet6::GetActiveRow() { return Get<LONG>(this, kSpreadActiveRow, VT_I4); }
// Columns count from 1, so this is also the number of the last column, as MoveActiveCell uses it.
LONG CSpreadSheet6::GetMaxCols() { return Get<LONG>(this, kSpreadMaxCols, VT_I4); }
void CSpreadSheet6::SetMaxCols(LONG cols) { SetProperty(kSpreadMaxCols, VT_I4, cols); }
LONG CSpreadSheet6::GetMaxRows() { return Get<LONG>(this, kSpreadMaxRows, VT_I4); }
void CSpreadSheet6::SetMaxRows(LONG rows) { SetProperty(kSpreadMaxRows, VT_I4, rows); }

void CSpreadSheet6::SetColWidth(LONG col, double width)
{
    // A property with an index: SetProperty passes a single value, so the put goes through
    // InvokeHelper with the column first and the new width last. The two VTS_ literals join into
    // one string that describes both arguments in that order.
    InvokeHelper(kSpreadColWidth, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, (const BYTE*)(VTS_I4 VTS_R8), col, width);
}

void CSpreadSheet6::SetRowHeight(LONG row, double height)
{
    // Indexed by row in the same way as the column width.
    InvokeHelper(kSpreadRowHeight, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, (const BYTE*)(VTS_I4 VTS_R8), row, height);
}

LONG CSpreadSheet6::GetSelBlockCol() { return Get<LONG>(this, kSpreadSelBlockCol, VT_I4); }
LONG CSpreadSheet6::GetSelBlockCol2() { return Get<LONG>(this, kSpreadSelBlockCol2, VT_I4); }
LONG CSpreadSheet6::GetSelBlockRow() { return Get<LONG>(this, kSpreadSelBlockRow, VT_I4); }
LONG CSpreadSheet6::GetSelBlockRow2() { return Get<LONG>(this, kSpreadSelBlockRow2, VT_I4); }
BOOL CSpreadSheet6::GetEditMode() { return Get<BOOL>(this, kSpreadEditMode, VT_BOOL); }
void CSpreadSheet6::SetReDraw(BOOL redraw) { SetProperty(kSpreadReDraw, VT_BOOL, redraw); }
LONG CSpreadSheet6::GetLeftCol() { return Get<LONG>(this, kSpreadLeftCol, VT_I4); }
void CSpreadSheet6::SetLeftCol(LONG col) { SetProperty(kSpreadLeftCol, VT_I4, col); }
LONG CSpreadSheet6::GetTopRow() { return Get<LONG>(this, kSpreadTopRow, VT_I4); }
void CSpreadSheet6::SetTopRow(LONG row) { SetProperty(kSpreadTopRow, VT_I4, row); }
void CSpreadSheet6::SetAutoCalc(BOOL on) { SetProperty(kSpreadAutoCalc, VT_BOOL, on); }
void CSpreadSheet6::SetAutoClipboard(BOOL on) { SetProperty(kSpreadAutoClipboard, VT_BOOL, on); }
void CSpreadSheet6::SetComboList(LPCTSTR list) { SetProperty(kSpreadComboList, VT_BSTR, list); }
void CSpreadSheet6::SetMaxTextColWidth(LONG width) { SetProperty(kSpreadMaxTextColWidth, VT_I4, width); }
void CSpreadSheet6::SetMaxTextRowHeight(LONG height) { SetProperty(kSpreadMaxTextRowHeight, VT_I4, height); }

void CSpreadSheet6::SetEventEnabled(LONG index, LONG enabled)
{
    // Another indexed put: the event's index comes first, then the value it gets.
    InvokeHelper(kSpreadEventEnabled, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, (const BYTE*)(VTS_I4 VTS_I4), index,
                 enabled);
}

// ---- Methods --------------------------------------------------------------------------------------------

void CSpreadSheet6::SetActiveCell(LONG col, LONG row)
{
    // Takes its cell as arguments, so the address set by SetCol and SetRow plays no part.
    InvokeHelper(kSpreadSetActiveCell, DISPATCH_METHOD, VT_EMPTY, nullptr, (const BYTE*)(VTS_I4 VTS_I4), col, row);
}

void CSpreadSheet6::SetCellBorder(LONG col, LONG row, LONG col2, LONG row2, short index, LONG colour, LONG style)
{
    // The seven type codes must stay in step with the seven arguments, the short index among them
    // as VTS_I2. A change to the parameters needs the same change in this string.
    InvokeHelper(kSpreadSetCellBorder, DISPATCH_METHOD, VT_EMPTY, nullptr,
                 (const BYTE*)(VTS_I4 VTS_I4 VTS_I4 VTS_I4 VTS_I2 VTS_I4 VTS_I4), col, row, col2, row2, index, colour,
                 style);
}

void CSpreadSheet6::SetSelection(LONG col, LONG row, LONG col2, LONG row2)
{
    // The corners go as column before row, the order used throughout this class.
    InvokeHelper(kSpreadSetSelection, DISPATCH_METHOD, VT_EMPTY, nullptr, (const BYTE*)(VTS_I4 VTS_I4 VTS_I4 VTS_I4),
                 col, row, col2, row2);
}

void CSpreadSheet6::ClearRange(LONG col, LONG row, LONG col2, LONG row2, BOOL dataOnly)
{
    InvokeHelper(kSpreadClearRange, DISPATCH_METHOD, VT_EMPTY, nullptr,
                 (const BYTE*)(VTS_I4 VTS_I4 VTS_I4 VTS_I4 VTS_BOOL), col, row, col2, row2, dataOnly);
}

BOOL CSpreadSheet6::GetTextVariant(LONG col, LONG row, VARIANT* value)
{
    // Starts as FALSE, so a call that writes no result reads as nothing found.
    BOOL found = FALSE;
    // The cell's content goes into the caller's variant through the pointer; the return value is a
    // separate flag.
    InvokeHelper(kSpreadGetText, DISPATCH_METHOD, VT_BOOL, &found, (const BYTE*)(VTS_I4 VTS_I4 VTS_PVARIANT), col,
                 row, value);
    return found;
}

void CSpreadSheet6::SetTextVariant(LONG col, LONG row, const VARIANT& value)
{
    InvokeHelper(kSpreadSetText, DISPATCH_METHOD, VT_EMPTY, nullptr, (const BYTE*)(VTS_I4 VTS_I4 VTS_VARIANT), col,
                 row, value);
}

void CSpreadSheet6::ClipboardCopy() { InvokeHelper(kSpreadClipboardCopy, DISPATCH_METHOD, VT_EMPTY, nullptr, nullptr); }
void CSpreadSheet6::ClipboardCut() { InvokeHelper(kSpreadClipboardCut, DISPATCH_METHOD, VT_EMPTY, nullptr, nullptr); }
void CSpreadSheet6::ClipboardPaste() { InvokeHelper(kSpreadClipboardPaste, DISPATCH_METHOD, VT_EMPTY, nullptr, nullptr); }
void CSpreadSheet6::Refresh() { InvokeHelper(kSpreadRefresh, DISPATCH_METHOD, VT_EMPTY, nullptr, nullptr); }

// ---- The system's own -------------------------------------------------------------------------------------

void CSpreadSheet6::InitTriangleRows(LONG nStartNo)
{
    SetBlockMode(TRUE);
    // Comes before the writes below, because clearing afterwards would wipe out the texts they
    // set.
    ClearRange(1, 1, kTriangleCols, kTriangleRows, FALSE);
    // Addresses column 8 from row 1 to row 200, so that the single SetText below puts "2" into all
    // 200 cells.
    SetCol(kTriangleShapeCol);
    SetRow(1);
    SetCol2(kTriangleShapeCol);
    SetRow2(kTriangleRows);
    SetText("2");
    // Must be off before the loop. SetCellText sets only the first corner, and with the far corner
    // still at column 8, row 200, each of its texts would go to a block.
    SetBlockMode(FALSE);
    for (LONG i = 0; i < kTriangleRows; ++i) {
        CString heading;
        heading.Format("%lld", (long long)nStartNo + i);   // no int overflow near the top of the range
        // Column 0 is the heading column. With nStartNo 5, rows 1 to 200 get the headings 5 to
        // 204.
        SetCellText(0, i + 1, heading);
        for (LONG col : kTriangleZeroCols)
            SetCellText(col, i + 1, "0");
    }
}

void CSpreadSheet6::SelectRow(LONG nRow)
{
    // Both corners lie in the same row, and the selection ends at column 9 even if the grid has
    // more columns.
    SetSelection(1, nRow, kSelectedRowCols, nRow);
}

double CSpreadSheet6::GetCellDouble(LONG col, LONG row)
{
    // The cell stays addressed after the call, so a caller that relied on an earlier address has
    // to set it again.
    SetCol(col);
    SetRow(row);
    const CString value = GetValue();
    // An empty cell gets its own marker because atof would give 0 for it. Callers must compare
    // with kEmptyCellDouble; a test against kNoValueDouble would not match.
    return value.IsEmpty() ? kEmptyCellDouble : std::atof(value);
}

void CSpreadSheet6::SetCellText(LONG col, LONG row, CString text)
{
    SetCol(col);
    SetRow(row);
    // Relies on block mode being off; otherwise the text would go to the block and not to this
    // cell alone.
    SetText(text);
}

CString CSpreadSheet6::GetCellText(LONG col, LONG row)
{
    SetCol(col);
    SetRow(row);
    // Returns the text property, whereas GetCellDouble converts the value property.
    return GetText();
}

void CSpreadSheet6::ActivateFirstCell()
{
    SetActiveCell(1, 1);
    // The active cell alone does not bring the keyboard to the control; the window focus does.
    SetFocus();
}

// Holds both coordinates between -1 and the grid's last column or row, then makes that cell the
// addressed one as well as the active one. In a grid of 12 columns, column 40 becomes 12 and
// column -5 becomes -1.
void CSpreadSheet6::SetActiveCellClamped(LONG col, LONG row)
{
    const LONG cols = GetMaxCols();
    const LONG rows = GetMaxRows();
    // -1 passes unchanged because it stands for a whole column or row; only smaller numbers are
    // raised.
    if (col < -1)
        col = -1;
    if (col >= cols)
        col = cols;
    if (row < -1)
        row = -1;
    if (row >= rows)
        row = rows;
    // SetActiveCell takes its own coordinates, so the address is set separately for property calls
    // that follow.
    SetRow(row);
    SetCol(col);
    SetActiveCell(col, row);
}

CString CSpreadSheet6::GetCellTextTrimmed(LONG col, LONG row)
{
    // Starts as VT_EMPTY and releases what it holds when the function returns.
    COleVariant value;
    GetTextVariant(col, row, &value);
    // Emptiness is judged by the variant itself and not by the call's result: if nothing was
    // stored, the type is still VT_EMPTY and the text is empty.
    CString text = value.vt == VT_EMPTY ? CString() : VariantToString(value);
    // Removes white space on the left only: "  12 " becomes "12 ".
    text.TrimLeft();
    return text;
}

void CSpreadSheet6::SetCellTextVariant(LONG col, LONG row, CString text)
{
    // The temporary variant lives until the call has returned. The cell goes as arguments, so
    // unlike SetCellText this does not set the addressed cell.
    SetTextVariant(col, row, COleVariant(text));
}
