// Tests of the polyline's drawing on the recording surface: the draw modes, vertex marks, the fill and
// the rotation and mirror previews, with a preview window that answers the pen, transform, line-type
// and layer queries and records them.
#include "core/entities/Line.h"
#include "core/entities/Vect.h"
#include "core/geometry/Constants.h"
#include "core/hostlink/HostProtocol.h"
#include "core/linetypes/Layer.h"
#include "tests/support/DrawFixture.h"
#include "tests/support/StaticGuard.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace {

// The colour of the pen the preview window hands out for a draw mode and line-type id.
constexpr auto PenColour = PreviewPenColour;

// Layer 3 draws its entities of line type -1 with line type 1 (dashed).
class LineDrawTest : public DrawFixture {
protected:
    // The test framework calls only this override, so the base set-up has to be called from here,
    // and before the layer is changed.
    void SetUp() override
    {
        DrawFixture::SetUp();
        m_layers.GetLayer(3)->SetDependLinetypeId(1);
    }

    // A polyline on layer 3 with line type 0 through the points.
    static std::unique_ptr<CLine> MakeLine(const std::vector<CDPoint>& points, int lineType = 0)
    {
        auto line = std::make_unique<CLine>(lineType, 3, 100, 0);
        // The point is copied whole, not added by its x and y, because the coordinates alone would
        // lose the flag that partial drawing depends on.
        for (const CDPoint& p : points)
            line->AddPt(new CDPoint(p));
        return line;
    }

    // The recorded points are turned into CPoint, which can be compared with ==, so that whole
    // chains can be checked in one expression.
    static std::vector<CPoint> PointsOf(const RecordedPrimitive& p)
    {
        return std::vector<CPoint>(p.points.begin(), p.points.end());
    }
};

// An open chain whose middle point alone is flagged. In device coordinates it runs (400, 300),
// (420, 300), (420, 280).
const std::vector<CDPoint> kChain = {CDPoint(0, 0), CDPoint(10, 0, 1), CDPoint(10, 10)};

} // namespace

TEST_F(LineDrawTest, RubberBandMovesFlaggedPointsOrAllOfThem)
{
    struct Case {
        int all;
        std::vector<CPoint> want;
    };
    // With all at 0 only the flagged middle point moves, from (10, 0) by (5, -5) to (15, -5). With
    // 1 the three points move and the flag plays no part.
    const Case cases[] = {
        {0, {Dev(0, 0), Dev(15, -5), Dev(10, 10)}},
        {1, {Dev(5, -5), Dev(15, -5), Dev(15, 5)}},
    };
    for (const Case& c : cases) {
        m_surface.Clear();
        // The whole list of queries is compared below, so those of the previous case have to go.
        m_window.queries.clear();
        auto line = MakeLine(kChain, 1);
        CDPoint offset(5, -5);
        line->Draw(&m_dc, &m_window, kDrawRubber, &offset, c.all);
        ASSERT_EQ(m_surface.Primitives().size(), 1u);
        const RecordedPrimitive& chain = m_surface.Primitives()[0];
        EXPECT_EQ(chain.kind, PrimitiveKind::Polyline);
        EXPECT_EQ(PointsOf(chain), c.want);
        EXPECT_EQ(chain.state.pen.color, PenColour(kDrawRubber, 1));
        // The line type takes no part in the rubber band; the stored points do not move.
        EXPECT_EQ(m_window.Messages(),
                  std::vector<UINT>({WM_CAD_GET_LAYERS, WM_CAD_GET_PEN, WM_CAD_GET_VIEWINFO}));
        EXPECT_EQ(*line->GetPt(1), CDPoint(10, 0));
    }
}

TEST_F(LineDrawTest, NormalAndHighlightDrawTheLineTypeWithTheModesPen)
{
    struct Case {
        const char* what;
        int mode;
        int lineType;
        // The pen is asked for with the resolved line type: a polyline with line type -1 on layer
        // 3 asks for id 1, never for -1.
        int penId;       // the line-type id the pen is asked for
        bool dashed;
    };
    const Case cases[] = {
        {"normal, solid", kDrawNormal, 0, 0, false},
        {"highlight, solid", kDrawHilight, 0, 0, false},
        {"normal, dashed", kDrawNormal, 1, 1, true},
        {"by layer: the layer's dashed line type", kDrawNormal, -1, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_surface.Clear();
        m_window.queries.clear();
        auto line = MakeLine(kChain, c.lineType);
        CDPoint noOffset(0, 0);
        line->Draw(&m_dc, &m_window, c.mode, &noOffset, 1);

        // The first three queries and their order are fixed: layers come first because a line type
        // of -1 must be resolved before the pen can be asked for. The lower bound leaves room for
        // later queries.
        ASSERT_GE(m_window.queries.size(), 3u);
        EXPECT_EQ(m_window.queries[0].message, WM_CAD_GET_LAYERS);
        EXPECT_EQ(m_window.queries[1].message, WM_CAD_GET_PEN);
        EXPECT_EQ(m_window.queries[1].wParam, (WPARAM)c.mode);
        EXPECT_EQ(m_window.queries[1].lParam, (LPARAM)c.penId);
        EXPECT_EQ(m_window.queries[2].message, WM_CAD_GET_VIEWINFO);

        std::vector<const RecordedPrimitive*> chains = OfKind(PrimitiveKind::Polyline);
        ASSERT_FALSE(chains.empty());
        for (const RecordedPrimitive* p : chains)
            EXPECT_EQ(p->state.pen.color, PenColour(c.mode, c.penId));
        if (c.dashed) {
            // The chain has two sides, so more than two pieces means at least one side was broken
            // into dashes. These are drawn as separate polylines of two points, while a solid
            // chain stays one polyline.
            EXPECT_GT(chains.size(), 2u);
            for (const RecordedPrimitive* p : chains)
                EXPECT_EQ(p->points.size(), 2u);
        } else {
            ASSERT_EQ(chains.size(), 1u);
            EXPECT_EQ(PointsOf(*chains[0]), std::vector<CPoint>({Dev(0, 0), Dev(10, 0), Dev(10, 10)}));
        }
    }
}

TEST_F(LineDrawTest, VertexMarksAtEveryPointWhenShown)
{
    StaticGuard<int> showVertex(CStroke::bShowVertex, 1);
    // The marks are collected afresh at each call, so the same helper serves after the surface has
    // been cleared.
    auto marks = [&] {
        std::vector<CRect> found;
        for (const RecordedPrimitive* p : OfKind(PrimitiveKind::Rectangle))
            found.push_back(CRect(p->rect));
        return found;
    };
    auto line = MakeLine(kChain);
    CDPoint offset(5, -5);

    // Rubber band: at the displaced device points, before the chain.
    line->Draw(&m_dc, &m_window, kDrawRubber, &offset, 0);
    // A mark reaches 2 pixels to each side of its device point. The middle point is displaced to
    // (15, -5), which is device (430, 310), so its mark is (428, 308)-(432, 312).
    EXPECT_EQ(marks(), (std::vector<CRect>{CRect(398, 298, 402, 302), CRect(428, 308, 432, 312),
                                           CRect(418, 278, 422, 282)}));
    EXPECT_EQ(m_surface.Primitives().back().kind, PrimitiveKind::Polyline);

    // Normal drawing: at the stored points, after the chain.
    m_surface.Clear();
    // The same offset and the flagged point are passed again, yet the middle mark is now around
    // (420, 300): normal drawing does not apply the offset.
    line->Draw(&m_dc, &m_window, kDrawNormal, &offset, 0);
    EXPECT_EQ(marks(), (std::vector<CRect>{CRect(398, 298, 402, 302), CRect(418, 298, 422, 302),
                                           CRect(418, 278, 422, 282)}));
    EXPECT_EQ(m_surface.Primitives().front().kind, PrimitiveKind::Polyline);

    CStroke::SetShowVertex(0);
    m_surface.Clear();
    line->Draw(&m_dc, &m_window, kDrawNormal, &offset, 0);
    EXPECT_TRUE(marks().empty());
}

TEST_F(LineDrawTest, NothingIsDrawnWithoutTwoPointsOrATransform)
{
    CDPoint noOffset(0, 0);
    // A single point makes no segment, and Draw gives up before it asks the window for anything,
    // so the list of queries stays empty as well.
    auto lone = MakeLine({CDPoint(1, 1)});
    for (int mode : {kDrawNormal, kDrawRubber, kDrawHilight})
        lone->Draw(&m_dc, &m_window, mode, &noOffset, 1);
    EXPECT_TRUE(m_window.queries.empty());
    EXPECT_TRUE(m_surface.Primitives().empty());

    // The pen is selected before the transform is asked for; without one nothing more happens.
    m_window.viewInfo = nullptr;
    auto line = MakeLine(kChain);
    for (int mode : {kDrawNormal, kDrawRubber})
        line->Draw(&m_dc, &m_window, mode, &noOffset, 1);
    line->DrawRot(&m_dc, &m_window, &noOffset, 1.0, 0);
    CVect axis(0, 0, 1, 0);
    line->DrawMirror(&m_dc, &m_window, &axis, 0);
    // The first point is repeated and a colour is set, so the polyline could be filled and the
    // missing transform is the only thing that stops it.
    auto square = MakeLine({CDPoint(0, 0), CDPoint(1, 0), CDPoint(1, 1), CDPoint(0, 0)});
    square->SetFillColor(RGB(1, 2, 3));
    square->Fill(&m_dc, &m_window);
    EXPECT_TRUE(m_surface.Primitives().empty());
    // Draw leaves its pen selected. This is the one from the last Draw of the loop, found by mode
    // and line type, and the rotation, mirror and fill calls after it have not replaced it.
    EXPECT_EQ(m_dc.GetCurrentPen(), m_window.pens[std::make_pair(1, 0)].get());
}

TEST_F(LineDrawTest, WithoutALineTypeTheChainIsDrawnSolid)
{
    // With no line types to look up, the chain falls back to one solid polyline instead of not
    // being drawn.
    m_window.lineTypes = nullptr;
    auto line = MakeLine(kChain);
    CDPoint noOffset(0, 0);
    line->Draw(&m_dc, &m_window, kDrawNormal, &noOffset, 1);
    ASSERT_EQ(m_surface.Primitives().size(), 1u);
    EXPECT_EQ(PointsOf(m_surface.Primitives()[0]), std::vector<CPoint>({Dev(0, 0), Dev(10, 0), Dev(10, 10)}));
}

TEST_F(LineDrawTest, FillIsOnePolygonWithoutOutlineAndPutsThePenAndBrushBack)
{
    SelectCallersPenAndBrush();

    struct Case {
        const char* what;
        std::vector<CDPoint> points;
        bool fill;
        size_t polygons;
    };
    const std::vector<CDPoint> square = {CDPoint(0, 0), CDPoint(10, 0), CDPoint(10, 10), CDPoint(0, 10),
                                         CDPoint(0, 0)};
    // A fill needs both a closed outline and a colour. The second and third rows each take one of
    // them away, and either is enough to draw nothing.
    const Case cases[] = {
        {"closed with a fill colour", square, true, 1},
        {"closed without a fill colour", square, false, 0},
        {"open", {CDPoint(0, 0), CDPoint(10, 0), CDPoint(10, 10)}, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_surface.Clear();
        auto line = MakeLine(c.points);
        if (c.fill)
            line->SetFillColor(RGB(0, 128, 255));
        line->Fill(&m_dc, &m_window);
        ASSERT_EQ(m_surface.Primitives().size(), c.polygons);
        if (c.polygons) {
            const RecordedPrimitive& polygon = m_surface.Primitives()[0];
            EXPECT_EQ(polygon.kind, PrimitiveKind::Polygon);
            // The closing point is passed on with the others, so a square gives a polygon of five
            // points.
            EXPECT_EQ(PointsOf(polygon), std::vector<CPoint>({Dev(0, 0), Dev(10, 0), Dev(10, 10), Dev(0, 10),
                                                              Dev(0, 0)}));
            EXPECT_EQ(polygon.state.brush.style, (UINT)BS_SOLID);
            EXPECT_EQ(polygon.state.brush.color, RGB(0, 128, 255));
            // A null pen keeps the fill from drawing a border of its own around the area.
            EXPECT_TRUE(polygon.state.pen.IsNull());
        }
        // The check also runs for the rows that draw nothing, so an early return must leave the
        // caller's pen and brush selected too.
        EXPECT_EQ(m_dc.GetCurrentPen(), &m_callerPen);
        EXPECT_EQ(m_dc.GetCurrentBrush(), &m_callerBrush);
    }
}

TEST_F(LineDrawTest, RotationAndMirrorPreviewsUseTheSelectedPen)
{
    // The previews draw with whatever pen the caller has selected, so this one gets a colour that
    // can be recognised in the recorded lines. The only query they make is for the transform.
    CPen rubber(PS_DOT, 1, RGB(1, 2, 3));
    m_dc.SelectObject(&rubber);
    CDPoint centre(10, 0);
    CVect axis(0, 0, 10, 10);   // y = x
    struct Case {
        const char* what;
        std::function<void(CLine&)> draw;
        std::vector<CPoint> want;
    };
    // Turning (0, 0) by +90 degrees about (10, 0) takes the arm (-10, 0) to (0, -10) and so the
    // point to (10, -10). The mirror across y = x swaps the coordinates, so (10, 0) becomes (0,
    // 10).
    const Case cases[] = {
        {"rotate a quarter turn about (10, 0)",
         [&](CLine& l) { l.DrawRot(&m_dc, &m_window, &centre, kPi / 2, 0); },
         {Dev(10, -10), Dev(10, 0), Dev(0, 0)}},
        {"mirror across y = x", [&](CLine& l) { l.DrawMirror(&m_dc, &m_window, &axis, 0); },
         {Dev(0, 0), Dev(0, 10), Dev(10, 10)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_surface.Clear();
        m_window.queries.clear();
        auto line = MakeLine(kChain);
        c.draw(*line);
        std::vector<const RecordedPrimitive*> lines = OfKind(PrimitiveKind::Line);
        // Three points give two separate lines here, not one polyline, so the end of the first has
        // to be the start of the second.
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(CPoint(lines[0]->points[0]), c.want[0]);
        EXPECT_EQ(CPoint(lines[0]->points[1]), c.want[1]);
        EXPECT_EQ(CPoint(lines[1]->points[0]), c.want[1]);
        EXPECT_EQ(CPoint(lines[1]->points[1]), c.want[2]);
        for (const RecordedPrimitive* p : lines)
            EXPECT_EQ(p->state.pen.color, RGB(1, 2, 3));
        EXPECT_EQ(m_window.Messages(), std::vector<UINT>({WM_CAD_GET_VIEWINFO}));
        // Only a preview: the polyline stays.
        EXPECT_EQ(*line->GetPt(0), CDPoint(0, 0));
        EXPECT_EQ(*line->GetPt(2), CDPoint(10, 10));
    }
    m_surface.Clear();
    auto lone = MakeLine({CDPoint(1, 1)});
    lone->DrawRot(&m_dc, &m_window, &centre, 1.0, 0);
    lone->DrawMirror(&m_dc, &m_window, &axis, 0);
    EXPECT_TRUE(m_surface.Primitives().empty());
}

TEST_F(LineDrawTest, HighlightRedrawsAtTheOwnPlace)
{
    auto line = MakeLine(kChain);
    // The level is stored as the polyline's snap value, and the chain is drawn at once with the
    // highlight pen. The flagged middle point is not displaced.
    line->Hilight(&m_dc, &m_window, 2);
    EXPECT_EQ(line->GetSnap(), 2);
    std::vector<const RecordedPrimitive*> chains = OfKind(PrimitiveKind::Polyline);
    ASSERT_EQ(chains.size(), 1u);
    EXPECT_EQ(chains[0]->state.pen.color, PenColour(kDrawHilight, 0));
    EXPECT_EQ(PointsOf(*chains[0]), std::vector<CPoint>({Dev(0, 0), Dev(10, 0), Dev(10, 10)}));

    m_surface.Clear();
    line->CancelHilight(&m_dc, &m_window);
    EXPECT_EQ(line->GetSnap(), 0);
    EXPECT_EQ(line->GetPt(1)->flag, 0);   // the capture goes with the selection
    // Cancelling draws the chain once more in the same place with the normal pen, which covers the
    // highlighted one.
    ASSERT_EQ(OfKind(PrimitiveKind::Polyline).size(), 1u);
    EXPECT_EQ(OfKind(PrimitiveKind::Polyline)[0]->state.pen.color, PenColour(kDrawNormal, 0));
}
