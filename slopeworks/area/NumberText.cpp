/*
 * Wraps strtoll and strtod so that text counts as a number only when it is read to its last
 * character, and out is left untouched on failure.
 */
#include "slopeworks/area/NumberText.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <string>

bool ParseWholeNumber(std::string_view text, int& out)
{
    const std::string digits(text);
    char* end = nullptr;
    // strtoll sets errno on overflow but does not clear it, so an older ERANGE would refuse a good
    // number.
    errno = 0;
    const long long value = std::strtoll(digits.c_str(), &end, 10);
    if (digits.empty() || end != digits.c_str() + digits.size() || errno == ERANGE || value < INT_MIN ||
        value > INT_MAX)
        return false;
    out = (int)value;
    return true;
}

bool ParseFiniteNumber(std::string_view text, double& out)
{
    const std::string digits(text);
    char* end = nullptr;
    const double value = std::strtod(digits.c_str(), &end);
    if (digits.empty() || end != digits.c_str() + digits.size() || !std::isfinite(value))
        return false;
    out = value;
    return true;
}
