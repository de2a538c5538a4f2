// Buttons under the mouse: a press pushes the button and holds the mouse, the release over it clicks it,
// a release elsewhere only lets go; and the child window found at a point of its parent.
#include "platform/controls/Button.h"
#include "platform/window/Window.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr int kButton = 100;
constexpr int kHiddenButton = 101;

class Parent : public CWnd {
public:
    std::vector<int> clicks;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        if (HIWORD(wParam) == BN_CLICKED)
            clicks.push_back(LOWORD(wParam));
        return CWnd::OnCommand(wParam, lParam);
    }
};

class ButtonMouseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_parent.CreateEx(0, "Parent", "parent", WS_POPUP | WS_VISIBLE, 100, 50, 300, 200, nullptr, nullptr));
        ASSERT_TRUE(m_button.Create("OK", WS_VISIBLE | BS_PUSHBUTTON, CRect(10, 10, 90, 40), &m_parent, kButton));
        ASSERT_TRUE(m_hidden.Create("hidden", BS_PUSHBUTTON, CRect(100, 10, 180, 40), &m_parent, kHiddenButton));
    }
    void TearDown() override
    {
        ::ReleaseCapture();
        m_parent.DestroyWindow();
    }

    static LPARAM At(int x, int y) { return MAKELPARAM((WORD)(short)x, (WORD)(short)y); }

    Parent m_parent;
    CButton m_button;
    CButton m_hidden;
};

TEST_F(ButtonMouseTest, ReleaseOverThePressedButtonClicksIt)
{
    m_button.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(5, 5));
    EXPECT_EQ(::GetCapture(), m_button.m_hWnd);
    EXPECT_TRUE(m_button.GetState() & BST_PUSHED);
    EXPECT_TRUE(m_parent.clicks.empty()) << "the press alone does not click";

    m_button.SendMessage(WM_LBUTTONUP, 0, At(20, 10));
    EXPECT_EQ(::GetCapture(), nullptr);
    EXPECT_FALSE(m_button.GetState() & BST_PUSHED);
    EXPECT_EQ(m_parent.clicks, std::vector<int>{kButton});

    // Released outside the button: no click, the mouse is free again.
    m_button.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(5, 5));
    m_button.SendMessage(WM_LBUTTONUP, 0, At(-3, 10));
    EXPECT_EQ(::GetCapture(), nullptr);
    EXPECT_EQ(m_parent.clicks.size(), 1u);

    // A release that was never pressed, and a disabled button, do nothing.
    m_button.SendMessage(WM_LBUTTONUP, 0, At(20, 10));
    m_button.EnableWindow(FALSE);
    m_button.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(5, 5));
    EXPECT_EQ(::GetCapture(), nullptr);
    m_button.SendMessage(WM_LBUTTONUP, 0, At(20, 10));
    EXPECT_EQ(m_parent.clicks.size(), 1u);
}

TEST_F(ButtonMouseTest, ChildWindowAtAPointOfTheParent)
{
    struct Case {
        POINT point;
        UINT flags;
        HWND expected;
    };
    const Case cases[] = {
        {{20, 20}, CWP_ALL, m_button.m_hWnd},
        {{120, 20}, CWP_ALL, m_hidden.m_hWnd},               // hidden children count unless skipped
        {{120, 20}, CWP_SKIPINVISIBLE, m_parent.m_hWnd},
        {{250, 150}, CWP_ALL, m_parent.m_hWnd},              // in the parent, in no child
        {{-1, 20}, CWP_ALL, nullptr},                        // outside the parent
        {{300, 20}, CWP_ALL, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.point.x << "," << c.point.y << " flags " << c.flags);
        EXPECT_EQ(::ChildWindowFromPointEx(m_parent.m_hWnd, c.point, c.flags), c.expected);
        CWnd* found = m_parent.ChildWindowFromPoint(c.point, c.flags);
        EXPECT_EQ(found ? found->m_hWnd : nullptr, c.expected);
    }
    m_button.EnableWindow(FALSE);
    EXPECT_EQ(::ChildWindowFromPoint(m_parent.m_hWnd, POINT{20, 20}), m_button.m_hWnd);
    EXPECT_EQ(::ChildWindowFromPointEx(m_parent.m_hWnd, POINT{20, 20}, CWP_SKIPDISABLED), m_parent.m_hWnd);
}

} // namespace
