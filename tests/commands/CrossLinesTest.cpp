// The perpendicular lines run as the user runs them: the base picked, the settings dialog answered
// through the dialog driver, the lines to reach to selected with the host's pick tool, the start and
// end positions clicked or typed; the row of lines, its group, the undo step and the command's end read
// back from the drawing.
#include "commands/Com54.h"
#include "commands/Com54Dlg.h"
#include "core/hostlink/HostProtocol.h"
#include "platform/window/MessageBox.h"
#include "tests/commands/LineCommandFixture.h"
#include "tests/support/StaticGuard.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// What the user enters in the settings dialog.
struct CrossAnswer {
    // 1 makes the lines reach to selected targets, 0 makes them use the two typed lengths.
    int kotei;
    const char* pitch;
    // The length on the side named by the dialog's first label: above, to the left or inside a
    // circle. The other length goes to the opposite side.
    const char* length1;
    const char* length2;
    // Position in the unit list. With 2 the numbers are used as drawing lengths, so "10" gives a
    // pitch of 10; with 0 they are full-size millimetres, so "1000" at scale 100 gives the same
    // 10.
    int unit;
};

// Answers the dialog and keeps the first label it showed.
DialogScript Accept(CrossAnswer answer, std::string* label1 = nullptr)
{
    // The pointer is copied into the script, so the string behind it must live until the dialog
    // has been answered. The label is read before any control is touched.
    return [answer, label1](CDialogUser& user) {
        if (label1)
            *label1 = user.GetText(IDC_CROSS_LABEL1).GetString();
        // The lengths can be typed only while the check is clear.
        user.SetCheck(IDC_CROSS_KOTEI, 0);
        user.Type(IDC_CROSS_PITCH, answer.pitch);
        user.Type(IDC_CROSS_LENGTH1, answer.length1);
        user.Type(IDC_CROSS_LENGTH2, answer.length2);
        user.Choose(IDC_CROSS_TANNI, answer.unit);
        // The check comes last because setting it switches the length fields off.
        user.SetCheck(IDC_CROSS_KOTEI, answer.kotei);
        user.Click(IDOK);
    };
}

using Segment = std::vector<CDPoint>;

class CrossLinesTest : public LineCommandFixture {
protected:
    // Erases every entity of the drawing and the selection.
    void ClearDrawing()
    {
        // Marks every entity as selected so that one erase takes them all. The selection state is
        // reset afterwards, and the repaint brings the view up to date before the next picks.
        for (CStroke* entity : Driver().Entities())
            entity->SetSnap(1);
        Manage().EraseSnapedStroke(0, 1, 0);
        Manage().ResetSnapAll(0);
        Manage().SetSnapLev(0);
        Driver().Repaint();
    }

    // Restores the settings the tests change.
    StaticGuard<int> m_kotei{CCom54::m_bKotei};
    // Accepting the dialog writes to these static members, which also supply its opening values.
    // Without the guards one test's input would show up in the next.
    StaticGuard<double> m_pitch{CCom54::m_pitch};
    StaticGuard<double> m_length1{CCom54::m_length1};
    StaticGuard<double> m_length2{CCom54::m_length2};
    StaticGuard<int> m_tanni{CCom54::m_tanni};
};

// On a base along y = 100 these lengths give perpendiculars from y = 105 down to y = 97, spaced 10
// apart.
constexpr CrossAnswer kLengths{0, "10", "5", "3", 2};

TEST_F(CrossLinesTest, RowsOfPerpendiculars)
{
    const struct {
        const char* name;
        Segment base;                 // empty: the circle of radius 50 about (150, 150)
        // Shared by the typed-length cases; a pitch of "0" stands for a single line, not for an
        // endless row.
        CrossAnswer answer;
        // Each target has to be horizontal, because the test clicks it at its middle x and its
        // first point's y.
        std::vector<Segment> targets;
        // Half a unit off the base in the straight cases, and still expected to hit it.
        CDPoint pick;
        // Measured along the base from its first point: 20 on a base starting at (100, 100) puts
        // the start at (120, 100).
        std::optional<double> typedStart;   // a length typed for the start instead of a click
        // The end need not lie on the grid. From 120 to 155 with pitch 10 the lines stand at 120,
        // 130, 140 and 150, as 160 would pass the end. With the end at 103, before the start, they
        // stand at 110 and 120.
        CDPoint start, end;
        std::string label1;
        // In the order the lines are added, each beginning at the end that belongs to the first
        // length. The comparison below depends on both orders.
        std::vector<Segment> lines;
    } cases[] = {
        {"on the pitch grid from the start up to the end",
         {CDPoint(100, 100), CDPoint(200, 100)}, kLengths, {}, CDPoint(150, 100.5), {},
         CDPoint(120, 100), CDPoint(155, 100), "上の長さ",
         {{CDPoint(120, 105), CDPoint(120, 97)}, {CDPoint(130, 105), CDPoint(130, 97)},
          {CDPoint(140, 105), CDPoint(140, 97)}, {CDPoint(150, 105), CDPoint(150, 97)}}},
        {"the pointer before the start keeps the start's grid",
         {CDPoint(100, 100), CDPoint(200, 100)}, kLengths, {}, CDPoint(150, 100.5), {},
         CDPoint(120, 100), CDPoint(103, 100), "上の長さ",
         {{CDPoint(110, 105), CDPoint(110, 97)}, {CDPoint(120, 105), CDPoint(120, 97)}}},
        {"pitch 0 makes one line at the start",
         {CDPoint(100, 100), CDPoint(200, 100)}, {0, "0", "5", "3", 2}, {}, CDPoint(150, 100.5), {},
         CDPoint(120, 100), CDPoint(155, 100), "上の長さ",
         {{CDPoint(120, 105), CDPoint(120, 97)}}},
        {"a typed start and full-size millimetres at scale 100",
         {CDPoint(100, 100), CDPoint(200, 100)}, {0, "1000", "500", "300", 0}, {}, CDPoint(150, 100.5), 20.0,
         CDPoint(), CDPoint(135, 100), "上の長さ",
         {{CDPoint(120, 105), CDPoint(120, 97)}, {CDPoint(130, 105), CDPoint(130, 97)}}},
        {"a base running to the left keeps the first length above",
         {CDPoint(200, 100), CDPoint(100, 100)}, kLengths, {}, CDPoint(150, 100.5), {},
         CDPoint(180, 100), CDPoint(158, 100), "上の長さ",
         {{CDPoint(180, 105), CDPoint(180, 97)}, {CDPoint(170, 105), CDPoint(170, 97)},
          {CDPoint(160, 105), CDPoint(160, 97)}}},
        {"a base running upwards puts the first length to the left",
         {CDPoint(100, 100), CDPoint(100, 200)}, kLengths, {}, CDPoint(100.5, 150), {},
         CDPoint(100, 120), CDPoint(100, 135), "左の長さ",
         {{CDPoint(95, 120), CDPoint(103, 120)}, {CDPoint(95, 130), CDPoint(103, 130)}}},
        {"across a circle the first length lies inside",
         {}, {0, "0", "5", "3", 2}, {}, CDPoint(200.5, 150), {},
         CDPoint(150, 200), CDPoint(150, 200), "内側の長さ",
         {{CDPoint(150, 195), CDPoint(150, 203)}}},
        {"reaching to targets on both sides",
         {CDPoint(100, 100), CDPoint(200, 100)}, {1, "10", "5", "3", 2},
         {{CDPoint(90, 108), CDPoint(210, 108)}, {CDPoint(90, 94), CDPoint(210, 94)}}, CDPoint(150, 100.5), {},
         CDPoint(120, 100), CDPoint(135, 100), "上の長さ",
         {{CDPoint(120, 108), CDPoint(120, 94)}, {CDPoint(130, 108), CDPoint(130, 94)}}},
        {"reaching to a target on one side only",
         {CDPoint(100, 100), CDPoint(200, 100)}, {1, "10", "5", "3", 2},
         {{CDPoint(90, 108), CDPoint(210, 108)}}, CDPoint(150, 100.5), {},
         CDPoint(120, 100), CDPoint(135, 100), "上の長さ",
         {{CDPoint(120, 108), CDPoint(120, 100)}, {CDPoint(130, 108), CDPoint(130, 100)}}},
        {"targets that no perpendicular meets: nothing",
         {CDPoint(100, 100), CDPoint(200, 100)}, {1, "10", "5", "3", 2},
         {{CDPoint(102, 108), CDPoint(106, 108)}}, CDPoint(150, 100.5), {},
         CDPoint(120, 100), CDPoint(135, 100), "上の長さ", {}},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.name);
        // Each case on a cleared drawing, with one entity of group 6.
        ClearDrawing();
        AddLine({CDPoint(300, 250), CDPoint(350, 250)}, 6);
        if (entry.base.empty())
            AddCircle(CDPoint(150, 150), 50);
        else
            AddLine(entry.base);
        // Targets at y = 108 and y = 94 bound the lines on both sides. With the upper one alone
        // the lines stop at the base, y = 100. A target spanning x = 102 to 106 is missed by the
        // perpendiculars at 120 and 130, so no line results.
        for (const Segment& target : entry.targets)
            AddLine(target);
        // Counted after the setup, so that AddedSince returns just the row the command makes.
        const std::size_t before = Driver().Entities().size();
        const int operations = Manage().GetOpCount();
        const int ended = Driver().EndedCommands();
        // The row is expected to take the number after the highest group in use, which the line of
        // group 6 keeps from being a first group.
        const int group = Manage().GetMaxGroupID() + 1;
        std::string label1;
        // The answer must be in place before the pick, because the dialog opens and closes within
        // that click.
        Driver().AnswerDialog(IDD_CAD_CROSS_LINES, Accept(entry.answer, &label1));

        ASSERT_TRUE(Driver().Start("CCom54"));
        EXPECT_NE(Driver().Click(entry.pick), 0u);
        EXPECT_EQ(label1, entry.label1);
        // Reaching to targets puts a selection phase between the dialog and the start position;
        // Finish closes it.
        if (!entry.targets.empty()) {
            EXPECT_EQ(Driver().Command()->m_bSelectPhase, 1);
            for (const Segment& target : entry.targets)
                Driver().Click(CDPoint((target[0].x + target[1].x) / 2, target[0].y));
            Driver().Finish();
        }
        ASSERT_NE(Driver().Command(), nullptr);
        // Stage 2 waits for the start position. Both ways through the dialog, with targets or
        // without, must arrive here.
        ASSERT_EQ(Driver().Command()->m_nCT, 2);
        if (entry.typedStart) {
            Driver().TypeValue(*entry.typedStart, 2);
        } else {
            Driver().Move(entry.start);
            Driver().Click(entry.start);
        }
        // The detour makes the pointer really move before it reaches the end, even in the circle
        // case, where start and end are the same point.
        Driver().Move(CDPoint(entry.end.x + 1, entry.end.y + 1));
        Driver().Move(entry.end);
        Driver().Click(entry.end);

        // The command has ended, whatever it made.
        EXPECT_EQ(Driver().Command(), nullptr);
        EXPECT_EQ(Driver().EndedCommands(), ended + 1);
        const std::vector<CStroke*> added = AddedSince(before);
        // Has to be an assertion that stops the test, since the loop below indexes the expected
        // lines by the added ones.
        ASSERT_EQ(added.size(), entry.lines.size());
        for (std::size_t i = 0; i < added.size(); ++i) {
            SCOPED_TRACE(i);
            const std::vector<CDPoint> points = PointsOf(added[i]);
            ASSERT_EQ(points.size(), 2u);
            for (int k = 0; k < 2; ++k) {
                EXPECT_NEAR(points[k].x, entry.lines[i][k].x, 1e-6);
                EXPECT_NEAR(points[k].y, entry.lines[i][k].y, 1e-6);
            }
            EXPECT_EQ(added[i]->GetGroupID(), group);
        }
        // One undo step for the row.
        EXPECT_EQ(Manage().GetOpCount(), operations + (entry.lines.empty() ? 0 : 1));
    }
}

TEST_F(CrossLinesTest, APickAwayFromEveryBaseIsIgnored)
{
    AddLine({CDPoint(100, 100), CDPoint(200, 100)});
    AddText(CDPoint(150, 150));
    // Counts how often the dialog opens. The script cancels, so that an unexpected dialog would
    // close and the test could still report it.
    int opened = 0;
    Driver().AnswerDialog(IDD_CAD_CROSS_LINES, [&opened](CDialogUser& user) {
        ++opened;
        user.Click(IDCANCEL);
    });
    ASSERT_TRUE(Driver().Start("CCom54"));
    // Ten units from the line is out of reach, while the half unit used in the table above is
    // within it.
    EXPECT_EQ(Driver().Click(CDPoint(150, 110)), 0u);
    // A text is no base.
    EXPECT_EQ(Driver().Click(CDPoint(151, 151)), 0u);
    EXPECT_EQ(opened, 0);
    ASSERT_NE(Driver().Command(), nullptr);
    // Stage 0 still waits for a base, so the user can simply pick again.
    EXPECT_EQ(Driver().Command()->m_nCT, 0);
}

TEST_F(CrossLinesTest, CancellingTheDialogEndsTheCommandWithoutLines)
{
    AddLine({CDPoint(100, 100), CDPoint(200, 100)});
    const std::size_t before = Driver().Entities().size();
    Driver().AnswerDialog(IDD_CAD_CROSS_LINES, [](CDialogUser& user) { user.Click(IDCANCEL); });
    ASSERT_TRUE(Driver().Start("CCom54"));
    // The base is hit, yet the click returns 0 because the cancelled dialog ends the command.
    EXPECT_EQ(Driver().Click(CDPoint(150, 100)), 0u);
    EXPECT_EQ(Driver().Command(), nullptr);
    EXPECT_EQ(Driver().Entities().size(), before);
    EXPECT_EQ(ViewMessages(WM_CAD_ADD_LIST), 0);
}

// An empty selection of lines to reach to is passed over: the command waits for one.
TEST_F(CrossLinesTest, AnEmptySelectionOfTargetsKeepsWaiting)
{
    AddLine({CDPoint(100, 100), CDPoint(200, 100)});
    Driver().AnswerDialog(IDD_CAD_CROSS_LINES, Accept({1, "10", "5", "3", 2}));
    ASSERT_TRUE(Driver().Start("CCom54"));
    Driver().Click(CDPoint(150, 100));
    Driver().Finish();
    // The cast gives access to the targets member. A null command stays null through it and is
    // caught by the next line.
    auto* command = static_cast<CCom54*>(Driver().Command());
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(command->m_pTargets, nullptr);
    EXPECT_EQ(command->m_bSelectPhase, 1);
}

// The dialog refuses values outside its ranges, opens with the values last accepted, and switches the
// two lengths off while the lines reach to selected ones.
TEST_F(CrossLinesTest, TheDialogKeepsTheAcceptedValuesAndSwitchesTheLengths)
{
    AddLine({CDPoint(100, 100), CDPoint(200, 100)});
    bool stayedOpen = false;
    // The count of two below must come from this dialog alone.
    ClearMessageBoxLog();
    // OK is clicked three times. The pitch of -1 and the length of 1000000 are each refused with a
    // message box, and the script goes on in the same dialog; the third click is accepted.
    Driver().AnswerDialog(IDD_CAD_CROSS_LINES, [&stayedOpen](CDialogUser& user) {
        user.SetCheck(IDC_CROSS_KOTEI, 0);
        user.Type(IDC_CROSS_PITCH, "-1");
        user.Click(IDOK);
        stayedOpen = user.IsOpen();
        user.Type(IDC_CROSS_PITCH, "25");
        user.Type(IDC_CROSS_LENGTH1, "7");
        user.Type(IDC_CROSS_LENGTH2, "1000000");
        user.Click(IDOK);
        user.Type(IDC_CROSS_LENGTH2, "8");
        user.Choose(IDC_CROSS_TANNI, 3);
        user.SetCheck(IDC_CROSS_KOTEI, 1);
        user.Click(IDOK);
    });
    ASSERT_TRUE(Driver().Start("CCom54"));
    Driver().Click(CDPoint(150, 100));
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(GetMessageBoxLog().size(), 2u);
    // The settings hold the numbers as typed, not converted by the chosen unit.
    EXPECT_EQ(CCom54::m_pitch, 25.0);
    EXPECT_EQ(CCom54::m_length1, 7.0);
    EXPECT_EQ(CCom54::m_length2, 8.0);
    EXPECT_EQ(CCom54::m_tanni, 3);
    EXPECT_EQ(CCom54::m_bKotei, 1);
    // With the check set the command is now waiting for targets; it has to end before the next
    // Start.
    Driver().Cancel();

    // The starting values are the opposite of what is expected, so the checks fail if the script
    // doesn't run.
    struct {
        std::string pitch, length1, length2, unit;
        int check = -1;
        bool lengthsOn = true, lengthsOnCleared = false;
        std::string caption;
    } seen;
    Driver().AnswerDialog(IDD_CAD_CROSS_LINES, [&seen](CDialogUser& user) {
        seen.pitch = user.GetText(IDC_CROSS_PITCH).GetString();
        seen.length1 = user.GetText(IDC_CROSS_LENGTH1).GetString();
        seen.length2 = user.GetText(IDC_CROSS_LENGTH2).GetString();
        seen.unit = user.GetText(IDC_CROSS_TANNI).GetString();
        seen.check = user.GetCheck(IDC_CROSS_KOTEI);
        // "Or" here and "and" below make both checks strict: one enabled field is enough to fail
        // the first, one disabled field to fail the second.
        seen.lengthsOn = user.IsEnabled(IDC_CROSS_LENGTH1) || user.IsEnabled(IDC_CROSS_LENGTH2);
        // The check opens set, so this click clears it and both lengths must come on at once.
        user.Click(IDC_CROSS_KOTEI);
        seen.lengthsOnCleared = user.IsEnabled(IDC_CROSS_LENGTH1) && user.IsEnabled(IDC_CROSS_LENGTH2);
        CString caption;
        user.GetDialog()->GetWindowText(caption);
        seen.caption = caption.GetString();
        user.Click(IDCANCEL);
    });
    ASSERT_TRUE(Driver().Start("CCom54"));
    Driver().Click(CDPoint(150, 100));
    EXPECT_EQ(seen.pitch, "25");
    EXPECT_EQ(seen.length1, "7");
    EXPECT_EQ(seen.length2, "8");
    EXPECT_EQ(seen.unit, "図上 M");
    EXPECT_EQ(seen.check, 1);
    EXPECT_FALSE(seen.lengthsOn);
    EXPECT_TRUE(seen.lengthsOnCleared);
    EXPECT_EQ(seen.caption, "複数の直交線");
}

// The preview of the start and of the row comes off pixel for pixel; what stays is the row drawn at the
// entry in the entities' own colour.
TEST_F(CrossLinesTest, ThePreviewComesOffAtTheEntry)
{
    AddLine({CDPoint(100, 100), CDPoint(200, 100)});
    Driver().AnswerDialog(IDD_CAD_CROSS_LINES, Accept(kLengths));
    ASSERT_TRUE(Driver().Start("CCom54"));
    Driver().Click(CDPoint(150, 100));
    Raster();
    // The pointer goes forth and back, so each preview has to be erased before the next is drawn.
    for (double x : {110.0, 125.0, 118.0})
        Driver().Move(CDPoint(x, 102));
    EXPECT_GT(ForeignPixels(), 0);
    Driver().Click(CDPoint(118, 100));
    EXPECT_EQ(ForeignPixels(), 0);
    // The move to 104 passes behind the start at 118 and turns the row round; its preview must
    // come off as completely as the others.
    for (double x : {170.0, 140.0, 104.0, 165.0})
        Driver().Move(CDPoint(x, 98));
    EXPECT_GT(ForeignPixels(), 0);
    Driver().Click(CDPoint(165, 98));
    EXPECT_EQ(Driver().Command(), nullptr);
    EXPECT_EQ(ForeignPixels(), 0);
    // From 118 to 165 with pitch 10 the lines stand at 118, 128, 138, 148 and 158. The 1 skips the
    // base, the drawing's only earlier entity.
    EXPECT_EQ(AddedSince(1).size(), 5u);
}

} // namespace
