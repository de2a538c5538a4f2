// The numbers of an SVG page's path data: coordinates rounded to hundredths of a unit and written
// without trailing zeros, worked out inline since a page of a large drawing writes millions of them.
#pragma once

#include <charconv>
#include <cmath>

// The most characters PutSvgHundredths writes: a sign, 20 digits, the point and two decimals.
inline constexpr int kMaxSvgHundredthsChars = 24;

// llround(value x 100), without the library call for the values path data holds: the truncated value
// and the part cut off (exact, the two being this close) say which way it rounds, halves away from zero.
inline long long SvgHundredths(double value)
{
    const double scaled = value * 100;
    if (!(std::fabs(scaled) < 0x1p52))
        return std::llround(scaled);
    long long whole = (long long)scaled;
    const double cut = scaled - (double)whole;
    if (cut >= 0.5)
        ++whole;
    else if (cut <= -0.5)
        --whole;
    return whole;
}

// A value in hundredths of a unit as path data states it ("12", "-3.5", "0.25"), written at out;
// returns the end.
inline char* PutSvgHundredths(char* out, long long hundredths)
{
    unsigned long long magnitude = (unsigned long long)hundredths;
    if (hundredths < 0) {
        *out++ = '-';
        magnitude = 0ULL - magnitude;
    }
    out = std::to_chars(out, out + 20, magnitude / 100).ptr;
    const unsigned fraction = (unsigned)(magnitude % 100);
    if (fraction != 0) {
        *out++ = '.';
        *out++ = (char)('0' + fraction / 10);
        if (fraction % 10 != 0)
            *out++ = (char)('0' + fraction % 10);
    }
    return out;
}
