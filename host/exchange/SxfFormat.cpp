// The SXF format of the host: writing drives the exchange library's exports in their order (open, layer
// map, tables, composite curves, composite figures, the sheet and its features, close).
#include "host/exchange/SxfFormat.h"

#include <cstring>

bool CSxfFormat::Recognizes(const unsigned char* head, std::size_t count) const
{
    static const char kMagic[] = "ISO-10303-21;";
    const std::size_t length = sizeof(kMagic) - 1;
    return count >= length && std::memcmp(head, kMagic, length) == 0;
}

bool CSxfFormat::Read(CHostView* view, const char* path, const DrawingExchangeSettings& settings,
                      HostReadReport& report, CString& error, const HostProgress& progress) const
{
    return ReadSxfDrawing(view, path, settings, report, error, progress);
}

bool CSxfFormat::Write(CHostView* view, const char* path, const DrawingExchangeSettings&, CString& error,
                       const HostProgress& progress) const
{
    return WriteSxfDrawing(view, path, error, progress);
}

bool WriteSxfDrawing(CHostView*, const char* path, CString& error, const HostProgress&)
{
    error.Format("%s: writing SXF files is not available yet", path);
    return false;
}
