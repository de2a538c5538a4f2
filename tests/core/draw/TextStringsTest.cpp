// Cutting texts at their line breaks and counting the decimals of written numbers, as tables of texts
// and the results they must give.
#include "core/draw/TextStrings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct LinesCase {
    std::string text;
    std::vector<std::string> lines;
};

class SeparateStringByLRLFTest : public ::testing::TestWithParam<LinesCase> {};

TEST_P(SeparateStringByLRLFTest, CutsAtEveryLineBreakAndKeepsEveryByteOfTheLines)
{
    const LinesCase& c = GetParam();
    CStringArray lines;
    lines.Add("left over from before");
    const int count = SeparateStringByLRLF(CString(c.text.data(), (int)c.text.size()), &lines);
    ASSERT_EQ(count, (int)c.lines.size());
    ASSERT_EQ(lines.GetSize(), (int)c.lines.size());
    for (int i = 0; i < count; ++i)
        EXPECT_EQ(lines[i].str(), c.lines[i]) << "line " << i;
    EXPECT_EQ(SeparateStringByLRLF(CString(c.text.data(), (int)c.text.size()), nullptr), count);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, SeparateStringByLRLFTest,
    ::testing::Values(LinesCase{"", {""}}, LinesCase{"abc", {"abc"}}, LinesCase{"ab\r\ncd", {"ab", "cd"}},
                      LinesCase{"ab\r\n", {"ab", ""}}, LinesCase{"a\r\n\r\nb", {"a", "", "b"}},
                      // A line feed alone and a carriage return alone break a line too, and take no byte
                      // of it with them.
                      LinesCase{"ab\ncd", {"ab", "cd"}}, LinesCase{"ab\rcd", {"ab", "cd"}},
                      LinesCase{"ab\r", {"ab", ""}}, LinesCase{"\nx", {"", "x"}}, LinesCase{"a\n\nb", {"a", "", "b"}},
                      // A CR before a CR LF, and a LF before a CR, are breaks of their own.
                      LinesCase{"a\r\r\nb", {"a", "", "b"}}, LinesCase{"a\n\rb", {"a", "", "b"}},
                      // Double-byte characters pass whole (a line feed is never a trailing byte).
                      LinesCase{"\x93\xfa\x96\x7b\r\n\x8c\xea", {"\x93\xfa\x96\x7b", "\x8c\xea"}},
                      // Bytes after a NUL are part of the line.
                      LinesCase{std::string("a\0b\r\nc", 6), {std::string("a\0b", 3), "c"}}));

struct DecimalsCase {
    const char* text;
    int places;
};

class GetDecimalPlacesTest : public ::testing::TestWithParam<DecimalsCase> {};

TEST_P(GetDecimalPlacesTest, GivesTheFewestDecimalsThatReadAsTheNumber)
{
    EXPECT_EQ(GetDecimalPlaces(GetParam().text), GetParam().places) << '"' << GetParam().text << '"';
}

INSTANTIATE_TEST_SUITE_P(
    Texts, GetDecimalPlacesTest,
    ::testing::Values(DecimalsCase{"1.2500", 2}, DecimalsCase{"3.0", 1}, DecimalsCase{"3.", 0},
                      DecimalsCase{"0.5", 1}, DecimalsCase{"12", 0}, DecimalsCase{"0.0", 0},
                      DecimalsCase{"", 0}, DecimalsCase{"abc", 0}, DecimalsCase{".", 0},
                      DecimalsCase{"  -2.750  ", 2}, DecimalsCase{"\t0.125\t", 3}, DecimalsCase{"-0.10", 1},
                      DecimalsCase{".25", 2}, DecimalsCase{"1.5mm", 1},
                      // The number ends before the second point: the first point counts.
                      DecimalsCase{"1.2.3", 1}));

} // namespace
