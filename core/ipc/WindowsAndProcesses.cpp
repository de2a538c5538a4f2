// Window searches by title, process counts by executable name, and the message pump of long loops.
#include "core/ipc/WindowsAndProcesses.h"

#include "platform/base/Processes.h"
#include "platform/window/TopLevelWindows.h"
#include "platform/window/WindowFunctions.h"

#include <memory>
#include <vector>

namespace {

// Finds top-level windows by title and processes by executable name, and empties the thread's
// message queue. A title search first collects the window handles, then reads the titles and only
// then compares, so it works on a list fixed at its start.
struct TitledWindow {
    HWND hwnd;
    CString title;
};

BOOL CollectWindow(HWND hwnd, LPARAM windows)
{
    reinterpret_cast<std::vector<HWND>*>(windows)->push_back(hwnd);
    // TRUE keeps the enumeration going; FALSE would end it at this window.
    return TRUE;
}

// Every top-level window in the walk's order with its title (at most kWindowTitleBytes - 1 bytes).
std::vector<TitledWindow> TopLevelWindowsWithTitles()
{
    std::vector<HWND> handles;
    EnumWindows(&CollectWindow, reinterpret_cast<LPARAM>(&handles));
    std::vector<TitledWindow> windows;
    auto title = std::make_unique<char[]>(kWindowTitleBytes);
    for (HWND hwnd : handles) {
        GetWindowText(hwnd, title.get(), kWindowTitleBytes);
        windows.push_back({hwnd, CString(title.get())});
    }
    return windows;
}

bool TitleContains(const CString& title, const CString& text)
{
    // An empty text is refused first, as a search for it could otherwise succeed in any title.
    return !text.IsEmpty() && !title.IsEmpty() && title.Find(text) >= 0;
}

void BringToFront(HWND hwnd) { SetForegroundWindow(GetLastActivePopup(hwnd)); }

}  // namespace

HWND IsExistSpecificWindow(CString text)
{
    for (const TitledWindow& window : TopLevelWindowsWithTitles()) {
        if (TitleContains(window.title, text))
            return window.hwnd;
    }
    return nullptr;
}

int IsExistSpecificWindowCount(CString text)
{
    std::vector<ProcessEntry> snapshot = GetProcessSnapshot();
    int count = 0;
    for (size_t i = 1; i < snapshot.size(); ++i) {
        if (snapshot[i].exeFile.Find(text) >= 0)
            ++count;
    }
    return count;
}

void ForeGroundSpecificWindow(CString first, CString second)
{
    HWND lastSecond = nullptr;
    for (const TitledWindow& window : TopLevelWindowsWithTitles()) {
        if (TitleContains(window.title, first)) {
            BringToFront(window.hwnd);
            return;
        }
        // Only remembered, and overwritten by later matches, since a window further on may still
        // match first and then wins.
        if (TitleContains(window.title, second))
            lastSecond = window.hwnd;
    }
    if (lastSecond)
        BringToFront(lastSecond);
}

void DoEventsVC()
{
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            // PeekMessage has already removed the quit message. The return must follow at once:
            // another round would take the posted one again and never end.
            PostQuitMessage((int)msg.wParam);
            return;
        }
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
}
