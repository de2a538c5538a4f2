// A pick of the one entity nearest a click.
#include "commandbase/SnapStrokeOne.h"

#include "core/document/ObjManage.h"
#include "core/entities/Stroke.h"
#include "core/geometry/ViewInfo.h"
#include "core/hostlink/HostProtocol.h"
#include "platform/gdi/Dc.h"
#include "platform/window/Window.h"

#include <memory>

DWORD_PTR CSnapStrokeOne::OnLButtonDown(CDC* pDC, CDPoint point)
{
    m_ptPick = point;
    CWnd* view = GetViewPtr();
    CObjManage* manage = GetManage();
    if (view == nullptr || manage == nullptr)
        return 0;
    CDPoint nearest;
    double dist = 0.0;
    CStroke* found = manage->GetSnapedStroke(&m_ptPick, nearest, dist, m_bPickSelected, 1, nullptr);
    auto* vi = reinterpret_cast<CViewInfo*>(view->SendMessage(WM_CAD_GET_VIEWINFO, 0, 0));
    if (!IsWithinPickRange(found, dist, vi))
        return 0;
    int level = GetSnapLev() + 1;
    std::unique_ptr<CClientDC> own = pDC ? nullptr : std::make_unique<CClientDC>(view);
    found->Hilight(pDC ? pDC : own.get(), view, level);
    found->SetPointCapture(&m_ptPick);
    SetSnapLev(level);
    return (DWORD_PTR)found;
}

int CSnapStrokeOne::GetSnapClassType()
{
    return 0;
}
