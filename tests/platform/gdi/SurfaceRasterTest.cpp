// The raster surface: raster operations on real pixels (a figure drawn twice in XOR mode leaves the
// buffer as it was), the pixels each primitive covers, clipping, and coordinates far outside the buffer.
#include "platform/gdi/Gdi.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// A surface whose every pixel differs from its neighbours, so that a pixel drawn twice or not at all
// shows.
void PaintPattern(CDC& dc, int width, int height)
{
    // The mask keeps each channel within a byte. For example (0, 0) becomes RGB(0, 0, 17), (1, 0)
    // RGB(37, 5, 17) and (0, 1) RGB(11, 71, 17).
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            dc.SetPixel(x, y, RGB((x * 37 + y * 11) & 0xFF, (x * 5 + y * 71) & 0xFF, (x * y * 3 + 17) & 0xFF));
}

// A named drawing that runs twice on the same context. It has to set its own start position and
// modes and put back the pens or brushes it selects, so that the second run draws exactly what the
// first did.
struct Figure {
    const char* name;
    std::function<void(CDC&)> draw;
};

// Takes a snapshot of the pattern, draws a figure and expects a change, then draws it again and
// expects the snapshot back, for each figure in each inverting mode. This holds only if both runs
// cover the same pixels with the same colours, including fills, dash gaps and parts cut off at the
// surface's edge.
TEST(SurfaceRasterTest, FiguresDrawnTwiceInInvertingModesLeaveThePixelsAsTheyWere)
{
    // The lambdas capture these arrays by reference, so the arrays have to outlive the list of
    // figures.
    const POINT chain[] = {{2, 2}, {30, 5}, {10, 25}, {36, 27}};
    const POINT concave[] = {{2, 2}, {30, 2}, {30, 25}, {16, 10}, {2, 25}};
    const POINT star[] = {{20, 1}, {32, 28}, {3, 11}, {37, 11}, {8, 28}};
    const std::vector<Figure> figures = {
        {"rubber-band line", [](CDC& dc) { dc.MoveTo(3, 4); dc.LineTo(35, 20); }},
        {"line leaving the surface", [](CDC& dc) { dc.MoveTo(-50, 40); dc.LineTo(60, -10); }},
        {"polyline", [&](CDC& dc) { dc.Polyline(chain, 4); }},
        {"rectangle", [](CDC& dc) { dc.Rectangle(4, 4, 30, 20); }},
        {"concave polygon", [&](CDC& dc) { dc.Polygon(concave, 5); }},
        {"self-crossing polygon, winding", [&](CDC& dc) { dc.SetPolyFillMode(WINDING); dc.Polygon(star, 5); }},
        {"ellipse", [](CDC& dc) { dc.Ellipse(5, 5, 35, 25); }},
        {"pie", [](CDC& dc) { dc.Pie(5, 5, 35, 25, 35, 15, 20, 5); }},
        {"clockwise arc", [](CDC& dc) { dc.SetArcDirection(AD_CLOCKWISE); dc.Arc(5, 5, 35, 25, 35, 15, 5, 15); }},
        {"chord", [](CDC& dc) { dc.Chord(5, 5, 35, 25, 5, 15, 35, 5); }},
        {"wide pen polyline",
         [&](CDC& dc) {
             // The pen lives only inside the lambda, so the previous one is selected again before
             // it is destroyed. That also gives the second run the same starting state.
             CPen wide(PS_SOLID, 5, RGB(200, 30, 60));
             CPen* old = dc.SelectObject(&wide);
             dc.Polyline(chain, 4);
             dc.SelectObject(old);
         }},
        {"geometric pen with miter joins",
         [&](CDC& dc) {
             // A geometric pen takes its colour from a brush description rather than from a colour
             // argument.
             LOGBRUSH brush{BS_SOLID, RGB(10, 200, 60), 0};
             CPen pen(PS_GEOMETRIC | PS_JOIN_MITER | PS_ENDCAP_SQUARE, 4, &brush);
             CPen* old = dc.SelectObject(&pen);
             dc.Polygon(concave, 5);
             dc.SelectObject(old);
         }},
        {"dotted pen with opaque gaps",
         [](CDC& dc) {
             CPen dotted(PS_DOT, 1, RGB(0, 0, 255));
             CPen* old = dc.SelectObject(&dotted);
             // In opaque mode the gaps are drawn too, in the background colour, and they must
             // cancel in the second run just like the dots.
             dc.SetBkMode(OPAQUE);
             dc.MoveTo(1, 1);
             dc.LineTo(38, 28);
             dc.SelectObject(old);
         }},
        {"hatched rectangle",
         [](CDC& dc) {
             CBrush hatch(HS_DIAGCROSS, RGB(0, 90, 0));
             CBrush* old = dc.SelectObject(&hatch);
             dc.Rectangle(3, 3, 33, 27);
             dc.SelectObject(old);
         }},
        {"focus rectangle", [](CDC& dc) { dc.DrawFocusRect(CRect(2, 2, 30, 20)); }},
    };
    // With pixel p and colour c, (p ^ c) ^ c gives p again, and so does ~(~(p ^ c) ^ c). R2_NOT
    // ignores the colour and inverts p twice.
    const int rops[] = {R2_XORPEN, R2_NOTXORPEN, R2_NOT};
    for (const Figure& figure : figures) {
        for (int rop : rops) {
            SCOPED_TRACE(std::string(figure.name) + ", rop " + std::to_string(rop));
            // A new surface and context for each pair keep modes that a figure leaves set, such as
            // the fill mode or the arc direction, out of the next case.
            CRasterSurface surface(40, 30);
            CDC dc;
            ASSERT_TRUE(dc.CreateSurfaceDC(&surface));
            PaintPattern(dc, 40, 30);
            CPen pen(PS_SOLID, 1, RGB(255, 0, 0));
            CBrush brush(RGB(0, 0, 255));
            dc.SelectObject(&pen);
            dc.SelectObject(&brush);
            dc.SetROP2(rop);
            const std::vector<uint32_t> before = surface.Snapshot();
            figure.draw(dc);
            // Without this check a figure that draws nothing would pass the comparison after it.
            EXPECT_NE(surface.Snapshot(), before) << "the first drawing changes pixels";
            figure.draw(dc);
            EXPECT_EQ(surface.Snapshot(), before) << "the second drawing restores them";
        }
    }
}

TEST(SurfaceRasterTest, RasterOperationsCombinePenAndPixel)
{
    // The colour of a pixel before drawing, the pen drawn over it, and what the raster operation
    // must leave.
    struct Case {
        int rop;
        COLORREF background;
        COLORREF pen;
        COLORREF result;
    };
    // The operations work bit by bit on each channel. In the second row 0x12 ^ 0xF0 = 0xE2, 0x34 ^
    // 0x0F = 0x3B and 0x56 ^ 0xFF = 0xA9. Merging is an OR and masking an AND; R2_NOT, R2_NOP and
    // R2_WHITE give the same result for any pen.
    const Case cases[] = {
        {R2_XORPEN, RGB(255, 255, 255), RGB(255, 0, 0), RGB(0, 255, 255)},
        {R2_XORPEN, RGB(0x12, 0x34, 0x56), RGB(0xF0, 0x0F, 0xFF), RGB(0xE2, 0x3B, 0xA9)},
        {R2_NOTXORPEN, RGB(255, 255, 255), RGB(255, 0, 0), RGB(255, 0, 0)},
        {R2_NOT, RGB(255, 255, 255), RGB(255, 0, 0), RGB(0, 0, 0)},
        {R2_COPYPEN, RGB(255, 255, 255), RGB(255, 0, 0), RGB(255, 0, 0)},
        {R2_MERGEPEN, RGB(0, 0, 128), RGB(255, 0, 0), RGB(255, 0, 128)},
        {R2_MASKPEN, RGB(255, 255, 255), RGB(0, 0, 255), RGB(0, 0, 255)},
        {R2_NOP, RGB(1, 2, 3), RGB(255, 0, 0), RGB(1, 2, 3)},
        {R2_WHITE, RGB(1, 2, 3), RGB(255, 0, 0), RGB(255, 255, 255)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rop);
        CRasterSurface surface(8, 4, c.background);
        CDC dc;
        ASSERT_TRUE(dc.CreateSurfaceDC(&surface));
        CPen pen(PS_SOLID, 1, c.pen);
        dc.SelectObject(&pen);
        dc.SetROP2(c.rop);
        dc.MoveTo(1, 1);
        dc.LineTo(6, 1);
        EXPECT_EQ(dc.GetPixel(1, 1), c.result);
        // The row below the line must keep the background, so the operation touches only the
        // pixels of the line.
        EXPECT_EQ(dc.GetPixel(1, 2), c.background);
    }
}

// The pixels of a small surface as text: '.' white, '#' black, '+' grey, '?' anything else.
std::vector<std::string> Picture(const CRasterSurface& surface)
{
    std::vector<std::string> rows;
    for (int y = 0; y < surface.Height(); ++y) {
        std::string row;
        for (int x = 0; x < surface.Width(); ++x) {
            // Drops the top byte, which is not part of the colour. The three colours compared have
            // equal channels, so the order of red and blue in the word does not matter.
            uint32_t p = surface.Pixel(x, y) & 0xFFFFFF;
            row += p == 0xFFFFFF ? '.' : p == 0 ? '#' : p == 0x808080 ? '+' : '?';
        }
        rows.push_back(row);
    }
    return rows;
}

// Draws each case on a white 8 by 6 surface with the context's default black pen and a grey brush,
// then compares the whole picture as text. A pixel too many therefore fails as surely as one
// missing.
TEST(SurfaceRasterTest, EachPrimitiveCoversThePixelsOfThePlatform)
{
    // The picture holds six strings of eight characters, the top row first.
    struct Case {
        const char* what;
        std::function<void(CDC&)> draw;
        std::vector<std::string> picture;
    };
    const POINT square[] = {{1, 1}, {5, 1}, {5, 4}, {1, 4}};
    const POINT corner[] = {{1, 1}, {5, 1}, {5, 4}};
    // Some of the pictures worked out: the diagonal from (0, 0) to (6, 3) moves six columns in
    // three rows, hence two pixels in each row, with the end pixel left out. Rectangle(1, 1, 6, 5)
    // has its outline on columns 1 to 5 and rows 1 to 4; with the null pen the fill covers columns
    // 1 to 4 and rows 1 to 3. In the XOR cases a white pen turns white to black, so a pixel
    // inverted twice would show as '.'.
    const std::vector<Case> cases = {
        {"a line leaves out its end pixel", [](CDC& dc) { dc.MoveTo(1, 1); dc.LineTo(6, 1); },
         {"........", ".#####..", "........", "........", "........", "........"}},
        {"so does a line drawn backwards", [](CDC& dc) { dc.MoveTo(6, 1); dc.LineTo(1, 1); },
         {"........", "..#####.", "........", "........", "........", "........"}},
        {"a diagonal steps once per pixel", [](CDC& dc) { dc.MoveTo(0, 0); dc.LineTo(6, 3); },
         {"##......", "..##....", "....##..", "........", "........", "........"}},
        {"an XOR polyline inverts its corner once",
         [&](CDC& dc) { dc.SetROP2(R2_XORPEN); dc.SelectStockObject(WHITE_PEN); dc.Polyline(corner, 3); },
         {"........", ".#####..", ".....#..", ".....#..", "........", "........"}},
        {"a rectangle covers left..right-1 and top..bottom-1", [](CDC& dc) { dc.Rectangle(1, 1, 6, 5); },
         {"........", ".#####..", ".#+++#..", ".#+++#..", ".#####..", "........"}},
        {"with the null pen it is one pixel smaller",
         [](CDC& dc) { dc.SelectStockObject(NULL_PEN); dc.Rectangle(1, 1, 6, 5); },
         {"........", ".++++...", ".++++...", ".++++...", "........", "........"}},
        {"a polygon's outline passes through all its points", [&](CDC& dc) { dc.Polygon(square, 4); },
         {"........", ".#####..", ".#+++#..", ".#+++#..", ".#####..", "........"}},
        {"a polygon without pen fills the pixels whose centres lie inside",
         [&](CDC& dc) { dc.SelectStockObject(NULL_PEN); dc.Polygon(square, 4); },
         {"........", ".++++...", ".++++...", ".++++...", "........", "........"}},
        {"a self-crossing XOR polyline inverts the crossing pixel once",
         [](CDC& dc) {
             dc.SetROP2(R2_XORPEN);
             dc.SelectStockObject(WHITE_PEN);
             // The two diagonals meet at (3, 3), which must come out black: inverted once for the
             // whole polyline, not once for each segment. The end point (1, 5) stays white, as
             // with a single line.
             const POINT cross[] = {{1, 1}, {5, 5}, {5, 1}, {1, 5}};
             dc.Polyline(cross, 4);
         },
         {"........", ".#...#..", "..#.##..", "...#.#..", "..#.##..", ".....#.."}},
        {"a wide pen inverts every pixel it covers once, joins included",
         [](CDC& dc) {
             LOGBRUSH white{BS_SOLID, RGB(255, 255, 255), 0};
             CPen wide(PS_GEOMETRIC | PS_ENDCAP_FLAT | PS_JOIN_MITER, 3, &white);
             dc.SelectObject(&wide);
             dc.SetROP2(R2_XORPEN);
             // The horizontal arm covers rows 1 to 3 and the vertical one columns 5 to 7. They
             // share the 3 by 3 block at the bend, which would turn white again if each arm were
             // inverted separately.
             const POINT bend[] = {{1, 2}, {6, 2}, {6, 5}};
             dc.Polyline(bend, 3);
             // Takes the local pen out of the context before it is destroyed.
             dc.SelectStockObject(BLACK_PEN);
         },
         {"........", ".#######", ".#######", ".#######", ".....###", "........"}},
        {"dotted pen, gaps in the background colour when opaque",
         [](CDC& dc) {
             // Dots and gaps are three pixels each here, so a line of eight pixels shows three
             // black, three grey and two black. The background mode is not set, because a new
             // context starts out opaque.
             CPen dotted(PS_DOT, 1, RGB(0, 0, 0));
             dc.SelectObject(&dotted);
             dc.SetBkColor(RGB(128, 128, 128));
             dc.MoveTo(0, 1);
             dc.LineTo(8, 1);
             dc.SelectStockObject(BLACK_PEN);
         },
         {"........", "###+++##", "........", "........", "........", "........"}},
        {"dotted pen, gaps left alone when transparent",
         [](CDC& dc) {
             CPen dotted(PS_DOT, 1, RGB(0, 0, 0));
             dc.SelectObject(&dotted);
             // The same line as before, but the gaps now keep the white that was there.
             dc.SetBkMode(TRANSPARENT);
             dc.MoveTo(0, 1);
             dc.LineTo(8, 1);
             dc.SelectStockObject(BLACK_PEN);
         },
         {"........", "###...##", "........", "........", "........", "........"}},
        {"a cross-hatched fill", [](CDC& dc) { CBrush hatch(HS_CROSS, RGB(0, 0, 0)); dc.FillRect(CRect(0, 0, 8, 6), &hatch); },
         {"########", "#.......", "#.......", "#.......", "#.......", "#......."}},
        {"the focus frame inverts every other pixel", [](CDC& dc) { dc.DrawFocusRect(CRect(1, 1, 6, 5)); },
         {"........", ".#.#.#..", "........", ".#...#..", "..#.#...", "........"}},
        {"a clip region keeps the drawing inside it",
         [](CDC& dc) {
             CRgn clip;
             // The clip ends before column 4, so the rectangle's right side at column 6 is cut
             // away and its top and bottom edges stop at column 3.
             clip.CreateRectRgn(0, 0, 4, 6);
             dc.SelectClipRgn(&clip);
             dc.Rectangle(1, 1, 7, 5);
         },
         {"........", ".###....", ".#++....", ".#++....", ".###....", "........"}},
        {"opaque text fills its cells with the background colour",
         [](CDC& dc) {
             CFont font;
             // With a height of 4 the two characters fill cells that together are 4 wide and 4
             // high, from (1, 1) to (4, 4).
             font.CreateFont(4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "Gothic");
             dc.SelectObject(&font);
             dc.SetBkColor(RGB(128, 128, 128));
             dc.TextOut(1, 1, "AB", 2);
             dc.SelectStockObject(SYSTEM_FONT);
         },
         {"........", ".++++...", ".++++...", ".++++...", ".++++...", "........"}},
        {"SetPixel outside the surface changes nothing",
         [](CDC& dc) { EXPECT_EQ(dc.SetPixel(8, 0, RGB(0, 0, 0)), CLR_INVALID); dc.SetPixel(7, 5, RGB(0, 0, 0)); },
         {"........", "........", "........", "........", "........", ".......#"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CRasterSurface surface(8, 6);
        CDC dc;
        ASSERT_TRUE(dc.CreateSurfaceDC(&surface));
        CBrush grey(RGB(128, 128, 128));
        dc.SelectObject(&grey);
        c.draw(dc);
        // The grey brush is destroyed before the context, being declared after it, so a stock
        // brush takes its place first.
        dc.SelectStockObject(WHITE_BRUSH);
        EXPECT_EQ(Picture(surface), c.picture);
    }
}

// Uses coordinates near the limits of an int, where differences such as 4,000,000,000 no longer
// fit in one. Work has to depend on the size of the buffer, since stepping through each pixel of
// such a figure would take billions of steps.
TEST(SurfaceRasterTest, CoordinatesFarOutsideTheBufferAreClippedNotWalked)
{
    CRasterSurface surface(50, 40);
    CDC dc;
    ASSERT_TRUE(dc.CreateSurfaceDC(&surface));
    dc.MoveTo(-2000000000, -2000000000);
    dc.LineTo(2000000000, 2000000000);
    EXPECT_EQ(dc.GetPixel(10, 10), RGB(0, 0, 0)) << "the diagonal crosses the buffer";
    // Clipping must not shift the line: it still passes exactly through (10, 10) and leaves the
    // pixel below alone.
    EXPECT_EQ(dc.GetPixel(10, 11), RGB(255, 255, 255));

    const POINT huge[] = {{-2000000000, -2000000000}, {2000000000, -1900000000}, {100, 2000000000}};
    CBrush black(RGB(0, 0, 0));
    dc.SelectObject(&black);
    dc.Polygon(huge, 3);
    // This corner is off the diagonal drawn before, so the black here comes from the polygon.
    EXPECT_EQ(dc.GetPixel(49, 39), RGB(0, 0, 0));
    // The ellipse and the arc have no expected pixels; what counts is that both calls return.
    dc.Ellipse(-2000000000, -2000000000, 2000000000, 2000000000);
    dc.Arc(-2000000000, -2000000000, 2000000000, 2000000000, 2000000000, 0, 0, -2000000000);
    dc.SelectStockObject(WHITE_BRUSH);

    // A pen as wide as the device range: its round cap has a radius whose circumference no int holds.
    CPen wide(PS_SOLID, 2000000000, RGB(0, 0, 255));
    dc.SelectObject(&wide);
    // A line one pixel long is enough: the cap's radius is 1,000,000,000, so it covers the whole
    // buffer, and its circumference of about 6,280,000,000 is beyond the int limit of
    // 2,147,483,647.
    dc.MoveTo(20, 20);
    dc.LineTo(21, 20);
    EXPECT_EQ(dc.GetPixel(0, 0), RGB(0, 0, 255));
    dc.SelectStockObject(BLACK_PEN);
}

TEST(SurfaceRasterTest, MemoryContextDrawsIntoTheSelectedBitmap)
{
    CDC memory;
    ASSERT_TRUE(memory.CreateCompatibleDC(nullptr));
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&memory, 4, 3));
    // The previous bitmap is kept so that it can be selected again at the end, before the local
    // one is destroyed.
    CBitmap* old = memory.SelectObject(&bitmap);
    ASSERT_NE(old, nullptr);
    memory.FillSolidRect(0, 0, 4, 3, RGB(10, 20, 30));
    memory.SetPixel(1, 1, RGB(255, 0, 0));

    // Four bytes a pixel, four pixels a row and three rows make the 48 bytes expected below.
    BYTE bits[4 * 4 * 3] = {};
    EXPECT_EQ(bitmap.GetBitmapBits(sizeof bits, bits), 48u);
    const BYTE firstPixel[] = {30, 20, 10, 0};
    const BYTE redPixel[] = {0, 0, 255, 0};
    EXPECT_EQ(0, memcmp(bits, firstPixel, 4));
    // Pixel (1, 1) starts at byte 4 * (1 * 4 + 1) = 20, with no padding between the rows.
    EXPECT_EQ(0, memcmp(bits + 4 * (1 * 4 + 1), redPixel, 4)) << "rows top-down, blue green red unused";

    // A copy onto another surface, and an inverting copy twice.
    CRasterSurface screen(10, 10);
    CDC dc;
    ASSERT_TRUE(dc.CreateSurfaceDC(&screen));
    // Source pixel (1, 1) lands on (5 + 1, 5 + 1) = (6, 6), while (4, 4) lies outside the target
    // and stays white.
    ASSERT_TRUE(dc.BitBlt(5, 5, 4, 3, &memory, 0, 0, SRCCOPY));
    EXPECT_EQ(dc.GetPixel(6, 6), RGB(255, 0, 0));
    EXPECT_EQ(dc.GetPixel(5, 5), RGB(10, 20, 30));
    EXPECT_EQ(dc.GetPixel(4, 4), RGB(255, 255, 255));
    const std::vector<uint32_t> before = screen.Snapshot();
    // SRCINVERT combines source and target by XOR: red over white gives RGB(0, 255, 255), and a
    // second copy brings the old pixels back.
    dc.BitBlt(0, 0, 4, 3, &memory, 0, 0, SRCINVERT);
    EXPECT_EQ(dc.GetPixel(1, 1), RGB(0, 255, 255));
    dc.BitBlt(0, 0, 4, 3, &memory, 0, 0, SRCINVERT);
    EXPECT_EQ(screen.Snapshot(), before);

    // Stretched and mirrored copies sample the nearest source pixel.
    ASSERT_TRUE(dc.StretchBlt(0, 0, 8, 6, &memory, 0, 0, 4, 3, SRCCOPY));
    // At double size source pixel (1, 1) covers columns and rows 2 to 3, and column 4 already
    // samples source column 2. No colours are mixed at the border.
    EXPECT_EQ(dc.GetPixel(2, 2), RGB(255, 0, 0));
    EXPECT_EQ(dc.GetPixel(3, 3), RGB(255, 0, 0));
    EXPECT_EQ(dc.GetPixel(4, 2), RGB(10, 20, 30));
    // A negative width runs leftwards from x = 3, so source columns 0, 1 and 2 land on 2, 1 and 0;
    // column 3 would land on -1 and is cut off.
    ASSERT_TRUE(dc.StretchBlt(3, 0, -4, 3, &memory, 0, 0, 4, 3, SRCCOPY));
    EXPECT_EQ(dc.GetPixel(1, 1), RGB(255, 0, 0)) << "mirrored: source column 1 lands on column 3 - 1 - 1";

    memory.SelectObject(old);
}

TEST(SurfaceRasterTest, BitmapsGoOnlyIntoOneMemoryContextAndOnlyWith32Bits)
{
    CDC first, second;
    ASSERT_TRUE(first.CreateCompatibleDC(nullptr));
    ASSERT_TRUE(second.CreateCompatibleDC(nullptr));
    CBitmap bitmap, deep24;
    ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&first, 2, 2));
    // A 24-bit bitmap can be created; it is selecting it into a context that fails.
    ASSERT_TRUE(deep24.CreateBitmap(2, 2, 1, 24, nullptr));
    CBitmap* old = first.SelectObject(&bitmap);
    ASSERT_NE(old, nullptr);
    // The bitmap is still selected in the first context, and a refused selection returns null.
    EXPECT_EQ(second.SelectObject(&bitmap), nullptr);
    // The second context holds neither bitmap at this point, so the depth alone is the reason for
    // this refusal.
    EXPECT_EQ(second.SelectObject(&deep24), nullptr);
    first.SelectObject(old);
    EXPECT_NE(second.SelectObject(&bitmap), nullptr) << "free again once the first context let go";

    CRecordingSurface surface;
    CDC window;
    ASSERT_TRUE(window.CreateSurfaceDC(&surface));
    CBitmap other;
    // A context on a surface can serve as the model for a bitmap, though it cannot have one
    // selected.
    ASSERT_TRUE(other.CreateCompatibleBitmap(&window, 2, 2));
    EXPECT_EQ(window.SelectObject(&other), nullptr) << "only memory contexts take bitmaps";
}

TEST(SurfaceRasterTest, AlphaBlendMixesWithConstantOpacity)
{
    CDC memory;
    ASSERT_TRUE(memory.CreateCompatibleDC(nullptr));
    CBitmap picture;
    ASSERT_TRUE(picture.CreateCompatibleBitmap(&memory, 2, 2));
    CBitmap* old = memory.SelectObject(&picture);
    memory.FillSolidRect(0, 0, 2, 2, RGB(200, 0, 100));

    CRasterSurface screen(4, 4, RGB(0, 100, 0));
    CDC dc;
    ASSERT_TRUE(dc.CreateSurfaceDC(&screen));
    // An opacity of 128 leaves the target a share of 255 - 128 = 127. Red is 200 * 128 / 255,
    // about 100; green is 100 * 127 / 255, about 50; blue is 100 * 128 / 255, about 50.
    EXPECT_TRUE(dc.AlphaBlend(0, 0, 2, 2, &memory, 0, 0, 2, 2, BLENDFUNCTION{AC_SRC_OVER, 0, 128, 0}));
    EXPECT_EQ(dc.GetPixel(1, 1), RGB(100, 50, 50));
    // Full opacity replaces the target, so the green background no longer shows.
    EXPECT_TRUE(dc.AlphaBlend(2, 2, 2, 2, &memory, 0, 0, 2, 2, BLENDFUNCTION{AC_SRC_OVER, 0, 255, 0}));
    EXPECT_EQ(dc.GetPixel(3, 3), RGB(200, 0, 100));
    // Starting at (1, 1), a 2 by 2 source would reach to 3 in a bitmap only 2 wide; the call fails
    // instead of copying the part that exists.
    EXPECT_FALSE(dc.AlphaBlend(0, 0, 2, 2, &memory, 1, 1, 2, 2, BLENDFUNCTION{AC_SRC_OVER, 0, 255, 0}))
        << "a source rectangle beyond the bitmap is refused";
    memory.SelectObject(old);
}

} // namespace
