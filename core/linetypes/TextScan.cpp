// Reading numbers out of text the way the scanf family does.
#include "core/linetypes/TextScan.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <system_error>

namespace {

// The white space of the C locale, the only one the libraries run in (isspace there).
bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

const char* SkipBlanks(const char* p)
{
    while (IsBlank(*p))
        ++p;
    return p;
}

// Where the characters that may belong to a decimal fraction (digits, point, exponent, signs) end.
const char* EndOfNumberCharacters(const char* p)
{
    while (IsDigit(*p) || *p == '.' || *p == 'e' || *p == 'E' || *p == '+' || *p == '-')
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
    if (!IsDigit(*cur))
        return false;
    // Accumulate modulo 2^32: the wrap-around of the 32-bit runtime the stored texts come from.
    uint32_t magnitude = 0;
    while (IsDigit(*cur)) {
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
    if (!IsDigit(*digits) && !(*digits == '.' && IsDigit(digits[1])))
        return false;
    if (digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
        value = 0.0;
        p = digits + 1;
        return true;
    }
    // from_chars reads the decimal form strtod reads here, to the same correctly rounded value and the
    // same end, without a locale; it takes no '+'. What it cannot give (a value beyond the range of
    // double, too large or too small) is left to strtod as before.
    const char* from = *cur == '+' ? digits : cur;
    double parsed = 0.0;
    const std::from_chars_result fast = std::from_chars(from, EndOfNumberCharacters(digits), parsed);
    if (fast.ec == std::errc()) {
        value = parsed;
        p = fast.ptr;
        return true;
    }
    char* end = nullptr;
    parsed = std::strtod(cur, &end);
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
