#include "slopeworks/shared/SaturatingAtoi.h"

#include <climits>

int SaturatingAtoi(const char* text)
{
    if (!text)
        return 0;
    const char* p = text;
    // The white space isspace knows in the C locale, as atoi skips it.
    while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\v' || *p == '\f' || *p == '\r')
        ++p;
    bool negative = false;
    if (*p == '+' || *p == '-')
        negative = *p++ == '-';
    // Accumulated as a negative number, whose range reaches INT_MIN.
    long long value = 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
        value = value * 10 - (*p - '0');
        if (value < (long long)INT_MIN - 1)
            value = (long long)INT_MIN - 1;   // beyond either end already; more digits change nothing
    }
    if (negative)
        return value < INT_MIN ? INT_MIN : (int)value;
    return -value > INT_MAX ? INT_MAX : (int)-value;
}
