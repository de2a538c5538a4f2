// What the window registry and the message queue share inside the layer: each thread's queue with its
// posted messages, quit request and timers. Not for use outside the window layer.
#pragma once

#include "platform/window/WinDefs.h"

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

namespace window_detail {

struct Timer {
    HWND hwnd;
    UINT_PTR id;
    UINT interval;
    ULONGLONG due;
    TIMERPROC proc;
};

struct ThreadQueue {
    std::mutex mutex;
    std::condition_variable arrived;
    std::deque<MSG> posted;
    unsigned long long postCount = 0;   // grows with every post, so a waiting thread sees news
    bool quit = false;
    int quitCode = 0;
    int lastQuitCode = 0;
    std::vector<Timer> timers;
};

// The calling thread's queue (created on first use).
std::shared_ptr<ThreadQueue> CurrentThreadQueue();
// Posts to a queue and wakes its waiting thread; front puts the message ahead of the others.
void PostToQueue(ThreadQueue& queue, const MSG& msg, bool front = false);
// Drops the posted messages and timers of a window that is being destroyed.
void ForgetWindow(ThreadQueue& queue, HWND hwnd);

// Provided by the window registry.
std::shared_ptr<ThreadQueue> QueueOfWindow(HWND hwnd);   // null for no window
// A visible invalid window of this queue that matches the filter (null filter: any), or null.
HWND FindWindowToPaint(const ThreadQueue* queue, HWND filter);
void ValidateWholeWindow(HWND hwnd);

}  // namespace window_detail
