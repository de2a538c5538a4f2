// Tests of the point mark drawing on the recording surface: the primitives of each type, the pen of the
// draw mode, the displaced drag position, and the rotation and mirror previews.
#include "core/draw/DrawModes.h"
#include "core/entities/PointMark.h"
#include "core/entities/Vect.h"
#include "core/geometry/Constants.h"
#include "tests/support/DrawFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace {

// Draws marks on a recording surface and compares the recorded lines and ellipses with device
// points computed by Dev. Each Draw adds to the same record, so a test that draws several cases
// clears m_surface between them, or the earlier primitives would be counted again. Make supplies a
// mark of known size, and positions are compared to within a pixel because converting millimetres
// to device units rounds.
class PointMarkDrawTest : public DrawFixture {
protected:
    // A mark of size 2.0 (half size 2.5 mm, 5 pixels) at paper (10, 20).
    static std::unique_ptr<CPointMark> Make(int type, double x = 10.0, double y = 20.0)
    {
        auto mark = std::make_unique<CPointMark>(0, 0, 100, 0);
        mark->SetMarkType(type);
        mark->SetMarkSize10(20);
        mark->SetPosition(CDPoint(x, y));
        return mark;
    }
    // The device centre of the ellipses drawn.
    std::vector<CPoint> EllipseCentres() const
    {
        std::vector<CPoint> centres;
        // Halving the integer sums can drop half a pixel, which the tolerance of ExpectNearPoint
        // takes up.
        for (const RecordedPrimitive* e : OfKind(PrimitiveKind::Ellipse))
            centres.emplace_back((e->rect.left + e->rect.right) / 2, (e->rect.top + e->rect.bottom) / 2);
        return centres;
    }
    static void ExpectNearPoint(const POINT& got, const CPoint& want)
    {
        EXPECT_LE(std::abs(got.x - want.x), 1);
        EXPECT_LE(std::abs(got.y - want.y), 1);
    }
};

} // namespace

TEST_F(PointMarkDrawTest, EachTypeDrawsItsPrimitives)
{
    struct Case {
        int type;
        size_t lines;
        size_t ellipses;
        int ellipseWidth;   // device width of the (first) ellipse
    };
    // Type 2 is a circle of the full size, 2 x 5 = 10 pixels wide, while types 5 and 6 put a dot
    // of 2 pixels inside their outline. Types 0 and 8 lie outside the known range and draw
    // nothing.
    const Case cases[] = {
        {1, 4, 0, 0}, {2, 0, 1, 10}, {3, 0, 1, 4}, {4, 2, 0, 0},
        {5, 4, 1, 2}, {6, 3, 1, 2}, {7, 2, 0, 0}, {0, 0, 0, 0}, {8, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        m_surface.Clear();
        auto mark = Make(c.type);
        mark->Draw(&m_dc, &m_window, kDrawNormal, nullptr, 0);
        const auto lines = OfKind(PrimitiveKind::Line);
        EXPECT_EQ(lines.size(), c.lines);
        EXPECT_EQ(OfKind(PrimitiveKind::Ellipse).size(), c.ellipses);
        // The total must match as well, so a primitive of another kind cannot slip in unnoticed.
        EXPECT_EQ(m_surface.Primitives().size(), c.lines + c.ellipses);
        if (c.ellipses) {
            const RECT& r = OfKind(PrimitiveKind::Ellipse)[0]->rect;
            EXPECT_EQ(r.right - r.left, c.ellipseWidth);
            EXPECT_EQ(r.bottom - r.top, c.ellipseWidth);
            ExpectNearPoint(EllipseCentres()[0], Dev(10, 20));
        }
    }
}

TEST_F(PointMarkDrawTest, PlusAndSquareLandOnTheirDevicePoints)
{
    auto plus = Make(4);
    plus->Draw(&m_dc, &m_window, kDrawNormal, nullptr, 0);
    auto lines = OfKind(PrimitiveKind::Line);
    ASSERT_EQ(lines.size(), 2u);
    // The half size of 2.5 gives arms from 10 - 2.5 = 7.5 to 12.5 in x and from 17.5 to 22.5 in y,
    // the horizontal arm first.
    ExpectNearPoint(lines[0]->points[0], Dev(7.5, 20));
    ExpectNearPoint(lines[0]->points[1], Dev(12.5, 20));
    ExpectNearPoint(lines[1]->points[0], Dev(10, 17.5));
    ExpectNearPoint(lines[1]->points[1], Dev(10, 22.5));

    // The square's sides: bottom, right, top, left.
    m_surface.Clear();
    Make(5)->Draw(&m_dc, &m_window, kDrawNormal, nullptr, 0);
    lines = OfKind(PrimitiveKind::Line);
    ASSERT_EQ(lines.size(), 4u);
    // The first corner is repeated at the end, so side i runs from corners[i] to corners[i + 1]
    // without wrapping the index.
    const CPoint corners[5] = {Dev(7.5, 17.5), Dev(12.5, 17.5), Dev(12.5, 22.5), Dev(7.5, 22.5), Dev(7.5, 17.5)};
    for (size_t i = 0; i < 4; ++i) {
        ExpectNearPoint(lines[i]->points[0], corners[i]);
        ExpectNearPoint(lines[i]->points[1], corners[i + 1]);
    }
}

TEST_F(PointMarkDrawTest, DrawPlacesTheMarkAndTakesTheModesPen)
{
    struct Case {
        int mode;
        INT_PTR flag;
        int all;
        CDPoint at;
    };
    // The rubber rows add the offset, (10 + 1, 20 - 2) = (11, 18), when either the position's flag
    // or all is set. This is the opposite sign to CPointMark::Offset, which subtracts its
    // displacement.
    const Case cases[] = {
        {kDrawNormal, 0, 0, {10, 20}},
        {kDrawRubber, 1, 0, {11, 18}},
        {kDrawRubber, 0, 1, {11, 18}},
        {kDrawHilight, 0, 0, {10, 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " flag " << c.flag << " all " << c.all);
        m_surface.Clear();
        auto mark = Make(3);
        // Replaces the position set by Make, because the flag that selects a mark for dragging
        // travels inside the point.
        mark->SetPosition(CDPoint(10, 20, c.flag));
        CDPoint offset(1, -2);
        mark->Draw(&m_dc, &m_window, c.mode, &offset, c.all);
        ASSERT_EQ(EllipseCentres().size(), 1u);
        ExpectNearPoint(EllipseCentres()[0], Dev(c.at));
        EXPECT_EQ(OfKind(PrimitiveKind::Ellipse)[0]->state.pen.color, PreviewPenColour(c.mode, 0));
    }
}

TEST_F(PointMarkDrawTest, PreviewsDrawAtTheMovedPositionAndNothingWithoutAView)
{
    // A quarter turn about the origin takes (2, 0) to (0, 2), and mirroring (2, 3) in the x axis
    // gives (2, -3). Both previews stay on the surface, recorded in the order of the calls.
    auto mark = Make(3, 2.0, 0.0);
    CDPoint centre(0, 0);
    mark->DrawRot(&m_dc, &m_window, &centre, kHalfPi, 0);
    CVect axis(0, 0, 1, 0);
    auto mirrored = Make(3, 2.0, 3.0);
    mirrored->DrawMirror(&m_dc, &m_window, &axis, 0);
    const auto centres = EllipseCentres();
    ASSERT_EQ(centres.size(), 2u);
    ExpectNearPoint(centres[0], Dev(0, 2));
    ExpectNearPoint(centres[1], Dev(2, -3));
    // The previews take no draw mode, yet they must use the pen of the rubber mode.
    for (const RecordedPrimitive* e : OfKind(PrimitiveKind::Ellipse))
        EXPECT_EQ(e->state.pen.color, PreviewPenColour(kDrawRubber, 0));

    // Without this the two preview ellipses would still be on the record and the check for an
    // empty surface would fail.
    m_surface.Clear();
    mark->Draw(&m_dc, nullptr, kDrawNormal, nullptr, 0);
    mark->Draw(nullptr, &m_window, kDrawNormal, nullptr, 0);
    EXPECT_TRUE(m_surface.Primitives().empty());
}
