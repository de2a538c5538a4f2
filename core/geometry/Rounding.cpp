// Rounding of quantities to a unit of 10^n or 5 x 10^n.
#include "core/geometry/Rounding.h"

#include "core/geometry/Constants.h"

#include <cmath>

double Marume45(double x, int n, int mode, int five)
{
    double bias = 0.0;
    switch (mode) {
    case 0:
        bias = kRoundUpBias;
        break;
    case 1:
        bias = kRoundHalfUpBias;
        break;
    case 2:
        bias = kRoundDownBias;
        break;
    default:
        return 0.0;
    }

    // The unit by repeated multiplication (0.1 x 0.1 is not quite 0.01, and the tables show what it
    // gives); the loops stop once the unit has left the range of a double.
    double unit = 1.0;
    for (int i = 0; i < n && !std::isinf(unit); i++)
        unit *= 10.0;
    for (int i = n; i < 0 && unit != 0.0; i++)
        unit *= 0.1;
    if (five != 0)
        unit *= 5.0;
    if (unit == 0.0 || std::isinf(unit))
        return x;

    // Truncation toward zero as a conversion to int would do, but without its range limit: a quotient
    // beyond the int range keeps its value. Adding +0.0 turns a truncated -0 into 0 (no "-0.00" shown).
    double units = std::trunc(x / unit + bias) + 0.0;
    return unit * units;
}
