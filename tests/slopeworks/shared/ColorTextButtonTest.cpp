// The coloured text button: its frames pixel by pixel (raised, graded, sunken), what it draws in each
// state of the button, and its attachment to a dialog item.
#include "slopeworks/shared/ColorTextButton.h"

#include "tests/support/ButtonDrawing.h"
#include "tests/support/HostFixture.h"

#include "platform/dialogs/Dialog.h"
#include "platform/gdi/RasterSurface.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr UINT kButtonId = 1201;
// Three different colours, so that a recorded primitive shows by its colour alone whether it is
// the fill, the normal text or the disabled text: #FFFF00, #0000FF and #A0A0A0.
constexpr COLORREF kBack = RGB(255, 255, 0);
constexpr COLORREF kText = RGB(0, 0, 255);
constexpr COLORREF kDisabled = RGB(160, 160, 160);

// The frame of a depth drawn on (0,0)-(10,8) of a blue picture of 10 x 8, as rows of one letter per
// pixel: W white, G grey 128, D grey 127, L grey 223, E grey 85, K 1,1,1, '.' untouched.
std::vector<std::string> FramePicture(int depth)
{
    // The frame never uses blue, so a pixel that is still blue was not drawn on.
    CRasterSurface surface(10, 8, RGB(0, 0, 255));
    CDC dc;
    // EXPECT and not ASSERT, because ASSERT returns without a value and cannot stand in a function
    // that returns one.
    EXPECT_TRUE(dc.CreateSurfaceDC(&surface));
    CColorTextButton::DrawFrame(&dc, CRect(0, 0, 10, 8), depth);
    // The keys have red in the highest of the three bytes, the reverse of a COLORREF: the blue
    // ground RGB(0, 0, 255) reads back as 0x0000FF.
    const std::map<uint32_t, char> letters = {
        {0xFFFFFFu, 'W'}, {0x808080u, 'G'}, {0x7F7F7Fu, 'D'}, {0xDFDFDFu, 'L'},
        {0x555555u, 'E'}, {0x010101u, 'K'}, {0x0000FFu, '.'},
    };
    std::vector<std::string> rows;
    for (int y = 0; y < surface.Height(); ++y) {
        std::string row;
        for (int x = 0; x < surface.Width(); ++x) {
            // The mask drops the byte above the three colour bytes before the lookup. A colour
            // missing from the table becomes '?', so an unexpected shade makes the comparison fail
            // instead of passing for an untouched pixel.
            auto found = letters.find(surface.Pixel(x, y) & 0xFFFFFFu);
            row += found != letters.end() ? found->second : '?';
        }
        rows.push_back(row);
    }
    return rows;
}

// Holds a dialog with one owner-drawn button. Each test attaches m_button itself, because the
// depth and the result of Attach are part of what is tested. Drawing is then checked on a list of
// recorded primitives, whose order is the order of painting.
class ColorTextButtonTest : public HostFixture {
protected:
    void SetUp() override
    {
        HostFixture::SetUp();
        DialogTemplate dialog{WS_POPUP | WS_VISIBLE | WS_CAPTION, "test", 0, 0, 120, 60, {}};
        // BS_OWNERDRAW leaves the painting to the button class. The caption given here is the text
        // TextIn looks for.
        dialog.items = {{kButtonId, WC_BUTTON, WS_VISIBLE | WS_TABSTOP | BS_OWNERDRAW, "計算", 10, 10, 60, 16}};
        ASSERT_TRUE(m_dialog.CreateIndirect(dialog, nullptr));
    }
    void TearDown() override { m_dialog.DestroyWindow(); }

    // What one drawing request of the button in state draws, one line per primitive.
    std::vector<std::string> Draw(UINT state) { return RecordButtonDrawing(m_button, kButtonId, CRect(0, 0, 80, 24), state); }
    // Keeps the primitives of one sort in their drawing order, so that indexes into the result
    // tell earlier from later passes. rfind from position 0 can match only at the front, which
    // makes it a test for a prefix.
    static std::vector<std::string> Starting(const std::vector<std::string>& picture, const std::string& start)
    {
        std::vector<std::string> found;
        std::copy_if(picture.begin(), picture.end(), std::back_inserter(found),
                     [&](const std::string& p) { return p.rfind(start, 0) == 0; });
        return found;
    }
    static bool TextIn(const std::string& primitive, const char* colour)
    {
        // The caption is searched with its quotes, so a longer text that merely contains it does
        // not match.
        return primitive.find("\"計算\"") != std::string::npos && primitive.find(colour) != std::string::npos;
    }

    CDialog m_dialog;
    CColorTextButton m_button;
};

} // namespace

TEST(ColorTextButtonFrameTest, RingsPixelByPixel)
{
    // The rectangle's right and bottom edges are exclusive, so the ring lies on column 9 and row
    // 7. Where two edges meet, the top and left edges own the corner: the top right and the bottom
    // left pixels are both white.
    EXPECT_EQ(FramePicture(1), (std::vector<std::string>{
                                   "WWWWWWWWWW",
                                   "W........G",
                                   "W........G",
                                   "W........G",
                                   "W........G",
                                   "W........G",
                                   "W........G",
                                   "WGGGGGGGGG",
                               }));
    // Two rings leave 6 x 4 pixels untouched. The outer ring is white against grey 127 and the
    // inner one is nearer to the middle, 223 against 85.
    EXPECT_EQ(FramePicture(2), (std::vector<std::string>{
                                   "WWWWWWWWWW",
                                   "WLLLLLLLLD",
                                   "WL......ED",
                                   "WL......ED",
                                   "WL......ED",
                                   "WL......ED",
                                   "WLEEEEEEED",
                                   "WDDDDDDDDD",
                               }));
    // A negative depth sinks the frame: the dark greys move to the top and left, white to the
    // outer bottom and right, and the inner bottom and right become almost black.
    EXPECT_EQ(FramePicture(-2), (std::vector<std::string>{
                                    "DDDDDDDDDD",
                                    "DEEEEEEEEW",
                                    "DE......KW",
                                    "DE......KW",
                                    "DE......KW",
                                    "DE......KW",
                                    "DEKKKKKKKW",
                                    "DWWWWWWWWW",
                                }));
    // The same ring as depth 1 with its two colours exchanged; the top and left edges still own
    // the corners.
    EXPECT_EQ(FramePicture(-1), (std::vector<std::string>{
                                    "GGGGGGGGGG",
                                    "G........W",
                                    "G........W",
                                    "G........W",
                                    "G........W",
                                    "G........W",
                                    "G........W",
                                    "GWWWWWWWWW",
                                }));
    // Depth 0 draws no ring. A ring of either sign would cover the whole top row, so that row is
    // enough to look at.
    EXPECT_EQ(FramePicture(0)[0], "..........");
}

TEST_F(ColorTextButtonTest, AttachesToAnOwnerDrawnItemOnly)
{
    // No item has the id 4711, so Attach answers 0 and the object stays without a window.
    CColorTextButton missing;
    EXPECT_EQ(missing.Attach(4711, &m_dialog, kBack, kText, kDisabled, 1), 0);
    EXPECT_EQ(missing.m_hWnd, nullptr);
    // Success is 1, and the object then wraps the dialog's existing button instead of creating a
    // second one.
    ASSERT_EQ(m_button.Attach(kButtonId, &m_dialog, kBack, kText, kDisabled, 2), 1);
    EXPECT_EQ(m_button.m_hWnd, m_dialog.GetDlgItem(kButtonId)->m_hWnd);
}

TEST_F(ColorTextButtonTest, DrawsFillFrameAndTextForEachState)
{
    // The attachment comes first, since it gives the button the colours and the depth that the
    // drawing uses. Depth 1 keeps the frame to four lines a pass.
    ASSERT_EQ(m_button.Attach(kButtonId, &m_dialog, kBack, kText, kDisabled, 1), 1);

    std::vector<std::string> picture = Draw(0);
    ASSERT_FALSE(picture.empty());
    // The fill must be the first primitive and cover the whole rectangle; drawn later it would
    // wipe out the frame and the text.
    EXPECT_EQ(picture[0].rfind("FillRect (0,0)-(80,24)", 0), 0u) << picture[0];
    EXPECT_NE(picture[0].find("#FFFF00"), std::string::npos) << picture[0];
    std::vector<std::string> texts = Starting(picture, "Text");
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_TRUE(TextIn(texts[0], "colour #0000FF")) << texts[0];
    EXPECT_TRUE(Starting(picture, "FocusRect").empty());

    // Disabled without the focus: the text once more in the disabled colour.
    texts = Starting(Draw(ODS_DISABLED), "Text");
    // The normal text is drawn first and the disabled one over it, so the order decides which
    // colour is seen.
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_TRUE(TextIn(texts[1], "colour #A0A0A0")) << texts[1];

    // The focus: its rectangle 4 pixels in; pressed, everything again sunken by one ring.
    picture = Draw(ODS_FOCUS);
    std::vector<std::string> focus = Starting(picture, "FocusRect");
    ASSERT_EQ(focus.size(), 1u);
    // Taking 4 pixels off each side of 80 x 24 gives (4,4)-(76,20).
    EXPECT_EQ(focus[0].rfind("FocusRect (4,4)-(76,20)", 0), 0u) << focus[0];
    picture = Draw(ODS_FOCUS | ODS_SELECTED | ODS_DISABLED);
    // A pressed button is painted twice, raised and then sunken over it, so each part appears two
    // times.
    EXPECT_EQ(Starting(picture, "FillRect").size(), 2u);
    EXPECT_EQ(Starting(picture, "FocusRect").size(), 2u);
    texts = Starting(picture, "Text");
    // These two texts come from the two passes, not from the repeat for the disabled state, which
    // the focus suppresses.
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_TRUE(TextIn(texts[1], "colour #0000FF")) << "a focused button never shows the disabled colour";
    // The pressed frame: grey over the top, white along the bottom.
    const std::vector<std::string> lines = Starting(picture, "Line");
    // A ring of depth 1 takes four lines, so the first pass has indexes 0 to 3 and the sunken one
    // 4 to 7.
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_NE(lines[4].find("#808080"), std::string::npos) << lines[4];
    EXPECT_NE(lines[6].find("#FFFFFF"), std::string::npos) << lines[6];
}
