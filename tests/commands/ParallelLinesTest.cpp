// The parallel-line commands run as the user runs them: the offset dialog answered through the dialog
// driver, the pick, the pointer and the click through the host's command driver; the copies, their
// group, the undo steps and the messages read back from the drawing and its view.
#include "commands/Com05.h"
#include "commands/Com05_Dlg.h"
#include "commands/Com57.h"
#include "core/hostlink/HostProtocol.h"
#include "platform/window/MessageBox.h"
#include "tests/commands/LineCommandFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// What the user enters in the offset dialog.
struct OffsetAnswer {
    const char* value;
    int unit;
    const char* hon;
    int rule;
};

constexpr int kRuleRadios[] = {IDC_PARA_RULE_FIXED, IDC_PARA_RULE_FILL, IDC_PARA_RULE_SHARE};

DialogScript Accept(OffsetAnswer answer, int* opened = nullptr)
{
    return [answer, opened](CDialogUser& user) {
        if (opened)
            ++*opened;
        // Every field is on under rule 0; the rule chosen last switches off those it does not use.
        user.Click(IDC_PARA_RULE_FIXED);
        user.Type(IDC_PARA_VALUE, answer.value);
        user.Choose(IDC_PARA_TANNI, answer.unit);
        user.Type(IDC_PARA_HON, answer.hon);
        user.Click(kRuleRadios[answer.rule]);
        user.Click(IDOK);
    };
}

// The base line of the one-sided tests, running to the right at y = 150; its group is 4, the largest
// of the drawing, so the copies' group is 5.
const CDPoint kLeft(100, 150), kRight(300, 150);
constexpr int kBaseGroup = 4;

class ParallelLinesTest : public LineCommandFixture {
protected:
    void SetUp() override
    {
        LineCommandFixture::SetUp();
        m_base = AddLine({kLeft, kRight}, kBaseGroup);
    }
    CLine* m_base = nullptr;
};

TEST_F(ParallelLinesTest, OneSidedCopiesByPlacementRule)
{
    const struct {
        const char* name;
        OffsetAnswer answer;
        double pointer;                 // the pointer's height above the base line
        std::vector<double> offsets;    // the copies' heights above the base line, in order
    } cases[] = {
        {"rule 0 defaults: one copy 10 mm on the pointer's side", {"1000", 0, "1", 0}, 25, {10}},
        {"rule 0 below the line, two copies", {"1000", 0, "2", 0}, -3, {-10, -20}},
        {"rule 0 in paper millimetres", {"7", 2, "1", 0}, 40, {7}},
        {"rule 0 in full-size metres", {"0.5", 1, "1", 0}, 40, {5}},
        {"rule 1: as many as fit up to the pointer", {"1000", 0, "1", 1}, 35, {10, 20, 30}},
        {"rule 1 with the pointer nearer than the distance", {"1000", 0, "1", 1}, 5, {}},
        {"rule 1 with a distance of 0", {"0", 0, "1", 1}, 35, {}},
        {"rule 2: the count shares the pointer's distance", {"1000", 0, "4", 2}, 20, {5, 10, 15, 20}},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.name);
        Driver().AnswerDialog(IDD_CAD_PARALLEL, Accept(entry.answer));
        ASSERT_TRUE(Driver().Start("CCom05"));
        const std::size_t before = Driver().Entities().size();
        const int operations = Driver().UndoSteps();
        const int lists = ViewMessages(WM_CAD_ADD_LIST);
        const CDPoint pick(200, 150.5);
        const CDPoint pointer(210, 150 + entry.pointer);
        EXPECT_EQ(Driver().Click(pick), (DWORD_PTR)m_base);
        EXPECT_EQ(m_base->GetSnap(), 1);
        Driver().Move(CDPoint(205, 160));
        Driver().Move(pointer);
        Driver().Click(pointer);

        const std::vector<CStroke*> added = AddedSince(before);
        ASSERT_EQ(added.size(), entry.offsets.size());
        for (std::size_t i = 0; i < added.size(); ++i) {
            const double y = 150 + entry.offsets[i];
            EXPECT_EQ(PointsOf(added[i]), (std::vector<CDPoint>{CDPoint(100, y), CDPoint(300, y)}));
            EXPECT_EQ(added[i]->GetGroupID(), kBaseGroup + 1);
        }
        // One undo step and one list for the whole set; nothing at all without copies.
        const bool any = !entry.offsets.empty();
        EXPECT_EQ(Driver().UndoSteps(), operations + (any ? 1 : 0));
        EXPECT_EQ(ViewMessages(WM_CAD_ADD_LIST), lists + (any ? 1 : 0));
        // The picked line is released and the command waits for the next pick.
        EXPECT_EQ(m_base->GetSnap(), 0);
        ASSERT_NE(Driver().Command(), nullptr);
        EXPECT_EQ(Driver().Command()->m_nCT, 0);
        if (any) {
            EXPECT_TRUE(Driver().Undo());
            EXPECT_EQ(Driver().Entities().size(), before);
        }
        Driver().Cancel();
    }
}

// A distance of 0 under the rule that fits copies into the pointer's distance could only divide by
// zero: it makes no copy, whatever the pointer, and the guide says so.
TEST_F(ParallelLinesTest, ZeroDistanceUnderTheFittingRuleMakesNoCopyAndSaysSo)
{
    Driver().AnswerDialog(IDD_CAD_PARALLEL, Accept({"0", 0, "1", 1}));
    ASSERT_TRUE(Driver().Start("CCom05"));
    const HostMessage* guide = View()->m_log.Last(WM_CAD_SHOW_GUIDE);
    ASSERT_NE(guide, nullptr);
    EXPECT_EQ(std::string(guide->text.GetString()), kZeroOffsetGuide);
    Driver().Click(CDPoint(200, 150));
    for (double far : {1.0, 80.0, 140.0})
        Driver().Move(CDPoint(200, 150 + far));
    auto* command = static_cast<CCom05*>(Driver().Command());
    EXPECT_TRUE(command->m_paraList.IsEmpty());
    CString shown;
    command->GetGuideString(shown);
    EXPECT_EQ(std::string(shown.GetString()), kZeroOffsetGuide);
}

TEST_F(ParallelLinesTest, AFarPointerOverATinyDistanceGetsNoMoreThanTheLargestCount)
{
    // 0.001 full-size mm is 0.00001 paper mm: the pointer 50 mm away would fit five million.
    Driver().AnswerDialog(IDD_CAD_PARALLEL, Accept({"0.001", 0, "1", 1}));
    ASSERT_TRUE(Driver().Start("CCom05"));
    Driver().Click(CDPoint(200, 150));
    Driver().Move(CDPoint(200, 200));
    auto* command = static_cast<CCom05*>(Driver().Command());
    EXPECT_EQ(command->m_paraList.GetCount(), kMaxParallelCopies);
}

TEST_F(ParallelLinesTest, CancellingTheDialogEndsTheCommandWithoutDrawing)
{
    Driver().AnswerDialog(IDD_CAD_PARALLEL, [](CDialogUser& user) { user.Click(IDCANCEL); });
    const int ended = Driver().EndedCommands();
    ASSERT_TRUE(Driver().Start("CCom05"));
    EXPECT_EQ(Driver().Command(), nullptr);
    EXPECT_EQ(Driver().EndedCommands(), ended + 1);
    EXPECT_EQ(ViewMessages(WM_CAD_ADD_LIST), 0);
}

// The finish forced before the click that enters the copies: nothing is handed over, the picked line
// is released and the command ends.
TEST_F(ParallelLinesTest, AForcedFinishBeforeTheSideClickEndsWithoutCopies)
{
    Driver().AnswerDialog(IDD_CAD_PARALLEL, Accept({"1000", 0, "2", 0}));
    ASSERT_TRUE(Driver().Start("CCom05"));
    const std::size_t before = Driver().Entities().size();
    const int operations = Driver().UndoSteps();
    Driver().Click(CDPoint(200, 150));
    Driver().Move(CDPoint(200, 170));
    Driver().Finish();
    EXPECT_EQ(Driver().Command(), nullptr);
    EXPECT_EQ(Driver().Entities().size(), before);
    EXPECT_EQ(Driver().UndoSteps(), operations);
    EXPECT_EQ(m_base->GetSnap(), 0);
}

TEST_F(ParallelLinesTest, AClickAwayFromEveryEntityPicksNothing)
{
    Driver().AnswerDialog(IDD_CAD_PARALLEL, Accept({"1000", 0, "1", 0}));
    ASSERT_TRUE(Driver().Start("CCom05"));
    EXPECT_EQ(Driver().Click(CDPoint(200, 250)), 0u);
    EXPECT_EQ(Driver().Command()->m_nCT, 0);
    EXPECT_EQ(m_base->GetSnap(), 0);
}

// The dialog refuses what lies outside its ranges and stays open; it opens next time with the values
// last accepted, its fields enabled by the rule.
TEST_F(ParallelLinesTest, TheDialogRefusesOutOfRangeValuesAndKeepsTheAcceptedOnes)
{
    const struct {
        const char* name;
        int field;
        const char* text;
    } refusals[] = {
        {"negative distance", IDC_PARA_VALUE, "-1"},
        {"distance too large", IDC_PARA_VALUE, "10000000"},
        {"no copy", IDC_PARA_HON, "0"},
        {"too many copies", IDC_PARA_HON, "10001"},
    };
    for (const auto& refusal : refusals) {
        SCOPED_TRACE(refusal.name);
        bool stayedOpen = false;
        ClearMessageBoxLog();
        Driver().AnswerDialog(IDD_CAD_PARALLEL, [&](CDialogUser& user) {
            user.Type(IDC_PARA_VALUE, "1000");
            user.Type(IDC_PARA_HON, "2");
            user.Type(refusal.field, refusal.text);
            user.Click(IDOK);
            stayedOpen = user.IsOpen();
            user.Click(IDCANCEL);
        });
        ASSERT_TRUE(Driver().Start("CCom05"));
        EXPECT_TRUE(stayedOpen);
        EXPECT_EQ(GetMessageBoxLog().size(), 1u);
        EXPECT_EQ(Driver().Command(), nullptr);
    }

    // Accepted once: 2500 full-size metres, 3 copies, rule 2.
    Driver().AnswerDialog(IDD_CAD_PARALLEL, Accept({"2500", 1, "3", 2}));
    ASSERT_TRUE(Driver().Start("CCom05"));
    Driver().Cancel();
    struct Seen {
        std::string value, hon, unit;
        int rule = -1;
        bool valueOn = true, unitOn = true, honOn = false;
        bool valueOnFill = false, honOnFill = true;
        std::string title;
    } seen;
    Driver().AnswerDialog(IDD_CAD_PARALLEL, [&seen](CDialogUser& user) {
        seen.value = user.GetText(IDC_PARA_VALUE).GetString();
        seen.hon = user.GetText(IDC_PARA_HON).GetString();
        seen.unit = user.GetText(IDC_PARA_TANNI).GetString();
        for (int rule = 0; rule < 3; ++rule) {
            if (user.GetCheck(kRuleRadios[rule]))
                seen.rule = rule;
        }
        seen.valueOn = user.IsEnabled(IDC_PARA_VALUE);
        seen.unitOn = user.IsEnabled(IDC_PARA_TANNI);
        seen.honOn = user.IsEnabled(IDC_PARA_HON);
        user.Click(IDC_PARA_RULE_FILL);
        seen.valueOnFill = user.IsEnabled(IDC_PARA_VALUE);
        seen.honOnFill = user.IsEnabled(IDC_PARA_HON);
        CString title;
        user.GetDialog()->GetWindowText(title);
        seen.title = title.GetString();
        user.Click(IDCANCEL);
    });
    ASSERT_TRUE(Driver().Start("CCom05"));
    EXPECT_EQ(seen.value, "2500");
    EXPECT_EQ(seen.hon, "3");
    EXPECT_EQ(seen.unit, "実寸 m");
    EXPECT_EQ(seen.rule, 2);
    EXPECT_FALSE(seen.valueOn);
    EXPECT_FALSE(seen.unitOn);
    EXPECT_TRUE(seen.honOn);
    EXPECT_TRUE(seen.valueOnFill);
    EXPECT_FALSE(seen.honOnFill);
    EXPECT_EQ(seen.title, "平行線（片側）");

    // The two-sided command keeps settings of its own: it still opens with the first defaults.
    AddLine({CDPoint(100, 50), CDPoint(300, 50)});
    Driver().Click(CDPoint(200, 50));
    std::string twoSided;
    Driver().AnswerDialog(IDD_CAD_PARALLEL, [&twoSided](CDialogUser& user) {
        twoSided = user.GetText(IDC_PARA_VALUE).GetString();
        user.Click(IDCANCEL);
    });
    ASSERT_TRUE(Driver().Start("CCom57"));
    Driver().Click(CDPoint(200, 50));
    Driver().Finish();
    EXPECT_EQ(twoSided, "1000");
}

// The preview of the guide line and the copies comes off pixel for pixel: after the entry nothing of
// the rubber band's colour is left, though the moves showed plenty of it.
TEST_F(ParallelLinesTest, ThePreviewComesOffAtTheEntry)
{
    Driver().AnswerDialog(IDD_CAD_PARALLEL, Accept({"1000", 0, "3", 2}));
    ASSERT_TRUE(Driver().Start("CCom05"));
    Driver().Click(CDPoint(200, 150));
    Raster();
    const std::set<uint32_t> before = Colours();
    for (double y : {170.0, 120.0, 190.0, 160.0})
        Driver().Move(CDPoint(230, y));
    ASSERT_EQ(before.size(), 1u);
    EXPECT_GT(ForeignPixels(), 0);
    Driver().Click(CDPoint(230, 160));
    ASSERT_EQ(AddedSince(1).size(), 3u);
    EXPECT_EQ(ForeignPixels(), 0);
    EXPECT_GT(Colours().size(), 1u);
}

TEST_F(ParallelLinesTest, TwoSidedCopiesOfEverySelectedEntity)
{
    CArc* circle = AddCircle(CDPoint(200, 60), 30);
    const std::size_t before = Driver().Entities().size();
    Driver().AnswerDialog(IDD_CAD_PARALLEL, Accept({"1000", 0, "2", 0}));
    ASSERT_TRUE(Driver().Start("CCom57"));
    EXPECT_EQ(Driver().Command()->m_bSelectPhase, 1);
    // The selection with the host's pick tool, then the finish that ends it.
    Driver().Click(CDPoint(150, 150));
    Driver().Click(CDPoint(200, 90));
    EXPECT_EQ(circle->GetSnap(), 2);
    Driver().Finish();
    CComBase* command = Driver().Command();
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(command->m_bSelectPhase, 0);
    const int operations = Driver().UndoSteps();
    Driver().Click(CDPoint(160, 152));
    Driver().Move(CDPoint(160, 170));
    Driver().Click(CDPoint(160, 170));

    const std::vector<CStroke*> added = AddedSince(before);
    ASSERT_EQ(added.size(), 8u);
    // Copy by copy: the line at +d and -d, the circle at +d and -d, for d = 10 and 20.
    const double distances[] = {10, -10, 10, -10, 20, -20, 20, -20};
    for (std::size_t i = 0; i < added.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(added[i]->GetGroupID(), kBaseGroup + 1);
        if (i % 4 < 2) {
            ASSERT_EQ(added[i]->GetStrokeType(), (UINT)kStrokeLine);
            const double y = 150 + distances[i];
            EXPECT_EQ(PointsOf(added[i]), (std::vector<CDPoint>{CDPoint(100, y), CDPoint(300, y)}));
        } else {
            ASSERT_EQ(added[i]->GetStrokeType(), (UINT)kStrokeArc);
            EXPECT_NEAR(static_cast<CArc*>(added[i])->GetRad(), 30 + distances[i], 1e-9);
        }
    }
    EXPECT_EQ(Driver().UndoSteps(), operations + 1);
    // The selection is cleared; a further entry makes another set from the same selection.
    EXPECT_EQ(m_base->GetSnap(), 0);
    EXPECT_EQ(circle->GetSnap(), 0);
    Driver().Click(CDPoint(160, 152));
    Driver().Move(CDPoint(160, 140));
    Driver().Click(CDPoint(160, 140));
    EXPECT_EQ(AddedSince(before).size(), 16u);
    EXPECT_EQ(AddedSince(before + 8).front()->GetGroupID(), kBaseGroup + 2);
}

TEST_F(ParallelLinesTest, TwoSidedWithOnlyTextsSelectedSaysWhatToSelect)
{
    AddText(CDPoint(50, 250));
    int opened = 0;
    Driver().AnswerDialog(IDD_CAD_PARALLEL, Accept({"1000", 0, "1", 0}, &opened));
    ClearMessageBoxLog();
    ASSERT_TRUE(Driver().Start("CCom57"));
    Driver().Click(CDPoint(52, 252));
    Driver().Finish();
    ASSERT_EQ(GetMessageBoxLog().size(), 1u);
    EXPECT_EQ(std::string(GetMessageBoxLog()[0].text.GetString()), kCom57NothingUsable);
    EXPECT_EQ(opened, 0);
    // The command waits for another selection.
    ASSERT_NE(Driver().Command(), nullptr);
    EXPECT_EQ(static_cast<CCom57*>(Driver().Command())->m_pGroup, nullptr);
    EXPECT_EQ(Driver().Command()->m_bSelectPhase, 1);
}

} // namespace
