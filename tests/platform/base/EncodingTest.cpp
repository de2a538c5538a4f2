// Tests of the Shift-JIS lead-byte test and the CP932 / UTF-8 / UTF-16 conversions: Japanese text
// round trips, and malformed, truncated and garbage input that must turn into '?' without harm.
#include "platform/base/String.h"
#include "platform/base/UnicodeEscape.h"

#include <gtest/gtest.h>
#include <random>
#include <thread>

namespace {

std::string Utf8(const char8_t* text)
{
    return std::string((const char*)text);
}

TEST(EncodingTest, LeadBytes)
{
    struct Case {
        BYTE byte;
        bool lead;
    } cases[] = {
        {0x00, false}, {0x5C, false}, {0x80, false}, {0x81, true},  {0x9F, true},  {0xA0, false},
        {0xB1, false}, {0xDF, false}, {0xE0, true},  {0xFC, true},  {0xFD, false}, {0xFF, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsDBCSLeadByte(c.byte), c.lead) << (int)c.byte;
}

TEST(EncodingTest, JapaneseTextRoundTrips)
{
    // Each literal is Shift-JIS in the narrow form, UTF-8 in the u8 form and UTF-16 in the u form.
    struct Case {
        const char* cp932;
        const char8_t* utf8;
        const char16_t* utf16;
    } cases[] = {
        {"ＭＳ ゴシック", u8"ＭＳ ゴシック", u"ＭＳ ゴシック"},
        {"のり面", u8"のり面", u"のり面"},
        {"ソ表\\~", u8"ソ表\\~", u"ソ表\\~"}, // trail bytes 0x5C; backslash and tilde stay ASCII
        {"ｱﾝｶｰ", u8"ｱﾝｶｰ", u"ｱﾝｶｰ"},         // half-width katakana, single bytes
        {"①Ⅱ㈱", u8"①Ⅱ㈱", u"①Ⅱ㈱"},          // the code page's own extensions
        {"abc 123", u8"abc 123", u"abc 123"},
    };
    for (const Case& c : cases) {
        std::string utf8 = Utf8(c.utf8);
        EXPECT_EQ(Utf8FromCp932(c.cp932), utf8) << c.cp932;
        EXPECT_EQ(Cp932FromUtf8(utf8), c.cp932) << c.cp932;
        EXPECT_EQ(Utf16FromCp932(c.cp932), c.utf16) << c.cp932;
        EXPECT_EQ(Cp932FromUtf16(c.utf16), c.cp932) << c.cp932;
        EXPECT_EQ(Utf16FromUtf8(utf8), c.utf16) << c.cp932;
        EXPECT_EQ(Utf8FromUtf16(c.utf16), utf8) << c.cp932;
    }
}

TEST(EncodingTest, EmptyInputGivesEmptyOutput)
{
    EXPECT_EQ(Utf8FromCp932(""), "");
    EXPECT_EQ(Cp932FromUtf8(""), "");
    EXPECT_EQ(Utf16FromCp932(""), u"");
    EXPECT_EQ(Cp932FromUtf16(u""), "");
    EXPECT_EQ(Utf16FromUtf8(""), u"");
    EXPECT_EQ(Utf8FromUtf16(u""), "");
}

TEST(EncodingTest, EmbeddedNulIsKept)
{
    EXPECT_EQ(Utf8FromCp932(std::string_view("の\0a", 4)), std::string((const char*)u8"の\0a", 5));
}

TEST(EncodingTest, MalformedShiftJisBecomesQuestionMarks)
{
    struct Case {
        std::string_view cp932;
        const char8_t* utf8;
    } cases[] = {
        {"\x81", u8"?"},               // a lead byte cut off at the end
        {"a\x82", u8"a?"},
        {"\x81\x20" "b", u8"? b"},    // an impossible trail byte stays a character of its own
        {"\xFF" "a\xFD", u8"?a?"},
        {"\x80", u8"?"},
        {"\x85\x40" "x", u8"?x"},     // a well-formed but unassigned pair is one character
        {"の\x81", u8"の?"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utf8FromCp932(c.cp932), Utf8(c.utf8)) << c.cp932;
        EXPECT_EQ(Utf16FromCp932(c.cp932), Utf16FromUtf8(Utf8(c.utf8))) << c.cp932;
    }
}

TEST(EncodingTest, MalformedUtf8BecomesQuestionMarks)
{
    struct Case {
        std::string_view utf8;
        const char* cp932;
    } cases[] = {
        {"\xC3", "?"},
        {"\xC3\x28", "?("},
        {"a\xE3\x81", "a?"},                 // cut off in the middle of a character
        {"\xC0\xAF", "??"},                  // overlong form
        {"\xF0\x9F\x98\x80" "a", "?a"},      // valid, but not in the code page: one '?'
        {"\xEF\xBB\xBF" "x", "?x"},          // byte order mark: not in the code page either
        {"\xED\xA0\x80", "?"},               // encoded surrogate
        {"\xFF\xFE", "??"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Cp932FromUtf8(c.utf8), c.cp932) << c.utf8;
    EXPECT_EQ(Utf16FromUtf8("\xC3" "a\xE3\x81"), u"?a?");
    EXPECT_EQ(Utf16FromUtf8("\xF0\x9F\x98\x80"), u"\U0001F600");
}

TEST(EncodingTest, MalformedUtf16BecomesQuestionMarks)
{
    struct Case {
        std::u16string_view utf16;
        const char* cp932;
        const char* utf8;
    } cases[] = {
        {u"\xD800", "?", "?"},              // lone high surrogate at the end
        {u"\xD800" u"a", "?a", "?a"},
        {u"\xDC00" u"の", "?の", "?\xE3\x81\xAE"},
        {u"\U0001F600", "?", "\xF0\x9F\x98\x80"}, // a pair: one character
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Cp932FromUtf16(c.utf16), c.cp932);
        EXPECT_EQ(Utf8FromUtf16(c.utf16), c.utf8);
    }
}

TEST(EncodingTest, LongTextWithBadBytesInside)
{
    std::string cp932;
    std::u16string utf16;
    for (int i = 0; i < 5000; ++i) {
        cp932 += "のり面\xFF\x80";
        cp932 += "ｱ";
        utf16 += u"のり面??ｱ";
    }
    // (EXPECT_TRUE: a failure would print the whole text.)
    EXPECT_TRUE(Utf16FromCp932(cp932) == utf16);
    EXPECT_TRUE(Utf16FromUtf8(Utf8FromCp932(cp932)) == utf16);
    EXPECT_TRUE(Cp932FromUtf8(Utf8FromUtf16(utf16)) == Cp932FromUtf16(utf16));
}

// Garbage in any encoding gives well-formed output: converting it on and back changes nothing.
TEST(EncodingTest, GarbageGivesWellFormedOutput)
{
    std::mt19937 random(932);
    for (int round = 0; round < 300; ++round) {
        std::string bytes((size_t)(random() % 64), '\0');
        for (char& b : bytes)
            b = (char)(random() % 256);

        std::string utf8 = Utf8FromCp932(bytes);
        EXPECT_EQ(Utf8FromUtf16(Utf16FromUtf8(utf8)), utf8);
        std::string cp932 = Cp932FromUtf8(bytes);
        EXPECT_EQ(Cp932FromUtf16(Utf16FromCp932(cp932)), cp932);
        std::u16string units(bytes.size() / 2, u'\0');
        for (size_t i = 0; i < units.size(); ++i)
            units[i] = (char16_t)((BYTE)bytes[2 * i] | (BYTE)bytes[2 * i + 1] << 8);
        std::string fromUnits = Utf8FromUtf16(units);
        EXPECT_EQ(Utf8FromUtf16(Utf16FromUtf8(fromUnits)), fromUnits);
        EXPECT_FALSE(Cp932FromUtf16(units).empty() && !units.empty());
    }
}

TEST(EncodingTest, ThreadsConvertIndependently)
{
    auto convert = [](const char* cp932, const char16_t* expected, bool* ok) {
        for (int i = 0; i < 2000 && *ok; ++i)
            *ok = Utf16FromCp932(cp932) == expected && Utf8FromUtf16(expected) == Utf8FromCp932(cp932);
    };
    bool ok[3] = {true, true, true};
    std::thread a(convert, "ＭＳ ゴシック", u"ＭＳ ゴシック", &ok[0]);
    std::thread b(convert, "のり面\x81", u"のり面?", &ok[1]);
    std::thread c(convert, "落石防護網", u"落石防護網", &ok[2]);
    a.join();
    b.join();
    c.join();
    EXPECT_TRUE(ok[0] && ok[1] && ok[2]);
}

// Characters Shift-JIS does not hold, or holds only as another character, become escapes \U+XXXX, one a
// UTF-16 unit; what Shift-JIS holds stays Shift-JIS. The escapes read back as the characters they stand
// for, but a surrogate alone, which names none.
TEST(EncodingTest, CharactersShiftJisLacksBecomeEscapesThatReadBack)
{
    const struct {
        std::u16string utf16;
        std::string cp932;
        std::u16string escaped;   // the characters its escapes read back as
    } cases[] = {
        {u"法面 1:1.5", "法面 1:1.5", u""},
        {u"¥1000", "\\U+00A51000", u"¥"},   // Shift-JIS would give the backslash
        {u"caf\u00E9", "caf\\U+00E9", u"\u00E9"},
        {u"〜～", "\\U+301C～", u"〜"},      // the wave dash would come back as the full-width tilde
        {u"😀!", "\\U+D83D\\U+DE00!", u"😀"},
        {u"\xD800x", "\\U+D800x", u""},
        {u"\U000E0001", "\\U+DB40\\U+DC01", u"\U000E0001"},   // a tag character, which Shift-JIS would drop
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Cp932FromUtf16Escaped(c.utf16), c.cp932) << c.cp932;
        std::u16string read;
        for (std::size_t at = 0; at < c.cp932.size();) {
            const std::size_t length = ReadUnicodeEscape(std::string_view(c.cp932).substr(at), read);
            at += length > 0 ? length : 1;
        }
        EXPECT_TRUE(read == c.escaped) << c.cp932;
    }
    const struct {
        const char* text;
        std::size_t length;
        std::u16string units;
    } escapes[] = {
        {"\\U+00E9x", 7, u"\u00E9"}, {"\\U+D83D\\U+DE00", 14, u"😀"}, {"\\U+00A5", 7, u"¥"},
        // Text that stands for itself: no escape Cp932FromUtf16Escaped writes.
        {"\\U+00e9", 0, u""},       {"\\U+3042", 0, u""},             {"\\U+0041", 0, u""},
        {"\\U+D83D", 0, u""},       {"\\U+DE00\\U+D83D", 0, u""},    {"\\U+00E", 0, u""},
        {"\\u+00E9", 0, u""},       {"\\U+0G00", 0, u""},             {"U+00E9", 0, u""},
    };
    for (const auto& e : escapes) {
        std::u16string units = u"x";
        EXPECT_EQ(ReadUnicodeEscape(e.text, units), e.length) << e.text;
        EXPECT_TRUE(units == u"x" + e.units) << e.text;
    }
}

} // namespace
