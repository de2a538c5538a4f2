// The type summary page and the type merge dialog through a user's hand: the rows and totals, the order
// buttons and the moves by hand, names typed and made in a batch, both refusals of a merge, the merge
// dialog's sums, questions and replacement, the batch merge's options and the undoing of all merges.
#include "slopeworks/anchors/Com120_Dlg_3.h"

#include "slopeworks/anchors/AncDlgParts.h"
#include "slopeworks/anchors/Com120_AncDockDlg.h"
#include "slopeworks/anchors/Com120_InputNameDlg.h"
#include "slopeworks/anchors/Com120_TogoDlg.h"
#include "tests/slopeworks/anchors/AnchorPageFixture.h"

namespace {

using namespace anchor_samples;

constexpr double u = ANC_NODATA;
constexpr int kGrid = IDC_COM120_3_GRID;

// A type of num anchors of length ancLen with the thickness sum and soil sums (unset where u); the
// per-anchor values are the sums over num.
CAncType* MakeType(const char* name, int num, double ancLen, double sumHan, std::vector<double> sumSoils)
{
    // Made with new and returned as a bare pointer; the tests pass it straight to the array's Add.
    auto* type = new CAncType;
    type->m_strTypeName = name;
    type->m_nNum = num;
    type->m_dAncLen = ancLen;
    type->m_dSumAncLen = ancLen * num;
    // The tendon is always 1.2 longer than the anchor here, whatever m_dYotyou a test sets: 9.0
    // gives 10.2, and three of them 30.6.
    type->m_dTendon = ancLen + 1.2;
    type->m_dSumTendon = type->m_dTendon * num;
    type->m_dSumHan = sumHan;
    type->m_dHan = sumHan / num;
    // Starts at zero and takes up set soils alone, since adding an unset mark would spoil the sum.
    type->m_dSumSakkou = 0.0;
    for (int k = 0; k < SOIL_COUNT; ++k) {
        type->m_dSumSoil[k] = sumSoils[k];
        // An unset sum stays unset instead of being divided, so the page can leave the cell empty.
        // num must not be 0; 16.2 over 2 anchors gives 8.1 each.
        type->m_dSoil[k] = AncIsSet(sumSoils[k]) ? sumSoils[k] / num : u;
        if (AncIsSet(sumSoils[k]))
            type->m_dSumSakkou += sumSoils[k];
    }
    type->m_dSakkou = type->m_dSumSakkou / num;
    return type;
}

class TypePageTest : public AnchorPageFixture<CCom120_Dlg_3> {
protected:
    void SetUp() override
    {
        AnchorPageFixture::SetUp();
        MakeGrid(m_anc, 1, 1);
    }
    // The total is calculated after each addition, so it already fits the types when the page
    // opens.
    void Add(CAncType* type)
    {
        m_types.Add(type);
        m_types.CalcTotal();
    }
    // Reads the model in its present order, not the grid, so one comparison covers both the sort
    // and which names have been stored.
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (int i = 0; i < m_types.GetSize(); ++i)
            names.push_back((LPCTSTR)m_types.GetType(i)->m_strTypeName);
        return names;
    }
    using Names_t = std::vector<std::string>;
};

TEST_F(TypePageTest, RowsAndTotals)
{
    // This value sets how many decimals the tendon column shows, though the lengths themselves
    // come from MakeType.
    m_anc.m_dYotyou = 1.25;   // two decimals for tendon lengths
    Add(MakeType("A", 2, 8.5, 0.8, {16.2, u, u, u, u}));
    Add(MakeType("B", 3, 9.0, 1.5, {23.0, 2.0, u, u, u}));
    Open(IDD_COM120_3);
    CSpreadSheetControl& grid = Control(kGrid);
    ASSERT_EQ(grid.RowCount(), 2);
    // Descending anchor length when the page opens.
    EXPECT_EQ(Cell(kGrid, 1, 1), "B");
    EXPECT_EQ(Cell(kGrid, 2, 1), "3");
    // Sum first, then the value per anchor in brackets: 3 x 10.2 = 30.6, shown with two decimals.
    EXPECT_EQ(Cell(kGrid, 3, 1), "30.60 (10.20)");
    EXPECT_EQ(Cell(kGrid, 5, 1), "1.5 (0.5)");
    // 2.0 over 3 anchors is 0.67, shown as 0.7.
    EXPECT_EQ(Cell(kGrid, 8, 1), "2.0 (0.7)");
    EXPECT_EQ(Cell(kGrid, 8, 2), "");   // unset soil: both parts empty
    EXPECT_EQ(Cell(kGrid, 7, -999), "砂質土・\n粘性土");
    // The name is open for typing, while the number of anchors is the result of grouping and stays
    // locked.
    EXPECT_FALSE(grid.CellLocked(1, 1));
    EXPECT_TRUE(grid.CellLocked(2, 1));
    EXPECT_EQ(grid.CellBackColor(2, 1), (COLORREF)kAncLightYellow);
    EXPECT_EQ(Cell(IDC_COM120_3_TOTAL, 1, 1), "合　計");
    EXPECT_EQ(Cell(IDC_COM120_3_TOTAL, 2, 1), "5");
    // 0.8 + 1.5 = 2.3. The total has no value per anchor, so the sum stands without brackets and
    // just its separating blank remains.
    EXPECT_EQ(Cell(IDC_COM120_3_TOTAL, 5, 1), "2.3 ");
    EXPECT_EQ(Control(IDC_COM120_3_TOTAL).CellBackColor(11, 1), (COLORREF)kAncLightYellow);
}

TEST_F(TypePageTest, OneTypeHasNoYellowButTheTotalsDo)
{
    // One decimal here, so the tendons read 2 x 9.7 = 19.4 and not 19.40.
    m_anc.m_dYotyou = 1.2;
    Add(MakeType("A", 2, 8.5, 0.8, {16.2, u, u, u, u}));
    Open(IDD_COM120_3);
    EXPECT_EQ(Cell(kGrid, 3, 1), "19.4 (9.7)");
    EXPECT_EQ(Control(kGrid).CellBackColor(2, 1), (COLORREF)kAncWhite);
    EXPECT_EQ(Control(IDC_COM120_3_TOTAL).CellBackColor(2, 1), (COLORREF)kAncLightYellow);
}

TEST_F(TypePageTest, OrderButtonsAndMovesByHand)
{
    Add(MakeType("A", 1, 8.0, 0.4, {7.6, u, u, u, u}));
    Add(MakeType("B", 1, 9.0, 0.4, {8.6, u, u, u, u}));
    Add(MakeType("C", 1, 10.0, 0.4, {9.6, u, u, u, u}));
    Open(IDD_COM120_3);
    // Added as A, B, C but sorted on opening by falling length: 10.0, 9.0, 8.0.
    EXPECT_EQ(Names(), (Names_t{"C", "B", "A"}));
    ASSERT_TRUE(m_user->Click(IDC_COM120_3_ASCEND));
    EXPECT_EQ(Names(), (Names_t{"A", "B", "C"}));
    EXPECT_EQ(m_page.m_nSort, kTypeSortAscending);
    // ↑ on the first row and ↓ on the last do nothing.
    m_user->ClickCell(kGrid, 2, 1);
    ASSERT_TRUE(m_user->Click(IDC_COM120_3_UP));
    m_user->ClickCell(kGrid, 2, 3);
    ASSERT_TRUE(m_user->Click(IDC_COM120_3_DOWN));
    EXPECT_EQ(Names(), (Names_t{"A", "B", "C"}));
    // A move that is not possible must not count as an order by hand either.
    EXPECT_EQ(m_page.m_nSort, kTypeSortAscending);
    // The cursor is still on row 3 from the click before ↓, so C is the type that moves.
    ASSERT_TRUE(m_user->Click(IDC_COM120_3_UP));   // C above B
    EXPECT_EQ(Names(), (Names_t{"A", "C", "B"}));
    // The cursor goes along with the moved type and keeps its column, so pressing ↑ again would
    // move the same type further.
    EXPECT_EQ(Control(kGrid).ActiveRow(), 2);
    EXPECT_EQ(Control(kGrid).ActiveCol(), 2);
    // Moving by hand gives up the ascending mode, which lets the button for that order work again
    // below.
    EXPECT_EQ(m_page.m_nSort, kTypeSortByHand);
    ASSERT_TRUE(m_user->Click(IDC_COM120_3_ASCEND));   // no longer suppressed
    EXPECT_EQ(Names(), (Names_t{"A", "B", "C"}));
    ASSERT_TRUE(m_user->Click(IDC_COM120_3_DESCEND));
    EXPECT_EQ(Names(), (Names_t{"C", "B", "A"}));
}

TEST_F(TypePageTest, NamesAreStoredWhenLeftExceptTheFirstRowsAndByTheBatch)
{
    Add(MakeType("A", 1, 8.0, 0.4, {7.6, u, u, u, u}));
    Add(MakeType("B", 2, 9.0, 0.8, {17.2, u, u, u, u}));
    Open(IDD_COM120_3);
    ASSERT_TRUE(m_user->TypeCell(kGrid, 1, 1, "長い方"));
    ASSERT_TRUE(m_user->TypeCell(kGrid, 1, 2, "短い方"));
    // Row 1 holds B, the longer type. Its typed name is still in the grid alone, while that of row
    // 2 is already in the model.
    EXPECT_EQ(Names(), (Names_t{"B", "短い方"}));
    // Makes the page read its grid, which brings in the first row's name as well.
    m_page.UpdatePage(1);
    EXPECT_EQ(Names(), (Names_t{"長い方", "短い方"}));
    // Delete empties the names of the selected block.
    ASSERT_TRUE(m_user->SelectCells(kGrid, 1, 2, 2, 2));
    m_user->PressCellKey(kGrid, VK_DELETE);
    EXPECT_EQ(Names(), (Names_t{"長い方", ""}));

    // A hand order becomes descending after the batch naming, by anchor length with one decimal.
    m_user->ClickCell(kGrid, 1, 2);
    // Puts the shorter type first, so that the descending order after the batch naming is a
    // visible change.
    ASSERT_TRUE(m_user->Click(IDC_COM120_3_UP));
    ASSERT_EQ(m_page.m_nSort, kTypeSortByHand);
    std::string basis;
    CDialogDriverScope driver(IDD_COM120_INPUTNAME, [&](CDialogUser& user) {
        user.Click(IDC_INPUTNAME_ANCLEN);
        basis = (LPCTSTR)user.GetText(IDC_INPUTNAME_BASIS);
        // The suffix is joined on as typed, leading blank included, giving "9.0m 型".
        user.Type(IDC_INPUTNAME_SUFFIX, " 型");
        user.PressDefaultButton();
    });
    ASSERT_TRUE(m_user->Click(IDC_COM120_3_NAMES));
    EXPECT_EQ(basis, "アンカー長");
    // The longer type is first again; had the order by hand survived, 8.0m would lead.
    EXPECT_EQ(Names(), (Names_t{"9.0m 型", "8.0m 型"}));
    // The chosen basis and the suffix are kept in the settings.
    EXPECT_EQ(m_settei.ancName, 1);
    EXPECT_EQ(std::string((LPCTSTR)m_settei.yobina), " 型");
    EXPECT_EQ(Cell(kGrid, 1, 2), "8.0m 型");
}

TEST_F(TypePageTest, MergeRefusals)
{
    Add(MakeType("A", 1, 8.0, 0.4, {7.6, u, u, u, u}));
    Add(MakeType("B", 1, 9.0, 0.4, {8.6, u, u, u, u}));
    bool opened = false;
    CDialogDriverScope driver(IDD_COM120_ANCDOCK, [&](CDialogUser& user) {
        opened = true;
        // Closes the dialog if a refusal should fail to stop it, so the test ends with a failed
        // check instead of hanging.
        user.Click(IDCANCEL);
    });
    Open(IDD_COM120_3);
    m_user->ClickCell(kGrid, 1, 1);
    ASSERT_TRUE(m_user->Click(IDC_COM120_3_TOGO));
    // Both rows are now selected, but their lengths are 9.0 and 8.0, so the second refusal
    // applies.
    ASSERT_TRUE(m_user->SelectCells(kGrid, 1, 1, 3, 2));
    ASSERT_TRUE(m_user->Click(IDC_COM120_3_TOGO));
    EXPECT_EQ(Boxes(), (Names_t{"複数のアンカータイプを選択してください。",
                                "選択している範囲に、異なった長さのアンカー長(1本当たり)が含まれています。\nもう一度確認してください。"}));
    EXPECT_FALSE(opened);
    EXPECT_EQ(m_types.GetSize(), 2);
}

// Five types, rows 2 to 4 of equal length: 1 anchor, 2 with thickness sum 0.8, 3 with 1.5 and a soil of
// its own; merging asks about the soils first, then the thickness.
class TypeMergeTest : public TypePageTest {
protected:
    void SetUp() override
    {
        TypePageTest::SetUp();
        // 12.0 and 6.0 frame the three types of 8.5, so in falling order these three fill rows 2
        // to 4, however they are ordered among themselves.
        Add(MakeType("T1", 1, 12.0, 0.4, {11.6, u, u, u, u}));
        Add(MakeType("T2", 2, 8.5, 0.8, {16.2, u, u, u, u}));
        Add(MakeType("T3", 3, 8.5, 1.5, {23.4, 0.3, u, u, u}));
        Add(MakeType("T4", 1, 8.5, 0.5, {8.0, u, u, u, u}));
        Add(MakeType("T5", 1, 6.0, 0.4, {5.6, u, u, u, u}));
        Open(IDD_COM120_3);
        // The page is opened and the rows are selected here, so the tests can start with the merge
        // button.
        ASSERT_TRUE(m_user->SelectCells(kGrid, 1, 2, 11, 4));
    }
};

TEST_F(TypeMergeTest, QuestionsComeSoilFirstAndCancelKeepsTheDialogOpen)
{
    std::vector<std::string> shown;
    int rows = 0;
    CDialogDriverScope driver(IDD_COM120_ANCDOCK, [&](CDialogUser& user) {
        rows = (int)SpreadSheetControlOf(user.GetControl(IDC_ANCDOCK_SEL)->m_hWnd)->RowCount();
        // First try: the soil question is cancelled, so the thickness question is never reached.
        PushMessageBoxAnswer(IDCANCEL);
        user.PressDefaultButton();
        EXPECT_TRUE(user.IsOpen());
        // Second try: the soils are accepted and the thickness is cancelled. The answers are used
        // in the order they are queued.
        PushMessageBoxAnswer(IDOK);
        PushMessageBoxAnswer(IDCANCEL);
        user.PressDefaultButton();
        EXPECT_TRUE(user.IsOpen());
        // The boxes are collected while the dialog is still open, before it is left by Cancel.
        shown = Boxes();
        user.Click(IDCANCEL);
    });
    ASSERT_TRUE(m_user->Click(IDC_COM120_3_TOGO));
    EXPECT_EQ(rows, 3);
    const std::string soil = "異なった削孔土質が選択されていますが、統合を実行してもよろしいですか?";
    const std::string han = "異なった反力体等の厚さ(アンカー1本当たり)が選択されていますが、\n統合を実行してもよろしいですか?";
    // The second try begins with the soil question again; an answer from an earlier try is not
    // remembered.
    EXPECT_EQ(shown, (Names_t{soil, soil, han}));
    EXPECT_EQ(m_types.GetSize(), 5);
}

TEST_F(TypeMergeTest, MergingRowsTwoToFourLeavesThreeTypes)
{
    std::string togoHan, togoSoil2, selName;
    CDialogDriverScope driver(IDD_COM120_ANCDOCK, [&](CDialogUser& user) {
        togoHan = (LPCTSTR)SpreadSheetControlOf(user.GetControl(IDC_ANCDOCK_TOGO)->m_hWnd)->CellText(5, 1);
        togoSoil2 = (LPCTSTR)SpreadSheetControlOf(user.GetControl(IDC_ANCDOCK_TOGO)->m_hWnd)->CellText(8, 1);
        selName = (LPCTSTR)user.GetCellText(IDC_ANCDOCK_SEL, 1, 2);
        // One answer for the soils and one for the thickness; with both accepted the dialog merges
        // and closes.
        PushMessageBoxAnswer(IDOK);
        PushMessageBoxAnswer(IDOK);
        user.PressDefaultButton();
    });
    ASSERT_TRUE(m_user->Click(IDC_COM120_3_TOGO));
    EXPECT_EQ(selName, "T2");   // equal lengths open with the fewer anchors first: T4, T2, T3
    // The sum is 0.5 + 0.8 + 1.5 = 2.8 for the 1 + 2 + 3 = 6 anchors of the run.
    EXPECT_EQ(togoHan, "2.8 (0.5)");   // 2.8 / 6 = 0.47 rounded
    EXPECT_EQ(togoSoil2, "0.3 (0.1)");  // carried from the second type alone
    ASSERT_EQ(m_types.GetSize(), 3);
    // The merged type stands in the place of the first one of the run and keeps its name, T4; the
    // other two are gone.
    EXPECT_EQ(Names(), (Names_t{"T1", "T4", "T5"}));
    EXPECT_EQ(m_types.GetType(1)->m_nNum, 6);
    EXPECT_EQ(Cell(kGrid, 2, 2), "6");
}

TEST(AncDockDlgTest, TwoAndThreeAnchorsGiveHalfAMetreBeforeBalancing)
{
    CAncTypeArray types;
    types.Add(MakeType("A", 2, 8.5, 0.8, {16.2, u, u, u, u}));
    types.Add(MakeType("B", 3, 8.5, 1.5, {23.8, u, u, u, u}));
    CCom120_AncDockDlg dialog;
    // The range counts rows from 1, both ends included, unlike the indexes of GetType.
    dialog.SetRange(1, 2);
    dialog.SetData(nullptr, &types);
    // Called directly, without showing the dialog: the merge needs just the range and the types.
    dialog.MakeTogo();
    ASSERT_NE(dialog.GetTogo(), nullptr);
    EXPECT_EQ(dialog.GetTogo()->m_nNum, 5);
    // (0.8 + 1.5) / 5 = 0.46 becomes 0.5, and (16.2 + 23.8) / 5 = 8.0.
    EXPECT_NEAR(dialog.GetTogo()->m_dHan, 0.5, 1e-9);   // 0.5 + 8.0 = 8.5: nothing to balance
    EXPECT_NEAR(dialog.GetTogo()->m_dSoil[0], 8.0, 1e-9);
    EXPECT_EQ(std::string((LPCTSTR)dialog.GetTogo()->m_strTypeName), "A");
    // A run outside the list merges nothing.
    dialog.SetRange(2, 3);
    dialog.MakeTogo();
    // With two types there is no row 3. The earlier result must not remain either, or a caller
    // would take it for the merge of the new range.
    EXPECT_EQ(dialog.GetTogo(), nullptr);
}

TEST_F(TypePageTest, BatchMergeStoresItsOptionsEvenWhenNothingMerges)
{
    Add(MakeType("A", 1, 8.0, 0.4, {7.6, u, u, u, u}));
    Add(MakeType("B", 1, 9.0, 0.4, {8.6, u, u, u, u}));
    // Both options start at 0, so that the 1 found below must come from the dialog.
    m_settei.hanTogo = 0;
    m_settei.sakuTogo = 0;
    CDialogDriverScope driver(IDD_COM120_TOGO, [](CDialogUser& user) {
        user.SetCheck(IDC_TOGO_HAN, 1);
        user.SetCheck(IDC_TOGO_SAKU, 1);
        user.PressDefaultButton();
    });
    Open(IDD_COM120_3);
    ASSERT_TRUE(m_user->Click(IDC_COM120_3_TOGO_ALL));
    EXPECT_EQ(m_settei.hanTogo, 1);
    EXPECT_EQ(m_settei.sakuTogo, 1);
    // The lengths 8.0 and 9.0 differ, so nothing is merged, yet the options have been stored.
    EXPECT_EQ(m_types.GetSize(), 2);
}

TEST_F(TypePageTest, UndoingTheMergesRebuildsTheTypesFromTheAnchors)
{
    MakeGrid(m_anc, 1, 3);
    for (int i = 0; i < 3; ++i) {
        CAnchor* anchor = m_anc.GetAnc(i);
        anchor->m_kind = ANC_KIND_INPUT;
        anchor->m_dHan = 0.5;
        // First soils of 6.0, 7.0 and 8.0 give three different lengths and so three types.
        anchor->m_dSoil[0] = 6.0 + i;
        m_anc.CalcAncLength(i);
    }
    m_types.MakeFromAnchors(m_anc);
    m_types.TogoAll(0, 0);
    ASSERT_EQ(m_types.GetSize(), 3);   // three lengths: nothing merged
    // Takes indexes from 0, both ends included, and leaves the array as it is. It joins different
    // lengths, which the page itself refuses, so the merge is made directly on the model.
    CAncType* merged = m_types.MergeRun(0, 1);
    // The old type is deleted by hand before its slot is overwritten, and not before MergeRun,
    // which still had to read it.
    delete m_types.GetType(0);
    m_types.SetAt(0, merged);
    // Deleted first, then removed; after RemoveAt the pointer could no longer be reached through
    // this index.
    delete m_types.GetType(1);
    m_types.RemoveAt(1);
    Open(IDD_COM120_3);
    PushMessageBoxAnswer(IDNO);
    ASSERT_TRUE(m_user->Click(IDC_COM120_3_UNDO));
    // With No the merged list stays: the merged type and the third one.
    EXPECT_EQ(m_types.GetSize(), 2);
    PushMessageBoxAnswer(IDYES);
    ASSERT_TRUE(m_user->Click(IDC_COM120_3_UNDO));
    // The three types are made anew from m_anc, which the merge never touched.
    EXPECT_EQ(m_types.GetSize(), 3);
    EXPECT_EQ(Control(kGrid).RowCount(), 3);
    EXPECT_EQ(std::string((LPCTSTR)GetMessageBoxLog().back().caption), "統合解除");
}

TEST_F(TypePageTest, TheRightClickMenuCutsAndPastesNames)
{
    Add(MakeType("A", 1, 8.0, 0.4, {7.6, u, u, u, u}));
    Add(MakeType("B", 1, 9.0, 0.4, {8.6, u, u, u, u}));
    Open(IDD_COM120_3);
    ASSERT_TRUE(m_user->SelectCells(kGrid, 1, 1, 1, 1));
    // Row 1 is B, the longer type, so its name is the one copied.
    PushTrackPopupMenuAnswer(ID_ANC_GRID_COPY);
    ASSERT_TRUE(m_user->RightClickCell(kGrid, 1, 1));
    ASSERT_TRUE(m_user->SelectCells(kGrid, 1, 2, 1, 2));
    PushTrackPopupMenuAnswer(ID_ANC_GRID_PASTE);
    ASSERT_TRUE(m_user->RightClickCell(kGrid, 1, 2));
    // The pasted name is in the model straight away, with no further button.
    EXPECT_EQ(Names(), (Names_t{"B", "B"}));
}

} // namespace
