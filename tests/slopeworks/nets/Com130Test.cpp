// The net development drawing command as the user runs it: the net dialog answered through the dialog
// driver, the drawing and the table dragged and placed with clicks, and what the drawing, the undo
// history, the net design and its tables hold afterwards; the net dialog's fields, the accessory and
// quantity settings it opens, and the parts that cannot be read.
#include "slopeworks/nets/Com130.h"
#include "slopeworks/nets/Com130DefSuuDlg.h"
#include "slopeworks/nets/Com130PageDlg1.h"
#include "slopeworks/nets/Com130_MainDlg.h"
#include "slopeworks/nets/Com131PageDlg2.h"

#include "core/entities/Line.h"
#include "core/entities/ListOwnership.h"
#include "core/entities/StrokeTypes.h"
#include "core/entities/MyObList.h"
#include "core/entities/Vect.h"
#include "core/linetypes/LineType2.h"
#include "core/hostlink/HostProtocol.h"
#include "host/HostCommandDriver.h"
#include "host/HostMessageLog.h"
#include "platform/controls/ControlDefs.h"
#include "platform/controls/ControlMessages.h"
#include "platform/gdi/RecordingSurface.h"
#include "tests/slopeworks/nets/NetDevelopmentFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <tuple>

namespace {

using Script = std::function<void(CDialogUser&)>;

// The setting the command works on. It outlives the command, so the tests read here what a run
// left behind after its dialog has closed.
CCom130Setting& Design()
{
    return *CCom130Setting::LibrarySetting();
}

// The extent of entities, paper mm.
CVect ExtentOf(const std::vector<CStroke*>& entities)
{
    // The box starts empty and grows by both corners of each entity. A list without entities gives
    // the empty box back, so callers check first that there is something to measure.
    CVect box = EmptyBox();
    for (CStroke* e : entities) {
        const CVect one = e->GetMinMax();
        GrowBox(box, one.start);
        GrowBox(box, one.end);
    }
    return box;
}

// The different group numbers among the entities: a size of 1 means they all belong to one group.
// An empty list gives an empty set, whose begin() must not be read.
std::set<int> GroupsOf(const std::vector<CStroke*>& entities)
{
    std::set<int> groups;
    for (CStroke* e : entities)
        groups.insert(e->GetGroupID());
    return groups;
}

class NetDevelopmentTest : public NetCommandFixture {
protected:
    // Hands the script to the driver ahead of the start, because the net dialog opens and closes
    // while the command is starting.
    void Answer(Script script) { Driver().AnswerDialog(IDD_COM130_MAIN, std::move(script)); }
    // Returns once the net dialog has closed, so a script may capture the test's locals by
    // reference and the test may read them afterwards. True means that the command started, not
    // that it still runs: after a cancel it has already ended.
    bool Run(Script script)
    {
        Answer(std::move(script));
        return Driver().Start("CCom130");
    }
    // Counts over the whole message log, so the number adds up within a test: 1 after the drawing
    // is placed, 2 after the table.
    int Refreshes()
    {
        int count = 0;
        for (UINT id : Driver().Messages()->GetCommands())
            count += id == ID_CAD_REFRESH ? 1 : 0;
        return count;
    }
};

TEST_F(NetDevelopmentTest, BothChecksPlaceTheDrawingByItsCentreThenTheTableByItsCorner)
{
    ASSERT_TRUE(Run([](CDialogUser& user) { user.Click(IDOK); }));
    ASSERT_NE(Driver().Command(), nullptr) << "the drawing waits for its place";
    // Taken after the dialog and before the first click, so the later checks show that each placed
    // list is one undo step of its own.
    const int steps = Driver().UndoSteps();

    Driver().Move(CDPoint(150, 120));
    Driver().Move(CDPoint(200, 150));
    Driver().Click(CDPoint(200, 150));
    // Kept as the state before the table, so that NewEntities can pick out the table's entities
    // further down.
    const std::vector<CStroke*> drawing = Driver().Entities();
    // The drawing as made, centred on the origin, moved by the click.
    CCom130Setting same;
    OwnedList made(same.MakeBlockData());
    // The list now belongs to `made`; the setting lets go of it so that it has a single owner.
    same.m_blockData = nullptr;
    ASSERT_NE(made, nullptr);
    // The loop below pairs the two lists by index, which needs equal lengths and the same order.
    ASSERT_EQ(drawing.size(), (size_t)made->GetCount());
    // Each rope where the made one lies, moved by the click (texts measure by the view's font).
    const std::vector<CStroke*> madeEntities = ListEntities(*made);
    int ropes = 0;
    for (size_t i = 0; i < drawing.size(); ++i) {
        if (drawing[i]->GetStrokeType() != kStrokeLine || madeEntities[i]->GetStrokeType() != kStrokeLine)
            continue;
        const CDPoint placed = *static_cast<CLine*>(drawing[i])->GetPt(0);
        const CDPoint origin = *static_cast<CLine*>(madeEntities[i])->GetPt(0);
        // The made list is centred on the origin, so the click itself is the shift: a rope end
        // made at (-50, 30) has to lie at (150, 180).
        EXPECT_NEAR(placed.x, origin.x + 200.0, 1e-6) << i;
        EXPECT_NEAR(placed.y, origin.y + 150.0, 1e-6) << i;
        ++ropes;
    }
    // Entities other than lines are passed over above, so this makes sure that the loop really
    // compared ropes.
    EXPECT_GT(ropes, 10);
    EXPECT_EQ(GroupsOf(drawing).size(), 1u);
    EXPECT_EQ(Driver().UndoSteps(), steps + 1);
    EXPECT_EQ(Refreshes(), 1);
    ASSERT_NE(Driver().Command(), nullptr) << "the table waits for its place";

    Driver().Move(CDPoint(400, 300));
    Driver().Click(CDPoint(400, 300));
    const std::vector<CStroke*> table = NewEntities(drawing);
    ASSERT_FALSE(table.empty());
    const CVect corner = ExtentOf(table);
    // The click fixes the smallest x and the largest y, which is the upper left corner since y
    // grows upwards; the table extends right and down from there.
    EXPECT_NEAR(corner.start.x, 400.0, 1e-6);
    EXPECT_NEAR(corner.end.y, 300.0, 1e-6);
    EXPECT_EQ(GroupsOf(table).size(), 1u);
    EXPECT_NE(*GroupsOf(table).begin(), *GroupsOf(drawing).begin());
    EXPECT_EQ(Driver().UndoSteps(), steps + 2);
    EXPECT_EQ(Refreshes(), 2);
    EXPECT_EQ(Driver().Command(), nullptr) << "the command ends with the last list";
    for (CBlock* source : Design().m_partSource)
        EXPECT_EQ(source, nullptr) << "the part blocks are freed";
    // The placed list has gone over to the drawing, so the setting must not keep a pointer to it.
    EXPECT_EQ(Design().m_blockData, nullptr);
}

TEST_F(NetDevelopmentTest, TheChecksChooseWhatIsPlaced)
{
    struct Case {
        int drawing, table;
        int clicks;   // clicks until the command ends; 0: it ends at once
    };
    // Each checked list takes one click. With the drawing unchecked the command goes straight to
    // placing the table, and with both unchecked there is nothing to wait for.
    for (const Case c : {Case{0, 1, 1}, Case{1, 0, 1}, Case{0, 0, 0}}) {
        // Counted anew in each round, because what the earlier rounds placed stays in the drawing.
        const size_t before = Driver().Entities().size();
        ASSERT_TRUE(Run([&](CDialogUser& user) {
            user.SetCheck(IDC_COM130_ADD_DRAWING, c.drawing);
            user.SetCheck(IDC_COM130_ADD_TABLE, c.table);
            user.Click(IDOK);
        }));
        for (int i = 0; i < c.clicks; ++i) {
            ASSERT_NE(Driver().Command(), nullptr) << c.drawing << c.table;
            Driver().Click(CDPoint(100.0 + 50 * i, 100.0));
        }
        EXPECT_EQ(Driver().Command(), nullptr) << c.drawing << c.table;
        EXPECT_EQ(Driver().Entities().size() > before, c.clicks > 0) << c.drawing << c.table;
    }
}

TEST_F(NetDevelopmentTest, CloseEndsTheCommandAndKeepsWhatWasApplied)
{
    ASSERT_TRUE(Run([](CDialogUser& user) {
        user.Type(IDC_COM130_V_COUNT, "9");
        // Moving the focus away is what takes the typed count over into the setting and works out
        // the width; the cancel that follows does not undo it.
        user.Focus(IDC_COM130_V_PITCH);
        user.Click(IDCANCEL);
    }));
    EXPECT_EQ(Driver().Command(), nullptr);
    EXPECT_TRUE(Driver().Entities().empty());
    EXPECT_EQ(Design().m_vCount, 9);
    // Nine ropes have eight spaces between them, and at the pitch of 4 m that makes 32.
    EXPECT_DOUBLE_EQ(Design().m_width, 32.0);
}

TEST_F(NetDevelopmentTest, LeavingAFieldWorksOutTheAreaAndTheChecksEnableTheOverhangs)
{
    std::vector<std::string> areas;
    std::vector<int> enabled;
    ASSERT_TRUE(Run([&](CDialogUser& user) {
        areas.push_back(user.GetText(IDC_COM130_WIDTH).str() + "x" + user.GetText(IDC_COM130_HEIGHT).str());
        user.Type(IDC_COM130_V_COUNT, "11");
        user.Focus(IDC_COM130_V_PITCH);
        user.Type(IDC_COM130_H_PITCH, "2.5");
        user.Focus(IDC_COM130_H_COUNT);
        // Eleven vertical ropes at 4 m span 10 spaces, so the width is 40. The height had been 30
        // with three spaces of 10 m, and at the new pitch of 2.5 m it becomes 7.5.
        areas.push_back(user.GetText(IDC_COM130_WIDTH).str() + "x" + user.GetText(IDC_COM130_HEIGHT).str());
        for (int id : {IDC_COM130_V_OVERHANG_ON, IDC_COM130_H_OVERHANG_ON, IDC_COM130_TOP_OVERHANG_ON}) {
            user.SetCheck(id, 0);
            // The three overhang fields are packed into one number: 1 for the vertical, 2 for the
            // horizontal and 4 for the top one. Switching them off in that order leaves 6, then 4,
            // then 0.
            enabled.push_back(user.IsEnabled(IDC_COM130_V_OVERHANG) + 2 * user.IsEnabled(IDC_COM130_H_OVERHANG) +
                              4 * user.IsEnabled(IDC_COM130_TOP_OVERHANG));
        }
        user.SetCheck(IDC_COM130_H_OVERHANG_ON, 1);
        // Only the horizontal field is asked here, so the last entry is a plain 1 and not its
        // weight of 2.
        enabled.push_back(user.IsEnabled(IDC_COM130_H_OVERHANG));
        user.Click(IDCANCEL);
    }));
    EXPECT_EQ(areas, (std::vector<std::string>{"20x30", "40x7.5"}));
    EXPECT_EQ(enabled, (std::vector<int>{6, 4, 0, 1}));
    // The dialog was closed with cancel, yet the check stays in the setting as the typed fields
    // do.
    EXPECT_EQ(Design().m_hOverhangOn, 1);
    EXPECT_EQ(Design().m_vOverhangOn, 0);
}

TEST_F(NetDevelopmentTest, EnterInAFieldMovesOnAndAScaleOfZeroIsRefused)
{
    bool openAfterEnter = false, openAfterZero = false;
    HWND focusAfterEnter = nullptr, pitch = nullptr, scaleField = nullptr, focusAfterZero = nullptr;
    ASSERT_TRUE(Run([&](CDialogUser& user) {
        user.Focus(IDC_COM130_V_COUNT);
        user.PressKey(VK_RETURN);
        openAfterEnter = user.IsOpen();
        // Focus and window handles are noted while the dialog is open and compared after the run,
        // when the dialog has gone.
        focusAfterEnter = ::GetFocus();
        pitch = user.GetControl(IDC_COM130_V_PITCH)->m_hWnd;
        // OK with this value only shows the message and puts the focus back on the scale, so the
        // same script can correct the field and press OK again.
        user.Type(IDC_COM130_SCALE, "0");
        user.Click(IDOK);
        openAfterZero = user.IsOpen();
        focusAfterZero = ::GetFocus();
        scaleField = user.GetControl(IDC_COM130_SCALE)->m_hWnd;
        user.Type(IDC_COM130_SCALE, "100");
        user.Click(IDOK);
    }));
    EXPECT_TRUE(openAfterEnter);
    EXPECT_EQ(focusAfterEnter, pitch);
    EXPECT_TRUE(openAfterZero);
    EXPECT_EQ(focusAfterZero, scaleField);
    // Exactly one message: neither Enter in the count field nor the OK with 100 may add another.
    EXPECT_EQ(MessageTexts(), (std::vector<std::string>{"1 から 2147483647 までの整数を入力してください。"}));
    EXPECT_DOUBLE_EQ(Design().m_scale, 100.0);
    EXPECT_NE(Driver().Command(), nullptr);
}

TEST_F(NetDevelopmentTest, CountsWithTooManyCrossingsAreRefusedBeforeAnythingIsMade)
{
    // With nothing to add, the counts are not refused.
    ASSERT_TRUE(Run([&](CDialogUser& user) {
        user.Type(IDC_COM130_V_COUNT, "1000");
        user.Type(IDC_COM130_H_COUNT, "1000");
        user.SetCheck(IDC_COM130_ADD_DRAWING, 0);
        user.SetCheck(IDC_COM130_ADD_TABLE, 0);
        user.Click(IDOK);
    }));
    EXPECT_TRUE(MessageTexts().empty());
    EXPECT_EQ(Driver().Command(), nullptr);

    bool openAfterRefusal = false;
    HWND focusAfterRefusal = nullptr, countField = nullptr;
    // The checks are not set here although the run before cleared both, so this run relies on a
    // new opening having them on again; with both off the counts would not be refused.
    ASSERT_TRUE(Run([&](CDialogUser& user) {
        user.Type(IDC_COM130_V_COUNT, "1000");
        user.Type(IDC_COM130_H_COUNT, "1000");
        user.Click(IDOK);
        openAfterRefusal = user.IsOpen();
        focusAfterRefusal = ::GetFocus();
        countField = user.GetControl(IDC_COM130_V_COUNT)->m_hWnd;
        // The refused dialog is still the same one, so the script goes on in it; 10 by 12 is only
        // 120 crossings.
        user.Type(IDC_COM130_V_COUNT, "10");
        user.Type(IDC_COM130_H_COUNT, "12");
        user.Click(IDOK);
    }));
    EXPECT_TRUE(openAfterRefusal);
    EXPECT_EQ(focusAfterRefusal, countField);
    CString refusal;
    // Built from the same text and limit as the command uses, so the expectation follows when the
    // limit is changed.
    refusal.Format(kCom130TooManyRopes, CCom130Setting::kMaxRopeCrossings);
    EXPECT_EQ(MessageTexts(), (std::vector<std::string>{refusal.str()}));
    EXPECT_TRUE(Driver().Entities().empty());
    EXPECT_NE(Driver().Command(), nullptr) << "the drawing of the counts taken waits for its place";

    // The limit is on the crossings, whatever the counts each way; nothing is made beyond it.
    CCom130Setting setting;
    // 200 x 200 and 1000 x 40 both make 40000 crossings and are drawn; 200 x 201 makes 40200 and
    // is not. A count of 1000 is therefore fine as long as the other one is small.
    for (auto [v, h, drawable] : {std::tuple{200, 200, true}, {1000, 40, true}, {1, 1000, true}, {200, 201, false},
                                  {1000, 1000, false}}) {
        setting.m_vCount = v;
        setting.m_hCount = h;
        EXPECT_EQ(setting.IsDrawable(), drawable) << v << " x " << h;
        if (!drawable) {
            // Both makers give null beyond the limit, so a caller has to be ready for that even
            // where the dialog has not checked the counts.
            EXPECT_EQ(setting.MakeBlockData(), nullptr);
            EXPECT_EQ(setting.MakeHyouData(), nullptr);
        }
    }
}

TEST_F(NetDevelopmentTest, MissingPartsAreToldAndEndTheCommandDrawingOrTableAlike)
{
    // Lives to the end of the test, so both rounds look for their parts in the same empty folder.
    NetPartsFolder empty(false);
    // The second round asks for the table alone, which needs the part files just as the drawing
    // does.
    for (int drawing : {1, 0}) {
        // Cleared in each round, so that the check below sees one message from this run and not
        // the one before it as well.
        ClearMessageBoxLog();
        ASSERT_TRUE(Run([&](CDialogUser& user) {
            user.SetCheck(IDC_COM130_ADD_DRAWING, drawing);
            user.Click(IDOK);
        }));
        EXPECT_EQ(MessageTexts(), (std::vector<std::string>{kCom130NoParts})) << drawing;
        EXPECT_EQ(Driver().Command(), nullptr) << drawing;
        EXPECT_TRUE(Driver().Entities().empty());
    }
}

TEST_F(NetDevelopmentTest, ADamagedPartFileEndsTheCommandWithVersion300Again)
{
    for (const net_parts::NetPartFile& part : net_parts::NetPartFiles()) {
        // Searching backwards from position 0 can only match at the very start, so this picks the
        // names that begin with the word. Each such file is then written back with only the first
        // half of its bytes, so reading starts normally and breaks off inside.
        if (part.name.rfind("アンカー", 0) == 0)
            m_parts.Write(part.name, part_file_bytes::Bytes(part.bytes.begin(), part.bytes.begin() + (long)part.bytes.size() / 2));
    }
    ASSERT_TRUE(Run([](CDialogUser& user) { user.Click(IDOK); }));
    EXPECT_EQ(Driver().Command(), nullptr);
    EXPECT_TRUE(Driver().Entities().empty());
    // This has to stop the test on failure, because the next line reads the first entry.
    ASSERT_EQ(GetMessageBoxLog().size(), 1u);
    // Only the beginning of the message is compared, as long as the fixed text is; what follows it
    // is left open.
    EXPECT_EQ(GetMessageBoxLog()[0].text.Left((int)std::string(kCommandFailed).size()), kCommandFailed);
    // A read that breaks off must not leave another version in the document, where later reading
    // and writing would go by it.
    EXPECT_EQ(Document()->m_nArchiveVersion, kVersionOfBanner300);
}

TEST_F(NetDevelopmentTest, ALongListDragsAsItsExtent)
{
    ASSERT_TRUE(Run([](CDialogUser& user) { user.Click(IDOK); }));
    CRecordingSurface recording(SurfaceInfo{1000, 800, 96, 96, DT_RASDISPLAY});
    SetWindowSurface(View()->m_hWnd, &recording);
    // This move draws the list for the first time, so the move measured below has a former picture
    // to take away.
    Driver().Move(CDPoint(50, 50));
    {
        // With the limit at 10 the net's list counts as long. The guard puts the old limit back at
        // the end of the block, so other tests drag as before.
        const StaticGuard<int> longLists(CMyObList::ViewRectCount, 10);
        recording.Clear();
        Driver().Move(CDPoint(60, 60));
        // One rectangle for the place left and one for the new place. Together with the total of 2
        // below, this shows that not one entity was drawn by itself.
        EXPECT_EQ(recording.Count(PrimitiveKind::Rectangle), 2u);
        EXPECT_EQ(recording.Primitives().size(), 2u);
    }
    // The window holds only a pointer to the surface, so it is taken away before `recording` goes
    // out of scope.
    SetWindowSurface(View()->m_hWnd, nullptr);
}

// ---- The settings dialogs -----------------------------------------------------------------------------

TEST_F(NetDevelopmentTest, QuantitySettingsGoToTheSharedSettingsOnOkOnly)
{
    std::vector<std::string> shown;
    int pass = 0;
    // Set before the net dialog opens, because this dialog comes up from inside that one's script.
    // The same answer serves both openings.
    Driver().AnswerDialog(IDD_COM130_QUANTITY, [&](CDialogUser& user) {
        for (int id : {IDC_COM130Q_FOLD_LENGTH, IDC_COM130Q_GRIPS_MAIN, IDC_COM130Q_GRIPS_SUB, IDC_COM130Q_OVERLAP,
                       IDC_COM130Q_TOP_FOLD})
            shown.push_back(user.GetText(id).str());
        shown.push_back(std::to_string(user.GetCheck(IDC_COM130Q_FOLD_ON)));
        user.SetCheck(IDC_COM130Q_FOLD_ON, 1);
        user.Type(IDC_COM130Q_FOLD_LENGTH, "1.5");
        user.Type(IDC_COM130Q_GRIPS_MAIN, "3");
        user.Type(IDC_COM130Q_GRIPS_SUB, "2");
        user.Type(IDC_COM130Q_OVERLAP, "0.4");
        user.Type(IDC_COM130Q_TOP_FOLD, "0.25");
        // The first opening is cancelled and the second taken with OK. Both type the same values,
        // so what the second opening shows at first tells whether the cancel kept anything.
        user.Click(pass++ == 0 ? IDCANCEL : IDOK);
    });
    ASSERT_TRUE(Run([](CDialogUser& user) {
        user.Click(IDC_COM130_QUANTITY);
        user.Click(IDC_COM130_QUANTITY);
        user.Click(IDCANCEL);
    }));
    EXPECT_EQ(shown, (std::vector<std::string>{"1", "1", "1", "0.3", "0.2", "0", "1", "1", "1", "0.3", "0.2", "0"}))
        << "the cancel kept the settings";
    // The net dialog itself was closed with cancel, so these values went to the shared settings at
    // the OK of the inner dialog.
    const CRocknetSuuryouData& shared = CRocknetSuuryouData::m_shared;
    EXPECT_EQ(shared.m_foldOn, 1);
    EXPECT_DOUBLE_EQ(shared.m_foldLength, 1.5);
    EXPECT_EQ(shared.m_gripsMain, 3);
    EXPECT_EQ(shared.m_gripsSub, 2);
    EXPECT_DOUBLE_EQ(shared.m_overlap, 0.4);
    EXPECT_DOUBLE_EQ(shared.m_topFold, 0.25);
}

class NetPartsSettingsTest : public NetDevelopmentTest {
protected:
    void SetUp() override
    {
        // The base has to come first, since the document that takes the line types is set up
        // there.
        NetDevelopmentTest::SetUp();
        // The drawing's line types the combos list.
        for (int i = 0; i < 4; ++i)
            Document()->m_lineTypes.Add(new CLineType2("線種", i % 5, 1, 0, 0xFFFFFF, i));
    }
    // The accessory settings opened from the net dialog with the net type chosen by form and size; the
    // net dialog is closed after.
    void OpenSettings(int form, int size, Script script)
    {
        // The answer must be in place before the net dialog's script clicks the button that opens
        // the accessory settings. The form and size clicked there make the net type form * 3 +
        // size, so form 1 with size 1 is row 4 of the tables.
        Driver().AnswerDialog(IDD_COM130_PARTS, std::move(script));
        ASSERT_TRUE(Run([&](CDialogUser& user) {
            user.Click(form == 0 ? IDC_COM130_FORM : IDC_COM130_FORM_POCKET);
            user.Click(size == 0 ? IDC_COM130_SIZE : size == 1 ? IDC_COM130_SIZE_M : IDC_COM130_SIZE_H);
            user.Click(IDC_COM130_PARTS);
            user.Click(IDCANCEL);
        }));
    }
};

TEST_F(NetPartsSettingsTest, TheNetTypeIsNamedAndTheLastTabComesBack)
{
    const char* const names[kNetTypes] = {"覆式 500型（Ｌ型）",       "覆式 1000型（Ｍ型）",
                                          "覆式 1500型（Ｈ型）",       "ポケット式 500型（Ｌ型）",
                                          "ポケット式　1000型（Ｍ型）", "ポケット式 1500型（Ｈ型）"};
    for (int type = 0; type < kNetTypes; ++type) {
        std::string shown;
        int tab = -1;
        OpenSettings(type / 3, type % 3, [&](CDialogUser& user) {
            shown = user.GetText(IDC_COM130_NET_NAME).str();
            tab = (int)user.GetControl(IDC_COM130_PARTS_TAB)->SendMessage(TCM_GETCURSEL);
            user.Choose(IDC_COM130_PARTS_TAB, type % 2);
            user.Click(IDOK);
        });
        EXPECT_EQ(shown, names[type]);
        // Each round leaves tab type % 2 open and the next has to find it: type 2 finds tab 1,
        // left by type 1, and leaves tab 0 for type 3. The first opening has no former choice and
        // starts on tab 0.
        EXPECT_EQ(tab, type == 0 ? 0 : (type - 1) % 2) << type;
    }
}

TEST_F(NetPartsSettingsTest, TheRopePageEditsTheRowOfTheNetTypeAndCanGiveLineTypesToAll)
{
    const int t = 4;
    const int otherRow = CCom130Setting::c130_ltype[0][kRopeHanging];
    OpenSettings(1, 1, [&](CDialogUser& user) {
        CDialogUser page = user.Page(IDD_COM130_ROPE_PAGE);
        // The row holds an index into the specification texts, and the page has to show the text
        // of this net type's row.
        EXPECT_EQ(page.GetText(IDC_COM130_ROPE_SPEC_FIRST + kRopeMesh).str(),
                  CCom130Setting::net_kikaku[CCom130Setting::c130_kikakuId1[t][kRopeMesh]]);
        page.Choose(IDC_COM130_ROPE_SPEC_FIRST + kRopeVerticalMain, 3);
        page.Choose(IDC_COM130_LTYPE_FIRST + kRopeHanging, 2);
        user.Click(IDOK);
    });
    EXPECT_EQ(CCom130Setting::c130_kikakuId1[t][kRopeVerticalMain], 3);
    // The stored line type is one less than the position in the combo: item 2 is kept as 1, and
    // item 3 further down as 2.
    EXPECT_EQ(CCom130Setting::c130_ltype[t][kRopeHanging], 1);
    EXPECT_EQ(CCom130Setting::c130_ltype[0][kRopeHanging], otherRow) << "other net types keep theirs";
    EXPECT_NE(CCom130Setting::profstr_rp_id, m_profRopes.Saved()) << "OK writes the profile strings";

    OpenSettings(0, 0, [&](CDialogUser& user) {
        CDialogUser page = user.Page(IDD_COM130_ROPE_PAGE);
        page.Choose(IDC_COM130_LTYPE_FIRST + kRopeMesh, 3);
        // Copies the line type just chosen for the mesh to the other net types too, so the check
        // after it goes through all the rows.
        page.Click(IDC_COM130_LTYPE_ALL);
        user.Click(IDOK);
    });
    for (int type = 0; type < kNetTypes; ++type)
        EXPECT_EQ(CCom130Setting::c130_ltype[type][kRopeMesh], 2) << type;
}

TEST_F(NetPartsSettingsTest, ResetAsksAndCancelBringsBackTheProfileStrings)
{
    // A changed row written to the strings first.
    OpenSettings(0, 0, [](CDialogUser& user) {
        // Item 2 is chosen because it differs from the default 0; only then can the later steps
        // tell a reset row from a kept one.
        user.Page(IDD_COM130_ROPE_PAGE).Choose(IDC_COM130_ROPE_SPEC_FIRST + kRopeVerticalMain, 2);
        user.Click(IDOK);
    });
    // Taken after this OK, so it holds the changed row; it is the state that the cancel below has
    // to leave as it is.
    const CString written = CCom130Setting::profstr_rp_id;
    // Reset and cancel: the tables as the strings hold them, the strings untouched.
    SetMessageBoxScript({IDOK});
    ClearMessageBoxLog();
    int shownAfterReset = -1;
    OpenSettings(0, 0, [&](CDialogUser& user) {
        user.Click(IDC_COM130_RESET);
        // Read while the dialog is open, since the cancel that follows puts the tables back.
        shownAfterReset = (int)user.Page(IDD_COM130_ROPE_PAGE).GetControl(IDC_COM130_ROPE_SPEC_FIRST + kRopeVerticalMain)
                              ->SendMessage(CB_GETCURSEL);
        user.Click(IDCANCEL);
    });
    EXPECT_EQ(MessageTexts(), (std::vector<std::string>{kCom130ResetQuestion}));
    EXPECT_EQ(shownAfterReset, 0) << "the reset is shown at once";
    // The reset had already put 0 in the table, so the 2 can only have come back from the profile
    // strings.
    EXPECT_EQ(CCom130Setting::c130_kikakuId1[0][kRopeVerticalMain], 2);
    EXPECT_EQ(CCom130Setting::profstr_rp_id, written);
    // Reset answered with cancel changes nothing; reset and OK writes the defaults.
    SetMessageBoxScript({IDCANCEL, IDOK});
    // The two answers are used in turn: the first question is declined and the row stays at 2, the
    // second is accepted and the OK then writes the defaults to the strings.
    OpenSettings(0, 0, [](CDialogUser& user) {
        user.Click(IDC_COM130_RESET);
        EXPECT_EQ(CCom130Setting::c130_kikakuId1[0][kRopeVerticalMain], 2);
        user.Click(IDC_COM130_RESET);
        user.Click(IDOK);
    });
    EXPECT_EQ(CCom130Setting::c130_kikakuId1[0][kRopeVerticalMain], 0);
    EXPECT_NE(CCom130Setting::profstr_rp_id, written);
}

TEST_F(NetPartsSettingsTest, TheAccessoriesPageShowsChecksWithoutDirectionsAndWritesTheRow)
{
    const int t = 3;
    CCom130Setting::c130_buhinOn[t][kPartPost] = 0;
    // Brings the profile strings into line with the changed table, so that a read back from them
    // finds the post switched off as well.
    CCom130Setting::MakeProfString();
    std::vector<int> shown;
    OpenSettings(1, 0, [&](CDialogUser& user) {
        user.Choose(IDC_COM130_PARTS_TAB, 1);
        CDialogUser page = user.Page(IDD_COM131_PARTS_PAGE);
        CWnd* pageWnd = page.GetDialog();
        shown.push_back(pageWnd->IsWindowVisible());
        shown.push_back(page.GetControl(kNetPartRows[kPartPost].check)->IsWindowVisible());
        // The net accessories command uses this same page with radio buttons and directions. Here
        // several parts can be on at once, so checks stand in their place and the directions are
        // hidden.
        shown.push_back(page.GetControl(kNetPartRows[kPartPost].radio)->IsWindowVisible());
        shown.push_back(page.GetControl(kNetPartRows[kPartPost].direction)->IsWindowVisible());
        shown.push_back(page.GetControl(IDC_COM131_DIRECTION_LABEL)->IsWindowVisible());
        shown.push_back(page.GetCheck(kNetPartRows[kPartPost].check));
        shown.push_back(page.IsEnabled(kNetPartRows[kPartAnchor].spec));
        page.SetCheck(kNetPartRows[kPartPost].check, 1);
        page.Choose(kNetPartRows[kPartClipMain].spec, 2);
        page.Choose(kNetPartRows[kPartAnchor].size, 2);
        user.Click(IDOK);
    });
    // In the order asked: the page and its check are visible; the radio, the direction and its
    // label are not; the post is off as stored, and the anchor's specification can be chosen.
    EXPECT_EQ(shown, (std::vector<int>{1, 1, 0, 0, 0, 0, 1}));
    EXPECT_EQ(CCom130Setting::c130_buhinOn[t][kPartPost], 1);
    EXPECT_EQ(CCom130Setting::c130_kikakuId2[t][kPartClipMain], 2);
    EXPECT_EQ(CCom130Setting::c130_buhinSize[t][kPartAnchor], 2);
    EXPECT_EQ(CCom130Setting::c130_buhinSize[t - 1][kPartAnchor], 1) << "other rows stay";
}

} // namespace
