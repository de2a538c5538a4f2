// The host's main window: an MDI frame whose child frames each show one drawing view. It answers the
// pick mode and records the private messages and commands it receives.
#pragma once

#include "host/HostMessageLog.h"
#include "platform/window/Window.h"

class CHostView;

class CHostMainFrame : public CMDIFrameWnd {
    ZV_DECLARE_DYNCREATE(CHostMainFrame)
public:
    CHostMainFrame();

    // Opens a new drawing: a document, a child frame on top of the MDI client and its view, sized and
    // fitted. The view, or null when the frame has no MDI client or could not be made.
    CHostView* OpenDrawing(LPCTSTR lpszTitle);

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    int m_nPickMode = 0;   // WM_CAD_GET_PICK_MODE: 3 rectangle, 4 polygon, anything else single
    CHostMessageLog m_log;
};
