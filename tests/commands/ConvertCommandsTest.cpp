// Convert to lines, explode parts, connect lines and paste run through the host's command driver:
// each replaces the selection (or pastes) as one operation and ends.
#include "core/entities/Arc.h"
#include "core/entities/Block.h"
#include "core/geometry/Constants.h"
#include "core/hostlink/HostProtocol.h"
#include "host/HostView.h"
#include "tests/commands/EditFixture.h"

#include <algorithm>
#include <cmath>

namespace {

// The helpers build entities with fixed geometry and reduce results to values that can be
// compared. A test takes its Drawing snapshot after selecting and before Start, because Added and
// ExpectOneUndoStep measure the command's effect against it.
class ConvertCommandsTest : public EditFixture {
protected:
    CArc* AddArc()
    {
        // A quarter arc of radius 20 about (100, 100). The convert test repeats this centre and
        // radius in its distance check, so change them together.
        CDPoint centre(100, 100);
        return static_cast<CArc*>(Add(new CArc(&centre, 20.0, 1, 0.0, kPi / 2)));
    }
    CText* AddText(const char* string)
    {
        return static_cast<CText*>(Add(new CText(string, CDPoint(50, 50), 3.0, 4.0, 0.5, 0.0, 8)));
    }
    int Count(const std::vector<CStroke*>& entities, UINT type)
    {
        return (int)std::count_if(entities.begin(), entities.end(),
                                  [type](CStroke* entity) { return entity->GetStrokeType() == type; });
    }
    static std::vector<std::string> Normalized(std::vector<std::string> points)
    {
        // A chain counts as closed when its first and last point strings are equal; the size test
        // keeps a single point from counting. The repeated point has to go before rotating, or it
        // would end up in the middle of the sequence.
        const bool closed = points.size() > 1 && points.front() == points.back();
        if (closed)
            points.pop_back();
        std::vector<std::string> best = points;
        // Tries each start in the given direction, then in the reverse one, and keeps the smallest
        // sequence. A closed A B C A becomes A B C, competes with B C A, C A B and the three
        // reversed forms, and ends as A B C A. An open chain isn't rotated, so just its two
        // directions compete.
        for (int turn = 0; turn < 2; ++turn) {
            for (std::size_t start = 0; start < points.size(); ++start) {
                std::vector<std::string> shifted = points;
                if (closed)
                    std::rotate(shifted.begin(), shifted.begin() + start, shifted.end());
                best = std::min(best, shifted);
            }
            std::reverse(points.begin(), points.end());
        }
        // Putting the closing point back keeps a closed chain different from an open one with the
        // same corners.
        if (closed && !best.empty())
            best.push_back(best.front());
        return best;
    }
    std::vector<CStroke*> Added(const Drawing& before)
    {
        std::vector<CStroke*> added;
        for (CStroke* entity : Driver().Entities()) {
            // Compares pointers, so an entity changed in place is not reported, while a
            // replacement with equal content is. The result keeps the drawing's order.
            if (std::find(before.entities.begin(), before.entities.end(), entity) == before.entities.end())
                added.push_back(entity);
        }
        return added;
    }
};

// A text turns into a copy of itself: converting a selection that holds one keeps the text.
TEST_F(ConvertCommandsTest, ConvertToLinesReplacesCurvesAndKeepsTexts)
{
    CArc* arc = AddArc();
    CText* text = AddText("ABC");
    CLine* other = AddLine({CDPoint(10, 10), CDPoint(20, 10)});
    Select({arc, text});
    const Drawing before = Take();
    ASSERT_TRUE(Driver().Start("CCom52"));
    // With a selection already made, the whole job runs inside Start and no command is left
    // running.
    EXPECT_EQ(Driver().Command(), nullptr);
    const std::vector<CStroke*> added = Added(before);
    ASSERT_FALSE(added.empty());
    // The unselected line was added last. It comes first now because the arc and the text ahead of
    // it are gone and their replacements stand behind it.
    EXPECT_EQ(Driver().Entities().front(), other);
    EXPECT_EQ(Count(added, kStrokeArc), 0);
    EXPECT_GT(Count(added, kStrokeLine), 0);
    ASSERT_EQ(Count(added, kStrokeText), 1);
    // The result can be dereferenced without an end check because the assertion above has already
    // stopped the test unless exactly one text was added.
    auto* kept = static_cast<CText*>(*std::find_if(added.begin(), added.end(), [](CStroke* entity) {
        return entity->GetStrokeType() == kStrokeText;
    }));
    EXPECT_EQ(Describe(kept), Describe(text));
    // The lines run along the arc: every vertex lies on its circle.
    for (CStroke* entity : added) {
        if (entity->GetStrokeType() != kStrokeLine)
            continue;
        auto* line = static_cast<CLine*>(entity);
        for (int i = 0; i < line->GetSize(); ++i)
            EXPECT_NEAR(std::hypot(line->GetPt(i)->x - 100, line->GetPt(i)->y - 100), 20.0, 1e-6);
    }
    ExpectOneUndoStep(before, {arc, text});
}

TEST_F(ConvertCommandsTest, ConvertWithOnlyATextKeepsItAndWithoutASelectionWaits)
{
    CText* text = AddText("X");
    // Without a selection the command stays in its selection phase and leaves the drawing alone.
    // It must be cancelled before the second half, which starts the same command with a selection.
    const Drawing unselected = Take();
    ASSERT_TRUE(Driver().Start("CCom52"));
    ASSERT_NE(Driver().Command(), nullptr);
    EXPECT_EQ(Driver().Command()->m_bSelectPhase, 1);
    EXPECT_EQ(Driver().Command()->IsEnAutoSet(), 1);
    EXPECT_EQ(Take().entities, unselected.entities);
    Driver().Cancel();

    Select({text});
    const Drawing before = Take();
    ASSERT_TRUE(Driver().Start("CCom52"));
    const std::vector<CStroke*> now = Driver().Entities();
    ASSERT_EQ(now.size(), 1u);
    // Compared by description, not by pointer, so the check holds for a copy as well as for the
    // same object.
    EXPECT_EQ(Describe(now[0]), Describe(text));
    ExpectOneUndoStep(before, {text});
}

TEST_F(ConvertCommandsTest, ExplodeReplacesTheBlockByWhatItShowsAndLeavesTheRest)
{
    auto* source = new CMyObList;
    auto* part = new CLine;
    part->AddPt(0, 0);
    part->AddPt(10, 0);
    part->AddPt(10, 5);
    source->AddTail(part);
    auto* block = new CBlock("part", source);
    // The insertion point is stored negated. With scale 2 the part's corner (10, 5) lands at (10 *
    // 2 + 100, 5 * 2 + 100) = (120, 110), the last point expected below.
    block->m_ptInsert = CDPoint(-100, -100);   // inserted at (100, 100)
    block->m_dScaleX = 2.0;
    block->m_dScaleY = 2.0;
    Add(block);
    CLine* line = AddLine({CDPoint(10, 10), CDPoint(20, 10)});
    Select({block, line});
    const Drawing before = Take();
    ASSERT_TRUE(Driver().Start("CCom66"));
    EXPECT_EQ(Driver().Command(), nullptr);
    const std::vector<CStroke*> now = Driver().Entities();
    ASSERT_EQ(now.size(), 2u);
    EXPECT_EQ(now[0], line);
    // The line was selected along with the block; it stays in the drawing but loses its selection
    // mark. That is why the undo check below names the block alone.
    EXPECT_EQ(line->GetSnap(), 0);
    CLine expected;
    expected.AddPt(100, 100);
    expected.AddPt(120, 100);
    expected.AddPt(120, 110);
    EXPECT_EQ(PointsOf(now[1]), PointsOf(&expected));
    ExpectOneUndoStep(before, {block});

    // A selection without a block: nothing changes and the command ends.
    Select({line});
    const int operations = Manage().GetSubOpCount();
    ASSERT_TRUE(Driver().Start("CCom66"));
    EXPECT_EQ(Driver().Command(), nullptr);
    // The snapshot still contains the block, so this comparison relies on ExpectOneUndoStep having
    // left the explosion undone.
    EXPECT_EQ(Take().entities, before.entities);
    EXPECT_EQ(Manage().GetSubOpCount(), operations);
}

TEST_F(ConvertCommandsTest, ConnectJoinsLinesEndToEnd)
{
    const struct {
        const char* name;
        std::vector<std::vector<CDPoint>> lines;
        std::vector<std::vector<CDPoint>> joined;   // empty: nothing changes
    } cases[] = {
        {"four sides of a square",
         {{CDPoint(0, 0), CDPoint(10, 0)},
          {CDPoint(10, 0), CDPoint(10, 10)},
          {CDPoint(10, 10), CDPoint(0, 10)},
          {CDPoint(0, 10), CDPoint(0, 0)}},
         {{CDPoint(0, 0), CDPoint(10, 0), CDPoint(10, 10), CDPoint(0, 10), CDPoint(0, 0)}}},
        {"two chains that do not meet",
         {{CDPoint(0, 50), CDPoint(10, 50)}, {CDPoint(10, 50), CDPoint(20, 60)}, {CDPoint(40, 50), CDPoint(50, 50)}},
         {{CDPoint(0, 50), CDPoint(10, 50), CDPoint(20, 60)}, {CDPoint(40, 50), CDPoint(50, 50)}}},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.name);
        std::vector<CStroke*> lines;
        for (const auto& points : entry.lines)
            lines.push_back(AddLine(points));
        Select(lines);
        const Drawing before = Take();
        ASSERT_TRUE(Driver().Start("CCom56"));
        EXPECT_EQ(Driver().Command(), nullptr);
        std::vector<std::vector<std::string>> got;
        // A line that meets no other is replaced too: in the second case the one from (40, 50) to
        // (50, 50) comes back as a new entity with the same points. So the undo check below lists
        // all the lines.
        for (CStroke* entity : Added(before))
            got.push_back(PointsOf(entity));
        std::vector<std::vector<std::string>> want;
        for (const auto& points : entry.joined) {
            // The expected points pass through a CLine so that PointsOf writes both sides in the
            // same form.
            CLine line;
            for (const CDPoint& p : points)
                line.AddPt(p.x, p.y);
            want.push_back(PointsOf(&line));
        }
        // A chain may come out either way round, and a closed one start at any of its corners.
        for (auto* chains : {&got, &want}) {
            for (auto& points : *chains)
                points = Normalized(points);
        }
        // The order in which chains are added doesn't matter. Sorting comes after normalizing,
        // since it depends on the points' final order.
        std::sort(got.begin(), got.end());
        std::sort(want.begin(), want.end());
        EXPECT_EQ(got, want);
        ExpectOneUndoStep(before, lines);
        // The undo check has brought the original lines back; they are erased so that the next
        // case starts without them.
        Select(lines);
        Manage().EraseSnapedStroke(0, 1, 0);
    }
}

TEST_F(ConvertCommandsTest, ConnectWithOnlyTextsChangesNothing)
{
    CText* a = AddText("A");
    CText* b = AddText("B");
    Select({a, b});
    const Drawing before = Take();
    const int operations = Manage().GetSubOpCount();
    ASSERT_TRUE(Driver().Start("CCom56"));
    EXPECT_EQ(Driver().Command(), nullptr);
    EXPECT_EQ(Take().entities, before.entities);
    EXPECT_EQ(Manage().GetSubOpCount(), operations);
    // The two steps are those of the two added texts; the command adds none.
    EXPECT_EQ(Driver().UndoSteps(), 2);
}

TEST_F(ConvertCommandsTest, PasteAsksTheViewOnceAndCountsOneOperation)
{
    // The second run shows that each paste counts by itself, so all figures are taken relative to
    // the start of the run.
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        const std::vector<UINT> earlier = View()->m_log.GetCommands();
        const int operations = Manage().GetSubOpCount();
        const int undo = Driver().UndoSteps();
        ASSERT_TRUE(Driver().Start("CCom53"));
        EXPECT_EQ(Driver().Command(), nullptr);
        const std::vector<UINT> commands = View()->m_log.GetCommands();
        // The log keeps the commands of earlier runs. Skipping as many entries as it held before
        // Start leaves those sent by this run.
        const std::vector<UINT> sent(commands.begin() + earlier.size(), commands.end());
        EXPECT_EQ(std::count(sent.begin(), sent.end(), ID_CAD_PASTE), 1);
        EXPECT_EQ(Manage().GetSubOpCount(), operations + 1);
        EXPECT_EQ(Driver().UndoSteps(), undo + 1);
    }
}

} // namespace
