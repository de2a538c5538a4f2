#include "slopeworks/shared/MarumeString.h"

#include "core/geometry/Rounding.h"
#include "slopeworks/shared/FixedText.h"

#include <algorithm>
#include <climits>

CString MarumeString(double value, int displayDecimals, int roundingDecimals, int mode, int five)
{
    const int shown = FormatDecimals(displayDecimals);
    // -INT_MIN has no int: that count rounds as the next one up, both far beyond the range of a double.
    const int n = std::min(shown, std::max(roundingDecimals, -INT_MAX));
    return FixedText(Marume45(value, -n, mode, five), shown);
}
