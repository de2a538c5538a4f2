// Reading SXF files into the host's drawing.
#include "host/exchange/SxfFormat.h"

bool ReadSxfDrawing(CHostView*, const char* path, const DrawingExchangeSettings&, HostReadReport&, CString& error,
                    const HostProgress&)
{
    error.Format("%s: reading SXF files is not available yet", path);
    return false;
}
