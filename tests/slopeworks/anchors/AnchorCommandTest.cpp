// The anchor management command run as the user runs it: the dialog answered through the dialog driver,
// the tables placed by clicks, and what reaches the document, the main window and the profile.
#include "core/document/ObjManage.h"
#include "core/entities/Text.h"
#include "slopeworks/anchors/Com120_Dlg_5.h"
#include "tests/slopeworks/anchors/AnchorDialogFixture.h"
#include "tests/support/UiScript.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

// Runs the whole command through Driver(). The dialog opens while the command is running, so each
// test hands its answers to UiScript before Start, and the clicks that place tables follow
// afterwards.
class AnchorCommandTest : public AnchorDialogFixture {
protected:
    // The title text among the entities, "" when none.
    static std::string TitleOf(const std::vector<CStroke*>& entities)
    {
        // Takes the first text that begins with アンカー. Column headings can begin the same way, so
        // this relies on the title standing before them among the entities.
        for (CStroke* entity : entities)
            if (auto* text = dynamic_cast<CText*>(entity)) {
                const std::string s = text->GetString().GetString();
                if (s.find("アンカー") == 0)
                    return s;
            }
        return "";
    }
    // The entities added since the first `before` ones.
    std::vector<CStroke*> Since(std::size_t before)
    {
        // Relies on new entities being appended at the end. The count has to be taken before the
        // click and must not exceed the present number.
        const std::vector<CStroke*> all = Driver().Entities();
        return std::vector<CStroke*>(all.begin() + (long)before, all.end());
    }
};

TEST_F(AnchorCommandTest, CloseEndsAtOnceAndKeepsTheEdits)
{
    const struct {
        const char* name;
        const char* kouzai;           // typed into 鋼材種別, or nothing
        std::vector<WPARAM> messages;
    } cases[] = {
        {"an edit", "PC鋼より線", {1}},
        {"no change", nullptr, {}},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.name);
        // The anchors and settings are static members, so an edit from the previous case would
        // otherwise still be there and spoil the "no change" case.
        ResetStatics();
        MainFrame()->m_log.Clear();
        UiScript ui;
        ui.Drive(IDD_COM120, [&](CDialogUser& user) {
            if (entry.kouzai != nullptr) {
                EXPECT_TRUE(user.Page(IDD_COM120_DLG_5).Type(IDC_ANC5_KOUZAI, entry.kouzai));
            }
            // Closing does not discard what was typed: the grid keeps the text and one message is
            // logged, but the settings are not written to the profile and no table is left to
            // place.
            user.Click(IDCANCEL);
        });
        ASSERT_TRUE(Driver().Start("CCom120"));
        EXPECT_EQ(Driver().Command(), nullptr);
        EXPECT_TRUE(Driver().Entities().empty());
        EXPECT_FALSE(SetteiWritten());
        EXPECT_EQ(AncDataMessages(), entry.messages);
        EXPECT_STREQ(CCom120::m_anchor.m_strKouzai.GetString(), entry.kouzai ? entry.kouzai : "");
    }
}

TEST_F(AnchorCommandTest, OkOnTheListTabPlacesOneTablePerTierByClicksInTierOrder)
{
    UseExampleAnchors();
    CCom120::dlgNo = kCom120PageList;
    int openings = 0;
    UiScript ui;
    ui.Drive(IDD_COM120, [&](CDialogUser& user) {
        EXPECT_EQ(DialogOf(user).m_nPage, kCom120PageList);
        // The dialog opens once more after the last table, so the script has to answer differently
        // the second time. Another OK would start a new round of placing.
        if (++openings == 1) {
            // With this box off the typed range counts, and tiers 2 to 4 give the three tables
            // expected below.
            user.SetCheck(IDC_COM120_ZENDAN, 0);
            EXPECT_TRUE(user.Type(IDC_COM120_ST_DAN, "2"));
            EXPECT_TRUE(user.Type(IDC_COM120_ED_DAN, "4"));
            user.Click(IDOK);
        } else {
            user.Click(IDCANCEL);
        }
    });
    ASSERT_TRUE(Driver().Start("CCom120"));
    ASSERT_NE(Driver().Command(), nullptr);
    EXPECT_TRUE(SetteiWritten());
    CString guide;
    Driver().Command()->GetGuideString(guide);
    EXPECT_STREQ(guide.GetString(), "アンカー工規格一覧表の配置位置を指示してください");
    std::set<int> groups;
    const char* titles[] = {"アンカー工規格一覧表 2段目", "アンカー工規格一覧表 3段目", "アンカー工規格一覧表 4段目"};
    for (int i = 0; i < 3; i++) {
        SCOPED_TRACE(i);
        // Entities, undo steps and the largest group are read anew in each round, because every
        // placed table raises them.
        const std::size_t before = Driver().Entities().size();
        const int undo = Driver().UndoSteps();
        const int largest = Manage().GetMaxGroupID();
        Driver().Move(CDPoint(20.0 + 150 * i, 250));
        Driver().Click(CDPoint(20.0 + 150 * i, 250));
        const std::vector<CStroke*> placed = Since(before);
        ASSERT_FALSE(placed.empty());
        // Only the beginning is compared, since the method and the standard may follow the tier in
        // the title.
        EXPECT_EQ(TitleOf(placed).rfind(titles[i], 0), 0u) << TitleOf(placed);
        // All entities of one table share a single new group, numbered one above the largest in
        // the document, so the table can be handled as a unit.
        for (CStroke* entity : placed)
            EXPECT_EQ(entity->GetGroupID(), largest + 1);
        groups.insert(largest + 1);
        // One undo step takes back a whole table, however many entities it has.
        EXPECT_EQ(Driver().UndoSteps(), undo + 1);
    }
    EXPECT_EQ(groups.size(), 3u);
    // After the last table the dialog opened again on the list tab and was closed.
    EXPECT_EQ(openings, 2);
    EXPECT_EQ(Driver().Command(), nullptr);
    EXPECT_EQ(CCom120::dlgNo, kCom120PageList);
    // The range stays in static members after the dialog has closed.
    EXPECT_EQ(CCom120_Dlg::m_stDan, 2);
    EXPECT_EQ(CCom120_Dlg::m_edDan, 4);
}

TEST_F(AnchorCommandTest, OkOnTheTypeTabPlacesOneTable)
{
    UseExampleAnchors();
    CCom120::dlgNo = kCom120PageType;
    int openings = 0;
    UiScript ui;
    // OK the first time and cancel the second, since the dialog returns after the single table is
    // placed.
    ui.Drive(IDD_COM120, [&](CDialogUser& user) { user.Click(++openings == 1 ? IDOK : IDCANCEL); });
    ASSERT_TRUE(Driver().Start("CCom120"));
    ASSERT_NE(Driver().Command(), nullptr);
    CString guide;
    Driver().Command()->GetGuideString(guide);
    EXPECT_STREQ(guide.GetString(), "アンカータイプ別集計表の配置位置を指示してください");
    Driver().Click(CDPoint(30, 200));
    // The type table has no tier and no suffix, so the title is compared in full.
    EXPECT_EQ(TitleOf(Driver().Entities()), "アンカータイプ別集計表");
    EXPECT_EQ(openings, 2);
    EXPECT_EQ(Driver().Command(), nullptr);
}

TEST_F(AnchorCommandTest, OkOnTheCommonOrLayoutTabEndsTheCommandAndTheNextRunOpensThere)
{
    for (int page : {kCom120PageCommon, kCom120PageLayout}) {
        SCOPED_TRACE(page);
        ResetStatics();
        UseExampleAnchors();
        // The first pass places the type table; the second ends on the tab by OK (Enter: the button is
        // hidden there).
        CCom120::dlgNo = kCom120PageType;
        // The first opening answers OK on the type tab, and only the second one changes to the tab
        // under test. This covers a tab change in the middle of a running command, not just a
        // dialog that starts on that tab.
        int openings = 0;
        UiScript ui;
        ui.Drive(IDD_COM120, [&](CDialogUser& user) {
            if (++openings == 1) {
                user.Click(IDOK);
                return;
            }
            DialogOf(user).ChangeTab(page);
            EXPECT_FALSE(user.GetControl(IDOK)->IsWindowVisible());
            // The hidden button cannot be clicked by a user, but Enter still triggers it as the
            // default button.
            user.PressDefaultButton();
        });
        ASSERT_TRUE(Driver().Start("CCom120"));
        Driver().Click(CDPoint(30, 200));
        EXPECT_EQ(openings, 2);
        EXPECT_EQ(Driver().Command(), nullptr);
        EXPECT_EQ(CCom120::dlgNo, page);
        // In the first pass too, and the next run opens on the tab of the last OK.
        int shown = -1;
        // shown starts at -1, so a run that never opens the dialog fails the check. OK on this tab
        // has no table to place, so the command is over without a click.
        ui.Drive(IDD_COM120, [&](CDialogUser& user) {
            shown = DialogOf(user).m_nPage;
            user.PressDefaultButton();
        });
        ASSERT_TRUE(Driver().Start("CCom120"));
        EXPECT_EQ(shown, page);
        EXPECT_EQ(Driver().Command(), nullptr);
    }
}

TEST_F(AnchorCommandTest, ATierWithoutAnchorsStillTakesAClick)
{
    UseExampleAnchors();
    // Tier 2 keeps its anchors in the grid, but none of them is installed, so its table has no
    // entities.
    for (int i = 0; i < CCom120::m_anchor.GetSize(); i++)
        if (CCom120::m_anchor.GetAnc(i)->m_dan == 2)
            CCom120::m_anchor.GetAnc(i)->m_kind = ANC_KIND_NONE;
    CCom120::m_anchor.CalcHokan();
    CCom120::dlgNo = kCom120PageList;
    int openings = 0;
    UiScript ui;
    ui.Drive(IDD_COM120, [&](CDialogUser& user) {
        if (++openings > 1) {
            user.Click(IDCANCEL);
            return;
        }
        user.SetCheck(IDC_COM120_ZENDAN, 0);
        user.Type(IDC_COM120_ST_DAN, "1");
        user.Type(IDC_COM120_ED_DAN, "2");
        user.Click(IDOK);
    });
    ASSERT_TRUE(Driver().Start("CCom120"));
    Driver().Click(CDPoint(20, 250));
    const std::size_t afterFirst = Driver().Entities().size();
    EXPECT_GT(afterFirst, 0u);
    ASSERT_NE(Driver().Command(), nullptr);
    // The empty table uses up its click without adding anything, and the dialog then opens again
    // as after any last table. Clicks and tiers stay in step this way.
    Driver().Click(CDPoint(200, 250));
    EXPECT_EQ(Driver().Entities().size(), afterFirst);
    EXPECT_EQ(openings, 2);
}

TEST_F(AnchorCommandTest, EndingTheCommandWhileATableHangsLeavesTheDocumentAlone)
{
    UseExampleAnchors();
    CCom120::dlgNo = kCom120PageList;
    UiScript ui;
    // OK is the only answer needed, because the command is cancelled before the last table is
    // placed and the dialog does not return.
    ui.Drive(IDD_COM120, [&](CDialogUser& user) { user.Click(IDOK); });
    ASSERT_TRUE(Driver().Start("CCom120"));
    Driver().Move(CDPoint(50, 50));
    Driver().Click(CDPoint(50, 50));
    // Counted after the first table was placed and before the next one is moved, so the check at
    // the end covers both: the placed table stays, and the hanging one leaves nothing behind.
    const std::size_t placed = Driver().Entities().size();
    Driver().Move(CDPoint(80, 80));
    Driver().Cancel();
    EXPECT_EQ(Driver().Command(), nullptr);
    EXPECT_EQ(Driver().Entities().size(), placed);
}

TEST_F(AnchorCommandTest, ABrokenOffPlacingDropsTheTable)
{
    UseExampleAnchors();
    CCom120::dlgNo = kCom120PageType;
    UiScript ui;
    ui.Drive(IDD_COM120, [&](CDialogUser& user) { user.Click(IDOK); });
    ASSERT_TRUE(Driver().Start("CCom120"));
    // The finish without a click: nothing is placed.
    Driver().Finish();
    // The table existed only as something waiting to be placed, so finishing without a click must
    // not put any of it into the document.
    EXPECT_TRUE(Driver().Entities().empty());
    // The script answers OK at each opening, so the command may still be waiting here. Cancel ends
    // it before the fixture is torn down.
    Driver().Cancel();
}

} // namespace
