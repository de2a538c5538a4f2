// Tests of the block drawing on the recording surface: the display copy drawn where the transform puts
// it, the entities' vertex marks kept off while the insertion point is marked, and the rotation preview.
#include "core/draw/DrawModes.h"
#include "core/entities/Block.h"
#include "core/entities/Line.h"
#include "core/entities/MyObList.h"
#include "core/geometry/Constants.h"
#include "tests/support/DrawFixture.h"
#include "tests/support/StaticGuard.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace {

class BlockDrawTest : public DrawFixture {
protected:
    // A block of one polyline (0, 0) - (10, 0), base (0, 0), placed at P = (10, 20).
    static std::unique_ptr<CBlock> Make()
    {
        auto* line = new CLine(0, 0, 100, 0);
        line->AddPt(0.0, 0.0);
        line->AddPt(10.0, 0.0);
        auto* list = new CMyObList;
        list->AddTail(line);
        auto block = std::make_unique<CBlock>(CString("B"), list);
        block->m_ptInsert = CDPoint(-10.0, -20.0);
        return block;
    }
    // The device points of the lines and polylines drawn, in order.
    std::vector<POINT> LinePoints() const
    {
        std::vector<POINT> points;
        for (const RecordedPrimitive& p : m_surface.Primitives()) {
            if (p.kind == PrimitiveKind::Line || p.kind == PrimitiveKind::Polyline)
                points.insert(points.end(), p.points.begin(), p.points.end());
        }
        return points;
    }
    static void ExpectNearPoint(const POINT& got, const CPoint& want)
    {
        EXPECT_LE(std::abs(got.x - want.x), 1) << got.x << " " << want.x;
        EXPECT_LE(std::abs(got.y - want.y), 1) << got.y << " " << want.y;
    }
    StaticGuard<int> m_vertex{CStroke::bShowVertex};
};

} // namespace

TEST_F(BlockDrawTest, DrawsTheDisplayCopyWhereTheTransformPutsIt)
{
    CStroke::SetShowVertex(0);
    auto block = Make();
    block->m_dScaleX = 2.0;
    block->m_dRotate = kPi / 2;   // (0, 0) - (20, 0) turned: (10, 20) - (10, 40)
    block->Draw(&m_dc, &m_window, kDrawNormal, nullptr, 0);
    const std::vector<POINT> points = LinePoints();
    ASSERT_GE(points.size(), 2u);
    ExpectNearPoint(points.front(), Dev(10, 20));
    ExpectNearPoint(points.back(), Dev(10, 40));
    EXPECT_TRUE(OfKind(PrimitiveKind::Rectangle).empty());
    // The source is not changed by drawing.
    auto* source = static_cast<CLine*>(block->GetSourceList()->GetFirstStroke());
    EXPECT_EQ(*source->GetPt(1), CDPoint(10.0, 0.0));
}

TEST_F(BlockDrawTest, VertexMarksOnlyAtTheInsertionPoint)
{
    struct Case {
        int showVertex;
        int mode;
        size_t marks;
    };
    const Case cases[] = {
        {0, kDrawNormal, 0}, {1, kDrawNormal, 1}, {1, kDrawRubber, 0}, {1, 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.showVertex << " mode " << c.mode);
        m_surface.Clear();
        CStroke::SetShowVertex(c.showVertex);
        auto block = Make();
        CDPoint offset(-3.0, 0.0);   // moves the entities when dragged, never the mark
        block->Draw(&m_dc, &m_window, c.mode, &offset, 1);
        EXPECT_EQ(CStroke::IsShowVertex(), c.showVertex) << "the setting is restored";
        const auto marks = OfKind(PrimitiveKind::Rectangle);
        ASSERT_EQ(marks.size(), c.marks);
        if (!marks.empty()) {
            const RECT& r = marks[0]->rect;
            ExpectNearPoint(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}, Dev(10, 20));
        }
    }
}

TEST_F(BlockDrawTest, DrawRotPreviewsTheTurnedSourceAtTheTurnedInsertionPoint)
{
    CStroke::SetShowVertex(0);
    auto block = Make();
    block->m_dScaleX = 3.0;   // not applied to the preview
    CDPoint centre(0.0, 20.0);
    block->DrawRot(&m_dc, &m_window, &centre, kPi / 2, 0);
    // P (10, 20) turns about (0, 20) to (0, 30); the line turns to run up from there.
    const std::vector<POINT> points = LinePoints();
    ASSERT_GE(points.size(), 2u);
    ExpectNearPoint(points.front(), Dev(0, 30));
    ExpectNearPoint(points.back(), Dev(0, 40));
}
