// Tests of the drawing of open and closed splines on the recording surface: the rubber band, the line
// type's chain, vertex marks, rotation and mirror previews, and the closed spline's fill.
#include "core/entities/ClosedSpline.h"
#include "core/entities/Spline.h"
#include "core/entities/Vect.h"
#include "core/geometry/Constants.h"
#include "core/hostlink/HostProtocol.h"
#include "tests/support/DrawFixture.h"
#include "tests/support/SplineCache.h"
#include "tests/support/StaticGuard.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using spline_cache::kK;

// The preview window hands out one pen for every mode and line type.
class SplineDrawTest : public DrawFixture {
protected:
    // The lambda ignores both of its arguments, so RGB(1, 2, 3) in a recording shows that the pen
    // came from the window. The base set-up runs first, because the pen colour is put on top of
    // what it leaves.
    void SetUp() override
    {
        DrawFixture::SetUp();
        m_window.penColour = [](int, int) { return RGB(1, 2, 3); };
    }

    // Each point goes in as its own heap copy, so the vector passed in stays untouched and kTen
    // can serve several tests. No cache is built here: a test that needs one has to draw with an
    // offset or rebuild on purpose.
    template <class T>
    static std::unique_ptr<T> Make(const std::vector<CDPoint>& points)
    {
        auto spline = std::make_unique<T>();
        spline->SetProperty(kPropLineType, 0);
        spline->SetProperty(kPropLayer, 0);
        for (const CDPoint& p : points)
            spline->AddPt(new CDPoint(p));
        return spline;
    }

    // Every device point of the lines and polylines drawn, in order, joined end to start.
    std::vector<CPoint> Path() const
    {
        std::vector<CPoint> path;
        for (const RecordedPrimitive& p : m_surface.Primitives()) {
            if (p.kind != PrimitiveKind::Line && p.kind != PrimitiveKind::Polyline)
                continue;
            // The first point of a primitive is left out when the path already ends there; later
            // points go in even if they repeat. A line (0, 0)-(5, 5) followed by (5, 5)-(9, 0)
            // thus gives three points, while a primitive starting elsewhere adds its start, so a
            // gap shows up as an extra point.
            for (size_t i = 0; i < p.points.size(); ++i) {
                const CPoint at(p.points[i]);
                if (path.empty() || i > 0 || path.back() != at)
                    path.push_back(at);
            }
        }
        return path;
    }
};

// No two neighbours coincide, so all ten points count as fit points; at 902 cache points for each
// the curve has 9020.
const std::vector<CDPoint> kTen = {CDPoint(0, 0),  CDPoint(10, 20), CDPoint(20, 0),  CDPoint(30, 20),
                                   CDPoint(40, 0), CDPoint(50, 20), CDPoint(60, 0),  CDPoint(70, 20),
                                   CDPoint(80, 0), CDPoint(90, 20)};

} // namespace

// The polyline must hold all 9020 cache points, including neighbours that may fall on the same
// device point. The offset is given but zero, so the ends still lie on the first and last fit
// points.
TEST_F(SplineDrawTest, RubberBandIsOnePolylineOfTheWholeCache)
{
    auto spline = Make<CSpline>(kTen);
    CDPoint offset(0, 0);
    spline->Draw(&m_dc, &m_window, kDrawRubber, &offset, 1);
    const auto polylines = OfKind(PrimitiveKind::Polyline);
    ASSERT_EQ(polylines.size(), 1u);
    ASSERT_EQ(polylines[0]->points.size(), 9020u);
    EXPECT_EQ(CPoint(polylines[0]->points.front()), Dev(kTen.front()));
    EXPECT_EQ(CPoint(polylines[0]->points.back()), Dev(kTen.back()));
    EXPECT_EQ(polylines[0]->state.pen.color, RGB(1, 2, 3));
}

TEST_F(SplineDrawTest, NormalDrawingGoesThroughTheLineTypeAndMarksVertices)
{
    // bShowVertex is a static shared by all strokes, so it is guarded before the loop changes it.
    StaticGuard<int> marks(CStroke::bShowVertex);
    for (int show : {0, 1}) {
        SCOPED_TRACE(show);
        m_surface.Clear();
        CStroke::bShowVertex = show;
        auto spline = Make<CSpline>({CDPoint(0, 0), CDPoint(10, 10), CDPoint(20, 0), CDPoint(20, 0)});
        spline->Draw(&m_dc, &m_window, kDrawNormal, nullptr, 1);
        // The repeated last point is no part of the curve: 3 fit points, 3 K cache points.
        const std::vector<CPoint> path = Path();
        ASSERT_GE(path.size(), 2u);
        EXPECT_EQ(path.front(), Dev(CDPoint(0, 0)));
        EXPECT_EQ(path.back(), Dev(CDPoint(20, 0)));
        // Drawing at rest keeps no cache.
        EXPECT_EQ(spline->GetLocusSize(), 0);
        // What is neither a line nor a polyline counts as a mark. Path() skips the same
        // primitives, so the marks do not disturb the checks of the curve's ends.
        const size_t others = m_surface.Primitives().size() - OfKind(PrimitiveKind::Polyline).size() -
                              OfKind(PrimitiveKind::Line).size();
        // Vertex marks only when they are switched on.
        EXPECT_EQ(others > 0, show == 1);
    }
}

// The surface is not cleared between the draws, since none of them may record anything. Both the
// rubber band and normal drawing have to give up before they build a cache, which the sizes of 0
// confirm.
TEST_F(SplineDrawTest, NothingWithoutTwoDistinctFitPointsOrWithoutAView)
{
    auto dot = Make<CSpline>({CDPoint(3, 3), CDPoint(3, 3)});
    dot->Draw(&m_dc, &m_window, kDrawRubber, nullptr, 1);
    dot->Draw(&m_dc, &m_window, kDrawNormal, nullptr, 1);
    EXPECT_TRUE(m_surface.Primitives().empty());
    EXPECT_EQ(dot->GetLocusSize(), 0);

    auto curve = Make<CSpline>(kTen);
    // kTen draws a full curve in the other tests, so the missing view information is the only
    // reason for nothing to appear here.
    m_window.viewInfo = nullptr;
    curve->Draw(&m_dc, &m_window, kDrawRubber, nullptr, 1);
    curve->Draw(&m_dc, &m_window, kDrawNormal, nullptr, 1);
    EXPECT_TRUE(m_surface.Primitives().empty());
    EXPECT_EQ(curve->GetLocusSize(), 0);
}

TEST_F(SplineDrawTest, RotationAndMirrorPreviews)
{
    struct Case {
        const char* name;
        std::vector<CDPoint> points;
        // An upper limit for the path. With the lower limit of 2 checked below, two fit points
        // must give exactly a start and an end, not the 2 * kK points of their cache; three fit
        // points may use up to 3 * kK.
        size_t pathPoints;
    };
    const Case cases[] = {
        {"two fit points", {CDPoint(0, 0), CDPoint(10, 0)}, 2},
        {"three fit points", {CDPoint(0, 0), CDPoint(10, 10), CDPoint(20, 0)}, 3 * kK},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto spline = Make<CSpline>(c.points);
        CDPoint centre(0, 0);
        m_surface.Clear();
        spline->DrawRot(&m_dc, &m_window, &centre, kHalfPi, 0);
        std::vector<CPoint> path = Path();
        ASSERT_GE(path.size(), 2u);
        EXPECT_LE(path.size(), c.pathPoints);
        // A quarter turn takes the last point (x, 0) to (0, x).
        const CPoint want = Dev(CDPoint(0, c.points.back().x));
        // One device unit of slack is left, because the turned coordinates come out of
        // floating-point sines and cosines and may round to the neighbouring unit.
        EXPECT_NEAR(path.back().x, want.x, 1);
        EXPECT_NEAR(path.back().y, want.y, 1);

        // The axis is the horizontal line y = 5, given by two of its points. Mirroring takes y to
        // 10 - y and leaves x alone, so (0, 0) goes to (0, 10) and (20, 0) to (20, 10), though the
        // axis vector itself ends at x = 1.
        CVect axis(0, 5, 1, 5);
        m_surface.Clear();
        spline->DrawMirror(&m_dc, &m_window, &axis, 0);
        path = Path();
        ASSERT_GE(path.size(), 2u);
        EXPECT_EQ(path.front(), Dev(CDPoint(0, 10)));
        EXPECT_EQ(path.back(), Dev(CDPoint(c.points.back().x, 10)));
        // The preview must mirror only what it draws: the stored fit point still has y = 0 and not
        // 10.
        EXPECT_EQ(spline->GetPt(0)->y, 0.0);
    }
}

// The closed spline is made from three open points and adds the first one again at its end, so the
// path has to come back to (0, 0). Without an offset the drawing counts as at rest and leaves no
// cache.
TEST_F(SplineDrawTest, ClosedRubberBandEndsWhereItStarts)
{
    auto open = Make<CSpline>({CDPoint(0, 0), CDPoint(20, 0), CDPoint(10, 15)});
    CClosedSpline closed(open.get());
    closed.Draw(&m_dc, &m_window, kDrawRubber, nullptr, 1);
    const std::vector<CPoint> path = Path();
    ASSERT_GE(path.size(), 3u);
    EXPECT_EQ(path.front(), Dev(CDPoint(0, 0)));
    EXPECT_EQ(path.back(), Dev(CDPoint(0, 0)));
    EXPECT_EQ(closed.GetLocusSize(), 0);
}

TEST_F(SplineDrawTest, DrawingAndMeasuringAtRestKeepNoCacheAndUseItsPoints)
{
    for (bool closed : {false, true}) {
        SCOPED_TRACE(closed ? "closed" : "open");
        auto open = Make<CSpline>(kTen);
        // The closed spline is built from the open one, which stays alive in its own pointer; in
        // the open case that pointer is moved and must not be used afterwards.
        std::unique_ptr<CSpline> spline = closed ? std::make_unique<CClosedSpline>(open.get()) : std::move(open);
        // Measured before anything builds a cache, so that the box can be compared below with one
        // grown from the cache points. The comparison is exact: both ways must give the same
        // doubles.
        const CVect box = spline->GetMinMax();
        m_surface.Clear();
        spline->Draw(&m_dc, &m_window, kDrawRubber, nullptr, 1);
        spline->Draw(&m_dc, &m_window, kDrawNormal, nullptr, 1);
        const std::vector<CPoint> drawn = Path();
        EXPECT_EQ(spline->GetLocusSize(), 0);

        // The same box and the same drawing as from the cache built on purpose.
        spline_cache::Rebuild(*spline);
        // Closing adds the first point again, so the closed curve has 11 fit points where the open
        // one has 10.
        ASSERT_EQ(spline->GetLocusSize(), (closed ? 11 : 10) * kK);
        CVect cacheBox = EmptyBox();
        for (int r = 0; r < spline->GetLocusSize(); ++r)
            GrowBox(cacheBox, *spline->GetLocus(r));
        EXPECT_EQ(box.start.x, cacheBox.start.x);
        EXPECT_EQ(box.start.y, cacheBox.start.y);
        EXPECT_EQ(box.end.x, cacheBox.end.x);
        EXPECT_EQ(box.end.y, cacheBox.end.y);
        m_surface.Clear();
        spline->Draw(&m_dc, &m_window, kDrawRubber, nullptr, 1);
        spline->Draw(&m_dc, &m_window, kDrawNormal, nullptr, 1);
        EXPECT_EQ(Path(), drawn);
    }
}

TEST_F(SplineDrawTest, AKeptCacheFollowsTheLastDrawingAndAPreviewKeepsOne)
{
    // A preview displaced by an offset keeps its curve, as picking during a drag expects.
    auto spline = Make<CSpline>(kTen);
    // Draw adds the offset to the curve: the first fit point at x = 0 gives a first cache point at
    // x = 5.
    CDPoint offset(5, 0);
    spline->Draw(&m_dc, &m_window, kDrawRubber, &offset, 1);
    ASSERT_EQ(spline->GetLocusSize(), 10 * kK);
    EXPECT_EQ(spline->GetLocus(0)->x, 5.0);
    // Drawn at rest again, the kept cache is at rest too.
    spline->Draw(&m_dc, &m_window, kDrawNormal, nullptr, 1);
    EXPECT_EQ(spline->GetLocus(0)->x, 0.0);
    spline->Draw(&m_dc, &m_window, kDrawRubber, &offset, 1);
    // The cache is displaced again at this moment, yet measuring must answer for the spline at
    // rest. A fresh spline of the same points gives the expected value, and the kept cache is back
    // at x = 0 afterwards.
    EXPECT_EQ(spline->GetMinMax().start.x, Make<CSpline>(kTen)->GetMinMax().start.x);
    EXPECT_EQ(spline->GetLocus(0)->x, 0.0);
}

TEST_F(SplineDrawTest, ClosedFillIsOnePolygonWithoutOutline)
{
    // The pen and brush selected here are RGB(9, 9, 9) and RGB(8, 8, 8). The rectangle drawn after
    // each fill serves as a probe: its recorded state tells which pen and brush Fill left
    // selected, also when it drew nothing.
    SelectCallersPenAndBrush();
    struct Case {
        const char* name;
        std::vector<CDPoint> points;   // the open spline the closed one is made from
        bool colour;
        size_t polygons;
    };
    const Case cases[] = {
        {"three points with a colour", {CDPoint(0, 0), CDPoint(20, 0), CDPoint(10, 15)}, true, 1},
        {"without a colour", {CDPoint(0, 0), CDPoint(20, 0), CDPoint(10, 15)}, false, 0},
        {"one point and its closing point", {CDPoint(5, 5)}, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_surface.Clear();
        auto open = Make<CSpline>(c.points);
        CClosedSpline closed(open.get());
        if (c.colour)
            closed.SetFillColor(RGB(0, 128, 255));
        closed.Fill(&m_dc, &m_window);
        const auto polygons = OfKind(PrimitiveKind::Polygon);
        ASSERT_EQ(polygons.size(), c.polygons);
        // The polygon must be the only primitive, so an outline drawn separately would fail here.
        EXPECT_EQ(m_surface.Primitives().size(), c.polygons);
        if (c.polygons) {
            // Three points and the closing one make four fit points, each with kK cache points.
            EXPECT_EQ(polygons[0]->points.size(), (size_t)(4 * kK));
            EXPECT_EQ(polygons[0]->state.brush.color, RGB(0, 128, 255));
            EXPECT_TRUE(polygons[0]->state.pen.IsNull());
        }
        // The caller's pen and brush are back.
        m_surface.Clear();
        m_dc.Rectangle(0, 0, 5, 5);
        ASSERT_EQ(m_surface.Primitives().size(), 1u);
        EXPECT_EQ(m_surface.Primitives()[0].state.pen.color, RGB(9, 9, 9));
        EXPECT_EQ(m_surface.Primitives()[0].state.brush.color, RGB(8, 8, 8));
    }
}
