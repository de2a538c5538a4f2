// Tests of the raster image's drawing: the blend into the corners' device rectangle in each draw mode,
// the rubber band's outline, the hatched highlight, the partial preview of a flagged corner, and the
// pixels that land on a raster surface.
#include "core/draw/DrawModes.h"
#include "core/entities/ImageObject.h"
#include "core/entities/Vect.h"
#include "core/hostlink/HostProtocol.h"
#include "platform/gdi/RasterSurface.h"
#include "tests/support/DrawFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// The path is returned by value, so a call such as Fixture(...).c_str() gives a pointer that lives
// only to the end of the full expression. Keep the string in a local when the path is needed
// later.
std::string Fixture(const char* name) { return std::string(ZELVA_FIXTURES) + "/images/" + name; }

class ImageObjectDrawTest : public DrawFixture {
protected:
    // The 3 x 2 picture between the given corners.
    static std::unique_ptr<CImageObject> Make(CDPoint leftBottom, CDPoint rightTop, bool picture = true)
    {
        auto image = std::make_unique<CImageObject>();
        image->SetLeftBottom(leftBottom);
        image->SetRightTop(rightTop);
        if (picture) {
            // A fatal ASSERT returns from the function with no value, so it cannot be used in a
            // helper that returns a pointer. A failed load is therefore recorded here and the test
            // runs on.
            EXPECT_EQ(image->LoadImageA(Fixture("rgb_3x2.png").c_str()), 1);
        }
        return image;
    }
    // The device rectangle of two paper corners, put in order.
    RECT DeviceBox(CDPoint a, CDPoint b) const { return NormalizedRect(RECT{Dev(a).x, Dev(b).y, Dev(b).x, Dev(a).y}); }
};

} // namespace

TEST_F(ImageObjectDrawTest, EachModeDrawsWhatItShould)
{
    SelectCallersPenAndBrush();
    // blends and rectangles are exact counts. opacity is compared only when a blend is expected
    // and brushStyle only when a rectangle is, so the zeros in the other rows have no meaning.
    struct Case {
        int mode;
        size_t blends;
        int opacity;
        size_t rectangles;
        UINT brushStyle;
    };
    const Case cases[] = {
        {kDrawNormal, 1, 255, 0, 0},
        {kDrawRubber, 0, 0, 1, BS_NULL},
        {kDrawHilight, 1, 128, 1, BS_HATCHED},
    };
    CDPoint none(0, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        // The surface adds up what is drawn, so it is emptied to count one mode at a time. The
        // window's queries are not emptied, which lets the check after the loop search those of
        // the three modes together.
        m_surface.Clear();
        auto image = Make(CDPoint(10, 5), CDPoint(30, 20));
        image->Draw(&m_dc, &m_window, c.mode, &none, 1);
        // Paper x maps to 400 + 2x and paper y to 300 - 2y, so (10, 5) and (30, 20) become the
        // device rectangle (420, 260)-(460, 290).
        const RECT box = DeviceBox(CDPoint(10, 5), CDPoint(30, 20));
        const auto blends = OfKind(PrimitiveKind::AlphaBlend);
        const auto rectangles = OfKind(PrimitiveKind::Rectangle);
        // The counts are fatal checks because the code below indexes blends[0] and rectangles[0].
        ASSERT_EQ(blends.size(), c.blends);
        ASSERT_EQ(rectangles.size(), c.rectangles);
        // The total catches primitives of other kinds, which the two counts above would miss.
        EXPECT_EQ(m_surface.Primitives().size(), c.blends + c.rectangles);
        if (c.blends) {
            EXPECT_EQ(CRect(blends[0]->rect), CRect(box));
            EXPECT_EQ(CRect(blends[0]->sourceRect), CRect(0, 0, 3, 2));
            EXPECT_EQ(blends[0]->blend.SourceConstantAlpha, c.opacity);
            // An alpha format of 0 means GDI ignores per-pixel alpha and the constant opacity
            // alone decides the mix.
            EXPECT_EQ(blends[0]->blend.AlphaFormat, 0);
            // Pixels are recorded row by row, three to a row, so index 0 is the first pixel of the
            // upper row and index 3 the first of the lower one.
            ASSERT_EQ(blends[0]->sourcePixels.size(), 6u);
            EXPECT_EQ(ColorFromPixel(blends[0]->sourcePixels[0]), RGB(255, 0, 0));
            EXPECT_EQ(ColorFromPixel(blends[0]->sourcePixels[3]), RGB(10, 20, 30));
        }
        if (c.rectangles) {
            const RecordedPrimitive& r = *rectangles[0];
            EXPECT_EQ(CRect(r.rect), CRect(box));
            EXPECT_EQ(r.state.pen.color, PreviewPenColour(c.mode, 0));
            EXPECT_EQ(r.state.brush.style, c.brushStyle);
            if (c.mode == kDrawHilight) {
                EXPECT_EQ(r.state.brush.hatch, HS_BDIAGONAL);
                EXPECT_EQ(r.state.brush.color, PreviewPenColour(kDrawHilight, 0));
                // With a transparent background mode the gaps between the hatch lines are not
                // painted, so the blended picture shows through them.
                EXPECT_EQ(r.state.bkMode, TRANSPARENT);
            }
        }
        EXPECT_EQ(m_dc.GetCurrentBrush(), &m_callerBrush) << "the caller's brush is selected again";
    }
    // The highlight asks the window for the pen of mode 2 and line type 0 for its hatch.
    bool asked = false;
    for (const PreviewWnd::Query& q : m_window.queries)
        asked = asked || (q.message == WM_CAD_GET_PEN && q.wParam == 2 && q.lParam == 0);
    EXPECT_TRUE(asked);
}

TEST_F(ImageObjectDrawTest, NothingWithoutViewTransformAndNoBlendWithoutPicture)
{
    auto image = Make(CDPoint(10, 5), CDPoint(30, 20));
    m_window.viewInfo = nullptr;
    image->Draw(&m_dc, &m_window, kDrawNormal, nullptr, 1);
    image->Draw(&m_dc, &m_window, kDrawRubber, nullptr, 1);
    EXPECT_TRUE(m_surface.Primitives().empty());

    // The transform is back, so from here the missing picture is the only reason for a missing
    // blend.
    m_window.viewInfo = &m_view;
    auto empty = Make(CDPoint(10, 5), CDPoint(30, 20), false);
    empty->Draw(&m_dc, &m_window, kDrawNormal, nullptr, 1);
    EXPECT_TRUE(m_surface.Primitives().empty());
    // The hatched frame depends on the corners and not on the picture, so an empty image can still
    // be seen when it is highlighted.
    empty->Draw(&m_dc, &m_window, kDrawHilight, nullptr, 1);
    EXPECT_EQ(m_surface.Count(PrimitiveKind::Rectangle), 1u);
    EXPECT_EQ(m_surface.Count(PrimitiveKind::AlphaBlend), 0u);
}

TEST_F(ImageObjectDrawTest, PartialPreviewMovesOnlyTheFlaggedCorner)
{
    auto image = Make(CDPoint(0, 0), CDPoint(30, 20));
    CDPoint offset(5, 4);
    image->Draw(&m_dc, &m_window, kDrawRubber, &offset, 0);
    EXPECT_TRUE(m_surface.Primitives().empty()) << "no flagged point: nothing drawn";

    // The region holds just the corner (30, 20). The test is also a step of the setup: it leaves
    // that corner flagged on the edge, and the next Draw reads the flag.
    CVect region(25, 15, 35, 25);
    ASSERT_EQ(image->IsStrokeRgnRect(&region, 0), 1);
    image->Draw(&m_dc, &m_window, kDrawRubber, &offset, 0);
    auto rectangles = OfKind(PrimitiveKind::Rectangle);
    ASSERT_EQ(rectangles.size(), 1u);
    // Draw adds the offset: (30, 20) becomes (35, 24) while (0, 0) stays, which gives the device
    // rectangle (400, 252)-(470, 300).
    EXPECT_EQ(CRect(rectangles[0]->rect), CRect(DeviceBox(CDPoint(0, 0), CDPoint(35, 24))));

    // With all non-zero the whole rectangle follows the offset.
    m_surface.Clear();
    image->Draw(&m_dc, &m_window, kDrawRubber, &offset, 1);
    rectangles = OfKind(PrimitiveKind::Rectangle);
    ASSERT_EQ(rectangles.size(), 1u);
    EXPECT_EQ(CRect(rectangles[0]->rect), CRect(DeviceBox(CDPoint(5, 4), CDPoint(35, 24))));
}

TEST_F(ImageObjectDrawTest, SwappedCornersStillShowThePictureUpright)
{
    // The first corner above the second: the device rectangle's height is negative as the corners give
    // it; the picture is blended into the same rectangle put in order rather than left out.
    auto image = Make(CDPoint(10, 20), CDPoint(30, 5));
    image->Draw(&m_dc, &m_window, kDrawNormal, nullptr, 1);
    const auto blends = OfKind(PrimitiveKind::AlphaBlend);
    ASSERT_EQ(blends.size(), 1u);
    // Dev(10, 20) is (420, 260) and Dev(30, 5) is (460, 290). These corners are already upper left
    // and lower right in device terms, so the expected rectangle needs no sorting.
    EXPECT_EQ(CRect(blends[0]->rect), CRect(Dev(10, 20).x, Dev(10, 20).y, Dev(30, 5).x, Dev(30, 5).y));
    EXPECT_EQ(CRect(blends[0]->sourceRect), CRect(0, 0, 3, 2));
}

TEST_F(ImageObjectDrawTest, PixelsLandInsideTheRectangleAndTheRubberBandIsAnOutline)
{
    // This test reads real pixels instead of recorded primitives. The surface is declared before
    // the device context, so the context that draws on it is destroyed first.
    CRasterSurface raster(800, 600, RGB(255, 255, 255));
    CDC dc;
    ASSERT_TRUE(dc.CreateSurfaceDC(&raster));
    // Paper (0, 0)-(15, 10) is device (400, 280)-(430, 300): each picture pixel a 10 x 10 block.
    auto image = Make(CDPoint(0, 0), CDPoint(15, 10));
    image->Draw(&dc, &m_window, kDrawNormal, nullptr, 1);
    // The samples sit in the middle of the blocks, away from their borders: (405 - 400) / 10 gives
    // column 0 and (285 - 280) / 10 row 0, and x = 415 falls in column 1.
    EXPECT_EQ(ColorFromPixel(raster.Pixel(405, 285)), RGB(255, 0, 0));
    EXPECT_EQ(ColorFromPixel(raster.Pixel(415, 285)), RGB(0, 255, 0));
    EXPECT_EQ(ColorFromPixel(raster.Pixel(425, 285)), RGB(0, 0, 255));
    EXPECT_EQ(ColorFromPixel(raster.Pixel(405, 295)), RGB(10, 20, 30));
    EXPECT_EQ(ColorFromPixel(raster.Pixel(429, 299)), RGB(255, 255, 255));
    EXPECT_EQ(ColorFromPixel(raster.Pixel(399, 285)), RGB(255, 255, 255)) << "left of the rectangle";
    EXPECT_EQ(ColorFromPixel(raster.Pixel(405, 300)), RGB(255, 255, 255)) << "below it";

    // Without this the picture of the normal drawing would still fill the inside, and the last
    // check could not show that the band leaves it alone.
    raster.Clear(RGB(255, 255, 255));
    image->Draw(&dc, &m_window, kDrawRubber, nullptr, 1);
    EXPECT_EQ(ColorFromPixel(raster.Pixel(400, 290)), PreviewPenColour(kDrawRubber, 0)) << "left edge";
    EXPECT_EQ(ColorFromPixel(raster.Pixel(415, 280)), PreviewPenColour(kDrawRubber, 0)) << "top edge";
    EXPECT_EQ(ColorFromPixel(raster.Pixel(415, 290)), RGB(255, 255, 255)) << "inside stays as it was";
}
