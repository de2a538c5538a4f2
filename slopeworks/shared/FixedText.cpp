/*
 * Clamps a count of decimals before it becomes the precision of a printf-style format.
 */
#include "slopeworks/shared/FixedText.h"

#include <algorithm>

int FormatDecimals(int decimals)
{
    return std::clamp(decimals, 0, kMaxFormatDecimals);
}

CString FixedText(double value, int decimals)
{
    CString text;
    text.Format("%.*lf", FormatDecimals(decimals), value);
    return text;
}
