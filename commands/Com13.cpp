// The arc from centre, radius and two angles: the steps with their value box prompts, typed values
// turned into clicks, the XOR preview, and the entry.
#include "commands/Com13.h"

#include "commands/ArcEntry.h"
#include "core/dimensions/SizeInput1.h"
#include "core/draw/DrawFunctions.h"
#include "core/draw/DrawModes.h"
#include "core/entities/Arc.h"
#include "core/geometry/Angles.h"
#include "core/geometry/Constants.h"
#include "core/geometry/Distances.h"
#include "core/hostlink/HostProtocol.h"
#include "platform/gdi/Dc.h"
#include "platform/window/Window.h"

#include <cmath>

namespace {

// Degrees and radians as the value box shows and takes them.
constexpr double kBoxPi = 3.141592654;

// The steps of an entry (m_nCT).
constexpr int kStepRadius = 1;
constexpr int kStepStart = 2;
constexpr int kStepEnd = 3;
constexpr int kStepDone = 4;

// The preview: the arc and the line from its centre to m.
void DrawArcAndRay(CDC* dc, CViewInfo* vi, CArc* arc, CDPoint* m)
{
    MyArc(dc, vi, arc);
    CDPoint centre = arc->GetOri();
    MyLine(dc, vi, &centre, m);
}

void PrepareArc(CArc& arc)
{
    *arc.GetCachedPoint(1) = arc.GetMidPoint();
}

} // namespace

CCom13::CCom13()
{
    m_strGuide[0].LoadString(IDS_COM13_GUIDE_CENTRE);
    m_strGuide[1].LoadString(IDS_COM13_GUIDE_RADIUS);
    m_strGuide[2].LoadString(IDS_COM13_GUIDE_START);
    m_strGuide[3].LoadString(IDS_COM13_GUIDE_END);
}

void CCom13::PromptValue(CString caption, int combo)
{
    if (m_pSizeInput == nullptr || m_pSizeInput->GetSafeHwnd() == nullptr)
        return;
    m_pSizeInput->SetValCaption(caption);
    m_pSizeInput->EnableCombo(combo);
    m_pSizeInput->ReaveClose(0);
    m_pSizeInput->SetFocusValue(0.0);
}

int CCom13::SetStart(CDPoint p)
{
    CArc* arc = GetArc();
    if (arc == nullptr)
        return 0;
    CDPoint centre = arc->GetOri();
    if (p == centre || !std::isfinite(p.x) || !std::isfinite(p.y))
        return 0;
    arc->SetAngles(NormalizeAngle(MyAtan(&centre, &p)), arc->GetEndAngle());
    *arc->GetCachedPoint(0) = arc->GetStartPoint();
    return 1;
}

int CCom13::SetEnd(CDPoint p)
{
    CArc* arc = GetArc();
    if (arc == nullptr)
        return 0;
    CDPoint centre = arc->GetOri();
    if (p == centre || !std::isfinite(p.x) || !std::isfinite(p.y))
        return 0;
    arc->SetAngles(arc->GetStartAngle(), NormalizeAngle(MyAtan(&centre, &p)));
    *arc->GetCachedPoint(2) = arc->GetEndPoint();
    return 1;
}

void CCom13::SetVal(CDPoint p)
{
    CArc* arc = GetArc();
    if (arc == nullptr)
        return;
    double value = 0.0;
    switch (m_nCT) {
    case kStepRadius:
        SetRad(p);
        value = arc->GetRad();
        break;
    case kStepStart:
        SetStart(p);
        value = arc->GetStartAngle() / kBoxPi * 180.0;
        break;
    case kStepEnd:
        SetEnd(p);
        value = arc->GetEndAngle() / kBoxPi * 180.0;
        break;
    default:
        break;
    }
    ShowValue(GetViewPtr(), value);
    m_ptMove = p;
}

void CCom13::EraseTemp(CDC* pDC, CDPoint p)
{
    if (m_nMoveStat != kMoveDrawn || pDC == nullptr)
        return;
    XORmode(pDC);
    m_nMoveStat = kMoveEraseOnly;
    OnMouseMove(pDC, p);
    m_nMoveStat = kMoveNothingDrawn;
}

DWORD_PTR CCom13::OnLButtonDown(CDC* pDC, CDPoint point)
{
    if (m_nCT == 0 || GetArc() == nullptr) {
        delete m_pStroke;
        CArc* arc = new CArc(nullptr, 0.0, 0, 0.0, kTwoPi);
        arc->SetType(1);
        m_pStroke = arc;
        m_nMoveStat = kMoveNothingDrawn;
        ReSetEnough();
        m_nCT = kStepRadius;
        arc->SetOri(&point);
        PromptValue("半径", 1);
        ShowValueBox(1);
        m_bMemorizePoint = 0;
        CDPoint centre = arc->GetOri();
        MoveShiftOrign(&centre);
        return (DWORD_PTR)m_pStroke;
    }
    CArc* arc = GetArc();
    CDPoint centre = arc->GetOri();
    switch (m_nCT) {
    case kStepRadius:
        EraseTemp(pDC, point);
        if (SetRad(point)) {
            m_nCT = kStepStart;
            PromptValue("開始角度", 0);
        }
        MoveShiftOrign(&centre);
        break;
    case kStepStart:
        EraseTemp(pDC, point);
        if (SetStart(point)) {
            m_nCT = kStepEnd;
            PromptValue("終了角度", 0);
        }
        MoveShiftOrign(&centre);
        break;
    case kStepEnd:
        // The preview comes off here too: the entry draws the arc as it is entered.
        EraseTemp(pDC, point);
        if (SetEnd(point)) {
            if (m_pSizeInput != nullptr)
                m_pSizeInput->ReaveClose(1);
            ShowValueBox(0);
            m_nCT = kStepDone;
            SetEnough();
            if (CWnd* view = GetViewPtr())
                view->SendMessage(WM_COMMAND, MAKEWPARAM(ID_CAD_FINISH, 0), 0);
        }
        break;
    default:
        break;
    }
    return (DWORD_PTR)m_pStroke;
}

void CCom13::OnMouseMove(CDC* pDC, CDPoint point)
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
        SetVal(point);
        DrawArcAndRay(pDC, vi, arc, &m_ptMove);
        m_nMoveStat = kMoveDrawn;
        break;
    case kMoveDrawn:
        DrawArcAndRay(pDC, vi, arc, &m_ptMove);
        SetVal(point);
        DrawArcAndRay(pDC, vi, arc, &m_ptMove);
        break;
    default:
        DrawArcAndRay(pDC, vi, arc, &m_ptMove);
        break;
    }
}

CStroke* CCom13::OnEntryStroke()
{
    return EnterArc(*this, &PrepareArc);
}

void CCom13::OnInputParam(double value)
{
    CArc* arc = GetArc();
    if (arc == nullptr || !std::isfinite(value))
        return;
    CDPoint centre = arc->GetOri();
    CDPoint click;
    switch (m_nCT) {
    case kStepRadius:
        click = CDPoint(centre.x + value, centre.y);
        break;
    case kStepStart:
    case kStepEnd: {
        double a = value / 180.0 * kBoxPi;
        click = CDPoint(centre.x + arc->GetRad() * std::cos(a), centre.y + arc->GetRad() * std::sin(a));
        break;
    }
    default:
        return;
    }
    CWnd* view = GetViewPtr();
    if (view == nullptr)
        return;
    CClientDC dc(view);
    OnLButtonDown(&dc, click);
}

void CCom13::GetGuideString(CString& guide)
{
    guide = m_nCT >= 0 && m_nCT < kGuideCount ? m_strGuide[m_nCT] : CString();
}

CString CCom13::GetComCaption()
{
    return "円弧";
}
