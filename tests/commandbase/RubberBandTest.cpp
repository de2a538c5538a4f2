// The XOR rubber bands of the closed polyline and pick commands on a raster: what a move draws, the next move or the
// abandoning of the area takes off again pixel for pixel, and nothing is drawn that was not there.
#include "commandbase/Com04.h"
#include "commandbase/SnapStrokeArrow.h"
#include "commandbase/SnapStrokePolygon.h"
#include "commandbase/SnapStrokeRect.h"

#include "host/HostDefaults.h"
#include "platform/gdi/Dc.h"
#include "platform/gdi/RasterSurface.h"
#include "tests/support/HostFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

class RubberBandTest : public HostFixture {
protected:
    void SetUp() override
    {
        HostFixture::SetUp();
        View()->m_viewInfo.m_dZoom = 4.0;
        ASSERT_TRUE(m_dc.CreateSurfaceDC(&m_surface));
        m_dc.SetROP2(R2_XORPEN);
        m_blank = m_surface.Snapshot();
    }
    bool Blank() const { return m_surface.Snapshot() == m_blank; }

    CRasterSurface m_surface{kHostViewWidth, kHostViewHeight};
    CDC m_dc;
    std::vector<uint32_t> m_blank;
};

TEST_F(RubberBandTest, AFenceIsTakenOffWhenItIsAbandoned)
{
    std::vector<std::unique_ptr<CSnapStroke>> picks;
    picks.push_back(std::make_unique<CSnapStrokeArrow>());
    picks.push_back(std::make_unique<CSnapStrokeRect>());
    for (auto& pick : picks) {
        SCOPED_TRACE(pick->GetSnapClassType());
        pick->OnLButtonDown(&m_dc, CDPoint(-20, -10));
        pick->OnMouseMove(&m_dc, CDPoint(10, 5));
        EXPECT_FALSE(Blank());
        pick->OnMouseMove(&m_dc, CDPoint(30, -25));
        pick->OnMouseMove(&m_dc, CDPoint(15, 20));
        EXPECT_EQ(pick->InitPickupArea(&m_dc), 1);
        EXPECT_TRUE(Blank());
        m_dc.SetROP2(R2_XORPEN);
    }
}

// After a repaint (DrawTemp) the fence is no longer on the screen: abandoning it then, or finishing it
// with its second click, must not draw it back.
TEST_F(RubberBandTest, AFenceGoneWithARepaintIsNotDrawnBack)
{
    CSnapStrokeRect rect;
    rect.OnLButtonDown(&m_dc, CDPoint(-20, -10));
    rect.OnMouseMove(&m_dc, CDPoint(10, 5));
    m_surface.Clear(RGB(255, 255, 255));   // the repaint
    rect.DrawTemp(&m_dc);
    rect.InitPickupArea(&m_dc);
    EXPECT_TRUE(Blank());

    CSnapStrokeArrow arrow;
    arrow.OnLButtonDown(&m_dc, CDPoint(-20, -10));
    arrow.OnMouseMove(&m_dc, CDPoint(10, 5));
    m_surface.Clear(RGB(255, 255, 255));
    arrow.DrawTemp(&m_dc);
    EXPECT_EQ(arrow.OnLButtonDown(&m_dc, CDPoint(30, 30)), 0u);   // an empty drawing: nothing selected
    EXPECT_TRUE(Blank());
}

TEST_F(RubberBandTest, APolygonAbandonedBeforeAnyMoveLeavesNoStrayEdge)
{
    CSnapStrokePolygon polygon;
    polygon.CCom04::OnLButtonDown(&m_dc, CDPoint(20, 20));
    EXPECT_EQ(polygon.InitPickupArea(&m_dc), 1);
    EXPECT_TRUE(Blank());

    // With a rubber band on the screen it is taken off.
    polygon.CCom04::OnLButtonDown(&m_dc, CDPoint(-20, -20));
    polygon.CCom04::OnMouseMove(&m_dc, CDPoint(25, 5));
    EXPECT_FALSE(Blank());
    EXPECT_EQ(polygon.InitPickupArea(&m_dc), 1);
    EXPECT_TRUE(Blank());
}

// The polygon's edges are the rubber bands that were on the screen at each click; drawing the polygon
// once more and erasing the last rubber band takes everything off (with a solid rubber-band pen, so
// that no dash pattern depends on where a line starts).
TEST_F(RubberBandTest, ThePolygonsRubberBandsAddUpToItsEdges)
{
    for (int lineType = -1; lineType < 4; ++lineType)
        View()->Pen(1, lineType).CreatePen(PS_SOLID, 1, RGB(0, 0, 255));
    CCom04 command;
    const CDPoint a(-20, -20), b(20, -20), c(20, 20), last(-10, 25);
    command.OnLButtonDown(&m_dc, a);
    command.OnMouseMove(&m_dc, CDPoint(0, 5));
    command.OnMouseMove(&m_dc, b);
    command.OnLButtonDown(&m_dc, b);
    command.OnMouseMove(&m_dc, CDPoint(30, 30));
    command.OnMouseMove(&m_dc, c);
    command.OnLButtonDown(&m_dc, c);
    command.OnMouseMove(&m_dc, last);
    EXPECT_FALSE(Blank());

    command.SetMoveStat(kMoveEraseOnly);
    command.OnMouseMove(&m_dc, last);
    EXPECT_FALSE(Blank());   // the edges a-b and b-c stay
    command.DrawTemp(&m_dc);
    EXPECT_TRUE(Blank());
}

} // namespace
