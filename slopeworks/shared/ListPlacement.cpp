// Dragging a made list and handing it to the document as a group.
#include "slopeworks/shared/ListPlacement.h"

#include "commandbase/ComBase.h"
#include "core/document/ObjManage.h"
#include "core/draw/DrawModes.h"
#include "core/entities/MyObList.h"
#include "core/hostlink/HostProtocol.h"
#include "platform/gdi/Dc.h"
#include "platform/window/Window.h"

void DragRubberBand(CComBase& command, CDPoint& last, const CDPoint& point, const std::function<void()>& draw)
{
    switch (command.GetMoveStat()) {
    case kMoveNothingDrawn:
        // Nothing is on screen yet, so the first move has no band to erase; it draws once and
        // records that a band now exists.
        last = point;
        draw();
        command.SetMoveStat(kMoveDrawn);
        break;
    case kMoveDrawn:
        // An XOR band disappears when drawn again in the same place, so this draw must come before
        // last changes.
        draw();
        last = point;
        draw();
        break;
    case kMoveEraseOnly:
        // Neither last nor the state changes here.
        draw();
        break;
    default:
        break;
    }
}

void PlaceListAsGroup(CMyObList*& list, const CDPoint& at, CObjManage* manage)
{
    CWnd* view = GetViewPtr();
    if (list == nullptr || view == nullptr || manage == nullptr)
        return;
    // One above the highest id in use: a maximum of 7 gives group 8.
    list->SetGroupID(manage->GetMaxGroupID() + 1);
    CDPoint offset = at * -1.0;
    list->Offset(&offset, 1);
    list->SetSnapAll(0);
    view->SendMessage(WM_CAD_ADD_LIST, (WPARAM)list, 0);
    CClientDC dc(view);
    dc.SetBkMode(TRANSPARENT);
    CDPoint none(0.0, 0.0);
    list->Draw(&dc, view, &none, kDrawNormal, 0);
    // Deleted last, as the message and the drawing above both use it; list refers to the caller's
    // pointer, which is cleared too.
    delete list;
    list = nullptr;
}
