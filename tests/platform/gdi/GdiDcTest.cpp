// The device context's own behaviour: clipping and visibility, the fixed text metrics, text layout by
// DrawText, the current position, the device capabilities, what the context keeps between calls, and
// outlines drawn again over themselves handed to the surface once.
#include "platform/gdi/Gdi.h"
#include "platform/gdi/RasterSurface.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Checks a device context by driving it with GDI calls and reading back return values or the
// primitives a recording surface kept. The fixture puts a new 200 by 100 pixel surface at 96 dots
// per inch under m_dc for each test. Text tests select a fixed-cell font with UseFont, draw, and
// compare the origins and strings that Runs picks out. The recording grows until it is cleared, so
// tests that count primitives in a loop clear it first. The last two tests make their own
// contexts, since they depend on which pen, brush and raster operation are selected, and the very
// last compares real pixels.
class GdiDcTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp makes googletest skip the test body, so the tests use m_dc without
    // checking it again.
    void SetUp() override { ASSERT_TRUE(m_dc.CreateSurfaceDC(&m_surface)); }

    // Selects a font of the given cell height and width.
    void UseFont(int height, int width)
    {
        // On a second call the old font is still selected in m_dc. A deleted object lives on until
        // the context lets go of it, which happens at the SelectObject below.
        m_font.DeleteObject();
        // ASSERT_TRUE returns only from the function it stands in and needs that function to
        // return void. The calling test goes on after a failure here.
        ASSERT_TRUE(m_font.CreateFont(height, width, 0, 0, 0, 0, 0, 0, SHIFTJIS_CHARSET, 0, 0, 0, 0, "Gothic"));
        m_dc.SelectObject(&m_font);
    }

    // The text runs drawn so far: origin and text.
    std::vector<std::pair<CPoint, std::string>> Runs() const
    {
        // Primitives of other kinds are skipped and the drawing order is kept, so a comparison
        // with an expected list also checks the order of the lines.
        std::vector<std::pair<CPoint, std::string>> runs;
        for (const RecordedPrimitive& p : m_surface.Primitives())
            if (p.kind == PrimitiveKind::Text)
                runs.push_back({CPoint(p.text.origin), p.text.text});
        return runs;
    }

    // Members are destroyed in reverse order: the font first, possibly while still selected, then
    // the context, and the surface last, so the context never outlives the surface it draws into.
    CRecordingSurface m_surface{SurfaceInfo{200, 100, 96, 96, DT_RASDISPLAY}};
    CDC m_dc;
    CFont m_font;
};

TEST_F(GdiDcTest, RectanglesAreVisibleWhenAPixelOfThemIsInsideTheSurfaceAndTheClip)
{
    struct Case {
        const char* what;
        RECT rect;
        bool visible;
    };
    // Right and bottom edges are exclusive. The last column of the surface is 199, so a rectangle
    // starting at x 200 has no pixel on it, and one from x 10 to 10 has no pixel at all. Swapped
    // corners are put in order first, so {20, 20, 10, 10} counts as 10 to 20.
    const Case unclipped[] = {
        {"inside", {10, 10, 20, 20}, true},
        {"beyond the top left corner", {-20, -20, -10, -10}, false},
        {"over the bottom right corner", {195, 95, 220, 120}, true},
        {"just outside the right edge", {200, 10, 210, 20}, false},
        {"no width", {10, 10, 10, 20}, false},
        {"corners swapped", {20, 20, 10, 10}, true},
    };
    for (const Case& c : unclipped) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(m_dc.RectVisible(&c.rect), c.visible ? TRUE : FALSE);
    }

    // The return value tells the shape of the resulting clip: one rectangle is SIMPLEREGION, and
    // cutting a hole out of its middle leaves a shape that needs several, COMPLEXREGION.
    EXPECT_EQ(m_dc.IntersectClipRect(0, 0, 50, 50), SIMPLEREGION);
    EXPECT_EQ(m_dc.ExcludeClipRect(10, 10, 30, 30), COMPLEXREGION);
    // The hole covers 10 to 30 both ways. A rectangle from 12 to 28 lies wholly in it, while one
    // from 25 to 35 reaches past 30 into the part that is still drawn.
    const Case clipped[] = {
        {"outside the clip", {60, 60, 70, 70}, false},
        {"across the clip's edge", {40, 40, 60, 60}, true},
        {"inside the excluded hole", {12, 12, 28, 28}, false},
        {"over the hole's edge", {25, 25, 35, 35}, true},
    };
    for (const Case& c : clipped) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(m_dc.RectVisible(&c.rect), c.visible ? TRUE : FALSE);
    }
    CRect box;
    // The clip box is the bounding rectangle, so the hole does not change it. That is why the
    // point (15, 15) below is inside the box and still not visible.
    EXPECT_EQ(m_dc.GetClipBox(&box), COMPLEXREGION);
    EXPECT_EQ(box, CRect(0, 0, 50, 50));
    EXPECT_TRUE(m_dc.PtVisible(5, 5));
    EXPECT_FALSE(m_dc.PtVisible(15, 15));

    EXPECT_EQ(m_dc.SelectClipRgn(nullptr), SIMPLEREGION);
    // The same rectangle was refused above as outside the clip. With the region removed only the
    // surface bounds count, and it lies within 200 by 100.
    RECT far{60, 60, 70, 70};
    EXPECT_TRUE(m_dc.RectVisible(&far)) << "no clip region after it is removed";
}

TEST_F(GdiDcTest, VisibilityFollowsTheMapping)
{
    // Logical x 100 now falls on device x 0, so device x is logical x minus 100, and 110 to 120
    // lands on pixels 10 to 20.
    m_dc.SetWindowOrg(100, 0);
    RECT rect{110, 10, 120, 20};
    EXPECT_TRUE(m_dc.RectVisible(&rect));
    RECT left{10, 10, 20, 20};
    EXPECT_FALSE(m_dc.RectVisible(&left)) << "device x -90 .. -80";
    CRect box;
    m_dc.GetClipBox(&box);
    // The mapping is applied backwards here: device 0 to 200 becomes logical 100 to 300, and y is
    // unchanged.
    EXPECT_EQ(box, CRect(100, 0, 300, 100)) << "the clip box in logical units";
}

TEST_F(GdiDcTest, AnAttributeContextCanBeReleased)
{
    EXPECT_NE(m_dc.m_hAttribDC, nullptr) << "a context made on a surface has one";
    // The attribute handle is dropped and set again on its own, with no new context made in
    // between.
    m_dc.ReleaseAttribDC();
    EXPECT_EQ(m_dc.m_hAttribDC, nullptr);
    m_dc.SetAttribDC(m_dc.m_hDC);
    EXPECT_EQ(m_dc.m_hAttribDC, m_dc.m_hDC);
}

TEST_F(GdiDcTest, TextExtentsComeFromTheFixedCellTable)
{
    struct Case {
        int height, width;
        const char* text;
        CSize extent;
    };
    // With width 0 a cell is half the height: 20 gives 10, so "abc" is 30 wide. A negative height
    // counts by its absolute value, so -12 gives 6 by 12. Half of 1 would be 0 and is raised to 1.
    // An empty text has no width but keeps the line height.
    const Case cases[] = {
        {20, 0, "abc", CSize(30, 20)},
        {20, 0, "ソ", CSize(20, 20)},       // one double-byte character is two cells
        {20, 7, "abc", CSize(21, 20)},
        {-12, 0, "a", CSize(6, 12)},
        {0, 0, "ab", CSize(16, 16)},        // height 0: 16 pixels
        {1, 0, "a", CSize(1, 1)},           // never narrower than one pixel
        {20, 0, "", CSize(0, 20)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.height << "/" << c.width << " " << c.text);
        UseFont(c.height, c.width);
        // The length counts bytes, not characters. The double-byte character passes 2, and two
        // cells of 10 make its 20. The CString overload has to agree.
        EXPECT_EQ(m_dc.GetTextExtent(c.text, (int)strlen(c.text)), c.extent);
        EXPECT_EQ(m_dc.GetTextExtent(CString(c.text)), c.extent);
    }
    // A negative length does not mean "up to the terminator" here, as it does for DrawText. It
    // gives an empty extent, without even the line height that an empty text has.
    EXPECT_EQ(m_dc.GetTextExtent("abc", -1), CSize(0, 0));
    EXPECT_EQ(m_dc.GetTextExtent(nullptr, 3), CSize(0, 0));

    // An odd height shows the rounding: half of 25 is 12 with the fraction dropped, while ascent
    // 20 and descent 5 still add up to the full 25.
    UseFont(25, 0);
    TEXTMETRIC metrics{};
    ASSERT_TRUE(m_dc.GetTextMetrics(&metrics));
    EXPECT_EQ(metrics.tmHeight, 25);
    EXPECT_EQ(metrics.tmAscent, 20);
    EXPECT_EQ(metrics.tmDescent, 5);
    EXPECT_EQ(metrics.tmAveCharWidth, 12);
    EXPECT_EQ(metrics.tmCharSet, SHIFTJIS_CHARSET);
    CString face;
    m_dc.GetTextFace(face);
    EXPECT_EQ(face, "Gothic");
}

TEST_F(GdiDcTest, DrawTextLaysOutLinesInTheRectangle)
{
    // The height is what DrawText returns, and the runs are the pieces of text expected on the
    // surface, one for each line drawn.
    struct Case {
        const char* what;
        const char* text;
        UINT format;
        RECT rect;
        int height;
        std::vector<std::pair<CPoint, std::string>> runs;
    };
    // With the 20 by 10 font selected below, this box holds ten cells across and three lines down.
    const RECT box{0, 0, 100, 60};
    // "Hello" is 50 wide, so centring starts it at (100 - 50) / 2 = 25 and (60 - 20) / 2 = 20. The
    // returned height runs from the top of the rectangle to the bottom of the text, so it is 20 +
    // 20 = 40 there and 60 for text at the bottom. "one two three" needs 13 cells, so it breaks
    // after "one two" and the space at the break is dropped. The twelve-cell word is wider than
    // the box but is not cut. The tab after "a" fills cells 1 to 7, so "b" stands at cell 8.
    const std::vector<Case> cases = {
        {"centred both ways", "Hello", DT_SINGLELINE | DT_CENTER | DT_VCENTER, box, 40, {{CPoint(25, 20), "Hello"}}},
        {"at the bottom right", "Hi", DT_SINGLELINE | DT_RIGHT | DT_BOTTOM, box, 60, {{CPoint(80, 40), "Hi"}}},
        {"lines at CR LF and LF", "Ab\r\nCde\nF", DT_LEFT, box, 60,
         {{CPoint(0, 0), "Ab"}, {CPoint(0, 20), "Cde"}, {CPoint(0, 40), "F"}}},
        {"lines aligned right", "Ab\r\nCde", DT_RIGHT, box, 40, {{CPoint(80, 0), "Ab"}, {CPoint(70, 20), "Cde"}}},
        {"a single line keeps its line breaks", "Ab\nC", DT_SINGLELINE, box, 20, {{CPoint(0, 0), "Ab\nC"}}},
        {"words wrap at spaces", "one two three", DT_WORDBREAK, box, 40, {{CPoint(0, 0), "one two"}, {CPoint(0, 20), "three"}}},
        {"a long word stays whole", "abcdefghijkl xy", DT_WORDBREAK, box, 40,
         {{CPoint(0, 0), "abcdefghijkl"}, {CPoint(0, 20), "xy"}}},
        {"double-byte text wraps between characters", "ソソソ", DT_WORDBREAK, {0, 0, 40, 60}, 40,
         {{CPoint(0, 0), "ソソ"}, {CPoint(0, 20), "ソ"}}},
        {"prefix ampersands", "&File && Edit", DT_LEFT, box, 20, {{CPoint(0, 0), "File & Edit"}}},
        {"no prefix processing", "&File && Edit", DT_NOPREFIX, box, 20, {{CPoint(0, 0), "&File && Edit"}}},
        {"tabs expanded to eight cells", "a\tb", DT_EXPANDTABS, {0, 0, 200, 60}, 20, {{CPoint(0, 0), "a       b"}}},
        {"empty text draws nothing", "", DT_LEFT, box, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // All cases draw into the one surface, so without this Runs would also return the lines of
        // the cases before.
        m_surface.Clear();
        UseFont(20, 10);
        // DrawText takes a rectangle it may write to, so it gets a copy, and the case keeps the
        // original for the comparison below.
        RECT rect = c.rect;
        // Length -1 makes DrawText take the text up to its terminator.
        EXPECT_EQ(m_dc.DrawText(c.text, -1, &rect, c.format), c.height);
        EXPECT_EQ(Runs(), c.runs);
        EXPECT_EQ(CRect(rect), CRect(c.rect)) << "the rectangle is only changed by DT_CALCRECT";
    }
}

TEST_F(GdiDcTest, DrawTextMeasuresWithCalcRectAndClipsToTheRectangle)
{
    UseFont(20, 10);
    CRect rect(5, 5, 300, 300);
    // Two lines of 20 give the 40. "Cdef" is the widest at four cells, so the right edge becomes 5
    // + 40 = 45; the top left corner stays where it was.
    EXPECT_EQ(m_dc.DrawText("Ab\nCdef", -1, &rect, DT_CALCRECT), 40);
    EXPECT_EQ(rect, CRect(5, 5, 45, 45));
    EXPECT_TRUE(m_surface.Primitives().empty());

    // Six cells fit in 60, and "one two" needs seven, so each word gets its own line. The width
    // then shrinks to the 50 of "three", and the bottom, passed as 0, becomes 60.
    CRect wrapped(0, 0, 60, 0);
    EXPECT_EQ(m_dc.DrawText(CString("one two three"), &wrapped, DT_CALCRECT | DT_WORDBREAK), 60);
    EXPECT_EQ(wrapped, CRect(0, 0, 50, 60)) << "three lines, the widest five cells";

    CRect box(10, 10, 50, 30);
    // "clipped" is 70 wide in a box of 40. The text is not shortened; the run carries the clip
    // option and the box, and the surface does the cutting.
    m_dc.DrawText("clipped", -1, &box, DT_SINGLELINE);
    m_dc.DrawText("free", -1, &box, DT_SINGLELINE | DT_NOCLIP);
    ASSERT_EQ(m_surface.Primitives().size(), 2u);
    EXPECT_EQ(m_surface.Primitives()[0].text.options, (UINT)ETO_CLIPPED);
    EXPECT_EQ(CRect(m_surface.Primitives()[0].text.rect), box);
    EXPECT_EQ(m_surface.Primitives()[1].text.options, 0u);
    EXPECT_EQ(m_surface.Primitives()[0].state.textAlign, (UINT)(TA_LEFT | TA_TOP)) << "lines are placed by their top left";
}

TEST_F(GdiDcTest, TextWithUpdateCpStartsAtAndMovesTheCurrentPosition)
{
    UseFont(20, 10);
    // With TA_UPDATECP the coordinates passed to the text calls are ignored, which is why they are
    // 0, 0 below. "abc" starts at x 5 and moves the position by 30 to 35, and "de" by 20 to 55.
    m_dc.SetTextAlign(TA_UPDATECP | TA_BASELINE);
    m_dc.MoveTo(5, 50);
    m_dc.TextOut(0, 0, "abc", 3);
    m_dc.TextOut(0, 0, CString("de"));
    EXPECT_EQ(Runs(), (std::vector<std::pair<CPoint, std::string>>{{CPoint(5, 50), "abc"}, {CPoint(35, 50), "de"}}));
    EXPECT_EQ(m_dc.GetCurrentPosition(), CPoint(55, 50));
    // Given advances replace the cell widths, so the position moves by 4 + 4 = 8 from 55 to 63,
    // not by 20.
    const int advances[] = {4, 4};
    m_dc.ExtTextOut(0, 0, 0, nullptr, "fg", 2, advances);
    EXPECT_EQ(m_dc.GetCurrentPosition(), CPoint(63, 50));
    EXPECT_FALSE(m_dc.TextOut(0, 0, "x", -1));
    EXPECT_FALSE(m_dc.TextOut(0, 0, nullptr, 2));
}

TEST_F(GdiDcTest, StateSettersReturnThePreviousValueAndRefuseUnknownOnes)
{
    // The first call of each setter returns the value a new context starts with, so these lines
    // also pin down the defaults.
    EXPECT_EQ(m_dc.SetROP2(R2_XORPEN), R2_COPYPEN);
    // 0 is the failure value and not an earlier mode. The getter after it shows that the refused
    // value left R2_XORPEN in place.
    EXPECT_EQ(m_dc.SetROP2(99), 0);
    EXPECT_EQ(m_dc.GetROP2(), R2_XORPEN);
    EXPECT_EQ(m_dc.SetBkMode(TRANSPARENT), OPAQUE);
    EXPECT_EQ(m_dc.SetBkMode(7), 0);
    EXPECT_EQ(m_dc.SetTextColor(RGB(1, 2, 3)), RGB(0, 0, 0));
    EXPECT_EQ(m_dc.SetPolyFillMode(WINDING), ALTERNATE);
    EXPECT_EQ(m_dc.SetArcDirection(AD_CLOCKWISE), AD_COUNTERCLOCKWISE);
    // A miter limit below 1 is refused.
    EXPECT_FALSE(m_dc.SetMiterLimit(0.5f));
    EXPECT_TRUE(m_dc.SetMiterLimit(10.0f));
    EXPECT_EQ(m_dc.GetMiterLimit(), 10.0f);
    EXPECT_EQ(m_dc.SetMapMode(MM_LOMETRIC), MM_TEXT);
    EXPECT_EQ(m_dc.SetMapMode(0), 0);
    EXPECT_EQ(m_dc.GetMapMode(), MM_LOMETRIC);

    // FillSolidRect leaves its colour as the background colour.
    m_dc.SetMapMode(MM_TEXT);
    // MM_TEXT had to come back first: in MM_LOMETRIC the units are tenths of a millimetre and y
    // grows upwards, so the rectangle would not be 5 by 5 pixels.
    m_dc.FillSolidRect(CRect(0, 0, 5, 5), RGB(9, 8, 7));
    EXPECT_EQ(m_dc.GetBkColor(), RGB(9, 8, 7));
    // The fill is the only primitive, so none of the state changes above reached the surface.
    ASSERT_EQ(m_surface.Primitives().size(), 1u);
    EXPECT_EQ(m_surface.Primitives()[0].brush.color, RGB(9, 8, 7));
}

TEST_F(GdiDcTest, DeviceCapabilitiesDescribeTheSurface)
{
    // An A4 page at 600 dots per inch. The sizes in millimetres follow from the pixels: 4961 *
    // 25.4 / 600 is 210 and 7016 * 25.4 / 600 is 297, both rounded.
    CRecordingSurface printer(SurfaceInfo{4961, 7016, 600, 600, DT_RASPRINTER});
    CDC dc;
    // The second argument marks the context as printing. m_dc was made without it, and the two
    // IsPrinting checks below tell them apart.
    ASSERT_TRUE(dc.CreateSurfaceDC(&printer, TRUE));
    struct Case {
        int index;
        int value;
    };
    const Case cases[] = {{HORZRES, 4961}, {VERTRES, 7016},  {LOGPIXELSX, 600},     {LOGPIXELSY, 600},
                          {HORZSIZE, 210}, {VERTSIZE, 297},  {TECHNOLOGY, DT_RASPRINTER}, {BITSPIXEL, 32},
                          {NUMCOLORS, -1}, {SIZEPALETTE, 0}, {PHYSICALWIDTH, 4961}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(dc.GetDeviceCaps(c.index), c.value);
        // The handle function and the member have to give the same answer.
        EXPECT_EQ(GetDeviceCaps(dc.GetSafeHdc(), c.index), c.value);
    }
    EXPECT_TRUE(dc.IsPrinting());
    EXPECT_FALSE(m_dc.IsPrinting());
}

TEST_F(GdiDcTest, AContextNotMadeDrawsNothingAndReportsFailure)
{
    // Without a handle each call reports failure in its own way: FALSE from drawing, 0 from state
    // and text calls, a null object from selection and CLR_INVALID from GetPixel.
    CDC unmade;
    EXPECT_FALSE(unmade.LineTo(1, 1));
    EXPECT_FALSE(unmade.Rectangle(0, 0, 5, 5));
    EXPECT_EQ(unmade.SetROP2(R2_XORPEN), 0);
    EXPECT_EQ(unmade.SelectStockObject(BLACK_PEN), nullptr);
    EXPECT_EQ(unmade.GetTextExtent("ab", 2), CSize(0, 0));
    EXPECT_EQ(unmade.GetPixel(0, 0), CLR_INVALID);
    RECT rect{0, 0, 5, 5};
    EXPECT_FALSE(unmade.RectVisible(&rect));
    EXPECT_EQ(unmade.DrawText("ab", 2, &rect, 0), 0);
    EXPECT_FALSE(unmade.DeleteDC());
    EXPECT_FALSE(unmade.CreateSurfaceDC(nullptr));
}

TEST_F(GdiDcTest, HandlesLeadBackToTheirContexts)
{
    // The context that made the handle is returned itself, not a second wrapper around the same
    // handle.
    EXPECT_EQ(CDC::FromHandle(m_dc.GetSafeHdc()), &m_dc);
    CDC wrapper;
    ASSERT_TRUE(wrapper.Attach(m_dc.GetSafeHdc()));
    // Two wrappers now share one context, so a line drawn through the second is recorded on the
    // surface of m_dc.
    wrapper.LineTo(3, 3);
    EXPECT_EQ(m_surface.Primitives().size(), 1u);
    // The handle still belongs to m_dc, so the wrapper gives it back before it goes out of scope.
    EXPECT_EQ(wrapper.Detach(), m_dc.GetSafeHdc());
    EXPECT_FALSE(wrapper.Attach(reinterpret_cast<HDC>(&wrapper))) << "not a context";

    HDC memory = CreateCompatibleDC(m_dc.GetSafeHdc());
    ASSERT_NE(memory, nullptr);
    // No CDC was made for this handle by the test, yet FromHandle supplies one. It reports the 96
    // dots per inch of the context it was made compatible with. DeleteDC ends it, so the pointer
    // must not be used after that.
    CDC* memoryDc = CDC::FromHandle(memory);
    ASSERT_NE(memoryDc, nullptr);
    EXPECT_EQ(memoryDc->GetDeviceCaps(LOGPIXELSY), 96);
    EXPECT_TRUE(DeleteDC(memory));
    EXPECT_EQ(CDC::FromHandle(memory), nullptr);
    EXPECT_FALSE(DeleteDC(memory));
}

// An outline that repeats the one drawn just before (the same figure on the device, pen, raster
// operation and clip) reaches the surface once, on every surface a context draws into; a raster
// operation whose repeat changes the pixels again (XOR and its kin), a filled figure, or anything drawn,
// selected or changed in between draws it again.
TEST_F(GdiDcTest, AnOutlineDrawnAgainOverItselfReachesTheSurfaceOnce)
{
    struct Case {
        const char* what;
        std::function<void(CDC&)> draw;     // drawn twice, one after the other
        size_t primitives;                  // what reaches the surface of both
    };
    // The lambdas below hold these by reference and the contexts in the loop select them, so they
    // are declared ahead of both.
    CPen red, wide;
    ASSERT_TRUE(red.CreatePen(PS_SOLID, 1, RGB(255, 0, 0)));
    ASSERT_TRUE(wide.CreatePen(PS_SOLID, 3, RGB(255, 0, 0)));
    CBrush solid;
    ASSERT_TRUE(solid.CreateSolidBrush(RGB(0, 0, 255)));
    const POINT chain[3] = {{1, 1}, {40, 5}, {20, 30}};
    // Each drawing runs twice. A count of 1 means the repeat was dropped, and 2 that both got
    // through. A count of 4 comes from drawings that make two primitives each, where none equals
    // the one just before it. Selecting the same pen again does not count as a change. The moved
    // circle keeps x between its two calls, so it is drawn at 10 and then at 11.
    const std::vector<Case> cases = {
        {"a hollow circle", [](CDC& dc) { dc.Ellipse(10, 10, 60, 60); }, 1},
        {"a hollow rectangle", [](CDC& dc) { dc.Rectangle(10, 10, 60, 60); }, 1},
        {"a line", [](CDC& dc) { dc.MoveTo(5, 5); dc.LineTo(50, 40); }, 1},
        {"a polyline", [&](CDC& dc) { dc.Polyline(chain, 3); }, 1},
        {"an open arc", [](CDC& dc) { dc.Arc(10, 10, 60, 60, 60, 35, 10, 35); }, 1},
        {"a hollow circle of a pen selected again", [&](CDC& dc) { dc.SelectObject(&red); dc.Ellipse(10, 10, 60, 60); }, 1},
        {"a circle in XOR", [](CDC& dc) { dc.SetROP2(R2_XORPEN); dc.Ellipse(10, 10, 60, 60); }, 2},
        {"a line inverting", [](CDC& dc) { dc.SetROP2(R2_NOT); dc.MoveTo(5, 5); dc.LineTo(50, 40); }, 2},
        {"a polyline in NOTXOR", [&](CDC& dc) { dc.SetROP2(R2_NOTXORPEN); dc.Polyline(chain, 3); }, 2},
        {"a filled circle", [&](CDC& dc) { dc.SelectObject(&solid); dc.Ellipse(10, 10, 60, 60); }, 2},
        {"a circle moved by one pixel", [x = 0](CDC& dc) mutable { dc.Ellipse(10 + x, 10, 60 + x, 60); ++x; }, 2},
        {"a circle, then a text", [](CDC& dc) { dc.Ellipse(10, 10, 60, 60); dc.TextOut(0, 0, "a", 1); }, 4},
        {"a circle, then a pixel", [](CDC& dc) { dc.Ellipse(10, 10, 60, 60); dc.SetPixel(0, 0, 0); }, 4},
        {"a circle of each of two pens", [&](CDC& dc) {
             // The order becomes red, wide, red, wide, so each circle follows one drawn with a
             // different pen, although all four cover the same figure.
             dc.SelectObject(&red);
             dc.Ellipse(10, 10, 60, 60);
             dc.SelectObject(&wide);
             dc.Ellipse(10, 10, 60, 60);
         }, 4},
        {"a line, then the same with a brush selected", [&](CDC& dc) {
             // A line does not use the brush, but selecting another one still ends the run, so the
             // line is drawn again each time.
             dc.SelectStockObject(NULL_BRUSH);
             dc.MoveTo(5, 5);
             dc.LineTo(50, 40);
             dc.SelectObject(&solid);
             dc.MoveTo(5, 5);
             dc.LineTo(50, 40);
         }, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_surface.Clear();
        // A new context for each case keeps the pen, brush and raster operation of one case out of
        // the next.
        CDC dc;
        ASSERT_TRUE(dc.CreateSurfaceDC(&m_surface));
        // A context starts with a white brush, which would make the circles and rectangles filled
        // figures, and those are drawn every time.
        dc.SelectStockObject(NULL_BRUSH);
        c.draw(dc);
        c.draw(dc);
        EXPECT_EQ(m_surface.Primitives().size(), c.primitives);
    }
    // Another context drawing into the same surface in between breaks the run too; the same outline of
    // the other context over the first one does not.
    m_surface.Clear();
    CDC other;
    ASSERT_TRUE(other.CreateSurfaceDC(&m_surface));
    for (CDC* dc : {&m_dc, &other})
        dc->SelectStockObject(NULL_BRUSH);
    // The first circle is recorded, the same one from the other context is dropped, and the fill
    // and the last circle are recorded: 3. The repeat is therefore recognised for the surface, not
    // for each context alone.
    m_dc.Ellipse(10, 10, 60, 60);
    other.Ellipse(10, 10, 60, 60);
    other.FillSolidRect(0, 0, 5, 5, RGB(0, 255, 0));
    m_dc.Ellipse(10, 10, 60, 60);
    EXPECT_EQ(m_surface.Primitives().size(), 3u);
}

// In pixels: a circle drawn twice in XOR leaves the surface as it was; drawn twice with the pen, as
// drawn once. A bitmap drawn into in place may change under its context, and is drawn again.
TEST_F(GdiDcTest, RepeatedOutlinesLeaveThePixelsOfTheirRasterOperation)
{
    CRasterSurface raster(80, 80);
    CDC dc;
    ASSERT_TRUE(dc.CreateSurfaceDC(&raster));
    dc.SelectStockObject(NULL_BRUSH);
    const std::vector<uint32_t> blank = raster.Snapshot();
    dc.SelectStockObject(WHITE_PEN);    // white on white turns black in XOR
    dc.SetROP2(R2_XORPEN);
    dc.Ellipse(10, 10, 60, 60);
    EXPECT_NE(raster.Snapshot(), blank);
    // XOR with the same pen undoes itself. Were this circle dropped as a repeat, the first one
    // would stay visible and the comparison would fail.
    dc.Ellipse(10, 10, 60, 60);
    EXPECT_EQ(raster.Snapshot(), blank);
    dc.SelectStockObject(BLACK_PEN);
    dc.SetROP2(R2_COPYPEN);
    dc.Ellipse(10, 10, 60, 60);
    const std::vector<uint32_t> once = raster.Snapshot();
    EXPECT_NE(once, blank);
    dc.Ellipse(10, 10, 60, 60);
    EXPECT_EQ(raster.Snapshot(), once);

    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateBitmap(80, 80, 1, 32, nullptr));
    CDC memory;
    ASSERT_TRUE(memory.CreateCompatibleDC(&dc));
    CBitmap* old = memory.SelectObject(&bitmap);
    memory.SelectStockObject(WHITE_PEN);
    memory.SelectStockObject(NULL_BRUSH);
    // 80 by 80 pixels of 4 bytes, all zero. The white pen selected above makes any drawn outline
    // differ from it.
    const std::vector<BYTE> black(80 * 80 * 4, 0);
    std::vector<BYTE> bits(black.size());
    for (int pass = 0; pass < 2; ++pass) {
        // The second pass wipes the circle through the bitmap, without a call on the context. If
        // the same circle were then taken for a repeat, the bits would still be all black in pass
        // 1.
        bitmap.SetBitmapBits((DWORD)black.size(), black.data());
        memory.Ellipse(10, 10, 60, 60);
        ASSERT_EQ(bitmap.GetBitmapBits((DWORD)bits.size(), bits.data()), (DWORD)bits.size());
        EXPECT_NE(bits, black) << "pass " << pass;
    }
    // Putting the old bitmap back releases this one before either object is destroyed.
    memory.SelectObject(old);
}

} // namespace
