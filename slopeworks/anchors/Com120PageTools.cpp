// The anchor pages' grid menu and their Enter key.
#include "slopeworks/anchors/Com120PageTools.h"

#include "platform/dialogs/Dialog.h"
#include "platform/window/Menu.h"
#include "slopeworks/shared/G_Edit.h"

// Shows the anchor grids' popup at the cursor and, separately, turns Enter on a CG_Edit into a
// move of the focus; neither keeps any state between calls.
void TrackAncSpreadMenu(CWnd* owner)
{
    CMenu menu;
    if (!menu.LoadMenu(IDR_ANC_GRID_MENU))
        return;
    CMenu* popup = menu.GetSubMenu(kAncGridMenuPopup);
    if (popup == nullptr)
        return;
    POINT at{};
    ::GetCursorPos(&at);
    popup->TrackPopupMenu(TPM_LEFTBUTTON, at.x, at.y, owner);
}

bool AncPageEnterToNext(CDialog* page, const MSG* pMsg)
{
    if (pMsg == nullptr || pMsg->message != WM_KEYDOWN || pMsg->wParam != VK_RETURN)
        return false;
    CWnd* focus = CWnd::GetFocus();
    if (focus == nullptr || dynamic_cast<CG_Edit*>(focus) == nullptr)
        return false;
    if (focus->GetDlgCtrlID() == IDOK)
        return false;
    // Both parameters 0 ask for the next control in tab order rather than the previous or a given
    // one.
    page->SendMessage(WM_NEXTDLGCTL, 0, 0);
    return true;
}
