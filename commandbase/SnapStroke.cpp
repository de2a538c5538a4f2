// The pick commands' base: selection phase, device-point conversion, the selection level, and the
// single pick of the entity nearest a click.
#include "commandbase/SnapStroke.h"

#include "commandbase/FenceInput.h"
#include "core/document/ObjManage.h"
#include "core/entities/Stroke.h"
#include "core/geometry/ViewInfo.h"
#include "core/hostlink/HostProtocol.h"
#include "platform/gdi/Dc.h"
#include "platform/window/Window.h"

#include <memory>

CSnapStroke::CSnapStroke()
{
    StartDevicePointSelection();
}

DWORD_PTR CSnapStroke::OnLButtonDown(CDC* pDC, CPoint point)
{
    CViewInfo* vi = ViewInfoOf(GetViewPtr());
    if (vi == nullptr)
        return 0;
    return OnLButtonDown(pDC, vi->ViewToPap(&point));
}

void CSnapStroke::OnMouseMove(CDC* pDC, CPoint point)
{
    if (CViewInfo* vi = ViewInfoOf(GetViewPtr()))
        OnMouseMove(pDC, vi->ViewToPap(&point));
}

void CSnapStroke::DrawTemp(CDC*)
{
    m_nMoveStat = kMoveNothingDrawn;
}

void CSnapStroke::OnCommandChoice()
{
    EnterSelectPhase();
}

int CSnapStroke::GetSnapClassType()
{
    return -1;
}

int CSnapStroke::InitPickupArea(CDC*)
{
    return 0;
}

int CSnapStroke::GetSnapLev()
{
    CObjManage* manage = GetManage();
    return manage ? manage->GetSnapLev() : 0;
}

void CSnapStroke::SetSnapLev(int level)
{
    if (CObjManage* manage = GetManage())
        manage->SetSnapLev(level);
}

CStroke* CSnapStroke::PickNearest(CDC* pDC, CDPoint* pick, int includeSelected, const PickAction& select)
{
    CWnd* view = GetViewPtr();
    CObjManage* manage = GetManage();
    if (view == nullptr || manage == nullptr)
        return nullptr;
    CDPoint nearest;
    double dist = 0.0;
    CStroke* found = manage->GetSnapedStroke(pick, nearest, dist, includeSelected, 1, nullptr);
    CViewInfo* vi = ViewInfoOf(view);
    // Within 16 pixels: exactly 16 is too far.
    if (found == nullptr || vi == nullptr || !(dist * vi->m_dZoom < kPickPixels))
        return nullptr;
    int level = manage->GetSnapLev() + 1;
    std::unique_ptr<CClientDC> own = pDC ? nullptr : std::make_unique<CClientDC>(view);
    select(manage, found, pDC ? pDC : own.get(), view, level);
    manage->SetSnapLev(level);
    return found;
}
