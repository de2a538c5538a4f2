// Two habits of the slope-works dialogs: Enter on a dialog whose OK button acts only when it has the
// focus (in a field, Enter moves the focus on instead of closing the dialog), and what a dialog paints
// of its own (notes, previews) drawn into its picture as on the screen.
#pragma once

#include "platform/base/Types.h"

#include <functional>

class CDC;
class CDialog;

// True when the focus is on the button id; otherwise the focus goes to the next control and false.
bool FocusOnButtonOrMoveOn(CDialog& dialog, int id);

// WM_PRINTCLIENT, which the dialog's picture sends: paint on its context, the message answered 1 and
// true; any other message false.
bool PaintIntoPicture(UINT message, WPARAM wParam, LRESULT* pResult, const std::function<void(CDC&)>& paint);
