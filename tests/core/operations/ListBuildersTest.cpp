// Lists built from entity lists: crossings, clipping, union and intersection outlines, joining, exploding
// and separating, the clean-up, the regrouping and the fonts in use; progress and cancelling.
#include "core/entities/MyObList.h"
#include "core/entities/Line.h"
#include "core/entities/LineGeometry.h"
#include "core/entities/Vect.h"
#include "core/widgets/ProgressDlg.h"
#include "core/widgets/Darvex2Resources.h"
#include "platform/window/Application.h"
#include "platform/base/Time.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace {

struct XY {
    double x, y;
};

// Returns a heap object the caller must hand to an owning list. The points go in as given, so a
// closed shape has to repeat its first point at the end.
CLine* MakeLine(const std::vector<XY>& points, int group = 0)
{
    auto* line = new CLine(0, 0, 100, group);
    for (const XY& p : points)
        line->AddPt(p.x, p.y);
    return line;
}

// The cast is unchecked, so the entity must be a CLine; ExpectPoints tests the stroke type before
// it calls this.
std::vector<XY> Points(CStroke* entity)
{
    std::vector<XY> points;
    auto* line = static_cast<CLine*>(entity);
    for (int i = 0; i < line->GetSize(); ++i)
        points.push_back({line->GetPt(i)->x, line->GetPt(i)->y});
    return points;
}

// An ASSERT that fails here leaves only this helper, and the calling test carries on. The size
// check comes before the loop so that the indexes stay within both vectors.
void ExpectPoints(CStroke* entity, const std::vector<XY>& expected)
{
    ASSERT_NE(entity, nullptr);
    ASSERT_EQ(entity->GetStrokeType(), 1u);
    const std::vector<XY> actual = Points(entity);
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(actual[i].x, expected[i].x, 1e-9) << "point " << i;
        EXPECT_NEAR(actual[i].y, expected[i].y, 1e-9) << "point " << i;
    }
}

// An entity that is not a line: a text-like stroke with a font name and a verdict for Correct.
class FakeEntity : public CStroke {
public:
    // A correct value of 0 stands for an entity that cannot be repaired; CorrectStroke takes such
    // an entity out of the list.
    FakeEntity(const char* font, int correct = 1, int group = 0) : m_font(font), m_correct(correct)
    {
        SetGroupID(group);
    }
    UINT GetStrokeType() override { return 5; }
    CString GetFontName() override { return m_font; }
    int Correct() override { return m_correct; }
    // The point argument is ignored; font, verdict and group all pass to the new object, which the
    // caller owns.
    CStroke* Copy(CDPoint*) override { return new FakeEntity(m_font, m_correct, GetGroupID()); }
    // The box is fixed, so a rectangle test on this entity depends only on the rectangle: 1,1 -
    // 2,2 just holds it.
    CVect GetMinMax() override { return CVect(1, 1, 2, 2); }

    CString m_font;
    int m_correct;
};

// A list that deletes its entities at the end of the test.
struct OwnedList : CMyObList {
    // Entities must come from new and sit in one owning list only, or they would be deleted twice.
    ~OwnedList() override { DeleteAll(); }
};

// Deletes a returned list and its entities.
struct Result {
    // Takes over the list together with its entities. Null is accepted, because some builders
    // answer with null instead of an empty list.
    explicit Result(CMyObList* list) : list(list) {}
    ~Result()
    {
        if (list) {
            list->DeleteAll();
            delete list;
        }
    }
    // Counts from 0 and needs a list that is not null, so tests assert the pointer before calling
    // it.
    CStroke* At(int i) const { return static_cast<CStroke*>(list->GetAt(list->FindIndex(i))); }
    CMyObList* list;
};

// Does for a point array what Result does for a list: the points go first, then the array that
// holds them.
struct Points_ {
    explicit Points_(CDPArray* array) : array(array) {}
    ~Points_()
    {
        if (array) {
            array->DeleteAll();
            delete array;
        }
    }
    CDPArray* array;
};

// A crossing point's flag carries the address of an entity as an integer, so comparing flags tells
// which object it was, not just what it looked like.
INT_PTR FlagOf(const CStroke* entity) { return (INT_PTR)entity; }

TEST(ListBuildersTest, CrossPointArrays)
{
    OwnedList list;
    CLine* horizontal = MakeLine({{0, 0}, {10, 0}});
    CLine* vertical = MakeLine({{5, -5}, {5, 5}});
    CLine* far = MakeLine({{100, 100}, {101, 101}});
    list.AddTail(horizontal);
    list.AddTail(vertical);
    list.AddTail(far);

    // The lines cross at (5, 0) and the far one meets neither. The pair gives one point, not one
    // from each side, and its flag names the line that stands earlier in the list.
    Points_ pairs(list.MakeCrossPointArray());
    ASSERT_EQ(pairs.array->GetSize(), 1);
    EXPECT_DOUBLE_EQ(pairs.array->GetPt(0)->x, 5.0);
    EXPECT_DOUBLE_EQ(pairs.array->GetPt(0)->y, 0.0);
    EXPECT_EQ(pairs.array->GetPt(0)->flag, FlagOf(horizontal));

    // With one entity: the others' crossings with it, flagged with the entity they were computed on.
    Points_ withVertical(list.MakeCrossPointArray(vertical));
    // Still one point: the far line adds nothing, and neither does the vertical line against
    // itself.
    ASSERT_EQ(withVertical.array->GetSize(), 1);
    EXPECT_EQ(withVertical.array->GetPt(0)->flag, FlagOf(horizontal));

    // No entities means an empty array, not null, even when the entity passed in belongs to
    // another list.
    OwnedList empty;
    Points_ none(empty.MakeCrossPointArray());
    ASSERT_NE(none.array, nullptr);
    EXPECT_EQ(none.array->GetSize(), 0);
    Points_ noneWith(empty.MakeCrossPointArray(horizontal));
    ASSERT_NE(noneWith.array, nullptr);
    EXPECT_EQ(noneWith.array->GetSize(), 0);
}

TEST(ListBuildersTest, ClipByPolygon)
{
    CLine* clip = MakeLine({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}});
    // The clip outline gets its own owner, which keeps it out of the list being clipped and still
    // deletes it at the end.
    OwnedList holder;
    holder.AddTail(clip);

    // Each case lists the pieces in the order they lie along the line. In the last one the line
    // leaves at (2, 10), runs outside along y = 15 and comes back at (8, 10), so two pieces
    // result; a bend inside the square, such as (5, 2) in the case before, stays within one piece.
    const struct {
        const char* label;
        std::vector<XY> entity;
        std::vector<std::vector<XY>> pieces;
    } cases[] = {
        {"inside", {{2, 2}, {8, 8}}, {{{2, 2}, {8, 8}}}},
        {"outside", {{20, 20}, {30, 30}}, {}},
        {"across", {{-5, 5}, {15, 5}}, {{{0, 5}, {10, 5}}}},
        {"in and out twice", {{-5, 2}, {5, 2}, {5, 20}}, {{{0, 2}, {5, 2}, {5, 10}}}},
        {"in, out and in again", {{2, 2}, {2, 15}, {8, 15}, {8, 2}}, {{{2, 2}, {2, 10}}, {{8, 10}, {8, 2}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        OwnedList list;
        list.AddTail(MakeLine(c.entity));
        // The null is the progress dialog; 0 and 100 are the bar positions it would move between.
        Result result(list.MakeClipList(clip, nullptr, 0, 100));
        ASSERT_NE(result.list, nullptr);
        // A line wholly outside gives an empty list here, whereas null is the answer to a
        // cancelled run.
        ASSERT_EQ(result.list->GetCount(), (INT_PTR)c.pieces.size());
        for (size_t i = 0; i < c.pieces.size(); ++i)
            ExpectPoints(result.At((int)i), c.pieces[i]);
        // The source entity is untouched.
        EXPECT_EQ(static_cast<CLine*>(list.GetHead())->GetSize(), (int)c.entity.size());
    }
}

// Drops the sign, so an outline compares equal whichever way round it runs.
double AbsArea(CStroke* entity) { return std::fabs(static_cast<CLine*>(entity)->GetArea()); }

TEST(ListBuildersTest, UnionAndIntersectionOutlines)
{
    const std::vector<XY> square = {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}};
    const std::vector<XY> overlapping = {{5, 5}, {15, 5}, {15, 15}, {5, 15}, {5, 5}};
    const std::vector<XY> apart = {{20, 0}, {30, 0}, {30, 10}, {20, 10}, {20, 0}};
    // Clockwise, as the beams around centre lines run.
    const std::vector<XY> clockwise = {{0, 0}, {0, 10}, {10, 10}, {10, 0}, {0, 0}};
    const std::vector<XY> clockwiseLonger = {{0, 0}, {0, 10}, {20, 10}, {20, 0}, {0, 0}};
    // Mode 1 unites and mode 0 intersects. The overlapping squares share 5 x 5 = 25, so their
    // union is 100 + 100 - 25 = 175; the longer clockwise shape covers the first one completely,
    // so that union is its own 20 x 10 = 200.
    const struct {
        const char* label;
        std::vector<XY> second;
        int mode;
        std::vector<double> areas;      // empty: null result
        std::vector<XY> first = {};     // the square when empty
    } cases[] = {
        {"union of overlapping", overlapping, 1, {175.0}},
        {"union of the same clockwise square twice: one edge kept", clockwise, 1, {100.0}, clockwise},
        {"union of clockwise shapes along each other's edges", clockwiseLonger, 1, {200.0}, clockwise},
        {"intersection of overlapping", overlapping, 0, {25.0}},
        {"union of apart", apart, 1, {100.0, 100.0}},
        {"intersection of apart", apart, 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        OwnedList list;
        list.AddTail(MakeLine(c.first.empty() ? square : c.first));
        list.AddTail(MakeLine(c.second));
        Result result(list.MakeBoolList(c.mode));
        // Shapes without common ground intersect to null, not to an empty list, so the loop must
        // move on before it touches the result.
        if (c.areas.empty()) {
            EXPECT_EQ(result.list, nullptr);
            continue;
        }
        ASSERT_NE(result.list, nullptr);
        ASSERT_EQ(result.list->GetCount(), (INT_PTR)c.areas.size());
        for (size_t i = 0; i < c.areas.size(); ++i) {
            CStroke* outline = result.At((int)i);
            // Each outline must come back closed. Both areas of the union of apart are 100, so the
            // order of the two outlines is not tested.
            EXPECT_EQ(outline->IsPolygon(), 1);
            EXPECT_NEAR(AbsArea(outline), c.areas[i], 1e-6);
        }
    }
}

TEST(ListBuildersTest, ConnectList)
{
    OwnedList list;
    list.AddTail(MakeLine({{5, 0}, {5, 5}}));
    list.AddTail(new FakeEntity("Mincho"));
    list.AddTail(MakeLine({{0, 0}, {5, 0}}));
    list.AddTail(MakeLine({{20, 20}, {30, 20}}));
    Result result(list.MakeConnectList(nullptr, 0, 100));
    ASSERT_NE(result.list, nullptr);
    // Four entities go in and three come out: two lines become one, the lone line stays, and the
    // text follows the lines although it stood second in the source.
    ASSERT_EQ(result.list->GetCount(), 3);
    // The seed's start meets the other's end: both are turned round before the join.
    ExpectPoints(result.At(0), {{5, 5}, {5, 0}, {0, 0}});
    ExpectPoints(result.At(1), {{20, 20}, {30, 20}});
    EXPECT_EQ(result.At(2)->GetStrokeType(), 5u);
    // The text must be a new object, since the source list and the result each delete their own
    // entities.
    EXPECT_NE(result.At(2), list.GetAt(list.FindIndex(1)));
    // The sources keep their points and their selection.
    ExpectPoints(static_cast<CStroke*>(list.GetHead()), {{5, 0}, {5, 5}});
    EXPECT_EQ(static_cast<CStroke*>(list.GetHead())->GetSnap(), 0);

    OwnedList textsOnly;
    textsOnly.AddTail(new FakeEntity("Mincho"));
    // With no line to start from the answer is null, even though the list is not empty.
    EXPECT_EQ(textsOnly.MakeConnectList(nullptr, 0, 100), nullptr);
}

TEST(ListBuildersTest, ExplodeAndSeparate)
{
    OwnedList list;
    CLine* polyline = MakeLine({{0, 0}, {10, 0}, {10, 10}}, 4);
    polyline->SetLineType(3);
    list.AddTail(polyline);
    list.AddTail(new FakeEntity("Gothic"));

    // Each pair of neighbouring points becomes a line of its own, so three points give two lines.
    // Both keep the line type and group of the polyline, and the text adds nothing.
    Result separated(list.MakeSeparateLines());
    ASSERT_EQ(separated.list->GetCount(), 2);
    ExpectPoints(separated.At(0), {{0, 0}, {10, 0}});
    ExpectPoints(separated.At(1), {{10, 0}, {10, 10}});
    EXPECT_EQ(separated.At(1)->GetLineType(), 3);
    EXPECT_EQ(separated.At(1)->GetGroupID(), 4);

    // Unlike the separation above, this keeps the polyline whole, as a new object with the same
    // three points.
    Result lines(list.TransformIntoLines());
    ASSERT_EQ(lines.list->GetCount(), 1);     // the fake entity has no lines
    ExpectPoints(lines.At(0), {{0, 0}, {10, 0}, {10, 10}});
    EXPECT_NE(lines.At(0), polyline);
}

TEST(ListBuildersTest, CorrectStroke)
{
    OwnedList list;
    list.AddTail(MakeLine({{0, 0}, {0, 0}}));               // degenerate
    list.AddTail(MakeLine({{0, 0}, {5, 5}}));
    list.AddTail(new FakeEntity("", 0));                    // cannot be repaired
    list.AddTail(MakeLine({{0, 0}, {0, 0.00005}, {5, 5}})); // repaired in place
    list.AddTail(MakeLine({{0, 0}, {20, 5}}));              // beyond the rectangle below
    list.AddTail(new FakeEntity("", 1));                    // box 1,1 - 2,2
    // The return value is the number of entities removed: the degenerate line and the text with
    // verdict 0, leaving four of six. The repaired line does not count.
    EXPECT_EQ(list.CorrectStroke(nullptr), 2);
    ASSERT_EQ(list.GetCount(), 4);
    // With the first line gone, index 1 is the repaired one: its first two points, 0.00005 apart,
    // have become one, so three points are now two.
    EXPECT_EQ(static_cast<CLine*>(list.GetAt(list.FindIndex(1)))->GetSize(), 2);

    // Touching edges count as inside.
    CVect rect(0, 0, 10, 10);
    // Only the line reaching x = 20 goes. The other two start exactly on the corner (0, 0) and
    // stay.
    EXPECT_EQ(list.CorrectStroke(&rect), 1);
    ASSERT_EQ(list.GetCount(), 3);
    CVect tight(1, 1, 2, 2);
    // Both remaining lines begin at (0, 0), outside this rectangle, and are removed; the text's
    // box equals the rectangle and stays.
    EXPECT_EQ(list.CorrectStroke(&tight), 2);
    EXPECT_EQ(list.GetCount(), 1);
}

TEST(ListBuildersTest, SetAnotherGroupID)
{
    OwnedList list;
    std::vector<CStroke*> entities;
    for (int group : {5, 7, 5, 0}) {
        entities.push_back(new FakeEntity("", 1, group));
        list.AddTail(entities.back());
    }
    // Group 5 has two members and gets 10 + 1 = 11. Group 7 has a single member, so it is
    // dissolved to 0, the value of an entity without a group.
    list.SetAnotherGroupID(10);
    // The members of group 5 end up side by side, the later one first, so the list order changes
    // as well as the ids.
    const struct {
        int former;     // 1-based former position
        int group;
    } expected[] = {{2, 0}, {3, 11}, {1, 11}, {4, 0}};
    ASSERT_EQ(list.GetCount(), 4);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        auto* entity = static_cast<CStroke*>(list.GetAt(list.FindIndex(i)));
        // Compares addresses: the regrouping must move the same objects, not replace them with
        // copies.
        EXPECT_EQ(entity, entities[expected[i].former - 1]);
        EXPECT_EQ(entity->GetGroupID(), expected[i].group);
    }

    // Several groups: ids rise from the tail towards the head.
    OwnedList groups;
    for (int group : {3, 3, 8, 8, 9})
        groups.AddTail(new FakeEntity("", 1, group));
    // Starting from 0, the lone 9 becomes 0, the pair of 8s gets 1 and the pair of 3s gets 2.
    groups.SetAnotherGroupID(0);
    std::vector<int> ids;
    POSITION position = groups.GetHeadPosition();
    while (position)
        ids.push_back(static_cast<CStroke*>(groups.GetNext(position))->GetGroupID());
    EXPECT_EQ(ids, (std::vector<int>{2, 2, 1, 1, 0}));
}

TEST(ListBuildersTest, FontNames)
{
    OwnedList list;
    for (const char* font : {"Mincho", "", "Gothic", "Mincho", "mincho"})
        list.AddTail(new FakeEntity(font));
    list.AddTail(MakeLine({{0, 0}, {1, 1}}));
    CStringArray names;
    // A leftover name shows that the array is emptied before it is filled.
    names.Add("stale");
    // Names are listed once, in order of first appearance, and upper and lower case differ. The
    // empty name and the plain line add nothing.
    EXPECT_EQ(list.ListupUsedFontName(&names), 3);
    ASSERT_EQ(names.GetSize(), 3);
    EXPECT_TRUE(names[0] == "Mincho");
    EXPECT_TRUE(names[1] == "Gothic");
    EXPECT_TRUE(names[2] == "mincho");
    EXPECT_EQ(list.ListupUsedFontName(nullptr), 0);

    // The index counts from 0; a name in other case, an empty name and a null array all give -1.
    EXPECT_EQ(list.GetFontIndex(&names, "Gothic"), 1);
    EXPECT_EQ(list.GetFontIndex(&names, "GOTHIC"), -1);
    EXPECT_EQ(list.GetFontIndex(&names, ""), -1);
    EXPECT_EQ(list.GetFontIndex(nullptr, "Gothic"), -1);
}

// With a shown progress dialog: where the bar ends and what a cancel leaves.
class ListBuildersProgressTest : public ::testing::Test {
protected:
    // The main window has to exist before the dialog is created. The first two lines meet at (5,
    // 0) and the third stands apart, so a join has work to do. If an ASSERT fails here the test
    // body is skipped, but TearDown still runs.
    void SetUp() override
    {
        AfxResetMessageQueue();
        SetClock(&clock);
        ASSERT_TRUE(mainWnd.CreateEx(0, "Probe", "main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 400, 300,
                                     nullptr, nullptr));
        app.m_pMainWnd = &mainWnd;
        ASSERT_TRUE(dialog.Create(nullptr));
        dialog.SetRange(0, 100);
        for (const auto& points : std::vector<std::vector<XY>>{{{0, 0}, {5, 0}}, {{5, 0}, {5, 5}}, {{2, 2}, {3, 3}}})
            list.AddTail(MakeLine(points));
    }
    void TearDown() override
    {
        // The dialog may never have been created if SetUp stopped early, hence the check on its
        // handle.
        if (dialog.m_hWnd)
            dialog.DestroyWindow();
        app.m_pMainWnd = nullptr;
        mainWnd.DestroyWindow();
        // The clock is a member of the fixture and is destroyed after this, so the global pointer
        // to it must be cleared first.
        SetClock(nullptr);
        AfxResetMessageQueue();
    }
    int BarPos() { return (int)dialog.SendDlgItemMessage(IDC_PROGRESS_BAR, PBM_GETPOS); }
    // The click is posted, not sent: it waits in the queue until the builder handles messages
    // during its run. That is why tests press cancel before they start the builder.
    void PressCancel() { dialog.GetDlgItem(IDCANCEL)->PostMessage(BM_CLICK); }

    ManualClock clock;
    CWinApp app{"list-builders-tests"};
    CWnd mainWnd;
    CProgressDlg dialog;
    OwnedList list;
};

TEST_F(ListBuildersProgressTest, BarMovesBetweenTheGivenPositions)
{
    CLine* clip = MakeLine({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}});
    OwnedList holder;
    holder.AddTail(clip);
    // Three entities from 10 to 40: 10, 20, 30.
    Result clipped(list.MakeClipList(clip, &dialog, 10, 40));
    ASSERT_NE(clipped.list, nullptr);
    // The bar stops one step short of the upper position: 10 + 2 * 30 / 3 = 30, not 40.
    EXPECT_EQ(BarPos(), 30);
    // Three lines from 0 to 50: 0, 16, 33 (truncated).
    Result joined(list.MakeConnectList(&dialog, 0, 50));
    ASSERT_NE(joined.list, nullptr);
    // The last of three steps over 50 starts at 2 * 50 / 3 = 33.3, cut to 33.
    EXPECT_EQ(BarPos(), 33);
}

TEST_F(ListBuildersProgressTest, CancelGivesNull)
{
    CLine* clip = MakeLine({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}});
    OwnedList holder;
    holder.AddTail(clip);
    PressCancel();
    EXPECT_EQ(list.MakeClipList(clip, &dialog, 0, 100), nullptr);
    // The first run used up its click, so the second builder needs one of its own.
    PressCancel();
    EXPECT_EQ(list.MakeConnectList(&dialog, 0, 100), nullptr);
    // The request was reported once: the next run goes through.
    Result joined(list.MakeConnectList(&dialog, 0, 100));
    EXPECT_NE(joined.list, nullptr);
    // Neither the cancelled runs nor the finished one may take entities out of the source list.
    EXPECT_EQ(list.GetCount(), 3);
}

}  // namespace
