// A rectangle given by two clicks selects the entities inside it.
#include "commandbase/SnapStrokeRect.h"

#include "commandbase/FenceRubberBand.h"
#include "core/document/ObjManage.h"
#include "core/hostlink/HostProtocol.h"
#include "platform/gdi/Dc.h"
#include "platform/window/Window.h"

#include <memory>

CSnapStrokeRect::CSnapStrokeRect(int mode) : m_nRgnMode(mode) {}

DWORD_PTR CSnapStrokeRect::OnLButtonDown(CDC* pDC, CDPoint point)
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
    EraseFence(*this, dc, m_vFence, FenceShape::Rectangle);
    m_vFence.end = point;
    m_bFirstSet = 0;
    CObjManage* manage = GetManage();
    if (manage == nullptr || dc == nullptr)
        return 0;
    int level = manage->GetSnapLev() + 1;
    int count = manage->SetSnapRect(dc, level, &m_vFence, m_nRgnMode, 1);
    if (count != 0)
        manage->SetSnapLev(level);
    return (DWORD_PTR)count;
}

void CSnapStrokeRect::OnMouseMove(CDC* pDC, CDPoint point)
{
    if (m_bFirstSet)
        TrackFence(*this, pDC, m_vFence, point, FenceShape::Rectangle);
}

int CSnapStrokeRect::GetSnapClassType()
{
    return 3;
}

int CSnapStrokeRect::InitPickupArea(CDC* pDC)
{
    if (m_bFirstSet) {
        if (pDC != nullptr)
            pDC->SelectStockObject(NULL_BRUSH);
        EraseFence(*this, pDC, m_vFence, FenceShape::Rectangle);
    }
    m_bFirstSet = 0;
    return 1;
}
