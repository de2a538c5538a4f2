// The strings of a DXF file turned from its encoding into Shift-JIS: which files need it, and lines of
// every kind, broken ones included, turned or left as they are.
#include "host/exchange/DxfTextEncoding.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Converted(CDxfTextEncoding& encoding, const std::string& bytes)
{
    CString line(bytes.c_str(), (int)bytes.size());
    encoding.Convert(line);
    return line.str();
}

// UTF-8 from release AC1021 on, whatever code page the header names, its escapes left as they stand;
// the code page before, and the escapes read as their characters; Shift-JIS for files that name it or
// none, and for names no converter serves (their bytes other than ASCII left as they are).
TEST(DxfTextEncodingTest, FilesAreReadByReleaseAndCodePage)
{
    struct Case {
        const char* release;
        const char* codePage;
        const char* byteB0;   // the degree sign in code pages 1252 and 1251, a katakana in Shift-JIS
        bool escapes;
    };
    const Case cases[] = {
        {"AC1021", "ANSI_932", "\xB0", false}, {"AC1027", "", "\xB0", false},
        {" ac1032\r", "", "\xB0", false},      {"AC1015", "ANSI_1252", "°", true},
        {"AC1015", "ansi_1251", "°", true},     {"AC1015", "DOS850", "\\U+2591", true},
        {"AC1015", "ANSI_932", "\xB0", true},  {"AC1015", "", "\xB0", true},
        {"", "", "\xB0", true},                 {"AC1018", "ANSI_99999", "\xB0", true},
        {"AC1015", "UTF8", "\xB0", true},      {"ACAD", "ANSI_", "\xB0", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.release) + " " + c.codePage);
        auto encoding = CDxfTextEncoding::ForFile(c.release, c.codePage);
        ASSERT_NE(encoding, nullptr);
        EXPECT_EQ(Converted(*encoding, "\xB0"), c.byteB0);
        EXPECT_EQ(Converted(*encoding, "\\U+03b1"), c.escapes ? "α" : "\\U+03b1");
    }
}

TEST(DxfTextEncodingTest, LinesAreTurnedIntoShiftJisOrLeftAsTheyAre)
{
    auto utf8 = CDxfTextEncoding::ForFile("AC1027", "");
    auto latin = CDxfTextEncoding::ForFile("AC1015", "ANSI_1252");
    ASSERT_TRUE(utf8 && latin);
    struct Case {
        CDxfTextEncoding* encoding;
        std::string line;
        std::string expected;
    };
    const Case cases[] = {
        {utf8.get(), "  10", "  10"},
        {utf8.get(), reinterpret_cast<const char*>(u8"15°"), "15°"},          // "°" is in Shift-JIS
        {utf8.get(), reinterpret_cast<const char*>(u8"α法面"), "α法面"},
        {utf8.get(), reinterpret_cast<const char*>(u8"Ä x"), "\\U+00C4 x"},    // "Ä" is not
        // Four digits an escape, as DXF readers take them: a character beyond U+FFFF is a pair of escapes.
        {utf8.get(), reinterpret_cast<const char*>(u8"\U0001F600"), "\\U+D83D\\U+DE00"},
        // Characters Shift-JIS gives back as others (the yen sign as a backslash, the wave dash as the
        // full-width tilde) are escaped too, never turned into those others.
        {utf8.get(), reinterpret_cast<const char*>(u8"¥1000"), "\\U+00A51000"},
        {utf8.get(), reinterpret_cast<const char*>(u8"1〜2"), "1\\U+301C2"},
        {utf8.get(), reinterpret_cast<const char*>(u8"1～2"), "1～2"},
        // Not UTF-8: a stray follower, a lead byte cut off at the end, Shift-JIS bytes.
        {utf8.get(), "a\x80z", "a\x80z"},
        {utf8.get(), "ab\xE6\xB3", "ab\xE6\xB3"},
        {utf8.get(), "\x96\x40", "\x96\x40"},
        {latin.get(), "15\xB0", "15°"},
        {latin.get(), "\xC4", "\\U+00C4"},
        {latin.get(), "\xA5", "\\U+00A5"},
        // Code page 1252 leaves 0x81 unused.
        {latin.get(), "x\x81", "x\x81"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(Converted(*c.encoding, c.line), c.expected);
    }
}

// Before release 2007 a character the file's code page lacks stands as \U+XXXX (digits of either case)
// or, from a double-byte code page n, as \M+nXXXX: read as the character the UTF-8 of a later release
// gives, kept as its escape \U+XXXX where Shift-JIS lacks it. What is no such escape stays as it stands.
TEST(DxfTextEncodingTest, EscapesOfOlderReleasesAreReadAsTheirCharacters)
{
    auto shiftJis = CDxfTextEncoding::ForFile("AC1015", "ANSI_932");
    auto latin = CDxfTextEncoding::ForFile("AC1015", "ANSI_1252");
    auto utf8 = CDxfTextEncoding::ForFile("AC1027", "");
    ASSERT_TRUE(shiftJis && latin && utf8);
    struct Case {
        CDxfTextEncoding* encoding;
        std::string line;
        std::string expected;
    };
    const std::string escaped = "\\U+65E5\\U+672C\\U+8A9E \\U+03B1\\U+03b2\\U+03b3";
    const Case cases[] = {
        {shiftJis.get(), escaped, "日本語 αβγ"},
        {latin.get(), escaped, "日本語 αβγ"},
        {latin.get(), "caf\xE9 \\U+00e9!", "caf\\U+00E9 \\U+00E9!"},
        {shiftJis.get(), "法面\\U+65e5", "法面日"},
        // A character beyond U+FFFF is a pair; a surrogate alone, ASCII (no code page lacks it: a
        // backslash that would start an escape with what follows, a control character), fewer than
        // four digits stand for nothing.
        {shiftJis.get(), "\\U+D83D\\U+DE00", "\\U+D83D\\U+DE00"},
        {shiftJis.get(), "\\U+d83d x", "\\U+d83d x"},
        {shiftJis.get(), "a\\U+000Ab\\U+0000\\U+0041\\U+005CU+00C4", "a\\U+000Ab\\U+0000\\U+0041\\U+005CU+00C4"},
        {shiftJis.get(), "\\U+65E \\U+65EG \\U65E5 \\U+", "\\U+65E \\U+65EG \\U65E5 \\U+"},
        // The second byte of a Shift-JIS character is no backslash.
        {shiftJis.get(), "\x83\\U+65E5", "\x83\\U+65E5"},
        // Shift-JIS, Big5, Korean Wansung, Johab, GB2312.
        {latin.get(), "\\M+193FA\\M+2A4E9\\M+3ECED\\M+4F17D\\M+5c8d5", "日日日日日"},
        {latin.get(), "\\M+3C7D1\\M+4D065", "\\U+D55C\\U+D55C"},
        {shiftJis.get(), "\\M+60041 \\M+10041 \\M+1FFFF \\M+193F", "\\M+60041 \\M+10041 \\M+1FFFF \\M+193F"},
        // Release 2007 on holds every character as it is: what looks like an escape is text.
        {utf8.get(), escaped, escaped},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(Converted(*c.encoding, c.line), c.expected);
    }
}

}  // namespace
