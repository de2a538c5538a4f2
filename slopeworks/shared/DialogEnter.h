// Enter on the slope-works dialogs whose OK button acts only when it has the focus: in a field, Enter
// moves the focus on instead of closing the dialog.
#pragma once

class CDialog;

// True when the focus is on the button id; otherwise the focus goes to the next control and false.
bool FocusOnButtonOrMoveOn(CDialog& dialog, int id);
