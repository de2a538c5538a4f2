// The XOR rubber band of a fence line or rectangle.
#include "commandbase/FenceRubberBand.h"

#include "commandbase/ComBase.h"
#include "core/draw/DrawFunctions.h"
#include "core/draw/DrawModes.h"
#include "core/entities/Vect.h"
#include "core/geometry/ViewInfo.h"
#include "core/hostlink/HostProtocol.h"
#include "platform/gdi/Dc.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/window/Window.h"

namespace {

void DrawFence(CDC* dc, CViewInfo* vi, CVect& fence, FenceShape shape)
{
    if (shape == FenceShape::Line)
        MyLine(dc, vi, &fence.start, &fence.end);
    else
        MyRect(dc, vi, &fence.start, &fence.end);
}

} // namespace

void TrackFence(CComBase& command, CDC* dc, CVect& fence, const CDPoint& point, FenceShape shape)
{
    CWnd* view = GetViewPtr();
    if (dc == nullptr || view == nullptr)
        return;
    auto* vi = reinterpret_cast<CViewInfo*>(view->SendMessage(WM_CAD_GET_VIEWINFO, 0, 0));
    if (vi == nullptr)
        return;
    if (auto* pen = reinterpret_cast<CPen*>(view->SendMessage(WM_CAD_GET_PEN, 1, 0)))
        dc->SelectObject(pen);
    XORmode(dc);
    switch (command.GetMoveStat()) {
    case kMoveNothingDrawn:
        fence.end = point;
        DrawFence(dc, vi, fence, shape);
        command.SetMoveStat(kMoveDrawn);
        break;
    case kMoveDrawn:
        DrawFence(dc, vi, fence, shape);
        fence.end = point;
        DrawFence(dc, vi, fence, shape);
        break;
    default:
        DrawFence(dc, vi, fence, shape);
        break;
    }
}

void EraseFence(CComBase& command, CDC* dc, CVect& fence, FenceShape shape)
{
    // A fence that was never drawn (no move since the first click) must not be drawn now: XOR would
    // leave it on the screen.
    bool drawn = command.GetMoveStat() == kMoveDrawn;
    command.SetMoveStat(kMoveEraseOnly);
    if (drawn)
        TrackFence(command, dc, fence, fence.end, shape);
}
