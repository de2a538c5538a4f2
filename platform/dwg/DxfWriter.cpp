// DxfWriter: the sections of an ASCII DXF file of release 2000, written from a drawing database.
#include "platform/dwg/DxfWriter.h"

#include "platform/dwg/DwgConstants.h"
#include "platform/dwg/DwgText.h"
#include "platform/dwg/OdDbDatabase.h"
#include "platform/dwg/OdDbText.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

// Turns a drawing database into the text of an ASCII DXF file, section by section, through one
// group writer that hands the text to the sink. The constructor does what must come before the
// first line: it gives handles to the objects the file adds to the database's own, because records
// point to objects written much later, and it collects the names that entities use but the tables
// lack. Write then sends out the sections in file order and flushes. The entity section must be
// filled before construction, since its names and extents are read there, while its records are
// copied out during Write.
DxfWriter::DxfWriter(const OdDbDatabase& database, DxfEntitySection& entities, DxfGroupWriter::Sink sink)
    : m_database(database), m_entities(entities), m_groups(std::move(sink)), m_nextHandle(database.m_nextHandle)
{
    // These members have no initial value, so a new handle member must join this list before
    // anything writes it. Handles are consecutive: if the database's next handle is 0x100, the
    // block record table gets 0x100 and the last of the 22, the normal plot style, gets 0x115.
    for (OdUInt64* handle :
         {&m_blockRecordTable, &m_viewportTable, &m_activeViewport, &m_viewTable, &m_ucsTable, &m_appIdTable, &m_acadAppId,
          &m_dimStyleTable, &m_standardDimStyle, &m_modelBlock, &m_modelBlockEnd, &m_paperBlock, &m_paperBlockEnd,
          &m_rootDictionary, &m_groupDictionary, &m_layoutDictionary, &m_modelLayout, &m_paperLayout,
          &m_mlineStyleDictionary, &m_standardMlineStyle, &m_plotStyleDictionary, &m_normalPlotStyle})
        *handle = Allocate();

    // Names of the extra line types and layers, as the tables compare them.
    std::unordered_set<std::u16string> extraNames[2];
    // The names the entities use that the tables lack (checked now: a record may have been renamed
    // since), in the order of first use.
    for (const DxfEntitySection::UsedName& used : entities.UsedNames()) {
        const OdDbSymbolTable& table = used.layer ? static_cast<const OdDbSymbolTable&>(*database.m_layers)
                                                  : static_cast<const OdDbSymbolTable&>(*database.m_linetypes);
        std::vector<ExtraRecord>& extras = used.layer ? m_extraLayers : m_extraLinetypes;
        // The set is reached only for names the table lacks, and its insert fails for a name
        // already seen. Two spellings that fold alike therefore give one record, which keeps the
        // first spelling. Line types and layers have separate sets, so the same name can be added
        // to both tables.
        if (table.findRecord(used.name) || !extraNames[used.layer ? 1 : 0].insert(used.name.folded()).second)
            continue;
        extras.push_back({used.name, Allocate()});
    }
    m_hasExtents = entities.HasExtents();
    m_extentsMin = entities.ExtentsMin();
    m_extentsMax = entities.ExtentsMax();
}

void DxfWriter::Write()
{
    WriteHeader();
    WriteClasses();
    WriteTables();
    WriteBlocks();
    WriteEntities();
    WriteObjects();
    Pair(0, "EOF");
    // The last piece, usually less than a full buffer, reaches the sink only through this call.
    m_groups.Flush();
}

// ---- group pairs ----

void DxfWriter::Name(int code, const OdString& name)
{
    // Names from the drawing must go through this encoding; the fixed ASCII words in this file go
    // straight to Pair.
    Pair(code, EncodeDxfString(name.str(), false));
}

// Names the owner as a persistent reactor too. The braces matter: a 330 inside them is a reactor,
// while the 330 the callers write after them is the owner, so this must come between an object's
// handle and its owner.
void DxfWriter::Reactors(OdUInt64 owner)
{
    Pair(102, "{ACAD_REACTORS");
    Handle(330, owner);
    Pair(102, "}");
}

// ---- header and classes ----

void DxfWriter::WriteHeader()
{
    Pair(0, "SECTION");
    Pair(2, "HEADER");
    Pair(9, "$ACADVER");
    Pair(1, kDxfRelease);
    Pair(9, "$DWGCODEPAGE");
    Pair(3, kDxfCodePage);
    Pair(9, "$INSBASE");
    Point(10, OdGePoint3d());
    Pair(9, "$EXTMIN");
    // Without extents the two corners take the same constant with opposite signs, rather than
    // zeros, which would read as a real extent at the origin.
    Point(10, m_hasExtents ? m_extentsMin : OdGePoint3d(kDxfEmptyExtent, kDxfEmptyExtent, kDxfEmptyExtent));
    Pair(9, "$EXTMAX");
    Point(10, m_hasExtents ? m_extentsMax : OdGePoint3d(-kDxfEmptyExtent, -kDxfEmptyExtent, -kDxfEmptyExtent));
    Pair(9, "$LTSCALE");
    Real(40, 1.0);
    Pair(9, "$PSLTSCALE");
    Integer(70, 1);
    Pair(9, "$TEXTSIZE");
    Real(40, kDwgDefaultTextSize);
    Pair(9, "$TEXTSTYLE");
    Pair(7, "Standard");
    Pair(9, "$CLAYER");
    Pair(8, "0");
    Pair(9, "$CELTYPE");
    Pair(6, "ByLayer");
    Pair(9, "$CECOLOR");
    Integer(62, 256);
    Pair(9, "$CELTSCALE");
    Real(40, 1.0);
    Pair(9, "$CELWEIGHT");
    Integer(370, OdDb::kLnWtByLayer);
    Pair(9, "$LUNITS");
    Integer(70, 2);
    Pair(9, "$INSUNITS");
    Integer(70, m_database.m_units);
    Pair(9, "$MEASUREMENT");
    // Only inches and feet select the imperial setting; any other unit value counts as metric.
    Integer(70, (m_database.m_units == OdDb::kUnitsInches || m_database.m_units == OdDb::kUnitsFeet) ? 0 : 1);
    Pair(9, "$HANDSEED");
    // This must lie above every handle in the file. It does because Allocate is called only in the
    // constructor: from 0x100, the 22 fixed handles and three extra records give a seed of 0x119.
    // A handle allocated while writing would come after the seed had gone out.
    Handle(5, m_nextHandle);
    Pair(0, "ENDSEC");
}

// Declares the object types in the OBJECTS section that DXF does not build in. WriteObjects and
// WriteLayout use exactly these three; another such type added there needs its entry here.
void DxfWriter::WriteClasses()
{
    Pair(0, "SECTION");
    Pair(2, "CLASSES");
    const char* classes[][2] = {{"ACDBDICTIONARYWDFLT", "AcDbDictionaryWithDefault"},
                                {"ACDBPLACEHOLDER", "AcDbPlaceHolder"},
                                {"LAYOUT", "AcDbLayout"}};
    for (auto& [dxfName, className] : classes) {
        Pair(0, "CLASS");
        Pair(1, dxfName);
        Pair(2, className);
        Pair(3, "ObjectDBX Classes");
        Integer(90, 0);
        Integer(280, 0);
        Integer(281, 0);
    }
    Pair(0, "ENDSEC");
}

// ---- tables ----

void DxfWriter::TableStart(const char* name, OdUInt64 handle, size_t count)
{
    // The owner is 0 because a table belongs to no other object. The caller writes the records and
    // closes the table with ENDTAB.
    Pair(0, "TABLE");
    Pair(2, name);
    Handle(5, handle);
    Handle(330, 0);
    Pair(100, "AcDbSymbolTable");
    Integer(70, (long long)count);
}

// Writes the part that table records share, up to the subclass marker; the caller goes on with
// that subclass's own groups. The owner must be the handle given to TableStart for the same table.
void DxfWriter::RecordStart(const char* type, OdUInt64 handle, OdUInt64 owner, const char* subclass)
{
    Pair(0, type);
    Handle(5, handle);
    Handle(330, owner);
    Pair(100, "AcDbSymbolTableRecord");
    Pair(100, subclass);
}

void DxfWriter::WriteTables()
{
    Pair(0, "SECTION");
    Pair(2, "TABLES");
    WriteViewportTable();
    WriteLinetypeTable();
    WriteLayerTable();
    WriteTextStyleTable();
    WriteOtherTables();
    WriteBlockRecordTable();
    Pair(0, "ENDSEC");
}

// The active viewport shows the drawing's extents.
void DxfWriter::WriteViewportTable()
{
    const double aspect = 1.5;
    OdGePoint3d centre;
    double height = 1.0;
    if (m_hasExtents) {
        centre = OdGePoint3d((m_extentsMin.x + m_extentsMax.x) / 2, (m_extentsMin.y + m_extentsMax.y) / 2, 0.0);
        // The height must fit the drawing both ways, so the width is converted to the height it
        // needs at this aspect. Extents 300 wide and 100 high need max(100, 200), and the margin
        // of a tenth makes 220, which shows a width of 330.
        height = std::max(m_extentsMax.y - m_extentsMin.y, (m_extentsMax.x - m_extentsMin.x) / aspect) * 1.1;
        // A drawing that is a single point gives height 0, and extreme extents can overflow to
        // infinity. The negated comparison also catches NaN, which a plain height <= 0.0 would let
        // through.
        if (!(height > 0.0) || !std::isfinite(height))
            height = 1.0;
    }
    TableStart("VPORT", m_viewportTable, 1);
    RecordStart("VPORT", m_activeViewport, m_viewportTable, "AcDbViewportTableRecord");
    Pair(2, "*ACTIVE");
    Integer(70, 0);
    Point(10, 0.0, 0.0);
    Point(11, 1.0, 1.0);
    Point(12, centre.x, centre.y);
    Point(13, 0.0, 0.0);
    Point(14, 1.0, 1.0);
    Point(15, 1.0, 1.0);
    // The view looks straight down the Z axis at a target on the origin, so the centre above can
    // be given in plain drawing coordinates.
    Point(16, OdGePoint3d(0.0, 0.0, 1.0));
    Point(17, OdGePoint3d());
    Real(40, height);
    Real(41, aspect);
    Real(42, 50.0);
    Real(43, 0.0);
    Real(44, 0.0);
    Real(50, 0.0);
    Real(51, 0.0);
    Integer(71, 0);
    Integer(72, 1000);
    Integer(73, 1);
    Integer(74, 3);
    Integer(75, 0);
    Integer(76, 0);
    Integer(77, 0);
    Integer(78, 0);
    Integer(281, 0);
    Integer(65, 1);
    Point(110, OdGePoint3d());
    Point(111, OdGePoint3d(1.0, 0.0, 0.0));
    Point(112, OdGePoint3d(0.0, 1.0, 0.0));
    Integer(79, 0);
    Real(146, 0.0);
    Pair(0, "ENDTAB");
}

void DxfWriter::WriteLinetypeTable()
{
    const auto& records = m_database.m_linetypes->records();
    const OdUInt64 table = m_database.m_linetypes->getDbHandle();
    TableStart("LTYPE", table, records.size() + m_extraLinetypes.size());
    // Serves the database's records and the extra ones alike. A null pattern, from an extra name
    // or a record of another type, gives an empty description, no dashes and length 0, which is a
    // continuous line.
    auto write = [this, table](OdUInt64 handle, const OdString& name, const OdDbLinetypeTableRecord* pattern) {
        RecordStart("LTYPE", handle, table, "AcDbLinetypeTableRecord");
        Name(2, name);
        Integer(70, 0);
        Name(3, pattern ? pattern->comments() : OdString());
        Integer(72, 65);
        int count = pattern ? pattern->numDashes() : 0;
        Integer(73, count);
        Real(40, pattern ? pattern->patternLength() : 0.0);
        for (int i = 0; i < count; ++i) {
            Real(49, pattern->dashLengthAt(i));
            // Each dash length needs its own 74, where 0 means no shape or text in the dash. A
            // dash of 0.5 and a gap of -0.25 go out as 73 = 2, then 49 = 0.5, 74 = 0, 49 = -0.25,
            // 74 = 0.
            Integer(74, 0);
        }
    };
    for (const OdDbSymbolTableRecordPtr& record : records)
        write(record->getDbHandle(), record->getName(), dynamic_cast<const OdDbLinetypeTableRecord*>(record.get()));
    for (const ExtraRecord& extra : m_extraLinetypes)
        write(extra.handle, extra.name, nullptr);
    Pair(0, "ENDTAB");
}

void DxfWriter::WriteLayerTable()
{
    const auto& records = m_database.m_layers->records();
    const OdUInt64 table = m_database.m_layers->getDbHandle();
    TableStart("LAYER", table, records.size() + m_extraLayers.size());
    // A null layer, from an extra name or a record of another type, gets colour 7 and the line
    // type Continuous.
    auto write = [this, table](OdUInt64 handle, const OdString& name, const OdDbLayerTableRecord* layer) {
        RecordStart("LAYER", handle, table, "AcDbLayerTableRecord");
        Name(2, name);
        Integer(70, 0);
        Integer(62, layer ? layer->colorIndex() : 7);
        if (layer)
            Name(6, layer->linetype());
        else
            Pair(6, "Continuous");
        Integer(370, OdDb::kLnWtByLwDefault);
        // Every layer points to the one placeholder that WriteObjects puts in the plot style
        // dictionary, much later in the file.
        Handle(390, m_normalPlotStyle);
    };
    for (const OdDbSymbolTableRecordPtr& record : records)
        write(record->getDbHandle(), record->getName(), dynamic_cast<const OdDbLayerTableRecord*>(record.get()));
    for (const ExtraRecord& extra : m_extraLayers)
        write(extra.handle, extra.name, nullptr);
    Pair(0, "ENDTAB");
}

void DxfWriter::WriteTextStyleTable()
{
    const auto& records = m_database.m_textStyles->records();
    const OdUInt64 table = m_database.m_textStyles->getDbHandle();
    TableStart("STYLE", table, records.size());
    for (const OdDbSymbolTableRecordPtr& record : records) {
        auto* style = dynamic_cast<const OdDbTextStyleTableRecord*>(record.get());
        if (!style)
            continue;
        RecordStart("STYLE", style->getDbHandle(), table, "AcDbTextStyleTableRecord");
        Name(2, style->getName());
        Integer(70, style->isShapeFile() ? 1 : 0);
        Real(40, style->textSize());
        Real(41, style->xScale());
        // The style keeps its angle in radians and DXF wants degrees: about 0.2618 goes out as 15.
        Real(50, style->obliquingAngle() * kDegreesPerRadian);
        Integer(71, 0);
        Real(42, style->priorSize());
        Name(3, style->fileName());
        Name(4, style->bigFontFileName());
        OdString typeface;
        bool bold = false, italic = false;
        int charset = 0, pitchAndFamily = 0;
        style->font(typeface, bold, italic, charset, pitchAndFamily);
        // A style without a typeface is described by its font files alone and gets no extended
        // data.
        if (!typeface.isEmpty()) {
            // The TrueType font travels as extended data of the application "ACAD".
            long long flags = (pitchAndFamily & 0xFF) | ((charset & 0xFF) << 8) | (italic ? 0x1000000 : 0) | (bold ? 0x2000000 : 0);
            // Extended data must name an application registered in the APPID table;
            // WriteOtherTables writes this one.
            Pair(1001, "ACAD");
            Name(1000, typeface);
            // Pitch and family fill the low byte and the character set the next one; the masks
            // keep stray bits out of the italic and bold flags. Pitch 49, character set 128 and
            // bold give 49 + 32768 + 33554432 = 33587249.
            Integer(1071, flags);
        }
    }
    Pair(0, "ENDTAB");
}

void DxfWriter::WriteOtherTables()
{
    TableStart("VIEW", m_viewTable, 0);
    Pair(0, "ENDTAB");
    TableStart("UCS", m_ucsTable, 0);
    Pair(0, "ENDTAB");

    TableStart("APPID", m_appIdTable, 1);
    RecordStart("APPID", m_acadAppId, m_appIdTable, "AcDbRegAppTableRecord");
    Pair(2, "ACAD");
    Integer(70, 0);
    Pair(0, "ENDTAB");

    TableStart("DIMSTYLE", m_dimStyleTable, 1);
    Pair(100, "AcDbDimStyleTable");
    Pair(0, "DIMSTYLE");
    // A dimension style carries its handle in group 105 instead of 5, so RecordStart cannot be
    // used here.
    Handle(105, m_standardDimStyle);
    Handle(330, m_dimStyleTable);
    Pair(100, "AcDbSymbolTableRecord");
    Pair(100, "AcDbDimStyleTableRecord");
    Pair(2, "Standard");
    Integer(70, 0);
    // The text style is referred to by handle, so the database must have its standard style set.
    Handle(340, m_database.m_standardStyle->getDbHandle());
    Pair(0, "ENDTAB");
}

// Each space's record points to its layout here, and WriteLayout points back to the record. Both
// ends use the same handles, so the pairing of space and layout must be changed in both places.
void DxfWriter::WriteBlockRecordTable()
{
    TableStart("BLOCK_RECORD", m_blockRecordTable, 2);
    RecordStart("BLOCK_RECORD", m_database.m_modelSpace->getDbHandle(), m_blockRecordTable, "AcDbBlockTableRecord");
    Pair(2, "*Model_Space");
    Handle(340, m_modelLayout);
    RecordStart("BLOCK_RECORD", m_database.m_paperSpace->getDbHandle(), m_blockRecordTable, "AcDbBlockTableRecord");
    Pair(2, "*Paper_Space");
    Handle(340, m_paperLayout);
    Pair(0, "ENDTAB");
}

// ---- blocks and entities ----

void DxfWriter::WriteBlocks()
{
    Pair(0, "SECTION");
    Pair(2, "BLOCKS");
    struct Block {
        const char* name;
        OdUInt64 begin, end, record;
        bool paperSpace;
    };
    const Block blocks[] = {
        {"*Model_Space", m_modelBlock, m_modelBlockEnd, m_database.m_modelSpace->getDbHandle(), false},
        {"*Paper_Space", m_paperBlock, m_paperBlockEnd, m_database.m_paperSpace->getDbHandle(), true},
    };
    for (const Block& block : blocks) {
        // BLOCK and ENDBLK start alike: handle, owner, entity subclass on layer 0 of the block's space.
        auto start = [&](const char* type, OdUInt64 handle, const char* subclass) {
            Pair(0, type);
            Handle(5, handle);
            Handle(330, block.record);
            Pair(100, "AcDbEntity");
            // Group 67 marks paper space; leaving it out means model space.
            if (block.paperSpace)
                Integer(67, 1);
            Pair(8, "0");
            Pair(100, subclass);
        };
        // The block is closed without contents, because the drawing's entities go in the ENTITIES
        // section.
        start("BLOCK", block.begin, "AcDbBlockBegin");
        Pair(2, block.name);
        Integer(70, 0);
        Point(10, OdGePoint3d());
        Pair(3, block.name);
        Pair(1, "");
        start("ENDBLK", block.end, "AcDbBlockEnd");
    }
    Pair(0, "ENDSEC");
}

void DxfWriter::WriteEntities()
{
    Pair(0, "SECTION");
    Pair(2, "ENTITIES");
    // The records are already formatted as pairs, so only the section's frame is added here.
    m_entities.CopyTo(m_groups);
    Pair(0, "ENDSEC");
}

// ---- objects ----

void DxfWriter::WriteObjects()
{
    Pair(0, "SECTION");
    Pair(2, "OBJECTS");

    // The root dictionary must be the first object of the section, since readers find the others
    // through it. Each 350 must match the handle of a dictionary written below.
    Pair(0, "DICTIONARY");
    Handle(5, m_rootDictionary);
    Handle(330, 0);
    Pair(100, "AcDbDictionary");
    Integer(281, 1);
    Pair(3, "ACAD_GROUP");
    Handle(350, m_groupDictionary);
    Pair(3, "ACAD_LAYOUT");
    Handle(350, m_layoutDictionary);
    Pair(3, "ACAD_MLINESTYLE");
    Handle(350, m_mlineStyleDictionary);
    Pair(3, "ACAD_PLOTSTYLENAME");
    Handle(350, m_plotStyleDictionary);

    // Starts a dictionary owned by the root and stops before the entries, which the caller adds as
    // pairs of 3 (name) and 350 (handle). The group dictionary gets none and stays empty.
    auto dictionaryStart = [this](const char* type, OdUInt64 handle) {
        Pair(0, type);
        Handle(5, handle);
        Reactors(m_rootDictionary);
        Handle(330, m_rootDictionary);
        Pair(100, "AcDbDictionary");
        Integer(281, 1);
    };
    dictionaryStart("DICTIONARY", m_groupDictionary);

    dictionaryStart("DICTIONARY", m_layoutDictionary);
    // These entry names must equal the names passed to WriteLayout for the same handles.
    Pair(3, "Layout1");
    Handle(350, m_paperLayout);
    Pair(3, "Model");
    Handle(350, m_modelLayout);

    dictionaryStart("DICTIONARY", m_mlineStyleDictionary);
    Pair(3, "Standard");
    Handle(350, m_standardMlineStyle);

    dictionaryStart("ACDBDICTIONARYWDFLT", m_plotStyleDictionary);
    Pair(3, "Normal");
    Handle(350, m_normalPlotStyle);
    // The dictionary with a default has a second subclass part, which names the object used when a
    // key is not found.
    Pair(100, "AcDbDictionaryWithDefault");
    Handle(340, m_normalPlotStyle);

    Pair(0, "ACDBPLACEHOLDER");
    Handle(5, m_normalPlotStyle);
    Reactors(m_plotStyleDictionary);
    Handle(330, m_plotStyleDictionary);

    Pair(0, "MLINESTYLE");
    Handle(5, m_standardMlineStyle);
    Reactors(m_mlineStyleDictionary);
    Handle(330, m_mlineStyleDictionary);
    Pair(100, "AcDbMlineStyle");
    Pair(2, "Standard");
    Integer(70, 0);
    Pair(3, "");
    Integer(62, 256);
    Real(51, 90.0);
    Real(52, 90.0);
    // This count must match the number of offsets in the loop below.
    Integer(71, 2);
    for (double offset : {0.5, -0.5}) {
        Real(49, offset);
        Integer(62, 256);
        Pair(6, "BYLAYER");
    }

    WriteLayout(m_modelLayout, "Model", 0, m_database.m_modelSpace->getDbHandle());
    WriteLayout(m_paperLayout, "Layout1", 1, m_database.m_paperSpace->getDbHandle());
    Pair(0, "ENDSEC");
}

void DxfWriter::WriteLayout(OdUInt64 handle, const char* name, int tabOrder, OdUInt64 blockRecord)
{
    Pair(0, "LAYOUT");
    Handle(5, handle);
    Reactors(m_layoutDictionary);
    Handle(330, m_layoutDictionary);
    // A layout has two subclass parts, plot settings and the layout itself. Codes 1 and 70 occur
    // in both with different meanings, so each pair must stay under its own marker.
    Pair(100, "AcDbPlotSettings");
    Pair(1, "");
    Pair(2, "none_device");
    Pair(4, "");
    Pair(6, "");
    for (int code = 40; code <= 49; ++code)
        Real(code, 0.0);
    Real(140, 0.0);
    Real(141, 0.0);
    Real(142, 1.0);
    Real(143, 1.0);
    Integer(70, 688);
    Integer(72, 1);
    Integer(73, 0);
    Integer(74, 5);
    Pair(7, "");
    Integer(75, 16);
    Real(147, 1.0);
    Real(148, 0.0);
    Real(149, 0.0);
    Pair(100, "AcDbLayout");
    Pair(1, name);
    Integer(70, 1);
    Integer(71, tabOrder);
    Point(10, 0.0, 0.0);
    Point(11, 420.0, 297.0);
    Point(12, OdGePoint3d());
    Point(14, OdGePoint3d());
    Point(15, OdGePoint3d());
    Real(146, 0.0);
    Point(13, OdGePoint3d());
    Point(16, OdGePoint3d(1.0, 0.0, 0.0));
    Point(17, OdGePoint3d(0.0, 1.0, 0.0));
    Integer(76, 0);
    // This second 330, under the layout's marker, is the block record the layout shows, not the
    // owner, which was written before the first marker.
    Handle(330, blockRecord);
}
