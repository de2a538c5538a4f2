// The recording surface behind a device context: the exact primitives of a drawing, each with the pen,
// brush and raster operation it was drawn with, in device pixels after the context's mapping.
#include "platform/gdi/Gdi.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace {

// Tests what a device context leaves in a recording surface. Each test attaches a CDC to a
// CRecordingSurface, sets mapping and tools, draws, then reads the recorded primitives back as
// text or as fields. An entry carries the pen, brush, font and raster operation in force when it
// was drawn, so the order of selecting and drawing decides the expected values. The later tests
// check that coordinates, wide pens and fonts arrive converted to device pixels, while the objects
// themselves keep their logical values.
TEST(SurfaceRecordingTest, SmallDrawingIsRecordedPrimitiveByPrimitive)
{
    // Declared before the context that is given its address, so it is destroyed after that
    // context.
    CRecordingSurface surface;
    CDC dc;
    ASSERT_TRUE(dc.CreateSurfaceDC(&surface));
    CPen red(PS_SOLID, 1, RGB(255, 0, 0));
    CPen blue(PS_DASH, 1, RGB(0, 0, 255));
    CBrush hatch(HS_CROSS, RGB(0, 128, 0));

    // The returned pen is kept for two reasons: it is selected again before the polygon, and its
    // handle is checked at the end.
    CPen* oldPen = dc.SelectObject(&red);
    dc.SetROP2(R2_XORPEN);
    dc.MoveTo(10, 10);
    dc.LineTo(50, 10);
    const POINT chain[] = {{0, 0}, {5, 5}, {10, 0}};
    dc.Polyline(chain, 3);
    dc.SetROP2(R2_COPYPEN);
    dc.SelectObject(&blue);
    CGdiObject* oldBrush = dc.SelectStockObject(NULL_BRUSH);
    dc.Rectangle(5, 5, 20, 20);
    dc.SelectObject(&hatch);
    dc.Ellipse(30, 30, 40, 44);
    dc.Pie(0, 0, 10, 10, 10, 5, 5, 0);
    // Going back to the initial pen and brush is what gives the polygon below its #000000 pen and
    // #FFFFFF brush.
    dc.SelectObject(oldPen);
    dc.SelectObject(oldBrush);
    dc.SetTextColor(RGB(1, 2, 3));
    dc.SetBkMode(TRANSPARENT);
    dc.TextOut(7, 8, "AB", 2);
    const POINT triangle[] = {{0, 0}, {4, 0}, {0, 4}};
    dc.Polygon(triangle, 3);
    dc.SetPixel(3, 4, RGB(9, 9, 9));

    // A pen reads style/width/colour, so the dashed blue one is 1/1/#0000FF. Rop 7 is R2_XORPEN
    // and 13 is R2_COPYPEN. Moves and selections have no entry of their own; they show only in the
    // primitives that follow.
    const std::vector<std::string> expected = {
        "Line (10,10)-(50,10) pen 0/1/#FF0000 rop 7",
        "Polyline (0,0),(5,5),(10,0) pen 0/1/#FF0000 rop 7",
        "Rectangle (5,5)-(20,20) pen 1/1/#0000FF brush null rop 13",
        "Ellipse (30,30)-(40,44) pen 1/1/#0000FF brush hatch 4/#008000 rop 13",
        "Pie (0,0)-(10,10) (10,5) (5,0) pen 1/1/#0000FF brush hatch 4/#008000 rop 13",
        "Text (7,8) \"AB\" font System/16 colour #010203 align 0",
        "Polygon (0,0),(4,0),(0,4) pen 0/1/#000000 brush #FFFFFF fill 1 rop 13",
        "SetPixel (3,4) #090909",
    };
    EXPECT_EQ(surface.Describe(), expected);
    EXPECT_EQ(oldPen->m_hObject, GetStockObject(BLACK_PEN)) << "a new context starts with the black pen";
    EXPECT_EQ(oldBrush->m_hObject, GetStockObject(WHITE_BRUSH));
    EXPECT_EQ(surface.Count(PrimitiveKind::Line), 1u);
}

// A recording nobody reads holds only the last primitive, however many are drawn.
TEST(SurfaceRecordingTest, WithoutKeepingOnlyTheLastPrimitiveStays)
{
    CRecordingSurface surface;
    surface.SetKeeping(false);
    CDC dc;
    ASSERT_TRUE(dc.CreateSurfaceDC(&surface));
    for (int i = 0; i < 1000; ++i) {
        dc.MoveTo(i, 0);
        dc.LineTo(i, 10);
    }
    // An assertion that stops the test, because the next line indexes the first element.
    ASSERT_EQ(surface.Primitives().size(), 1u);
    EXPECT_EQ(DescribePrimitive(surface.Primitives()[0]), "Line (999,0)-(999,10) pen 0/1/#000000 rop 13");
    // Keeping again does not drop the primitive already held: the last line plus this rectangle
    // make two.
    surface.SetKeeping(true);
    dc.Rectangle(1, 2, 3, 4);
    EXPECT_EQ(surface.Primitives().size(), 2u);
}

TEST(SurfaceRecordingTest, PointsReachTheSurfaceMappedToDevicePixels)
{
    struct Case {
        const char* what;
        int mapMode;
        int dpi;
        POINT windowOrg;
        POINT viewportOrg;
        // A zero cx means the case leaves both extents unset, as the fixed mapping modes need
        // none.
        SIZE windowExt;
        SIZE viewportExt;
        POINT logical;
        POINT device;
        // False where rounding loses the logical point, so that the way back cannot be checked.
        bool roundTrip = true;
    };
    // Worked values: 254 units of 0.1 mm are one inch, so 96 pixels at 96 dpi, with y negated. The
    // isotropic case has scales 2 and 4 and uses 2 for both, giving (6,-2). In the last case -3 *
    // 1/2 = -1.5 becomes -2, which maps back to -4 and not -3.
    const Case cases[] = {
        {"text", MM_TEXT, 96, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {10, 20}, {10, 20}},
        {"text, window origin", MM_TEXT, 96, {5, 5}, {0, 0}, {0, 0}, {0, 0}, {10, 20}, {5, 15}},
        {"text, viewport origin", MM_TEXT, 96, {0, 0}, {100, 50}, {0, 0}, {0, 0}, {10, 20}, {110, 70}},
        {"0.1 mm at 254 dpi, y up", MM_LOMETRIC, 254, {0, 0}, {0, 500}, {0, 0}, {0, 0}, {100, 200}, {100, 300}},
        {"0.1 mm at 96 dpi", MM_LOMETRIC, 96, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {254, 254}, {96, -96}},
        {"0.01 mm at 96 dpi", MM_HIMETRIC, 96, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {2540, -1270}, {96, 48}},
        {"anisotropic", MM_ANISOTROPIC, 96, {0, 0}, {0, 0}, {10, 10}, {20, -40}, {3, 1}, {6, -4}},
        {"isotropic shrinks the larger scale", MM_ISOTROPIC, 96, {0, 0}, {0, 0}, {10, 10}, {20, -40}, {3, 1}, {6, -2}},
        {"rounds halves away from zero", MM_ANISOTROPIC, 96, {0, 0}, {0, 0}, {2, 2}, {1, 1}, {-3, 3}, {-2, 2}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CRecordingSurface surface(SurfaceInfo{1000, 1000, c.dpi, c.dpi, DT_RASDISPLAY});
        CDC dc;
        ASSERT_TRUE(dc.CreateSurfaceDC(&surface));
        // The mode comes before the extents because GDI ignores extents set under a fixed mode,
        // and for MM_ISOTROPIC it expects the window extent before the viewport extent.
        dc.SetMapMode(c.mapMode);
        if (c.windowExt.cx) {
            dc.SetWindowExt(c.windowExt);
            dc.SetViewportExt(c.viewportExt);
        }
        dc.SetWindowOrg(c.windowOrg);
        dc.SetViewportOrg(c.viewportOrg);
        CPoint point(c.logical);
        dc.LPtoDP(&point);
        EXPECT_EQ(point, CPoint(c.device));
        dc.MoveTo(0, 0);
        dc.LineTo(c.logical);
        ASSERT_EQ(surface.Primitives().size(), 1u);
        // Element 1 is the end of the line; the drawing path must agree with the explicit LPtoDP
        // above.
        EXPECT_EQ(CPoint(surface.Primitives()[0].points[1]), CPoint(c.device));
        // The point still holds device units from LPtoDP, so this converts the result back.
        dc.DPtoLP(&point);
        if (c.roundTrip) {
            EXPECT_EQ(point, CPoint(c.logical)) << "back to logical units";
        }
    }
}

TEST(SurfaceRecordingTest, WidePensAndFontsScaleWithTheMapping)
{
    // At 254 dpi a pixel is 0.1 mm, which makes the expected sizes whole numbers: 50 / 10 = 5 for
    // the pen, -200 / 10 = -20 and 100 / 10 = 10 for the font.
    CRecordingSurface surface(SurfaceInfo{1000, 1000, 254, 254, DT_RASPRINTER});
    CDC dc;
    ASSERT_TRUE(dc.CreateSurfaceDC(&surface, TRUE));
    EXPECT_TRUE(dc.IsPrinting());
    dc.SetMapMode(MM_HIMETRIC); // 10 logical units per pixel
    LOGBRUSH brush{BS_SOLID, RGB(0, 0, 0), 0};
    CPen geometric(PS_GEOMETRIC | PS_ENDCAP_FLAT | PS_JOIN_MITER, 50, &brush);
    CPen cosmetic(PS_SOLID, 1, RGB(0, 0, 0));
    CFont font;
    font.CreateFont(-200, 100, 0, 0, FW_NORMAL, 0, 0, 0, SHIFTJIS_CHARSET, 0, 0, 0, 0, "Mincho");
    dc.SelectObject(&geometric);
    dc.SelectObject(&font);
    // Without a MoveTo, the line starts at the current position, and the next one goes on from its
    // end.
    dc.LineTo(100, 0);
    dc.SelectObject(&cosmetic);
    dc.LineTo(200, 0);
    dc.TextOut(0, 0, "x", 1);
    const auto& recorded = surface.Primitives();
    ASSERT_EQ(recorded.size(), 3u);
    EXPECT_EQ(recorded[0].state.pen.width, 5);
    EXPECT_EQ(recorded[1].state.pen.width, 1) << "a one-pixel pen stays one pixel";
    EXPECT_EQ(recorded[2].state.font.lfHeight, -20);
    EXPECT_EQ(recorded[2].state.font.lfWidth, 10);
    // Two characters of 10 pixels by 20 pixels high make 20 by 20 pixels, or 200 by 200 logical
    // units.
    EXPECT_EQ(dc.GetTextExtent("ab", 2), CSize(200, 200)) << "extents come back in logical units";
}

TEST(SurfaceRecordingTest, FontsOfLeftHandedAnglesTurnTheOtherWayWhereTheMappingMirrors)
{
    // A font made with CLIP_LH_ANGLES turns by the handedness of the logical coordinates: under a
    // mapping that turns one axis the device gets the opposite angle, so that the characters of a
    // turned text follow its baseline instead of lying mirrored across it.
    struct Case {
        const char* what;
        int mapMode;
        SIZE windowExt, viewportExt;
        BYTE clipPrecision;
        // Tenths of a degree: the angle the font is created with, and the one expected in the
        // recorded font.
        int escapement, deviceEscapement;
    };
    // One mirrored axis negates the angle, two cancel out. 4500 becomes -4500, which is -900 after
    // whole turns of 3600 are dropped. INT_MIN has no positive counterpart in an int, so the
    // remainder must be taken before negating: INT_MIN % 3600 is -848, hence 848.
    const Case cases[] = {
        {"y up, left-handed angles", MM_LOMETRIC, {0, 0}, {0, 0}, CLIP_LH_ANGLES | CLIP_TT_ALWAYS, -900, 900},
        {"y up, angles of the device", MM_LOMETRIC, {0, 0}, {0, 0}, 0, -900, -900},
        {"x turned", MM_ANISOTROPIC, {10, 10}, {-20, 20}, CLIP_LH_ANGLES, 450, -450},
        {"both axes turned keep the hand", MM_ANISOTROPIC, {10, 10}, {-20, -20}, CLIP_LH_ANGLES, 450, 450},
        {"y down, scaled", MM_ANISOTROPIC, {10, 10}, {20, 20}, CLIP_LH_ANGLES, 450, 450},
        {"beyond a turn", MM_LOMETRIC, {0, 0}, {0, 0}, CLIP_LH_ANGLES, 4500, -900},
        {"the least angle", MM_LOMETRIC, {0, 0}, {0, 0}, CLIP_LH_ANGLES, INT_MIN, -(INT_MIN % 3600)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CRecordingSurface surface(SurfaceInfo{1000, 1000, 254, 254, DT_RASPRINTER});
        CDC dc;
        ASSERT_TRUE(dc.CreateSurfaceDC(&surface, TRUE));
        dc.SetMapMode(c.mapMode);
        if (c.windowExt.cx) {
            dc.SetWindowExt(c.windowExt);
            dc.SetViewportExt(c.viewportExt);
        }
        CFont font;
        font.CreateFont(-100, 0, c.escapement, c.escapement, FW_NORMAL, 0, 0, 0, SHIFTJIS_CHARSET, 0,
                        c.clipPrecision, 0, 0, "Gothic");
        // The font lives for one pass of the loop and is destroyed before the context, so the
        // previous one is kept and selected again at the end.
        CFont* previous = dc.SelectObject(&font);
        dc.TextOut(0, 0, "x", 1);
        ASSERT_EQ(surface.Primitives().size(), 1u);
        EXPECT_EQ(surface.Primitives()[0].state.font.lfEscapement, c.deviceEscapement);
        EXPECT_EQ(surface.Primitives()[0].state.font.lfOrientation, c.deviceEscapement);
        // Read from the font object and not from the recording, to show that the turned angle
        // exists only on the device side.
        LOGFONT logical{};
        font.GetLogFont(&logical);
        EXPECT_EQ(logical.lfEscapement, c.escapement) << "the font itself keeps its angle";
        dc.SelectObject(previous);
    }
}

} // namespace
