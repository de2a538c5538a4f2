// Dialog templates: a dialog's caption, style, size and controls, declared as a table in code and
// registered in the resource registry by id, since the system has no resource files.
#pragma once

#include "platform/controls/ControlDefs.h"
#include "platform/window/Resources.h"
#include "platform/base/String.h"

#include <vector>

// One control of a template. Position and size are in dialog units; WS_CHILD is always added, and
// WS_VISIBLE must be given as the platform's resource compiler would add it.
struct DialogItemTemplate {
    UINT id;                 // control id; (UINT)IDC_STATIC for unnamed texts and frames
    CString className;       // window class: "Button", "Edit", "Static", "ComboBox", "ListBox", ...
    DWORD style;
    CString text;
    short x, y, cx, cy;
    DWORD exStyle = 0;
    // The items a combo or list box of the template holds when the dialog is made (the platform keeps
    // them as initialisation data beside the template), in order; other controls take none.
    std::vector<CString> items{};
    // An ActiveX control (className its class id, "{...}") carries its saved state, which the control
    // reads when the dialog is made; the format is the control's own.
    CString state{};
};

struct DialogTemplate {
    DWORD style;             // WS_POPUP | WS_CAPTION | DS_MODALFRAME ..., or WS_CHILD for a page
    CString caption;
    short x, y, cx, cy;
    std::vector<DialogItemTemplate> items;
    CString fontName{};      // the template's font; its size sets the dialog units
    WORD fontSize = 9;       // points; 0 counts as 9
    DWORD exStyle = 0;
};

// Adds a template to a module's resources (a library's registration, or a test's).
void RegisterDialogTemplate(CResourceModule& module, UINT id, const DialogTemplate& dialogTemplate);
// The template of the given id, searched through the resource chain; null when no module has one.
const DialogTemplate* FindDialogTemplate(UINT id);

// Dialog base units of a template's font: the average character width and the character height in
// pixels, taken from the layer's fixed text metrics (a 9-point font gives 6 x 12).
SIZE DialogBaseUnits(WORD fontSize);
// Converts a rectangle from dialog units (4 per base width, 8 per base height) to pixels.
void MapDialogUnits(WORD fontSize, RECT& rect);
