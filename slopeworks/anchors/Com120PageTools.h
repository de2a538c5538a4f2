// What the pages of the anchor dialog share: the grids' cut/copy/paste menu (the third popup of menu 132)
// and Enter on an edit field, which moves to the next control instead of closing anything.
#pragma once

#include "platform/base/Types.h"
#include "platform/window/Window.h"
#include "slopeworks/anchors/Com120_Dlg_2.h"

class CDialog;


// The cut/copy/paste popup at the cursor for owner, tracked with the left button; the choice comes to
// owner as WM_COMMAND.
void TrackAncSpreadMenu(CWnd* owner);

// Enter on an edit field of a page moves the focus to the next control (true: the key was taken).
bool AncPageEnterToNext(CDialog* page, const MSG* pMsg);
