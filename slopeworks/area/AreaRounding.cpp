#include "slopeworks/area/AreaRounding.h"

#include "core/geometry/Rounding.h"
#include "slopeworks/shared/MarumeString.h"

AreaRounding& AreaRoundingInForce()
{
    static AreaRounding inForce = {{2, 2, 2, 2}, {2, 2, 2, 2}, {0, 0, 0, 0}, {0, 0, 0, 0}, 0};
    return inForce;
}

CString AreaKindString(double value, int kind)
{
    const AreaRounding& r = AreaRoundingInForce();
    return MarumeString(value, r.keta1[kind], r.keta2[kind], r.marume[kind], r.fiveTan[kind]);
}

double AreaKindRound(double value, int kind)
{
    const AreaRounding& r = AreaRoundingInForce();
    return Marume45(value, -r.keta2[kind], r.marume[kind], r.fiveTan[kind]);
}
