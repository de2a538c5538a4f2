// The arc-length dimension: pick an arc, move the dimension arc in or out, click.
#include "commands/Com37.h"

#include "commands/DimensionCommand.h"
#include "core/dimensions/SizeArc.h"
#include "core/draw/DrawModes.h"
#include "core/entities/Arc.h"
#include "core/entities/MyObList.h"
#include "core/entities/StrokeTypes.h"
#include "core/geometry/Distances.h"

// Measures an arc in two clicks, with m_nCT counting them. The first puts a CSizeArc for the
// picked arc into m_pList, moves change only the radius of its dimension arc, and the second click
// completes it. OnEntryStroke hands the list to the shared helper, along with the way to erase the
// preview.
CCom37::CCom37() : CDimensionListCommand(IDS_COM37_GUIDE_FIRST, kCom37GuideCount)
{
}

CString CCom37::GetComCaption()
{
    return "寸法線（円弧）";
}

DWORD_PTR CCom37::OnLButtonDown(CDC* pDC, CDPoint point)
{
    if (!IsFinitePoint(point))
        return 0;
    if (m_nCT == 0) {
        auto* arc = static_cast<CArc*>(PickDimensionedEntity(*this, point, kStrokeArc));
        if (arc == nullptr)
            return 0;
        StartDimensionList(m_pList, new CSizeArc(arc));
        m_bEnough = 0;
        // Nothing of the new dimension is on screen yet, so the first move must not try to erase
        // it.
        m_nMoveStat = kMoveNothingDrawn;
        m_nCT = 1;
        return (DWORD_PTR)m_pList;
    }
    if (m_nCT == 1)
        return CompleteDimensionClick(*this, pDC, m_pList, 2);
    return 0;
}

void CCom37::OnMouseMove(CDC* pDC, CDPoint point)
{
    if (m_nCT != 1 || m_pList == nullptr || m_pList->IsEmpty() || !IsFinitePoint(point))
        return;
    // The change of radius goes in as a callback, since MoveDimensionList also handles the drawing
    // state around it. With the centre at (0, 0) and the pointer at (3, 4) the radius becomes 5.
    MoveDimensionList(pDC, m_pList, m_nMoveStat, [&] {
        auto* d = static_cast<CSizeArc*>(m_pList->GetTail());
        // At the centre the dimension arc keeps its last radius: one of radius 0 has nothing to show.
        const double radius = Hypot(d->m_pDimArc->GetOri(), point);
        if (radius > 0.0)
            d->SetRad(radius, d->m_pDimArc);
    });
}

CStroke* CCom37::OnEntryStroke()
{
    return EnterDimensionList(*this, m_pList, false,
                              [this](CDC* dc) { EraseDimensionList(dc, m_pList, m_nMoveStat); });
}
