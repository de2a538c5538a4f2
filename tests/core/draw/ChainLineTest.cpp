// Dashed drawing of point chains: the exact dash pieces along straight and bent chains, skipped
// repeated points, patterns that draw nothing, and the pen of closed figures.
#include "core/geometry/Constants.h"
#include "core/geometry/DPoint.h"
#include "core/geometry/ViewInfo.h"
#include "core/linetypes/LineType2.h"
#include "platform/gdi/Dc.h"
#include "platform/gdi/RecordingSurface.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace {

using Piece = std::vector<std::pair<int, int>>;

class ChainLineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dc.CreateSurfaceDC(&m_surface));
        // Device units of 0.1 mm, y upwards: paper (x, y) lands on (10x, 10y).
        m_view.SetDcType(kDcTenthMmYUp);
    }

    // Draws the chain with a line type of the given pattern; the points are the test's.
    void Draw(CLineType2& type, const std::vector<CDPoint>& chain)
    {
        m_points.clear();
        CPtrArray array;
        for (const CDPoint& point : chain) {
            m_points.push_back(std::make_unique<CDPoint>(point));
            array.Add(m_points.back().get());
        }
        type._DrawChainLine(&array, &m_dc, &m_view);
    }

    static CLineType2 Pattern(std::vector<double> segments)
    {
        CLineType2 type("", 0, 1, RGB(255, 0, 0), RGB(128, 0, 0), 0);
        type.m_segCount = (int)segments.size();
        for (size_t i = 0; i < segments.size() && i < kMaxSegments; ++i)
            type.m_segments[i] = segments[i];
        return type;
    }

    std::vector<Piece> Pieces() const
    {
        std::vector<Piece> pieces;
        for (const RecordedPrimitive& primitive : m_surface.Primitives()) {
            EXPECT_EQ(primitive.kind, PrimitiveKind::Polyline);
            Piece piece;
            for (const POINT& point : primitive.points)
                piece.emplace_back(point.x, point.y);
            pieces.push_back(piece);
        }
        return pieces;
    }

    CRecordingSurface m_surface;
    CDC m_dc;
    CViewInfo m_view;
    std::vector<std::unique_ptr<CDPoint>> m_points;
};

TEST_F(ChainLineTest, StraightEdgeStartsInTheMiddleOfTheFirstDash)
{
    CLineType2 dashed("", kStyleDashed, 1, RGB(0, 0, 0), RGB(255, 255, 255), 0);
    Draw(dashed, {{0, 0}, {30, 0}});
    const std::vector<Piece> expected = {
        {{0, 0}, {25, 0}},   {{35, 0}, {85, 0}},   {{95, 0}, {145, 0}},
        {{155, 0}, {205, 0}}, {{215, 0}, {265, 0}}, {{275, 0}, {300, 0}},
    };
    EXPECT_EQ(Pieces(), expected);
}

TEST_F(ChainLineTest, DashRunsOnOverTheCorner)
{
    // The dash from 9.5 mm is cut by the corner at 10 mm and ends 4.5 mm up the second edge.
    CLineType2 dashed = Pattern({5, 1});
    const std::vector<Piece> expected = {
        {{0, 0}, {25, 0}},    {{35, 0}, {85, 0}},    {{95, 0}, {100, 0}},
        {{100, 0}, {100, 45}}, {{100, 55}, {100, 100}},
    };
    Draw(dashed, {{0, 0}, {10, 0}, {10, 10}});
    EXPECT_EQ(Pieces(), expected);

    // A repeated point (an edge of length 0) changes nothing.
    m_surface.Clear();
    Draw(dashed, {{0, 0}, {10, 0}, {10, 0}, {10, 10}});
    EXPECT_EQ(Pieces(), expected);
    m_surface.Clear();
    Draw(dashed, {{0, 0}, {0, 0}, {10, 0}, {10, 10}, {10, 10}});
    EXPECT_EQ(Pieces(), expected);
}

TEST_F(ChainLineTest, DashEndingAtAVertexLeavesTheSpaceForTheNextEdge)
{
    CLineType2 dashed = Pattern({5, 1});
    Draw(dashed, {{0, 0}, {2.5, 0}, {2.5, 10}});
    const std::vector<Piece> expected = {{{0, 0}, {25, 0}}, {{25, 10}, {25, 60}}, {{25, 70}, {25, 100}}};
    EXPECT_EQ(Pieces(), expected);
}

TEST_F(ChainLineTest, LongerPatternsCycleThroughEverySegment)
{
    CLineType2 dashDot = Pattern({4, 1, 1, 1});
    Draw(dashDot, {{0, 0}, {12, 0}});
    // Dash 2 (half of 4), space 1, dot 1, space 1, dash 4, space 1, dot 1, space 1 to the end.
    const std::vector<Piece> expected = {
        {{0, 0}, {20, 0}}, {{30, 0}, {40, 0}}, {{50, 0}, {90, 0}}, {{100, 0}, {110, 0}},
    };
    EXPECT_EQ(Pieces(), expected);
}

TEST_F(ChainLineTest, SolidLineTypeDrawsOnePolyline)
{
    CLineType2 solid = Pattern({});
    Draw(solid, {{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    const std::vector<Piece> expected = {{{0, 0}, {100, 0}, {100, 100}, {0, 100}}};
    EXPECT_EQ(Pieces(), expected);
}

TEST_F(ChainLineTest, PatternsThatDrawNothing)
{
    const struct {
        const char* what;
        std::vector<double> segments;
    } cases[] = {
        {"zero sum", {0, 0}},
        {"negative sum", {5, -6}},
        {"not a number", {std::nan(""), 1}},
        {"all zero, longer", {0, 0, 0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        CLineType2 type = Pattern(c.segments);
        Draw(type, {{0, 0}, {30, 0}, {30, 30}});
        EXPECT_EQ(m_surface.Primitives().size(), 0u) << c.what;
        m_surface.Clear();
    }
    // Fewer than two points.
    CLineType2 dashed = Pattern({5, 1});
    Draw(dashed, {{1, 1}});
    Draw(dashed, {});
    EXPECT_EQ(m_surface.Primitives().size(), 0u);
}

TEST_F(ChainLineTest, NegativeLengthsNeverRunBackwards)
{
    CLineType2 type = Pattern({3, -1, 2, 1});
    Draw(type, {{0, 0}, {20, 0}});
    ASSERT_FALSE(m_surface.Primitives().empty());
    for (const Piece& piece : Pieces()) {
        for (const auto& point : piece) {
            EXPECT_GE(point.first, 0);
            EXPECT_LE(point.first, 200);
            EXPECT_EQ(point.second, 0);
        }
        EXPECT_LE(piece[0].first, piece[1].first);
    }
}

TEST_F(ChainLineTest, DamagedChainsAreDrawnAsFarAsTheyGo)
{
    CLineType2 dashed = Pattern({5, 1});
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Edges to or from a point that is no number are left out.
    Draw(dashed, {{0, 0}, {nan, 0}, {0, 0}, {6, 0}});
    const std::vector<Piece> expected = {{{0, 0}, {25, 0}}, {{35, 0}, {60, 0}}};
    EXPECT_EQ(Pieces(), expected);
    m_surface.Clear();
    Draw(dashed, {{0, 0}, {inf, 0}, {0, inf}});
    EXPECT_EQ(m_surface.Primitives().size(), 0u);

    // A null entry in the array is passed over.
    m_surface.Clear();
    CDPoint a(0, 0), b(6, 0);
    CPtrArray array;
    array.Add(&a);
    array.Add(nullptr);
    array.Add(&b);
    dashed._DrawChainLine(&array, &m_dc, &m_view);
    EXPECT_EQ(Pieces(), expected);
    dashed._DrawChainLine(nullptr, &m_dc, &m_view);
    dashed._DrawChainLine(&array, &m_dc, nullptr);
}

TEST_F(ChainLineTest, PatternTooFineForTheEdgeIsDrawnSolid)
{
    CLineType2 fine = Pattern({0.0001, 0.0001});
    Draw(fine, {{0, 0}, {1, 0}, {1, 5e4}});
    // The first edge (1 mm) still gets its dashes, some five thousand; the long one is one piece.
    EXPECT_GT(m_surface.Primitives().size(), 4000u);
    EXPECT_LT(m_surface.Primitives().size(), 6000u);
    const Piece expected = {{10, 0}, {10, 500000}};
    EXPECT_EQ(Pieces().back(), expected);
}

TEST_F(ChainLineTest, ClosedGeometricChainGetsItsOwnPen)
{
    CPen callerPen(PS_SOLID, 1, RGB(1, 2, 3));
    CPen* original = m_dc.SelectObject(&callerPen);
    m_dc.SetMiterLimit(3.0f);

    CLineType2 type("", 0, 7, RGB(0, 0, 255), RGB(0, 255, 255), 0);
    type.CreatePenDirect(1);
    Draw(type, {{0, 0}, {10, 0}, {10, 10}, {0, 0}});
    ASSERT_EQ(m_surface.Primitives().size(), 1u);
    const SurfacePen& closedPen = m_surface.Primitives()[0].state.pen;
    EXPECT_EQ(closedPen.style, (UINT)(PS_GEOMETRIC | PS_JOIN_MITER | PS_ENDCAP_SQUARE));
    EXPECT_EQ(closedPen.width, 10);
    EXPECT_EQ(closedPen.color, RGB(0, 0, 255));
    EXPECT_EQ(m_surface.Primitives()[0].state.miterLimit, 10.0f);
    EXPECT_EQ(m_dc.GetCurrentPen(), &callerPen);

    // The same line type, open: the caller's pen.
    m_surface.Clear();
    Draw(type, {{0, 0}, {10, 0}, {10, 10}});
    ASSERT_EQ(m_surface.Primitives().size(), 1u);
    EXPECT_EQ(m_surface.Primitives()[0].state.pen.color, RGB(1, 2, 3));

    // Closed, but cosmetic pens: the caller's pen as well; dashes too.
    m_surface.Clear();
    CLineType2 cosmetic = Pattern({5, 1});
    Draw(cosmetic, {{0, 0}, {10, 0}, {10, 10}, {0, 0}});
    for (const RecordedPrimitive& primitive : m_surface.Primitives())
        EXPECT_EQ(primitive.state.pen.color, RGB(1, 2, 3));
    m_dc.SelectObject(original);
}

}  // namespace
