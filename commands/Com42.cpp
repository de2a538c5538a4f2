// The linear dimension along the y axis: the dimension line keeps the pointer's x.
#include "commands/Com42.h"

#include "core/dimensions/SizeLine.h"

void CCom42::SetSizeLinePosition(CSizeLine* d, CDPoint at)
{
    if (d == nullptr)
        return;
    d->m_ptSizeS = CDPoint(at.x, d->m_ptSubS.y);
    d->m_ptSizeE = CDPoint(at.x, d->m_ptSubE.y);
}

CString CCom42::GetComCaption()
{
    return "寸法線（水平）";
}
