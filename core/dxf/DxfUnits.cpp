// The process-wide DXF unit factor, kDefaultDxfUnitFactor at load.
#include "core/dxf/DxfUnits.h"

#include "core/geometry/Constants.h"

#include <cmath>

namespace {

// Constant-initialised: no start-up order to depend on.
double g_dxfUnitFactor = kDefaultDxfUnitFactor;

}  // namespace

double _dxf_mm_m()
{
    return g_dxfUnitFactor;
}

void _set_dxf_mm_m(double f)
{
    if (!std::isfinite(f) || f <= 0.0)
        return;
    g_dxfUnitFactor = f;
}
