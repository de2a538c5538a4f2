// A fence line given by two clicks selects the entities it crosses.
#include "commandbase/SnapStrokeArrow.h"

#include "commandbase/FenceRubberBand.h"
#include "core/document/ObjManage.h"
#include "core/hostlink/HostProtocol.h"
#include "platform/gdi/Dc.h"
#include "platform/window/Window.h"

#include <memory>

DWORD_PTR CSnapStrokeArrow::OnLButtonDown(CDC* pDC, CDPoint point)
{
    if (!m_bFirstSet) {
        m_vFence.start = point;
        m_vFence.end = point;
        m_bFirstSet = 1;
        m_nMoveStat = kMoveNothingDrawn;
        return 0;
    }
    CWnd* view = GetViewPtr();
    std::unique_ptr<CClientDC> own = pDC || !view ? nullptr : std::make_unique<CClientDC>(view);
    CDC* dc = pDC ? pDC : own.get();
    EraseFence(*this, dc, m_vFence, FenceShape::Line);
    m_vFence.end = point;
    m_bFirstSet = 0;
    CObjManage* manage = GetManage();
    if (manage == nullptr || dc == nullptr)
        return 0;
    int level = manage->GetSnapLev() + 1;
    int count = manage->SetSnapArrow(dc, level, &m_vFence, 1);
    if (count != 0)
        manage->SetSnapLev(level);
    return (DWORD_PTR)count;
}

void CSnapStrokeArrow::OnMouseMove(CDC* pDC, CDPoint point)
{
    if (m_bFirstSet)
        TrackFence(*this, pDC, m_vFence, point, FenceShape::Line);
}

int CSnapStrokeArrow::GetSnapClassType()
{
    return 2;
}

int CSnapStrokeArrow::InitPickupArea(CDC* pDC)
{
    if (m_bFirstSet) {
        if (pDC != nullptr)
            pDC->SelectStockObject(NULL_BRUSH);
        EraseFence(*this, pDC, m_vFence, FenceShape::Line);
    }
    m_bFirstSet = 0;
    return 1;
}
