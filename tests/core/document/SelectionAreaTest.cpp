// Selection on the document: the fence, rectangle and polygon selections with their layers, levels and
// highlighting, the clearing of levels, the group ids and the copies of the selection.
#include "core/document/ObjManage.h"
#include "core/draw/DrawModes.h"
#include "core/entities/Line.h"
#include "core/entities/StrokeTypes.h"
#include "core/entities/Vect.h"
#include "core/geometry/Constants.h"
#include "core/linetypes/LayerActivation.h"
#include "platform/gdi/Dc.h"
#include "platform/gdi/RecordingSurface.h"
#include "tests/support/HostFixture.h"
#include "tests/support/StaticGuard.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>
#include <vector>

namespace {

// A diagonal from (x, 1) to (x + 4, 5).
CLine* Diagonal(double x, int layer = 0, int group = 0)
{
    auto* line = new CLine(0, layer, 100, group);
    line->AddPt(x, 1);
    line->AddPt(x + 4, 5);
    return line;
}

class SelectionAreaTest : public HostFixture {
protected:
    CObjManage* Manage() { return &Document()->m_manage; }
    CLayerActivation* Layers() { return &Document()->m_layers; }
    CLine* Add(CLine* line)
    {
        Manage()->AddTail(line, 0);
        return line;
    }
    static std::vector<int> Levels(const std::vector<CLine*>& lines)
    {
        std::vector<int> levels;
        for (CLine* line : lines)
            levels.push_back(line->GetSnap());
        return levels;
    }
    std::vector<int> Groups()
    {
        std::vector<int> groups;
        CMyObList* list = Manage()->GetStrokeList();
        for (POSITION pos = list->GetHeadPosition(); pos != nullptr;)
            groups.push_back(static_cast<CStroke*>(list->GetNext(pos))->GetGroupID());
        return groups;
    }
    // The area a redraw of the view is waiting for, empty when none.
    CRect Pending()
    {
        CRect area(0, 0, 0, 0);
        if (!View()->GetUpdateRect(&area))
            return CRect(0, 0, 0, 0);
        return area;
    }
};

// The three area selections over the same entities; each call selects at level lev.
struct AreaPick {
    const char* name;
    std::function<int(CObjManage*, CDC*, int lev, int filter)> select;
};

std::vector<AreaPick> AreaPicks()
{
    return {
        {"fence", [](CObjManage* m, CDC* dc, int lev, int filter) {
             CVect fence(-10, 3, 100, 3);
             return m->SetSnapArrow(dc, lev, &fence, filter);
         }},
        {"rectangle", [](CObjManage* m, CDC* dc, int lev, int filter) {
             CVect rect(-10, 0, 100, 10);
             return m->SetSnapRect(dc, lev, &rect, 1, filter);
         }},
        {"polygon", [](CObjManage* m, CDC* dc, int lev, int filter) {
             CLine polygon;
             for (CDPoint corner : {CDPoint(-10, 0), CDPoint(100, 0), CDPoint(100, 10), CDPoint(-10, 10)})
                 polygon.AddPt(corner.x, corner.y);
             return m->SetSnapPolygon(dc, lev, &polygon, 1, filter);
         }},
    };
}

}  // namespace

// Hidden or disabled layers keep their entities out of every area selection, but the active layer is
// always usable; the class's pick switch counts only with the filter.
TEST_F(SelectionAreaTest, LayersAndFilterDecideWhatAreaSelectionTakes)
{
    Layers()->SetVisible(3, 0);
    Layers()->SetEnable(4, 0);
    Layers()->SetVisible(5, 0);
    Layers()->SetEnable(5, 0);
    Layers()->SetActive(5);
    const std::vector<CLine*> lines = {Add(Diagonal(0, 0)), Add(Diagonal(10, 3)), Add(Diagonal(20, 4)),
                                       Add(Diagonal(30, 5))};

    for (const AreaPick& pick : AreaPicks()) {
        SCOPED_TRACE(pick.name);
        Manage()->ResetSnapAll(0);
        EXPECT_EQ(pick.select(Manage(), nullptr, 1, 1), 2);
        EXPECT_EQ(Levels(lines), (std::vector<int>{1, 0, 0, 1}));

        Manage()->ResetSnapAll(0);
        StaticGuard<int> noPicking(CLine::bAbleSnap, 0);
        EXPECT_EQ(pick.select(Manage(), nullptr, 1, 1), 0);
        EXPECT_EQ(pick.select(Manage(), nullptr, 1, 0), 2);
        EXPECT_EQ(Levels(lines), (std::vector<int>{1, 0, 0, 1}));
    }
}

// A second rectangle at another level keeps the first level on what it already took and counts only
// the new entities; stepping back clears one level at a time.
TEST_F(SelectionAreaTest, LevelsOfTwoRectanglesAndSteppingBack)
{
    const std::vector<CLine*> lines = {Add(Diagonal(0)), Add(Diagonal(10)), Add(Diagonal(20))};
    EXPECT_EQ(Manage()->IsSnaped(), 0);

    CVect first(-1, 0, 15, 10), second(9, 0, 25, 10);
    Manage()->SetSnapLev(1);
    EXPECT_EQ(Manage()->SetSnapRect(nullptr, 1, &first, 1, 0), 2);
    Manage()->SetSnapLev(2);
    EXPECT_EQ(Manage()->SetSnapRect(nullptr, 2, &second, 1, 0), 1);
    EXPECT_EQ(Levels(lines), (std::vector<int>{1, 1, 2}));
    EXPECT_EQ(Manage()->IsSnaped(), 1);

    struct Step {
        std::vector<int> levels;
        int snapLev;
    };
    const Step steps[] = {{{1, 1, 0}, 1}, {{0, 0, 0}, 0}, {{0, 0, 0}, 0}};
    for (const Step& step : steps) {
        Manage()->ResetSnapOnece(0);
        EXPECT_EQ(Levels(lines), step.levels);
        EXPECT_EQ(Manage()->GetSnapLev(), step.snapLev);
    }
    EXPECT_EQ(Manage()->IsSnaped(), 0);
}

// Newly selected entities are drawn highlighted at once, in copy mode over a transparent background,
// whatever mode the context was in; entities selected before are not drawn again.
TEST_F(SelectionAreaTest, NewSelectionsAreHighlightedOnTheContext)
{
    const COLORREF highlight = RGB(1, 2, 3);
    View()->Pen(kDrawHilight, 0).CreatePen(PS_SOLID, 1, highlight);
    CRecordingSurface surface{SurfaceInfo{800, 600, 96, 96, DT_RASDISPLAY}};
    CDC dc;
    ASSERT_TRUE(dc.CreateSurfaceDC(&surface));
    dc.SetROP2(R2_XORPEN);
    dc.SetBkMode(OPAQUE);
    Add(Diagonal(0));
    Add(Diagonal(10));

    CVect left(-1, 0, 6, 10), both(-1, 0, 20, 10);
    ASSERT_EQ(Manage()->SetSnapRect(&dc, 1, &left, 1, 0), 1);
    const size_t drawnFirst = surface.Primitives().size();
    ASSERT_GT(drawnFirst, 0u);
    ASSERT_EQ(Manage()->SetSnapRect(&dc, 2, &both, 1, 0), 1);
    const size_t drawnSecond = surface.Primitives().size() - drawnFirst;
    EXPECT_EQ(drawnSecond, drawnFirst);
    for (const RecordedPrimitive& drawn : surface.Primitives()) {
        EXPECT_EQ(drawn.state.rop2, R2_COPYPEN);
        EXPECT_EQ(drawn.state.bkMode, TRANSPARENT);
        EXPECT_EQ(drawn.state.pen.color, highlight);
    }
    // A selection that finds nothing new draws nothing.
    EXPECT_EQ(Manage()->SetSnapRect(&dc, 3, &both, 1, 0), 0);
    EXPECT_EQ(surface.Primitives().size(), 2 * drawnFirst);
}

// Clearing by type takes selected and unselected entities of the type (or of the other types) and leaves
// the current level; with redraw the area of the entities selected at that level is repainted.
TEST_F(SelectionAreaTest, ClearingByTypeAndRepaintedArea)
{
    CLine* line = Add(Diagonal(0));
    CLine* other = Add(Diagonal(10));
    auto* segment = new CVect(0, 0, 5, 5);   // a base-type entity, kept out of the region list
    Manage()->GetStrokeList()->AddTail(segment);

    struct Case {
        const char* name;
        UINT type;
        int invert;
        std::vector<int> levels;   // line, other, segment
    };
    const Case cases[] = {
        {"lines", kStrokeLine, 0, {0, 0, 2}},
        {"all but lines", kStrokeLine, 1, {1, 2, 0}},
        {"a type nobody has", kStrokeText, 0, {1, 2, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        line->SetSnap(1);
        other->SetSnap(2);
        segment->SetSnap(2);
        Manage()->SetSnapLev(2);
        Manage()->ResetSnapByType(c.type, c.invert, 0);
        EXPECT_EQ((std::vector<int>{line->GetSnap(), other->GetSnap(), segment->GetSnap()}), c.levels);
        EXPECT_EQ(Manage()->GetSnapLev(), 2);
    }

    Manage()->GetStrokeList()->RemoveTail();
    delete segment;
    line->SetSnap(1);
    other->SetSnap(2);
    const CRect levelTwo = Manage()->GetStrokeList()->GetInvalidateArea(kAreaSelected, 2);
    const CRect everySelected = Manage()->GetStrokeList()->GetInvalidateArea(kAreaSelected, 0);
    ASSERT_FALSE(levelTwo.IsRectEmpty());
    ASSERT_NE(levelTwo, everySelected);
    Host().Pump();
    Manage()->ResetSnapByType(kStrokeLine, 0, 1);
    EXPECT_EQ(Pending(), levelTwo);

    Host().Pump();
    line->SetSnap(1);
    other->SetSnap(2);
    Manage()->SetSnapLev(2);
    Manage()->ResetSnapAll(1);
    EXPECT_EQ(Pending(), everySelected);
    EXPECT_EQ(Manage()->GetSnapLev(), 0);
    EXPECT_EQ(Manage()->IsSnaped(), 0);
}

// An entry with a layer outside the table ends the clearing of every selection where it stands.
TEST_F(SelectionAreaTest, ClearingEverythingStopsAtADamagedEntry)
{
    CLine* before = Add(Diagonal(0));
    CLine* damaged = Add(Diagonal(10));
    CLine* after = Add(Diagonal(20));
    for (CLine* line : {before, damaged, after})
        line->SetSnap(1);
    damaged->SetProperty(kPropLayer, 256);
    Manage()->SetSnapLev(1);
    Host().Pump();

    Manage()->ResetSnapAll(1);
    EXPECT_EQ(Levels({before, damaged, after}), (std::vector<int>{0, 1, 1}));
    EXPECT_EQ(Manage()->GetSnapLev(), 1);
    EXPECT_EQ(Pending(), CRect(0, 0, 0, 0));
}

TEST_F(SelectionAreaTest, GroupIdsAreRenumberedWithoutGaps)
{
    EXPECT_EQ(Manage()->GetMaxGroupID(), 0);

    struct Case {
        std::vector<int> groups;
        int max;
        std::vector<int> tidy;
    };
    const Case cases[] = {
        {{0, 0, 3, 3, 7}, 7, {0, 0, 1, 1, 2}},
        {{0, 0}, 0, {0, 0}},
        {{2, 1, 2}, 2, {2, 1, 2}},
        {{-4, 9, 5, 0}, 9, {-4, 2, 1, 0}},
        // Ids at the top of the range are renumbered at once.
        {{INT_MAX - 1, 1, INT_MAX - 1, 1000000}, INT_MAX - 1, {3, 1, 3, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.groups));
        Manage()->GetStrokeList()->DeleteAll();
        Manage()->GetRgnList()->RemoveAll();
        for (size_t i = 0; i < c.groups.size(); i++)
            Add(Diagonal(10.0 * i, 0, c.groups[i]));
        EXPECT_EQ(Manage()->GetMaxGroupID(), c.max);
        Manage()->TidyGroupID();
        EXPECT_EQ(Groups(), c.tidy);
    }
}

// The copies of the selection keep the document's order, are moved by minus the point and carry their
// bounding box; the originals stay where they are.
TEST_F(SelectionAreaTest, GroupFromTheSelection)
{
    CLine* first = Add(Diagonal(0));
    Add(Diagonal(10));
    CLine* third = Add(Diagonal(20));
    first->SetSnap(2);
    third->SetSnap(1);

    CDPoint base(10, 1);
    std::unique_ptr<CMyObList> group(Manage()->MakeGroupFromSnap(&base));
    ASSERT_NE(group, nullptr);
    ASSERT_EQ(group->GetCount(), 2);
    auto* head = static_cast<CLine*>(group->GetHead());
    auto* tail = static_cast<CLine*>(group->GetTail());
    EXPECT_NE(head, first);
    EXPECT_EQ(*head->GetPt(0), CDPoint(-10, 0));
    EXPECT_EQ(*tail->GetPt(1), CDPoint(14, 4));
    EXPECT_EQ(group->m_rectBound, CVect(-10, 0, 14, 4));
    EXPECT_EQ(*first->GetPt(0), CDPoint(0, 1));
    group->DeleteAll();

    Manage()->ResetSnapAll(0);
    std::unique_ptr<CMyObList> none(Manage()->MakeGroupFromSnap(&base));
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->GetCount(), 0);
}

// Without a drawing view nothing is selected or picked.
TEST(SelectionWithoutViewTest, NothingIsSelectedOrPicked)
{
    CObjManage manage;
    CLine* line = Diagonal(0);
    manage.AddTail(line, 0);
    CVect rect(-10, -10, 100, 100), fence(-10, 3, 100, 3);
    CLine polygon;
    for (CDPoint corner : {CDPoint(-10, -10), CDPoint(100, -10), CDPoint(100, 100)})
        polygon.AddPt(corner.x, corner.y);
    EXPECT_EQ(manage.SetSnapRect(nullptr, 1, &rect, 0, 0), 0);
    EXPECT_EQ(manage.SetSnapArrow(nullptr, 1, &fence, 0), 0);
    EXPECT_EQ(manage.SetSnapPolygon(nullptr, 1, &polygon, 0, 0), 0);
    EXPECT_EQ(line->GetSnap(), 0);

    CDPoint p(2, 3), nearest(-1, -1);
    double dist = -1;
    EXPECT_EQ(manage.GetSnapedStroke(&p, nearest, dist, 0, 0, nullptr), nullptr);
    EXPECT_EQ(dist, kFarDistance);
}
