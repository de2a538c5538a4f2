// The input method's open state per window: closed through the context of one window, the others stay
// open; calls on a window that is gone are refused.
#include "platform/window/InputMethod.h"

#include "platform/window/Window.h"

#include <gtest/gtest.h>

TEST(InputMethod, OpenStatePerWindow)
{
    CWnd first, second;
    ASSERT_TRUE(first.CreateEx(0, "STATIC", "a", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    ASSERT_TRUE(second.CreateEx(0, "STATIC", "b", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    HIMC context = ImmGetContext(first.m_hWnd);
    ASSERT_NE(context, nullptr);
    EXPECT_TRUE(ImmGetOpenStatus(context));
    EXPECT_TRUE(ImmSetOpenStatus(context, FALSE));
    EXPECT_TRUE(ImmReleaseContext(first.m_hWnd, context));
    EXPECT_FALSE(ImmReleaseContext(second.m_hWnd, context));
    EXPECT_FALSE(InputMethodOpenOf(first.m_hWnd));
    EXPECT_EQ(InputMethodSetCountOf(first.m_hWnd), 1);
    EXPECT_TRUE(InputMethodOpenOf(second.m_hWnd));
    EXPECT_EQ(InputMethodSetCountOf(second.m_hWnd), 0);
    const HWND gone = second.m_hWnd;
    second.DestroyWindow();
    EXPECT_EQ(ImmGetContext(gone), nullptr);
    EXPECT_FALSE(ImmSetOpenStatus(reinterpret_cast<HIMC>(gone), FALSE));
    first.DestroyWindow();
}
