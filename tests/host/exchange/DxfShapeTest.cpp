// The check of a DXF file's group structure made as the file is read (CDxfCheckedFile): what a code line
// is, the lines that pass, the bad code line that ends the file early and how it is quoted, the lines
// after the EOF group, a file cut inside its last code line, and the check read on to its end.
#include "host/exchange/DxfShape.h"

#include "tests/host/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class DxfShapeTest : public ::testing::Test, protected TempFolder {
protected:
    DxfShapeTest() : TempFolder("dxf-shape") {}

    // Every line the checked file gives for text, then its shape.
    std::vector<std::string> LinesOf(const std::string& text, DxfShape& shape, bool& endedEarly)
    {
        CDxfCheckedFile file;
        EXPECT_TRUE(file.Open(Write("shape.dxf", text).c_str(), CFile::modeRead | CFile::typeText));
        std::vector<std::string> lines;
        CString line;
        while (file.ReadString(line))
            lines.emplace_back(line.GetString(), (size_t)line.GetLength());
        EXPECT_FALSE(file.ReadString(line)) << "an ended file stays ended";
        EXPECT_TRUE(line.IsEmpty());
        shape = file.Shape();
        endedEarly = file.EndedEarly();
        return lines;
    }
};

TEST_F(DxfShapeTest, CodeLines)
{
    const struct {
        const char* text;
        bool code;
    } cases[] = {
        {"0", true},       {"  0", true},     {"\t8\t", true},   {"-5", true},      {"+10", true},
        {"1071", true},    {"999999", true},  {"1234567", false}, {"", false},      {" ", false},
        {"1 2", false},    {"1.0", false},    {"0x", false},     {"x1", false},     {"--1", false},
        {"0\r", false},    {"\v0", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsDxfCodeLine(c.text, std::string(c.text).size()), c.code) << '"' << c.text << '"';
}

TEST_F(DxfShapeTest, GoodLinesPassAsTheyAre)
{
    DxfShape shape;
    bool endedEarly = true;
    const std::vector<std::string> lines =
        LinesOf("  0\r\nSECTION\r\n  2\nENTITIES\n 10\n 1.5 \n  0\nEOF\nafter\nthe end\nxx\n", shape, endedEarly);
    EXPECT_EQ(lines, (std::vector<std::string>{"  0", "SECTION", "  2", "ENTITIES", " 10", " 1.5 ", "  0", "EOF",
                                               "after", "the end", "xx"}))
        << "lines after the EOF group are not checked";
    EXPECT_FALSE(endedEarly);
    EXPECT_EQ(shape.badCodeLine, 0);
    EXPECT_FALSE(shape.readFailed);
    EXPECT_EQ(shape.lines, 11u);

    LinesOf("", shape, endedEarly);
    EXPECT_EQ(shape.lines, 0u) << "an empty file";
    EXPECT_FALSE(endedEarly);
}

// The first code line that holds no number ends the file there; its number and text (cut short, control
// characters as '?') tell the host why.
TEST_F(DxfShapeTest, ABadCodeLineEndsTheFile)
{
    const struct {
        const char* name;
        std::string text;
        std::vector<std::string> lines;   // what reads before the file ends
        int badLine;
        const char* quoted;
        bool loneCr;
    } cases[] = {
        {"letters", "0\nSECTION\nx1\nLINE\n0\nEOF\n", {"0", "SECTION"}, 3, "x1", false},
        {"in an entity", "0\nLINE\n10\n1\n2O\n5\n", {"0", "LINE", "10", "1"}, 5, "2O", false},
        {"too many digits", "0\nLINE\n99999999999\n1\n", {"0", "LINE"}, 3, "99999999999", false},
        {"control characters", std::string("0\nA\n\x01\x1b\n"), {"0", "A"}, 3, "??", false},
        {"long", "0\nA\n" + std::string(40, 'y') + "\n", {"0", "A"}, 3, "yyyyyyyyyyyyyyyyyyyyyyyy", false},
        {"lone CRs", "0\rSECTION\r2\rENTITIES\r", {}, 1, "0?SECTION?2?ENTITIES", true},
        {"an empty code line", "0\nA\n\nB\n", {"0", "A"}, 3, "", false},
        {"a CR inside, a CR LF at the end", "0\nA\n1\r2\r\nB\n", {"0", "A"}, 3, "1?2", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DxfShape shape;
        bool endedEarly = false;
        EXPECT_EQ(LinesOf(c.text, shape, endedEarly), c.lines);
        EXPECT_TRUE(endedEarly);
        EXPECT_EQ(shape.badCodeLine, c.badLine);
        EXPECT_EQ(shape.badCodeText, c.quoted);
        EXPECT_EQ(shape.loneCrLineEnds, c.loneCr);
    }
}

// The last line of a file without a line end: its own CR is no part of what is checked, and a code line
// the end of the file cut before its digits is a cut, which the readers report, not a bad code.
TEST_F(DxfShapeTest, TheLastLineOfAFileCutShort)
{
    const struct {
        const char* name;
        std::string text;
        int badLine;
    } cases[] = {
        {"blanks of a code line", "0\nLINE\n  ", 0},
        {"a sign", "0\nLINE\n -", 0},
        {"a digit", "0\nLINE\n 1", 0},
        {"a code with its CR", "0\nLINE\n10\r", 0},
        {"letters", "0\nLINE\n ab", 3},
        {"letters and a CR", "0\nLINE\nab\r", 3},
        {"blanks ended by a LF", "0\nLINE\n  \n", 3},
        {"an EOF group with its CR", "0\nEOF\r", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DxfShape shape;
        bool endedEarly = false;
        LinesOf(c.text, shape, endedEarly);
        EXPECT_EQ(shape.badCodeLine, c.badLine);
        EXPECT_EQ(endedEarly, c.badLine > 0);
    }
    // "EOF" with its own CR ends the drawing as "EOF" does: what follows is not checked.
    DxfShape shape;
    bool endedEarly = false;
    LinesOf("0\r\nEOF\r\nxx\r\n", shape, endedEarly);
    EXPECT_EQ(shape.badCodeLine, 0);
}

// A reader that stops early (for a reason of its own) leaves the rest to CheckRest, which reads on as
// far as the check reaches: to a bad code line, or to the EOF group, after which nothing counts.
TEST_F(DxfShapeTest, TheRestIsCheckedOnRequest)
{
    const std::string goodGroups = [] {
        std::string groups;
        for (int i = 0; i < 5000; ++i)
            groups += " 10\r\n" + std::to_string(i) + ".5\r\n";
        return groups;
    }();
    const struct {
        const char* name;
        std::string text;
        int badLine;
    } cases[] = {
        {"a bad code line far below", "0\r\nLINE\r\n" + goodGroups + "bad\r\n1\r\n", 10003},
        {"a bad code line after the EOF group", "0\r\nLINE\r\n" + goodGroups + "0\r\nEOF\r\nbad\r\n1\r\n", 0},
        {"no bad code line", "0\r\nLINE\r\n" + goodGroups, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CDxfCheckedFile file;
        ASSERT_TRUE(file.Open(Write("rest.dxf", c.text).c_str(), CFile::modeRead | CFile::typeText));
        CString line;
        ASSERT_TRUE(file.ReadString(line));
        file.CheckRest();
        EXPECT_EQ(file.Shape().badCodeLine, c.badLine);
        EXPECT_EQ(file.EndedEarly(), c.badLine > 0);
    }
}

}  // namespace
