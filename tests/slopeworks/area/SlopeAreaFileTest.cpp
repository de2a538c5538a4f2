// The slope-area file: the bytes written for a small site, what is read back of them (and of files
// written by hand: LF alone, numbers of their own, names with blanks, points only), the lines refused
// with where and why, and a write that cannot be made.
#include "slopeworks/area/SlopeAreaFile.h"

#include "slopeworks/area/BlockArray.h"
#include "slopeworks/shared/NoValue.h"
#include "tests/slopeworks/area/AreaSamples.h"

#include "core/geometry/Constants.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>

namespace {

std::string TempPath(const std::string& name)
{
    return ::testing::TempDir() + "slope-area-" + name;
}

void WriteBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A site of one block: -90 degrees, first number 1, a triangle without design values, one whose design
// cells were left empty, and two points.
void FillSmallSite(CBlockArray& site)
{
    CTriangleBlock* block = MakeBlock({{3, 4, 5, kTriangleLeft, kStepNone}, {5, 4, 3, kTriangleRight, kStepUp, kShapeTrapezoid}}, "A1");
    block->m_Angle = -kHalfPi;
    CTriangle* second = block->GetTriangle(1);
    second->m_KakkoA = second->m_KakkoB = second->m_KakkoC = kEmptyCellDouble;
    block->m_Points[0] = {1.0, 2.0, 3.0};
    block->m_Points[1] = {4.0, 5.0, 6.5};
    site.Add(block);
}

const char kSmallSiteText[] =
    "GBCOUNT 1\r\n"
    "GBSCALE 100.000000\r\n"
    " BLOCKNAME A1\r\n"
    " BLOCKANGLE  270.000\r\n"
    " BHEADFLAG 1\r\n"
    " BLOCKHEAD 1\r\n"
    " BLOCKGROUP -1\r\n"
    " BLOCKNUMSYMBOLCODE 1\r\n"
    " BLOCKNUMMOJICODE 0\r\n"
    " BLOCKINPUTMODE 0\r\n"
    " BLOCKSIZE 2\r\n"
    "    1    3.000    4.000    5.000   -1.000   -1.000   -1.000 L N S\r\n"
    "    2    5.000    4.000    3.000 -899999982852417519616.000 -899999982852417519616.000 "
    "-899999982852417519616.000 R U D\r\n"
    " POINTSIZE 2\r\n"
    "     1.000    2.000    3.000\r\n"
    "     4.000    5.000    6.500\r\n";

bool Read(const std::string& text, CBlockArray& into, SlopeAreaFileRead& found)
{
    const std::string path = TempPath("read.txn");
    WriteBytes(path, text);
    return ReadSlopeAreaFile(path.c_str(), into, found);
}

} // namespace

TEST(SlopeAreaFile, ASmallSiteIsWrittenAsItsLinesWithCarriageReturns)
{
    CBlockArray site;
    FillSmallSite(site);
    EXPECT_EQ(SlopeAreaFileText(site), kSmallSiteText) << "no GBNAME for an empty site name";
    site.m_SiteName = "現場";
    const std::string nameLine = "GBNAME 現場\r\n";
    EXPECT_EQ(SlopeAreaFileText(site).substr(0, nameLine.size()), nameLine);
    const std::string path = TempPath("small.txn");
    ASSERT_TRUE(WriteSlopeAreaFile(path.c_str(), site));
    EXPECT_EQ(ReadBytes(path), SlopeAreaFileText(site));
}

TEST(SlopeAreaFile, WhatIsWrittenReadsBack)
{
    CBlockArray site;
    FillSmallSite(site);
    CBlockArray read;
    SlopeAreaFileRead found;
    ASSERT_TRUE(Read(kSmallSiteText, read, found));
    EXPECT_FALSE(found.hasName);
    EXPECT_TRUE(found.hasScale);
    ASSERT_EQ(read.GetSize(), 1);
    const CTriangleBlock* block = read.GetBlock(0);
    EXPECT_EQ(block->m_Name, "A1");
    EXPECT_NEAR(block->m_Angle, 1.5 * kPi, 1e-12);
    ASSERT_EQ(block->GetSize(), 2);
    const CTriangle* second = block->GetTriangle(1);
    EXPECT_EQ(second->m_KakkoA, kEmptyCellDouble) << "the empty-cell marker reads back exactly";
    EXPECT_EQ(second->m_Direction, kTriangleRight);
    EXPECT_EQ(second->m_Step, kStepUp);
    EXPECT_EQ(second->m_Shape, kShapeTrapezoid);
    EXPECT_EQ(block->GetTriangle(0)->m_Step, kStepNone);
    EXPECT_EQ(block->GetPointCount(), 2);
    EXPECT_EQ(block->m_Points[1].z, 6.5);
    EXPECT_EQ(SlopeAreaFileText(read), kSmallSiteText);
}

// Files written by hand: LF alone, triangle numbers of their own (ignored), a name with an ASCII blank
// (the rest of the line is read), a full-width blank inside a name (part of it), values kept from block to block,
// points only, a name longer than a line of old, and a keyword unknown to the format.
TEST(SlopeAreaFile, HandWrittenFilesReadAsTheFormatSays)
{
    const std::string longName(300, 'n');
    const std::string text = "GBNAME site name\n"
                             "GBSCALE 250\n"
                             "COMMENT anything\n"
                             " BLOCKNAME 北　面\n"
                             " BLOCKHEAD 5\n"
                             " BHEADFLAG 0\n"
                             " BLOCKSIZE 2\n"
                             "  77 3 4 5 -1 -1 -1 R D S\n"
                             "  99 5 4 3 -1 -1 -1 LXD\n"
                             " POINTSIZE 0\n"
                             " BLOCKNAME " + longName + "\n"
                             " POINTSIZE 1\n"
                             "  0 0 0\n"
                             " BLOCKNAME\n"
                             " POINTSIZE 0\n";
    CBlockArray read;
    SlopeAreaFileRead found;
    ASSERT_TRUE(Read(text, read, found)) << found.line << " " << found.expected.GetString();
    EXPECT_TRUE(found.hasName);
    EXPECT_EQ(read.m_SiteName, "site name");
    EXPECT_EQ(read.m_Scale, 250.0);
    ASSERT_EQ(read.GetSize(), 3);
    const CTriangleBlock* first = read.GetBlock(0);
    EXPECT_EQ(first->m_Name, "北　面");
    EXPECT_EQ(first->m_Head, 5);
    EXPECT_EQ(first->m_HeadFlag, 0);
    EXPECT_EQ(first->GetTriangle(0)->m_Step, kStepDown);
    EXPECT_EQ(first->GetTriangle(1)->m_Step, kStepUp) << "an unknown step letter keeps the default";
    EXPECT_EQ(first->GetTriangle(1)->m_Shape, kShapeTrapezoid);
    const CTriangleBlock* points = read.GetBlock(1);
    EXPECT_EQ(std::string(points->m_Name.GetString()), longName);
    EXPECT_EQ(points->GetSize(), 0);
    EXPECT_EQ(points->GetPointCount(), 1);
    EXPECT_EQ(points->m_Head, 5) << "values are kept from block to block";
    EXPECT_EQ(read.GetBlock(2)->m_Name, "");
    // The long name is written whole.
    EXPECT_NE(SlopeAreaFileText(read).find(" BLOCKNAME " + longName + "\r\n"), std::string::npos);
}

TEST(SlopeAreaFile, RefusedLinesAreNamedWithWhatWasExpected)
{
    struct Case {
        const char* what;
        std::string text;
        int line;
    };
    const std::string twoHundredOne = " POINTSIZE 201\n" + [] {
        std::string lines;
        for (int i = 0; i < 201; ++i)
            lines += "  0 0 0\n";
        return lines;
    }();
    const Case cases[] = {
        {"no keyword", "hello\nworld\n", 0},
        {"empty file", "", 0},
        {"points above 200", twoHundredOne, 1},
        {"negative count", "GBCOUNT 1\n BLOCKSIZE -1\n", 2},
        {"count beyond the lines", " BLOCKSIZE 3\n  1 3 4 5 -1 -1 -1 L N S\n", 1},
        {"huge count", " BLOCKSIZE 2147483647\n", 1},
        {"points beyond the lines", " POINTSIZE 2\n  0 0 0\n", 1},
        {"triangle line short", " BLOCKSIZE 1\n  1 3 4 5 -1 -1\n", 2},
        {"triangle letters missing", " BLOCKSIZE 1\n  1 3 4 5 -1 -1 -1 L N\n", 2},
        {"triangle number not a number", " BLOCKSIZE 1\n  x 3 4 5 -1 -1 -1 L N S\n", 2},
        {"side not finite", " BLOCKSIZE 1\n  1 nan 4 5 -1 -1 -1 L N S\n", 2},
        {"side infinite", " BLOCKSIZE 1\n  1 3 1e999 5 -1 -1 -1 L N S\n", 2},
        {"point line", " POINTSIZE 1\n  0 0\n", 2},
        {"point not finite", " POINTSIZE 1\n  0 inf 0\n", 2},
        {"scale 0", "GBSCALE 0\n", 1},
        {"scale negative", "GBSCALE -100\n", 1},
        {"scale missing", "GBSCALE\n", 1},
        // Scales the settings dialog refuses: one below 0.0000005 was saved as 0.000000, which no read takes.
        {"scale below the dialog's", "GBNAME x\nGBSCALE .0000001\n", 2},
        {"scale just below 1", "GBSCALE 0.9999999\n", 1},
        {"scale above the dialog's", "GBSCALE 10000.001\n", 1},
        {"angle not finite", " BLOCKANGLE inf\n", 1},
        {"head not a number", " BLOCKHEAD one\n", 1},
        {"head beyond int", " BLOCKHEAD 2147483648\n", 1},
        {"numbers leave int", " BLOCKHEAD 2147483647\n BLOCKSIZE 2\n  1 3 4 5 -1 -1 -1 L N S\n  2 3 4 5 -1 -1 -1 L N S\n", 2},
        // Sides the input grid shows otherwise than as a triangle (it would drop them and every row after).
        {"B shown as 0.000", " BLOCKSIZE 3\n  1 3 4 5 -1 -1 -1 L N S\n  2 5 0.0004 3 -1 -1 -1 L N S\n  3 3 4 5 -1 -1 -1 L N S\n", 3},
        {"B 0", " BLOCKSIZE 1\n  1 3 0 5 -1 -1 -1 L N S\n", 2},
        {"A negative", " BLOCKSIZE 1\n  1 -1 4 5 -1 -1 -1 L N S\n", 2},
        {"C just below 0", " BLOCKSIZE 1\n  1 3 4 -0.0001 -1 -1 -1 L N S\n", 2},
    };
    for (const Case& c : cases) {
        CBlockArray read;
        SlopeAreaFileRead found;
        EXPECT_FALSE(Read(c.text, read, found)) << c.what;
        EXPECT_EQ(found.line, c.line) << c.what;
        EXPECT_FALSE(found.expected.IsEmpty()) << c.what;
    }
    // The last number of the int range itself is a first number that reads.
    CBlockArray read;
    SlopeAreaFileRead found;
    EXPECT_TRUE(Read(" BLOCKHEAD 2147483647\n BLOCKSIZE 1\n  1 3 4 5 -1 -1 -1 L N S\n", read, found));
    // The smallest B the grid shows above 0, and A and C of 0, read.
    EXPECT_TRUE(Read(" BLOCKSIZE 1\n  1 0 0.0006 0 -1 -1 -1 L N S\n", read, found));
    EXPECT_TRUE(Read("GBSCALE 100\n", read, found)) << "a file of no block reads";
    // The dialog's own bounds read, and write back as they read.
    for (const char* bound : {"1", "10000"}) {
        CBlockArray site;
        ASSERT_TRUE(Read(std::string("GBSCALE ") + bound + "\n", site, found)) << bound;
        CBlockArray again;
        ASSERT_TRUE(Read(SlopeAreaFileText(site), again, found)) << bound;
        EXPECT_EQ(again.m_Scale, site.m_Scale) << bound;
    }
    SlopeAreaFileRead missing;
    EXPECT_FALSE(ReadSlopeAreaFile(TempPath("no-such-file.txn").c_str(), read, missing));
    EXPECT_EQ(missing.line, 0);
    EXPECT_FALSE(missing.expected.IsEmpty());
}

TEST(SlopeAreaFile, TakingTheBlocksReplacesTheSiteAndNamesOnlyWhatTheFileNamed)
{
    CBlockArray site;
    FillSmallSite(site);
    site.m_SiteName = "old";
    site.m_Scale = 500.0;
    CBlockArray read;
    SlopeAreaFileRead found;
    ASSERT_TRUE(Read(" BLOCKNAME B\n BLOCKSIZE 0\n", read, found));
    TakeSlopeAreaBlocks(site, read, found);
    EXPECT_EQ(read.GetSize(), 0);
    ASSERT_EQ(site.GetSize(), 1);
    EXPECT_EQ(site.GetBlock(0)->m_Name, "B");
    EXPECT_EQ(site.m_SiteName, "old");
    EXPECT_EQ(site.m_Scale, 500.0);
}

TEST(SlopeAreaFile, AWriteThatCannotBeMadeKeepsWhatWasThere)
{
    CBlockArray site;
    FillSmallSite(site);
    EXPECT_FALSE(WriteSlopeAreaFile(TempPath("no-such-folder/x.txn").c_str(), site));
    // A folder in the file's place stays a folder.
    const std::string folder = TempPath("folder.txn");
    ::mkdir(folder.c_str(), 0700);
    WriteBytes(folder + "/inside", "kept");
    EXPECT_FALSE(WriteSlopeAreaFile(folder.c_str(), site));
    EXPECT_EQ(ReadBytes(folder + "/inside"), "kept");
}

// Names with ASCII blanks (inside, at the end, two in a row) are written whole and read back whole, from
// CR LF and from LF alone; the file's site name is read as the reader reads it.
TEST(SlopeAreaFile, NamesWithBlanksReadBackWhole)
{
    for (const char* name : {"north slope 2", "x ", "a  b", "北面 1"}) {
        CBlockArray site;
        FillSmallSite(site);
        site.m_SiteName = name;
        site.GetBlock(0)->m_Name = name;
        const std::string text = SlopeAreaFileText(site);
        std::string lfOnly;
        for (char c : text)
            if (c != '\r')
                lfOnly += c;
        for (const std::string& form : {text, lfOnly}) {
            CBlockArray read;
            SlopeAreaFileRead found;
            ASSERT_TRUE(Read(form, read, found)) << name;
            EXPECT_EQ(std::string(read.m_SiteName.GetString()), name);
            ASSERT_EQ(read.GetSize(), 1);
            EXPECT_EQ(std::string(read.GetBlock(0)->m_Name.GetString()), name);
            EXPECT_EQ(SlopeAreaFileText(read), text);
        }
        const std::string path = TempPath("named.txn");
        WriteBytes(path, text);
        EXPECT_EQ(std::string(ReadSlopeAreaSiteName(path.c_str()).GetString()), name);
    }
}

TEST(SlopeAreaFile, TheSiteNameIsTheRestOfTheFirstNameLine)
{
    const std::string path = TempPath("name.txn");
    const std::string longWord(200, 'w');
    WriteBytes(path, "GBCOUNT 1\r\nGBNAME " + longWord + " rest\r\nGBNAME second\r\n");
    EXPECT_EQ(std::string(ReadSlopeAreaSiteName(path.c_str()).GetString()), longWord + " rest");
    WriteBytes(path, "GBNAMEX a\nGBCOUNT 0\n");
    EXPECT_EQ(ReadSlopeAreaSiteName(path.c_str()), "");
    EXPECT_EQ(ReadSlopeAreaSiteName(TempPath("missing.txn").c_str()), "");
}
