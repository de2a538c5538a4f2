// The host's main window: an MDI frame whose child frames each show one drawing view. It answers the
// pick mode and records the private messages and commands it receives. It carries the libraries'
// snap-point, scale and line-type toolbars and status bar, keeps the display settings its settings sheet
// edits, and opens the line-type list on the drawing it shows.
#pragma once

#include "core/document/Combo1Info.h"
#include "core/ui/ConfigParams.h"
#include "core/ui/LTypeToolBar.h"
#include "core/ui/MyStatusBar.h"
#include "core/ui/PointToolBar.h"
#include "core/ui/ScaleToolBar.h"
#include "host/HostMessageLog.h"
#include "platform/window/Window.h"

// The menu command that opens the settings sheet (a command, notification code 0).
constexpr UINT ID_HOST_SETTINGS = 32950;
// The menu command that opens the line-type list of the drawing on top.
constexpr UINT ID_HOST_LINETYPES = 32951;

// What the settings sheet edits, as the host keeps it between two openings.
struct HostSettings {
    CONFIGPARAMS config{0x00FFFFFF, 0x00C0C0C0, 0x000000FF, 0x00FF0000, 0, 0};
    double firstGrid = 100.0;
    double secondGrid = 10.0;
    int firstChoice = 0;
    int secondChoice = 0;
    int firstLimit = 10;
    int secondLimit = 50;
    int sliderPosition = 5;
    int countOn = 0;
    int count = 10;
};

class CHostCommandDriver;
class CHostDocument;
class CHostView;

class CHostMainFrame : public CMDIFrameWnd {
    ZV_DECLARE_DYNCREATE(CHostMainFrame)
public:
    CHostMainFrame();
    ~CHostMainFrame() override;

    // Opens a new drawing: a document, a child frame on top of the MDI client and its view, sized and
    // fitted. The view, or null when the frame has no MDI client or could not be made.
    CHostView* OpenDrawing(LPCTSTR lpszTitle);

    // Runs the settings sheet on the host's settings and keeps what the user confirmed; the sheet's
    // result (IDOK, IDCANCEL).
    INT_PTR EditSettings();
    // Runs the line-type list on the line types of the drawing on top; on OK the drawing takes the
    // edited table. The dialog's result; IDCANCEL when no drawing is open.
    INT_PTR EditLineTypes();
    // The line-type bar shows the line types and layers of the drawing on top, its current ones
    // selected; empty without a drawing.
    void UpdateLTypeBar();
    // The same for the application's main frame, when it is a host frame whose window exists.
    static void UpdateLTypeBarOfMainFrame();
    // The document of the drawing on top; null when none is open.
    CHostDocument* ActiveDocument() const;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) override;
    // Enter in the snap-point or scale combo confirms the text typed into it.
    BOOL PreTranslateMessage(MSG* pMsg) override;

    CPointToolBar m_wndPointBar;
    CScaleToolBar m_wndScaleBar;
    CLTypeToolBar m_wndLTypeBar;
    CMyStatusBar m_wndStatusBar;
    CCombo1Array m_scales;       // the scale list; its entries are the frame's
    HostSettings m_settings;
    int m_nPickMode = 0;   // WM_CAD_GET_PICK_MODE: 3 rectangle, 4 polygon, anything else single
    CHostMessageLog m_log;
    // The driver of the running command (host/HostCommandDriver.h); it sets and clears this itself.
    CHostCommandDriver* m_pCommandDriver = nullptr;
};
