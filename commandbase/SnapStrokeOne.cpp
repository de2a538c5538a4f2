// A pick of the one entity nearest a click.
#include "commandbase/SnapStrokeOne.h"

#include "core/entities/Stroke.h"

DWORD_PTR CSnapStrokeOne::OnLButtonDown(CDC* pDC, CDPoint point)
{
    m_ptPick = point;
    return (DWORD_PTR)PickNearest(pDC, &m_ptPick, m_bPickSelected,
                                  [this](CObjManage*, CStroke* found, CDC* dc, CWnd* view, int level) {
                                      found->Hilight(dc, view, level);
                                      found->SetPointCapture(&m_ptPick);
                                  });
}

int CSnapStrokeOne::GetSnapClassType()
{
    return 0;
}
