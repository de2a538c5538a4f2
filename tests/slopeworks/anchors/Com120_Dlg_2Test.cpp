// The spec list page through a user's hand: the rows as the grid shows them, the kind and value
// changes and what they do to the interpolation's state, the Delete key on locked and unlocked cells,
// hole numbers, the batch thickness, survey lines into remarks, each refusal of the interpolation and a
// successful one, and the details dialog scrolled as the list was.
#include "slopeworks/anchors/Com120_Dlg_2.h"

#include "slopeworks/anchors/AncDlgParts.h"
#include "slopeworks/anchors/Com120_HokanDlg.h"
#include "slopeworks/anchors/Com120_InputHanDlg.h"
#include "slopeworks/anchors/Com120_InputKou.h"
#include "tests/slopeworks/anchors/AnchorPageFixture.h"

#include <functional>

namespace {

using namespace anchor_samples;

// Stands for "not entered" in the tables below. It is also compared exactly with EXPECT_EQ, since
// an unset field holds this very value and no computed one.
constexpr double u = ANC_NODATA;
constexpr int kGrid = IDC_COM120_2_GRID;

// Two tiers of three columns: tier 1 input (0.5; 6.0, 1.5), interpolated, input (0.8; 7.5, 2.7);
// tier 2 edited (0.4; 5.0), none, a blank edit.
class ListPageTest : public AnchorPageFixture<CCom120_Dlg_2> {
protected:
    // Fills the model but leaves the page closed: each test calls Open itself, so it can still
    // change anchors first.
    void SetUp() override
    {
        AnchorPageFixture::SetUp();
        MakeGrid(m_anc, 2, 3);
        // The input anchors of tier 1 come out with free lengths of 5.0 and 8.0, both whole steps
        // of 0.5 and between 1.0 and 20.0, so the interpolation accepts this grid until a test
        // spoils it.
        m_anc.m_dFreeMarume = 0.5;
        m_anc.m_dFreeMax = 20.0;
        m_anc.m_dFreeMin = 1.0;
        Set(1, 1, ANC_KIND_INPUT, 0.5, {6.0, 1.5, u, u, u});
        Set(1, 2, ANC_KIND_HOKAN, u, {u, u, u, u, u});
        Set(1, 3, ANC_KIND_INPUT, 0.8, {7.5, 2.7, u, u, u});
        Set(2, 1, ANC_KIND_EDIT, 0.4, {5.0, u, u, u, u});
        Set(2, 2, ANC_KIND_NONE, u, {u, u, u, u, u});
        Set(2, 3, ANC_KIND_EDIT, 0.3, {u, u, u, u, u});
        // Set writes raw inputs, so the lengths have to be derived afterwards for each anchor.
        for (int i = 0; i < m_anc.GetSize(); ++i)
            m_anc.CalcAncLength(i);
        // Column 2 gets no survey line, which gives the tests a column whose name stays empty.
        m_anc.SetSokusen(1, "No.1");
        m_anc.SetSokusen(3, "No.3");
    }
    // Writes the fields directly and derives nothing. The anchor must exist, and soils must hold
    // SOIL_COUNT values, as neither is checked here.
    void Set(int dan, int retu, int kind, double han, std::vector<double> soils)
    {
        CAnchor* anchor = m_anc.FindAnc(dan, retu);
        anchor->m_kind = kind;
        anchor->m_dHan = han;
        for (int i = 0; i < SOIL_COUNT; ++i)
            anchor->m_dSoil[i] = soils[i];
    }
    // The row of an anchor in the list.
    long RowOf(int dan, int retu) const
    {
        // Searches in the model's present order, which the sort buttons change, so a row number
        // has to be asked for again after a sort. Grid rows count from 1, hence the + 1.
        for (int i = 0; i < m_anc.GetSize(); ++i)
            if (m_anc.GetAnc(i)->m_dan == dan && m_anc.GetAnc(i)->m_retu == retu)
                return i + 1;
        // No anchor row has number 0, so this marks an anchor that was not found.
        return 0;
    }
};

TEST_F(ListPageTest, RowsShowKindsLengthsColoursAndLocks)
{
    Open(IDD_COM120_2);
    CSpreadSheetControl& grid = Control(kGrid);
    ASSERT_EQ(grid.RowCount(), 6);
    EXPECT_EQ(std::string((LPCTSTR)grid.CellText(kListSoil, -999)), "砂質土・\n粘性土");
    // Worked for 1-1: drilled 6.0 + 1.5 = 7.5 (column 12), with the thickness 0.5 gives 8.0
    // (column 8), less the 3.0 of column 10 leaves 5.0 (column 9), and 8.0 + 1.2 = 9.2 (column 6).
    // The interpolated 1-2 has no result yet, so just the 1.2 and the 3.0 appear.
    const struct {
        int dan, retu;
        std::vector<std::string> cells;   // columns 1-12
        // A COLORREF keeps red in its low byte, so 0x0000FF is red, for input, and 0xFF0000 is
        // blue, for edited anchors.
        COLORREF fore, back1, back11;
        // Column 5 is the hole number, locked for an anchor of kind none; column 11 is the
        // thickness, locked for an interpolated one as well, because there the interpolation
        // supplies it.
        bool lock5, lock11;
    } rows[] = {
        {1, 1, {"1", "1", "No.1", "入力", "", "9.2", "1.2", "8.0", "5.0", "3.0", "0.5", "7.5"}, 0x0000FF, kAncLightYellow,
         kAncWhite, false, false},
        {1, 2, {"1", "2", "", "補間", "", "", "1.2", "", "", "3.0", "", ""}, 0, kAncLightYellow, kAncLightYellow, false, true},
        {2, 1, {"2", "1", "No.1", "編集", "", "6.6", "1.2", "5.4", "2.4", "3.0", "0.4", "5.0"}, 0xFF0000, kAncLightYellow,
         kAncWhite, false, false},
        {2, 2, {"2", "2", "", "－", "", "", "", "", "", "", "", ""}, 0, kAncGrey, kAncGrey, true, true},
        // A blank edit: dashes for the lengths, its thickness.
        {2, 3, {"2", "3", "No.3", "編集", "", "－", "－", "－", "－", "－", "0.3", "－"}, 0xFF0000, kAncLightYellow,
         kAncWhite, false, false},
    };
    for (const auto& r : rows) {
        const long row = RowOf(r.dan, r.retu);
        SCOPED_TRACE(std::to_string(r.dan) + "-" + std::to_string(r.retu));
        for (long col = 1; col <= 12; ++col)
            EXPECT_EQ(Cell(kGrid, col, row), r.cells[col - 1]) << "column " << col;
        EXPECT_EQ(grid.CellForeColor(6, row), r.fore);
        EXPECT_EQ(grid.CellBackColor(1, row), (COLORREF)r.back1);
        EXPECT_EQ(grid.CellBackColor(11, row), (COLORREF)r.back11);
        EXPECT_EQ(grid.CellLocked(5, row) != FALSE, r.lock5);
        EXPECT_EQ(grid.CellLocked(11, row) != FALSE, r.lock11);
        // The kind stays open even on a none anchor, or the user could not turn it back into
        // another kind; the derived length in column 6 is locked for all kinds.
        EXPECT_FALSE(grid.CellLocked(4, row));
        EXPECT_TRUE(grid.CellLocked(6, row));
    }
    // A line under the last row of tier 1.
    EXPECT_TRUE(grid.CellBorders(1, 3) & kBorderBottom);
    // Row 2 lies inside the tier. The border value is a set of bits, so the bottom one is tested
    // alone.
    EXPECT_FALSE(grid.CellBorders(1, 2) & kBorderBottom);
}

TEST_F(ListPageTest, KindChangesMakeTheInterpolationStaleAsTheRulesSay)
{
    const struct {
        int dan, retu, newKind;
        int done;   // m_bHokanDone afterwards, from 1
    } cases[] = {
        {1, 1, ANC_KIND_HOKAN, 0},   // input to anything else
        {1, 1, ANC_KIND_EDIT, 0},
        {1, 2, ANC_KIND_INPUT, 0},   // interpolated to input
        {1, 2, ANC_KIND_NONE, 1},
        {1, 2, ANC_KIND_EDIT, 1},
        {2, 1, ANC_KIND_HOKAN, 0},   // edit to input or interpolated
        {2, 1, ANC_KIND_NONE, 1},
        {2, 2, ANC_KIND_INPUT, 0},   // none to input or interpolated
        {2, 2, ANC_KIND_EDIT, 1},
    };
    // The page is opened once for all cases, so each case has to leave the grid as it found it.
    Open(IDD_COM120_2);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.dan) + "-" + std::to_string(c.retu) + " to " + std::to_string(c.newKind));
        const int oldKind = m_anc.FindAnc(c.dan, c.retu)->m_kind;
        // The flag must start at 1, since a case that keeps the interpolation valid could not be
        // told from one that drops it if it were already 0.
        m_anc.m_bHokanDone = 1;
        const long row = RowOf(c.dan, c.retu);
        ASSERT_TRUE(m_user->ChooseCell(kGrid, kListKind, row, c.newKind));
        EXPECT_EQ(m_anc.m_bHokanDone, c.done);
        EXPECT_EQ(m_anc.FindAnc(c.dan, c.retu)->m_kind, c.newKind);
        // The thickness cell follows the new kind at once: open for input and edit, locked for
        // interpolated and none.
        EXPECT_EQ(Control(kGrid).CellLocked(kListHan, row) != FALSE, c.newKind == ANC_KIND_HOKAN || c.newKind == ANC_KIND_NONE);
        // Goes back through the grid, not the model, so that the page's locks and colours return
        // too. This may drop the flag again, which the next case resets.
        m_user->ChooseCell(kGrid, kListKind, row, oldKind);
    }
}

TEST_F(ListPageTest, AnInterpolatedAnchorMadeInputTakesItsThicknessFromTheList)
{
    m_anc.FindAnc(1, 2)->m_dHan = 0.6;   // as the interpolation left it
    Open(IDD_COM120_2);
    const long row = RowOf(1, 2);
    // The cell is locked but filled, and this text is what the anchor keeps when it turns into an
    // input one.
    EXPECT_EQ(Cell(kGrid, kListHan, row), "0.6");
    ASSERT_TRUE(m_user->ChooseCell(kGrid, kListKind, row, ANC_KIND_INPUT));
    // An exact comparison works because 0.6 read from text gives the same double as the literal.
    EXPECT_EQ(m_anc.FindAnc(1, 2)->m_dHan, 0.6);
    EXPECT_FALSE(Control(kGrid).CellLocked(kListHan, row));
}

TEST_F(ListPageTest, TypedValuesDeriveTheLengthsAndStaleTheInterpolation)
{
    // The cases build on each other, as nothing is restored between them. For 1-1 the thickness
    // gives 7.5 + 0.7 = 8.2, and the further soil of 1.0 then gives 8.5 + 0.7 = 9.2. For 2-1 the
    // soil gives 6.0 + 0.4 = 6.4, and without a thickness no length can be derived.
    const struct {
        int dan, retu;
        long col;
        const char* text;
        int done;
        const char* ancLen;
    } cases[] = {
        {1, 1, kListHan, "0.7", 0, "8.2"},            // the thickness of an input anchor
        {1, 1, kListSoil + 2, "1.0", 0, "9.2"},       // a soil of an input anchor
        {2, 1, kListSoil, "6.0", 1, "6.4"},           // a soil of an edited anchor
        {2, 1, kListHan, "", 1, ""},                  // an emptied thickness is unset
    };
    Open(IDD_COM120_2);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Set again for each case, because the input anchors' cases drop it.
        m_anc.m_bHokanDone = 1;
        const long row = RowOf(c.dan, c.retu);
        ASSERT_TRUE(m_user->TypeCell(kGrid, c.col, row, c.text));
        EXPECT_EQ(m_anc.m_bHokanDone, c.done);
        EXPECT_EQ(Cell(kGrid, kListAncLen, row), c.ancLen);
    }
    // Emptying the cell stores the unset mark, not a thickness of 0, which would still give a
    // length.
    EXPECT_EQ(m_anc.FindAnc(2, 1)->m_dHan, u);
    // Hole number and remarks of an anchor are read as typed.
    ASSERT_TRUE(m_user->TypeCell(kGrid, kListBikou, RowOf(1, 2), "見直し"));
    EXPECT_EQ(std::string((LPCTSTR)m_anc.FindAnc(1, 2)->m_strBikou), "見直し");
}

TEST_F(ListPageTest, DeleteClearsOnlyUnlockedCellsOfTheBlock)
{
    Open(IDD_COM120_2);
    m_anc.m_bHokanDone = 1;
    // Rows of tier 1: input, interpolated, input; columns 9 (locked free length) to 13.
    ASSERT_TRUE(m_user->SelectCells(kGrid, kListFreeLen, 1, kListSoil, 3));
    // The key works on the whole selected block: columns 9, 10 and 12 are derived or fixed and
    // stay locked, while 11 and 13 can be cleared where the anchor's kind leaves them open.
    m_user->PressCellKey(kGrid, VK_DELETE);
    const CAnchor& input = *m_anc.FindAnc(1, 1);
    EXPECT_EQ(input.m_dHan, u);
    EXPECT_EQ(input.m_dSoil[0], u);
    EXPECT_EQ(input.m_dSoil[1], 1.5);           // outside the block
    EXPECT_EQ(Cell(kGrid, kListFreeLen, 1), "");   // derived again: nothing to derive from
    EXPECT_EQ(Cell(kGrid, kListAncTai, 2), "3.0");  // locked, kept
    // Input anchors in the block lost values that the interpolation had been calculated from.
    EXPECT_EQ(m_anc.m_bHokanDone, 0);
    // Edited anchors' soils are cleared without staling the interpolation.
    m_anc.m_bHokanDone = 1;
    // Row 4 is anchor 2-1, the first after the three of tier 1, as the list is still in tier
    // order.
    ASSERT_TRUE(m_user->SelectCells(kGrid, kListSoil, 4, kListSoil, 4));
    m_user->PressCellKey(kGrid, VK_DELETE);
    EXPECT_EQ(m_anc.FindAnc(2, 1)->m_dSoil[0], u);
    EXPECT_EQ(m_anc.m_bHokanDone, 1);
}

TEST_F(ListPageTest, HoleNumbersRunPerTierSkipNoneAnchorsAndKeepTheColumnOrder)
{
    Open(IDD_COM120_2);
    // The button reorders the model itself and not just the display, which is why GetAnc(0)
    // changes below.
    ASSERT_TRUE(m_user->Click(IDC_COM120_2_SORT_RETU));
    EXPECT_EQ(m_page.m_nSort, 1);
    EXPECT_EQ(m_anc.GetAnc(0)->m_retu, 1);
    EXPECT_EQ(m_anc.GetAnc(0)->m_dan, 2);   // each column from the top tier down
    // The driver has to be in place before the click that opens the dialog, since the dialog is
    // worked and closed while that click is still running.
    CDialogDriverScope driver(IDD_COM120_INPUTKOU, [](CDialogUser& user) {
        user.ClickCell(IDC_INPUTKOU_GRID, 1, 2);   // letters
        user.PressDefaultButton();
    });
    ASSERT_TRUE(m_user->Click(IDC_COM120_2_KOUNO));
    // Numbers are given in tier order although the list is sorted by column. The none anchor 2-2
    // gets no label and uses up no number, so 2-3 becomes B－2 and not B－3.
    const struct {
        int dan, retu;
        const char* label;
    } expected[] = {{1, 1, "A－1"}, {1, 2, "A－2"}, {1, 3, "A－3"}, {2, 1, "B－1"}, {2, 2, ""}, {2, 3, "B－2"}};
    for (const auto& e : expected)
        EXPECT_EQ(std::string((LPCTSTR)m_anc.FindAnc(e.dan, e.retu)->m_strKouNo), e.label);
    // The choice made in the dialog's second row is kept in the settings.
    EXPECT_EQ(m_settei.useKind, 2);
    EXPECT_EQ(m_anc.GetAnc(0)->m_dan, 2);   // back in column order
    EXPECT_EQ(Cell(kGrid, kListKouNo, RowOf(2, 3)), "B－2");
}

TEST_F(ListPageTest, BatchThicknessReachesInputAndEditedAnchorsOnly)
{
    Open(IDD_COM120_2);
    m_anc.m_bHokanDone = 1;
    double shown = 0.0;
    CDialogDriverScope driver(IDD_COM120_INPUTHAN, [&](CDialogUser& user) {
        // Read before typing, to see what the dialog offers at first: the thickness of the cursor
        // row, 0.8, not the 0.5 of the first row.
        shown = atof(user.GetText(IDC_INPUTHAN_VALUE));
        user.Type(IDC_INPUTHAN_VALUE, "0.9");
        // With this option the change starts at the cursor row, so 1-1 and 1-2 above it keep what
        // they had.
        user.SetCheck(IDC_INPUTHAN_CURSOR, 1);
        user.PressDefaultButton();
    });
    ASSERT_TRUE(m_user->ClickCell(kGrid, kListDan, 3));   // from the cursor row on: tier 1's third anchor
    ASSERT_TRUE(m_user->Click(IDC_COM120_2_HAN));
    EXPECT_EQ(shown, 0.8);
    EXPECT_EQ(m_anc.FindAnc(1, 1)->m_dHan, 0.5);
    EXPECT_EQ(m_anc.FindAnc(1, 2)->m_dHan, u);
    EXPECT_EQ(m_anc.FindAnc(1, 3)->m_dHan, 0.9);
    EXPECT_EQ(m_anc.FindAnc(2, 1)->m_dHan, 0.9);
    EXPECT_EQ(m_anc.FindAnc(2, 2)->m_dHan, u);
    EXPECT_EQ(m_anc.FindAnc(2, 3)->m_dHan, 0.9);
    // An input anchor, 1-3, got a new thickness, so earlier interpolation results no longer fit.
    EXPECT_EQ(m_anc.m_bHokanDone, 0);
    // Drilled 7.5 + 2.7 = 10.2, with the new thickness 0.9 gives 11.1: the batch derives the
    // lengths again.
    EXPECT_EQ(Cell(kGrid, kListAncLen, RowOf(1, 3)), "11.1");
}

TEST_F(ListPageTest, BatchThicknessWithOneAnchorDoesNothing)
{
    MakeGrid(m_anc, 1, 1);
    // An input anchor would accept a thickness, so it is the number of anchors and not the kind
    // that stops the button here.
    m_anc.GetAnc(0)->m_kind = ANC_KIND_INPUT;
    bool opened = false;
    CDialogDriverScope driver(IDD_COM120_INPUTHAN, [&](CDialogUser& user) {
        opened = true;
        // Closes the dialog should it open after all, so that the test fails at the check below
        // instead of waiting for a user.
        user.PressDefaultButton();
    });
    Open(IDD_COM120_2);
    ASSERT_TRUE(m_user->Click(IDC_COM120_2_HAN));
    EXPECT_FALSE(opened);
    EXPECT_EQ(m_anc.GetAnc(0)->m_dHan, u);
}

TEST_F(ListPageTest, SurveyLinesBecomeRemarksOnlyWhenConfirmed)
{
    Open(IDD_COM120_2);
    // Answers are queued before the click, because the question is asked and answered inside it.
    PushMessageBoxAnswer(IDCANCEL);
    ASSERT_TRUE(m_user->Click(IDC_COM120_2_BIKOU));
    EXPECT_EQ(std::string((LPCTSTR)m_anc.FindAnc(1, 1)->m_strBikou), "");
    PushMessageBoxAnswer(IDOK);
    ASSERT_TRUE(m_user->Click(IDC_COM120_2_BIKOU));
    EXPECT_EQ(std::string((LPCTSTR)m_anc.FindAnc(1, 1)->m_strBikou), "No.1");
    // Column 2 has no survey line, so its remark stays empty even after the confirmation.
    EXPECT_EQ(std::string((LPCTSTR)m_anc.FindAnc(1, 2)->m_strBikou), "");
    // The survey line belongs to the column, so it reaches the anchor in tier 2 as well.
    EXPECT_EQ(Cell(kGrid, kListBikou, RowOf(2, 3)), "No.3");
    ASSERT_EQ(GetMessageBoxLog().size(), 2u);
    EXPECT_EQ(std::string((LPCTSTR)GetMessageBoxLog()[0].caption), "備考欄の一括入力");
    // The low four bits of a message box type hold the button set; icon and default button flags
    // lie above them and are masked off.
    EXPECT_EQ(GetMessageBoxLog()[0].type & 0xF, (UINT)MB_OKCANCEL);
}

TEST_F(ListPageTest, EachRefusalOfTheInterpolationSaysWhy)
{
    // Each case breaks one condition of the valid grid. With an upper limit of 7.5 the 8.0 of 1-3
    // is too long, and with a lower limit of 5.5 the 5.0 of 1-1 is too short. Tier 2 has no input
    // anchor to begin with, but this is refused just when the tier holds an interpolated anchor,
    // so that case makes 2-1 one.
    const struct {
        const char* what;
        std::function<void(CAncArray&)> spoil;
        std::string message;
        // Page 0 is asked for when the fault lies in the common settings; faults in the list
        // itself leave the user on this page.
        int tab;   // the page asked for, -1 none
    } cases[] = {
        {"no tensioning length", [](CAncArray& a) { a.m_dYotyou = u; },
         "緊張余長またはアンカー体長が入力されていません。\n「共通設定」のアンカー材料を確認してください。", 0},
        {"no free length limit", [](CAncArray& a) { a.m_dFreeMin = u; },
         "自由長の制限値が入力されていません。\n「共通情報」の自由長制限を確認してください。", 0},
        {"a tier without input anchors, the last one",
         [](CAncArray& a) { a.FindAnc(2, 1)->m_kind = ANC_KIND_HOKAN; a.FindAnc(2, 3)->m_kind = ANC_KIND_NONE; },
         "「入力」設定が存在しないため、補間ができない段があります。\n「入力・補間設定」欄を確認してください。", -1},
        {"an input anchor without thickness", [](CAncArray& a) { a.FindAnc(1, 3)->m_dHan = u; },
         "「入力」設定した反力体等の厚さで、入力されていない箇所があります。\n「反力体等の厚さ」欄を確認してください。", -1},
        {"an input anchor without soils",
         [](CAncArray& a) { a.FindAnc(1, 3)->m_dSoil[0] = u; a.FindAnc(1, 3)->m_dSoil[1] = u; a.CalcAncLength(2); },
         "「入力」設定した削孔長が、算出されていない箇所があります。\n「削孔土質」欄を確認してください。", -1},
        // 16.1 free at a step of 0.5; the whole tenths, not their truncation, are tested.
        {"off the rounding step",
         [](CAncArray& a) { a.FindAnc(1, 3)->m_dSoil[0] = 15.6; },
         "「入力」設定した自由長で、0.5(m)丸めになっていない箇所があります。\n削孔土質、反力体等の厚さ、アンカー体長を確認してください。", -1},
        {"above the upper limit", [](CAncArray& a) { a.m_dFreeMax = 7.5; },
         "「入力」設定した自由長で、上限値7.5(m)を超えた箇所があります。\n削孔土質、反力体等の厚さ、アンカー体長を確認してください。", -1},
        {"below the lower limit", [](CAncArray& a) { a.m_dFreeMin = 5.5; },
         "「入力」設定した自由長で、下限値5.5(m)下回った箇所があります。\n削孔土質、反力体等の厚さ、アンカー体長を確認してください。", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Spoiling changes the model, so each case starts from a newly filled one.
        SetUp();
        c.spoil(m_anc);
        // Spoiling writes raw fields, while the rounding and limit checks look at derived free
        // lengths, so these are calculated again before the page opens.
        for (int i = 0; i < m_anc.GetSize(); ++i)
            m_anc.CalcAncLength(i);
        int tab = -1;
        // Set before the page is used; tab stays at -1 if the page never calls back.
        m_page.SetChangeTab([&tab](int page) { tab = page; });
        Open(IDD_COM120_2);
        ASSERT_TRUE(m_user->Click(IDC_COM120_2_HOKAN));
        // Exactly one box per click: the first refusal ends the checks, even if the same fault
        // would also fail a later one.
        EXPECT_EQ(Boxes(), std::vector<std::string>{c.message});
        EXPECT_EQ(tab, c.tab);
        EXPECT_EQ(m_anc.m_bHokanDone, 0);
        // A refused interpolation writes no result into the anchor.
        EXPECT_EQ(m_anc.FindAnc(1, 2)->m_dFreeHokan, u);
        TearDown();
    }
}

TEST_F(ListPageTest, TheInterpolationFillsTheInterpolatedAnchors)
{
    // A step of 0.05 counts as whole tenths (one tenth), never as no step at all or a division by zero.
    m_anc.m_dFreeMarume = 0.05;
    CAncArray expected;
    // The expected result comes from the model's own calculation on a copy, taken before the page
    // can change anything and sorted as the page will sort it.
    expected.Copy(m_anc);
    expected.SortAnc(ANC_SORT_DAN);
    expected.CalcHokan();
    Open(IDD_COM120_2);
    // Starts from column order, so that the return to tier order can be seen.
    ASSERT_TRUE(m_user->Click(IDC_COM120_2_SORT_RETU));
    ASSERT_TRUE(m_user->Click(IDC_COM120_2_HOKAN));
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(m_anc.m_bHokanDone, 1);
    EXPECT_EQ(m_page.m_nSort, 0);   // the list is in tier order again
    EXPECT_EQ(m_user->GetCheck(IDC_COM120_2_SORT_DAN), 1);
    // The flag has been tested above; making it equal here leaves the comparison to the rest of
    // the data.
    m_anc.m_bHokanDone = expected.m_bHokanDone;
    EXPECT_TRUE(m_anc.IsEqual(expected));
    // Thickness (0.5 + 0.8) / 2 rounded, the free length halfway between 5.0 and 8.0.
    const CAnchor& middle = *m_anc.FindAnc(1, 2);
    // The mean is 0.65, which is rounded to a tenth and gives 0.7.
    EXPECT_NEAR(middle.m_dHan, 0.7, 1e-9);
    EXPECT_NEAR(middle.m_dFreeHokan, 6.5, 1e-9);
    EXPECT_EQ(Cell(kGrid, kListHan, RowOf(1, 2)), "0.7");
    // For an interpolated anchor the free length column shows the interpolated value.
    EXPECT_EQ(Cell(kGrid, kListFreeLen, RowOf(1, 2)), "6.5");
}

TEST_F(ListPageTest, TheDetailsDialogOpensAtTheListsTopRow)
{
    Open(IDD_COM120_2);
    m_page.Grid().SetTopRow(4);
    // These are filled while the dialog is open and tested after it has closed, when its grid can
    // no longer be read.
    long top = 0;
    std::string kind, han;
    CDialogDriverScope driver(IDD_COM120_HOKAN, [&](CDialogUser& user) {
        CSpreadSheetControl& details = *SpreadSheetControlOf(user.GetControl(IDC_HOKAN_GRID)->m_hWnd);
        // The property is written through this pointer, so the variable must have the 32-bit size
        // that VT_I4 stands for.
        LONG row = 0;
        user.GetControl(IDC_HOKAN_GRID)->GetProperty(kSpreadTopRow, VT_I4, &row);
        top = row;
        kind = (LPCTSTR)details.CellText(4, 1);
        han = (LPCTSTR)details.CellText(6, 1);
        // Row 2 is the interpolated 1-2 and row 1 the input 1-1, told apart by their colours.
        EXPECT_EQ(details.CellBackColor(1, 2), (COLORREF)kAncLightCyan);
        EXPECT_EQ(details.CellBackColor(1, 1), (COLORREF)kAncLightYellow);
        EXPECT_TRUE(details.CellLocked(20, 1));
        // Closes the dialog so that the click on the details button can return.
        user.Click(IDCANCEL);
    });
    ASSERT_TRUE(m_user->Click(IDC_COM120_2_DETAIL));
    EXPECT_EQ(top, 4);
    EXPECT_EQ(kind, "入力");
    // The details give the thickness with four decimals where the list has one.
    EXPECT_EQ(han, "0.5000");
}

} // namespace

namespace {

TEST_F(ListPageTest, CutRemarksReachTheModelAtTheNextButton)
{
    m_anc.FindAnc(1, 1)->m_strBikou = "消す";
    Open(IDD_COM120_2);
    const long row = RowOf(1, 1);
    ASSERT_TRUE(m_user->SelectCells(kGrid, kListBikou, row, kListBikou, row));
    // The menu choice is queued first, because the menu opens and is answered within the right
    // click.
    PushTrackPopupMenuAnswer(ID_ANC_GRID_CUT);
    ASSERT_TRUE(m_user->RightClickCell(kGrid, kListBikou, row));
    EXPECT_EQ(Cell(kGrid, kListBikou, row), "");
    // Cutting empties the cell alone. The model keeps the old remark until the page next reads its
    // grid, so code that uses remarks must run after that.
    EXPECT_EQ(std::string((LPCTSTR)m_anc.FindAnc(1, 1)->m_strBikou), "消す");
    // The sort button reads the grid into the model before it reorders the anchors; otherwise the
    // old remark would come back with the redrawn list.
    ASSERT_TRUE(m_user->Click(IDC_COM120_2_SORT_RETU));
    EXPECT_EQ(std::string((LPCTSTR)m_anc.FindAnc(1, 1)->m_strBikou), "");
}

// A grid without anchors shows an empty list and its buttons do nothing harmful.
TEST_F(ListPageTest, AnEmptyGrid)
{
    MakeGrid(m_anc, 0, 0);
    Open(IDD_COM120_2);
    EXPECT_EQ(Control(kGrid).RowCount(), 0);
    ASSERT_TRUE(m_user->Click(IDC_COM120_2_SORT_RETU));
    ASSERT_TRUE(m_user->Click(IDC_COM120_2_HOKAN));
    // With no tier to refuse, the interpolation runs over nothing and counts as done.
    EXPECT_EQ(m_anc.m_bHokanDone, 1);
    // No row exists for the key to act on; the test passes if the call simply returns.
    m_user->PressCellKey(kGrid, VK_DELETE);
}

} // namespace
