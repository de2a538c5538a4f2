// Enter that moves the focus on unless the button has it.
#include "slopeworks/shared/DialogEnter.h"

#include "platform/dialogs/Dialog.h"

bool FocusOnButtonOrMoveOn(CDialog& dialog, int id)
{
    CWnd* focus = CWnd::GetFocus();
    CWnd* button = dialog.GetDlgItem(id);
    if (focus == nullptr || button == nullptr || focus->m_hWnd != button->m_hWnd) {
        dialog.NextDlgCtrl();
        return false;
    }
    return true;
}
