// The thread's message queue: posting, retrieval in the platform's order (posted messages, quit, paint,
// timers), waiting through the layer's clock, translation, dispatch and the pump.
#include "platform/window/MessageQueue.h"
#include "platform/window/MessageWait.h"

#include "platform/base/Time.h"
#include "platform/window/Application.h"
#include "platform/window/Window.h"

#include <algorithm>
#include <atomic>

using namespace window_detail;

namespace window_detail {

// Each thread gets a queue of its own on its first call here. Callers receive a shared pointer, so
// a queue that another thread is posting to stays alive until that caller lets go of it.
std::shared_ptr<ThreadQueue> CurrentThreadQueue()
{
    thread_local std::shared_ptr<ThreadQueue> queue = std::make_shared<ThreadQueue>();
    return queue;
}

// The message and the raised count go in under one lock. A waiter that compares the count under
// the same lock therefore sees both or neither, and cannot fall asleep on a message that is
// already there.
void PostToQueue(ThreadQueue& queue, const MSG& msg, bool front)
{
    {
        std::lock_guard<std::mutex> lock(queue.mutex);
        if (front)
            queue.posted.push_front(msg);
        else
            queue.posted.push_back(msg);
        ++queue.postCount;
    }
    queue.arrived.notify_all();
}

// The count stays as it is, since a removal gives a waiter nothing to fetch. A wait timed for a
// dropped timer merely ends, finds nothing and starts again.
void ForgetWindow(ThreadQueue& queue, HWND hwnd)
{
    std::lock_guard<std::mutex> lock(queue.mutex);
    queue.posted.erase(std::remove_if(queue.posted.begin(), queue.posted.end(),
                                      [hwnd](const MSG& m) { return m.hwnd == hwnd; }),
                       queue.posted.end());
    queue.timers.erase(std::remove_if(queue.timers.begin(), queue.timers.end(),
                                      [hwnd](const Timer& t) { return t.hwnd == hwnd; }),
                       queue.timers.end());
}

}  // namespace window_detail

namespace {

bool InFilterRange(UINT message, UINT filterMin, UINT filterMax)
{
    // Zero for both ends means no filter. Otherwise both ends belong to the range, so WM_TIMER to
    // WM_TIMER lets just that message through.
    if (filterMin == 0 && filterMax == 0)
        return true;
    return message >= filterMin && message <= filterMax;
}

// A null filter takes every message of the thread; (HWND)-1 only the thread's own (window-less) ones.
bool MatchesWindow(HWND hwnd, HWND filter)
{
    if (filter == nullptr)
        return true;
    if (filter == (HWND)-1)
        return hwnd == nullptr;
    return hwnd == filter;
}

// Time and cursor position are stamped when the message is made. For a posted message that is the
// moment of posting, not of retrieval.
MSG MakeMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    MSG msg{};
    msg.hwnd = hwnd;
    msg.message = message;
    msg.wParam = wParam;
    msg.lParam = lParam;
    msg.time = GetTickCount();
    GetCursorPos(&msg.pt);
    return msg;
}

// The due timer that fires first, or null.
Timer* DueTimer(ThreadQueue& queue, HWND filter, ULONGLONG now)
{
    Timer* best = nullptr;
    for (Timer& timer : queue.timers) {
        if (!MatchesWindow(timer.hwnd, filter) || timer.due > now)
            continue;
        // On equal due times the timer that stands first in the list wins. The result points into
        // the vector, so the caller must hold the queue's lock for as long as it uses it.
        if (!best || timer.due < best->due)
            best = &timer;
    }
    return best;
}

// The earliest due time of the timers that match the filter; false when there are none.
bool NextTimerDue(ThreadQueue& queue, HWND filter, ULONGLONG& due)
{
    bool found = false;
    for (const Timer& timer : queue.timers) {
        if (!MatchesWindow(timer.hwnd, filter))
            continue;
        // The caller's value is overwritten by the first match whatever it held, and is left
        // untouched when no timer matches.
        if (!found || timer.due < due)
            due = timer.due;
        found = true;
    }
    return found;
}

DialogMessageHandler g_dialogMessageHandler = nullptr;

// Atomic because SetTimer holds just one queue's lock, and threads with different queues may draw
// ids at once. It starts at 1 because 0 is SetTimer's failure result.
std::atomic<UINT_PTR> g_nextThreadTimerId{1};

}  // namespace

BOOL PostMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    std::shared_ptr<ThreadQueue> queue = hWnd ? QueueOfWindow(hWnd) : CurrentThreadQueue();
    if (!queue)
        return FALSE;
    PostToQueue(*queue, MakeMessage(hWnd, message, wParam, lParam));
    return TRUE;
}

// Quit is a flag and not a queued message, so PeekMessage hands out the matching posted messages
// first, even those posted after this call. A second call before the quit is taken replaces the
// exit code.
void PostQuitMessage(int nExitCode)
{
    std::shared_ptr<ThreadQueue> queue = CurrentThreadQueue();
    {
        std::lock_guard<std::mutex> lock(queue->mutex);
        queue->quit = true;
        queue->quitCode = nExitCode;
        ++queue->postCount;
    }
    queue->arrived.notify_all();
}

// Never waits: it tries the four sources in turn and returns the first match. Posted messages that
// the filter rejects stay queued and do not hold back the later sources.
BOOL PeekMessage(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax, UINT wRemoveMsg)
{
    if (!lpMsg)
        return FALSE;
    std::shared_ptr<ThreadQueue> queue = CurrentThreadQueue();
    const bool remove = (wRemoveMsg & PM_REMOVE) != 0;

    // 1. Posted messages, in order.
    {
        std::lock_guard<std::mutex> lock(queue->mutex);
        for (auto it = queue->posted.begin(); it != queue->posted.end(); ++it) {
            if (MatchesWindow(it->hwnd, hWnd) && InFilterRange(it->message, wMsgFilterMin, wMsgFilterMax)) {
                *lpMsg = *it;
                // Erasing invalidates the iterator, which is why the loop is left at once.
                if (remove)
                    queue->posted.erase(it);
                return TRUE;
            }
        }
        // 2. The quit request, whatever the filter.
        if (queue->quit) {
            int code = queue->quitCode;
            // A mere look leaves the request standing, so the next call reports it again. The code
            // is kept for AfxGetQuitExitCode only when the quit is really taken.
            if (remove) {
                queue->quit = false;
                queue->lastQuitCode = code;
            }
            *lpMsg = MSG{};
            lpMsg->message = WM_QUIT;
            lpMsg->wParam = (WPARAM)(intptr_t)code;
            lpMsg->time = GetTickCount();
            return TRUE;
        }
    }

    // 3. Paint for an invalid window; it stays pending until the window is valid again.
    if (InFilterRange(WM_PAINT, wMsgFilterMin, wMsgFilterMax) && hWnd != (HWND)-1) {
        // The queue's lock has been released by now, so the window registry is called without it.
        if (HWND toPaint = FindWindowToPaint(queue.get(), hWnd)) {
            *lpMsg = MakeMessage(toPaint, WM_PAINT, 0, 0);
            return TRUE;
        }
    }

    // 4. A due timer; removing it schedules the next time from now.
    if (InFilterRange(WM_TIMER, wMsgFilterMin, wMsgFilterMax)) {
        ULONGLONG now = GetTickCount64();
        std::lock_guard<std::mutex> lock(queue->mutex);
        if (Timer* timer = DueTimer(*queue, hWnd, now)) {
            MSG msg{};
            msg.hwnd = timer->hwnd;
            msg.message = WM_TIMER;
            msg.wParam = timer->id;
            msg.lParam = (LPARAM)timer->proc;
            msg.time = (DWORD)now;
            *lpMsg = msg;
            // Counting from now drops missed ticks. With an interval of 100, a timer due at 1000
            // but fetched at 1350 is next due at 1450.
            if (remove)
                timer->due = now + timer->interval;
            return TRUE;
        }
    }
    return FALSE;
}

// Returns FALSE for WM_QUIT, which ends a message loop, and for a null pointer.
BOOL GetMessage(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax)
{
    if (!lpMsg)
        return FALSE;
    std::shared_ptr<ThreadQueue> queue = CurrentThreadQueue();
    for (;;) {
        unsigned long long seen;
        {
            std::lock_guard<std::mutex> lock(queue->mutex);
            // Read before the look at the queue. A post that slips in between the look and the
            // wait changes the count, and the check below then looks again instead of sleeping.
            seen = queue->postCount;
        }
        if (PeekMessage(lpMsg, hWnd, wMsgFilterMin, wMsgFilterMax, PM_REMOVE))
            return lpMsg->message != WM_QUIT;

        // Nothing yet: wait for a post from another thread or for the next timer.
        Clock& clock = GetClock();
        std::unique_lock<std::mutex> lock(queue->mutex);
        if (queue->postCount != seen)
            continue;
        ULONGLONG due = 0;
        bool timerPending = InFilterRange(WM_TIMER, wMsgFilterMin, wMsgFilterMax) && NextTimerDue(*queue, hWnd, due);
        auto news = [&] { return queue->postCount != seen; };
        if (!timerPending) {
            queue->arrived.wait(lock, news);
            continue;
        }
        ULONGLONG now = clock.TickMilliseconds();
        // The timer fell due since the look. Going on would also make the unsigned difference
        // below wrap when due is less than now.
        if (due <= now)
            continue;
        // Real waiting would not bring a manual clock to the due time, so the clock itself is
        // asked to sleep, with the lock released so that other threads can post.
        if (clock.IsManual()) {
            lock.unlock();
            // The cap keeps the cast from cutting off high bits: 0x100000005 would become 5. The
            // loop waits out any remainder.
            clock.SleepMilliseconds((DWORD)std::min<ULONGLONG>(due - now, 0xFFFFFFFFu));
        } else {
            queue->arrived.wait_for(lock, std::chrono::milliseconds(due - now), news);
        }
    }
}

// The handles, the wait-all flag and the wake mask are ignored.
DWORD MsgWaitForMultipleObjects(DWORD nCount, const HANDLE*, BOOL, DWORD dwMilliseconds, DWORD)
{
    if (nCount != 0)
        return WAIT_FAILED;
    std::shared_ptr<ThreadQueue> queue = CurrentThreadQueue();
    const auto limit = std::chrono::steady_clock::now() + std::chrono::milliseconds(dwMilliseconds);
    for (;;) {
        unsigned long long seen;
        {
            std::lock_guard<std::mutex> lock(queue->mutex);
            seen = queue->postCount;
        }
        MSG msg;
        // The message is left in the queue for the caller to fetch.
        if (PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE))
            return WAIT_OBJECT_0;
        Clock& clock = GetClock();
        std::unique_lock<std::mutex> lock(queue->mutex);
        if (queue->postCount != seen)
            continue;
        auto until = limit;
        ULONGLONG due = 0;
        // A timer can shorten the wait only if its clock runs by itself. An overdue one gives a
        // wait of 0, not a wrapped difference.
        if (!clock.IsManual() && NextTimerDue(*queue, nullptr, due)) {
            const ULONGLONG now = clock.TickMilliseconds();
            until = std::min(until, std::chrono::steady_clock::now() +
                                        std::chrono::milliseconds(due > now ? due - now : 0));
        }
        // INFINITE as a number of milliseconds is a finite span, so with no earlier timer the wait
        // has to be made without any limit.
        if (dwMilliseconds == INFINITE && until == limit) {
            queue->arrived.wait(lock, [&] { return queue->postCount != seen; });
            continue;
        }
        // Running out of time counts as a timeout only at the caller's limit. With a limit of 500
        // and a timer due in 200, the wait ends at about 200 and the next look finds the timer.
        if (!queue->arrived.wait_until(lock, until, [&] { return queue->postCount != seen; }) &&
            std::chrono::steady_clock::now() >= limit)
            return WAIT_TIMEOUT;
    }
}

// Adds a WM_CHAR for a key that has a character and leaves the key message itself unchanged. Other
// keys yield FALSE and post nothing.
BOOL TranslateMessage(const MSG* lpMsg)
{
    if (!lpMsg || lpMsg->message != WM_KEYDOWN)
        return FALSE;
    UINT key = (UINT)lpMsg->wParam;
    int ch = 0;
    if (key >= 'A' && key <= 'Z') {
        // A negative state means the key is down, and the low bit that it is toggled on. Shift and
        // Caps Lock together cancel out and give a small letter.
        bool upper = (GetKeyState(VK_SHIFT) < 0) != ((GetKeyState(VK_CAPITAL) & 1) != 0);
        ch = upper ? (int)key : (int)key + ('a' - 'A');
    } else if (key >= '0' && key <= '9') {
        ch = (int)key;
    } else if (key >= VK_NUMPAD0 && key <= VK_NUMPAD9) {
        ch = '0' + (int)(key - VK_NUMPAD0);
    } else {
        switch (key) {
        case VK_SPACE: ch = ' '; break;
        case VK_RETURN: ch = '\r'; break;
        case VK_BACK: ch = '\b'; break;
        case VK_TAB: ch = '\t'; break;
        case VK_ESCAPE: ch = 0x1B; break;
        case VK_MULTIPLY: ch = '*'; break;
        case VK_ADD: ch = '+'; break;
        case VK_SUBTRACT: ch = '-'; break;
        case VK_DECIMAL: ch = '.'; break;
        case VK_DIVIDE: ch = '/'; break;
        default: return FALSE;
        }
    }
    std::shared_ptr<ThreadQueue> queue = lpMsg->hwnd ? QueueOfWindow(lpMsg->hwnd) : CurrentThreadQueue();
    if (!queue)
        return FALSE;
    // The character comes before anything posted meanwhile, as the key press it stands for.
    PostToQueue(*queue, MakeMessage(lpMsg->hwnd, WM_CHAR, (WPARAM)ch, lpMsg->lParam), true);
    return TRUE;
}

LRESULT DispatchMessage(const MSG* lpMsg)
{
    if (!lpMsg)
        return 0;
    // PeekMessage put the timer's procedure in lParam. Such a timer goes straight to it and needs
    // no window.
    if (lpMsg->message == WM_TIMER && lpMsg->lParam != 0) {
        TIMERPROC proc = (TIMERPROC)lpMsg->lParam;
        proc(lpMsg->hwnd, WM_TIMER, (UINT_PTR)lpMsg->wParam, GetTickCount());
        return 0;
    }
    // The window may have been destroyed after its message was fetched.
    if (!lpMsg->hwnd || !IsWindow(lpMsg->hwnd))
        return 0;
    LRESULT result = SendMessage(lpMsg->hwnd, lpMsg->message, lpMsg->wParam, lpMsg->lParam);
    // A window is valid after its paint message, whether or not its handler began painting; otherwise
    // the pump would hand out the same paint message for ever.
    if (lpMsg->message == WM_PAINT)
        ValidateWholeWindow(lpMsg->hwnd);
    return result;
}

void SetDialogMessageHandler(DialogMessageHandler handler) { g_dialogMessageHandler = handler; }

BOOL IsDialogMessage(HWND hDlg, LPMSG lpMsg)
{
    if (!g_dialogMessageHandler || !hDlg || !lpMsg)
        return FALSE;
    return g_dialogMessageHandler(hDlg, lpMsg);
}

// Offers the message to its target window, then to each parent in turn, until one consumes it. The
// climb ends at the first window without WS_CHILD, so a popup's owner is not asked.
BOOL AfxPreTranslateMessage(MSG* pMsg)
{
    if (!pMsg)
        return FALSE;
    for (HWND hwnd = pMsg->hwnd; hwnd && IsWindow(hwnd);) {
        // Take the next window up first: the handler may destroy this one.
        HWND next = (GetWindowLong(hwnd, GWL_STYLE) & WS_CHILD) ? GetParent(hwnd) : nullptr;
        // A window without an object is skipped, and the climb goes on.
        CWnd* wnd = CWnd::FromHandle(hwnd);
        if (wnd && wnd->PreTranslateMessage(pMsg))
            return TRUE;
        hwnd = next;
    }
    return FALSE;
}

// Handles one message per call, waiting if need be, and returns FALSE once the quit is taken.
BOOL AfxPumpMessage()
{
    MSG msg;
    if (!GetMessage(&msg, nullptr, 0, 0))
        return FALSE;
    CWinApp* app = AfxGetApp();
    BOOL consumed = app ? app->PreTranslateMessage(&msg) : AfxPreTranslateMessage(&msg);
    if (!consumed) {
        // Translating first puts the character at the head of the queue before the key's handler
        // runs, so it stays ahead of whatever that handler posts at the back.
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    return TRUE;
}

int AfxGetQuitExitCode()
{
    std::shared_ptr<ThreadQueue> queue = CurrentThreadQueue();
    std::lock_guard<std::mutex> lock(queue->mutex);
    return queue->lastQuitCode;
}

// The last exit code survives the reset, so AfxGetQuitExitCode still reports it.
void AfxResetMessageQueue()
{
    std::shared_ptr<ThreadQueue> queue = CurrentThreadQueue();
    std::lock_guard<std::mutex> lock(queue->mutex);
    queue->posted.clear();
    queue->timers.clear();
    queue->quit = false;
    queue->quitCode = 0;
    ++queue->postCount;
}

UINT_PTR SetTimer(HWND hWnd, UINT_PTR nIDEvent, UINT uElapse, TIMERPROC lpTimerFunc)
{
    std::shared_ptr<ThreadQueue> queue = hWnd ? QueueOfWindow(hWnd) : CurrentThreadQueue();
    if (!queue)
        return 0;
    UINT interval = std::max<UINT>(uElapse, USER_TIMER_MINIMUM);
    ULONGLONG due = GetTickCount64() + interval;
    std::lock_guard<std::mutex> lock(queue->mutex);
    // The id passed in is replaced, so each such call makes a new timer, and KillTimer needs the
    // returned id.
    if (!hWnd)
        nIDEvent = g_nextThreadTimerId++;   // a window-less timer gets an id of its own
    // The same window and id restart the existing timer with the new interval and procedure
    // instead of adding a second one.
    for (Timer& timer : queue->timers) {
        if (timer.hwnd == hWnd && timer.id == nIDEvent) {
            timer.interval = interval;
            timer.due = due;
            timer.proc = lpTimerFunc;
            return nIDEvent ? nIDEvent : 1;
        }
    }
    queue->timers.push_back(Timer{hWnd, nIDEvent, interval, due, lpTimerFunc});
    // A thread already waiting chose its wait without this timer, so it has to wake and work it
    // out again.
    ++queue->postCount;
    queue->arrived.notify_all();
    // Id 0 is stored as 0 but reported as 1, since 0 would read as failure. KillTimer still has to
    // be given 0.
    return nIDEvent ? nIDEvent : 1;
}

// No tick is left behind in the queue, because PeekMessage makes WM_TIMER on demand from the timer
// list.
BOOL KillTimer(HWND hWnd, UINT_PTR uIDEvent)
{
    std::shared_ptr<ThreadQueue> queue = hWnd ? QueueOfWindow(hWnd) : CurrentThreadQueue();
    if (!queue)
        return FALSE;
    std::lock_guard<std::mutex> lock(queue->mutex);
    auto it = std::find_if(queue->timers.begin(), queue->timers.end(),
                           [&](const Timer& t) { return t.hwnd == hWnd && t.id == uIDEvent; });
    if (it == queue->timers.end())
        return FALSE;
    queue->timers.erase(it);
    return TRUE;
}
