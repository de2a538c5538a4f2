// Fence input of the pick commands: its XOR rubber band, its two clicks and its abandoning.
#include "commandbase/FenceInput.h"

#include "commandbase/ComBase.h"
#include "core/document/ObjManage.h"
#include "core/draw/DrawFunctions.h"
#include "core/draw/DrawModes.h"
#include "core/entities/Vect.h"
#include "core/geometry/ViewInfo.h"
#include "core/hostlink/HostProtocol.h"
#include "platform/gdi/Dc.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/window/Window.h"

#include <memory>

namespace {

void DrawFence(CDC* dc, CViewInfo* vi, CVect& fence, FenceShape shape)
{
    if (shape == FenceShape::Line)
        MyLine(dc, vi, &fence.start, &fence.end);
    else
        MyRect(dc, vi, &fence.start, &fence.end);
}

} // namespace

CViewInfo* ViewInfoOf(CWnd* view)
{
    return view ? reinterpret_cast<CViewInfo*>(view->SendMessage(WM_CAD_GET_VIEWINFO, 0, 0)) : nullptr;
}

void TrackFence(CComBase& command, CDC* dc, CVect& fence, const CDPoint& point, FenceShape shape)
{
    CWnd* view = GetViewPtr();
    CViewInfo* vi = ViewInfoOf(view);
    if (dc == nullptr || vi == nullptr)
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
    // A fence that is not on the screen (no move since the first click, or a repaint since) must not
    // be drawn now: XOR would leave it there.
    bool drawn = command.GetMoveStat() == kMoveDrawn;
    command.SetMoveStat(kMoveEraseOnly);
    if (drawn)
        TrackFence(command, dc, fence, fence.end, shape);
}

DWORD_PTR ClickFence(CComBase& command, CDC* dc, CVect& fence, int& firstSet, const CDPoint& point,
                     FenceShape shape, const FenceSelection& select)
{
    if (!firstSet) {
        fence.start = point;
        fence.end = point;
        firstSet = 1;
        command.m_nCT = 1;   // the first input of the pick's entry, as a polygon counts its corners
        command.SetMoveStat(kMoveNothingDrawn);
        return 0;
    }
    CWnd* view = GetViewPtr();
    std::unique_ptr<CClientDC> own = dc || !view ? nullptr : std::make_unique<CClientDC>(view);
    if (dc == nullptr)
        dc = own.get();
    EraseFence(command, dc, fence, shape);
    fence.end = point;
    firstSet = 0;
    command.m_nCT = 0;
    CObjManage* manage = command.GetManage();
    if (manage == nullptr || dc == nullptr)
        return 0;
    int level = manage->GetSnapLev() + 1;
    int count = select(manage, dc, level);
    if (count != 0)
        manage->SetSnapLev(level);
    return (DWORD_PTR)count;
}

int AbandonFence(CComBase& command, CDC* dc, CVect& fence, int& firstSet, FenceShape shape)
{
    if (firstSet) {
        if (dc != nullptr)
            dc->SelectStockObject(NULL_BRUSH);
        EraseFence(command, dc, fence, shape);
    }
    firstSet = 0;
    command.m_nCT = 0;
    return 1;
}
