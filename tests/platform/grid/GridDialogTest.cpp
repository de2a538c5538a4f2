// A dialog with a grid as its users meet it: a script's hand on cells through CDialogUser, a person at a
// redirected terminal who reads the grid as a table and types into a cell, and the dialog's picture
// with its grid, edit field and an owner-drawn button, colours and texts where they stand.
#include "platform/controls/Button.h"
#include "platform/controls/EditField.h"
#include "platform/dialogs/DialogDriver.h"
#include "platform/dialogs/DialogPicture.h"
#include "platform/gdi/RecordingSurface.h"
#include "platform/grid/SpreadSheetControl.h"
#include "platform/window/Console.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <sstream>

namespace {

constexpr UINT kGridDialog = 9381;
constexpr int kGrid = 1401;
constexpr int kField = 1402;
constexpr int kColorButton = 1403;
constexpr COLORREF kYellow = RGB(255, 200, 0);
constexpr COLORREF kButtonBack = RGB(0, 128, 255);

std::string Utf8(const char8_t* text) { return reinterpret_cast<const char*>(text); }

void RegisterGridTemplate(CResourceModule& module)
{
    DialogTemplate dialog{WS_POPUP | WS_CAPTION | DS_MODALFRAME, "数量表", 0, 0, 260, 150, {}};
    dialog.items = {
        {kGrid, SPREADSHEET_CLASSID, WS_VISIBLE | WS_TABSTOP, "", 5, 5, 240, 80},
        {kField, EDITFIELD_CLASSID, WS_VISIBLE | WS_TABSTOP, "", 5, 95, 60, 12},
        {kColorButton, WC_BUTTON, WS_VISIBLE | BS_OWNERDRAW, "計算", 80, 95, 50, 14},
        {IDOK, WC_BUTTON, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, "OK", 140, 125, 50, 14},
        {IDCANCEL, WC_BUTTON, WS_VISIBLE | WS_TABSTOP, "キャンセル", 200, 125, 50, 14},
    };
    dialog.items[0].state = "cols=3;rows=4;col.1.type=13;col.1.decimals=1;col.2.type=10;col.3.type=8;"
                            "col.3.items=上|下;cell.1.0.text=長さ;cell.1.4.lock=1;cell.1.4.text=9.0";
    dialog.items[1].state = "kind=number;decimals=2";
    RegisterDialogTemplate(module, kGridDialog, dialog);
}
CResourceRegistration gridTemplates("grid-dialog-tests", &RegisterGridTemplate);

// A button its owner draws in its own colours.
class CFilledButton : public CButton {
public:
    void DrawItem(LPDRAWITEMSTRUCT draw) override
    {
        CDC* dc = CDC::FromHandle(draw->hDC);
        dc->FillSolidRect(&draw->rcItem, kButtonBack);
        CString text;
        GetWindowText(text);
        dc->SetBkMode(TRANSPARENT);
        dc->SetTextColor(RGB(255, 255, 255));
        CRect rect(draw->rcItem);
        dc->DrawText(text, &rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
};

class CGridDlg : public CDialog {
public:
    CGridDlg() : CDialog(kGridDialog) {}
    CFilledButton m_button;
    CString m_typed;

    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        m_button.SubclassDlgItem(kColorButton, this);
        CWnd* grid = GetDlgItem(kGrid);
        grid->SetProperty(kSpreadCol, VT_I4, 2L);
        grid->SetProperty(kSpreadRow, VT_I4, 1L);
        grid->SetProperty(kSpreadBackColor, VT_I4, (LONG)kYellow);
        return TRUE;
    }
    void OnOK() override
    {
        m_typed = SpreadSheetControlOf(GetDlgItem(kGrid)->m_hWnd)->CellText(1, 1);
        CDialog::OnOK();
    }
};

TEST(GridDialogTest, AScriptWorksTheCellsThroughItsUser)
{
    CString typed, chosen, checked;
    BOOL refused = TRUE;
    CDialogDriverScope driver(kGridDialog, [&](CDialogUser& user) {
        EXPECT_TRUE(user.TypeCell(kGrid, 1, 1, "2.25"));
        refused = user.TypeCell(kGrid, 1, 4, "1");      // locked
        EXPECT_TRUE(user.ChooseCell(kGrid, 3, 2, 1));
        EXPECT_FALSE(user.ChooseCell(kGrid, 3, 2, 2));  // no third item
        EXPECT_TRUE(user.ClickCell(kGrid, 2, 3));
        EXPECT_TRUE(user.SelectCells(kGrid, 1, 1, 2, 2));
        EXPECT_TRUE(user.RightClickCell(kGrid, 1, 1));
        EXPECT_TRUE(user.PressCellKey(kGrid, VK_DOWN));
        EXPECT_FALSE(user.ClickCell(kField, 1, 1));     // no grid
        typed = user.GetCellText(kGrid, 1, 1);
        chosen = user.GetCellText(kGrid, 3, 2);
        checked = user.GetCellText(kGrid, 2, 3);
        user.PressDefaultButton();
    });
    CGridDlg dialog;
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_FALSE(refused);
    EXPECT_EQ(typed, "2.3");   // one decimal, the tie rounded away from zero
    EXPECT_EQ(chosen, "下");
    EXPECT_EQ(checked, "1");
}

TEST(GridDialogTest, ThePersonAtTheTerminalReadsATableAndTypesIntoACell)
{
    // The grid is the first field: cell 1 1, typed (the first choice), the value; then OK.
    std::istringstream in("1\n1 1\n1\n7.5\n\n");
    std::ostringstream out;
    ConsoleRedirect(&in, &out);
    CGridDlg dialog;
    const INT_PTR result = dialog.DoModal();
    ConsoleRedirect(nullptr, nullptr);
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(dialog.m_typed, "7.5");
    const std::string transcript = out.str();
    // The heading row, the active cell marked "*", the locked one "#", a check box as [ ].
    EXPECT_NE(transcript.find(Utf8(u8"  | 長さ | 2   | 3 |")), std::string::npos) << transcript;
    EXPECT_NE(transcript.find("1 |*     | [ ] |   |"), std::string::npos) << transcript;
    EXPECT_NE(transcript.find("4 |#9.0  | [ ] |   |"), std::string::npos) << transcript;
    EXPECT_NE(transcript.find("1 | 7.5  |*[ ] |   |"), std::string::npos) << transcript;
}

// The picture of the open dialog: drawn into a recording for its texts and into a PNG for its colours.
TEST(GridDialogTest, ThePictureShowsCellsFieldsAndOwnerDrawnButtons)
{
    std::vector<std::string> texts;
    std::string pngPath = (std::filesystem::temp_directory_path() / "grid-dialog-test.png").string();
    CRect cell, button;
    CDialogDriverScope driver(kGridDialog, [&](CDialogUser& user) {
        user.TypeCell(kGrid, 1, 2, "3");
        user.ChooseCell(kGrid, 3, 3, 0);
        user.ClickCell(kGrid, 2, 2);
        user.Type(kField, "1.5");
        HWND dialog = user.GetDialog()->m_hWnd;
        CRecordingSurface recorder;
        CDC dc;
        ASSERT_TRUE(dc.CreateSurfaceDC(&recorder));
        DrawDialogPicture(dialog, dc);
        texts = recorder.Texts();
        CString error;
        EXPECT_TRUE(WriteDialogPng(dialog, pngPath.c_str(), error)) << error.GetString();
        // Where the yellow cell and the owner-drawn button lie in the picture.
        CWnd* grid = user.GetControl(kGrid);
        cell = SpreadSheetControlOf(grid->m_hWnd)->CellRect(2, 1);
        CRect gridRect;
        grid->GetWindowRect(&gridRect);
        user.GetDialog()->ScreenToClient(&gridRect);
        cell.OffsetRect(gridRect.left, gridRect.top + kDialogPictureCaption);
        user.GetControl(kColorButton)->GetWindowRect(&button);
        user.GetDialog()->ScreenToClient(&button);
        button.OffsetRect(0, kDialogPictureCaption);
        user.PressDefaultButton();
    });
    CGridDlg dialog;
    dialog.DoModal();
    for (const char* expected : {"数量表", "長さ", "3.0", "9.0", "上", "1.50", "計算", "OK", "キャンセル"})
        EXPECT_NE(std::find(texts.begin(), texts.end(), std::string(expected)), texts.end()) << expected;

    cairo_surface_t* image = cairo_image_surface_create_from_png(pngPath.c_str());
    ASSERT_EQ(cairo_surface_status(image), CAIRO_STATUS_SUCCESS);
    auto pixel = [&](int x, int y) {
        const unsigned char* data = cairo_image_surface_get_data(image);
        const uint32_t argb = *reinterpret_cast<const uint32_t*>(data + y * cairo_image_surface_get_stride(image) + x * 4);
        return RGB((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF);
    };
    cairo_surface_flush(image);
    EXPECT_EQ(pixel(cell.left + 2, cell.bottom - 3), kYellow);
    EXPECT_EQ(pixel(button.left + 2, button.top + 2), kButtonBack);
    cairo_surface_destroy(image);
    std::remove(pngPath.c_str());
}

} // namespace
