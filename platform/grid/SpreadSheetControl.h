// The spreadsheet control the table dialogs host (class id {41F841C1-AE16-11D5-8817-0050DA6EF5E5}): a
// grid of cells with headings, each cell with its text, kind (text, number, check box, combo box, button),
// colours, lock and alignment, answered by dispatch id (CWnd::InvokeHelper and the properties below),
// with the events a user's hand raises (clicks, typing, keys) sent to the container's event sink map.
// It paints itself through CDC.
#pragma once

#include "platform/controls/ControlWindow.h"
#include "platform/controls/Dispatch.h"

#include <map>
#include <memory>
#include <vector>

// The window class of the control: its class id.
#define SPREADSHEET_CLASSID "{41F841C1-AE16-11D5-8817-0050DA6EF5E5}"

// Dispatch ids of the control's properties and methods.
enum SpreadDispId : DISPID {
    kSpreadActiveCol = 2,          // get I4: column of the active cell
    kSpreadActiveRow = 3,          // get I4: row of the active cell
    kSpreadAutoCalc = 10,          // BOOL setting (kept)
    kSpreadAutoClipboard = 11,     // BOOL setting (kept)
    kSpreadBlockMode = 12,         // BOOL: writes apply to the block (col, row) .. (col2, row2)
    kSpreadCellType = 18,          // I4: cell kind (SpreadCellType)
    kSpreadCol = 22,               // I4: addressed column
    kSpreadCol2 = 23,              // I4: block's far column
    kSpreadColHidden = 25,         // BOOL: hidden flag of the addressed column
    kSpreadEditMode = 47,          // get BOOL: a cell is being edited
    kSpreadLeftCol = 63,           // I4: left column shown
    kSpreadLock = 64,              // BOOL: lock flag
    kSpreadMaxCols = 67,           // I4: column count
    kSpreadMaxRows = 68,           // I4: row count
    kSpreadReDraw = 98,            // BOOL: redraw after changes
    kSpreadRow = 102,              // I4: addressed row
    kSpreadRow2 = 103,             // I4: block's far row
    kSpreadRowHidden = 105,        // BOOL: hidden flag of the addressed row
    kSpreadSelBlockCol = 112,      // get I4: selected block, first column (-1: none)
    kSpreadSelBlockCol2 = 113,     // get I4: last column
    kSpreadSelBlockRow = 114,      // get I4: first row (-1: none, or whole columns)
    kSpreadSelBlockRow2 = 115,     // get I4: last row
    kSpreadTopRow = 129,           // I4: top row shown
    kSpreadComboList = 142,        // BSTR setting (kept); an empty text written on a cell toggles "0"/"1"
    kSpreadComboIndex = 145,       // I2: selected item of a combo-box cell (-1: none)
    kSpreadHAlign = 168,           // I4: horizontal alignment (0 left, 1 right, 2 centre)
    kSpreadValue = 195,            // BSTR: cell value (check box "1" / "0", combo box its index)
    kSpreadMaxTextColWidth = 203,  // I4 setting (kept)
    kSpreadMaxTextRowHeight = 204, // I4 setting (kept)
    kSpreadColWidth = 217,         // indexed R8 (column): width in characters
    kSpreadRowHeight = 220,        // indexed R8 (row, -1 every row): height in points
    kSpreadGetText = 252,          // method (I4 col, I4 row, VARIANT*) -> BOOL
    kSpreadSetText = 269,          // method (I4 col, I4 row, VARIANT)
    kSpreadVAlign = 280,           // I4: vertical alignment (0 top, 1 bottom, 2 centre)
    kSpreadNumberMin = 360,        // R8: lower limit of a number cell
    kSpreadNumberMax = 361,        // R8: upper limit of a number cell
    kSpreadDecimals = 365,         // I2: decimals of a number cell
    kSpreadClearRange = 464,       // method (I4 col, row, col2, row2, BOOL data only)
    kSpreadClipboardCopy = 466,    // method: copy the selection to the control's own clipboard
    kSpreadClipboardCut = 467,     // method: copy, then empty the unlocked cells of the selection
    kSpreadClipboardPaste = 468,   // method: paste at the selection's (or the active cell's) corner
    kSpreadSetActiveCell = 480,    // method (I4 col, I4 row)
    kSpreadSetCellBorder = 481,    // method (I4 col, row, col2, row2, I2 index, I4 colour, I4 style)
    kSpreadSetSelection = 482,     // method (I4 col, row, col2, row2)
    kSpreadEventEnabled = 502,     // indexed I4 (index 0: change events on 1, suspended 0)
    kSpreadBackColor = DISPID_BACKCOLOR,
    kSpreadForeColor = DISPID_FORECOLOR,
    kSpreadText = DISPID_TEXT,
    kSpreadRefresh = DISPID_REFRESH,
};

// Events the control fires (dispatch id: arguments).
enum SpreadEventId : DISPID {
    kSpreadEventButtonClicked = 3,   // I4 col, I4 row, I2 button down (0)
    kSpreadEventChange = 4,          // I4 col, I4 row
    kSpreadEventClick = 5,           // I4 col, I4 row (0 for a heading)
    kSpreadEventLeaveCell = 17,      // I4 col, row, new col, new row, BOOL* cancel
    kSpreadEventRightClick = 22,     // I2 click type (0), I4 col, row, x, y (pixels in the control)
    kSpreadEventTopLeftChange = 25,  // I4 old left, old top, new left, new top
    kSpreadEventEditChange = 33,     // I4 col, I4 row: a cell was edited by typing
    kSpreadEventKeyDown = DISPID_KEYDOWN,    // I2* key code, I2 shift state
    kSpreadEventKeyPress = DISPID_KEYPRESS,  // I2* character
};

// Cell kinds (the cell type property).
enum SpreadCellType : LONG {
    kCellTypeText = 1,
    kCellTypeStaticText = 5,
    kCellTypeButton = 7,
    kCellTypeComboBox = 8,
    kCellTypeCheckBox = 10,
    kCellTypeNumber = 13,
};

// Alignment codes.
constexpr LONG kSpreadAlignLeft = 0, kSpreadAlignRight = 1, kSpreadAlignCenter = 2;   // horizontal
constexpr LONG kSpreadAlignTop = 0, kSpreadAlignBottom = 1, kSpreadAlignMiddle = 2;   // vertical (2 centre)

// Border index bits of the border method (0 with style 0: every border) and its styles.
constexpr int kBorderLeft = 1, kBorderRight = 2, kBorderTop = 4, kBorderBottom = 8;
constexpr LONG kBorderStyleNone = 0, kBorderStyleSolid = 1;

// Ceilings of the counts: a count written above them is held at them (a table of the system never comes
// near; they bound the work a block write over the whole grid can cost).
constexpr LONG kMaxSpreadCols = 1000;
constexpr LONG kMaxSpreadRows = 100000;
// The heading rows and columns: 0, or -1000 (upper/left) and -999 (lower/right) when there are two.
constexpr LONG kSpreadHeader1 = -1000;
constexpr LONG kSpreadHeader2 = -999;
// The width of the frame drawn over the active cell's edges, inside the cell; a data cell's text keeps
// that far from the cell's edges.
constexpr int kSpreadFocusFrame = 2;

class CSpreadSheetControl : public CControlWindow, public CDispatchTarget {
public:
    CSpreadSheetControl();
    ~CSpreadSheetControl() override;

    // ---- The dispatch interface ---------------------------------------------------------------
    void Invoke(DISPID id, WORD flags, std::vector<VARIANT>& args, VARIANT& result) override;

    // ---- Reading for drivers, tests and pictures (no addressing changes) ------------------------
    LONG ColCount() const { return m_cols; }
    LONG RowCount() const { return m_rows; }
    LONG HeaderRowCount() const { return m_headerRows; }
    LONG HeaderColCount() const { return m_headerCols; }
    LONG ActiveCol() const { return m_activeCol; }
    LONG ActiveRow() const { return m_activeRow; }
    // The cell's text ("" outside the grid), kind, lock and colours as they take effect.
    CString CellText(LONG col, LONG row) const;
    LONG CellKind(LONG col, LONG row) const;
    BOOL CellLocked(LONG col, LONG row) const;
    COLORREF CellForeColor(LONG col, LONG row) const;
    COLORREF CellBackColor(LONG col, LONG row) const;
    int CellBorders(LONG col, LONG row) const;
    std::vector<CString> CellItems(LONG col, LONG row) const;
    int CellComboIndex(LONG col, LONG row) const;
    BOOL ColHidden(LONG col) const;
    BOOL RowHidden(LONG row) const;
    // Widths and heights in pixels (0 for a hidden one).
    int ColWidthPixels(LONG col) const;
    int RowHeightPixels(LONG row) const;

    // ---- A user's hand: each returns FALSE when the grid does not take the action (disabled,
    // outside the grid, a locked cell, a text no number of a number cell, a leave-cell handler that
    // cancels the move) -----------------------------------------------------------------------------
    // A click: the cell becomes active (17), then 5; a button cell raises 3, an unlocked check box
    // toggles and raises 4. A click on a heading (row or column 0) raises 5 only.
    BOOL UserClickCell(LONG col, LONG row);
    // Typing a whole text into a cell, ended by Enter: 33, 4 when the text changed, then the caret one
    // cell to the right (17).
    BOOL UserTypeCell(LONG col, LONG row, const char* text);
    // Picking an item of a combo-box cell: the item's text, then 4 when it changed.
    BOOL UserChooseCell(LONG col, LONG row, int index);
    // Dragging over a block: the first cell becomes active, the block is selected.
    BOOL UserSelectCells(LONG col, LONG row, LONG col2, LONG row2);
    // Scrolling the grid so that (leftCol, topRow) is the top-left cell shown: 25 when it moved.
    BOOL UserScroll(LONG leftCol, LONG topRow);
    // A right click (22); the active cell does not move.
    BOOL UserRightClickCell(LONG col, LONG row);
    // A key on the active cell: -602 (and -603 for a character) first, then, unless a handler cleared
    // the key, Delete empties an unlocked cell (4), Enter and Tab move right, arrows move.
    BOOL UserPressKey(UINT key);
    // Starting to edit a cell (a double click or a first key): the cell becomes active and the editing
    // flag (47) stays on until Enter, Tab, Escape or another action of the hand ends it. While it is on,
    // Delete works inside the cell's editor and leaves the cell as it is.
    BOOL UserBeginEdit(LONG col, LONG row);
    BOOL IsEditing() const { return m_editing; }

    // ---- Painting -------------------------------------------------------------------------------
    // The part of the client area the cells take, and the scroll bars beside it: a bar where the rows
    // (vertical) or the columns (horizontal), headings and all, need more room than the view has.
    struct View {
        CRect cells;
        bool vertical = false;
        bool horizontal = false;
    };
    View ViewLayout() const;
    // Draws the grid into dc with the control's top-left at the context's origin; the context is left
    // clipped to the cells' view.
    void Paint(CDC& dc);
    // The rectangle of a cell in the control's client area (empty when it is not shown in the view).
    CRect CellRect(LONG col, LONG row) const;

    // The saved state of a dialog template: "key=value" entries separated by ";" or line ends:
    // cols, rows, headrows, headcols, and col.C.P, row.R.P, cell.C.R.P with P one of type, decimals,
    // min, max, lock, halign, valign, fore, back, items (separated by "|"), text, width (col),
    // height (row), hidden. Unknown keys are skipped.
    void LoadState(const CString& state);

protected:
    BOOL HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

public:
    // What a cell, row, column or the whole sheet sets of the cell's look; unset parts come from the
    // next level (cell, row, column, sheet).
    struct Format {
        enum : uint16_t {
            kType = 1, kHAlign = 2, kVAlign = 4, kDecimals = 8, kMin = 16, kMax = 32,
            kFore = 64, kBack = 128, kLock = 256, kItems = 512,
        };
        uint16_t set = 0;
        bool locked = false;
        LONG type = kCellTypeText;
        LONG hAlign = kSpreadAlignLeft;
        LONG vAlign = kSpreadAlignMiddle;
        short decimals = 2;
        double min = -1e300;
        double max = 1e300;
        COLORREF fore = 0;
        COLORREF back = 0xFFFFFF;
        std::shared_ptr<const std::vector<CString>> items;
    };
    struct Cell {
        CString text;
        short comboIndex = -1;
        uint8_t borders = 0;
        COLORREF borderColor = 0;
        std::unique_ptr<Format> format;
    };
    struct Line {   // a row or a column
        Format format;
        double size = 0.0;     // width in characters / height in points; 0: the default
        bool hidden = false;
    };

private:
    // Addressing.
    bool IsRow(LONG row) const;      // a data or heading row
    bool IsCol(LONG col) const;
    LONG NormalRow(LONG row) const;  // heading aliases to their stored numbers
    LONG NormalCol(LONG col) const;
    const Cell* FindCell(LONG col, LONG row) const;
    Cell* MakeCell(LONG col, LONG row);  // null outside the grid
    // The width, height and hiding of a column or row, a heading's among them; null outside the grid.
    const Line* LineOf(bool col, LONG index) const;
    Line* LineOf(bool col, LONG index);
    Format Effective(LONG col, LONG row) const;
    // The cells, rows, columns or sheet a write reaches: the addressed cell, or the block in block mode.
    struct Range {
        LONG col, row, col2, row2;
    };
    Range Target() const;
    template <class Apply>
    void ForEachCell(const Range& range, Apply apply);
    template <class Apply>
    void ForEachFormat(const Range& range, Apply apply);
    void SetText(LONG col, LONG row, const CString& text);
    void SetTextInRange(const Range& range, const CString& text);
    void ClearRange(const Range& range, bool dataOnly);
    void SetCols(LONG count);
    void SetRows(LONG count);
    void SetCellValue(LONG col, LONG row, const CString& value);
    CString CellValue(LONG col, LONG row) const;
    void SetComboIndex(LONG col, LONG row, LONG index);

    // Painting: a column's width or a row's height; whether the lines, headings and all, need more
    // than length pixels; the scroll bars of the view, left out of the context's clip once drawn.
    int LineLength(bool cols, LONG line) const;
    bool LinesExceed(bool cols, int length) const;
    void DrawScrollBars(CDC& dc, const View& view) const;

    // The user's hand.
    BOOL MoveActive(LONG col, LONG row);
    bool Fire(DISPID id, std::vector<VARIANT> args);
    bool ChangeEventsOn() const;
    BOOL FinishEntry(LONG col, LONG row, const CString& before);
    // A typed text as the cell keeps it: false when the cell refuses it.
    bool AcceptTyped(LONG col, LONG row, const CString& typed, CString& kept) const;

    void PropertyGet(DISPID id, std::vector<VARIANT>& args, VARIANT& result);
    void PropertyPut(DISPID id, std::vector<VARIANT>& args);
    void Method(DISPID id, std::vector<VARIANT>& args, VARIANT& result);

    LONG m_cols = 9;
    LONG m_rows = 10;
    LONG m_headerRows = 1;
    LONG m_headerCols = 1;
    LONG m_col = 1, m_row = 1, m_col2 = 1, m_row2 = 1;
    bool m_blockMode = false;
    LONG m_activeCol = 1, m_activeRow = 1;
    Range m_selection{-1, -1, -1, -1};
    bool m_hasSelection = false;
    LONG m_leftCol = 1, m_topRow = 1;
    bool m_redraw = true;
    bool m_editing = false;
    Format m_sheet;
    std::vector<std::vector<Cell>> m_data;      // [row - 1][col - 1], a row made when first written
    std::map<std::pair<LONG, LONG>, Cell> m_headings;   // (col, row) with col or row a heading
    std::vector<Line> m_colLines;               // [col], 0 the heading column
    std::vector<Line> m_rowLines;               // [row], 0 the heading row
    Line m_headColLines[2];                     // the two heading columns, when there are two
    Line m_headRowLines[2];                     // the two heading rows, when there are two
    std::map<LONG, LONG> m_eventSwitches;       // dispatch id 502 by index
    std::map<DISPID, VARIANT> m_settings;       // settings kept as written
};

// The grid control behind a window (its first receiver), null for other windows.
CSpreadSheetControl* SpreadSheetControlOf(HWND hWnd);
