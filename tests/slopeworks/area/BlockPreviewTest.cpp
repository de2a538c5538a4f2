// The block preview on a recording surface and its hit test: the white ground alone for a block without
// triangles or without extent, the limit of a failed layout, the selected triangle grey with red
// letters, and a turned block whose triangle is still found where it is shown.
#include "slopeworks/area/TriangleBlock.h"
#include "tests/slopeworks/area/AreaSamples.h"

#include "core/geometry/Constants.h"
#include "platform/gdi/Dc.h"
#include "platform/gdi/RecordingSurface.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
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

// The client area: 100 x 100 pixels inside the one-pixel border.
const CRect kClient(0, 0, 102, 102);

class BlockPreviewTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dc.CreateSurfaceDC(&surface)); }

    void Draw(CTriangleBlock& block, int limit = -1)
    {
        surface.Clear();
        block.DrawPreview(&dc, kClient, limit);
    }
    std::vector<const RecordedPrimitive*> Of(PrimitiveKind kind) const
    {
        std::vector<const RecordedPrimitive*> found;
        for (const RecordedPrimitive& p : surface.Primitives()) {
            if (p.kind == kind)
                found.push_back(&p);
        }
        return found;
    }
    void ExpectWhiteGroundOnly()
    {
        ASSERT_EQ(surface.Primitives().size(), 1u);
        const RecordedPrimitive& ground = surface.Primitives()[0];
        EXPECT_EQ(ground.kind, PrimitiveKind::FillRect);
        EXPECT_EQ(CRect(ground.rect), CRect(1, 1, 101, 101));
        EXPECT_EQ(ground.brush.color, RGB(255, 255, 255));
    }

    CRecordingSurface surface{SurfaceInfo{200, 200, 96, 96, DT_RASDISPLAY}};
    CDC dc;
};

} // namespace

TEST_F(BlockPreviewTest, NothingToFitPaintsTheWhiteGroundAndHitsNothing)
{
    BlockPtr empty(MakeBlock({}));
    Draw(*empty);
    ExpectWhiteGroundOnly();
    EXPECT_EQ(empty->HitTest(50, 50, kClient), -1);
    // Corners that were never laid out: every one at the origin, no extent to scale.
    BlockPtr unplaced(MakeBlock({{3, 4, 5}}));
    Draw(*unplaced);
    ExpectWhiteGroundOnly();
    EXPECT_EQ(unplaced->HitTest(50, 50, kClient), -1);
}

TEST_F(BlockPreviewTest, TheLimitLeavesOutTheTrianglesFromIt)
{
    BlockPtr block(MakeBlock({{3, 4, 5}, {5, 4, 3, kTriangleRight, kStepNone}, {3, 4, 5, kTriangleLeft, kStepNone}}));
    ASSERT_EQ(block->Layout(), -1);
    block->SetSelTriangle(-1);
    Draw(*block, 2);
    EXPECT_EQ(Of(PrimitiveKind::Line).size(), 8u) << "four lines a triangle, two triangles";
    Draw(*block, -1);
    EXPECT_EQ(Of(PrimitiveKind::Line).size(), 12u);
    EXPECT_TRUE(Of(PrimitiveKind::Polygon).empty());
    EXPECT_TRUE(Of(PrimitiveKind::Text).empty());
}

// A 3-4-5 triangle turned by 90 degrees: in the 100-pixel square its corners stand at (15, 97),
// (85, 97) and (85, 3) (0.95 of the square over the turned extent of 3 x 4 m).
TEST_F(BlockPreviewTest, ATurnedSelectedTriangleIsGreyWithRedLettersAndIsFoundWhereItIsShown)
{
    BlockPtr block(MakeBlock({{3, 4, 5}}));
    ASSERT_EQ(block->Layout(), -1);
    block->m_Angle = kHalfPi;
    block->SetSelTriangle(0);
    Draw(*block);
    const std::vector<const RecordedPrimitive*> polygons = Of(PrimitiveKind::Polygon);
    ASSERT_EQ(polygons.size(), 1u);
    const std::vector<POINT>& q = polygons[0]->points;
    ASSERT_EQ(q.size(), 4u);
    EXPECT_EQ(CPoint(q[0]), CPoint(15, 97));
    EXPECT_EQ(CPoint(q[1]), CPoint(85, 97));
    EXPECT_EQ(CPoint(q[2]), CPoint(85, 3));
    EXPECT_EQ(CPoint(q[3]), CPoint(15, 97));
    EXPECT_EQ(polygons[0]->state.brush.color, RGB(192, 192, 192));
    const std::vector<const RecordedPrimitive*> texts = Of(PrimitiveKind::Text);
    ASSERT_EQ(texts.size(), 3u);
    const char* letters[3] = {"A", "B", "C"};
    const CPoint at[3] = {CPoint(46, 89), CPoint(81, 42), CPoint(46, 42)};
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(texts[k]->text.text, letters[k]);
        EXPECT_EQ(CPoint(texts[k]->text.origin), at[k]);
        EXPECT_EQ(texts[k]->state.textColor, RGB(255, 0, 0));
        EXPECT_EQ(texts[k]->state.bkMode, TRANSPARENT);
    }
    // Side A of the first triangle is solid, side C dotted.
    const std::vector<const RecordedPrimitive*> lines = Of(PrimitiveKind::Line);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[2]->state.pen.LineStyle(), PS_SOLID);
    EXPECT_EQ(lines[3]->state.pen.LineStyle(), PS_DOT);

    EXPECT_EQ(block->HitTest(80, 20, kClient), 0);
    EXPECT_EQ(block->HitTest(20, 10, kClient), -1);
    block->m_Angle = 0.0;
    EXPECT_EQ(block->HitTest(80, 20, kClient), -1) << "unturned, the triangle lies lower left";
}
