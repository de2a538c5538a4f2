// The rounding rule of the quantity tables: a value rounded up, half up or down to a unit of a power
// of ten, or five times a power of ten.
#pragma once

// Rounds x to the unit 10^n (times 5 when five is non-zero). mode 0 rounds up, 1 half up, 2 down;
// any other mode gives 0. Each adds its small bias to x / unit and truncates toward zero, so the rule
// is meant for quantities of 0 or more: a negative value moves toward zero in modes 0 and 1.
// The result is never -0. A unit beyond the range of a double (|n| above about 300) leaves x as it is.
double Marume45(double x, int n, int mode, int five);
