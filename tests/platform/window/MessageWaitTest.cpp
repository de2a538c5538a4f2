// Waiting for the thread's next message with a limit: it comes back at once for a message already
// waiting (left in the queue), when another thread posts one, or when a timer falls due; otherwise when
// the limit has passed.
#include "platform/window/MessageWait.h"

#include "platform/base/Time.h"
#include "platform/window/Window.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

class MessageWaitTest : public ::testing::Test {
protected:
    void SetUp() override { AfxResetMessageQueue(); }
    void TearDown() override
    {
        AfxResetMessageQueue();
        SetClock(nullptr);
    }
};

TEST_F(MessageWaitTest, ComesBackForWhatWaitsAndWhatArrives)
{
    // Something waits already: back at once, the message still there.
    PostMessage(nullptr, WM_USER + 1, 7, 0);
    EXPECT_EQ(MsgWaitForMultipleObjects(0, nullptr, FALSE, INFINITE, QS_ALLINPUT), WAIT_OBJECT_0);
    MSG msg;
    ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, (UINT)(WM_USER + 1));

    // Another thread posts while the wait stands: no limit is needed to come back.
    CWnd target;
    ASSERT_TRUE(target.CreateEx(0, "Probe", "", WS_OVERLAPPEDWINDOW, 0, 0, 10, 10, nullptr, nullptr));
    std::thread poster([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        PostMessage(target.m_hWnd, WM_USER + 2, 0, 0);
    });
    EXPECT_EQ(MsgWaitForMultipleObjects(0, nullptr, FALSE, INFINITE, QS_ALLINPUT), WAIT_OBJECT_0);
    poster.join();
    ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, (UINT)(WM_USER + 2));

    // A quit request counts as a message.
    PostQuitMessage(3);
    EXPECT_EQ(MsgWaitForMultipleObjects(0, nullptr, FALSE, INFINITE, QS_ALLINPUT), WAIT_OBJECT_0);
    ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, (UINT)WM_QUIT);
    target.DestroyWindow();
}

TEST_F(MessageWaitTest, TimersFallDueByTheLayersClockAndTheLimitEndsAnEmptyWait)
{
    ManualClock clock;
    SetClock(&clock);
    EXPECT_EQ(MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT), (DWORD)WAIT_TIMEOUT);
    const UINT_PTR timer = SetTimer(nullptr, 0, 100, nullptr);
    // The manual clock stands: the timer is not due, the wait ends at its limit without moving the clock.
    EXPECT_EQ(MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT), (DWORD)WAIT_TIMEOUT);
    EXPECT_EQ(clock.TickMilliseconds(), 0u);
    clock.Advance(100);
    EXPECT_EQ(MsgWaitForMultipleObjects(0, nullptr, FALSE, INFINITE, QS_ALLINPUT), WAIT_OBJECT_0);
    KillTimer(nullptr, timer);

    // Only the queue alone can be waited on.
    HANDLE handle = nullptr;
    EXPECT_EQ(MsgWaitForMultipleObjects(1, &handle, FALSE, 0, QS_ALLINPUT), WAIT_FAILED);
}

}  // namespace
