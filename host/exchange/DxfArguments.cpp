// The argument checks of the host's DXF reader and writer.
#include "host/exchange/DxfArguments.h"

#include <cmath>

bool IsUsableDxfUnitFactor(double factor)
{
    return factor >= kMinDxfUnitFactor && factor <= kMaxDxfUnitFactor;
}

bool CheckDxfArguments(const char* path, bool hasDrawing, const char* noDrawing, int scale, double unitFactor,
                       CString& error)
{
    error.Empty();
    if (path == nullptr || *path == '\0') {
        error = "no DXF file named";
        return false;
    }
    if (!hasDrawing) {
        error.Format("%s: %s", path, noDrawing);
        return false;
    }
    if (scale < 1) {
        error.Format("%s: the drawing scale %d is not 1 or more", path, scale);
        return false;
    }
    if (!std::isfinite(unitFactor) || unitFactor <= 0.0) {
        error.Format("%s: the DXF unit factor is not a number above 0", path);
        return false;
    }
    return true;
}
