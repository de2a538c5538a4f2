// Pictures of dialogs: a dialog drawn as it stands, its caption bar, what the dialog paints of its own
// (asked with WM_PRINTCLIENT; a dialog that does not answer shows its face), then each shown control by
// its kind (texts, frames and filled rectangles, buttons, check boxes and radio buttons, group boxes,
// edits, combo and list boxes, progress bars, tabs, sliders, spin and scroll bars, child dialogs);
// owner-drawn items are drawn by their owner (WM_DRAWITEM), and controls that paint themselves (the
// spreadsheet and edit field controls) are asked to (WM_PRINTCLIENT).
#pragma once

#include "platform/gdi/Gdi.h"

class FileWriter;

// The height of the caption bar drawn above the dialog's client area.
constexpr int kDialogPictureCaption = 20;

// The height of a combo box's closed field as the picture draws it (the control's window holds its
// drop-down list too).
int ComboFieldHeight(HWND combo);
// The room a button's caption is drawn in and clipped to, in the button's client coordinates: a push
// button's (and a check box's or radio button's that looks like one) inside its two-pixel raised frame,
// less at each side the pixel beyond it that the focus rectangle takes; a check box's or radio button's
// right of its box. Empty for a button that draws no caption of its own (a group box, an owner-drawn
// button).
CRect ButtonCaptionRect(HWND button);
// The size of a dialog's picture: its window with the caption bar.
CSize DialogPictureSize(HWND dialog);
// Draws the dialog with its top-left (the caption bar's) at the context's origin.
void DrawDialogPicture(HWND dialog, CDC& dc);
// Writes the dialog's picture as a PNG file; false with the reason.
bool WriteDialogPng(HWND dialog, const char* path, CString& error);
// The same into a file being written whole through its descriptor.
bool WriteDialogPng(HWND dialog, FileWriter& out, CString& error);
