// The workbook engine's workbook: the package's parts, the relationships between them, the worksheets
// and their drawings, edited in memory and saved as a new package; and the module's entry point.
#include "platform/office/Workbook.h"
#include "platform/office/XlsxPackage.h"
#include "platform/office/XlsxSheet.h"

#include "platform/base/ReplacementFile.h"

#include <libxml/parser.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <set>

namespace {

// The package index looks names up exactly, so this has to match the archive's entry as it stands,
// brackets included and with no leading slash.
constexpr const char* kContentTypesPart = "[Content_Types].xml";
constexpr const char* kRelationshipNamespace = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

// Because this cannot return, callers such as Sheet and NeedPart may use an index or a pointer
// right after their check.
[[noreturn]] void Refuse(const std::string& reason)
{
    throw CWorkbookException(reason);
}

bool EndsWith(const std::string& text, const char* suffix)
{
    const size_t n = std::char_traits<char>::length(suffix);
    // The length test has to come first: for a text shorter than the suffix, text.size() - n would
    // wrap round and compare would throw out_of_range.
    return text.size() >= n && text.compare(text.size() - n, n, suffix) == 0;
}

// The graphic frame's name and the relationship id of its chart, for an anchor of a drawing.
bool ChartOfAnchor(xmlNode* anchor, std::string& name, std::string& chartId)
{
    // True means no more than that the anchor holds a graphic frame. A frame without a chart
    // passes too, so callers also test chartId for empty before they treat the frame as a chart.
    xmlNode* frame = FirstChild(anchor, "graphicFrame");
    if (!frame)
        return false;
    name = Attribute(FirstChild(FirstChild(frame, "nvGraphicFramePr"), "cNvPr"), "name");
    xmlNode* chart = FirstChild(FirstChild(FirstChild(frame, "graphic"), "graphicData"), "chart");
    chartId = Attribute(chart, "id");
    return true;
}

// The number of a drawing anchor's column or row element, held within the sheet (0-based).
long AnchorNumber(xmlNode* node, long limit)
{
    // Text without digits gives 0, and the clamp keeps the result within 0 to limit - 1, so a
    // caller that adds 1 gets a row or column from 1 to limit.
    const long value = std::strtol(NodeText(node).c_str(), nullptr, 10);
    return std::clamp(value, 0L, limit - 1);
}

bool IsAnchor(const xmlNode* node)
{
    return IsElement(node, "twoCellAnchor") || IsElement(node, "oneCellAnchor") || IsElement(node, "absoluteAnchor");
}

// Whether any attribute in the relationships namespace below node holds the id.
bool UsesRelationship(const xmlNode* node, const std::string& id)
{
    // Visits node and the siblings after it and goes down into the children of each, so one call
    // on a root element covers its whole tree.
    for (const xmlNode* n = node; n; n = n->next) {
        if (n->type != XML_ELEMENT_NODE)
            continue;
        for (const xmlAttr* attr = n->properties; attr; attr = attr->next) {
            if (attr->ns && xmlStrcmp(attr->ns->href, BAD_CAST kRelationshipNamespace) == 0) {
                // libxml2 hands out an allocated copy of the value, so the comparison is made
                // first and the copy freed before the function can return.
                xmlChar* value = xmlNodeListGetString(n->doc, attr->children, 1);
                const bool same = value && id == reinterpret_cast<const char*>(value);
                xmlFree(value);
                if (same)
                    return true;
            }
        }
        if (UsesRelationship(n->children, id))
            return true;
    }
    return false;
}

// A part's name as the package's names are compared: part names are the same in any ASCII case.
std::string FoldedPartName(std::string name)
{
    for (char& c : name) {
        // Bytes outside A-Z stay as they are. Unlike tolower, this does not depend on the locale
        // and leaves the bytes of UTF-8 names alone.
        if (c >= 'A' && c <= 'Z')
            c = (char)(c - 'A' + 'a');
    }
    return name;
}

// A relationship's target with its %XX escapes undone (a target is a URI; a part's name in the archive
// is not escaped).
std::string PercentDecoded(const std::string& target)
{
    std::string out;
    for (size_t i = 0; i < target.size(); ++i) {
        const auto hex = [&](size_t at) { return at < target.size() && std::isxdigit((unsigned char)target[at]); };
        // An escape needs two hex digits after the sign: "a%20b" becomes "a b", while "50%" and
        // "%4" are copied unchanged. The index test in hex keeps the lookahead inside the string.
        if (target[i] == '%' && hex(i + 1) && hex(i + 2)) {
            out += (char)std::stoi(target.substr(i + 1, 2), nullptr, 16);
            i += 2;
        } else {
            out += target[i];
        }
    }
    return out;
}

// A sheet's drawing stays parsed from opening until the workbook goes. The edited flag decides
// whether saving writes the document out again or keeps the part's original bytes.
struct Drawing {
    std::string part;
    XmlDoc doc;
    bool edited = false;
};

// The original parts stay untouched in m_parts while edits go to parsed documents and sheets
// beside them. Each edit records what it touched (edited sheets, drawings, relationship parts,
// removed parts), and SaveToBytes uses those records to choose between new XML, the original bytes
// and leaving a part out. Sheet numbers are 1-based throughout.
class XlsxWorkbook : public IWorkbook {
public:
    XlsxWorkbook(const void* bytes, size_t size);

    int SheetCount() const override { return (int)m_sheets.size(); }
    std::string SheetName(int sheet) const override { return Sheet(sheet).Name(); }
    void SetNumber(int sheet, const CellRange& range, double value) override
    {
        Edit(sheet).SetNumber(range, value);
    }
    void SetText(int sheet, const CellRange& range, const std::string& text) override
    {
        Edit(sheet).SetText(range, text);
    }
    // The block is held by value, so later edits of the source sheet do not change what Paste puts
    // down, and one copy can be pasted several times and into other sheets.
    void Copy(int sheet, const CellRange& range) override { m_clipboard = Sheet(sheet).Copy(range); }
    void Paste(int sheet, int col, int row) override
    {
        if (!m_clipboard)
            Refuse("nothing was copied");
        Edit(sheet).Paste(*m_clipboard, col, row);
    }
    void DeleteShiftUp(int sheet, const CellRange& range) override;
    void Select(int sheet, const CellRange& range) override { Edit(sheet).Select(range); }
    bool HasChart(int sheet, const std::string& name) override;
    void DeleteChart(int sheet, const std::string& name) override;
    void SaveAs(const std::string& path) override;
    std::string SaveToBytes() override;

private:
    const XlsxSheet& Sheet(int sheet) const
    {
        if (sheet < 1 || sheet > (int)m_sheets.size())
            Refuse("no worksheet " + std::to_string(sheet));
        return *m_sheets[(size_t)sheet - 1];
    }
    // Edits go through here so that the sheet is marked for rewriting. The first call is there for
    // its range check, which has to come before the number is stored, as SaveToBytes indexes
    // m_sheets with each stored number unchecked.
    XlsxSheet& Edit(int sheet)
    {
        Sheet(sheet);
        m_editedSheets.insert(sheet);
        return *m_sheets[(size_t)sheet - 1];
    }
    // Gives null both for a name the package never had and for a part removed since opening. The
    // pointer goes into m_parts, which is not resized after construction.
    const XlsxPart* FindPart(const std::string& name) const
    {
        if (m_removed.count(name))
            return nullptr;
        auto found = m_partIndex.find(name);
        return found == m_partIndex.end() ? nullptr : &m_parts[found->second];
    }
    const XlsxPart& NeedPart(const std::string& name) const
    {
        const XlsxPart* part = FindPart(name);
        if (!part)
            Refuse("the package has no part " + name);
        return *part;
    }
    // The relationships of a part (none when it has no ".rels" part).
    std::vector<XlsxRelationship>* RelationshipsOf(const std::string& part)
    {
        auto found = m_relationships.find(RelationshipsPartOf(part));
        return found == m_relationships.end() || m_removed.count(found->first) ? nullptr : &found->second;
    }
    // The part that the first relationship of that type from source names; empty when none.
    std::string Related(const std::string& source, const char* typeSuffix)
    {
        if (auto* relationships = RelationshipsOf(source)) {
            for (const XlsxRelationship& r : *relationships) {
                // Types are compared by their ending, such as "/drawing", whatever URI stands
                // before it. External targets are passed over because they name nothing inside the
                // package.
                if (!r.external && EndsWith(r.type, typeSuffix))
                    return ResolveTarget(source, r.target);
            }
        }
        return std::string();
    }
    Drawing* DrawingOf(int sheet);
    // Refuses parts to be saved that the engine would not open again: more bytes unpacked or more
    // elements in the parts it reads than its ceilings (a template's own parts may leave too little
    // room for the cells written).
    void CheckOpensAgain(const std::vector<XlsxPart>& parts) const;
    // Removes the relationship and, when nothing else names its target, the target with what only it used.
    void DropRelationship(const std::string& source, const std::string& id);
    void RemovePart(const std::string& part);

    // The parts in package order with their bytes as read. Removing a part only adds its name to
    // m_removed, which keeps the positions in m_partIndex valid.
    std::vector<XlsxPart> m_parts;
    std::map<std::string, size_t> m_partIndex;
    std::set<std::string> m_removed;
    // Counted once at opening and lowered as relationships are dropped. A part is removed when its
    // count reaches zero, so code that adds or drops internal relationships has to keep this in
    // step.
    std::map<std::string, int> m_references;   // internal relationships that name each part
    std::map<std::string, std::vector<XlsxRelationship>> m_relationships;   // by ".rels" part
    std::set<std::string> m_editedRelationships;
    XmlDoc m_contentTypes;
    std::string m_workbookPart;
    XmlDoc m_workbook;
    // The cells all worksheets may still take, read or written (the sheets hold on to it).
    size_t m_cellRoom = WorkbookCeilings::kMaxCells;
    // Each sheet keeps a reference to m_cellRoom, so that member has to be declared before this
    // one: members are destroyed in reverse order, and the sheets must go first.
    std::vector<std::unique_ptr<XlsxSheet>> m_sheets;
    std::set<int> m_editedSheets;
    // Keyed by sheet number from 1, like m_editedSheets. A sheet without a drawing has no entry.
    std::map<int, Drawing> m_drawings;
    std::optional<XlsxBlock> m_clipboard;
};

// Opens in order of dependence: the part index, the content types, all relationships, the workbook
// found through them, its worksheets and then their drawings. A refusal at any step throws, so no
// half-read workbook comes into being.
XlsxWorkbook::XlsxWorkbook(const void* bytes, size_t size) : m_parts(ReadPackage(bytes, size))
{
    std::set<std::string> foldedNames;
    for (size_t i = 0; i < m_parts.size(); ++i) {
        m_partIndex[m_parts[i].name] = i;
        foldedNames.insert(FoldedPartName(m_parts[i].name));
    }
    // One budget is passed through every parse below, so the ceiling holds for the elements of all
    // parsed parts together and not for each part alone.
    size_t elementBudget = WorkbookCeilings::kMaxElements;
    m_contentTypes = ParseXml(NeedPart(kContentTypesPart).bytes, kContentTypesPart, elementBudget);
    if (!IsElement(xmlDocGetRootElement(m_contentTypes.get()), "Types"))
        Refuse("the content types part has no Types element");
    for (size_t i = 0; i < m_parts.size(); ++i) {
        const XlsxPart& part = m_parts[i];
        std::string source;
        if (!SourceOfRelationships(part.name, source))
            continue;
        auto& relationships = m_relationships[part.name] = ParseRelationships(part.bytes, part.name, elementBudget);
        // A part (or the package itself) that names a part the package lacks would be saved pointing at
        // nothing. The relationships of a part that is not there name nothing that is used.
        const bool used = source.empty() || m_partIndex.count(source);
        for (const XlsxRelationship& r : relationships) {
            if (r.external)
                continue;
            // Targets are relative to the part that names them, so they are resolved against
            // source, which is empty for the package's own relationships. The lookup ignores ASCII
            // case and undoes escapes, while m_references is keyed by the resolved name itself.
            const std::string target = ResolveTarget(source, r.target);
            if (used && (target.empty() || !foldedNames.count(FoldedPartName(PercentDecoded(target)))))
                Refuse("the relationship " + r.id + " of " + (source.empty() ? std::string("the package") : source) +
                       " names the part " + (target.empty() ? r.target : target) + ", which the package lacks");
            ++m_references[target];
        }
    }
    m_workbookPart = Related("", "/officeDocument");
    if (m_workbookPart.empty())
        Refuse("the package names no workbook");
    m_workbook = ParseXml(NeedPart(m_workbookPart).bytes, m_workbookPart, elementBudget);
    xmlNode* root = xmlDocGetRootElement(m_workbook.get());
    if (!IsElement(root, "workbook"))
        Refuse("the workbook part has no workbook element");
    std::set<std::string> loaded;
    for (xmlNode* sheet = FirstChild(FirstChild(root, "sheets"), "sheet"); sheet; sheet = sheet->next) {
        if (!IsElement(sheet, "sheet"))
            continue;
        const std::string id = Attribute(sheet, "id");
        const XlsxRelationship* relationship = nullptr;
        if (auto* relationships = RelationshipsOf(m_workbookPart)) {
            for (const XlsxRelationship& r : *relationships) {
                if (r.id == id && !r.external)
                    relationship = &r;
            }
        }
        if (!relationship)
            Refuse("a sheet of the workbook has no part");
        if (!EndsWith(relationship->type, "/worksheet"))
            continue;   // chart sheets and dialog sheets are not worksheets
        const std::string part = ResolveTarget(m_workbookPart, relationship->target);
        // Two sheets on one part would each hold their own copy of its cells, and on saving one
        // would overwrite the edits of the other.
        if (!loaded.insert(part).second)
            Refuse("two sheets of the workbook share one part");
        m_sheets.push_back(std::make_unique<XlsxSheet>(Attribute(sheet, "name"), part,
                                                       ParseXml(NeedPart(part).bytes, part, elementBudget), m_cellRoom));
    }
    if (m_sheets.empty())
        Refuse("the workbook has no worksheet");
    // The drawings of the sheets are read now, so that their elements count with the rest.
    for (size_t i = 0; i < m_sheets.size(); ++i) {
        const std::string part = Related(m_sheets[i]->Part(), "/drawing");
        // The key is the worksheet's position plus 1, matching the numbers callers pass. Chart
        // sheets were skipped above and do not count.
        if (!part.empty())
            m_drawings.emplace((int)i + 1, Drawing{part, ParseXml(NeedPart(part).bytes, part, elementBudget), false});
    }
    // The calculation chain names cells that edits move; the workbook recalculates without it.
    if (auto* relationships = RelationshipsOf(m_workbookPart)) {
        // Loops over a copy, since DropRelationship erases from the very vector that
        // RelationshipsOf points to.
        for (const XlsxRelationship& r : std::vector<XlsxRelationship>(*relationships)) {
            if (EndsWith(r.type, "/calcChain"))
                DropRelationship(m_workbookPart, r.id);
        }
    }
}

Drawing* XlsxWorkbook::DrawingOf(int sheet)
{
    // Called for its range check alone, so that a wrong sheet number is refused and not taken for
    // a sheet without a drawing.
    Sheet(sheet);
    auto found = m_drawings.find(sheet);
    return found == m_drawings.end() ? nullptr : &found->second;
}

bool XlsxWorkbook::HasChart(int sheet, const std::string& name)
{
    const Drawing* drawing = DrawingOf(sheet);
    if (!drawing)
        return false;
    for (xmlNode* anchor = xmlDocGetRootElement(drawing->doc.get())->children; anchor; anchor = anchor->next) {
        std::string frameName, chartId;
        if (IsAnchor(anchor) && ChartOfAnchor(anchor, frameName, chartId) && frameName == name && !chartId.empty())
            return true;
    }
    return false;
}

// Takes out the first chart whose frame has the name, and then whatever parts only that chart
// used. A sheet without a drawing leaves root null, skips the loop and ends in the same refusal as
// an unknown name.
void XlsxWorkbook::DeleteChart(int sheet, const std::string& name)
{
    Drawing* drawing = DrawingOf(sheet);
    xmlNode* root = drawing ? xmlDocGetRootElement(drawing->doc.get()) : nullptr;
    for (xmlNode* anchor = root ? root->children : nullptr; anchor; anchor = anchor->next) {
        std::string frameName, chartId;
        if (!IsAnchor(anchor) || !ChartOfAnchor(anchor, frameName, chartId) || frameName != name || chartId.empty())
            continue;
        xmlUnlinkNode(anchor);
        xmlFreeNode(anchor);
        drawing->edited = true;
        // The anchor has to be out of the tree before this search, or its own chart element would
        // count as a use. If another frame shows the same chart, the relationship and the chart
        // part stay.
        if (!UsesRelationship(root, chartId))
            DropRelationship(drawing->part, chartId);
        // The loop cannot go on from here, as its step would read next from the freed anchor.
        return;
    }
    Refuse("the sheet has no chart object named " + name);
}

void XlsxWorkbook::DropRelationship(const std::string& source, const std::string& id)
{
    auto* relationships = RelationshipsOf(source);
    if (!relationships)
        return;
    for (auto r = relationships->begin(); r != relationships->end(); ++r) {
        if (r->id != id)
            continue;
        // The target is worked out before the erase, which invalidates r. An external target gives
        // an empty string, as there is no part to count or remove.
        const std::string target = r->external ? std::string() : ResolveTarget(source, r->target);
        relationships->erase(r);
        m_editedRelationships.insert(RelationshipsPartOf(source));
        // A chart part named by two relationships goes from 2 to 1 and stays; dropping the second
        // brings it to 0 and removes it.
        if (!target.empty() && --m_references[target] <= 0)
            RemovePart(target);
        return;
    }
}

void XlsxWorkbook::RemovePart(const std::string& first)
{
    // The part, its own relationships, and the parts that only they named, and so on: a work list, as
    // chains of parts may be long.
    std::vector<std::string> pending{first};
    while (!pending.empty()) {
        const std::string part = pending.back();
        pending.pop_back();
        // A part may be queued more than once, or be part of a ring of parts naming each other.
        // Passing over those already removed keeps the counts from being lowered twice and lets
        // the loop end.
        if (!FindPart(part))
            continue;
        m_removed.insert(part);
        const std::string relsPart = RelationshipsPartOf(part);
        auto found = m_relationships.find(relsPart);
        if (found == m_relationships.end() || m_removed.count(relsPart))
            continue;
        m_removed.insert(relsPart);
        // The relationships of a removed part no longer hold their targets, so each lowers its
        // target's count, and targets that reach zero join the work list.
        for (const XlsxRelationship& r : found->second) {
            const std::string target = r.external ? std::string() : ResolveTarget(part, r.target);
            if (!target.empty() && --m_references[target] <= 0)
                pending.push_back(target);
        }
    }
}

// Moves three things together: the cells of the sheet, the references to them in the formulas of
// every worksheet, and the anchors of the sheet's drawing objects. The range is normalised first
// because all three compare against its corners and row count.
void XlsxWorkbook::DeleteShiftUp(int sheet, const CellRange& range)
{
    const CellRange r = NormalRange(range);
    const int count = r.row2 - r.row1 + 1;
    XlsxSheet& edited = Edit(sheet);
    // The cells go first: if the sheet refuses, for instance over a merged range lying partly
    // inside, the exception leaves before any formula or anchor has changed.
    edited.DeleteShiftUp(r);
    const std::string deletedSheet = edited.Name();
    for (size_t i = 0; i < m_sheets.size(); ++i) {
        XlsxSheet& s = *m_sheets[i];
        // Each sheet is marked, since its formulas may point into the deleted sheet even when none
        // of its own cells move.
        m_editedSheets.insert((int)i + 1);
        // Called with the sheet a reference names and its position. Deleting rows 3 to 5 makes
        // count 3: row 2 stays, row 4 returns false because its cell is gone, and row 7 becomes 4.
        // References to other sheets or to columns outside the range keep their place.
        s.EditFormulas([&](const std::string& named, int& col, int& row, bool, bool) {
            const std::string& target = named.empty() ? s.Name() : named;
            if (target != deletedSheet || col < r.col1 || col > r.col2 || row < r.row1)
                return true;
            if (row <= r.row2)
                return false;
            row -= count;
            return true;
        });
    }
    // The anchors of objects that stand in the deleted columns move up with the cells.
    Drawing* drawing = DrawingOf(sheet);
    if (!drawing)
        return;
    for (xmlNode* anchor = xmlDocGetRootElement(drawing->doc.get())->children; anchor; anchor = anchor->next) {
        // An absoluteAnchor is placed by coordinates and not by cells, so it has no row to move. A
        // oneCellAnchor has no "to" element, which is why the loops below skip a null end.
        if (!IsElement(anchor, "twoCellAnchor") && !IsElement(anchor, "oneCellAnchor"))
            continue;
        xmlNode* ends[2] = {FirstChild(anchor, "from"), FirstChild(anchor, "to")};
        bool inColumns = true;
        for (xmlNode* end : ends) {
            if (!end)
                continue;
            const long col = AnchorNumber(FirstChild(end, "col"), WorkbookCeilings::kMaxColumns) + 1;
            // Both ends have to lie in the deleted columns. Moving an object that reaches beside
            // them would pull it away from cells that stay where they are.
            inColumns = inColumns && col >= r.col1 && col <= r.col2;
        }
        if (!inColumns)
            continue;
        for (xmlNode* end : ends) {
            xmlNode* rowNode = FirstChild(end, "row");
            if (!rowNode)
                continue;
            const long row = AnchorNumber(rowNode, WorkbookCeilings::kMaxRows) + 1;
            // Anchor rows count from 0 in the XML and from 1 here. With rows 3 to 5 deleted, a
            // stored 6 is row 7, moves to 4 and is stored as 3. An end in row 4 goes to row 3, the
            // first row moved up, and its offset into the vanished row becomes 0.
            long moved = row;
            if (row > r.row2)
                moved = row - count;
            else if (row >= r.row1) {
                moved = r.row1;
                if (xmlNode* offset = FirstChild(end, "rowOff"))
                    xmlNodeSetContent(offset, BAD_CAST "0");
            }
            if (moved != row) {
                xmlNodeSetContent(rowNode, BAD_CAST std::to_string(moved - 1).c_str());
                drawing->edited = true;
            }
        }
    }
}

std::string XlsxWorkbook::SaveToBytes()
{
    // A full recalculation when the workbook is next opened.
    xmlNode* root = xmlDocGetRootElement(m_workbook.get());
    xmlNode* calcPr = FirstChild(root, "calcPr");
    if (!calcPr) {
        calcPr = xmlNewDocNode(m_workbook.get(), root->ns, BAD_CAST "calcPr", nullptr);
        // The children of the workbook element have a fixed order in the schema. The names listed
        // come after calcPr, so it goes before the first of them found, or at the end when there
        // is none.
        xmlNode* before = nullptr;
        for (xmlNode* n = root->children; n && !before; n = n->next) {
            for (const char* name : {"oleSize", "customWorkbookViews", "pivotCaches", "smartTagPr", "smartTagTypes",
                                     "webPublishing", "fileRecoveryPr", "webPublishObjects", "extLst"}) {
                if (IsElement(n, name))
                    before = n;
            }
        }
        if (before)
            xmlAddPrevSibling(before, calcPr);
        else
            xmlAddChild(root, calcPr);
    }
    xmlSetProp(calcPr, BAD_CAST "fullCalcOnLoad", BAD_CAST "1");

    // Removed parts leave the content types.
    xmlNode* types = xmlDocGetRootElement(m_contentTypes.get());
    for (xmlNode* node = types->children; node;) {
        // Taken before the node may be freed, as the loop could not step on from a freed node.
        xmlNode* next = node->next;
        const std::string name = IsElement(node, "Override") ? Attribute(node, "PartName") : std::string();
        // Content types write part names with a leading slash and m_removed holds them without, so
        // "/xl/charts/chart1.xml" is looked up as "xl/charts/chart1.xml".
        if (!name.empty() && m_removed.count(name.substr(name.front() == '/' ? 1 : 0))) {
            xmlUnlinkNode(node);
            xmlFreeNode(node);
        }
        node = next;
    }
    // New contents by part name, laid over the original parts below. A part without an entry keeps
    // its bytes exactly as read.
    std::map<std::string, std::string> written;
    written[kContentTypesPart] = WriteXml(m_contentTypes.get());
    written[m_workbookPart] = WriteXml(m_workbook.get());
    for (int sheet : m_editedSheets)
        written[m_sheets[(size_t)sheet - 1]->Part()] = m_sheets[(size_t)sheet - 1]->Write();
    for (auto& [sheet, drawing] : m_drawings) {
        if (drawing.edited)
            written[drawing.part] = WriteXml(drawing.doc.get());
    }
    for (const std::string& relsPart : m_editedRelationships)
        written[relsPart] = WriteRelationships(m_relationships[relsPart]);

    std::vector<XlsxPart> parts;
    parts.reserve(m_parts.size());
    for (const XlsxPart& part : m_parts) {
        // Tested before the new contents are looked up, so a part that was edited and later
        // removed is left out as well.
        if (m_removed.count(part.name))
            continue;
        auto edited = written.find(part.name);
        parts.push_back({part.name, edited == written.end() ? part.bytes : edited->second});
    }
    // Done on the unpacked parts before packing, since the size of the packed file says little
    // about how much it unpacks to.
    CheckOpensAgain(parts);
    std::string bytes = WritePackage(parts);
    if (bytes.size() > WorkbookCeilings::kMaxPackageBytes)
        Refuse("the workbook as edited would be larger than the engine takes");
    return bytes;
}

void XlsxWorkbook::CheckOpensAgain(const std::vector<XlsxPart>& parts) const
{
    // The parts the engine reads into documents as it opens a package, as the constructor finds them.
    std::set<std::string> read{kContentTypesPart, m_workbookPart};
    for (const auto& sheet : m_sheets)
        read.insert(sheet->Part());
    for (const auto& [sheet, drawing] : m_drawings)
        read.insert(drawing.part);
    size_t unpacked = 0;
    size_t elements = 0;
    for (const XlsxPart& part : parts) {
        unpacked += part.bytes.size();
        std::string source;
        // Counts the same parts that opening parses: content types, workbook, worksheets, drawings
        // and every relationships part. For the others only the bytes count.
        if (read.count(part.name) || SourceOfRelationships(part.name, source))
            elements += CountElements(part.bytes, part.name);
    }
    if (unpacked > WorkbookCeilings::kMaxUnpackedBytes)
        Refuse("the workbook as edited would unpack to more than the engine takes");
    if (elements > WorkbookCeilings::kMaxElements)
        Refuse("the workbook as edited would hold more than " + std::to_string(WorkbookCeilings::kMaxElements) +
               " elements, more than the engine opens");
}

void XlsxWorkbook::SaveAs(const std::string& path)
{
    // The bytes are complete before the file is touched, so a refusal while building them leaves
    // whatever stands at path as it was.
    const std::string bytes = SaveToBytes();
    try {
        ReplacementFile file(path.c_str());
        file.Write(bytes);
        file.Commit();
    } catch (const CFileException& e) {
        Refuse(std::string("the file cannot be written: ") +
               (e.m_lOsError > 0 ? std::strerror((int)e.m_lOsError) : "the system refuses it"));
    }
}

} // namespace

// libxml2 reports to standard error unless told otherwise; the engine's refusals say what went wrong.
static void QuietXmlErrors(void*, const char*, ...) {}

// Engine exceptions and failed allocations end here as a null result, with the text put in reason
// if the caller gave one. On success reason is left alone and the caller receives an object made
// with new.
extern "C" IWorkbook* ZelvaOpenWorkbook(const void* bytes, size_t size, std::string* reason)
{
    xmlInitParser();
    xmlSetGenericErrorFunc(nullptr, &QuietXmlErrors);
    try {
        return new XlsxWorkbook(bytes, size);
    } catch (const CException& e) {
        if (reason)
            *reason = e.Describe();
    } catch (const std::bad_alloc&) {
        if (reason)
            *reason = "the package needs more memory than there is";
    }
    return nullptr;
}

// Stops the build if the function's signature drifts from the type under which callers hold it.
static_assert(std::is_same_v<decltype(&ZelvaOpenWorkbook), WorkbookOpener>);
