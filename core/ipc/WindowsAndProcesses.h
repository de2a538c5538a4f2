// Searches for top-level windows by title and for running processes by executable name, bringing a
// window to the front, and the message pump of long operations.
#pragma once

#include "platform/base/String.h"
#include "platform/window/WinDefs.h"

// Window titles are compared by their first 9999 bytes (the original's title buffer).
inline constexpr int kWindowTitleBytes = 10000;

// The first top-level window (this process's in Z order, then other programs') whose title is not
// empty and contains text (case-sensitive); null when text is empty or no title does.
HWND IsExistSpecificWindow(CString text);
// The number of running processes whose executable file name contains text (case-sensitive); the
// snapshot's first entry, the system's idle process, is not examined.
int IsExistSpecificWindowCount(CString text);
// Brings to the front (through its last active pop-up) the first top-level window whose title contains
// first; when none does, the last one whose title contains second. An empty text matches nothing.
void ForeGroundSpecificWindow(CString first, CString second);
// Dispatches every message waiting in this thread's queue and returns when it is empty. A quit request
// taken from the queue is posted again, so that the loop that owns the queue still ends.
void DoEventsVC();
