// Enter that moves the focus on unless the button has it, and a dialog's own painting in its picture.
#include "slopeworks/shared/DialogHelpers.h"

#include "platform/dialogs/Dialog.h"
#include "platform/gdi/Dc.h"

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

bool PaintIntoPicture(UINT message, WPARAM wParam, LRESULT* pResult, const std::function<void(CDC&)>& paint)
{
    if (message != WM_PRINTCLIENT)
        return false;
    if (CDC* dc = CDC::FromHandle((HDC)wParam))
        paint(*dc);
    if (pResult)
        *pResult = 1;
    return true;
}
