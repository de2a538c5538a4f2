// The circle from its centre and radius: centre click, radius by a second click or typed into the
// value box, the XOR preview of the circle and its radius line, and the entry.
#include "commands/Com10.h"

#include "commands/ArcEntry.h"
#include "core/dimensions/SizeInput1.h"
#include "core/draw/DrawFunctions.h"
#include "core/draw/DrawModes.h"
#include "core/entities/Arc.h"
#include "core/geometry/Constants.h"
#include "core/geometry/Distances.h"
#include "core/geometry/ViewInfo.h"
#include "core/hostlink/HostProtocol.h"
#include "platform/gdi/Dc.h"
#include "platform/window/Window.h"

#include <cmath>

namespace {

// The preview: the circle and the line from its centre to m.
void DrawCircleAndRadius(CDC* dc, CViewInfo* vi, CArc* arc, CDPoint* m)
{
    MyArc(dc, vi, arc);
    CDPoint centre = arc->GetOri();
    MyLine(dc, vi, &centre, m);
}

void PrepareCircle(CArc& arc)
{
    arc.Calc3Points();
}

} // namespace

CCom10::CCom10()
{
    m_bEnPreConv = 1;
    m_bEnAutoSet = 1;
    m_strGuide[0].LoadString(IDS_COM10_GUIDE_CENTRE);
    m_strGuide[1].LoadString(IDS_COM10_GUIDE_RADIUS);
}

CCom10::~CCom10()
{
    delete m_pStroke;
    m_pStroke = nullptr;
}

CArc* CCom10::GetArc() const
{
    return static_cast<CArc*>(m_pStroke);
}

void CCom10::ShowValueBox(int show)
{
    if (m_pSizeInput != nullptr && m_pSizeInput->GetSafeHwnd() != nullptr)
        m_pSizeInput->ShowWindow(show ? SW_SHOW : SW_HIDE);
}

void CCom10::ShowValue(CWnd* view, double value)
{
    if (m_pSizeInput == nullptr || m_pSizeInput->GetSafeHwnd() == nullptr || view == nullptr)
        return;
    LPARAM scale = (LPARAM)view->SendMessage(WM_CAD_GET_PROPERTY, 2, 0);
    m_pSizeInput->SendMessage(WM_CAD_SHOW_VALUE, (WPARAM)&value, scale);
}

int CCom10::SetRad(CDPoint p)
{
    CArc* arc = GetArc();
    if (arc == nullptr)
        return 0;
    CDPoint centre = arc->GetOri();
    double r = Hypot(&centre, &p);
    if (!IsCircleRadius(r))
        return 0;
    arc->SetRad(r);
    return 1;
}

DWORD_PTR CCom10::OnLButtonDown(CDC* pDC, CDPoint point)
{
    if (m_nCT == 0 || GetArc() == nullptr) {
        StartArc(*this, 0, kTwoPi, point);
        ShowValueBox(1);
        return (DWORD_PTR)m_pStroke;
    }
    CDPoint centre = GetArc()->GetOri();
    if (!IsCircleRadius(Hypot(&centre, &point)))
        return (DWORD_PTR)m_pStroke;   // a click on the centre gives no circle
    // The preview is of the radius the pointer gave last: it comes off before the radius changes.
    EraseArcPreview(*this, pDC);
    SetRad(point);
    ShowValueBox(0);
    FinishArc(*this);
    return (DWORD_PTR)m_pStroke;
}

void CCom10::OnMouseMove(CDC* pDC, CDPoint point)
{
    CWnd* view = nullptr;
    CViewInfo* vi = BeginArcPreview(*this, pDC, view);
    if (vi == nullptr)
        return;
    CArc* arc = GetArc();
    CDPoint centre = arc->GetOri();
    if (m_nMoveStat != kMoveEraseOnly)
        ShowValue(view, Hypot(&centre, &point));
    StepArcRubberBand(
        *this, point, false, [this](CDPoint p) { SetRad(p); },
        [&] { DrawCircleAndRadius(pDC, vi, arc, &m_ptMove); });
}

CStroke* CCom10::OnEntryStroke()
{
    return EnterArc(*this, &PrepareCircle);
}

void CCom10::OnCommandChoice()
{
    if (m_pSizeInput != nullptr)
        return;
    m_pSizeInput = new CSizeInput1(nullptr, "半径");
    m_pSizeInput->Create(IDD_SIZE_INPUT, GetViewPtr());
}

void CCom10::OnInputParam(double value)
{
    CArc* arc = GetArc();
    // A value with no circle to take it, or one that is no number, changes nothing.
    if (m_nCT != 1 || arc == nullptr || !std::isfinite(value))
        return;
    CWnd* view = GetViewPtr();
    if (view == nullptr)
        return;
    {
        CClientDC dc(view);
        EraseArcPreview(*this, &dc);
        PSETmode(&dc);
    }
    arc->SetRad(value);
    ShowValueBox(0);
    FinishArc(*this);
}

void CCom10::GetGuideString(CString& guide)
{
    guide = m_nCT >= 0 && m_nCT < kGuideCount ? m_strGuide[m_nCT] : CString();
}

CString CCom10::GetComCaption()
{
    return "円";
}
