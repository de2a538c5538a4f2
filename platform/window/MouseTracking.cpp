// The windows waiting for the mouse to leave them, and the leave sent when the mouse is elsewhere.
#include "platform/window/MouseTracking.h"

#include "platform/window/WinDefs.h"
#include "platform/window/WindowFunctions.h"

#include <algorithm>
#include <vector>

namespace {

std::vector<HWND>& Tracking()
{
    static std::vector<HWND> windows;
    return windows;
}

void Forget(HWND hWnd)
{
    auto& windows = Tracking();
    windows.erase(std::remove(windows.begin(), windows.end(), hWnd), windows.end());
}

// hWnd itself or one of its ancestors is window.
bool Within(HWND hWnd, HWND window)
{
    for (HWND at = hWnd; at != nullptr; at = ::GetParent(at)) {
        if (at == window)
            return true;
    }
    return false;
}

} // namespace

BOOL TrackMouseEvent(LPTRACKMOUSEEVENT lpEventTrack)
{
    if (lpEventTrack == nullptr || lpEventTrack->cbSize != sizeof(TRACKMOUSEEVENT))
        return FALSE;
    if (lpEventTrack->dwFlags & TME_QUERY) {
        const bool tracking = IsTrackingMouseLeave(lpEventTrack->hwndTrack);
        lpEventTrack->dwFlags = tracking ? TME_LEAVE : 0;
        lpEventTrack->dwHoverTime = HOVER_DEFAULT;
        return TRUE;
    }
    if (!::IsWindow(lpEventTrack->hwndTrack))
        return FALSE;
    if (!(lpEventTrack->dwFlags & TME_LEAVE))
        return TRUE;
    Forget(lpEventTrack->hwndTrack);
    if (!(lpEventTrack->dwFlags & TME_CANCEL))
        Tracking().push_back(lpEventTrack->hwndTrack);
    return TRUE;
}

bool IsTrackingMouseLeave(HWND hWnd)
{
    const auto& windows = Tracking();
    return hWnd != nullptr && std::find(windows.begin(), windows.end(), hWnd) != windows.end();
}

void MouseNowOver(HWND hWnd)
{
    // Each leave is taken off the list before it is sent: a handler may ask again or end windows.
    std::vector<HWND> left;
    for (HWND window : Tracking()) {
        if (hWnd == nullptr || !Within(hWnd, window))
            left.push_back(window);
    }
    for (HWND window : left) {
        Forget(window);
        if (::IsWindow(window))
            ::SendMessage(window, WM_MOUSELEAVE, 0, 0);
    }
}
