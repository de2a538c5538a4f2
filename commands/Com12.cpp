// The circle over a diameter: two clicks, the XOR preview of the circle, and the entry.
#include "commands/Com12.h"

#include "commands/ArcEntry.h"
#include "core/draw/DrawModes.h"
#include "core/draw/DrawFunctions.h"
#include "core/entities/Arc.h"
#include "core/geometry/Constants.h"
#include "core/geometry/Distances.h"
#include "core/hostlink/HostProtocol.h"
#include "platform/gdi/Dc.h"
#include "platform/window/Window.h"

#include <cmath>

namespace {

void PrepareCircle(CArc& arc)
{
    arc.Calc3Points();
}

} // namespace

CCom12::CCom12()
{
    m_bEnPreConv = 1;
    m_bEnAutoSet = 1;
    m_strGuide[0].LoadString(IDS_COM12_GUIDE);
}

CCom12::~CCom12()
{
    delete m_pStroke;
}

CArc* CCom12::GetArc() const
{
    return static_cast<CArc*>(m_pStroke);
}

int CCom12::SetRad(CDPoint p)
{
    CArc* arc = GetArc();
    if (arc == nullptr)
        return 0;
    CDPoint centre((m_ptFirst.x + p.x) / 2.0, (m_ptFirst.y + p.y) / 2.0);
    arc->SetOri(&centre);
    double r = Hypot(&centre, &p);
    if (!IsCircleRadius(r))
        return 0;
    arc->SetRad(r);
    return 1;
}

DWORD_PTR CCom12::OnLButtonDown(CDC* pDC, CDPoint point)
{
    if (m_nCT == 0 || GetArc() == nullptr) {
        StartArc(*this, 0, kTwoPi, point);
        m_ptFirst = point;
        return (DWORD_PTR)m_pStroke;
    }
    // The second end on the first gives no circle; otherwise the preview of the last pointer position
    // comes off before the circle changes.
    CDPoint mid((m_ptFirst.x + point.x) / 2.0, (m_ptFirst.y + point.y) / 2.0);
    if (!IsCircleRadius(Hypot(&mid, &point)))
        return (DWORD_PTR)m_pStroke;
    EraseArcPreview(*this, pDC);
    SetRad(point);
    FinishArc(*this);
    return (DWORD_PTR)m_pStroke;
}

void CCom12::OnMouseMove(CDC* pDC, CDPoint point)
{
    CWnd* view = nullptr;
    CViewInfo* vi = BeginArcPreview(*this, pDC, view);
    if (vi == nullptr)
        return;
    CArc* arc = GetArc();
    StepArcRubberBand(
        *this, point, false, [this](CDPoint p) { SetRad(p); }, [&] { MyArc(pDC, vi, arc); });
}

CStroke* CCom12::OnEntryStroke()
{
    return EnterArc(*this, &PrepareCircle);
}

void CCom12::GetGuideString(CString& guide)
{
    guide = m_strGuide[0];
}

CString CCom12::GetComCaption()
{
    return "円";
}
