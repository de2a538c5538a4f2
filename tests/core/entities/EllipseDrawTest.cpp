// Tests of the ellipse's drawing on the recording surface: the draw modes with the line type's chain,
// the rubber band, the centre symbol, the fill, and the rotation and mirror previews.
#include "core/entities/Ellipse.h"
#include "core/entities/Vect.h"
#include "core/geometry/Angles.h"
#include "core/geometry/Constants.h"
#include "core/hostlink/HostProtocol.h"
#include "tests/support/DrawFixture.h"
#include "tests/support/StaticGuard.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace {

// Draws small ellipses on the recording surface and compares the recorded device points with
// points computed here from the ellipse equation, so the expected values do not come from the
// entity's own sampling.
class EllipseDrawTest : public DrawFixture {
protected:
    // The axis angle is always 0 and the radii are always 10 and 5, which DevAt and
    // kFullTurnSamples rely on; change them together.
    static std::unique_ptr<CEllipse> Make(double cx, double cy, int type, double start, double end)
    {
        CDPoint centre(cx, cy);
        auto ellipse = std::make_unique<CEllipse>(&centre, 0.0, type, start, end, 10.0, 5.0);
        ellipse->SetProperty(kPropLineType, 0);
        return ellipse;
    }

    // Takes the point at parameter t of an unrotated ellipse at the origin, turns it by the axis
    // angle, then shifts it to the centre. With centre (0, 10), axis kHalfPi and t = 0, (10, 0)
    // turns to (0, 10) and ends at (0, 20). Here t is the ellipse parameter, not the polar angle
    // of the point.
    CPoint DevAt(double cx, double cy, double axis, double t) const
    {
        CDPoint p(10.0 * std::cos(t), 5.0 * std::sin(t));
        const CDPoint origin(0, 0);
        Rotate(p, axis, &origin);
        return Dev(cx + p.x, cy + p.y);
    }
    // All device points of the polylines drawn, in order.
    std::vector<CPoint> ChainPoints() const
    {
        std::vector<CPoint> points;
        // Joining the pieces lets a test check the two ends of the curve however many polylines it
        // was drawn in.
        for (const RecordedPrimitive* p : OfKind(PrimitiveKind::Polyline))
            points.insert(points.end(), p->points.begin(), p->points.end());
        return points;
    }
};

// Inner samples of a full turn of radii 10 and 5: the multiples of pi / 94 below 2pi.
constexpr int kFullTurnSamples = 2 + 187;

} // namespace

TEST_F(EllipseDrawTest, EachModeDrawsTheCurveAndTheCentreSymbolWhenSwitchedOn)
{
    struct Case {
        int mode;
        int symbol;
    };
    const Case cases[] = {{0, 1}, {0, 0}, {1, 1}, {2, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " symbol " << c.symbol);
        StaticGuard<int> symbol(CEllipse::m_bDrawSymbol, c.symbol);
        // Surface and window outlive each case, so earlier primitives and pen queries must go or
        // they would satisfy the checks below.
        m_surface.Clear();
        m_window.queries.clear();
        auto ellipse = Make(5, 5, 0, 0, kTwoPi);
        CDPoint none(0, 0);
        ellipse->Draw(&m_dc, &m_window, c.mode, &none, 1);
        const std::vector<CPoint> chain = ChainPoints();
        ASSERT_GE(chain.size(), 2u);
        EXPECT_EQ(chain.front(), DevAt(5, 5, 0, 0));
        EXPECT_EQ(chain.back(), DevAt(5, 5, 0, kTwoPi));
        // A full turn is 188 steps of pi / 94, giving 187 inner samples plus both ends: 189. Only
        // mode 1 is held to this count.
        if (c.mode == 1) {
            EXPECT_EQ(chain.size(), (size_t)kFullTurnSamples);
        }
        // The pen of the mode was asked for.
        ASSERT_FALSE(m_window.queries.empty());
        // Other queries may be recorded too, so one matching pen request is enough.
        bool penAsked = false;
        for (const auto& q : m_window.queries)
            penAsked |= q.message == WM_CAD_GET_PEN && (int)q.wParam == c.mode;
        EXPECT_TRUE(penAsked);
        // The plus symbol is drawn with lines; the curve never is.
        EXPECT_EQ(!OfKind(PrimitiveKind::Line).empty(), c.symbol == 1);
    }
}

TEST_F(EllipseDrawTest, RubberBandMovesAWholeEllipseButNotAnArcByItsCapturedEnds)
{
    StaticGuard<int> symbol(CEllipse::m_bDrawSymbol, 0);
    CDPoint offset(10, 0);
    // With a last argument of 0 the whole ellipse still follows the offset: its first point goes
    // from (10, 0) to (20, 0).
    auto full = Make(0, 0, 0, 0, kTwoPi);
    full->Draw(&m_dc, &m_window, 1, &offset, 0);
    EXPECT_EQ(ChainPoints().front(), DevAt(10, 0, 0, 0));

    m_surface.Clear();
    auto arc = Make(0, 0, 1, 0.5, 2.0);
    CDPoint end = arc->GetEnd();
    CDPoint start = arc->GetStart();
    // With both ends captured, the same call leaves the arc where it is.
    arc->SetPointCapture(&end);
    arc->SetPointCapture(&start);
    arc->Draw(&m_dc, &m_window, 1, &offset, 0);
    const std::vector<CPoint> chain = ChainPoints();
    ASSERT_GE(chain.size(), 2u);
    EXPECT_EQ(chain.front(), DevAt(0, 0, 0, 0.5));
    EXPECT_EQ(chain.back(), DevAt(0, 0, 0, 2.0));

    m_surface.Clear();
    // A last argument of 1 moves the arc by the offset even though its ends are still captured.
    arc->Draw(&m_dc, &m_window, 1, &offset, 1);
    EXPECT_EQ(ChainPoints().front(), DevAt(10, 0, 0, 0.5));
}

TEST_F(EllipseDrawTest, FillOnlyAFullEllipseWithAColour)
{
    // Selected first so that each case can check that Fill puts the caller's pen and brush back.
    SelectCallersPenAndBrush();
    struct Case {
        int type;
        bool colour;
        size_t polygons;
    };
    const Case cases[] = {{0, true, 1}, {0, false, 0}, {1, true, 0}};
    for (const Case& c : cases) {
        m_surface.Clear();
        auto ellipse = Make(0, 0, c.type, c.type ? 1.0 : 0.0, c.type ? 2.0 : kTwoPi);
        if (c.colour)
            ellipse->SetFillColor(RGB(0, 128, 255));
        ellipse->Fill(&m_dc, &m_window);
        // Counts primitives of every kind, so a stray outline would fail as well.
        ASSERT_EQ(m_surface.Primitives().size(), c.polygons);
        if (c.polygons) {
            const RecordedPrimitive& polygon = m_surface.Primitives()[0];
            EXPECT_EQ(polygon.kind, PrimitiveKind::Polygon);
            EXPECT_EQ(polygon.points.size(), (size_t)kFullTurnSamples);
            EXPECT_EQ(polygon.state.brush.color, RGB(0, 128, 255));
            EXPECT_TRUE(polygon.state.pen.IsNull());
        }
        EXPECT_EQ(m_dc.GetCurrentPen(), &m_callerPen);
        EXPECT_EQ(m_dc.GetCurrentBrush(), &m_callerBrush);
    }
}

TEST_F(EllipseDrawTest, RotationAndMirrorPreviews)
{
    auto arc = Make(10, 0, 1, 0.5, 2.0);
    CDPoint about(0, 0);
    // A quarter turn about the origin carries the centre from (10, 0) to (0, 10) and adds kHalfPi
    // to the axis, while the parameters stay 0.5 to 2.0.
    arc->DrawRot(&m_dc, &m_window, &about, kHalfPi, 0);
    std::vector<CPoint> chain = ChainPoints();
    ASSERT_GE(chain.size(), 2u);
    EXPECT_EQ(chain.front(), DevAt(0, 10, kHalfPi, 0.5));
    EXPECT_EQ(chain.back(), DevAt(0, 10, kHalfPi, 2.0));

    m_surface.Clear();
    // Mirroring in the x axis negates y, hence the parameter: 0.5 to 2.0 becomes -2.0 to -0.5 once
    // the ends are swapped to keep it increasing. The centre lies on the mirror line and stays
    // put.
    CVect xAxis(0, 0, 1, 0);
    arc->DrawMirror(&m_dc, &m_window, &xAxis, 0);
    chain = ChainPoints();
    ASSERT_GE(chain.size(), 2u);
    // The mirror image of the end point starts the mirrored arc.
    EXPECT_EQ(chain.front(), DevAt(10, 0, 0, -2.0));
    EXPECT_EQ(chain.back(), DevAt(10, 0, 0, -0.5));
    // The entity itself did not move.
    EXPECT_EQ(arc->GetOri().x, 10.0);
}

TEST_F(EllipseDrawTest, NothingWithoutATransform)
{
    m_window.viewInfo = nullptr;
    auto ellipse = Make(0, 0, 0, 0, kTwoPi);
    CDPoint none(0, 0);
    ellipse->Draw(&m_dc, &m_window, 0, &none, 1);
    ellipse->Fill(&m_dc, &m_window);
    ellipse->DrawRot(&m_dc, &m_window, &none, 1.0, 0);
    EXPECT_TRUE(m_surface.Primitives().empty());
}
