// The polyline length dimension: pick a polyline, move the dimension polyline beside it, click.
#include "commands/Com36.h"

#include "commands/DimensionCommand.h"
#include "core/dimensions/SizeJntLine.h"
#include "core/draw/DrawModes.h"
#include "core/entities/Line.h"
#include "core/entities/MyObList.h"
#include "core/entities/StrokeTypes.h"
#include "core/entities/Vect.h"

// Measures a polyline in two clicks, with m_nCT counting them. The first puts a CSizeJntLine into
// m_pList and keeps the picked line and its nearest segment; moves then rebuild the dimension line
// from those two, and the second click completes it. OnEntryStroke closes the round through the
// shared list helpers.
CCom36::CCom36() : CDimensionListCommand(IDS_COM36_GUIDE_FIRST, kCom36GuideCount)
{
}

CCom36::~CCom36()
{
    delete m_pSegment;
}

CString CCom36::GetComCaption()
{
    return "寸法線（連続線）";
}

DWORD_PTR CCom36::OnLButtonDown(CDC* pDC, CDPoint point)
{
    if (!IsFinitePoint(point))
        return 0;
    if (m_nCT == 0) {
        auto* line = static_cast<CLine*>(PickDimensionedEntity(*this, point, kStrokeLine));
        // A polyline without a segment has no length to dimension.
        if (line == nullptr || line->GetSize() < 2)
            return 0;
        StartDimensionList(m_pList, new CSizeJntLine(line));
        m_pPickedLine = line;
        // A segment left from an earlier pick is freed before the new one is made.
        delete m_pSegment;
        m_pSegment = new CVect;
        int found = 0;
        int inSegment = 0;
        int index = 0;
        double dist = 0.0;
        line->GetOnlineNear(&point, found, dist, inSegment, m_pSegment, index);
        // The nearest point is not inside a segment, so there is none to keep and MakePara gets
        // null for it.
        if (inSegment == 0) {
            delete m_pSegment;
            m_pSegment = nullptr;
        }
        m_bEnough = 0;
        m_nMoveStat = kMoveNothingDrawn;
        m_nCT = 1;
        return (DWORD_PTR)m_pList;
    }
    if (m_nCT == 1)
        return CompleteDimensionClick(*this, pDC, m_pList, 2);
    return 0;
}

void CCom36::OnMouseMove(CDC* pDC, CDPoint point)
{
    if (m_nCT != 1 || m_pList == nullptr || m_pList->IsEmpty() || m_pPickedLine == nullptr ||
        !IsFinitePoint(point))
        return;
    MoveDimensionList(pDC, m_pList, m_nMoveStat, [&] {
        // The tail is the CSizeJntLine that the first click put there.
        auto* d = static_cast<CSizeJntLine*>(m_pList->GetTail());
        if (d->m_pSizeLine != nullptr)
            d->m_pSizeLine->MakePara(m_pPickedLine, &point, m_pSegment, nullptr);
    });
}

CStroke* CCom36::OnEntryStroke()
{
    // The picked line belongs to the document; once forgotten, OnMouseMove stops at its null
    // check.
    m_pPickedLine = nullptr;
    return EnterDimensionList(*this, m_pList, false,
                              [this](CDC* dc) { EraseDimensionList(dc, m_pList, m_nMoveStat); });
}
