// The text of a computed quantity in a table or a length label: the value rounded with the quantity
// tables' rule (Marume45) and printed with a fixed count of decimals.
#pragma once

#include "platform/base/String.h"

// Rounds value at min(display, rounding) decimals (mode 0 up, 1 half up, 2 down, any other 0; five
// makes the unit five times the power of ten) and prints it with the display decimals, so a value is
// never rounded finer than it is shown. The display decimals count within 0 .. kMaxFormatDecimals
// (FixedText.h), for the rounding as for the text.
CString MarumeString(double value, int displayDecimals, int roundingDecimals, int mode, int five);
