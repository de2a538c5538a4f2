// Tests of the circle and arc drawing on the recording surface: the draw modes, the drag preview through
// the captured points, the centre symbol, the fill and the rotation and mirror previews.
#include "core/entities/Arc.h"
#include "core/entities/Ellipse.h"
#include "core/entities/Vect.h"
#include "core/geometry/Angles.h"
#include "core/geometry/Constants.h"
#include "core/draw/DrawFunctions.h"
#include "core/hostlink/HostProtocol.h"
#include "tests/support/DrawFixture.h"
#include "tests/support/StaticGuard.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace {

// The colour of the pen the preview window hands out for a draw mode and line-type id.
constexpr auto PenColour = PreviewPenColour;

class ArcDrawTest : public DrawFixture {
protected:
    static std::unique_ptr<CArc> Make(double cx, double cy, double r, int type, double start, double end,
                                      int lineType = 0)
    {
        auto arc = std::make_unique<CArc>(lineType, 0, 100, 0);
        CDPoint centre(cx, cy);
        arc->SetOri(&centre);
        arc->SetRad(r);
        arc->SetType(type);
        if (type == 1)
            arc->SetAngles(start, end);
        arc->Calc3Points();
        return arc;
    }

    // The device box of the circle of centre (cx, cy) and radius r.
    CRect Box(double cx, double cy, double r) const
    {
        CRect box(m_view.PapToView(cx - r, cy + r), m_view.PapToView(cx + r, cy - r));
        return box;
    }
    // Device values of computed paper points may land one pixel either way.
    static void ExpectNearRect(const RECT& got, const CRect& want)
    {
        EXPECT_LE(std::abs(got.left - want.left), 1);
        EXPECT_LE(std::abs(got.top - want.top), 1);
        EXPECT_LE(std::abs(got.right - want.right), 1);
        EXPECT_LE(std::abs(got.bottom - want.bottom), 1);
    }
    static void ExpectNearPoint(const POINT& got, const CPoint& want)
    {
        EXPECT_LE(std::abs(got.x - want.x), 1);
        EXPECT_LE(std::abs(got.y - want.y), 1);
    }
    StaticGuard<int> m_symbol{CArc::m_bDrawSymbol, 0};
};

} // namespace

TEST_F(ArcDrawTest, EachModeDrawsWithItsPenAndLineType)
{
    struct Case {
        const char* what;
        int mode;
        int type;
        double r;
        int lineType;
        size_t ellipses, arcs;
        size_t minPieces;   // chains of chords or dashes
    };
    const Case cases[] = {
        {"small circle, normal", kDrawNormal, 0, 4, 0, 1, 0, 0},
        {"small circle, highlight", kDrawHilight, 0, 4, 0, 1, 0, 0},
        {"small arc, rubber band", kDrawRubber, 1, 4, 0, 0, 1, 0},
        {"large circle: one chain of chords", kDrawNormal, 0, 20, 0, 0, 0, 1},
        {"dashed arc: many dashes", kDrawNormal, 1, 20, 1, 0, 0, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_surface.Clear();
        auto arc = Make(10, 5, c.r, c.type, 0.5, 2.5, c.lineType);
        CDPoint offset(1, 1);
        arc->Draw(&m_dc, &m_window, c.mode, &offset, 1);
        EXPECT_EQ(OfKind(PrimitiveKind::Ellipse).size(), c.ellipses);
        EXPECT_EQ(OfKind(PrimitiveKind::Arc).size(), c.arcs);
        ASSERT_FALSE(m_surface.Primitives().empty());
        for (const RecordedPrimitive& p : m_surface.Primitives())
            EXPECT_EQ(p.state.pen.color, PenColour(c.mode, c.lineType));
        if (c.ellipses) {   // drawn at the centre moved by the offset, with the hollow brush
            EXPECT_EQ(CRect(OfKind(PrimitiveKind::Ellipse)[0]->rect), Box(11, 6, c.r));
        }
        if (c.arcs) {
            EXPECT_EQ(CRect(OfKind(PrimitiveKind::Arc)[0]->rect), Box(11, 6, c.r));
        }
        EXPECT_GE(m_surface.Primitives().size() - c.ellipses - c.arcs, c.minPieces);
        for (const RecordedPrimitive& p : m_surface.Primitives()) {
            if (p.kind == PrimitiveKind::Ellipse || p.kind == PrimitiveKind::Arc) {
                EXPECT_TRUE(p.state.brush.IsNull());
            }
        }
    }
}

TEST_F(ArcDrawTest, DragFitsTheArcThroughTheMovedPoints)
{
    // Half circle of radius 5: start (5, 0), middle (0, 5), end (-5, 0). The end is captured and
    // dragged to (0, -5): the arc shown runs through (5, 0), (0, 5) and (0, -5) on the same circle.
    auto arc = Make(0, 0, 5, 1, 0, kPi);
    arc->GetCachedPoint(2)->flag = 1;
    CDPoint offset(5, -5);
    arc->Draw(&m_dc, &m_window, kDrawRubber, &offset, 0);
    const auto arcs = OfKind(PrimitiveKind::Arc);
    ASSERT_EQ(arcs.size(), 1u);
    ExpectNearRect(arcs[0]->rect, Box(0, 0, 5));
    // The start radial is at (5, 0), the end at (0, -5): three quarters counter-clockwise through (0, 5).
    ExpectNearPoint(arcs[0]->points[0], m_view.PapToView(5, 0));
    ExpectNearPoint(arcs[0]->points[1], m_view.PapToView(0, -5));
    // The entity itself is not changed.
    EXPECT_EQ(*arc->GetCachedPoint(2), CDPoint(-5, 0));
    EXPECT_NEAR(arc->GetEndAngle(), kPi, 1e-12);

    // A full circle is moved whole even without all.
    m_surface.Clear();
    auto circle = Make(0, 0, 5, 0, 0, 0);
    circle->Draw(&m_dc, &m_window, kDrawRubber, &offset, 0);
    ASSERT_EQ(OfKind(PrimitiveKind::Ellipse).size(), 1u);
    EXPECT_EQ(CRect(OfKind(PrimitiveKind::Ellipse)[0]->rect), Box(5, -5, 5));
}

TEST_F(ArcDrawTest, CentreSymbolFollowsTheSwitch)
{
    StaticGuard<int> ellipseSymbol(CEllipse::m_bDrawSymbol);
    auto circle = Make(10, 5, 4, 0, 0, 0);
    CDPoint offset(0, 0);
    circle->Draw(&m_dc, &m_window, kDrawNormal, &offset, 1);
    const size_t plain = m_surface.Primitives().size();

    SetDrawSymbol(1);
    EXPECT_EQ(CArc::m_bDrawSymbol, 1);
    EXPECT_EQ(CEllipse::m_bDrawSymbol, 1);
    m_surface.Clear();
    circle->Draw(&m_dc, &m_window, kDrawNormal, &offset, 1);
    EXPECT_GT(m_surface.Primitives().size(), plain);

    SetDrawSymbol(0);
    EXPECT_EQ(CArc::m_bDrawSymbol, 0);
    EXPECT_EQ(CEllipse::m_bDrawSymbol, 0);
    m_surface.Clear();
    circle->Draw(&m_dc, &m_window, kDrawNormal, &offset, 1);
    EXPECT_EQ(m_surface.Primitives().size(), plain);
}

TEST_F(ArcDrawTest, FillOnlyForAFullCircleWithAColour)
{
    struct Case {
        const char* what;
        int type;
        bool colour;
        bool filled;
    };
    const Case cases[] = {
        {"circle with a colour", 0, true, true},
        {"circle without", 0, false, false},
        {"arc (never keeps a colour)", 1, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_surface.Clear();
        auto arc = Make(10, 5, 4, c.type, 0, 1);
        if (c.colour)
            arc->SetFillColor(RGB(1, 2, 3));
        arc->Fill(&m_dc, &m_window);
        if (!c.filled) {
            EXPECT_TRUE(m_surface.Primitives().empty());
            continue;
        }
        ASSERT_EQ(m_surface.Primitives().size(), 1u);
        const RecordedPrimitive& disc = m_surface.Primitives()[0];
        EXPECT_EQ(disc.kind, PrimitiveKind::Ellipse);
        EXPECT_EQ(CRect(disc.rect), CRect(413, 283, 429, 299));   // every corner one pixel on
        EXPECT_EQ(disc.state.brush.color, RGB(1, 2, 3));
        EXPECT_EQ(disc.state.pen.LineStyle(), PS_NULL);
    }
}

TEST_F(ArcDrawTest, RotationAndMirrorPreviews)
{
    CDPoint origin(0, 0);
    auto circle = Make(10, 0, 4, 0, 0, 0);
    circle->DrawRot(&m_dc, &m_window, &origin, kHalfPi, 0);
    ASSERT_EQ(OfKind(PrimitiveKind::Ellipse).size(), 1u);
    ExpectNearRect(OfKind(PrimitiveKind::Ellipse)[0]->rect, Box(0, 10, 4));

    // A quarter arc above the x axis, mirrored about it: from 3pi/2 to 2pi below it.
    m_surface.Clear();
    auto arc = Make(0, 3, 4, 1, 0, kHalfPi);
    CVect axis(0, 0, 10, 0);
    arc->DrawMirror(&m_dc, &m_window, &axis, 0);
    const auto arcs = OfKind(PrimitiveKind::Arc);
    ASSERT_EQ(arcs.size(), 1u);
    ExpectNearRect(arcs[0]->rect, Box(0, -3, 4));
    ExpectNearPoint(arcs[0]->points[0], m_view.PapToView(0, -7));
    ExpectNearPoint(arcs[0]->points[1], m_view.PapToView(4, -3));

    // Without a transform nothing is drawn.
    m_surface.Clear();
    m_window.viewInfo = nullptr;
    CDPoint offset(0, 0);
    circle->Draw(&m_dc, &m_window, kDrawNormal, &offset, 1);
    circle->DrawRot(&m_dc, &m_window, &origin, 1.0, 0);
    circle->DrawMirror(&m_dc, &m_window, &axis, 0);
    circle->SetFillColor(RGB(1, 2, 3));
    circle->Fill(&m_dc, &m_window);
    EXPECT_TRUE(m_surface.Primitives().empty());
}

TEST_F(ArcDrawTest, PlainArcOfTheEntity)
{
    auto arc = Make(10, 5, 4, 1, 0.5, 2.5, 1);
    MyArc(&m_dc, &m_view, arc.get());
    const auto arcs = OfKind(PrimitiveKind::Arc);
    ASSERT_EQ(m_surface.Primitives().size(), 1u);   // no dashes: the line type takes no part
    ASSERT_EQ(arcs.size(), 1u);
    ExpectNearRect(arcs[0]->rect, Box(10, 5, 4));
    MyArc(&m_dc, &m_view, static_cast<CArc*>(nullptr));
    EXPECT_EQ(m_surface.Primitives().size(), 1u);
}

// An arc whose angles lie more than a turn apart (-1e300 to 1e300 from a damaged file) is drawn in every
// mode and line type as the one turn from its start brought into 0 .. 2pi: the chords of one circle.
TEST_F(ArcDrawTest, AnArcOfMoreThanOneTurnIsDrawnAsOneTurn)
{
    const double start = NormalizeAngle(-1e300);
    for (int lineType : {0, 1}) {
        for (int mode : {kDrawNormal, kDrawRubber}) {
            SCOPED_TRACE(testing::Message() << "line type " << lineType << " mode " << mode);
            m_surface.Clear();
            Make(10, 5, 23, 1, start, start + kTwoPi, lineType)->Draw(&m_dc, &m_window, mode, nullptr, 1);
            const std::vector<RecordedPrimitive> oneTurn = m_surface.Primitives();
            m_surface.Clear();
            Make(10, 5, 23, 1, -1e300, 1e300, lineType)->Draw(&m_dc, &m_window, mode, nullptr, 1);
            ASSERT_EQ(m_surface.Primitives().size(), oneTurn.size());
            for (size_t i = 0; i < oneTurn.size(); ++i)
                ASSERT_EQ(DescribePrimitive(m_surface.Primitives()[i]), DescribePrimitive(oneTurn[i])) << i;
        }
    }
}

// Arcs no drawing holds (angles or radii out of all measure, or no numbers) are drawn in every way with
// a bounded number of primitives and device points.
TEST_F(ArcDrawTest, DamagedArcsDrawBoundedly)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* what;
        int type;
        double r, start, end;
    };
    const Case cases[] = {
        {"radius 0", 1, 0, 0.5, 2.5},
        {"huge angles", 1, 20, -1e300, 1e300},
        {"end many turns on", 1, 20, 0, 1e9},
        {"huge start", 1, 20, 1e15, 1e15 + 3},
        {"no number as start", 1, 20, nan, 1},
        {"no number as end", 1, 20, 0, nan},
        {"infinite end", 1, 20, 0, inf},
        {"no number as radius", 1, nan, 0, 1},
        {"huge radius", 1, 1e300, 0, 1},
        {"huge circle", 0, 1e300, 0, 0},
        {"circle, no number as radius", 0, nan, 0, 0},
    };
    CDPoint about(3, 4);
    CVect axis(0, 0, 10, 3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (int lineType : {0, 1}) {
            m_surface.Clear();
            auto arc = Make(10, 5, c.r, c.type, c.start, c.end, lineType);
            CDPoint offset(1, 1);
            for (int mode : {kDrawNormal, kDrawRubber})
                arc->Draw(&m_dc, &m_window, mode, &offset, 1);
            arc->GetCachedPoint(2)->flag = 1;
            arc->Draw(&m_dc, &m_window, kDrawRubber, &offset, 0);
            arc->DrawRot(&m_dc, &m_window, &about, 1.0, 0);
            arc->DrawMirror(&m_dc, &m_window, &axis, 0);
            arc->SetFillColor(RGB(1, 2, 3));
            arc->Fill(&m_dc, &m_window);
            size_t points = 0;
            for (const RecordedPrimitive& p : m_surface.Primitives())
                points += p.points.size();
            EXPECT_LE(m_surface.Primitives().size(), 1000000u);
            EXPECT_LE(points, 2000000u);
        }
    }
}
