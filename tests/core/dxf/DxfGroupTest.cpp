// Tests of the DXF group reader every entity, layer and line-type reader is built on: a code line and
// a value line at a time, files that end inside a group, lines that hold no number, and the numbers
// and lengths of value lines.
#include "core/dxf/DxfUnits.h"
#include "core/dxf/DxfGroup.h"
#include "platform/base/File.h"
#include "tests/support/DxfFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class DxfGroupTest : public DxfReaderTest {
protected:
    DxfGroupTest() : DxfReaderTest("dxf_group_") {}

    struct Group {
        int code;
        std::string value;
        bool operator==(const Group&) const = default;
    };

    // Every group ReadDxfGroup reads from text, and the value left after the last call.
    std::vector<Group> ReadAll(const std::string& text, std::string& lastValue)
    {
        std::vector<Group> groups;
        CStdioFile file;
        if (!OpenText(file, text)) {
            ADD_FAILURE() << "cannot open the DXF text";
            return groups;
        }
        int code = -99;
        CString value("before");
        while (ReadDxfGroup(&file, code, value))
            groups.push_back({code, std::string(value.GetString(), (size_t)value.GetLength())});
        lastValue.assign(value.GetString(), (size_t)value.GetLength());
        return groups;
    }
};

} // namespace

TEST_F(DxfGroupTest, GroupsUpToTheEndOfTheFile)
{
    const struct {
        const char* what;
        std::string text;
        std::vector<Group> groups;
        std::string lastValue;
    } cases[] = {
        {"two groups", "  0\nLINE\n  8\nwalls\n", {{0, "LINE"}, {8, "walls"}}, "walls"},
        {"CR LF line ends", "62\r\n5\r\n", {{62, "5"}}, "5"},
        {"no end at the last line", "  0\nEOF", {{0, "EOF"}}, "EOF"},
        {"a code line without its value", "  0\nLINE\n 10\n", {{0, "LINE"}}, "LINE"},
        {"codes that are no numbers", "abc\nX\n-5\nY\n 7z\nZ\n", {{0, "X"}, {-5, "Y"}, {7, "Z"}}, "Z"},
        {"empty lines", "\n\n\n\n", {{0, ""}, {0, ""}}, ""},
        {"NUL bytes", std::string("1\0\n\0x\n", 6), {{1, std::string("\0x", 2)}}, std::string("\0x", 2)},
        {"one line", "0\n", {}, "before"},
        {"empty file", "", {}, "before"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string lastValue;
        EXPECT_EQ(ReadAll(c.text, lastValue), c.groups);
        EXPECT_EQ(lastValue, c.lastValue);
    }
    int code = 0;
    CString value("kept");
    EXPECT_FALSE(ReadDxfGroup(nullptr, code, value));
    EXPECT_EQ(CString("kept"), value);
}

TEST_F(DxfGroupTest, NumbersAndPaperLengthsOfValueLines)
{
    const double unit = _dxf_mm_m();
    const struct {
        const char* text;
        double number;
    } cases[] = {
        {"12.5", 12.5}, {"  -3", -3.0}, {"1e3", 1000.0}, {"7abc", 7.0}, {"", 0.0},
        {"abc", 0.0},   {"nan", 0.0},   {"inf", 0.0},    {"1e999", 0.0}, {"\xff", 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(DxfNumber(c.text), c.number);
        EXPECT_DOUBLE_EQ(DxfPaperLength(c.text, 100), c.number * unit / 100);
    }
    // A length that overflows on the way to paper millimetres reads 0.
    _set_dxf_mm_m(1000.0);
    EXPECT_EQ(DxfPaperLength("1.7e308", 1), 0.0);
    EXPECT_EQ(DxfPaperLength("-1.7e308", 1), 0.0);
    _set_dxf_mm_m(unit);
}
