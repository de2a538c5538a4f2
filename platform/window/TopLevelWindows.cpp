// The walk over all top-level windows and the installed list of other programs' windows.
#include "platform/window/TopLevelWindows.h"

#include "platform/window/WindowFunctions.h"

#include <mutex>

namespace {

struct ForeignWindows {
    std::mutex mutex;
    ForeignWindowList list;

    static ForeignWindows& Get()
    {
        static ForeignWindows* windows = new ForeignWindows;
        return *windows;
    }

    std::vector<ForeignWindow> Current()
    {
        ForeignWindowList copy;
        {
            std::lock_guard<std::mutex> lock(mutex);
            copy = list;
        }
        return copy ? copy() : std::vector<ForeignWindow>();
    }
};

}  // namespace

void SetForeignWindowList(ForeignWindowList list)
{
    ForeignWindows& windows = ForeignWindows::Get();
    std::lock_guard<std::mutex> lock(windows.mutex);
    windows.list = std::move(list);
}

bool GetForeignWindowTitle(HWND hWnd, CString& title)
{
    if (!hWnd)
        return false;
    for (const ForeignWindow& window : ForeignWindows::Get().Current()) {
        if (window.hwnd == hWnd) {
            title = window.title;
            return true;
        }
    }
    return false;
}

BOOL EnumWindows(WNDENUMPROC lpEnumFunc, LPARAM lParam)
{
    if (!lpEnumFunc)
        return FALSE;
    std::vector<HWND> windows;
    for (HWND top = GetWindow(GetDesktopWindow(), GW_CHILD); top; top = GetWindow(top, GW_HWNDNEXT))
        windows.push_back(top);
    for (const ForeignWindow& window : ForeignWindows::Get().Current())
        windows.push_back(window.hwnd);
    for (HWND hwnd : windows) {
        if (!lpEnumFunc(hwnd, lParam))
            break;
    }
    return TRUE;
}
