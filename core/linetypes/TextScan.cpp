// Reading numbers out of text the way the scanf family does.
#include "core/linetypes/TextScan.h"

#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {

const char* SkipBlanks(const char* p)
{
    while (*p != '\0' && std::isspace((unsigned char)*p))
        ++p;
    return p;
}

}  // namespace

bool ScanInt(const char*& p, int& value)
{
    const char* cur = SkipBlanks(p);
    bool negative = false;
    if (*cur == '+' || *cur == '-') {
        negative = *cur == '-';
        ++cur;
    }
    if (!std::isdigit((unsigned char)*cur))
        return false;
    // Accumulate modulo 2^32: the wrap-around of the 32-bit runtime the stored texts come from.
    uint32_t magnitude = 0;
    while (std::isdigit((unsigned char)*cur)) {
        magnitude = magnitude * 10u + (uint32_t)(*cur - '0');
        ++cur;
    }
    if (negative)
        magnitude = 0u - magnitude;
    value = (int)magnitude;
    p = cur;
    return true;
}

bool ScanDouble(const char*& p, double& value)
{
    const char* cur = SkipBlanks(p);
    // Only plain decimal notation: strtod alone would also take "inf", "nan" and hexadecimal forms.
    const char* digits = cur;
    if (*digits == '+' || *digits == '-')
        ++digits;
    if (!std::isdigit((unsigned char)*digits) && !(*digits == '.' && std::isdigit((unsigned char)digits[1])))
        return false;
    if (digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
        value = 0.0;
        p = digits + 1;
        return true;
    }
    char* end = nullptr;
    double parsed = std::strtod(cur, &end);
    if (end == cur || !std::isfinite(parsed))
        return false;
    value = parsed;
    p = end;
    return true;
}

int LeadingInt(const char* text)
{
    if (text == nullptr)
        return 0;
    int value = 0;
    return ScanInt(text, value) ? value : 0;
}
