// Tests of the paper drawing functions on the recording surface: which device calls each figure makes,
// with which points, pens and brushes, the switch between device arcs and chords, symbols, vertex marks,
// dashed arcs, and input that no drawing holds.
#include "core/draw/DrawFunctions.h"

#include "core/entities/Ellipse.h"
#include "core/entities/Stroke.h"
#include "core/entities/Vect.h"
#include "core/geometry/Angles.h"
#include "core/geometry/Constants.h"
#include "core/geometry/ViewInfo.h"
#include "core/linetypes/LineType2.h"
#include "platform/gdi/Dc.h"
#include "platform/gdi/RecordingSurface.h"
#include "tests/support/StaticGuard.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// A screen of 800 x 600 pixels at 2 pixels per millimetre, the paper origin in the middle: paper
// (x, y) lands on pixel (400 + 2x, 300 - 2y).
class DrawFunctionsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dc.CreateSurfaceDC(&m_surface));
        m_view.m_ScreenSize = CSize(800, 600);
        m_view.m_dZoom = 2.0;
    }

    const std::vector<RecordedPrimitive>& Drawn() const { return m_surface.Primitives(); }
    size_t Count(PrimitiveKind kind) const { return m_surface.Count(kind); }
    std::vector<const RecordedPrimitive*> OfKind(PrimitiveKind kind) const
    {
        std::vector<const RecordedPrimitive*> found;
        for (const RecordedPrimitive& primitive : Drawn())
            if (primitive.kind == kind)
                found.push_back(&primitive);
        return found;
    }
    // The device point of a paper point.
    CPoint Dev(double x, double y) const { return m_view.PapToView(x, y); }

    CRecordingSurface m_surface{SurfaceInfo{800, 600, 96, 96, DT_RASDISPLAY}};
    CDC m_dc;
    CViewInfo m_view;
};

void ExpectLine(const RecordedPrimitive& p, POINT from, POINT to)
{
    ASSERT_EQ(p.kind, PrimitiveKind::Line) << DescribePrimitive(p);
    ASSERT_EQ(p.points.size(), 2u);
    EXPECT_EQ(CPoint(p.points[0]), CPoint(from)) << DescribePrimitive(p);
    EXPECT_EQ(CPoint(p.points[1]), CPoint(to)) << DescribePrimitive(p);
}

void ExpectRect(const RECT& r, int left, int top, int right, int bottom)
{
    EXPECT_EQ(CRect(r), CRect(left, top, right, bottom));
}

// True when every recorded line continues from the end of the one before it.
bool LinesAreChained(const std::vector<const RecordedPrimitive*>& lines)
{
    for (size_t i = 1; i < lines.size(); ++i)
        if (!(CPoint(lines[i]->points[0]) == lines[i - 1]->points[1]))
            return false;
    return true;
}

// A dashed line type with the default pattern (5, 1), and a solid one.
CLineType2 DashedLineType() { return CLineType2("", kStyleDashed, 1, RGB(0, 0, 0), RGB(255, 255, 255), 0); }
CLineType2 SolidLineType() { return CLineType2("", kStyleSolid, 1, RGB(0, 0, 0), RGB(255, 255, 255), 0); }

}  // namespace

TEST_F(DrawFunctionsTest, LinesOfEveryFormGoFromTheFirstPointToTheSecond)
{
    CDPoint a(10, 5), b(-20, 7.5);
    CVect segment(a, b);
    const std::function<void()> forms[] = {
        [&] { MyLine(&m_dc, &m_view, &a, &b); },
        [&] { MyLine(&m_dc, &m_view, &segment); },
        [&] { MyLine(&m_dc, &m_view, 10, 5, -20, 7.5); },
    };
    for (const auto& draw : forms) {
        m_surface.Clear();
        draw();
        ASSERT_EQ(Drawn().size(), 1u);
        ExpectLine(Drawn()[0], POINT{420, 290}, POINT{360, 285});
    }
}

TEST_F(DrawFunctionsTest, RectanglesIncludeTheirRightAndBottomEdges)
{
    struct Case {
        CDPoint a, b;
        RECT rect;
    };
    const Case cases[] = {
        {CDPoint(1, 1), CDPoint(1, 1), RECT{402, 298, 403, 299}},     // one point: 1 x 1 pixel
        {CDPoint(0, 0), CDPoint(10, -5), RECT{400, 300, 421, 311}},
        {CDPoint(10, -5), CDPoint(0, 0), RECT{400, 300, 421, 311}},   // corners in any order
        {CDPoint(10, 0), CDPoint(0, -5), RECT{400, 300, 421, 311}},
    };
    for (const Case& c : cases) {
        m_surface.Clear();
        CDPoint a = c.a, b = c.b;
        MyRect(&m_dc, &m_view, &a, &b);
        ASSERT_EQ(Drawn().size(), 1u);
        ASSERT_EQ(Drawn()[0].kind, PrimitiveKind::Rectangle);
        ExpectRect(Drawn()[0].rect, c.rect.left, c.rect.top, c.rect.right, c.rect.bottom);
    }

    m_surface.Clear();
    CDPoint centre(0, 0);
    MyRect2(&m_dc, &m_view, &centre, 1.0);
    ASSERT_EQ(Drawn().size(), 1u);
    ExpectRect(Drawn()[0].rect, 398, 298, 403, 303);
}

TEST_F(DrawFunctionsTest, TriangleIsThreeLinesBackToItsTop)
{
    CDPoint p(0, 0);
    MyTriangle(&m_dc, &m_view, &p, 10);
    ASSERT_EQ(Drawn().size(), 3u);
    // Top (0, 20); left and right (-+17.320508, -10).
    ExpectLine(Drawn()[0], POINT{400, 260}, POINT{365, 320});
    ExpectLine(Drawn()[1], POINT{365, 320}, POINT{434, 320});
    ExpectLine(Drawn()[2], POINT{434, 320}, POINT{400, 260});
}

TEST_F(DrawFunctionsTest, CircleIsAHollowEllipseAndPutsTheBrushBack)
{
    CBrush* brushBefore = m_dc.GetCurrentBrush();
    CDPoint c(0, 0);
    MyCircle(&m_dc, &m_view, &c, 10);
    ASSERT_EQ(Drawn().size(), 1u);
    EXPECT_EQ(Drawn()[0].kind, PrimitiveKind::Ellipse);
    ExpectRect(Drawn()[0].rect, 380, 280, 420, 320);
    EXPECT_TRUE(Drawn()[0].state.brush.IsNull());
    EXPECT_EQ(m_dc.GetCurrentBrush(), brushBefore);
}

TEST_F(DrawFunctionsTest, ArcsBelowRadiusTenAreDeviceCallsFromTenOnChords)
{
    struct Case {
        double r, start, end;
        size_t ellipses, arcs;
        size_t minLines, maxLines;
    };
    const double step10 = kPi / 101;   // GetArcStep(10) with ten locus points
    const Case cases[] = {
        {9.999, 0, kTwoPi, 1, 0, 0, 0},
        {9.999, 0, 6.2832, 1, 0, 0, 0},           // within 0.0001 of the full turn
        {5, 0, 6.2830, 0, 1, 0, 0},               // 0.000185 short of it: an arc
        {5, 0.1, kTwoPi + 0.1, 0, 1, 0, 0},       // a full turn that does not start at 0
        {5, kHalfPi, kPi, 0, 1, 0, 0},
        // 2 pi / (pi / 101) = 202 chords.
        {10, 0, kTwoPi, 0, 0, 202, 203},
        {10, kPi, kPi + 100 * step10 + step10 / 2, 0, 0, 101, 101},
        {20, 5.0, 1.0, 0, 0, 75, 75},             // raised to 7.283185308: 74 whole steps and the rest
    };
    for (const Case& c : cases) {
        m_surface.Clear();
        CDPoint centre(0, 0);
        MyArc(&m_dc, &m_view, &centre, c.r, c.start, c.end);
        SCOPED_TRACE(testing::Message() << "r " << c.r << " from " << c.start << " to " << c.end);
        EXPECT_EQ(Count(PrimitiveKind::Ellipse), c.ellipses);
        EXPECT_EQ(Count(PrimitiveKind::Arc), c.arcs);
        EXPECT_GE(Count(PrimitiveKind::Line), c.minLines);
        EXPECT_LE(Count(PrimitiveKind::Line), c.maxLines);
        EXPECT_EQ(Drawn().size(), c.ellipses + c.arcs + Count(PrimitiveKind::Line));
        EXPECT_TRUE(LinesAreChained(OfKind(PrimitiveKind::Line)));
    }
}

TEST_F(DrawFunctionsTest, DeviceArcsUseTheCircleBoxAndTheEndRadials)
{
    CDPoint c(0, 0);
    MyArc(&m_dc, &m_view, &c, 9.999, 0, kTwoPi);
    ASSERT_EQ(Drawn().size(), 1u);
    // Corners (-9.999, 9.999) and (9.999, -9.999), truncated.
    ExpectRect(Drawn()[0].rect, 380, 280, 419, 319);

    m_surface.Clear();
    MyArc(&m_dc, &m_view, &c, 5, 0, kPi);
    ASSERT_EQ(Drawn().size(), 1u);
    ASSERT_EQ(Drawn()[0].kind, PrimitiveKind::Arc);
    ExpectRect(Drawn()[0].rect, 390, 290, 410, 310);
    EXPECT_EQ(CPoint(Drawn()[0].points[0]), CPoint(410, 300));
    EXPECT_EQ(CPoint(Drawn()[0].points[1]), CPoint(390, 300));

    // A turn short by more than the tolerance: an arc whose radials (nearly) meet.
    m_surface.Clear();
    MyArc(&m_dc, &m_view, &c, 5, 0, 6.2830);
    ASSERT_EQ(Drawn().size(), 1u);
    ASSERT_EQ(Drawn()[0].kind, PrimitiveKind::Arc);
    EXPECT_LE(std::abs(Drawn()[0].points[0].x - Drawn()[0].points[1].x), 1);
    EXPECT_EQ(Drawn()[0].points[0].y, Drawn()[0].points[1].y);
}

TEST_F(DrawFunctionsTest, ChordArcRunsCounterClockwiseFromStartToEnd)
{
    CDPoint c(0, 0);
    MyArc(&m_dc, &m_view, &c, 20, 5.0, 1.0);
    auto lines = OfKind(PrimitiveKind::Line);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(CPoint(lines.front()->points[0]), Dev(20 * std::cos(5.0), 20 * std::sin(5.0)));
    EXPECT_EQ(CPoint(lines.back()->points[1]), Dev(20 * std::cos(1.0), 20 * std::sin(1.0)));
    // The longer way passes angle 0, at the right of the circle; the shorter way from 1 to 5 would not.
    int rightmost = 0;
    for (const RecordedPrimitive* line : lines)
        rightmost = std::max(rightmost, (int)line->points[1].x);
    EXPECT_GE(rightmost, 439);
}

TEST_F(DrawFunctionsTest, VertexMarksFollowTheSwitch)
{
    StaticGuard<int> showVertex(CStroke::bShowVertex, 1);
    CDPoint c(0, 0);
    auto marks = [&] {
        std::vector<CRect> found;
        for (const RecordedPrimitive* p : OfKind(PrimitiveKind::Rectangle))
            found.push_back(CRect(p->rect));
        return found;
    };
    const CRect atCentre(398, 298, 402, 302);

    // Device arc: start, end and centre.
    MyArc(&m_dc, &m_view, &c, 5, 0, kPi);
    EXPECT_EQ(marks(), (std::vector<CRect>{CRect(408, 298, 412, 302), CRect(388, 298, 392, 302), atCentre}));

    // Chord arc: its two ends.
    m_surface.Clear();
    MyArc(&m_dc, &m_view, &c, 20, 0, kPi);
    EXPECT_EQ(marks(), (std::vector<CRect>{CRect(438, 298, 442, 302), CRect(358, 298, 362, 302)}));

    // Circle: the centre, drawn with the hollow brush.
    m_surface.Clear();
    MyCircle(&m_dc, &m_view, &c, 10);
    EXPECT_EQ(marks(), (std::vector<CRect>{atCentre}));

    // Rubber-band arc of a line type: start, centre, end.
    m_surface.Clear();
    CLineType2 dashed = DashedLineType();
    MyArcLType(&m_dc, &m_view, &dashed, kDrawRubber, &c, 20, 0, kPi);
    EXPECT_EQ(marks(), (std::vector<CRect>{CRect(438, 298, 442, 302), atCentre, CRect(358, 298, 362, 302)}));

    // A device point.
    m_surface.Clear();
    MyVertexMarkDev(&m_dc, &m_view, 10, 20);
    EXPECT_EQ(marks(), (std::vector<CRect>{CRect(8, 18, 12, 22)}));

    // Switched off: no marks.
    CStroke::SetShowVertex(0);
    m_surface.Clear();
    MyArc(&m_dc, &m_view, &c, 5, 0, kPi);
    MyArc(&m_dc, &m_view, &c, 20, 0, kPi);
    MyCircle(&m_dc, &m_view, &c, 10);
    EXPECT_TRUE(marks().empty());
}

TEST_F(DrawFunctionsTest, SymbolsByKind)
{
    struct Case {
        unsigned kind;
        std::vector<std::string> drawn;
    };
    const Case cases[] = {
        {0, {"Line (399,300)-(401,300)", "Line (400,299)-(400,301)"}},
        {1, {"Ellipse (396,296)-(405,305)", "Line (397,297)-(403,303)", "Line (403,297)-(397,303)"}},
        {2, {"Line (397,297)-(403,303)", "Line (403,297)-(397,303)"}},
        {4, {}},
        {100, {}},
    };
    for (const Case& c : cases) {
        m_surface.Clear();
        CDPoint p(0, 0);
        Symbol(&m_dc, &m_view, &p, c.kind);
        std::vector<std::string> drawn = m_surface.Describe();
        ASSERT_EQ(drawn.size(), c.drawn.size()) << c.kind;
        for (size_t i = 0; i < drawn.size(); ++i)
            EXPECT_EQ(drawn[i].rfind(c.drawn[i], 0), 0u) << c.kind << ": " << drawn[i];
    }
}

TEST_F(DrawFunctionsTest, OriginMarkDrawsWithItsOwnPensAndPutsTheCallersBack)
{
    CPen callerPen(PS_SOLID, 3, RGB(0, 0, 255));
    CBrush callerBrush(RGB(0, 255, 0));
    m_dc.SelectObject(&callerPen);
    m_dc.SelectObject(&callerBrush);

    CDPoint p(0, 0);
    Symbol(&m_dc, &m_view, &p, 3);

    ASSERT_EQ(Drawn().size(), 4u);
    const RecordedPrimitive& circle = Drawn()[0];
    EXPECT_EQ(circle.kind, PrimitiveKind::Ellipse);
    ExpectRect(circle.rect, 390, 290, 410, 310);
    EXPECT_EQ(circle.state.pen.color, RGB(255, 255, 0));
    EXPECT_EQ(circle.state.pen.LineStyle(), PS_SOLID);
    EXPECT_LE(circle.state.pen.width, 1);
    EXPECT_EQ(circle.state.brush.style, (UINT)BS_SOLID);
    EXPECT_EQ(circle.state.brush.color, RGB(255, 255, 255));

    const RecordedPrimitive& arrows = Drawn()[1];
    ASSERT_EQ(arrows.kind, PrimitiveKind::Polyline);
    const std::vector<CPoint> expected = {{460, 300}, {460, 295}, {480, 300}, {460, 305}, {460, 300}, {400, 300},
                                          {400, 240}, {405, 240}, {400, 220}, {395, 240}, {400, 240}};
    ASSERT_EQ(arrows.points.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(CPoint(arrows.points[i]), expected[i]) << i;
    EXPECT_EQ(arrows.state.pen.color, RGB(255, 255, 0));

    ExpectLine(Drawn()[2], POINT{393, 293}, POINT{407, 307});
    ExpectLine(Drawn()[3], POINT{407, 293}, POINT{393, 307});
    EXPECT_EQ(Drawn()[2].state.pen.color, RGB(0, 0, 0));
    EXPECT_EQ(Drawn()[3].state.pen.color, RGB(0, 0, 0));

    EXPECT_EQ(m_dc.GetCurrentPen(), &callerPen);
    EXPECT_EQ(m_dc.GetCurrentBrush(), &callerBrush);
}

TEST_F(DrawFunctionsTest, DrawingNeverChangesTheRasterMode)
{
    m_dc.SetROP2(R2_XORPEN);
    CDPoint c(0, 0);
    MyArc(&m_dc, &m_view, &c, 20, 0, 1);
    MyCircle(&m_dc, &m_view, &c, 3);
    Symbol(&m_dc, &m_view, &c, 3);
    CLineType2 dashed = DashedLineType();
    MyCircleLType(&m_dc, &m_view, &dashed, kDrawNormal, &c, 20);
    ASSERT_FALSE(Drawn().empty());
    for (const RecordedPrimitive& p : Drawn())
        EXPECT_EQ(p.state.rop2, R2_XORPEN) << DescribePrimitive(p);
    EXPECT_EQ(m_dc.GetROP2(), R2_XORPEN);
}

TEST_F(DrawFunctionsTest, ArcStepFollowsTheRadiusAndTheLocusPoints)
{
    struct Case {
        int locusPoints;
        double r, step;
    };
    const Case cases[] = {
        {10, 10, kPi / 101},
        {10, 0, kPi / 100},
        {10, 200, kPi / 120},
        {20, 10, kPi / 191},
    };
    for (const Case& c : cases) {
        StaticGuard<int> locus(CEllipse::nLocusPoints, c.locusPoints);
        EXPECT_DOUBLE_EQ(GetArcStep(c.r), c.step);
    }
    EXPECT_EQ(CEllipse::nLocusPoints, 10);

    // A finer resolution gives the chord arc more chords. (Counted in XOR: chords that repeat the one
    // before on the device would otherwise reach the surface once.)
    StaticGuard<int> locus(CEllipse::nLocusPoints, 20);
    CDPoint c(0, 0);
    m_dc.SetROP2(R2_XORPEN);
    MyArc(&m_dc, &m_view, &c, 10, 0, kTwoPi);
    EXPECT_GE(Count(PrimitiveKind::Line), 382u);
    EXPECT_LE(Count(PrimitiveKind::Line), 383u);
}

TEST_F(DrawFunctionsTest, ArcsWithALineType)
{
    struct Case {
        const char* name;
        int style;
        int mode;
        double r;
        size_t ellipses, lines, minPolylines, maxPolylines;
    };
    const Case cases[] = {
        // The rubber band is continuous whatever the pattern.
        {"dashed rubber band", kStyleDashed, kDrawRubber, 20, 0, 0, 0, 0},
        {"solid small", kStyleSolid, kDrawNormal, 5, 1, 0, 0, 0},
        // A solid chain is one polyline through every chord point.
        {"solid large", kStyleSolid, kDrawNormal, 20, 0, 0, 1, 1},
        // Dashed: a two-point piece for each piece of a dash between two chord points. A circle of
        // 125.7 mm holds 21 periods of (5, 1) and 204 chords; one of 31.4 mm 6 periods and 202 chords.
        {"dashed large", kStyleDashed, kDrawNormal, 20, 0, 0, 21 + 204 * 5 / 6 - 10, 21 + 204},
        {"dashed small", kStyleDashed, kDrawHilight, 5, 0, 0, 6 + 202 * 5 / 6 - 10, 6 + 202},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_surface.Clear();
        CLineType2 lineType("", c.style, 1, RGB(0, 0, 0), RGB(255, 255, 255), 0);
        CDPoint centre(0, 0);
        MyCircleLType(&m_dc, &m_view, &lineType, c.mode, &centre, c.r);
        EXPECT_EQ(Count(PrimitiveKind::Ellipse), c.ellipses);
        EXPECT_GE(Count(PrimitiveKind::Polyline), c.minPolylines);
        EXPECT_LE(Count(PrimitiveKind::Polyline), c.maxPolylines);
        if (c.mode == kDrawRubber) {
            // The same chords as the plain arc.
            const size_t rubberLines = Count(PrimitiveKind::Line);
            m_surface.Clear();
            MyArc(&m_dc, &m_view, &centre, c.r, 0, kTwoPi);
            EXPECT_EQ(rubberLines, Count(PrimitiveKind::Line));
        } else {
            EXPECT_EQ(Count(PrimitiveKind::Line), c.lines);
        }
    }
}

TEST_F(DrawFunctionsTest, SolidChainOfALineTypeHoldsStartChordPointsAndEnd)
{
    CLineType2 solid = SolidLineType();
    CDPoint c(0, 0);
    MyArcLType(&m_dc, &m_view, &solid, kDrawNormal, &c, 20, 0, kPi);
    ASSERT_EQ(Count(PrimitiveKind::Polyline), 1u);
    const RecordedPrimitive& chain = *OfKind(PrimitiveKind::Polyline)[0];
    // pi / (pi / 102) = 102 steps: the start, the points after 1 .. 101 steps (and after 102 when the
    // accumulated angle falls just short of the end), then the end point.
    EXPECT_GE(chain.points.size(), 103u);
    EXPECT_LE(chain.points.size(), 104u);
    EXPECT_EQ(CPoint(chain.points.front()), CPoint(440, 300));
    EXPECT_EQ(CPoint(chain.points.back()), Dev(20 * std::cos(kPi), 20 * std::sin(kPi)));
}

TEST_F(DrawFunctionsTest, ArcWithALineTypeOutsideTheContextIsNotDrawn)
{
    CLineType2 solid = SolidLineType();
    CLineType2 dashed = DashedLineType();
    struct Case {
        CDPoint centre;
        double r;
        bool drawn;
    };
    const Case cases[] = {
        {CDPoint(0, 0), 20, true},
        {CDPoint(1000, 0), 20, false},     // far to the right
        {CDPoint(0, -1000), 5, false},     // far below
        {CDPoint(-205, 0), 10, true},      // its right edge reaches into the surface
    };
    for (const Case& c : cases) {
        for (CLineType2* lineType : {&solid, &dashed}) {
            m_surface.Clear();
            CDPoint centre = c.centre;
            MyCircleLType(&m_dc, &m_view, lineType, kDrawNormal, &centre, c.r);
            EXPECT_EQ(!Drawn().empty(), c.drawn) << centre.x << "," << centre.y;
        }
    }
}

TEST_F(DrawFunctionsTest, PointArrayDrawsEachPointAsSymbolOne)
{
    CDPoint a(0, 0), b(10, 10);
    CDPArray points;
    points.AddPt(&a);
    points.AddPt(nullptr);
    points.AddPt(&b);
    points.Draw(&m_dc, &m_view);
    std::vector<std::string> drawn = m_surface.Describe();
    ASSERT_EQ(drawn.size(), 6u);
    EXPECT_EQ(drawn[0].rfind("Ellipse (396,296)-(405,305)", 0), 0u) << drawn[0];
    EXPECT_EQ(drawn[3].rfind("Ellipse (416,276)-(425,285)", 0), 0u) << drawn[3];
    EXPECT_EQ(Count(PrimitiveKind::Line), 4u);
}

TEST_F(DrawFunctionsTest, NullArgumentsDrawNothing)
{
    CDPoint p(1, 1);
    CLineType2 solid = SolidLineType();
    const std::function<void(CDC*, CViewInfo*)> calls[] = {
        [&](CDC* dc, CViewInfo* vi) { MyLine(dc, vi, &p, &p); },
        [&](CDC* dc, CViewInfo* vi) { MyLine(dc, vi, 0, 0, 1, 1); },
        [&](CDC* dc, CViewInfo* vi) { MyRect(dc, vi, &p, &p); },
        [&](CDC* dc, CViewInfo* vi) { MyTriangle(dc, vi, &p, 2); },
        [&](CDC* dc, CViewInfo* vi) { MyCircle(dc, vi, &p, 2); },
        [&](CDC* dc, CViewInfo* vi) { MyArc(dc, vi, &p, 20, 0, 1); },
        [&](CDC* dc, CViewInfo* vi) { MyArcLType(dc, vi, &solid, 0, &p, 20, 0, 1); },
        [&](CDC* dc, CViewInfo* vi) { Symbol(dc, vi, &p, 3); },
        [&](CDC* dc, CViewInfo* vi) { MyVertexMark(dc, vi, p); },
    };
    for (const auto& call : calls) {
        call(nullptr, &m_view);
        call(&m_dc, nullptr);
    }
    MyLine(&m_dc, &m_view, nullptr, &p);
    MyLine(&m_dc, &m_view, static_cast<CVect*>(nullptr));
    MyRect(&m_dc, &m_view, &p, nullptr);
    MyRect2(&m_dc, &m_view, nullptr, 1);
    MyCircle(&m_dc, &m_view, nullptr, 1);
    MyArc(&m_dc, &m_view, nullptr, 20, 0, 1);
    MyArcLType(&m_dc, &m_view, nullptr, 0, &p, 20, 0, 1);
    MyArcLType(&m_dc, &m_view, &solid, 0, nullptr, 20, 0, 1);
    Symbol(&m_dc, &m_view, nullptr, 1);
    MyVertexMarkDev(nullptr, &m_view, 1, 1);
    EXPECT_TRUE(Drawn().empty());
}

TEST_F(DrawFunctionsTest, ArcsOfValuesNoDrawingHoldsEndQuickly)
{
    StaticGuard<int> showVertex(CStroke::bShowVertex, 1);
    CLineType2 dashed = DashedLineType();
    struct Case {
        CDPoint centre;
        double r, start, end;
        bool drawn;
    };
    const Case cases[] = {
        {CDPoint(0, 0), kNaN, 0, 1, false},
        {CDPoint(0, 0), kInf, 0, 1, false},
        {CDPoint(0, 0), 20, kNaN, 1, false},
        {CDPoint(0, 0), 20, 0, -kInf, false},
        {CDPoint(kNaN, 0), 20, 0, 1, false},
        {CDPoint(0, 0), 5, kNaN, 1, false},
        // More turns apart than any arc.
        {CDPoint(0, 0), 20, 0, -1e10, false},
        // Angles so large that a step no longer moves them.
        {CDPoint(0, 0), 20, 1e17, 1e17 + 64, true},
        // A huge radius gets longer chords rather than millions of them.
        {CDPoint(0, 0), 1e9, 0, kTwoPi, true},
        {CDPoint(0, 0), 1e300, 0, kTwoPi, true},
        // A sweep of many turns.
        {CDPoint(0, 0), 20, 0, 1e6, true},
        // Negative radii: small ones are device arcs, large ones step backwards.
        {CDPoint(0, 0), -5, 0, 1, true},
        {CDPoint(0, 0), -5000, 0, 1, true},
        // Far beyond the device range, with vertex marks held at its ends.
        {CDPoint(1e30, -1e30), 5, 0, 1, true},
        {CDPoint(-1e30, 1e30), 50, 0, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.centre.x << "," << c.centre.y << " r " << c.r << " " << c.start
                                        << ".." << c.end);
        CDPoint centre = c.centre;
        m_surface.Clear();
        MyArc(&m_dc, &m_view, &centre, c.r, c.start, c.end);
        EXPECT_EQ(!Drawn().empty(), c.drawn);
        EXPECT_LE(Drawn().size(), (size_t)kMaxArcSteps + 8);
        for (int mode : {kDrawNormal, kDrawRubber}) {
            m_surface.Clear();
            // Without an attribute context nothing is culled.
            HDC attribute = m_dc.m_hAttribDC;
            m_dc.m_hAttribDC = nullptr;
            MyArcLType(&m_dc, &m_view, &dashed, mode, &centre, c.r, c.start, c.end);
            m_dc.m_hAttribDC = attribute;
            EXPECT_LE(Drawn().size(), 4 * (size_t)kMaxArcSteps);
        }
    }
}

// A chord chain whose end lies below its start (by any amount), or whose angles are no numbers, is its
// two end points; one of a huge sweep, or of a radius that is no number, is held at the ceiling of chords.
TEST_F(DrawFunctionsTest, ChordChainsOfNoForwardSweepAreTheirTwoEnds)
{
    const CDPoint centre(10, 5);
    struct Case {
        double r, start, end;
        size_t most;
    };
    const Case cases[] = {
        {20, 1e6, 8.28, 2},
        {20, 1e9, 2, 2},
        {20, 1e308, 2, 2},
        {20, 0, -1e300, 2},
        {20, 1, 1, 2},
        {20, kNaN, 1, 2},
        {20, 0, kNaN, 2},
        {20, 0, kInf, 2},
        {kNaN, 0, 1, (size_t)kMaxArcSteps + 2},
        {20, -1e300, 1e300, (size_t)kMaxArcSteps + 2},
        {1e300, 0, kTwoPi, (size_t)kMaxArcSteps + 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "r " << c.r << " " << c.start << ".." << c.end);
        const std::vector<CDPoint> chain = ChordChain(centre, c.r, c.start, c.end);
        ASSERT_GE(chain.size(), 2u);
        EXPECT_LE(chain.size(), c.most);
    }
    const std::vector<CDPoint> backwards = ChordChain(centre, 20, 3, 1);
    ASSERT_EQ(backwards.size(), 2u);
    EXPECT_NEAR(backwards[0].x, 10 + 20 * std::cos(3.0), 1e-12);
    EXPECT_NEAR(backwards[1].y, 5 + 20 * std::sin(1.0), 1e-12);
}

// An arc of more than one turn (a sweep of many turns, angles out of all measure) is drawn as the one
// turn from its start brought into 0 .. 2pi: the same primitives, and no more chords than a circle has.
TEST_F(DrawFunctionsTest, ArcsOfMoreThanOneTurnAreDrawnAsOneTurn)
{
    StaticGuard<int> showVertex(CStroke::bShowVertex, 0);
    CLineType2 dashed = DashedLineType();
    CLineType2 solid = SolidLineType();
    struct Case {
        double r, start, end;
    };
    // Radii whose turn is no whole number of steps, so that the count of chords below is plain.
    const Case cases[] = {
        {23, -1e300, 1e300},     // the angles of a damaged file
        {23, 0, 1e6},            // many turns
        {23, 1.0, 1.0 + 3 * kTwoPi},
        {23, 1e17, 1e17 + 64},   // angles a step no longer moves
        {5003, -1e300, 1e300},
    };
    // What each way of drawing records for an arc.
    const std::vector<std::function<void(CDPoint*, double, double, double)>> ways = {
        [&](CDPoint* c, double r, double s, double e) { MyArc(&m_dc, &m_view, c, r, s, e); },
        [&](CDPoint* c, double r, double s, double e) { MyArcLType(&m_dc, &m_view, &solid, kDrawNormal, c, r, s, e); },
        [&](CDPoint* c, double r, double s, double e) { MyArcLType(&m_dc, &m_view, &dashed, kDrawNormal, c, r, s, e); },
        [&](CDPoint* c, double r, double s, double e) { MyArcLType(&m_dc, &m_view, &dashed, kDrawRubber, c, r, s, e); },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "r " << c.r << " " << c.start << ".." << c.end);
        const double start = NormalizeAngle(c.start);
        CDPoint centre(10, 5);
        for (size_t way = 0; way < ways.size(); ++way) {
            SCOPED_TRACE(way);
            m_surface.Clear();
            ways[way](&centre, c.r, start, start + kTwoPi);
            const std::vector<RecordedPrimitive> oneTurn = Drawn();
            m_surface.Clear();
            ways[way](&centre, c.r, c.start, c.end);
            ASSERT_FALSE(Drawn().empty());
            ASSERT_EQ(Drawn().size(), oneTurn.size());
            for (size_t i = 0; i < oneTurn.size(); ++i)
                ASSERT_EQ(DescribePrimitive(Drawn()[i]), DescribePrimitive(oneTurn[i])) << i;
        }
        // The plain chords of one turn: one line per step of the polygonal arc.
        m_surface.Clear();
        MyArc(&m_dc, &m_view, &centre, c.r, c.start, c.end);
        EXPECT_EQ(Count(PrimitiveKind::Line), (size_t)std::ceil(kTwoPi / GetArcStep(c.r)));
    }
}

TEST_F(DrawFunctionsTest, FiguresFarBeyondTheDeviceRangeStayInIt)
{
    StaticGuard<int> showVertex(CStroke::bShowVertex, 1);
    CDPoint far(1e30, -1e30), farther(-1e30, 1e30);
    MyRect(&m_dc, &m_view, &far, &far);
    MyRect(&m_dc, &m_view, &farther, &farther);
    MyCircle(&m_dc, &m_view, &far, 1);
    for (unsigned kind = 0; kind < 4; ++kind) {
        Symbol(&m_dc, &m_view, &far, kind);
        Symbol(&m_dc, &m_view, &farther, kind);
    }
    MyVertexMarkDev(&m_dc, &m_view, INT_MAX, INT_MIN);
    ASSERT_FALSE(Drawn().empty());
    const RecordedPrimitive& mark = Drawn().back();
    EXPECT_EQ(mark.rect.right, INT_MAX);
    EXPECT_EQ(mark.rect.top, INT_MIN);
}
