// The walk over all top-level windows: this process's own in Z order, then other programs' windows,
// which the layer knows only as a list of handles and titles: the list a test or the host installs, or
// with none installed, the windows the other live processes of the layer publish.
//
// Publishing: every process keeps the list of its titled top-level windows in the runtime folder
// (platform/ipc/RuntimeFolder.h) as "windows.<process id>", one "<handle in hex>\t<title>" line each,
// written again whenever a top-level window is made, retitled or destroyed (into a new file of the folder,
// renamed over the list: no link standing there is followed) and removed when the process ends. A list
// whose process no longer lives (it died) is skipped and removed by its reader; a list that is no regular
// file (a link) is not read. Another process's window is known by its process id in the upper 32 bits of
// the handle and its own handle in the lower ones.
#pragma once

#include "platform/base/String.h"
#include "platform/window/WinDefs.h"

#include <functional>
#include <vector>

// Another program's top-level window. Its handle must not be one of this process's windows (tests use
// values from 0x7F000000 up); GetWindowText gives its title and GetLastActivePopup the window itself.
struct ForeignWindow {
    HWND hwnd = nullptr;
    CString title;
};
// Gives the other programs' top-level windows in their Z order, topmost first. Null removes it.
using ForeignWindowList = std::function<std::vector<ForeignWindow>()>;
void SetForeignWindowList(ForeignWindowList list);
// The title of an installed foreign window; false when hWnd is none of them.
bool GetForeignWindowTitle(HWND hWnd, CString& title);

// The other live processes' published windows, in the order of their process ids.
std::vector<ForeignWindow> PublishedForeignWindows();
// Publishes this process's titled top-level windows again when they changed (the window layer calls it).
void PublishTopLevelWindows();

typedef BOOL (*WNDENUMPROC)(HWND hWnd, LPARAM lParam);
// Calls lpEnumFunc for every top-level window (this process's first, then the foreign ones) until it
// returns FALSE. The windows are taken before the first call, so a callback may create or destroy some.
BOOL EnumWindows(WNDENUMPROC lpEnumFunc, LPARAM lParam);
