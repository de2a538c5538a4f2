// The host's DXF input: the sections read into new tables, block definitions and a new entity list; the
// tables and entities replace the drawing's only when the whole file was read, the group structure
// checked on the way (DxfShape.h). The blocks serve the INSERTs of the reading and go with it.
#include "host/exchange/HostDxfReader.h"

#include "core/dxf/DxfGroup.h"
#include "core/dxf/DxfLTypes.h"
#include "core/dxf/DxfUnits.h"
#include "core/entities/Block.h"
#include "core/entities/BlockDxfInput.h"
#include "core/entities/MyObList.h"
#include "core/linetypes/LTypeArray.h"
#include "core/linetypes/LTypeSearchIndex.h"
#include "core/linetypes/LayerActivation.h"
#include "host/HostDocument.h"
#include "host/HostTables.h"
#include "host/HostView.h"
#include "host/exchange/DxfArguments.h"
#include "host/exchange/DxfBlocksReader.h"
#include "host/exchange/DxfDimensions.h"
#include "host/exchange/DxfEntitiesReader.h"
#include "host/exchange/DxfFileStream.h"
#include "host/exchange/DxfLayerNames.h"
#include "host/exchange/DxfShape.h"
#include "host/exchange/DxfTablesReader.h"
#include "platform/base/Exception.h"

#include <memory>
#include <new>

namespace {

// The group code of a header variable's name.
constexpr int kDxfCodeVariable = 9;

// The sections of the file, read into new tables (copies of the drawing's at first), the blocks and a
// new entity list. Sections other than TABLES, BLOCKS and ENTITIES are passed over.
class DxfSectionsReader {
public:
    DxfSectionsReader(const char* path, int scale, HostReadReport& report, const HostProgress& progress)
        : m_stream(path, progress), m_scale(scale), m_report(report)
    {
    }
    ~DxfSectionsReader()
    {
        m_entities.DeleteAll();
        for (POSITION pos = m_blocks.GetHeadPosition(); pos != nullptr;)
            delete m_blocks.GetNext(pos);
    }

    // Reads the file into the new tables (copies of the given ones at first) and the new list. False
    // with Error() set when the file cannot be opened, ends inside a section, or ends without its EOF
    // group before an ENTITIES section was read.
    bool Read(CLTypeArray& lineTypes, CLayerActivation& layers)
    {
        std::unique_ptr<CLTypeArray> copy(lineTypes.Copy());
        for (int i = 0; i < copy->GetSize(); ++i)
            m_lineTypes.Add(copy->GetAt(i));
        copy->RemoveAll();
        CopyLayers(layers, m_layers);
        // Until a LAYER table says otherwise, a name the drawing's layers lack takes one no one named.
        m_layerNames.SpareAsNew();
        m_context.pLTypes = &m_lineTypes;
        m_context.pLayers = &m_layers;
        m_context.pLTypeIndex = &m_lineTypeIndex;
        m_context.pLayerNames = &m_layerNames;
        if (!m_stream.Open())
            return false;
        m_opened = true;
        // What the block reader counts, in blocks and INSERTs alike, joins the report: INSERTs read
        // and dropped, and the kinds a block definition skips or drops.
        BlockDxfCounts blockCounts;
        bool read = false;
        {
            BlockDxfReading reading(blockCounts, kMaxDxfInsertEntities, HostDxfBlockRules());
            read = ReadSections();
        }
        for (const auto& [name, count] : blockCounts.read) {
            if (name == "INSERT")
                m_report.read[name] += count;
        }
        for (const auto& [name, count] : blockCounts.skipped)
            m_report.skipped[name] += count;
        for (const auto& [name, count] : blockCounts.dropped)
            m_report.dropped[name] += count;
        m_report.placed += blockCounts.placed;
        m_report.layersAdded = m_layerNames.Added();
        m_report.layersOnLastLayer = m_layerNames.OnLastLayer();
        return read;
    }

    // Whether the file was opened (its group structure was then checked as far as it was read).
    bool Opened() const { return m_opened; }
    CDxfFileStream& Stream() { return m_stream; }
    CLTypeArray& LineTypes() { return m_lineTypes; }
    CLayerActivation& Layers() { return m_layers; }
    CMyObList& Entities() { return m_entities; }
    const CString& Error() const { return m_stream.Error(); }

private:
    bool ReadSections()
    {
        bool entitiesRead = false;
        bool atGroup = false;   // the group the stream stands at is yet to be looked at
        while (atGroup || m_stream.Next()) {
            atGroup = false;
            if (m_stream.IsGroup0("EOF")) {
                m_stream.ProgressDone();
                return true;
            }
            if (!m_stream.IsGroup0("SECTION"))
                continue;   // comments and stray groups between sections
            if (!m_stream.Next())
                return m_stream.EndedIn("a SECTION");
            if (m_stream.Code() != kDxfCodeName || m_stream.Value().IsEmpty()) {
                // A SECTION without its name (or with an empty one) is passed over and counted, as a
                // SECTION inside a section is; the groups after it up to the next group 0, which may
                // start the section meant, go with it.
                ++m_report.skipped["SECTION"];
                while (m_stream.Code() != kDxfCodeEntity) {
                    if (!m_stream.Next())
                        return m_stream.EndedIn("a SECTION");
                }
                atGroup = true;
                continue;
            }
            const CString name = m_stream.Value();
            bool read = false;
            if (name == "HEADER")
                read = ReadHeader();
            else if (name == "TABLES")
                read = CDxfTablesReader(m_stream, m_lineTypes, m_layers, m_layerNames, m_report).Read();
            else if (name == "BLOCKS")
                read = CDxfBlocksReader(m_stream, &m_context, m_blocks, m_report).Read();
            else if (name == "ENTITIES")
                read = entitiesRead =
                    CDxfEntitiesReader(m_stream, &m_context, m_scale, m_entities, m_blocks, m_report).Read();
            else
                read = SkipSection(name);
            if (!read)
                return false;
        }
        // The file ends without its EOF group, and every section it holds was closed by its ENDSEC (a
        // section the end cuts is refused above): when the entities were among them, the drawing is whole
        // and is read, as other CAD programs recover such a file. Without them the end more likely cut the
        // file between two sections, before its entities: refused.
        if (!entitiesRead)
            return m_stream.EndedWithoutEof();
        m_stream.ProgressDone();
        return true;
    }

    // The header: of its variables, the release and the code page, which decide how the strings of
    // the rest of the file are read (CDxfTextEncoding).
    bool ReadHeader()
    {
        std::string release;
        std::string codePage;
        std::string* variable = nullptr;
        for (;;) {
            if (m_stream.IsGroup0("ENDSEC"))
                break;
            if (m_stream.IsGroup0("EOF") || !m_stream.Next())
                return m_stream.EndedInSection("HEADER");
            const std::string& value = m_stream.Value().str();
            if (m_stream.Code() == kDxfCodeVariable)
                variable = value == "$ACADVER" ? &release : value == "$DWGCODEPAGE" ? &codePage : nullptr;
            else if (variable != nullptr && m_stream.Code() != kDxfCodeEntity)
                *variable = value;
        }
        m_stream.SetEncoding(release, codePage);
        return true;
    }

    bool SkipSection(const CString& name)
    {
        for (;;) {
            if (m_stream.IsGroup0("ENDSEC"))
                return true;
            if (m_stream.IsGroup0("EOF") || !m_stream.Next())
                return m_stream.EndedInSection(name);
        }
    }

    CDxfFileStream m_stream;
    bool m_opened = false;
    int m_scale;
    HostReadReport& m_report;

    OwnedLineTypes m_lineTypes;
    CLayerActivation m_layers;
    CDxfLayerNames m_layerNames{m_layers};
    CLTypeSearchIndex m_lineTypeIndex{&m_lineTypes, CLTypeSearchIndex::kByPattern};
    dxfLTypes m_context;
    CMyObList m_entities;
    CObList m_blocks;   // the CBlock objects read, owned
};

// Reads on to where the check of the group structure reaches, after a reader stopped early. The memory
// a failed read left short may still run out here: the check then ends where it is.
void CheckRestOfShape(CDxfFileStream& stream)
{
    try {
        stream.CheckRest();
    } catch (const std::bad_alloc&) {
    }
}

// The refusal of a file whose group structure is damaged, as the file's check found it: false with
// error set, true when the structure is sound as far as it was read.
bool SoundShape(const char* path, const DxfShape& shape, CString& error)
{
    if (shape.readFailed)
        error.Format("%s: cannot be read", path);
    else if (shape.lines == 0)
        error.Format("%s: the file is empty", path);
    else if (shape.badCodeLine == 1 && IsBinaryDxfHead(shape.badCodeText.data(), shape.badCodeText.size()))
        error.Format("%s: binary DXF is not read", path);
    else if (shape.badCodeLine > 0 && shape.loneCrLineEnds)
        error.Format("%s: line %d: lines end with a CR alone (only LF and CR LF line ends are read)", path,
                     shape.badCodeLine);
    else if (shape.badCodeLine > 0)
        error.Format("%s: line %d: a group code that is not a number: \"%s\"", path, shape.badCodeLine,
                     shape.badCodeText.c_str());
    else
        return true;
    return false;
}

}  // namespace

CHostDxfReader::CHostDxfReader(int scale, double unitFactor) : m_scale(scale), m_unitFactor(unitFactor) {}

bool CHostDxfReader::Read(CHostView* view, const char* path, HostReadReport& report, CString& error,
                          const HostProgress& progress)
{
    report = HostReadReport();
    CHostDocument* document = view ? view->GetHostDocument() : nullptr;
    CLTypeArray* lineTypes = view ? view->GetLineTypes() : nullptr;
    CLayerActivation* layers = view ? view->GetLayers() : nullptr;
    CObjManage* manage = view ? view->GetManage() : nullptr;
    const bool hasDrawing = document != nullptr && lineTypes != nullptr && layers != nullptr && manage != nullptr;
    if (!CheckDxfArguments(path, hasDrawing, "no drawing to read into", m_scale, m_unitFactor, error))
        return false;

    // One pass: the file is read and its group structure checked as it goes. A damaged structure
    // decides over whatever the readers made of the file, as far as the check reaches (the EOF group),
    // even where the reading stopped earlier: the result is that of a check of the whole file first.
    const int previousScale = document->m_nScale;
    document->m_nScale = m_scale;
    bool read = false;
    DxfSectionsReader reader(path, m_scale, report, progress);
    try {
        DxfUnitFactorScope unitFactor(m_unitFactor);
        read = reader.Read(*lineTypes, *layers);
        if (!read)
            error = reader.Error();
    } catch (const CException& e) {
        error.Format("%s: cannot be read (%s)", path, e.Describe().c_str());
        read = false;
    } catch (const std::bad_alloc&) {
        // A drawing too large for the memory there is: the drawing stays as it was.
        error.Format("%s: out of memory", path);
        read = false;
    }
    if (reader.Opened()) {
        if (!read)
            CheckRestOfShape(reader.Stream());
        if (!SoundShape(path, reader.Stream().Shape(), error))
            read = false;
    }
    if (!read) {
        document->m_nScale = previousScale;
        report = HostReadReport();
        return false;
    }

    // The whole file was read: its tables and entities replace the drawing's.
    document->ReplaceDrawing(reader.LineTypes(), reader.Layers(), reader.Entities());
    PlaceDimensionsAsPainted(view, report);
    return true;
}
