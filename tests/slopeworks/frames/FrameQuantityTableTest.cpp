// The frame quantity table placed through the host's command driver: its rules and texts for the rows
// and notes the dialog produced, the table on the mouse and its erasure, the placement at the click as
// one group and one undo step, a cancelled dialog, and the next run starting from the last input.
#include "core/entities/Line.h"
#include "core/entities/MyObList.h"
#include "core/entities/Text.h"
#include "core/hostlink/HostProtocol.h"
#include "tests/slopeworks/frames/FrameQuantityFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

namespace {

// The point where the tables are placed, which becomes their top-left corner. Subtracting it gives
// table coordinates, in which y runs upwards and the rows therefore lie at negative values.
const CDPoint kClick(40.0, 250.0);

// Switches on every optional part, giving 15 rows and 7 notes. The coefficients are typed instead
// of taken from the reference, so no second dialog needs an answer. Spray is checked before the
// corrections, which are disabled without it.
void Everything(CDialogUser& user)
{
    user.SetCheck(IDC_WAKU_FUKITSUKE, 1);
    user.Type(IDC_WAKU_MORTAR, "f'ck＝24N/mm2(A)");   // 16 bytes: fitted
    user.Choose(IDC_WAKU_REBAR, 1);
    user.Type(IDC_WAKU_NM, "2");
    user.SetCheck(IDC_WAKU_HOSEI, 1);
    user.Type(IDC_WAKU_K, "0.35");
    user.Type(IDC_WAKU_KT, "0.195");
    user.Type(IDC_WAKU_KM, "0.25");
    user.SetCheck(IDC_WAKU_ANCHOR, 1);
    user.Choose(IDC_WAKU_MAIN_BAR, 2);
    user.Type(IDC_WAKU_MAIN_LEN, "500");
    user.Type(IDC_WAKU_NA, "120");
    user.Choose(IDC_WAKU_SUB_BAR, 0);
    user.Type(IDC_WAKU_SUB_LEN, "300");
    user.Type(IDC_WAKU_NB, "60");
    user.SetCheck(IDC_WAKU_WAKUNAI, 1);
    user.Type(IDC_WAKU_AO, "1500");
    user.SetCheck(IDC_WAKU_MIZUKIRI, 1);
    user.Type(IDC_WAKU_GRADIENT, "1.5");
    user.Type(IDC_WAKU_LF, "3");
    user.Type(IDC_WAKU_MIZUKIRI_SPEC, "f'ck＝24N/mm2 A");   // 15 bytes: as it is
}

struct Rule {
    double y;
    double x0, x1;
};

} // namespace

class FrameQuantityTableTest : public FrameQuantityFixture {
protected:
    // Runs the command through the dialog (frames typed, then more), moves to the click and places the
    // table; the entities it added.
    std::vector<CStroke*> Place(void (*more)(CDialogUser&))
    {
        // New entities are expected at the end of the driver's list, so the count before the run
        // marks where this table begins. A test can then place a table into a drawing that already
        // has contents.
        const size_t before = Driver().Entities().size();
        EXPECT_TRUE(RunDialog([more](CDialogUser& user) {
            TypeFrames(user);
            // A null pointer stands for the frames alone, the smallest input the dialog accepts
            // here.
            if (more)
                more(user);
            user.Click(IDOK);
        }));
        Driver().Move(kClick);
        Driver().Click(kClick);
        std::vector<CStroke*> all = Driver().Entities();
        return std::vector<CStroke*>(all.begin() + (long)before, all.end());
    }
    static std::vector<CLine*> Lines(const std::vector<CStroke*>& entities)
    {
        std::vector<CLine*> lines;
        for (CStroke* each : entities)
            if (auto* line = dynamic_cast<CLine*>(each))
                lines.push_back(line);
        return lines;
    }
    static std::vector<CText*> Texts(const std::vector<CStroke*>& entities)
    {
        std::vector<CText*> texts;
        for (CStroke* each : entities)
            if (auto* text = dynamic_cast<CText*>(each))
                texts.push_back(text);
        return texts;
    }
    // The horizontal rules across the table, top-down, in table coordinates.
    static std::vector<double> RowRules(const std::vector<CLine*>& lines)
    {
        std::vector<double> ys;
        for (CLine* line : lines) {
            // Leaves out the outline, which is a single line of five points.
            if (line->GetSize() != 2)
                continue;
            const CDPoint a = *line->GetPt(0) - kClick, b = *line->GetPt(1) - kClick;
            // Accepts only a level line that runs from the left edge at 0 to the right edge at
            // 220. This drops the column rules; a rule drawn from right to left would not be
            // counted either.
            if (std::abs(a.y - b.y) < 1e-9 && std::abs(a.x) < 1e-9 && std::abs(b.x - 220.0) < 1e-9)
                ys.push_back(a.y);
        }
        return ys;
    }
    // Returns the first exact match in drawing order, or null. A text that occurs in several rows,
    // such as the unit "m", therefore yields its topmost cell if the rows are drawn downwards.
    static CText* FindText(const std::vector<CText*>& texts, const char* string)
    {
        for (CText* text : texts)
            if (text->GetString() == string)
                return text;
        return nullptr;
    }
};

// Checks the geometry of the smallest table. The header and five rows take 6 each, 36 in all, and
// the note area takes 4.5 for its one note and 4.5 more, which makes 45.
TEST_F(FrameQuantityTableTest, FiveRowsAndOneNote)
{
    const std::vector<CStroke*> added = Place(nullptr);
    const std::vector<CLine*> lines = Lines(added);
    ASSERT_FALSE(lines.empty());
    // The outline first: 220 x (6 x 6 + 4.5 x 2), its top-left corner on the click.
    const CDPoint corners[] = {{0, 0}, {220, 0}, {220, -45}, {0, -45}, {0, 0}};
    // Five points for four corners: the outline is closed by repeating its first point.
    ASSERT_EQ(lines[0]->GetSize(), 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_NEAR(lines[0]->GetPt(i)->x, kClick.x + corners[i].x, 1e-9) << i;
        EXPECT_NEAR(lines[0]->GetPt(i)->y, kClick.y + corners[i].y, 1e-9) << i;
    }
    // The column rules down to the last row.
    for (int c = 1; c <= 4; ++c) {
        // These rules split the width of 220 into columns of 35, 30, 125, 10 and 20. They stop at
        // -36, so the note area below is undivided.
        const double xs[] = {35, 65, 190, 200};
        EXPECT_NEAR(lines[c]->GetPt(0)->x - kClick.x, xs[c - 1], 1e-9);
        EXPECT_NEAR(lines[c]->GetPt(1)->y - kClick.y, -36.0, 1e-9);
    }
    // One rule every 6, with a second one 0.4 lower under the header and under the last row.
    const std::vector<double> expected = {-6, -6.4, -12, -18, -24, -30, -36, -36.4};
    const std::vector<double> rules = RowRules(lines);
    ASSERT_EQ(rules.size(), expected.size());
    for (size_t i = 0; i < rules.size(); ++i)
        EXPECT_NEAR(rules[i], expected[i], 1e-9) << i;
    // One outline, four column rules and eight row rules make 13 lines, so a stray extra line
    // fails here.
    EXPECT_EQ(lines.size(), 1u + 4u + expected.size());

    // Texts: the header, four per row (no spec), the note.
    const std::vector<CText*> texts = Texts(added);
    EXPECT_EQ(texts.size(), 5u + 5u * 4u + 1u);
    const struct {
        const char* text;
        double x, y;
        // Goes with the meaning of x: 14 is used with cell centres such as 17.5 in the column of
        // 35, 10 with 218, which is 2 inside the right edge, and 8 with 68, which is 3 right of
        // the rule at 65. The y values lie 1 above the lower rule of the row, as -11 does over
        // -12.
        unsigned align;
    } placed[] = {
        {"種別", 17.5, -5, 14},   {"計算式", 127.5, -5, 14}, {"単位", 195, -5, 14},  {"数量", 210, -5, 14},
        {"縦枠長", 17.5, -11, 14}, {"120.50 ", 218, -11, 10}, {"m", 195, -11, 14},
        {"La ＝ 120.50 m", 68, -11, 8},
        {"190.75 ", 218, -35, 10},
        {"枠幅 b＝0.200m、 枠高 h＝0.200m", 5, -41, 8},
    };
    for (const auto& each : placed) {
        SCOPED_TRACE(each.text);
        CText* text = FindText(texts, each.text);
        ASSERT_NE(text, nullptr);
        EXPECT_NEAR(text->GetOrg().x - kClick.x, each.x, 1e-9);
        EXPECT_NEAR(text->GetOrg().y - kClick.y, each.y, 1e-9);
        EXPECT_EQ(text->GetPosition(), each.align);
        EXPECT_EQ(text->GetCharHeight(), 3.5);
    }
    // A heading of two characters is spread by one character's width in the wide column. In the
    // unit column 7+3.5 = 10.5 would exceed the width of 10, and its heading has no spacing.
    EXPECT_EQ(FindText(texts, "種別")->GetSpace(), 3.5);
    EXPECT_EQ(FindText(texts, "単位")->GetSpace(), 0.0);
}

// The largest table: every row, all the notes, the extra double rule in the middle and the fitting
// of texts to their cells.
TEST_F(FrameQuantityTableTest, AllRowsAndSevenNotes)
{
    const std::vector<CStroke*> added = Place(&Everything);
    EXPECT_EQ(CCom106::m_Suuryouhyoudata.GetShowCount(), 15);
    EXPECT_EQ(CCom106::m_Suuryouhyoudata.GetNoteCount(), 7);
    const std::vector<CLine*> lines = Lines(added);
    ASSERT_FALSE(lines.empty());
    // 6 x 16 + 4.5 x 8 = 132 high.
    EXPECT_NEAR(lines[0]->GetPt(2)->y - kClick.y, -132.0, 1e-9);
    // Double rules under the header, the eighth row and the last.
    std::vector<double> doubles;
    const std::vector<double> rules = RowRules(lines);
    // Looks for neighbouring rules 0.4 apart and keeps the upper one of each pair. The one at -54
    // lies below the header and eight rows, 9×6.
    for (size_t i = 1; i < rules.size(); ++i)
        if (std::abs(rules[i - 1] - rules[i] - 0.4) < 1e-9)
            doubles.push_back(rules[i - 1]);
    EXPECT_EQ(doubles, (std::vector<double>{-6, -54, -96}));

    const std::vector<CText*> texts = Texts(added);
    // A kind of two characters is spread over 29; a spec of 16 bytes fitted to 27, one of 15
    // left as it is.
    CText* kind = FindText(texts, "型枠");
    ASSERT_NE(kind, nullptr);
    // The kind column is 35 wide, so 29 leaves 3 free on either side.
    EXPECT_NEAR(kind->GetWidth(), 29.0, 1e-9);
    CText* fitted = FindText(texts, "f'ck＝24N/mm2(A)");
    ASSERT_NE(fitted, nullptr);
    // At height 3.5 a byte is 1.75 wide, so 16 bytes would take 28 and are squeezed to 27. The
    // text of 15 bytes takes 26.25 and keeps its natural width.
    EXPECT_NEAR(fitted->GetWidth(), 27.0, 1e-9);
    CText* kept = FindText(texts, "f'ck＝24N/mm2 A");
    ASSERT_NE(kept, nullptr);
    EXPECT_NEAR(kept->GetWidth(), 15 * 3.5 / 2, 1e-9);
    EXPECT_EQ(kept->GetSpace(), 0.0);
    // The last note, 4.5 below the one before.
    CText* last = FindText(texts, "水切りコンクリートを計上しない横枠延長 (控除延長) Lf＝3.00m");
    ASSERT_NE(last, nullptr);
    // The first note stands at -6×17+1 = -101 and the seventh six steps of 4.5 lower, at -128,
    // which is 4 above the bottom edge.
    EXPECT_NEAR(last->GetOrg().y - kClick.y, -6 * 17 + 1 - 4.5 * 6, 1e-9);
}

// Placing a table must look like a single action to the host: one group, one list message, one
// undo step and one end of the command.
TEST_F(FrameQuantityTableTest, ThePlacedTableIsOneNewGroupAndOneUndoStep)
{
    const int ended = Driver().EndedCommands();
    const int groupBefore = Driver().Manage()->GetMaxGroupID();
    const int undoBefore = Driver().UndoSteps();
    const std::vector<CStroke*> added = Place(nullptr);
    // The 13 lines and 26 texts of the five-row table.
    ASSERT_EQ(added.size(), 39u);
    std::set<int> groups;
    for (CStroke* each : added)
        groups.insert(each->GetGroupID());
    // A set with a single member proves both that all entities share one group and that its number
    // is the next free one.
    EXPECT_EQ(groups, (std::set<int>{groupBefore + 1}));
    EXPECT_EQ(Driver().UndoSteps(), undoBefore + 1);
    EXPECT_EQ(Driver().Messages()->Count(WM_CAD_ADD_LIST), 1);
    // The command ended once: the end its click asked for and nothing more.
    EXPECT_EQ(Driver().Command(), nullptr);
    EXPECT_EQ(Driver().EndedCommands(), ended + 1);
    // A second end request left behind by the table command would hit whatever runs next. Another
    // command is started and given a mouse move to show that it stays alive.
    ASSERT_TRUE(Driver().Start("CCom04"));
    Driver().Move(CDPoint(10, 10));
    EXPECT_NE(Driver().Command(), nullptr);
    Driver().Cancel();

    ASSERT_TRUE(Driver().Undo());
    EXPECT_TRUE(Driver().Entities().empty());
}

// Moves the table away and back and compares whole pictures, then does the same for the placed
// table against a fresh drawing of the entities.
TEST_F(FrameQuantityTableTest, TheTableOnTheMouseIsErasedPixelForPixel)
{
    CRasterSurface& raster = Raster();
    ASSERT_TRUE(RunDialog([](CDialogUser& user) {
        TypeFrames(user);
        user.Click(IDOK);
    }));
    // Taken before the first mouse move, so no table is on the screen yet.
    const std::vector<uint32_t> blank = raster.Snapshot();
    Driver().Move(CDPoint(30, 200));
    const std::vector<uint32_t> first = raster.Snapshot();
    EXPECT_NE(first, blank);
    Driver().Move(CDPoint(60, 180));
    EXPECT_NE(raster.Snapshot(), first);
    Driver().Move(CDPoint(30, 200));
    // Equal only if both erasures were complete, because any pixel left over from (60, 180) or
    // from the first position would remain in the picture.
    EXPECT_TRUE(raster.Snapshot() == first);

    // Placed elsewhere: the table on the mouse is gone and the placed one drawn as the view draws it.
    Driver().Click(kClick);
    const std::vector<uint32_t> placed = raster.Snapshot();
    // Starts again from white and draws only the entities. If the picture is the same as after the
    // click, nothing of the table on the mouse was left behind.
    raster.Clear(RGB(255, 255, 255));
    CMyObList drawing;
    for (CStroke* each : Driver().Entities())
        drawing.AddTail(each);
    drawing.m_bStop = 0;
    {
        // The inner block releases the device context before the picture is compared.
        CClientDC dc(View());
        CDPoint origin(0.0, 0.0);
        drawing.Draw(&dc, View(), &origin, 0, 0);
    }
    // The list only borrowed the driver's entities, so it is emptied before it goes out of scope.
    drawing.RemoveAll();
    EXPECT_TRUE(raster.Snapshot() == placed);
}

// Places one table first so that there is an accepted input to lose. The second run changes a
// value and a check and is then cancelled.
TEST_F(FrameQuantityTableTest, CancellingTheDialogChangesNothing)
{
    ASSERT_TRUE(RunDialog([](CDialogUser& user) {
        TypeFrames(user);
        user.Click(IDOK);
    }));
    Driver().Click(kClick);
    // A copy, not a reference, because the static is what the second run might alter.
    const WAKU_INPUTDATA accepted = CCom106::m_inputData;
    const size_t entities = Driver().Entities().size();
    const int ended = Driver().EndedCommands();

    EXPECT_FALSE(RunDialog([](CDialogUser& user) {
        user.Type(IDC_WAKU_LA, "999");
        user.SetCheck(IDC_WAKU_WAKUNAI, 1);
        user.Click(IDCANCEL);
    }));
    EXPECT_EQ(Driver().Command(), nullptr);
    // A cancelled dialog still counts as one ended command.
    EXPECT_EQ(Driver().EndedCommands(), ended + 1);
    EXPECT_EQ(Driver().Entities().size(), entities);
    EXPECT_EQ(CCom106::m_inputData.dLa, accepted.dLa);
    EXPECT_EQ(CCom106::m_inputData.bWakunai, 0);
    EXPECT_EQ(CCom106::m_Suuryouhyoudata.GetShowCount(), 5);
}

// Places a full table, then opens the dialog again only to read its fields and cancels it.
TEST_F(FrameQuantityTableTest, TheNextRunOpensWithTheLastAcceptedInput)
{
    Place(&Everything);
    CString la, n, mortar, lf;
    // Starts at -1, the value a combo box gives for no selection, so it cannot pass for the
    // expected 1.
    int sprayed = 0, rebar = -1;
    RunDialog([&](CDialogUser& user) {
        la = user.GetText(IDC_WAKU_LA);
        n = user.GetText(IDC_WAKU_N);
        mortar = user.GetText(IDC_WAKU_MORTAR);
        lf = user.GetText(IDC_WAKU_LF);
        sprayed = user.GetCheck(IDC_WAKU_FUKITSUKE);
        rebar = (int)user.GetControl(IDC_WAKU_REBAR)->SendMessage(CB_GETCURSEL);
        user.Click(IDCANCEL);
    });
    // The fields are written from the stored numbers, not from the typed text: "120.5" comes back
    // as "120.50" and "3" as "3.00", while the count stays "50".
    EXPECT_EQ(la, "120.50");
    EXPECT_EQ(n, "50");
    EXPECT_EQ(mortar, "f'ck＝24N/mm2(A)");
    EXPECT_EQ(lf, "3.00");
    EXPECT_EQ(sprayed, 1);
    EXPECT_EQ(rebar, 1);
}

TEST_F(FrameQuantityTableTest, TheCommandTalksToTheHost)
{
    // The dialog is cancelled, so the last guide the host was sent is still the one for the dialog
    // and not the one for placing.
    EXPECT_FALSE(RunDialog([](CDialogUser& user) { user.Click(IDCANCEL); }));
    const HostMessage* shown = View()->m_log.Last(WM_CAD_SHOW_GUIDE);
    ASSERT_NE(shown, nullptr);
    CString dialogGuide;
    dialogGuide.LoadString(IDS_COM106_GUIDE_DIALOG);
    // Without this check two empty strings would compare as equal if the resource failed to load.
    // The placing guide below is guarded in the same way.
    EXPECT_FALSE(dialogGuide.IsEmpty());
    EXPECT_EQ(shown->text, dialogGuide);

    // Built directly, without the driver and without opening a dialog, because the caption, guide
    // and flags must be available from a command that has not been started.
    CCom106 command;
    EXPECT_EQ(command.GetComCaption(), "のり枠数量表");
    CString guide, placeGuide;
    command.GetGuideString(guide);
    placeGuide.LoadString(IDS_COM106_GUIDE_PLACE);
    EXPECT_FALSE(placeGuide.IsEmpty());
    EXPECT_EQ(guide, placeGuide);
    EXPECT_EQ(command.IsEnPreConv(), 1);
    EXPECT_EQ(command.IsEnAutoSet(), 1);
}
