// The private window messages and command ids through which the libraries talk to the host's drawing
// view and main window, and the lookups that find those windows.
#pragma once

#include "platform/window/Window.h"

// ---- Private messages (the view answers unless the main window is named) -------------------------
constexpr UINT WM_CAD_END_COMMAND = 0x46C;        // main window, posted: end the current command
constexpr UINT WM_CAD_GET_PEN = 0x474;            // wParam draw mode, lParam line-type id -> CPen*
constexpr UINT WM_CAD_GET_VIEWINFO = 0x475;       // -> CViewInfo* of the window asked
constexpr UINT WM_CAD_GET_PROPERTY = 0x476;       // wParam 0 line type, 1 layer, 2 scale -> int
constexpr UINT WM_CAD_GET_LAYERS = 0x477;         // -> CLayerActivation* or null
constexpr UINT WM_CAD_LIST_ADDED = 0x478;         // notification: a list was appended to the document
constexpr UINT WM_CAD_GET_MANAGE = 0x479;         // -> CObjManage* of the active document
constexpr UINT WM_CAD_ADD_STROKE = 0x47B;         // wParam CStroke*: the document takes it
constexpr UINT WM_CAD_ADD_LIST = 0x47C;           // wParam CMyObList*: the document takes the entities
constexpr UINT WM_CAD_GET_PICK_MODE = 0x47E;      // main window -> 3 rectangle, 4 polygon, else single
constexpr UINT WM_CAD_SET_CURSOR = 0x47F;         // wParam 1, lParam 0 input, 3 pick, 6 rotate, 7 move
constexpr UINT WM_CAD_VALUE_ENTERED = 0x480;      // wParam double*, lParam unit index or -1
constexpr UINT WM_CAD_SHOW_VALUE = 0x481;         // to a value box: wParam double*, lParam scale
constexpr UINT WM_CAD_SET_ORIGIN = 0x482;         // wParam CDPoint*: origin of relative input
constexpr UINT WM_CAD_GET_MENU_STATE = 0x485;     // -> int state for the selection context menu
constexpr UINT WM_CAD_SHOW_GUIDE = 0x486;         // wParam char* guide text, lParam 1
constexpr UINT WM_CAD_BLOCK_LOADED = 0x488;       // wParam CBlock* read from a part file
constexpr UINT WM_CAD_GET_DIM_LTYPE = 0x489;      // -> int line type of new dimension lines
constexpr UINT WM_CAD_GET_DIM_LTYPE2 = 0x48A;     // -> int line type of new dimension marks
constexpr UINT WM_CAD_GET_LTYPES = 0x48C;         // -> CLTypeArray* or null
constexpr UINT WM_CAD_GET_LAST_COMMAND = 0x48D;   // -> char* name of the last command, or null
constexpr UINT WM_CAD_GET_FILE_VERSION = 0x490;   // -> int version of the archive in hand
constexpr UINT WM_CAD_SET_FILE_VERSION = 0x491;   // wParam char* version banner
constexpr UINT WM_CAD_AREA_MODIFIED = 0x492;      // main window: wParam 1 changed, 0 saved/initialised
constexpr UINT WM_CAD_ANCDATA_MODIFIED = 0x493;   // main window: wParam 1 changed, 0 saved/loaded/reset

// The whole range of the private messages.
constexpr UINT WM_CAD_FIRST = WM_CAD_END_COMMAND;
constexpr UINT WM_CAD_LAST = WM_CAD_ANCDATA_MODIFIED;

// ---- Command ids sent to the view as WM_COMMAND (wParam the id, lParam 0) -------------------------
constexpr UINT ID_CAD_ENTRY_BEGIN = 0x47A;
constexpr UINT ID_CAD_REFRESH = 0x484;
constexpr UINT ID_CAD_PASTE = 0x487;
constexpr UINT ID_CAD_FINISH = 32853;
constexpr UINT ID_CAD_CLEAR_SELECTION = 32855;
// Items of the host's context menu that the libraries enable, gray, remove or relabel.
constexpr UINT ID_CAD_BACK_POINT = 32858;
constexpr UINT ID_CAD_REPEAT_COMMAND = 32902;

// ---- Finding the windows ----------------------------------------------------------------------------
// The main window of the calling thread's application; null when there is none.
CWnd* GetMainWndPtr();
// The drawing view: the first child of the topmost child frame of the main window's MDI client. Null
// when any step is missing (no main window, a main window that is no MDI frame, no MDI client, no
// child frame, a frame without a child). Ask again at every use: the user may close the view.
CWnd* GetViewPtr();

// The window asked for line types and layers when there is no view (an embedding host sets it); null at
// load, not owned. Entities know it as CStroke::viewpointer_use_for_ocx (CStroke::SetViewPtr_forOCX);
// it lives here because the line-type table, below the entities, asks it too.
extern CWnd* g_viewForOcx;
void SetViewPtrForOcx(CWnd* pWnd);
CWnd* GetViewPtrForOcx();
