// The printf-style formatter behind CString::Format, CStringW::Format and FormatString. Conversions
// follow the C library's printf, with the original runtime's length modifiers (l is 32 bits, I64,
// I32, I) and its rule for halfway values: they round away from zero.
#include "platform/base/String.h"

#include <algorithm>
#include <cfenv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <type_traits>

namespace {

// The C library's printf of one value.
template <class T>
std::string CFormat(const std::string& cSpec, T value)
{
    char local[128];
    int size = std::snprintf(local, sizeof local, cSpec.c_str(), value);
    if (size < 0)
        return std::string();
    if ((size_t)size < sizeof local)
        return std::string(local, (size_t)size);
    std::string text((size_t)size + 1, '\0');
    std::snprintf(text.data(), text.size(), cSpec.c_str(), value);
    text.resize((size_t)size);
    return text;
}

// ---------------------------------------------------------------------------------------------------
// Halfway values

// Sets the rounding mode of this thread for a scope.
class RoundingScope {
public:
    explicit RoundingScope(int mode) : m_saved(std::fegetround())
    {
        if (m_saved != mode)
            std::fesetround(mode);
    }
    ~RoundingScope()
    {
        if (std::fegetround() != m_saved)
            std::fesetround(m_saved);
    }
    RoundingScope(const RoundingScope&) = delete;
    RoundingScope& operator=(const RoundingScope&) = delete;

private:
    int m_saved;
};

// The number of decimal places of the exact value of x (finite, non-zero): x = m / 2^k with m odd
// has exactly k places, the last of them a 5 (m * 5^k / 10^k). 0 for integers.
int ExactDecimalPlaces(double x)
{
    int exponent = 0;
    double fraction = std::frexp(std::fabs(x), &exponent);
    auto mantissa = (unsigned long long)std::ldexp(fraction, 53);
    int lowestBit = exponent - 53 + __builtin_ctzll(mantissa);
    return lowestBit < 0 ? -lowestBit : 0;
}

// True when x lies exactly halfway between two results of "%.<places>f".
bool IsHalfwayFixed(double x, int places)
{
    return ExactDecimalPlaces(x) - 1 == places;
}

// No double has more significant decimal digits than this in its exact value (767 at most).
constexpr int kMaxSignificantDigits = 800;

// True when x lies exactly halfway between two results with the given number of significant digits,
// that is when its exact decimal value has one digit more and that digit is a 5.
bool IsHalfwaySignificant(double x, int digits)
{
    if (digits > kMaxSignificantDigits)
        return false;
    int places = ExactDecimalPlaces(x);
    double magnitude = std::fabs(x);
    if (places > 0) {
        // places + exponent + 1 significant digits; log10 may miss the exponent by one.
        int roughExponent = (int)std::floor(std::log10(magnitude));
        if (std::abs(places + roughExponent - digits) > 1)
            return false;
    } else if (digits <= 22 && magnitude < std::pow(10.0, digits)) {
        return false; // an integer of at most `digits` digits is never halfway
    }

    // The first digits+1 significant digits, in round-to-nearest (exact when x is halfway).
    RoundingScope nearest(FE_TONEAREST);
    std::string text = CFormat("%." + std::to_string(digits) + "e", magnitude);
    size_t mark = text.find('e');
    if (mark == std::string::npos || mark == 0 || text[mark - 1] != '5')
        return false;
    int decimalExponent = std::atoi(text.c_str() + mark + 1);
    if (places > 0)
        return places + decimalExponent == digits; // exactly digits+1 significant digits
    if (decimalExponent <= digits)
        return decimalExponent == digits; // the digits printed are the whole integer
    // A long integer: look at all of its digits.
    std::string whole = CFormat("%.0f", magnitude);
    return whole[(size_t)digits] == '5' && whole.find_first_not_of('0', (size_t)digits + 1) == std::string::npos;
}

// ---------------------------------------------------------------------------------------------------
// Conversion directives

enum class ArgSize {
    standard,
    charSize,  // hh
    shortSize, // h: short integer, or a narrow character or string
    int32,     // l, I32: the original runtime's long is 32 bits; l on c and s means wide
    int64,     // ll, I64, L, j
    pointer,   // I, z, t: pointer-sized
    wide,      // w: wide character or string
};

struct Spec {
    std::string flags; // any of "-+ #0"
    int width = -1;    // -1: none
    int precision = -1;
    ArgSize size = ArgSize::standard;
    char conversion = '\0';
};

template <class CharT>
bool IsAsciiUnit(CharT unit)
{
    return (std::make_unsigned_t<CharT>)unit < 0x80;
}

// Widths and precisions beyond this are refused (the C library would fail on the output's size).
constexpr int kMaxFieldLength = 1 << 20;

// Reads a decimal number; false when it is beyond kMaxFieldLength.
template <class CharT>
bool ReadNumber(const CharT*& p, int& value)
{
    int number = 0;
    while (*p >= '0' && *p <= '9') {
        number = number * 10 + (*p - '0');
        if (number > kMaxFieldLength)
            return false;
        ++p;
    }
    value = (int)number;
    return true;
}

// Parses the directive after a '%'; false when it is not one this formatter knows (the caller then
// copies it as it stands). Widths and precisions given as '*' are taken from the arguments.
template <class CharT>
bool ParseSpec(const CharT*& p, Spec& spec, va_list* args)
{
    while (*p != 0 && IsAsciiUnit(*p) && std::strchr("-+ #0", (char)*p)) {
        if (spec.flags.find((char)*p) == std::string::npos)
            spec.flags += (char)*p;
        ++p;
    }
    if (*p == '*') {
        spec.width = va_arg(*args, int);
        if (spec.width < 0) {
            spec.flags += '-';
            spec.width = spec.width == INT_MIN ? INT_MAX : -spec.width;
        }
        spec.width = std::min(spec.width, kMaxFieldLength);
        ++p;
    } else if (!ReadNumber(p, spec.width)) {
        return false;
    } else if (spec.width == 0) {
        spec.width = -1;
    }
    if (*p == '.') {
        ++p;
        if (*p == '*') {
            spec.precision = va_arg(*args, int);
            if (spec.precision < 0)
                spec.precision = -1;
            spec.precision = std::min(spec.precision, kMaxFieldLength);
            ++p;
        } else if (!ReadNumber(p, spec.precision)) {
            return false;
        }
    }
    switch (*p) {
    case 'h':
        ++p;
        spec.size = ArgSize::shortSize;
        if (*p == 'h') {
            ++p;
            spec.size = ArgSize::charSize;
        }
        break;
    case 'l':
        ++p;
        spec.size = ArgSize::int32;
        if (*p == 'l') {
            ++p;
            spec.size = ArgSize::int64;
        }
        break;
    case 'L':
    case 'j':
        ++p;
        spec.size = ArgSize::int64;
        break;
    case 'z':
    case 't':
        ++p;
        spec.size = ArgSize::pointer;
        break;
    case 'w':
        ++p;
        spec.size = ArgSize::wide;
        break;
    case 'I':
        ++p;
        if (p[0] == '6' && p[1] == '4') {
            p += 2;
            spec.size = ArgSize::int64;
        } else if (p[0] == '3' && p[1] == '2') {
            p += 2;
            spec.size = ArgSize::int32;
        } else {
            spec.size = ArgSize::pointer;
        }
        break;
    default:
        break;
    }
    if (*p == 0 || !IsAsciiUnit(*p) || !std::strchr("diuxXocCsSfFeEgGp%", (char)*p))
        return false;
    spec.conversion = (char)*p++;
    return true;
}

// The C library's directive for one value: flags, width, precision, then the given length
// modifier and conversion.
std::string CSpec(const Spec& spec, const char* modifier, char conversion)
{
    std::string text = "%" + spec.flags;
    if (spec.width >= 0)
        text += std::to_string(spec.width);
    if (spec.precision >= 0)
        text += "." + std::to_string(spec.precision);
    return text + modifier + conversion;
}

long long SignedArg(ArgSize size, va_list* args)
{
    switch (size) {
    case ArgSize::charSize: return (signed char)va_arg(*args, int);
    case ArgSize::shortSize: return (short)va_arg(*args, int);
    case ArgSize::int64: return va_arg(*args, long long);
    case ArgSize::pointer: return (long long)va_arg(*args, intptr_t);
    default: return va_arg(*args, int);
    }
}

unsigned long long UnsignedArg(ArgSize size, va_list* args)
{
    switch (size) {
    case ArgSize::charSize: return (unsigned char)va_arg(*args, unsigned);
    case ArgSize::shortSize: return (unsigned short)va_arg(*args, unsigned);
    case ArgSize::int64: return va_arg(*args, unsigned long long);
    case ArgSize::pointer: return (unsigned long long)va_arg(*args, uintptr_t);
    default: return va_arg(*args, unsigned);
    }
}

// A floating-point conversion; a halfway value is formatted with the rounding mode that moves it away
// from zero, so that the C library does all the rest (carries, exponent, style of %g) itself.
std::string FormatDouble(const Spec& spec, double value)
{
    std::string cSpec = CSpec(spec, "", spec.conversion);
    if (!std::isfinite(value) || value == 0.0)
        return CFormat(cSpec, value);
    int precision = spec.precision < 0 ? 6 : spec.precision;
    bool halfway = false;
    switch (spec.conversion) {
    case 'f':
    case 'F':
        halfway = IsHalfwayFixed(value, precision);
        break;
    case 'e':
    case 'E':
        halfway = IsHalfwaySignificant(value, precision + 1);
        break;
    default: // g, G
        halfway = IsHalfwaySignificant(value, precision == 0 ? 1 : precision);
        break;
    }
    if (!halfway)
        return CFormat(cSpec, value);
    RoundingScope away(value > 0 ? FE_UPWARD : FE_DOWNWARD);
    return CFormat(cSpec, value);
}

// ---------------------------------------------------------------------------------------------------
// Output in either character type

void AppendAscii(std::string& out, std::string_view text) { out += text; }
void AppendAscii(std::u16string& out, std::string_view text) { out.append(text.begin(), text.end()); }

void AppendNarrow(std::string& out, std::string_view cp932) { out += cp932; }
void AppendNarrow(std::u16string& out, std::string_view cp932) { out += Utf16FromCp932(cp932); }
void AppendWide(std::string& out, std::u16string_view utf16) { out += Cp932FromUtf16(utf16); }
void AppendWide(std::u16string& out, std::u16string_view utf16) { out += utf16; }

// Appends a piece padded with spaces to the width (on the left, or on the right with '-').
template <class CharT>
void AppendPadded(std::basic_string<CharT>& out, const Spec& spec, const std::basic_string<CharT>& piece)
{
    size_t padding = spec.width > 0 && (size_t)spec.width > piece.size() ? (size_t)spec.width - piece.size() : 0;
    bool left = spec.flags.find('-') != std::string::npos;
    if (!left)
        out.append(padding, (CharT)' ');
    out += piece;
    if (left)
        out.append(padding, (CharT)' ');
}

// What a null string argument prints, as the C library does: "(null)" unless the precision cuts it.
std::string_view NullText(const Spec& spec)
{
    return spec.precision < 0 || spec.precision >= 6 ? std::string_view("(null)") : std::string_view();
}

// A string or character conversion. In a narrow format %s and %hs take a CP932 string and %ls, %ws
// and %S a UTF-16 one; in a wide format %s, %ls and %ws take UTF-16 and %hs and %S CP932. %c likewise.
template <class CharT>
void AppendTextConversion(std::basic_string<CharT>& out, const Spec& spec, va_list* args)
{
    bool upper = spec.conversion == 'S' || spec.conversion == 'C';
    bool wideFormat = sizeof(CharT) == 2;
    bool wideArg = spec.size == ArgSize::shortSize ? false
                   : spec.size == ArgSize::int32 || spec.size == ArgSize::wide ? true
                                                                                : wideFormat != upper;
    std::basic_string<CharT> piece;
    if (spec.conversion == 'c' || spec.conversion == 'C') {
        if (wideArg) {
            char16_t ch = (char16_t)va_arg(*args, int);
            AppendWide(piece, std::u16string_view(&ch, 1));
        } else {
            char ch = (char)va_arg(*args, int);
            AppendNarrow(piece, std::string_view(&ch, 1));
        }
    } else if (wideArg) {
        const char16_t* text = va_arg(*args, const char16_t*);
        if (text == nullptr) {
            AppendAscii(piece, NullText(spec));
        } else {
            size_t length = 0;
            while ((spec.precision < 0 || length < (size_t)spec.precision) && text[length] != 0)
                ++length;
            AppendWide(piece, std::u16string_view(text, length));
        }
    } else {
        const char* text = va_arg(*args, const char*);
        if (text == nullptr)
            AppendAscii(piece, NullText(spec));
        else
            AppendNarrow(piece, std::string_view(text, spec.precision < 0 ? std::strlen(text)
                                                                          : strnlen(text, (size_t)spec.precision)));
    }
    AppendPadded(out, spec, piece);
}

// Formats into out; literal text of the format is copied unit by unit.
template <class CharT>
void FormatInto(std::basic_string<CharT>& out, const CharT* format, va_list* args)
{
    if (format == nullptr)
        return;
    const CharT* p = format;
    while (*p != 0) {
        const CharT* literal = p;
        while (*p != 0 && *p != '%')
            ++p;
        out.append(literal, (size_t)(p - literal));
        if (*p == 0)
            break;

        const CharT* specStart = p++;
        Spec spec;
        if (!ParseSpec(p, spec, args)) {
            // Not a conversion we know: copy it as it stands, consuming no argument.
            if (*p != 0)
                ++p;
            out.append(specStart, (size_t)(p - specStart));
            continue;
        }
        switch (spec.conversion) {
        case '%':
            out += (CharT)'%';
            break;
        case 'd':
        case 'i':
            AppendAscii(out, CFormat(CSpec(spec, "ll", spec.conversion), SignedArg(spec.size, args)));
            break;
        case 'u':
        case 'x':
        case 'X':
        case 'o':
            AppendAscii(out, CFormat(CSpec(spec, "ll", spec.conversion), UnsignedArg(spec.size, args)));
            break;
        case 'p':
            AppendAscii(out, CFormat(CSpec(spec, "", 'p'), va_arg(*args, void*)));
            break;
        case 'f':
        case 'F':
        case 'e':
        case 'E':
        case 'g':
        case 'G':
            AppendAscii(out, FormatDouble(spec, va_arg(*args, double)));
            break;
        default: // c, C, s, S
            AppendTextConversion(out, spec, args);
            break;
        }
    }
}

} // namespace

std::string FormatStringV(const char* format, va_list args)
{
    va_list copy;
    va_copy(copy, args);
    std::string out;
    FormatInto(out, format, &copy);
    va_end(copy);
    return out;
}

std::string FormatString(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::string out = FormatStringV(format, args);
    va_end(args);
    return out;
}

void CString::Format(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    FormatV(format, args);
    va_end(args);
}

void CString::FormatV(const char* format, va_list args)
{
    m_data = FormatStringV(format, args);
}

void CString::AppendFormat(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    m_data += FormatStringV(format, args);
    va_end(args);
}

void CStringW::Format(const char16_t* format, ...)
{
    va_list args;
    va_start(args, format);
    FormatV(format, args);
    va_end(args);
}

void CStringW::FormatV(const char16_t* format, va_list args)
{
    va_list copy;
    va_copy(copy, args);
    std::u16string out;
    FormatInto(out, format, &copy);
    va_end(copy);
    m_data = std::move(out);
}
