// The picture surface's text: glyphs of their colour inside their cells, placed by alignment and
// escapement, in the face the font names or a fallback, turned, narrow, and escaped in SVG pages.
#include "tests/platform/gdi/CairoSurfaceTestSupport.h"

namespace {

using namespace cairo_surface_test;

// ---- Text ------------------------------------------------------------------------------------------

TEST_F(CairoSurfaceTest, JapaneseTextDrawsGlyphsOfItsColourInsideItsCells)
{
    // A face fontconfig does not know ("ＭＳ ゴシック") falls back to the installed Japanese one.
    Pixels pixels = DrawPng(
        [](CDC& dc) {
            dc.SetTextColor(kRed);
            dc.SetBkMode(TRANSPARENT);
            WithFont(dc, "ＭＳ ゴシック", 32, 0, [](CDC& dc) { dc.TextOut(10, 20, "日本語"); });
        },
        120, 80);
    // The face's ascent is a little taller than the cell's, so its tallest glyphs may reach a pixel or
    // two above the cells.
    RECT ink = pixels.Ink();
    EXPECT_GE(ink.left, 10);
    EXPECT_LE(ink.right, 10 + 96);
    EXPECT_GE(ink.top, 20 - 3);
    EXPECT_LE(ink.bottom, 20 + 32);
    EXPECT_GT(ink.right - ink.left, 70) << "three characters across their cells";
    EXPECT_GT(pixels.Count([](COLORREF c) { return GetRValue(c) > 200 && GetGValue(c) < 60 && GetBValue(c) < 60; }), 100);
    EXPECT_EQ(pixels.Count([](COLORREF c) { return GetRValue(c) < 200 || GetGValue(c) > GetRValue(c); }), 0)
        << "only shades of the text colour";
}

TEST_F(CairoSurfaceTest, TextLiesAroundItsReferencePointByAlignmentAndEscapement)
{
    // "日本" in 20-pixel cells: 40 wide, ascent 16, descent 4.
    struct Case {
        const char* name;
        UINT align;
        int escapement;
        RECT cells;      // where the run's cells lie for the reference point (60, 60)
    };
    const std::vector<Case> cases = {
        {"left top", TA_LEFT | TA_TOP, 0, {60, 60, 100, 80}},
        {"right bottom", TA_RIGHT | TA_BOTTOM, 0, {20, 40, 60, 60}},
        {"centre baseline", TA_CENTER | TA_BASELINE, 0, {40, 44, 80, 64}},
        {"turned a quarter counter-clockwise: the run goes up", TA_LEFT | TA_TOP, 900, {60, 20, 80, 60}},
        {"turned half round: the run goes left, upside down", TA_LEFT | TA_TOP, 1800, {20, 40, 60, 60}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Pixels pixels = DrawPng(
            [&](CDC& dc) {
                dc.SetTextAlign(c.align);
                dc.SetBkMode(TRANSPARENT);
                WithFont(dc, "IPAGothic", 20, c.escapement, [](CDC& dc) { dc.TextOut(60, 60, "日本"); });
            },
            120, 120);
        RECT ink = pixels.Ink();
        EXPECT_GE(ink.left, c.cells.left - 1);
        EXPECT_LE(ink.right, c.cells.right + 1);
        EXPECT_GE(ink.top, c.cells.top - 1);
        EXPECT_LE(ink.bottom, c.cells.bottom + 1);
        // The glyphs fill most of their cells along the run.
        long long runLength = std::max(c.cells.right - c.cells.left, c.cells.bottom - c.cells.top);
        EXPECT_GT(std::max(ink.right - ink.left, ink.bottom - ink.top), runLength * 3 / 4);
    }
}

TEST_F(CairoSurfaceTest, OpaqueTextFillsItsCellsWithTheBackgroundColour)
{
    for (int mode : {OPAQUE, TRANSPARENT}) {
        SCOPED_TRACE(mode == OPAQUE ? "opaque" : "transparent");
        Pixels pixels = DrawPng([&](CDC& dc) {
            dc.SetBkMode(mode);
            dc.SetBkColor(kYellow);
            // A space first: its cell has no glyph.
            WithFont(dc, "IPAGothic", 20, 0, [](CDC& dc) { dc.TextOut(10, 10, " 日"); });
        });
        COLORREF background = mode == OPAQUE ? kYellow : kWhite;
        ExpectPixels(pixels, {{11, 11, background}, {19, 29, background}, {9, 10, kWhite}, {10, 30, kWhite}, {41, 20, kWhite}});
    }
}

TEST_F(CairoSurfaceTest, TextUsesTheFaceTheFontNamesAndFallsBackForUnknownOnes)
{
    auto draw = [this](const char* face, const char* text, const std::string& name) {
        return DrawPng([&](CDC& dc) { WithFont(dc, face, 24, 0, [&](CDC& dc) { dc.TextOut(4, 4, text); }); }, 120, 40,
                       name);
    };
    // Latin letters differ between the fixed and the proportional design of the same family.
    Pixels gothic = draw("IPAGothic", "Wag", "gothic.png");
    Pixels proportional = draw("IPAPGothic", "Wag", "proportional.png");
    Pixels proportionalInJapanese = draw("IPA Pゴシック", "Wag", "proportional-ja.png");
    Pixels unknown = draw("No Such Face", "Wag", "unknown.png");
    EXPECT_FALSE(gothic.SameAs(proportional));
    EXPECT_TRUE(proportionalInJapanese.SameAs(proportional)) << "the face name is Shift-JIS";
    EXPECT_TRUE(unknown.SameAs(gothic)) << "unknown faces draw with IPAGothic";
    EXPECT_TRUE(draw("", "Wag", "unnamed.png").SameAs(gothic));
}

// The ink of a text of the given cells drawn at (x, y) from its top left, in a picture of 160 x 80.
struct TextInk {
    int inside = 0;     // ink pixels inside the cells
    int outside = 0;    // ink pixels more than two pixels away from them
};

TextInk InkOfText(const Pixels& pixels, RECT cells)
{
    TextInk ink;
    for (int y = 0; y < pixels.Height(); ++y)
        for (int x = 0; x < pixels.Width(); ++x) {
            if (pixels.At(x, y) == kWhite)
                continue;
            if (x >= cells.left && x < cells.right && y >= cells.top && y < cells.bottom)
                ++ink.inside;
            else if (x < cells.left - 2 || x >= cells.right + 2 || y < cells.top - 2 || y >= cells.bottom + 2)
                ++ink.outside;
        }
    return ink;
}

TEST_F(CairoSurfaceTest, JapaneseTextIsInkedInsideItsCellsWhateverFaceItNames)
{
    // Faces of Windows stand for the installed Japanese face of their kind; names nobody has fall back.
    struct Case {
        const char* face;
        const char* text;
        int cells;          // characters of full width
    };
    const std::vector<Case> cases = {
        {"ＭＳ ゴシック", "法面", 2},   {"ＭＳ 明朝", "アンカー", 4}, {"MS UI Gothic", "法面", 2},
        {"ＭＳ Ｐゴシック", "アンカー", 4}, {"No Such Face", "法面アンカー", 6}, {"", "法面", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.face);
        Pixels pixels = DrawPng(
            [&](CDC& dc) {
                dc.SetBkMode(TRANSPARENT);
                dc.SetTextColor(kBlue);
                WithFont(dc, c.face, 24, 0, [&](CDC& dc) { dc.TextOut(8, 20, c.text); });
            },
            160, 80);
        RECT cells{8, 20, 8 + 24 * c.cells, 44};
        TextInk ink = InkOfText(pixels, cells);
        EXPECT_EQ(ink.outside, 0);
        // Each character's glyph covers a good part of its 24 x 24 cell.
        EXPECT_GT(ink.inside, c.cells * 60);
        // Every cell holds ink: a glyph missing from the face would leave its cell empty.
        for (int i = 0; i < c.cells; ++i)
            EXPECT_GT(InkOfText(pixels, RECT{cells.left + 24 * i, 20, cells.left + 24 * (i + 1), 44}).inside, 30)
                << "cell " << i;
    }
}

TEST_F(CairoSurfaceTest, TurnedTextIsInkedAlongItsDirection)
{
    // "法面アンカー" in 16-pixel cells from (20, 140), turned 45 degrees counter-clockwise: the run goes up
    // to the right, 96 long.
    Pixels pixels = DrawPng(
        [](CDC& dc) {
            dc.SetBkMode(TRANSPARENT);
            dc.SetTextAlign(TA_LEFT | TA_BASELINE);
            WithFont(dc, "ＭＳ ゴシック", 16, 450, [](CDC& dc) { dc.TextOut(20, 140, "法面アンカー"); });
        },
        160, 160);
    const double c = std::sqrt(0.5);
    double nearest = 1e9, farthest = -1e9;
    int ink = 0, astray = 0;
    for (int y = 0; y < pixels.Height(); ++y)
        for (int x = 0; x < pixels.Width(); ++x) {
            if (pixels.At(x, y) == kWhite)
                continue;
            ++ink;
            double dx = x + 0.5 - 20, dy = y + 0.5 - 140;
            double along = dx * c - dy * c;         // along the run
            double up = -dx * c - dy * c;           // across it, up from the baseline
            nearest = std::min(nearest, along);
            farthest = std::max(farthest, along);
            if (along < -2 || along > 98 || up < -6 || up > 16)
                ++astray;
        }
    EXPECT_GT(ink, 6 * 40);
    EXPECT_EQ(astray, 0);
    EXPECT_GT(farthest - nearest, 80) << "the glyphs follow one another along the run";
}

TEST_F(CairoSurfaceTest, TextOfANarrowFontIsDrawnAtItsWidth)
{
    // A font 24 high whose single-byte cells are 6 wide (full-width characters 12): half the usual width.
    auto draw = [](CDC& dc) {
        CFont font;
        font.CreateFont(24, 6, 0, 0, FW_NORMAL, 0, 0, 0, SHIFTJIS_CHARSET, 0, 0, 0, 0, "ＭＳ ゴシック");
        CFont* old = dc.SelectObject(&font);
        dc.SetBkMode(TRANSPARENT);
        dc.TextOut(8, 8, "法面アンカー");
        dc.SelectObject(old);
    };
    Pixels pixels = DrawPng(draw, 160, 40);
    TextInk ink = InkOfText(pixels, RECT{8, 8, 8 + 6 * 12, 32});
    EXPECT_EQ(ink.outside, 0);
    EXPECT_GT(ink.inside, 6 * 30);
    EXPECT_GT(pixels.Ink().right, 8 + 5 * 12) << "the last character is drawn in its cell";
    // On a page the characters keep their cells; the font is narrowed by the transform.
    std::string svg = DrawSvg(draw);
    EXPECT_NE(svg.find("<text x=\"0 24 48 72 96 120\" y=\"20\" font-size=\"24\""), std::string::npos) << svg;
    EXPECT_NE(svg.find("transform=\"matrix(0.5 0 0 1 8 8)\""), std::string::npos) << svg;
}

TEST_F(CairoSurfaceTest, SvgTextsCarryTheirCharactersEscapedAsUtf8)
{
    static const char brokenShiftJis[] = {'\x96', '\x40', '\x81', 'a', '\xFF', '<'};
    std::string svg = DrawSvg([&](CDC& dc) {
        dc.SetBkMode(TRANSPARENT);
        dc.SetTextColor(kRed);
        WithFont(dc, "ＭＳ 明朝", 10, 900, [](CDC& dc) { dc.TextOut(30, 70, "法面 & <アンカー> \"'"); });
        WithFont(dc, "IPAGothic", 10, 0, [&](CDC& dc) { dc.TextOut(0, 0, brokenShiftJis, (int)sizeof brokenShiftJis); });
    });
    // Turned a quarter counter-clockwise about the reference point, in half-wide cells of 5 per byte.
    const std::string expected = reinterpret_cast<const char*>(
        u8"<g fill=\"#ff0000\">\n<text x=\"0 10 20 25 30 35 40 50 60 70 80 85 90 95\" y=\"8\" font-size=\"10\" "
        u8"font-family=\"&apos;IPAGothic&apos;, sans-serif\" transform=\"matrix(0 -1 1 0 30 70)\" "
        u8"xml:space=\"preserve\">法面 &amp; &lt;アンカー&gt; &quot;&apos;</text>\n");
    EXPECT_NE(svg.find(expected), std::string::npos) << svg;
    // A lead byte without its follower and a byte Shift-JIS does not use never make the page unreadable.
    size_t broken = svg.find(reinterpret_cast<const char*>(u8"\">法"), svg.find("matrix(1 0 0 1 0 0)"));
    ASSERT_NE(broken, std::string::npos) << svg;
    std::string content = svg.substr(broken + 2, svg.find("</text>", broken) - broken - 2);
    EXPECT_EQ(content.find('<'), std::string::npos) << content;
    EXPECT_NE(content.find("&lt;"), std::string::npos) << content;
}

} // namespace
