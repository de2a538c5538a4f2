// The slope area command as the user runs it through the host's command driver: the dialog answered,
// the area drawing and the area table dropped with a click each (one group and one undo step each), the
// outputs switched off, the settings kept when the dialog is closed, the line-type check, the sides
// taken from figures, and a command ended from outside while a list waits to be placed.
#include "tests/slopeworks/area/SlopeAreaFixture.h"

#include "core/entities/Line.h"
#include "core/entities/StrokeTypes.h"
#include "core/linetypes/LTypeArray.h"
#include "host/HostMainFrame.h"
#include "platform/window/MessageBox.h"
#include "slopeworks/area/BlockArray.h"

#include <algorithm>
#include <set>

namespace {

class SlopeAreaCommandTest : public SlopeAreaFixture {
protected:
    void ExpectGuide(UINT id)
    {
        ASSERT_NE(Driver().Command(), nullptr);
        CString shown, text;
        Driver().Command()->GetGuideString(shown);
        text.LoadString(id);
        EXPECT_EQ(shown, text) << "guide " << id;
    }
    std::vector<CStroke*> NewEntities(const std::vector<CStroke*>& before)
    {
        std::vector<CStroke*> added;
        for (CStroke* e : Driver().Entities()) {
            if (std::find(before.begin(), before.end(), e) == before.end())
                added.push_back(e);
        }
        return added;
    }
    static std::set<int> Groups(const std::vector<CStroke*>& entities)
    {
        std::set<int> groups;
        for (CStroke* e : entities)
            groups.insert(e->GetGroupID());
        return groups;
    }
    // One triangle 3, 4, 5 typed, the checks set, "図面に追加".
    void AnswerOneTriangle(int drawing, int table)
    {
        Answer([drawing, table](CDialogUser& user, int) {
            TypeRow(user, 1, "3", "4", "5");
            user.SetCheck(IDC_COM100_ADD_DRAWING, drawing);
            user.SetCheck(IDC_COM100_ADD_TABLE, table);
            EXPECT_TRUE(user.Click(IDC_COM100_ADD_STROKE));
        });
    }
    // A closed 100 x 60 outline from x = left into the drawing.
    void AddOutline(double left)
    {
        auto* outline = new CLine;
        for (const CDPoint& p : {CDPoint(left, 0), CDPoint(left + 100, 0), CDPoint(left + 100, 60),
                                 CDPoint(left, 60), CDPoint(left, 0)})
            outline->AddPt(p.x, p.y);
        Manage().AddTail(outline, 0);
    }
    // The first run asks for the sides of figures in the drawing; the next runs answer with script.
    void AnswerFiguresThen(std::function<void(CDialogUser&)> script)
    {
        Answer([script](CDialogUser& user, int run) {
            if (run == 1)
                EXPECT_TRUE(user.Click(IDC_COM100_TRIANGLE_GET));
            else
                script(user);
        });
    }
    // The host's pick tool takes what lies in the rectangle from corner to corner.
    void PickWithRectangle(CDPoint corner, CDPoint other)
    {
        MainFrame()->m_nPickMode = kHostPickRect;
        Driver().Click(corner);
        Driver().Move(other);
        Driver().Click(other);
    }

    void SetUp() override
    {
        SlopeAreaFixture::SetUp();
        // The host's new drawing has no line types of its own: every output takes its layer's.
        CCom100::defLType1 = CCom100::defLType2 = CCom100::defLType3 = -1;
        CCom100::defLType4 = CCom100::defLType5 = CCom100::defLType6 = -1;
    }
};

} // namespace

TEST_F(SlopeAreaCommandTest, TheDrawingAndThenTheTableFollowTheMouseAndDropOnAClick)
{
    AnswerOneTriangle(1, 1);
    const std::vector<CStroke*> before = Driver().Entities();
    const int steps = Driver().UndoSteps();
    ASSERT_TRUE(Driver().Start("CCom100"));
    ASSERT_NE(Driver().Command(), nullptr) << m_runs << " " << (MessageTexts().empty() ? "" : MessageTexts()[0]);
    EXPECT_EQ(Driver().Command()->GetComCaption(), "のり面求積図");
    ExpectGuide(IDS_COM100_GUIDE_FIRST_LIST);
    Driver().Move(CDPoint(100, 100));
    Driver().Move(CDPoint(120, 110));
    Driver().Click(CDPoint(150, 150));
    const std::vector<CStroke*> drawing = NewEntities(before);
    ASSERT_FALSE(drawing.empty());
    EXPECT_EQ(Groups(drawing).size(), 1u);
    EXPECT_EQ(Driver().UndoSteps(), steps + 1);
    ExpectGuide(IDS_COM100_GUIDE_SECOND_LIST);
    // The drawing, centred on its origin, stands around the click.
    CDPoint low(1e9, 1e9), high(-1e9, -1e9);
    for (CStroke* e : drawing) {
        if (e->GetStrokeType() == kStrokeLine) {
            auto* line = static_cast<CLine*>(e);
            for (int k = 0; k < 2; ++k) {
                low = CDPoint(std::min(low.x, line->GetPt(k)->x), std::min(low.y, line->GetPt(k)->y));
                high = CDPoint(std::max(high.x, line->GetPt(k)->x), std::max(high.y, line->GetPt(k)->y));
            }
        }
    }
    EXPECT_LT(low.x, 150.0);
    EXPECT_GT(high.x, 150.0);

    Driver().Move(CDPoint(300, 100));
    Driver().Click(CDPoint(300, 100));
    EXPECT_EQ(Driver().Command(), nullptr) << "the second click ends the command";
    std::vector<CStroke*> all = drawing;
    all.insert(all.end(), before.begin(), before.end());
    const std::vector<CStroke*> table = NewEntities(all);
    ASSERT_FALSE(table.empty());
    EXPECT_EQ(Groups(table).size(), 1u);
    EXPECT_NE(*Groups(table).begin(), *Groups(drawing).begin());
    EXPECT_EQ(Driver().UndoSteps(), steps + 2);
    ASSERT_TRUE(Driver().Undo());
    ASSERT_TRUE(Driver().Undo());
    EXPECT_EQ(Driver().Entities().size(), before.size());
    // The typed block stays for the next run.
    ASSERT_EQ(CCom100::trBlockArray.GetSize(), 1);
    EXPECT_EQ(CCom100::trBlockArray.GetBlock(0)->GetSize(), 1);
}

TEST_F(SlopeAreaCommandTest, TheDrawingAloneEndsWithItsClick)
{
    AnswerOneTriangle(1, 0);
    const size_t before = Driver().Entities().size();
    ASSERT_TRUE(Driver().Start("CCom100"));
    Driver().Move(CDPoint(100, 100));
    Driver().Click(CDPoint(100, 100));
    EXPECT_EQ(Driver().Command(), nullptr);
    EXPECT_GT(Driver().Entities().size(), before);
}

// With both outputs off "図面に追加" cannot be pressed; the checks stay off for the next run.
TEST_F(SlopeAreaCommandTest, BothOutputsOffLeaveNothingToAddAndAreKept)
{
    bool enabled = true;
    Answer([&](CDialogUser& user, int run) {
        if (run == 1) {
            TypeRow(user, 1, "3", "4", "5");
            EXPECT_TRUE(user.IsEnabled(IDC_COM100_ADD_STROKE));
            user.SetCheck(IDC_COM100_ADD_DRAWING, 0);
            user.SetCheck(IDC_COM100_ADD_TABLE, 0);
            enabled = user.IsEnabled(IDC_COM100_ADD_STROKE);
            EXPECT_FALSE(user.Click(IDC_COM100_ADD_STROKE));
        } else {
            EXPECT_EQ(user.GetCheck(IDC_COM100_ADD_DRAWING), 0);
            EXPECT_EQ(user.GetCheck(IDC_COM100_ADD_TABLE), 0);
            user.SetCheck(IDC_COM100_ADD_DRAWING, 1);
            user.SetCheck(IDC_COM100_ADD_TABLE, 1);
        }
        user.Click(IDCANCEL);
    });
    const size_t before = Driver().Entities().size();
    ASSERT_TRUE(Driver().Start("CCom100"));
    EXPECT_FALSE(enabled);
    EXPECT_EQ(Driver().Command(), nullptr);
    EXPECT_EQ(Driver().Entities().size(), before);
    ASSERT_TRUE(Driver().Start("CCom100"));
    EXPECT_EQ(m_runs, 2);
}

// "閉じる" keeps what the settings changed, also with line types the drawing does not hold; "図面に追加"
// refuses those line types with its message and the dialog stays.
TEST_F(SlopeAreaCommandTest, ClosingKeepsTheSettingsAndAddingChecksTheLineTypes)
{
    CCom100::defLType1 = 500;
    CCom100::defCopyCtoA = 1;
    bool stayed = false;
    Answer([&](CDialogUser& user, int) {
        TypeRow(user, 1, "3", "4", "5");
        EXPECT_TRUE(user.Click(IDC_COM100_ADD_STROKE));
        stayed = user.IsOpen();
        Driver().AnswerDialog(IDD_COM100_SETTINGS, [](CDialogUser& settings) {
            settings.SetCheck(IDC_COM100_COPY_C_TO_A, 0);
            settings.Type(IDC_COM100_SCALE, "250");
            EXPECT_TRUE(settings.Click(IDOK));
        });
        EXPECT_TRUE(user.Click(IDC_COM100_SETTING));
        user.Click(IDCANCEL);
    });
    ASSERT_TRUE(Driver().Start("CCom100"));
    EXPECT_TRUE(stayed);
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{kCom100CheckLineTypes});
    EXPECT_EQ(Driver().Command(), nullptr);
    EXPECT_EQ(CCom100::defCopyCtoA, 0);
    EXPECT_EQ(CCom100::defLType1, 500) << "a line type the drawing lacks is kept";
    EXPECT_EQ(CCom100::trBlockArray.m_Scale, 250.0);
}

// "図面から\nABCを代入": the dialog closes, the pick tool takes the figures, and the dialog opens again on
// the triangles read from them.
TEST_F(SlopeAreaCommandTest, TheFigureButtonPicksAndReopensTheDialog)
{
    AddOutline(0.0);
    Manage().CountOneUp();
    long rowsShown = 0;
    AnswerFiguresThen([&](CDialogUser& user) {
        rowsShown = !Cell(user, 1, 1).empty() + !Cell(user, 1, 2).empty();
        user.Click(IDCANCEL);
    });
    ASSERT_TRUE(Driver().Start("CCom100"));
    ASSERT_NE(Driver().Command(), nullptr);
    EXPECT_EQ(Driver().Command()->m_bSelectPhase, 1);
    PickWithRectangle(CDPoint(-10, -10), CDPoint(110, 70));
    Driver().Finish();
    EXPECT_EQ(m_runs, 2);
    EXPECT_EQ(rowsShown, 2);
    EXPECT_EQ(Driver().Command(), nullptr);
}

// The button refuses what the figure command refuses, with the same message and mark: an outline left
// open, named with the gap between its ends. The dialog opens again with nothing taken: the site holds
// the dialog's own empty first block alone.
TEST_F(SlopeAreaCommandTest, TheFigureButtonRefusesAnOpenOutlineAsTheFigureCommandDoes)
{
    auto* open = new CLine;
    for (const CDPoint& p : {CDPoint(0, 0), CDPoint(100, 0), CDPoint(100, 60), CDPoint(0, 0.3)})
        open->AddPt(p.x, p.y);
    Manage().AddTail(open, 0);
    Manage().CountOneUp();
    AnswerFiguresThen([&](CDialogUser& user) { user.Click(IDCANCEL); });
    ASSERT_TRUE(Driver().Start("CCom100"));
    ClearMessageBoxLog();
    PickWithRectangle(CDPoint(-10, -10), CDPoint(110, 70));
    Driver().Finish();
    EXPECT_EQ(m_runs, 2);
    ASSERT_EQ(GetMessageBoxLog().size(), 1u);
    EXPECT_EQ(std::string(GetMessageBoxLog()[0].text),
              std::string(kNoOutlineMessage) + "\n頂点 (0.000, 0.000) から始まる外周線が閉じていない (gap 0.300 mm)" +
                  kNoCurvesPickedNaming);
    EXPECT_EQ(GetMessageBoxLog()[0].type, (UINT)(MB_OK | MB_ICONEXCLAMATION));
    ASSERT_EQ(CCom100::trBlockArray.GetSize(), 1);
    EXPECT_EQ(CCom100::trBlockArray.GetBlock(0)->GetSize(), 0);
}

// Two figures picked, their sides taken and "図面に追加" pressed: the pick is over, so the next clicks
// drop the area drawing and then the table, each one group and one undo step, and the dialog opens no
// third time.
TEST_F(SlopeAreaCommandTest, SidesTakenFromTwoFiguresArePlacedWithTheNextClicks)
{
    AddOutline(0.0);
    AddOutline(200.0);
    Manage().CountOneUp();
    int blocks = 0;
    AnswerFiguresThen([&](CDialogUser& user) {
        blocks = (int)CCom100::trBlockArray.GetSize();
        EXPECT_FALSE(Cell(user, 1, 2).empty());
        EXPECT_TRUE(user.Click(IDC_COM100_ADD_STROKE));
    });
    ASSERT_TRUE(Driver().Start("CCom100"));
    PickWithRectangle(CDPoint(-10, -10), CDPoint(310, 70));
    const std::vector<CStroke*> before = Driver().Entities();
    const int steps = Driver().UndoSteps();
    Driver().Finish();
    ASSERT_EQ(m_runs, 2);
    EXPECT_EQ(blocks, 2);
    ASSERT_NE(Driver().Command(), nullptr);
    EXPECT_EQ(Driver().Command()->m_bSelectPhase, 0);
    ExpectGuide(IDS_COM100_GUIDE_FIRST_LIST);

    Driver().Move(CDPoint(150, 200));
    Driver().Click(CDPoint(150, 200));
    const std::vector<CStroke*> drawing = NewEntities(before);
    ASSERT_FALSE(drawing.empty());
    EXPECT_EQ(Groups(drawing).size(), 1u);
    EXPECT_EQ(Driver().UndoSteps(), steps + 1);
    ExpectGuide(IDS_COM100_GUIDE_SECOND_LIST);

    Driver().Move(CDPoint(400, 200));
    Driver().Click(CDPoint(400, 200));
    EXPECT_EQ(Driver().Command(), nullptr);
    std::vector<CStroke*> known = before;
    known.insert(known.end(), drawing.begin(), drawing.end());
    const std::vector<CStroke*> table = NewEntities(known);
    ASSERT_FALSE(table.empty());
    EXPECT_EQ(Groups(table).size(), 1u);
    EXPECT_EQ(Driver().UndoSteps(), steps + 2);
    EXPECT_EQ(m_runs, 2) << "no pick read the figures again";
    ASSERT_TRUE(Driver().Undo());
    ASSERT_TRUE(Driver().Undo());
    EXPECT_EQ(Driver().Entities().size(), before.size());
}

// Ended from outside while the drawing waits for its click: nothing is added and the lists are freed
// (the sanitizer build sees a leak otherwise).
TEST_F(SlopeAreaCommandTest, CancelWhilePlacingFreesWhatWaits)
{
    AnswerOneTriangle(1, 1);
    const size_t before = Driver().Entities().size();
    ASSERT_TRUE(Driver().Start("CCom100"));
    Driver().Move(CDPoint(100, 100));
    Driver().Cancel();
    EXPECT_EQ(Driver().Command(), nullptr);
    EXPECT_EQ(Driver().Entities().size(), before);
}
