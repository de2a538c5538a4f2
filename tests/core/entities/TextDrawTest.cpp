// Tests of the text drawing on the recording surface: the outline below 4 pixels on the screen, the text
// always on a printer, the font made for the device, per-character placement, symbol frames and Draw.
#include "core/draw/StrokeFont.h"
#include "core/entities/Text.h"
#include "core/geometry/Constants.h"
#include "tests/core/draw/StrokeFontFile.h"
#include "tests/support/DrawFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

class TextDrawTest : public DrawFixture {
protected:
    // A text of the given size at (x, y); line type 0 (solid), layer 0.
    static std::unique_ptr<CText> MakeText(const char* text, double x, double y, unsigned int position,
                                           double width = 10.0, double height = 10.0, double spacing = 0.0,
                                           double angle = 0.0)
    {
        auto made = std::make_unique<CText>(text, CDPoint(x, y), width, height, spacing, angle, position);
        made->SetFontName("Face");
        return made;
    }

    std::vector<CPoint> TextOrigins() const
    {
        std::vector<CPoint> origins;
        for (const RecordedPrimitive* p : OfKind(PrimitiveKind::Text))
            origins.push_back(p->text.origin);
        return origins;
    }

    // Primitives of the outline (or a frame): everything but text.
    size_t Figures() const { return m_surface.Primitives().size() - OfKind(PrimitiveKind::Text).size(); }
};

} // namespace

TEST_F(TextDrawTest, AnEmptyTextDrawsNothing)
{
    auto text = MakeText("\\c", 0, 0, 8);
    text->SetString("");
    MyTextOut(&m_dc, &m_window, text.get(), 0, kDrawNormal);
    EXPECT_TRUE(m_surface.Primitives().empty());
}

TEST_F(TextDrawTest, OnTheScreenATextUnderFourPixelsIsItsOutline)
{
    struct Case {
        const char* what;
        UINT device;
        double zoom;
        int frameOnly;
        bool asText;
    };
    const Case cases[] = {
        {"screen, 3 pixels", kDcScreen, 3.0, 0, false},
        {"screen, 4 pixels", kDcScreen, 4.0, 0, true},
        {"screen, frame only", kDcScreen, 4.0, 1, false},
        {"printer, frame only asked", kDcPrinter, 3.0, 1, true},
        {"tenth-mm device", kDcTenthMmYUp, 0.1, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_surface.Clear();
        m_view.SetDcType(c.device);
        m_view.m_dZoom = c.zoom;
        auto text = MakeText("ab", 0, 0, 8, 1.0, 1.0);
        MyTextOut(&m_dc, &m_window, text.get(), c.frameOnly, kDrawNormal);
        EXPECT_EQ(OfKind(PrimitiveKind::Text).size(), c.asText ? 2u : 0u);
        EXPECT_EQ(Figures() > 0, !c.asText);
    }

    // A stroke-font text too.
    m_surface.Clear();
    m_view.SetDcType(kDcScreen);
    m_view.m_dZoom = 3.0;
    auto strokeFont = MakeText("ab", 0, 0, 8, 1.0, 1.0);
    strokeFont->SetCharset(kStrokeFontCharset);
    MyTextOut(&m_dc, &m_window, strokeFont.get(), 0, kDrawNormal);
    EXPECT_TRUE(OfKind(PrimitiveKind::Text).empty());
    EXPECT_GT(Figures(), 0u);
}

TEST_F(TextDrawTest, ACentredLineStartsHalfItsWidthLeftOfTheOrigin)
{
    // Two single-byte characters 10 wide with spacing 2: o = (2 x 7 / 2 - 1, 0) = (6, 0), 7 apart.
    auto text = MakeText("ab", 20, 10, 6 + 8, 10.0, 10.0, 2.0);
    MyTextOut(&m_dc, &m_window, text.get(), 0, kDrawNormal);
    EXPECT_EQ(TextOrigins(), std::vector<CPoint>({Dev(14, 10), Dev(21, 10)}));
    EXPECT_EQ(m_surface.Texts(), std::vector<std::string>({"a", "b"}));
}

TEST_F(TextDrawTest, CharactersAreAlignedAndAdvancedByTheirWidth)
{
    struct Case {
        const char* what;
        const char* text;
        unsigned int position;
        double angle;
        std::vector<CDPoint> at;   // paper points of the characters
    };
    const Case cases[] = {
        // "漢" advances 10 + 1, "a" 5 + 1; the line is 10 + 1 + 5 = 16 long.
        {"left, bottom", "漢a", 8, 0.0, {CDPoint(0, 0), CDPoint(11, 0)}},
        {"right, bottom", "漢a", 2 + 8, 0.0, {CDPoint(-16, 0), CDPoint(-5, 0)}},
        {"left, top: one height down", "漢a", 0, 0.0, {CDPoint(0, -10), CDPoint(11, -10)}},
        {"left, middle", "漢a", 16, 0.0, {CDPoint(0, -5), CDPoint(11, -5)}},
        {"left, baseline as bottom", "ab", 24, 0.0, {CDPoint(0, 0), CDPoint(6, 0)}},
        {"turned a quarter, along y", "ab", 8, kHalfPi, {CDPoint(0, 0), CDPoint(0, 6)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_surface.Clear();
        // The origin off the pixel grid, so that no rounding of the turned advances crosses a pixel.
        auto text = MakeText(c.text, 0.2, 0.2, c.position, 10.0, 10.0, 1.0, c.angle);
        MyTextOut(&m_dc, &m_window, text.get(), 0, kDrawNormal);
        std::vector<CPoint> want;
        for (const CDPoint& p : c.at)
            want.push_back(Dev(p.x + 0.2, p.y + 0.2));
        EXPECT_EQ(TextOrigins(), want);
    }
}

TEST_F(TextDrawTest, TheFontFollowsTheDeviceAndTheEscapementSign)
{
    struct Case {
        const char* what;
        UINT device;
        double printScale;
        int height, width, escapement;
    };
    // 0.5 rad is 28.647... degrees: 286 tenths, truncated.
    const Case cases[] = {
        {"screen: the zoom", kDcScreen, 1.0, 8, 3, 286},
        {"printer: ten per mm times the print scale", kDcPrinter, 2.0, 80, 30, -286},
        {"tenth mm, y down", kDcTenthMmYDown, 1.0, 40, 15, 286},
        {"tenth mm, y up", kDcTenthMmYUp, 1.0, 40, 15, -286},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_surface.Clear();
        m_view.SetDcType(c.device);
        m_view.SetPrintScale(c.printScale);
        auto text = MakeText("a", 0, 0, 8, 3.0, 4.0, 0.0, 0.5);
        text->SetCharset(0x180);
        CFont* before = m_dc.GetCurrentFont();
        MyTextOut(&m_dc, &m_window, text.get(), 0, kDrawHilight);
        const std::vector<const RecordedPrimitive*> texts = OfKind(PrimitiveKind::Text);
        ASSERT_EQ(texts.size(), 1u);
        const DrawState& state = texts[0]->state;
        EXPECT_EQ(state.font.lfHeight, c.height);
        EXPECT_EQ(state.font.lfWidth, c.width);
        EXPECT_EQ(state.font.lfEscapement, c.escapement);
        EXPECT_EQ(state.font.lfOrientation, 0);
        EXPECT_EQ(state.font.lfCharSet, 0x80);
        EXPECT_EQ(state.font.lfOutPrecision, 6);
        EXPECT_EQ(state.font.lfClipPrecision, 0x30);
        EXPECT_EQ(state.font.lfQuality, 2);
        EXPECT_EQ(state.font.lfPitchAndFamily, 0x11);
        EXPECT_EQ(std::string(state.font.lfFaceName), "Face");
        EXPECT_EQ(state.textAlign, (UINT)TA_BOTTOM);
        EXPECT_EQ(state.bkMode, TRANSPARENT);
        // The characters take the colour of the mode's pen; the caller's font comes back.
        EXPECT_EQ(state.textColor, PreviewPenColour(kDrawHilight, 0));
        EXPECT_EQ(m_dc.GetCurrentFont(), before);
    }
}

TEST_F(TextDrawTest, SymbolFramesAndTheTextTurnedHorizontal)
{
    struct Case {
        const char* text;
        PrimitiveKind frame;
    };
    const Case cases[] = {
        {"\\cab", PrimitiveKind::Ellipse},
        {"\\rab", PrimitiveKind::Rectangle},
        {"\\tab", PrimitiveKind::Line},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        m_surface.Clear();
        auto text = MakeText(c.text, 0, 0, 8, 10.0, 10.0, 0.0, 0.5);
        MyTextOut(&m_dc, &m_window, text.get(), 0, kDrawNormal);
        EXPECT_FALSE(OfKind(c.frame).empty());
        EXPECT_EQ(m_surface.Texts(), std::vector<std::string>({"a", "b"}));
        // The characters run along x from the origin, and the text stays horizontal.
        EXPECT_EQ(TextOrigins(), std::vector<CPoint>({Dev(0, 0), Dev(5, 0)}));
        EXPECT_EQ(text->GetAngle(), 0.0);
    }

    // A font under one device unit draws no characters, but the frame still.
    m_surface.Clear();
    m_view.SetDcType(kDcPrinter);
    m_view.SetPrintScale(0.01);
    auto tiny = MakeText("\\rab", 0, 0, 8);
    MyTextOut(&m_dc, &m_window, tiny.get(), 0, kDrawNormal);
    EXPECT_TRUE(OfKind(PrimitiveKind::Text).empty());
    EXPECT_EQ(OfKind(PrimitiveKind::Rectangle).size(), 1u);
}

TEST_F(TextDrawTest, OutOfRangeSizesAndAnglesDrawSafely)
{
    struct Case {
        double height;
        double angle;
        size_t texts;
    };
    const Case cases[] = {
        {1e300, 0.0, 0},           // no font that large
        {10.0, 1e300, 1},          // any direction, but a number
        {10.0, std::nan(""), 1},
    };
    for (const Case& c : cases) {
        m_surface.Clear();
        auto text = MakeText("a", 0, 0, 8, 10.0, 10.0);
        text->SetCharHeight(c.height);
        text->SetCharWidth(c.height);
        text->SetAngle(c.angle);
        MyTextOut(&m_dc, &m_window, text.get(), 0, kDrawNormal);
        EXPECT_EQ(OfKind(PrimitiveKind::Text).size(), c.texts);
    }
}

TEST_F(TextDrawTest, DrawPutsEachLineAtTheMovedOriginAndPutsTheOriginBack)
{
    auto text = MakeText("ab\r\ncd", 0, 0, 8);
    CDPoint offset(5.2, 5.2);
    text->Draw(&m_dc, &m_window, kDrawNormal, &offset, 0);
    EXPECT_EQ(m_surface.Texts(), std::vector<std::string>({"a", "b", "c", "d"}));
    EXPECT_EQ(TextOrigins(), std::vector<CPoint>({Dev(5.2, 15.2), Dev(10.2, 15.2), Dev(5.2, 5.2), Dev(10.2, 5.2)}));
    EXPECT_EQ(text->GetOrg(), CDPoint(0, 0));
    EXPECT_EQ(*text->GetRect()->GetPt(0), CDPoint(0, 0));

    // The rubber band draws the outline alone.
    m_surface.Clear();
    text->Draw(&m_dc, &m_window, kDrawRubber, &offset, 0);
    EXPECT_TRUE(OfKind(PrimitiveKind::Text).empty());
    EXPECT_GT(Figures(), 0u);
}

// Each form of line break, a CR LF pair, a LF or a CR alone, starts a line of its own, and every
// character is drawn.
TEST_F(TextDrawTest, EveryLineBreakStartsALineAndLosesNoCharacter)
{
    for (const char* string : {"ab\r\ncd", "ab\ncd", "ab\rcd"}) {
        SCOPED_TRACE(::testing::PrintToString(string));
        m_surface.Clear();
        auto text = MakeText(string, 5.2, 5.2, 8);
        text->Draw(&m_dc, &m_window, kDrawNormal, nullptr, 0);
        EXPECT_EQ(m_surface.Texts(), std::vector<std::string>({"a", "b", "c", "d"}));
        EXPECT_EQ(TextOrigins(), std::vector<CPoint>({Dev(5.2, 15.2), Dev(10.2, 15.2), Dev(5.2, 5.2), Dev(10.2, 5.2)}));
    }
}

TEST_F(TextDrawTest, AStrokeFontTextIsDrawnByTheStrokeFont)
{
    // Every character one line across its cell.
    StrokeFontFile font;
    const uint32_t glyph = font.AddGlyph(
        {StrokeFontFile::Word(StrokeFontFile::Point, 0, 0), StrokeFontFile::Word(StrokeFontFile::CharEnd, 80, 120)});
    for (uint32_t at = 0; at < StrokeFontFile::kIndexBytes; at += 4)
        font.SetEntryAt(at, glyph);
    std::string path = font.Write("text_draw_font.fnt");
    ASSERT_EQ(OpenGfont(path.data()), 0);

    // A symbol text, centred and turned: the frame, then the characters through the stroke font at the
    // text's place, size, spacing, flags and width, horizontal as every symbol text.
    auto text = MakeText("\\rAB", 3, 4, 14, 6.0, 8.0, 1.5, 0.5);
    text->SetCharset(kStrokeFontCharset);
    MyTextOut(&m_dc, &m_window, text.get(), 0, kDrawNormal);
    EXPECT_TRUE(OfKind(PrimitiveKind::Text).empty());
    ASSERT_EQ(OfKind(PrimitiveKind::Rectangle).size(), 1u);
    std::vector<std::string> drawn = m_surface.Describe();
    drawn.erase(drawn.begin());   // the frame

    m_surface.Clear();
    std::string characters = "AB";
    Kv_disp(&m_view, &m_dc, characters.data(), 7, 3, 4, 6.0, 8.0, 1.5, 0.0, 0.0, 14, 6.0 + 1.5);
    EXPECT_FALSE(drawn.empty());
    EXPECT_EQ(drawn, m_surface.Describe());
    CloseGfont();
}
