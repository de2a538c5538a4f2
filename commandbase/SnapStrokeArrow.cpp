// A fence line given by two clicks selects the entities it crosses.
#include "commandbase/SnapStrokeArrow.h"

#include "commandbase/FenceInput.h"
#include "core/document/ObjManage.h"

DWORD_PTR CSnapStrokeArrow::OnLButtonDown(CDC* pDC, CDPoint point)
{
    return ClickFence(*this, pDC, m_vFence, m_bFirstSet, point, FenceShape::Line,
                      [this](CObjManage* manage, CDC* dc, int level) {
                          return manage->SetSnapArrow(dc, level, &m_vFence, 1);
                      });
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
    return AbandonFence(*this, pDC, m_vFence, m_bFirstSet, FenceShape::Line);
}
