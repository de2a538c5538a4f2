// The frame quantity input dialog run through the host's command driver and the dialog driver: fields
// typed, checks clicked, bars chosen and the reference dialogs answered; the table texts read back from
// the command's statics once the dialog is accepted, the refusals of an incomplete input, the Enter key.
#include "slopeworks/frames/Com106.h"
#include "slopeworks/frames/Com106Resources.h"
#include "slopeworks/frames/Com106_Dlg3.h"
#include "slopeworks/shared/ColorTextButton.h"
#include "slopeworks/shared/NoValue.h"
#include "tests/slopeworks/frames/FrameQuantityFixture.h"

#include "platform/window/MessageBox.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <vector>

namespace {

using Fill = std::function<void(CDialogUser&)>;

// Takes the frames to the rows with spray, form and main bar. Wm is not typed: choosing the second
// bar brings in the 0.995 kg/m that the expected text multiplies, so W = 200.75×2×2×0.995 =
// 798.985, shown as 798.99. The check goes first because the bar and Nm fields are disabled
// without it.
void Sprayed(CDialogUser& user)
{
    EXPECT_TRUE(user.SetCheck(IDC_WAKU_FUKITSUKE, 1));
    EXPECT_TRUE(user.Choose(IDC_WAKU_REBAR, 1));   // D13
    EXPECT_TRUE(user.Type(IDC_WAKU_NM, "2"));
}

// Has to run after Sprayed, since the corrections check is itself disabled while the spray check
// is off. K, Kt and Km come from the reference dialog, so an answer for that dialog must be
// registered before the input dialog starts.
void Corrected(CDialogUser& user)
{
    EXPECT_TRUE(user.SetCheck(IDC_WAKU_HOSEI, 1));
    EXPECT_TRUE(user.Click(IDC_WAKU_HOSEI_REF));   // template 169 answered with its first source
}

// With h = 0.2 m, the gradient 1.5 gives hw = 1.5×0.2 = 0.300. Lf = 3 gives Lw =
// 190.75-120.50-3.00 = 67.25. The volume is then 0.3×0.2/2×67.25 = 2.0175, shown as 2.02.
void Drip(CDialogUser& user)
{
    EXPECT_TRUE(user.SetCheck(IDC_WAKU_MIZUKIRI, 1));
    EXPECT_TRUE(user.Type(IDC_WAKU_GRADIENT, "1.5"));
    EXPECT_TRUE(user.Type(IDC_WAKU_LF, "3"));
}

// Alone this leaves 1500-190.75×0.2 = 1461.85. After Drip the strip Lw×hw = 67.25×0.3 = 20.175 is
// deducted as well, giving 1441.675, shown as 1441.68.
void Area(CDialogUser& user)
{
    EXPECT_TRUE(user.SetCheck(IDC_WAKU_WAKUNAI, 1));
    EXPECT_TRUE(user.Type(IDC_WAKU_AO, "1500"));
}

// The bar choices are list positions: 2 is D16 and 0 is D10, as the expected specs "D16-500" and
// "D10-300" show. The counts Na and Nb go to the quantity column and the lengths only into the
// specs.
void Anchors(CDialogUser& user)
{
    EXPECT_TRUE(user.SetCheck(IDC_WAKU_ANCHOR, 1));
    EXPECT_TRUE(user.Choose(IDC_WAKU_MAIN_BAR, 2));
    EXPECT_TRUE(user.Type(IDC_WAKU_MAIN_LEN, "500"));
    EXPECT_TRUE(user.Type(IDC_WAKU_NA, "120"));
    EXPECT_TRUE(user.Choose(IDC_WAKU_SUB_BAR, 0));
    EXPECT_TRUE(user.Type(IDC_WAKU_SUB_LEN, "300"));
    EXPECT_TRUE(user.Type(IDC_WAKU_NB, "60"));
}

// Joins several fills into one that runs them in the given order. The lambda keeps its own copy of
// the vector because it is called long after the parameter is gone. An empty list gives a fill
// that does nothing, which leaves just the frames.
Fill All(std::vector<Fill> steps)
{
    return [steps](CDialogUser& user) {
        for (const Fill& step : steps)
            step(user);
    };
}

} // namespace

class FrameQuantityDialogTest : public FrameQuantityFixture {};

// Each case types the same frames, adds its own fill, accepts the dialog and compares the table
// left in the command's static. All cases rest on Lo = 120.50+80.25 = 200.75 and L = 200.75-0.2×50
// = 190.75. The corrected W of 998.73 also shows that rounding comes last: 798.985×1.25 =
// 998.73125, while the already rounded 798.99 would give 998.74.
TEST_F(FrameQuantityDialogTest, TheComputationWritesEveryRowAndNote)
{
    const struct {
        const char* name;
        Fill fill;
        // Row -> quantity text; -1 hidden.
        std::map<int, const char*> quantities;
        // Row to the full calculation text, padding blanks included. A row left out here is simply
        // not compared.
        std::map<int, const char*> calculations;
        std::map<int, const char*> specs;
        // An empty list means the notes are not compared in this case, not that the table should
        // have none.
        std::vector<const char*> notes;
        // Rows that must not be shown. A row that is in neither this list nor the quantities goes
        // unchecked, such as rows 6, 7 and 14 in "area with drip concrete".
        std::vector<int> hidden;
    } cases[] = {
        {"frames",
         All({}),
         {{0, "120.50 "}, {1, "80.25 "}, {2, "200.75 "}, {3, "50    "}, {4, "190.75 "}},
         {{0, "La ＝ 120.50 m"},
          {1, "Lb ＝ 80.25 m"},
          {2, "Lo ＝ La+Lb                 ＝ 120.50+80.25"},
          {3, "N  ＝ 50 ヶ所"},
          {4, "L  ＝ Lo-b×N               ＝ 200.75-0.200×50"}},
         {},
         {"枠幅 b＝0.200m、 枠高 h＝0.200m"},
         {5, 6, 7, 8, 9, 10, 11, 12, 13, 14}},
        {"sprayed",
         All({Sprayed}),
         {{8, "7.630"}, {9, "190.75 "}, {10, "798.99 "}},
         {{8, "V  ＝ b×h×L               ＝ 0.200×0.200×190.75"},
          {9, "Lt ＝ L                     ＝ 190.75"},
          {10, "W  ＝ Lo×Nm×2×Wm         ＝ 200.75×2×2×0.995"}},
         {{8, "f'ck＝18N/mm2"}, {9, "200×200用"}, {10, "D13-2×2段"}},
         {"枠幅 b＝0.200m、 枠高 h＝0.200m", "主鉄筋(D13) 単位質量 Wm＝0.995kg/m、 片側本数 Nm＝2本"},
         {5, 6, 7, 11, 12, 13, 14}},
        {"corrected",
         All({Sprayed, Corrected}),
         {{8, "10.301"}, {9, "227.95 "}, {10, "998.73 "}},
         {{8, "V  ＝ b×h×L×(1+K)        ＝ 0.200×0.200×190.75×(1+0.350)"},
          {9, "Lt ＝ L×(1+Kt)             ＝ 190.75×(1+0.195)"},
          {10, "W  ＝ Lo×Nm×2×Wm×(1+Km) ＝ 200.75×2×2×0.995×(1+0.250)"}},
         {},
         {"枠幅 b＝0.200m、 枠高 h＝0.200m", "主鉄筋(D13) 単位質量 Wm＝0.995kg/m、 片側本数 Nm＝2本",
          "吹付モルタルのはね返り、凹凸部、混合損失等の補正係数 K＝0.350",
          "型枠の凹凸部、変形部、端部等の補正係数 Kt＝0.195",
          "主鉄筋の重ね継ぎ手、凹凸部、端部切損等の補正係数 Km＝0.250"},
         {5, 6, 7, 11, 12, 13, 14}},
        {"drip",
         All({Drip}),
         {{6, "67.25 "}, {7, "0.300"}, {14, "2.02 "}},
         {{6, "Lw ＝ L-La-Lf               ＝ 190.75-120.50-3.00 "},
          {7, "hw ＝ n×h                  ＝ 1.50×0.200"},
          {14, "Vw ＝ hw×h/2×Lw           ＝ 0.300×0.200/2×67.25"}},
         {{14, "18-8-25"}},
         {"枠幅 b＝0.200m、 枠高 h＝0.200m", "のり面勾配 1:n＝1:1.50",
          "水切りコンクリートを計上しない横枠延長 (控除延長) Lf＝3.00m"},
         {5, 8, 9, 10, 11, 12, 13}},
        {"area with drip concrete",
         All({Drip, Area}),
         {{5, "1500.00 "}, {13, "1441.68 "}},
         {{5, "Ao ＝ 1500.00 m2"}, {13, "A  ＝ Ao-L×b-Lw×hw        ＝ 1500.00-190.75×0.200-67.25×0.300"}},
         {},
         {},
         {8, 9, 10, 11, 12}},
        {"area alone",
         All({Area}),
         {{13, "1461.85 "}},
         {{13, "A  ＝ Ao-L×b               ＝ 1500.00-190.75×0.200"}},
         {},
         {},
         {6, 7, 8, 9, 10, 11, 12, 14}},
        {"anchors",
         All({Anchors}),
         {{11, "120    "}, {12, "60    "}},
         {{11, "Na ＝ 120 本"}, {12, "Nb ＝ 60 本"}},
         {{11, "D16-500"}, {12, "D10-300"}},
         {},
         {5, 6, 7, 8, 9, 10, 13, 14}},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.name);
        // The dialog opens with the last accepted input, so without the reset a case would inherit
        // the checks and values of the one before.
        ResetStatics();
        // Registered for every case, though only "corrected" presses the button that opens this
        // dialog. OK is clicked without choosing a source, so the coefficients are those of the
        // source it opens with: 0.350, 0.195 and 0.250.
        Driver().AnswerDialog(IDD_COM106_SANHOSEI, [](CDialogUser& user) { user.Click(IDOK); });
        ASSERT_TRUE(RunDialog([&entry](CDialogUser& user) {
            TypeFrames(user);
            entry.fill(user);
            user.Click(IDOK);
        }));
        const CWakuSuuryouHyouData& table = CCom106::m_Suuryouhyoudata;
        for (const auto& [row, text] : entry.quantities) {
            // The trailing blanks are part of the expected text. They make each text run four
            // characters past its whole number, as in "120.50 ", "7.630" and "50    ", so the
            // decimal points line up when the column is set flush right.
            EXPECT_EQ(table.m_row[row].strSuuryou, CString(text)) << "row " << row;
            EXPECT_EQ(table.GetShow(row), 1) << "row " << row;
        }
        for (const auto& [row, text] : entry.calculations)
            EXPECT_EQ(table.m_row[row].strSiki, CString(text)) << "row " << row;
        for (const auto& [row, text] : entry.specs)
            EXPECT_EQ(table.m_row[row].strKikaku, CString(text)) << "row " << row;
        if (!entry.notes.empty()) {
            // The count is compared as well as the texts, so a surplus note at the end fails too.
            EXPECT_EQ(table.GetNoteCount(), (int)entry.notes.size());
            for (size_t i = 0; i < entry.notes.size(); ++i)
                EXPECT_EQ(table.GetNote((int)i), CString(entry.notes[i])) << "note " << i;
        }
        for (int row : entry.hidden)
            EXPECT_EQ(table.GetShow(row), 0) << "row " << row;
        // An accepted dialog leaves the command running with its table on the mouse. It has to be
        // ended before the next case starts the command again.
        Driver().Cancel();
    }
}

// The angle is that of a slope of 1:n, so n = 1.5 gives atan(1/1.5) = 33.69 degrees, and with no
// gradient the field reads 0.00. The values are read while the dialog is open and checked after it
// is cancelled.
TEST_F(FrameQuantityDialogTest, TheAngleFollowsTheGradientAndD19GivesItsUnitMass)
{
    CString angle, wm, emptyAngle;
    RunDialog([&](CDialogUser& user) {
        emptyAngle = user.GetText(IDC_WAKU_ANGLE);
        user.SetCheck(IDC_WAKU_MIZUKIRI, 1);
        user.Type(IDC_WAKU_GRADIENT, "1.5");
        angle = user.GetText(IDC_WAKU_ANGLE);
        user.SetCheck(IDC_WAKU_FUKITSUKE, 1);
        // Position 3 in the bar list is D19. Its unit mass must appear in the Wm field at once,
        // without anything being accepted.
        user.Choose(IDC_WAKU_REBAR, 3);
        wm = user.GetText(IDC_WAKU_WM);
        user.Click(IDCANCEL);
    });
    EXPECT_EQ(emptyAngle, "0.00");
    EXPECT_EQ(angle, "33.69");
    EXPECT_EQ(wm, "2.250");
}

// Reads the enabled state of the dependent fields before and after the five checks are set. A
// script that did not run would leave the "after" entries at zero, and the test would fail.
TEST_F(FrameQuantityDialogTest, TheChecksEnableTheirFields)
{
    std::map<int, BOOL> before, after;
    const int ids[] = {IDC_WAKU_MORTAR, IDC_WAKU_REBAR, IDC_WAKU_WM, IDC_WAKU_NM, IDC_WAKU_HOSEI, IDC_WAKU_K,
                       IDC_WAKU_KT, IDC_WAKU_KM, IDC_WAKU_MAIN_BAR, IDC_WAKU_MAIN_LEN, IDC_WAKU_NA,
                       IDC_WAKU_SUB_BAR, IDC_WAKU_SUB_LEN, IDC_WAKU_NB, IDC_WAKU_AO, IDC_WAKU_GRADIENT,
                       IDC_WAKU_LF, IDC_WAKU_MIZUKIRI_SPEC};
    // Starts as TRUE so that the last expectation can only hold if the script really read the
    // field.
    BOOL correctionsWithoutSpray = TRUE;
    RunDialog([&](CDialogUser& user) {
        for (int id : ids)
            before[id] = user.IsEnabled(id);
        // The spray check is set before the corrections check because the latter is one of the
        // fields disabled at the start.
        for (int id : {IDC_WAKU_FUKITSUKE, IDC_WAKU_HOSEI, IDC_WAKU_ANCHOR, IDC_WAKU_WAKUNAI, IDC_WAKU_MIZUKIRI})
            user.SetCheck(id, 1);
        for (int id : ids)
            after[id] = user.IsEnabled(id);
        // The corrections check is still set here, yet K must be disabled again: its field depends
        // on both checks.
        user.SetCheck(IDC_WAKU_FUKITSUKE, 0);
        correctionsWithoutSpray = user.IsEnabled(IDC_WAKU_K);
        user.Click(IDCANCEL);
    });
    for (int id : ids) {
        EXPECT_FALSE(before[id]) << id;
        EXPECT_TRUE(after[id]) << id;
    }
    EXPECT_FALSE(correctionsWithoutSpray);
}

// Every case leaves out one needed value and presses OK. The dialog has to answer with a single
// message and stay open, and cancelling it afterwards must leave no trace of what was typed.
TEST_F(FrameQuantityDialogTest, AnIncompleteInputIsRefusedAndChangesNothing)
{
    const struct {
        const char* name;
        Fill fill;
    } cases[] = {
        {"corrections without Km",
         [](CDialogUser& user) {
             // Spray itself is complete here, so the empty Km is the only reason left for a
             // refusal.
             Sprayed(user);
             user.SetCheck(IDC_WAKU_HOSEI, 1);
             user.Type(IDC_WAKU_K, "0.3");
             user.Type(IDC_WAKU_KT, "0.2");
         }},
        {"anchors without the auxiliary bar",
         [](CDialogUser& user) {
             // All the anchor lengths and counts are typed and the main bar is chosen. Only the
             // auxiliary bar list is left without a selection.
             user.SetCheck(IDC_WAKU_ANCHOR, 1);
             user.Choose(IDC_WAKU_MAIN_BAR, 2);
             user.Type(IDC_WAKU_MAIN_LEN, "500");
             user.Type(IDC_WAKU_NA, "120");
             user.Type(IDC_WAKU_SUB_LEN, "300");
             user.Type(IDC_WAKU_NB, "60");
         }},
        {"area without Ao", [](CDialogUser& user) { user.SetCheck(IDC_WAKU_WAKUNAI, 1); }},
        {"drip concrete without n",
         [](CDialogUser& user) {
             user.SetCheck(IDC_WAKU_MIZUKIRI, 1);
             user.Type(IDC_WAKU_LF, "3");
         }},
        {"drip concrete without Lf",
         [](CDialogUser& user) {
             user.SetCheck(IDC_WAKU_MIZUKIRI, 1);
             user.Type(IDC_WAKU_GRADIENT, "1.5");
         }},
        {"sprayed material without a bar",
         [](CDialogUser& user) {
             user.SetCheck(IDC_WAKU_FUKITSUKE, 1);
             // Wm is typed by hand because no bar supplies it. A unit mass alone must not make up
             // for the missing bar choice.
             user.Type(IDC_WAKU_WM, "1");
             user.Type(IDC_WAKU_NM, "2");
         }},
        {"no frame height", [](CDialogUser& user) { user.Type(IDC_WAKU_HEIGHT, ""); }},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.name);
        ResetStatics();
        ClearMessageBoxLog();
        // Taken as a base because the driver's count runs on from case to case. The difference
        // must be exactly one end.
        const int ended = Driver().EndedCommands();
        bool stayedOpen = false;
        RunDialog([&](CDialogUser& user) {
            TypeFrames(user);
            entry.fill(user);
            user.Click(IDOK);
            // Has to be read between OK and Cancel, since an accepted OK would already have closed
            // the dialog.
            stayedOpen = user.IsOpen();
            user.Click(IDCANCEL);
        });
        EXPECT_TRUE(stayedOpen);
        // Exactly one message: the refusal shows one and the cancel adds none. It is an ASSERT
        // because the next lines index the log.
        ASSERT_EQ(GetMessageBoxLog().size(), 1u);
        EXPECT_EQ(GetMessageBoxLog()[0].text, CString(kWakuInputMissing));
        EXPECT_EQ(GetMessageBoxLog()[0].type, (UINT)(MB_ICONEXCLAMATION | MB_OK));
        // Cancelled: the statics as they were, the command over, nothing drawn.
        EXPECT_EQ(CCom106::m_inputData.dLa, kNoValueDouble);
        // An accepted run with these frames would show at least the five basic rows, so zero means
        // that the table was not computed.
        EXPECT_EQ(CCom106::m_Suuryouhyoudata.GetShowCount(), 0);
        EXPECT_EQ(Driver().Command(), nullptr);
        EXPECT_EQ(Driver().EndedCommands(), ended + 1);
        EXPECT_TRUE(Driver().Entities().empty());
    }
}

// The corrections check is left set while K, Kt and Km are empty, and the spray check is taken
// back. Since the coefficients only enter the sprayed rows, OK must accept the input.
TEST_F(FrameQuantityDialogTest, WithoutSprayedMaterialTheCorrectionsAreNotNeeded)
{
    ASSERT_TRUE(RunDialog([](CDialogUser& user) {
        TypeFrames(user);
        user.SetCheck(IDC_WAKU_FUKITSUKE, 1);
        user.SetCheck(IDC_WAKU_HOSEI, 1);
        user.SetCheck(IDC_WAKU_FUKITSUKE, 0);
        user.Click(IDOK);
    }));
    // The check is stored as it stood, although it has no effect while spray is off. The five rows
    // counted below are the basic rows 0 to 4.
    EXPECT_EQ(CCom106::m_inputData.bHosei, 1);
    EXPECT_EQ(CCom106::m_Suuryouhyoudata.GetShow(8), 0);
    EXPECT_EQ(CCom106::m_Suuryouhyoudata.GetShowCount(), 5);
}

// Picks a row in the anchor reference dialog and follows its values into the accepted input. The
// bar expectations are list positions, so 3 stands for D19 and 1 for D13.
TEST_F(FrameQuantityDialogTest, TheAnchorReferenceFillsBarsAndLengthsOnly)
{
    const struct {
        long row;
        int mainBar;
        int mainLength;
        int subBar;
        int subLength;
    } cases[] = {
        {3, 3, 800, 1, 500},   // F300: D19, 800, D13, 500
        {2, 2, 750, 0, 400},   // F200: the 750 mm its grid shows
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.row);
        ResetStatics();
        // Registered anew for each case because the script holds a reference to that case's entry,
        // which names the grid row to click.
        Driver().AnswerDialog(IDD_COM106_DLG3_2, [&entry](CDialogUser& user) {
            EXPECT_TRUE(user.ClickCell(IDC_ANCHOR_REF_GRID, 1, entry.row));
            user.Click(IDOK);
        });
        ASSERT_TRUE(RunDialog([](CDialogUser& user) {
            TypeFrames(user);
            user.SetCheck(IDC_WAKU_ANCHOR, 1);
            // The counts are typed before the reference is opened. Finding 12 and 34 afterwards
            // shows that taking over a row leaves them alone.
            user.Type(IDC_WAKU_NA, "12");
            user.Type(IDC_WAKU_NB, "34");
            user.Click(IDC_WAKU_ANCHOR_REF);
            user.Click(IDOK);
        }));
        const WAKU_INPUTDATA& input = CCom106::m_inputData;
        EXPECT_EQ(input.nMainAnchorIndex, entry.mainBar);
        EXPECT_EQ(input.nMainAnchorLen, entry.mainLength);
        EXPECT_EQ(input.nSubAnchorIndex, entry.subBar);
        EXPECT_EQ(input.nSubAnchorLen, entry.subLength);
        EXPECT_EQ(input.nNa, 12);
        EXPECT_EQ(input.nNb, 34);
        Driver().Cancel();
    }
}

// Follows the two kinds of reference dialog back into the input fields. The coefficients come from
// the second source, 0.330, 0.180 and 0.210, and so differ from the 0.350, 0.195 and 0.250 of the
// first source used elsewhere.
TEST_F(FrameQuantityDialogTest, TheCoefficientAndSpecReferences)
{
    CString document;
    BOOL secondGridShown = FALSE;
    Driver().AnswerDialog(IDD_COM106_SANHOSEI, [&](CDialogUser& user) {
        // Choosing a source must change both the document name and the visible grid, so both are
        // read after the choice and before OK closes the dialog.
        user.Choose(IDC_HOSEI_SOURCE, 1);
        document = user.GetText(IDC_HOSEI_DOCUMENT);
        secondGridShown = user.GetControl(IDC_HOSEI_GRID1)->IsWindowVisible() &&
                          !user.GetControl(IDC_HOSEI_GRID0)->IsWindowVisible();
        user.Click(IDOK);
    });
    // The spec names: the third row of whichever grid the mode shows.
    std::vector<bool> mortarShown;
    // One script answers both spec references. It tells them apart by the visible grid and records
    // which one it saw, so the list compared below also proves that the dialog opened twice,
    // mortar first.
    Driver().AnswerDialog(IDD_COM106_SANKIKAKU, [&](CDialogUser& user) {
        const bool mortar = user.GetControl(IDC_KIKAKU_MORTAR_GRID)->IsWindowVisible();
        mortarShown.push_back(mortar);
        // Exactly one of the two grids may be visible. Both shown or both hidden would make the
        // two values equal and fail.
        EXPECT_NE(mortar, (bool)user.GetControl(IDC_KIKAKU_MIZUKIRI_GRID)->IsWindowVisible());
        EXPECT_TRUE(user.ClickCell(mortar ? IDC_KIKAKU_MORTAR_GRID : IDC_KIKAKU_MIZUKIRI_GRID, 1, 3));
        user.Click(IDOK);
    });
    CString k, kt, km, mortar, mizukiri;
    RunDialog([&](CDialogUser& user) {
        user.SetCheck(IDC_WAKU_FUKITSUKE, 1);
        user.SetCheck(IDC_WAKU_HOSEI, 1);
        user.Click(IDC_WAKU_HOSEI_REF);
        k = user.GetText(IDC_WAKU_K);
        kt = user.GetText(IDC_WAKU_KT);
        km = user.GetText(IDC_WAKU_KM);
        user.SetCheck(IDC_WAKU_MIZUKIRI, 1);
        user.Click(IDC_WAKU_MORTAR_REF);
        user.Click(IDC_WAKU_MIZUKIRI_REF);
        mortar = user.GetText(IDC_WAKU_MORTAR);
        mizukiri = user.GetText(IDC_WAKU_MIZUKIRI_SPEC);
        user.Click(IDCANCEL);
    });
    EXPECT_EQ(document, "吹付枠工 標準積算資料 平成9年5月 P10");
    EXPECT_TRUE(secondGridShown);
    EXPECT_EQ(mortarShown, (std::vector<bool>{true, false}));
    EXPECT_EQ(k, "0.330");
    EXPECT_EQ(kt, "0.180");
    EXPECT_EQ(km, "0.210");
    // Read without the blank the grid shows them with.
    EXPECT_EQ(mortar, "σck＝18N/mm2");
    EXPECT_EQ(mizukiri, "21-8-25");
}

// Collects the texts of the explanation dialog, reads the colours of the button that opens it, and
// counts red pixels in the figure's bitmap resource.
TEST_F(FrameQuantityDialogTest, TheExplanationShowsItsTextsAndFigure)
{
    std::vector<CString> texts;
    Driver().AnswerDialog(IDD_COM106_KAISETU, [&](CDialogUser& user) {
        // Walks the direct children in window order and keeps an entry even for one without text.
        // The indexes used below are therefore positions among all the child controls, and adding
        // or moving a control shifts them.
        for (CWnd* child = user.GetDialog()->GetWindow(GW_CHILD); child; child = child->GetWindow(GW_HWNDNEXT)) {
            CString text;
            child->GetWindowText(text);
            texts.push_back(text);
        }
        user.Click(IDCANCEL);
    });
    COLORREF back = 0, text = 0, disabled = 0;
    int bevel = 0;
    RunDialog([&](CDialogUser& user) {
        // The coloured button as the dialog made it (its fields read through member pointers).
        struct Peek : CColorTextButton {
            // A derived struct may not read protected fields through a plain base pointer, but it
            // may name them as &Peek::field. The resulting member pointer belongs to the base
            // class and so works on the dialog's real button, which is not a Peek.
            static void Read(CColorTextButton* button, COLORREF& back, COLORREF& text, COLORREF& disabled, int& bevel)
            {
                back = button->*(&Peek::m_crBack);
                text = button->*(&Peek::m_crText);
                disabled = button->*(&Peek::m_crDisabled);
                bevel = button->*(&Peek::m_nBevel);
            }
        };
        // The cast also proves that the dialog attached its own button class to the control; an
        // ordinary button object would give null.
        auto* button = dynamic_cast<CColorTextButton*>(user.GetControl(IDC_WAKU_KAISETU));
        ASSERT_NE(button, nullptr);
        Peek::Read(button, back, text, disabled, bevel);
        user.Click(IDC_WAKU_KAISETU);
        user.Click(IDCANCEL);
    });
    // A COLORREF holds blue in the high byte and red in the low one. 0xFFFFC8 is therefore
    // RGB(200, 255, 255), a pale cyan, and 0xFF4000 is RGB(0, 64, 255), a blue.
    EXPECT_EQ(back, (COLORREF)0xFFFFC8);
    EXPECT_EQ(text, (COLORREF)0xFF4000);
    EXPECT_EQ(disabled, (COLORREF)0x808080);
    EXPECT_EQ(bevel, 2);
    ASSERT_GE(texts.size(), 5u);
    EXPECT_EQ(texts[0], "水切りコンクリート(体積)は、水切りコンクリート断面積×水切りコンクリート延長で算出します。");
    EXPECT_EQ(texts[3], "(下図の場合は控除延長①～⑤の合計値となります)");
    // The figure: its deducted stretches in red.
    const BitmapResource* figure = FindBitmapResource(IDB_COM106_KAISETU);
    ASSERT_NE(figure, nullptr);
    int red = 0;
    // Adds one for each pixel of exactly this red. A figure whose colours were converted or
    // smoothed would lose matches.
    for (COLORREF pixel : figure->pixels)
        red += pixel == RGB(220, 0, 0);
    EXPECT_GT(red, 100);
}

// Enter in a dialog normally presses the default button. Here it must move on from an edit field
// and from a check box, and act as a press only on a push button such as OK.
TEST_F(FrameQuantityDialogTest, EnterMovesTheFocusExceptOnAButton)
{
    int afterLa = 0, afterCheck = 0;
    bool openAfterFields = false;
    ClearMessageBoxLog();
    RunDialog([&](CDialogUser& user) {
        user.Focus(IDC_WAKU_LA);
        user.PressKey(VK_RETURN);
        // The focus is read inside the script because it only means something while the dialog is
        // open.
        afterLa = ::GetDlgCtrlID(::GetFocus());
        user.Focus(IDC_WAKU_WAKUNAI);
        user.PressKey(VK_RETURN);
        afterCheck = ::GetDlgCtrlID(::GetFocus());
        openAfterFields = user.IsOpen();
        // On OK, Enter presses it: the empty input is refused.
        user.Focus(IDOK);
        user.PressKey(VK_RETURN);
        user.Click(IDCANCEL);
    });
    EXPECT_TRUE(openAfterFields);
    EXPECT_EQ(afterLa, IDC_WAKU_LB);
    EXPECT_NE(afterCheck, IDC_WAKU_WAKUNAI);
    // The single message belongs to Enter on OK. Had either earlier Enter reached OK, the empty
    // input would have been refused more than once.
    EXPECT_EQ(GetMessageBoxLog().size(), 1u);
}
