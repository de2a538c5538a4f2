// The walk over all top-level windows and the installed list of other programs' windows.
#include "platform/window/TopLevelWindows.h"

#include "platform/base/InstalledFunction.h"
#include "platform/window/WindowFunctions.h"

namespace {

InstalledFunction<ForeignWindowList>& InstalledList()
{
    static InstalledFunction<ForeignWindowList>& list = InstalledFunction<ForeignWindowList>::Make();
    return list;
}

std::vector<ForeignWindow> ForeignWindows()
{
    // Held in a local so the null test and the call use the same function, even if another one is
    // installed in between.
    const ForeignWindowList list = InstalledList().Current();
    return list ? list() : PublishedForeignWindows();
}

}  // namespace

void SetForeignWindowList(ForeignWindowList list) { InstalledList().Install(std::move(list)); }

bool GetForeignWindowTitle(HWND hWnd, CString& title)
{
    if (!hWnd)
        return false;
    // The list is fetched anew on each lookup, and title is written only on a match.
    for (const ForeignWindow& window : ForeignWindows()) {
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
    for (const ForeignWindow& window : ForeignWindows())
        windows.push_back(window.hwnd);
    // The handles are not checked again here, so a window that an earlier callback destroyed is
    // still passed on; callbacks must expect a dead handle.
    for (HWND hwnd : windows) {
        if (!lpEnumFunc(hwnd, lParam))
            break;
    }
    return TRUE;
}
