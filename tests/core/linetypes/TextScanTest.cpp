// Tests of the number scanner that the DXF readers and the line-type profile texts read with: what it
// takes, where it leaves the text, and texts that are cut short or hold no number.
#include "core/linetypes/TextScan.h"

#include <gtest/gtest.h>

#include <climits>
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
