// The anchor management dialog driven as the user drives it: the output check and its refusals, the
// tier range, "全段出力", the type list made again when the tab of the type summary is chosen, and the
// three file buttons with what they tell the host.
#include "platform/dialogs/CommonDialogs.h"
#include "slopeworks/anchors/Com120_Dlg_2.h"
#include "slopeworks/anchors/Com120_Dlg_5.h"
#include "tests/host/TempFolder.h"
#include "tests/slopeworks/anchors/AnchorDialogFixture.h"
#include "tests/support/UiScript.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Each test sets up the process-wide data, then hands Run a lambda that plays the user while
// DoModal blocks. The lambda may capture locals of the test by reference, because the dialog has
// closed before Run returns. What the working copies hold must be read inside the script, what
// reaches the process-wide data can be checked afterwards.
class AnchorDialogTest : public AnchorDialogFixture {
protected:
    // Runs the dialog on the process-wide data, opening on page, with the script as the user.
    int Run(int page, DialogScript script)
    {
        // The script is registered before DoModal, which does not return until the dialog is
        // closed, so a script has to end with a click that closes it.
        m_ui.Drive(IDD_COM120, std::move(script));
        CCom120_Dlg dialog(nullptr);
        // The dialog gets pointers to the process-wide data itself, not to copies made here, so
        // whatever it hands back is still there for the test once the dialog object is gone.
        dialog.SetAncData(&CCom120::m_anchor, &CCom120::m_ancType, &CCom120::m_ancSettei, page);
        return (int)dialog.DoModal();
    }
    // The working copies as the user left them, read inside a script.
    static CAncArray& Working(CDialogUser& user) { return *DialogOf(user).m_pAnc; }

    // Answers to message boxes are queued here before the dialog runs. The list of boxes grows
    // across the cases of one test, which is why the table tests compare its size with a count
    // taken before the run.
    UiScript m_ui;
};

// An anchor of the example made an edited one whose free length is off the 0.5 m step.
void EditOffTheStep(CAncArray& grid)
{
    // Looks for the anchor by tier and column rather than by index, so the helper does not depend
    // on the order in which the grid stores them.
    for (int i = 0; i < grid.GetSize(); i++) {
        CAnchor* anchor = grid.GetAnc(i);
        if (anchor->m_dan == 1 && anchor->m_retu == 2) {
            anchor->m_kind = ANC_KIND_EDIT;
            // This is a length in one soil, not the free length itself. The anchor's lengths have
            // to be calculated again below before the check can see a free length that is off the
            // step.
            anchor->m_dSoil[SOIL_NENSA] = 2.13;
            grid.CalcAncLength(i);
        }
    }
}

// Each case spoils one thing in the otherwise complete example and presses OK. With no tensioning
// length, for instance, one box appears, the dialog stays open on page 0, and the script cancels
// it, so the result is IDCANCEL. Only the last case closes with IDOK, after the question is
// answered with OK.
TEST_F(AnchorDialogTest, TheOutputCheckRefusesAndShowsThePageToMend)
{
    const struct {
        const char* name;
        std::function<void(CAncArray&)> change;
        int answer;                // to the free-length question (0: none asked)
        const char* box;
        bool closed;
        int page;                  // the page shown afterwards
    } cases[] = {
        {"no tensioning length", [](CAncArray& g) { g.m_dYotyou = ANC_NODATA; }, 0, kAncNoMaterialMessage, false, 0},
        {"no anchor body", [](CAncArray& g) { g.m_dAncTai = ANC_NODATA; }, 0, kAncNoMaterialMessage, false, 0},
        {"no upper limit", [](CAncArray& g) { g.m_dFreeMax = ANC_NODATA; }, 0, kAncNoFreeLimitMessage, false, 0},
        {"not interpolated", [](CAncArray& g) { g.m_bHokanDone = 0; }, 0, kAncNoHokanMessage, false, 2},
        {"edited off the limits, Cancel", EditOffTheStep, IDCANCEL, kAncEditFreeLenQuestion, false, 2},
        {"edited off the limits, OK", EditOffTheStep, IDOK, kAncEditFreeLenQuestion, true, 2},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.name);
        // The cases share the process-wide data, so without this reset the change of one case
        // would still be in force in the next.
        ResetStatics();
        UseExampleAnchors();
        entry.change(CCom120::m_anchor);
        if (entry.answer == IDCANCEL || entry.answer == IDOK) {
            // Makes sure the edit really fails the free-length check before an answer is queued.
            // Otherwise the question would not come up and the queued answer would be left over.
            ASSERT_EQ(CCom120::m_anchor.CheckEditFreeLen(), 0);
            // Queued now because the question is raised inside the click on OK, where the script
            // cannot step in.
            m_ui.Answer(entry.answer);
        }
        const std::size_t before = m_ui.Boxes().size();
        // The starting values matter if the script does not run: page -1 matches no case, so the
        // test fails instead of passing on untouched variables.
        bool open = true;
        int page = -1;
        const int result = Run(kCom120PageList, [&](CDialogUser& user) {
            user.Click(IDOK);
            open = user.IsOpen();
            // Reading the page is valid even after OK has closed the dialog, since the dialog
            // object is a local of Run and lives until DoModal has returned.
            page = DialogOf(user).m_nPage;
            if (open)
                user.Click(IDCANCEL);
        });
        // Exactly one box is expected in each case, including the one that closes. It is an
        // assertion because the next line reads the last box, which an empty list does not have.
        ASSERT_EQ(m_ui.Boxes().size(), before + 1);
        EXPECT_STREQ(m_ui.Boxes().back().text.GetString(), entry.box);
        EXPECT_EQ(!open, entry.closed);
        EXPECT_EQ(result, entry.closed ? IDOK : IDCANCEL);
        EXPECT_EQ(page, entry.page);
    }
}

// The example has tiers 1 to 4. A reversed entry such as 3 and 1 is accepted and stored as 1 to 3,
// while 0 lies below the first tier and 5 above the last, so both are refused with a box. The
// expected tiers in the refused rows are not compared.
TEST_F(AnchorDialogTest, TheTierRangeIsOrderedAndCheckedOnTheListPage)
{
    const struct {
        const char* first;
        const char* last;
        bool accepted;
        int stDan, edDan;
    } cases[] = {
        {"3", "1", true, 1, 3},
        {"2", "2", true, 2, 2},
        {"0", "2", false, 0, 0},
        {"1", "5", false, 0, 0},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(std::string(entry.first) + ".." + entry.last);
        ResetStatics();
        UseExampleAnchors();
        // The reset ticks all tiers, which disables the two fields, so it has to be turned off
        // after the reset and before the dialog opens for the script to type into them.
        CCom120_Dlg::m_bAllDan = 0;
        const std::size_t before = m_ui.Boxes().size();
        const int result = Run(kCom120PageList, [&](CDialogUser& user) {
            EXPECT_TRUE(user.IsEnabled(IDC_COM120_ST_DAN));
            user.Type(IDC_COM120_ST_DAN, entry.first);
            user.Type(IDC_COM120_ED_DAN, entry.last);
            user.Click(IDOK);
            if (user.IsOpen())
                user.Click(IDCANCEL);
        });
        EXPECT_EQ(result, entry.accepted ? IDOK : IDCANCEL);
        if (entry.accepted) {
            EXPECT_EQ(m_ui.Boxes().size(), before);
            // The accepted tiers are statics of the dialog class, so they can still be read after
            // the dialog has gone.
            EXPECT_EQ(CCom120_Dlg::m_stDan, entry.stDan);
            EXPECT_EQ(CCom120_Dlg::m_edDan, entry.edDan);
        } else {
            ASSERT_EQ(m_ui.Boxes().size(), before + 1);
            EXPECT_STREQ(m_ui.Boxes().back().text.GetString(), kAncDanRangeMessage);
        }
    }
}

// The example is deliberately not loaded, so the grid is the empty one left by the reset. Ticking
// the box takes the range from the grid, and with no tiers both ends become 0.
TEST_F(AnchorDialogTest, AllTiersOnAGridWithoutTiersGivesZeroAndDisablesTheFields)
{
    // Values other than 0 are needed here, to show that unticking leaves the range alone and that
    // ticking is what sets it to 0.
    CCom120_Dlg::m_stDan = 2;
    CCom120_Dlg::m_edDan = 3;
    Run(kCom120PageList, [&](CDialogUser& user) {
        // The box starts ticked because the reset sets the all-tiers static to 1.
        EXPECT_EQ(user.GetCheck(IDC_COM120_ZENDAN), 1);
        EXPECT_FALSE(user.IsEnabled(IDC_COM120_ST_DAN));
        user.Click(IDC_COM120_ZENDAN);   // unticked: both fields open, the tiers stay
        EXPECT_TRUE(user.IsEnabled(IDC_COM120_ST_DAN));
        EXPECT_TRUE(user.IsEnabled(IDC_COM120_ED_DAN));
        EXPECT_EQ(CCom120_Dlg::m_stDan, 2);
        EXPECT_EQ(CCom120_Dlg::m_bAllDan, 0);
        user.Click(IDC_COM120_ZENDAN);
        EXPECT_EQ(CCom120_Dlg::m_stDan, 0);
        EXPECT_EQ(CCom120_Dlg::m_edDan, 0);
        EXPECT_EQ(DialogOf(user).m_editStDan.GetIntValue(), 0);
        EXPECT_EQ(DialogOf(user).m_editEdDan.GetIntValue(), 0);
        EXPECT_FALSE(user.IsEnabled(IDC_COM120_ST_DAN));
        EXPECT_FALSE(user.IsEnabled(IDC_COM120_ED_DAN));
        EXPECT_EQ(CCom120_Dlg::m_bAllDan, 1);
        user.Click(IDCANCEL);
    });
}

// The name of the first type serves as a marker. A list that is made again gets its names anew and
// loses the marker, and a list that is kept still has it.
TEST_F(AnchorDialogTest, TheTypeTabMakesTheTypesAgainOnlyWhenTheyNoLongerMatch)
{
    const struct {
        const char* name;
        std::function<void(CAncArray&)> change;
        bool rebuilt;
    } cases[] = {
        {"types that match", [](CAncArray&) {}, false},
        {"a soil length changed",
         [](CAncArray& g) {
             for (int i = 0; i < g.GetSize(); i++)
                 if (g.GetAnc(i)->m_kind == ANC_KIND_INPUT) {
                     // The hand-entered anchors are changed and recalculated one by one, and the
                     // interpolation runs once after the loop, when all of its inputs have their
                     // new lengths. The type list is left as it was and so no longer matches.
                     g.GetAnc(i)->m_dSoil[SOIL_NANGAN] = 4.0;
                     g.CalcAncLength(i);
                 }
             g.CalcHokan();
         },
         true},
        {"a grid without anchors", [](CAncArray& g) { g.RemoveAllAnc(); }, false},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.name);
        ResetStatics();
        UseExampleAnchors();
        entry.change(CCom120::m_anchor);
        // Written after the change to the grid and before the dialog opens, so the dialog starts
        // from a list that carries the marker.
        CCom120::m_ancType.GetType(0)->m_strTypeName = "手入力";
        const int types = CCom120::m_ancType.GetSize();
        // The clock moves only while the progress window is held, so the time passed tells whether
        // that window was shown and with it whether the types were made again.
        const int64_t start = m_clock.UnixSeconds();
        // Opens on another page, so that choosing the type tab is a real change of page.
        Run(kCom120PageCommon, [&](CDialogUser& user) {
            EXPECT_TRUE(user.Choose(IDC_COM120_TAB, kCom120PageType));
            EXPECT_EQ(DialogOf(user).m_nPage, kCom120PageType);
            CAncTypeArray& working = *DialogOf(user).m_pType;
            if (entry.rebuilt) {
                EXPECT_STRNE(working.GetType(0)->m_strTypeName.GetString(), "手入力");
                EXPECT_EQ(working.CheckTotal(*DialogOf(user).m_pAnc), 1);
            } else {
                // A grid without anchors comes here too: the list is kept with its old types
                // instead of being emptied.
                EXPECT_STREQ(working.GetType(0)->m_strTypeName.GetString(), "手入力");
                EXPECT_EQ(working.GetSize(), types);
            }
            user.Click(IDCANCEL);
        });
        // The finished progress window stays until the clock's next second.
        EXPECT_EQ(m_clock.UnixSeconds() - start >= 1, entry.rebuilt);
    }
}

// The file dialogs are answered from a queue, so a test pushes its answer before Run and the click
// on a file button takes it. Files go to a temporary folder that belongs to the single test.
class AnchorFileButtonsTest : public AnchorDialogTest {
protected:
    std::string PathOf(const char* name) const { return (m_folder.Folder() / name).string(); }
    static void AnswerFile(int result, const std::string& path)
    {
        FileDialogAnswer answer;
        answer.result = result;
        answer.path = path.c_str();
        PushFileDialogAnswer(answer);
    }
    TempFolder m_folder{"anchor-file-buttons"};
};

TEST_F(AnchorFileButtonsTest, SaveAsksForTheFileWritesItAndTellsTheHost)
{
    UseExampleAnchors();
    const std::size_t dialogs = GetFileDialogLog().size();
    AnswerFile(IDOK, PathOf("slope.cak"));
    CString caption;
    Run(kCom120PageCommon, [&](CDialogUser& user) {
        // The edit is typed into the page and not confirmed with OK, so the save button itself has
        // to collect it before writing.
        user.Page(IDD_COM120_DLG_5).Type(IDC_ANC5_KOUZAI, "SEEL");
        user.Click(IDC_COM120_SAVE);
        // The caption is read inside the script because the window no longer exists once Run
        // returns.
        user.GetDialog()->GetWindowText(caption);
        // Saved: the data given already holds the edit, and the close has nothing more to send.
        EXPECT_STREQ(CCom120::m_anchor.m_strKouzai.GetString(), "SEEL");
        user.Click(IDCANCEL);
    });
    ASSERT_EQ(GetFileDialogLog().size(), dialogs + 1);
    const FileDialogRecord& record = GetFileDialogLog().back();
    EXPECT_FALSE(record.open);
    EXPECT_STREQ(record.defaultExt.GetString(), "cak");
    EXPECT_STREQ(record.fileName.GetString(), kAncUntitled);
    EXPECT_STREQ(record.filter.GetString(), kAncFileFilter);
    // Masks out the two flags that matter, so further flags on the dialog do not fail the test.
    EXPECT_EQ(record.flags & (OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT), (DWORD)(OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT));
    // The name kept is that of the file without folder and extension: slope.cak gives slope.
    EXPECT_STREQ(CCom120_Dlg::m_strName.GetString(), "slope");
    EXPECT_STREQ(caption.GetString(), "アンカー管理図 - [slope]");
    // A single message with wParam 0 for the save and none for the close that follows it.
    EXPECT_EQ(AncDataMessages(), std::vector<WPARAM>({0}));
    std::ifstream in(PathOf("slope.cak"), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The comparison below takes 25 bytes, a length byte of 0x18, which is 24, and the 24
    // characters of the header. At least four more bytes must follow them.
    ASSERT_GE(bytes.size(), 29u);
    EXPECT_EQ(bytes.substr(0, 25), std::string("\x18") + kAncFileHeader);
}

// Both buttons run on the same data without a reset in between, so a change made by the first
// would also show up in the checks of the second.
TEST_F(AnchorFileButtonsTest, CancelledFileDialogsChangeNothing)
{
    UseExampleAnchors();
    for (int button : {IDC_COM120_SAVE, IDC_COM120_LOAD}) {
        SCOPED_TRACE(button);
        // A path is supplied along with the cancel, to show that it is the result that counts and
        // that no file is made there.
        AnswerFile(IDCANCEL, PathOf("none.cak"));
        Run(kCom120PageLayout, [&](CDialogUser& user) {
            user.Click(button);
            user.Click(IDCANCEL);
        });
        EXPECT_FALSE(std::filesystem::exists(PathOf("none.cak")));
        EXPECT_TRUE(AncDataMessages().empty());
        EXPECT_STREQ(CCom120_Dlg::m_strName.GetString(), kAncUntitled);
    }
}

TEST_F(AnchorFileButtonsTest, LoadingOnTheTypePageRunsTheOutputCheck)
{
    // A file whose grid has no material.
    {
        // This writer is never shown. It only serves to write a file from local data, so the
        // process-wide grid stays untouched until the load.
        CCom120_Dlg writer;
        CAncArray grid;
        CAncTypeArray types;
        CAncSettei settei;
        // Two tiers, against four in the example, so the tier count afterwards tells which grid is
        // in place. The material values are not set, which is what makes the output check refuse.
        grid.Resize(2, 2);
        writer.SetAncData(&grid, &types, &settei, 0);
        writer.WriteAnc(PathOf("bare.cak").c_str());
    }
    UseExampleAnchors();
    AnswerFile(IDOK, PathOf("bare.cak"));
    int page = -1;
    Run(kCom120PageType, [&](CDialogUser& user) {
        user.Click(IDC_COM120_LOAD);
        page = DialogOf(user).m_nPage;
        user.Click(IDCANCEL);
    });
    ASSERT_FALSE(m_ui.Boxes().empty());
    EXPECT_STREQ(m_ui.Boxes().back().text.GetString(), kAncNoMaterialMessage);
    EXPECT_EQ(page, kCom120PageCommon);
    // The refusal does not undo the load: the grid, the name and the message to the host are those
    // of the new file, and only the page moves to where the values are missing.
    EXPECT_EQ(CCom120::m_anchor.m_nDan, 2);
    EXPECT_STREQ(CCom120_Dlg::m_strName.GetString(), "bare");
    EXPECT_EQ(AncDataMessages(), std::vector<WPARAM>({0}));
}

TEST_F(AnchorFileButtonsTest, ADamagedFileChangesNothingAndTheCloseSendsNothing)
{
    UseExampleAnchors();
    {
        CCom120_Dlg writer;
        CAncSettei settei;
        writer.SetAncData(&CCom120::m_anchor, &CCom120::m_ancType, &settei, 0);
        writer.WriteAnc(PathOf("whole.cak").c_str());
    }
    // The file keeps its beginning and loses the rest, so the header is still in place and the
    // reading breaks off in the data behind it.
    std::filesystem::resize_file(PathOf("whole.cak"), 200);
    CAncArray before;
    // Taken before the load, to be compared with both the working copy inside the script and the
    // process-wide grid after the close.
    before.Copy(CCom120::m_anchor);
    AnswerFile(IDOK, PathOf("whole.cak"));
    Run(kCom120PageLayout, [&](CDialogUser& user) {
        user.Click(IDC_COM120_LOAD);
        EXPECT_EQ(Working(user).IsEqual(before), 1);
        user.Click(IDCANCEL);
    });
    ASSERT_FALSE(m_ui.Boxes().empty());
    EXPECT_STREQ(m_ui.Boxes().back().text.GetString(), kAncFileUnreadMessage);
    EXPECT_TRUE(AncDataMessages().empty());
    EXPECT_EQ(CCom120::m_anchor.IsEqual(before), 1);
    EXPECT_STREQ(CCom120_Dlg::m_strName.GetString(), kAncUntitled);
}

TEST_F(AnchorFileButtonsTest, NewAsksFirstAndThenStartsAnUntitledGrid)
{
    // The order matters: the message log is not cleared by ResetStatics, so the refusal has to
    // come first for its check of an empty log to hold, and the acceptance then expects exactly
    // one message in total.
    for (int answer : {IDNO, IDYES}) {
        SCOPED_TRACE(answer);
        ResetStatics();
        UseExampleAnchors();
        // A range of 1 to 4 is set so that its return to 0 is visible when the new grid is
        // started.
        CCom120_Dlg::m_stDan = 1;
        CCom120_Dlg::m_edDan = 4;
        m_ui.Answer(answer);
        int page = -1;
        CString caption;
        Run(kCom120PageLayout, [&](CDialogUser& user) {
            user.Click(IDC_COM120_NEW);
            page = DialogOf(user).m_nPage;
            user.GetDialog()->GetWindowText(caption);
            user.Click(IDCANCEL);
        });
        const MessageBoxRecord& box = m_ui.Boxes().back();
        EXPECT_STREQ(box.text.GetString(), kAncNewQuestion);
        EXPECT_STREQ(box.caption.GetString(), kAncNewCaption);
        // The low four bits of the type hold the set of buttons. Icon and default button lie above
        // them and are not compared.
        EXPECT_EQ(box.type & 0xF, (UINT)MB_YESNO);
        if (answer == IDNO) {
            EXPECT_EQ(page, kCom120PageLayout);
            // The example's 4 tiers by 3 columns are still there, 12 anchors.
            EXPECT_EQ(CCom120::m_anchor.GetSize(), 12);
            EXPECT_STREQ(CCom120_Dlg::m_strName.GetString(), kAncUntitled);
            EXPECT_TRUE(AncDataMessages().empty());
        } else {
            EXPECT_EQ(page, kCom120PageCommon);
            EXPECT_EQ(CCom120::m_anchor.GetSize(), 0);
            EXPECT_EQ(CCom120::m_ancType.GetSize(), 0);
            EXPECT_STREQ(CCom120_Dlg::m_strName.GetString(), kAncUntitledNew);
            EXPECT_STREQ(caption.GetString(), "アンカー管理図 - [無題1]");
            EXPECT_EQ(CCom120_Dlg::m_stDan, 0);
            EXPECT_EQ(CCom120_Dlg::m_edDan, 0);
            EXPECT_EQ(AncDataMessages(), std::vector<WPARAM>({0}));
        }
    }
}

} // namespace

namespace {

TEST_F(AnchorDialogTest, EnterInANumberFieldMovesOnAndElsewhereAnswersOk)
{
    // The example is needed because Enter outside a number field ends in OK, which runs the output
    // check. Empty data would be refused and the dialog would stay open.
    UseExampleAnchors();
    CCom120_Dlg_5* common = nullptr;
    const int result = Run(kCom120PageCommon, [&](CDialogUser& user) {
        CDialogUser page = user.Page(IDD_COM120_DLG_5);
        common = static_cast<CCom120_Dlg_5*>(page.GetDialog());
        page.Focus(IDC_ANC5_KAJYUU);
        page.PressKey(VK_RETURN);
        EXPECT_TRUE(user.IsOpen());
        // Enter is used up by the field: it moves the focus away and does not reach the default
        // button, so the dialog is still open.
        EXPECT_NE(CWnd::GetFocus(), page.GetControl(IDC_ANC5_KAJYUU));
        // Elsewhere Enter presses the default button, though it is hidden on this tab.
        user.Focus(IDC_COM120_TAB);
        user.PressKey(VK_RETURN);
        EXPECT_FALSE(user.IsOpen());
    });
    EXPECT_NE(common, nullptr);
    EXPECT_EQ(result, IDOK);
}

} // namespace

namespace {

// A thickness and a soil length finer than the list's one decimal survive a visit of the list page; a
// value typed over either is taken as typed.
TEST_F(AnchorDialogTest, TheListPageKeepsValuesFinerThanItShows)
{
    const struct {
        const char* name;
        const char* typed;   // into the thickness cell (nullptr: only visited)
        double han;
        std::vector<WPARAM> messages;
    } cases[] = {
        {"visited", nullptr, 0.35, {}},
        {"typed", "0.7", 0.7, {1}},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.name);
        ResetStatics();
        UseExampleAnchors();
        CAncArray& grid = CCom120::m_anchor;
        int index = -1;
        int soil = -1;
        for (int i = 0; i < grid.GetSize() && index < 0; i++)
            if (grid.GetAnc(i)->m_kind == ANC_KIND_INPUT)
                index = i;
        // Guards the lookups below, which would otherwise use index -1 if the example held no
        // hand-entered anchor.
        ASSERT_GE(index, 0);
        CAnchor* anchor = grid.GetAnc(index);
        for (int k = 0; k < SOIL_COUNT && soil < 0; k++)
            if (anchor->m_dSoil[k] != ANC_NODATA)
                soil = k;
        ASSERT_GE(soil, 0);
        // Both values have a second decimal that the list cannot show. If the page read its cells
        // back on leaving, 0.35 and 2.25 would come back with one decimal and the comparisons
        // below would fail.
        anchor->m_dHan = 0.35;
        anchor->m_dSoil[soil] = 2.25;
        grid.CalcAncLength(index);
        // Tier and column identify the anchor from here on, in the working copy and again in the
        // grid after the run, without relying on its index or on the old pointer.
        const int dan = anchor->m_dan, retu = anchor->m_retu;
        CAncArray before;
        before.Copy(grid);
        // The host's log runs on through the cases, so the messages of this case are those after
        // this count.
        const std::size_t sent = AncDataMessages().size();
        Run(kCom120PageLayout, [&](CDialogUser& user) {
            ASSERT_TRUE(user.Choose(IDC_COM120_TAB, kCom120PageList));
            if (entry.typed) {
                CAncArray& working = Working(user);
                long row = 0;
                // Row 0 of the list is the heading, so the anchor at index 0 stands in row 1.
                for (int i = 0; i < working.GetSize(); i++)
                    if (working.GetAnc(i)->m_dan == dan && working.GetAnc(i)->m_retu == retu)
                        row = i + 1;
                EXPECT_TRUE(user.Page(IDD_COM120_2).TypeCell(IDC_COM120_2_GRID, kListHan, row, entry.typed));
            }
            // Leaving the list page is what takes over the typed cell. The cancel that follows
            // does not discard it, as the grid is expected to hold 0.7 afterwards.
            ASSERT_TRUE(user.Choose(IDC_COM120_TAB, kCom120PageLayout));
            user.Click(IDCANCEL);
        });
        const CAnchor* kept = grid.FindAnc(dan, retu);
        EXPECT_EQ(kept->m_dHan, entry.han);
        // Holds in both cases: typing a thickness must not round the soil length next to it.
        EXPECT_EQ(kept->m_dSoil[soil], 2.25);
        if (!entry.typed) {
            EXPECT_EQ(grid.IsEqual(before), 1);
        }
        const std::vector<WPARAM> all = AncDataMessages();
        EXPECT_EQ(std::vector<WPARAM>(all.begin() + (std::ptrdiff_t)sent, all.end()), entry.messages);
    }
}

} // namespace

namespace {

// The common page's numbers finer than their fields show survive a visit of the page, and the
// interpolation stays done; a value typed over one is taken as typed.
TEST_F(AnchorDialogTest, TheCommonPageKeepsValuesFinerThanItShows)
{
    // Typing 3.5 over the body length replaces 3.25, clears the mark of a finished interpolation
    // and sends one message with wParam 1. A mere visit does none of this.
    const struct {
        const char* name;
        const char* typed;   // into the anchor body length (nullptr: only visited)
        double ancTai;
        int hokanDone;
        std::vector<WPARAM> messages;
    } cases[] = {
        {"visited", nullptr, 3.25, 1, {}},
        {"typed", "3.5", 3.5, 0, {1}},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.name);
        ResetStatics();
        UseExampleAnchors();
        CAncArray& grid = CCom120::m_anchor;
        grid.m_dKajyuu = 300.25;
        grid.m_dYotyou = 1.2345;
        grid.m_dAncTai = 3.25;
        grid.m_dFreeMax = 30.25;
        for (int i = 0; i < grid.GetSize(); i++)
            if (grid.GetAnc(i)->m_kind != ANC_KIND_NONE) {
                // The anchors carry their own copies of these two values, so they are set along
                // with the grid's and the lengths calculated again. The grid is then consistent
                // before the page is visited.
                grid.GetAnc(i)->m_dYotyou = grid.m_dYotyou;
                grid.GetAnc(i)->m_dAncTai = grid.m_dAncTai;
                grid.CalcAncLength(i);
            }
        // The interpolation must still count as done at this point, or the visited case could not
        // show that the page leaves it so.
        ASSERT_EQ(grid.m_bHokanDone, 1);
        CAncArray before;
        before.Copy(grid);
        const std::size_t sent = AncDataMessages().size();
        Run(kCom120PageLayout, [&](CDialogUser& user) {
            ASSERT_TRUE(user.Choose(IDC_COM120_TAB, kCom120PageCommon));
            if (entry.typed) {
                EXPECT_TRUE(user.Page(IDD_COM120_DLG_5).Type(IDC_ANC5_ANCTAI, entry.typed));
            }
            ASSERT_TRUE(user.Choose(IDC_COM120_TAB, kCom120PageLayout));
            user.Click(IDCANCEL);
        });
        // The exact comparisons apply to the typed case as well, where only the body length may
        // change and the other three numbers keep their finer decimals.
        EXPECT_EQ(grid.m_dKajyuu, 300.25);
        EXPECT_EQ(grid.m_dYotyou, 1.2345);
        EXPECT_EQ(grid.m_dAncTai, entry.ancTai);
        EXPECT_EQ(grid.m_dFreeMax, 30.25);
        EXPECT_EQ(grid.m_bHokanDone, entry.hokanDone);
        if (!entry.typed) {
            EXPECT_EQ(grid.IsEqual(before), 1);
        }
        const std::vector<WPARAM> all = AncDataMessages();
        EXPECT_EQ(std::vector<WPARAM>(all.begin() + (std::ptrdiff_t)sent, all.end()), entry.messages);
    }
}

} // namespace
