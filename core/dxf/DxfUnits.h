// The DXF unit factor: paper units per DXF drawing unit, before the division by the drawing scale.
// Every DXF reader multiplies the coordinates it reads by it; the DWG/DXF output divides by it.
#pragma once

double _dxf_mm_m();
// Only the host sets it, before it hands entities to the DXF readers. A factor that is not a finite
// number above 0 is refused (the output divides by it) and the factor stays as it was.
void _set_dxf_mm_m(double f);

// Sets the unit factor for as long as it lives and puts the one before back when it ends, however the
// scope is left (an exception of a reader included). A factor _set_dxf_mm_m refuses leaves it as it was.
class DxfUnitFactorScope {
public:
    explicit DxfUnitFactorScope(double factor) : m_saved(_dxf_mm_m()) { _set_dxf_mm_m(factor); }
    ~DxfUnitFactorScope() { _set_dxf_mm_m(m_saved); }
    DxfUnitFactorScope(const DxfUnitFactorScope&) = delete;
    DxfUnitFactorScope& operator=(const DxfUnitFactorScope&) = delete;

private:
    double m_saved;
};
