// Erase, line-type change, group and ungroup run through the host's command driver: each replaces or
// removes the selection as one operation that one undo takes back exactly.
#include "commands/Com26.h"
#include "core/hostlink/HostProtocol.h"
#include "host/HostMainFrame.h"
#include "host/HostView.h"
#include "tests/commands/EditFixture.h"

#include <algorithm>
#include <climits>

namespace {

class SelectionCommandsTest : public EditFixture {};

// What one entity of the drawing becomes: the entity it came from (by its index in the drawing before)
// with the line type, layer and group it has afterwards.
struct Expected {
    int from;
    int lineType;
    int layer;
    int group;
};

TEST_F(SelectionCommandsTest, EachCommandIsOneOperationThatOneUndoTakesBack)
{
    // Group 4 has three members; one line has no group; group 5 is the highest id.
    std::vector<CStroke*> lines = {
        AddLine({CDPoint(10, 10), CDPoint(60, 10)}, 4),  AddLine({CDPoint(10, 20), CDPoint(60, 20)}, 4),
        AddLine({CDPoint(10, 30), CDPoint(60, 30)}, 4),  AddLine({CDPoint(10, 40), CDPoint(60, 40)}, 0),
        AddLine({CDPoint(10, 50), CDPoint(60, 50)}, 5),
    };
    Document()->m_nLineType = 3;
    Document()->m_nLayer = 2;
    const struct {
        const char* name;
        const char* command;
        std::vector<int> selected;
        bool registered;
        // The drawing afterwards: the entities not selected stay where they are (same object), the new
        // ones follow in the order of the entities they replace.
        std::vector<Expected> result;
    } cases[] = {
        {"erase two", "CCom20", {0, 3}, true, {{1, 0, 0, 4}, {2, 0, 0, 4}, {4, 0, 0, 5}}},
        {"line type 3 on layer 2", "CCom19", {1, 3}, true,
         {{0, 0, 0, 4}, {2, 0, 0, 4}, {4, 0, 0, 5}, {1, 3, 2, 4}, {3, 3, 2, 0}}},
        {"group under the highest id + 1", "CCom26", {0, 3}, true,
         {{1, 0, 0, 4}, {2, 0, 0, 4}, {4, 0, 0, 5}, {0, 0, 0, 6}, {3, 0, 0, 6}}},
        {"group of one entity", "CCom26", {3}, false, {{0, 0, 0, 4}, {1, 0, 0, 4}, {2, 0, 0, 4}, {3, 0, 0, 0}, {4, 0, 0, 5}}},
        {"ungroup two of three members", "CCom27", {0, 1}, true,
         {{2, 0, 0, 4}, {3, 0, 0, 0}, {4, 0, 0, 5}, {0, 0, 0, 0}, {1, 0, 0, 0}}},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.name);
        std::vector<CStroke*> selected;
        for (int index : entry.selected)
            selected.push_back(lines[index]);
        Select(selected);
        const Drawing before = Take();
        const int operations = Manage().GetSubOpCount();
        const int undo = Driver().UndoSteps();
        ASSERT_TRUE(Driver().Start(entry.command));
        // Every one of them ends after its one entry.
        EXPECT_EQ(Driver().Command(), nullptr);
        const std::vector<CStroke*> now = Driver().Entities();
        ASSERT_EQ(now.size(), entry.result.size());
        for (std::size_t i = 0; i < now.size(); ++i) {
            const Expected& want = entry.result[i];
            CStroke* source = lines[want.from];
            const bool wasSelected = std::find(selected.begin(), selected.end(), source) != selected.end();
            if (!entry.registered || !wasSelected) {
                EXPECT_EQ(now[i], source) << i;
            } else {
                EXPECT_NE(now[i], source) << i;
                // A copy in place of its source.
                EXPECT_EQ(PointsOf(now[i]), PointsOf(source)) << i;
            }
            EXPECT_EQ(now[i]->GetLineType(), want.lineType) << i;
            EXPECT_EQ(now[i]->GetProperty(kPropLayer), want.layer) << i;
            EXPECT_EQ(now[i]->GetGroupID(), want.group) << i;
        }
        if (!entry.registered) {
            EXPECT_EQ(Manage().GetSubOpCount(), operations);
            EXPECT_EQ(Driver().UndoSteps(), undo);
            Manage().ResetSnapAll(0);
            Manage().SetSnapLev(0);
            continue;
        }
        EXPECT_EQ(Manage().GetSubOpCount(), operations + 1);
        EXPECT_EQ(Driver().UndoSteps(), undo + 1);
        EXPECT_FALSE(Manage().IsSnaped());
        ExpectOneUndoStep(before, selected);
    }
}

TEST_F(SelectionCommandsTest, WithoutASelectionGroupAndUngroupWaitForThePick)
{
    CLine* a = AddLine({CDPoint(100, 100), CDPoint(200, 100)}, 2);
    CLine* b = AddLine({CDPoint(100, 150), CDPoint(200, 150)}, 2);
    Driver().Repaint();
    for (const char* command : {"CCom26", "CCom27"}) {
        SCOPED_TRACE(command);
        const Drawing before = Take();
        ASSERT_TRUE(Driver().Start(command));
        CComBase* waiting = Driver().Command();
        ASSERT_NE(waiting, nullptr);
        EXPECT_EQ(waiting->m_bSelectPhase, 1);
        EXPECT_EQ(waiting->IsEnAutoSet(), 1);
        Driver().Click(CDPoint(150, 101));
        Driver().Click(CDPoint(150, 151));
        Driver().Finish();
        EXPECT_EQ(Driver().Command(), nullptr);
        const std::vector<CStroke*> now = Driver().Entities();
        ASSERT_EQ(now.size(), 2u);
        const int group = std::string(command) == "CCom26" ? 3 : 0;
        EXPECT_EQ(now[0]->GetGroupID(), group);
        EXPECT_EQ(now[1]->GetGroupID(), group);
        EXPECT_EQ(View()->m_log.Last(WM_CAD_SHOW_GUIDE)->text, CString(""));
        ExpectOneUndoStep(before, {a, b});
        Driver().Repaint();
    }
}

TEST_F(SelectionCommandsTest, EraseWithoutASelectionWaitsAndChangesNothing)
{
    AddLine({CDPoint(100, 100), CDPoint(200, 100)});
    const Drawing before = Take();
    const int operations = Manage().GetSubOpCount();
    ASSERT_TRUE(Driver().Start("CCom20"));
    ASSERT_NE(Driver().Command(), nullptr);
    EXPECT_EQ(Driver().Command()->m_bSelectPhase, 1);
    EXPECT_EQ(Driver().Command()->IsEntryQuiq(), 1);
    EXPECT_EQ(Take().entities, before.entities);
    EXPECT_EQ(Manage().GetSubOpCount(), operations);
    // The line-type change without a selection ends at once and changes nothing.
    ASSERT_TRUE(Driver().Start("CCom19"));
    EXPECT_EQ(Driver().Command(), nullptr);
    EXPECT_EQ(Take().entities, before.entities);
    EXPECT_EQ(Manage().GetSubOpCount(), operations);
}

// Started without a selection, the erase waits; the click that picks an entity goes on to the erase,
// which erases it as one operation, and the host ends the command after that entry.
TEST_F(SelectionCommandsTest, EraseWaitingForItsSelectionErasesWhatTheClickPicks)
{
    CStroke* kept = AddLine({CDPoint(100, 100), CDPoint(200, 100)});
    CStroke* erased = AddLine({CDPoint(100, 150), CDPoint(200, 150)});
    Driver().Repaint();
    const Drawing before = Take();
    const int operations = Manage().GetSubOpCount();
    ASSERT_TRUE(Driver().Start("CCom20"));
    Driver().Click(CDPoint(150, 151));
    EXPECT_EQ(Driver().Command(), nullptr);
    EXPECT_EQ(Driver().Entities(), std::vector<CStroke*>{kept});
    EXPECT_EQ(Manage().GetSubOpCount(), operations + 1);
    ExpectOneUndoStep(before, {erased});
}

// When no id is left above the highest, the ids are closed up first; the members whose id that
// changes are replaced within the same operation, so one undo brings every id back.
TEST_F(SelectionCommandsTest, GroupingAtTheTopOfTheIdsRenumbersWithinTheOperation)
{
    CLine* low = AddLine({CDPoint(10, 10), CDPoint(60, 10)}, 1);
    CLine* top1 = AddLine({CDPoint(10, 20), CDPoint(60, 20)}, INT_MAX - 1);
    CLine* loose1 = AddLine({CDPoint(10, 30), CDPoint(60, 30)});
    CLine* top2 = AddLine({CDPoint(10, 40), CDPoint(60, 40)}, INT_MAX - 1);
    CLine* loose2 = AddLine({CDPoint(10, 50), CDPoint(60, 50)});
    Select({loose1, loose2});
    const Drawing before = Take();
    ASSERT_TRUE(Driver().Start("CCom26"));
    EXPECT_EQ(Driver().Command(), nullptr);
    const std::vector<CStroke*> now = Driver().Entities();
    ASSERT_EQ(now.size(), 5u);
    // The untouched member keeps its place; the renumbered ones and the new group follow in order.
    EXPECT_EQ(now[0], low);
    std::vector<int> groups;
    for (CStroke* entity : now)
        groups.push_back(entity->GetGroupID());
    EXPECT_EQ(groups, (std::vector<int>{1, 2, 3, 2, 3}));
    EXPECT_EQ(PointsOf(now[1]), PointsOf(top1));
    EXPECT_EQ(PointsOf(now[2]), PointsOf(loose1));
    EXPECT_EQ(PointsOf(now[3]), PointsOf(top2));
    EXPECT_EQ(PointsOf(now[4]), PointsOf(loose2));
    ExpectOneUndoStep(before, {top1, loose1, top2, loose2});
    EXPECT_EQ(top1->GetGroupID(), INT_MAX - 1);
    EXPECT_EQ(top2->GetGroupID(), INT_MAX - 1);
}

} // namespace
