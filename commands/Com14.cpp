// The circle tangent to two lines: picking the two segments, the bisector the centre lies on, the
// circle that follows the pointer and its entry.
#include "commands/Com14.h"

#include "commands/RubberBandPen.h"
#include "commands/SelectionEdit.h"
#include "core/document/ObjManage.h"
#include "core/draw/DrawFunctions.h"
#include "core/draw/DrawModes.h"
#include "core/entities/Arc.h"
#include "core/entities/Line.h"
#include "core/entities/StrokeTypes.h"
#include "core/geometry/Distances.h"
#include "core/geometry/Intersections.h"
#include "core/geometry/ViewInfo.h"
#include "core/hostlink/HostProtocol.h"
#include "platform/gdi/Dc.h"
#include "platform/window/Window.h"

#include <cmath>
#include <memory>

namespace {

// m_nCT holds one of these three values. They double as indexes into m_strGuide, and PickSegment
// and OnLButtonDown compare them by order, so they must stay consecutive from 0.
constexpr int kStepFirst = 0;
constexpr int kStepSecond = 1;
constexpr int kStepCircle = 2;

// Two points closer than this are one point (the end points of two segments, a foot and a corner).
constexpr double kSamePoint = kEpsilon;

// Each coordinate is compared on its own, so the tolerance is a square around the point, not a
// circle.
bool SamePoint(const CDPoint& a, const CDPoint& b)
{
    return std::fabs(a.x - b.x) <= kSamePoint && std::fabs(a.y - b.y) <= kSamePoint;
}

CDPoint Midpoint(const CDPoint& a, const CDPoint& b)
{
    return CDPoint((a.x + b.x) / 2.0, (a.y + b.y) / 2.0);
}

// The unit vector from `from` towards `to`; when the two are one point, towards whichever end of the
// segment lies farther from `from`, so that a pick on the corner itself still gives the segment's ray.
CDPoint UnitTowards(const CDPoint& from, const CDPoint& to, const CVect& seg)
{
    CDPoint target = to;
    if (Hypot(&from, &to) < kSamePoint)
        target = Hypot(&from, &seg.start) > Hypot(&from, &seg.end) ? seg.start : seg.end;
    const double length = Hypot(&from, &target);
    // Written as a negation so that a NaN length also ends here. The zero vector keeps the caller
    // from dividing by zero.
    if (!(length > 0.0))
        return CDPoint(0.0, 0.0);
    return CDPoint((target.x - from.x) / length, (target.y - from.y) / length);
}

CDPoint Plus(const CDPoint& a, const CDPoint& u)
{
    return CDPoint(a.x + u.x, a.y + u.y);
}

} // namespace

CCom14::CCom14()
{
    m_bEnPreConv = 1;
    m_bEnAutoSet = 1;
    m_strGuide[0].LoadString(IDS_COM14_GUIDE_FIRST);
    m_strGuide[1].LoadString(IDS_COM14_GUIDE_SECOND);
    m_strGuide[2].LoadString(IDS_COM14_GUIDE_CIRCLE);
}

CCom14::~CCom14()
{
    ClearArc();
}

// The pointers are set to null after the delete, so that the destructor or a second call finds
// nothing left to free. Highlights are not taken off here; OnEntryStroke does that first, while
// the markers still exist.
void CCom14::ClearArc()
{
    delete m_pMark1;
    delete m_pMark2;
    delete m_pSeg1;
    delete m_pSeg2;
    m_pMark1 = nullptr;
    m_pMark2 = nullptr;
    m_pSeg1 = nullptr;
    m_pSeg2 = nullptr;
    m_nSide = 1;
    m_dStart = 0.0;
    m_dEnd = kTwoPi;
}

void CCom14::OnCommandChoice()
{
    CComBase::OnCommandChoice();
    ClearViewSelection();
}

void CCom14::GetGuideString(CString& guide)
{
    // A step outside the three falls back to the first text instead of reading past the array.
    guide = m_strGuide[m_nCT >= kStepFirst && m_nCT <= kStepCircle ? m_nCT : kStepFirst];
}

CString CCom14::GetComCaption()
{
    return "2直線に接する円";
}

DWORD_PTR CCom14::PickSegment(CDC* pDC, CDPoint point)
{
    CWnd* view = GetViewPtr();
    CObjManage* manage = GetManage();
    if (view == nullptr || manage == nullptr || m_nCT >= kStepCircle)
        return 0;
    CDPoint nearest;
    double dist = 0.0;
    CStroke* picked = manage->GetSnapedStroke(&point, nearest, dist, 1, 0, nullptr);
    // The type check comes first because only a line is asked for the section under the pick,
    // which is then cast to CVect.
    if (picked == nullptr || picked->GetStrokeType() != kStrokeLine)
        return 0;
    // The returned segment belongs to this command: it is either deleted below or kept in m_pSeg1
    // or m_pSeg2.
    auto* seg = static_cast<CVect*>(picked->SectionPicup(&point));
    if (seg == nullptr)
        return 0;
    // A segment of no length gives no line to touch.
    if (!(seg->GetLength() >= kSamePoint)) {
        delete seg;
        return 0;
    }
    // The highlight goes to the caller's device context when there is one; otherwise a client one
    // lives until this call returns.
    std::unique_ptr<CClientDC> own = pDC ? nullptr : std::make_unique<CClientDC>(view);
    CDC* dc = pDC ? pDC : own.get();
    if (m_nCT == kStepFirst) {
        delete m_pSeg1;
        m_pSeg1 = seg;
        SetVect1(dc, view, point);
        return 1;
    }
    delete m_pSeg2;
    m_pSeg2 = seg;
    SetVect2(dc, view, point);
    // SetVect2 frees the segment and nulls the pointer when it is the first one picked again. The
    // click then counts as not taken and the step stays at the second line.
    return m_pSeg2 != nullptr ? 1 : 0;
}

DWORD_PTR CCom14::OnLButtonDown(CDC* pDC, CDPoint point)
{
    ReSetEnough();
    if (m_nCT < kStepCircle)
        return PickSegment(pDC, point);
    // The click's own point is not used: the circle entered is the one DrawCircle last left in
    // m_ptCentre and m_dRadius.
    SetEnough();
    OnEntryStroke();
    return 1;
}

void CCom14::SetVect1(CDC* pDC, CWnd* view, CDPoint p)
{
    if (m_pSeg1 == nullptr)
        return;
    // The foot of the pick on the line is kept because SetVect2 later needs to know on which side
    // of the crossing the user picked.
    CrossLP(&m_pSeg1->start, &m_pSeg1->end, &p, m_ptFoot1);
    delete m_pMark1;
    m_pMark1 = CreateOneLine(m_pSeg1->start.x, m_pSeg1->start.y, m_pSeg1->end.x, m_pSeg1->end.y);
    if (pDC != nullptr)
        m_pMark1->Hilight(pDC, view, 1);
    m_nCT = kStepSecond;
}

void CCom14::SetVect2(CDC* pDC, CWnd* view, CDPoint p)
{
    if (m_pSeg1 == nullptr || m_pSeg2 == nullptr)
        return;
    // The same segment may come back with its ends swapped, so both pairings are tested. Two equal
    // lines would have no single bisector.
    const bool sameSegment =
        (SamePoint(m_pSeg1->start, m_pSeg2->start) && SamePoint(m_pSeg1->end, m_pSeg2->end)) ||
        (SamePoint(m_pSeg1->start, m_pSeg2->end) && SamePoint(m_pSeg1->end, m_pSeg2->start));
    if (sameSegment) {
        delete m_pSeg2;
        m_pSeg2 = nullptr;
        return;
    }
    CrossLP(&m_pSeg2->start, &m_pSeg2->end, &p, m_ptFoot2);
    delete m_pMark2;
    // The marker copies the full segment now, since m_pSeg2 is cut down to a unit ray further on.
    m_pMark2 = CreateOneLine(m_pSeg2->start.x, m_pSeg2->start.y, m_pSeg2->end.x, m_pSeg2->end.y);
    if (pDC != nullptr)
        m_pMark2->Hilight(pDC, view, 1);
    m_nCT = kStepCircle;

    CDPoint cross;
    // A result of -1 means that the lines do not cross.
    const int crossing = CrossLL(0.0, &m_pSeg1->start, &m_pSeg1->end, &m_pSeg2->start, &m_pSeg2->end, cross);
    CDPoint bisectorEnd;
    if (crossing != -1) {
        m_ptCross = CDPoint(cross.x, cross.y);
        // The picks choose one of the four angles at the crossing. Both rays have length 1, so the
        // midpoint of their tips lies on the bisector: with the crossing at (0,0) and feet at
        // (5,0) and (0,3), the tips are (1,0) and (0,1) and the bisector runs to (0.5,0.5).
        const CDPoint u1 = UnitTowards(m_ptCross, m_ptFoot1, *m_pSeg1);
        const CDPoint u2 = UnitTowards(m_ptCross, m_ptFoot2, *m_pSeg2);
        *m_pSeg1 = CVect(m_ptCross, Plus(m_ptCross, u1));
        *m_pSeg2 = CVect(m_ptCross, Plus(m_ptCross, u2));
        bisectorEnd = Midpoint(m_pSeg1->end, m_pSeg2->end);
    } else {
        // Parallel lines: the centre lies on the line midway between them.
        const CDPoint a1(m_pSeg1->start.x, m_pSeg1->start.y);
        const CDPoint a2(m_pSeg2->start.x, m_pSeg2->start.y);
        const CDPoint u1 = UnitTowards(a1, m_ptFoot1, *m_pSeg1);
        const CDPoint u2 = UnitTowards(a2, m_ptFoot2, *m_pSeg2);
        *m_pSeg1 = CVect(a1, Plus(a1, u1));
        *m_pSeg2 = CVect(a2, Plus(a2, u2));
        m_ptCross = Midpoint(a1, a2);
        bisectorEnd = Midpoint(m_pSeg1->end, m_pSeg2->end);
        // With starts (0,0) and (0,2) and tips (1,0) and (-1,2), both midpoints are (0,1) and give
        // no direction. The other pairing gives (-0.5,1) and (0.5,1), still midway.
        if (SamePoint(bisectorEnd, m_ptCross)) {
            // Directions opposed: pair each start with the other's end.
            bisectorEnd = Midpoint(m_pSeg1->end, a2);
            m_ptCross = Midpoint(a1, m_pSeg2->end);
        }
    }
    m_vBisector = CVect(m_ptCross, bisectorEnd);
    // No circle is on the screen yet, so the first pointer movement must draw without erasing.
    m_nMoveStat = kMoveNothingDrawn;
}

void CCom14::DrawCircle(CDC* pDC, CViewInfo* vi, CDPoint* p)
{
    if (m_pSeg1 == nullptr || m_pSeg2 == nullptr || p == nullptr)
        return;
    // Both segments are unit rays by now, but the feet are taken on the whole lines, so the circle
    // can touch beyond the picked segments.
    CrossLP(&m_pSeg1->start, &m_pSeg1->end, p, m_ptFoot1);
    CrossLP(&m_pSeg2->start, &m_pSeg2->end, p, m_ptFoot2);
    switch (NearDist(p, &m_ptFoot1, &m_ptFoot2)) {
    case 1:
        m_nSide = 1;
        break;
    case 2:
        m_nSide = 2;
        break;
    default:
        // With neither line reported nearer, the last side is kept, so the circle does not jump
        // between the lines.
        m_nSide = m_nSide == 2 ? 2 : 1;
        break;
    }
    const CVect* seg = m_nSide == 1 ? m_pSeg1 : m_pSeg2;
    const CDPoint foot = m_nSide == 1 ? m_ptFoot1 : m_ptFoot2;
    // The perpendicular to the touched line through the foot meets the bisector in the centre.
    const CDPoint normal(foot.x - (seg->end.y - seg->start.y), foot.y + (seg->end.x - seg->start.x));
    CDPoint centre;
    // When the perpendicular never meets the bisector, the centre falls on the foot. The radius is
    // then 0, which OnEntryStroke does not add.
    if (CrossLL(0.0, &foot, &normal, &m_vBisector.start, &m_vBisector.end, centre) == -1)
        centre = foot;
    m_ptCentre = CDPoint(centre.x, centre.y);
    // With the axes as lines, the bisector through (0.5,0.5) and the pointer at (3,1), the foot is
    // (3,0), the centre (3,3) and the radius 3.
    m_dRadius = Hypot(&foot, &m_ptCentre);
    if (pDC != nullptr && vi != nullptr)
        MyArc(pDC, vi, &m_ptCentre, m_dRadius, m_dStart, m_dEnd);
}

void CCom14::OnMouseMove(CDC* pDC, CDPoint point)
{
    if (m_nCT != kStepCircle || pDC == nullptr)
        return;
    CWnd* view = GetViewPtr();
    CViewInfo* vi = SelectRubberBandPen(pDC, view);
    if (vi == nullptr)
        return;
    switch (m_nMoveStat) {
    case kMoveNothingDrawn:
        m_nMoveStat = kMoveDrawn;
        DrawCircle(pDC, vi, &point);
        break;
    case kMoveDrawn:
        // Drawing the old circle again takes it off, so this must come before DrawCircle
        // overwrites centre and radius. The full turn used here matches what was drawn as long as
        // m_dStart and m_dEnd span it too.
        MyArc(pDC, vi, &m_ptCentre, m_dRadius, 0.0, kTwoPi);
        DrawCircle(pDC, vi, &point);
        break;
    default:
        // Only takes the circle off; centre and radius stay as they are for the entry.
        MyArc(pDC, vi, &m_ptCentre, m_dRadius, 0.0, kTwoPi);
        break;
    }
    m_ptMove = point;
}

void CCom14::EraseRubberBand()
{
    CWnd* view = GetViewPtr();
    // Without a circle on the screen, a further drawing pass would put one there instead of
    // removing it.
    if (view == nullptr || m_nMoveStat != kMoveDrawn)
        return;
    CClientDC dc(view);
    EraseDrawnRubberBand(this, &dc);
}

CStroke* CCom14::OnEntryStroke()
{
    // Comes first, while the move state, centre and radius still describe the circle on the
    // screen.
    EraseRubberBand();
    CComBase::OnEntryStroke();
    CWnd* view = GetViewPtr();
    std::unique_ptr<CClientDC> dc = view ? std::make_unique<CClientDC>(view) : nullptr;
    CObjManage* manage = GetManage();
    if (!GetEnough() || dc == nullptr || manage == nullptr) {
        // Abandoned entry: the markers lose their highlight before ClearArc frees them, and
        // nothing is added.
        for (CLine* mark : {m_pMark1, m_pMark2}) {
            if (mark != nullptr && dc != nullptr)
                mark->CancelHilight(dc.get(), view);
        }
        ClearArc();
        return nullptr;
    }
    // Rejects a vanishing radius and any infinite or NaN value. The entry still runs to its end,
    // only without a new arc.
    if (m_dRadius > kSmallestTangentRadius && std::isfinite(m_dRadius) && std::isfinite(m_ptCentre.x) &&
        std::isfinite(m_ptCentre.y)) {
        auto* arc = new CArc(&m_ptCentre, m_dRadius, m_nArcKind, m_dStart, m_dEnd);
        arc->SetProperty();
        arc->Calc3Points();
        // From here on the document holds the arc, so it is not deleted here.
        manage->AddTail(arc, 0);
        CDPoint origin;
        arc->Draw(dc.get(), view, kDrawNormal, &origin, 1);
    }
    for (CLine* mark : {m_pMark1, m_pMark2}) {
        if (mark != nullptr)
            mark->CancelHilight(dc.get(), view);
    }
    ClearArc();
    return OnEntryStrokeAfter();
}
