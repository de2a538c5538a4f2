// The net accessories command as the user runs it: the modeless dialog worked through the dialog driver
// while clicks go to the drawing, single copies and rows placed, the rubber band and the template as the
// mouse visits the dialog, the choices remembered from one opening to the next, and the part files.
#include "slopeworks/nets/Com131.h"
#include "slopeworks/nets/Com131Dlg1.h"
#include "slopeworks/nets/Com131PageDlg1.h"
#include "slopeworks/nets/Com131PageDlg2.h"

#include "core/entities/Block.h"
#include "core/entities/Line.h"
#include "core/entities/StrokeTypes.h"
#include "core/hostlink/HostProtocol.h"
#include "host/HostMessageLog.h"
#include "host/program/RunScript.h"
#include "platform/controls/ControlDefs.h"
#include "platform/gdi/RecordingSurface.h"
#include "tests/slopeworks/nets/NetDevelopmentFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace {

// The two ends of a line in paper mm, in the order the line stores them, so a rope drawn the other
// way round does not match.
struct Ends {
    double x1, y1, x2, y2;
};

// The cast is not checked, so the caller has to know already that the entity is a line.
Ends EndsOf(CStroke* e)
{
    auto* line = static_cast<CLine*>(e);
    return {line->GetPt(0)->x, line->GetPt(0)->y, line->GetPt(1)->x, line->GetPt(1)->y};
}

// The ASSERTs leave only this helper and the test goes on after it; they come first so that the
// cast in EndsOf is not reached with a null or with an entity of another kind.
void ExpectEnds(CStroke* e, Ends want, const std::string& what)
{
    ASSERT_NE(e, nullptr) << what;
    ASSERT_EQ(e->GetStrokeType(), kStrokeLine) << what;
    const Ends got = EndsOf(e);
    EXPECT_NEAR(got.x1, want.x1, 1e-6) << what;
    EXPECT_NEAR(got.y1, want.y1, 1e-6) << what;
    EXPECT_NEAR(got.x2, want.x2, 1e-6) << what;
    EXPECT_NEAR(got.y2, want.y2, 1e-6) << what;
}

class NetAccessoriesTest : public NetCommandFixture {
protected:
    // Starts the command; its dialog is open beside the view.
    CCom131& Start()
    {
        // EXPECT is used here because the fatal checks can only stand in a function that returns
        // nothing.
        EXPECT_TRUE(Driver().Start("CCom131"));
        auto* command = dynamic_cast<CCom131*>(Driver().Command());
        EXPECT_NE(command, nullptr);
        EXPECT_NE(command->m_pDlg, nullptr);
        return *command;
    }
    // Looked up from the running command on each call, so it may be used only between Start and
    // the end of the command.
    CCom131Dlg1& Dialog() { return *dynamic_cast<CCom131*>(Driver().Command())->m_pDlg; }
    CDialogUser User() { return CDialogUser(&Dialog()); }
    CDialogUser RopePage() { return User().Page(IDD_COM131_ROPE_PAGE); }
    CDialogUser PartsPage() { return User().Page(IDD_COM131_PARTS_PAGE); }
    // Ask for it again after each choice on a page, since the choice rebuilds it.
    CStroke* Template() { return Dialog().GetTmpPart(); }
    std::string GuideShown()
    {
        // The last guide sent to the view, or an empty text if there has been none.
        const HostMessage* guide = View()->m_log.Last(WM_CAD_SHOW_GUIDE);
        return guide != nullptr ? guide->text.str() : std::string();
    }
};

TEST_F(NetAccessoriesTest, TheFirstOpeningShowsTheDefaultsAndAVerticalMainRope)
{
    Start();
    CDialogUser user = User();
    CString caption;
    Dialog().GetWindowText(caption);
    EXPECT_EQ(caption, "防護網付属品を追加");
    EXPECT_EQ(user.GetControl(IDC_COM131_TAB)->SendMessage(TCM_GETCURSEL), 0);
    EXPECT_EQ(user.GetCheck(IDC_COM131_MULTIPLE), BST_CHECKED);
    EXPECT_EQ(user.GetText(IDC_COM131_PITCH), "4");
    EXPECT_EQ(user.GetCheck(IDC_COM131_CENTER), BST_UNCHECKED);
    CDialogUser rope = RopePage();
    EXPECT_EQ(rope.GetCheck(kNetRopeRows[0].radio), BST_CHECKED);
    EXPECT_EQ(rope.GetText(kNetRopeRows[0].radio), "主ロープ　（縦）");
    EXPECT_EQ(rope.GetText(kNetRopeRows[0].length), "10");
    for (const NetRopeRow& row : kNetRopeRows)
        EXPECT_EQ(rope.GetText(row.spec), "φ12");
    EXPECT_TRUE(rope.IsEnabled(kNetRopeRows[0].length));
    // Only the chosen rope's length can be edited; the origin field belongs to the horizontal main
    // rope and is off for the same reason.
    EXPECT_FALSE(rope.IsEnabled(kNetRopeRows[1].length));
    EXPECT_FALSE(rope.IsEnabled(IDC_COM131_ROPE_ORIGIN));
    // The template: named by the spec its combo shows, 10 m up from the insertion point at 1:100.
    ASSERT_NE(Template(), nullptr);
    EXPECT_EQ(Template()->GetEntName(), "ROPE#φ12#MAIN");
    ExpectEnds(Template(), {0, 100, 0, 0}, "template");
}

TEST_F(NetAccessoriesTest, SingleModePlacesOneUngroupedCopyPerClick)
{
    // Set before the start, because the template takes its line type when it is built. The change
    // to 2 further down must not reach the single copies.
    Document()->m_nLineType = 5;
    Document()->m_nLayer = 7;
    CCom131& command = Start();
    User().Click(IDC_COM131_SINGLE);
    EXPECT_FALSE(User().IsEnabled(IDC_COM131_PITCH));
    EXPECT_FALSE(User().IsEnabled(IDC_COM131_CENTER));
    Document()->m_nLineType = 2;
    const int steps = Driver().UndoSteps();
    Driver().Move(CDPoint(40, 50));
    Driver().Click(CDPoint(50, 60));
    Driver().Click(CDPoint(80, 60));
    const std::vector<CStroke*> placed = Driver().Entities();
    ASSERT_EQ(placed.size(), 2u);
    // The template runs from (0, 100) to (0, 0), so its lower end lands on the click and its upper
    // end 100 mm above.
    ExpectEnds(placed[0], {50, 160, 50, 60}, "first");
    ExpectEnds(placed[1], {80, 160, 80, 60}, "second");
    for (CStroke* e : placed) {
        EXPECT_EQ(e->GetLineType(), 5) << "the template's line type";
        EXPECT_EQ(e->GetProperty(kPropLayer), 7);
        // Group 0 means no group; each click also makes an undo step of its own.
        EXPECT_EQ(e->GetGroupID(), 0);
        EXPECT_EQ(e->GetEntName(), "ROPE#φ12#MAIN");
    }
    EXPECT_EQ(Driver().UndoSteps(), steps + 2);
    EXPECT_EQ(command.m_nCT, 0) << "the counter went 1 and back";
}

TEST_F(NetAccessoriesTest, ARowPlacesCopiesAtThePitchAsOneGroupOfTheCurrentLineType)
{
    struct Case {
        const char* pitch;
        int centre;
        double length;                 // of the row along x, mm at 1:100
        std::vector<double> at;        // where the copies stand; empty: none placed
        const char* refused;           // the guide then shown
    };
    // At 1:100 the pitch of 4 m is 40 mm. A row of 100 mm has room for two whole pitches, so three
    // copies at 0, 40 and 80; centred, the 20 mm left over are halved and the row starts at 10. A
    // row of 30 mm holds no whole pitch and gets one copy, at its start or in its middle, 15. A
    // pitch of 0.0001 m is 0.001 mm, which would make about 100000 copies.
    const Case cases[] = {
        {"4", 0, 100, {0, 40, 80}, nullptr},
        {"4", 1, 100, {10, 50, 90}, nullptr},
        {"4", 0, 30, {0}, nullptr},
        {"4", 1, 30, {15}, nullptr},
        {"4", 0, 0, {0}, nullptr},
        {"0", 0, 100, {}, kCom131NoPitchGuide},
        {"-1", 0, 100, {}, kCom131NoPitchGuide},
        {"0.0001", 0, 100, {}, kCom131TooManyGuide},
        {"0.001", 0, 99.99, {}, nullptr},
    };
    CCom131& command = Start();
    // Set after the template was built: unlike a single copy, a row takes the line type current
    // when it is placed.
    Document()->m_nLineType = 4;
    double y = 0;
    for (const Case& c : cases) {
        y += 20;
        User().Type(IDC_COM131_PITCH, c.pitch);
        User().SetCheck(IDC_COM131_CENTER, c.centre);
        const std::vector<CStroke*> before = Driver().Entities();
        const int steps = Driver().UndoSteps();
        // The first click fixes the row's start, the moves run its preview, and the second click
        // places it.
        Driver().Click(CDPoint(0, y));
        Driver().Move(CDPoint(c.length / 2, y));
        Driver().Move(CDPoint(c.length, y));
        Driver().Click(CDPoint(c.length, y));
        const std::vector<CStroke*> row = NewEntities(before);
        const std::string what = std::string(c.pitch) + (c.centre ? " centred " : " ") + std::to_string(c.length);
        // The case with no positions and no refusal is the longest row; only its number of copies
        // is compared.
        if (c.refused != nullptr || c.at.empty()) {
            if (c.refused != nullptr) {
                EXPECT_TRUE(row.empty()) << what;
                EXPECT_EQ(Driver().UndoSteps(), steps) << what;
                EXPECT_EQ(GuideShown(), c.refused) << what;
                EXPECT_EQ(command.m_nCT, 1) << "the row's start stays for another end: " << what;
                // Gives up the start that the refused row left standing. Without it the first
                // click of the next case would count as this row's end.
                Driver().Back();
            } else {
                // A quotient just below the ceiling: the longest row that is placed.
                EXPECT_EQ(row.size(), (size_t)kMaxNetRowCopies) << what;
            }
            continue;
        }
        ASSERT_EQ(row.size(), c.at.size()) << what;
        std::set<int> groups;
        for (size_t i = 0; i < row.size(); ++i) {
            ExpectEnds(row[i], {c.at[i], y + 100, c.at[i], y}, what + " copy " + std::to_string(i));
            EXPECT_EQ(row[i]->GetLineType(), 4) << what;
            groups.insert(row[i]->GetGroupID());
        }
        // One group for the whole row, and not 0, which would mean ungrouped copies.
        EXPECT_EQ(groups.size(), 1u) << what;
        EXPECT_NE(*groups.begin(), 0) << what;
        EXPECT_EQ(Driver().UndoSteps(), steps + 1) << what;
        EXPECT_EQ(command.m_nCT, 0) << what;
    }
}

TEST_F(NetAccessoriesTest, TheBackPointDropsARowStart)
{
    CCom131& command = Start();
    Driver().Click(CDPoint(0, 0));
    // The back step is offered only because a row's start is waiting.
    EXPECT_EQ(command.GetEnBack(), 1);
    Driver().Move(CDPoint(30, 0));
    Driver().Back();
    EXPECT_EQ(command.m_nCT, 0);
    EXPECT_EQ(command.GetMoveStat(), kMoveNothingDrawn) << "the row's preview is gone";
    Driver().Click(CDPoint(50, 0));
    Driver().Click(CDPoint(150, 0));
    const std::vector<CStroke*> row = Driver().Entities();
    // From 50 to 150 the copies stand at 50, 90 and 130. Had the first start been kept, the click
    // at 50 would already have placed a row.
    ASSERT_EQ(row.size(), 3u);
    ExpectEnds(row[0], {50, 100, 50, 0}, "the new row starts at the click after the back step");
}

TEST_F(NetAccessoriesTest, TheMouseOverTheDialogErasesTheRubberBandAndLeavingRebuildsTheTemplate)
{
    CCom131& command = Start();
    User().Click(IDC_COM131_SINGLE);
    Driver().Move(CDPoint(20, 20));
    EXPECT_EQ(command.GetMoveStat(), kMoveDrawn);
    User().MouseOver();
    EXPECT_EQ(command.GetMoveStat(), kMoveNothingDrawn);
    EXPECT_EQ(Dialog().m_mouseIn, 1);
    // A kind chosen on the page counts once the mouse is back on the drawing.
    RopePage().Click(kNetRopeRows[2].radio);
    // Still the former rope: while the mouse is over the dialog, the choice of another kind does
    // not touch the template.
    EXPECT_EQ(Template()->GetEntName(), "ROPE#φ12#MAIN");
    // The first move on the drawing clears the mouse flag, rebuilds the template from the page and
    // draws the rubber band again.
    Driver().Move(CDPoint(30, 30));
    EXPECT_EQ(Dialog().m_mouseIn, 0);
    EXPECT_EQ(Template()->GetEntName(), "ROPE#φ12#SUB");
    EXPECT_EQ(command.GetMoveStat(), kMoveDrawn);
    // A length left and a spec chosen rebuild it at once.
    RopePage().Type(kNetRopeRows[2].length, "5");
    RopePage().Choose(kNetRopeRows[2].spec, 2);
    EXPECT_EQ(Template()->GetEntName(), "ROPE#φ16#SUB");
    // 5 m at 1:100 is 50 mm.
    ExpectEnds(Template(), {0, 50, 0, 0}, "five metres");
}

TEST_F(NetAccessoriesTest, ClosingTheDialogOrEnterEndsTheCommand)
{
    for (bool closeBox : {true, false}) {
        Start();
        Driver().Move(CDPoint(20, 20));
        // Taken while the command runs, because User() finds the dialog through it. The same
        // object is asked afterwards whether the dialog is still open.
        CDialogUser user = User();
        if (closeBox)
            user.Close();
        else
            user.PressDefaultButton();
        EXPECT_EQ(Driver().Command(), nullptr) << closeBox;
        EXPECT_FALSE(user.IsOpen()) << closeBox;
    }
}

TEST_F(NetAccessoriesTest, ASecondOpeningKeepsTheChoicesButModePitchAndCentring)
{
    Start();
    User().Click(IDC_COM131_SINGLE);
    User().Type(IDC_COM131_PITCH, "2");
    User().SetCheck(IDC_COM131_CENTER, 1);
    RopePage().Click(kNetRopeRows[3].radio);
    RopePage().Type(kNetRopeRows[3].length, "7");
    RopePage().Choose(kNetRopeRows[3].spec, 2);
    User().Choose(IDC_COM131_TAB, 1);
    PartsPage().Click(kNetPartRows[kPartGripMain].radio);
    PartsPage().Choose(kNetPartRows[kPartGripMain].size, 2);
    User().Close();
    // The second opening is only a test of what is remembered if the first command and its dialog
    // have really ended.
    ASSERT_EQ(Driver().Command(), nullptr);

    Start();
    CDialogUser user = User();
    EXPECT_EQ(user.GetControl(IDC_COM131_TAB)->SendMessage(TCM_GETCURSEL), 1);
    EXPECT_TRUE(PartsPage().GetDialog()->IsWindowVisible());
    EXPECT_FALSE(RopePage().GetDialog()->IsWindowVisible());
    // The first opening was left in single mode with a pitch of 2 and centring on, so these three
    // start from their defaults again while the tab and both pages keep theirs.
    EXPECT_EQ(user.GetCheck(IDC_COM131_MULTIPLE), BST_CHECKED);
    EXPECT_EQ(user.GetText(IDC_COM131_PITCH), "4");
    EXPECT_EQ(user.GetCheck(IDC_COM131_CENTER), BST_UNCHECKED);
    EXPECT_EQ(RopePage().GetCheck(kNetRopeRows[3].radio), BST_CHECKED);
    EXPECT_EQ(RopePage().GetText(kNetRopeRows[3].length), "7");
    EXPECT_EQ(RopePage().GetText(kNetRopeRows[3].spec), "φ16");
    EXPECT_EQ(PartsPage().GetCheck(kNetPartRows[kPartGripMain].radio), BST_CHECKED);
    EXPECT_EQ(PartsPage().GetText(kNetPartRows[kPartGripMain].size), "小");
    ASSERT_NE(Template(), nullptr);
    // The remembered tab is the accessories one, so the first template is already a block and not
    // a rope line.
    EXPECT_EQ(Template()->GetStrokeType(), kStrokeBlock);
}

TEST_F(NetAccessoriesTest, TheHorizontalMainRopeStandsOnItsOrigin)
{
    Start();
    // With the mouse over the dialog, the kind and origin chosen here reach the template together
    // at the next move on the drawing.
    User().MouseOver();
    User().Click(IDC_COM131_SINGLE);
    RopePage().Click(kNetRopeRows[1].radio);
    EXPECT_TRUE(RopePage().IsEnabled(IDC_COM131_ROPE_ORIGIN));
    RopePage().Type(IDC_COM131_ROPE_ORIGIN, "3");
    Driver().Move(CDPoint(90, 90));
    // The origin of 3 m puts the rope's left end 30 mm before the insertion point; with the
    // default 10 m, or 100 mm, it ends at 70. The click at 100 moves that to 70 and 170.
    ExpectEnds(Template(), {-30, 0, 70, 0}, "template");
    Driver().Click(CDPoint(100, 100));
    ASSERT_EQ(Driver().Entities().size(), 1u);
    ExpectEnds(Driver().Entities()[0], {70, 100, 170, 100}, "placed");
}

TEST_F(NetAccessoriesTest, AViewScaleOfZeroCountsAsOne)
{
    // Set before the start, as the template is already built at the opening. Taken as 1, the scale
    // leaves the 10 m rope at its full 10000 mm.
    Document()->m_nScale = 0;
    Start();
    ExpectEnds(Template(), {0, 10000, 0, 0}, "template at 1:1");
    User().Type(IDC_COM131_PITCH, "4");
    Driver().Click(CDPoint(0, 0));
    Driver().Click(CDPoint(9000, 0));
    // 9000 mm holds two whole pitches of 4000, so the copies stand at 0, 4000 and 8000.
    EXPECT_EQ(Driver().Entities().size(), 3u) << "4 m is 4000 mm at 1:1";
}

TEST_F(NetAccessoriesTest, AccessoriesAreBlocksOfTheirPartFiles)
{
    Start();
    User().Choose(IDC_COM131_TAB, 1);
    CDialogUser parts = PartsPage();
    parts.Click(kNetPartRows[kPartGripMain].radio);
    // As on the rope page, only the fields of the chosen kind can be used.
    EXPECT_TRUE(parts.IsEnabled(kNetPartRows[kPartGripMain].spec));
    EXPECT_FALSE(parts.IsEnabled(kNetPartRows[kPartAnchor].spec));
    parts.ChooseString(kNetPartRows[kPartGripMain].spec, "φ12");
    parts.Choose(kNetPartRows[kPartGripMain].direction, 1);
    parts.Choose(kNetPartRows[kPartGripMain].size, 2);
    auto* grip = dynamic_cast<CBlock*>(Template());
    ASSERT_NE(grip, nullptr);
    EXPECT_EQ(grip->GetEntName(), "グリップ#φ12#MAIN");
    // The second direction is three quarters of a turn, 3π/2 in radians; the third size halves the
    // block both ways.
    EXPECT_DOUBLE_EQ(grip->m_dRotate, 4.712388981);
    EXPECT_DOUBLE_EQ(grip->m_dScaleX, 0.5);
    EXPECT_DOUBLE_EQ(grip->m_dScaleY, 0.5);
    // A part file without a spec field is listed as "-" and loads the kind's first file.
    parts.Click(kNetPartRows[kPartPost].radio);
    EXPECT_EQ(parts.GetText(kNetPartRows[kPartPost].spec), "-");
    auto* post = dynamic_cast<CBlock*>(Template());
    ASSERT_NE(post, nullptr);
    EXPECT_EQ(post->GetEntName(), "支柱");
    // Placed where clicked, one copy.
    User().Click(IDC_COM131_SINGLE);
    Driver().Click(CDPoint(30, 40));
    ASSERT_EQ(Driver().Entities().size(), 1u);
    EXPECT_EQ(Driver().Entities()[0]->GetStrokeType(), kStrokeBlock);
}

TEST_F(NetAccessoriesTest, ADamagedPartFileIsToldInTheDialogAndTheHostGoesOn)
{
    for (const net_parts::NetPartFile& part : net_parts::NetPartFiles()) {
        // Only the files of this one kind and specification are cut in half, so that another kind
        // can still be loaded at the end of the test.
        if (part.name.rfind("グリップ#φ12", 0) == 0)
            m_parts.Write(part.name, part_file_bytes::Bytes(part.bytes.begin(), part.bytes.begin() + (long)part.bytes.size() / 2));
    }
    Start();
    User().Choose(IDC_COM131_TAB, 1);
    // Cleared just before the kind is chosen, so the one message counted is the one about the
    // damaged file.
    ClearMessageBoxLog();
    PartsPage().Click(kNetPartRows[kPartGripMain].radio);
    EXPECT_EQ(GetMessageBoxLog().size(), 1u);
    // Without a template the click below has nothing to place. The development command ends on
    // such a file, while this one stays open so that another kind can be chosen.
    EXPECT_EQ(Template(), nullptr);
    EXPECT_EQ(Document()->m_nArchiveVersion, kVersionOfBanner300);
    ASSERT_NE(Driver().Command(), nullptr) << "the command and its dialog stay";
    Driver().Click(CDPoint(10, 10));
    EXPECT_TRUE(Driver().Entities().empty());
    // Another kind places again.
    PartsPage().Click(kNetPartRows[kPartAnchor].radio);
    ASSERT_NE(Template(), nullptr);
}

TEST_F(NetAccessoriesTest, TheDialogPaintsItsNoteInRed)
{
    Start();
    CRecordingSurface recording(SurfaceInfo{1000, 800, 96, 96, DT_RASDISPLAY});
    SetWindowSurface(Dialog().m_hWnd, &recording);
    // UpdateWindow paints at once, but only what is marked as out of date, so the whole dialog is
    // marked first. The surface is taken away right after, before it is read.
    Dialog().Invalidate();
    Dialog().UpdateWindow();
    SetWindowSurface(Dialog().m_hWnd, nullptr);
    CRect client;
    Dialog().GetClientRect(&client);
    int notes = 0;
    for (const RecordedPrimitive& p : recording.Primitives()) {
        // The dialog may paint other texts too; only the note is compared, and the count at the
        // end makes sure that it was painted exactly once.
        if (p.kind != PrimitiveKind::Text || p.text.text != kCom131Note)
            continue;
        ++notes;
        EXPECT_EQ(p.state.textColor, RGB(255, 0, 0));
        EXPECT_EQ(p.text.origin.x, 10);
        // The note's place is measured from the lower edge of the dialog, 40 pixels up.
        EXPECT_EQ(p.text.origin.y, client.bottom - 40);
    }
    EXPECT_EQ(notes, 1);
}

// A script's dialog steps on the open dialog: the mouse goes over it first (the rubber band goes) and
// leaves it at the next step on the drawing (the template follows the page); a page's template reaches
// the page; close ends the command.
TEST_F(NetAccessoriesTest, AScriptWorksTheOpenDialogAndItsPages)
{
    const char* script = "command CCom131\n"
                         "dialog 197 click 1046\n"
                         "move 20 20\n"
                         "dialog 240 click 1047\n"
                         "dialog 240 type 1021 4\n"
                         "click 100 100\n"
                         "dialog 197 choose 1253 1\n"
                         "dialog 239 click 1237\n"
                         "click 50 50\n"
                         "dialog 197 close\n";
    std::vector<RunStep> steps;
    std::vector<RunScriptProblem> problems;
    // The whole script is parsed before its first step runs, so a line that cannot be read stops
    // the test with the drawing untouched.
    ASSERT_TRUE(ParseRunScript(script, steps, problems));
    EXPECT_TRUE(RunScriptSteps(Driver(), steps, std::string(), problems));
    // Lists each problem with its line in the script, as the plain true or false above does not
    // tell which step failed.
    for (const RunScriptProblem& problem : problems)
        ADD_FAILURE() << problem.line << ": " << problem.text;
    EXPECT_EQ(Driver().Command(), nullptr) << "the close box ended the command";
    const std::vector<CStroke*> placed = Driver().Entities();
    ASSERT_EQ(placed.size(), 2u);
    // The origin of 4 m is 40 mm at 1:100, so the 100 mm rope placed at 100 runs from 60 to 160.
    ExpectEnds(placed[0], {60, 100, 160, 100}, "the horizontal main rope from 4 m left of the click");
    EXPECT_EQ(placed[1]->GetStrokeType(), kStrokeBlock);
    EXPECT_EQ(placed[1]->GetEntName(), "アンカー#D25");
}

TEST(NetAccessoriesScriptTest, CloseIsADialogActionOfItsOwn)
{
    std::vector<RunStep> steps;
    std::vector<RunScriptProblem> problems;
    ASSERT_TRUE(ParseRunScript("dialog 197 close\n", steps, problems));
    ASSERT_EQ(steps.size(), 1u);
    EXPECT_EQ(steps[0].action, DialogAction::Close);
    // The close action takes no value and goes to the dialog itself, not to one of its pages. Two
    // problems for two lines show that parsing goes on after the first bad line.
    EXPECT_FALSE(ParseRunScript("dialog 197 close 1\ndialog 197 page 240 close\n", steps, problems));
    EXPECT_EQ(problems.size(), 2u);
    // The description of the script format has to name the action too.
    EXPECT_NE(std::string(RunScriptFormat()).find("close"), std::string::npos);
}

} // namespace
