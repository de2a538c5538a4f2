// The pick commands' base: selection phase, device-point conversion, the selection level.
#include "commandbase/SnapStroke.h"

#include "core/document/ObjManage.h"
#include "core/geometry/ViewInfo.h"
#include "core/hostlink/HostProtocol.h"
#include "platform/window/Window.h"

namespace {

CViewInfo* ViewTransform(CWnd* view)
{
    return view ? reinterpret_cast<CViewInfo*>(view->SendMessage(WM_CAD_GET_VIEWINFO, 0, 0)) : nullptr;
}

} // namespace

CSnapStroke::CSnapStroke()
{
    m_bEnAutoSet = 0;
    m_bEnPreConv = 0;
    m_bMemorizePoint = 0;
    m_bSelectPhase = 1;
    m_bInputPhase = 0;
    SetMouseType(kCursorPick);
}

DWORD_PTR CSnapStroke::OnLButtonDown(CDC* pDC, CPoint point)
{
    CViewInfo* vi = ViewTransform(GetViewPtr());
    if (vi == nullptr)
        return 0;
    return OnLButtonDown(pDC, vi->ViewToPap(&point));
}

void CSnapStroke::OnMouseMove(CDC* pDC, CPoint point)
{
    if (CViewInfo* vi = ViewTransform(GetViewPtr()))
        OnMouseMove(pDC, vi->ViewToPap(&point));
}

void CSnapStroke::DrawTemp(CDC*)
{
    m_nMoveStat = kMoveNothingDrawn;
}

void CSnapStroke::OnCommandChoice()
{
    m_bSelectPhase = 1;
    m_bInputPhase = 0;
    SetMouseType(kCursorPick);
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

bool CSnapStroke::IsWithinPickRange(CStroke* found, double dist, const CViewInfo* vi)
{
    return found != nullptr && vi != nullptr && dist * vi->m_dZoom < kPickPixels;
}
