// Tests of the mark's drawing on the recording surface: the shape of each type, the filled arrow and
// circles with the caller's brush, the hollow circle with its brush put back, the offset of a drag and
// a view without a transform.
#include "core/draw/DrawModes.h"
#include "core/entities/MarkPoint.h"
#include "core/geometry/Constants.h"
#include "tests/support/DrawFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace {

// The angle between the direction and each side of the arrow. The tests leave m_halfAngle alone,
// so this has to match the value a new mark starts with.
constexpr double kHalf = 0.1570796327;

// The point reached from (x, y) by going length along angle, in radians. A negative length goes
// the opposite way, which the arrow test uses for its second side point.
CDPoint At(double x, double y, double length, double angle)
{
    return CDPoint(x + length * std::cos(angle), y + length * std::sin(angle));
}

class MarkPointDrawTest : public DrawFixture {
protected:
    // The device segments drawn, as pairs of points.
    std::vector<std::pair<CPoint, CPoint>> Segments() const
    {
        // The segments keep the order and direction in which they were drawn, so comparing them
        // with an expected list checks both.
        std::vector<std::pair<CPoint, CPoint>> segments;
        for (const RecordedPrimitive* p : OfKind(PrimitiveKind::Line))
            segments.emplace_back(p->points[0], p->points[1]);
        return segments;
    }
    // The recorded box of an ellipse with its corners put in order.
    static CRect Ordered(const RECT& r)
    {
        // The recorded corners may come in either order on each axis. Sorting them gives a box
        // that can be compared with the one from Box.
        return CRect(std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right),
                     std::max(r.top, r.bottom));
    }
    CRect Box(double cx, double cy, double r) const
    {
        // Paper y grows upward and device y downward, so the top left device corner comes from cy
        // + r.
        return CRect(Dev(cx - r, cy + r), Dev(cx + r, cy - r));
    }
};

} // namespace

TEST_F(MarkPointDrawTest, EachArrowTypeDrawsItsSegments)
{
    // The length 3.1 is not set on the marks, so it stands for the length a new mark starts with.
    const double x = 10, y = 5, d = 0.5, L = 3.1;
    const CPoint p = Dev(x, y);
    const CPoint plus = Dev(At(x, y, L, d + kHalf));
    const CPoint minus = Dev(At(x, y, L, d - kHalf));
    // The side points lie square to the direction, at L * sin(kHalf) from the position. That is
    // exactly how far plus and minus are off the axis, so the segments of types 4 and -4 run
    // parallel to the direction.
    const CPoint sidePlus = Dev(At(x, y, L * std::sin(kHalf), d + kHalfPi));
    const CPoint sideMinus = Dev(At(x, y, -L * std::sin(kHalf), d + kHalfPi));
    struct Case {
        int type;
        std::vector<std::pair<CPoint, CPoint>> segments;
    };
    // The sign picks the side: 3 and 4 use plus, -3 and -4 use minus. The two angles of type 5 are
    // half a turn apart, so its stroke passes through the position and is 2 * L long. Types
    // without a shape, such as 0 and -7, draw nothing.
    const Case cases[] = {
        {1, {{p, plus}, {p, minus}}},
        {3, {{p, plus}}},
        {-3, {{p, minus}}},
        {4, {{sidePlus, plus}}},
        {-4, {{sideMinus, minus}}},
        {5, {{Dev(At(x, y, L, d + 0.7853981635)), Dev(At(x, y, L, d + 3.9269908175))}}},
        {0, {}},
        {-7, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        m_surface.Clear();
        CMarkPoint mark(c.type, x, y, d);
        mark.SetProperty(kPropLineType, 0);
        CDPoint none(0, 0);
        mark.Draw(&m_dc, &m_window, kDrawNormal, &none, 1);
        EXPECT_EQ(Segments(), c.segments);
        // Segments sees lines alone; counting all primitives shows that no polygon or ellipse was
        // drawn as well.
        EXPECT_EQ(m_surface.Primitives().size(), c.segments.size());
    }
}

TEST_F(MarkPointDrawTest, TheCrossIsDiagonalWhateverTheDirection)
{
    for (const double direction : {0.0, 1.0, 4.0}) {
        SCOPED_TRACE(direction);
        m_surface.Clear();
        CMarkPoint mark(8, 0, 0, direction);
        mark.m_length = 10.0;
        CDPoint none(0, 0);
        mark.Draw(&m_dc, &m_window, kDrawNormal, &none, 1);
        // The direction does not appear in these angles, in contrast to type 5 above, which adds
        // it. The second stroke is the first turned by a quarter.
        const std::vector<std::pair<CPoint, CPoint>> expected = {
            {Dev(At(0, 0, 10, 0.7853981635)), Dev(At(0, 0, 10, 3.9269908175))},
            {Dev(At(0, 0, 10, 0.7853981635 + kHalfPi)), Dev(At(0, 0, 10, 3.9269908175 + kHalfPi))},
        };
        EXPECT_EQ(Segments(), expected);
    }
}

TEST_F(MarkPointDrawTest, FilledShapesTakeTheCallersBrushAndTheHollowCirclePutsItBack)
{
    // The brush has to be selected before drawing, since its colour is what the filled shapes are
    // checked for.
    SelectCallersPenAndBrush();
    CDPoint none(0, 0);

    CMarkPoint arrow(2, 10, 5, 0.5);
    arrow.Draw(&m_dc, &m_window, kDrawNormal, &none, 1);
    const auto polygons = OfKind(PrimitiveKind::Polygon);
    ASSERT_EQ(polygons.size(), 1u);
    // The polygon starts at the mark's position, the tip, and goes on to the plus side and then
    // the minus side. The loop compares the points in this order.
    const std::vector<POINT> triangle = {Dev(10, 5), Dev(At(10, 5, 3.1, 0.5 + kHalf)),
                                         Dev(At(10, 5, 3.1, 0.5 - kHalf))};
    ASSERT_EQ(polygons[0]->points.size(), 3u);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(CPoint(polygons[0]->points[i]), CPoint(triangle[i]));
    EXPECT_EQ(polygons[0]->state.brush.color, RGB(8, 8, 8));

    m_surface.Clear();
    // The hollow circle is drawn first on purpose. It needs a null brush, and if it left that
    // selected, the filled circle after it would come out empty too.
    CMarkPoint hollow(6, 10, 5, 0);
    hollow.m_length = 4.0;
    hollow.Draw(&m_dc, &m_window, kDrawNormal, &none, 1);
    CMarkPoint filled(7, -10, 5, 0);
    filled.m_length = 2.0;
    filled.Draw(&m_dc, &m_window, kDrawNormal, &none, 1);
    const auto ellipses = OfKind(PrimitiveKind::Ellipse);
    ASSERT_EQ(ellipses.size(), 2u);
    EXPECT_EQ(Ordered(ellipses[0]->rect), Box(10, 5, 4.0));
    EXPECT_TRUE(ellipses[0]->state.brush.IsNull());
    EXPECT_EQ(Ordered(ellipses[1]->rect), Box(-10, 5, 2.0));
    EXPECT_FALSE(ellipses[1]->state.brush.IsNull());
    EXPECT_EQ(ellipses[1]->state.brush.color, RGB(8, 8, 8));
}

TEST_F(MarkPointDrawTest, TheOffsetMovesTheMarkWithAllOrWhenItsPositionIsCaptured)
{
    struct Case {
        int all;
        int flag;
        bool moved;
    };
    // Either condition is enough for the offset to apply. With neither, the mark is still drawn,
    // but at its own place.
    const Case cases[] = {{1, 0, true}, {0, 1, true}, {0, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "all " << c.all << " flag " << c.flag);
        m_surface.Clear();
        CMarkPoint mark(3, 10, 5, 0);
        mark.m_position.SetFlag(c.flag);
        CDPoint offset(2, -3);
        mark.Draw(&m_dc, &m_window, kDrawRubber, &offset, c.all);
        const auto segments = Segments();
        ASSERT_EQ(segments.size(), 1u);
        // The segment of type 3 starts at the position, so its first end shows the shift directly:
        // (10, 5) plus (2, -3) is (12, 2).
        EXPECT_EQ(segments[0].first, c.moved ? Dev(12, 2) : Dev(10, 5));
        // The mark itself stays where it is.
        EXPECT_EQ(mark.m_position, CDPoint(10, 5));
    }
}

TEST_F(MarkPointDrawTest, NothingIsDrawnWithoutAView)
{
    CMarkPoint mark(1, 10, 5, 0);
    CDPoint none(0, 0);
    // A missing window and a missing device context are tried separately; each alone is enough to
    // make Draw return without output.
    mark.Draw(&m_dc, nullptr, kDrawNormal, &none, 1);
    mark.Draw(nullptr, &m_window, kDrawNormal, &none, 1);
    EXPECT_TRUE(m_surface.Primitives().empty());
}
