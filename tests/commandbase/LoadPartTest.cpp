// The parts library dialog driven as a user does: the folder's files in name order, the row that opens
// on the file chosen last, scrolling and the selection mark, clicking cells, OK and delete with and
// without a file, browsing, the zoom text, and the view's questions it answers.
#include "tests/commandbase/LoadPartFixture.h"

#include "core/hostlink/HostProtocol.h"
#include "host/HostView.h"
#include "platform/dialogs/CommonDialogs.h"
#include "platform/dialogs/DialogPicture.h"
#include "platform/gdi/PictureSurface.h"
#include "platform/window/Application.h"

#include <cmath>
#include <filesystem>
#include <limits>
#include <unistd.h>

namespace load_part_test {
namespace {

// Names order as the user reads them, whatever their case; other extensions and folders stay out.
TEST_F(LoadPartTest, ListsTheFolderInCaseInsensitiveOrder)
{
    for (const char* name : {"b.ccp", "A.ccp", "c.CCP", "a2.ccp"})
        Write(name, SquarePart(0x808080));
    Write("pattern.hat", SquarePart(0x808080));
    std::filesystem::create_directory(folder.Folder() / "d.ccp");

    CLoadPart dialog(View(), "部品", "ccp", PathOf("absent.ccp"));
    std::vector<CString> names;
    CString label;
    bool okEnabled = true, deleteEnabled = true;
    ui.Drive<CLoadPart>([&](CDialogUser& user) {
        names = Names(user);
        label = user.GetText(IDC_LOADPART_FOLDER);
        okEnabled = user.IsEnabled(IDOK);
        deleteEnabled = user.IsEnabled(IDC_LOADPART_DELETE);
        CString caption;
        user.GetDialog()->GetWindowText(caption);
        EXPECT_EQ(caption, "部品");
        user.Click(IDCANCEL);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(names, (std::vector<CString>{"A.ccp", "a2.ccp", "b.ccp", "c.CCP"}));
    EXPECT_EQ(label, CString("ﾌｫﾙﾀﾞ : ") + folder.Folder().c_str());
    EXPECT_FALSE(okEnabled) << "the path's file is absent: nothing is selected";
    EXPECT_FALSE(deleteEnabled);
    EXPECT_EQ(dialog.m_listFiles.GetCount(), 4);
    EXPECT_EQ(dialog.m_nSelect, -1);
    EXPECT_EQ(dialog.m_bDestroyed, 1);
}

// The row the dialog opens at shows the file of the path, in the lower half when it is among the last
// ones, and never lies past the scroll range; the file is found whatever the case of its name.
TEST_F(LoadPartTest, OpensAtTheRowOfTheFileChosenLast)
{
    struct Case {
        int files;
        const char* path;
        int row, selected, rangeMax;
    };
    const Case cases[] = {
        {9, "p8.ccp", 3, 8, 3},
        {9, "p4.ccp", 2, 4, 3},
        {9, "p2.ccp", 1, 2, 3},
        {9, "absent.ccp", 0, -1, 3},
        {9, "P8.CCP", 3, 8, 3},     // the listing ignores case, so does the lookup
        {3, "p2.ccp", 0, 2, 0},     // two rows fit: the top row stays 0
        {4, "p2.ccp", 0, 2, 0},
        {4, "p3.ccp", 0, 3, 0},
        {5, "p4.ccp", 1, 4, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.files) + " files, " + c.path);
        std::filesystem::remove_all(folder.Folder());
        std::filesystem::create_directory(folder.Folder());
        WriteNumbered(c.files);
        CLoadPart dialog(View(), "部品", "ccp", PathOf(c.path));
        int position = -1, rangeMax = -1;
        unsigned selectedColour = 0;
        ui.Drive<CLoadPart>([&](CDialogUser& user) {
            position = ScrollPos(user);
            rangeMax = ScrollMax(user);
            if (c.selected >= 0)
                selectedColour = CellColour(dialog, c.selected - 2 * dialog.m_nTopRow);
            user.Click(IDCANCEL);
        });
        dialog.DoModal();
        EXPECT_EQ(dialog.m_nTopRow, c.row);
        EXPECT_EQ(position, c.row);
        EXPECT_EQ(rangeMax, c.rangeMax);
        if (c.selected >= 0) {
            EXPECT_EQ(selectedColour, Inverted(ColourOf(c.selected))) << "the selected cell shows inverted";
        }
    }
}

// Scrolling by a row keeps the cells that stay in sight and draws the new ones; the selected file's cell
// is marked once, whether it was drawn anew or moved; the position stays within the range.
TEST_F(LoadPartTest, ScrollsRowByRowAndByPage)
{
    WriteNumbered(9);
    CLoadPart dialog(View(), "部品", "ccp", PathOf("p2.ccp"));
    struct Step {
        UINT code;
        int thumb;
        int row;
    };
    const Step steps[] = {
        {SB_LINEUP, 0, 0},       // file 2 moves to cell 2 with its mark
        {SB_LINEUP, 0, 0},       // already at the top
        {SB_LINEDOWN, 0, 1},     // back to cell 0
        {SB_PAGEDOWN, 0, 3},
        {SB_LINEDOWN, 0, 3},     // the last row
        {SB_PAGEUP, 0, 1},
        {SB_THUMBPOSITION, 7, 3},
        {SB_THUMBPOSITION, 2, 2},
    };
    ui.Drive<CLoadPart>([&](CDialogUser& user) {
        for (const Step& step : steps) {
            SCOPED_TRACE(std::to_string(step.code) + " to row " + std::to_string(step.row));
            user.Scroll(IDC_LOADPART_SCROLL, step.code, step.thumb);
            EXPECT_EQ(ScrollPos(user), step.row);
            EXPECT_EQ(dialog.m_nTopRow, step.row);
            const std::vector<CString> names = Names(user);
            for (int cell = 0; cell < CLoadPart::kCells; ++cell) {
                const int file = 2 * step.row + cell;
                if (file >= 9) {
                    EXPECT_EQ(names[cell], "");
                    EXPECT_EQ(CellColour(dialog, cell), 0u) << "an empty cell is black";
                    continue;
                }
                EXPECT_EQ(names[cell], CString("p") + std::to_string(file).c_str() + ".ccp");
                const unsigned colour = ColourOf(file);
                EXPECT_EQ(CellColour(dialog, cell), file == 2 ? Inverted(colour) : colour) << "cell " << cell;
            }
        }
        user.Click(IDCANCEL);
    });
    dialog.DoModal();
}

// The dialog's picture shows what its paint copies onto the frames: each file's preview in its cell, the
// selected one inverted, an empty cell black; each frame's edge is black.
TEST_F(LoadPartTest, ThePictureShowsEachCellOnItsFrame)
{
    WriteNumbered(3);
    CLoadPart dialog(View(), "部品", "ccp", PathOf("p1.ccp"));
    std::vector<COLORREF> middles, edges;
    ui.Drive<CLoadPart>([&](CDialogUser& user) {
        HWND shown = user.GetDialog()->m_hWnd;
        const CSize size = DialogPictureSize(shown);
        auto picture = CPictureSurface::CreatePng(folder.PathOf("picture.png").c_str(), size.cx, size.cy);
        CDC dc;
        ASSERT_TRUE(dc.CreateSurfaceDC(picture.get()));
        DrawDialogPicture(shown, dc);
        for (int cell = 0; cell < CLoadPart::kCells; ++cell) {
            CRect frame;
            dialog.m_Preview[cell].GetWindowRect(&frame);
            user.GetDialog()->ScreenToClient(&frame);
            frame.OffsetRect(0, kDialogPictureCaption);
            middles.push_back(dc.GetPixel(frame.CenterPoint()));
            edges.push_back(dc.GetPixel(frame.left, frame.CenterPoint().y));
        }
        user.Click(IDCANCEL);
    });
    dialog.DoModal();
    auto asColorRef = [](unsigned colour) { return RGB(colour >> 16 & 0xFF, colour >> 8 & 0xFF, colour & 0xFF); };
    const std::vector<COLORREF> expected{asColorRef(ColourOf(0)), asColorRef(Inverted(ColourOf(1))),
                                         asColorRef(ColourOf(2)), RGB(0, 0, 0)};
    EXPECT_EQ(middles, expected);
    EXPECT_EQ(edges, std::vector<COLORREF>(CLoadPart::kCells, RGB(0, 0, 0)));
}

// A click on a cell selects its file and moves the mark; a cell past the last file selects an index
// without a file, which neither OK nor delete accepts; Cancel leaves no selection.
TEST_F(LoadPartTest, ClickingCellsSelectsAndOkWantsAFile)
{
    WriteNumbered(3);
    CLoadPart dialog(View(), "部品", "ccp", PathOf("absent.ccp"));
    ui.Drive<CLoadPart>([&](CDialogUser& user) {
        ClickCell(user, 1);
        EXPECT_EQ(dialog.m_nSelect, 1);
        EXPECT_TRUE(user.IsEnabled(IDOK));
        EXPECT_TRUE(user.IsEnabled(IDC_LOADPART_DELETE));
        EXPECT_EQ(CellColour(dialog, 1), Inverted(ColourOf(1)));
        ClickCell(user, 0);
        EXPECT_EQ(CellColour(dialog, 0), Inverted(ColourOf(0)));
        EXPECT_EQ(CellColour(dialog, 1), ColourOf(1)) << "the old mark is gone";

        ClickCell(user, 3);
        EXPECT_EQ(dialog.m_nSelect, 3);
        user.Click(IDOK);
        EXPECT_TRUE(user.IsOpen());
        user.Click(IDC_LOADPART_DELETE);
        EXPECT_TRUE(user.IsOpen());
        user.Click(IDCANCEL);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    ASSERT_EQ(ui.Boxes().size(), 2u);
    EXPECT_EQ(ui.Boxes()[0].text, "選択してください");
    EXPECT_EQ(ui.Boxes()[0].caption, "呼び出し");
    EXPECT_EQ(ui.Boxes()[0].type & MB_ICONMASK, (UINT)MB_ICONERROR);
    EXPECT_EQ(ui.Boxes()[1].text, "選択してください");
    EXPECT_EQ(ui.Boxes()[1].caption, "削除");
    EXPECT_EQ(dialog.m_nSelect, -1);
    EXPECT_EQ(dialog.GetSelectFilePath(-1), "");
    EXPECT_EQ(dialog.GetSelectFilePath(2), PathOf("p2.ccp"));
    EXPECT_EQ(dialog.GetSelectFilePath(3), "") << "no file 3 and no selection";
}

// OK with a file ends the dialog, keeps its place on the screen and names the file; a double click on a
// cell does the same.
TEST_F(LoadPartTest, OkAndDoubleClickAcceptAFile)
{
    WriteNumbered(5);
    for (bool doubleClick : {false, true}) {
        SCOPED_TRACE(doubleClick ? "double click" : "OK");
        CLoadPart dialog(View(), "部品", "ccp", PathOf("p0.ccp"));
        ui.Drive<CLoadPart>([&](CDialogUser& user) {
            ClickCell(user, 3);
            if (doubleClick)
                ClickCell(user, 3, WM_LBUTTONDBLCLK);
            else
                user.Click(IDOK);
        });
        EXPECT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(dialog.m_nSelect, 3);
        EXPECT_EQ(dialog.GetSelectFilePath(-1), PathOf("p3.ccp"));
        EXPECT_FALSE(dialog.m_rcWindow.IsRectEmpty());
    }
}

// Delete asks first: No keeps the file, Yes removes it from the disk and the list and leaves nothing
// selected.
TEST_F(LoadPartTest, DeleteAsksAndRemovesOnlyOnYes)
{
    WriteNumbered(3);
    CLoadPart dialog(View(), "部品", "ccp", PathOf("p1.ccp"));
    ui.Answer(IDNO).Answer(IDYES);
    ui.Drive<CLoadPart>([&](CDialogUser& user) {
        user.Click(IDC_LOADPART_DELETE);
        EXPECT_TRUE(std::filesystem::exists(folder.PathOf("p1.ccp")));
        EXPECT_EQ(dialog.m_nSelect, 1);
        user.Click(IDC_LOADPART_DELETE);
        EXPECT_FALSE(std::filesystem::exists(folder.PathOf("p1.ccp")));
        EXPECT_EQ(Names(user), (std::vector<CString>{"p0.ccp", "p2.ccp", "", ""}));
        EXPECT_EQ(CellColour(dialog, 1), ColourOf(2));
        EXPECT_EQ(dialog.m_nSelect, -1);
        EXPECT_FALSE(user.IsEnabled(IDOK));
        EXPECT_FALSE(user.IsEnabled(IDC_LOADPART_DELETE));
        user.Click(IDCANCEL);
    });
    dialog.DoModal();
    ASSERT_EQ(ui.Boxes().size(), 2u);
    const CString question = "\"" + PathOf("p1.ccp") + "\"を削除します。よろしいですか？";
    for (const MessageBoxRecord& box : ui.Boxes()) {
        EXPECT_EQ(box.text, question);
        EXPECT_EQ(box.caption, "削除");
        EXPECT_EQ(box.type, (UINT)(MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2));
    }
    EXPECT_EQ(dialog.m_listFiles.GetCount(), 2);
}

// A file that went away behind the dialog's back cannot be deleted: the failure is reported and the
// dialog stays as it was.
TEST_F(LoadPartTest, DeletingAFileThatWentAwayReportsIt)
{
    WriteNumbered(2);
    CLoadPart dialog(View(), "部品", "ccp", PathOf("p1.ccp"));
    ui.Answer(IDYES);
    ui.Drive<CLoadPart>([&](CDialogUser& user) {
        std::filesystem::remove(folder.PathOf("p1.ccp"));
        user.Click(IDC_LOADPART_DELETE);
        EXPECT_TRUE(user.IsOpen());
        EXPECT_EQ(dialog.m_nSelect, 1);
        EXPECT_EQ(Names(user), (std::vector<CString>{"p0.ccp", "p1.ccp", "", ""}));
        user.Click(IDCANCEL);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    ASSERT_EQ(ui.Boxes().size(), 2u);
    EXPECT_EQ(ui.Boxes()[1].caption, "削除");
    EXPECT_NE(ui.Boxes()[1].text.Find("p1.ccp"), -1) << ui.Boxes()[1].text;
    EXPECT_EQ(ui.Boxes()[1].type & MB_ICONMASK, (UINT)MB_ICONERROR);
}

// Browse offers the files of the dialog's kind from the folder of the path; the file chosen brings its
// folder into the list, selected and in sight.
TEST_F(LoadPartTest, BrowseListsTheChosenFilesFolder)
{
    struct Case {
        const char* ext;
        const char* filter;
    };
    const Case cases[] = {
        {"ccp", "部品ﾌｧｲﾙ (*.ccp)|*.ccp|全てのﾌｧｲﾙ(*.*)|*.*||"},
        {"hat", "ﾊｯﾁﾊﾟﾀｰﾝﾌｧｲﾙ (*.hat)|*.hat|全てのﾌｧｲﾙ(*.*)|*.*||"},
    };
    TempFolder other{"load-part-other"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ext);
        const std::string ext = c.ext;
        for (int i = 0; i < 7; ++i)
            other.Write("q" + std::to_string(i) + "." + ext, Text(SquarePart(ColourOf(i))));
        const size_t before = GetFileDialogLog().size();
        PushFileDialogAnswer({IDOK, other.PathOf("q6." + ext).c_str()});
        CLoadPart dialog(View(), "部品", c.ext, PathOf("absent." + ext));
        CString label;
        ui.Drive<CLoadPart>([&](CDialogUser& user) {
            user.Click(IDC_LOADPART_BROWSE);
            label = user.GetText(IDC_LOADPART_FOLDER);
            EXPECT_EQ(ScrollPos(user), 2);
            EXPECT_EQ(CellColour(dialog, 2), Inverted(ColourOf(6)));
            EXPECT_TRUE(user.IsEnabled(IDOK));
            user.Click(IDOK);
        });
        EXPECT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(label, CString("ﾌｫﾙﾀﾞ : ") + other.Folder().c_str());
        EXPECT_EQ(dialog.GetSelectFilePath(-1), other.PathOf("q6." + ext).c_str());
        ASSERT_EQ(GetFileDialogLog().size(), before + 1);
        const FileDialogRecord& record = GetFileDialogLog().back();
        EXPECT_TRUE(record.open);
        EXPECT_EQ(record.defaultExt, c.ext);
        EXPECT_EQ(record.fileName, CString("*.") + c.ext);
        EXPECT_EQ(record.filter, c.filter);
        EXPECT_EQ(record.flags & (OFN_FILEMUSTEXIST | OFN_HIDEREADONLY), (DWORD)(OFN_FILEMUSTEXIST | OFN_HIDEREADONLY));
        EXPECT_EQ(record.initialDir, CString(folder.Folder().c_str()));
    }
}

// A folder that is not where the path says is looked for under the program's folder; when it is not
// there either, nothing is listed and the label names the current folder.
TEST_F(LoadPartTest, FolderUnderTheProgramOrNone)
{
    std::filesystem::create_directory(folder.Folder() / "parts");
    folder.Write("parts/x.ccp", Text(SquarePart(0x404040)));
    const CString program = AfxGetModuleFileName();
    AfxSetModuleFileName(folder.PathOf("zelva").c_str());

    CLoadPart underProgram(View(), "部品", "ccp", "parts/x.ccp");
    ui.Drive<CLoadPart>([&](CDialogUser& user) { user.Click(IDCANCEL); });
    underProgram.DoModal();
    EXPECT_EQ(underProgram.m_strFolder, CString(folder.Folder().c_str()) + "/parts");
    EXPECT_EQ(underProgram.m_listFiles.GetCount(), 1);
    EXPECT_EQ(underProgram.m_nTopRow, 0);

    folder.Write("y.ccp", Text(SquarePart(0x404040)));
    CLoadPart programsOwn(View(), "部品", "ccp", "y.ccp");
    ui.Drive<CLoadPart>([&](CDialogUser& user) { user.Click(IDOK); });
    EXPECT_EQ(programsOwn.DoModal(), IDOK) << "a bare name is a file of the program's folder";
    EXPECT_EQ(programsOwn.GetSelectFilePath(-1), PathOf("y.ccp"));

    CLoadPart nowhere(View(), "部品", "ccp", "no-such-folder/x.ccp");
    CString label;
    ui.Drive<CLoadPart>([&](CDialogUser& user) {
        label = user.GetText(IDC_LOADPART_FOLDER);
        user.Click(IDCANCEL);
    });
    nowhere.DoModal();
    AfxSetModuleFileName(program);
    char current[4096];
    ASSERT_NE(::getcwd(current, sizeof current), nullptr);
    EXPECT_EQ(nowhere.m_listFiles.GetCount(), 0);
    EXPECT_EQ(label, CString("ﾌｫﾙﾀﾞ : ") + current);
}

// The zoom text and the number it stands for; a text that is no number, or no finite one, is 0.
TEST_F(LoadPartTest, ZoomTextAndScale)
{
    CLoadPart dialog(View(), "部品", "ccp", "");
    EXPECT_EQ(dialog.GetScale(), 1.0) << "100% at first";
    const std::pair<double, const char*> written[] = {
        {0.25, "25%"}, {1.5, "150%"}, {0.999, "99%"}, {-0.5, "-50%"},
        {std::numeric_limits<double>::quiet_NaN(), "0%"}, {1e300, "2147483647%"},
    };
    for (auto [scale, text] : written) {
        dialog.SetScale(scale);
        EXPECT_EQ(dialog.m_strScale, text) << scale;
    }
    const std::pair<const char*, double> read[] = {
        {"50%", 0.5}, {" 150 %", 1.5}, {"12.5%", 0.125}, {"-50%", -0.5}, {"abc", 0.0}, {"", 0.0},
        {"nan%", 0.0}, {"inf%", 0.0}, {"1e999%", 0.0}, {"0x20%", 0.0},
    };
    for (auto [text, scale] : read) {
        dialog.m_strScale = text;
        EXPECT_EQ(dialog.GetScale(), scale) << text;
    }
}

// Entities drawn into the dialog find a transform of their own in it and the pens of the window the
// dialog was made for.
TEST_F(LoadPartTest, AnswersTheViewsQuestions)
{
    WriteNumbered(1);
    CLoadPart dialog(View(), "部品", "ccp", PathOf("p0.ccp"));
    LRESULT viewInfo = 0, pen = 0;
    ui.Drive<CLoadPart>([&](CDialogUser& user) {
        viewInfo = user.GetDialog()->SendMessage(WM_CAD_GET_VIEWINFO, 0, 0);
        pen = user.GetDialog()->SendMessage(WM_CAD_GET_PEN, 1, 2);
        user.Click(IDCANCEL);
    });
    dialog.DoModal();
    EXPECT_EQ(viewInfo, (LRESULT)&dialog.m_viewInfo);
    EXPECT_NE(pen, 0);
    EXPECT_EQ(pen, View()->SendMessage(WM_CAD_GET_PEN, 1, 2));
}

} // namespace
} // namespace load_part_test
