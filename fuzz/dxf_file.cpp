// Fuzz target: the host's DXF reader on whole files, with the settings zelva-host reads them with. A
// DXF that reads must write a DXF that reads again, and writing that one gives the same file.
#include "core/dxf/DxfUnits.h"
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const fuzz::MemoryFile input({reinterpret_cast<const char*>(data), size});
    static const std::string first = fuzz::ScratchPath("first.dxf");
    static const std::string second = fuzz::ScratchPath("second.dxf");
    DrawingExchangeSettings settings;
    CString error;
    CHostView* view = ReadIntoNewDrawing(input.Path(), settings, error);
    if (view == nullptr)
        return 0;
    if (!DxfFormat().Write(view, first.c_str(), settings, error, {})) {
        if (error.str().find(kValuesRefused) != std::string::npos)
            return 0;
        fuzz::Fail("a DXF that reads does not write: " + error.str());
    }

    view = ReadIntoNewDrawing(first.c_str(), settings, error);
    if (view == nullptr)
        fuzz::Fail("a written DXF does not read again: " + error.str());
    if (!DxfFormat().Write(view, second.c_str(), settings, error, {}))
        fuzz::Fail("a written DXF, read again, does not write: " + error.str());
    if (fuzz::FileBytes(first) != fuzz::FileBytes(second))
        fuzz::Fail("a written DXF, read and written again, gives another file");
    return 0;
}
