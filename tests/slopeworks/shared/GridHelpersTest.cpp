// The grid helpers and CSpreadSheet6 on the spreadsheet control: one table of the conventions' edge
// cases (the no-value markers, thousands separators, locks, wrapping, the empty grid, the empty value,
// clamping, the triangle rows), what a block write reaches, and the events of a typed cell, none while
// they are suspended.
#include "slopeworks/shared/GridHelpers.h"

#include "slopeworks/shared/SpreadSheet6.h"
#include "tests/support/HostFixture.h"

#include "platform/dialogs/Dialog.h"
#include "platform/grid/SpreadSheetControl.h"

#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int kGrid = 1301;

// A dialog holding one grid, whose event sink map records the change (4), edit (33) and leave-cell (17)
// events with their cells.
class GridDialog : public CDialog {
    ZV_DECLARE_EVENTSINK_MAP()
public:
    // One entry for each event in the order of arrival, as the event id and then column and row:
    // "33 2,3" is an edit in column 2, row 3.
    std::vector<std::string> events;

    void OnChange(LONG col, LONG row) { Record(4, col, row); }
    void OnEdited(LONG col, LONG row) { Record(33, col, row); }
    // The first two parameters are the cell being left; the cell entered next is ignored. The
    // handler does not write to the flag behind the pointer.
    void OnLeave(LONG col, LONG row, LONG, LONG, BOOL*) { Record(17, col, row); }

private:
    void Record(int id, LONG col, LONG row)
    {
        events.push_back(std::to_string(id) + " " + std::to_string(col) + "," + std::to_string(row));
    }
};

// The parameter lists must agree with the handlers' signatures, because the arguments are unpacked
// according to them.
ZV_BEGIN_EVENTSINK_MAP(GridDialog, CDialog)
    ZV_ON_EVENT(GridDialog, kGrid, 4, OnChange, VTS_I4 VTS_I4)
    ZV_ON_EVENT(GridDialog, kGrid, 33, OnEdited, VTS_I4 VTS_I4)
    ZV_ON_EVENT(GridDialog, kGrid, 17, OnLeave, VTS_I4 VTS_I4 VTS_I4 VTS_I4 VTS_PBOOL)
ZV_END_EVENTSINK_MAP()

class GridHelpersTest : public HostFixture {
protected:
    void SetUp() override
    {
        HostFixture::SetUp();
        // A grid for the tests that need no special shape; the others call Open again with their
        // own state.
        Open("cols=4;rows=5");
    }
    void TearDown() override { m_dialog.DestroyWindow(); }

    // Can be called repeatedly within one test. An open dialog is destroyed first, then the same
    // dialog and wrapper objects are bound to new windows. m_control is fetched anew each time, so
    // a pointer taken before the call must not be used after it.
    void Open(const char* state)
    {
        if (m_dialog.m_hWnd)
            m_dialog.DestroyWindow();
        DialogTemplate dialog{WS_POPUP | WS_CAPTION, "grid", 0, 0, 300, 200, {}};
        dialog.items = {{kGrid, SPREADSHEET_CLASSID, WS_VISIBLE | WS_TABSTOP, "", 5, 5, 280, 180}};
        dialog.items[0].state = state;
        ASSERT_TRUE(m_dialog.CreateIndirect(dialog));
        ASSERT_TRUE(m_grid.SubclassDlgItem(kGrid, &m_dialog));
        m_control = SpreadSheetControlOf(m_grid.m_hWnd);
        ASSERT_NE(m_control, nullptr);
    }

    GridDialog m_dialog;
    CSpreadSheet6 m_grid;
    CSpreadSheetControl* m_control = nullptr;
};

std::string Text(const CString& text)
{
    return std::string((LPCTSTR)text);
}

// Seventeen significant digits are enough to tell any two doubles apart, so equal texts mean equal
// values. Expected values go through the same function.
std::string Number(double value)
{
    char text[64];
    snprintf(text, sizeof text, "%.17g", value);
    return text;
}

} // namespace

TEST_F(GridHelpersTest, EdgeCasesOfTheConventions)
{
    // Each run gets the wrapper to act through and the control to look at, and returns what it saw
    // as one text.
    struct Case {
        const char* what;
        std::function<std::string(CSpreadSheet6*, CSpreadSheetControl&)> run;
        std::string expected;
    };
    const Case cases[] = {
        {"SetText of -9e32 writes the empty text",
         [](CSpreadSheet6* g, CSpreadSheetControl& c) {
             // The cell is filled first, so that the empty result can come only from the second
             // call and not from an untouched cell.
             SetText(g, 2, 3, CString("old"));
             SetText(g, 2, 3, -9e32, 2);
             return Text(c.CellText(2, 3));
         },
         ""},
        {"SetText of -9.0000001e32 writes the number",
         [](CSpreadSheet6* g, CSpreadSheetControl& c) {
             // A value just past the marker is an ordinary number. Only the sign and nine digits
             // are compared, since the text goes on with further digits.
             SetText(g, 2, 3, -9.0000001e32, 0);
             return Text(c.CellText(2, 3)).substr(0, 10);
         },
         "-900000010"},
        {"numbers take exactly their decimals, none without a point",
         [](CSpreadSheet6* g, CSpreadSheetControl& c) {
             // 1234.5 without decimals becomes 1235, so the half is rounded away from zero and not
             // to the even 1234. The request for 99 decimals is cut down to a fixed number of
             // them.
             SetText(g, 1, 1, 2.5, 3);
             SetText(g, 1, 2, 1234.5, 0);
             SetText(g, 1, 3, 7.25, 99);
             return Text(c.CellText(1, 1) + "|" + c.CellText(1, 2) + "|" + c.CellText(1, 3));
         },
         "2.500|1235|7.25000000000000000000"},
        {"GetTextInt reads 1,234,567 without its separators",
         [](CSpreadSheet6* g, CSpreadSheetControl&) {
             SetText(g, 1, 1, CString("1,234,567"));
             return std::to_string(GetTextInt(g, 1, 1));
         },
         "1234567"},
        {"GetTextInt of an empty cell: -32768 or the default",
         [](CSpreadSheet6* g, CSpreadSheetControl&) {
             // Without a third argument an empty cell reads as the int marker -32768; a caller who
             // needs another value for empty passes it, here 7.
             return std::to_string(GetTextInt(g, 1, 1)) + " " + std::to_string(GetTextInt(g, 1, 1, 7));
         },
         "-32768 7"},
        {"GetTextInt beyond the int range holds at its end",
         [](CSpreadSheet6* g, CSpreadSheetControl&) {
             // The separators are dropped first, then a value that does not fit is held at the
             // nearer end of the range instead of wrapping round.
             SetText(g, 1, 1, CString("9,999,999,999"));
             SetText(g, 1, 2, CString("-99999999999"));
             return std::to_string(GetTextInt(g, 1, 1)) + " " + std::to_string(GetTextInt(g, 1, 2));
         },
         "2147483647 -2147483648"},
        {"GetText: the default for the empty text, 0 for a letter",
         [](CSpreadSheet6* g, CSpreadSheetControl&) {
             // The default stands for an empty cell only. Text that does not begin with a number
             // reads as 0, and "12.5m" gives its leading 12.5.
             SetText(g, 1, 2, CString("abc"));
             SetText(g, 1, 3, CString("12.5m"));
             return Number(GetText(g, 1, 1, -9e32)) + " " + Number(GetText(g, 1, 2, -9e32)) + " " +
                    Number(GetText(g, 1, 3, 0.0));
         },
         Number(-9e32) + " 0 12.5"},
        {"-32768 through SetText empties, through SetTextAndColor is a number",
         [](CSpreadSheet6* g, CSpreadSheetControl& c) {
             // The two functions differ here: SetText treats -32768 as no value, SetTextAndColor
             // writes it out. The colour reads back as 255 because red is the lowest byte.
             SetText(g, 1, 1, -32768);
             SetTextAndColor(g, 1, 2, RGB(255, 0, 0), -32768);
             return "[" + Text(c.CellText(1, 1)) + "] [" + Text(c.CellText(1, 2)) + "] " +
                    std::to_string(c.CellForeColor(1, 2));
         },
         "[] [-32768] 255"},
        {"SetText with a marker of the caller's",
         [](CSpreadSheet6* g, CSpreadSheetControl& c) {
             // With an int value the last argument is the marker, whereas after a double it is the
             // number of decimals. Once -1 is the marker, -32768 is written like any other number.
             SetText(g, 1, 1, -1, -1);
             SetText(g, 1, 2, -32768, -1);
             return "[" + Text(c.CellText(1, 1)) + "] [" + Text(c.CellText(1, 2)) + "]";
         },
         "[] [-32768]"},
        {"SetTextAndColor and SetTextAlign of -9e32 write the empty text",
         [](CSpreadSheet6* g, CSpreadSheetControl& c) {
             // Both cells are filled beforehand so that the emptying shows. SetTextAlign treats
             // the int marker -32768 as empty too, unlike SetTextAndColor.
             SetText(g, 1, 1, CString("x"));
             SetText(g, 1, 2, CString("y"));
             SetTextAndColor(g, 1, 1, RGB(0, 0, 255), -9e32, 1);
             SetTextAlign(g, 1, 2, -9e32, 1, 2);
             SetTextAlign(g, 1, 3, -32768, 2);
             return "[" + Text(c.CellText(1, 1)) + "] [" + Text(c.CellText(1, 2)) + "] [" + Text(c.CellText(1, 3)) + "]";
         },
         "[] [] []"},
        {"SetCellClear keeps a locked cell's text",
         [](CSpreadSheet6* g, CSpreadSheetControl& c) {
             // The text goes in before the lock is set. SetCellClear answers whether it cleared
             // the cell: false for the locked one, true for the open one.
             SetText(g, 1, 1, CString("keep"));
             SetText(g, 2, 1, CString("drop"));
             SetLock(g, 1, 1, 1);
             const bool locked = SetCellClear(g, 1, 1);
             const bool open = SetCellClear(g, 2, 1);
             return std::to_string(locked) + std::to_string(open) + " " + Text(c.CellText(1, 1)) + "[" +
                    Text(c.CellText(2, 1)) + "]";
         },
         "01 keep[]"},
        {"MoveActiveCell along the row wraps from the last cell to (1, 1)",
         [](CSpreadSheet6* g, CSpreadSheetControl& c) {
             // The grid has 4 columns and 5 rows: (3,2) moves to (4,2), then past the row's end to
             // (1,3), and (4,5) has nothing after it and returns to the start.
             g->SetActiveCell(3, 2);
             MoveActiveCell(g, true);
             std::string path = std::to_string(c.ActiveCol()) + "," + std::to_string(c.ActiveRow());
             MoveActiveCell(g, true);
             path += " " + std::to_string(c.ActiveCol()) + "," + std::to_string(c.ActiveRow());
             g->SetActiveCell(4, 5);
             MoveActiveCell(g, true);
             return path + " " + std::to_string(c.ActiveCol()) + "," + std::to_string(c.ActiveRow());
         },
         "4,2 1,3 1,1"},
        {"MoveActiveCell down the column wraps from the last cell to (1, 1)",
         [](CSpreadSheet6* g, CSpreadSheetControl& c) {
             // From the bottom of column 2 the move goes to the top of column 3; only the last
             // cell of the last column returns to (1,1).
             g->SetActiveCell(2, 5);
             MoveActiveCell(g, false);
             std::string path = std::to_string(c.ActiveCol()) + "," + std::to_string(c.ActiveRow());
             g->SetActiveCell(4, 5);
             MoveActiveCell(g, false);
             return path + " " + std::to_string(c.ActiveCol()) + "," + std::to_string(c.ActiveRow());
         },
         "3,1 1,1"},
        {"SearchValidRow of an empty grid is 1",
         [](CSpreadSheet6* g, CSpreadSheetControl&) { return std::to_string(SearchValidRow(g, 4)); }, "1"},
        {"SearchValidRow: the last row with a value in the columns, a letter counting as 0",
         [](CSpreadSheet6* g, CSpreadSheetControl&) {
             // Row 4 wins over row 2 although its only content is a letter, because what counts is
             // that the cell is not empty. The 9 in row 5 stands in column 4, outside the 3
             // columns searched.
             SetText(g, 2, 2, CString("1.5"));
             SetText(g, 1, 4, CString("a"));
             SetText(g, 4, 5, CString("9"));      // beyond the columns searched
             return std::to_string(SearchValidRow(g, 3));
         },
         "4"},
        {"GetCellDouble of an empty cell",
         [](CSpreadSheet6* g, CSpreadSheetControl&) {
             // The wrapper's own value for an empty cell differs from the -9e32 used by the
             // helpers, so a caller has to compare with the one that belongs to the function it
             // called.
             g->SetCellText(2, 2, "3.25");
             return Number(g->GetCellDouble(1, 1)) + " " + Number(g->GetCellDouble(2, 2));
         },
         Number(-8.999999828524175e20) + " 3.25"},
        {"SetActiveCellClamped(-5, 100000) activates column -1 and the last row",
         [](CSpreadSheet6* g, CSpreadSheetControl& c) {
             // The column is held at -1 and not at 1, while the row is held at the last one, 5.
             // The addressed cell, read by GetCol and GetRow, moves along with the active cell.
             g->SetActiveCellClamped(-5, 100000);
             std::string at = std::to_string(c.ActiveCol()) + "," + std::to_string(c.ActiveRow());
             g->SetActiveCellClamped(4, 3);       // the column count itself stays
             return at + " " + std::to_string(c.ActiveCol()) + "," + std::to_string(c.ActiveRow()) + " addressed " +
                    std::to_string(g->GetCol()) + "," + std::to_string(g->GetRow());
         },
         "-1,5 4,3 addressed 4,3"},
        {"check and combo cells",
         [](CSpreadSheet6* g, CSpreadSheetControl& c) {
             // A check value of 2 reads back as 0, so it does not count as checked. Combo choices
             // count from 0: entry 2 of 甲, 乙, 丙 is 丙.
             SetValueCheck(g, 1, 1, 1);
             SetValueCheck(g, 1, 2, 2);
             SetValueCombo(g, 3, 5, 2);
             return std::to_string(GetValueCheck(g, 1, 1)) + std::to_string(GetValueCheck(g, 1, 2)) + " " +
                    std::to_string(GetValueCombo(g, 3, 5)) + " " + Text(c.CellText(3, 5));
         },
         "10 2 丙"},
        {"GetCellTextTrimmed drops leading blanks; SetCellTextVariant writes through a variant",
         [](CSpreadSheet6* g, CSpreadSheetControl& c) {
             // Only the returned text is trimmed, and only at the front: the trailing blank stays,
             // and the cell keeps its text as written.
             g->SetCellTextVariant(3, 2, "  12 ");
             return "[" + Text(g->GetCellTextTrimmed(3, 2)) + "] [" + Text(c.CellText(3, 2)) + "]";
         },
         "[12 ] [  12 ]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new grid for each case, so that texts, locks and the active cell of one cannot affect
        // the next. Cell (3,5) is set up as the combo that the check and combo case needs.
        Open("cols=4;rows=5;cell.3.5.type=8;cell.3.5.items=甲|乙|丙");
        EXPECT_EQ(c.run(&m_grid, *m_control), c.expected);
    }
}

TEST_F(GridHelpersTest, BlocksColumnsAndRowsReachTheirCellsOnly)
{
    Open("cols=5;rows=6");
    // The corners are given as column, row, column, row: this block runs from (2,2) to (3,4). The
    // checks below take its two corners and the cells one column and one row outside it.
    SetBackColorBlock(&m_grid, 2, 2, 3, 4, RGB(0, 255, 0));
    SetForeColorBlock(&m_grid, 1, 1, 1, 2, RGB(255, 0, 0));
    SetLock(&m_grid, 4, 5, 5, 6, 1);
    EXPECT_EQ(m_control->CellBackColor(2, 2), RGB(0, 255, 0));
    EXPECT_EQ(m_control->CellBackColor(3, 4), RGB(0, 255, 0));
    EXPECT_EQ(m_control->CellBackColor(4, 4), RGB(255, 255, 255));
    EXPECT_EQ(m_control->CellBackColor(2, 5), RGB(255, 255, 255));
    EXPECT_EQ(m_control->CellForeColor(1, 2), RGB(255, 0, 0));
    EXPECT_EQ(GetForeColor(&m_grid, 1, 3), 0);
    EXPECT_EQ(GetBackColor(&m_grid, 3, 3), (LONG)RGB(0, 255, 0));
    EXPECT_EQ(GetLock(&m_grid, 5, 6), 1);
    EXPECT_EQ(GetLock(&m_grid, 3, 6), 0);
    // Block mode is off after every block write: a later write reaches its one cell.
    SetBackColor(&m_grid, 1, 6, RGB(0, 0, 255));
    // The last block reached to (5,6), so (2,6) is a neighbour that a write still in block mode
    // could colour as well.
    EXPECT_EQ(m_control->CellBackColor(2, 6), RGB(255, 255, 255));

    SetTypeNum(&m_grid, 2, 1, 1, 0.0, 100.0);
    EXPECT_EQ(m_control->CellKind(2, 1), kCellTypeNumber);
    // Writes the full-width dash and leaves the cell a text cell, so both the content and the kind
    // are checked.
    SetHyphen(&m_grid, 3, 1);
    EXPECT_EQ(m_control->CellText(3, 1), "－");
    EXPECT_EQ(m_control->CellKind(3, 1), kCellTypeText);

    SetColHidden(&m_grid, 4, 1);
    SetRowHidden(&m_grid, 2, 1);
    EXPECT_TRUE(m_control->ColHidden(4));
    EXPECT_TRUE(m_control->RowHidden(2));
    EXPECT_FALSE(m_control->ColHidden(3));

    SetCellAnderLine(&m_grid, 3);
    // The underline runs the whole width, so the first and the last column are looked at. The mask
    // leaves other borders out of it, while the row below must have none at all.
    EXPECT_EQ(m_control->CellBorders(1, 3) & kBorderBottom, kBorderBottom);
    EXPECT_EQ(m_control->CellBorders(5, 3) & kBorderBottom, kBorderBottom);
    EXPECT_EQ(m_control->CellBorders(5, 4), 0);
    CellLineAllDel(&m_grid);
    EXPECT_EQ(m_control->CellBorders(1, 3), 0);

    // Selecting a row makes a block that begins in column 1.
    m_grid.SelectRow(4);
    EXPECT_EQ(m_grid.GetSelBlockRow(), 4);
    EXPECT_EQ(m_grid.GetSelBlockCol(), 1);
}

TEST_F(GridHelpersTest, InitTriangleRowsPreparesTwoHundredRows)
{
    Open("cols=9;rows=200");
    // Old text far down the grid shows that the preparation clears before it writes.
    SetText(&m_grid, 3, 150, CString("old"));
    // The argument is the number of the first row: row 1 is headed 11 and row 200 is headed 210,
    // that is 10 plus the row.
    m_grid.InitTriangleRows(11);
    EXPECT_EQ(m_control->CellText(3, 150), "");
    // The first two rows and the last one: a block that ends too early or a heading that does not
    // count on would show here.
    for (LONG row : {1, 2, 200}) {
        SCOPED_TRACE(row);
        EXPECT_EQ(m_control->CellText(0, row), std::to_string(10 + row).c_str());
        EXPECT_EQ(m_control->CellText(7, row), "0");
        EXPECT_EQ(m_control->CellText(8, row), "2");
        EXPECT_EQ(m_control->CellText(9, row), "0");
        EXPECT_EQ(m_control->CellText(1, row), "");
    }
    // Block mode is off again.
    SetText(&m_grid, 8, 5, CString("1"));
    // The row below the one just written still has its initial 2; with block mode left on, the "1"
    // could have spread to it.
    EXPECT_EQ(m_control->CellText(8, 6), "2");
}

TEST_F(GridHelpersTest, ATypedCellRaisesItsEventsExceptWhileSuspended)
{
    // Typing moves from the active cell (1,1) to (2,3), which explains the first leave event. The
    // edit is reported before the change, and the typed cell is left last.
    ASSERT_TRUE(m_control->UserTypeCell(2, 3, "42"));
    EXPECT_EQ(m_dialog.events, (std::vector<std::string>{"17 1,1", "33 2,3", "4 2,3", "17 2,3"}));
    EXPECT_EQ(GetTextInt(&m_grid, 2, 3), 42);

    m_dialog.events.clear();
    // The second argument switches: 0 suspends, 1 resumes. Cells can still be written and typed
    // into meanwhile; only the change event of the typed cell is looked for and must be missing.
    m_grid.SetEventEnabled(0, 0);
    SetText(&m_grid, 1, 1, 5);
    ASSERT_TRUE(m_control->UserTypeCell(2, 4, "43"));
    EXPECT_EQ(std::count(m_dialog.events.begin(), m_dialog.events.end(), "4 2,4"), 0);
    m_grid.SetEventEnabled(0, 1);
    // The list is emptied again after resuming, so the count below covers only the entry that
    // follows.
    m_dialog.events.clear();
    ASSERT_TRUE(m_control->UserTypeCell(2, 5, "44"));
    EXPECT_EQ(std::count(m_dialog.events.begin(), m_dialog.events.end(), "4 2,5"), 1);
}

TEST_F(GridHelpersTest, AnUnknownCallRaisesTheDispatchException)
{
    // This wrapper was never bound to a window, so there is no control to take the call. The
    // failure has to arrive as an exception and not as a column count that looks valid.
    CSpreadSheet6 unbound;
    EXPECT_THROW(unbound.GetMaxCols(), COleDispatchException);
}
