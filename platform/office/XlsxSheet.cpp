// A worksheet's cells: read out of <sheetData> into rows, edited, and written back as text in place of a
// marker left in the document; the merged ranges the same way in place of <mergeCells>.
#include "platform/office/XlsxSheet.h"

#include <libxml/parser.h>

#include <charconv>
#include <cmath>
#include <iterator>
#include <set>

namespace {

// Keeps a worksheet's cells and merged ranges outside the XML tree while they are edited. Load,
// run by the constructor, takes them out of the tree and leaves a comment as a marker in each
// place; the edits then work on m_rows and m_merges, and Write prints the tree and puts the
// current cells and ranges where the markers stand. Ranges given to an edit pass through
// NormalRange first, since the comparisons and the map walks need ordered corners. m_cellRoom
// holds how many cells may still be added.
constexpr const char* kCellsMarker = "zelva-sheet-cells";
constexpr const char* kMergesMarker = "zelva-merged-ranges";

[[noreturn]] void Refuse(const std::string& reason)
{
    throw CWorkbookException(reason);
}

// At most eight characters keep the value within a 32-bit long. The row is set only on success.
bool ParseRowNumber(const std::string& text, int& row)
{
    if (text.empty() || text.size() > 8)
        return false;
    long value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + (c - '0');
    }
    if (value < 1 || value > WorkbookCeilings::kMaxRows)
        return false;
    row = (int)value;
    return true;
}

// Both corners belong to a range: A1:B2 and B2:C3 share B2 and so intersect. The corners must be
// ordered.
bool Intersects(const CellRange& a, const CellRange& b)
{
    return a.col1 <= b.col2 && b.col1 <= a.col2 && a.row1 <= b.row2 && b.row1 <= a.row2;
}
// Equal ranges count as contained, so a paste exactly over a merged range replaces it.
bool Contains(const CellRange& outer, const CellRange& inner)
{
    return inner.col1 >= outer.col1 && inner.col2 <= outer.col2 && inner.row1 >= outer.row1 && inner.row2 <= outer.row2;
}

std::string RangeName(const CellRange& r)
{
    const std::string first = CellName(r.col1, r.row1);
    return r.col1 == r.col2 && r.row1 == r.row2 ? first : first + ":" + CellName(r.col2, r.row2);
}

// The elements that come before <mergeCells> in a worksheet.
bool PrecedesMergeCells(const xmlNode* node)
{
    // The children of a worksheet have a fixed order in the format. Load uses this list to place
    // the marker when there is no mergeCells; a name missing here would put it too early.
    for (const char* name : {"sheetPr", "dimension", "sheetViews", "sheetFormatPr", "cols", "sheetData",
                             "sheetCalcPr", "sheetProtection", "protectedRanges", "scenarios", "autoFilter",
                             "sortState", "dataConsolidate", "customSheetViews"}) {
        if (IsElement(node, name))
            return true;
    }
    return false;
}

} // namespace

// B5:A2 becomes A2:B5, so a width or height computed from the result is at least 1.
CellRange NormalRange(const CellRange& range)
{
    CellRange r{std::min(range.col1, range.col2), std::min(range.row1, range.row2),
                std::max(range.col1, range.col2), std::max(range.row1, range.row2)};
    if (r.col1 < 1 || r.row1 < 1 || r.col2 > WorkbookCeilings::kMaxColumns || r.row2 > WorkbookCeilings::kMaxRows)
        Refuse("a range outside the sheet");
    return r;
}

XlsxSheet::XlsxSheet(std::string name, std::string part, XmlDoc doc, size_t& cellRoom)
    : m_name(std::move(name)), m_part(std::move(part)), m_doc(std::move(doc)), m_cellRoom(cellRoom)
{
    Load();
}

void XlsxSheet::Load()
{
    xmlNode* root = xmlDocGetRootElement(m_doc.get());
    if (!IsElement(root, "worksheet"))
        Refuse("the part " + m_part + " is no worksheet");
    // The cells are written back as text, not as nodes, so the prefix has to be put before each
    // element name by hand.
    if (root->ns && root->ns->prefix)
        m_prefix = std::string(reinterpret_cast<const char*>(root->ns->prefix)) + ":";
    m_sheetData = FirstChild(root, "sheetData");
    if (!m_sheetData)
        Refuse("the worksheet " + m_part + " has no cells element");

    struct Shared {
        std::string formula;
        int col, row;
    };
    std::map<std::string, Shared> masters;
    struct Dependent {
        int col, row;
        std::string si;
    };
    // Cells that only point to a shared formula wait here until all rows are read, so its first
    // cell may also come after them.
    std::vector<Dependent> dependents;

    int lastRow = 0;
    for (xmlNode* rowNode = m_sheetData->children; rowNode; rowNode = rowNode->next) {
        if (!IsElement(rowNode, "row"))
            continue;
        // A row without a number follows the one before it; the second check below catches such a
        // row when it falls past the last one.
        int row = lastRow + 1;
        const std::string r = Attribute(rowNode, "r");
        if (!r.empty() && !ParseRowNumber(r, row))
            Refuse("a row number outside the sheet in " + m_part);
        if (row > WorkbookCeilings::kMaxRows)
            Refuse("a row outside the sheet in " + m_part);
        lastRow = row;
        XlsxRow& rowData = m_rows[row];
        for (const xmlAttr* attr = rowNode->properties; attr; attr = attr->next) {
            const std::string key = reinterpret_cast<const char*>(attr->name);
            // The number is written from the map's key. "spans" is an optional hint about the
            // columns in use, which an edit could make wrong, so it is dropped.
            if (key != "r" && key != "spans")
                rowData.attributes.emplace_back(key, Attribute(rowNode, key.c_str()));
        }
        int lastCol = 0;
        for (xmlNode* cellNode = rowNode->children; cellNode; cellNode = cellNode->next) {
            if (!IsElement(cellNode, "c"))
                continue;
            int col = lastCol + 1;
            const std::string ref = Attribute(cellNode, "r");
            if (!ref.empty()) {
                int refRow = 0;
                // D7 is refused in row 6; in row 7 it sets col to 4, and a next cell without a
                // name then gets 5.
                if (!ParseCellName(ref, col, refRow) || refRow != row)
                    Refuse("a cell reference that is not of its row in " + m_part);
            }
            if (col > WorkbookCeilings::kMaxColumns)
                Refuse("a column outside the sheet in " + m_part);
            lastCol = col;
            // Only a new column costs room; a cell given twice replaces the earlier one.
            if (!rowData.cells.count(col)) {
                if (m_cellRoom == 0)
                    Refuse("the workbook has more cells than the engine takes");
                --m_cellRoom;
            }
            XlsxCell cell;
            cell.style = Attribute(cellNode, "s");
            cell.type = Attribute(cellNode, "t");
            for (xmlNode* part = cellNode->children; part; part = part->next) {
                if (IsElement(part, "v")) {
                    cell.value = NodeText(part);
                } else if (IsElement(part, "is")) {
                    cell.inlineText = NodeText(part);
                } else if (IsElement(part, "f")) {
                    const std::string kind = Attribute(part, "t");
                    const std::string text = NodeText(part);
                    if (kind == "shared") {
                        const std::string si = Attribute(part, "si");
                        // The cell that holds the text becomes an ordinary formula, since sharing
                        // is not written back.
                        if (!text.empty()) {
                            masters[si] = {text, col, row};
                            cell.hasFormula = true;
                            cell.formula = text;
                        } else {
                            dependents.push_back({col, row, si});
                        }
                    } else {
                        cell.hasFormula = true;
                        cell.formula = text;
                        // An array formula keeps its kind and the range it fills, because Write
                        // puts both back on the element.
                        if (kind == "array") {
                            cell.formulaType = kind;
                            cell.formulaRef = Attribute(part, "ref");
                        }
                    }
                }
            }
            rowData.cells[col] = std::move(cell);
        }
    }
    // Each cell of a shared formula gets the formula of its first cell moved to where it stands.
    for (const Dependent& d : dependents) {
        auto master = masters.find(d.si);
        // Without a first cell to derive from, the cell keeps its stored value and gets no
        // formula.
        if (master == masters.end())
            continue;
        XlsxCell& cell = m_rows[d.row].cells[d.col];
        cell.hasFormula = true;
        // With "A2*B$1" in C2, the cell C5 is 3 rows and 0 columns away and gets "A5*B$1".
        cell.formula = MoveReferences(master->second.formula, d.row - master->second.row, d.col - master->second.col);
    }

    // The cells leave the document; a marker keeps their place.
    xmlNode* child = m_sheetData->children;
    // The next node is read before this one is freed. From here on the rows exist only in m_rows.
    while (child) {
        xmlNode* next = child->next;
        xmlUnlinkNode(child);
        xmlFreeNode(child);
        child = next;
    }
    xmlAddChild(m_sheetData, xmlNewDocComment(m_doc.get(), BAD_CAST kCellsMarker));

    // The merged ranges likewise, the marker where <mergeCells> stands or would stand.
    xmlNode* mergeCells = FirstChild(root, "mergeCells");
    for (xmlNode* m = mergeCells ? mergeCells->children : nullptr; m; m = m->next) {
        if (!IsElement(m, "mergeCell"))
            continue;
        CellRange range;
        if (!ParseRangeName(Attribute(m, "ref"), range.col1, range.row1, range.col2, range.row2))
            Refuse("a merged range that names no cells in " + m_part);
        // Ordered here once, so that later checks can compare the corners directly.
        m_merges.push_back(NormalRange(range));
    }
    xmlNode* marker = xmlNewDocComment(m_doc.get(), BAD_CAST kMergesMarker);
    if (mergeCells) {
        // xmlReplaceNode only unlinks the old element, so it is freed separately.
        xmlReplaceNode(mergeCells, marker);
        xmlFreeNode(mergeCells);
    } else {
        xmlNode* after = m_sheetData;
        for (xmlNode* n = m_sheetData->next; n; n = n->next) {
            if (n->type == XML_ELEMENT_NODE) {
                // Stops at the first element that belongs after mergeCells, such as
                // conditionalFormatting; text and comments in between are passed over.
                if (!PrecedesMergeCells(n))
                    break;
                after = n;
            }
        }
        xmlAddNextSibling(after, marker);
    }
}

// Creates the row and the cell when they are absent and does not touch m_cellRoom, so an edit
// settles the count with TakeCells beforehand.
XlsxCell& XlsxSheet::CellAt(int col, int row)
{
    return m_rows[row].cells[col];
}

size_t XlsxSheet::CellsIn(const CellRange& range) const
{
    size_t cells = 0;
    // Counts only cells that exist. The two bounds enclose the columns from col1 to col2
    // inclusive, and the work follows the stored rows and cells, not the area of the range.
    for (auto row = m_rows.lower_bound(range.row1); row != m_rows.end() && row->first <= range.row2; ++row)
        cells += (size_t)std::distance(row->second.cells.lower_bound(range.col1), row->second.cells.upper_bound(range.col2));
    return cells;
}

// Takes the number of cells in the edited area before and after the edit: 3 before and 10 after
// need room for 7. It throws with m_cellRoom unchanged, so it has to run before the cells are
// edited. When after is the smaller one, room is given back.
void XlsxSheet::TakeCells(size_t before, size_t after)
{
    if (after > before && after - before > m_cellRoom)
        Refuse("an edit that takes the workbook beyond " + std::to_string(WorkbookCeilings::kMaxCells) + " cells");
    m_cellRoom = m_cellRoom + before - after;
}

CellRange XlsxSheet::WrittenRange(const CellRange& range)
{
    const CellRange r = NormalRange(range);
    // A write fills the whole range, so afterwards it holds as many cells as its area: B2:C4 makes
    // 2 * 3 = 6, and if 2 existed, 4 are charged. The caller must then create every one of them,
    // or the count and the map drift apart.
    TakeCells(CellsIn(r), (size_t)(r.col2 - r.col1 + 1) * (size_t)(r.row2 - r.row1 + 1));
    return r;
}

void XlsxSheet::SetNumber(const CellRange& range, double value)
{
    if (!std::isfinite(value))
        Refuse("a number the sheet cannot hold");
    char buffer[32];
    // Without a precision, to_chars gives the shortest text that reads back as the same double,
    // with a decimal point in any locale; 32 bytes hold the longest one.
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    const std::string text(buffer, end);
    const CellRange r = WrittenRange(range);
    for (int row = r.row1; row <= r.row2; ++row) {
        for (int col = r.col1; col <= r.col2; ++col) {
            XlsxCell& cell = CellAt(col, row);
            // Only the style survives; an old formula, type or text is cleared. An empty type
            // marks a number.
            cell = XlsxCell{cell.style, "", text, "", false, "", "", ""};
        }
    }
}

void XlsxSheet::SetText(const CellRange& range, const std::string& text)
{
    const CellRange r = WrittenRange(range);
    for (int row = r.row1; row <= r.row2; ++row) {
        for (int col = r.col1; col <= r.col2; ++col) {
            XlsxCell& cell = CellAt(col, row);
            // An inline string keeps the text in the cell itself, so no table of shared strings
            // has to change. A text such as "=A1" stays text.
            cell = XlsxCell{cell.style, "inlineStr", "", text, false, "", "", ""};
        }
    }
}

XlsxBlock XlsxSheet::Copy(const CellRange& range) const
{
    const CellRange r = NormalRange(range);
    XlsxBlock block;
    // The origin is kept so that Paste can tell how far the formulas travel.
    block.col = r.col1;
    block.row = r.row1;
    block.cols = r.col2 - r.col1 + 1;
    block.rows = r.row2 - r.row1 + 1;
    for (auto row = m_rows.lower_bound(r.row1); row != m_rows.end() && row->first <= r.row2; ++row) {
        // The keys are offsets, row first: in a block copied from B2, the cell C5 is stored at {3,
        // 1}. A cell that does not exist gets no entry, and Paste leaves its place empty.
        for (auto cell = row->second.cells.lower_bound(r.col1); cell != row->second.cells.end() && cell->first <= r.col2; ++cell)
            block.cells[{row->first - r.row1, cell->first - r.col1}] = cell->second;
    }
    for (const CellRange& merge : m_merges) {
        // A merged range that only crosses the edge of the copied range is not taken along.
        if (Contains(r, merge))
            block.merges.push_back({merge.col1 - r.col1, merge.row1 - r.row1, merge.col2 - r.col1, merge.row2 - r.row1});
    }
    return block;
}

void XlsxSheet::Paste(const XlsxBlock& block, int col, int row)
{
    const CellRange target = NormalRange({col, row, col + block.cols - 1, row + block.rows - 1});
    // From B2 to D5 is 3 rows and 2 columns, so a relative A1 in a formula becomes C4.
    const int moveRows = row - block.row;
    const int moveCols = col - block.col;
    // Checked before any range or cell changes: a merged range is either replaced whole or not
    // touched by the paste.
    for (const CellRange& merge : m_merges) {
        if (Intersects(merge, target) && !Contains(target, merge))
            Refuse("a paste over part of a merged range");
    }
    // The target is emptied and then receives only the block's cells: 4 cells there before and 6
    // in the block cost room for 2.
    TakeCells(CellsIn(target), block.cells.size());
    std::erase_if(m_merges, [&](const CellRange& merge) { return Contains(target, merge); });
    for (auto r = m_rows.lower_bound(target.row1); r != m_rows.end() && r->first <= target.row2; ++r) {
        auto& cells = r->second.cells;
        // Only the cells go; the row entries stay with their attributes, such as a height.
        cells.erase(cells.lower_bound(target.col1), cells.upper_bound(target.col2));
    }
    for (const auto& [at, source] : block.cells) {
        XlsxCell cell = source;
        if (cell.hasFormula) {
            cell.formula = MoveReferences(cell.formula, moveRows, moveCols);
            // The range of an array formula moves along with its cell: C1:C3 pasted 2 rows further
            // down becomes C3:C5.
            if (!cell.formulaRef.empty()) {
                CellRange ref;
                if (ParseRangeName(cell.formulaRef, ref.col1, ref.row1, ref.col2, ref.row2))
                    cell.formulaRef = RangeName(NormalRange({ref.col1 + moveCols, ref.row1 + moveRows,
                                                             ref.col2 + moveCols, ref.row2 + moveRows}));
            }
        }
        // The key holds the row offset first, while CellAt takes the column first.
        CellAt(target.col1 + at.second, target.row1 + at.first) = std::move(cell);
    }
    for (const CellRange& merge : block.merges)
        m_merges.push_back({merge.col1 + target.col1, merge.row1 + target.row1, merge.col2 + target.col1,
                            merge.row2 + target.row1});
}

// Deletes the cells of the range and moves those below it, in its columns only, up by its height:
// deleting B3:C4 brings B5 to B3 and leaves column D alone. Formulas travel as they stand;
// rewriting their references is a separate step through EditFormulas.
void XlsxSheet::DeleteShiftUp(const CellRange& range)
{
    const CellRange r = NormalRange(range);
    const int count = r.row2 - r.row1 + 1;
    // The merged ranges that would be cut refuse the whole edit before anything changes.
    const CellRange below{r.col1, r.row1, r.col2, WorkbookCeilings::kMaxRows};
    // The range below covers all that is deleted or moved. A merged range that touches it must lie
    // within these columns and be either deleted whole or wholly beneath the deleted rows.
    for (const CellRange& merge : m_merges) {
        const bool inColumns = merge.col1 >= r.col1 && merge.col2 <= r.col2;
        if (!Intersects(merge, below))
            continue;
        if (!inColumns || (Intersects(merge, r) && !Contains(r, merge)))
            Refuse("a deletion through part of a merged range");
    }
    // Moving cells does not change their number, so only the deleted ones give room back.
    TakeCells(CellsIn(r), 0);
    // This must come before the shift: when B3:C4 is deleted, a merged range B5:C5 moves to B3:C3
    // and would then be erased too.
    std::erase_if(m_merges, [&](const CellRange& merge) { return Contains(r, merge); });
    for (CellRange& merge : m_merges) {
        if (merge.col1 >= r.col1 && merge.col2 <= r.col2 && merge.row1 > r.row2) {
            merge.row1 -= count;
            merge.row2 -= count;
        }
    }
    // The cells are parked here because CellAt can add rows to m_rows, which the loop below is
    // still walking.
    std::vector<std::pair<int, std::pair<int, XlsxCell>>> moved;
    for (auto row = m_rows.lower_bound(r.row1); row != m_rows.end(); ++row) {
        auto& cells = row->second.cells;
        auto first = cells.lower_bound(r.col1);
        auto last = cells.upper_bound(r.col2);
        if (row->first > r.row2) {
            for (auto c = first; c != last; ++c)
                moved.push_back({row->first - count, {c->first, std::move(c->second)}});
        }
        cells.erase(first, last);
    }
    // These columns are empty from the first deleted row down by now, so no cell is overwritten.
    for (auto& [row, cell] : moved)
        CellAt(cell.first, row) = std::move(cell.second);
    // Rows left without cells or attributes are dropped.
    std::erase_if(m_rows, [](const auto& row) { return row.second.cells.empty() && row.second.attributes.empty(); });
}

void XlsxSheet::EditFormulas(const ReferenceEdit& edit)
{
    for (auto& [rowNumber, row] : m_rows) {
        for (auto& [colNumber, cell] : row.cells) {
            // A reference that names no sheet reaches the edit with an empty sheet name and means
            // this sheet, so the edit has to know whose formulas it is given.
            if (cell.hasFormula)
                cell.formula = EditReferences(cell.formula, edit);
        }
    }
}

void XlsxSheet::Select(const CellRange& range)
{
    const CellRange r = NormalRange(range);
    xmlNode* root = xmlDocGetRootElement(m_doc.get());
    xmlNode* views = FirstChild(root, "sheetViews");
    xmlNode* view = FirstChild(views, "sheetView");
    if (!view)
        return;   // a sheet without a view opens with A1 selected
    xmlNode* selection = FirstChild(view, "selection");
    if (!selection)
        selection = xmlNewChild(view, view->ns, BAD_CAST "selection", nullptr);
    // A split or frozen view holds a selection for each pane; all are set alike.
    for (xmlNode* s = view->children; s; s = s->next) {
        if (!IsElement(s, "selection"))
            continue;
        // A range given as C5:B2 makes B2 the active cell and B2:C5 the selection. xmlSetProp
        // copies the text, so the temporary strings need to last only for the call.
        xmlSetProp(s, BAD_CAST "activeCell", BAD_CAST CellName(r.col1, r.row1).c_str());
        xmlSetProp(s, BAD_CAST "sqref", BAD_CAST RangeName(r).c_str());
    }
}

std::string XlsxSheet::Write()
{
    // The used range.
    int maxCol = 0, maxRow = 0, minCol = WorkbookCeilings::kMaxColumns, minRow = 0;
    for (const auto& [rowNumber, row] : m_rows) {
        if (row.cells.empty())
            continue;
        // The map is ordered, so the first row with cells is the top one and the last is the
        // bottom; 0 means none was found yet. B2 and D3 alone give B2:D3.
        if (!minRow)
            minRow = rowNumber;
        maxRow = rowNumber;
        minCol = std::min(minCol, row.cells.begin()->first);
        maxCol = std::max(maxCol, row.cells.rbegin()->first);
    }
    xmlNode* root = xmlDocGetRootElement(m_doc.get());
    if (xmlNode* dimension = FirstChild(root, "dimension"))
        xmlSetProp(dimension, BAD_CAST "ref",
                   BAD_CAST(maxRow ? RangeName({minCol, minRow, maxCol, maxRow}) : std::string("A1")).c_str());
    // Printed after the dimension is set, or the text would hold the old one. The markers stay in
    // the tree, so Write can run again after further edits.
    std::string text = WriteXml(m_doc.get());

    std::string cells;
    const std::string& p = m_prefix;
    for (const auto& [rowNumber, row] : m_rows) {
        // A row without cells is still written when it has attributes, or its height would be
        // lost.
        if (row.cells.empty() && row.attributes.empty())
            continue;
        cells += "<" + p + "row r=\"" + std::to_string(rowNumber) + "\"";
        for (const auto& [key, value] : row.attributes) {
            cells += " " + key + "=\"";
            AppendEscaped(cells, value);
            cells += "\"";
        }
        cells += ">";
        for (const auto& [colNumber, cell] : row.cells) {
            cells += "<" + p + "c r=\"" + CellName(colNumber, rowNumber) + "\"";
            if (!cell.style.empty()) {
                cells += " s=\"";
                AppendEscaped(cells, cell.style);
                cells += "\"";
            }
            if (cell.hasFormula) {
                // The cached value is dropped with the calculation chain: the workbook recalculates.
                cells += "><" + p + "f";
                if (!cell.formulaType.empty())
                    cells += " t=\"" + cell.formulaType + "\" ref=\"" + cell.formulaRef + "\"";
                cells += ">";
                AppendEscaped(cells, cell.formula);
                cells += "</" + p + "f></" + p + "c>";
                continue;
            }
            if (!cell.type.empty()) {
                cells += " t=\"";
                AppendEscaped(cells, cell.type);
                cells += "\"";
            }
            cells += ">";
            if (cell.type == "inlineStr") {
                // Without xml:space a reader may drop the spaces at the ends of the text.
                cells += "<" + p + "is><" + p + "t xml:space=\"preserve\">";
                AppendEscaped(cells, cell.inlineText);
                cells += "</" + p + "t></" + p + "is>";
            } else if (!cell.value.empty()) {
                // An empty value gets no element, so a cell that only carries a style is written
                // without children.
                cells += "<" + p + "v>";
                AppendEscaped(cells, cell.value);
                cells += "</" + p + "v>";
            }
            cells += "</" + p + "c>";
        }
        cells += "</" + p + "row>";
    }
    std::string merges;
    // The format wants at least one range inside mergeCells, so without any the marker is replaced
    // by nothing.
    if (!m_merges.empty()) {
        merges = "<" + p + "mergeCells count=\"" + std::to_string(m_merges.size()) + "\">";
        for (const CellRange& merge : m_merges)
            merges += "<" + p + "mergeCell ref=\"" + RangeName(merge) + "\"/>";
        merges += "</" + p + "mergeCells>";
    }
    auto replace = [&](const char* marker, const std::string& with) {
        const std::string comment = std::string("<!--") + marker + "-->";
        const size_t at = text.find(comment);
        if (at != std::string::npos)
            text.replace(at, comment.size(), with);
    };
    // The cell texts are escaped by now, so one that spells out the other marker is not mistaken
    // for it in the next replacement.
    replace(kCellsMarker, cells);
    replace(kMergesMarker, merges);
    return text;
}
