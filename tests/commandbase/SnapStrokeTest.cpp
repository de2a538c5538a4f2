// The pick commands on a document of polylines: the 16-pixel rule, selection levels, groups, layers,
// fences, rectangles in both modes, polygons, and abandoning a half-entered area.
#include "commandbase/SnapStrokeArrow.h"
#include "commandbase/SnapStrokeGroup.h"
#include "commandbase/SnapStrokeOne.h"
#include "commandbase/SnapStrokePolygon.h"
#include "commandbase/SnapStrokeRect.h"

#include "core/document/ObjManage.h"
#include "core/entities/Line.h"
#include "core/geometry/ViewInfo.h"
#include "core/hostlink/HostProtocol.h"
#include "core/linetypes/LayerActivation.h"
#include "platform/gdi/Dc.h"
#include "platform/gdi/RasterSurface.h"
#include "platform/window/Menu.h"
#include "tests/support/HostFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Pixels per paper millimetre of the view in these tests: 16 pixels are 4 mm.
constexpr double kZoom = 4.0;

// Each test works on one view at zoom 4 with a client device context on it, so a distance in paper
// millimetres times four gives pixels. Lines reach the document through AddLine, and the tests
// keep plain pointers to them just for reading their selection level.
class SnapStrokeTest : public HostFixture {
protected:
    void SetUp() override
    {
        // The base fixture goes first, because the zoom and the device context below both need its
        // view.
        HostFixture::SetUp();
        View()->m_viewInfo.m_dZoom = kZoom;
        m_dc = std::make_unique<CClientDC>(View());
    }
    void TearDown() override { m_dc.reset(); }

    CObjManage* Manage() const { return Document()->m_pManage; }
    // A polyline through the points, on a layer, in a group, added to the document.
    CLine* AddLine(std::vector<CDPoint> points, int layer = 0, int group = 0)
    {
        // The manager's stroke list holds the new line from AddTail on. The returned pointer is
        // for inspection and dangles once ClearDrawing has deleted the strokes.
        auto* line = new CLine(0, layer, 100, group);
        for (const CDPoint& p : points)
            line->AddPt(new CDPoint(p));
        Manage()->AddTail(line, 0);
        return line;
    }
    // A horizontal polyline at height y, from x -20 to 20.
    CLine* AddHorizontal(double y, int layer = 0, int group = 0)
    {
        return AddLine({CDPoint(-20.0, y), CDPoint(20.0, y)}, layer, group);
    }
    CDC* Dc() const { return m_dc.get(); }
    // Empties the drawing so that the next case of a table starts from nothing.
    void ClearDrawing()
    {
        // GetNext moves the position on before the stroke is deleted, so the walk never touches a
        // freed object through the list. RemoveAll must follow, as the list still holds the dead
        // pointers. Setting the level back to 0 lets the next table row expect 1 after its first
        // selection.
        CMyObList* strokes = Manage()->GetStrokeList();
        for (POSITION pos = strokes->GetHeadPosition(); pos != nullptr;)
            delete strokes->GetNext(pos);
        strokes->RemoveAll();
        Manage()->GetRgnList()->RemoveAll();
        Manage()->SetSnapLev(0);
    }

    std::unique_ptr<CClientDC> m_dc;
};

TEST_F(SnapStrokeTest, EveryPickCommandStartsInTheSelectionPhase)
{
    struct Case {
        std::unique_ptr<CComBase> command;
        int classType;
        int setCounter;
    };
    // The polygon is the one command here that expects 0 from IsSetCounter; the other four expect
    // 1. The class types run from 0 to 4 in table order.
    Case cases[] = {
        {std::make_unique<CSnapStrokeOne>(), 0, 1},   {std::make_unique<CSnapStrokeGroup>(), 1, 1},
        {std::make_unique<CSnapStrokeArrow>(), 2, 1}, {std::make_unique<CSnapStrokeRect>(), 3, 1},
        {std::make_unique<CSnapStrokePolygon>(), 4, 0},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.classType);
        CComBase& command = *c.command;
        EXPECT_EQ(command.IsEnAutoSet(), 0);
        EXPECT_EQ(command.IsEnPreConv(), 0);
        EXPECT_EQ(command.MemorizePoint(), 0);
        EXPECT_EQ(command.m_bSelectPhase, 1);
        EXPECT_EQ(command.m_bInputPhase, 0);
        EXPECT_EQ(command.GetSnapClassType(), c.classType);
        EXPECT_EQ(command.IsSetCounter(), c.setCounter);
    }
    // No mouse input has been sent yet, so the pick cursor is expected before the first click.
    EXPECT_EQ(View()->m_nCursorType, kCursorPick);
    EXPECT_EQ(CSnapStrokeRect().m_nRgnMode, 1);
    EXPECT_EQ(CSnapStrokePolygon(0).m_nRgnMode, 0);
    EXPECT_EQ(CSnapStrokePolygon().GetComCaption(), "閉じ連続線");
    EXPECT_EQ(CSnapStrokeOne().GetComCaption(), " ");
}

// The level starts at 3 instead of 0 to show that a pick counts on from the document's current
// level: the first line gets 4, the second 5. The lines lie 1.25 mm and 2.5 mm from the click,
// both within the 4 mm reach.
TEST_F(SnapStrokeTest, OnePicksTheNearestUnselectedEntityWithinSixteenPixels)
{
    CLine* near = AddHorizontal(5.0 / kZoom);     // 5 pixels from the click
    CLine* far = AddHorizontal(-10.0 / kZoom);    // 10 pixels
    Manage()->SetSnapLev(3);
    CSnapStrokeOne pick;

    EXPECT_EQ(pick.OnLButtonDown(Dc(), CDPoint(0, 0)), (DWORD_PTR)near);
    EXPECT_EQ(near->GetSnap(), 4);
    EXPECT_EQ(Manage()->GetSnapLev(), 4);
    EXPECT_EQ(pick.OnLButtonDown(Dc(), CDPoint(0, 0)), (DWORD_PTR)far);   // the selected one is passed over
    EXPECT_EQ(far->GetSnap(), 5);
    // Both lines now carry a level other than 0, so neither is a candidate, although both are
    // still in reach.
    EXPECT_EQ(pick.OnLButtonDown(Dc(), CDPoint(0, 0)), 0u);              // nothing left
    EXPECT_EQ(Manage()->GetSnapLev(), 5);                                 // a failed pick keeps the level

    // With this switch on, selected lines can be picked again. The nearer one wins as before, 5
    // pixels against 10, and its level goes from 4 to 6 because the document's level had already
    // reached 5.
    pick.m_bPickSelected = 1;
    EXPECT_EQ(pick.OnLButtonDown(Dc(), CDPoint(0, 0)), (DWORD_PTR)near);
    EXPECT_EQ(near->GetSnap(), 6);
}

TEST_F(SnapStrokeTest, ExactlySixteenPixelsIsTooFar)
{
    struct Case {
        double pixels;
        bool picked;
    };
    // At zoom 4 the first row puts the line exactly 4.0 mm away, a value a double holds without
    // rounding, so it tests the limit itself: the distance must be below 16 pixels. The second
    // row, at 3.975 mm, is just inside.
    const Case cases[] = {{16.0, false}, {15.9, true}, {40.0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pixels);
        CLine* line = AddHorizontal(c.pixels / kZoom);
        int level = Manage()->GetSnapLev();
        CSnapStrokeOne pick;
        DWORD_PTR result = pick.OnLButtonDown(Dc(), CDPoint(0, 0));
        EXPECT_EQ(result, c.picked ? (DWORD_PTR)line : 0u);
        EXPECT_EQ(Manage()->GetSnapLev(), c.picked ? level + 1 : level);
        EXPECT_EQ(line->GetSnap(), c.picked ? level + 1 : 0);
        ClearDrawing();
    }
}

TEST_F(SnapStrokeTest, APickSkipsEntitiesOnADisabledLayerAndClassesSwitchedOff)
{
    CLayerActivation* layers = Document()->m_pLayers;
    layers->SetActive(0);
    layers->SetEnable(5, 0);
    // The line on the disabled layer is the nearer one, 4 pixels against 8, and both are in reach.
    // Distance alone would choose it, so the result depends on the layer check.
    AddHorizontal(1.0, 5);
    CLine* usable = AddHorizontal(2.0, 0);
    CSnapStrokeOne pick;
    EXPECT_EQ(pick.OnLButtonDown(Dc(), CDPoint(0, 0)), (DWORD_PTR)usable);
    layers->SetEnable(5, 1);
}

TEST_F(SnapStrokeTest, TheDevicePointHandlersConvertThroughTheView)
{
    CSnapStrokeOne pick;
    CPoint device(100, 80);
    // The line is built around the converted point, 1 mm or 4 pixels off it, so the pick succeeds
    // only if the handler makes the same conversion from device to paper coordinates.
    CDPoint paper = View()->m_viewInfo.ViewToPap(&device);
    CLine* line = AddLine({paper + CDPoint(-5.0, 1.0), paper + CDPoint(5.0, 1.0)});
    EXPECT_EQ(pick.OnLButtonDown(Dc(), device), (DWORD_PTR)line);
    EXPECT_EQ(pick.m_ptPick, paper);
}

// The second member lies 500 mm away, far out of reach, and is selected only because it shares
// group 7 with the hit line. The line of group 8 is in reach at 6 pixels but stays unselected. The
// level rises once for the whole group, so both members get 1.
TEST_F(SnapStrokeTest, GroupSelectsEveryEntityOfTheHitGroupAtOneLevel)
{
    CLine* hit = AddHorizontal(1.0, 0, 7);
    CLine* farMember = AddHorizontal(500.0, 0, 7);
    CLine* other = AddHorizontal(1.5, 0, 8);
    CLine* loose = AddHorizontal(-1.5, 0, 0);
    CSnapStrokeGroup pick;
    EXPECT_EQ(pick.OnLButtonDown(Dc(), CDPoint(0, 0)), (DWORD_PTR)hit);
    EXPECT_EQ(hit->GetSnap(), 1);
    EXPECT_EQ(farMember->GetSnap(), 1);
    EXPECT_EQ(other->GetSnap(), 0);
    EXPECT_EQ(Manage()->GetSnapLev(), 1);

    // Without a group the entity alone is taken.
    EXPECT_EQ(pick.OnLButtonDown(Dc(), CDPoint(0, -1.0)), (DWORD_PTR)loose);
    EXPECT_EQ(loose->GetSnap(), 2);
    EXPECT_EQ(other->GetSnap(), 0);
}

// The fence runs straight up from y 0 to 40 and crosses the lines at 10, 20 and 30; the last is on
// the disabled layer. The second click returns the number of lines selected, not a pointer as a
// single pick does, and the level rises once for both.
TEST_F(SnapStrokeTest, AFenceSelectsWhatItCrossesOnUsableLayers)
{
    CLayerActivation* layers = Document()->m_pLayers;
    layers->SetActive(0);
    layers->SetEnable(9, 0);
    CLine* first = AddHorizontal(10.0);
    CLine* second = AddHorizontal(20.0);
    CLine* disabled = AddHorizontal(30.0, 9);
    AddHorizontal(50.0);   // beyond the fence
    CSnapStrokeArrow pick;
    EXPECT_EQ(pick.OnLButtonDown(Dc(), CDPoint(0, 0)), 0u);
    EXPECT_EQ(pick.m_bFirstSet, 1);
    pick.OnMouseMove(Dc(), CDPoint(0, 20));
    EXPECT_EQ(pick.OnLButtonDown(Dc(), CDPoint(0, 40)), 2u);
    EXPECT_EQ(first->GetSnap(), 1);
    EXPECT_EQ(second->GetSnap(), 1);
    EXPECT_EQ(disabled->GetSnap(), 0);
    EXPECT_EQ(Manage()->GetSnapLev(), 1);
    EXPECT_EQ(pick.m_bFirstSet, 0);
    layers->SetEnable(9, 1);

    // A fence that catches nothing keeps the level.
    pick.OnLButtonDown(Dc(), CDPoint(100, 0));
    // The fence stands at x 100 while the lines end at x 20, so it crosses none of them.
    EXPECT_EQ(pick.OnLButtonDown(Dc(), CDPoint(100, 40)), 0u);
    EXPECT_EQ(Manage()->GetSnapLev(), 1);
}

TEST_F(SnapStrokeTest, RectangleModesWholeAndPartial)
{
    struct Case {
        int mode;
        DWORD_PTR count;
        std::vector<int> flags;
    };
    // Two of the line's three points lie in the rectangle from -1 to 10, the third at x 50 does
    // not. Mode 1 wants the whole line and selects nothing, leaving even the inner points
    // unflagged. Mode 0 takes the line and flags just the two points inside.
    const Case cases[] = {{1, 0, {0, 0, 0}}, {0, 1, {1, 1, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        CLine* half = AddLine({CDPoint(0, 0), CDPoint(5, 5), CDPoint(50, 5)});
        CSnapStrokeRect pick(c.mode);
        EXPECT_EQ(pick.OnLButtonDown(Dc(), CDPoint(-1, -1)), 0u);
        EXPECT_EQ(pick.OnLButtonDown(Dc(), CDPoint(10, 10)), c.count);
        EXPECT_EQ(half->GetSnap(), c.count ? 1 : 0);
        EXPECT_EQ(Manage()->GetSnapLev(), c.count ? 1 : 0);
        std::vector<int> flags;
        for (int i = 0; i < half->GetSize(); ++i)
            flags.push_back((int)half->GetPt(i)->GetFlag());
        EXPECT_EQ(flags, c.flags);
        ClearDrawing();
    }
}

TEST_F(SnapStrokeTest, APolygonSelectsWhenFinishedAndIsFreed)
{
    CLine* inside = AddLine({CDPoint(2, 2), CDPoint(4, 4)});
    CLine* outside = AddLine({CDPoint(50, 50), CDPoint(60, 60)});
    CSnapStrokePolygon pick;
    // The qualified call runs the base class's handler for paper coordinates directly, without
    // virtual dispatch, so the vertices need no conversion from device points.
    for (CDPoint p : {CDPoint(0, 0), CDPoint(10, 0), CDPoint(10, 10), CDPoint(0, 10)})
        pick.CCom04::OnLButtonDown(Dc(), p);
    int before = Manage()->GetSubOpCount();
    // The result is null whether or not something was selected, so the outcome has to be read from
    // the lines' levels and the document's level.
    EXPECT_EQ(pick.OnEntryStroke(), nullptr);
    EXPECT_EQ(inside->GetSnap(), 1);
    EXPECT_EQ(outside->GetSnap(), 0);
    EXPECT_EQ(Manage()->GetSnapLev(), 1);
    EXPECT_EQ(pick.m_pStroke, nullptr);
    EXPECT_EQ(pick.m_nCT, 0);
    EXPECT_EQ(Manage()->GetSubOpCount(), before);   // a selection is no operation
    EXPECT_EQ(View()->m_log.Count(WM_CAD_ADD_STROKE), 0);

    // Finished after one vertex: nothing selected, the polygon freed.
    pick.CCom04::OnLButtonDown(Dc(), CDPoint(3, 3));
    EXPECT_EQ(pick.OnEntryStroke(), nullptr);
    EXPECT_EQ(outside->GetSnap(), 0);
    EXPECT_EQ(Manage()->GetSnapLev(), 1);
    EXPECT_EQ(pick.m_pStroke, nullptr);
}

TEST_F(SnapStrokeTest, AbandoningAHalfEnteredArea)
{
    CSnapStrokeArrow arrow;
    EXPECT_EQ(arrow.InitPickupArea(Dc()), 1);   // nothing entered: nothing changes
    EXPECT_EQ(arrow.m_bFirstSet, 0);
    arrow.OnLButtonDown(Dc(), CDPoint(0, 0));
    arrow.OnMouseMove(Dc(), CDPoint(5, 5));
    EXPECT_EQ(arrow.InitPickupArea(Dc()), 1);
    EXPECT_EQ(arrow.m_bFirstSet, 0);
    EXPECT_EQ(arrow.GetMoveStat(), kMoveEraseOnly);

    CSnapStrokeRect rect;
    rect.OnLButtonDown(Dc(), CDPoint(0, 0));
    EXPECT_EQ(rect.InitPickupArea(Dc()), 1);
    EXPECT_EQ(rect.m_bFirstSet, 0);

    CSnapStrokePolygon polygon;
    // A polygon with nothing entered answers 0, unlike the fence above, which answers 1 even when
    // untouched.
    EXPECT_EQ(polygon.InitPickupArea(Dc()), 0);
    polygon.CCom04::OnLButtonDown(Dc(), CDPoint(0, 0));
    polygon.CCom04::OnLButtonDown(Dc(), CDPoint(10, 0));
    EXPECT_EQ(polygon.InitPickupArea(Dc()), 1);
    EXPECT_EQ(polygon.m_nCT, 0);
    // An empty polyline stands in for the next polygon, which its first click replaces.
    ASSERT_NE(polygon.m_pStroke, nullptr);
    EXPECT_EQ(static_cast<CLine*>(polygon.m_pStroke)->GetSize(), 0);
    polygon.CCom04::OnLButtonDown(Dc(), CDPoint(1, 1));
    // A size of 1 shows that the new polygon starts from this click and none of the two abandoned
    // vertices is carried over.
    EXPECT_EQ(static_cast<CLine*>(polygon.m_pStroke)->GetSize(), 1);
}

TEST_F(SnapStrokeTest, ThePolygonsMenuIsTheInputPopupOnlyWhileAPolygonIsEntered)
{
    CWnd owner;
    ASSERT_TRUE(owner.CreateEx(0, "Top", "", WS_OVERLAPPEDWINDOW, 0, 0, 10, 10, nullptr, nullptr));
    ClearPopupMenuLog();
    CSnapStrokePolygon polygon;
    PushTrackPopupMenuAnswer(ID_CAD_BACK_POINT);
    polygon.OnContextMenu(&owner, CPoint(0, 0));   // nothing entered: the selection popup
    polygon.CCom04::OnLButtonDown(Dc(), CDPoint(0, 0));
    PushTrackPopupMenuAnswer(ID_CAD_FINISH);       // not grayed here, even without enough input
    polygon.OnContextMenu(&owner, CPoint(0, 0));
    // This is a reference to the log itself, so the records must be checked before the log is
    // cleared below.
    const std::vector<PopupMenuRecord>& shown = GetPopupMenuLog();
    ASSERT_EQ(shown.size(), 2u);
    // The first popup ends without a choice although an answer was queued for it, while the second
    // returns the finish command queued for it.
    EXPECT_EQ(shown[0].chosen, 0u);
    EXPECT_EQ(shown[1].chosen, ID_CAD_FINISH);
    // Without this flag a popup takes its choice from the left mouse button only.
    EXPECT_FALSE(shown[1].flags & TPM_RIGHTBUTTON);
    ClearTrackPopupMenuScript();
    ClearPopupMenuLog();
    owner.DestroyWindow();
}

// With the drawing closed every pick command takes its calls without a view: nothing is picked or
// selected and nothing fails.
TEST_F(SnapStrokeTest, WithoutAViewNothingIsPicked)
{
    // The line is added while the document is still open and lies 2 pixels from the clicks at the
    // origin, so with a view it would be picked.
    AddHorizontal(0.5);
    CWnd owner;
    ASSERT_TRUE(owner.CreateEx(0, "Top", "", WS_OVERLAPPEDWINDOW, 0, 0, 10, 10, nullptr, nullptr));
    // The context belongs to the view's window and has to go before the drawing closes. The reset
    // in TearDown then finds an empty pointer, which does no harm.
    m_dc.reset();
    Host().CloseDrawings();
    // A context on a raster of its own stays valid without a view, so the handlers can still be
    // given something to draw on.
    CRasterSurface surface(100, 100);
    CDC dc;
    ASSERT_TRUE(dc.CreateSurfaceDC(&surface));

    CSnapStrokeOne one;
    EXPECT_EQ(one.OnLButtonDown(&dc, CPoint(10, 10)), 0u);
    EXPECT_EQ(one.OnLButtonDown(&dc, CDPoint(0, 0)), 0u);
    EXPECT_EQ(one.GetSnapLev(), 0);
    CSnapStrokeGroup group;
    EXPECT_EQ(group.OnLButtonDown(&dc, CDPoint(0, 0)), 0u);
    CSnapStrokeArrow arrow;
    EXPECT_EQ(arrow.OnLButtonDown(&dc, CDPoint(0, 0)), 0u);
    arrow.OnMouseMove(&dc, CDPoint(5, 5));
    EXPECT_EQ(arrow.OnLButtonDown(&dc, CDPoint(0, 10)), 0u);
    CSnapStrokeRect rect;
    // The rectangle gets no device context either, so both clicks and the abandoning must cope
    // with a null one.
    rect.OnLButtonDown(nullptr, CDPoint(0, 0));
    EXPECT_EQ(rect.OnLButtonDown(nullptr, CDPoint(10, 10)), 0u);
    EXPECT_EQ(rect.InitPickupArea(nullptr), 1);
    CSnapStrokePolygon polygon;
    EXPECT_EQ(polygon.OnLButtonDown(&dc, CPoint(10, 10)), 0u);
    polygon.CCom04::OnLButtonDown(&dc, CDPoint(0, 0));
    polygon.OnMouseMove(&dc, CPoint(20, 20));
    EXPECT_EQ(polygon.OnEntryStroke(), nullptr);
    polygon.OnContextMenu(&owner, CPoint(0, 0));
    EXPECT_EQ(polygon.InitPickupArea(&dc), 1);
    one.OnContextMenu(&owner, CPoint(0, 0));
    owner.DestroyWindow();
}

} // namespace
