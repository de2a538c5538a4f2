// The view's rubber-band pen for previews of constructed geometry (tangents, circles, arcs), shared by
// the drawing commands that preview no entity of their own.
#pragma once

#include "commandbase/FenceInput.h"
#include "core/hostlink/HostProtocol.h"
#include "platform/gdi/Dc.h"
#include "platform/window/Window.h"

class CViewInfo;

// Selects the view's rubber-band pen (draw mode 1, line type 0) into dc; the view's transform, or null
// (nothing selected) without a view, its transform or a context.
inline CViewInfo* SelectRubberBandPen(CDC* dc, CWnd* view)
{
    CViewInfo* vi = ViewInfoOf(view);
    if (vi == nullptr || dc == nullptr)
        return nullptr;
    if (auto* pen = reinterpret_cast<CPen*>(view->SendMessage(WM_CAD_GET_PEN, 1, 0)))
        dc->SelectObject(pen);
    return vi;
}
