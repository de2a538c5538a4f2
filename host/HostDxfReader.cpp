// The host's DXF input: checks the group structure of a DXF text file, then reads its TABLES and
// ENTITIES sections into new tables and a new entity list, which replace the view's only when the whole
// file was read.
#include "host/HostDxfReader.h"

#include "core/document/MyObList.h"
#include "core/document/ObjManage.h"
#include "core/entities/Arc.h"
#include "core/entities/ClosedSpline.h"
#include "core/entities/Ellipse.h"
#include "core/entities/Line.h"
#include "core/entities/Spline.h"
#include "core/entities/StrokeTypes.h"
#include "core/geometry/DxfUnits.h"
#include "core/linetypes/DxfGroup.h"
#include "core/linetypes/LTypeArray.h"
#include "core/linetypes/LayerActivation.h"
#include "core/linetypes/LineType.h"
#include "host/HostDocument.h"
#include "host/HostFileErrors.h"
#include "host/HostTables.h"
#include "host/HostView.h"
#include "platform/Exception.h"
#include "platform/File.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>


namespace {

// Entities between two progress reports.
constexpr int kProgressEveryEntities = 512;
// Group codes the host reads itself: names of sections and table entries, the flags of an LWPOLYLINE
// and the coordinates of its vertices (the common ones are in DxfGroup.h).
constexpr int kCodeName = 2;
constexpr int kCodeFlags = 70;
constexpr int kCodeX = 10;
constexpr int kCodeY = 20;

// ---- The first pass: the group structure ---------------------------------------------------------

// What the check of a file's group structure found.
struct DxfShape {
    std::uint64_t bytes = 0;
    int badCodeLine = 0;        // the first code line that is no number (1-based), 0 when none
    std::string badCodeText;    // its text, cut short
                                // (control characters shown as '?')
    bool loneCrLineEnds = false;   // that line holds a CR that ends no line: old Macintosh line ends
};

// The start of a code line that the end of the file cut: blanks and a sign at most, no digit yet.
bool IsCutCodeLine(const char* text, size_t length)
{
    for (size_t i = 0; i < length; ++i) {
        if (text[i] != ' ' && text[i] != '\t' && text[i] != '-' && text[i] != '+')
            return false;
    }
    return true;
}

// Reads the file once line by line as CStdioFile does (a line ends at LF, a CR before it is dropped)
// and finds the first code line, up to the group 0 EOF, that is not a number. The readers of the
// libraries take such a line as code 0; it would end an entity in the middle and make its remaining
// groups look like entities, so a file with one is refused before anything is read.
bool CheckShape(const char* path, DxfShape& shape)
{
    FILE* file = std::fopen(path, "rb");
    if (file == nullptr)
        return false;
    char* line = nullptr;
    size_t capacity = 0;
    ssize_t read = 0;
    int lineNumber = 0;
    bool lastCodeWasZero = false;
    while ((read = getline(&line, &capacity, file)) >= 0) {
        ++lineNumber;
        shape.bytes += (std::uint64_t)read;
        size_t length = (size_t)read;
        const bool complete = length > 0 && line[length - 1] == '\n';
        if (complete)
            --length;
        if (length > 0 && line[length - 1] == '\r')
            --length;
        if (lineNumber % 2 == 1) {
            if (!IsDxfCodeLine(line, length)) {
                // A file cut in the middle of a code line is reported by the second pass as the cut
                // it is.
                if (!complete && IsCutCodeLine(line, length))
                    break;
                shape.badCodeLine = lineNumber;
                shape.loneCrLineEnds = std::memchr(line, '\r', length) != nullptr;
                shape.badCodeText.assign(line, length < 24 ? length : 24);
                for (char& c : shape.badCodeText) {
                    if ((unsigned char)c < 0x20)
                        c = '?';
                }
                break;
            }
            lastCodeWasZero = std::atoi(line) == 0;
        } else if (lastCodeWasZero && std::string(line, length) == "EOF") {
            break;   // what follows the end of the drawing is not read
        }
    }
    std::free(line);
    const bool readError = std::ferror(file) != 0;
    std::fclose(file);
    return !readError;
}

// The number of the line that holds the byte before offset (the last line read up to there).
int LineNumberAt(const char* path, std::uint64_t offset)
{
    FILE* file = std::fopen(path, "rb");
    if (file == nullptr)
        return 0;
    int lines = 0;
    int last = '\n';
    char buffer[65536];
    std::uint64_t done = 0;
    while (done < offset) {
        const size_t want = (size_t)std::min<std::uint64_t>(sizeof(buffer), offset - done);
        const size_t got = std::fread(buffer, 1, want, file);
        if (got == 0)
            break;
        for (size_t i = 0; i < got; ++i)
            lines += buffer[i] == '\n';
        last = buffer[got - 1];
        done += got;
    }
    std::fclose(file);
    return lines + (last != '\n' ? 1 : 0);
}

// ---- Tables ------------------------------------------------------------------------------------

// A line-type table that deletes its line types.
struct OwnedLineTypes : CLTypeArray {
    ~OwnedLineTypes() override { InitLType(); }
};

// Puts _dxf_mm_m back as it was.
class UnitFactorGuard {
public:
    explicit UnitFactorGuard(double factor) : m_saved(_dxf_mm_m()) { _set_dxf_mm_m(factor); }
    ~UnitFactorGuard() { _set_dxf_mm_m(m_saved); }
    UnitFactorGuard(const UnitFactorGuard&) = delete;
    UnitFactorGuard& operator=(const UnitFactorGuard&) = delete;

private:
    double m_saved;
};

// The polyline body an LWPOLYLINE is rewritten into, read as a text file from memory.
class ScratchText {
public:
    // A file reading text from its start; null when no stream can be made.
    CStdioFile* Holding(std::string text)
    {
        m_file.reset();     // the stream goes before the text it reads
        m_text = std::move(text);
        FILE* stream = fmemopen(m_text.data(), m_text.size(), "r");
        if (stream == nullptr)
            return nullptr;
        m_file = std::make_unique<CStdioFile>(stream);
        return m_file.get();
    }

private:
    std::string m_text;
    std::unique_ptr<CStdioFile> m_file;
};

// ---- The second pass: sections, tables and entities ----------------------------------------------

class DxfFileReader {
public:
    DxfFileReader(const char* path, int scale, HostDxfReport& report, const HostProgress& progress,
                  std::uint64_t bytes)
        : m_path(path), m_scale(scale), m_report(report), m_progress(progress), m_bytes(bytes)
    {
    }
    ~DxfFileReader() { m_entities.DeleteAll(); }

    // Reads the file into the new tables (copies of the given ones at first) and the new list. False
    // with m_error set when the file ends before its EOF group.
    bool Read(CLTypeArray& lineTypes, CLayerActivation& layers)
    {
        std::unique_ptr<CLTypeArray> copy(lineTypes.Copy());
        for (int i = 0; i < copy->GetSize(); ++i)
            m_lineTypes.Add(copy->GetAt(i));
        copy->RemoveAll();
        CopyLayers(layers, m_layers);
        m_context.pLTypes = &m_lineTypes;
        m_context.pLayers = &m_layers;

        CFileException cause;
        if (!m_file.Open(m_path, CFile::modeRead | CFile::typeText, &cause)) {
            m_error.Format("%s: cannot open: %s", m_path, DescribeFileFailure(cause));
            return false;
        }
        m_length = m_file.GetLength();
        return ReadSections();
    }

    CLTypeArray& LineTypes() { return m_lineTypes; }
    CLayerActivation& Layers() { return m_layers; }
    CMyObList& Entities() { return m_entities; }
    const CString& Error() const { return m_error; }

private:
    bool Next() { return ReadDxfGroup(&m_file, m_code, m_value) != FALSE; }
    bool AtEnd() const { return m_file.GetPosition() >= m_length; }
    bool IsGroup0(const char* name) const { return m_code == kDxfCodeEntity && m_value == name; }

    // The file ended (or reached its EOF group) inside what.
    bool EndedIn(const CString& what)
    {
        m_error.Format("%s: line %d: unexpected end of file in %s", m_path,
                       LineNumberAt(m_path, m_file.GetPosition()), what.GetString());
        return false;
    }

    void Progress(bool always = false)
    {
        if (!m_progress)
            return;
        if (!always && ++m_sinceProgress < kProgressEveryEntities)
            return;
        m_sinceProgress = 0;
        m_progress(std::min<std::uint64_t>(m_file.GetPosition(), m_bytes), m_bytes);
    }

    bool ReadSections()
    {
        while (Next()) {
            if (IsGroup0("EOF")) {
                Progress(true);
                return true;
            }
            if (!IsGroup0("SECTION"))
                continue;   // comments and stray groups between sections
            if (!Next())
                return EndedIn("a SECTION");
            const CString name = m_code == kCodeName ? m_value : CString();
            bool read = false;
            if (name == "TABLES")
                read = ReadTables();
            else if (name == "ENTITIES")
                read = ReadEntities();
            else
                read = SkipSection(name);
            if (!read)
                return false;
        }
        m_error.Format("%s: line %d: unexpected end of file: no EOF group", m_path,
                       LineNumberAt(m_path, m_length));
        return false;
    }

    static CString SectionName(const CString& name)
    {
        CString what;
        what.Format("the %s section", name.IsEmpty() ? "unnamed" : name.GetString());
        return what;
    }

    bool SkipSection(const CString& name)
    {
        for (;;) {
            if (IsGroup0("ENDSEC"))
                return true;
            if (IsGroup0("EOF") || !Next())
                return EndedIn(SectionName(name));
        }
    }

    bool ReadTables()
    {
        bool have = Next();
        for (;;) {
            if (!have || IsGroup0("EOF"))
                return EndedIn(SectionName("TABLES"));
            if (IsGroup0("ENDSEC")) {
                AppendTableLineTypes();
                return true;
            }
            if (!IsGroup0("TABLE")) {
                have = Next();
                continue;
            }
            if (!Next())
                return EndedIn("a TABLE");
            if (m_code == kCodeName && m_value == "LAYER") {
                m_layers.SetFromDxf(&m_file, &m_lineTypes, m_value, 0);
                if (AtEnd())
                    return EndedIn("the LAYER table");
                m_report.layers = m_layers.GetCount();
                m_code = 0;   // the group 0 that ended the table is looked at next
            } else if (m_code == kCodeName && m_value == "LTYPE") {
                if (!ReadLineTypeTable())
                    return false;
            } else {
                have = Next();
            }
        }
    }

    // The entries of the LTYPE table, up to the group 0 that ends it (left in m_code, m_value). Each
    // named line type becomes a black line type of its style (white when reversed), kept aside until
    // the TABLES section ends: the layer table's reader empties the line-type table when its layers
    // bring line types of their own.
    bool ReadLineTypeTable()
    {
        bool have = Next();
        for (;;) {
            if (!have)
                return EndedIn("the LTYPE table");
            if (m_code != kDxfCodeEntity) {
                have = Next();
                continue;
            }
            if (m_value != "LTYPE")
                return true;
            CString name;
            while ((have = Next()) && m_code != kDxfCodeEntity) {
                if (m_code == kCodeName)
                    name = m_value;
            }
            if (!have)
                return EndedIn("an LTYPE entry");
            const int style = CLineType::GetLTypeFromDxf(name);
            if (name.IsEmpty() || style < 0 || name.CompareNoCase("BYLAYER") == 0)
                continue;
            m_tableLineTypes.push_back(
                std::make_unique<CLineType2>(name, style, 1, RGB(0, 0, 0), RGB(255, 255, 255), 0));
            ++m_report.lineTypes;
        }
    }

    void AppendTableLineTypes()
    {
        for (std::unique_ptr<CLineType2>& lineType : m_tableLineTypes) {
            if (m_lineTypes.SerchIndex(lineType.get(), 0, 0, 1) >= 0)
                continue;
            lineType->m_id = m_lineTypes.GetSize();
            m_lineTypes.Add(lineType.release());
        }
        m_tableLineTypes.clear();
    }

    // A new entity of the class that reads the DXF entity name, with the drawing's scale; null for a
    // kind the libraries do not read.
    std::unique_ptr<CStroke> NewEntity(const CString& name) const
    {
        std::unique_ptr<CStroke> entity;
        if (name == "LINE" || name == "POLYLINE" || name == "MLINE" || name == "SOLID" || name == "TRACE")
            entity = std::make_unique<CLine>();
        else if (name == "CIRCLE" || name == "ARC")
            entity = std::make_unique<CArc>();
        else if (name == "ELLIPSE")
            entity = std::make_unique<CEllipse>();
        else if (name == "SPLINE")
            entity = std::make_unique<CSpline>();
        if (entity)
            entity->SetProperty(kPropScale, m_scale);
        return entity;
    }

    bool ReadEntities()
    {
        bool have = Next();
        for (;;) {
            if (!have || IsGroup0("EOF"))
                return EndedIn(SectionName("ENTITIES"));
            if (m_code != kDxfCodeEntity) {
                have = Next();
                continue;
            }
            if (m_value == "ENDSEC")
                return true;
            Progress();
            const CString name = m_value;
            if (name == "LWPOLYLINE") {
                if (!ReadLwPolyline())
                    return false;
                have = true;
                continue;
            }
            std::unique_ptr<CStroke> entity = NewEntity(name);
            if (!entity) {
                // A sequence end after a polyline, or a kind the libraries do not read: passed over.
                if (name != "SEQEND")
                    ++m_report.skipped[name.GetString()];
                while ((have = Next()) && m_code != kDxfCodeEntity) {
                }
                if (!have)
                    return EndedIn(EntityName(name));
                continue;
            }
            const int kind = entity->SetFromDxf(&m_file, &m_context, m_value);
            if (AtEnd())
                return EndedIn(EntityName(name));
            m_code = 0;   // the readers stop at the next group 0 and leave its value
            if (name == "MLINE") {
                // Its reader takes one group of the body; the rest is passed over.
                while ((have = Next()) && m_code != kDxfCodeEntity) {
                }
                if (!have)
                    return EndedIn(EntityName(name));
            }
            Keep(name, std::move(entity), kind);
            have = true;
        }
    }

    static CString EntityName(const CString& name)
    {
        CString what;
        what.Format("the %s entity", name.GetString());
        return what;
    }

    // Keeps an entity that its reader accepted; a closed spline is made from the spline read.
    void Keep(const CString& name, std::unique_ptr<CStroke> entity, int kind)
    {
        if (kind < 0) {
            ++m_report.dropped[name.GetString()];
            return;
        }
        if (name == "SPLINE" && kind == 2) {
            auto closed = std::make_unique<CClosedSpline>(static_cast<CSpline*>(entity.get()));
            entity = std::move(closed);
        }
        m_entities.AddTail(entity.release());
        ++m_report.read[name.GetString()];
    }

    // An LWPOLYLINE, which the polyline's reader does not know: its layer, line-type, colour and flag
    // groups and its vertices are rewritten as the body of a POLYLINE with VERTEX entries and read by
    // the polyline's reader, so that it is taken exactly as the same polyline written the older way.
    bool ReadLwPolyline()
    {
        std::string body;
        std::string vertices;
        bool openVertex = false;
        bool have = false;
        while ((have = Next()) && m_code != kDxfCodeEntity) {
            const std::string value = m_value.GetString();
            switch (m_code) {
            case kDxfCodeLinetype:
            case kDxfCodeLayer:
            case kDxfCodeColour:
            case kCodeFlags:
                body += std::to_string(m_code) + "\n" + value + "\n";
                break;
            case kCodeX:
                vertices += "0\nVERTEX\n10\n" + value + "\n";
                openVertex = true;
                break;
            case kCodeY:
                if (openVertex)
                    vertices += "20\n" + value + "\n";
                openVertex = false;
                break;
            default:
                break;
            }
        }
        if (!have)
            return EndedIn(EntityName("LWPOLYLINE"));
        CStdioFile* scratch = m_scratch.Holding(body + vertices + "0\nSEQEND\n");
        if (scratch == nullptr) {
            m_error.Format("%s: out of memory reading an LWPOLYLINE", m_path);
            return false;
        }
        std::unique_ptr<CStroke> polyline = NewEntity("POLYLINE");
        CString value = "POLYLINE";
        const int kind = polyline->SetFromDxf(scratch, &m_context, value);
        Keep("LWPOLYLINE", std::move(polyline), kind < 0 ? -1 : 1);
        return true;
    }

    const char* m_path;
    int m_scale;
    HostDxfReport& m_report;
    const HostProgress& m_progress;
    std::uint64_t m_bytes;
    int m_sinceProgress = 0;

    CStdioFile m_file;
    ULONGLONG m_length = 0;
    int m_code = 0;
    CString m_value;
    CString m_error;

    OwnedLineTypes m_lineTypes;
    CLayerActivation m_layers;
    dxfLTypes m_context;
    CMyObList m_entities;
    std::vector<std::unique_ptr<CLineType2>> m_tableLineTypes;
    ScratchText m_scratch;
};

}  // namespace

// Group codes have at most this many digits (they run up to 1071); a longer run of digits is no code.
constexpr size_t kMaxCodeDigits = 6;

bool IsDxfCodeLine(const char* text, size_t length)
{
    size_t i = 0;
    while (i < length && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    if (i < length && (text[i] == '-' || text[i] == '+'))
        ++i;
    const size_t digitsFrom = i;
    while (i < length && text[i] >= '0' && text[i] <= '9')
        ++i;
    if (i == digitsFrom || i - digitsFrom > kMaxCodeDigits)
        return false;
    while (i < length && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    return i == length;
}

CHostDxfReader::CHostDxfReader(int scale, double unitFactor) : m_scale(scale), m_unitFactor(unitFactor) {}

bool CHostDxfReader::Read(CHostView* view, const char* path, HostDxfReport& report, CString& error,
                          const HostProgress& progress)
{
    report = HostDxfReport();
    error.Empty();
    if (path == nullptr || *path == '\0') {
        error = "no DXF file named";
        return false;
    }
    CHostDocument* document = view ? view->GetHostDocument() : nullptr;
    CLTypeArray* lineTypes = view ? view->GetLineTypes() : nullptr;
    CLayerActivation* layers = view ? view->GetLayers() : nullptr;
    CObjManage* manage = view ? view->GetManage() : nullptr;
    if (document == nullptr || lineTypes == nullptr || layers == nullptr || manage == nullptr) {
        error.Format("%s: no drawing to read into", path);
        return false;
    }
    if (m_scale < 1) {
        error.Format("%s: the drawing scale %d is not 1 or more", path, m_scale);
        return false;
    }
    if (!std::isfinite(m_unitFactor) || m_unitFactor <= 0.0) {
        error.Format("%s: the DXF unit factor is not a number above 0", path);
        return false;
    }

    // The group structure first: a damaged file is refused before anything is read.
    DxfShape shape;
    if (!CheckShape(path, shape)) {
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
    DxfFileReader reader(path, m_scale, report, progress, shape.bytes);
    try {
        UnitFactorGuard unitFactor(m_unitFactor);
        read = reader.Read(*lineTypes, *layers);
        if (!read)
            error = reader.Error();
    } catch (const CException& e) {
        error.Format("%s: cannot be read (%s)", path, e.Describe().c_str());
        read = false;
    } catch (const std::bad_alloc&) {
        // A drawing too large for the memory there is: the view stays as it was.
        error.Format("%s: out of memory", path);
        read = false;
    }
    if (!read) {
        document->m_nScale = previousScale;
        report = HostDxfReport();
        return false;
    }

    // The whole file was read: its tables and entities replace the drawing's.
    document->ReplaceDrawing(reader.LineTypes(), reader.Layers(), reader.Entities());
    return true;
}
