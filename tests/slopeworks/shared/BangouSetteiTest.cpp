// The numbering style: its labels, repairs, recognition and start setting as one table of cases, and
// its editing in a three-row grid cell by cell with the option colours.
#include "slopeworks/shared/BangouSettei.h"

#include "slopeworks/shared/SpreadSheet6.h"
#include "tests/support/HostFixture.h"

#include "platform/dialogs/Dialog.h"
#include "platform/dialogs/DialogTemplate.h"
#include "platform/grid/SpreadSheetControl.h"

#include <functional>
#include <string>

namespace {

// The bytes are copied as they stand up to the terminating zero, so a kana keeps its two bytes and
// texts compare byte for byte.
std::string S(const CString& text) { return std::string((LPCTSTR)text); }

// The labels 0..n-1 joined by blanks.
std::string Labels(const CBangouSettei& style, int n, int bUseCase)
{
    // The style comes in as const, so asking for labels cannot move its start: label i is the
    // start moved on by i, worked out afresh for each index.
    std::string labels;
    for (int i = 0; i < n; ++i)
        labels += (i ? " " : "") + S(style.GetBangouString(i, bUseCase));
    return labels;
}

// Only the kind is set and CheckData is not called, so a value outside 1..3, such as the 7 and the
// 0 in the table, reaches the tested method unrepaired.
CBangouSettei Kind(int kind)
{
    CBangouSettei style;
    style.m_nKind = kind;
    return style;
}

} // namespace

TEST(BangouSetteiTest, LabelsRepairsAndRecognition)
{
    // Each case builds its own style inside run and returns one text, so cases share no state and
    // can be added or reordered freely. Flags and numbers are joined into that text: "1001" stands
    // for four answers of IsBangouString in the order of the calls.
    struct Case {
        const char* what;
        std::function<std::string()> run;
        std::string expected;
    };
    // Letters and kana run in rings, numbers do not. X advanced by 3 passes Y and Z and ends at A.
    // The kana ring has 48 members, so 49 steps from い go once round and one further, to ろ.
    // GetBangouString answers "*" where it has no label to give: for a negative index or a start
    // it cannot find.
    const Case cases[] = {
        {"defaults, numbers", [] { return Labels(Kind(1), 3, 1); }, "1 2 3"},
        {"defaults, letters", [] { return Labels(Kind(2), 3, 1); }, "A B C"},
        {"defaults, kana", [] { return Labels(Kind(3), 3, 1); }, "い ろ は"},
        {"a negative index", [] { return S(Kind(1).GetBangouString(-1, 0)); }, "*"},
        {"Y wraps", [] { auto s = Kind(2); s.m_strStartAlpha = "Y"; return Labels(s, 4, 1); }, "Y Z A B"},
        {"Y wraps in lower case",
         [] { auto s = Kind(2); s.m_strStartAlpha = "Y"; s.m_bLowerCase = 1; return Labels(s, 4, 1); }, "y z a b"},
        {"lower case ignored without bUseCase",
         [] { auto s = Kind(2); s.m_strStartAlpha = "Y"; s.m_bLowerCase = 1; return Labels(s, 4, 0); }, "Y Z A B"},
        {"す to ん to い", [] { auto s = Kind(3); s.m_strStartIroha = "す"; return Labels(s, 3, 1); }, "す ん い"},
        {"a katakana start gives hiragana", [] { auto s = Kind(3); s.m_strStartIroha = "イ"; return Labels(s, 2, 1); },
         "い ろ"},
        {"a katakana start with the option",
         [] { auto s = Kind(3); s.m_strStartIroha = "イ"; s.m_bKatakana = 1; return Labels(s, 2, 1); }, "イ ロ"},
        {"an unknown kana start", [] { auto s = Kind(3); s.m_strStartIroha = "x"; return Labels(s, 1, 1); }, "*"},
        {"a kana's second byte is no start",   // "ア" is 0x83 0x41, "A" alone must not be found in it
         [] { auto s = Kind(3); s.m_strStartIroha = "A"; s.CheckData(); return S(s.m_strStartIroha); }, "い"},
        {"half a kana is no kana",   // the lead byte of "い" alone, and "い" with one more byte
         [] { auto s = Kind(3); std::string a = std::to_string(s.IsBangouString("\x82")) + std::to_string(s.IsBangouString("いx"));
              // The first two digits are the refusals of the lone lead byte and of the kana with a
              // byte too many. The same lone byte is then put in as the start, and CheckData has
              // to replace it by い instead of matching it inside a two-byte kana.
              s.m_strStartIroha = "\x82"; s.CheckData(); return a + S(s.m_strStartIroha); },
         "00い"},
        {"b7 is kept as B7, labels from B",
         [] { auto s = Kind(2); s.m_strStartAlpha = "b7"; s.CheckData(); return S(s.m_strStartAlpha) + " " + Labels(s, 2, 1); },
         "B7 B C"},
        {"7 becomes A", [] { auto s = Kind(2); s.m_strStartAlpha = "7"; s.CheckData(); return S(s.m_strStartAlpha); }, "A"},
        {"a kind outside 1..3 becomes 1", [] { auto s = Kind(7); s.CheckData(); return std::to_string(s.m_nKind); }, "1"},
        {"an invalid gojuon start becomes あ",
         [] { auto s = Kind(1); s.m_strStartKana = "い"; s.CheckData(); std::string a = S(s.m_strStartKana);
              // い belongs to the gojuon order and stays, ゐ does not and falls back to あ. The kind
              // is 1 here, so CheckData repairs this start although the current kind does not use
              // it.
              s.m_strStartKana = "ゐ"; s.CheckData(); return a + " " + S(s.m_strStartKana); },
         "い あ"},
        {"IsBangouString of numbers",
         [] { auto s = Kind(1); return std::to_string(s.IsBangouString("12")) + std::to_string(s.IsBangouString("12a")) +
                                       std::to_string(s.IsBangouString("")) + std::to_string(s.IsBangouString(" 7 ")); },
         "1001"},
        {"IsBangouString of letters",
         [] { auto s = Kind(2); return std::to_string(s.IsBangouString("c")) + std::to_string(s.IsBangouString("AB")) +
                                       std::to_string(s.IsBangouString("*")); },
         "101"},
        {"IsBangouString of kana",
         [] { auto s = Kind(3); return std::to_string(s.IsBangouString("ろ")) + std::to_string(s.IsBangouString("ロ")) +
                                       std::to_string(s.IsBangouString("が")); },
         "110"},
        {"IsBangouString repairs the kind", [] { auto s = Kind(0); const int is = s.IsBangouString("3"); return std::to_string(is) + std::to_string(s.m_nKind); },
         "11"},
        {"SetStartFrom 0 keeps the start", [] { auto s = Kind(1); s.m_nStartNo = 4; s.SetStartFrom("0", 0); return std::to_string(s.m_nStartNo); },
         "4"},
        {"SetStartFrom 5 with next", [] { auto s = Kind(1); s.SetStartFrom(" 5 ", 1); return std::to_string(s.m_nStartNo); }, "6"},
        {"SetStartFrom beyond the largest start keeps the start",
         [] { auto s = Kind(1); s.SetStartFrom("1000000000", 0); std::string a = std::to_string(s.m_nStartNo);
              // Both numbers are too large and are dropped, but the second argument still counts:
              // the first call leaves 1, the second keeps 1 and then moves on to the next, giving
              // 2.
              s.SetStartFrom("99999999999999999999", 1); return a + " " + std::to_string(s.m_nStartNo); },
         "1 2"},
        {"SetStartFrom a letter with next", [] { auto s = Kind(2); s.SetStartFrom("z", 1); return S(s.m_strStartAlpha); }, "A"},
        {"SetStartFrom a kana with next", [] { auto s = Kind(3); s.SetStartFrom("ん", 1); return S(s.m_strStartIroha); }, "い"},
        {"AdvanceStart 3 from X", [] { auto s = Kind(2); s.m_strStartAlpha = "X"; s.AdvanceStart(3); return S(s.m_strStartAlpha); }, "A"},
        {"AdvanceStart 0 only repairs",
         [] { auto s = Kind(2); s.m_strStartAlpha = "q"; s.AdvanceStart(0); return S(s.m_strStartAlpha); }, "Q"},
        {"AdvanceStart of kana", [] { auto s = Kind(3); s.AdvanceStart(49); return S(s.m_strStartIroha); }, "ろ"},
        {"no label overflows",
         [] { auto s = Kind(1); s.m_nStartNo = kBangouMaxStartNo; s.AdvanceStart(2147483647);
              // The start is held at its largest value, 999999999, however far it is advanced. A
              // label may lie beyond the int range: 999999999 + 2147483647 = 3147483646, so the
              // sum has to be formed in a wider type.
              return std::to_string(s.m_nStartNo) + " " + S(s.GetBangouString(2147483647, 0)); },
         "999999999 3147483646"},
        {"a start number below 1 is repaired", [] { auto s = Kind(1); s.m_nStartNo = -5; s.CheckData(); return std::to_string(s.m_nStartNo); },
         "1"},
        {"copies carry every field",
         [] { auto s = Kind(3); s.m_strStartIroha = "ほ"; s.m_bKatakana = 1; CBangouSettei c(s); CBangouSettei d; d = c;
              // One copy goes through the constructor and one through the assignment. Kind, kana
              // start and katakana option must all survive both for ホ ヘ to come out, since へ
              // follows ほ in the iroha order.
              return Labels(d, 2, 1); },
         "ホ ヘ"},
        {"InitData 4 resets the current kind's start only",
         [] { auto s = Kind(2); s.m_strStartAlpha = "Q"; s.m_nStartNo = 9; s.InitData(4);
              // The current kind is 2, so the letter goes back from Q to A, while the start number
              // 9 belongs to kind 1 and stays.
              return S(s.m_strStartAlpha) + std::to_string(s.m_nStartNo); },
         "A9"},
        {"InitData 8 resets the current kind's option only",
         [] { auto s = Kind(3); s.m_bKatakana = 1; s.m_bLowerCase = 1; s.InitData(8);
              // With kind 3 current the option is katakana, which returns to 0. The lower case
              // flag belongs to the letters and keeps its 1.
              return std::to_string(s.m_bKatakana) + std::to_string(s.m_bLowerCase); },
         "01"},
        {"InitData -1 is a whole reset",
         [] { auto s = Kind(3); s.m_bKatakana = 1; s.m_strStartIroha = "は"; s.InitData(-1);
              // The kind itself goes back to 1 as well, unlike with 4 and 8, which work within the
              // current kind.
              return std::to_string(s.m_nKind) + std::to_string(s.m_bKatakana) + S(s.m_strStartIroha); },
         "10い"},
    };
    // EXPECT lets the loop go on after a failure, so one run reports each broken case, named by
    // its what text.
    for (const Case& each : cases)
        EXPECT_EQ(each.run(), each.expected) << each.what;
}

namespace {

// The template item and the subclassing in SetUp both use this id and have to agree.
constexpr int kGrid = 1131;

// Holds a dialog with one grid and two ways into it. The style under test writes through the
// wrapper m_grid, while the checks read the control itself through m_control, so an error in the
// wrapper's reading cannot hide one in its writing.
class BangouGridTest : public HostFixture {
protected:
    void SetUp() override
    {
        // The base fixture is set up before the first window is created.
        HostFixture::SetUp();
        DialogTemplate dialog{WS_POPUP | WS_CAPTION, "numbering", 0, 0, 200, 100, {}};
        dialog.items = {{kGrid, SPREADSHEET_CLASSID, WS_VISIBLE | WS_TABSTOP, "", 5, 5, 180, 80}};
        // One row for each kind: number, letter, kana. Column 1 holds the mark of the current
        // kind, column 2 the start and column 3 the option. The headings at column 0 and row 0
        // come on top of the three.
        dialog.items[0].state = "cols=3;rows=3";
        // A failed ASSERT in SetUp makes the framework skip the test body, so the tests may use
        // m_control without checking it.
        ASSERT_TRUE(m_dialog.CreateIndirect(dialog));
        ASSERT_TRUE(m_grid.SubclassDlgItem(kGrid, &m_dialog));
        // The control is looked up by the window handle, which m_grid has only after the
        // subclassing above.
        m_control = SpreadSheetControlOf(m_grid.m_hWnd);
        ASSERT_NE(m_control, nullptr);
    }
    void TearDown() override { m_dialog.DestroyWindow(); }

    // The nine cells row by row, "|" between them, and the corner.
    std::string Cells() const
    {
        // CellText takes the column first and then the row; (0, 0) is the corner heading.
        std::string cells = S(m_control->CellText(0, 0));
        for (LONG row = 1; row <= 3; ++row)
            for (LONG col = 1; col <= 3; ++col)
                cells += "|" + S(m_control->CellText(col, row));
        return cells;
    }

    CDialog m_dialog;
    CSpreadSheet6 m_grid;
    CSpreadSheetControl* m_control = nullptr;
};

} // namespace

TEST_F(BangouGridTest, RefreshWritesEveryCellWithTheOptionColours)
{
    // The values are deliberately ones a repair would change: a start number below 1 and a letter
    // in lower case.
    CBangouSettei style;
    style.m_nKind = 2;
    style.m_nStartNo = 0;
    style.m_strStartAlpha = "c";
    style.m_bLowerCase = 1;
    // Leftover text in the mark column of a kind that is not current; the refresh has to empty
    // this cell and not merely write the new mark.
    m_grid.SetCellTextVariant(1, 3, "stale");
    // The refresh addresses many cells, and the user's active cell must still be (2, 3)
    // afterwards.
    m_grid.SetActiveCellClamped(2, 3);

    style.RefreshGrid(&m_grid, 0);   // without repair: the values as they stand
    EXPECT_EQ(Cells(), std::string("項目名||0|-|●|c|小文字||い|ひらがな"));
    // A COLORREF keeps red in its lowest byte, so 0x0000D0 is a red and 0xD00000 a blue. An option
    // switched on, here lower case, is shown in red, and one switched off, here katakana, in blue.
    EXPECT_EQ(m_control->CellForeColor(3, 2), (COLORREF)0x0000D0);
    EXPECT_EQ(m_control->CellForeColor(3, 3), (COLORREF)0xD00000);
    EXPECT_EQ(m_control->ActiveCol(), 2);
    EXPECT_EQ(m_control->ActiveRow(), 3);

    style.RefreshGrid(&m_grid, 1);   // with repair: the start number held at 1, the letter upper case
    // The repair changes the letter's case in the start field only; the lower case option stays on
    // and is applied when labels are made.
    EXPECT_EQ(Cells(), std::string("項目名||1|-|●|C|小文字||い|ひらがな"));
}

TEST_F(BangouGridTest, ClicksChangesAndReset)
{
    // The arguments of ClickGrid are column and row: column 1 picks a kind, column 3 toggles the
    // option of the clicked row, column 2 is left to typing. Toggling the option of row 2 does not
    // make the letters current, so the kind is still 3 at the end.
    CBangouSettei style;
    style.RefreshGrid(&m_grid, 1);
    style.ClickGrid(&m_grid, 1, 3);   // kind 3
    style.ClickGrid(&m_grid, 3, 3);   // katakana on
    style.ClickGrid(&m_grid, 3, 2);   // lower case on
    style.ClickGrid(&m_grid, 3, 2);   // and off again
    style.ClickGrid(&m_grid, 2, 2);   // nothing
    EXPECT_EQ(style.m_nKind, 3);
    // The test has not refreshed since the clicks, so the moved mark and the option text show that
    // ClickGrid redraws the grid itself.
    EXPECT_EQ(Cells(), std::string("項目名||1|-||A|大文字|●|い|カタカナ"));
    EXPECT_EQ(m_control->CellForeColor(3, 2), (COLORREF)0xD00000);
    EXPECT_EQ(m_control->CellForeColor(3, 3), (COLORREF)0x0000D0);

    // Changes are taken as typed, trimmed, and repaired only later.
    m_grid.SetCellTextVariant(2, 1, " 12abc ");
    // ChangeGrid takes its value from the cell, so the text has to be written before each call. Of
    // "12abc" the leading digits count, giving 12.
    style.ChangeGrid(&m_grid, 2, 1);
    m_grid.SetCellTextVariant(2, 2, " q ");
    style.ChangeGrid(&m_grid, 2, 2);
    m_grid.SetCellTextVariant(2, 3, "ほ");
    style.ChangeGrid(&m_grid, 2, 3);
    m_grid.SetCellTextVariant(3, 3, "x");
    // The option column is switched by clicks, not by typing: the "x" is not taken over and
    // katakana stays on, as the label ヘ below shows.
    style.ChangeGrid(&m_grid, 3, 3);
    EXPECT_EQ(style.m_nStartNo, 12);
    EXPECT_EQ(S(style.m_strStartAlpha), "q");
    EXPECT_EQ(S(style.m_strStartIroha), std::string("ほ"));
    // Index 1 from ほ is へ, given in katakana because the option is still on.
    EXPECT_EQ(S(style.GetBangouString(1, 1)), std::string("ヘ"));
    m_grid.SetCellTextVariant(2, 1, "abc");
    style.ChangeGrid(&m_grid, 2, 1);
    // Text without leading digits reads as 0. That is below the least start and stands until a
    // repair lifts it to 1.
    EXPECT_EQ(style.m_nStartNo, 0);

    // The reset works on the style and the grid together: the values go back to 1, A and い, the
    // kind to 1, both options off, and the typed "x" gives way to the option's text.
    style.ResetGrid(&m_grid);
    EXPECT_EQ(Cells(), std::string("項目名|●|1|-||A|大文字||い|ひらがな"));
    EXPECT_EQ(style.m_nKind, 1);
    EXPECT_EQ(style.m_bKatakana, 0);
}
