// The frame quantity setting run as the user runs it: circles and frame-length balloons in the drawing,
// selected, the dialog read and answered through the dialog driver (cells clicked and typed, radio
// buttons, checks), the registered values read from the frame quantity input, the replaced balloons,
// the table placed with a click and the one undo step.
#include "core/entities/Arc.h"
#include "core/entities/Line.h"
#include "core/entities/Text.h"
#include "core/geometry/Constants.h"
#include "core/leaders/PulloutBalloon.h"
#include "platform/dialogs/DialogDriver.h"
#include "slopeworks/frames/Com101Settings.h"
#include "slopeworks/frames/Com103.h"
#include "slopeworks/frames/Com103Resources.h"
#include "slopeworks/frames/Com105.h"
#include "slopeworks/frames/Com105_Dlg2.h"
#include "slopeworks/frames/Com106.h"
#include "tests/commands/CommandDrawingFixture.h"
#include "tests/support/StaticGuard.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// Runs CCom105 over a drawing of circles and length balloons and checks what its dialog shows,
// what it registers in CCom106::m_inputData and what it leaves in the drawing. A test builds its
// entities first, then Run selects them all and starts the command with a script that reads and
// answers the dialog. Without a table the entry is complete when Run returns; with one, the
// command keeps the table until a click places it or a cancel drops it, and only then are the
// balloons replaced. The last tests call the text functions directly, without a drawing.
std::string Str(const CString& text)
{
    return text.GetString();
}

// Balloon, Arc and the inherited helpers fill the drawing, and Run must come after them because it
// selects what is there at that moment. Balloons and Texts read the result back in drawing order.
class Com105Test : public CommandDrawingFixture {
protected:
    void SetUp() override
    {
        CommandDrawingFixture::SetUp();
        // The main anchor diameter decides which circles count as anchors: 200 mm at scale 100 is
        // 2 mm on paper, a radius of 1.0.
        TheCom101Settings().ancDiameter = 200.0;
        // Starts from default values, so a test can tell a registered length from one left
        // untouched.
        CCom106::m_inputData = WAKU_INPUTDATA();
        CCom103::nKETA1 = CCom103::nKETA2 = 2;
        CCom103::nMARUME1 = CCom103::nMARUME2 = 1;
        g_bAddLengthTable = 1;
    }

    // The angle turns the leg and with it the main text, which is how a test makes a row count as
    // steep: kPi / 2 gives a vertical text.
    CPulloutBalloon* Balloon(const char* text, const char* label, double angle = 0.0)
    {
        CLine leg;
        // The main text runs along the last segment of the leg.
        const double x = 10.0 * m_nBalloons;
        leg.AddPt(x, 0);
        leg.AddPt(x + 5.0 * std::cos(angle), 5.0 * std::sin(angle));
        // Legs are 5 mm long and start 10 mm apart, so balloons do not overlap. The counter runs
        // on through the cases of one test.
        ++m_nBalloons;
        auto* balloon = new CPulloutBalloon(&leg, 1, text, label, "");
        Manage().AddTail(balloon, 0);
        Manage().CountOneUp();
        return balloon;
    }
    CArc* Arc(double radius)
    {
        CDPoint centre(0, 100);
        // An open arc, not a full circle, used to check that a matching radius alone does not make
        // a grid mark.
        auto* arc = new CArc(&centre, radius, 1, 0.0, 1.0);
        Manage().AddTail(arc, 0);
        Manage().CountOneUp();
        return arc;
    }
    void SelectAll()
    {
        Manage().SetSnapLev(1);
        for (CStroke* entity : Driver().Entities())
            entity->SetSnap(1);
    }
    // Selects everything and starts the command with the dialog answered by the script.
    void Run(DialogScript script)
    {
        Driver().Repaint();
        // The selection is made before Start, so the command finds it ready and opens the dialog
        // straight away.
        SelectAll();
        // The script runs inside Start, so lambdas may capture locals of the test by reference and
        // the values they read are there once Run returns.
        Driver().AnswerDialog(IDD_COM105, std::move(script));
        ASSERT_TRUE(Driver().Start("CCom105"));
    }
    // The balloons of the drawing, in drawing order.
    std::vector<CPulloutBalloon*> Balloons() const
    {
        std::vector<CPulloutBalloon*> balloons;
        for (CStroke* entity : Driver().Entities()) {
            if (auto* balloon = dynamic_cast<CPulloutBalloon*>(entity))
                balloons.push_back(balloon);
        }
        return balloons;
    }
    std::vector<std::string> Texts() const
    {
        std::vector<std::string> texts;
        for (CStroke* entity : Driver().Entities()) {
            // Finds texts standing on their own in the drawing, such as those of a placed table;
            // the texts inside a balloon are not entities of the drawing and do not show up.
            if (auto* text = dynamic_cast<CText*>(entity))
                texts.push_back(Str(text->GetString()));
        }
        return texts;
    }

    int m_nBalloons = 0;
    // Constructed with the fixture and therefore before SetUp changes the settings they are bound
    // to.
    StaticGuard<Com101Settings> m_settings{TheCom101Settings()};
    StaticGuard<WAKU_INPUTDATA> m_input{CCom106::m_inputData};
    StaticGuard<int> m_keta1{CCom103::nKETA1};
    StaticGuard<int> m_keta2{CCom103::nKETA2};
    StaticGuard<int> m_marume1{CCom103::nMARUME1};
    StaticGuard<int> m_marume2{CCom103::nMARUME2};
    StaticGuard<int> m_addTable{g_bAddLengthTable};
};

TEST_F(Com105Test, CirclesAreCountedByKindAndLeadersByWhatTheyRead)
{
    // At scale 100 a main anchor of 200 mm is a circle of radius 1.0.
    for (int i = 0; i < 4; ++i)
        AddCircle(CDPoint(10.0 * i, 50), 2.0);
    for (int i = 0; i < 2; ++i)
        AddCircle(CDPoint(10.0 * i, 60), 1.0);
    for (int i = 0; i < 3; ++i)
        AddCircle(CDPoint(10.0 * i, 70), 0.25);
    // Has the radius of the four grid marks but is open, so it ends up as the one circle that is
    // neither grid mark nor anchor.
    Arc(2.0);
    Balloon("12.35\r\n(12.3)", "1");
    Balloon("abc", "2");
    std::string summary, label, length, bracket, mark, grid, main, sub, total;
    // -1 is neither checked nor unchecked, so a script that never ran cannot pass for a result.
    int kakko = -1, copyEnabled = -1;
    Run([&](CDialogUser& user) {
        summary = Str(user.GetText(IDC_COM105_SUMMARY));
        label = Str(user.GetCellText(IDC_COM105_FRAMES, 1, 1));
        length = Str(user.GetCellText(IDC_COM105_FRAMES, 2, 1));
        bracket = Str(user.GetCellText(IDC_COM105_FRAMES, 3, 1));
        mark = Str(user.GetCellText(IDC_COM105_FRAMES, 4, 1));
        grid = Str(user.GetCellText(IDC_COM105_COUNTS, 1, 1));
        main = Str(user.GetCellText(IDC_COM105_COUNTS, 1, 2));
        sub = Str(user.GetCellText(IDC_COM105_COUNTS, 1, 3));
        total = Str(user.GetText(IDC_COM105_TOTAL));
        kakko = user.GetCheck(IDC_COM105_KAKKO);
        copyEnabled = user.IsEnabled(IDC_COM105_COPY);
        user.Click(IDCANCEL);
    });
    // 4 + 2 + 3 circles and the arc make 10, with the arc as the odd one. Of the two balloon texts
    // abc holds no number, so it is reported and gets no row, leaving one place of 12.35 m in the
    // total.
    EXPECT_EQ(summary, "10 個の円が選択されました。\n格子点およびアンカー以外の円が1個含まれています。\n"
                       "2 個の文字列が選択されました。\n数値として認識されない1個の文字を含んでいます。\n");
    EXPECT_EQ(label, "1");
    EXPECT_EQ(length, "12.35");
    EXPECT_EQ(bracket, "(12.3)");
    EXPECT_EQ(mark, "●");
    EXPECT_EQ(grid, "4");
    EXPECT_EQ(main, "2");
    EXPECT_EQ(sub, "3");
    EXPECT_EQ(total, "合計 1ヶ所 , 長さ 12.35 m");
    // The bracket check comes up set because a selected balloon already carries a bracketed
    // length.
    EXPECT_EQ(kakko, 1);
    EXPECT_EQ(copyEnabled, 0) << "grid marks outnumber the rows: nothing of the frame list is taken";
    // Cancelled: nothing registered, the command ends.
    EXPECT_EQ(Driver().Command(), nullptr);
    EXPECT_DOUBLE_EQ(CCom106::m_inputData.dLb, WAKU_INPUTDATA().dLb);
}

TEST_F(Com105Test, RowsRunInLabelOrder)
{
    struct Case {
        std::vector<const char*> labels;
        std::vector<std::string> order;
    };
    // Sorted as text, 10 would come before 2; the expected 1, 2, 10 shows that numeric labels are
    // compared by value.
    const Case cases[] = {
        {{"10", "2", "1"}, {"1", "2", "10"}},
        {{"B", "A"}, {"A", "B"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.order.front());
        Remove(Driver().Entities());
        for (const char* label : c.labels)
            Balloon("5.00", label);
        std::vector<std::string> order;
        Run([&](CDialogUser& user) {
            // Rows of the grid are counted from 1.
            for (std::size_t row = 1; row <= c.labels.size(); ++row)
                order.push_back(Str(user.GetCellText(IDC_COM105_FRAMES, 1, (long)row)));
            user.Click(IDCANCEL);
        });
        EXPECT_EQ(order, c.order);
    }
}

TEST_F(Com105Test, TheInitialModeFollowsTheTextsAndTheGridMarks)
{
    struct Case {
        const char* name;
        int rows;
        int steep;
        int gridMarks;
        int mode;   // the radio button checked: 0 horizontal, 1 vertical, 2 none
    };
    // Two steep texts out of three are a majority and give vertical; two out of four are not, so
    // horizontal stays. Two grid marks against one row give neither, whatever the direction of the
    // text.
    const Case cases[] = {
        {"three rows, two steep", 3, 2, 0, 1},
        {"four rows, two steep", 4, 2, 0, 0},
        {"more grid marks than rows", 1, 0, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Remove(Driver().Entities());
        // The rows share the label 1 on purpose: equal labels are not merged and do not affect the
        // mode.
        for (int i = 0; i < c.rows; ++i)
            Balloon("3.00", "1", i < c.steep ? kPi / 2 : 0.0);
        for (int i = 0; i < c.gridMarks; ++i)
            AddCircle(CDPoint(5.0 * i, 80), 2.0);
        int mode = -1, framesEnabled = -1;
        Run([&](CDialogUser& user) {
            for (int k = 0; k < 3; ++k) {
                // Relies on the three radio buttons having consecutive ids in the order
                // horizontal, vertical, none.
                if (user.GetCheck(IDC_COM105_MODE_H + k))
                    mode = k;
            }
            framesEnabled = user.IsEnabled(IDC_COM105_FRAMES);
            user.Click(IDCANCEL);
        });
        EXPECT_EQ(mode, c.mode);
        // In the mode without registration the frame list is disabled as well.
        EXPECT_EQ(framesEnabled, c.mode != 2 ? 1 : 0);
    }
}

TEST_F(Com105Test, TheTotalIsRegisteredAsTheModeSays)
{
    struct Case {
        int radio;
        double dLa;
        double dLb;
    };
    const WAKU_INPUTDATA defaults;
    // The total is 12.5 + 13.0 = 25.5. Horizontal frames register it in dLb, vertical ones in dLa,
    // and the field not chosen keeps its default.
    const Case cases[] = {
        {IDC_COM105_MODE_H, defaults.dLa, 25.5},
        {IDC_COM105_MODE_V, 25.5, defaults.dLb},
        {IDC_COM105_MODE_NONE, defaults.dLa, defaults.dLb},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.radio);
        Remove(Driver().Entities());
        // Without this the total of the case before would still stand in the other field and hide
        // a wrong assignment.
        CCom106::m_inputData = WAKU_INPUTDATA();
        CPulloutBalloon* first = Balloon("12.5", "1");
        CPulloutBalloon* second = Balloon("13.0", "2");
        Run([&](CDialogUser& user) {
            user.Click(c.radio);
            user.SetCheck(IDC_COM105_ADD_TABLE, 0);
            user.Click(IDOK);
        });
        EXPECT_DOUBLE_EQ(CCom106::m_inputData.dLa, c.dLa);
        EXPECT_DOUBLE_EQ(CCom106::m_inputData.dLb, c.dLb);
        // Without a table the entry is complete: the balloons replaced by their copies in one step.
        EXPECT_FALSE(Holds(first));
        EXPECT_FALSE(Holds(second));
        EXPECT_EQ(Balloons().size(), 2u);
        Driver().Cancel();
        // One undo step brings the originals back and takes the copies away.
        ASSERT_TRUE(Driver().Undo());
        // Undo puts the very same objects back, as the pointers taken before the run show, and the
        // count of 2 proves that the copies are gone.
        EXPECT_TRUE(Holds(first));
        EXPECT_TRUE(Holds(second));
        EXPECT_EQ(Balloons().size(), 2u);
    }
}

TEST_F(Com105Test, EditedCellsGoIntoTheReplacingBalloons)
{
    // One decimal for the bracketed length: 12.35 becomes 12.4 and 7.00 becomes 7.0. The first is
    // a tie in decimal notation, while the nearest double lies slightly below it, so simply
    // printing it with one decimal would give 12.3.
    CCom103::nKETA2 = 1;
    Balloon("12.35", "1");
    Balloon("7.00", "2");
    std::string restored;
    Run([&](CDialogUser& user) {
        // 0 puts the leader's text back.
        user.TypeCell(IDC_COM105_FRAMES, 2, 2, "0");
        restored = Str(user.GetCellText(IDC_COM105_FRAMES, 2, 2));
        user.TypeCell(IDC_COM105_FRAMES, 1, 2, "X");
        user.SetCheck(IDC_COM105_KAKKO, 1);
        // With the brackets switched on, the copy fills the bracketed column from the lengths,
        // which by now include the restored 7.00 of row 2.
        user.Click(IDC_COM105_COPY);
        user.SetCheck(IDC_COM105_ADD_TABLE, 0);
        user.Click(IDOK);
    });
    EXPECT_EQ(restored, "7.00");
    const std::vector<CPulloutBalloon*> balloons = Balloons();
    ASSERT_EQ(balloons.size(), 2u);
    EXPECT_EQ(Str(balloons[0]->m_pText->GetString()), "12.35\r\n(12.4)");
    // As with a freshly placed two-line label, the text moves down by one character height; a
    // balloon that gains its second line here needs the same shift.
    EXPECT_DOUBLE_EQ(balloons[0]->m_dTextDist, -balloons[0]->m_pText->GetCharHeight());
    EXPECT_EQ(Str(balloons[1]->GetCircleText()->GetString()), "X");
    EXPECT_EQ(Str(balloons[1]->m_pText->GetString()), "7.00\r\n(7.0)");
    Driver().Cancel();
}

TEST_F(Com105Test, TheTableIsPlacedWithAClickInTheSameUndoStep)
{
    CPulloutBalloon* first = Balloon("12.50", "1");
    Balloon("13.00", "2");
    const int steps = Driver().UndoSteps();
    Run([&](CDialogUser& user) {
        user.Click(IDC_COM105_MODE_H);
        user.SetCheck(IDC_COM105_ADD_TABLE, 1);
        // Column 4 holds the ● mark, and a click takes it away. The row then drops out of the
        // total, which falls from 25.5 to 12.5.
        user.ClickCell(IDC_COM105_FRAMES, 4, 2);   // the second row not counted
        user.Click(IDOK);
    });
    // The length is registered as soon as the dialog closes, before the table has a place.
    EXPECT_DOUBLE_EQ(CCom106::m_inputData.dLb, 12.5);
    EXPECT_TRUE(Holds(first)) << "the originals stay until the table is placed";
    Driver().Move(CDPoint(300, 300));
    Driver().Click(CDPoint(300, 300));
    EXPECT_FALSE(Holds(first));
    const std::vector<std::string> texts = Texts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "横枠 No."), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "合計"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "12.50"), texts.end());
    // Replacing the two balloons and adding the table form a single step, so one undo takes back
    // both.
    EXPECT_EQ(Driver().UndoSteps(), steps + 1);
    ASSERT_NE(Driver().Command(), nullptr);
    EXPECT_TRUE(Driver().Command()->m_bSelectPhase);
    Driver().Cancel();
}

TEST_F(Com105Test, AllRowsUnmarkedGiveAnEmptyTableAndTheClickCompletes)
{
    CPulloutBalloon* first = Balloon("12.50", "1");
    const std::size_t before = Driver().Entities().size();
    Run([&](CDialogUser& user) {
        user.Click(IDC_COM105_MODE_H);
        user.SetCheck(IDC_COM105_ADD_TABLE, 1);
        // Removes the mark of the only row, so the table has nothing to show, yet the command
        // still waits for the click before it replaces the balloon.
        user.ClickCell(IDC_COM105_FRAMES, 4, 1);
        user.Click(IDOK);
    });
    Driver().Click(CDPoint(300, 300));
    EXPECT_FALSE(Holds(first));
    // One original leaves and one copy arrives, so an equal count means that the table added no
    // entity.
    EXPECT_EQ(Driver().Entities().size(), before);
    Driver().Cancel();
}

TEST_F(Com105Test, EndingBeforeTheTableIsPlacedCompletesTheEntryWithoutIt)
{
    CPulloutBalloon* first = Balloon("12.50", "1");
    const int steps = Driver().UndoSteps();
    Run([&](CDialogUser& user) {
        user.SetCheck(IDC_COM105_ADD_TABLE, 1);
        user.Click(IDOK);
    });
    // Cancelling here does not throw the entry away: the dialog was accepted, so the balloon is
    // still replaced and recorded as one undo step, and just the table is lost.
    Driver().Cancel();
    EXPECT_FALSE(Holds(first)) << "no balloon is left twice";
    EXPECT_EQ(Balloons().size(), 1u);
    EXPECT_TRUE(Texts().empty()) << "the table is dropped";
    EXPECT_EQ(Driver().UndoSteps(), steps + 1);
}

TEST_F(Com105Test, FortyFiveRowsGiveThreeTablesSideBySide)
{
    for (int i = 1; i <= 45; ++i) {
        CString label;
        label.Format("%d", i);
        Balloon("1.00", label);
    }
    Run([&](CDialogUser& user) {
        user.Click(IDC_COM105_MODE_H);
        user.SetCheck(IDC_COM105_ADD_TABLE, 1);
        user.Click(IDOK);
    });
    // The table is inspected while the command still holds it, before any click, so its
    // coordinates count from its own origin and not from a place in the drawing.
    auto* command = dynamic_cast<CCom105*>(Driver().Command());
    ASSERT_NE(command, nullptr);
    ASSERT_NE(command->m_pTable, nullptr);
    std::vector<double> headers;
    int totals = 0;
    POSITION position = command->m_pTable->GetHeadPosition();
    while (position) {
        // The list mixes texts with other strokes; the cast gives null for those, and they are
        // skipped.
        auto* text = dynamic_cast<CText*>(static_cast<CStroke*>(command->m_pTable->GetNext(position)));
        if (text == nullptr)
            continue;
        if (text->GetString() == "横枠 No.")
            headers.push_back(text->GetOrg().x);
        // The total row must appear once for the three tables together, not once per table.
        totals += text->GetString() == "合計" ? 1 : 0;
    }
    // Without bracketed lengths a table is 50 mm wide: origins 0, 55 and 110, the headers 10 mm in.
    EXPECT_EQ(headers, (std::vector<double>{10.0, 65.0, 120.0}));
    EXPECT_EQ(totals, 1);
    EXPECT_DOUBLE_EQ(CCom106::m_inputData.dLb, 45.0);
    Driver().Cancel();
}

TEST(Com105Texts, NumbersDecimalsAndTheTotalFormat)
{
    // The number is cut out of whatever surrounds it, such as a prefix, a unit or brackets; a text
    // without digits gives an empty string, not 0.
    EXPECT_EQ(Str(ExtractNumber("L=12.35m")), "12.35");
    EXPECT_EQ(Str(ExtractNumber("abc")), "");
    EXPECT_EQ(Str(ExtractNumber("(12.3)")), "12.3");
    // Blanks around the number are ignored and closing zeros do not count, so 12.350 has two
    // decimals.
    EXPECT_EQ(CountDecimals(" 12.350 "), 2);
    EXPECT_EQ(CountDecimals("7"), 0);
    EXPECT_EQ(Str(BuildTotalFormat(2)), "合計 %ldヶ所 , 長さ %.2f m");
    // The number of decimals is limited to 0 at the bottom and 20 at the top, so an absurd count
    // cannot produce a broken or huge format.
    EXPECT_EQ(Str(BuildTotalFormat(-3)), "合計 %ldヶ所 , 長さ %.0f m");
    EXPECT_EQ(Str(BuildTotalFormat(1000000)), "合計 %ldヶ所 , 長さ %.20f m");
}

// A balloon's lines end at every break its text draws, a CR alone too: a number after the break is the
// bracketed length, never the length.
TEST(Com105Texts, ABalloonTextGivesItsLengthsLineByLine)
{
    // CR LF counts as one break; taken as two, (12.3) would land on the third line and be lost, as
    // the 5 after two CRs is. In the fourth text the first line has no number and the 3 that opens
    // the second becomes the bracketed length. Its literal is written in two pieces because the
    // hex escape would otherwise swallow the digits that follow.
    const struct {
        const char* text;
        double length, bracketed;
    } cases[] = {
        {"12.35\r\n(12.3)", 12.35, 12.3}, {"12.35\n(12.3)", 12.35, 12.3}, {"12.35\r(12.3)", 12.35, 12.3},
        {"c\r3=27\xAF" "68", 0.0, 3.0},  {"L=7m", 7.0, 0.0},              {"", 0.0, 0.0},
        {"\r\r5", 0.0, 0.0},
    };
    for (const auto& c : cases) {
        // The second argument selects the line, 0 for the length and 1 for the bracketed one; a
        // line without a number, or one that is absent, gives 0.0.
        EXPECT_EQ(FrameLengthOfText(c.text, 0), c.length) << c.text;
        EXPECT_EQ(FrameLengthOfText(c.text, 1), c.bracketed) << c.text;
    }
}

} // namespace
