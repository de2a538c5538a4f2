// The spreadsheet control's cells and their addressing, its dispatch interface and its saved state.
#include "platform/grid/SpreadSheetControl.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace {

// Holds the cells of a grid, creating them only when something is written, and exposes them
// through dispatch ids. Column and row numbers pass through NormalCol, NormalRow, IsCol and IsRow;
// FindCell then looks a cell up without creating it, while MakeCell creates it. Formats are stored
// for the sheet, columns, rows and cells, and Effective merges them on reading. Most property
// calls act on the position that earlier puts of column, row and block mode have set, so the
// address has to come first. LoadState replays saved text through the same property puts.
CWnd* MakeSpreadSheetControl() { return new CSpreadSheetControl; }
// Constructing this static object registers the factory under the class id, so it happens as the
// program's statics are initialised.
CControlClassRegistration spreadSheetClass(SPREADSHEET_CLASSID, &MakeSpreadSheetControl);

// Returns a reference into args, which is valid only as long as the vector is left unchanged.
const VARIANT& Arg(const std::vector<VARIANT>& args, size_t index, DISPID id)
{
    if (index >= args.size())
        ThrowBadParamCount(id);
    return args[index];
}

void Want(const std::vector<VARIANT>& args, size_t count, DISPID id)
{
    if (args.size() != count)
        ThrowBadParamCount(id);
}

LONG ClampCount(LONG count, LONG ceiling) { return std::clamp<LONG>(count, 0, ceiling); }

// The level a write of the addressed range reaches.
enum class Level { Cells, Rows, Cols, Sheet };

} // namespace

// The dynamic_cast gives null for a window of another class.
CSpreadSheetControl* SpreadSheetControlOf(HWND hWnd)
{
    return dynamic_cast<CSpreadSheetControl*>(CControlWindow::FromHandle(hWnd));
}

CSpreadSheetControl::CSpreadSheetControl()
{
    // One entry more than there are columns or rows: index 0 is the heading's line, so data
    // numbers, which count from 1, index the tables directly.
    m_colLines.resize((size_t)m_cols + 1);
    m_rowLines.resize((size_t)m_rows + 1);
}

CSpreadSheetControl::~CSpreadSheetControl() = default;

// ---- Addressing ------------------------------------------------------------------------------------

LONG CSpreadSheetControl::NormalRow(LONG row) const
{
    if (m_headerRows >= 2)
        return row == 0 ? kSpreadHeader2 : row;
    return row == kSpreadHeader1 ? 0 : row;
}

LONG CSpreadSheetControl::NormalCol(LONG col) const
{
    if (m_headerCols >= 2)
        return col == 0 ? kSpreadHeader2 : col;
    return col == kSpreadHeader1 ? 0 : col;
}

// Accepts data rows 1 to m_rows and the headings that the current heading count provides. The -1
// that stands for every row is no row itself, so callers handle it beforehand.
bool CSpreadSheetControl::IsRow(LONG row) const
{
    row = NormalRow(row);
    if (row >= 1)
        return row <= m_rows;
    if (m_headerRows >= 2)
        return row == kSpreadHeader1 || row == kSpreadHeader2;
    return row == 0;
}

bool CSpreadSheetControl::IsCol(LONG col) const
{
    col = NormalCol(col);
    if (col >= 1)
        return col <= m_cols;
    if (m_headerCols >= 2)
        return col == kSpreadHeader1 || col == kSpreadHeader2;
    return col == 0;
}

// Null means either outside the grid or never written; callers that need to tell the two apart ask
// IsCol and IsRow. Data cells are in m_data, heading cells in the m_headings map.
const CSpreadSheetControl::Cell* CSpreadSheetControl::FindCell(LONG col, LONG row) const
{
    if (!IsCol(col) || !IsRow(row))
        return nullptr;
    col = NormalCol(col);
    row = NormalRow(row);
    if (col >= 1 && row >= 1) {
        if ((size_t)row > m_data.size() || m_data[(size_t)row - 1].empty())
            return nullptr;
        const std::vector<Cell>& cells = m_data[(size_t)row - 1];
        // A row may be stored shorter than m_cols, because SetCols does not lengthen rows when the
        // grid widens.
        return (size_t)col <= cells.size() ? &cells[(size_t)col - 1] : nullptr;
    }
    auto it = m_headings.find({col, row});
    return it == m_headings.end() ? nullptr : &it->second;
}

// Null only for a position outside the grid. Lengthening a row can move its cells, so a pointer
// taken earlier must not be kept across this call.
CSpreadSheetControl::Cell* CSpreadSheetControl::MakeCell(LONG col, LONG row)
{
    if (!IsCol(col) || !IsRow(row))
        return nullptr;
    col = NormalCol(col);
    row = NormalRow(row);
    if (col >= 1 && row >= 1) {
        if ((size_t)row > m_data.size())
            m_data.resize((size_t)row);
        // Rows before this one stay empty vectors; the addressed row is allocated at full width
        // once, so that filling it cell by cell does not reallocate each time.
        std::vector<Cell>& cells = m_data[(size_t)row - 1];
        if (cells.size() < (size_t)m_cols)
            cells.resize((size_t)m_cols);
        return &cells[(size_t)col - 1];
    }
    return &m_headings[{col, row}];
}

// Merges the levels from general to specific: sheet, column, row, cell. A later level overrides
// only the fields whose bits it has set, so with a text colour on column 2 and a background on row
// 5, cell (2, 5) shows both; if both set the text colour, the row's wins.
CSpreadSheetControl::Format CSpreadSheetControl::Effective(LONG col, LONG row) const
{
    Format result = m_sheet;
    auto take = [&result](const Format& level) {
        if (level.set & Format::kType) result.type = level.type;
        if (level.set & Format::kHAlign) result.hAlign = level.hAlign;
        if (level.set & Format::kVAlign) result.vAlign = level.vAlign;
        if (level.set & Format::kDecimals) result.decimals = level.decimals;
        if (level.set & Format::kMin) result.min = level.min;
        if (level.set & Format::kMax) result.max = level.max;
        if (level.set & Format::kFore) result.fore = level.fore;
        if (level.set & Format::kBack) result.back = level.back;
        if (level.set & Format::kLock) result.locked = level.locked;
        if (level.set & Format::kItems) result.items = level.items;
        result.set |= level.set;
    };
    // Positions such as -1 have no entry in the line tables and are skipped, so reading with
    // column -1 and row 3 gives the sheet's format with row 3's on top.
    const LONG c = NormalCol(col), r = NormalRow(row);
    if (c >= 0 && (size_t)c < m_colLines.size())
        take(m_colLines[(size_t)c].format);
    if (r >= 0 && (size_t)r < m_rowLines.size())
        take(m_rowLines[(size_t)r].format);
    if (const Cell* cell = FindCell(col, row); cell && cell->format)
        take(*cell->format);
    return result;
}

// Outside block mode the second corner is ignored, though it keeps its value.
CSpreadSheetControl::Range CSpreadSheetControl::Target() const
{
    if (!m_blockMode)
        return Range{m_col, m_row, m_col, m_row};
    // The corners may come in either order. Sorting can move a -1 to the other end (3 and -1
    // become -1 and 3), which is why users of a range test both ends for it.
    return Range{std::min(m_col, m_col2), std::min(m_row, m_row2), std::max(m_col, m_col2), std::max(m_row, m_row2)};
}

// Calls apply(cell) for every cell of the range inside the grid; -1 stands for every data row or column.
template <class Apply>
void CSpreadSheetControl::ForEachCell(const Range& range, Apply apply)
{
    // A -1 at either end selects 1 to m_cols, or 1 to m_rows, so headings are left out unless they
    // are addressed explicitly.
    const bool allCols = range.col == -1 || range.col2 == -1;
    const bool allRows = range.row == -1 || range.row2 == -1;
    const LONG col1 = allCols ? 1 : std::max<LONG>(range.col, allCols ? 1 : range.col);
    const LONG col2 = allCols ? m_cols : range.col2;
    const LONG row1 = allRows ? 1 : range.row;
    const LONG row2 = allRows ? m_rows : range.row2;
    for (LONG row = row1; row <= row2; ++row) {
        if (!IsRow(row))
            continue;
        for (LONG col = col1; col <= col2; ++col) {
            // MakeCell allocates, so applying something to a range stores every cell in it, even
            // those that were empty.
            if (Cell* cell = IsCol(col) ? MakeCell(col, row) : nullptr)
                apply(*cell);
        }
    }
}

// Calls apply(format) for each level the range reaches: the cells, whole rows (column -1), whole columns
// (row -1) or the sheet.
template <class Apply>
void CSpreadSheetControl::ForEachFormat(const Range& range, Apply apply)
{
    // Whole rows, whole columns and the sheet each take a single Format instead of one per cell.
    // That keeps such writes cheap, and the format also holds for cells that are not stored yet.
    const bool allCols = range.col == -1 || range.col2 == -1;
    const bool allRows = range.row == -1 || range.row2 == -1;
    if (allCols && allRows) {
        apply(m_sheet);
    } else if (allCols) {
        // The test for >= 0 keeps headings that normalise to a negative number from being used as
        // an index into the line table.
        for (LONG row = range.row; row <= range.row2; ++row)
            if (IsRow(row) && NormalRow(row) >= 0)
                apply(m_rowLines[(size_t)NormalRow(row)].format);
    } else if (allRows) {
        for (LONG col = range.col; col <= range.col2; ++col)
            if (IsCol(col) && NormalCol(col) >= 0)
                apply(m_colLines[(size_t)NormalCol(col)].format);
    } else {
        ForEachCell(range, [&apply](Cell& cell) {
            // A cell gets a Format of its own only when it is first formatted; until then it
            // follows the levels above it.
            if (!cell.format)
                cell.format = std::make_unique<Format>();
            apply(*cell.format);
        });
    }
}

// ---- Cells -----------------------------------------------------------------------------------------

CString CSpreadSheetControl::CellText(LONG col, LONG row) const
{
    const Cell* cell = FindCell(col, row);
    return cell ? cell->text : CString();
}

LONG CSpreadSheetControl::CellKind(LONG col, LONG row) const { return Effective(col, row).type; }
BOOL CSpreadSheetControl::CellLocked(LONG col, LONG row) const { return Effective(col, row).locked; }
COLORREF CSpreadSheetControl::CellForeColor(LONG col, LONG row) const { return Effective(col, row).fore; }
COLORREF CSpreadSheetControl::CellBackColor(LONG col, LONG row) const { return Effective(col, row).back; }

int CSpreadSheetControl::CellBorders(LONG col, LONG row) const
{
    const Cell* cell = FindCell(col, row);
    return cell ? cell->borders : 0;
}

// The items may come from any level, so a list set once on a column serves all its cells. No list
// gives an empty vector.
std::vector<CString> CSpreadSheetControl::CellItems(LONG col, LONG row) const
{
    Format format = Effective(col, row);
    return format.items ? *format.items : std::vector<CString>();
}

int CSpreadSheetControl::CellComboIndex(LONG col, LONG row) const
{
    const Cell* cell = FindCell(col, row);
    return cell ? cell->comboIndex : -1;
}

// Finds the entry with the size and hidden flag of a column (col true) or a row. The two extra
// headings have tables of their own, indexed by the distance from kSpreadHeader1; null means there
// is no such line.
const CSpreadSheetControl::Line* CSpreadSheetControl::LineOf(bool col, LONG index) const
{
    const LONG normal = col ? NormalCol(index) : NormalRow(index);
    const std::vector<Line>& lines = col ? m_colLines : m_rowLines;
    if (normal >= 0)
        return (size_t)normal < lines.size() ? &lines[(size_t)normal] : nullptr;
    if ((col ? m_headerCols : m_headerRows) >= 2 && (normal == kSpreadHeader1 || normal == kSpreadHeader2))
        return &(col ? m_headColLines : m_headRowLines)[normal - kSpreadHeader1];
    return nullptr;
}

CSpreadSheetControl::Line* CSpreadSheetControl::LineOf(bool col, LONG index)
{
    // Reuses the const lookup; dropping const is allowed here because this overload runs on a
    // non-const object.
    return const_cast<Line*>(std::as_const(*this).LineOf(col, index));
}

BOOL CSpreadSheetControl::ColHidden(LONG col) const
{
    const Line* line = LineOf(true, col);
    return line && line->hidden;
}

BOOL CSpreadSheetControl::RowHidden(LONG row) const
{
    const Line* line = LineOf(false, row);
    return line && line->hidden;
}

// Emptying a cell that was never stored creates nothing, and a position outside the grid is
// ignored.
void CSpreadSheetControl::SetText(LONG col, LONG row, const CString& text)
{
    const Cell* existing = FindCell(col, row);
    if (!existing && text.IsEmpty())
        return;
    if (Cell* cell = MakeCell(col, row))
        cell->text = text;
}

// A text that is not empty is stored in each cell of the range, creating those that are missing.
// Texts have no row or column level as formats do, so a -1 really does fill the whole row or
// column.
void CSpreadSheetControl::SetTextInRange(const Range& range, const CString& text)
{
    if (text.IsEmpty()) {
        // Emptying needs no new cells.
        const bool allCols = range.col == -1 || range.col2 == -1;
        const bool allRows = range.row == -1 || range.row2 == -1;
        for (LONG row = allRows ? 1 : range.row; row <= (allRows ? m_rows : range.row2); ++row)
            for (LONG col = allCols ? 1 : range.col; col <= (allCols ? m_cols : range.col2); ++col)
                if (const Cell* cell = FindCell(col, row); cell && !cell->text.IsEmpty())
                    const_cast<Cell*>(cell)->text.Empty();
        return;
    }
    ForEachCell(range, [&text](Cell& cell) { cell.text = text; });
}

// Visits only cells that are stored already. With dataOnly the formats and borders stay; otherwise
// the cell falls back to the formats of its row, column and the sheet, which are not touched here.
void CSpreadSheetControl::ClearRange(const Range& range, bool dataOnly)
{
    const bool allCols = range.col == -1 || range.col2 == -1;
    const bool allRows = range.row == -1 || range.row2 == -1;
    for (LONG row = allRows ? 1 : range.row; row <= (allRows ? m_rows : range.row2); ++row) {
        for (LONG col = allCols ? 1 : range.col; col <= (allCols ? m_cols : range.col2); ++col) {
            Cell* cell = const_cast<Cell*>(FindCell(col, row));
            if (!cell)
                continue;
            cell->text.Empty();
            // The chosen item belongs to the data, so it goes together with the text.
            cell->comboIndex = -1;
            if (!dataOnly) {
                cell->format.reset();
                cell->borders = 0;
            }
        }
    }
}

// Shrinking drops the cells, headings and line settings beyond the new edge, and widening again
// does not bring them back.
void CSpreadSheetControl::SetCols(LONG count)
{
    m_cols = ClampCount(count, kMaxSpreadCols);
    m_colLines.resize((size_t)m_cols + 1);
    // Only longer rows are cut; shorter ones are left for MakeCell to lengthen when they are
    // written.
    for (std::vector<Cell>& cells : m_data)
        if (cells.size() > (size_t)m_cols)
            cells.resize((size_t)m_cols);
    // Only keys beyond the last column go, so row headings, with their column of 0 or less, stay.
    for (auto it = m_headings.begin(); it != m_headings.end();)
        it = it->first.first > m_cols ? m_headings.erase(it) : std::next(it);
    Invalidate(FALSE);
}

void CSpreadSheetControl::SetRows(LONG count)
{
    m_rows = ClampCount(count, kMaxSpreadRows);
    m_rowLines.resize((size_t)m_rows + 1);
    // m_data may hold fewer rows than the grid has, so it is only ever shortened here.
    if (m_data.size() > (size_t)m_rows)
        m_data.resize((size_t)m_rows);
    for (auto it = m_headings.begin(); it != m_headings.end();)
        it = it->first.second > m_rows ? m_headings.erase(it) : std::next(it);
    Invalidate(FALSE);
}

// The value differs from the text for combo boxes only: it is the index of the chosen item, or
// empty when none is chosen.
CString CSpreadSheetControl::CellValue(LONG col, LONG row) const
{
    if (Effective(col, row).type == kCellTypeComboBox) {
        int index = CellComboIndex(col, row);
        return index >= 0 ? CString(FormatString("%d", index).c_str()) : CString();
    }
    return CellText(col, row);
}

// The effective type decides how the value is stored, so the type has to be set before the value.
void CSpreadSheetControl::SetCellValue(LONG col, LONG row, const CString& value)
{
    switch (Effective(col, row).type) {
    case kCellTypeCheckBox:
        // A check box is kept as "1" or "0": "2.5" is stored as "1", and an empty value or one
        // that is not a number as "0".
        SetText(col, row, std::atof(value.GetString()) != 0.0 ? "1" : "0");
        break;
    case kCellTypeComboBox:
        // Empty means no choice, while text without a leading number reads as 0 and picks the
        // first item.
        SetComboIndex(col, row, value.IsEmpty() ? -1 : std::atoi(value.GetString()));
        break;
    default:
        SetText(col, row, value);
        break;
    }
}

// Keeps index and text in step: the text becomes that of the item. An index outside the list
// clears both, so the items must be in place before an index is set.
void CSpreadSheetControl::SetComboIndex(LONG col, LONG row, LONG index)
{
    std::vector<CString> items = CellItems(col, row);
    Cell* cell = MakeCell(col, row);
    if (!cell)
        return;
    if (index < 0 || (size_t)index >= items.size()) {
        cell->comboIndex = -1;
        cell->text.Empty();
        return;
    }
    cell->comboIndex = (short)index;
    cell->text = items[(size_t)index];
}

// Sizes are in characters, at 6 pixels each plus 4: the default of 8 gives 52 pixels for a data
// column, the default of 4 gives 28 for a heading.
int CSpreadSheetControl::ColWidthPixels(LONG col) const
{
    const Line* line = LineOf(true, col);
    // A negative number without a line is a heading the grid does not have, and takes no room.
    if (NormalCol(col) < 0 && !line)
        return 0;
    if (line && line->hidden)
        return 0;
    // A size of 0 means not set, so writing 0 brings the default back. The cap at 1000 also bounds
    // the conversion to int.
    double chars = line && line->size > 0.0 ? line->size : (NormalCol(col) <= 0 ? 4.0 : 8.0);
    return (int)std::lround(std::min(chars, 1000.0) * 6.0) + 4;
}

// Sizes are in points, converted at 96 dots per inch: the 12 points used by default give 16
// pixels.
int CSpreadSheetControl::RowHeightPixels(LONG row) const
{
    const Line* line = LineOf(false, row);
    if (line && line->hidden)
        return 0;
    // A row without a height of its own takes that of entry 0, the heading line, before falling
    // back to 12 points.
    double points = line && line->size > 0.0 ? line->size : (m_rowLines.empty() ? 0.0 : m_rowLines[0].size);
    if (points <= 0.0)
        points = 12.0;
    return (int)std::lround(std::min(points, 1000.0) * 96.0 / 72.0);
}

// ---- The dispatch interface ------------------------------------------------------------------------

void CSpreadSheetControl::Invoke(DISPID id, WORD flags, std::vector<VARIANT>& args, VARIANT& result)
{
    // The order matters when flags are combined: a call marked as both method and property get is
    // handled as a method.
    if (flags & DISPATCH_METHOD)
        Method(id, args, result);
    else if (flags & DISPATCH_PROPERTYPUT)
        PropertyPut(id, args);
    else if (flags & DISPATCH_PROPERTYGET)
        PropertyGet(id, args, result);
    else
        ThrowMemberNotFound(id, flags);
}

// Cell properties are read at m_col and m_row even in block mode, so a block is represented by its
// first corner as it was set, not as Target sorts it.
void CSpreadSheetControl::PropertyGet(DISPID id, std::vector<VARIANT>& args, VARIANT& result)
{
    // These three take an index as their argument; the others must come without any.
    const bool indexed = id == kSpreadColWidth || id == kSpreadRowHeight || id == kSpreadEventEnabled;
    Want(args, indexed ? 1 : 0, id);
    const Format format = Effective(m_col, m_row);
    const bool inside = IsCol(m_col) && IsRow(m_row);
    switch (id) {
    case kSpreadActiveCol: result = MakeVariantLong(m_activeCol); return;
    case kSpreadActiveRow: result = MakeVariantLong(m_activeRow); return;
    case kSpreadBlockMode: result = MakeVariantBool(m_blockMode); return;
    case kSpreadCellType: result = MakeVariantLong(format.type); return;
    case kSpreadCol: result = MakeVariantLong(m_col); return;
    case kSpreadCol2: result = MakeVariantLong(m_col2); return;
    case kSpreadRow: result = MakeVariantLong(m_row); return;
    case kSpreadRow2: result = MakeVariantLong(m_row2); return;
    case kSpreadColHidden: result = MakeVariantBool(ColHidden(m_col)); return;
    case kSpreadRowHidden: result = MakeVariantBool(RowHidden(m_row)); return;
    case kSpreadEditMode: result = MakeVariantBool(m_editing); return;
    case kSpreadLeftCol: result = MakeVariantLong(m_leftCol); return;
    case kSpreadTopRow: result = MakeVariantLong(m_topRow); return;
    // Outside the grid this reports unlocked, even if the sheet's format is locked.
    case kSpreadLock: result = MakeVariantBool(inside && format.locked); return;
    case kSpreadMaxCols: result = MakeVariantLong(m_cols); return;
    case kSpreadMaxRows: result = MakeVariantLong(m_rows); return;
    case kSpreadReDraw: result = MakeVariantBool(m_redraw); return;
    // Without a selection all four corners read -1, the same value that stands for every row or
    // column in a selection that does exist.
    case kSpreadSelBlockCol: result = MakeVariantLong(m_hasSelection ? m_selection.col : -1); return;
    case kSpreadSelBlockCol2: result = MakeVariantLong(m_hasSelection ? m_selection.col2 : -1); return;
    case kSpreadSelBlockRow: result = MakeVariantLong(m_hasSelection ? m_selection.row : -1); return;
    case kSpreadSelBlockRow2: result = MakeVariantLong(m_hasSelection ? m_selection.row2 : -1); return;
    case kSpreadComboIndex: result = MakeVariant((short)CellComboIndex(m_col, m_row)); return;
    case kSpreadHAlign: result = MakeVariantLong(format.hAlign); return;
    case kSpreadVAlign: result = MakeVariantLong(format.vAlign); return;
    case kSpreadValue: result = MakeVariant(CellValue(m_col, m_row)); return;
    case kSpreadText: result = MakeVariant(CellText(m_col, m_row)); return;
    case kSpreadForeColor: result = MakeVariantLong((LONG)format.fore); return;
    case kSpreadBackColor: result = MakeVariantLong((LONG)format.back); return;
    case kSpreadNumberMin: result = MakeVariant(format.min); return;
    case kSpreadNumberMax: result = MakeVariant(format.max); return;
    case kSpreadDecimals: result = MakeVariant(format.decimals); return;
    case kSpreadColWidth:
    case kSpreadRowHeight: {
        const Line* line = LineOf(id == kSpreadColWidth, VariantToLong(args[0]));
        result = MakeVariant(line ? line->size : 0.0);
        return;
    }
    case kSpreadEventEnabled: {
        auto it = m_eventSwitches.find(VariantToLong(args[0]));
        // An event that was never switched counts as enabled.
        result = MakeVariantLong(it == m_eventSwitches.end() ? 1 : it->second);
        return;
    }
    default:
        if (auto it = m_settings.find(id); it != m_settings.end()) {
            result = it->second;
            return;
        }
        // Properties that are accepted and stored but not yet written read as an empty VARIANT,
        // whereas an unknown id throws.
        if (id == kSpreadAutoCalc || id == kSpreadAutoClipboard || id == kSpreadComboList ||
            id == kSpreadMaxTextColWidth || id == kSpreadMaxTextRowHeight) {
            result = VARIANT();
            return;
        }
        ThrowMemberNotFound(id, DISPATCH_PROPERTYGET);
    }
}

// Writes one property. Text, value, combo index, format and hidden puts act on the range that
// Target gives; widths and heights carry their own index and ignore it.
void CSpreadSheetControl::PropertyPut(DISPID id, std::vector<VARIANT>& args)
{
    const bool indexed = id == kSpreadColWidth || id == kSpreadRowHeight || id == kSpreadEventEnabled;
    Want(args, indexed ? 2 : 1, id);
    // The value comes last; for the indexed properties args[0] is the index.
    const VARIANT& value = args.back();
    const Range range = Target();
    // Sets the bit along with the field, since Effective ignores a field whose bit is missing.
    auto setFormat = [&](uint16_t bit, auto assign) {
        ForEachFormat(range, [&](Format& format) {
            format.set |= bit;
            assign(format);
        });
        // With redraw off, a run of text, value and format puts asks for no repaint; turning
        // redraw on again invalidates once for all of them.
        if (m_redraw)
            Invalidate(FALSE);
    };
    switch (id) {
    case kSpreadBlockMode: m_blockMode = VariantToBool(value); return;
    case kSpreadCol: m_col = VariantToLong(value); return;
    case kSpreadCol2: m_col2 = VariantToLong(value); return;
    case kSpreadRow: m_row = VariantToLong(value); return;
    case kSpreadRow2: m_row2 = VariantToLong(value); return;
    case kSpreadMaxCols: SetCols(VariantToLong(value)); return;
    case kSpreadMaxRows: SetRows(VariantToLong(value)); return;
    case kSpreadLeftCol: m_leftCol = VariantToLong(value); Invalidate(FALSE); return;
    case kSpreadTopRow: m_topRow = VariantToLong(value); Invalidate(FALSE); return;
    case kSpreadReDraw:
        m_redraw = VariantToBool(value);
        if (m_redraw)
            Invalidate(FALSE);
        return;
    case kSpreadColHidden:
    case kSpreadRowHidden: {
        const bool hidden = VariantToBool(value);
        const bool cols = id == kSpreadColHidden;
        const LONG first = cols ? range.col : range.row, last = cols ? range.col2 : range.row2;
        // Only one axis of the range counts here: hiding columns pays no attention to the rows
        // addressed.
        for (LONG index = first; index <= last; ++index)
            if (Line* line = (cols ? IsCol(index) : IsRow(index)) ? LineOf(cols, index) : nullptr)
                line->hidden = hidden;
        Invalidate(FALSE);
        return;
    }
    case kSpreadText: {
        const CString text = VariantToString(value);
        // A -1 addresses a whole row or column outside block mode too, and SetText handles single
        // cells only.
        if (m_blockMode || m_col == -1 || m_row == -1)
            SetTextInRange(range, text);
        else
            SetText(m_col, m_row, text);
        if (m_redraw)
            Invalidate(FALSE);
        return;
    }
    case kSpreadValue: {
        const CString text = VariantToString(value);
        // Written cell by cell, because each cell's type decides how the value is stored. An
        // address of -1 writes nothing, unlike for the text.
        for (LONG row = range.row; row <= range.row2 && range.row != -1; ++row)
            for (LONG col = range.col; col <= range.col2 && range.col != -1; ++col)
                SetCellValue(col, row, text);
        if (m_redraw)
            Invalidate(FALSE);
        return;
    }
    case kSpreadComboIndex: {
        const LONG index = VariantToLong(value);
        for (LONG row = range.row; row <= range.row2 && range.row != -1; ++row)
            for (LONG col = range.col; col <= range.col2 && range.col != -1; ++col)
                SetComboIndex(col, row, index);
        return;
    }
    case kSpreadCellType: setFormat(Format::kType, [v = VariantToLong(value)](Format& f) { f.type = v; }); return;
    case kSpreadHAlign: setFormat(Format::kHAlign, [v = VariantToLong(value)](Format& f) { f.hAlign = v; }); return;
    case kSpreadVAlign: setFormat(Format::kVAlign, [v = VariantToLong(value)](Format& f) { f.vAlign = v; }); return;
    case kSpreadDecimals:
        // Clamped before it is narrowed, so a large LONG cannot wrap round in the short.
        setFormat(Format::kDecimals, [v = (short)std::clamp<LONG>(VariantToLong(value), 0, 15)](Format& f) { f.decimals = v; });
        return;
    case kSpreadNumberMin: setFormat(Format::kMin, [v = VariantToDouble(value)](Format& f) { f.min = v; }); return;
    case kSpreadNumberMax: setFormat(Format::kMax, [v = VariantToDouble(value)](Format& f) { f.max = v; }); return;
    case kSpreadForeColor: setFormat(Format::kFore, [v = (COLORREF)VariantToLong(value)](Format& f) { f.fore = v; }); return;
    case kSpreadBackColor: setFormat(Format::kBack, [v = (COLORREF)VariantToLong(value)](Format& f) { f.back = v; }); return;
    case kSpreadLock: setFormat(Format::kLock, [v = VariantToBool(value)](Format& f) { f.locked = v != FALSE; }); return;
    case kSpreadColWidth:
    case kSpreadRowHeight: {
        const bool cols = id == kSpreadColWidth;
        const LONG index = VariantToLong(args[0]);
        const double size = std::clamp(VariantToDouble(value), 0.0, 1000.0);
        // An index of -1 sizes every line, headings included.
        if (index == -1) {
            for (Line& line : cols ? m_colLines : m_rowLines)
                line.size = size;
            for (Line& line : cols ? m_headColLines : m_headRowLines)
                line.size = size;
        } else if (Line* line = (cols ? IsCol(index) : IsRow(index)) ? LineOf(cols, index) : nullptr) {
            line->size = size;
        }
        Invalidate(FALSE);
        return;
    }
    case kSpreadEventEnabled: m_eventSwitches[VariantToLong(args[0])] = VariantToLong(value); return;
    case kSpreadComboList:
        // The direction and shape cells of the area grid: writing an empty text turns the addressed
        // cell between "0" and "1", as a click on a two-state cell does, with its change event.
        if (VariantToString(value).IsEmpty() && IsCol(m_col) && IsRow(m_row) && m_col >= 1 && m_row >= 1) {
            // Any text other than "0" turns into "0", so a cell still empty becomes "0" on the
            // first write and "1" on the second.
            SetText(m_col, m_row, CellText(m_col, m_row) == "0" ? "1" : "0");
            // Fired after the text is stored, so a handler that reads the cell sees the new state.
            if (m_hWnd && ChangeEventsOn())
                Fire(kSpreadEventChange, {MakeVariantLong(m_col), MakeVariantLong(m_row)});
            Invalidate(FALSE);
            return;
        }
        m_settings[id] = value;
        return;
    case kSpreadAutoCalc:
    case kSpreadAutoClipboard:
    case kSpreadMaxTextColWidth:
    case kSpreadMaxTextRowHeight:
        m_settings[id] = value;
        return;
    default: ThrowMemberNotFound(id, DISPATCH_PROPERTYPUT);
    }
}

namespace {

// The control's own clipboard: one block of texts, shared by every grid of the process.
std::vector<std::vector<CString>>& GridClipboard()
{
    // A function's static is created on first use and lives until the process ends, so a block can
    // be pasted after the grid it came from is gone.
    static std::vector<std::vector<CString>> block;
    return block;
}

} // namespace

// The methods take their addresses as arguments and leave m_col, m_row and block mode alone. Each
// checks its argument count first, so a wrong call throws before it changes anything.
void CSpreadSheetControl::Method(DISPID id, std::vector<VARIANT>& args, VARIANT& result)
{
    auto block = [&](size_t first) {
        Range range{VariantToLong(Arg(args, first, id)), VariantToLong(Arg(args, first + 1, id)),
                    VariantToLong(Arg(args, first + 2, id)), VariantToLong(Arg(args, first + 3, id))};
        // Reversed corners are swapped, but not when one is -1, which is a marker and not a
        // position.
        if (range.col != -1 && range.col2 != -1 && range.col > range.col2)
            std::swap(range.col, range.col2);
        if (range.row != -1 && range.row2 != -1 && range.row > range.row2)
            std::swap(range.row, range.row2);
        return range;
    };
    // The selection, or the active cell when nothing is selected.
    auto selection = [this]() {
        return m_hasSelection ? m_selection : Range{m_activeCol, m_activeRow, m_activeCol, m_activeRow};
    };
    switch (id) {
    case kSpreadSetActiveCell: {
        Want(args, 2, id);
        const LONG col = VariantToLong(args[0]), row = VariantToLong(args[1]);
        // An address with either part outside the grid is ignored as a whole, so the active cell
        // never ends up half moved; -1 is accepted for either part.
        if ((col == -1 || IsCol(col)) && (row == -1 || IsRow(row))) {
            m_activeCol = col;
            m_activeRow = row;
            Invalidate(FALSE);
        }
        return;
    }
    case kSpreadSetCellBorder: {
        Want(args, 7, id);
        const Range range = block(0);
        const int index = (int)VariantToLong(args[4]);
        const COLORREF color = (COLORREF)VariantToLong(args[5]);
        const LONG style = VariantToLong(args[6]);
        // Index 0 means all four sides; otherwise the low four bits name the sides, so one call
        // can set several.
        const uint8_t bits = (uint8_t)(index == 0 ? (kBorderLeft | kBorderRight | kBorderTop | kBorderBottom) : (index & 15));
        ForEachCell(range, [&](Cell& cell) {
            if (style == kBorderStyleNone) {
                // Only the named sides are removed, the others keep their line.
                cell.borders &= (uint8_t)~bits;
            } else {
                cell.borders |= bits;
                // A cell has a single border colour, so this recolours sides drawn by earlier
                // calls as well.
                cell.borderColor = color;
            }
        });
        Invalidate(FALSE);
        return;
    }
    case kSpreadSetSelection: {
        Want(args, 4, id);
        m_selection = block(0);
        m_hasSelection = true;
        Invalidate(FALSE);
        return;
    }
    case kSpreadClearRange: {
        Want(args, 5, id);
        ClearRange(block(0), !VariantToBool(args[4]) ? false : true);
        Invalidate(FALSE);
        return;
    }
    case kSpreadGetText: {
        Want(args, 3, id);
        const LONG col = VariantToLong(args[0]), row = VariantToLong(args[1]);
        const bool inside = IsCol(col) && IsRow(row);
        // The text goes back through the third argument, while the result tells whether the cell
        // exists. Outside the grid the text is empty and the result false.
        VariantWriteBack(args[2], MakeVariant(CellText(col, row)));
        result = MakeVariantBool(inside);
        return;
    }
    case kSpreadSetText: {
        Want(args, 3, id);
        const LONG col = VariantToLong(args[0]), row = VariantToLong(args[1]);
        const CString text = VariantToString(args[2]);
        if (col == -1 || row == -1)
            SetTextInRange(Range{col, row, col, row}, text);
        else
            SetText(col, row, text);
        Invalidate(FALSE);
        return;
    }
    // Both fill the grid's clipboard with the texts of the selection, replacing what it held;
    // formats and borders are not copied.
    case kSpreadClipboardCopy:
    case kSpreadClipboardCut: {
        Want(args, 0, id);
        const Range range = selection();
        std::vector<std::vector<CString>> copied;
        const LONG col1 = range.col == -1 ? 1 : range.col, col2 = range.col == -1 ? m_cols : range.col2;
        const LONG row1 = range.row == -1 ? 1 : range.row, row2 = range.row == -1 ? m_rows : range.row2;
        for (LONG row = row1; row <= row2; ++row) {
            copied.emplace_back();
            for (LONG col = col1; col <= col2; ++col) {
                // The text is read before the cut empties the cell. A locked cell is copied but
                // keeps its text.
                copied.back().push_back(CellText(col, row));
                if (id == kSpreadClipboardCut && IsCol(col) && IsRow(row) && !CellLocked(col, row))
                    SetText(col, row, CString());
            }
        }
        GridClipboard() = std::move(copied);
        Invalidate(FALSE);
        return;
    }
    case kSpreadClipboardPaste: {
        Want(args, 0, id);
        const Range range = selection();
        // The selection gives only the top-left corner and the clipboard the extent: a block of 2
        // rows and 3 columns pasted at column 4, row 2 fills columns 4 to 6 of rows 2 and 3.
        const LONG col0 = range.col == -1 ? 1 : range.col, row0 = range.row == -1 ? 1 : range.row;
        const std::vector<std::vector<CString>> block = GridClipboard();
        for (size_t r = 0; r < block.size(); ++r)
            for (size_t c = 0; c < block[r].size(); ++c) {
                const LONG col = col0 + (LONG)c, row = row0 + (LONG)r;
                // Targets outside the data area and locked cells are passed over one by one, and
                // the rest of the block still lands in its place.
                if (col >= 1 && row >= 1 && IsCol(col) && IsRow(row) && !CellLocked(col, row))
                    SetText(col, row, block[r][c]);
            }
        Invalidate(FALSE);
        return;
    }
    case kSpreadRefresh:
        Want(args, 0, id);
        Invalidate(FALSE);
        return;
    default: ThrowMemberNotFound(id, DISPATCH_METHOD);
    }
}

// ---- Saved state -----------------------------------------------------------------------------------

namespace {

// Splits at the separators; the second byte of a two-byte character is never one ("－" ends in '|').
std::vector<CString> Split(const CString& text, const char* separators)
{
    // There is always one part more than there are separators: "a||b" gives "a", "" and "b", and
    // an empty text gives one empty part.
    std::vector<CString> parts;
    CString part;
    for (int i = 0; i < text.GetLength(); ++i) {
        if (IsDBCSLeadByte((BYTE)text[i]) && i + 1 < text.GetLength()) {
            part += text[i];
            part += text[++i];
        } else if (std::strchr(separators, text[i])) {
            parts.push_back(part);
            part.Empty();
        } else {
            part += text[i];
        }
    }
    parts.push_back(part);
    return parts;
}

} // namespace

// Reads entries such as "cols=5", "col.3.width=12" or "cell.3.2.text=abc", separated by semicolons
// or line ends. They are applied in order, and positions outside the grid are dropped, so the
// counts must come before the entries that rely on them. Entries with an unknown key or property
// change nothing.
void CSpreadSheetControl::LoadState(const CString& state)
{
    for (CString entry : Split(state, ";\n")) {
        entry.Trim();
        // Only the first '=' separates, so a value may contain others; an entry without a key is
        // skipped.
        const int equals = entry.Find('=');
        if (equals <= 0)
            continue;
        const CString key = entry.Left(equals).Trim();
        const CString value = entry.Mid(equals + 1);
        const LONG number = std::atol(value.GetString());
        if (key == "cols") { SetCols(number); continue; }
        if (key == "rows") { SetRows(number); continue; }
        // The heading count decides what 0 and the heading constants refer to, so it too has to
        // come before entries for headings.
        if (key == "headrows") { m_headerRows = number >= 2 ? 2 : 1; continue; }
        if (key == "headcols") { m_headerCols = number >= 2 ? 2 : 1; continue; }
        std::vector<CString> parts = Split(key, ".");
        // The part that is not named stays -1: "col.3.fore" then addresses all of column 3, and
        // "col.-1.fore" the sheet.
        LONG col = -1, row = -1;
        CString property;
        if (parts.size() == 3 && parts[0] == "col") {
            col = std::atol(parts[1].GetString());
            property = parts[2];
        } else if (parts.size() == 3 && parts[0] == "row") {
            row = std::atol(parts[1].GetString());
            property = parts[2];
        } else if (parts.size() == 4 && parts[0] == "cell") {
            col = std::atol(parts[1].GetString());
            row = std::atol(parts[2].GetString());
            property = parts[3];
        } else {
            continue;
        }
        // The entry is written as the dispatch interface writes it, on that cell, row or column.
        const bool wasBlock = m_blockMode;
        // The address is the control's own state, so it is put back after the entry and loading
        // does not shift what the next property call acts on.
        const LONG savedCol = m_col, savedRow = m_row;
        m_blockMode = false;
        m_col = col;
        m_row = row;
        std::vector<VARIANT> args;
        struct Named {
            const char* name;
            DISPID id;
            bool text;
        };
        static const Named named[] = {
            {"type", kSpreadCellType, false},   {"decimals", kSpreadDecimals, false}, {"min", kSpreadNumberMin, false},
            {"max", kSpreadNumberMax, false},   {"lock", kSpreadLock, false},          {"halign", kSpreadHAlign, false},
            {"valign", kSpreadVAlign, false},   {"fore", kSpreadForeColor, false},     {"back", kSpreadBackColor, false},
            {"text", kSpreadText, true},        {"hidden", parts[0] == "row" ? kSpreadRowHidden : kSpreadColHidden, false},
        };
        for (const Named& each : named) {
            if (property != each.name)
                continue;
            // Everything but text passes through atof, so a value that is not a number is written
            // as 0.
            args.push_back(each.text ? MakeVariant(value) : MakeVariant(std::atof(value.GetString())));
            PropertyPut(each.id, args);
        }
        if (property == "items") {
            // One list is shared by every format it is applied to; being const, it cannot be
            // changed through any of them.
            auto items = std::make_shared<const std::vector<CString>>(Split(value, "|"));
            ForEachFormat(Range{col, row, col, row}, [&items](Format& format) {
                format.set |= Format::kItems;
                format.items = items;
            });
        } else if (property == "width" || property == "height") {
            // These two properties take the line's index as an argument instead of the current
            // address.
            args = {MakeVariantLong(property == "width" ? col : row), MakeVariant(std::atof(value.GetString()))};
            PropertyPut(property == "width" ? kSpreadColWidth : kSpreadRowHeight, args);
        }
        m_blockMode = wasBlock;
        m_col = savedCol;
        m_row = savedRow;
    }
}

BOOL CSpreadSheetControl::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    // The dialog codes ask a surrounding dialog to leave the arrow keys and typed characters to
    // the grid.
    return HandleActiveXControlMessage(*this, m_hWnd, message, wParam, lParam, DLGC_WANTARROWS | DLGC_WANTCHARS, result);
}
