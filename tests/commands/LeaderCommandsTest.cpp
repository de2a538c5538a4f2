// The leader commands run through the host's command driver as the user runs them: clicks, moves, the
// context menu's finish and the text dialogs' answers in; the leaders in the drawing, the remembered
// texts of the next run, the undo history and the view's pixels out.
#include "commands/Com29.h"
#include "commands/Com34.h"
#include "commands/Com34_Dlg.h"
#include "commands/Com35.h"
#include "commands/Com35_Dlg.h"
#include "commands/Com62.h"
#include "commands/Com62_Dlg.h"
#include "core/entities/Text.h"
#include "core/leaders/PulloutBalloon.h"
#include "core/leaders/PulloutIron.h"
#include "platform/controls/ControlMessages.h"
#include "platform/gdi/GdiDefs.h"
#include "platform/window/Application.h"
#include "platform/window/MessageBox.h"
#include "tests/commands/CommandDrawingFixture.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

class LeaderCommandsTest : public CommandDrawingFixture {
protected:
    void TearDown() override
    {
        SetFontFamilies({});
        CommandDrawingFixture::TearDown();
    }

    // The one leader the drawing holds beyond count entities; null when the count is not count + 1.
    template <class Leader>
    Leader* NewLeader(size_t before)
    {
        const std::vector<CStroke*> entities = Driver().Entities();
        if (entities.size() != before + 1)
            return nullptr;
        return dynamic_cast<Leader*>(entities.back());
    }
    static std::vector<CDPoint> Vertices(CPulloutLine* leader)
    {
        std::vector<CDPoint> points;
        for (int i = 0; i < leader->m_pLine->GetSize(); ++i)
            points.push_back(*leader->m_pLine->GetPt(i));
        return points;
    }
    // Clicks the vertices of a text leader with a move to each first.
    void ClickVertices(const std::vector<CDPoint>& points)
    {
        for (const CDPoint& p : points) {
            Driver().Move(p);
            Driver().Click(p);
        }
    }
    void Select(const std::vector<CStroke*>& strokes)
    {
        Manage().ResetSnapAll(0);
        for (CStroke* stroke : strokes)
            stroke->SetSnap(1);
    }
    static double Number(CDialogUser& user, int id) { return std::stod(std::string(user.GetText(id).GetString())); }
    static std::vector<std::string> ComboItems(CDialogUser& user, int id)
    {
        std::vector<std::string> items;
        CWnd* combo = user.GetControl(id);
        const int count = (int)combo->SendMessage(CB_GETCOUNT, 0, 0);
        for (int i = 0; i < count; ++i) {
            char buffer[256] = {};
            combo->SendMessage(CB_GETLBTEXT, (WPARAM)i, (LPARAM)buffer);
            items.emplace_back(buffer);
        }
        return items;
    }
    static int ComboSelection(CDialogUser& user, int id)
    {
        return (int)user.GetControl(id)->SendMessage(CB_GETCURSEL, 0, 0);
    }
};

void expectNear(const CDPoint& actual, const CDPoint& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-6);
    EXPECT_NEAR(actual.y, expected.y, 1e-6);
}

// A leader with a text: the finish stays grayed until two vertices; the dialog offers the text the last
// accepted run left; the leader is one undo step and the command ends.
TEST_F(LeaderCommandsTest, TextLeaderRemembersItsTextAcrossRuns)
{
    const std::vector<CDPoint> points = {CDPoint(50, 50), CDPoint(80, 70), CDPoint(110, 70)};
    std::string offered;
    const char* texts[] = {"法面保護工", "張ブロック"};
    std::string previous;
    for (const char* typed : texts) {
        SCOPED_TRACE(typed);
        const size_t before = Driver().Entities().size();
        const int steps = Driver().UndoSteps();
        Driver().AnswerDialog(IDD_SET_PULLOUT_TEXT, [&](CDialogUser& user) {
            offered = user.GetText(IDC_PULLOUT_TEXT).GetString();
            EXPECT_FALSE(user.GetControl(IDC_PULLOUT_HANARE)->IsWindowVisible());
            user.Type(IDC_PULLOUT_TEXT, typed);
            user.Click(IDOK);
        });
        ASSERT_TRUE(Driver().Start("CCom34"));
        CString guide;
        Driver().Command()->GetGuideString(guide);
        EXPECT_EQ(guide, CString("引出し線の始点を指示してください"));
        ClickVertices({points[0]});
        EXPECT_FALSE(Driver().ChooseMenuItem(ID_CAD_FINISH));
        ClickVertices({points[1], points[2]});
        ASSERT_TRUE(Driver().ChooseMenuItem(ID_CAD_FINISH));
        EXPECT_EQ(Driver().Command(), nullptr);
        if (!previous.empty()) {
            EXPECT_EQ(offered, previous);
        }
        auto* leader = NewLeader<CPulloutLine>(before);
        ASSERT_NE(leader, nullptr);
        EXPECT_EQ(leader->GetPulloutType(), (UINT)kPulloutLine);
        EXPECT_EQ(std::string(leader->m_pText->GetString().GetString()), typed);
        const std::vector<CDPoint> vertices = Vertices(leader);
        ASSERT_GE(vertices.size(), 2u);
        expectNear(vertices[0], points[0]);
        EXPECT_EQ(Driver().UndoSteps(), steps + 1);
        EXPECT_EQ(std::string(GetRememberedPulloutText().GetString()), typed);
        previous = typed;
    }
}

// An entry without enough input, and a cancelled dialog: nothing reaches the drawing, no undo step,
// the command ends, and the previews are off the view.
TEST_F(LeaderCommandsTest, TextLeaderWithoutEnoughInputOrCancelledLeavesNothing)
{
    CRasterSurface& raster = Raster();
    Driver().Repaint();
    const std::vector<uint32_t> blank = raster.Snapshot();
    const size_t before = Driver().Entities().size();
    const int steps = Driver().UndoSteps();
    const struct {
        const char* name;
        std::vector<CDPoint> points;
    } cases[] = {
        {"one vertex", {CDPoint(40, 40)}},
        {"cancelled", {CDPoint(40, 40), CDPoint(90, 60), CDPoint(120, 60)}},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.name);
        int asked = 0;
        Driver().AnswerDialog(IDD_SET_PULLOUT_TEXT, [&](CDialogUser& user) {
            ++asked;
            user.Click(IDCANCEL);
        });
        ASSERT_TRUE(Driver().Start("CCom34"));
        ClickVertices(entry.points);
        Driver().Move(CDPoint(150, 20));
        EXPECT_NE(raster.Snapshot(), blank);
        Driver().Finish();
        EXPECT_EQ(asked, entry.points.size() >= 2 ? 1 : 0);
        EXPECT_EQ(Driver().Command(), nullptr);
        EXPECT_EQ(Driver().Entities().size(), before);
        EXPECT_EQ(Driver().UndoSteps(), steps);
        EXPECT_TRUE(raster.Snapshot() == blank);
    }
}

// The spins of the text and balloon dialogs step the sizes by half a millimetre and the spacing by a
// tenth, never under their floors and never past the dialog's maximum.
TEST_F(LeaderCommandsTest, SizeSpinsStepWithinTheDialogsRange)
{
    const struct {
        const char* name;
        const char* command;
        UINT dialog;
        int height, heightSpin, space, spaceSpin;
    } dialogs[] = {
        {"text leader", "CCom34", IDD_SET_PULLOUT_TEXT, IDC_PULLOUT_HEIGHT, IDC_PULLOUT_HEIGHT_SPIN,
         IDC_PULLOUT_SPACE, IDC_PULLOUT_SPACE_SPIN},
        {"balloon leader", "CCom62", IDD_SET_PULLOUT_BALLOON_TEXT, IDC_BALLOON_HEIGHT, IDC_BALLOON_HEIGHT_SPIN,
         IDC_BALLOON_SPACE, IDC_BALLOON_SPACE_SPIN},
    };
    const struct {
        bool size;            // the height, else the spacing
        const char* start;
        int steps;
        std::vector<double> shown;   // after each step
    } spins[] = {
        {true, "0.8", -2, {0.5, 0.5}},
        {true, "2", 1, {2.5}},
        {true, "9998.8", 2, {9999, 9999}},
        {false, "0.15", -2, {0.05, 0.0}},
        {false, "0", 1, {0.1}},
        {false, "9999", 1, {9999}},
    };
    for (const auto& dialog : dialogs) {
        SCOPED_TRACE(dialog.name);
        double entered = 0;
        Driver().AnswerDialog(dialog.dialog, [&](CDialogUser& user) {
            for (const auto& spin : spins) {
                SCOPED_TRACE(spin.start);
                const int edit = spin.size ? dialog.height : dialog.space;
                const int control = spin.size ? dialog.heightSpin : dialog.spaceSpin;
                user.Type(edit, spin.start);
                for (size_t i = 0; i < spin.shown.size(); ++i) {
                    user.Spin(control, spin.steps > 0 ? 1 : -1);
                    EXPECT_NEAR(Number(user, edit), spin.shown[i], 1e-9);
                }
            }
            user.Type(dialog.height, "9998.8");
            user.Spin(dialog.heightSpin, 1);
            entered = Number(user, dialog.height);
            user.Click(IDOK);
            EXPECT_FALSE(user.IsOpen());
        });
        ASSERT_TRUE(Driver().Start(dialog.command));
        const size_t before = Driver().Entities().size();
        ClickVertices({CDPoint(30, 30), CDPoint(60, 50)});
        Driver().Finish();
        auto* leader = NewLeader<CPulloutLine>(before);
        ASSERT_NE(leader, nullptr);
        EXPECT_DOUBLE_EQ(entered, 9999.0);
        EXPECT_DOUBLE_EQ(leader->m_pText->GetCharHeight(), 9999.0);
    }
}

// The font combo lists the stroke font first, then one entry per TrueType family the platform reports;
// the chosen entry's face and charset reach the text.
TEST_F(LeaderCommandsTest, FontComboListsTheInjectedTrueTypeFamilies)
{
    SetFontFamilies({{"ＭＳ 明朝", 128, TRUETYPE_FONTTYPE},
                     {"Fixedsys", 0, 0},
                     {"Arial", 0, TRUETYPE_FONTTYPE},
                     {"Arial", 0, TRUETYPE_FONTTYPE}});
    std::vector<std::string> items;
    Driver().AnswerDialog(IDD_SET_PULLOUT_TEXT, [&](CDialogUser& user) {
        items = ComboItems(user, IDC_PULLOUT_FONT);
        user.Choose(IDC_PULLOUT_FONT, 2);
        user.Click(IDOK);
    });
    ASSERT_TRUE(Driver().Start("CCom34"));
    const size_t before = Driver().Entities().size();
    ClickVertices({CDPoint(30, 30), CDPoint(60, 50)});
    Driver().Finish();
    EXPECT_EQ(items, (std::vector<std::string>{"ＭＳ ゴシック", "ＭＳ 明朝", "Arial"}));
    auto* leader = NewLeader<CPulloutLine>(before);
    ASSERT_NE(leader, nullptr);
    EXPECT_EQ(leader->m_pText->GetFontName(), CString("Arial"));
    EXPECT_EQ(leader->m_pText->GetCharset(), 0);
}

// A balloon leader: the second run starts with the first run's texts, sizes, font and shape.
TEST_F(LeaderCommandsTest, BalloonLeaderOffersTheLastRunsSettings)
{
    SetFontFamilies({{"ＭＳ 明朝", 128, TRUETYPE_FONTTYPE}});
    Driver().AnswerDialog(IDD_SET_PULLOUT_BALLOON_TEXT, [&](CDialogUser& user) {
        user.Type(IDC_BALLOON_LABEL, "A1");
        user.Type(IDC_BALLOON_MAIN_TEXT, "張コンクリート");
        user.Type(IDC_BALLOON_HEIGHT, "3");
        user.Type(IDC_BALLOON_WIDTH, "2.5");
        user.Type(IDC_BALLOON_SPACE, "0.5");
        user.Choose(IDC_BALLOON_FONT, 1);
        user.Choose(IDC_BALLOON_SHAPE, kBalloonTriangle);
        user.Click(IDOK);
    });
    ASSERT_TRUE(Driver().Start("CCom62"));
    EXPECT_EQ(Driver().Command()->GetComCaption(), CString("引出し(バルーン)線"));
    size_t before = Driver().Entities().size();
    ClickVertices({CDPoint(30, 30), CDPoint(60, 50), CDPoint(90, 50)});
    Driver().Finish();
    auto* first = NewLeader<CPulloutBalloon>(before);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetBalloonType(), (int)kBalloonTriangle);
    EXPECT_EQ(first->GetCircleText()->GetString(), CString("A1"));
    EXPECT_DOUBLE_EQ(first->GetCircleText()->GetCharHeight(), 3.0);
    EXPECT_DOUBLE_EQ(first->GetCircleText()->GetSpace(), 0.0);
    EXPECT_DOUBLE_EQ(first->m_pText->GetSpace(), 0.5);
    EXPECT_EQ(first->m_pText->GetFontName(), CString("ＭＳ 明朝"));
    EXPECT_EQ(first->m_pText->GetCharset(), 128);

    struct {
        std::string label, main, height, width, space;
        int font = -1, shape = -1;
    } offered;
    Driver().AnswerDialog(IDD_SET_PULLOUT_BALLOON_TEXT, [&](CDialogUser& user) {
        offered.label = user.GetText(IDC_BALLOON_LABEL).GetString();
        offered.main = user.GetText(IDC_BALLOON_MAIN_TEXT).GetString();
        offered.height = user.GetText(IDC_BALLOON_HEIGHT).GetString();
        offered.width = user.GetText(IDC_BALLOON_WIDTH).GetString();
        offered.space = user.GetText(IDC_BALLOON_SPACE).GetString();
        offered.font = ComboSelection(user, IDC_BALLOON_FONT);
        offered.shape = ComboSelection(user, IDC_BALLOON_SHAPE);
        user.Click(IDCANCEL);
    });
    ASSERT_TRUE(Driver().Start("CCom62"));
    before = Driver().Entities().size();
    ClickVertices({CDPoint(130, 30), CDPoint(160, 50)});
    Driver().Finish();
    EXPECT_EQ(Driver().Entities().size(), before);
    EXPECT_EQ(offered.label, "A1");
    EXPECT_EQ(offered.main, "張コンクリート");
    EXPECT_EQ(offered.height, "3");
    EXPECT_EQ(offered.width, "2.5");
    EXPECT_EQ(offered.space, "0.5");
    EXPECT_EQ(offered.font, 1);
    EXPECT_EQ(offered.shape, (int)kBalloonTriangle);
}

class IronLeaderTest : public LeaderCommandsTest {
protected:
    // Three vertical bars at x = 10, 20 and 30, selected.
    std::vector<CStroke*> AddBars()
    {
        std::vector<CStroke*> bars;
        for (double x : {10.0, 20.0, 30.0})
            bars.push_back(AddLine({CDPoint(x, 0), CDPoint(x, 50)}));
        Select(bars);
        return bars;
    }
};

// The leg from the start on a bar is crossed with every selected bar: the crossings, nearest the start
// first, then the leg's end and the text segment's end; one mark per crossing.
TEST_F(IronLeaderTest, LegCrossingsGiveTheVerticesAndMarks)
{
    AddBars();
    const struct {
        const char* name;
        CDPoint start, bend, end;
        std::vector<CDPoint> vertices;
        int marks;
    } cases[] = {
        {"three bars", CDPoint(10.3, 10), CDPoint(40, 10), CDPoint(40, 30),
         {CDPoint(10, 10), CDPoint(20, 10), CDPoint(30, 10), CDPoint(40, 10), CDPoint(40, 30)}, 3},
        {"backwards", CDPoint(29.8, 20), CDPoint(15, 20), CDPoint(15, 40),
         {CDPoint(30, 20), CDPoint(20, 20), CDPoint(15, 20), CDPoint(15, 40)}, 2},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.name);
        Driver().AnswerDialog(IDD_SET_PULLOUT_IRON_TEXT, [](CDialogUser& user) { user.Click(IDOK); });
        ASSERT_TRUE(Driver().Start("CCom35"));
        EXPECT_EQ(Driver().Command()->m_bSelectEntered, 1);
        const size_t before = Driver().Entities().size();
        const int steps = Driver().UndoSteps();
        for (const CDPoint& p : {entry.start, entry.bend, entry.end}) {
            Driver().Move(p);
            Driver().Click(p);
        }
        EXPECT_EQ(Driver().Command(), nullptr);
        auto* leader = NewLeader<CPulloutIron>(before);
        ASSERT_NE(leader, nullptr);
        // The text segment is fitted to the texts: its end keeps its direction only.
        const std::vector<CDPoint> vertices = Vertices(leader);
        ASSERT_EQ(vertices.size(), entry.vertices.size());
        for (size_t i = 0; i + 1 < vertices.size(); ++i)
            expectNear(vertices[i], entry.vertices[i]);
        EXPECT_NEAR(vertices.back().x, entry.vertices.back().x, 1e-6);
        EXPECT_EQ(leader->GetMarkCount(), entry.marks);
        EXPECT_EQ(Driver().UndoSteps(), steps + 1);
    }
}

// The label and the sub text in the rebar symbol take two bytes at most, however they reach their
// edits; the accepted texts are offered by the next run.
TEST_F(IronLeaderTest, LabelAndSubTextKeepToTwoBytes)
{
    const std::vector<CStroke*> bars = AddBars();
    const struct {
        const char* name;
        const char* typed;
        bool direct;        // set as the window text, not typed
        const char* kept;
    } cases[] = {
        {"two single-byte", "D13", false, "D1"},
        {"one double-byte", "鉄筋", false, "鉄"},
        {"mixed", "A鉄", false, "A"},
        {"set directly", "ABCD", true, "AB"},
        {"set directly, double-byte", "鉄筋", true, "鉄"},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.name);
        Select(bars);
        std::string offeredLabel;
        Driver().AnswerDialog(IDD_SET_PULLOUT_IRON_TEXT, [&](CDialogUser& user) {
            offeredLabel = user.GetText(IDC_IRON_LABEL).GetString();
            for (int id : {IDC_IRON_LABEL, IDC_IRON_SUB}) {
                if (entry.direct)
                    user.GetControl(id)->SetWindowText(entry.typed);
                else
                    user.Type(id, entry.typed);
            }
            if (!entry.direct) {
                EXPECT_EQ(std::string(user.GetText(IDC_IRON_LABEL).GetString()), entry.kept);
            }
            user.Type(IDC_IRON_MAIN_TEXT, "D13@200");
            user.Click(IDOK);
        });
        ASSERT_TRUE(Driver().Start("CCom35"));
        const size_t before = Driver().Entities().size();
        for (const CDPoint& p : {CDPoint(10.2, 10), CDPoint(25, 10), CDPoint(25, 30)}) {
            Driver().Move(p);
            Driver().Click(p);
        }
        auto* leader = NewLeader<CPulloutIron>(before);
        ASSERT_NE(leader, nullptr);
        EXPECT_EQ(std::string(leader->GetCircleText()->GetString().GetString()), entry.kept);
        EXPECT_EQ(std::string(leader->GetSubText()->GetString().GetString()), entry.kept);
        EXPECT_DOUBLE_EQ(leader->GetSubText()->GetCharHeight(), leader->m_pText->GetCharHeight() / 2);
        EXPECT_EQ(GetRememberedIronTexts().label, CString(entry.kept));
        EXPECT_EQ(GetRememberedIronTexts().mainText, CString("D13@200"));
    }
}

// Started without a selection the command lets only polylines and arcs be picked, and gives the pick
// switches back when it ends.
TEST_F(IronLeaderTest, PickSwitchesAreRestrictedWhilePickingAndRestoredAfter)
{
    AddBars();
    Manage().ResetSnapAll(0);
    Driver().Repaint();
    const int textsBefore = CText::bAbleSnap;
    ASSERT_TRUE(Driver().Start("CCom35"));
    EXPECT_EQ(Driver().Command()->m_bSelectPhase, 1);
    EXPECT_EQ(CText::bAbleSnap, 0);
    CString guide;
    Driver().Command()->GetGuideString(guide);
    EXPECT_EQ(guide, CString("鉄筋（線・円弧）を選択してください"));
    Driver().Cancel();
    EXPECT_EQ(CText::bAbleSnap, textsBefore);
}

// The perpendicular leg on an arc: the start follows the pointer's direction from the centre inside the
// sweep, the opposite direction when that one is inside, else the nearer end point.
TEST_F(IronLeaderTest, PerpendicularLegStartOnAnArc)
{
    CDPoint centre(50, 50);
    auto* arc = new CArc(&centre, 20.0, 1, 0.0, kPi / 2);
    Manage().AddTail(arc, 0);
    Manage().CountOneUp();
    const double d = 20.0 / std::sqrt(2.0);
    const struct {
        const char* name;
        CDPoint pointer;
        CDPoint start;
    } cases[] = {
        {"inside the sweep", CDPoint(80, 80), CDPoint(50 + d, 50 + d)},
        {"opposite", CDPoint(30, 30), CDPoint(50 + d, 50 + d)},
        {"outside, nearer the start", CDPoint(60, 20), CDPoint(70, 50)},
        {"outside, nearer the end", CDPoint(20, 60), CDPoint(50, 70)},
        {"at the centre: a tie", CDPoint(50, 50), CDPoint(70, 50)},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.name);
        Select({arc});
        Driver().AnswerDialog(IDD_SET_PULLOUT_IRON_TEXT, [](CDialogUser& user) { user.Click(IDCANCEL); });
        ASSERT_TRUE(Driver().Start("CCom29"));
        Driver().Move(CDPoint(70.5, 50));
        Driver().Click(CDPoint(70.5, 50));
        Driver().Move(entry.pointer);
        auto* command = dynamic_cast<CCom29*>(Driver().Command());
        ASSERT_NE(command, nullptr);
        expectNear(command->m_ptStart, entry.start);
        expectNear(command->m_ptBend, entry.pointer);
        Driver().Cancel();
    }
}

// The perpendicular leg on a polyline starts at the pointer's foot on the picked segment; the leader
// gets the crossing there and its mark.
TEST_F(IronLeaderTest, PerpendicularLegOnAPolylineSegment)
{
    CLine* bar = AddLine({CDPoint(0, 0), CDPoint(40, 0), CDPoint(40, 40)});
    Select({bar});
    Driver().AnswerDialog(IDD_SET_PULLOUT_IRON_TEXT, [](CDialogUser& user) { user.Click(IDOK); });
    ASSERT_TRUE(Driver().Start("CCom29"));
    EXPECT_EQ(Driver().Command()->GetComCaption(), CString("複数の矢印線（直交）"));
    const size_t before = Driver().Entities().size();
    Driver().Move(CDPoint(10, 0.5));
    Driver().Click(CDPoint(10, 0.5));
    for (const CDPoint& p : {CDPoint(20, -15), CDPoint(30, -15)}) {
        Driver().Move(p);
        Driver().Click(p);
    }
    auto* leader = NewLeader<CPulloutIron>(before);
    ASSERT_NE(leader, nullptr);
    const std::vector<CDPoint> vertices = Vertices(leader);
    ASSERT_EQ(vertices.size(), 3u);
    expectNear(vertices[0], CDPoint(20, 0));
    expectNear(vertices[1], CDPoint(20, -15));
    EXPECT_EQ(leader->GetMarkCount(), 1);
}

// The leg and text segment previews come off the view pixel for pixel when the dialog is cancelled.
TEST_F(IronLeaderTest, PreviewsComeOffWhenTheDialogIsCancelled)
{
    CRasterSurface& raster = Raster();
    std::vector<CStroke*> bars = AddBars();
    Driver().Repaint();
    const std::vector<uint32_t> before = raster.Snapshot();
    const size_t entities = Driver().Entities().size();
    Driver().AnswerDialog(IDD_SET_PULLOUT_IRON_TEXT, [](CDialogUser& user) { user.Click(IDCANCEL); });
    ASSERT_TRUE(Driver().Start("CCom35"));
    Driver().Move(CDPoint(10.2, 10));
    Driver().Click(CDPoint(10.2, 10));
    Driver().Move(CDPoint(35, 12));
    Driver().Move(CDPoint(40, 10));
    Driver().Click(CDPoint(40, 10));
    Driver().Move(CDPoint(45, 30));
    EXPECT_NE(raster.Snapshot(), before);
    Driver().Move(CDPoint(40, 30));
    Driver().Click(CDPoint(40, 30));
    EXPECT_EQ(Driver().Command(), nullptr);
    EXPECT_EQ(Driver().Entities().size(), entities);
    EXPECT_TRUE(raster.Snapshot() == before);
}

} // namespace

namespace {

// Callers that show the separation get its edit with its range and their own caption; the separation
// is theirs to read and never moves the leader.
TEST_F(LeaderCommandsTest, TextDialogShowsTheSeparationForItsCallers)
{
    auto* input = new CLine;
    input->AddPt(0.0, 0.0);
    input->AddPt(20.0, 10.0);
    input->AddPt(40.0, 10.0);
    CPulloutLine leader(input, "法肩");
    delete input;
    const std::vector<CDPoint> before = Vertices(&leader);
    CSetPulloutTextDlg dialog(&leader, View());
    dialog.SetShowHanare(1);
    dialog.SetCaption("文字とはなれ");
    dialog.m_dHanare = 3.0;
    bool refused = false;
    std::string caption, shown;
    Driver().AnswerDialog(IDD_SET_PULLOUT_TEXT, [&](CDialogUser& user) {
        CString text;
        user.GetDialog()->GetWindowText(text);
        caption = text.GetString();
        EXPECT_TRUE(user.GetControl(IDC_PULLOUT_HANARE)->IsWindowVisible());
        shown = user.GetText(IDC_PULLOUT_HANARE).GetString();
        ClearMessageBoxLog();
        user.Type(IDC_PULLOUT_HANARE, "1000.5");
        user.Click(IDOK);
        refused = user.IsOpen() == TRUE;
        user.Type(IDC_PULLOUT_HANARE, "5");
        user.Click(IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(caption, "文字とはなれ");
    EXPECT_EQ(shown, "3");
    EXPECT_TRUE(refused);
    EXPECT_DOUBLE_EQ(dialog.m_dHanare, 5.0);
    EXPECT_EQ(leader.m_pText->GetString(), CString("法肩"));
    const std::vector<CDPoint> after = Vertices(&leader);
    ASSERT_EQ(after.size(), before.size());
    expectNear(after.front(), before.front());
}

// A selection without polylines or arcs is dropped and only bars can be picked; the guide follows the
// steps once the bars are entered.
TEST_F(IronLeaderTest, SelectionWithoutBarsIsDroppedAndTheGuideFollowsTheSteps)
{
    std::vector<CStroke*> bars = AddBars();
    auto* text = new CText("法面", CDPoint(80, 80), 2.5, 2.5, 0.0, 0.0, 8);
    Manage().AddTail(text, 0);
    Manage().CountOneUp();
    Select({text});
    Driver().Repaint();
    ASSERT_TRUE(Driver().Start("CCom35"));
    EXPECT_EQ(text->GetSnap(), 0);
    EXPECT_EQ(Driver().Command()->m_bSelectPhase, 1);
    auto guide = [&] {
        CString shown;
        Driver().Command()->GetGuideString(shown);
        return std::string(shown.GetString());
    };
    EXPECT_EQ(guide(), "鉄筋（線・円弧）を選択してください");
    Select(bars);
    Driver().Finish();
    ASSERT_NE(Driver().Command(), nullptr);
    EXPECT_EQ(Driver().Command()->m_bSelectPhase, 0);
    const char* expected[] = {"矢印線の始点を鉄筋上に指示してください", "矢印線の折れ点を指示してください",
                              "文字を書く線の終点を指示してください"};
    const CDPoint clicks[] = {CDPoint(10.2, 10), CDPoint(40, 10)};
    for (int step = 0; step < 3; ++step) {
        EXPECT_EQ(guide(), expected[step]);
        if (step < 2) {
            Driver().Move(clicks[step]);
            Driver().Click(clicks[step]);
        }
    }
    Driver().Cancel();
}

} // namespace

namespace {

// An accepted leader leaves the view as a repaint draws it: the previews are off and the leader is
// drawn once.
TEST_F(IronLeaderTest, AcceptedLeadersLeaveTheViewAsARepaintDrawsIt)
{
    CRasterSurface& raster = Raster();
    AddBars();
    Driver().Repaint();
    const struct {
        const char* name;
        const char* command;
        UINT dialog;
        std::vector<CDPoint> clicks;
        bool finish;
    } cases[] = {
        {"text leader", "CCom34", IDD_SET_PULLOUT_TEXT, {CDPoint(60, 20), CDPoint(80, 40), CDPoint(100, 40)}, true},
        {"rebar mark", "CCom35", IDD_SET_PULLOUT_IRON_TEXT, {CDPoint(10.2, 10), CDPoint(45, 10), CDPoint(45, 25)}, false},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.name);
        Driver().AnswerDialog(entry.dialog, [](CDialogUser& user) { user.Click(IDOK); });
        ASSERT_TRUE(Driver().Start(entry.command));
        const size_t before = Driver().Entities().size();
        for (const CDPoint& p : entry.clicks) {
            Driver().Move(CDPoint(p.x + 3, p.y + 4));
            Driver().Move(p);
            Driver().Click(p);
        }
        if (entry.finish)
            Driver().Finish();
        EXPECT_EQ(Driver().Command(), nullptr);
        ASSERT_EQ(Driver().Entities().size(), before + 1);
        const std::vector<uint32_t> entered = raster.Snapshot();
        Driver().Repaint();
        EXPECT_TRUE(raster.Snapshot() == entered);
    }
}

} // namespace
