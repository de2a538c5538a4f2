// Triangles from survey points: the first triangle, true lengths of points with height, the three ways a
// further point goes on (or stops the strip), and the rounding of sides to the site's decimals whatever
// the last build left in force.
#include "slopeworks/area/BlockArray.h"
#include "slopeworks/area/TriangleBlock.h"
#include "tests/slopeworks/area/AreaSamples.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>

namespace {

struct BlockDeleter {
    void operator()(CTriangleBlock* block) const
    {
        block->RemoveAllTriangles();
        delete block;
    }
};
using BlockPtr = std::unique_ptr<CTriangleBlock, BlockDeleter>;

BlockPtr PointBlock(std::initializer_list<CSurveyPoint> points)
{
    BlockPtr block(new CTriangleBlock("xyz"));
    int i = 0;
    for (const CSurveyPoint& p : points)
        block->m_Points[i++] = p;
    return block;
}

struct Sides {
    double a, b, c;
    int direction;
};

void ExpectSides(const CTriangleBlock& block, std::initializer_list<Sides> expected)
{
    ASSERT_EQ(block.GetSize(), (int)expected.size());
    int i = 0;
    for (const Sides& s : expected) {
        const CTriangle* t = block.GetTriangle(i++);
        EXPECT_NEAR(t->m_A, s.a, 1e-9) << "triangle " << i;
        EXPECT_NEAR(t->m_B, s.b, 1e-9) << "triangle " << i;
        EXPECT_NEAR(t->m_C, s.c, 1e-9) << "triangle " << i;
        EXPECT_EQ(t->m_Direction, s.direction) << "triangle " << i;
        EXPECT_EQ(t->m_Step, kStepNone);
        EXPECT_EQ(t->m_Shape, kShapeTriangle);
    }
}

void ExpectCorner(const CDPoint& p, double x, double y, double tolerance = 1e-9)
{
    EXPECT_NEAR(p.x, x, tolerance);
    EXPECT_NEAR(p.y, y, tolerance);
}

class SurveyPointsTest : public ::testing::Test {
protected:
    void SetUp() override { SetSiteRounding(site, 3, 3, 1, 0); }
    CBlockArray site;
};

} // namespace

TEST_F(SurveyPointsTest, ThreePointsMakeOneTriangleStandingAsTheLayoutPlacesIt)
{
    BlockPtr block = PointBlock({{0, 0, 0}, {0, -3, 0}, {4, -3, 0}});
    EXPECT_EQ(block->MakeFromPoints(&site), 1);
    ExpectSides(*block, {{3, 4, 5, kTriangleLeft}});
    const CTriangle* t = block->GetTriangle(0);
    ExpectCorner(t->m_Pt[0], 0, 0);
    ExpectCorner(t->m_Pt[1], 0, -3);
    ExpectCorner(t->m_Pt[2], 4, -3);
    ExpectCorner(t->m_Pt[3], 0, 0);
    // The laid-out triangle is the one the layout makes of the same sides.
    EXPECT_EQ(block->Layout(), -1);
    ExpectCorner(block->GetTriangle(0)->m_Pt[2], 4, -3);
}

TEST_F(SurveyPointsTest, HeightsGiveTrueLengthsAlongThePlanDirection)
{
    BlockPtr block = PointBlock({{0, 0, 0}, {3, 0, 4}, {0, 3, 0}});
    ASSERT_EQ(block->TriangulatePoints(3, 3), 1);
    const CTriangle* t = block->GetTriangle(0);
    EXPECT_NEAR(t->m_A, 5.0, 1e-9);
    ExpectCorner(t->m_Pt[1], 5, 0);
    // A second point straight above the first: the first side runs straight down.
    BlockPtr above = PointBlock({{1, 1, 0}, {1, 1, 2}, {3, 1, 0}});
    ASSERT_EQ(above->TriangulatePoints(3, 3), 1);
    ExpectCorner(above->GetTriangle(0)->m_Pt[1], 1, -1);
}

TEST_F(SurveyPointsTest, TooFewOrRepeatedPointsMakeNothing)
{
    BlockPtr two = PointBlock({{0, 0, 0}, {0, -3, 0}});
    EXPECT_EQ(two->MakeFromPoints(&site), 0);
    EXPECT_EQ(two->GetSize(), 0);
    BlockPtr repeated = PointBlock({{0, 0, 0}, {0, 0, 0}, {4, -3, 0}});
    EXPECT_EQ(repeated->MakeFromPoints(&site), 0);
    EXPECT_EQ(repeated->GetSize(), 0);
}

// A fourth point beyond side S1-S2 goes on from it (case 1), one beside S0-S2 from that side (case 2),
// one behind S0-S1 stops the strip and leaves the block empty.
TEST_F(SurveyPointsTest, AFourthPointGoesOnFromTheSideItFaces)
{
    BlockPtr below = PointBlock({{0, 0, 0}, {0, -3, 0}, {4, -3, 0}, {2, -6, 0}});
    ASSERT_EQ(below->TriangulatePoints(4, 3), 2);
    ExpectSides(*below, {{3, 5, 4, kTriangleRight}, {4, 3.606, 3.606, kTriangleRight}});
    ExpectCorner(below->GetTriangle(1)->m_Pt[2], 2, -6, 1e-3);   // from the rounded sides
    EXPECT_NEAR(below->GetTriangle(0)->m_C, below->GetTriangle(1)->m_A, 1e-12) << "A is the previous C";

    BlockPtr beside = PointBlock({{0, 0, 0}, {0, -3, 0}, {4, -3, 0}, {4, 0, 0}});
    ASSERT_EQ(beside->TriangulatePoints(4, 3), 2);
    ExpectSides(*beside, {{3, 4, 5, kTriangleLeft}, {5, 3, 4, kTriangleLeft}});
    ExpectCorner(beside->GetTriangle(1)->m_Pt[2], 4, 0);

    BlockPtr behind = PointBlock({{0, 0, 0}, {0, -3, 0}, {4, -3, 0}, {-2, -1, 0}});
    EXPECT_EQ(behind->TriangulatePoints(4, 3), -1);
    EXPECT_EQ(behind->GetSize(), 0);
    EXPECT_EQ(behind->MakeFromPoints(&site), 0);
}

// Sides are rounded half up to the decimals the site shows of side lengths, not to those the last area
// drawing or table left in force.
TEST_F(SurveyPointsTest, SidesFollowTheSiteDecimalsWhateverTheLastBuildLeft)
{
    RoundingGuard inForce(AreaRoundingInForce());
    site.m_Keta1[0] = 2;
    for (int lastBuild : {2, 3}) {
        AreaRoundingInForce().keta1[0] = lastBuild;
        BlockPtr block = PointBlock({{0, 0, 0}, {0, -3.14159, 0}, {4, -3.14159, 0}});
        ASSERT_EQ(block->MakeFromPoints(&site), 1);
        EXPECT_DOUBLE_EQ(block->GetTriangle(0)->m_A, 3.14) << "after a build with " << lastBuild;
    }
}
