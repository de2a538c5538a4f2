// Leave tracking: a window that asked gets one WM_MOUSELEAVE when the mouse goes to a window outside
// it, none while the mouse stays on it or its children, none after it withdrew or was destroyed; the
// request's checks and its query.
#include "platform/window/MouseTracking.h"

#include "platform/window/Window.h"

#include <gtest/gtest.h>

namespace {

// Counts the WM_MOUSELEAVE messages that reach a window, passing every message on to the base
// class. The fixture sets up three such windows: a tracked top-level one, a child inside it and
// another top-level one beside it. A test files a request with TrackMouseEvent, reports where the
// mouse is through MouseNowOver and then reads the counters. The order matters, since a leave is
// sent only for a request that still stands when the mouse goes outside.
class LeaveProbe : public CWnd {
public:
    int leaves = 0;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_MOUSELEAVE)
            ++leaves;
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

TRACKMOUSEEVENT Request(HWND hWnd, DWORD flags)
{
    // The size is filled in correctly because TrackMouseEvent checks it; the test of a wrong size
    // overwrites it.
    return TRACKMOUSEEVENT{sizeof(TRACKMOUSEEVENT), flags, hWnd, HOVER_DEFAULT};
}

class MouseTrackingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tracked.CreateEx(0, "Probe", "tracked", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 100, nullptr, nullptr));
        ASSERT_TRUE(child.CreateEx(0, "Probe", "child", WS_CHILD | WS_VISIBLE, 0, 0, 50, 50, tracked.m_hWnd, nullptr));
        ASSERT_TRUE(other.CreateEx(0, "Probe", "other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 300, 0, 200, 100, nullptr, nullptr));
    }
    void TearDown() override
    {
        // The mouse position is shared state, so it is reset to no window before the windows go.
        MouseNowOver(nullptr);
        // The child is not listed because it is destroyed with its parent. The null check covers
        // the test that has already destroyed the tracked window.
        for (CWnd* wnd : {&other, &tracked})
            if (wnd->m_hWnd != nullptr)
                wnd->DestroyWindow();
    }

    LeaveProbe tracked;
    LeaveProbe child;
    LeaveProbe other;
};

TEST_F(MouseTrackingTest, OneLeaveWhenTheMouseGoesElsewhere)
{
    TRACKMOUSEEVENT request = Request(tracked.m_hWnd, TME_LEAVE);
    ASSERT_TRUE(TrackMouseEvent(&request));
    EXPECT_TRUE(IsTrackingMouseLeave(tracked.m_hWnd));
    MouseNowOver(tracked.m_hWnd);
    MouseNowOver(child.m_hWnd);
    EXPECT_EQ(tracked.leaves, 0) << "the mouse is still on it or its child";
    MouseNowOver(other.m_hWnd);
    EXPECT_EQ(tracked.leaves, 1);
    // The leave for the other window used up the request, so a further move sends nothing until a
    // new request is made.
    MouseNowOver(nullptr);
    EXPECT_EQ(tracked.leaves, 1) << "one leave per request";
    EXPECT_FALSE(IsTrackingMouseLeave(tracked.m_hWnd));
    EXPECT_EQ(other.leaves + child.leaves, 0);
}

TEST_F(MouseTrackingTest, AWithdrawnOrDestroyedWindowHearsNothing)
{
    TRACKMOUSEEVENT request = Request(tracked.m_hWnd, TME_LEAVE);
    ASSERT_TRUE(TrackMouseEvent(&request));
    // A withdrawal names the same window and the same kind of tracking, with TME_CANCEL added.
    TRACKMOUSEEVENT cancel = Request(tracked.m_hWnd, TME_LEAVE | TME_CANCEL);
    ASSERT_TRUE(TrackMouseEvent(&cancel));
    MouseNowOver(other.m_hWnd);
    EXPECT_EQ(tracked.leaves, 0);

    TRACKMOUSEEVENT childRequest = Request(child.m_hWnd, TME_LEAVE);
    ASSERT_TRUE(TrackMouseEvent(&childRequest));
    // Destroying the parent destroys the child window and ends its request. The child's C++ object
    // lives on in the fixture, so its counter can still be read.
    tracked.DestroyWindow();
    MouseNowOver(other.m_hWnd);
    EXPECT_EQ(child.leaves, 0);
    EXPECT_FALSE(IsTrackingMouseLeave(child.m_hWnd));
}

TEST_F(MouseTrackingTest, RequestsAreCheckedAndCanBeQueried)
{
    TRACKMOUSEEVENT wrongSize = Request(tracked.m_hWnd, TME_LEAVE);
    wrongSize.cbSize = 3;
    EXPECT_FALSE(TrackMouseEvent(&wrongSize));
    EXPECT_FALSE(TrackMouseEvent(nullptr));
    TRACKMOUSEEVENT noWindow = Request(nullptr, TME_LEAVE);
    EXPECT_FALSE(TrackMouseEvent(&noWindow));

    TRACKMOUSEEVENT request = Request(tracked.m_hWnd, TME_LEAVE);
    ASSERT_TRUE(TrackMouseEvent(&request));
    TRACKMOUSEEVENT query = Request(tracked.m_hWnd, TME_QUERY);
    ASSERT_TRUE(TrackMouseEvent(&query));
    // The query writes its answer into the structure passed in: the flags went in as TME_QUERY and
    // come back as the tracking in force.
    EXPECT_EQ(query.dwFlags, TME_LEAVE);
    EXPECT_EQ(query.hwndTrack, tracked.m_hWnd);
}

} // namespace
