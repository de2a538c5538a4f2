// Window placement: the show state and the normal position read back, and a placement given to another
// window that moves it there (a dialog opened where the last one closed); palette-relative colours.
#include "platform/window/Window.h"

#include <gtest/gtest.h>

namespace {

TEST(WindowPlacementTest, APlacementMovesAnotherWindowToItsNormalPosition)
{
    CWnd first, second;
    ASSERT_TRUE(first.CreateEx(0, "Placed", "first", WS_POPUP | WS_VISIBLE, 30, 40, 200, 100, nullptr, nullptr));
    ASSERT_TRUE(second.CreateEx(0, "Placed", "second", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr));
    WINDOWPLACEMENT placement{};
    placement.length = sizeof placement;
    ASSERT_TRUE(first.GetWindowPlacement(&placement));
    EXPECT_EQ(placement.showCmd, (UINT)SW_SHOWNORMAL);
    EXPECT_EQ(CRect(placement.rcNormalPosition), CRect(30, 40, 230, 140));
    ASSERT_TRUE(second.SetWindowPlacement(&placement));
    CRect rect;
    second.GetWindowRect(&rect);
    EXPECT_EQ(rect, CRect(30, 40, 230, 140));
    EXPECT_TRUE(second.IsWindowVisible());
    // A window without a handle has no placement.
    CWnd none;
    EXPECT_FALSE(none.GetWindowPlacement(&placement));
}

TEST(WindowPlacementTest, PaletteRelativeColoursKeepTheirComponents)
{
    constexpr COLORREF grey = PALETTERGB(223, 85, 1);
    EXPECT_EQ(grey, 0x02000000u | RGB(223, 85, 1));
    EXPECT_EQ(GetRValue(grey), 223);
    EXPECT_EQ(GetGValue(grey), 85);
    EXPECT_EQ(GetBValue(grey), 1);
}

} // namespace
