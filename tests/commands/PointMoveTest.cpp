// Point move run through the host's command driver: points picked singly, by a rectangle or by a
// polygon move from a base point to a destination, the rest of each entity stays, and the moved copies
// replace the entities as one operation.
#include "commands/Com30.h"
#include "core/draw/DrawModes.h"
#include "core/entities/ImageObject.h"
#include "core/hostlink/HostProtocol.h"
#include "host/HostDefaults.h"
#include "host/HostMainFrame.h"
#include "host/HostView.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/RasterSurface.h"
#include "tests/commands/EditFixture.h"

#include <memory>

namespace {

class PointMoveTest : public EditFixture {
protected:
    void TearDown() override
    {
        EditFixture::TearDown();
        if (m_surface)
            SetWindowSurface(View()->m_hWnd, nullptr);
    }
    CRasterSurface& Raster()
    {
        CRect client;
        View()->GetClientRect(&client);
        m_surface = std::make_unique<CRasterSurface>(client.Width(), client.Height());
        SetWindowSurface(View()->m_hWnd, m_surface.get());
        return *m_surface;
    }
    CCom30* Command() { return static_cast<CCom30*>(Driver().Command()); }
    static std::vector<std::string> Points(std::vector<CDPoint> points)
    {
        CLine line;
        for (const CDPoint& p : points)
            line.AddPt(p.x, p.y);
        return PointsOf(&line);
    }

    std::unique_ptr<CRasterSurface> m_surface;
};

TEST_F(PointMoveTest, PickedPointsMoveAndTheRestStays)
{
    const std::vector<CDPoint> open{CDPoint(100, 100), CDPoint(150, 100), CDPoint(200, 120), CDPoint(250, 100)};
    const std::vector<CDPoint> closed{CDPoint(100, 200), CDPoint(160, 200), CDPoint(160, 240), CDPoint(100, 240),
                                      CDPoint(100, 200)};
    const struct {
        const char* name;
        int pickMode;
        std::vector<CDPoint> line;
        std::vector<CDPoint> clicks;   // the pick, then (after an area pick) the base, then the destination
        std::vector<CDPoint> moved;
    } cases[] = {
        {"single pick near vertex 2 of an open polyline", 0, open,
         {CDPoint(201, 119), CDPoint(210, 120)},
         {CDPoint(100, 100), CDPoint(150, 100), CDPoint(210, 120), CDPoint(250, 100)}},
        {"single pick at the start of a closed polyline", 0, closed,
         {CDPoint(101, 201), CDPoint(90, 195)},
         {CDPoint(90, 195), CDPoint(160, 200), CDPoint(160, 240), CDPoint(100, 240), CDPoint(90, 195)}},
        {"single pick at the end of a closed polyline", 0, closed,
         {CDPoint(100.5, 200.5), CDPoint(90, 195)},
         {CDPoint(90, 195), CDPoint(160, 200), CDPoint(160, 240), CDPoint(100, 240), CDPoint(90, 195)}},
        {"rectangle over the right half stretches the rectangle", kHostPickRect, closed,
         {CDPoint(140, 190), CDPoint(170, 250), CDPoint(160, 200), CDPoint(190, 200)},
         {CDPoint(100, 200), CDPoint(190, 200), CDPoint(190, 240), CDPoint(100, 240), CDPoint(100, 200)}},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.name);
        CLine* line = AddLine(entry.line);
        Driver().Repaint();
        MainFrame()->m_nPickMode = entry.pickMode;
        const Drawing before = Take();
        const int operations = Manage().GetSubOpCount();
        ASSERT_TRUE(Driver().Start("CCom30"));
        for (std::size_t i = 0; i < entry.clicks.size(); ++i) {
            Driver().Move(entry.clicks[i]);
            Driver().Click(entry.clicks[i]);
            // The points are grabbed after the pick: the first click of a single pick, the second
            // corner of a rectangle.
            const std::size_t grabbed = entry.pickMode == kHostPickRect ? 1 : 0;
            EXPECT_EQ(Command()->GetEnough() != 0, i >= grabbed && i + 1 < entry.clicks.size()) << i;
            if (i == grabbed) {
                EXPECT_EQ(Command()->IsEnAutoSet(), 1);
            }
        }
        ASSERT_NE(Command(), nullptr);   // the command goes on picking
        EXPECT_EQ(Command()->GetEnough(), 0);
        EXPECT_EQ(Command()->m_pPick, nullptr);
        EXPECT_EQ(Manage().GetSubOpCount(), operations + 1);
        const std::vector<CStroke*> now = Driver().Entities();
        ASSERT_EQ(now.size(), before.entities.size());
        EXPECT_NE(now.back(), line);
        EXPECT_EQ(PointsOf(now.back()), Points(entry.moved));
        // No point of the copy stays flagged and the copy is not selected.
        auto* moved = static_cast<CLine*>(now.back());
        EXPECT_EQ(moved->GetSnap(), 0);
        for (int i = 0; i < moved->GetSize(); ++i)
            EXPECT_EQ(moved->GetPt(i)->flag, 0) << i;
        ExpectOneUndoStep(before, {line});
        Driver().Cancel();
        // The next case draws in the same place.
        Select({line});
        Manage().EraseSnapedStroke(0, 1, 0);
    }
}

// A picture grabbed at a corner is stretched at that corner only.
TEST_F(PointMoveTest, APictureStretchesAtTheCornerGrabbed)
{
    auto* picture = new CImageObject;
    picture->SetLeftBottom(CDPoint(100, 100));
    picture->SetRightTop(CDPoint(160, 140));
    Add(picture);
    Driver().Repaint();
    const Drawing before = Take();
    ASSERT_TRUE(Driver().Start("CCom30"));
    Driver().Click(CDPoint(159.5, 139.5));
    ASSERT_EQ(Command()->GetEnough(), 1);
    Driver().Move(CDPoint(165, 145));
    Driver().Click(CDPoint(170, 150));
    const std::vector<CStroke*> now = Driver().Entities();
    ASSERT_EQ(now.size(), 1u);
    ASSERT_NE(now[0], picture);
    ASSERT_EQ(now[0]->GetStrokeType(), kStrokeImage);
    auto* stretched = static_cast<CImageObject*>(now[0]);
    EXPECT_EQ(Points({stretched->GetLeftBottom(), stretched->GetRightTop()}),
              Points({CDPoint(100, 100), CDPoint(170, 150)}));
    ExpectOneUndoStep(before, {picture});
}

TEST_F(PointMoveTest, ASingleClickOnNothingKeepsPickingAndAnEntryBeforeTheDestinationRegistersNothing)
{
    AddLine({CDPoint(100, 100), CDPoint(200, 100)});
    Driver().Repaint();
    const Drawing before = Take();
    ASSERT_TRUE(Driver().Start("CCom30"));
    Driver().Click(CDPoint(150, 180));
    EXPECT_EQ(Command()->GetEnough(), 0);
    Driver().Click(CDPoint(200, 101));
    EXPECT_EQ(Command()->GetEnough(), 1);
    CString guide;
    Command()->GetGuideString(guide);
    EXPECT_EQ(guide, Command()->m_strGuide[2]);
    Driver().Finish();
    EXPECT_EQ(Command()->m_pPick, nullptr);
    EXPECT_EQ(Take().entities, before.entities);
    EXPECT_EQ(Driver().UndoSteps(), 1);   // the line's own addition
}

TEST_F(PointMoveTest, ThePolygonPickOffersFinishAfterThreeVertices)
{
    CLine* line = AddLine({CDPoint(100, 100), CDPoint(200, 100), CDPoint(200, 150)});
    Driver().Repaint();
    MainFrame()->m_nPickMode = kHostPickPolygon;
    ASSERT_TRUE(Driver().Start("CCom30"));
    // No polygon yet: neither finish nor back.
    EXPECT_FALSE(Driver().ChooseMenuItem(ID_CAD_FINISH));
    EXPECT_FALSE(Driver().ChooseMenuItem(ID_CAD_BACK_POINT));
    const std::vector<CDPoint> polygon{CDPoint(180, 80), CDPoint(230, 80), CDPoint(230, 170), CDPoint(180, 170)};
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        Driver().Move(polygon[i]);
        Driver().Click(polygon[i]);
        if (i == 1) {
            EXPECT_FALSE(Driver().ChooseMenuItem(ID_CAD_FINISH));
        }
    }
    EXPECT_EQ(Command()->GetEnough(), 0);
    EXPECT_TRUE(Driver().ChooseMenuItem(ID_CAD_FINISH));
    EXPECT_EQ(Command()->GetEnough(), 1);
    EXPECT_EQ(Command()->m_pPick, nullptr);
    EXPECT_EQ(line->GetSnap(), 1);
    // Base and destination: the two vertices inside move.
    const Drawing before = Take();
    Driver().Click(CDPoint(200, 100));
    Driver().Move(CDPoint(210, 110));
    Driver().Click(CDPoint(210, 90));
    const std::vector<CStroke*> now = Driver().Entities();
    ASSERT_EQ(now.size(), 1u);
    EXPECT_EQ(PointsOf(now[0]), Points({CDPoint(100, 100), CDPoint(210, 90), CDPoint(210, 140)}));
    ExpectOneUndoStep(before, {line});
    // The next pick follows the pick mode of that moment.
    MainFrame()->m_nPickMode = kHostPickRect;
    Driver().Click(CDPoint(50, 50));
    ASSERT_NE(Command()->m_pPick, nullptr);
    EXPECT_EQ(Command()->m_pPick->GetSnapClassType(), kHostPickRect);
}

// The stretched preview is drawn in XOR and taken off before the moved copy is drawn. The drawing's
// own pens draw white on the white raster, so only a preview left behind would show.
TEST_F(PointMoveTest, ThePreviewIsErasedPixelForPixel)
{
    AddLine({CDPoint(100, 100), CDPoint(150, 100), CDPoint(200, 120)});
    Driver().Repaint();
    CRasterSurface& raster = Raster();
    View()->Pen(kDrawRubber, kHostLineType).CreatePen(PS_SOLID, 1, RGB(255, 255, 255));
    View()->Pen(kDrawNormal, kHostLineType).CreatePen(PS_SOLID, 1, RGB(255, 255, 255));
    View()->Pen(kDrawHilight, kHostLineType).CreatePen(PS_SOLID, 1, RGB(255, 255, 255));
    const std::vector<uint32_t> blank = raster.Snapshot();
    ASSERT_TRUE(Driver().Start("CCom30"));
    Driver().Click(CDPoint(150, 101));
    ASSERT_EQ(Command()->GetEnough(), 1);
    Driver().Move(CDPoint(170, 140));
    Driver().Move(CDPoint(120, 160));
    EXPECT_NE(raster.Snapshot(), blank);
    Driver().Move(CDPoint(130, 60));
    Driver().Click(CDPoint(150, 130));
    ASSERT_EQ(Driver().Entities().size(), 1u);
    EXPECT_TRUE(raster.Snapshot() == blank);
    // The next move of the moved polyline's vertex starts its preview afresh (the repaint puts the
    // new polyline among the entities a pick finds).
    Driver().Repaint();
    Driver().Click(CDPoint(150, 129));
    ASSERT_EQ(Command()->GetEnough(), 1);
    Driver().Move(CDPoint(160, 150));
    Driver().Move(CDPoint(140, 170));
    EXPECT_NE(raster.Snapshot(), blank);
    Driver().Move(CDPoint(120, 90));
    Driver().Click(CDPoint(150, 110));
    ASSERT_EQ(Driver().Entities().size(), 1u);
    EXPECT_EQ(PointsOf(Driver().Entities()[0]), Points({CDPoint(100, 100), CDPoint(150, 110), CDPoint(200, 120)}));
    EXPECT_TRUE(raster.Snapshot() == blank);
}

} // namespace
