/*
 * Formats and rounds slope area values by one process-wide set of tables, so the results depend on
 * whichever settings were copied in last. Text and number take the same kept decimals, mode and
 * step of five, while the decimals shown affect only the text and its padding. A kind indexes the
 * tables unchecked and must be 0 to 3.
 */
#include "slopeworks/area/AreaRounding.h"

#include "core/geometry/Rounding.h"
#include "slopeworks/shared/FixedText.h"
#include "slopeworks/shared/MarumeString.h"

#include <algorithm>
#include <climits>

AreaRounding& AreaRoundingInForce()
{
    // Callers get a reference to this one object, so a write through it changes every later
    // result.
    static AreaRounding inForce = {{2, 2, 2, 2}, {2, 2, 2, 2}, {0, 0, 0, 0}, {0, 0, 0, 0}, 0};
    return inForce;
}

bool TableLeavesOutS(int cellTytle)
{
    constexpr int kCellTytleLeftOut = 5;
    return cellTytle < 0 || cellTytle >= kCellTytleLeftOut;
}

CString AreaKindString(double value, int kind)
{
    const AreaRounding& r = AreaRoundingInForce();
    return MarumeString(value, r.keta1[kind], r.keta2[kind], r.marume[kind], r.fiveTan[kind]);
}

double AreaKindRound(double value, int kind)
{
    const AreaRounding& r = AreaRoundingInForce();
    // -INT_MIN has no int: that count rounds as the next one up, both far beyond a double's range.
    return Marume45(value, -std::max(r.keta2[kind], -INT_MAX), r.marume[kind], r.fiveTan[kind]);
}

CString AreaPadding(int wider, int kind)
{
    const AreaRounding& r = AreaRoundingInForce();
    // Counts of 3 for the wider kind and 1 for this one give two spaces; the reverse gives none.
    const int count = FormatDecimals(r.keta1[wider]) - FormatDecimals(r.keta1[kind]);
    return count > 0 ? CString(' ', count) : CString();
}
