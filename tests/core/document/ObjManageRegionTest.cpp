// The object manager in a host's view: the rebuild of the region list (window, layers, messages that
// arrive meanwhile) and the drawing of the region list with a damaged entry in it.
#include "core/document/ObjManage.h"
#include "core/entities/Line.h"
#include "core/entities/Vect.h"
#include "core/hostlink/HostProtocol.h"
#include "core/linetypes/LTypeArray.h"
#include "core/linetypes/LayerActivation.h"
#include "platform/gdi/Dc.h"
#include "platform/gdi/RecordingSurface.h"
#include "tests/support/HostFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

CLine* Box(int layer, double x1, double y1, double x2, double y2)
{
    auto* line = new CLine(0, layer, 100, 0);
    line->AddPt(x1, y1);
    line->AddPt(x2, y2);
    return line;
}

class ObjManageRegionTest : public HostFixture {
protected:
    CObjManage* Manage() { return &Document()->m_manage; }
    std::vector<CObject*> Region()
    {
        std::vector<CObject*> region;
        for (POSITION pos = Manage()->GetRgnList()->GetHeadPosition(); pos != nullptr;)
            region.push_back(Manage()->GetRgnList()->GetNext(pos));
        return region;
    }
};

}  // namespace

TEST_F(ObjManageRegionTest, TheWindowAndTheLayersChooseTheEntities)
{
    CLayerActivation* layers = &Document()->m_layers;
    layers->SetVisible(3, 0);
    layers->SetVisible(4, 0);
    layers->SetActive(4);
    CLine* inside = Box(0, 2, 2, 5, 5);
    CLine* touching = Box(0, 10, 10, 20, 20);
    CLine* outside = Box(0, 11, 11, 20, 20);
    CLine* hiddenLayer = Box(3, 2, 2, 5, 5);
    CLine* hiddenActive = Box(4, 2, 2, 5, 5);
    for (CLine* line : {inside, touching, outside, hiddenLayer, hiddenActive})
        Manage()->AddTail(line, 0);
    CVect window(0, 0, 10, 10);
    Host().Pump();   // the view's first paint would abandon a rebuild with a window

    struct Case {
        const char* name;
        CVect* window;
        CLayerActivation* layers;
        std::vector<CObject*> region;
    };
    const Case cases[] = {
        {"window and layers", &window, layers, {inside, touching, hiddenActive}},
        {"layers only", nullptr, layers, {inside, touching, outside, hiddenActive}},
        {"window only", &window, nullptr, {inside, touching, outside, hiddenLayer, hiddenActive}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Manage()->SetWndRgnList(c.window, c.layers, View()), 0);
        EXPECT_EQ(Region(), c.region);
    }
}

TEST_F(ObjManageRegionTest, RefusalsAndDamagedEntries)
{
    CLine* good = Box(0, 0, 0, 1, 1);
    Manage()->AddTail(good, 0);
    // A window that is not a view changes nothing.
    EXPECT_EQ(Manage()->SetWndRgnList(nullptr, nullptr, MainFrame()), 1);
    EXPECT_EQ(Region(), std::vector<CObject*>{good});
    // No view given: the host's view is used.
    EXPECT_EQ(Manage()->SetWndRgnList(nullptr, nullptr, nullptr), 0);

    // An entity of the base kind with a layer table, or a layer outside the table, empties the list.
    auto* plain = new CVect(0, 0, 1, 1);
    Manage()->AddTail(plain, 0);
    EXPECT_EQ(Manage()->SetWndRgnList(nullptr, &Document()->m_layers, View()), 1);
    EXPECT_TRUE(Region().empty());
    EXPECT_EQ(Manage()->SetWndRgnList(nullptr, nullptr, View()), 0);
    EXPECT_EQ(Region().size(), 2u);
    plain->SetProperty(1, 300);
    EXPECT_EQ(Manage()->SetWndRgnList(nullptr, nullptr, View()), 1);
    EXPECT_TRUE(Region().empty());
}

// A command or a paint that arrives during a rebuild with a window ends it; the command still reaches
// the view afterwards.
TEST_F(ObjManageRegionTest, MessagesDuringTheRebuild)
{
    for (int i = 0; i < 3; i++)
        Manage()->AddTail(Box(0, i, i, i + 1, i + 1), 0);
    CVect window(-100, -100, 100, 100);

    Host().Pump();
    View()->m_log.Clear();
    View()->PostMessage(WM_COMMAND, ID_CAD_FINISH, 0);
    EXPECT_EQ(Manage()->SetWndRgnList(&window, nullptr, View()), 1);
    EXPECT_EQ(Region().size(), 1u);   // as far as it got
    EXPECT_TRUE(View()->m_log.GetCommands().empty());
    Host().Pump();
    EXPECT_EQ(View()->m_log.GetCommands(), std::vector<UINT>{ID_CAD_FINISH});

    View()->PostMessage(WM_PAINT, 0, 0);
    EXPECT_EQ(Manage()->SetWndRgnList(&window, nullptr, View()), 1);
    EXPECT_TRUE(Region().empty());

    // Other messages for the view are delivered on the way.
    View()->m_log.Clear();
    View()->PostMessage(WM_CAD_LIST_ADDED, 0, 0);
    EXPECT_EQ(Manage()->SetWndRgnList(&window, nullptr, View()), 0);
    EXPECT_EQ(Region().size(), 3u);
    EXPECT_EQ(View()->m_log.Count(WM_CAD_LIST_ADDED), 1);
}

// Drawing gives up on an entry with a layer outside 0..255; the manager frees that entry and keeps the
// others.
TEST_F(ObjManageRegionTest, DrawingFreesADamagedEntry)
{
    CRecordingSurface surface{SurfaceInfo{800, 600, 96, 96, DT_RASDISPLAY}};
    CDC dc;
    ASSERT_TRUE(dc.CreateSurfaceDC(&surface));
    CLine* good = Box(0, 0, 0, 10, 10);
    CLine* damaged = Box(0, 5, 5, 10, 10);
    Manage()->AddTail(good, 0);
    Manage()->AddTail(damaged, 0);
    damaged->SetProperty(1, 256);

    Manage()->Draw(&dc, View(), nullptr);
    ASSERT_EQ(Manage()->GetStrokeList()->GetCount(), 1);
    EXPECT_EQ(Manage()->GetStrokeList()->GetHead(), good);
    EXPECT_TRUE(Region().empty());

    EXPECT_EQ(Manage()->SetWndRgnList(nullptr, nullptr, View()), 0);
    Host().Pump();   // a pending paint of the view would restart the drawing
    EXPECT_EQ(Manage()->Draw(&dc, View(), nullptr), 0);
    EXPECT_EQ(Manage()->CanClose(), 1);
}

// The line types in use: the entities', the new dimensions' and the layers'; ids outside the table are
// reset on the entities and skipped on the layers.
TEST_F(ObjManageRegionTest, UsedLineTypesAreMarked)
{
    CLTypeArray* types = &Document()->m_lineTypes;
    for (int i = 0; i < 4; i++)
        types->Add(new CLineType2("t", kStyleSolid, 1, 0, 0xFFFFFF, i));
    CLayerActivation* layers = &Document()->m_layers;
    for (int i = 0; i < layers->GetCount(); i++)
        layers->GetLayer(i)->SetDependLinetypeId(-1);
    layers->GetLayer(0)->SetDependLinetypeId(99);   // names no line type of the table
    layers->GetLayer(1)->SetDependLinetypeId(2);
    Document()->m_nDimLineType = -1;
    Document()->m_nDimLineType2 = 3;

    std::vector<CLine*> entities;
    for (int lineType : {1, 7, -5, -1}) {
        CLine* line = Box(0, 0, 0, 1, 1);
        line->SetLineType(lineType);
        Manage()->AddTail(line, 0);
        entities.push_back(line);
    }
    static_cast<CLineType2*>(types->GetAt(0))->m_inUse = 1;   // cleared first

    ASSERT_NO_THROW(Manage()->UsedLineType(types));

    std::vector<int> inUse;
    for (int i = 0; i < types->GetSize(); i++)
        inUse.push_back(static_cast<CLineType2*>(types->GetAt(i))->m_inUse);
    EXPECT_EQ(inUse, (std::vector<int>{0, 1, 1, 1}));
    std::vector<int> lineTypes;
    for (CLine* line : entities)
        lineTypes.push_back(line->GetProperty(0));
    EXPECT_EQ(lineTypes, (std::vector<int>{1, -1, -1, -1}));
}

// The document's drawing pumps messages on the screen: a command posted meanwhile ends it and still
// reaches the view; a quit request is kept for the application's loop.
TEST_F(ObjManageRegionTest, MessagesDuringTheDrawingAreKept)
{
    CRecordingSurface surface{SurfaceInfo{800, 600, 96, 96, DT_RASDISPLAY}};
    CDC dc;
    ASSERT_TRUE(dc.CreateSurfaceDC(&surface));
    for (int i = 0; i < 3; i++)
        Manage()->AddTail(Box(0, i, i, i + 1, i + 1), 0);
    Host().Pump();
    View()->m_log.Clear();

    View()->PostMessage(WM_COMMAND, ID_CAD_REFRESH, 0);
    EXPECT_EQ(Manage()->Draw(&dc, View(), nullptr), 1);
    EXPECT_EQ(Manage()->CanClose(), 0);
    Host().Pump();
    EXPECT_EQ(View()->m_log.GetCommands(), std::vector<UINT>{ID_CAD_REFRESH});
    EXPECT_EQ(Manage()->Draw(&dc, View(), nullptr), 0);
    EXPECT_EQ(Manage()->CanClose(), 1);

    CVect window(-100, -100, 100, 100);
    PostQuitMessage(3);
    EXPECT_EQ(Manage()->SetWndRgnList(&window, nullptr, View()), 1);
    MSG msg;
    ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, (UINT)WM_QUIT);
    EXPECT_EQ(msg.wParam, (WPARAM)3);
}
