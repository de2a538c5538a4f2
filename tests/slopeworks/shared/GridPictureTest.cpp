// A dialog picture with a grid and a coloured text button: the grid's coloured, locked, check and combo
// cells and the button's fill, frame and text are where the dialog shows them.
#include "slopeworks/shared/ColorTextButton.h"
#include "slopeworks/shared/GridHelpers.h"
#include "slopeworks/shared/SpreadSheet6.h"
#include "tests/support/HostFixture.h"

#include "platform/dialogs/Dialog.h"
#include "platform/dialogs/DialogPicture.h"
#include "platform/gdi/RasterSurface.h"
#include "platform/gdi/RecordingSurface.h"
#include "platform/grid/SpreadSheetControl.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr int kGrid = 1501;
constexpr int kButton = 1502;

// Each test starts from a live dialog whose cells differ in one respect each: (1,1) coloured text
// and back, (1,2) locked, (2,1) check, (3,1) combo, and (1,3) left untouched as the plain case. A
// failed ASSERT in SetUp skips the test body, but TearDown still runs.
class GridPictureTest : public HostFixture {
protected:
    void SetUp() override
    {
        HostFixture::SetUp();
        DialogTemplate dialog{WS_POPUP | WS_CAPTION, "数量", 0, 0, 260, 140, {}};
        dialog.items = {
            {kGrid, SPREADSHEET_CLASSID, WS_VISIBLE | WS_TABSTOP, "", 5, 5, 240, 100},
            {kButton, WC_BUTTON, WS_VISIBLE | WS_TABSTOP | BS_OWNERDRAW, "計算", 5, 112, 60, 16},
        };
        // Cell keys are column first, then row, as in the calls below. The state has to be in the
        // template before CreateIndirect, because the check and combo values set later rely on
        // these cell types and on the item list.
        dialog.items[0].state = "cols=3;rows=4;cell.2.1.type=10;cell.3.1.type=8;cell.3.1.items=甲|乙";
        ASSERT_TRUE(m_dialog.CreateIndirect(dialog));
        ASSERT_TRUE(m_grid.SubclassDlgItem(kGrid, &m_dialog));
        ASSERT_EQ(m_button.Attach(kButton, &m_dialog, RGB(255, 255, 0), RGB(0, 0, 255), RGB(128, 128, 128), 2), 1);
        m_control = SpreadSheetControlOf(m_grid.m_hWnd);
        ASSERT_NE(m_control, nullptr);

        // The value 12.5 with 1 decimal must appear as the text "12.5", which the test looks up
        // literally.
        SetTextAndColor(&m_grid, 1, 1, RGB(255, 0, 0), 12.5, 1);
        SetBackColor(&m_grid, 1, 1, RGB(0, 255, 0));
        SetText(&m_grid, 1, 2, CString("固定"));
        SetLock(&m_grid, 1, 2, 1);
        SetBackColor(&m_grid, 1, 2, RGB(192, 192, 192));
        SetValueCheck(&m_grid, 2, 1, 1);
        // The index counts from 0, so 1 picks 乙 out of 甲|乙.
        SetValueCombo(&m_grid, 3, 1, 1);
    }
    void TearDown() override { m_dialog.DestroyWindow(); }

    // Where a point of a child window's client area lies in the dialog's picture.
    CPoint InPicture(HWND child, CPoint point) const
    {
        ::ClientToScreen(child, &point);
        ::ScreenToClient(m_dialog.m_hWnd, &point);
        // Client coordinates start below the caption while the picture includes it at the top, so
        // y moves down by its height.
        return point + CPoint(0, kDialogPictureCaption);
    }
    CPoint CellCentre(LONG col, LONG row) const
    {
        return InPicture(m_grid.m_hWnd, m_control->CellRect(col, row).CenterPoint());
    }

    CDialog m_dialog;
    CSpreadSheet6 m_grid;
    CColorTextButton m_button;
    // Borrowed from the grid's window and not deleted here; use it only while the dialog exists.
    CSpreadSheetControl* m_control = nullptr;
};

uint32_t Rgb(COLORREF colour)
{
    // A COLORREF keeps red in its low byte, whereas the raster's pixels have red highest. RGB(255,
    // 255, 0) is 0x00FFFF as a COLORREF and becomes 0xFFFF00.
    return (uint32_t)GetRValue(colour) << 16 | (uint32_t)GetGValue(colour) << 8 | GetBValue(colour);
}

} // namespace

TEST_F(GridPictureTest, CellsAndButtonShowTheirColoursAndTexts)
{
    const CSize size = DialogPictureSize(m_dialog.m_hWnd);
    // The starting colour matches none of the expected ones, so a spot that was never painted
    // fails its check.
    CRasterSurface raster(size.cx, size.cy, RGB(1, 2, 3));
    CDC dc;
    ASSERT_TRUE(dc.CreateSurfaceDC(&raster));
    DrawDialogPicture(m_dialog.m_hWnd, dc);

    // Background colours, sampled near a cell's left edge, away from its text.
    auto leftOf = [&](LONG col, LONG row) {
        const CRect cell = m_control->CellRect(col, row);
        return InPicture(m_grid.m_hWnd, CPoint(cell.left + 2, cell.top + cell.Height() / 2));
    };
    CPoint at = leftOf(1, 1);
    // The mask drops the top byte, leaving only red, green and blue to compare.
    EXPECT_EQ(raster.Pixel(at.x, at.y) & 0xFFFFFFu, Rgb(RGB(0, 255, 0)));
    at = leftOf(1, 2);
    EXPECT_EQ(raster.Pixel(at.x, at.y) & 0xFFFFFFu, Rgb(RGB(192, 192, 192)));
    at = leftOf(1, 3);
    EXPECT_EQ(raster.Pixel(at.x, at.y) & 0xFFFFFFu, Rgb(RGB(255, 255, 255)));

    // The button: its fill inside the frame, the outer ring white above and grey 127 below.
    CRect button;
    m_button.GetClientRect(&button);
    at = InPicture(m_button.m_hWnd, CPoint(3, button.Height() / 2));
    EXPECT_EQ(raster.Pixel(at.x, at.y) & 0xFFFFFFu, Rgb(RGB(255, 255, 0)));
    at = InPicture(m_button.m_hWnd, CPoint(button.Width() / 2, 0));
    EXPECT_EQ(raster.Pixel(at.x, at.y) & 0xFFFFFFu, 0xFFFFFFu);
    // The rectangle's bottom is exclusive, so the last row of pixels is Height() - 1.
    at = InPicture(m_button.m_hWnd, CPoint(button.Width() / 2, button.Height() - 1));
    EXPECT_EQ(raster.Pixel(at.x, at.y) & 0xFFFFFFu, 0x7F7F7Fu);

    // The texts, each inside its cell or button, in its colour.
    CRecordingSurface recording;
    CDC recorder;
    ASSERT_TRUE(recorder.CreateSurfaceDC(&recording));
    // The same picture is drawn a second time as primitives, since pixels cannot tell which text
    // was drawn or in what colour.
    DrawDialogPicture(m_dialog.m_hWnd, recorder);
    // Gives the description of the first matching text whose origin lies in box. Otherwise the
    // result is "no " and the text, which neither holds a colour nor begins with "Text", so the
    // checks below fail and print it.
    auto textAt = [&](const char* text, CRect box) {
        for (const RecordedPrimitive& p : recording.Primitives())
            if (p.kind == PrimitiveKind::Text && p.text.text == text && box.PtInRect(p.text.origin))
                return DescribePrimitive(p);
        return std::string("no ") + text;
    };
    auto cellBox = [&](LONG col, LONG row) {
        const CRect cell = m_control->CellRect(col, row);
        return CRect(InPicture(m_grid.m_hWnd, cell.TopLeft()), InPicture(m_grid.m_hWnd, cell.BottomRight()));
    };
    EXPECT_NE(textAt("12.5", cellBox(1, 1)).find("colour #FF0000"), std::string::npos) << textAt("12.5", cellBox(1, 1));
    EXPECT_NE(textAt("固定", cellBox(1, 2)).find("colour #000000"), std::string::npos) << textAt("固定", cellBox(1, 2));
    // rfind from position 0 tests for a prefix: the chosen item must be drawn in its cell,
    // whatever its colour.
    EXPECT_EQ(textAt("乙", cellBox(3, 1)).rfind("Text", 0), 0u) << textAt("乙", cellBox(3, 1));
    const CRect buttonBox(InPicture(m_button.m_hWnd, CPoint(0, 0)), InPicture(m_button.m_hWnd, button.BottomRight()));
    EXPECT_NE(textAt("計算", buttonBox).find("colour #0000FF"), std::string::npos) << textAt("計算", buttonBox);
    // The check cell is verified through the control's stored text, not through the drawing.
    EXPECT_EQ(m_control->CellText(2, 1), "1");
}
