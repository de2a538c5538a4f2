// What the dimension commands share: drawing a list of entities as a preview or for good, and handing a
// finished list to the view.
#pragma once

#include "core/entities/MyObList.h"
#include "core/entities/Stroke.h"
#include "core/geometry/DPoint.h"
#include "core/hostlink/HostProtocol.h"
#include "platform/gdi/Dc.h"
#include "platform/window/Window.h"

// Draws every entity of list at its own place in draw mode (1 rubber band, 0 normal).
inline void DrawDimensionList(CDC* dc, CWnd* view, CMyObList* list, int mode)
{
    if (dc == nullptr || view == nullptr || list == nullptr)
        return;
    CDPoint atOwnPlace(0.0, 0.0);
    for (POSITION pos = list->GetHeadPosition(); pos != nullptr;)
        static_cast<CStroke*>(list->GetNext(pos))->Draw(dc, view, mode, &atOwnPlace, 1);
}

// Hands list (its entities become the document's) to view and draws it for good on a transparent
// background. The list object stays the caller's.
inline void HandOverDimensionList(CDC* dc, CWnd* view, CMyObList* list)
{
    list->SetStop(0);
    view->SendMessage(WM_CAD_ADD_LIST, (WPARAM)list, 0);
    dc->SetBkMode(TRANSPARENT);
    DrawDimensionList(dc, view, list, 0);
}

// Deletes list with its entities; null afterwards.
inline void DropDimensionList(CMyObList*& list)
{
    if (list == nullptr)
        return;
    list->DeleteAll();
    delete list;
    list = nullptr;
}
