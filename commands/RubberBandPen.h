// The view's rubber-band pen for previews of constructed geometry (tangents, circles, arcs), shared by
// the drawing commands that preview no entity of their own, and the taking off of a drawn rubber band.
#pragma once

#include "commandbase/ComBase.h"
#include "commandbase/FenceInput.h"
#include "core/draw/DrawModes.h"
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

// Takes the command's rubber band off dc when one is drawn: the erase-only move at its last position in
// XOR mode, then the plain draw mode back. Nothing happens when none is drawn.
inline void EraseDrawnRubberBand(CComBase* command, CDC* dc)
{
    if (command->m_nMoveStat != kMoveDrawn)
        return;
    XORmode(dc);
    command->m_nMoveStat = kMoveEraseOnly;
    command->OnMouseMove(dc, command->m_ptMove);
    PSETmode(dc);
}
