// The arc through three points: start and end clicks, the point on the arc, the XOR previews of the
// chord and of the arc, and the entry.
#include "commands/Com11.h"

#include "commands/ArcEntry.h"
#include "core/draw/DrawFunctions.h"
#include "core/draw/DrawModes.h"
#include "core/entities/Arc.h"
#include "core/geometry/Constants.h"
#include "core/hostlink/HostProtocol.h"
#include "platform/gdi/Dc.h"
#include "platform/window/Window.h"

#include <cmath>

CCom11::CCom11()
{
    m_bEnPreConv = 1;
    m_bEnAutoSet = 1;
    m_strGuide[0].LoadString(IDS_COM11_GUIDE);
}

CCom11::~CCom11()
{
    delete m_pStroke;
}

CArc* CCom11::GetArc() const
{
    return static_cast<CArc*>(m_pStroke);
}

bool CCom11::Fits(CDPoint p) const
{
    CArc* arc = GetArc();
    // A middle point on an end would make a circle through two points only: the arc would not pass
    // through the three points the user gave.
    if (arc == nullptr || p == m_ptStart || p == m_ptEnd)
        return false;
    CArc trial(arc);
    CDPoint start = m_ptStart, end = m_ptEnd;
    if (!trial.P3toArc(&start, &p, &end))
        return false;
    CDPoint centre = trial.GetOri();
    return std::isfinite(centre.x) && std::isfinite(centre.y) && std::isfinite(trial.GetRad());
}

int CCom11::FitThrough(CDPoint p)
{
    if (!Fits(p))
        return 0;
    return GetArc()->P3toArc(&m_ptStart, &p, &m_ptEnd);
}

DWORD_PTR CCom11::OnLButtonDown(CDC* pDC, CDPoint point)
{
    // A click that is passed over leaves the preview on the view and its state with it, so that the
    // next move takes it off.
    if (m_nCT == 0 || GetArc() == nullptr) {
        CArc* arc = StartArc(*this, 1, kPi, CDPoint());
        m_ptStart = point;
        *arc->GetCachedPoint(0) = point;
        return (DWORD_PTR)m_pStroke;
    }
    CArc* arc = GetArc();
    if (m_nCT == 1) {
        if (point != m_ptStart) {
            // The rubber line to the last pointer position comes off before the arc is previewed.
            EraseArcPreview(*this, pDC);
            m_nCT = 2;
            m_ptEnd = point;
            *arc->GetCachedPoint(2) = point;
            m_nMoveStat = kMoveNothingDrawn;
        }
        return (DWORD_PTR)m_pStroke;
    }
    if (m_nCT == 2) {
        // The arc previewed at the last pointer position comes off before the arc changes.
        if (!Fits(point))
            return (DWORD_PTR)m_pStroke;
        EraseArcPreview(*this, pDC);
        if (FitThrough(point))
            FinishArc(*this);
    }
    return (DWORD_PTR)m_pStroke;
}

void CCom11::OnMouseMove(CDC* pDC, CDPoint point)
{
    CWnd* view = nullptr;
    CViewInfo* vi = BeginArcPreview(*this, pDC, view);
    if (vi == nullptr)
        return;
    CArc* arc = GetArc();
    // With the end given, the arc through the pointer (where the pointer gives none the arc keeps its
    // last shape); before, the line from the start to the pointer.
    if (m_nCT == 1) {
        StepArcRubberBand(
            *this, point, false, [](CDPoint) {}, [&] { MyLine(pDC, vi, &m_ptStart, &m_ptMove); });
    } else {
        StepArcRubberBand(
            *this, point, true, [this](CDPoint p) { FitThrough(p); }, [&] { MyArc(pDC, vi, arc); });
    }
}

CStroke* CCom11::OnEntryStroke()
{
    return EnterArc(*this, nullptr);
}

void CCom11::GetGuideString(CString& guide)
{
    guide = m_strGuide[0];
}

CString CCom11::GetComCaption()
{
    return "円弧";
}
