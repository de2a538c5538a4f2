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

// UTF-8 from release AC1021 on, whatever code page the header names; the code page before; none for
// Shift-JIS files and for names no converter serves.
TEST(DxfTextEncodingTest, FilesNeedAConversionByReleaseAndCodePage)
{
    struct Case {
        const char* release;
        const char* codePage;
        bool converts;
    };
    const Case cases[] = {
        {"AC1021", "ANSI_932", true}, {"AC1027", "", true},          {" ac1032\r", "", true},
        {"AC1015", "ANSI_1252", true}, {"AC1015", "ansi_1251", true}, {"AC1015", "DOS850", true},
        {"AC1015", "ANSI_932", false}, {"AC1015", "", false},         {"", "", false},
        {"AC1018", "ANSI_99999", false}, {"AC1015", "UTF8", false},   {"ACAD", "ANSI_", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.release) + " " + c.codePage);
        EXPECT_EQ(CDxfTextEncoding::ForFile(c.release, c.codePage) != nullptr, c.converts);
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
        {latin.get(), "\\U+03b1", "\\U+03b1"},
        // Code page 1252 leaves 0x81 unused.
        {latin.get(), "x\x81", "x\x81"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(Converted(*c.encoding, c.line), c.expected);
    }
}

}  // namespace
