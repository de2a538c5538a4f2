// Tests of the printf-style formatter: the C library's output everywhere, except that a value exactly
// halfway between two results rounds away from zero; the original runtime's length modifiers.
#include "platform/base/String.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {

// Checks a printf-style formatter by comparing its results with literal texts. Most tests build a
// table and pass it to one of two ExpectAll overloads. Rows with a ready result suit directives
// whose arguments vary in type and number, while rows with a format and one double are formatted
// inside the overload. The last two tests call the narrow and wide string classes directly,
// reusing one object to show what a new call replaces or keeps.
struct Case {
    std::string actual;
    const char* expected;
};

void ExpectAll(const std::vector<Case>& cases)
{
    // The row doesn't keep its format, so a failure is identified by its zero-based index: "case
    // 2" in the Integers table is the "%5d" row. A mismatch doesn't stop the loop.
    for (size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(cases[i].actual, cases[i].expected) << "case " << i;
}

struct DoubleCase {
    const char* format;
    double value;
    const char* expected;
};

void ExpectAll(const std::vector<DoubleCase>& cases)
{
    // The format is printed on failure because the streamed value has only six significant digits
    // by default: 0.49999999999999994 would show as 0.5.
    for (const DoubleCase& c : cases)
        EXPECT_EQ(FormatString(c.format, c.value), c.expected) << c.format << " of " << c.value;
}

TEST(FormatTest, FixedHalfwayRoundsAwayFromZero)
{
    ExpectAll(std::vector<DoubleCase>{
        {"%.0f", 2.5, "3"},
        {"%.0f", -2.5, "-3"},
        {"%.0f", 0.5, "1"},
        {"%.0f", -0.5, "-1"},
        {"%.0f", 4.5, "5"},
        {"%.0f", 9.5, "10"},
        {"%.2f", 0.125, "0.13"},
        {"%.2f", -0.125, "-0.13"},
        {"%.1f", 0.25, "0.3"},
        {"%.3f", 1.0625, "1.063"},
        {"%f", 2.5, "2.500000"},
        {"%.20f", 0.125, "0.12500000000000000000"},
        // 2^-41 has 41 decimal places, the last a 5: halfway at 40 places.
        {"%.40f", std::ldexp(1.0, -41), "0.0000000000004547473508864641189575195313"},
    });
}

// The neighbours of 0.25 one step above and below must round apart, so a tie has to be detected
// exactly and not within a tolerance. Adding 0.5 and truncating would fail too:
// 0.49999999999999994 + 0.5 becomes 1.0 in double arithmetic.
TEST(FormatTest, NearHalfwayFollowsTheBinaryValue)
{
    // None of these is exactly representable: their binary value decides, as in the C library.
    ExpectAll(std::vector<DoubleCase>{
        {"%.1f", 0.15, "0.1"},  // 0.1499999999999999944...
        {"%.2f", 0.15, "0.15"},
        {"%.1f", 0.35, "0.3"},  // 0.3499999999999999778...
        {"%.1f", 0.45, "0.5"},  // 0.4500000000000000111...
        {"%.2f", 1.005, "1.00"},
        {"%.2f", 2.675, "2.67"},
        {"%.1f", 9.95, "9.9"},
        {"%.0f", 0.49999999999999994, "0"},
        {"%.1f", 0.25000000000000006, "0.3"},
        {"%.1f", 0.24999999999999997, "0.2"},
    });
}

// The tie depends on where the digits are cut: %e counts those after the point, %g counts
// significant ones and treats precision 0 as 1. For "%.1g", 9.5 rounds to 10, whose exponent 1 is
// no longer below the precision, so the result turns into 1e+01.
TEST(FormatTest, ExponentAndGeneralHalfway)
{
    ExpectAll(std::vector<DoubleCase>{
        {"%.0e", 2.5, "3e+00"},
        {"%.0e", -2.5, "-3e+00"},
        {"%.0e", 8.5, "9e+00"},
        {"%.0e", 9.5, "1e+01"},
        {"%.0e", 25.0, "3e+01"},
        {"%.0e", 2.5e20, "3e+20"}, // a long integer
        {"%.1e", 1.25, "1.3e+00"},
        {"%.1E", -0.125, "-1.3E-01"},
        {"%.2e", 1.125, "1.13e+00"},
        {"%.3e", 1.0625, "1.063e+00"},
        {"%e", 1.0000025, "1.000002e+00"}, // not exact: 1.0000024999999999053...
        {"%.1g", 0.25, "0.3"},
        {"%.2g", 0.125, "0.13"},
        {"%.1g", 2.5, "3"},
        {"%.1g", -2.5, "-3"},
        {"%.0g", 2.5, "3"},
        {"%.1g", 9.5, "1e+01"},
        {"%.2g", 98.5, "99"},
        {"%.6g", 1234565.0, "1.23457e+06"},
        {"%.4G", 1.0625, "1.063"},
        {"%g", 2.5, "2.5"},
    });
}

// %g uses fixed notation for exponents from -4 up to, but not including, the precision: with the
// default 6, 100000 stays fixed and 1e6 doesn't. Padding follows rounding: -0.125 becomes -0.13,
// then "%08.2f" puts three zeros after the sign.
TEST(FormatTest, FloatingPointAsTheCLibrary)
{
    double inf = std::numeric_limits<double>::infinity();
    double nan = std::numeric_limits<double>::quiet_NaN();
    ExpectAll(std::vector<DoubleCase>{
        {"%f", inf, "inf"},
        {"%F", inf, "INF"},
        {"%.1f", -inf, "-inf"},
        {"%5.1f", nan, "  nan"},
        {"%e", -nan, "-nan"},
        {"%g", inf, "inf"},
        {"%.0f", 0.0, "0"},
        {"%.0f", -0.0, "-0"},
        {"%g", 0.0, "0"},
        {"%e", 0.0, "0.000000e+00"},
        {"%g", 100000.0, "100000"},
        {"%g", 1e6, "1e+06"},
        {"%g", 0.0001, "0.0001"},
        {"%g", 1e-5, "1e-05"},
        {"%.0f", 1e22, "10000000000000000000000"},
        {"%.3f", 1234.5678, "1234.568"},
        {"%e", 4.9406564584124654e-324, "4.940656e-324"},
        // Flags and widths around a halfway value.
        {"%#.0f", 2.5, "3."},
        {"%+.0f", 2.5, "+3"},
        {"% .0f", 0.5, " 1"},
        {"%08.2f", -0.125, "-0000.13"},
        {"%-8.1f|", 0.25, "0.3     |"},
        {"%10.3e", 1.0625, " 1.063e+00"},
        {"%#.3g", 2.5, "2.50"},
    });
}

// A width or precision given as * is read from the arguments before the value. A negative width
// means left alignment, so -4 acts as "-" with width 4; a negative precision counts as omitted,
// giving six decimals.
TEST(FormatTest, Integers)
{
    ExpectAll({
        {FormatString("%d", -5), "-5"},
        {FormatString("%i", 7), "7"},
        {FormatString("%5d", 42), "   42"},
        {FormatString("%-5d|", 42), "42   |"},
        {FormatString("%05d", -42), "-0042"},
        {FormatString("%+d", 42), "+42"},
        {FormatString("% d", 42), " 42"},
        {FormatString("%.3d", 7), "007"},
        {FormatString("%x", 255), "ff"},
        {FormatString("%X", 255), "FF"},
        {FormatString("%#x", 255), "0xff"},
        {FormatString("%08X", 0xABCu), "00000ABC"},
        {FormatString("%o", 8), "10"},
        {FormatString("%#o", 8), "010"},
        {FormatString("%u", -1), "4294967295"},
        {FormatString("%x", -1), "ffffffff"},
        {FormatString("%*d", 5, 42), "   42"},
        {FormatString("%-*d|", 4, 42), "42  |"},
        {FormatString("%*d|", -4, 42), "42  |"},
        {FormatString("%.*d", 3, 5), "005"},
        {FormatString("%.*f", 2, 0.125), "0.13"},
        {FormatString("%.*f", -1, 0.5), "0.500000"},
        {FormatString("%d%%", 50), "50%"},
        {FormatString("%d %s %.1f", 3, "x", 0.25), "3 x 0.3"},
    });
}

// Narrowing keeps the low bits: 70000 - 65536 = 4464 for h, and 300 - 256 = 44 for hh. "%ld %d"
// checks that the argument after an l one is still read correctly. Both lf and Lf take a plain
// double here.
TEST(FormatTest, LengthModifiersOfTheOriginalRuntime)
{
    // l is 32 bits (LONG, DWORD); ll and I64 are 64; I, z and t are pointer-sized; h and hh narrow.
    ExpectAll({
        {FormatString("%ld", (LONG)-1), "-1"},
        {FormatString("%lu", (DWORD)0xFFFFFFFF), "4294967295"},
        {FormatString("%lx", (DWORD)0xDEADBEEF), "deadbeef"},
        {FormatString("%ld %d", (LONG)-7, 8), "-7 8"},
        {FormatString("%I64d", (LONGLONG)-1234567890123), "-1234567890123"},
        {FormatString("%lld", (LONGLONG)-1234567890123), "-1234567890123"},
        {FormatString("%I64u", ~(ULONGLONG)0), "18446744073709551615"},
        {FormatString("%I64X", (ULONGLONG)0x123456789AULL), "123456789A"},
        {FormatString("%I32d", (int)-3), "-3"},
        {FormatString("%Iu", (size_t)5), "5"},
        {FormatString("%zu", (size_t)1 << 40), "1099511627776"},
        {FormatString("%Id", (INT_PTR)-9), "-9"},
        {FormatString("%hd", 70000), "4464"},
        {FormatString("%hu", -1), "65535"},
        {FormatString("%hhd", 300), "44"},
        {FormatString("%lf", 0.125), "0.125000"},
        {FormatString("%Lf", 0.5), "0.500000"},
    });
}

// Each Japanese character counts as two bytes in these narrow results: precision 2 keeps one, and
// width 8 adds two spaces to three. The "(null)" text is padded like any other, but a precision
// too short for it gives nothing instead of a cut piece.
TEST(FormatTest, CharactersAndStrings)
{
    ExpectAll({
        {FormatString("%c", 'A'), "A"},
        {FormatString("%3c", 'A'), "  A"},
        {FormatString("%-3c|", 'A'), "A  |"},
        {FormatString("%s", "abc"), "abc"},
        {FormatString("%5s", "abc"), "  abc"},
        {FormatString("%-5s|", "abc"), "abc  |"},
        {FormatString("%.2s", "abc"), "ab"},
        {FormatString("%hs", "abc"), "abc"},
        {FormatString("%s", (const char*)nullptr), "(null)"},
        {FormatString("%10s", (const char*)nullptr), "    (null)"},
        {FormatString("%.3s", (const char*)nullptr), ""},
        {FormatString("%s", "のり面"), "のり面"},
        {FormatString("%.2s", "のり面"), "の"},
        {FormatString("%8s", "のり面"), "  のり面"}, // width in bytes
        {FormatString("%ls", u"ＭＳ"), "ＭＳ"},
        {FormatString("%S", u"ＭＳ"), "ＭＳ"},
        {FormatString("%lc", u'面'), "面"},
    });
    // A precision stops before the end of an unterminated text.
    const char unterminated[3] = {'a', 'b', 'c'};
    // The array has no terminating zero, so measuring its length before applying the precision
    // would read past its end.
    EXPECT_EQ(FormatString("%.3s", unterminated), "abc");
}

// A directive that can't be completed is copied as text and formatting goes on after it. In "%y%d"
// the 5 must therefore still be there for %d. The huge width doesn't fit a 32-bit int and is
// copied instead of padding.
TEST(FormatTest, MalformedDirectivesAreCopied)
{
    ExpectAll({
        {FormatString("%y%d", 5), "%y5"}, // consumes no argument
        {FormatString("abc%"), "abc%"},
        {FormatString("%5"), "%5"},
        {FormatString("%-"), "%-"},
        {FormatString("%n|%d", 4), "%n|4"}, // never writes through an argument
        {FormatString("%99999999999d", 1), "%99999999999d"},
        {FormatString(nullptr), ""},
        {FormatString(""), ""},
    });
}

TEST(FormatTest, CStringFormatting)
{
    CString name("のり面");
    CString s;
    // The cast hands over a plain character pointer, which is what %s reads.
    s.Format("%s=%d", (const char*)name, 12);
    EXPECT_EQ(s, "のり面=12");
    // Appending keeps the earlier text, whereas the next Format call replaces it all.
    s.AppendFormat(" %.1f", 0.25);
    EXPECT_EQ(s, "のり面=12 0.3");
    s.Format("%.0f", 2.5);
    EXPECT_EQ(s, "3");
    std::string embedded = FormatString("a%cb", 0);
    // The length is explicit because building the expected string from the literal alone would
    // stop at the zero byte after "a".
    EXPECT_EQ(embedded, std::string("a\0b", 3));
}

TEST(FormatTest, WideFormatting)
{
    CStringW s;
    // In a wide format plain %s takes wide text, and %hs takes narrow text that is converted.
    s.Format(u"%d %s %hs %c %.1f", 5, u"ＭＳ", "のり面", u'x', 0.25);
    EXPECT_EQ(s.str(), u"5 ＭＳ のり面 x 0.3");
    s.Format(u"%5s|%-4s|", u"ab", u"c");
    EXPECT_EQ(s.str(), u"   ab|c   |");
    s.Format(u"%s %hs", (const char16_t*)nullptr, (const char*)nullptr);
    EXPECT_EQ(s.str(), u"(null) (null)");
    s.Format(u"%.0f %.2e %x %I64d", 2.5, 1.125, 255, (LONGLONG)-1);
    EXPECT_EQ(s.str(), u"3 1.13e+00 ff -1");
    // %S means the opposite width of the format's own: narrow text here, wide text in a narrow
    // format. %ls stays wide in both.
    s.Format(u"%hc%S%ls", 'A', "ゴシック", u"体");
    EXPECT_EQ(s.str(), u"Aゴシック体");
    s.Format(u"ＭＳ%y%%");
    EXPECT_EQ(s.str(), u"ＭＳ%y%");
}

} // namespace
