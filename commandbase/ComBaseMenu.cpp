// The context menu every command inherits: popup 1 while points are taken, popup 2 (the selection
// menu) otherwise, with its items removed, grayed or relabelled by the host's menu state, the
// selection and the last command.
#include "commandbase/ComBase.h"

#include "core/document/ObjManage.h"
#include "core/hostlink/HostProtocol.h"
#include "platform/window/Menu.h"
#include "platform/window/Window.h"

namespace {

UINT EnabledIf(int condition)
{
    return MF_BYCOMMAND | (condition ? MF_ENABLED : MF_GRAYED);
}

} // namespace

void CComBase::OnContextMenu(CWnd* pOwner, CPoint point)
{
    if (m_bInputPhase)
        TrackInputMenu(pOwner, point, TPM_LEFTALIGN | TPM_RIGHTBUTTON, 1);
    else
        TrackSelectMenu(pOwner, point, TPM_LEFTALIGN | TPM_RIGHTBUTTON);
}

void CComBase::TrackInputMenu(CWnd* pOwner, CPoint point, UINT trackFlags, int grayItems)
{
    CMenu menu;
    if (!menu.LoadMenu(IDR_CAD_COMMAND_MENU))
        return;
    CMenu* popup = menu.GetSubMenu(kCommandMenuInputPopup);
    if (popup == nullptr)
        return;
    if (grayItems) {
        popup->EnableMenuItem(ID_CAD_FINISH, EnabledIf(GetEnough()));
        popup->EnableMenuItem(ID_CAD_BACK_POINT, EnabledIf(GetEnBack()));
    }
    popup->TrackPopupMenu(trackFlags, point.x, point.y, pOwner);
}

void CComBase::TrackSelectMenu(CWnd* pOwner, CPoint point, UINT trackFlags)
{
    CMenu menu;
    if (!menu.LoadMenu(IDR_CAD_COMMAND_MENU))
        return;
    CMenu* popup = menu.GetSubMenu(kCommandMenuSelectPopup);
    if (popup == nullptr)
        return;
    CWnd* view = GetViewPtr();
    int state = view ? (int)view->SendMessage(WM_CAD_GET_MENU_STATE, 0, 0) : 0;
    auto* lastCommand = view ? reinterpret_cast<const char*>(view->SendMessage(WM_CAD_GET_LAST_COMMAND, 0, 0))
                             : nullptr;
    CObjManage* manage = GetManage();
    int selected = manage ? manage->IsSnaped() : 0;

    if (state != 0) {
        popup->RemoveMenu(ID_CAD_REPEAT_COMMAND, MF_BYCOMMAND);
        if (!selected)
            popup->EnableMenuItem(ID_CAD_FINISH, MF_BYCOMMAND | MF_GRAYED);
    } else {
        popup->RemoveMenu(ID_CAD_FINISH, MF_BYCOMMAND);
        if (lastCommand != nullptr) {
            CString label;
            label.Format(kRepeatCommandLabel, lastCommand);
            popup->ModifyMenu(ID_CAD_REPEAT_COMMAND, MF_BYCOMMAND | MF_STRING, ID_CAD_REPEAT_COMMAND, label);
        } else {
            popup->EnableMenuItem(ID_CAD_REPEAT_COMMAND, MF_BYCOMMAND | MF_GRAYED);
        }
        popup->EnableMenuItem(ID_CAD_SELECT_ITEM_57, MF_BYCOMMAND | MF_GRAYED);
    }
    if (!selected) {
        popup->EnableMenuItem(ID_CAD_SELECT_ITEM_59, MF_BYCOMMAND | MF_GRAYED);
        popup->EnableMenuItem(ID_CAD_CLEAR_SELECTION, MF_BYCOMMAND | MF_GRAYED);
    }
    if (state == 1 || !selected)
        popup->EnableMenuItem(ID_CAD_SELECT_ITEM_56, MF_BYCOMMAND | MF_GRAYED);
    popup->TrackPopupMenu(trackFlags, point.x, point.y, pOwner);
}
