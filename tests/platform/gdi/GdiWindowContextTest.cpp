// Contexts of windows: they draw into the surface registered for their window (or the shared recording
// surface), cover the client area, and a paint context clips to the update area and validates it.
#include "platform/window/Application.h"
#include "platform/gdi/Gdi.h"
#include "platform/window/Window.h"

#include <gtest/gtest.h>

namespace {

// Checks where drawing through a window's contexts lands and how much of the client area it
// reaches. Each test gets its own 40 by 30 window, registers a local raster surface for the handle
// where it needs real pixels, draws through one or more kinds of context and reads the surface
// back. The shared recording surface outlives the tests, so it is cleared around each one.
// TearDown drops the registration before it destroys the window, while the handle still names it.
class GdiWindowContextTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_window.CreateEx(0, "View", "view", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 40, 30, nullptr, nullptr));
        GetSharedRecordingSurface().Clear();
    }
    void TearDown() override
    {
        SetWindowSurface(m_window.m_hWnd, nullptr);
        m_window.DestroyWindow();
        GetSharedRecordingSurface().Clear();
    }
    CWnd m_window;
};

TEST_F(GdiWindowContextTest, ClientContextsDrawIntoTheWindowsSurface)
{
    CRasterSurface surface(40, 30);
    SetWindowSurface(m_window.m_hWnd, &surface);
    EXPECT_EQ(GetWindowSurface(m_window.m_hWnd), &surface);
    {
        CClientDC dc(&m_window);
        EXPECT_EQ(dc.GetWindow(), &m_window);
        // Right and bottom are excluded, so the fill ends at pixel (4, 4), the one read below.
        dc.FillSolidRect(0, 0, 5, 5, RGB(255, 0, 0));
    }
    EXPECT_EQ(surface.GetPixel(POINT{4, 4}), RGB(255, 0, 0));

    CDC* dc = m_window.GetDC();
    ASSERT_NE(dc, nullptr);
    dc->SetPixel(10, 10, RGB(0, 0, 255));
    CRect box;
    EXPECT_EQ(dc->GetClipBox(&box), SIMPLEREGION);
    EXPECT_EQ(box, CRect(0, 0, 40, 30)) << "the client area";
    EXPECT_EQ(m_window.ReleaseDC(dc), 1);
    EXPECT_EQ(surface.GetPixel(POINT{10, 10}), RGB(0, 0, 255));
    // A context the window never handed out is refused with 0.
    CDC notTheWindows;
    EXPECT_EQ(m_window.ReleaseDC(&notTheWindows), 0);

    HDC handle = GetDC(m_window.m_hWnd);
    ASSERT_NE(handle, nullptr);
    CDC::FromHandle(handle)->SetPixel(11, 11, RGB(0, 255, 0));
    EXPECT_EQ(ReleaseDC(m_window.m_hWnd, handle), 1);
    EXPECT_EQ(surface.GetPixel(POINT{11, 11}), RGB(0, 255, 0));
    EXPECT_TRUE(GetSharedRecordingSurface().Primitives().empty());
}

TEST_F(GdiWindowContextTest, WindowsWithoutASurfaceDrawIntoTheSharedRecording)
{
    CClientDC dc(&m_window);
    dc.MoveTo(1, 2);
    dc.LineTo(3, 4);
    // MoveTo only sets the current position; the single primitive comes from LineTo.
    ASSERT_EQ(GetSharedRecordingSurface().Primitives().size(), 1u);
    EXPECT_EQ(DescribePrimitive(GetSharedRecordingSurface().Primitives()[0]), "Line (1,2)-(3,4) pen 0/1/#000000 rop 13");
}

TEST_F(GdiWindowContextTest, PaintContextsClipToTheUpdateAreaAndValidateIt)
{
    CRasterSurface surface(40, 30);
    SetWindowSurface(m_window.m_hWnd, &surface);
    // Invalid areas add up, so whatever creation left pending must go first, or rcPaint could be
    // larger than the rectangle invalidated here.
    m_window.ValidateRect(nullptr);
    CRect update(10, 10, 20, 20);
    m_window.InvalidateRect(&update, FALSE);
    {
        CPaintDC dc(&m_window);
        EXPECT_EQ(CRect(dc.m_ps.rcPaint), update);
        EXPECT_EQ(dc.m_ps.hdc, dc.GetSafeHdc());
        // The fill asks for the whole client area; only the clip keeps it off (5, 5), which stays
        // white.
        dc.FillSolidRect(0, 0, 40, 30, RGB(255, 0, 0));
    }
    EXPECT_EQ(surface.GetPixel(POINT{15, 15}), RGB(255, 0, 0));
    EXPECT_EQ(surface.GetPixel(POINT{5, 5}), RGB(255, 255, 255));
    CRect remaining;
    EXPECT_FALSE(m_window.GetUpdateRect(&remaining)) << "painting validates the window";

    // Outside a pending paint the whole client area is painted.
    PAINTSTRUCT paint{};
    CDC* dc = m_window.BeginPaint(&paint);
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(CRect(paint.rcPaint), CRect(0, 0, 40, 30));
    dc->FillSolidRect(0, 0, 40, 30, RGB(0, 0, 255));
    m_window.EndPaint(&paint);
    EXPECT_EQ(surface.GetPixel(POINT{5, 5}), RGB(0, 0, 255));
    EXPECT_EQ(CDC::FromHandle(paint.hdc), nullptr) << "EndPaint deletes the context";
}

} // namespace
