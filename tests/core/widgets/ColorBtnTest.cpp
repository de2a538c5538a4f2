// The colour button and its palette: choices made by clicking and pressing the mouse as a user does, the
// shared recently-used order, custom colours from the system chooser, the popup's place, the palette in
// the profile and the archive (damaged entries too), and the button's picture.
#include "core/widgets/ColorBtn.h"

#include "core/widgets/Darvex2Resources.h"
#include "platform/dialogs/CommonDialogs.h"
#include "tests/support/ArchiveBytes.h"
#include "tests/support/ButtonDrawing.h"
#include "tests/support/HostFixture.h"
#include "tests/support/StaticGuard.h"
#include "tests/support/UiScript.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace archive_bytes;
using Palette = std::array<COLORREF, kPaletteCells>;
using Order = std::array<BYTE, kPaletteCells>;

constexpr UINT kButtonId = 1027;
constexpr const char* kSection = "Color_Settings";

constexpr Palette kResetPalette = {0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000,
                                   0xC0C0C0, 0xC0DCC0, 0xF0CAA6, 0xF0FBFF, 0xA4A0A0, 0x808080, 0x0000FF,
                                   0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF};
constexpr Order kResetOrder = {1, 3, 5, 7, 9, 11, 13, 15, 17, 19, 20, 18, 16, 14, 12, 10, 8, 6, 4, 2};

UINT Cell(int index) { return IDC_PALETTE_FIRST_CELL + (UINT)index; }

// The order after cell was chosen from order: the cells more recent than it move one place back.
Order Promoted(Order order, int cell)
{
    const BYTE place = order[(size_t)cell];
    for (BYTE& other : order)
        if (other < place)
            ++other;
    order[(size_t)cell] = 1;
    return order;
}

// A press and release of the left button at a screen point, each sent to the window that holds the
// mouse, as the platform routes mouse input while a window has the capture.
void PressMouseAt(CDialogUser& user, CPoint screen)
{
    for (UINT message : {WM_LBUTTONDOWN, WM_LBUTTONUP}) {
        HWND holder = ::GetCapture();
        if (message == WM_LBUTTONUP && !holder)
            break;      // the press closed the popup: nobody is left to hear the release
        ASSERT_NE(holder, nullptr) << "the popup holds the mouse";
        CPoint client = screen;
        ::ScreenToClient(holder, &client);
        ::SendMessage(holder, message, message == WM_LBUTTONDOWN ? MK_LBUTTON : 0,
                      MAKELPARAM((WORD)(short)client.x, (WORD)(short)client.y));
    }
    user.Pump();
}

CPoint CentreOf(CDialogUser& user, int id)
{
    CRect rect;
    user.GetControl(id)->GetWindowRect(&rect);
    return rect.CenterPoint();
}

class ColorBtnTest : public HostFixture {
protected:
    void SetUp() override
    {
        HostFixture::SetUp();
        ResetCommonDialogScripts();
        ASSERT_TRUE(m_owner.CreateEx(0, "Owner", "owner", WS_POPUP | WS_VISIBLE, 0, 0, 1920, 1080, nullptr, nullptr));
        PlaceButton(CRect(100, 100, 180, 122));
    }
    void TearDown() override
    {
        if (m_button.m_hWnd)
            m_button.DestroyWindow();
        m_owner.DestroyWindow();
        ResetCommonDialogScripts();
    }

    void PlaceButton(const CRect& rect)
    {
        if (m_button.m_hWnd)
            m_button.DestroyWindow();
        ASSERT_TRUE(m_button.Create("", WS_VISIBLE | BS_OWNERDRAW, rect, &m_owner, kButtonId));
    }

    // Clicks the colour button; the palette is answered by the script.
    void ClickButton(DialogScript palette)
    {
        m_ui.Drive<CColorBtnDlg>(std::move(palette));
        CDialogUser owner(&m_owner);
        ASSERT_TRUE(owner.Click(kButtonId));
    }

    CWinApp& App() { return *AfxGetApp(); }

    StaticGuard<Palette> m_paletteGuard{CColorBtn::m_colorTable};
    StaticGuard<Order> m_orderGuard{CColorBtn::m_mruOrder};
    UiScript m_ui;
    CWnd m_owner;
    CColorBtn m_button;
};

TEST_F(ColorBtnTest, LoadTimePaletteUntilTheHostResetsIt)
{
    const Palette loadTime = {0xFFFFFF, 0xC0C0C0, 0x808080, 0x0000FF, 0x00FFFF, 0x00FF00, 0xFFFF00,
                              0xFF0000, 0xFF00FF, 0x8000C0, 0x4080C0, 0x0080FF, 0x80C080, 0xFF8000,
                              0xFF4080, 0x008000, 0x000080, 0x800000, 0x808000, 0x008080};
    Order inCellOrder;
    for (int i = 0; i < kPaletteCells; ++i)
        inCellOrder[(size_t)i] = (BYTE)(i + 1);
    EXPECT_EQ(CColorBtn::m_colorTable, loadTime);
    EXPECT_EQ(CColorBtn::m_mruOrder, inCellOrder);
    EXPECT_EQ(m_button.m_color, 0xFFFFFF);

    CColorBtn::Reset();
    EXPECT_EQ(CColorBtn::m_colorTable, kResetPalette);
    EXPECT_EQ(CColorBtn::m_mruOrder, kResetOrder);
}

// Clicking a cell takes its colour and moves it to the front of the order shared by every button.
TEST_F(ColorBtnTest, ChosenCellComesFirstInTheSharedOrder)
{
    for (int cell : {10, 0, 5, 19}) {
        SCOPED_TRACE(cell);
        CColorBtn::Reset();
        ClickButton([&](CDialogUser& user) { EXPECT_TRUE(user.Click((int)Cell(cell))); });
        EXPECT_EQ(m_button.m_color, (int)kResetPalette[(size_t)cell]);
        EXPECT_EQ(CColorBtn::m_mruOrder, Promoted(kResetOrder, cell));
        EXPECT_EQ(CColorBtn::m_colorTable, kResetPalette);
    }
    // Cell 0 is already first after Reset: no place changes.
    EXPECT_EQ(Promoted(kResetOrder, 0), kResetOrder);

    // A second button sees the order the first one left.
    CColorBtn::Reset();
    ClickButton([&](CDialogUser& user) { user.Click((int)Cell(3)); });
    CColorBtn other;
    ASSERT_TRUE(other.Create("", WS_VISIBLE | BS_OWNERDRAW, CRect(300, 100, 380, 122), &m_owner, kButtonId + 1));
    CDialogUser owner(&m_owner);
    ASSERT_TRUE(owner.Click((int)kButtonId + 1));
    EXPECT_EQ(other.m_color, (int)kResetPalette[3]);
    EXPECT_EQ(CColorBtn::m_mruOrder, Promoted(Promoted(kResetOrder, 3), 3));
}

TEST_F(ColorBtnTest, PressingTheMouseOnACellChoosesIt)
{
    CColorBtn::Reset();
    ClickButton([&](CDialogUser& user) {
        EXPECT_EQ(::GetCapture(), user.GetDialog()->m_hWnd) << "the popup holds the mouse while it is open";
        PressMouseAt(user, CentreOf(user, (int)Cell(13)));
        EXPECT_FALSE(user.IsOpen());
    });
    EXPECT_EQ(m_button.m_color, (int)kResetPalette[13]);
    EXPECT_EQ(CColorBtn::m_mruOrder, Promoted(kResetOrder, 13));
    EXPECT_EQ(::GetCapture(), nullptr) << "the mouse is free again";
}

TEST_F(ColorBtnTest, NoColourOutsidePressAndAcceptanceWithoutAChoice)
{
    CColorBtn::Reset();
    m_button.m_color = 0x123456;
    // A press outside the popup closes it: nothing changes.
    ClickButton([&](CDialogUser& user) {
        CRect popup;
        user.GetDialog()->GetWindowRect(&popup);
        PressMouseAt(user, CPoint(popup.right + 40, popup.bottom + 40));
        EXPECT_FALSE(user.IsOpen());
    });
    EXPECT_EQ(m_button.m_color, 0x123456);
    EXPECT_EQ(CColorBtn::m_mruOrder, kResetOrder);
    EXPECT_EQ(::GetCapture(), nullptr);

    // Enter accepts the popup though no cell was chosen: the colour stays (no cell index is read).
    ClickButton([&](CDialogUser& user) { user.PressDefaultButton(); });
    EXPECT_EQ(m_button.m_color, 0x123456);
    EXPECT_EQ(::GetCapture(), nullptr);

    ClickButton([&](CDialogUser& user) { EXPECT_TRUE(user.Click((int)IDC_PALETTE_NO_COLOR)); });
    EXPECT_EQ(m_button.m_color, kColorNone);
    EXPECT_EQ(CColorBtn::m_mruOrder, kResetOrder);
}

// The system chooser opens with no initial colour and its custom colours shown. A new colour replaces the
// least recently used cell; a colour the palette holds selects its first cell; cancelling goes back to
// the popup, which holds the mouse again.
TEST_F(ColorBtnTest, CustomColoursFromTheSystemChooser)
{
    CColorBtn::Reset();
    PushColorDialogAnswer({IDOK, 0x123456});
    ClickButton([&](CDialogUser& user) { EXPECT_TRUE(user.Click((int)IDC_PALETTE_CUSTOM)); });
    ASSERT_EQ(GetColorDialogLog().size(), 1u);
    EXPECT_EQ(GetColorDialogLog()[0].initialColor, 0u);
    EXPECT_EQ(GetColorDialogLog()[0].flags, (DWORD)CC_FULLOPEN);
    Palette expected = kResetPalette;
    expected[10] = 0x123456;    // cell 10 held place 20
    EXPECT_EQ(CColorBtn::m_colorTable, expected);
    EXPECT_EQ(CColorBtn::m_mruOrder, Promoted(kResetOrder, 10));
    EXPECT_EQ(m_button.m_color, 0x123456);

    // 0x808080 is cell 12 and, from here on, cell 4 too: the first one is chosen, nothing is replaced.
    CColorBtn::Reset();
    CColorBtn::m_colorTable[4] = 0x808080;
    PushColorDialogAnswer({IDOK, 0x808080});
    ClickButton([&](CDialogUser& user) { user.Click((int)IDC_PALETTE_CUSTOM); });
    expected = kResetPalette;
    expected[4] = 0x808080;
    EXPECT_EQ(CColorBtn::m_colorTable, expected);
    EXPECT_EQ(CColorBtn::m_mruOrder, Promoted(kResetOrder, 4));
    EXPECT_EQ(m_button.m_color, 0x808080);

    CColorBtn::Reset();
    PushColorDialogAnswer({IDCANCEL, 0});
    bool openAfterCancel = false;
    HWND holderAfterCancel = nullptr;
    ClickButton([&](CDialogUser& user) {
        user.Click((int)IDC_PALETTE_CUSTOM);
        openAfterCancel = user.IsOpen();
        holderAfterCancel = ::GetCapture();
        EXPECT_EQ(holderAfterCancel, user.GetDialog()->m_hWnd);
        user.Click((int)Cell(2));
    });
    EXPECT_TRUE(openAfterCancel);
    EXPECT_EQ(CColorBtn::m_colorTable, kResetPalette);
    EXPECT_EQ(m_button.m_color, (int)kResetPalette[2]);
}

// An order read from a damaged profile or archive need not hold place 20: a custom colour then goes to
// the first cell of the highest place there is, never outside the table.
TEST_F(ColorBtnTest, CustomColourWithADamagedOrderStillFindsACell)
{
    struct Case {
        const char* what;
        Order order;
        int replaced;
    };
    Order allOnes;
    allOnes.fill(1);
    Order noTwenty = kResetOrder;
    noTwenty[10] = 7;                // place 20 is gone; the highest left is 19, at cell 9
    Order zeros{};
    Order high;
    high.fill(0xFF);
    high[6] = 0xFE;
    const Case cases[] = {
        {"every cell first", allOnes, 0},
        {"no place 20", noTwenty, 9},
        {"all zero", zeros, 0},
        {"places beyond 20", high, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CColorBtn::Reset();
        CColorBtn::m_mruOrder = c.order;
        PushColorDialogAnswer({IDOK, 0x654321});
        ClickButton([&](CDialogUser& user) { user.Click((int)IDC_PALETTE_CUSTOM); });
        EXPECT_EQ(CColorBtn::m_colorTable[(size_t)c.replaced], 0x654321u);
        EXPECT_EQ(CColorBtn::m_mruOrder[(size_t)c.replaced], 1);
        EXPECT_EQ(m_button.m_color, 0x654321);
    }
}

// The popup opens below the button, above it at the bottom of the screen, moved left at its right.
TEST_F(ColorBtnTest, PopupOpensBesideTheButtonOnTheScreen)
{
    struct Case {
        const char* where;
        CRect button;
    };
    const Case cases[] = {
        {"middle", CRect(100, 100, 180, 122)},
        {"bottom", CRect(100, 1058, 180, 1080)},
        {"right", CRect(1880, 100, 1920, 122)},
        {"bottom right", CRect(1880, 1058, 1920, 1080)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        PlaceButton(c.button);
        CRect popup;
        ClickButton([&](CDialogUser& user) {
            user.GetDialog()->GetWindowRect(&popup);
            user.Click((int)Cell(0));
        });
        ASSERT_GT(popup.Width(), 0);
        const bool atBottom = c.button.bottom + popup.Height() > 1080;
        const bool atRight = c.button.left + popup.Width() > 1920;
        EXPECT_EQ(popup.top, atBottom ? c.button.top - popup.Height() : c.button.bottom);
        EXPECT_EQ(popup.left, atRight ? 1920 - popup.Width() : c.button.left);
    }
}

// ---- The profile and the archive -------------------------------------------------------------------

Bytes PaletteBytes(const Palette& palette, const Order& order)
{
    Bytes bytes;
    for (COLORREF colour : palette)
        bytes = bytes + Le32(colour);
    return bytes + Bytes(order.begin(), order.end());
}

std::string Hex(const Bytes& bytes)
{
    std::string text;
    char digits[3];
    for (BYTE b : bytes) {
        std::snprintf(digits, sizeof digits, "%02X", b);
        text += digits;
    }
    return text;
}

TEST_F(ColorBtnTest, StoreWritesTheTableAndTheOrderThatLoadReadsBack)
{
    CColorBtn::Reset();
    CColorBtn::m_colorTable[1] = 0x0A0B0C;
    CColorBtn::m_mruOrder = Promoted(kResetOrder, 1);
    const Palette stored = CColorBtn::m_colorTable;
    const Order storedOrder = CColorBtn::m_mruOrder;
    ASSERT_EQ(CColorBtn::Store(), 1);

    const Bytes expected = PaletteBytes(stored, storedOrder);
    EXPECT_EQ(std::string(App().GetProfileString(kSection, "ColorTable")), Hex(Bytes(expected.begin(), expected.begin() + 80)));
    EXPECT_EQ(std::string(App().GetProfileString(kSection, "MRU")), Hex(Bytes(expected.begin() + 80, expected.end())));

    CColorBtn::Reset();
    EXPECT_EQ(CColorBtn::Load(), 1);
    EXPECT_EQ(CColorBtn::m_colorTable, stored);
    EXPECT_EQ(CColorBtn::m_mruOrder, storedOrder);
}

// What Load makes of the entries it finds: short ones replace the leading bytes; missing, unreadable
// or too long ones reset the whole palette (a table without its order too) and give 0.
TEST_F(ColorBtnTest, LoadOfShortMissingAndDamagedEntries)
{
    const std::string fullTable = Hex(PaletteBytes(kResetPalette, kResetOrder)).substr(0, 160);
    struct Case {
        const char* what;
        const char* table;     // null: no entry
        const char* order;
        int result;
        Palette palette;
        Order mru;
    };
    Palette shortTable = CColorBtn::m_colorTable;
    shortTable[0] = 0x332211;
    shortTable[1] = (shortTable[1] & 0xFFFFFF00) | 0x44;     // five bytes: one byte of cell 1
    Order shortOrder = CColorBtn::m_mruOrder;
    shortOrder[0] = 20;
    shortOrder[1] = 19;
    const std::string longTable = fullTable + "00";
    const std::string longOrder = Hex(Bytes(21, 1));
    const std::string order = Hex(Bytes(kResetOrder.begin(), kResetOrder.end()));
    const Case cases[] = {
        {"short entries", "1122330044", "1413", 1, shortTable, shortOrder},
        {"no table", nullptr, order.c_str(), 0, kResetPalette, kResetOrder},
        {"no order", fullTable.c_str(), nullptr, 0, kResetPalette, kResetOrder},
        {"table longer than 80 bytes", longTable.c_str(), order.c_str(), 0, kResetPalette, kResetOrder},
        {"order longer than 20 bytes", fullTable.c_str(), longOrder.c_str(), 0, kResetPalette, kResetOrder},
        {"odd number of digits", "11223", order.c_str(), 0, kResetPalette, kResetOrder},
        {"not hexadecimal", fullTable.c_str(), "zz", 0, kResetPalette, kResetOrder},
    };
    const Palette before = CColorBtn::m_colorTable;
    const Order beforeOrder = CColorBtn::m_mruOrder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CColorBtn::m_colorTable = before;
        CColorBtn::m_mruOrder = beforeOrder;
        App().WriteProfileString(kSection, "ColorTable", c.table);
        App().WriteProfileString(kSection, "MRU", c.order);
        EXPECT_EQ(CColorBtn::Load(), c.result);
        EXPECT_EQ(CColorBtn::m_colorTable, c.palette);
        EXPECT_EQ(CColorBtn::m_mruOrder, c.mru);
    }
}

TEST_F(ColorBtnTest, ArchiveHoldsTheTableAndTheOrderRaw)
{
    CColorBtn::Reset();
    CColorBtn::m_colorTable[19] = 0x010203;
    CColorBtn::m_mruOrder = Promoted(kResetOrder, 19);
    const Bytes expected = PaletteBytes(CColorBtn::m_colorTable, CColorBtn::m_mruOrder);
    EXPECT_EQ(Stored([&](CArchive& ar) { m_button.Serialize(ar); }), expected);

    // Any button loads the shared palette.
    CColorBtn::Reset();
    CColorBtn other;
    Load(expected, [&](CArchive& ar) { other.Serialize(ar); });
    EXPECT_EQ(PaletteBytes(CColorBtn::m_colorTable, CColorBtn::m_mruOrder), expected);

    // A record that ends early is an end of file, and the palette is left as it was.
    for (size_t length : {0u, 40u, 80u, 99u}) {
        SCOPED_TRACE(length);
        CColorBtn::Reset();
        EXPECT_EQ(LoadFailure(Bytes(expected.begin(), expected.begin() + (long)length),
                              [&](CArchive& ar) { m_button.Serialize(ar); }),
                  CArchiveException::endOfFile);
        EXPECT_EQ(CColorBtn::m_colorTable, kResetPalette);
        EXPECT_EQ(CColorBtn::m_mruOrder, kResetOrder);
    }
}

// ---- The button's picture --------------------------------------------------------------------------

class ColorBtnPictureTest : public ColorBtnTest {
protected:
    // The primitives of one drawing request for the item rectangle (0, 0, 80, 22).
    std::vector<std::string> Draw(UINT state) { return RecordButtonDrawing(m_button, kButtonId, CRect(0, 0, 80, 22), state); }
    static bool Has(const std::vector<std::string>& picture, const std::string& primitive)
    {
        return std::find(picture.begin(), picture.end(), primitive) != picture.end();
    }
    static int CountStarting(const std::vector<std::string>& picture, const std::string& start)
    {
        return (int)std::count_if(picture.begin(), picture.end(),
                                  [&](const std::string& p) { return p.rfind(start, 0) == 0; });
    }
};

TEST_F(ColorBtnPictureTest, SwatchTextsFrameArrowAndFocus)
{
    m_button.m_color = 0x00FF00;
    std::vector<std::string> picture = Draw(0);
    ASSERT_FALSE(picture.empty());
    EXPECT_EQ(picture[0], "Rectangle (0,0)-(80,22) pen 5/1/#000000 brush #F0F0F0 rop 13") << "the face, no outline";
    EXPECT_TRUE(Has(picture, "Rectangle (5,4)-(65,18) pen 0/1/#000000 brush #00FF00 rop 13")) << "the swatch";
    EXPECT_TRUE(Has(picture, "Line (0,21)-(79,21) pen 0/1/#000000 rop 13")) << "raised: black along the bottom";
    EXPECT_TRUE(Has(picture, "Line (70,4)-(70,18) pen 0/1/#FFFFFF rop 13")) << "separator";
    EXPECT_TRUE(Has(picture, "Line (69,4)-(69,18) pen 0/1/#808080 rop 13"));
    EXPECT_TRUE(Has(picture, "Line (76,10)-(71,10) pen 0/1/#000000 rop 13")) << "arrow";
    EXPECT_TRUE(Has(picture, "Line (75,11)-(72,11) pen 0/1/#000000 rop 13"));
    EXPECT_TRUE(Has(picture, "SetPixel (74,12) #000000"));
    EXPECT_EQ(CountStarting(picture, "SetPixel"), 1) << "no focus dots";

    // Pushed: sunken, the content one pixel right and down.
    picture = Draw(ODS_SELECTED);
    EXPECT_TRUE(Has(picture, "Rectangle (6,5)-(66,19) pen 0/1/#000000 brush #00FF00 rop 13"));
    EXPECT_TRUE(Has(picture, "Line (0,21)-(0,0) pen 0/1/#808080 rop 13")) << "sunken: dark grey down the left";

    // Focus: every second pixel of a dotted rectangle.
    picture = Draw(ODS_FOCUS);
    EXPECT_TRUE(Has(picture, "SetPixel (3,3) #000000"));
    EXPECT_TRUE(Has(picture, "SetPixel (5,18) #000000"));
    EXPECT_TRUE(Has(picture, "SetPixel (76,17) #000000"));
    EXPECT_FALSE(Has(picture, "SetPixel (4,3) #000000"));

    struct TextCase {
        int color;
        const char* text;
    };
    for (const TextCase& c : {TextCase{kColorNone, "　（　無し　）"}, TextCase{kColorMixed, "　---"}}) {
        m_button.m_color = c.color;
        picture = Draw(0);
        EXPECT_EQ(CountStarting(picture, std::string("Text (5,4) \"") + c.text + "\""), 1) << c.text;
        EXPECT_EQ(CountStarting(picture, "Rectangle (5,4)"), 0);
    }
}

// Disabled: the frame and a grey arrow with a white relief, no swatch and no text.
TEST_F(ColorBtnPictureTest, DisabledButtonShowsOnlyFrameAndGreyArrow)
{
    for (int color : {0x0000FF, kColorNone}) {
        SCOPED_TRACE(color);
        m_button.m_color = color;
        const std::vector<std::string> picture = Draw(ODS_DISABLED);
        EXPECT_TRUE(Has(picture, "Line (76,10)-(71,10) pen 0/1/#808080 rop 13"));
        EXPECT_TRUE(Has(picture, "SetPixel (76,10) #FFFFFF"));
        EXPECT_TRUE(Has(picture, "SetPixel (75,11) #FFFFFF"));
        EXPECT_TRUE(Has(picture, "SetPixel (74,12) #FFFFFF"));
        EXPECT_FALSE(Has(picture, "SetPixel (74,12) #000000"));
        EXPECT_EQ(CountStarting(picture, "Text"), 0);
        EXPECT_EQ(CountStarting(picture, "Rectangle"), 1) << "only the face";
    }
}

// The popup's cells are painted in the palette's colours, one pixel wider and higher than the cell.
TEST_F(ColorBtnPictureTest, PopupCellsShowThePalette)
{
    CColorBtn::Reset();
    CRecordingSurface cellSurface, noColorSurface;
    ClickButton([&](CDialogUser& user) {
        CWnd* cell = user.GetControl((int)Cell(7));
        CWnd* noColor = user.GetControl((int)IDC_PALETTE_NO_COLOR);
        SetWindowSurface(cell->m_hWnd, &cellSurface);
        SetWindowSurface(noColor->m_hWnd, &noColorSurface);
        cell->Invalidate();
        cell->UpdateWindow();
        noColor->Invalidate();
        noColor->UpdateWindow();
        SetWindowSurface(cell->m_hWnd, nullptr);
        SetWindowSurface(noColor->m_hWnd, nullptr);
        CRect client;
        cell->GetClientRect(&client);
        ASSERT_EQ(cellSurface.Count(PrimitiveKind::FillRect), 1u);
        EXPECT_EQ(DescribePrimitive(cellSurface.Primitives()[0]),
                  "FillRect (0,0)-(" + std::to_string(client.right + 1) + "," + std::to_string(client.bottom + 1) +
                      ") brush #C0C0C0");
        EXPECT_EQ(noColorSurface.Texts(), std::vector<std::string>{"     NULL"});
        user.Close();
    });
}

} // namespace
