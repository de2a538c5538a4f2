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

// Degrees and radians as the value box shows and takes them: the drawings' own circle constant.
constexpr double kBoxPi = kPi;

// The steps of an entry (m_nCT).
constexpr int kStepRadius = 1;
constexpr int kStepStart = 2;
constexpr int kStepEnd = 3;
// While the arc is still held, clicks and typed values at this step reach the default branches and
// change nothing.
constexpr int kStepDone = 4;

// The preview: the arc and the line from its centre to m.
void DrawArcAndRay(CDC* dc, CViewInfo* vi, CArc* arc, CDPoint* m)
{
    MyArc(dc, vi, arc);
    CDPoint centre = arc->GetOri();
    MyLine(dc, vi, &centre, m);
}

// SetAngle refreshes only the cached point of the end it moves, so the middle one (index 1) is
// computed here, once radius and both angles are final.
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

// The prompt keeps the box open after a value, since another step follows; the last click undoes
// this with ReaveClose(1). The combo is on for the radius, a length, and off for angles.
void CCom13::PromptValue(CString caption, int combo)
{
    if (m_pSizeInput == nullptr || m_pSizeInput->GetSafeHwnd() == nullptr)
        return;
    m_pSizeInput->SetValCaption(caption);
    m_pSizeInput->EnableCombo(combo);
    m_pSizeInput->ReaveClose(0);
    m_pSizeInput->SetFocusValue(0.0);
}

// Turns the direction from the centre to p into one of the two angles and leaves the other alone.
// A point exactly on the centre, or one that is not finite, returns 0 with the arc unchanged, and
// OnLButtonDown then stays at its step.
int CCom13::SetAngle(CDPoint p, int end)
{
    CArc* arc = GetArc();
    if (arc == nullptr)
        return 0;
    CDPoint centre = arc->GetOri();
    if (p == centre || !std::isfinite(p.x) || !std::isfinite(p.y))
        return 0;
    const double angle = NormalizeAngle(MyAtan(&centre, &p));
    if (end) {
        arc->SetAngles(arc->GetStartAngle(), angle);
        *arc->GetCachedPoint(2) = arc->GetEndPoint();
    } else {
        arc->SetAngles(angle, arc->GetEndAngle());
        *arc->GetCachedPoint(0) = arc->GetStartPoint();
    }
    return 1;
}

int CCom13::SetStart(CDPoint p)
{
    return SetAngle(p, 0);
}

int CCom13::SetEnd(CDPoint p)
{
    return SetAngle(p, 1);
}

// The pointer's effect during a preview: m_nCT decides which part of the arc follows it. The box
// value is read back from the arc, so a point that was refused shows the value still in force.
// Angles are shown in degrees, pi/2 as 90.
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

// Takes the preview off by one more XOR drawing through OnMouseMove in the erase-only state. It
// must run before the arc changes, and only when something is drawn; otherwise that drawing would
// put a preview on the view instead of removing it.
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
        CArc* arc = StartArc(*this, 0, kTwoPi, point);
        arc->SetType(1);   // an arc, still over the full turn
        // The caption is set before the box appears, so that it never shows an older prompt.
        if (m_pSizeInput != nullptr && m_pSizeInput->GetSafeHwnd() != nullptr)
            m_pSizeInput->SetValCaption("半径");
        ShowValueBox(1);
        PromptValue("半径", 1);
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
        // The step advances only if the radius was accepted; otherwise the same prompt stays and
        // the next click tries again.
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
            // Set before FinishArc, so that the entry runs with the step already past the end
            // angle.
            m_nCT = kStepDone;
            FinishArc(*this);
        }
        break;
    default:
        break;
    }
    return (DWORD_PTR)m_pStroke;
}

void CCom13::OnMouseMove(CDC* pDC, CDPoint point)
{
    CWnd* view = nullptr;
    CViewInfo* vi = BeginArcPreview(*this, pDC, view);
    if (vi == nullptr)
        return;
    CArc* arc = GetArc();
    // The drawing reads the arc and m_ptMove when called, so the same lambda serves for the old
    // shape and, after SetVal, for the new one.
    StepArcRubberBand(
        *this, point, true, [this](CDPoint p) { SetVal(p); }, [&] { DrawArcAndRay(pDC, vi, arc, &m_ptMove); });
}

CStroke* CCom13::OnEntryStroke()
{
    return EnterArc(*this, &PrepareArc);
}

// A typed value becomes a click at the point that yields it, so typing and clicking share the
// checks and step changes of OnLButtonDown.
void CCom13::OnInputParam(double value)
{
    CArc* arc = GetArc();
    if (arc == nullptr || !std::isfinite(value))
        return;
    CDPoint centre = arc->GetOri();
    CDPoint click;
    switch (m_nCT) {
    case kStepRadius:
        // With centre (10, 20), a typed 5 clicks at (15, 20). The radius is the distance between
        // the two, so -5 also gives 5.
        click = CDPoint(centre.x + value, centre.y);
        break;
    case kStepStart:
    case kStepEnd: {
        // With that centre and radius 5, a typed 90 clicks at (10, 25), and -90 at (10, 15).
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
    // A step outside the guide array gives an empty text.
    guide = m_nCT >= 0 && m_nCT < kGuideCount ? m_strGuide[m_nCT] : CString();
}

CString CCom13::GetComCaption()
{
    return "円弧";
}
