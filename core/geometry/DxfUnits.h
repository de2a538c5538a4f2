// The DXF unit factor: paper units per DXF drawing unit, before the division by the drawing scale.
// Every DXF reader multiplies the coordinates it reads by it; the DWG/DXF output divides by it.
#pragma once

double _dxf_mm_m();
// Only the host sets it, before it hands entities to the DXF readers. A factor that is not a finite
// number above 0 is refused (the output divides by it) and the factor stays as it was.
void _set_dxf_mm_m(double f);
