// The spreadsheet control through its dispatch interface: the variant conversions of InvokeHelper,
// GetProperty and SetProperty, the dispatch exceptions, the cell state (texts, kinds, blocks, headings,
// counts, borders, selection, clipboard), the saved state of a template, and the events of a user's hand
// as the container's event sink map receives them.
#include "platform/grid/SpreadSheetControl.h"

#include "platform/dialogs/Dialog.h"
#include "platform/dialogs/DialogDriver.h"
#include "platform/gdi/Dc.h"
#include "platform/gdi/PictureSurface.h"
#include "platform/gdi/RecordingSurface.h"
#include "platform/window/WindowFunctions.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

namespace {

constexpr int kGrid = 1201;
constexpr int kText = 1202;

DialogTemplate GridTemplate(const char* state)
{
    DialogTemplate dialog{WS_POPUP | WS_CAPTION, "grid", 0, 0, 300, 200, {}};
    dialog.items = {
        {kGrid, SPREADSHEET_CLASSID, WS_VISIBLE | WS_TABSTOP, "", 5, 5, 280, 150},
        {kText, WC_EDIT, WS_VISIBLE | WS_TABSTOP, "", 5, 160, 60, 12},
    };
    dialog.items[0].state = state;
    return dialog;
}

// A container with an event sink map that records every event and can cancel a move or swallow a key.
class CGridDialog : public CDialog {
    ZV_DECLARE_EVENTSINK_MAP()
public:
    std::vector<std::vector<LONG>> events;   // dispatch id, then the integer arguments
    BOOL cancelMoves = FALSE;
    short replaceKey = -1;

    void OnButton(LONG col, LONG row, short down) { events.push_back({3, col, row, down}); }
    void OnChange(LONG col, LONG row) { events.push_back({4, col, row}); }
    void OnClick(long col, long row) { events.push_back({5, (LONG)col, (LONG)row}); }
    void OnLeave(LONG col, LONG row, LONG newCol, LONG newRow, BOOL* cancel)
    {
        events.push_back({17, col, row, newCol, newRow});
        *cancel = cancelMoves;
    }
    void OnRight(short type, LONG col, LONG row, LONG, LONG) { events.push_back({22, type, col, row}); }
    void OnEdited(LONG col, LONG row) { events.push_back({33, col, row}); }
    void OnKeyDown(short* key, short shift)
    {
        events.push_back({-602, *key, shift});
        if (replaceKey >= 0)
            *key = replaceKey;
    }
    void OnKeyPress(short* key) { events.push_back({-603, *key}); }
    void OnTopLeft(LONG oldLeft, LONG oldTop, LONG newLeft, LONG newTop)
    {
        events.push_back({25, oldLeft, oldTop, newLeft, newTop});
    }

    std::vector<std::vector<LONG>> Take()
    {
        std::vector<std::vector<LONG>> taken;
        taken.swap(events);
        return taken;
    }
};

ZV_BEGIN_EVENTSINK_MAP(CGridDialog, CDialog)
    ZV_ON_EVENT(CGridDialog, kGrid, 3, OnButton, VTS_I4 VTS_I4 VTS_I2)
    ZV_ON_EVENT(CGridDialog, kGrid, 4, OnChange, VTS_I4 VTS_I4)
    ZV_ON_EVENT(CGridDialog, kGrid, 5, OnClick, VTS_I4 VTS_I4)
    ZV_ON_EVENT(CGridDialog, kGrid, 17, OnLeave, VTS_I4 VTS_I4 VTS_I4 VTS_I4 VTS_PBOOL)
    ZV_ON_EVENT(CGridDialog, kGrid, 22, OnRight, VTS_I2 VTS_I4 VTS_I4 VTS_I4 VTS_I4)
    ZV_ON_EVENT(CGridDialog, kGrid, 33, OnEdited, VTS_I4 VTS_I4)
    ZV_ON_EVENT(CGridDialog, kGrid, -602, OnKeyDown, VTS_PI2 VTS_I2)
    ZV_ON_EVENT(CGridDialog, kGrid, -603, OnKeyPress, VTS_PI2)
    ZV_ON_EVENT(CGridDialog, kGrid, 25, OnTopLeft, VTS_I4 VTS_I4 VTS_I4 VTS_I4)
ZV_END_EVENTSINK_MAP()

class SpreadSheetTest : public ::testing::Test {
protected:
    void Open(const char* state = "cols=4;rows=5")
    {
        ASSERT_TRUE(dialog.CreateIndirect(GridTemplate(state)));
        grid = dialog.GetDlgItem(kGrid);
        control = SpreadSheetControlOf(grid->m_hWnd);
        ASSERT_NE(control, nullptr);
    }
    void TearDown() override
    {
        if (dialog.m_hWnd)
            dialog.DestroyWindow();
    }
    void Address(LONG col, LONG row)
    {
        grid->SetProperty(kSpreadCol, VT_I4, col);
        grid->SetProperty(kSpreadRow, VT_I4, row);
    }
    void Write(LONG col, LONG row, const char* text)
    {
        Address(col, row);
        grid->SetProperty(kSpreadText, VT_BSTR, text);
    }
    CString Read(LONG col, LONG row)
    {
        Address(col, row);
        CString text;
        grid->GetProperty(kSpreadText, VT_BSTR, &text);
        return text;
    }
    LONG ReadLong(DISPID id)
    {
        LONG value = 0;
        grid->GetProperty(id, VT_I4, &value);
        return value;
    }
    void Block(LONG col, LONG row, LONG col2, LONG row2)
    {
        Address(col, row);
        grid->SetProperty(kSpreadCol2, VT_I4, col2);
        grid->SetProperty(kSpreadRow2, VT_I4, row2);
        grid->SetProperty(kSpreadBlockMode, VT_BOOL, TRUE);
    }

    CGridDialog dialog;
    CWnd* grid = nullptr;
    CSpreadSheetControl* control = nullptr;
};

TEST_F(SpreadSheetTest, PropertiesConvertToTheCallersTypes)
{
    Open();
    Write(2, 3, "12.5");
    EXPECT_EQ(Read(2, 3), "12.5");
    // An untyped read writes the type the call names; a typed one converts to the caller's type.
    LONG col32 = 0;
    grid->GetProperty(kSpreadCol, VT_I4, (void*)&col32);
    long col64 = -1;
    grid->GetProperty(kSpreadCol, VT_I4, &col64);
    double width = 0;
    grid->GetProperty(kSpreadMaxCols, VT_I4, &width);
    EXPECT_EQ(col32, 2);
    EXPECT_EQ(col64, 2);
    EXPECT_EQ(width, 4.0);
    // Colours travel as I4 COLORREFs; a text that is a number converts to a number property.
    grid->SetProperty(kSpreadBackColor, VT_I4, (LONG)RGB(1, 2, 3));
    EXPECT_EQ(ReadLong(kSpreadBackColor), (LONG)RGB(1, 2, 3));
    grid->SetProperty(kSpreadMaxRows, VT_BSTR, "7");
    EXPECT_EQ(ReadLong(kSpreadMaxRows), 7);

    // Indexed properties and by-reference variants through InvokeHelper.
    static const BYTE widthParams[] = VTS_I4 VTS_R8;
    grid->InvokeHelper(kSpreadColWidth, DISPATCH_PROPERTYPUT, VT_EMPTY, NULL, widthParams, 2L, 12.0);
    static const BYTE indexParams[] = VTS_I4;
    double colWidth = 0;
    grid->InvokeHelper(kSpreadColWidth, DISPATCH_PROPERTYGET, VT_R8, &colWidth, indexParams, 2L);
    EXPECT_EQ(colWidth, 12.0);
    static const BYTE getParams[] = VTS_I4 VTS_I4 VTS_PVARIANT;
    COleVariant read;
    BOOL found = FALSE;
    grid->InvokeHelper(kSpreadGetText, DISPATCH_METHOD, VT_BOOL, &found, getParams, 2L, 3L, &read);
    EXPECT_TRUE(found);
    EXPECT_EQ(read.vt, VT_BSTR);
    EXPECT_EQ(read.bstrVal, "12.5");
    static const BYTE setParams[] = VTS_I4 VTS_I4 VTS_VARIANT;
    grid->InvokeHelper(kSpreadSetText, DISPATCH_METHOD, VT_EMPTY, NULL, setParams, 1L, 1L, COleVariant("あ"));
    EXPECT_EQ(Read(1, 1), "あ");
}

TEST_F(SpreadSheetTest, UnknownCallsAndWrongTypesRaiseTheDispatchException)
{
    Open();
    struct Case {
        const char* name;
        std::function<void()> call;
        SCODE error;
    };
    const BYTE twoLongs[] = VTS_I4 VTS_I4;
    const Case cases[] = {
        {"unknown property", [&] { ReadLong(9999); }, DISP_E_MEMBERNOTFOUND},
        {"unknown method", [&] { grid->InvokeHelper(9999, DISPATCH_METHOD, VT_EMPTY, NULL, (const BYTE*)VTS_NONE); }, DISP_E_MEMBERNOTFOUND},
        {"read-only property written", [&] { grid->SetProperty(kSpreadActiveCol, VT_I4, 1L); }, DISP_E_MEMBERNOTFOUND},
        {"text as a number", [&] { grid->SetProperty(kSpreadCol, VT_BSTR, "abc"); }, DISP_E_TYPEMISMATCH},
        {"too few arguments", [&] { grid->InvokeHelper(kSpreadSetActiveCell, DISPATCH_METHOD, VT_EMPTY, NULL, (const BYTE*)VTS_I4, 1L); }, DISP_E_BADPARAMCOUNT},
        {"codes and arguments differ", [&] { grid->InvokeHelper(kSpreadSetActiveCell, DISPATCH_METHOD, VT_EMPTY, NULL, twoLongs, 1L); }, DISP_E_BADPARAMCOUNT},
        {"a window without a control", [&] { LONG v; dialog.GetDlgItem(kText)->GetProperty(kSpreadCol, VT_I4, &v); }, DISP_E_MEMBERNOTFOUND},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        try {
            each.call();
            ADD_FAILURE() << "no exception";
        } catch (const COleDispatchException& e) {
            EXPECT_EQ(e.m_scError, each.error);
        }
    }
}

TEST_F(SpreadSheetTest, BlocksColumnsAndTheSheetTakeFormats)
{
    Open("cols=9;rows=200");
    // A block in block mode: every cell of it; then block mode off writes one cell again.
    Block(2, 2, 3, 4);
    grid->SetProperty(kSpreadForeColor, VT_I4, (LONG)RGB(255, 0, 0));
    grid->SetProperty(kSpreadText, VT_BSTR, "2");
    grid->SetProperty(kSpreadBlockMode, VT_BOOL, FALSE);
    for (LONG row = 1; row <= 5; ++row)
        for (LONG col = 1; col <= 4; ++col) {
            bool inside = col >= 2 && col <= 3 && row >= 2 && row <= 4;
            EXPECT_EQ(control->CellForeColor(col, row), inside ? RGB(255, 0, 0) : 0u) << col << "," << row;
            EXPECT_EQ(control->CellText(col, row), inside ? "2" : "") << col << "," << row;
        }
    // Row -1 addresses the whole column: its decimals and kind reach every row, the cell's own win.
    Address(5, -1);
    grid->SetProperty(kSpreadCellType, VT_I4, (LONG)kCellTypeNumber);
    grid->SetProperty(kSpreadDecimals, VT_I2, (short)3);
    Address(5, 7);
    grid->SetProperty(kSpreadDecimals, VT_I2, (short)1);
    short decimals = 0;
    Address(5, 150);
    grid->GetProperty(kSpreadDecimals, VT_I2, &decimals);
    EXPECT_EQ(decimals, 3);
    Address(5, 7);
    grid->GetProperty(kSpreadDecimals, VT_I2, &decimals);
    EXPECT_EQ(decimals, 1);
    EXPECT_EQ(control->CellKind(5, 200), kCellTypeNumber);
    EXPECT_EQ(control->CellKind(4, 200), kCellTypeText);
    // (-1, -1): every cell; the clear method empties a block and, with data only false, its formats.
    static const BYTE setParams[] = VTS_I4 VTS_I4 VTS_VARIANT;
    grid->InvokeHelper(kSpreadSetText, DISPATCH_METHOD, VT_EMPTY, NULL, setParams, -1L, -1L, COleVariant("x"));
    EXPECT_EQ(control->CellText(9, 200), "x");
    static const BYTE clearParams[] = VTS_I4 VTS_I4 VTS_I4 VTS_I4 VTS_BOOL;
    grid->InvokeHelper(kSpreadClearRange, DISPATCH_METHOD, VT_EMPTY, NULL, clearParams, 1L, 1L, 9L, 199L, FALSE);
    EXPECT_EQ(control->CellText(3, 3), "");
    EXPECT_EQ(control->CellForeColor(3, 3), 0u);
    EXPECT_EQ(control->CellText(3, 200), "x");
}

TEST_F(SpreadSheetTest, OutsideTheGridReadsEmptyAndWritesNothing)
{
    Open("cols=4;rows=5");
    const LONG outside[][2] = {{5, 1}, {1, 6}, {-2, 1}, {1, -999}, {100000, 100000}};
    for (const auto& cell : outside) {
        Write(cell[0], cell[1], "z");
        EXPECT_EQ(Read(cell[0], cell[1]), "") << cell[0] << "," << cell[1];
        Address(cell[0], cell[1]);
        BOOL locked = TRUE;
        grid->SetProperty(kSpreadLock, VT_BOOL, TRUE);
        grid->GetProperty(kSpreadLock, VT_BOOL, &locked);
        EXPECT_FALSE(locked);
    }
    // Counts are held at their ceilings and never below 0; shrinking drops the cells beyond.
    Write(4, 5, "last");
    grid->SetProperty(kSpreadMaxCols, VT_I4, 3L);
    grid->SetProperty(kSpreadMaxCols, VT_I4, 4L);
    EXPECT_EQ(Read(4, 5), "");
    grid->SetProperty(kSpreadMaxRows, VT_I4, 2000000000L);
    grid->SetProperty(kSpreadMaxCols, VT_I4, -5L);
    EXPECT_EQ(ReadLong(kSpreadMaxRows), kMaxSpreadRows);
    EXPECT_EQ(ReadLong(kSpreadMaxCols), 0);
}

TEST_F(SpreadSheetTest, HeadingsCheckAndComboCellsAndBorders)
{
    // "－" ends in the byte of '|': the items are split only between characters.
    Open("cols=3;rows=3;headrows=2;col.1.type=10;col.2.type=8;col.2.items=上|下|－;cell.1.-1000.text=段");
    EXPECT_EQ(control->CellItems(2, 1).size(), 3u);
    EXPECT_EQ(control->CellItems(2, 1).back(), "－");
    // Two heading rows: -1000 and -999; row 0 is the lower one.
    EXPECT_EQ(Read(1, -1000), "段");
    Write(2, 0, "列");
    EXPECT_EQ(Read(2, -999), "列");
    // A check box keeps "1" / "0" as its value; a combo box its index, with the item as its text.
    Address(1, 2);
    grid->SetProperty(kSpreadValue, VT_BSTR, "1");
    EXPECT_EQ(Read(1, 2), "1");
    Address(2, 2);
    grid->SetProperty(kSpreadComboIndex, VT_I2, (short)1);
    EXPECT_EQ(Read(2, 2), "下");
    CString value;
    grid->GetProperty(kSpreadValue, VT_BSTR, &value);
    EXPECT_EQ(value, "1");
    grid->SetProperty(kSpreadComboIndex, VT_I2, (short)5);
    short index = 0;
    grid->GetProperty(kSpreadComboIndex, VT_I2, &index);
    EXPECT_EQ(index, -1);
    // Borders: index 8 the bottom line; index 0 with style 0 removes every border.
    static const BYTE borderParams[] = VTS_I4 VTS_I4 VTS_I4 VTS_I4 VTS_I2 VTS_I4 VTS_I4;
    grid->InvokeHelper(kSpreadSetCellBorder, DISPATCH_METHOD, VT_EMPTY, NULL, borderParams, 1L, 2L, 3L, 2L, (short)8, 0L, 1L);
    EXPECT_EQ(control->CellBorders(3, 2), kBorderBottom);
    grid->InvokeHelper(kSpreadSetCellBorder, DISPATCH_METHOD, VT_EMPTY, NULL, borderParams, 1L, 1L, 3L, 3L, (short)0, 0L, 0L);
    EXPECT_EQ(control->CellBorders(3, 2), 0);
}

TEST_F(SpreadSheetTest, TwoHeadingRowsKeepTheirHeightsAndAnUpperHeadingRunsOverTheEmptyOnes)
{
    Open("cols=4;rows=3;headrows=2;row.-1000.height=28;row.-999.height=19;col.2.width=4;col.3.width=4;col.4.width=4;"
         "cell.2.-1000.text=削孔土質;cell.2.-999.text=砂;cell.3.-999.text=礫;cell.4.-1000.text=計");
    // Each heading row its own height, written by the state or the property; the data rows keep theirs.
    EXPECT_EQ(control->RowHeightPixels(kSpreadHeader1), 37);
    EXPECT_EQ(control->RowHeightPixels(kSpreadHeader2), 25);
    EXPECT_EQ(control->RowHeightPixels(1), 16);
    static const BYTE heightParams[] = VTS_I4 VTS_R8;
    grid->InvokeHelper(kSpreadRowHeight, DISPATCH_PROPERTYPUT, VT_EMPTY, NULL, heightParams, -999L, 24.0);
    static const BYTE indexParams[] = VTS_I4;
    double height = 0;
    grid->InvokeHelper(kSpreadRowHeight, DISPATCH_PROPERTYGET, VT_R8, &height, indexParams, -999L);
    EXPECT_EQ(height, 24.0);
    EXPECT_EQ(control->RowHeightPixels(kSpreadHeader2), 32);
    EXPECT_EQ(control->RowHeightPixels(1), 16);

    // "削孔土質" is drawn over its own column and the empty heading to its right; "計" in its own.
    CRecordingSurface surface;
    CDC dc;
    ASSERT_TRUE(dc.CreateSurfaceDC(&surface));
    control->Paint(dc);
    dc.DeleteDC();
    std::map<std::string, RECT> drawn;
    for (const RecordedPrimitive& primitive : surface.Primitives())
        if (primitive.kind == PrimitiveKind::Text)
            drawn[primitive.text.text] = primitive.text.rect;
    ASSERT_TRUE(drawn.count("削孔土質") && drawn.count("計"));
    const CRect second = control->CellRect(2, kSpreadHeader1), third = control->CellRect(3, kSpreadHeader1);
    EXPECT_EQ(drawn["削孔土質"].left, second.left + 2);
    EXPECT_EQ(drawn["削孔土質"].right, third.right - 3);
    EXPECT_EQ(drawn["計"].right, control->CellRect(4, kSpreadHeader1).right - 3);
}

TEST_F(SpreadSheetTest, SelectionAndTheOwnClipboard)
{
    Open();
    EXPECT_EQ(ReadLong(kSpreadSelBlockCol), -1);
    Write(1, 1, "a");
    Write(2, 1, "b");
    static const BYTE blockParams[] = VTS_I4 VTS_I4 VTS_I4 VTS_I4;
    grid->InvokeHelper(kSpreadSetSelection, DISPATCH_METHOD, VT_EMPTY, NULL, blockParams, 2L, 1L, 1L, 1L);
    EXPECT_EQ(ReadLong(kSpreadSelBlockCol), 1);
    EXPECT_EQ(ReadLong(kSpreadSelBlockCol2), 2);
    EXPECT_EQ(ReadLong(kSpreadSelBlockRow2), 1);
    grid->InvokeHelper(kSpreadClipboardCut, DISPATCH_METHOD, VT_EMPTY, NULL, (const BYTE*)VTS_NONE);
    EXPECT_EQ(Read(1, 1), "");
    // Paste at the selection's corner; a locked cell keeps its text.
    Address(2, 3);
    grid->SetProperty(kSpreadLock, VT_BOOL, TRUE);
    grid->InvokeHelper(kSpreadSetSelection, DISPATCH_METHOD, VT_EMPTY, NULL, blockParams, 1L, 3L, 1L, 3L);
    grid->InvokeHelper(kSpreadClipboardPaste, DISPATCH_METHOD, VT_EMPTY, NULL, (const BYTE*)VTS_NONE);
    EXPECT_EQ(Read(1, 3), "a");
    EXPECT_EQ(Read(2, 3), "");
}

TEST_F(SpreadSheetTest, TypingRaisesItsEventsAndMovesRight)
{
    Open("cols=3;rows=2;col.2.type=13;col.2.decimals=2;col.2.min=0;col.2.max=100;col.3.lock=1");
    // Typed into a number cell: kept with its decimals; 33, 4, then the move to the right.
    EXPECT_TRUE(control->UserTypeCell(2, 1, "5.5"));
    EXPECT_EQ(control->CellText(2, 1), "5.50");
    std::vector<std::vector<LONG>> expected = {{17, 1, 1, 2, 1}, {33, 2, 1}, {4, 2, 1}, {17, 2, 1, 3, 1}};
    EXPECT_EQ(dialog.Take(), expected);
    EXPECT_EQ(control->ActiveCol(), 3);
    // The same text again: no change event; the last column goes on to the next row.
    control->UserTypeCell(2, 1, "5.50");
    expected = {{17, 3, 1, 2, 1}, {33, 2, 1}, {17, 2, 1, 3, 1}};
    EXPECT_EQ(dialog.Take(), expected);
    // Refused: no number, out of range, a locked cell; the old text stays.
    for (const char* refused : {"abc", "101", "-0.5", "5x"})
        EXPECT_FALSE(control->UserTypeCell(2, 1, refused)) << refused;
    EXPECT_FALSE(control->UserTypeCell(3, 1, "x"));
    EXPECT_EQ(control->CellText(2, 1), "5.50");
    // While change events are suspended (502 (0, 0)), typing raises none of them.
    static const BYTE switchParams[] = VTS_I4 VTS_I4;
    grid->InvokeHelper(kSpreadEventEnabled, DISPATCH_PROPERTYPUT, VT_EMPTY, NULL, switchParams, 0L, 0L);
    dialog.Take();
    control->UserTypeCell(1, 2, "t");
    expected = {{17, 3, 1, 1, 2}, {17, 1, 2, 2, 2}};
    EXPECT_EQ(dialog.Take(), expected);
    // A leave-cell handler that cancels keeps the caret, and the text is not typed.
    dialog.cancelMoves = TRUE;
    EXPECT_FALSE(control->UserTypeCell(1, 1, "no"));
    EXPECT_EQ(control->CellText(1, 1), "");
    EXPECT_EQ(control->ActiveCol(), 2);
}

TEST_F(SpreadSheetTest, ClicksKeysAndRightClicks)
{
    Open("cols=3;rows=2;col.1.type=10;col.2.type=7;cell.1.2.lock=1");
    control->UserClickCell(1, 1);
    control->UserClickCell(1, 2);
    control->UserClickCell(2, 1);
    control->UserClickCell(0, 1);
    control->UserRightClickCell(3, 2);
    std::vector<std::vector<LONG>> expected = {
        {5, 1, 1}, {4, 1, 1},                       // a check box toggles
        {17, 1, 1, 1, 2}, {5, 1, 2},                // a locked one does not
        {17, 1, 2, 2, 1}, {5, 2, 1}, {3, 2, 1, 0},  // a button cell
        {5, 0, 1},                                  // a row heading: no move
        {22, 0, 3, 2},
    };
    EXPECT_EQ(dialog.Take(), expected);
    EXPECT_EQ(control->CellText(1, 1), "1");
    EXPECT_EQ(control->CellText(1, 2), "");
    // Delete empties the active cell unless the key handler swallows the key.
    control->UserClickCell(3, 1);
    control->UserTypeCell(3, 1, "v");
    control->UserClickCell(3, 1);
    dialog.Take();
    dialog.replaceKey = 0;
    control->UserPressKey(VK_DELETE);
    EXPECT_EQ(control->CellText(3, 1), "v");
    dialog.replaceKey = -1;
    control->UserPressKey(VK_DELETE);
    EXPECT_EQ(control->CellText(3, 1), "");
    control->UserPressKey('A');
    expected = {{-602, VK_DELETE, 0}, {-602, VK_DELETE, 0}, {4, 3, 1}, {-602, 'A', 0}, {-603, 'A'}};
    EXPECT_EQ(dialog.Take(), expected);
}

// Scrolling by hand moves the top-left cell shown and tells the container (25), once per move; a cell
// outside the grid is refused.
TEST_F(SpreadSheetTest, ScrollingRaisesTheTopLeftChange)
{
    Open("cols=6;rows=5");
    EXPECT_TRUE(control->UserScroll(3, 2));
    EXPECT_TRUE(control->UserScroll(3, 2));
    EXPECT_FALSE(control->UserScroll(7, 1));
    EXPECT_FALSE(control->UserScroll(0, 1));
    const std::vector<std::vector<LONG>> expected = {{25, 1, 1, 3, 2}};
    EXPECT_EQ(dialog.Take(), expected);
    LONG left = 0;
    control->GetProperty(kSpreadLeftCol, VT_I4, &left);
    EXPECT_EQ(left, 3);
}

// A grid whose rows or columns need more room than it has shows a scroll bar on that side, its cells in
// the view beside it; a bar on one side takes room from the other, so that rows that just fit the grid
// need the vertical bar once the horizontal one is there. The thumb stands where the top row is.
TEST(SpreadSheetScrollBarTest, ScrollBarsShowWhereTheLinesNeedMoreRoomThanTheView)
{
    constexpr COLORREF kTrack = RGB(230, 230, 230);
    constexpr COLORREF kFace = RGB(212, 208, 200);
    const std::string path = (std::filesystem::temp_directory_path() / "grid-scroll-bars.png").string();
    struct Case {
        const char* state;
        bool vertical, horizontal;
    };
    // "fill": as many rows as the grid's height holds under its heading row, and columns that do not fit.
    const Case cases[] = {
        {"cols=4;rows=5", false, false},
        {"cols=4;rows=200", true, false},
        {"cols=40;rows=5", false, true},
        {"cols=40;rows=200", true, true},
        {"fill", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        const bool fill = c.state == std::string("fill");
        CGridDialog dialog;
        ASSERT_TRUE(dialog.CreateIndirect(GridTemplate(fill ? "cols=40;rows=1" : c.state)));
        CWnd* grid = dialog.GetDlgItem(kGrid);
        CSpreadSheetControl* control = SpreadSheetControlOf(grid->m_hWnd);
        CRect client;
        grid->GetClientRect(&client);
        if (fill) {
            const LONG rows = (client.Height() - control->RowHeightPixels(0)) / control->RowHeightPixels(1);
            grid->SetProperty(kSpreadMaxRows, VT_I4, rows);
        }
        const CSpreadSheetControl::View view = control->ViewLayout();
        EXPECT_EQ(view.vertical, c.vertical);
        EXPECT_EQ(view.horizontal, c.horizontal);
        const CRect cells(0, 0, client.right - (c.vertical ? ::GetSystemMetrics(SM_CXVSCROLL) : 0),
                          client.bottom - (c.horizontal ? ::GetSystemMetrics(SM_CYHSCROLL) : 0));
        EXPECT_EQ(view.cells, cells);
        // The last column lies past the view's right edge, where it does not fit.
        EXPECT_EQ(control->CellRect(control->ColCount(), 1).IsRectEmpty(), c.horizontal);

        // The picture: each bar half way along it (its track or its thumb), beside the cells.
        auto picture = CPictureSurface::CreatePng(path.c_str(), client.Width(), client.Height());
        CDC dc;
        ASSERT_TRUE(dc.CreateSurfaceDC(picture.get()));
        control->Paint(dc);
        dc.SelectClipRgn(nullptr);
        auto onBar = [&](int x, int y) { return dc.GetPixel(x, y) == kTrack || dc.GetPixel(x, y) == kFace; };
        EXPECT_EQ(onBar(client.right - 8, cells.CenterPoint().y), c.vertical);
        EXPECT_EQ(onBar(cells.CenterPoint().x, client.bottom - 8), c.horizontal);
        if (control->RowCount() == 200) {
            // Scrolled to the last rows, the thumb comes down to the lower arrow.
            EXPECT_EQ(dc.GetPixel(client.right - 8, cells.bottom - 20), kTrack);
            ASSERT_TRUE(control->UserScroll(1, 190));
            control->Paint(dc);
            dc.SelectClipRgn(nullptr);
            EXPECT_EQ(dc.GetPixel(client.right - 8, cells.bottom - 20), kFace);
        }
        dc.DeleteDC();
        dialog.DestroyWindow();
    }
    std::remove(path.c_str());
}

// The editing flag (47) is on from the start of an edit until Enter, Escape or a move; meanwhile Delete
// leaves the cell alone. An empty text written to 142 turns the addressed cell between "0" and "1" with
// its change event; any other text is only kept.
TEST_F(SpreadSheetTest, EditingFlagAndTheTwoStateToggle)
{
    Open("cols=3;rows=3");
    auto editing = [&] {
        BOOL on = FALSE;
        grid->GetProperty(kSpreadEditMode, VT_BOOL, &on);
        return on != FALSE;
    };
    Write(1, 1, "v");
    EXPECT_FALSE(editing());
    ASSERT_TRUE(control->UserBeginEdit(1, 1));
    EXPECT_TRUE(editing());
    control->UserPressKey(VK_DELETE);
    EXPECT_EQ(control->CellText(1, 1), "v") << "Delete inside the editor";
    control->UserPressKey(VK_ESCAPE);
    EXPECT_FALSE(editing());
    control->UserPressKey(VK_DELETE);
    EXPECT_EQ(control->CellText(1, 1), "");
    control->UserBeginEdit(2, 2);
    control->UserClickCell(3, 3);
    EXPECT_FALSE(editing()) << "a move ends the edit";
    dialog.Take();

    Write(2, 1, "0");
    Address(2, 1);
    grid->SetProperty(kSpreadComboList, VT_BSTR, "");
    EXPECT_EQ(control->CellText(2, 1), "1");
    grid->SetProperty(kSpreadComboList, VT_BSTR, "");
    EXPECT_EQ(control->CellText(2, 1), "0");
    grid->SetProperty(kSpreadComboList, VT_BSTR, "a|b");
    EXPECT_EQ(control->CellText(2, 1), "0");
    const std::vector<std::vector<LONG>> expected = {{4, 2, 1}, {4, 2, 1}};
    EXPECT_EQ(dialog.Take(), expected);
}

} // namespace
