// The anchor dialog's common settings and layout pages driven as the user drives them: fields in and out
// of the grid and what they tell the interpolation; clicks that place and mark anchors, the counts,
// the right-click deletions, the survey line row and the two grids scrolled together.
#include "platform/grid/SpreadSheetControl.h"
#include "platform/window/Menu.h"
#include "slopeworks/anchors/AncDlgParts.h"
#include "slopeworks/anchors/Com120_Dlg_4.h"
#include "slopeworks/anchors/Com120_Dlg_5.h"
#include "slopeworks/shared/NoValue.h"
#include "tests/slopeworks/anchors/AnchorDialogFixture.h"
#include "tests/support/UiScript.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

namespace {

// Opens the modal anchor dialog at one of two pages, types and clicks as a user would, and
// compares the outcome with the grid the dialog works on. A test first fills CCom120's static
// anchor data; RunPage then registers the script and blocks in DoModal until the dialog closes.
// During the script Working gives the dialog's grid; afterwards the static data and the recorded
// host messages remain to be checked. Layout tests write grids as short pictures, which MakeGrid
// turns into anchors and KindPicture reads back. Because the data is static, the table-driven
// tests reset it before each row.
class AnchorPagesTest : public AnchorDialogFixture {
protected:
    // Runs the dialog on the process-wide data at page, the script acting on that page, then closes it.
    void RunPage(int page, std::function<void(CDialogUser& dialog, CDialogUser& pageUser)> script)
    {
        // The script has to be registered before DoModal, which does not return until the dialog
        // has closed.
        m_ui.Drive(IDD_COM120, [&](CDialogUser& user) {
            CDialogUser pageUser = user.Page(page == kCom120PageCommon ? IDD_COM120_DLG_5 : IDD_COM120_DLG_4);
            script(user, pageUser);
            // A script may have closed the dialog itself; if not, Cancel is clicked here, since an
            // open dialog would keep DoModal from returning.
            if (user.IsOpen())
                user.Click(IDCANCEL);
        });
        CCom120_Dlg dialog(nullptr);
        dialog.SetAncData(&CCom120::m_anchor, &CCom120::m_ancType, &CCom120::m_ancSettei, page);
        dialog.DoModal();
    }
    // Usable only while the dialog is open: RunPage's dialog is a local object, so a script must
    // not hand this reference on to code that runs after it.
    static CAncArray& Working(CDialogUser& user) { return *DialogOf(user).m_pAnc; }
    UiScript m_ui;
};

// ---- 共通設定 ----------------------------------------------------------------------------------------

TEST_F(AnchorPagesTest, CommonFieldsShowTheGridAndLeaveUnsetValuesEmpty)
{
    CCom120::m_anchor.m_dYotyou = 1.2;
    CCom120::m_anchor.m_strKouhou = "ZLアンカー工法";
    RunPage(kCom120PageCommon, [&](CDialogUser& dialog, CDialogUser& page) {
        auto& common = static_cast<CCom120_Dlg_5&>(*page.GetDialog());
        EXPECT_STREQ(common.m_editKouhou.GetText().GetString(), "ZLアンカー工法");
        EXPECT_EQ(common.m_editYotyou.GetDoubleValue(), 1.2);
        EXPECT_STREQ(common.m_editKajyuu.GetText().GetString(), "");
        EXPECT_STREQ(common.m_editKakudo.GetText().GetString(), "");
        // The test never sets this limit: it has a default of 30, unlike the load and the angle,
        // which start without a value and show as empty text.
        EXPECT_EQ(common.m_editFreeMax.GetDoubleValue(), 30.0);
        // Leaving the page stores the untouched fields as they were: empty ones stay unset.
        EXPECT_TRUE(dialog.Choose(IDC_COM120_TAB, kCom120PageLayout));
        EXPECT_EQ(Working(dialog).m_dKajyuu, ANC_NODATA);
        EXPECT_EQ(Working(dialog).m_nKakudo, ANC_NODATA_INT);
        EXPECT_EQ(Working(dialog).m_nSakukoukei, ANC_NODATA_INT);
        EXPECT_EQ(Working(dialog).m_dYotyou, 1.2);
    });
    // Nothing changed: nothing reached the host.
    EXPECT_TRUE(AncDataMessages().empty());
}

TEST_F(AnchorPagesTest, ALimitOrCommonLengthThatChangesOutdatesTheInterpolation)
{
    // A 0 means the edit outdated the interpolation, a 1 that it stayed current. The same field
    // appears with both results: 25 as the upper free length outdates it while 30 does not, and
    // 1.5 as the common length does while 1.2 does not, because retyping the value already held is
    // no change. Steel type and load are expected to leave the interpolation alone even when they
    // change.
    const struct {
        int field;
        const char* text;
        int hokanDone;
    } cases[] = {
        {IDC_ANC5_FREE_MARUME, "0.2", 0}, {IDC_ANC5_FREE_MAX, "25", 0}, {IDC_ANC5_FREE_MIN, "3", 0},
        {IDC_ANC5_FREE_MAX, "30", 1},     {IDC_ANC5_KOUZAI, "SEEL", 1}, {IDC_ANC5_KAJYUU, "250", 1},
        {IDC_ANC5_YOTYOU, "1.5", 0},      {IDC_ANC5_YOTYOU, "1.2", 1},  {IDC_ANC5_ANCTAI, "4", 0},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(std::to_string(entry.field) + " " + entry.text);
        ResetStatics();
        UseExampleAnchors();
        RunPage(kCom120PageCommon, [&](CDialogUser& dialog, CDialogUser& page) {
            EXPECT_TRUE(page.Type(entry.field, entry.text));
            EXPECT_EQ(Working(dialog).m_bHokanDone, entry.hokanDone);
        });
    }
}

TEST_F(AnchorPagesTest, ACommonLengthReachesEveryPlacedAnchorAtOnce)
{
    UseExampleAnchors();
    RunPage(kCom120PageCommon, [&](CDialogUser& dialog, CDialogUser& page) {
        EXPECT_TRUE(page.Type(IDC_ANC5_YOTYOU, "1.5"));
        CAncArray& grid = Working(dialog);
        // GetAnc goes by position in the grid's list, whereas FindAnc goes by tier and column.
        for (int i = 0; i < grid.GetSize(); i++) {
            const CAnchor* anchor = grid.GetAnc(i);
            EXPECT_EQ(anchor->m_dYotyou, 1.5);
            // The tendon length is a stored sum, so it has to be worked out again when the common
            // length changes; the tolerance allows for rounding in that sum.
            EXPECT_NEAR(anchor->m_dTendon, anchor->m_dAncLen + 1.5, 1e-9);
        }
    });
    // RunPage closed the dialog with Cancel, yet the new length is in the static data: an edit on
    // this page reaches the host without OK, announced by a single message carrying 1.
    EXPECT_EQ(CCom120::m_anchor.m_dYotyou, 1.5);
    EXPECT_EQ(AncDataMessages(), std::vector<WPARAM>({1}));
}

// ---- 配置設定 ----------------------------------------------------------------------------------------

// The kinds of a grid by tier and column, and their one-letter names: I input, H interpolated, E edited,
// - none; a picture lists the tiers from the top.
std::string KindPicture(const CAncArray& grid)
{
    // Indexed directly by m_kind, so the order must match the ANC_KIND values 0 to 3. A new kind
    // needs a letter here and in MakeGrid's map.
    const char names[] = {'I', 'H', 'E', '-'};
    std::string picture;
    // Tier 1 is the lowest, so counting down writes the top tier first: "H-/HI" is tier 2 with an
    // interpolated anchor and an empty place, then tier 1 with an interpolated and an input
    // anchor.
    for (int dan = grid.m_nDan; dan >= 1; dan--) {
        for (int retu = 1; retu <= grid.m_nRetu; retu++) {
            // A place without an anchor object gives '?', which keeps it apart from an anchor
            // whose kind is none.
            const CAnchor* anchor = grid.FindAnc(dan, retu);
            picture += anchor ? names[anchor->m_kind] : '?';
        }
        if (dan > 1)
            picture += '/';
    }
    return picture;
}

// A grid drawn by such a picture (material set, interpolation current).
void MakeGrid(CAncArray& grid, const std::string& picture)
{
    const std::map<char, int> kinds = {{'I', ANC_KIND_INPUT}, {'H', ANC_KIND_HOKAN}, {'E', ANC_KIND_EDIT}, {'-', ANC_KIND_NONE}};
    int tiers = 1;
    for (char c : picture)
        tiers += c == '/';
    // The width is the text before the first slash, or the whole picture for a single tier, so the
    // tiers must be written equally long. "-E/HI/I-" has two slashes, the first at index 2, which
    // gives 3 tiers of 2 columns.
    const int columns = (int)picture.find('/') == -1 ? (int)picture.size() : (int)picture.find('/');
    grid.RemoveAllAnc();
    grid.Init();
    grid.m_dYotyou = 1.2;
    grid.m_dAncTai = 3.0;
    grid.Resize(tiers, columns);
    int dan = tiers, retu = 1;
    for (char c : picture) {
        if (c == '/') {
            dan--;
            retu = 1;
            continue;
        }
        CAnchor* anchor = grid.FindAnc(dan, retu++);
        // at() throws for a letter that is not in the map, so a mistyped picture fails the test
        // instead of building a wrong grid.
        anchor->m_kind = kinds.at(c);
        // The page leaves an edited anchor without soil lengths out of its count, so each one gets
        // a length here to be counted like the others.
        if (anchor->m_kind == ANC_KIND_EDIT)
            anchor->m_dSoil[SOIL_NANGAN] = 3.0;
    }
    // Starts as current, so that a 0 read later in a script shows that the page outdated it.
    grid.m_bHokanDone = 1;
}

TEST_F(AnchorPagesTest, TheLayoutShowsTierOneAtTheBottomAndTheKindInTheBackground)
{
    MakeGrid(CCom120::m_anchor, "-E/HI/I-");
    RunPage(kCom120PageLayout, [&](CDialogUser&, CDialogUser& page) {
        auto* grid = SpreadSheetControlOf(page.GetControl(IDC_ANC4_GRID)->m_hWnd);
        ASSERT_NE(grid, nullptr);
        EXPECT_STREQ(grid->CellText(0, 0).GetString(), "段＼列");
        // Cells are addressed by column, then row, with row 0 and column 0 as headings. Row 1 is
        // the top tier, so with three tiers its heading reads 3 and that of row 3 reads 1.
        EXPECT_STREQ(grid->CellText(0, 1).GetString(), "3");
        EXPECT_STREQ(grid->CellText(0, 3).GetString(), "1");
        EXPECT_STREQ(grid->CellText(1, 3).GetString(), "1");     // tier 1, column 1: input
        EXPECT_EQ(grid->CellBackColor(1, 3), kAncColorInput);
        EXPECT_EQ(grid->CellBackColor(2, 1), kAncColorEdit);
        // Tier 3, column 1 is the '-' that opens the picture: an anchor of kind none shows 0.
        EXPECT_STREQ(grid->CellText(1, 1).GetString(), "0");
        EXPECT_STREQ(page.GetText(IDC_ANC4_COUNT).GetString(), "アンカー設置本数： 4 (本)");
    });
}

TEST_F(AnchorPagesTest, ClicksPlaceAndMarkAnchorsByTheMode)
{
    // Modes are 0 place, 1 input, 2 edit. A cell click toggles: placing empties a filled cell, and
    // marking a marked one turns it back to H. A heading click covers its row or column, the
    // corner the whole grid; it completes the set first and undoes it only when already complete,
    // so column 2 of "H-/HI" fills its gap and keeps the I, while the full one in "HE/HI" is
    // emptied. Marking skips empty cells. H to E keeps the interpolation current, but losing an
    // input anchor or returning E to H outdates it.
    const struct {
        const char* name;
        const char* before;
        int mode;              // radio 1285 + mode
        long col, row;         // the layout grid's cell (0: a heading)
        const char* after;
        int hokanDone;
    } cases[] = {
        {"place on an empty cell", "--/HI", 0, 1, 1, "H-/HI", 0},
        {"place on an input anchor", "--/HI", 0, 2, 2, "--/H-", 0},
        {"input on an interpolated one", "H-/HI", 1, 1, 1, "I-/HI", 0},
        {"input on an input one", "H-/HI", 1, 2, 2, "H-/HH", 0},
        {"input on an empty cell", "H-/HI", 1, 2, 1, "H-/HI", 1},
        {"edit on an interpolated one", "H-/HI", 2, 1, 1, "E-/HI", 1},
        {"edit on an input one", "H-/HI", 2, 2, 2, "H-/HE", 0},
        {"place on a full column", "HE/HI", 0, 2, 0, "H-/H-", 0},
        {"place on a column with a gap", "H-/HI", 0, 2, 0, "HH/HI", 0},
        {"input on a row", "HE/HI", 1, 0, 2, "HE/II", 0},
        {"input on a marked row", "HE/II", 1, 0, 2, "HE/HH", 0},
        {"place on the corner", "H-/HI", 0, 0, 0, "HH/HI", 0},
        {"edit on the corner", "HE/EE", 2, 0, 0, "EE/EE", 1},
        {"edit on a marked corner", "EE/EE", 2, 0, 0, "HH/HH", 0},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.name);
        ResetStatics();
        MakeGrid(CCom120::m_anchor, entry.before);
        RunPage(kCom120PageLayout, [&](CDialogUser& dialog, CDialogUser& page) {
            // Relies on the three mode buttons having consecutive ids in the order place, input,
            // edit.
            page.Click(IDC_ANC4_MODE_SETTI + entry.mode);
            EXPECT_TRUE(page.ClickCell(IDC_ANC4_GRID, entry.col, entry.row));
            EXPECT_EQ(KindPicture(Working(dialog)), entry.after);
            EXPECT_EQ(Working(dialog).m_bHokanDone, entry.hokanDone);
        });
    }
}

TEST_F(AnchorPagesTest, TheCountLeavesOutBlankEditedAnchors)
{
    MakeGrid(CCom120::m_anchor, "EE/HI");
    // Tier 2, column 2 loses its only soil length, so three of the four anchors count.
    CCom120::m_anchor.FindAnc(2, 2)->m_dSoil[SOIL_NANGAN] = ANC_NODATA;
    RunPage(kCom120PageLayout, [&](CDialogUser&, CDialogUser& page) {
        EXPECT_STREQ(page.GetText(IDC_ANC4_COUNT).GetString(), "アンカー設置本数： 3 (本)");
        // Row 2 is tier 1, so this hits the H of "HI". No mode is chosen first: the result depends
        // on the mode in which the page opens.
        page.ClickCell(IDC_ANC4_GRID, 1, 2);
        EXPECT_STREQ(page.GetText(IDC_ANC4_COUNT).GetString(), "アンカー設置本数： 2 (本)");
    });
}

TEST_F(AnchorPagesTest, TheRightClickMenuDeletesToTheLeftOrRightOfTheCell)
{
    // The clicked cell goes too: deleting left from column 2 of the top tier gives "--H", deleting
    // right from column 2 of the lower one gives "H--". The other tier stays whole. On a heading
    // no menu may open.
    const struct {
        const char* name;
        long col, row;
        UINT item;
        const char* after;
        bool menu;
    } cases[] = {
        {"left of column 2", 2, 1, ID_ANC4_DELETE_LEFT, "--H/HHH", true},
        {"right of column 2", 2, 2, ID_ANC4_DELETE_RIGHT, "HHH/H--", true},
        {"a row heading", 0, 1, ID_ANC4_DELETE_LEFT, "HHH/HHH", false},
        {"a column heading", 1, 0, ID_ANC4_DELETE_RIGHT, "HHH/HHH", false},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.name);
        ResetStatics();
        MakeGrid(CCom120::m_anchor, "HHH/HHH");
        ClearTrackPopupMenuScript();
        // The log grows across rows, so each row compares with the size it found.
        const std::size_t menus = GetPopupMenuLog().size();
        RunPage(kCom120PageLayout, [&](CDialogUser& dialog, CDialogUser& page) {
            // The answer must be waiting before the right click, which opens the menu and acts on
            // the choice within the call. On a heading it stays unused and is cleared after the
            // run.
            PushTrackPopupMenuAnswer(entry.item);
            EXPECT_TRUE(page.RightClickCell(IDC_ANC4_GRID, entry.col, entry.row));
            EXPECT_EQ(KindPicture(Working(dialog)), entry.after);
            auto& layout = static_cast<CCom120_Dlg_4&>(*page.GetDialog());
            EXPECT_EQ(layout.m_nRClickRow, -1);
        });
        EXPECT_EQ(GetPopupMenuLog().size(), menus + (entry.menu ? 1 : 0));
        ClearTrackPopupMenuScript();
    }
}

TEST_F(AnchorPagesTest, SurveyLinesAreTypedCutPastedAndDeleted)
{
    MakeGrid(CCom120::m_anchor, "HHH/HHH");
    RunPage(kCom120PageLayout, [&](CDialogUser& dialog, CDialogUser& page) {
        CAncArray& grid = Working(dialog);
        EXPECT_TRUE(page.TypeCell(IDC_ANC4_SOKUSEN, 1, 1, "No.1"));
        EXPECT_STREQ(grid.GetSokusen(1).GetString(), "No.1");
        // Copy column 1, paste into column 3.
        page.SelectCells(IDC_ANC4_SOKUSEN, 1, 1, 1, 1);
        PushTrackPopupMenuAnswer(ID_ANC_GRID_COPY);
        page.RightClickCell(IDC_ANC4_SOKUSEN, 1, 1);
        page.SelectCells(IDC_ANC4_SOKUSEN, 3, 1, 3, 1);
        PushTrackPopupMenuAnswer(ID_ANC_GRID_PASTE);
        page.RightClickCell(IDC_ANC4_SOKUSEN, 3, 1);
        EXPECT_STREQ(grid.GetSokusen(3).GetString(), "No.1");
        // The text is held by the anchors as well; checking tier 2 shows that a pasted line
        // reaches beyond the bottom tier.
        EXPECT_STREQ(grid.FindAnc(2, 3)->m_strSokusen.GetString(), "No.1");
        // Delete over columns 1 to 3 empties them all.
        page.SelectCells(IDC_ANC4_SOKUSEN, 1, 1, 3, 1);
        page.PressCellKey(IDC_ANC4_SOKUSEN, VK_DELETE);
        for (int retu = 1; retu <= 3; retu++)
            EXPECT_STREQ(grid.GetSokusen(retu).GetString(), "");
    });
    ClearTrackPopupMenuScript();
}

TEST_F(AnchorPagesTest, TheTwoGridsScrollTogether)
{
    // Six columns leave room to scroll as far as column 5.
    MakeGrid(CCom120::m_anchor, "HHHHHH/HHHHHH");
    RunPage(kCom120PageLayout, [&](CDialogUser&, CDialogUser& page) {
        auto& layout = static_cast<CCom120_Dlg_4&>(*page.GetDialog());
        EXPECT_TRUE(page.ScrollCells(IDC_ANC4_GRID, 3, 1));
        EXPECT_EQ(layout.m_gridSokusen.GetLeftCol(), 3);
        // Going on to another column in the opposite direction shows that the layout grid follows
        // by itself, not that it still stands at 3.
        EXPECT_TRUE(page.ScrollCells(IDC_ANC4_SOKUSEN, 5, 1));
        EXPECT_EQ(layout.m_grid.GetLeftCol(), 5);
    });
}

TEST_F(AnchorPagesTest, TheCountsResizeTheGridOnlyWithinTheirRanges)
{
    MakeGrid(CCom120::m_anchor, "HH/HI");
    RunPage(kCom120PageLayout, [&](CDialogUser& dialog, CDialogUser& page) {
        CAncArray& grid = Working(dialog);
        // A count out of range is refused by the field, so neither the grid nor its interpolation
        // flag may be touched.
        EXPECT_FALSE(page.Type(IDC_ANC4_DAN, "21"));
        EXPECT_EQ(grid.m_nDan, 2);
        EXPECT_EQ(grid.m_bHokanDone, 1);
        EXPECT_TRUE(page.Type(IDC_ANC4_DAN, "4"));
        EXPECT_TRUE(page.Type(IDC_ANC4_RETU, "3"));
        // The old "HH/HI" stays at the bottom left; the two new tiers go on top, the new column to
        // the right, and the new places are filled with interpolated anchors.
        EXPECT_EQ(KindPicture(grid), "HHH/HHH/HHH/HIH");
        EXPECT_EQ(grid.m_bHokanDone, 0);
        auto* control = SpreadSheetControlOf(page.GetControl(IDC_ANC4_GRID)->m_hWnd);
        // The control's counts leave out the heading row and column.
        EXPECT_EQ(control->RowCount(), 4);
        EXPECT_EQ(control->ColCount(), 3);
    });
}

} // namespace
