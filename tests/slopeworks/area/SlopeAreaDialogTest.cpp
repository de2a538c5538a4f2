// The slope area input dialog driven by hand: rows read into the block (gaps and B = 0 end it), the step
// cell kept honest, Enter after C, blocks added up to the limit, the add button's state, the row buttons,
// the row menu with its questions, the switch to survey points, the input method, what the main window is
// told, the file buttons with a file that does not read, a block longer than the grid, and the preview's
// click and turn.
#include "tests/slopeworks/area/SlopeAreaFixture.h"

#include "core/geometry/Constants.h"
#include "platform/window/InputMethod.h"
#include "platform/window/Menu.h"
#include "platform/window/WindowFunctions.h"

#include <cmath>
#include <fstream>

namespace {

class SlopeAreaDialogTest : public SlopeAreaFixture {
protected:
    // Runs the dialog once with the script, then closes it with "閉じる".
    void Run(std::function<void(CDialogUser&)> script)
    {
        Answer([script](CDialogUser& user, int) {
            script(user);
            if (user.IsOpen())
                user.Click(IDCANCEL);
        });
        ASSERT_TRUE(Driver().Start("CCom100"));
        EXPECT_EQ(Driver().Command(), nullptr);
    }
    static CTriangleBlock* Block(int i = 0) { return CCom100::trBlockArray.GetBlock(i); }
};

} // namespace

TEST_F(SlopeAreaDialogTest, RowsUpToTheFirstBrokenOneMakeTheBlock)
{
    Run([](CDialogUser& user) {
        TypeRow(user, 1, "3", "4", "5");
        TypeRow(user, 3, "5", "4", "3");
        EXPECT_EQ(Block()->GetSize(), 1) << "row 2 is empty";
        TypeRow(user, 2, "5", "0", "3");
        EXPECT_EQ(Block()->GetSize(), 1) << "B = 0 ends the block";
        EXPECT_TRUE(user.TypeCell(IDC_COM100_GRID_ABC, 2, 2, "4"));
        EXPECT_EQ(Block()->GetSize(), 3);
    });
}

// A of a row equal to C above (or 0) is no step of its own: the step cell is forced to "2"; another A
// turns it back to "0".
TEST_F(SlopeAreaDialogTest, TheStepCellFollowsSideA)
{
    Run([](CDialogUser& user) {
        TypeRow(user, 1, "3", "4", "5");
        TypeRow(user, 2, "5", "3", "4");
        EXPECT_EQ(Cell(user, 8, 2), "2");
        EXPECT_EQ(Block()->GetTriangle(1)->m_Step, kStepNone);
        EXPECT_TRUE(user.TypeCell(IDC_COM100_GRID_ABC, 1, 2, "4"));
        EXPECT_EQ(Cell(user, 8, 2), "0");
        EXPECT_EQ(Block()->GetTriangle(1)->m_Step, kStepUp);
        // Clicking the step cell: "0" becomes "1"; on row 1 it stays "2".
        EXPECT_TRUE(user.ClickCell(IDC_COM100_GRID_ABC, 8, 2));
        EXPECT_EQ(Cell(user, 8, 2), "1");
        EXPECT_TRUE(user.ClickCell(IDC_COM100_GRID_ABC, 8, 1));
        EXPECT_EQ(Cell(user, 8, 1), "2");
        // The direction cell turns, and the layout writes back how the corners run.
        EXPECT_TRUE(user.ClickCell(IDC_COM100_GRID_ABC, 7, 1));
        EXPECT_EQ(Block()->GetTriangle(0)->m_Direction, kTriangleRight);
    });
}

TEST_F(SlopeAreaDialogTest, EnterAfterCCopiesItIntoTheNextA)
{
    CCom100::defCopyCtoA = 1;
    Run([](CDialogUser& user) {
        TypeRow(user, 1, "3", "4", "5");
        EXPECT_TRUE(user.ClickCell(IDC_COM100_GRID_ABC, 3, 1));
        EXPECT_TRUE(user.PressCellKey(IDC_COM100_GRID_ABC, VK_RETURN));
        EXPECT_EQ(std::atof(Cell(user, 1, 2).c_str()), 5.0);
        EXPECT_EQ(Grid(user).ActiveCol(), 2);
        EXPECT_EQ(Grid(user).ActiveRow(), 2);
    });
}

// With 200 blocks a 201st is still added, with 201 the button refuses with the number 200.
TEST_F(SlopeAreaDialogTest, BlocksAreAddedUpToTheLimit)
{
    for (int i = 0; i < 200; ++i)
        CCom100::trBlockArray.Add(MakeBlock({{3, 4, 5}}, "b"));
    Driver().AnswerDialog(IDD_COM100_BLOCK_NAME, [](CDialogUser& name) {
        name.Type(IDC_COM100_NAME, "新");
        name.Click(IDOK);
    });
    Run([](CDialogUser& user) {
        EXPECT_TRUE(user.Click(IDC_COM100_NEW_BLOCK));
        EXPECT_EQ(CCom100::trBlockArray.GetSize(), 201);
        EXPECT_EQ(Block(200)->m_Name, "新");
        EXPECT_EQ(Block(200)->m_Head, 2) << "the last block's first number and its one triangle";
        EXPECT_EQ(DialogOf(user).m_CurBlock, 200);
        EXPECT_TRUE(user.Click(IDC_COM100_NEW_BLOCK));
        EXPECT_EQ(CCom100::trBlockArray.GetSize(), 201);
    });
    CString refused;
    refused.Format(kCom100TooManyBlocks, 200);
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{refused.GetString()});
}

TEST_F(SlopeAreaDialogTest, AddingNeedsATriangleAndAnOutputAndEnterDoesNotClose)
{
    Run([](CDialogUser& user) {
        user.SetCheck(IDC_COM100_ADD_DRAWING, 1);
        user.SetCheck(IDC_COM100_ADD_TABLE, 1);
        EXPECT_FALSE(user.IsEnabled(IDC_COM100_ADD_STROKE)) << "no triangle";
        TypeRow(user, 1, "3", "4", "5");
        EXPECT_TRUE(user.IsEnabled(IDC_COM100_ADD_STROKE));
        user.SetCheck(IDC_COM100_ADD_DRAWING, 0);
        EXPECT_TRUE(user.IsEnabled(IDC_COM100_ADD_STROKE));
        user.SetCheck(IDC_COM100_ADD_TABLE, 0);
        EXPECT_FALSE(user.IsEnabled(IDC_COM100_ADD_STROKE));
        user.SetCheck(IDC_COM100_ADD_TABLE, 1);
        user.Focus(IDC_COM100_ADD_DRAWING);
        user.PressKey(VK_RETURN);
        user.Pump();
        EXPECT_TRUE(user.IsOpen());
    });
}

// "LR" alternates the directions below the active row, "台形" makes the rows from the active one
// trapezoids, "（  ）　にコピー" copies the sides rounded as design values, "水平" turns the block so that the
// active triangle's side B lies flat (and does nothing on a row without a triangle).
TEST_F(SlopeAreaDialogTest, TheRowButtons)
{
    CCom100::defKeta1[0] = 3;
    Run([](CDialogUser& user) {
        CBlockArray& site = CCom100::trBlockArray;
        site.m_Keta1[2] = site.m_Keta2[2] = 1;
        site.m_Marume[2] = 1;
        TypeRow(user, 1, "3", "4", "5");
        TypeRow(user, 2, "5", "3.46", "4");
        TypeRow(user, 3, "4", "3", "5");
        EXPECT_TRUE(user.ClickCell(IDC_COM100_GRID_ABC, 1, 1));
        const std::string first = Cell(user, 7, 1);
        EXPECT_TRUE(user.Click(IDC_COM100_LR));
        EXPECT_NE(Cell(user, 7, 2), first);
        EXPECT_EQ(Cell(user, 7, 3), first);
        EXPECT_NE(Cell(user, 7, 4), first);

        EXPECT_TRUE(user.Click(IDC_COM100_COPY_KAKKO));
        EXPECT_DOUBLE_EQ(Block()->GetTriangle(1)->m_KakkoB, 3.5);
        EXPECT_EQ(std::atof(Cell(user, 5, 2).c_str()), 3.5);

        EXPECT_TRUE(user.ClickCell(IDC_COM100_GRID_ABC, 1, 1));
        EXPECT_TRUE(user.Click(IDC_COM100_HORIZONTAL));
        const CTriangle* t = Block()->GetTriangle(0);
        EXPECT_NEAR(Block()->m_Angle, -std::atan2(t->m_Pt[2].y - t->m_Pt[1].y, t->m_Pt[2].x - t->m_Pt[1].x), 1e-12);
        const double angle = Block()->m_Angle;
        EXPECT_TRUE(user.ClickCell(IDC_COM100_GRID_ABC, 1, 4));
        EXPECT_TRUE(user.Click(IDC_COM100_HORIZONTAL));
        EXPECT_EQ(Block()->m_Angle, angle) << "no triangle on row 4";

        EXPECT_TRUE(user.ClickCell(IDC_COM100_GRID_ABC, 1, 2));
        EXPECT_TRUE(user.Click(IDC_COM100_TRAPEZOID));
        EXPECT_EQ(Cell(user, 9, 1), "0");
        EXPECT_EQ(Cell(user, 9, 2), "1");
        EXPECT_EQ(Cell(user, 9, 200), "1");
        EXPECT_EQ(Block()->GetTriangle(2)->m_Shape, kShapeTrapezoid);
    });
}

TEST_F(SlopeAreaDialogTest, RowsAreInsertedAndDeletedFromTheMenu)
{
    Run([](CDialogUser& user) {
        TypeRow(user, 1, "3", "4", "5");
        TypeRow(user, 2, "5", "4", "3");
        TypeRow(user, 3, "3", "4", "5");
        EXPECT_TRUE(user.SelectCells(IDC_COM100_GRID_ABC, 1, 2, 9, 3));
        PushMessageBoxAnswer(IDOK);
        PushTrackPopupMenuAnswer(ID_COM100_DEL_ROW);
        EXPECT_TRUE(user.RightClickCell(IDC_COM100_GRID_ABC, 1, 2));
        EXPECT_EQ(Block()->GetSize(), 1);
        EXPECT_TRUE(user.ClickCell(IDC_COM100_GRID_ABC, 1, 1));
        PushTrackPopupMenuAnswer(ID_COM100_INS_ROW);
        EXPECT_TRUE(user.RightClickCell(IDC_COM100_GRID_ABC, 1, 1));
        EXPECT_EQ(Block()->GetSize(), 2);
        EXPECT_EQ(Cell(user, 1, 1), "") << "the inserted row is empty";
    });
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{"No.2～3 を削除してもよろしいですか？"});
}

// "xyz入力" asks before the sides are recomputed; the points typed make the triangles.
TEST_F(SlopeAreaDialogTest, SurveyPointsTakeOverAfterTheQuestion)
{
    Run([](CDialogUser& user) {
        TypeRow(user, 1, "3", "4", "5");
        PushMessageBoxAnswer(IDCANCEL);
        EXPECT_TRUE(user.Click(IDC_COM100_MODE_XYZ));
        EXPECT_EQ(DialogOf(user).m_InputMode, 0);
        EXPECT_EQ(user.GetCheck(IDC_COM100_MODE_ABC), 1);
        PushMessageBoxAnswer(IDOK);
        EXPECT_TRUE(user.Click(IDC_COM100_MODE_XYZ));
        EXPECT_EQ(Block()->m_InputMode, 1);
        EXPECT_EQ(Block()->GetSize(), 0) << "no points yet";
        const int xyz = IDC_COM100_GRID_XYZ;
        const char* points[3][3] = {{"0", "0", "0"}, {"0", "-3", "0"}, {"4", "-3", "0"}};
        for (long row = 1; row <= 3; ++row)
            for (long col = 1; col <= 3; ++col)
                user.TypeCell(xyz, col, row, points[row - 1][col - 1]);
        EXPECT_TRUE(user.ClickCell(xyz, 1, 1));
        ASSERT_EQ(Block()->GetSize(), 1);
        EXPECT_EQ(Cell(user, 4, 3, xyz), "1");
        EXPECT_EQ(Cell(user, 5, 3, xyz), "3.000");
        EXPECT_EQ(Cell(user, 7, 3, xyz), "5.000");
        EXPECT_FALSE(user.ClickCell(xyz, 5, 3)) << "the computed columns are not entered";
    });
    EXPECT_EQ(MessageTexts().size(), 2u);
}

// The grid's input method is off when the dialog opens; the main window hears 1 for every change and 0
// when the data was saved.
TEST_F(SlopeAreaDialogTest, InputMethodOffAndTheModifiedMessages)
{
    const std::string path = TempPath("saved.txn");
    Run([&](CDialogUser& user) {
        EXPECT_FALSE(InputMethodOpenOf(user.GetControl(IDC_COM100_GRID_ABC)->m_hWnd));
        TypeRow(user, 1, "3", "4", "5");
        EXPECT_EQ(AreaMessages().back(), 1u);
        PushFileDialogAnswer({IDOK, path.c_str()});
        EXPECT_TRUE(user.Click(IDC_COM100_FILE_SAVE));
        EXPECT_EQ(AreaMessages().back(), 0u);
    });
    std::ifstream saved(path);
    EXPECT_TRUE(saved.good());
}

// "ﾌｧｲﾙを開く" on a file that does not read (a text file picked through "*.txt") shows its message and
// leaves the blocks as they were; a file of no block leaves the block "1".
TEST_F(SlopeAreaDialogTest, AFileThatDoesNotReadLeavesTheSite)
{
    const std::string bad = TempPath("notes.txt");
    std::ofstream(bad) << "meeting notes\n BLOCKSIZE 9\n";
    const std::string empty = TempPath("empty.txn");
    std::ofstream(empty) << "GBNAME 空\r\nGBSCALE 200\r\n";
    Run([&](CDialogUser& user) {
        TypeRow(user, 1, "3", "4", "5");
        PushFileDialogAnswer({IDOK, bad.c_str()});
        EXPECT_TRUE(user.Click(IDC_COM100_FILE_READ));
        EXPECT_EQ(Block()->GetSize(), 1);
        EXPECT_EQ(DialogOf(user).m_ReadErrorLine, 2);
        PushFileDialogAnswer({IDOK, empty.c_str()});
        EXPECT_TRUE(user.Click(IDC_COM100_FILE_READ));
        ASSERT_EQ(CCom100::trBlockArray.GetSize(), 1);
        EXPECT_EQ(Block()->m_Name, kCom100FirstBlockName);
        EXPECT_EQ(Block()->GetSize(), 0);
        EXPECT_EQ(CCom100::trBlockArray.m_SiteName, "空");
    });
    ASSERT_EQ(MessageTexts().size(), 1u);
    EXPECT_EQ(MessageTexts()[0].substr(0, MessageTexts()[0].find('\n')), kCom100UnreadableFile);
}

// The refusal names the file and what the reader found, on the lines after its first: a file that does
// not open, one without a keyword, the line that broke and what it wanted (a B the grid shows as 0.000
// too, a scale the settings dialog refuses). "新規の現場" with such a file changes nothing, the site's
// name included.
TEST_F(SlopeAreaDialogTest, ARefusalNamesTheFileAndWhatTheReaderFound)
{
    struct Case {
        const char* name;
        const char* text;   // null: no such file
        const char* found;
    };
    const Case cases[] = {
        {"missing.txn", nullptr, "ファイルが開けません。"},
        {"letter.txt", "Dear site,\r\n", "法面ﾌｧｲﾙのキーワード (GBNAME, BLOCKSIZE など) がありません。"},
        {"typo.txn", "GBNAME x\r\nGBSCALE 100\r\n BLOCKNAME 1\r\n BLOCKSIZE 1\r\n  1 3 4 S -1 -1 -1 L N S\r\n",
         "5 行目: 三角形の行 (番号, 長さ 6 つ, 方向, 段差, 形状) が必要です。"},
        {"thin.txn", " BLOCKSIZE 3\r\n  1 3 4 5 -1 -1 -1 L N S\r\n  2 5 0.0004 3 -1 -1 -1 L N S\r\n  3 3 4 5 -1 -1 -1 L N S\r\n",
         "3 行目: 表に入る辺長 (A, C は 0 以上, B は 0.001 以上) が必要です。"},
        {"tiny-scale.txn", "GBNAME x\r\nGBSCALE .0000001\r\n BLOCKSIZE 1\r\n  1 3 4 5 -1 -1 -1 L N S\r\n",
         "2 行目: 1～10000 の縮尺が必要です。"},
    };
    for (const Case& c : cases) {
        const std::string path = TempPath(c.name);
        std::remove(path.c_str());
        if (c.text != nullptr)
            std::ofstream(path, std::ios::binary) << c.text;
        std::string expected = kCom100UnreadableFile;
        expected.append("\n").append(path).append("\n").append(c.found);
        ResetSite();
        CCom100::trBlockArray.m_SiteName = "old site";
        ClearMessageBoxLog();
        Run([&](CDialogUser& user) {
            TypeRow(user, 1, "3", "4", "5");
            PushFileDialogAnswer({IDOK, path.c_str()});
            EXPECT_TRUE(user.Click(IDC_COM100_FILE_READ));
            Driver().AnswerDialog(IDD_COM100_NEW_SITE, [&](CDialogUser& site) {
                PushFileDialogAnswer({IDOK, path.c_str()});
                site.Click(IDC_COM100_SITE_BROWSE);
                site.Type(IDC_COM100_SITE_NAME, "new site");
                site.Click(IDOK);
            });
            EXPECT_TRUE(user.Click(IDC_COM100_NEW_SITE));
        });
        EXPECT_EQ(MessageTexts(), (std::vector<std::string>{expected, expected})) << c.name;
        EXPECT_EQ(CCom100::trBlockArray.m_SiteName, "old site") << c.name;
        ASSERT_EQ(CCom100::trBlockArray.GetSize(), 1) << c.name;
        EXPECT_EQ(Block()->GetSize(), 1) << c.name;
    }
}

// A block of more triangles than the grid has rows keeps the rest when a cell is edited.
TEST_F(SlopeAreaDialogTest, ABlockLongerThanTheGridKeepsItsRest)
{
    CTriangleBlock* block = new CTriangleBlock("long");
    for (int i = 0; i < 230; ++i) {
        auto* t = new CTriangle(3, 3, 3);
        t->m_Step = i == 0 ? kStepUp : kStepNone;
        block->AddTriangle(t);
    }
    CCom100::trBlockArray.Add(block);
    Run([](CDialogUser& user) {
        EXPECT_TRUE(user.TypeCell(IDC_COM100_GRID_ABC, 4, 1, "3.1"));
        EXPECT_EQ(Block()->GetSize(), 230);
        EXPECT_DOUBLE_EQ(Block()->GetTriangle(0)->m_KakkoA, 3.1);
    });
}

// A click on a triangle of the preview selects its row; a click beside it turns the block with the drag,
// showing the rotation cursor.
TEST_F(SlopeAreaDialogTest, ThePreviewSelectsRowsAndTurnsTheBlock)
{
    Run([](CDialogUser& user) {
        TypeRow(user, 1, "3", "4", "5");
        CWnd* dialog = user.GetDialog();
        CWnd* preview = user.GetControl(IDC_COM100_PREVIEW);
        CRect client;
        preview->GetClientRect(&client);
        // The triangle fills the lower left of the preview; its centroid maps near the middle.
        CPoint inside(client.Width() / 2 - client.Width() / 8, client.Height() / 2 + client.Height() / 8);
        preview->ClientToScreen(&inside);
        dialog->ScreenToClient(&inside);
        Block()->SetSelTriangle(-1);
        dialog->SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(inside.x, inside.y));
        dialog->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(inside.x, inside.y));
        EXPECT_EQ(Block()->m_SelTriangle, 0);

        CPoint corner(client.right - 3, client.top + 3);
        preview->ClientToScreen(&corner);
        dialog->ScreenToClient(&corner);
        dialog->SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(corner.x, corner.y));
        EXPECT_EQ(GetCursorResourceId(::GetCursor()), IDC_COM100_ROTATE_CURSOR);
        CPoint moved(client.left + 3, client.top + 3);
        preview->ClientToScreen(&moved);
        dialog->ScreenToClient(&moved);
        dialog->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(moved.x, moved.y));
        dialog->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(moved.x, moved.y));
        EXPECT_GT(Block()->m_Angle, 0.0) << "dragged counter-clockwise over the top";
    });
}

// "新規の現場": without a file the site starts afresh as the block "1" under the typed name; with one, the
// file's site name, blanks and all, is offered and its blocks are read.
TEST_F(SlopeAreaDialogTest, ANewSiteStartsAfreshOrFromAFile)
{
    const std::string file = TempPath("named.txn");
    std::ofstream(file) << "GBNAME north face\r\n BLOCKNAME X\r\n BLOCKSIZE 1\r\n  1 3 4 5 -1 -1 -1 L U S\r\n";
    std::string offered;
    Run([&](CDialogUser& user) {
        TypeRow(user, 1, "3", "4", "5");
        Driver().AnswerDialog(IDD_COM100_NEW_SITE, [](CDialogUser& site) {
            site.Type(IDC_COM100_SITE_NAME, "新しい現場");
            site.Click(IDOK);
        });
        EXPECT_TRUE(user.Click(IDC_COM100_NEW_SITE));
        ASSERT_EQ(CCom100::trBlockArray.GetSize(), 1);
        EXPECT_EQ(Block()->m_Name, kCom100FirstBlockName);
        EXPECT_EQ(Block()->GetSize(), 0);
        EXPECT_EQ(CCom100::trBlockArray.m_SiteName, "新しい現場");
        EXPECT_EQ(Cell(user, 1, 1), "");

        Driver().AnswerDialog(IDD_COM100_NEW_SITE, [&](CDialogUser& site) {
            PushFileDialogAnswer({IDOK, file.c_str()});
            site.Click(IDC_COM100_SITE_BROWSE);
            offered = site.GetText(IDC_COM100_SITE_NAME).GetString();
            site.Click(IDOK);
        });
        EXPECT_TRUE(user.Click(IDC_COM100_NEW_SITE));
        EXPECT_EQ(Block()->m_Name, "X");
        EXPECT_EQ(Block()->GetSize(), 1);
        EXPECT_EQ(CCom100::trBlockArray.m_SiteName, "north face");
    });
    EXPECT_EQ(offered, "north face");
}

// A save that cannot be made names the path and keeps the data unsaved.
TEST_F(SlopeAreaDialogTest, ASaveThatFailsSaysSo)
{
    const std::string path = TempPath("no-folder/x.txn");
    Run([&](CDialogUser& user) {
        TypeRow(user, 1, "3", "4", "5");
        PushFileDialogAnswer({IDOK, path.c_str()});
        EXPECT_TRUE(user.Click(IDC_COM100_FILE_SAVE));
        EXPECT_EQ(AreaMessages().back(), 1u) << "not saved";
    });
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{path + kCom100SaveFailed});
}

// Delete on a block of design cells asks before it empties them; while a cell is being edited the key is
// the editor's.
TEST_F(SlopeAreaDialogTest, DeleteEmptiesSelectedDesignValuesAfterTheQuestion)
{
    Run([](CDialogUser& user) {
        TypeRow(user, 1, "3", "4", "5");
        EXPECT_TRUE(user.TypeCell(IDC_COM100_GRID_ABC, 4, 1, "3.1"));
        EXPECT_TRUE(user.TypeCell(IDC_COM100_GRID_ABC, 5, 1, "4.1"));
        EXPECT_TRUE(user.SelectCells(IDC_COM100_GRID_ABC, 4, 1, 6, 1));
        EXPECT_TRUE(Grid(user).UserBeginEdit(4, 1));
        EXPECT_TRUE(user.PressCellKey(IDC_COM100_GRID_ABC, VK_DELETE));
        EXPECT_EQ(std::atof(Cell(user, 4, 1).c_str()), 3.1) << "the editor's Delete";
        EXPECT_TRUE(user.SelectCells(IDC_COM100_GRID_ABC, 4, 1, 6, 1));
        PushMessageBoxAnswer(IDOK);
        EXPECT_TRUE(user.PressCellKey(IDC_COM100_GRID_ABC, VK_DELETE));
        EXPECT_EQ(Cell(user, 4, 1), "");
        EXPECT_EQ(Cell(user, 5, 1), "");
        EXPECT_LT(Block()->GetTriangle(0)->m_KakkoB, 0.0) << "no design value any more";
        EXPECT_EQ(Block()->GetTriangle(0)->m_A, 3.0);
    });
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{kCom100AskClearValues});
}
