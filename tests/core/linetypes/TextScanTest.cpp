// Tests of the number scanner that the DXF readers and the line-type profile texts read with: what it
// takes, where it leaves the text, texts that are cut short or hold no number, and fractions read as
// strtod alone read them.
#include "core/linetypes/TextScan.h"

#include <gtest/gtest.h>

#include <cctype>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

TEST(TextScan, IntegersAndWhereTheTextIsLeft)
{
    const struct {
        const char* text;
        bool read;
        int value;
        const char* rest;     // the text left after the number (all of it when nothing was read)
    } cases[] = {
        {"42", true, 42, ""},
        {" \t\n-7x", true, -7, "x"},
        {"+15 16", true, 15, " 16"},
        {"007", true, 7, ""},
        {"2147483647", true, INT_MAX, ""},
        {"2147483648", true, INT_MIN, ""},
        {"4294967295", true, -1, ""},
        {"100000000000000000000", true, 1661992960, ""},   // wraps as 32-bit arithmetic does
        {"", false, 0, ""},
        {"   ", false, 0, "   "},
        {"+", false, 0, "+"},
        {"- 5", false, 0, "- 5"},
        {"abc", false, 0, "abc"},
        {"\xff\x01", false, 0, "\xff\x01"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const char* p = c.text;
        int value = 12345;
        EXPECT_EQ(ScanInt(p, value), c.read);
        EXPECT_EQ(value, c.read ? c.value : 12345);
        EXPECT_EQ(std::string(p), c.rest);
    }
}

TEST(TextScan, FractionsAreFiniteDecimals)
{
    const struct {
        const char* text;
        bool read;
        double value;
        const char* rest;
    } cases[] = {
        {"1.5", true, 1.5, ""},
        {"  -2.5e3rest", true, -2500.0, "rest"},
        {".5", true, 0.5, ""},
        {"1e", true, 1.0, "e"},
        {"0x1A", true, 0.0, "x1A"},      // no hexadecimal: the 0 alone
        {"1e308", true, 1e308, ""},
        {"1e999", false, 0.0, "1e999"},
        {"inf", false, 0.0, "inf"},
        {"-nan", false, 0.0, "-nan"},
        {".", false, 0.0, "."},
        {"-", false, 0.0, "-"},
        {"", false, 0.0, ""},
        {"x1", false, 0.0, "x1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const char* p = c.text;
        double value = 99.0;
        EXPECT_EQ(ScanDouble(p, value), c.read);
        EXPECT_EQ(value, c.read ? c.value : 99.0);
        EXPECT_EQ(std::string(p), c.rest);
    }
}

TEST(TextScan, LeadingIntIsZeroWithoutANumber)
{
    EXPECT_EQ(LeadingInt("12abc"), 12);
    EXPECT_EQ(LeadingInt(" -3"), -3);
    EXPECT_EQ(LeadingInt("abc"), 0);
    EXPECT_EQ(LeadingInt(""), 0);
    EXPECT_EQ(LeadingInt(nullptr), 0);
}

namespace {

// The scanner as it read fractions with strtod alone: the reference ScanDouble must agree with in
// everything, the number's bits, the result and where the text is left.
bool StrtodScanDouble(const char*& p, double& value)
{
    const char* cur = p;
    while (*cur != '\0' && std::isspace((unsigned char)*cur))
        ++cur;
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
    const double parsed = std::strtod(cur, &end);
    if (end == cur || !std::isfinite(parsed))
        return false;
    value = parsed;
    p = end;
    return true;
}

void ExpectSameAsStrtod(const std::string& text)
{
    const char* fast = text.c_str();
    const char* reference = text.c_str();
    double fastValue = 99.0;
    double referenceValue = 99.0;
    const bool fastRead = ScanDouble(fast, fastValue);
    const bool referenceRead = StrtodScanDouble(reference, referenceValue);
    EXPECT_EQ(fastRead, referenceRead) << '"' << text << '"';
    EXPECT_EQ(std::memcmp(&fastValue, &referenceValue, sizeof fastValue), 0)
        << '"' << text << "\": " << fastValue << " against " << referenceValue;
    EXPECT_EQ(fast - text.c_str(), reference - text.c_str()) << '"' << text << '"';
}

}  // namespace

// ScanDouble reads with from_chars and leaves to strtod only what from_chars cannot give: the results
// are those of strtod alone, edge by edge and for random texts.
TEST(TextScan, FractionsReadAsStrtodReadThem)
{
    const std::string many9s(400, '9');
    const char* const cases[] = {
        // Blanks, signs and what follows the digits.
        "1", " 1", "\t\n\v\f\r 2.5", "+1.5", "-1.5", "+-1", "-+1", "++1", "+ 1", "+.5", "-.5", "+.", "-.e1",
        "1.", "1.e3", "1.e", "1.5e", "1e+", "1e-", "1e+5", "1E-5", "1e5x", "1.5.5", "1..5", "1ee5", "1e5e5",
        "12abc", "7 8", "1,5", "1_000",
        // No number.
        "", " ", ".", "e5", "x1", "abc", "\xff", "\x81\x40",
        // Other forms that strtod would take and the scanner does not.
        "inf", "-inf", "+INF", "infinity", "nan", "-nan", "NaN(1)", "0x1A", "0X1p3", "-0x5", "+0x", "00x1",
        "0x", "1x", "0b101",
        // Zeros.
        "0", "-0", "+0", "-0.0", "0e999", "-0e-999", "000000000000000000000000001", "0.000",
        // Range: overflow, the largest, the smallest, subnormals, underflow.
        "1e308", "1.7976931348623157e308", "1.7976931348623158e308", "1.7976931348623159e308", "1e309",
        "-1e309", "1e999999999999999999", "2.2250738585072014e-308", "2.2250738585072011e-308",
        "4.9406564584124654e-324", "4.9e-324", "2.4703282292062328e-324", "2.4703282292062327e-324", "1e-324",
        "1e-400", "-1e-400", "1e-99999999999999999999",
        // Rounding: halfway cases and long digit strings.
        "9007199254740993", "9007199254740992.5", "0.1", "0.30000000000000004", "123456789012345678901234567890",
        "0.1000000000000000055511151231257827021181583404541015625",
        "2.470328229206232720882538e-324", "7.2057594037927933e16",
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        ExpectSameAsStrtod(text);
    }
    ExpectSameAsStrtod("1." + many9s);
    ExpectSameAsStrtod("0." + std::string(340, '0') + "1");
    ExpectSameAsStrtod(many9s + "e-100");
    ExpectSameAsStrtod(many9s);

    std::mt19937 random(20240613);
    const char alphabet[] = "0123456789012345678901234567890123456789+-..eEexX \t\nin";
    for (int round = 0; round < 200000; ++round) {
        std::string text;
        const int length = (int)(random() % 28);
        for (int i = 0; i < length; ++i)
            text += alphabet[random() % (sizeof alphabet - 1)];
        ExpectSameAsStrtod(text);
        if (HasFailure())
            break;
    }
    // Random numbers in the forms DXF files write them.
    for (int round = 0; round < 100000; ++round) {
        char text[64];
        std::uniform_real_distribution<double> any(-1e6, 1e6);
        const double number = any(random) * std::pow(10.0, (int)(random() % 40) - 20);
        std::snprintf(text, sizeof text, round % 3 == 0 ? "%.3f" : round % 3 == 1 ? "%.17g" : "%.6e", number);
        ExpectSameAsStrtod(text);
        if (HasFailure())
            break;
    }
}
