// The angle dimension: vertex, first ray, second ray and the dimension arc's radius, one click each.
#include "commands/Com39.h"

#include "commands/DimensionCommand.h"
#include "commands/RubberBandPen.h"
#include "core/dimensions/SizeAngle.h"
#include "core/draw/DrawFunctions.h"
#include "core/draw/DrawModes.h"
#include "core/entities/Arc.h"
#include "core/entities/MyObList.h"
#include "core/geometry/Angles.h"
#include "core/geometry/Constants.h"
#include "core/geometry/Distances.h"
#include "core/hostlink/HostProtocol.h"
#include "platform/gdi/Dc.h"
#include "platform/window/Window.h"

#include <cmath>

namespace {

// Builds an angle dimension in four clicks, with m_nCT telling which part the pointer is placing.
// Until the third click the preview is drawn straight from the three points; from then on it is
// the CSizeAngle in m_pList. Previews are XOR drawings, so ErasePreview must run while m_nCT and
// the points are still those last drawn. m_nMoveStat records whether a preview is on screen.
constexpr int kStepFirst = 1;
constexpr int kStepSecond = 2;
constexpr int kStepRadius = 3;
constexpr int kStepDone = 4;

} // namespace

CCom39::CCom39() : CDimensionListCommand(IDS_COM39_GUIDE_FIRST, kCom39GuideCount)
{
}

CString CCom39::GetComCaption()
{
    return "寸法線（角度）";
}

// Null until the third click has filled the list.
CSizeAngle* CCom39::Dimension() const
{
    if (m_pList == nullptr || m_pList->IsEmpty())
        return nullptr;
    return static_cast<CSizeAngle*>(m_pList->GetTail());
}

// Draws the angle as an arc through the second point, plus a line along the first ray. Turning the
// second point back by the angle between the rays gives the arc's start on the first ray. With the
// vertex at (0, 0), first (2, 0) and second (0, 5), the turn is -90 degrees and back is (5, 0), so
// the line runs from (5, 0) to (2, 0) and the arc has radius 5.
void CCom39::DrawFan(CDC* pDC, CViewInfo* vi)
{
    const double firstAngle = MyAtan(&m_ptVertex, &m_ptFirst);
    double secondAngle = MyAtan(&m_ptVertex, &m_ptSecond);
    // Keeps the sweep running upwards from the first ray: 350 and 10 degrees become 350 and 370, a
    // fan of 20 degrees.
    if (secondAngle < firstAngle)
        secondAngle += kTwoPi;
    const double turn = firstAngle - secondAngle;
    const double dx = m_ptSecond.x - m_ptVertex.x;
    const double dy = m_ptSecond.y - m_ptVertex.y;
    CDPoint back(m_ptVertex.x + dx * std::cos(turn) - dy * std::sin(turn),
                 m_ptVertex.y + dx * std::sin(turn) + dy * std::cos(turn));
    MyLine(pDC, vi, &back, &m_ptFirst);
    MyArc(pDC, vi, &m_ptVertex, Hypot(m_ptVertex, m_ptSecond), firstAngle, secondAngle);
}

// Repeats the last drawing in XOR, which removes it. The figure is chosen by m_nCT, and the last
// branch takes in kStepDone so that a finished dimension's preview can still be erased on entry.
void CCom39::ErasePreview(CDC* dc)
{
    if (m_nMoveStat != kMoveDrawn)
        return;
    CWnd* view = GetViewPtr();
    CViewInfo* vi = SelectRubberBandPen(dc, view);
    if (vi == nullptr)
        return;
    if (m_nCT == kStepFirst)
        MyLine(dc, vi, &m_ptVertex, &m_ptFirst);
    else if (m_nCT == kStepSecond)
        DrawFan(dc, vi);
    else if (m_nCT >= kStepRadius)
        DrawDimensionList(dc, view, m_pList, kDrawRubber);
    m_nMoveStat = kMoveNothingDrawn;
}

DWORD_PTR CCom39::OnLButtonDown(CDC* pDC, CDPoint point)
{
    if (!IsFinitePoint(point))
        return 0;
    switch (m_nCT) {
    case 0:
        m_bEnough = 0;
        m_ptVertex = point;
        m_ptFirst = point;
        m_nMoveStat = kMoveNothingDrawn;
        m_nCT = kStepFirst;
        return (DWORD_PTR)m_pList;
    case kStepFirst:
    case kStepSecond: {
        // The ray's point is the last pointer of the preview; without one, the click. A ray from the
        // vertex to itself has no direction.
        CDPoint& ray = m_nCT == kStepFirst ? m_ptFirst : m_ptSecond;
        const bool shown = m_nMoveStat == kMoveDrawn;
        const CDPoint onRay = shown ? ray : point;
        if (onRay == m_ptVertex)
            return 0;
        XORmode(pDC);
        // Must come before the point and m_nCT change, or another figure would be drawn over the
        // old one.
        ErasePreview(pDC);
        ray = onRay;
        if (m_nCT == kStepFirst) {
            // The second ray starts on the first, so the fan has a direction even if the pointer
            // is still at the vertex.
            m_ptSecond = m_ptFirst;
            m_nCT = kStepSecond;
            m_nMoveStat = kMoveNothingDrawn;
            return (DWORD_PTR)m_pList;
        }
        StartDimensionList(m_pList, new CSizeAngle(&m_ptVertex, &m_ptFirst, &m_ptSecond));
        m_nCT = kStepRadius;
        m_nMoveStat = kMoveNothingDrawn;
        // Shows the dimension at once with the click's distance from the vertex as radius; m_nCT
        // must already be kStepRadius for this.
        OnMouseMove(pDC, point);
        return (DWORD_PTR)m_pList;
    }
    case kStepRadius: {
        // A dimension arc needs a radius.
        CSizeAngle* d = Dimension();
        // Written as a negated comparison so that a NaN radius is refused as well.
        if (d == nullptr || !(d->m_pDimArc->GetRad() > 0.0))
            return 0;
        return CompleteDimensionClick(*this, pDC, m_pList, kStepDone);
    }
    default:
        return 0;
    }
}

void CCom39::OnMouseMove(CDC* pDC, CDPoint point)
{
    if (m_nCT == 0 || m_nCT >= kStepDone || !IsFinitePoint(point))
        return;
    CWnd* view = GetViewPtr();
    CViewInfo* vi = SelectRubberBandPen(pDC, view);
    if (vi == nullptr)
        return;
    const int state = m_nMoveStat;
    ErasePreview(pDC);
    // In this state the points stay as they are and no new preview is drawn.
    if (state == kMoveEraseOnly)
        return;
    SelectRubberBandPen(pDC, view);
    switch (m_nCT) {
    case kStepFirst:
        m_ptFirst = point;
        MyLine(pDC, vi, &m_ptVertex, &m_ptFirst);
        break;
    case kStepSecond:
        // The fan needs a direction to the second ray: at the vertex the last one stays.
        if (!(point == m_ptVertex))
            m_ptSecond = point;
        if (m_ptSecond == m_ptVertex)
            return;
        DrawFan(pDC, vi);
        break;
    default: {
        CSizeAngle* d = Dimension();
        if (d == nullptr)
            return;
        const double radius = Hypot(m_ptVertex, point);
        // At the vertex the dimension arc keeps its last radius.
        if (radius > 0.0)
            d->SetRad(radius, d->m_pDimArc);
        DrawDimensionList(pDC, view, m_pList, kDrawRubber);
        break;
    }
    }
    // Reached only after something was drawn, so the next ErasePreview has a figure to remove.
    m_nMoveStat = kMoveDrawn;
}

CStroke* CCom39::OnEntryStroke()
{
    // Below three clicks there is no list yet and nothing is entered.
    return EnterDimensionList(*this, m_pList, false, [this](CDC* dc) { ErasePreview(dc); });
}
