// The shared preview erasing and entry of the circle and arc commands.
#include "commands/ArcEntry.h"

#include "commandbase/ComBase.h"
#include "core/draw/DrawModes.h"
#include "core/entities/Arc.h"
#include "core/geometry/ViewInfo.h"
#include "core/hostlink/HostProtocol.h"
#include "platform/gdi/Dc.h"
#include "platform/window/Window.h"

#include <memory>

CViewInfo* ArcViewInfo(CWnd* view)
{
    if (view == nullptr)
        return nullptr;
    return reinterpret_cast<CViewInfo*>(view->SendMessage(WM_CAD_GET_VIEWINFO, 0, 0));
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
    if (!command.GetEnough()) {
        delete arc;
        command.m_pStroke = nullptr;
        return nullptr;
    }
    if (prepare != nullptr)
        prepare(*arc);
    view->SendMessage(WM_CAD_ADD_STROKE, (WPARAM)arc, 0);
    dc.SetBkMode(TRANSPARENT);
    CDPoint origin;
    arc->Draw(&dc, view, 0, &origin, 1);
    return command.OnEntryStrokeAfter();
}
