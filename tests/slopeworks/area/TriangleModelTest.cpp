// The slope area data: the texts of a table row under the rounding settings in force, triangle number
// labels, block numbering and groups, survey point editing and the ownership of blocks and triangles.
#include "slopeworks/area/BlockArray.h"
#include "slopeworks/area/Triangle.h"
#include "slopeworks/area/TriangleBlock.h"

#include "slopeworks/shared/NoValue.h"
#include "tests/slopeworks/area/AreaSamples.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Checks the slope area data through direct calls, with no layout or drawing. The text tests write
// the shared rounding settings and then ask a triangle for its column texts, so the settings have
// to be in place before the call; a RoundingGuard puts them back for the tests that follow. The
// other tests build blocks by hand and follow how head numbers, group links, triangle lists and
// survey points change as blocks are edited. A RowTexts row pairs sides and settings with the five
// texts expected of them.
struct RowTexts {
    const char* name;
    double a, b, c;
    int shape;
    // Shape of the row above; a trapezoid below another trapezoid shows the ditto mark in column
    // 3.
    int prevShape;
    // For marumeSide, 0 rounds up and 1 rounds half up.
    int keta1Side, keta2Side, marumeSide;
    int finerS;
    std::vector<std::string> texts;   // columns 0 .. 4
};

// Half sum and area come from the rounded sides, not the raw ones: 10.123, 8.456 and 5.789 go up
// to 10.13, 8.46 and 5.79, the half sum is 12.19, and the area 24.484 goes up to 24.49. A
// trapezoid takes (A + C) / 2 * B, here (2 + 1) / 2 * 3 = 4.5.
TEST(TriangleModelTest, RowTextsFollowTheRoundingInForce)
{
    RoundingGuard guard(AreaRoundingInForce());
    const RowTexts cases[] = {
        {"3-4-5", 3, 4, 5, kShapeTriangle, 0, 3, 2, 0, 0, {"3.000", "4.000", "5.000", "6.0000", "6.00"}},
        {"rounded up", 10.123, 8.456, 5.789, kShapeTriangle, 0, 3, 2, 0, 0,
         {"10.130", "8.460", "5.790", "12.1900", "24.49"}},
        {"half up at 3", 10.123, 8.456, 5.789, kShapeTriangle, 0, 3, 3, 1, 0,
         {"10.123", "8.456", "5.789", "12.1840", "24.47"}},
        {"trapezoid", 2, 3, 1, kShapeTrapezoid, kShapeTriangle, 3, 2, 0, 0, {"2.000", "3.000", "1.000", "台形", "4.50"}},
        {"trapezoid after one", 2, 3, 1, kShapeTrapezoid, kShapeTrapezoid, 3, 2, 0, 0,
         {"2.000", "3.000", "1.000", "〃", "4.50"}},
        // Unset sides are rounded and shown like measured ones (rounding up moves a negative value
        // toward zero).
        {"unset", -1, -1, -1, kShapeTriangle, 0, 3, 2, 0, 0, {"-0.990", "-0.990", "-0.990", "-1.4840", "0.43"}},
        // Rounded sides that just close give a flat row, whichever way adding their decimals rounds.
        {"just closing", 1.93, 1.92, 0.01, kShapeTriangle, 0, 3, 2, 0, 0, {"1.930", "1.920", "0.010", "1.9300", "0.00"}},
        {"no closing", 1, 1, 3, kShapeTriangle, 0, 3, 2, 0, 0, {"1.000", "1.000", "3.000", "2.5000", kAreaNotANumber}},
    };
    for (const RowTexts& row : cases) {
        SCOPED_TRACE(row.name);
        AreaRounding& r = AreaRoundingInForce();
        // Each array runs measured side, measured area, design side, design area. Both side kinds
        // get the row's values, while areas stay at 2 decimals rounded up.
        r = {{row.keta1Side, 2, row.keta1Side, 2}, {row.keta2Side, 2, row.keta2Side, 2}, {row.marumeSide, 0, row.marumeSide, 0},
             {0, 0, 0, 0}, row.finerS};
        CTriangle t(row.a, row.b, row.c);
        t.m_Shape = row.shape;
        for (int column = 0; column < 5; ++column)
            EXPECT_EQ(std::string(t.GetValueString(column, 0, row.prevShape)), row.texts[column]) << column;
        // Columns outside 0 to 4 give an empty text.
        EXPECT_EQ(std::string(t.GetValueString(5, 0, 0)), "");
        EXPECT_EQ(std::string(t.GetValueString(-1, 0, 0)), "");
    }
}

// The second argument picks the design sides, m_KakkoA to m_KakkoC, with their own rounding.
// Design sides become 3.01, 4.01 and 5.01, so the half sum is 6.015 and the area 6.035, which goes
// up to 6.1.
TEST(TriangleModelTest, DesignTextsUseTheDesignKinds)
{
    RoundingGuard guard(AreaRoundingInForce());
    // Measured sides kept at 1 decimal and rounded down, design sides at 2 rounded up; areas shown with
    // 4 and 1 decimals.
    CTriangle t(3.06, 4.06, 5.06);
    t.m_KakkoA = 3.001;
    t.m_KakkoB = 4.001;
    t.m_KakkoC = 5.001;
    AreaRoundingInForce() = {{1, 4, 2, 1}, {1, 4, 2, 4}, {2, 2, 0, 0}, {0, 0, 0, 0}, 0};
    EXPECT_EQ(std::string(t.GetValueString(0, 0, 0)), "3.0");
    EXPECT_EQ(std::string(t.GetValueString(4, 0, 0)), "6.0000");
    EXPECT_EQ(std::string(t.GetValueString(0, 1, 0)), "3.01");
    EXPECT_EQ(std::string(t.GetValueString(3, 1, 0)), "6.015");
    EXPECT_EQ(std::string(t.GetValueString(4, 1, 0)), "6.1");
}

// The settings are shared by the whole process, so a test that changes them without a
// RoundingGuard can make this one fail, depending on the order of the run.
TEST(TriangleModelTest, TheSettingsInForceBeforeAnyBuild)
{
    const AreaRounding& r = AreaRoundingInForce();
    // Other tests put them back as they found them.
    for (int k = 0; k < kAreaKindCount; ++k) {
        EXPECT_EQ(r.keta1[k], 2);
        EXPECT_EQ(r.keta2[k], 2);
        EXPECT_EQ(r.marume[k], 0);
        EXPECT_EQ(r.fiveTan[k], 0);
    }
    EXPECT_EQ(r.finerS, 0);
}

// Letters wrap after 26 and iroha after 48, so 27 and 49 start again at the first sign. Zero or
// negative numbers also give the first sign, digits print the number as it is, and an unknown
// style gives an empty text.
TEST(TriangleModelTest, NumberLabels)
{
    struct Case {
        int style, n;
        const char* label;
    } cases[] = {
        {kNumMojiDigits, 12, "12"}, {kNumMojiDigits, -3, "-3"}, {kNumMojiLetters, 1, "ａ"},
        {kNumMojiLetters, 26, "ｚ"}, {kNumMojiLetters, 27, "ａ"}, {kNumMojiLetters, 0, "ａ"},
        {kNumMojiIroha, 2, "ロ"},   {kNumMojiIroha, 48, "ン"},  {kNumMojiIroha, 49, "イ"},
        {kNumMojiIroha, -5, "イ"},  {3, 1, ""},                 {-1, 1, ""},
    };
    CTriangleBlock block;
    for (const Case& c : cases) {
        block.m_NumMojiCode = c.style;
        EXPECT_EQ(std::string(block.GetNumberString(c.n)), c.label) << c.style << " " << c.n;
    }
}

TEST(TriangleModelTest, ConstructorsGiveTheDocumentedValues)
{
    CTriangle t;
    EXPECT_EQ(t.m_A, -1.0);
    EXPECT_EQ(t.m_KakkoC, -1.0);
    EXPECT_EQ(t.m_Step, kStepUp);
    EXPECT_EQ(t.m_Shape, kShapeTriangle);
    CTriangleBlock block("north");
    EXPECT_EQ(std::string(block.m_Name), "north");
    EXPECT_EQ(block.m_Head, 1);
    EXPECT_EQ(block.m_HeadFlag, 1);
    EXPECT_EQ(block.m_Group, -1);
    EXPECT_EQ(block.m_NumSymbolCode, kNumSymbolCircle);
    // Zero because the count ends at the first point with an unset coordinate.
    EXPECT_EQ(block.GetPointCount(), 0);
    CBlockArray site;
    EXPECT_EQ(site.m_Scale, 100.0);
    EXPECT_EQ(site.m_MaxRow, 10);
    EXPECT_EQ(site.m_BangouSize, 5.0);
    EXPECT_EQ(site.m_pPicked, nullptr);
}

TEST(TriangleModelTest, RenumberingAndGroups)
{
    CBlockArray site;
    site.Add(MakeBlock({{3, 4, 5}, {3, 4, 5}, {3, 4, 5}}));
    site.Add(MakeBlock({{3, 4, 5}, {3, 4, 5}, {3, 4, 5}, {3, 4, 5}}));
    site.Add(MakeBlock({{3, 4, 5}}));
    site.Add(MakeBlock({{6, 8, 10}, {6, 8, 10}}));
    site.GetBlock(0)->m_Head = 9;   // the first continuing block starts at 1
    EXPECT_EQ(site.RenumberBlocks(), 4);
    EXPECT_EQ(site.GetBlock(0)->GetHead(), 1);
    EXPECT_EQ(site.GetBlock(1)->GetHead(), 4);
    EXPECT_EQ(site.GetBlock(2)->GetHead(), 8);
    // With the flag at 0 the block keeps its own head, 20, and the next one continues after its
    // single triangle, at 21.
    site.GetBlock(2)->m_HeadFlag = 0;
    site.GetBlock(2)->m_Head = 20;
    site.RenumberBlocks();
    EXPECT_EQ(site.GetBlock(3)->GetHead(), 21);

    // m_Group holds the index of the block that leads the group, not a free label.
    site.GetBlock(1)->m_Group = 3;   // a block before the first is not looked at
    site.GetBlock(3)->m_Group = 0;
    site.GetBlock(2)->m_Group = 0;
    // Block 0 leads with its own 3 triangles, though its m_Group is still -1; blocks 2 and 3 add 1
    // and 2.
    EXPECT_EQ(site.GetGroupTriangleCount(0), 6);
    // Only block 3's own 2 triangles: block 1 names it as leader but stands before it.
    EXPECT_EQ(site.GetGroupTriangleCount(3), 2);
    EXPECT_EQ(site.GetGroupTriangleCount(7), 0);
    // Positions run through the leader first, then its members in block order, so 3 is the first
    // triangle of block 2 and 5 the second of block 3.
    EXPECT_EQ(site.GetGroupTriangle(0, 3), site.GetBlock(2)->GetTriangle(0));
    EXPECT_EQ(site.GetGroupTriangle(0, 5)->m_A, 6.0);
    EXPECT_EQ(site.GetGroupTriangle(0, 6), nullptr);
    EXPECT_EQ(site.GetMaxGroup(), 3);
    EXPECT_EQ(site.GetBlock(4), nullptr);
    EXPECT_EQ(site.GetBlock(-1), nullptr);
}

TEST(TriangleModelTest, TrianglesAreInsertedAndRemovedWithinTheBlock)
{
    std::unique_ptr<CTriangleBlock> block(MakeBlock({{1, 1, 1}, {2, 2, 2}}));
    block->InsertTriangle(1);
    block->InsertTriangle(3);   // past the end: nothing
    ASSERT_EQ(block->GetSize(), 3);
    EXPECT_EQ(block->GetTriangle(1)->m_A, -1.0);
    // Leaves the inserted unset triangle and the 2-2-2 one; index 5 is out of range and changes
    // nothing.
    block->RemoveTriangle(0);
    block->RemoveTriangle(5);
    ASSERT_EQ(block->GetSize(), 2);
    EXPECT_EQ(block->GetTriangle(1)->m_A, 2.0);
    EXPECT_EQ(block->GetTriangle(2), nullptr);

    // The copy has triangles of its own, so each block's list is cleared separately below.
    std::unique_ptr<CTriangleBlock> copy(block->Duplicate());
    EXPECT_NE(copy->GetTriangle(1), block->GetTriangle(1));
    EXPECT_EQ(copy->GetTriangle(1)->m_C, 2.0);
    copy->RemoveAllTriangles();
    block->RemoveAllTriangles();
    block->RemoveAllTriangles();
    EXPECT_EQ(block->GetSize(), 0);
}

TEST(TriangleModelTest, SurveyPointsShiftAndCount)
{
    CTriangleBlock block;
    for (int i = 0; i < kSurveyPointCount; ++i)
        block.m_Points[i] = {double(i), double(i), double(i)};
    EXPECT_EQ(block.GetPointCount(), 200);
    block.InsertPoint(200);
    EXPECT_EQ(block.GetPointCount(), 200);
    block.InsertPoint(199);   // the old last point is dropped, the new one unset
    EXPECT_EQ(block.m_Points[199].x, kEmptyCellDouble);
    EXPECT_EQ(block.m_Points[198].x, 198.0);
    EXPECT_EQ(block.GetPointCount(), 199);
    // Points 5 to 198 move up one place and the unset last one drops out. The new unset point at 5
    // ends the count there, although set points follow it.
    block.InsertPoint(5);
    EXPECT_EQ(block.GetPointCount(), 5);
    EXPECT_EQ(block.m_Points[6].x, 5.0);
    EXPECT_EQ(block.m_Points[199].x, 198.0);
    // Closes the gap again, and the last place becomes unset.
    block.RemovePoint(5);
    EXPECT_EQ(block.GetPointCount(), 199);
    EXPECT_EQ(block.m_Points[199].x, kEmptyCellDouble);
    block.RemovePoint(-1);
    block.m_Points[3].z = kEmptyCellDouble;   // any unset coordinate ends the count
    EXPECT_EQ(block.GetPointCount(), 3);
}

} // namespace
