// The shared preview erasing and entry of the circle and arc commands.
#include "commands/ArcEntry.h"

#include "commandbase/ComBase.h"
#include "commands/StrokeCommand.h"
#include "core/draw/DrawModes.h"
#include "core/entities/Arc.h"
#include "core/geometry/ViewInfo.h"
#include "core/hostlink/HostProtocol.h"
#include "platform/gdi/Dc.h"
#include "platform/window/Window.h"

#include <cmath>
#include <memory>

bool IsCircleRadius(double r)
{
    return r >= kCircleMinRadius && std::isfinite(r);
}

CArc* StartArc(CComBase& command, int type, double end, CDPoint centre)
{
    delete command.m_pStroke;
    auto* arc = new CArc(nullptr, 0.0, type, 0.0, end);
    command.m_pStroke = arc;
    command.SetMoveStat(kMoveNothingDrawn);
    command.ReSetEnough();
    command.m_nCT = 1;
    arc->SetOri(&centre);
    return arc;
}

void FinishArc(CComBase& command)
{
    command.SetEnough();
    if (CWnd* view = GetViewPtr())
        view->SendMessage(WM_COMMAND, MAKEWPARAM(ID_CAD_FINISH, 0), 0);
}

void StepArcRubberBand(CComBase& command, CDPoint p, bool applyFirst, const std::function<void(CDPoint)>& apply,
                       const std::function<void()>& draw)
{
    switch (command.GetMoveStat()) {
    case kMoveNothingDrawn:
        if (applyFirst)
            apply(p);
        command.m_ptMove = p;
        draw();
        command.SetMoveStat(kMoveDrawn);
        break;
    case kMoveDrawn:
        draw();
        apply(p);
        command.m_ptMove = p;
        draw();
        break;
    default:
        draw();
        break;
    }
}

CViewInfo* ArcViewInfo(CWnd* view)
{
    if (view == nullptr)
        return nullptr;
    return reinterpret_cast<CViewInfo*>(view->SendMessage(WM_CAD_GET_VIEWINFO, 0, 0));
}

CViewInfo* BeginArcPreview(CComBase& command, CDC* pDC, CWnd*& view)
{
    auto* arc = static_cast<CArc*>(command.m_pStroke);
    view = GetViewPtr();
    if (command.m_nCT <= 0 || arc == nullptr || pDC == nullptr)
        return nullptr;
    CViewInfo* vi = ArcViewInfo(view);
    if (vi != nullptr)
        arc->SelectPen(pDC, view, 1);
    return vi;
}

void EraseArcPreview(CComBase& command, CDC* pDC)
{
    if (command.GetMoveStat() != kMoveDrawn)
        return;
    std::unique_ptr<CClientDC> own;
    if (pDC == nullptr) {
        CWnd* view = GetViewPtr();
        if (view == nullptr)
            return;
        own = std::make_unique<CClientDC>(view);
        pDC = own.get();
    }
    XORmode(pDC);
    command.SetMoveStat(kMoveEraseOnly);
    command.OnMouseMove(pDC, command.m_ptMove);
    command.SetMoveStat(kMoveNothingDrawn);
}

CStroke* EnterArc(CComBase& command, void (*prepare)(CArc& arc))
{
    auto* arc = static_cast<CArc*>(command.m_pStroke);
    if (arc == nullptr)
        return nullptr;
    CWnd* view = GetViewPtr();
    if (view == nullptr) {
        delete arc;
        command.m_pStroke = nullptr;
        command.m_nCT = 0;
        command.ReSetEnough();
        return nullptr;
    }
    CClientDC dc(view);
    // A forced finish can come while the preview is still shown.
    EraseArcPreview(command, &dc);
    command.CComBase::OnEntryStroke();
    PSETmode(&dc);
    if (prepare != nullptr && command.GetEnough())
        prepare(*arc);
    return HandStrokeOver(command, dc, view);
}
