// The example slope-area file examples/slope-area.txn: three blocks of the example plan's slope (sides
// with design values and a trapezoid, a block joined to the first one's table, survey points). It reads,
// its side blocks lay out whole, its survey block holds the triangles its points make, and it writes back
// byte for byte.
#include "slopeworks/area/BlockArray.h"
#include "slopeworks/area/SlopeAreaFile.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

TEST(ExampleSlopeAreaFile, ReadsLaysOutAndWritesBackByteForByte)
{
    const std::string example = std::string(ZELVA_FIXTURES) + "/../../examples/slope-area.txn";
    std::ifstream in(example, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(bytes.empty());

    CBlockArray site;
    SlopeAreaFileRead found;
    ASSERT_TRUE(ReadSlopeAreaFile(example.c_str(), site, found));
    ASSERT_EQ(site.GetSize(), 3);
    EXPECT_EQ(site.GetBlock(0)->GetTriangle(2)->m_Shape, kShapeTrapezoid);
    EXPECT_EQ(site.GetBlock(1)->m_Group, 0);
    EXPECT_EQ(site.GetGroupTriangleCount(0), 5);
    EXPECT_EQ(site.GetBlock(0)->Layout(), -1);
    EXPECT_EQ(site.GetBlock(1)->Layout(), -1);

    // The survey block's triangles are the ones its points make (sides to 3 decimals).
    CTriangleBlock* survey = site.GetBlock(2);
    EXPECT_EQ(survey->m_InputMode, 1);
    EXPECT_EQ(survey->GetPointCount(), 6);
    const std::string written = SlopeAreaFileText(site);
    site.m_Keta1[0] = 3;
    ASSERT_EQ(survey->MakeFromPoints(&site), 4);
    EXPECT_EQ(SlopeAreaFileText(site), written);

    EXPECT_EQ(written, bytes);
}
