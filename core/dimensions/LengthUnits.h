// The units a typed length is given in (the value box's unit combo, the unit of WM_CAD_VALUE_ENTERED) and
// the conversions between them and paper millimetres at a drawing-scale denominator.
#pragma once

// Unit indexes, in the order of the value box's unit combo.
constexpr int kUnitFullSizeMm = 0;
constexpr int kUnitFullSizeM = 1;
constexpr int kUnitPaperMm = 2;
constexpr int kUnitPaperM = 3;

// A paper length in the unit: full-size units multiply by the scale. Any other unit leaves the length
// as it is.
double PaperLengthInUnit(double paperMm, double scale, int unit);
// A length typed in the unit turned back into paper millimetres; any other unit leaves it as typed. The
// full-size units divide by the scale, which the caller keeps away from 0.
double UnitLengthToPaper(double value, int unit, double scale);
