// A rectangle given by two clicks selects the entities inside it.
#include "commandbase/SnapStrokeRect.h"

#include "commandbase/FenceInput.h"
#include "core/document/ObjManage.h"

CSnapStrokeRect::CSnapStrokeRect(int mode) : m_nRgnMode(mode) {}

DWORD_PTR CSnapStrokeRect::OnLButtonDown(CDC* pDC, CDPoint point)
{
    return ClickFence(*this, pDC, m_vFence, m_bFirstSet, point, FenceShape::Rectangle,
                      [this](CObjManage* manage, CDC* dc, int level) {
                          return manage->SetSnapRect(dc, level, &m_vFence, m_nRgnMode, 1);
                      });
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
    return AbandonFence(*this, pDC, m_vFence, m_bFirstSet, FenceShape::Rectangle);
}
