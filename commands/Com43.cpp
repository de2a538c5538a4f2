// The linear dimension parallel to its measured points: the dimension line is the measured segment
// moved sideways through the pointer.
#include "commands/Com43.h"

#include "core/dimensions/SizeLine.h"
#include "core/geometry/Intersections.h"

void CCom43::SetSizeLinePosition(CSizeLine* d, CDPoint at)
{
    if (d == nullptr)
        return;
    CDPoint foot;
    CrossLP(&d->m_ptSubS, &d->m_ptSubE, &at, foot);
    const double dx = at.x - foot.x;
    const double dy = at.y - foot.y;
    d->m_ptSizeS = CDPoint(d->m_ptSubS.x + dx, d->m_ptSubS.y + dy);
    d->m_ptSizeE = CDPoint(d->m_ptSubE.x + dx, d->m_ptSubE.y + dy);
}

CString CCom43::GetComCaption()
{
    return "寸法線（平行）";
}
