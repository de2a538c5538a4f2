// Names, texts and numbers as the SXF files carry them.
#include "platform/sxf/SxfValues.h"

#include "platform/base/String.h"
#include "platform/sxf/SxfRecords.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

void SxfRefuse(std::string message) { throw SxfRefusal{std::move(message)}; }

std::string SxfTextProblem(std::string_view text)
{
    for (size_t i = 0; i < text.size(); ++i) {
        const auto byte = (unsigned char)text[i];
        if (IsDBCSLeadByte(byte)) {
            const auto trail = i + 1 < text.size() ? (unsigned char)text[i + 1] : 0;
            if (trail < 0x40 || trail > 0xFC || trail == 0x7F)
                return FormatString("a Shift_JIS lead byte without its trail byte at byte %d", (int)i + 1);
            ++i;
            continue;
        }
        if (byte < 0x20 || byte == 0x7F)
            return FormatString("control byte 0x%02X at byte %d", byte, (int)i + 1);
    }
    return std::string();
}

std::string SxfCommentTextProblem(std::string_view text)
{
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        if (IsDBCSLeadByte((unsigned char)text[i])) {
            ++i;   // its trail byte may be a backslash, which ends nothing
            continue;
        }
        if (text[i] == '\\' && text[i + 1] == '\'')
            return FormatString("a quote after a backslash at byte %d", (int)i + 1);
        if (text[i] == '*' && text[i + 1] == '/')
            return FormatString("\"*/\" at byte %d", (int)i + 1);
    }
    return std::string();
}

std::string_view SxfFieldText(const char* field, const char* what)
{
    const void* end = std::memchr(field, '\0', kSxfNameSize);
    if (end == nullptr)
        SxfRefuse(FormatString("%s fills its %d bytes without a terminating zero", what, kSxfNameSize));
    const std::string_view text(field, (size_t)((const char*)end - field));
    const std::string problem = SxfTextProblem(text);
    if (!problem.empty())
        SxfRefuse(FormatString("%s holds %s", what, problem.c_str()));
    return text;
}

void SxfSetFieldText(char* field, std::string_view text)
{
    std::memset(field, 0, kSxfNameSize);
    std::memcpy(field, text.data(), std::min(text.size(), (size_t)kSxfNameSize - 1));
}

namespace {

// value with places decimals, as the layer's formatter writes it. Only a value exactly halfway between
// two results (value x 2^(places + 1) an odd integer) needs the formatter's own rule; every other value
// rounds alike everywhere, and the standard library writes it faster.
std::string Fixed(double value, int places)
{
    const double doubled = std::ldexp(value, places + 1);
    if (doubled == std::floor(doubled) && std::fmod(std::fabs(doubled), 2.0) == 1.0) {
        char format[16];
        std::snprintf(format, sizeof format, "%%.%df", places);
        return FormatString(format, value);
    }
    char digits[400];   // the longest double with up to 15 places
    const auto written = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, places);
    return std::string(digits, written.ptr);
}

// The digits before the point of a number written with places decimals ("-180.00" has 3).
int IntegerDigits(const std::string& text)
{
    const size_t start = (!text.empty() && text[0] == '-') ? 1 : 0;
    const size_t point = text.find('.');
    return (int)((point == std::string::npos ? text.size() : point) - start);
}

}  // namespace

void AppendSxfLength(std::string& out, double value) { out += Fixed(value, 6); }

void AppendSxfFine(std::string& out, double value)
{
    constexpr int kDigits = 15;
    const double magnitude = std::fabs(value);
    if (magnitude >= 1e15 || (magnitude < 1e-6 && value != 0.0)) {
        AppendSxfExact(out, value);
        return;
    }
    const int integerDigits = magnitude < 1.0 ? 1 : (int)std::floor(std::log10(magnitude)) + 1;
    int places = std::max(0, kDigits - integerDigits);
    std::string text = Fixed(value, places);
    // Rounding may carry into one more integer digit (9.999999999999999 -> 10.00000000000000).
    if (places > 0 && IntegerDigits(text) > integerDigits)
        text = Fixed(value, --places);
    if (places == 0) {
        // Fifteen integer digits leave no decimal: the point alone makes the number a real. One that
        // rounds up to sixteen is written exactly.
        if (IntegerDigits(text) > kDigits) {
            AppendSxfExact(out, value);
            return;
        }
        text += '.';
    }
    out += text;
}

void AppendSxfExact(std::string& out, double value)
{
    char buffer[40];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    const std::string_view text(buffer, (std::size_t)(result.ptr - buffer));
    // A real needs its point: "1." and "1.E+20", never "1" or "1e+20".
    const std::size_t exponent = text.find('e');
    const std::string_view mantissa = text.substr(0, exponent);
    out += mantissa;
    if (mantissa.find('.') == std::string_view::npos)
        out += '.';
    if (exponent != std::string_view::npos) {
        out += 'E';
        out += text.substr(exponent + 1);
    }
}
