// The frame length labels run as the user runs them: the settings dialog answered through the dialog
// driver, lines selected and the selection finished, the preview moved and the labels placed with a
// click; the balloons read back from the drawing with their texts, labels and positions.
#include "core/entities/Line.h"
#include "core/entities/Text.h"
#include "core/leaders/PulloutBalloon.h"
#include "platform/dialogs/DialogDriver.h"
#include "platform/window/MessageBox.h"
#include "slopeworks/frames/Com103.h"
#include "slopeworks/frames/Com103Resources.h"
#include "slopeworks/frames/Com103_Dlg.h"
#include "tests/commands/CommandDrawingFixture.h"
#include "tests/support/StaticGuard.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using Polyline = std::vector<CDPoint>;

// Drives CCom103 from its settings dialog to the placed balloons and compares what stands in the
// drawing with lengths and tips worked out by hand. Label chains the two halves of a run:
// StartAndSelect sets the dialog answer, starts the command, flags the lines and finishes the
// selection, then Place clicks and collects the balloons that appeared. The command reads its
// settings from statics of CCom103 and its numbering from globals, so SetUp puts both into a known
// state before a test changes some of them. A placed run leaves the command waiting for another
// selection, which is why loops cancel it before the next start.
class Com103Test : public CommandDrawingFixture {
protected:
    void SetUp() override
    {
        // The base fixture comes first; the settings after it are the ones the expected numbers in
        // the tests are computed from.
        CommandDrawingFixture::SetUp();
        ClearMessageBoxLog();
        g_bangouSettei = CBangouSettei();
        g_strLastBangou = "";
        g_nLastBangouCount = 0;
        // With 0 a selection gets one label per line, with 1 a single label carrying the sum of
        // the lines.
        CCom103::bONEPOINT = 0;
        CCom103::bKAKKO = 0;
        // The first of each pair governs the main length, the second the bracketed one. Two
        // decimals with mode 1 turn 12.3456 into 12.35, and one decimal turns it into 12.3, so
        // mode 1 rounds to the nearest.
        CCom103::nKETA1 = CCom103::nKETA2 = 2;
        CCom103::nMARUME1 = CCom103::nMARUME2 = 1;
        // Gap in paper millimetres between the line end and the leader tip; tips such as 228.456
        // and 95.0 below contain this 5.
        CCom103::dHANARE = 5.0;
    }

    // At the default scale 100 one paper millimetre stands for 0.1 m, so a line of 100 mm reads
    // 10.00.
    CLine* Line(const Polyline& points, int scale = 100)
    {
        CLine* line = AddLine(points);
        line->SetProperty(kPropScale, scale);
        return line;
    }
    void Select(const std::vector<CStroke*>& entities)
    {
        // Stands in for picking with the mouse: the flags are set directly on the entities, so no
        // cursor position or pick tolerance plays a part.
        Manage().SetSnapLev(1);
        for (CStroke* entity : entities)
            entity->SetSnap(1);
    }
    // Starts the command with the dialog accepted as it opens, selects the entities and finishes the
    // selection.
    void StartAndSelect(const std::vector<CStroke*>& entities)
    {
        Driver().Repaint();
        // The answer has to be set before Start, because the dialog is opened and closed within
        // that call. OK without typing keeps the statics as the test prepared them.
        Driver().AnswerDialog(IDD_COM103, [](CDialogUser& user) { user.Click(IDOK); });
        // ASSERT macros need a function returning void, which is why the balloons come from Place
        // and not from here. A failure leaves this helper only, not the calling test.
        ASSERT_TRUE(Driver().Start("CCom103"));
        Select(entities);
        Driver().Finish();
    }
    // Moves the cursor to p and clicks there: the balloons added.
    std::vector<CPulloutBalloon*> Place(CDPoint p)
    {
        // The count before the click marks where the new entities begin. This relies on the
        // command appending its balloons and removing nothing that was there before.
        const std::size_t before = Driver().Entities().size();
        Driver().Move(p);
        Driver().Click(p);
        std::vector<CPulloutBalloon*> balloons;
        const std::vector<CStroke*> all = Driver().Entities();
        for (std::size_t i = before; i < all.size(); ++i) {
            if (auto* balloon = dynamic_cast<CPulloutBalloon*>(all[i]))
                balloons.push_back(balloon);
        }
        return balloons;
    }
    // Selects the lines, places the labels at p; the balloons.
    std::vector<CPulloutBalloon*> Label(const std::vector<CStroke*>& lines, CDPoint p)
    {
        StartAndSelect(lines);
        return Place(p);
    }

    static std::string MainText(CPulloutBalloon* balloon) { return balloon->m_pText->GetString().GetString(); }
    static std::string LabelText(CPulloutBalloon* balloon)
    {
        return balloon->GetCircleText()->GetString().GetString();
    }
    // Point 0 of the leader is the tip by the line; point 1 lies towards the balloon, which the
    // tests use to check the direction.
    static CDPoint Tip(CPulloutBalloon* balloon) { return *balloon->m_pLine->GetPt(0); }

    // The guards are members, so they are constructed before SetUp runs and meet the settings as
    // they were before the defaults above overwrite them.
    StaticGuard<CBangouSettei> m_style{g_bangouSettei};
    StaticGuard<CString> m_last{g_strLastBangou};
    StaticGuard<int> m_count{g_nLastBangouCount};
    StaticGuard<int> m_onePoint{CCom103::bONEPOINT};
    StaticGuard<int> m_kakko{CCom103::bKAKKO};
    StaticGuard<int> m_keta1{CCom103::nKETA1};
    StaticGuard<int> m_keta2{CCom103::nKETA2};
    StaticGuard<int> m_marume1{CCom103::nMARUME1};
    StaticGuard<int> m_marume2{CCom103::nMARUME2};
    StaticGuard<double> m_hanare{CCom103::dHANARE};
    StaticGuard<CString> m_font{CCom103::cFONT};
    StaticGuard<int> m_fontSet{CCom103::nFONTSET};
};

TEST_F(Com103Test, ALineIsLabelledWithItsFullSizeLengthBeyondTheNearerEnd)
{
    // 123.456 mm of paper at scale 100 are 12.3456 m.
    CLine* line = Line({CDPoint(100, 100), CDPoint(223.456, 100)});
    // Read after the line was added, so that the difference at the end measures the command alone.
    const int steps = Driver().UndoSteps();
    const std::vector<CPulloutBalloon*> balloons = Label({line}, CDPoint(240, 110));
    ASSERT_EQ(balloons.size(), 1u);
    EXPECT_EQ(MainText(balloons[0]), "12.35");
    EXPECT_EQ(LabelText(balloons[0]), "1");
    // The tip 5 mm beyond the end nearer to the cursor, the balloon further out along the line.
    EXPECT_NEAR(Tip(balloons[0]).x, 228.456, 1e-9);
    // The cursor is 10 mm above the line, yet the tip stays on its extension: the cursor chooses
    // the end, not the height.
    EXPECT_NEAR(Tip(balloons[0]).y, 100.0, 1e-9);
    EXPECT_GT(balloons[0]->m_pLine->GetPt(1)->x, 228.456);
    EXPECT_EQ(Driver().UndoSteps(), steps + 1);
    EXPECT_NE(Driver().Command(), nullptr) << "the command waits for the next selection";
    EXPECT_TRUE(Driver().Command()->m_bSelectPhase);
}

TEST_F(Com103Test, TheBracketedLengthGoesOnASecondLineBelowTheTextSegment)
{
    // Both lengths come from the same 12.3456 m. The main one keeps two decimals from SetUp, the
    // bracketed one gets its own single decimal, hence 12.35 over (12.3).
    CCom103::bKAKKO = 1;
    CCom103::nKETA2 = 1;
    CCom103::dHEIGHT = 3.5;
    CLine* line = Line({CDPoint(100, 100), CDPoint(223.456, 100)});
    const std::vector<CPulloutBalloon*> balloons = Label({line}, CDPoint(90, 100));
    ASSERT_EQ(balloons.size(), 1u);
    EXPECT_EQ(MainText(balloons[0]), "12.35\r\n(12.3)");
    // A negative distance of one character height shifts the two-line text so that its second line
    // falls below the segment.
    EXPECT_DOUBLE_EQ(balloons[0]->m_dTextDist, -balloons[0]->m_pText->GetCharHeight());
    // The cursor lies by the first point: the tip lies beyond it.
    EXPECT_NEAR(Tip(balloons[0]).x, 95.0, 1e-9);
}

TEST_F(Com103Test, TheLeaderDistanceAndTheTieBetweenTheEnds)
{
    struct Case {
        double hanare;
        CDPoint cursor;
        CDPoint tip;
    };
    // In the first case the cursor is 50 mm across and 30 mm up from either end, an exact tie, and
    // the last point wins: 200 + 5 = 205. In the second the distance 0 leaves the tip at 200.
    const Case cases[] = {
        // Equally far from both ends: the end at the last point.
        {5.0, CDPoint(150, 130), CDPoint(205, 100)},
        // No distance: the tip on the line end.
        {0.0, CDPoint(210, 100), CDPoint(200, 100)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hanare);
        CCom103::dHANARE = c.hanare;
        CLine* line = Line({CDPoint(100, 100), CDPoint(200, 100)});
        const std::vector<CPulloutBalloon*> balloons = Label({line}, c.cursor);
        ASSERT_EQ(balloons.size(), 1u);
        EXPECT_NEAR(Tip(balloons[0]).x, c.tip.x, 1e-9);
        EXPECT_NEAR(Tip(balloons[0]).y, c.tip.y, 1e-9);
        // The balloon side continues the line.
        EXPECT_GT(balloons[0]->m_pLine->GetPt(1)->x, c.tip.x);
        EXPECT_NEAR(balloons[0]->m_pLine->GetPt(1)->y, 100.0, 1e-9);
        // The command is still waiting for a selection here; ending it lets the next case start
        // afresh with its own distance.
        Driver().Cancel();
    }
}

TEST_F(Com103Test, OneLabelSumsTheLinesAtTheirOwnScales)
{
    CCom103::bONEPOINT = 1;
    CLine* first = Line({CDPoint(100, 100), CDPoint(110, 100)}, 100);
    // Same paper length as the first line but twice the scale: 10 mm are 1.00 m there and 2.00 m
    // here, together 3.00. Using one scale for both would give 2.00 or 4.00.
    CLine* second = Line({CDPoint(100, 150), CDPoint(110, 150)}, 200);
    const std::vector<CPulloutBalloon*> balloons = Label({first, second}, CDPoint(115, 152));
    ASSERT_EQ(balloons.size(), 1u);
    EXPECT_EQ(MainText(balloons[0]), "3.00");
    EXPECT_EQ(LabelText(balloons[0]), "1");
    // At the end nearest to the cursor: the second line's last point.
    EXPECT_NEAR(Tip(balloons[0]).x, 115.0, 1e-9);
    EXPECT_NEAR(Tip(balloons[0]).y, 150.0, 1e-9);
    EXPECT_EQ(g_nLastBangouCount, 1);
    EXPECT_EQ(g_bangouSettei.GetBangouString(0, 1), "2") << "the numbering advanced by one label";
}

TEST_F(Com103Test, LabelsRunLeftToRightOrTopToBottom)
{
    struct Case {
        const char* name;
        std::vector<Polyline> lines;
        CDPoint cursor;
        std::vector<std::string> labels;   // of the lines in selection order
    };
    // Upper ends at x 10, 30 and 20 give 1, 3, 2. In the tie case 20.005 and 20 differ by 0.005,
    // so the line at 10 gets 1 and the other two keep their order; a plain sort by x would give 3,
    // 2, 1. In the chain 0.016 and 0 are more than 0.01 apart but linked through 0.008, so a
    // pairwise comparison with tolerance would contradict itself. For the horizontal lines y 30
    // comes first, then 20, then 10.
    const Case cases[] = {
        // Vertical lines labelled at their upper ends x 10, 30, 20.
        {"left to right",
         {{CDPoint(10, 0), CDPoint(10, 50)}, {CDPoint(30, 0), CDPoint(30, 50)}, {CDPoint(20, 0), CDPoint(20, 50)}},
         CDPoint(20, 200),
         {"1", "3", "2"}},
        // Starts within 0.01 of each other keep the selection order.
        {"ties keep the selection",
         {{CDPoint(20.005, 0), CDPoint(20.005, 50)}, {CDPoint(20, 0), CDPoint(20, 40)}, {CDPoint(10, 0), CDPoint(10, 45)}},
         CDPoint(15, 200),
         {"2", "3", "1"}},
        // A chain of starts each within 0.01 of the next: one label each, in selection order.
        {"a chain",
         {{CDPoint(0.016, 0), CDPoint(0.016, 50)}, {CDPoint(0.008, 0), CDPoint(0.008, 50)}, {CDPoint(0, 0), CDPoint(0, 50)}},
         CDPoint(0, 200),
         {"1", "2", "3"}},
        // Horizontal lines one above the other, labelled at their right ends: from the top.
        {"top to bottom",
         {{CDPoint(0, 10), CDPoint(50, 10)}, {CDPoint(0, 30), CDPoint(50, 30)}, {CDPoint(0, 20), CDPoint(50, 20)}},
         CDPoint(200, 20),
         {"3", "1", "2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A run moves the start number on past its labels, so without this reset the second case
        // would not begin at 1.
        g_bangouSettei = CBangouSettei();
        std::vector<CStroke*> lines;
        // Lines are created in the order in which they are selected, so drawing order and
        // selection order are the same in these cases.
        for (const Polyline& points : c.lines)
            lines.push_back(Line(points));
        const std::vector<CPulloutBalloon*> balloons = Label(lines, c.cursor);
        ASSERT_EQ(balloons.size(), c.lines.size());
        // Each line's label is in the balloon whose tip lies 5 mm beyond the line's end.
        for (std::size_t k = 0; k < c.lines.size(); ++k) {
            // The cursors of the cases lie beyond the last points, so the labelled end is the back
            // of the polyline.
            const CDPoint a = c.lines[k].front(), b = c.lines[k].back();
            const double length = std::hypot(b.x - a.x, b.y - a.y);
            // Unit direction of the line times the 5 mm from SetUp. For the line from (10, 0) to
            // (10, 50) this is (10, 55).
            const CDPoint tip(b.x + (b.x - a.x) / length * 5.0, b.y + (b.y - a.y) / length * 5.0);
            // Counting the matches catches a missing balloon as well as two balloons at one end.
            // The 1e-9 tolerance still separates the chained lines, whose tips are 0.008 apart.
            int found = 0;
            for (CPulloutBalloon* balloon : balloons) {
                if (std::fabs(Tip(balloon).x - tip.x) < 1e-9 && std::fabs(Tip(balloon).y - tip.y) < 1e-9) {
                    ++found;
                    EXPECT_EQ(LabelText(balloon), c.labels[k]) << "line " << k;
                }
            }
            EXPECT_EQ(found, 1) << "line " << k;
        }
        Driver().Cancel();
        Remove(std::vector<CStroke*>(Driver().Entities()));
    }
}

TEST_F(Com103Test, ASelectionWithoutUsableLinesIsRefused)
{
    auto* text = new CText("abc", CDPoint(10, 10), 3.5, 3.5, 0.0, 0.0, 14);
    Manage().AddTail(text, 0);
    CStroke* circle = AddCircle(CDPoint(50, 50), 5.0);
    // The first and last points coincide, so this polyline has no free end for a leader to
    // continue.
    CLine* closed = Line({CDPoint(0, 0), CDPoint(10, 0), CDPoint(10, 10), CDPoint(0, 0)});
    // Two equal points have neither length nor direction.
    CLine* point = Line({CDPoint(70, 70), CDPoint(70, 70)});
    for (int onePoint : {0, 1}) {
        SCOPED_TRACE(onePoint);
        CCom103::bONEPOINT = onePoint;
        // Cleared in both rounds, so the size of 1 below means one message for the whole
        // selection, not one per rejected entity.
        ClearMessageBoxLog();
        StartAndSelect({text, circle, closed, point});
        ASSERT_EQ(GetMessageBoxLog().size(), 1u);
        EXPECT_EQ(std::string(GetMessageBoxLog()[0].text.GetString()), "線を指定してください。");
        ASSERT_NE(Driver().Command(), nullptr);
        EXPECT_TRUE(Driver().Command()->m_bSelectPhase) << "back to the selection";
        Driver().Cancel();
    }
}

TEST_F(Com103Test, AZeroLengthEndSegmentTakesTheDirectionOfTheVertexBefore)
{
    // The last two points coincide, so the final segment gives no direction and normalising it
    // would divide by zero. The direction comes from (0, 0) to (100, 0) instead, which puts the
    // tip at 105; the repeated point adds nothing to the 10.00 m.
    CLine* line = Line({CDPoint(0, 0), CDPoint(100, 0), CDPoint(100, 0)});
    const std::vector<CPulloutBalloon*> balloons = Label({line}, CDPoint(120, 0));
    ASSERT_EQ(balloons.size(), 1u);
    EXPECT_NEAR(Tip(balloons[0]).x, 105.0, 1e-9);
    EXPECT_NEAR(Tip(balloons[0]).y, 0.0, 1e-9);
    EXPECT_TRUE(std::isfinite(balloons[0]->m_pLine->GetPt(1)->x));
    EXPECT_EQ(MainText(balloons[0]), "10.00");
}

TEST_F(Com103Test, TheNextRunStartsAfterTheLabelsPlaced)
{
    std::vector<CStroke*> lines;
    for (int k = 0; k < 5; ++k)
        lines.push_back(Line({CDPoint(10.0 * k, 0), CDPoint(10.0 * k, 50)}));
    ASSERT_EQ(Label(lines, CDPoint(20, 200)).size(), 5u);
    // Labels 1 to 5 were used, so the stored start is already the next free number, while the last
    // label is remembered as text.
    EXPECT_EQ(g_bangouSettei.m_nStartNo, 6);
    EXPECT_EQ(g_strLastBangou, "5");
    // The next run in the same command continues from 6.
    CLine* next = Line({CDPoint(100, 0), CDPoint(100, 50)});
    // No Start here: the command went back to its selection phase after the click, so flagging a
    // line and finishing is enough for a second run.
    Select({next});
    Driver().Finish();
    const std::vector<CPulloutBalloon*> balloons = Place(CDPoint(100, 200));
    ASSERT_EQ(balloons.size(), 1u);
    EXPECT_EQ(LabelText(balloons[0]), "6");
}

// Balloons labelled so in the drawing.
class Com103CheckLastTest : public Com103Test {
protected:
    void AddBalloon(const char* label)
    {
        CLine leg;
        leg.AddPt(0, 0);
        leg.AddPt(10, 10);
        // The label goes into the circle, the part under test; the main text 1.00 is just filler.
        auto* balloon = new CPulloutBalloon(&leg, 1, "1.00", label, "");
        Manage().AddTail(balloon, 0);
    }
};

TEST_F(Com103CheckLastTest, TheStartFollowsTheLabelsOfTheDrawing)
{
    struct Case {
        int kind;
        std::vector<const char*> labels;
        const char* last;
        const char* start;   // the first label afterwards
    };
    // The start is 4, D or に beforehand. If the remembered label is still in the drawing, 4 stays.
    // If 9 is not found, the numbering goes on after the 7 that is there, giving 8, and with no
    // balloons it falls back to 1. Labels that do not fit the kind, such as 3 for letters, do not
    // count, so the start becomes the first sign of that kind.
    const Case cases[] = {
        {BANGOU_NUMBER, {"3", "7"}, "7", "4"},   // the last one built is found: nothing changes
        {BANGOU_NUMBER, {"3", "7"}, "9", "8"},
        {BANGOU_NUMBER, {}, "9", "1"},
        {BANGOU_ALPHA, {"3"}, "", "A"},
        {BANGOU_IROHA, {"B"}, "", "い"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        Remove(std::vector<CStroke*>(Driver().Entities()));
        for (const char* label : c.labels)
            AddBalloon(label);
        g_bangouSettei = CBangouSettei();
        g_bangouSettei.m_nKind = c.kind;
        g_bangouSettei.m_nStartNo = 4;
        g_bangouSettei.m_strStartAlpha = "D";
        g_bangouSettei.m_strStartIroha = "に";
        g_strLastBangou = c.last;
        // The check is called directly, without the driver or a dialog; its input is the drawing
        // and the numbering globals set above.
        CCom103 command;
        command.CheckLastBalloonText();
        EXPECT_EQ(std::string(g_bangouSettei.GetBangouString(0, 0).GetString()), c.start);
    }
}

TEST_F(Com103Test, TheDialogKeepsAFontItCannotFindAndCancelEndsTheCommand)
{
    CCom103::cFONT = "No Such Face";
    CCom103::nFONTSET = 7;
    Driver().AnswerDialog(IDD_COM103, [](CDialogUser& user) {
        user.Type(IDC_COM103_HEIGHT, "4.5");
        user.Click(IDOK);
    });
    ASSERT_TRUE(Driver().Start("CCom103"));
    // An unknown face must survive OK unchanged, while the height typed in the same dialog is
    // taken; otherwise opening the settings would silently change the font.
    EXPECT_EQ(CCom103::cFONT, "No Such Face");
    EXPECT_EQ(CCom103::nFONTSET, 7);
    EXPECT_DOUBLE_EQ(CCom103::dHEIGHT, 4.5);
    Driver().Cancel();

    // Read after the first run has been cancelled, so the increase by one belongs to the cancelled
    // dialog alone.
    const int ended = Driver().EndedCommands();
    Driver().AnswerDialog(IDD_COM103, [](CDialogUser& user) { user.Click(IDCANCEL); });
    Driver().Start("CCom103");
    EXPECT_EQ(Driver().Command(), nullptr);
    EXPECT_EQ(Driver().EndedCommands(), ended + 1);
}

TEST_F(Com103Test, TheLeaderDistanceIsTakenOnlyWithinZeroToTen)
{
    // 12 lies outside the range and is refused at the first OK. The script carries on in the same
    // dialog, and 7 passes.
    Driver().AnswerDialog(IDD_COM103, [](CDialogUser& user) {
        user.Type(IDC_COM103_HANARE, "12");
        user.Click(IDOK);
        // The range message keeps the dialog open.
        user.Type(IDC_COM103_HANARE, "7");
        user.Click(IDOK);
    });
    ASSERT_TRUE(Driver().Start("CCom103"));
    EXPECT_DOUBLE_EQ(CCom103::dHANARE, 7.0);
    Driver().Cancel();
}

TEST_F(Com103Test, TheRoundingDialogChangesOnlyThePageShown)
{
    // This dialog opens from inside the main one, so both scripts are set before Start; the click
    // on IDC_COM103_MARUME in the second script is what brings this one into play.
    Driver().AnswerDialog(IDD_COM103_MARUME, [](CDialogUser& user) {
        // Page 1 is the second page and belongs to the bracketed length: its digits go from 2 to 3
        // and its mode from 1 to 2, while the first page keeps 2 and 1.
        user.Choose(IDC_MARUME_TAB, 1);
        user.Type(IDC_MARUME_KETA, "3");
        user.SetCheck(IDC_MARUME_DOWN, 1);
        user.SetCheck(IDC_MARUME_HALF, 0);
        user.Click(IDOK);
    });
    Driver().AnswerDialog(IDD_COM103, [](CDialogUser& user) {
        user.Click(IDC_COM103_MARUME);
        user.Click(IDOK);
    });
    ASSERT_TRUE(Driver().Start("CCom103"));
    EXPECT_EQ(CCom103::nKETA1, 2);
    EXPECT_EQ(CCom103::nMARUME1, 1);
    EXPECT_EQ(CCom103::nKETA2, 3);
    EXPECT_EQ(CCom103::nMARUME2, 2);
    Driver().Cancel();
}

TEST_F(Com103Test, TheNumberingStyleIsEditedInTheGridAndRepairedOnOk)
{
    Driver().AnswerDialog(IDD_COM103, [](CDialogUser& user) {
        // Cells are addressed by column, then row, so the three actions work on row 2, the letter
        // style. The typed c7 is not a valid letter label; OK drops the digit and the numbering
        // starts at c.
        user.ClickCell(IDC_COM103_GRID, 1, 2);
        user.TypeCell(IDC_COM103_GRID, 2, 2, "c7");
        user.ClickCell(IDC_COM103_GRID, 3, 2);
        user.Click(IDOK);
    });
    ASSERT_TRUE(Driver().Start("CCom103"));
    EXPECT_EQ(g_bangouSettei.m_nKind, BANGOU_ALPHA);
    EXPECT_EQ(g_bangouSettei.m_bLowerCase, 1);
    EXPECT_EQ(g_bangouSettei.GetBangouString(0, 1), "c");
    Driver().Cancel();
}

} // namespace
