// Checks the database's setters make on the values they are given.
#pragma once

#include "platform/dwg/OdError.h"

#include <cmath>

// The value itself; a value that is not finite (NaN, infinity) throws OdError(eInvalidInput): no
// drawing file can hold it.
inline double FiniteDwgValue(double value)
{
    if (!std::isfinite(value))
        throw OdError(eInvalidInput);
    return value;
}
