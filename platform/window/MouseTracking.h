// Leave tracking (TrackMouseEvent with TME_LEAVE): a window that asks is sent one WM_MOUSELEAVE when the
// mouse goes from it to another window; then it has to ask again. Without a screen the mouse is where
// the last input put it: the host's driver and the dialog driver tell the layer (MouseNowOver).
#pragma once

#include "platform/base/Types.h"

constexpr DWORD TME_HOVER = 0x00000001;
constexpr DWORD TME_LEAVE = 0x00000002;
constexpr DWORD TME_QUERY = 0x40000000;
constexpr DWORD TME_CANCEL = 0x80000000;
constexpr DWORD HOVER_DEFAULT = 0xFFFFFFFF;

struct TRACKMOUSEEVENT {
    DWORD cbSize;
    DWORD dwFlags;
    HWND hwndTrack;
    DWORD dwHoverTime;
};
using LPTRACKMOUSEEVENT = TRACKMOUSEEVENT*;

// TME_LEAVE asks for the leave of hwndTrack (TME_CANCEL with it withdraws the request); TME_QUERY fills
// the structure with the request of hwndTrack. FALSE for a null structure, a wrong size or no window.
BOOL TrackMouseEvent(LPTRACKMOUSEEVENT lpEventTrack);

// The mouse is now over hWnd (null: over no window of this program): every window that asked for its
// leave and is neither hWnd nor a window hWnd lies in is sent WM_MOUSELEAVE, once.
void MouseNowOver(HWND hWnd);
// True while hWnd waits for its WM_MOUSELEAVE.
bool IsTrackingMouseLeave(HWND hWnd);
