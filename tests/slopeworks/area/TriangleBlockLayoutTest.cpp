// Laying blocks out: the corners of first triangles by direction and shape, the steps that set a triangle
// on the previous side C, sides that do not close, apexes refused where they would fall back on the
// previous triangle, and the inside test and rotated copy the other builders use.
#include "slopeworks/area/TriangleBlock.h"

#include "tests/slopeworks/area/AreaSamples.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

struct BlockDeleter {
    void operator()(CTriangleBlock* block) const
    {
        block->RemoveAllTriangles();
        delete block;
    }
};
using BlockPtr = std::unique_ptr<CTriangleBlock, BlockDeleter>;

void ExpectCorners(const CTriangle* t, std::vector<CDPoint> corners)
{
    for (size_t i = 0; i < corners.size(); ++i) {
        EXPECT_NEAR(t->m_Pt[i].x, corners[i].x, 1e-9) << "corner " << i;
        EXPECT_NEAR(t->m_Pt[i].y, corners[i].y, 1e-9) << "corner " << i;
    }
}

TEST(TriangleBlockLayoutTest, FirstTriangles)
{
    struct Case {
        const char* name;
        SideRow row;
        std::vector<CDPoint> corners;
    } cases[] = {
        {"3-4-5 L", {3, 4, 5, kTriangleLeft}, {{0, 0}, {0, -3}, {4, -3}, {0, 0}}},
        {"3-4-5 R", {3, 4, 5, kTriangleRight}, {{0, -3}, {0, 0}, {4, 0}, {0, -3}}},
        {"trapezoid", {2, 3, 1, kTriangleLeft, kStepUp, kShapeTrapezoid}, {{0, 0}, {0, -2}, {3, -2}, {3, -1}}},
        {"trapezoid with A 0", {0, 3, 1, kTriangleLeft, kStepUp, kShapeTrapezoid}, {{0, 0}, {0, 0}, {3, 0}, {3, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BlockPtr block(MakeBlock({c.row}));
        EXPECT_EQ(block->Layout(), -1);
        ExpectCorners(block->GetTriangle(0), c.corners);
    }
    BlockPtr empty(MakeBlock({}));
    EXPECT_EQ(empty->Layout(), -1);
}

TEST(TriangleBlockLayoutTest, SidesThatDoNotCloseStopTheLayout)
{
    BlockPtr block(MakeBlock({{3, 4, 5}, {5, 1, 1}, {3, 4, 5}}));
    block->GetTriangle(2)->m_Pt[2] = CDPoint(7, 7);
    EXPECT_EQ(block->Layout(), 1);
    ExpectCorners(block->GetTriangle(2), {{0, 0}, {0, 0}, {7, 7}});   // untouched
    BlockPtr single(MakeBlock({{1, 1, 3}}));
    EXPECT_EQ(single->Layout(), 0);
}

TEST(TriangleBlockLayoutTest, StepsSetSideAOnThePreviousSideC)
{
    // The first triangle's C runs from (4, -3) to (0, 0), 5 long.
    struct Case {
        const char* name;
        SideRow second;
        CDPoint a0, a1;   // the ends of the second triangle's side A, in either order
    } cases[] = {
        {"U, shorter", {4, 3, 3.5, kTriangleLeft, kStepUp}, {4, -3}, {0.8, -0.6}},
        {"U, A beyond C", {6, 5, 4, kTriangleLeft, kStepUp}, {4, -3}, {-0.8, 0.6}},
        {"D", {4, 3, 3.5, kTriangleLeft, kStepDown}, {0, 0}, {3.2, -2.4}},
        {"N ignores A", {99, 4, 3, kTriangleLeft, kStepNone}, {4, -3}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BlockPtr block(MakeBlock({{3, 4, 5}, c.second}));
        const int result = block->Layout();
        const CTriangle* t = block->GetTriangle(1);
        const bool straight = t->m_Pt[0] == c.a0 && t->m_Pt[1] == c.a1;
        const bool swapped = t->m_Pt[1] == c.a0 && t->m_Pt[0] == c.a1;
        EXPECT_TRUE(straight || swapped) << t->m_Pt[0].x << "," << t->m_Pt[0].y << " " << t->m_Pt[1].x << ","
                                         << t->m_Pt[1].y;
        if (result == -1) {
            EXPECT_EQ(t->GetOrientation(), t->m_Direction);
            EXPECT_NEAR(std::hypot(t->m_Pt[2].x - t->m_Pt[1].x, t->m_Pt[2].y - t->m_Pt[1].y), t->m_B, 1e-9);
        }
    }
}

TEST(TriangleBlockLayoutTest, AnApexOnThePreviousCornerIsRefused)
{
    // The second triangle stands on (4, -3) .. (0, 0) with B 4 and C 5 from its ends: one circle
    // intersection is the first triangle's P1 (0, -3), which would fold back onto it.
    BlockPtr block(MakeBlock({{3, 4, 5}, {5, 3, 4, kTriangleRight, kStepNone}}));
    CTriangle* t = block->GetTriangle(1);
    block->Layout();
    EXPECT_FALSE(t->m_Pt[2] == CDPoint(0, -3));
    CTriangle candidate(5, 3, 4);
    candidate.m_Pt[2] = CDPoint(0, -3);
    EXPECT_EQ(block->CanPlace(1, &candidate), 0);
    candidate.m_Pt[2] = CDPoint(4, 0);
    EXPECT_EQ(block->CanPlace(1, &candidate), 1);
}

TEST(TriangleBlockLayoutTest, InsideTestAndExtents)
{
    BlockPtr block(MakeBlock({{3, 4, 5}}));
    block->Layout();
    const CTriangle* t = block->GetTriangle(0);
    const CDPoint inside(1, -2), outside(3, 0), onSide(0, -1);
    EXPECT_EQ(t->IsInside(&inside), 1);
    EXPECT_EQ(t->IsInside(&outside), 0);
    EXPECT_EQ(t->IsInside(&onSide), 1);   // the side it lies on counts no crossing
    const CVect box = block->GetExtent();
    EXPECT_EQ(box.start, CDPoint(0, -3));
    EXPECT_EQ(box.end, CDPoint(4, 0));
    BlockPtr empty(MakeBlock({}));
    EXPECT_GT(empty->GetExtent().start.x, 1e20);

    block->m_Angle = 1.0;
    block->m_NumMojiCode = kNumMojiIroha;
    const CDPoint centre(0, 0);
    BlockPtr turned(block->MakeRotatedCopy(&centre, M_PI / 2));
    EXPECT_EQ(turned->m_Angle, 0.0);
    EXPECT_EQ(turned->m_NumMojiCode, kNumMojiDigits);
    ExpectCorners(turned->GetTriangle(0), {{0, 0}, {3, 0}, {3, 4}});
    ExpectCorners(t, {{0, 0}, {0, -3}, {4, -3}});
}

} // namespace
