// The message queue and pump of the window layer: SendMessage results, posting order, re-entrant pumps,
// quit, paint and timer generation against a manual clock, translation and pre-translation.
#include "platform/window/Application.h"
#include "platform/base/Time.h"
#include "platform/window/Window.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// A window whose messages a test can watch and answer.
class ProbeWnd : public CWnd {
public:
    // What reached WindowProc, in order of arrival. An entry is added before the handler is asked,
    // so answered and unanswered messages both count, and a message delivered from inside a
    // handler stands after the one being handled.
    std::vector<MSG> received;
    // Returns true when it handled the message (result in *result).
    std::function<bool(UINT, WPARAM, LPARAM, LRESULT*)> handler;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        MSG msg{};
        msg.hwnd = m_hWnd;
        msg.message = message;
        msg.wParam = wParam;
        msg.lParam = lParam;
        received.push_back(msg);
        LRESULT result = 0;
        // An empty std::function throws when called, so it is tested first. When the handler
        // returns false, its result is dropped and CWnd answers.
        if (handler && handler(message, wParam, lParam, &result))
            return result;
        return CWnd::WindowProc(message, wParam, lParam);
    }

    int Count(UINT message) const
    {
        int count = 0;
        for (const MSG& msg : received)
            count += msg.message == message;
        return count;
    }

    // The default style is visible, which leaves a paint waiting after creation. Tests that need
    // an otherwise empty queue pass WS_OVERLAPPEDWINDOW alone.
    BOOL CreateTop(const char* title, DWORD style = WS_OVERLAPPEDWINDOW | WS_VISIBLE)
    {
        return CreateEx(0, "Probe", title, style, 0, 0, 200, 100, nullptr, nullptr);
    }
};

// The queue, the clock, the key state and the dialog handler are shared by the whole process, so
// they are put back around each test.
class MessageQueueTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        AfxResetMessageQueue();
        SetClock(&clock);
    }
    void TearDown() override
    {
        // The clock is a member of the fixture and the window layer was given its address, so it
        // has to be detached before the fixture is destroyed.
        SetClock(nullptr);
        ResetKeyState();
        SetDialogMessageHandler(nullptr);
        AfxResetMessageQueue();
    }

    // Takes every waiting message (paint excluded unless asked) and dispatches it.
    void Pump(UINT first = 0, UINT last = 0)
    {
        MSG msg;
        // A message leaves the queue before it is dispatched, so a handler that calls Pump again
        // cannot receive the same one twice. Zero for both first and last means no filter.
        while (PeekMessage(&msg, nullptr, first, last, PM_REMOVE))
            DispatchMessage(&msg);
    }

    ManualClock clock;
};

TEST_F(MessageQueueTest, SendMessageReturnsTheHandlersResultAndDefaultsAnswerTheRest)
{
    ProbeWnd wnd;
    ASSERT_TRUE(wnd.CreateTop("probe"));
    wnd.handler = [](UINT message, WPARAM wParam, LPARAM, LRESULT* result) {
        if (message != WM_USER + 1)
            return false;
        *result = (LRESULT)wParam * 2;
        return true;
    };
    // The handler doubles wParam: 21 gives 42 through the member, and 5 gives 10 through the free
    // function below.
    EXPECT_EQ(wnd.SendMessage(WM_USER + 1, 21), 42);
    EXPECT_EQ(SendMessage(wnd.m_hWnd, WM_USER + 1, 5), 10);
    EXPECT_EQ(wnd.SendMessage(WM_USER + 2), 0);                 // nobody answers: the default result
    EXPECT_EQ(SendMessage(nullptr, WM_USER + 1, 5), 0);          // no window: nothing is called
    wnd.SetWindowText("abc");
    // The handler refuses this message, so the length of "abc" comes from the default processing.
    EXPECT_EQ(wnd.SendMessage(WM_GETTEXTLENGTH), 3);
    // The send is synchronous: it is received before SendMessage returns, and never queued.
    EXPECT_EQ(wnd.Count(WM_USER + 1), 2);
    MSG msg;
    EXPECT_FALSE(PeekMessage(&msg, nullptr, WM_USER, WM_USER + 10, PM_REMOVE));
}

TEST_F(MessageQueueTest, AHandlerThatPumpsDeliversEveryPendingMessageOnceInOrder)
{
    ProbeWnd wnd;
    ASSERT_TRUE(wnd.CreateTop("pump"));
    std::vector<WPARAM> delivered;
    wnd.handler = [&](UINT message, WPARAM wParam, LPARAM, LRESULT*) {
        if (message != WM_APP)
            return false;
        delivered.push_back(wParam);
        if (wParam == 1) {
            // A long operation that keeps the application alive, as the progress dialog does.
            wnd.PostMessage(WM_APP, 4);
            // Message 1 is already off the queue and 4 was posted behind 2 and 3, so this inner
            // pump delivers 2, 3 and 4. The outer pump then finds nothing left.
            Pump(WM_APP, WM_APP);
        }
        return true;
    };
    wnd.PostMessage(WM_APP, 1);
    wnd.PostMessage(WM_APP, 2);
    wnd.PostMessage(WM_APP, 3);
    Pump(WM_APP, WM_APP);
    EXPECT_EQ(delivered, (std::vector<WPARAM>{1, 2, 3, 4}));
}

TEST_F(MessageQueueTest, NestedPumpsThroughAfxPumpMessageKeepTheOrder)
{
    ProbeWnd wnd;
    ASSERT_TRUE(wnd.CreateTop("nested", WS_OVERLAPPEDWINDOW));   // hidden: no paint in the way
    std::vector<WPARAM> delivered;
    wnd.handler = [&](UINT message, WPARAM wParam, LPARAM, LRESULT*) {
        if (message != WM_APP)
            return false;
        delivered.push_back(wParam);
        if (wParam == 10)
            AfxPumpMessage();   // takes exactly the next message: 20
        return true;
    };
    wnd.PostMessage(WM_APP, 10);
    wnd.PostMessage(WM_APP, 20);
    wnd.PostMessage(WM_APP, 30);
    // Two calls deliver three messages: the first dispatches 10, whose handler pumps 20 from
    // inside, and the second takes 30.
    ASSERT_TRUE(AfxPumpMessage());
    ASSERT_TRUE(AfxPumpMessage());
    EXPECT_EQ(delivered, (std::vector<WPARAM>{10, 20, 30}));
}

TEST_F(MessageQueueTest, PeekMessageHonoursWindowRangeAndRemoval)
{
    ProbeWnd first, second;
    ASSERT_TRUE(first.CreateTop("first", WS_OVERLAPPEDWINDOW));
    ASSERT_TRUE(second.CreateTop("second", WS_OVERLAPPEDWINDOW));
    first.PostMessage(WM_APP + 1, 1);
    second.PostMessage(WM_APP + 2, 2);
    PostMessage(nullptr, WM_APP + 3, 3);   // a thread message

    MSG msg;
    // The message for the first window is older, but the window filter passes over it.
    ASSERT_TRUE(PeekMessage(&msg, second.m_hWnd, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(msg.message, (UINT)WM_APP + 2);
    // Both ends of the range are included. The messages numbered 2 and 3 both fit, and the older
    // one is taken.
    ASSERT_TRUE(PeekMessage(&msg, nullptr, WM_APP + 2, WM_APP + 3, PM_REMOVE));
    EXPECT_EQ(msg.message, (UINT)WM_APP + 2);   // still there after the look without removal
    // A window of -1 selects only messages posted without a window, so the one still waiting for
    // the first window is not returned.
    ASSERT_TRUE(PeekMessage(&msg, (HWND)-1, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, (UINT)WM_APP + 3);
    EXPECT_EQ(msg.hwnd, nullptr);
    // The oldest message comes out last, which shows that the filtered calls left it in place.
    ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.hwnd, first.m_hWnd);
    EXPECT_FALSE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_FALSE(PostMessage((HWND)0x7777, WM_APP, 0, 0));   // no such window
}

TEST_F(MessageQueueTest, QuitComesAfterThePostedMessagesAndCarriesTheExitCode)
{
    ProbeWnd wnd;
    ASSERT_TRUE(wnd.CreateTop("quit", WS_OVERLAPPEDWINDOW));
    wnd.PostMessage(WM_APP, 1);
    PostQuitMessage(7);
    // Posted after the quit request, yet it is still delivered before WM_QUIT.
    wnd.PostMessage(WM_APP, 2);
    MSG msg;
    ASSERT_TRUE(GetMessage(&msg, nullptr, 0, 0));
    EXPECT_EQ(msg.wParam, 1u);
    ASSERT_TRUE(GetMessage(&msg, nullptr, 0, 0));
    EXPECT_EQ(msg.wParam, 2u);
    // GetMessage returns FALSE for WM_QUIT but fills in msg all the same, with the exit code in
    // wParam.
    EXPECT_FALSE(GetMessage(&msg, nullptr, 0, 0));
    EXPECT_EQ(msg.message, (UINT)WM_QUIT);
    EXPECT_EQ(msg.wParam, 7u);
    EXPECT_EQ(AfxGetQuitExitCode(), 7);
}

TEST_F(MessageQueueTest, PaintIsGeneratedWhenTheQueueIsOtherwiseEmpty)
{
    ProbeWnd wnd;
    ASSERT_TRUE(wnd.CreateTop("paint"));   // visible, so invalid
    // Returning true for WM_PAINT keeps it from the default processing, so nothing in the window's
    // own code marks the area as painted.
    wnd.handler = [](UINT message, WPARAM, LPARAM, LRESULT*) { return message == WM_PAINT; };   // paints nothing
    wnd.PostMessage(WM_APP);

    MSG msg;
    ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, (UINT)WM_APP);
    // Looking without removal does not use the paint up: the next call gives WM_PAINT again.
    ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(msg.message, (UINT)WM_PAINT);
    ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, (UINT)WM_PAINT);
    EXPECT_EQ(msg.hwnd, wnd.m_hWnd);
    DispatchMessage(&msg);
    // Valid afterwards although the handler did not paint: the pump does not hand it out again.
    EXPECT_FALSE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));

    wnd.InvalidateRect(CRect(10, 10, 20, 20));
    CRect update;
    EXPECT_TRUE(wnd.GetUpdateRect(&update));
    EXPECT_EQ(update, CRect(10, 10, 20, 20));
    wnd.UpdateWindow();   // paints at once
    // One paint came from DispatchMessage and one straight from UpdateWindow. The peeks add
    // nothing, because a message is counted only when it reaches WindowProc.
    EXPECT_EQ(wnd.Count(WM_PAINT), 2);
    EXPECT_FALSE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));

    wnd.ShowWindow(SW_HIDE);
    wnd.Invalidate();
    EXPECT_FALSE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));   // hidden windows are not painted
    // The area invalidated while the window was hidden is painted once it is shown.
    wnd.ShowWindow(SW_SHOW);
    ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, (UINT)WM_PAINT);
}

TEST_F(MessageQueueTest, TimersFireThroughTheQueueAgainstTheClock)
{
    ProbeWnd wnd;
    ASSERT_TRUE(wnd.CreateTop("timer", WS_OVERLAPPEDWINDOW));
    ASSERT_EQ(wnd.SetTimer(5, 100), 5u);
    MSG msg;
    EXPECT_FALSE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
    // The interval is 100, so the timer is not due at 99 and is due at exactly 100.
    clock.Advance(99);
    EXPECT_FALSE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
    clock.Advance(1);
    ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, (UINT)WM_TIMER);
    EXPECT_EQ(msg.wParam, 5u);
    EXPECT_EQ(msg.hwnd, wnd.m_hWnd);
    EXPECT_FALSE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));

    // Late by ten intervals: one message, not ten.
    clock.Advance(1000);
    ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_FALSE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));

    // Posted messages go first.
    clock.Advance(100);
    // The timer is already due when this message is posted, and the message still comes out first.
    wnd.PostMessage(WM_APP);
    ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, (UINT)WM_APP);
    ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, (UINT)WM_TIMER);

    EXPECT_TRUE(wnd.KillTimer(5));
    // The first call removed the timer, so the second finds none and returns FALSE.
    EXPECT_FALSE(wnd.KillTimer(5));
    clock.Advance(500);
    EXPECT_FALSE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
}

TEST_F(MessageQueueTest, GetMessageWaitsForTheNextTimerByMovingTheManualClock)
{
    ProbeWnd wnd;
    ASSERT_TRUE(wnd.CreateTop("wait", WS_OVERLAPPEDWINDOW));
    wnd.SetTimer(1, 250);
    ULONGLONG before = GetTickCount64();
    MSG msg;
    // The window is hidden and nothing was posted, so only the timer can end this wait. The manual
    // clock moves forward by exactly the 250 of the interval.
    ASSERT_TRUE(GetMessage(&msg, nullptr, 0, 0));
    EXPECT_EQ(msg.message, (UINT)WM_TIMER);
    EXPECT_EQ(GetTickCount64() - before, 250u);
    DispatchMessage(&msg);
    EXPECT_EQ(wnd.Count(WM_TIMER), 1);
}

TEST_F(MessageQueueTest, TimerCallbacksAndShortIntervals)
{
    // A TIMERPROC is a plain function pointer, so the lambda cannot capture, and its results go
    // into statics. They are set again below because a static keeps its value if the test runs
    // more than once in a process.
    static int calls = 0;
    static UINT_PTR lastId = 0;
    calls = 0;
    TIMERPROC proc = [](HWND, UINT, UINT_PTR id, DWORD) {
        ++calls;
        lastId = id;
    };
    ProbeWnd wnd;
    ASSERT_TRUE(wnd.CreateTop("callback", WS_OVERLAPPEDWINDOW));
    wnd.SetTimer(9, 0, proc);   // raised to the shortest interval
    // An interval of 0 counts as USER_TIMER_MINIMUM: one millisecond short of it nothing fires,
    // and the next one brings the single call.
    clock.Advance(USER_TIMER_MINIMUM - 1);
    Pump();
    EXPECT_EQ(calls, 0);
    clock.Advance(1);
    Pump();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(lastId, 9u);
    EXPECT_EQ(wnd.Count(WM_TIMER), 0);   // the callback takes the timer, not the window

    // Without a window the id passed in is not used. SetTimer picks one, and that returned id is
    // what KillTimer needs.
    UINT_PTR threadTimer = SetTimer(nullptr, 0, 50, proc);
    EXPECT_NE(threadTimer, 0u);
    EXPECT_TRUE(KillTimer(nullptr, threadTimer));
}

TEST_F(MessageQueueTest, ADestroyedWindowLosesItsQueuedMessagesAndTimers)
{
    ProbeWnd wnd;
    ASSERT_TRUE(wnd.CreateTop("gone"));
    // Kept in a local because the checks below need the old handle after the window is destroyed.
    HWND hwnd = wnd.m_hWnd;
    wnd.PostMessage(WM_APP);
    wnd.SetTimer(1, 10);
    wnd.DestroyWindow();
    clock.Advance(100);
    MSG msg;
    // By now the timer's interval of 10 has long passed, so this covers the posted message, the
    // timer and the paint of a visible window together.
    EXPECT_FALSE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_EQ(CWnd::FromHandle(hwnd), nullptr);
}

// key is a virtual key code, not a character: 'A' stands for the letter key, and shift decides
// between 'a' and 'A'.
struct KeyCase {
    UINT key;
    bool shift;
    int expected;   // 0: no character
};

class TranslateTest : public MessageQueueTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(TranslateTest, KeyDownBecomesTheCharacterAheadOfLaterMessages)
{
    const KeyCase& c = GetParam();
    ProbeWnd wnd;
    ASSERT_TRUE(wnd.CreateTop("keys", WS_OVERLAPPEDWINDOW));
    // The key message does not carry the shift state, so it is set in the key state before
    // translating.
    SetKeyState(VK_SHIFT, c.shift);
    // Posted before the translation, so WM_CHAR has to overtake it to be the first message out.
    wnd.PostMessage(WM_APP);
    MSG key{};
    key.hwnd = wnd.m_hWnd;
    key.message = WM_KEYDOWN;
    key.wParam = c.key;
    EXPECT_EQ(TranslateMessage(&key), c.expected != 0 ? TRUE : FALSE);
    MSG msg;
    ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
    if (c.expected) {
        EXPECT_EQ(msg.message, (UINT)WM_CHAR);
        EXPECT_EQ((int)msg.wParam, c.expected);
        // Steps past the character, so that the last check finds WM_APP in both cases. With no
        // character, the first peek has already returned it.
        ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
    }
    EXPECT_EQ(msg.message, (UINT)WM_APP);
}

// The cases cover letters with and without shift, a digit, keypad keys, Return, and two keys that
// give no character.
INSTANTIATE_TEST_SUITE_P(Keys, TranslateTest,
                         ::testing::Values(KeyCase{'A', false, 'a'}, KeyCase{'A', true, 'A'}, KeyCase{'7', false, '7'},
                                           KeyCase{VK_NUMPAD3, false, '3'}, KeyCase{VK_RETURN, false, '\r'},
                                           KeyCase{VK_SUBTRACT, false, '-'}, KeyCase{VK_F1, false, 0},
                                           KeyCase{VK_SHIFT, true, 0}));

// A parent that takes its children's Escape key before they see it.
class EscapeEatingWnd : public ProbeWnd {
public:
    BOOL PreTranslateMessage(MSG* pMsg) override
    {
        // TRUE means the message has been dealt with and must not be dispatched.
        return pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_ESCAPE;
    }
};

TEST_F(MessageQueueTest, PreTranslationWalksUpToTheParentAndStopsDispatch)
{
    EscapeEatingWnd parent;
    ASSERT_TRUE(parent.CreateTop("parent", WS_OVERLAPPEDWINDOW));
    ProbeWnd child;
    ASSERT_TRUE(child.Create(nullptr, "child", 0, CRect(0, 0, 10, 10), &parent, 100));
    child.PostMessage(WM_KEYDOWN, VK_ESCAPE);
    child.PostMessage(WM_KEYDOWN, VK_F2);
    // The first call takes Escape, which the parent claims, so it is never dispatched; the call
    // still returns TRUE. The second delivers F2 to the child, which therefore counts one
    // WM_KEYDOWN.
    ASSERT_TRUE(AfxPumpMessage());
    ASSERT_TRUE(AfxPumpMessage());
    EXPECT_EQ(child.Count(WM_KEYDOWN), 1);
    EXPECT_EQ(child.received.back().wParam, (WPARAM)VK_F2);
}

TEST_F(MessageQueueTest, IsDialogMessageAsksTheInstalledHandler)
{
    MSG msg{};
    // With no handler installed the answer is FALSE.
    EXPECT_FALSE(IsDialogMessage((HWND)0x1234, &msg));
    // A static can be written from the lambda without a capture.
    static HWND seen = nullptr;
    SetDialogMessageHandler([](HWND hDlg, LPMSG) -> BOOL {
        seen = hDlg;
        return TRUE;
    });
    // The handle belongs to no window here; it is handed to the handler as it is, and the
    // handler's result is returned.
    EXPECT_TRUE(IsDialogMessage((HWND)0x1234, &msg));
    EXPECT_EQ(seen, (HWND)0x1234);
}

}  // namespace
