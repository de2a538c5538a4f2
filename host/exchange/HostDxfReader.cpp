// The host's DXF input: the group structure checked first (DxfShape.h), then the sections read into new
// tables and a new entity list, which replace the drawing's only when the whole file was read.
#include "host/exchange/HostDxfReader.h"

#include "core/dxf/DxfLTypes.h"
#include "core/dxf/DxfUnits.h"
#include "core/entities/MyObList.h"
#include "core/linetypes/LTypeArray.h"
#include "core/linetypes/LayerActivation.h"
#include "host/HostDocument.h"
#include "host/HostFileErrors.h"
#include "host/HostTables.h"
#include "host/HostView.h"
#include "host/exchange/DxfArguments.h"
#include "host/exchange/DxfEntitiesReader.h"
#include "host/exchange/DxfFileStream.h"
#include "host/exchange/DxfShape.h"
#include "host/exchange/DxfTablesReader.h"
#include "platform/base/Exception.h"
#include "platform/base/File.h"

#include <memory>
#include <new>

namespace {

// The second pass: the sections of the file, read into new tables (copies of the drawing's at first)
// and a new entity list. Sections other than TABLES and ENTITIES are passed over.
class DxfSectionsReader {
public:
    DxfSectionsReader(const char* path, int scale, HostReadReport& report, const HostProgress& progress,
                      std::uint64_t bytes)
        : m_stream(path, progress, bytes), m_scale(scale), m_report(report)
    {
    }
    ~DxfSectionsReader() { m_entities.DeleteAll(); }

    // Reads the file into the new tables (copies of the given ones at first) and the new list. False
    // with Error() set when the file cannot be opened or ends before its EOF group.
    bool Read(CLTypeArray& lineTypes, CLayerActivation& layers)
    {
        std::unique_ptr<CLTypeArray> copy(lineTypes.Copy());
        for (int i = 0; i < copy->GetSize(); ++i)
            m_lineTypes.Add(copy->GetAt(i));
        copy->RemoveAll();
        CopyLayers(layers, m_layers);
        m_context.pLTypes = &m_lineTypes;
        m_context.pLayers = &m_layers;
        return m_stream.Open() && ReadSections();
    }

    CLTypeArray& LineTypes() { return m_lineTypes; }
    CLayerActivation& Layers() { return m_layers; }
    CMyObList& Entities() { return m_entities; }
    const CString& Error() const { return m_stream.Error(); }

private:
    bool ReadSections()
    {
        while (m_stream.Next()) {
            if (m_stream.IsGroup0("EOF")) {
                m_stream.Progress(true);
                return true;
            }
            if (!m_stream.IsGroup0("SECTION"))
                continue;   // comments and stray groups between sections
            if (!m_stream.Next())
                return m_stream.EndedIn("a SECTION");
            const CString name = m_stream.Code() == kDxfCodeName ? m_stream.Value() : CString();
            bool read = false;
            if (name == "TABLES")
                read = CDxfTablesReader(m_stream, m_lineTypes, m_layers, m_report).Read();
            else if (name == "ENTITIES")
                read = CDxfEntitiesReader(m_stream, &m_context, m_scale, m_entities, m_report).Read();
            else
                read = SkipSection(name);
            if (!read)
                return false;
        }
        return m_stream.EndedWithoutEof();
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
    int m_scale;
    HostReadReport& m_report;

    OwnedLineTypes m_lineTypes;
    CLayerActivation m_layers;
    dxfLTypes m_context;
    CMyObList m_entities;
};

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

    // The group structure first: a damaged file is refused before anything is read.
    DxfShape shape;
    if (!CheckDxfShape(path, shape)) {
        CFile file;
        CFileException cause;
        if (!file.Open(path, CFile::modeRead, &cause))
            error.Format("%s: cannot open: %s", path, DescribeFileFailure(cause));
        else
            error.Format("%s: cannot be read", path);
        return false;
    }
    if (shape.bytes == 0) {
        error.Format("%s: the file is empty", path);
        return false;
    }
    if (shape.badCodeLine > 0 && shape.loneCrLineEnds) {
        error.Format("%s: line %d: lines end with a CR alone (only LF and CR LF line ends are read)", path,
                     shape.badCodeLine);
        return false;
    }
    if (shape.badCodeLine > 0) {
        error.Format("%s: line %d: a group code that is not a number: \"%s\"", path, shape.badCodeLine,
                     shape.badCodeText.c_str());
        return false;
    }

    // The entities take the drawing's scale from the document and the unit factor while they read.
    const int previousScale = document->m_nScale;
    document->m_nScale = m_scale;
    bool read = false;
    DxfSectionsReader reader(path, m_scale, report, progress, shape.bytes);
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
    if (!read) {
        document->m_nScale = previousScale;
        report = HostReadReport();
        return false;
    }

    // The whole file was read: its tables and entities replace the drawing's.
    document->ReplaceDrawing(reader.LineTypes(), reader.Layers(), reader.Entities());
    return true;
}
