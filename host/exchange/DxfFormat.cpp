// DXF as one of the host's drawing formats.
#include "host/exchange/DxfFormat.h"

#include "host/exchange/DxfShape.h"
#include "host/exchange/HostDxfReader.h"
#include "host/exchange/HostDxfWriter.h"

#include <cstring>
#include <string_view>

bool CDxfFormat::Recognizes(const unsigned char* head, std::size_t count) const
{
    const char* text = reinterpret_cast<const char*>(head);
    // A binary DXF file is one of its files too: its reader says that it does not read it.
    if (IsBinaryDxfHead(text, count))
        return true;
    if (std::memchr(text, 0, count) != nullptr)
        return false;
    const std::size_t lineEnd = std::string_view(text, count).find_first_of("\r\n");
    return lineEnd != std::string_view::npos && IsDxfCodeLine(text, lineEnd);
}

bool CDxfFormat::Read(CHostView* view, const char* path, const DrawingExchangeSettings& settings,
                      HostReadReport& report, CString& error, const HostProgress& progress) const
{
    return CHostDxfReader(settings.scale, settings.unitFactor).Read(view, path, report, error, progress);
}

bool CDxfFormat::Write(CHostView* view, const char* path, const DrawingExchangeSettings& settings, CString& error,
                       const HostProgress& progress) const
{
    return WriteDrawingDxf(view, path, settings.scale, settings.unitFactor, error, progress);
}

bool CDxfFormat::WriteInto(CHostView* view, FileWriter& out, const DrawingExchangeSettings& settings, CString& error,
                           const HostProgress& progress) const
{
    return WriteDrawingDxf(view, out, settings.scale, settings.unitFactor, error, progress);
}
