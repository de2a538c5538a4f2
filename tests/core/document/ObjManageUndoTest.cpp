// The object manager's operation history: adding, deleting, undo and redo as the host and the commands
// drive them, checked step by step through the three lists and the stamps of every entity.
#include "core/document/ObjManage.h"
#include "core/entities/Stroke.h"
#include "tests/support/StaticGuard.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Drives one manager with the calling order of the commands and the host, by entity names.
class Driver {
public:
    // Runs one action; the words are:
    //   add A B ...   AddTail of new entities, op 0
    //   list A B ...  AddTailList of a list of new entities, op 0
    //   commit        CountOneUp
    //   erase A B ... selects those entities, then EraseSnapedStroke(0, 0, 0)
    //   undo, redo    when allowed: OnUndo then AddUndoCount / OnRedo then SubUndoCount
    //   ops N         SetOpCount(N)
    //   depth N       SetMaxUndoTimes(N)
    //   clear         ClearUndoList
    void Run(const std::string& action)
    {
        // Words are split at white space: "erase B D E" gives the verb "erase" and three names,
        // and "ops 12" leaves the number as the text "12" in names. A bare verb such as "commit"
        // leaves names empty.
        std::istringstream words(action);
        std::string verb;
        words >> verb;
        std::vector<std::string> names;
        for (std::string name; words >> name;)
            names.push_back(name);
        if (verb == "add") {
            // Operation 0 leaves the numbering to the manager: the stamp is the operation count
            // less the undo count, plus one. With counts 2 and 1 the new entity is stamped 2, the
            // number of the operation just undone.
            for (const std::string& name : names)
                m_manage.AddTail(Make(name), 0);
        } else if (verb == "list") {
            // The list only carries the entities over. It can be deleted after the call because
            // the manager holds the entities from then on, and deleting the list does not free
            // them.
            auto* list = new CMyObList;
            for (const std::string& name : names)
                list->AddTail(Make(name));
            m_manage.AddTailList(list, 0);
            delete list;
        } else if (verb == "commit") {
            m_manage.CountOneUp();
        } else if (verb == "erase") {
            // Deleting works on the selection, so all the names are marked first and one call then
            // deletes them under one stamp. An unknown name throws from at() instead of adding a
            // null entry. The pointer is used here, so a step may name only an entity the manager
            // has not yet freed.
            for (const std::string& name : names)
                m_entities.at(name)->SetSnap(1);
            m_manage.EraseSnapedStroke(0, 0, 0);
        } else if (verb == "undo") {
            // OnUndo works out its operation from the counters as they stand, so the undo count
            // moves only afterwards. With counts 2 and 0 it takes back operation 2, and then the
            // undo count becomes 1; counting first would take back operation 1. When undo is not
            // allowed the action does nothing, which the scenarios use to show where undo stops.
            if (m_manage.CanUndo()) {
                m_manage.OnUndo();
                m_manage.AddUndoCount();
            }
        } else if (verb == "redo") {
            // The same order holds for redo: with counts 2 and 1, OnRedo brings back operation 2
            // and only then does the undo count drop to 0.
            if (m_manage.CanRedo()) {
                m_manage.OnRedo();
                m_manage.SubUndoCount();
            }
        } else if (verb == "ops") {
            // A missing number throws from at(); a word that is not a number counts as 0.
            m_manage.SetOpCount(std::atoi(names.at(0).c_str()));
        } else if (verb == "depth") {
            m_manage.SetMaxUndoTimes(std::atoi(names.at(0).c_str()));
        } else if (verb == "clear") {
            m_manage.ClearUndoList();
        } else {
            // A misspelt verb in the table is reported as a failure, since a step that did nothing
            // could otherwise match its expectations.
            ADD_FAILURE() << "unknown action " << action;
        }
    }

    // "A1.0 B1.2": each entity of the list with its adding and deleting stamps. Entries that are not
    // live entities of the manager (freed ones) show as "?" without being touched.
    std::string Describe(CMyObList* list)
    {
        // The stroke and deleted lists together hold the entities still alive, so their addresses
        // are gathered first. The region list refers to the same entities and could still name one
        // that was freed. Such an entry is only compared by address, and its "?" matches no
        // expected text, so it fails the step.
        std::set<const CObject*> live;
        for (CMyObList* owner : {m_manage.GetStrokeList(), m_manage.GetDeleteList()})
            for (POSITION pos = owner->GetHeadPosition(); pos != nullptr;)
                live.insert(owner->GetNext(pos));
        std::string text;
        for (POSITION pos = list->GetHeadPosition(); pos != nullptr;) {
            auto* entity = static_cast<CStroke*>(list->GetNext(pos));
            if (!text.empty())
                text += ' ';
            if (live.count(entity) == 0) {
                text += '?';
                continue;
            }
            // A deleting stamp of 0 means no deletion is on record. A stamp other than 0 does not
            // prove the entity is deleted: after an undone deletion "A1.2" stands in the stroke
            // list, and the stamp is what lets redo find it.
            text += std::string(entity->GetEntName().GetString()) + std::to_string(entity->GetAddID()) + "." +
                    std::to_string(entity->GetDelID());
        }
        return text;
    }

    CObjManage m_manage;

private:
    // The caller must hand the entity to the manager, as the map never frees it. Using a name
    // again replaces the older pointer under it.
    CStroke* Make(const std::string& name)
    {
        auto* entity = new CStroke;
        entity->SetEntName(name.c_str());
        m_entities[name] = entity;
        return entity;
    }

    std::map<std::string, CStroke*> m_entities;   // by name; may hold freed entities, never read then
};

// The state wanted after the action. The texts are in the form Describe gives and the order of the
// entities counts, so they also check at which place an entity comes back.
struct Expected {
    const char* action;
    const char* strokes;   // stroke list with stamps
    const char* deleted;   // deleted list with stamps
    // This list follows its own rules: AddTail puts an entity in and AddTailList does not. An
    // erased entity stays until it is freed or its deletion is redone. Undoing an addition takes
    // the entity out, and neither undo nor redo puts one back.
    const char* region;    // region list
    // Adding and erasing leave this count alone until "commit", except where the stamps are
    // renumbered. A commit while operations are undone drops them: counts 2 and 1 become 2 and 0,
    // not 3.
    int opCount;
    int undoCount;
};

// The steps run in order on one manager, each from the state the one before left, so a step put in
// or taken out changes what the later ones must expect.
struct Scenario {
    const char* name;
    int depth;   // CObjManage::nMaxUndoTimes for the scenario
    std::vector<Expected> steps;
};

// Undoing operation n moves the entities added by n to the tail of the deleted list and returns
// those deleted by n to their old index. New work while undone frees entities added by undone
// operations and resets undone deleting stamps, so A1.2 becomes A1.0. When old deletions are
// freed, a stamp equal to the horizon stays: at horizon 3, A1.2 goes and B1.3 is kept. Renumbering
// subtracts 65535 - 10 = 65525, so 65534 becomes 9, 65535 becomes 10 and the next operation is 11.
const std::vector<Scenario> kScenarios = {
    {"add, undo and redo one entity", 10,
     {
         {"add A", "A1.0", "", "A1.0", 0, 0},
         {"commit", "A1.0", "", "A1.0", 1, 0},
         {"undo", "", "A1.0", "", 1, 1},
         {"redo", "A1.0", "", "", 1, 0},
         {"redo", "A1.0", "", "", 1, 0},   // nothing left to redo
     }},
    {"a deleted middle entity comes back at its place", 10,
     {
         {"add A B C", "A1.0 B1.0 C1.0", "", "A1.0 B1.0 C1.0", 0, 0},
         {"commit", "A1.0 B1.0 C1.0", "", "A1.0 B1.0 C1.0", 1, 0},
         {"erase B", "A1.0 C1.0", "B1.2", "A1.0 B1.2 C1.0", 1, 0},
         {"commit", "A1.0 C1.0", "B1.2", "A1.0 B1.2 C1.0", 2, 0},
         {"undo", "A1.0 B1.2 C1.0", "", "A1.0 B1.2 C1.0", 2, 1},
         {"redo", "A1.0 C1.0", "B1.2", "A1.0 C1.0", 2, 0},
         {"undo", "A1.0 B1.2 C1.0", "", "A1.0 C1.0", 2, 1},
         {"undo", "", "A1.0 B1.2 C1.0", "", 2, 2},
         {"redo", "A1.0 B1.2 C1.0", "", "", 2, 1},
     }},
    {"several deleted entities come back at their places", 10,
     {
         {"add A B C D E", "A1.0 B1.0 C1.0 D1.0 E1.0", "", "A1.0 B1.0 C1.0 D1.0 E1.0", 0, 0},
         {"commit", "A1.0 B1.0 C1.0 D1.0 E1.0", "", "A1.0 B1.0 C1.0 D1.0 E1.0", 1, 0},
         {"erase B D E", "A1.0 C1.0", "B1.2 D1.2 E1.2", "A1.0 B1.2 C1.0 D1.2 E1.2", 1, 0},
         {"commit", "A1.0 C1.0", "B1.2 D1.2 E1.2", "A1.0 B1.2 C1.0 D1.2 E1.2", 2, 0},
         {"undo", "A1.0 B1.2 C1.0 D1.2 E1.2", "", "A1.0 B1.2 C1.0 D1.2 E1.2", 2, 1},
     }},
    {"two deletions of one operation in reverse order", 10,
     {
         {"add A B C D", "A1.0 B1.0 C1.0 D1.0", "", "A1.0 B1.0 C1.0 D1.0", 0, 0},
         {"commit", "A1.0 B1.0 C1.0 D1.0", "", "A1.0 B1.0 C1.0 D1.0", 1, 0},
         {"erase C", "A1.0 B1.0 D1.0", "C1.2", "A1.0 B1.0 C1.2 D1.0", 1, 0},
         {"erase A", "B1.0 D1.0", "C1.2 A1.2", "A1.2 B1.0 C1.2 D1.0", 1, 0},
         {"commit", "B1.0 D1.0", "C1.2 A1.2", "A1.2 B1.0 C1.2 D1.0", 2, 0},
         // C's place (index 2) lies past the end when it returns first: it goes to the tail.
         {"undo", "A1.2 B1.0 D1.0 C1.2", "", "A1.2 B1.0 C1.2 D1.0", 2, 1},
     }},
    {"a list added as one operation undoes and redoes as one", 10,
     {
         {"list A B", "A1.0 B1.0", "", "", 0, 0},
         {"commit", "A1.0 B1.0", "", "", 1, 0},
         {"add C", "A1.0 B1.0 C2.0", "", "C2.0", 1, 0},
         {"commit", "A1.0 B1.0 C2.0", "", "C2.0", 2, 0},
         {"undo", "A1.0 B1.0", "C2.0", "", 2, 1},
         {"undo", "", "C2.0 A1.0 B1.0", "", 2, 2},
         {"undo", "", "C2.0 A1.0 B1.0", "", 2, 2},   // the floor: nothing below operation 0
         {"redo", "A1.0 B1.0", "C2.0", "", 2, 1},
     }},
    {"adding while undone frees the undone entities", 10,
     {
         {"add A", "A1.0", "", "A1.0", 0, 0},
         {"commit", "A1.0", "", "A1.0", 1, 0},
         {"add B", "A1.0 B2.0", "", "A1.0 B2.0", 1, 0},
         {"commit", "A1.0 B2.0", "", "A1.0 B2.0", 2, 0},
         {"undo", "A1.0", "B2.0", "A1.0", 2, 1},
         {"add C", "A1.0 C2.0", "", "A1.0 C2.0", 2, 1},
         {"commit", "A1.0 C2.0", "", "A1.0 C2.0", 2, 0},
         {"undo", "A1.0", "C2.0", "A1.0", 2, 1},
         {"redo", "A1.0 C2.0", "", "A1.0", 2, 0},   // B stays gone
     }},
    {"adding while a deletion is undone forgets that deletion", 10,
     {
         {"add A", "A1.0", "", "A1.0", 0, 0},
         {"commit", "A1.0", "", "A1.0", 1, 0},
         {"erase A", "", "A1.2", "A1.2", 1, 0},
         {"commit", "", "A1.2", "A1.2", 2, 0},
         {"undo", "A1.2", "", "A1.2", 2, 1},
         {"add B", "A1.0 B2.0", "", "A1.0 B2.0", 2, 1},
         {"commit", "A1.0 B2.0", "", "A1.0 B2.0", 2, 0},
         {"undo", "A1.0", "B2.0", "A1.0", 2, 1},
         {"redo", "A1.0 B2.0", "", "A1.0", 2, 0},   // A is not taken away again
     }},
    {"a deletion while undone frees the undone entities first", 10,
     {
         {"add A B", "A1.0 B1.0", "", "A1.0 B1.0", 0, 0},
         {"commit", "A1.0 B1.0", "", "A1.0 B1.0", 1, 0},
         {"add C", "A1.0 B1.0 C2.0", "", "A1.0 B1.0 C2.0", 1, 0},
         {"commit", "A1.0 B1.0 C2.0", "", "A1.0 B1.0 C2.0", 2, 0},
         {"undo", "A1.0 B1.0", "C2.0", "A1.0 B1.0", 2, 1},
         {"erase A", "B1.0", "A1.2", "A1.2 B1.0", 2, 1},
         {"commit", "B1.0", "A1.2", "A1.2 B1.0", 2, 0},
         {"undo", "A1.2 B1.0", "", "A1.2 B1.0", 2, 1},
     }},
    {"the undo depth stops undo", 2,
     {
         {"add A", "A1.0", "", "A1.0", 0, 0},
         {"commit", "A1.0", "", "A1.0", 1, 0},
         {"add B", "A1.0 B2.0", "", "A1.0 B2.0", 1, 0},
         {"commit", "A1.0 B2.0", "", "A1.0 B2.0", 2, 0},
         {"add C", "A1.0 B2.0 C3.0", "", "A1.0 B2.0 C3.0", 2, 0},
         {"commit", "A1.0 B2.0 C3.0", "", "A1.0 B2.0 C3.0", 3, 0},
         {"undo", "A1.0 B2.0", "C3.0", "A1.0 B2.0", 3, 1},
         {"undo", "A1.0", "C3.0 B2.0", "A1.0", 3, 2},
         {"undo", "A1.0", "C3.0 B2.0", "A1.0", 3, 2},
     }},
    {"deletions older than the depth are freed by the next deletion", 2,
     {
         {"add A B C D", "A1.0 B1.0 C1.0 D1.0", "", "A1.0 B1.0 C1.0 D1.0", 0, 0},
         {"commit", "A1.0 B1.0 C1.0 D1.0", "", "A1.0 B1.0 C1.0 D1.0", 1, 0},
         {"erase A", "B1.0 C1.0 D1.0", "A1.2", "A1.2 B1.0 C1.0 D1.0", 1, 0},
         {"commit", "B1.0 C1.0 D1.0", "A1.2", "A1.2 B1.0 C1.0 D1.0", 2, 0},
         {"erase B", "C1.0 D1.0", "A1.2 B1.3", "A1.2 B1.3 C1.0 D1.0", 2, 0},
         {"commit", "C1.0 D1.0", "A1.2 B1.3", "A1.2 B1.3 C1.0 D1.0", 3, 0},
         {"add E", "C1.0 D1.0 E4.0", "A1.2 B1.3", "A1.2 B1.3 C1.0 D1.0 E4.0", 3, 0},
         {"commit", "C1.0 D1.0 E4.0", "A1.2 B1.3", "A1.2 B1.3 C1.0 D1.0 E4.0", 4, 0},
         // horizon 4 - 2 = 2: A (deleted by 2) stays; at 5 - 2 = 3 it goes and leaves the region list.
         {"erase C", "D1.0 E4.0", "A1.2 B1.3 C1.5", "A1.2 B1.3 C1.5 D1.0 E4.0", 4, 0},
         {"commit", "D1.0 E4.0", "A1.2 B1.3 C1.5", "A1.2 B1.3 C1.5 D1.0 E4.0", 5, 0},
         {"erase D", "E4.0", "B1.3 C1.5 D1.6", "B1.3 C1.5 D1.6 E4.0", 5, 0},
     }},
    {"the floor raised by a new depth stops undo", 10,
     {
         {"add A", "A1.0", "", "A1.0", 0, 0},
         {"commit", "A1.0", "", "A1.0", 1, 0},
         {"ops 12", "A1.0", "", "A1.0", 12, 0},
         {"depth 3", "A1.0", "", "A1.0", 12, 0},    // floor 12 - 10 = 2
         {"depth 10", "A1.0", "", "A1.0", 12, 0},   // floor 12 - 3 = 9
         {"undo", "A1.0", "", "A1.0", 12, 1},
         {"undo", "A1.0", "", "A1.0", 12, 2},
         {"undo", "A1.0", "", "A1.0", 12, 3},
         {"undo", "A1.0", "", "A1.0", 12, 3},       // c = 9 is the floor
     }},
    {"clearing the history frees the deleted entities and the stamps", 10,
     {
         {"add A B", "A1.0 B1.0", "", "A1.0 B1.0", 0, 0},
         {"commit", "A1.0 B1.0", "", "A1.0 B1.0", 1, 0},
         {"erase A", "B1.0", "A1.2", "A1.2 B1.0", 1, 0},
         {"commit", "B1.0", "A1.2", "A1.2 B1.0", 2, 0},
         {"clear", "B0.0", "", "B0.0", 0, 0},
         {"undo", "B0.0", "", "B0.0", 0, 0},
     }},
    {"operation numbers past the stamp range are renumbered", 10,
     {
         {"ops 65533", "", "", "", 65533, 0},
         {"add A", "A65534.0", "", "A65534.0", 65533, 0},
         {"commit", "A65534.0", "", "A65534.0", 65534, 0},
         {"add B", "A65534.0 B65535.0", "", "A65534.0 B65535.0", 65534, 0},
         {"commit", "A65534.0 B65535.0", "", "A65534.0 B65535.0", 65535, 0},
         // 65536 does not fit: the history is shifted down by the horizon 65535 - 10.
         {"add C", "A9.0 B10.0 C11.0", "", "A9.0 B10.0 C11.0", 10, 0},
         {"commit", "A9.0 B10.0 C11.0", "", "A9.0 B10.0 C11.0", 11, 0},
         {"undo", "A9.0 B10.0", "C11.0", "A9.0 B10.0", 11, 1},
         {"undo", "A9.0", "C11.0 B10.0", "A9.0", 11, 2},
         {"undo", "", "C11.0 B10.0 A9.0", "", 11, 3},
         {"redo", "A9.0", "C11.0 B10.0", "", 11, 2},
     }},
    {"a deletion past the stamp range keeps undo working", 10,
     {
         {"ops 65534", "", "", "", 65534, 0},
         {"add A B", "A65535.0 B65535.0", "", "A65535.0 B65535.0", 65534, 0},
         {"commit", "A65535.0 B65535.0", "", "A65535.0 B65535.0", 65535, 0},
         {"erase A", "B10.0", "A10.11", "A10.11 B10.0", 10, 0},
         {"commit", "B10.0", "A10.11", "A10.11 B10.0", 11, 0},
         {"undo", "A10.11 B10.0", "", "A10.11 B10.0", 11, 1},
     }},
};

}  // namespace

// A wrong step does not stop its scenario, so later failures may only follow from the first one;
// the two traces name the scenario and the action.
TEST(ObjManageUndoTest, ScenariosKeepTheListsAndStampsRight)
{
    for (const Scenario& scenario : kScenarios) {
        SCOPED_TRACE(scenario.name);
        // The depth is a static member shared by all managers, and the "depth" action changes it.
        // Setting it for each scenario keeps one scenario from deciding the depth of the next.
        StaticGuard<int> depth(CObjManage::nMaxUndoTimes, scenario.depth);
        Driver driver;
        for (const Expected& step : scenario.steps) {
            SCOPED_TRACE(step.action);
            driver.Run(step.action);
            // Describe returns a std::string, so the table's plain character pointers are compared
            // by their text and not by address.
            EXPECT_EQ(driver.Describe(driver.m_manage.GetStrokeList()), step.strokes);
            EXPECT_EQ(driver.Describe(driver.m_manage.GetDeleteList()), step.deleted);
            EXPECT_EQ(driver.Describe(driver.m_manage.GetRgnList()), step.region);
            EXPECT_EQ(driver.m_manage.GetOpCount(), step.opCount);
            EXPECT_EQ(driver.m_manage.GetUndoCount(), step.undoCount);
        }
    }
}

TEST(ObjManageUndoTest, CountersFollowTheirRules)
{
    StaticGuard<int> depth(CObjManage::nMaxUndoTimes, 10);
    CObjManage manage;
    // On a new manager there is nothing to undo or redo: the calls return 0 and the undo count
    // does not drop below zero.
    EXPECT_EQ(manage.GetSubOpCount(), 0);
    EXPECT_EQ(manage.CanUndo(), 0);
    EXPECT_EQ(manage.CanRedo(), 0);
    EXPECT_EQ(manage.OnUndo(), 0);
    EXPECT_EQ(manage.OnRedo(), 0);
    EXPECT_EQ(manage.SubUndoCount(), 0);
    EXPECT_EQ(manage.GetUndoCount(), 0);
    EXPECT_EQ(manage.SubOpCount(), 0);

    manage.SetOpCount(5);
    manage.SetUndoCount(2);
    // 5 operations less 2 undone leaves operation 3 as the current one.
    EXPECT_EQ(manage.GetSubOpCount(), 3);
    EXPECT_EQ(manage.CanRedo(), 1);
    auto* entity = new CStroke;
    manage.AddTail(entity, 0);
    // The next number follows the current operation, 3 + 1 = 4, and not the total of 5.
    EXPECT_EQ(entity->GetAddID(), 4);
    manage.CountOneUp();
    // Committing makes the new operation the last one: 5 - 2 + 1 = 4. The two undone operations
    // are no longer counted, so nothing is left to redo.
    EXPECT_EQ(manage.GetOpCount(), 4);
    EXPECT_EQ(manage.GetUndoCount(), 0);

    manage.SetUndoCount(7);
    // 4 - 7 would be -3; the result is held at 0.
    EXPECT_EQ(manage.GetSubOpCount(), 0);   // never negative

    manage.SetOpCount(20);
    manage.SetUndoCount(0);
    // The floor comes from the depth in force before the call: 20 - 10 = 10, where the new depth
    // would give 20 - 3 = 17. The test therefore needs the depth of 10 set at its start.
    manage.SetMaxUndoTimes(3);
    EXPECT_EQ(manage.GetUndoFloor(), 10);
    EXPECT_EQ(CObjManage::nMaxUndoTimes, 3);
}

// An explicit operation number stamps as given; a null entity is refused.
TEST(ObjManageUndoTest, ExplicitStampsAndNullEntities)
{
    CObjManage manage;
    auto* entity = new CStroke;
    // Left to the counters of a new manager, the stamp would be 1; a number other than 0 is used
    // in its place.
    manage.AddTail(entity, 7);
    EXPECT_EQ(entity->GetAddID(), 7);
    EXPECT_EQ(manage.AddTail(nullptr, 0), nullptr);
    manage.AddTailList(nullptr, 0);
    // Only the real entity was added; the null entity and the null list left no entry behind.
    EXPECT_EQ(manage.GetStrokeList()->GetCount(), 1);
}
