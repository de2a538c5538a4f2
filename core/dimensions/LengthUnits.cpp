// Conversions between paper millimetres and the units of typed lengths.
#include "core/dimensions/LengthUnits.h"

namespace {

// Converts lengths between paper millimetres and a typed unit; for the same unit and nonzero scale
// the two functions undo each other. At scale 50, 20 mm on paper is 1000 mm or 1 m at full size.
constexpr double kMmPerM = 1000.0;

} // namespace

double PaperLengthInUnit(double paperMm, double scale, int unit)
{
    switch (unit) {
    case kUnitFullSizeMm: return paperMm * scale;
    case kUnitFullSizeM: return paperMm * scale / kMmPerM;
    case kUnitPaperM: return paperMm / kMmPerM;
    default: return paperMm;
    }
}

// The full-size units divide by scale, so it must not be zero; the others ignore it.
double UnitLengthToPaper(double value, int unit, double scale)
{
    switch (unit) {
    case kUnitFullSizeMm: return value / scale;
    case kUnitFullSizeM: return value / scale * kMmPerM;
    case kUnitPaperM: return value * kMmPerM;
    default: return value;
    }
}
