// The circle over a diameter: two clicks, the XOR preview of the circle, and the entry.
#include "commands/Com12.h"

#include "commands/ArcEntry.h"
#include "commands/Com10.h"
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

CCom12::CCom12(const CCom12& other) : CComBase(other), m_ptFirst(other.m_ptFirst)
{
    m_pStroke = nullptr;
}

CCom12& CCom12::operator=(const CCom12& other)
{
    if (this == &other)
        return *this;
    delete m_pStroke;
    CComBase::operator=(other);
    m_pStroke = nullptr;
    m_ptFirst = other.m_ptFirst;
    return *this;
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
    if (!(r >= kCircleMinRadius) || !std::isfinite(r))
        return 0;
    arc->SetRad(r);
    return 1;
}

DWORD_PTR CCom12::OnLButtonDown(CDC* pDC, CDPoint point)
{
    if (m_nCT == 0 || GetArc() == nullptr) {
        delete m_pStroke;
        CArc* arc = new CArc(nullptr, 0.0, 0, 0.0, kTwoPi);
        m_pStroke = arc;
        m_nMoveStat = kMoveNothingDrawn;
        ReSetEnough();
        m_nCT = 1;
        m_ptFirst = point;
        arc->SetOri(&point);
        return (DWORD_PTR)m_pStroke;
    }
    // The second end on the first gives no circle; otherwise the preview of the last pointer position
    // comes off before the circle changes.
    CDPoint mid((m_ptFirst.x + point.x) / 2.0, (m_ptFirst.y + point.y) / 2.0);
    double r = Hypot(&mid, &point);
    if (!(r >= kCircleMinRadius) || !std::isfinite(r))
        return (DWORD_PTR)m_pStroke;
    EraseArcPreview(*this, pDC);
    SetRad(point);
    SetEnough();
    if (CWnd* view = GetViewPtr())
        view->SendMessage(WM_COMMAND, MAKEWPARAM(ID_CAD_FINISH, 0), 0);
    return (DWORD_PTR)m_pStroke;
}

void CCom12::OnMouseMove(CDC* pDC, CDPoint point)
{
    CArc* arc = GetArc();
    if (m_nCT <= 0 || arc == nullptr || pDC == nullptr)
        return;
    CWnd* view = GetViewPtr();
    CViewInfo* vi = ArcViewInfo(view);
    if (vi == nullptr)
        return;
    arc->SelectPen(pDC, view, 1);
    switch (m_nMoveStat) {
    case kMoveNothingDrawn:
        m_ptMove = point;
        MyArc(pDC, vi, arc);
        m_nMoveStat = kMoveDrawn;
        break;
    case kMoveDrawn:
        MyArc(pDC, vi, arc);
        SetRad(point);
        m_ptMove = point;
        MyArc(pDC, vi, arc);
        break;
    default:
        MyArc(pDC, vi, arc);
        break;
    }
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
