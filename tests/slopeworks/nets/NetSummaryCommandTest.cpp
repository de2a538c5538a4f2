// The net quantity summary as the user runs it through the host's command driver: the default net of the
// development drawing put into the drawing and selected, the summary dialog answered through the dialog
// driver (cells typed, buttons clicked, message boxes answered by the platform's script), the table dragged
// and placed, and what the drawing, the undo history and the shared quantity list hold afterwards.
#include "slopeworks/nets/Com132.h"
#include "slopeworks/nets/Com132Dlg.h"
#include "slopeworks/nets/RocknetSuuryouData.h"

#include "core/document/ObjManage.h"
#include "core/entities/Line.h"
#include "core/entities/ListOwnership.h"
#include "core/entities/MyObList.h"
#include "core/entities/StrokeTypes.h"
#include "core/entities/Text.h"
#include "core/hostlink/ArchiveVersion.h"
#include "core/hostlink/HostProtocol.h"
#include "platform/dialogs/DialogPicture.h"
#include "platform/gdi/RecordingSurface.h"
#include "platform/grid/SpreadSheetControl.h"
#include "platform/window/MessageBox.h"
#include "slopeworks/nets/Com130Setting.h"
#include "tests/slopeworks/nets/NetPartsFolder.h"
#include "tests/support/DriverFixture.h"
#include "tests/support/StaticGuard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

using Row = std::vector<std::string>;

// The default net's rows as the grid shows them: member, spec, quantity, unit, remark.
const std::vector<Row> kDefaultNetRows = {
    {"主ロープ", "φ12", "360.0", "m", ""},
    {"補助ロープ", "φ12", "210.0", "m", ""},
    {"金網", "φ2.6×50", "649.3", "㎡", "重ねしろ 0.3m  上端折返し 0.2m"},
    {"クロスクリップ", "CR-1", "62", "個", ""},
    {"クロスクリップ", "CR-2", "15", "個", ""},
    {"グリップ", "φ12", "20", "個", ""},
    {"グリップ", "φ14", "16", "個", ""},
    {"アンカー", "D25", "14", "個", ""},
};

// The cast to LPCTSTR yields a char pointer, so the result holds the text's bytes up to the first
// zero byte. Expected values are compared bytewise with the literals of this source.
std::string Str(const CString& text)
{
    return std::string((LPCTSTR)text);
}

// Resolves the control through its window handle on each call and dereferences the result
// unchecked, so it may be called only while the dialog is open, that is from inside an Answer
// script.
CSpreadSheetControl& Grid(CDialogUser& user)
{
    return *SpreadSheetControlOf(user.GetControl(IDC_COM132_GRID)->m_hWnd);
}

// Columns and rows count from 1, row 0 being the title row. GetCellText takes the column before
// the row, the reverse of this function's own order of thought, so swapped arguments would compile
// and read another cell.
Row GridRow(CDialogUser& user, long row)
{
    Row texts;
    for (long col = 1; col <= kCom132GridCols; ++col)
        texts.push_back(Str(user.GetCellText(IDC_COM132_GRID, col, row)));
    return texts;
}

// Entry 0 of the result is grid row 1, so GridRows(user, 8) covers grid rows 1 to 8 and lines up
// with kDefaultNetRows.
std::vector<Row> GridRows(CDialogUser& user, long rows)
{
    std::vector<Row> texts;
    for (long row = 1; row <= rows; ++row)
        texts.push_back(GridRow(user, row));
    return texts;
}

// The text colour of columns 1-5 of a row when they agree, -1 when they do not.
long RowColour(CDialogUser& user, long row)
{
    // Column 1 sets the colour the others must match. An RGB value stays within 24 bits, so -1
    // cannot be mistaken for a colour.
    const COLORREF first = Grid(user).CellForeColor(1, row);
    for (long col = 2; col <= kCom132GridCols; ++col) {
        if (Grid(user).CellForeColor(col, row) != first)
            return -1;
    }
    return (long)first;
}

// "図面に追加" pressed with the mouse.
void AddToDrawing(CDialogUser& user)
{
    // This runs inside the dialog script. Once the script is done, Start returns with the command
    // still alive and the table waiting to be placed.
    EXPECT_TRUE(user.Click(IDOK));
}

// Keeps the order of the entities, which lets a test compare the whole table with Flatten in one
// step. The stroke type is checked first because the static_cast to CText is valid for text
// entities alone; lines are passed over.
std::vector<std::string> TextsOf(const std::vector<CStroke*>& entities)
{
    std::vector<std::string> texts;
    for (CStroke* e : entities) {
        if (e->GetStrokeType() == kStrokeText)
            texts.push_back(Str(static_cast<CText*>(e)->GetString()));
    }
    return texts;
}

// The texts of the table rows (after the five titles) as rows of up to five texts, the table's layout
// giving every row its member, spec, quantity and unit, and a remark when it has one.
std::vector<std::string> Flatten(const std::vector<Row>& rows)
{
    // Empty cells are skipped because the table is expected to hold no text entity for them. The
    // default net thus gives 5 titles, 7 rows of 4 texts and the mesh row of 5, 38 in all.
    std::vector<std::string> texts = {"部材", "規格", "合計数量", "単位", "備考"};
    for (const Row& row : rows) {
        for (const std::string& text : row) {
            if (!text.empty())
                texts.push_back(text);
        }
    }
    return texts;
}

// Gives a test a driver with a drawing, an empty message box log and guarded static state. A test
// normally puts entities in and selects them, sets the dialog script with Answer, pushes message
// box answers, and then calls Start, which runs the script before it returns.
class NetSummaryTest : public RasterDriverBase {
protected:
    void SetUp() override
    {
        // The base is set up first; the log is cleared last, so the counts a test checks begin
        // with its own run.
        RasterDriverBase::SetUp();
        SetMessageBoxScript({});
        ClearMessageBoxLog();
    }
    void TearDown() override
    {
        RasterDriverBase::TearDown();
        // The copy of the selection is a static of the dialog class and outlives the command. Left
        // in place, it would carry one test's entities over into the next.
        CCom132Dlg::StoreSelectCopy(nullptr);
        RemoveMessageBoxScript();
        ClearMessageBoxLog();
    }

    // The default net's drawing put into the document (one operation), every entity selected.
    std::vector<CStroke*> PutDefaultNet()
    {
        CCom130Setting setting;
        CMyObList* drawing = setting.MakeBlockData();
        // Hand deletes this list further down, so the setting must let go of it before it is
        // destroyed at the end of this function.
        setting.m_blockData = nullptr;
        EXPECT_NE(drawing, nullptr);
        std::vector<CStroke*> entities;
        if (drawing == nullptr)
            return entities;
        // The pointers are collected before Hand, because the list object is gone afterwards. The
        // entities themselves live on in the document, so the returned pointers stay usable for
        // Select and for name searches.
        for (CStroke* e : ListEntities(*drawing))
            entities.push_back(e);
        Hand(drawing);
        Select(entities);
        return entities;
    }
    // A list of entities handed to the document as one operation; the list object is deleted.
    void Hand(CMyObList* list)
    {
        // SendMessage returns after the view has handled the message, so the list object can be
        // deleted on the next line. The entities are not deleted with it: callers go on using
        // them.
        View()->SendMessage(WM_CAD_ADD_LIST, (WPARAM)list, 0);
        delete list;
        // Closes the operation in the undo history, so what was handed over and what a test does
        // next count as separate steps.
        Manage().CountOneUp();
        Driver().Repaint();
    }
    void Select(const std::vector<CStroke*>& entities)
    {
        // Earlier marks are dropped first, so the selection becomes exactly the given entities.
        // The manager's level has to agree with the marks: 1 with something selected, 0 for an
        // empty list.
        Manage().ResetSnapAll(0);
        for (CStroke* e : entities)
            e->SetSnap(1);
        Manage().m_nSnapLev = entities.empty() ? 0 : 1;
    }
    // The dialog's answers while this test runs; the script counts the runs.
    void Answer(std::function<void(CDialogUser&, int run)> script)
    {
        // The count restarts with each call, and the script receives the number already raised, so
        // its first run sees 1. The script object is copied into the driver's callback, but the
        // tests' lambdas capture their locals by reference, so those locals must still exist when
        // Start or Finish opens the dialog.
        m_runs = 0;
        Driver().AnswerDialog(IDD_COM132, [this, script](CDialogUser& user) { script(user, ++m_runs); });
    }
    // The running command shows the host's guide text of that string id.
    void ExpectGuide(UINT id)
    {
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_NE(Driver().Command(), nullptr);
        CString shown, text;
        Driver().Command()->GetGuideString(shown);
        text.LoadString(id);
        EXPECT_EQ(shown, text) << "guide " << id;
    }
    // Compares by pointer and keeps the drawing's order. The earlier snapshot has to be taken
    // after the net is put in and before the table is placed, otherwise the net's own entities
    // would count as new.
    std::vector<CStroke*> NewEntities(const std::vector<CStroke*>& before)
    {
        std::vector<CStroke*> added;
        for (CStroke* e : Driver().Entities()) {
            if (std::find(before.begin(), before.end(), e) == before.end())
                added.push_back(e);
        }
        return added;
    }
    CHostCommandDriver& Driver() { return *m_driver; }

    StaticGuard<int> m_version{g_archiveVersionForOcx, 500};
    // The command keeps its rows in this static list, and whether it asks before recounting
    // depends on an earlier run. Guarding it per test keeps the tests independent of their order.
    // Members are destroyed after TearDown, so the guard lets go last.
    StaticGuard<CRocknetSuuryouData> m_shared{CRocknetSuuryouData::m_shared};
    NetPartsFolder m_parts;
    // Dialog runs since the last Answer, which lets a test tell a reopened dialog from the first
    // one.
    int m_runs = 0;
};

} // namespace

TEST_F(NetSummaryTest, FirstRunCountsTheNetAndPlacesItsTable)
{
    PutDefaultNet();
    std::vector<Row> shown;
    Row empty;
    bool foldLengthEnabled = true;
    // The script only collects what the grid shows; the comparisons follow after Start, when the
    // dialog is already gone and its cells can no longer be read.
    Answer([&](CDialogUser& user, int) {
        shown = GridRows(user, 8);
        // The default net fills 8 rows, so row 9 is the first one that must be blank.
        empty = GridRow(user, 9);
        foldLengthEnabled = user.IsEnabled(IDC_COM132_FOLD_LENGTH);
        EXPECT_EQ(user.GetText(IDC_COM132_OVERLAP), "0.3");
        EXPECT_EQ(Str(Grid(user).CellText(3, 0)), "合計数量");
        AddToDrawing(user);
    });
    const std::vector<CStroke*> before = Driver().Entities();
    const int undoBefore = Driver().UndoSteps();
    // Returns with the command still running: the dialog has been answered, and the table now
    // waits for its click.
    ASSERT_TRUE(Driver().Start("CCom132"));
    EXPECT_TRUE(GetMessageBoxLog().empty()) << "no question on the first run";
    EXPECT_EQ(shown, kDefaultNetRows);
    EXPECT_EQ(empty, Row(5, ""));
    EXPECT_FALSE(foldLengthEnabled);
    ExpectGuide(IDS_COM132_GUIDE_PLACE);
    EXPECT_EQ(Driver().Command()->GetComCaption(), "防護網の数量集計");
    EXPECT_EQ(Driver().Command()->IsEndTrue(), 0);

    // The table follows the mouse and lands with its top-left corner on the click.
    Driver().Move(CDPoint(150, 300));
    Driver().Move(CDPoint(160, 310));
    // Read before the click, because placing the table takes the next group number and would raise
    // the maximum.
    const int group = Manage().GetMaxGroupID() + 1;
    Driver().Click(CDPoint(200, 400));
    EXPECT_EQ(Driver().Command(), nullptr) << "the command ends after the table";
    const std::vector<CStroke*> table = NewEntities(before);
    ASSERT_FALSE(table.empty());
    EXPECT_EQ(TextsOf(table), Flatten(kDefaultNetRows));
    // The bounds start inverted, so the first end point replaces both corners. Only the lines are
    // measured, since the table's frame defines its extent.
    CDPoint low(1e9, 1e9), high(-1e9, -1e9);
    for (CStroke* e : table) {
        EXPECT_EQ(e->GetGroupID(), group);
        EXPECT_EQ(e->GetSnap(), 0);
        if (e->GetStrokeType() == kStrokeLine) {
            for (const CDPoint* p : {static_cast<CLine*>(e)->GetPt(0), static_cast<CLine*>(e)->GetPt(1)}) {
                low = CDPoint(std::min(low.x, p->x), std::min(low.y, p->y));
                high = CDPoint(std::max(high.x, p->x), std::max(high.y, p->y));
            }
        }
    }
    // Y grows upwards here, so the top-left corner is the lowest x with the highest y. From the
    // click at (200, 400) the table reaches 220 to the right, to x 420, and 90 down, to y 310, for
    // the title row and 8 data rows.
    EXPECT_NEAR(low.x, 200.0, 1e-9);
    EXPECT_NEAR(high.y, 400.0, 1e-9);
    EXPECT_NEAR(high.x, 420.0, 1e-9);
    EXPECT_NEAR(low.y, 400.0 - 90.0, 1e-9);
    // Placing the whole table is one undo step. Undoing it once brings back the earlier entity
    // count, with the net still in the drawing.
    EXPECT_EQ(Driver().UndoSteps(), undoBefore + 1);
    ASSERT_TRUE(Driver().Undo());
    EXPECT_EQ(Driver().Entities().size(), before.size());
}

TEST_F(NetSummaryTest, ASecondRunAsksBeforeItRecounts)
{
    const std::vector<CStroke*> net = PutDefaultNet();
    // First run: a quantity typed into row 1 turns it red; "閉じる" keeps the mark in the shared list.
    long typedColour = 0, otherColour = 0;
    Answer([&](CDialogUser& user, int) {
        EXPECT_TRUE(user.TypeCell(IDC_COM132_GRID, 3, 1, "400"));
        typedColour = RowColour(user, 1);
        otherColour = RowColour(user, 2);
        EXPECT_TRUE(user.Click(IDCANCEL));
    });
    ASSERT_TRUE(Driver().Start("CCom132"));
    EXPECT_EQ(Driver().Command(), nullptr);
    EXPECT_EQ(typedColour, kCom132ChangedColour);
    EXPECT_EQ(otherColour, kCom132PlainColour);

    // Second run on a new selection, one main rope of it: No keeps the rows, the red row stays red.
    const auto rope = std::find_if(net.begin(), net.end(), [](CStroke* e) { return e->GetEntName() == "ROPE#φ12#MAIN"; });
    ASSERT_NE(rope, net.end());
    Select({*rope});
    // The question comes up inside Start, so its answer has to be queued beforehand.
    PushMessageBoxAnswer(IDNO);
    std::vector<Row> shown;
    long colour = 0;
    Answer([&](CDialogUser& user, int) {
        shown = GridRows(user, 8);
        colour = RowColour(user, 1);
        EXPECT_TRUE(user.Click(IDCANCEL));
    });
    ASSERT_TRUE(Driver().Start("CCom132"));
    // ASSERT rather than EXPECT, because the next lines index the first log entry.
    ASSERT_EQ(GetMessageBoxLog().size(), 1u);
    EXPECT_EQ(GetMessageBoxLog()[0].text, kCom132AskRecount);
    EXPECT_EQ(GetMessageBoxLog()[0].caption, "");
    // The low four bits of a message box type name its buttons; the mask leaves icon and default
    // button flags out of the comparison.
    EXPECT_EQ(GetMessageBoxLog()[0].type & 0xF, (UINT)MB_YESNO);
    EXPECT_EQ(shown, kDefaultNetRows) << "the typed quantity was not read back";
    EXPECT_EQ(colour, kCom132ChangedColour);

    // Yes recounts: the one rope, no red.
    ClearMessageBoxLog();
    PushMessageBoxAnswer(IDYES);
    Answer([&](CDialogUser& user, int) {
        // Two rows are read although one rope gives a single row: the second shows that rows of
        // the larger net do not linger.
        shown = GridRows(user, 2);
        colour = RowColour(user, 1);
        EXPECT_TRUE(user.Click(IDCANCEL));
    });
    ASSERT_TRUE(Driver().Start("CCom132"));
    EXPECT_EQ(GetMessageBoxLog().size(), 1u);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0][0], "主ロープ");
    EXPECT_EQ(shown[1][0], "") << "the rows after it were never written in this dialog";
    EXPECT_EQ(colour, kCom132PlainColour);
    // This pointer is kept for the last part of the test, where a run without a selection must
    // leave the very same copy in place, not an equal one.
    CMyObList* stored = CCom132Dlg::GetSelectCopy();
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->GetCount(), 1);

    // Nothing selected: no question, the last rows, nothing counted.
    Select({});
    ClearMessageBoxLog();
    Answer([&](CDialogUser& user, int) {
        shown = GridRows(user, 1);
        EXPECT_TRUE(user.Click(IDCANCEL));
    });
    ASSERT_TRUE(Driver().Start("CCom132"));
    EXPECT_TRUE(GetMessageBoxLog().empty());
    EXPECT_EQ(shown[0][0], "主ロープ");
    EXPECT_EQ(CCom132Dlg::GetSelectCopy(), stored);
}

// Follows typed cells through the read-back on IDOK, into the shared list and on to the drawn
// table. Row 1 stays a length; row 2 turns into a count because its unit becomes 本.
TEST_F(NetSummaryTest, TypedValuesAreDrawnAndUnitsDecideTheKind)
{
    PutDefaultNet();
    long colour = 0;
    Answer([&](CDialogUser& user, int) {
        EXPECT_TRUE(user.TypeCell(IDC_COM132_GRID, 3, 1, "400"));
        colour = RowColour(user, 1);
        EXPECT_TRUE(user.TypeCell(IDC_COM132_GRID, 4, 2, "本"));
        EXPECT_TRUE(user.TypeCell(IDC_COM132_GRID, 3, 2, "12.7"));
        AddToDrawing(user);
    });
    const std::vector<CStroke*> before = Driver().Entities();
    ASSERT_TRUE(Driver().Start("CCom132"));
    EXPECT_EQ(colour, kCom132ChangedColour);
    const CRocknetSuuryouData& shared = CRocknetSuuryouData::m_shared;
    // The read-back rebuilds the name from the member and spec cells, so the counted name
    // ROPE#φ12#MAIN is replaced by one that starts with the shown member.
    EXPECT_EQ(shared.m_item[0].m_name, "主ロープ#φ12#MAIN");
    EXPECT_DOUBLE_EQ(shared.m_item[0].m_quantity, 400.0);
    EXPECT_EQ(shared.m_item[0].m_changed, 1);
    EXPECT_EQ(shared.m_item[1].m_type, 0);
    // A count keeps the integer part: 12.7 typed with the unit 本 is stored as 12 and drawn as 12,
    // while the length 400 is drawn with one decimal as 400.0.
    EXPECT_EQ(shared.m_item[1].m_count, 12);
    EXPECT_EQ(shared.m_item[1].m_unit, "本");
    // The click places the table without a mouse move before it.
    Driver().Click(CDPoint(100, 100));
    std::vector<Row> rows = kDefaultNetRows;
    rows[0][2] = "400.0";
    rows[1] = {"補助ロープ", "φ12", "12", "本", ""};
    EXPECT_EQ(TextsOf(NewEntities(before)), Flatten(rows));
}

TEST_F(NetSummaryTest, RecountKeepsTypedUnitsAndClearsTheMarks)
{
    PutDefaultNet();
    Row first, mesh;
    // Neither a colour nor RowColour's -1, so a script that did not run cannot pass the colour
    // check below.
    long colour = -2;
    Answer([&](CDialogUser& user, int) {
        // The full-width ｍ differs from the unit the count gives, which makes it visible that the
        // recount leaves a typed unit alone.
        EXPECT_TRUE(user.TypeCell(IDC_COM132_GRID, 4, 1, "ｍ"));
        // Typed over the mesh quantity so that the recount has both a wrong value to replace and a
        // red mark to clear.
        EXPECT_TRUE(user.TypeCell(IDC_COM132_GRID, 3, 3, "1"));
        EXPECT_EQ(RowColour(user, 3), kCom132ChangedColour);
        EXPECT_TRUE(user.Type(IDC_COM132_OVERLAP, "0.5"));
        EXPECT_TRUE(user.Click(IDC_COM132_RECALC));
        first = GridRow(user, 1);
        mesh = GridRow(user, 3);
        colour = RowColour(user, 3);
        EXPECT_TRUE(user.Click(IDCANCEL));
    });
    ASSERT_TRUE(Driver().Start("CCom132"));
    EXPECT_EQ(first, (Row{"主ロープ", "φ12", "360.0", "ｍ", ""}));
    // The recount read the typed overlap: more mesh for every cell.
    EXPECT_EQ(mesh[0], "金網");
    // 649.3 is the mesh quantity at the default overlap of 0.3, so a recount that ignored the
    // typed 0.5 would fail here.
    EXPECT_GT(std::atof(mesh[2].c_str()), 649.3);
    EXPECT_EQ(mesh[4], "重ねしろ 0.5m  上端折返し 0.2m");
    EXPECT_EQ(colour, kCom132PlainColour);
    // Leaving with IDCANCEL keeps the marks in the shared list, as the second-run test shows, so
    // the zeros here come from the recount and not from the way out.
    for (const ROCKNET_SUURYOU_ITEM& item : CRocknetSuuryouData::m_shared.m_item)
        EXPECT_EQ(item.m_changed, 0);
}

TEST_F(NetSummaryTest, KeysChecksAndTheClipboard)
{
    PutDefaultNet();
    bool openAfterEnter = false, openAfterGridEnter = false, enabledAfterCheck = false;
    int focusAfterEnter = 0;
    Row copied, pasted;
    Answer([&](CDialogUser& user, int) {
        user.Focus(IDC_COM132_OVERLAP);
        user.PressKey(VK_RETURN);
        openAfterEnter = user.IsOpen();
        // GetFocus may return null, in which case 0 is recorded and the later comparison fails
        // instead of crashing.
        focusAfterEnter = CWnd::GetFocus() ? CWnd::GetFocus()->GetDlgCtrlID() : 0;
        // Enter is tried in the grid as well, since there too it must not press the default button
        // and close the dialog.
        EXPECT_TRUE(user.ClickCell(IDC_COM132_GRID, 1, 1));
        user.Focus(IDC_COM132_GRID);
        user.PressKey(VK_RETURN);
        openAfterGridEnter = user.IsOpen();
        EXPECT_TRUE(user.SetCheck(IDC_COM132_FOLD_ON, 1));
        enabledAfterCheck = user.IsEnabled(IDC_COM132_FOLD_LENGTH);
        // Rows 4 and 5 copied and pasted into rows 10 and 11.
        EXPECT_TRUE(user.SelectCells(IDC_COM132_GRID, 1, 4, 5, 5));
        EXPECT_TRUE(user.Click(IDC_COM132_COPY));
        EXPECT_TRUE(user.SelectCells(IDC_COM132_GRID, 1, 10, 1, 10));
        EXPECT_TRUE(user.Click(IDC_COM132_PASTE));
        copied = GridRow(user, 5);
        pasted = GridRow(user, 11);
        user.Close();
    });
    ASSERT_TRUE(Driver().Start("CCom132"));
    EXPECT_TRUE(openAfterEnter) << "Enter in a field moves the focus on";
    EXPECT_EQ(focusAfterEnter, IDC_COM132_TOP_FOLD);
    EXPECT_TRUE(openAfterGridEnter);
    EXPECT_TRUE(enabledAfterCheck);
    EXPECT_EQ(pasted, copied);
    EXPECT_EQ(pasted[0], "クロスクリップ");
    EXPECT_EQ(Driver().Command(), nullptr) << "the close box ends the command";
    EXPECT_EQ(CRocknetSuuryouData::m_shared.m_foldOn, 0) << "closing reads nothing back";
    // Items count from 0, so item 9 is grid row 10, the first pasted row. Its empty name shows the
    // paste stayed in the grid.
    EXPECT_TRUE(CRocknetSuuryouData::m_shared.m_item[9].m_name.IsEmpty());
}

TEST_F(NetSummaryTest, EveryWayOutEndsTheCommandWithoutReadingBack)
{
    const struct {
        const char* what;
        std::function<void(CDialogUser&)> leave;
    } ways[] = {
        {"閉じる", [](CDialogUser& user) { EXPECT_TRUE(user.Click(IDCANCEL)); }},
        {"Esc", [](CDialogUser& user) { user.PressKey(VK_ESCAPE); }},
        {"the close box", [](CDialogUser& user) { user.Close(); }},
    };
    PutDefaultNet();
    for (const auto& way : ways) {
        SCOPED_TRACE(way.what);
        bool closed = false;
        Answer([&](CDialogUser& user, int) {
            EXPECT_TRUE(user.Type(IDC_COM132_OVERLAP, "0.7"));
            EXPECT_TRUE(user.TypeCell(IDC_COM132_GRID, 2, 1, "φ99"));
            way.leave(user);
            // Checked inside the script, so it is the way out itself that closes the dialog and
            // not the end of the script.
            closed = !user.IsOpen();
        });
        // Both counters are taken anew for each way out, because the command ends once per round
        // and the totals keep growing.
        const int ended = Driver().EndedCommands();
        const int undo = Driver().UndoSteps();
        ASSERT_TRUE(Driver().Start("CCom132"));
        EXPECT_TRUE(closed);
        EXPECT_EQ(Driver().Command(), nullptr);
        EXPECT_EQ(Driver().EndedCommands(), ended + 1);
        EXPECT_EQ(Driver().UndoSteps(), undo);
        EXPECT_DOUBLE_EQ(CRocknetSuuryouData::m_shared.m_overlap, 0.3);
        // The name is still the counted one. A read-back would have rebuilt it from the cells,
        // with the typed φ99 as its spec.
        EXPECT_EQ(CRocknetSuuryouData::m_shared.m_item[0].m_name, "ROPE#φ12#MAIN");
        // Pushed at the end of the round because the first run asks nothing, while the following
        // ones find the rows of the previous run and ask whether to recount.
        PushMessageBoxAnswer(IDNO);
    }
}

TEST_F(NetSummaryTest, SelectingAgainBringsTheDialogBack)
{
    PutDefaultNet();
    auto* rope = new CLine(0, 0, 100, 0);
    // The two points lie 100 units apart, which the grid later shows as 10.0 m. Its φ16 sets this
    // rope apart from the default net's φ12 main ropes.
    rope->AddPt(500, 500);
    rope->AddPt(500, 600);
    rope->SetEntName("ROPE#φ16#MAIN");
    auto* list = new CMyObList;
    list->AddTail(rope);
    Hand(list);
    Row second;
    // The first run asks for a new selection and the second reads the result, so one script covers
    // both appearances of the dialog.
    Answer([&](CDialogUser& user, int run) {
        if (run == 1) {
            EXPECT_TRUE(user.Click(IDC_COM132_RESELECT));
        } else {
            second = GridRow(user, 1);
            EXPECT_TRUE(user.Click(IDCANCEL));
        }
    });
    ASSERT_TRUE(Driver().Start("CCom132"));
    ASSERT_NE(Driver().Command(), nullptr);
    EXPECT_EQ(m_runs, 1);
    EXPECT_EQ(Driver().Command()->m_bSelectPhase, 1);
    ExpectGuide(IDS_COM132_GUIDE_SELECT);

    // The host's pick tool selects the rope alone; the finish brings the dialog back on it.
    Manage().ResetSnapAll(0);
    Manage().m_nSnapLev = 0;
    // The middle of the rope, which runs from (500, 500) to (500, 600).
    Driver().Click(CDPoint(500, 550));
    EXPECT_EQ(rope->GetSnap() > 0, true);
    // The earlier run has left rows behind, so the returning dialog asks whether to recount.
    // Without Yes it would go on showing the net's rows.
    PushMessageBoxAnswer(IDYES);
    Driver().Finish();
    EXPECT_EQ(m_runs, 2);
    EXPECT_EQ(second, (Row{"主ロープ", "φ16", "10.0", "m", ""}));
    EXPECT_EQ(Driver().Command(), nullptr);
}

// The grid holds 20 kinds. The parts are named A00 to A20, so row 20 shows A19 and A20 is the kind
// that does not fit.
TEST_F(NetSummaryTest, TwentyOneKindsAreToldAndAHoleKeepsTheRowsAfterIt)
{
    auto* list = new CMyObList;
    std::vector<CStroke*> parts;
    for (int i = 0; i < 21; ++i) {
        auto* line = new CLine(0, 0, 100, 0);
        line->AddPt(10.0 * i, 0);
        line->AddPt(10.0 * i, 10);
        CString name;
        name.Format("アンカー#A%02d", i);
        line->SetEntName(name);
        list->AddTail(line);
        parts.push_back(line);
    }
    Hand(list);
    Select(parts);
    Row last, beyond;
    Answer([&](CDialogUser& user, int) {
        last = GridRow(user, 20);
        // Grid row 2 holds A01. With member and spec both emptied the row has no name and is left
        // out of the table, although its quantity cell still has a value.
        EXPECT_TRUE(user.TypeCell(IDC_COM132_GRID, 1, 2, ""));
        EXPECT_TRUE(user.TypeCell(IDC_COM132_GRID, 2, 2, ""));
        AddToDrawing(user);
    });
    const std::vector<CStroke*> before = Driver().Entities();
    ASSERT_TRUE(Driver().Start("CCom132"));
    ASSERT_EQ(GetMessageBoxLog().size(), 1u);
    EXPECT_EQ(GetMessageBoxLog()[0].text, kCom132TooManyKinds);
    EXPECT_EQ(last[1], "A19");
    Driver().Click(CDPoint(0, 300));
    const std::vector<std::string> texts = TextsOf(NewEntities(before));
    // 19 rows drawn, the emptied one left out: the rows after it are there.
    EXPECT_EQ(texts.size(), 5u + 19u * 4u);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "A19"), texts.end());
    EXPECT_EQ(std::find(texts.begin(), texts.end(), "A01"), texts.end());
}

TEST_F(NetSummaryTest, AnEmptyListGivesTheTitleRowAndALongTableDragsAsItsExtent)
{
    // Nothing is drawn or selected here, so the list stays empty and the table consists of its
    // title row.
    Answer([&](CDialogUser& user, int) { AddToDrawing(user); });
    ASSERT_TRUE(Driver().Start("CCom132"));
    ASSERT_NE(Driver().Command(), nullptr);
    // The title row's 13 entities shown whole, then as their extent once fewer than that count as long.
    CRecordingSurface recording(SurfaceInfo{1000, 800, 96, 96, DT_RASDISPLAY});
    SetWindowSurface(View()->m_hWnd, &recording);
    Driver().Move(CDPoint(50, 50));
    // Taken right after the first move, when there is no earlier position to erase, so the count
    // is that of the table drawn once.
    const size_t whole = recording.Count(PrimitiveKind::Polyline);
    {
        // The limit of 10 lies below the table's 13 entities, so the same table now counts as
        // long. The guard's block confines the changed limit to this one move.
        const StaticGuard<int> longLists(CMyObList::ViewRectCount, 10);
        recording.Clear();
        Driver().Move(CDPoint(60, 60));
        // The old place erased, the new one drawn: two rectangles and nothing else.
        EXPECT_EQ(recording.Count(PrimitiveKind::Rectangle), 2u);
        EXPECT_EQ(recording.Primitives().size(), 2u);
    }
    // The recorder is a local object, so the view has to let go of it before the test ends; the
    // click below also draws again.
    SetWindowSurface(View()->m_hWnd, nullptr);
    EXPECT_EQ(whole, 8u + 5u) << "eight lines and the five titles' boxes";
    const std::vector<CStroke*> before = Driver().Entities();
    Driver().Click(CDPoint(70, 70));
    const std::vector<CStroke*> table = NewEntities(before);
    EXPECT_EQ(TextsOf(table), Flatten({}));
    EXPECT_EQ(std::count_if(table.begin(), table.end(), [](CStroke* e) { return e->GetStrokeType() == kStrokeLine; }), 8);
}

TEST_F(NetSummaryTest, TheDialogPaintsItsTwoNotesInGreen)
{
    std::vector<std::string> painted, pictured;
    std::vector<COLORREF> colours;
    std::vector<int> origins;
    Answer([&](CDialogUser& user, int) {
        CRecordingSurface recording(SurfaceInfo{1000, 800, 96, 96, DT_RASDISPLAY});
        SetWindowSurface(user.GetDialog()->m_hWnd, &recording);
        // UpdateWindow paints at once, but only if part of the window is invalid. Together the two
        // calls produce one complete paint while the recorder is attached.
        user.GetDialog()->Invalidate();
        user.GetDialog()->UpdateWindow();
        SetWindowSurface(user.GetDialog()->m_hWnd, nullptr);
        for (const RecordedPrimitive& p : recording.Primitives()) {
            if (p.kind == PrimitiveKind::Text) {
                painted.push_back(p.text.text);
                colours.push_back(p.state.textColor);
                // Packs a point into one number, x times 1000 plus y, so (220, 20) becomes 220020.
                // This is unambiguous while y stays between 0 and 999, and the surface is 800
                // high.
                origins.push_back(p.text.origin.x * 1000 + p.text.origin.y);
            }
        }
        CRecordingSurface picture(SurfaceInfo{1000, 800, 96, 96, DT_RASDISPLAY});
        CDC dc;
        ASSERT_TRUE(dc.CreateSurfaceDC(&picture));
        DrawDialogPicture(user.GetDialog()->m_hWnd, dc);
        dc.DeleteDC();
        pictured = picture.Texts();
        EXPECT_TRUE(user.Click(IDCANCEL));
    });
    ASSERT_TRUE(Driver().Start("CCom132"));
    EXPECT_EQ(painted, (std::vector<std::string>{kCom132Note1, kCom132Note2}));
    EXPECT_EQ(colours, (std::vector<COLORREF>{RGB(0, 128, 0), RGB(0, 128, 0)}));
    EXPECT_EQ(origins, (std::vector<int>{220 * 1000 + 20, 220 * 1000 + 40}));
    // The picture holds the dialog's other texts as well, its title among them, so single texts
    // are searched for instead of comparing the whole list as for the paint above.
    EXPECT_NE(std::find(pictured.begin(), pictured.end(), kCom132Note1), pictured.end());
    EXPECT_NE(std::find(pictured.begin(), pictured.end(), "防護網数量集計"), pictured.end());
}

TEST_F(NetSummaryTest, EndingWhilePlacingDropsTheTableAndAFinishWithoutAClickToo)
{
    PutDefaultNet();
    // One script serves both starts below, as the driver keeps it until another Answer.
    Answer([&](CDialogUser& user, int) { AddToDrawing(user); });
    const std::vector<CStroke*> before = Driver().Entities();
    const int undo = Driver().UndoSteps();
    // Ended from outside while the table follows the mouse: the command frees it (the sanitizer build
    // sees no leak).
    ASSERT_TRUE(Driver().Start("CCom132"));
    Driver().Move(CDPoint(100, 100));
    Driver().Cancel();
    EXPECT_EQ(Driver().Command(), nullptr);
    // The finish after a move but without a click abandons the table and ends the command.
    ASSERT_TRUE(Driver().Start("CCom132"));
    Driver().Move(CDPoint(100, 100));
    Driver().Move(CDPoint(120, 100));
    Driver().Finish();
    EXPECT_EQ(Driver().Command(), nullptr);
    // Checked once for both endings: neither the cancelled nor the finished command may leave an
    // entity or an undo step behind.
    EXPECT_EQ(Driver().Entities().size(), before.size());
    EXPECT_EQ(Driver().UndoSteps(), undo);
}
