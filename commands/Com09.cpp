// The arc tangent to two lines: after the circle, the start and end angles by click or typed value,
// with the arc and the line from the centre to the pointer as rubber band.
#include "commands/Com09.h"

#include "commands/RubberBandPen.h"
#include "core/dimensions/SizeInput1.h"
#include "core/draw/DrawFunctions.h"
#include "core/draw/DrawModes.h"
#include "core/geometry/Angles.h"
#include "core/geometry/Constants.h"
#include "core/geometry/ViewInfo.h"
#include "core/hostlink/HostProtocol.h"
#include "platform/gdi/Dc.h"
#include "platform/window/Window.h"

#include <cmath>

namespace {

// m_nCT holds the step: below kStepCircle, clicks go to PickSegment. The same number indexes
// m_strGuide, so these values must stay in line with the order of the guide strings.
constexpr int kStepCircle = 2;
constexpr int kStepStart = 3;
constexpr int kStepEnd = 4;

// A click this near the centre gives no direction.
constexpr double kOnCentre = kEpsilon;

} // namespace

CCom09::CCom09()
{
    m_nArcKind = 1;
    for (int i = 0; i < kCom09GuideCount; ++i)
        m_strGuide[i].LoadString(IDS_COM09_GUIDE_FIRST + (UINT)i);
}

void CCom09::OnCommandChoice()
{
    CWnd* view = GetViewPtr();
    // The box is made once and kept when the command is chosen again. Without a view there is no
    // parent for it and the pointer stays null, which ShowAngleBox and the last click both allow
    // for.
    if (m_pSizeInput == nullptr && view != nullptr) {
        m_pSizeInput = new CSizeInput1(nullptr, "開始角度");
        m_pSizeInput->Create(IDD_SIZE_INPUT, view);
        m_pSizeInput->ShowWindow(SW_HIDE);
    }
}

void CCom09::GetGuideString(CString& guide)
{
    guide = m_strGuide[m_nCT >= 0 && m_nCT < kCom09GuideCount ? m_nCT : 0];
}

CString CCom09::GetComCaption()
{
    return "2直線に接する円弧";
}

void CCom09::ShowAngleBox(const char* caption)
{
    if (m_pSizeInput == nullptr)
        return;
    m_pSizeInput->SetValCaption(caption);
    m_pSizeInput->ShowWindow(SW_SHOW);
    m_pSizeInput->EnableCombo(0);
    m_pSizeInput->ReaveClose(0);
    m_pSizeInput->SetFocusValue(0.0);
}

// After the two segments, an accepted click takes the preview off, stores its result and prepares
// the next step. A click on the centre returns 0 with step and preview as they were. Typed angles
// arrive here too, as clicks made by OnInputParam.
DWORD_PTR CCom09::OnLButtonDown(CDC* pDC, CDPoint point)
{
    ReSetEnough();
    if (m_nCT < kStepCircle)
        return PickSegment(pDC, point);
    const bool onCentre = std::fabs(point.x - m_ptCentre.x) <= kOnCentre &&
                          std::fabs(point.y - m_ptCentre.y) <= kOnCentre;
    switch (m_nCT) {
    case kStepCircle:
        if (onCentre)
            return 0;
        EraseRubberBand();
        m_nCT = kStepStart;
        m_nMoveStat = kMoveNothingDrawn;
        ShowAngleBox("開始角度");
        MoveShiftOrign(&m_ptCentre);
        return 1;
    case kStepStart:
        if (onCentre)
            return 0;
        // The erase must come before m_dStart changes: the rubber band goes away by being drawn
        // again with the same geometry, so a new angle would leave the old arc on the view.
        EraseRubberBand();
        m_dStart = NormalizeAngle(MyAtan(&m_ptCentre, &point));
        m_nCT = kStepEnd;
        m_nMoveStat = kMoveNothingDrawn;
        ShowAngleBox("終了角度");
        MoveShiftOrign(&m_ptCentre);
        return 1;
    case kStepEnd:
        // An end angle needs a direction from the centre as much as a start angle does.
        if (onCentre)
            return 0;
        EraseRubberBand();
        if (m_pSizeInput != nullptr) {
            m_pSizeInput->ReaveClose(1);
            m_pSizeInput->ShowWindow(SW_HIDE);
        }
        m_dEnd = NormalizeAngle(MyAtan(&m_ptCentre, &point));
        // Both angles are stored by now, so the input counts as enough before the entry runs; the
        // next click withdraws that again through ReSetEnough.
        SetEnough();
        OnEntryStroke();
        return 1;
    default:
        return 0;
    }
}

void CCom09::OnMouseMove(CDC* pDC, CDPoint point)
{
    if (m_nCT == kStepCircle) {
        CCom14::OnMouseMove(pDC, point);
        m_ptLast = point;
        return;
    }
    if ((m_nCT != kStepStart && m_nCT != kStepEnd) || pDC == nullptr)
        return;
    CWnd* view = GetViewPtr();
    CViewInfo* vi = SelectRubberBandPen(pDC, view);
    if (vi == nullptr)
        return;
    // The angles are read at the time of the call: called before follow() this removes the old
    // arc, called after it draws the new one. While the start is being chosen, the arc ends at
    // whatever m_dEnd already holds.
    auto drawArc = [&](CDPoint* to) {
        MyArc(pDC, vi, &m_ptCentre, m_dRadius, m_dStart, m_dEnd);
        MyLine(pDC, vi, &m_ptCentre, to);
    };
    // With the pointer on the centre the angle keeps its last value; only the line follows.
    auto follow = [&] {
        const bool onCentre = std::fabs(point.x - m_ptCentre.x) <= kOnCentre &&
                              std::fabs(point.y - m_ptCentre.y) <= kOnCentre;
        if (onCentre)
            return;
        const double angle = NormalizeAngle(MyAtan(&m_ptCentre, &point));
        if (m_nCT == kStepStart)
            m_dStart = angle;
        else
            m_dEnd = angle;
    };
    switch (m_nMoveStat) {
    case kMoveNothingDrawn:
        follow();
        m_ptLast = point;
        drawArc(&m_ptLast);
        m_nMoveStat = kMoveDrawn;
        break;
    case kMoveDrawn:
        drawArc(&m_ptLast);
        follow();
        m_ptLast = point;
        drawArc(&m_ptLast);
        break;
    default:
        drawArc(&m_ptLast);
        break;
    }
    m_ptMove = m_ptLast;
}

void CCom09::OnInputParam(double value)
{
    // Written as a negation, the radius test turns away NaN as well as zero, which would put the
    // click on the centre.
    if (m_nCT < kStepStart || m_nCT > kStepEnd || !std::isfinite(value) || !(m_dRadius > 0.0))
        return;
    CWnd* view = GetViewPtr();
    if (view == nullptr)
        return;
    // With centre (10, 20) and radius 5, a typed 90 becomes a click at (10, 25), whose direction
    // gives the angle back. 450 lands on the same point.
    const double angle = value / 180.0 * kPi;
    CDPoint at(m_ptCentre.x + m_dRadius * std::cos(angle), m_ptCentre.y + m_dRadius * std::sin(angle));
    CClientDC dc(view);
    OnLButtonDown(&dc, at);
}
