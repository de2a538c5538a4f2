// Fuzz target: the host's DXF reader on whole files, with the settings zelva-host reads them with. A
// DXF that reads must write a DXF that holds every entity read and reads again; from then on reading
// and writing gives the same file.
#include "core/dimensions/SizeObj.h"
#include "core/document/ObjManage.h"
#include "core/draw/TextStrings.h"
#include "core/dxf/DxfUnits.h"
#include "core/entities/ListOwnership.h"
#include "core/entities/MyObList.h"
#include "core/entities/StrokeTypes.h"
#include "core/entities/Text.h"
#include "fuzz/FuzzSupport.h"
#include "host/HostView.h"
#include "host/exchange/DrawingFormats.h"

#include <string_view>

namespace {

// The one refusal the DXF writer promises: values a DXF file cannot hold (no number, out of range
// once scaled) leave no file.
constexpr std::string_view kValuesRefused = "holds values a DXF file cannot";

const IDrawingFormat& DxfFormat()
{
    static const IDrawingFormat* format = FindDrawingFormat("DXF");
    if (format == nullptr)
        fuzz::Fail("the host has no DXF format");
    return *format;
}

// Reads path into a new drawing; the drawing's view, or null with error set when the file does not read.
CHostView* ReadIntoNewDrawing(const char* path, DrawingExchangeSettings& settings, CString& error)
{
    CHostView* view = fuzz::FreshDrawing();
    settings = {view->GetHostDocument()->m_nScale, _dxf_mm_m()};
    HostReadReport report;
    return DxfFormat().Read(view, path, settings, report, error, {}) ? view : nullptr;
}

int EntityCount(CHostView* view) { return view->GetManage()->GetStrokeList()->GetCount(); }

// The most entities one plain entity is written as: a text as its lines, a text each (an empty line, or
// one that reads back as blank, as none), and the symbol frame of a text with a symbol code as an entity
// of its own; every other entity as one.
int MostWrittenAs(CStroke* entity)
{
    auto* text = dynamic_cast<CText*>(entity);
    if (text == nullptr)
        return 1;
    return SeparateStringByLRLF(text->GetString(), nullptr) + (text->IsTextWithSymbol() ? 1 : 0);
}

// How many entities more than one each the texts of view may be written as.
int TextPartsBeyondOne(CHostView* view)
{
    int beyond = 0;
    for (CStroke* entity : ListEntities(*view->GetManage()->GetStrokeList()))
        if (dynamic_cast<CText*>(entity) != nullptr)
            beyond += MostWrittenAs(entity) - 1;
    return beyond;
}

// How many entities more than one each the leaders of view may be written as: each is written as the
// plain entities it turns into (its polyline, its tip mark and its text).
int LeaderPartsBeyondOne(CHostView* view)
{
    int beyond = 0;
    for (CStroke* entity : ListEntities(*view->GetManage()->GetStrokeList())) {
        if (entity == nullptr || entity->GetStrokeType() != kStrokePullout)
            continue;
        OwnedList parts(entity->TransformIntoLines());
        if (!parts)
            continue;
        int written = 0;
        for (CStroke* part : ListEntities(*parts))
            written += MostWrittenAs(part);
        if (written > 1)
            beyond += written - 1;
    }
    return beyond;
}

// The dimensions of view and the most plain entities they are written as: a dimension is written as
// those it turns into, and not at all when its ends coincide.
struct DimensionParts {
    int dimensions = 0;
    int parts = 0;
};

DimensionParts DimensionPartsOf(CHostView* view)
{
    DimensionParts counted;
    for (CStroke* entity : ListEntities(*view->GetManage()->GetStrokeList())) {
        auto* dimension = dynamic_cast<CSizeObj*>(entity);
        if (dimension == nullptr)
            continue;
        ++counted.dimensions;
        OwnedList parts(dimension->TransformIntoLines());
        if (!parts)
            continue;
        for (CStroke* part : ListEntities(*parts))
            counted.parts += MostWrittenAs(part);
    }
    return counted;
}

// Writes the drawing of view to path; false when the writer refused values a DXF file cannot hold.
bool Write(CHostView* view, const std::string& path, const DrawingExchangeSettings& settings, const char* what)
{
    CString error;
    if (DxfFormat().Write(view, path.c_str(), settings, error, {}))
        return true;
    if (error.str().find(kValuesRefused) != std::string::npos)
        return false;
    fuzz::Fail(std::string(what) + " does not write: " + error.str());
}

}  // namespace

// The first cycle may change what was read, as the readers and the output are made to:
// - a LINE, written as a polyline, reads back with the thinnest width (only LINE reads a line weight);
// - a line weight becomes the nearest width of the nine the line types know;
// - a coordinate is read as value x unit factor / scale and written as paper x scale / unit factor,
//   which may move its last digit (an ellipse's computed points do); so may an arc's end angle below
//   its start, written a turn higher;
// - a text's symbol frame is written as a polyline or circle of its own beside the text, a text's
//   spacing as full-width spaces in its string, its baseline alignment as bottom, a text of several
//   lines as one text a line.
// So the file written first is read and written once more, and that file must stay as it is from then
// on. Nothing may vanish on the way: the first file holds every entity that was read, and besides them
// at most one symbol frame for each text with a symbol code and one text for each line of a text beyond
// its first (a text that reads holds more than blanks in one line at least); a dimension is written as
// the plain entities it turns into (the writer leaves out those a DXF file cannot show, an empty value
// text), and a leader as its parts (polyline, tip mark, text) in place of the leader.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const fuzz::MemoryFile input({reinterpret_cast<const char*>(data), size});
    static const std::string first = fuzz::ScratchPath("first.dxf");
    static const std::string second = fuzz::ScratchPath("second.dxf");
    static const std::string third = fuzz::ScratchPath("third.dxf");
    DrawingExchangeSettings settings;
    CString error;
    CHostView* view = ReadIntoNewDrawing(input.Path(), settings, error);
    if (view == nullptr)
        return 0;
    const int read = EntityCount(view);
    const int textParts = TextPartsBeyondOne(view);
    const DimensionParts dimensions = DimensionPartsOf(view);
    const int leaderParts = LeaderPartsBeyondOne(view);
    if (!Write(view, first, settings, "a DXF that reads"))
        return 0;

    view = ReadIntoNewDrawing(first.c_str(), settings, error);
    if (view == nullptr)
        fuzz::Fail("a written DXF does not read again: " + error.str());
    const int back = EntityCount(view);
    const int plain = read - dimensions.dimensions;
    if (back < plain || back > plain + textParts + dimensions.parts + leaderParts)
        fuzz::Fail("a written DXF holds " + std::to_string(back) + " entities of the " + std::to_string(read) +
                   " read (texts written as at most " + std::to_string(textParts) +
                   " entities more for their symbol frames and lines, " + std::to_string(dimensions.dimensions) +
                   " dimensions of at most " + std::to_string(dimensions.parts) +
                   " plain entities, leaders written as at most " + std::to_string(leaderParts) + " entities more)");
    if (!Write(view, second, settings, "a written DXF, read again,"))
        fuzz::Fail("a written DXF, read again, holds values a DXF file cannot");

    view = ReadIntoNewDrawing(second.c_str(), settings, error);
    if (view == nullptr)
        fuzz::Fail("a DXF written twice does not read again: " + error.str());
    if (!Write(view, third, settings, "a DXF written twice, read again,"))
        fuzz::Fail("a DXF written twice, read again, holds values a DXF file cannot");
    if (fuzz::FileBytes(second) != fuzz::FileBytes(third))
        fuzz::Fail("a DXF written twice, read and written again, gives another file");
    return 0;
}
