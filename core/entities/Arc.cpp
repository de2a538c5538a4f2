// The circle and arc entity: construction, the archive record, drawing, fill and previews, transforms,
// picking, the bounding box, region tests, point capture, and the fit through three points.
#include "core/entities/Arc.h"

#include "core/draw/DrawFunctions.h"
#include "core/entities/Ellipse.h"
#include "core/entities/Line.h"
#include "core/entities/NearestPoints.h"
#include "core/entities/Vect.h"
#include "core/geometry/Angles.h"
#include "core/geometry/Constants.h"
#include "core/geometry/Distances.h"
#include "core/geometry/ViewInfo.h"
#include "platform/base/Archive.h"
#include "platform/gdi/Dc.h"
#include "platform/gdi/GdiObjects.h"

#include <climits>
#include <cmath>
#include <memory>
#include <utility>

ZV_IMPLEMENT_SERIAL(CArc, CStroke, 1)

int CArc::bAbleSnap = 1;
int CArc::m_bDrawSymbol = 0;

namespace {

// The bottom of the circle, as the drawings have always written three quarter turns.
constexpr double kThreeHalfPi = 4.712388981;
// Two perpendicular bisectors whose slopes differ in size by less than this (same sign) are parallel:
// the three points lie on one line and give no circle.
constexpr double kBisectorParallel = 1e-6;

const CDPoint kNoOffset(0.0, 0.0);

// An angle below 0 taken with full turns added until it is not.
double NonNegativeAngle(double angle)
{
    if (!std::isfinite(angle) || angle >= 0.0)
        return angle;
    // Far below 0 (only damaged data gets there) the turns are added at once, so the loop stays short.
    if (angle < -kMaxArcTurns * kTwoPi)
        angle = std::fmod(angle, kTwoPi);
    while (angle < 0.0)
        angle += kTwoPi;
    return angle;
}

// atan2 brought to 0 .. 2pi by one full turn when negative.
double PositiveAtan2(double y, double x)
{
    double angle = std::atan2(y, x);
    if (angle < 0.0)
        angle += kTwoPi;
    return angle;
}

// The region test of an arc taken by its cached points: each point inside is flagged (a flag set before
// stays); 1 when any point is flagged.
template <class Inside>
int FlagPointsInside(CDPoint* start, CDPoint* middle, CDPoint* end, Inside inside)
{
    int anyFlagged = 0;
    for (CDPoint* point : {start, middle, end}) {
        if (inside(point))
            point->flag = 1;
        anyFlagged |= point->flag ? 1 : 0;
    }
    return anyFlagged;
}

} // namespace

// ---- Construction ------------------------------------------------------------------------------------

CArc::CArc(CDPoint* centre, double radius, int type, double start, double end)
{
    if (centre)
        m_centre = *centre;
    m_radius = radius;
    m_type = type;
    if (type == 0) {
        m_startAngle = 0.0;
        m_endAngle = kTwoPi;
    } else {
        m_startAngle = start;
        m_endAngle = end;
    }
    Calc3Points();
    CStroke::SetProperty();
}

CArc::CArc(CArc* other)
{
    if (!other)
        return;
    m_centre = other->m_centre;
    m_radius = other->m_radius;
    m_startAngle = other->m_startAngle;
    m_endAngle = other->m_endAngle;
    m_startPoint = other->m_startPoint;
    m_midPoint = other->m_midPoint;
    m_endPoint = other->m_endPoint;
    m_type = other->m_type;
    CStroke::SetProperty(other);
    CopyWorkValues(*other);
}

// The geometry keeps the member initialisers (the default arguments: a full circle of radius 0 at the
// origin); the cached points are all the origin.
CArc::CArc(int lineType, int layer, int scale, int group) : CStroke(lineType, layer, scale, group) {}

CArc::~CArc() = default;

// ---- Accessors ---------------------------------------------------------------------------------------

void CArc::SetOri(CDPoint* p)
{
    if (p)
        m_centre = *p;
}

CDPoint* CArc::GetCachedPoint(int which) { return which >= 0 && which <= 2 ? Cached(which) : nullptr; }

CDPoint CArc::PointAt(double angle) const
{
    return CDPoint(m_centre.x + m_radius * std::cos(angle), m_centre.y + m_radius * std::sin(angle), 0);
}

CDPoint CArc::GetStartPoint() const { return PointAt(m_startAngle); }

CDPoint CArc::GetEndPoint() const { return PointAt(m_endAngle); }

CDPoint CArc::GetMidPoint()
{
    double middle = (m_startAngle + m_endAngle) / 2.0;
    if (m_endAngle <= m_startAngle)
        middle += kPi;
    return PointAt(middle);
}

void CArc::Calc3Points()
{
    m_startPoint = GetStartPoint();
    m_midPoint = GetMidPoint();
    m_endPoint = GetEndPoint();
}

double CArc::GetLength() const
{
    double sweep = NormalizeAngle(m_endAngle) - NormalizeAngle(m_startAngle);
    if (sweep < 0.0)
        sweep += kTwoPi;
    return m_radius * sweep;
}

// ---- Circle through three points and crossing with a segment ----------------------------------------

int CArc::P3toArc(CDPoint* p1, CDPoint* p2, CDPoint* p3)
{
    if (!p1 || !p2 || !p3)
        return 0;
    const CDPoint first = *p1;
    const CDPoint second = *p2;
    const CDPoint third = *p3;
    // 1. All on one horizontal or one vertical line.
    if ((first.y == second.y && second.y == third.y) || (first.x == second.x && second.x == third.x))
        return 0;

    // 2. The perpendicular bisectors y = k x + b of the chords that are not horizontal.
    const CDPoint mid1 = (first + second) / 2.0;
    const CDPoint mid2 = (second + third) / 2.0;
    double k1 = 0.0, b1 = 0.0, k2 = 0.0, b2 = 0.0;
    if (first.y != second.y) {
        k1 = -(second.x - first.x) / (second.y - first.y);
        b1 = mid1.y - k1 * mid1.x;
    }
    if (second.y != third.y) {
        k2 = -(third.x - second.x) / (third.y - second.y);
        b2 = mid2.y - k2 * mid2.x;
    }

    // 3. The centre where the bisectors meet.
    CDPoint centre;
    if (first.y == second.y) {
        centre.x = mid1.x;
        centre.y = k2 * centre.x + b2;
    } else if (second.y == third.y) {
        centre.x = mid2.x;
        centre.y = k1 * centre.x + b1;
    } else {
        if (std::fabs(std::fabs(k1) - std::fabs(k2)) < kBisectorParallel && k1 * k2 > 0.0)
            return 0;
        centre.x = (b2 - b1) / (k1 - k2);
        centre.y = k1 * centre.x + b1;
    }
    // Points that are no numbers, or so far out that the bisectors overflow, give no centre: no circle,
    // rather than an arc of NaN.
    if (!std::isfinite(centre.x) || !std::isfinite(centre.y))
        return 0;

    // 4. and 5. Radius and the angles, ordered so that the arc runs counter-clockwise through p2.
    m_centre.SetXY(centre.x, centre.y);
    m_radius = Hypot(&centre, &first);
    double a1 = std::atan2(first.y - centre.y, first.x - centre.x);
    const double a2 = std::atan2(second.y - centre.y, second.x - centre.x);
    double a3 = std::atan2(third.y - centre.y, third.x - centre.x);
    if (a3 < a1)
        std::swap(a1, a3);
    if (a2 < a1 || a2 > a3)
        std::swap(a1, a3);
    m_startAngle = NormalizeAngle(a1);
    m_endAngle = NormalizeAngle(a3);

    // 6. The input points become the cached points, flags included.
    m_startPoint = first;
    m_midPoint = second;
    m_endPoint = third;
    return 1;
}

int CArc::CrossAL(CVect* seg, CDPoint& q1, CDPoint& q2, double tol)
{
    if (!seg)
        return -1;
    const CDPoint p1 = seg->start;
    const CDPoint p2 = seg->end;
    const double dx = p2.x - p1.x;
    const double dy = p2.y - p1.y;
    const double length = std::sqrt(dx * dx + dy * dy);
    // A segment of length 0 has no line to meet the circle: it counts as missing it.
    if (!(length > 0.0))
        return -1;

    // 1. Distance of the centre from the line.
    const double d = std::fabs((m_centre.y - p1.y) * dx - (m_centre.x - p1.x) * dy) / length;
    if (!(m_radius >= d))
        return -1;

    // 2. The foot of the centre and the two intersections along the segment's direction. A radius whose
    //    square overflows takes the same half chord in factors that do not, so that no infinity or NaN
    //    reaches q1 and q2.
    double h = std::sqrt(m_radius * m_radius - d * d);
    if (!std::isfinite(h))
        h = std::sqrt(m_radius - d) * std::sqrt(m_radius + d);
    const double t = ((m_centre.y - p1.y) * dy + (m_centre.x - p1.x) * dx) / length;
    const CDPoint foot(p1.x + dx * t / length, p1.y + dy * t / length);
    const CDPoint nearPoint(foot.x - dx * h / length, foot.y - dy * h / length);
    const CDPoint farPoint(foot.x + dx * h / length, foot.y + dy * h / length);

    // 3. On the segment along its longer axis, or within tol of an end.
    auto onSegment = [&](const CDPoint& q) {
        if (Hypot(&q, &p1) <= tol || Hypot(&q, &p2) <= tol)
            return true;
        if (std::fabs(dy) < std::fabs(dx))
            return q.x >= std::fmin(p1.x, p2.x) && q.x <= std::fmax(p1.x, p2.x);
        return q.y >= std::fmin(p1.y, p2.y) && q.y <= std::fmax(p1.y, p2.y);
    };
    // 4. Within the arc's angles, ends included. An angle below 0 is raised by whole turns until it is
    //    not, as the bounding box takes it: raised by one turn only, a start stored more than a turn
    //    below 0 (a DXF arc from -400 degrees, say) would stay negative and the part of the arc between
    //    it and angle 0 would meet nothing.
    const double start = NonNegativeAngle(m_startAngle);
    const double end = NonNegativeAngle(m_endAngle);
    auto onArc = [&](const CDPoint& q) {
        if (m_type == 0)
            return true;
        const double direction = PositiveAtan2(q.y - m_centre.y, q.x - m_centre.x);
        if (end > start)
            return direction >= start && direction <= end;
        return direction >= start || direction <= end;
    };

    // 5. The passing points, the near one first.
    const bool nearPasses = onSegment(nearPoint) && onArc(nearPoint);
    const bool farPasses = onSegment(farPoint) && onArc(farPoint);
    q1.SetXY(nearPoint.x, nearPoint.y);
    q2.SetXY(farPoint.x, farPoint.y);
    if (!nearPasses)
        q1.SetXY(farPoint.x, farPoint.y);
    return (nearPasses ? 1 : 0) + (farPasses ? 1 : 0);
}

// ---- Archive -----------------------------------------------------------------------------------------

void CArc::Serialize(CArchive& ar)
{
    CStroke::Serialize(ar);
    if (ar.IsStoring()) {
        ar << m_centre.x << m_centre.y << m_radius << m_startAngle << m_endAngle << m_type;
    } else {
        double x = 0.0, y = 0.0;
        ar >> x >> y >> m_radius >> m_startAngle >> m_endAngle >> m_type;
        m_centre.SetXY(x, y);
    }
    Calc3Points();
}

// ---- Drawing -----------------------------------------------------------------------------------------

void CArc::Draw(CDC* dc, CWnd* view, int mode, CDPoint* offset, int all)
{
    CViewInfo* vi = SelectPenAndView(dc, view, mode);
    if (!vi)
        return;
    const CDPoint& shift = offset ? *offset : kNoOffset;

    CGdiObject* previousBrush = dc->SelectStockObject(HOLLOW_BRUSH);
    CLineType2* lineType = GetLineTypeObj(view);
    CDPoint drawnCentre;
    if (all || m_type == 0) {
        drawnCentre = m_centre + shift;
        const double start = m_type == 0 ? 0.0 : m_startAngle;
        const double end = m_type == 0 ? kTwoPi : m_endAngle;
        if (lineType)
            MyArcLType(dc, vi, lineType, mode, &drawnCentre, m_radius, start, end);
        else
            MyArc(dc, vi, &drawnCentre, m_radius, start, end);   // no line type for it: drawn solid
    } else {
        // Dragged by captured points: the moved points give the arc that is shown.
        CArc moved(this);
        for (int i = 0; i < 3; ++i) {
            if (Cached(i)->flag)
                *moved.Cached(i) += shift;
        }
        moved.Refit();
        drawnCentre = moved.m_centre;
        MyArc(dc, vi, &drawnCentre, moved.m_radius, moved.m_startAngle, moved.m_endAngle);
    }
    if (m_bDrawSymbol)
        Symbol(dc, vi, &drawnCentre, 0);
    if (previousBrush)
        dc->SelectObject(previousBrush);
}

void CArc::DrawRot(CDC* dc, CWnd* view, CDPoint* about, double angle, int /*passOn*/)
{
    CViewInfo* vi = GetViewInfo(view);
    if (!dc || !vi || !about)
        return;
    CDPoint centre = m_centre;
    Rotate(centre, angle, about);
    if (m_type == 0)
        MyCircle(dc, vi, &centre, m_radius);
    else
        MyArc(dc, vi, &centre, m_radius, m_startAngle + angle, m_endAngle + angle);
}

void CArc::DrawMirror(CDC* dc, CWnd* view, CVect* axis, int /*passOn*/)
{
    CViewInfo* vi = GetViewInfo(view);
    if (!dc || !vi || !axis)
        return;
    CDPoint centre = m_centre;
    MirrorPoint(axis, centre);
    const double doubled = 2.0 * axis->GetAngle();
    if (m_type == 0)
        MyCircle(dc, vi, &centre, m_radius);
    else
        MyArc(dc, vi, &centre, m_radius, doubled - m_endAngle, doubled - m_startAngle);
}

void CArc::Fill(CDC* dc, CWnd* view)
{
    if (m_type != 0)
        return;
    FillWithoutOutline(dc, view, [&](CViewInfo* vi) {
        const CPoint lowerLeft = vi->PapToView(m_centre.x - m_radius, m_centre.y - m_radius);
        const CPoint upperRight = vi->PapToView(m_centre.x + m_radius, m_centre.y + m_radius);
        // One device unit on, held at the device range: a circle far beyond the view is held at its end
        // by the transform and must not wrap round to the other side.
        dc->Ellipse(ShiftDevice(lowerLeft.x, 1), ShiftDevice(lowerLeft.y, 1), ShiftDevice(upperRight.x, 1),
                    ShiftDevice(upperRight.y, 1));
    });
}

// ---- Picking -----------------------------------------------------------------------------------------

CDPoint CArc::GetOnlineNear(CDPoint* p, int& found, double& dist, int& inSegment, CVect* /*seg*/,
                            int& index)
{
    inSegment = 0;
    if (!p) {
        found = 0;
        return CDPoint(0.0, 0.0);
    }
    found = 1;
    const double direction = NormalizeAngle(MyAtan(&m_centre, p));
    const double start = NormalizeAngle(m_startAngle);
    const double end = NormalizeAngle(m_endAngle);
    // Strict comparisons: a direction exactly at an end angle is outside.
    if (IsInsideSweep(direction, start, end)) {
        dist = std::fabs(Hypot(&m_centre, p) - m_radius);
        index = kNearInside;
        return PointAt(direction);
    }
    return NearerEnd(p, GetStartPoint(), GetEndPoint(), dist, index);
}

CDPoint CArc::GetOldPoint(CDPoint* p, int& index, double& dist)
{
    dist = kFarDistance;
    index = 0;
    if (!p)
        return m_centre;
    const CDPoint* candidates[4] = {&m_centre, &m_startPoint, &m_midPoint, &m_endPoint};
    CDPoint nearest = m_centre;
    NearestPoint(4, [&](int i) { return candidates[i]; }, p, index, dist, nearest);
    return nearest;
}

CVect CArc::GetMinMax()
{
    const double start = NonNegativeAngle(m_startAngle);
    const double end = NonNegativeAngle(m_endAngle);
    const CDPoint right(m_centre.x + m_radius, m_centre.y);
    const CDPoint top(m_centre.x, m_centre.y + m_radius);
    const CDPoint left(m_centre.x - m_radius, m_centre.y);
    const CDPoint bottom(m_centre.x, m_centre.y - m_radius);

    CVect box = EmptyBox();
    auto take = [&box](const CDPoint& q) { GrowBox(box, q); };
    if (end > start) {
        // 1. The arc does not pass angle 0: a quarter point counts inside the sweep.
        if (start <= kHalfPi && kHalfPi <= end)
            take(top);
        if (start <= kPi && kPi <= end)
            take(left);
        if (start <= kThreeHalfPi && kThreeHalfPi <= end)
            take(bottom);
    } else {
        // 2. It passes angle 0.
        take(right);
        if (start <= kHalfPi || end >= kHalfPi)
            take(top);
        if (start <= kPi || end >= kPi)
            take(left);
        if (start <= kThreeHalfPi || end >= kThreeHalfPi)
            take(bottom);
    }
    // 3. Both ends always count.
    take(PointAt(start));
    take(PointAt(end));
    return box;
}

int CArc::IsStrokeCross(CVect* seg, double tol)
{
    CDPoint q1, q2;
    return CrossAL(seg, q1, q2, tol) > 0 ? 1 : 0;
}

int CArc::IsStrokeRgnRect(CVect* rect, int all)
{
    if (!rect)
        return 0;
    if (!all && m_type != 0)
        return FlagPointsInside(&m_startPoint, &m_midPoint, &m_endPoint,
                                [&](CDPoint* point) { return rect->VectRgn(point) != 0; });
    CVect box = GetMinMax();
    return rect->VectRgn(&box) ? 1 : 0;
}

int CArc::IsStrokeRgnPoly(CLine* polygon, int all)
{
    if (!polygon)
        return 0;
    if (!all && m_type != 0)
        return FlagPointsInside(&m_startPoint, &m_midPoint, &m_endPoint,
                                [&](CDPoint* point) { return polygon->PolyRgn(point) != 0; });
    for (int i = 0; i + 1 < polygon->GetSize(); ++i) {
        const CDPoint* from = polygon->GetPt(i);
        const CDPoint* to = polygon->GetPt(i + 1);
        if (!from || !to)
            continue;
        CVect edge(*from, *to);
        if (IsStrokeCross(&edge, kEpsilon))
            return 0;
    }
    return polygon->PolyRgn(&m_startPoint) ? 1 : 0;
}

int CArc::SetPointCapture(CDPoint* p)
{
    int index = 0;
    double dist = 0.0;
    GetOldPoint(p, index, dist);
    CDPoint* captured[4] = {&m_centre, &m_startPoint, &m_midPoint, &m_endPoint};
    captured[index]->flag = 1;
    return 1;
}

void CArc::ResetPointCapture()
{
    m_centre.flag = 0;
    m_startPoint.flag = 0;
    m_midPoint.flag = 0;
    m_endPoint.flag = 0;
}

// ---- Transforms --------------------------------------------------------------------------------------

CStroke* CArc::Copy(CDPoint* d)
{
    const CDPoint& shift = d ? *d : kNoOffset;
    CDPoint centre = m_centre - shift;
    auto copy = std::make_unique<CArc>(&centre, m_radius, m_type, NormalizeAngle(m_startAngle),
                                       NormalizeAngle(m_endAngle));
    for (int i = 0; i < 3; ++i)
        *copy->Cached(i) = *Cached(i) - shift;
    copy->SetProperty(this);
    copy->CopyWorkValues(*this);
    return copy.release();
}

CStroke* CArc::CopyMagnify(CDPoint factors, CDPoint* base, int /*withSizes*/)
{
    const CDPoint origin = base ? *base : kNoOffset;
    auto scaled = [&](const CDPoint& q) { return origin + (q - origin) * factors; };
    CDPoint centre = scaled(m_centre);
    if (factors.x != factors.y) {
        // Scaled unequally the circle becomes an elliptic arc (a full circle one from 0 to 2pi).
        auto ellipse = std::make_unique<CEllipse>(&centre, 0.0, 1, NormalizeAngle(m_startAngle),
                                                  NormalizeAngle(m_endAngle), m_radius * factors.x,
                                                  m_radius * factors.y);
        ellipse->SetProperty(this);
        return ellipse.release();
    }
    auto copy = std::make_unique<CArc>(&centre, m_radius * factors.x, m_type, NormalizeAngle(m_startAngle),
                                       NormalizeAngle(m_endAngle));
    for (int i = 0; i < 3; ++i)
        *copy->Cached(i) = scaled(*Cached(i));
    copy->SetProperty(this);
    return copy.release();
}

void CArc::Rot(CDPoint* about, double angle)
{
    if (!about)
        return;
    Rotate(m_centre, angle, about);
    for (int i = 0; i < 3; ++i)
        Rotate(*Cached(i), angle, about);
    if (m_type != 0) {
        m_startAngle = NormalizeAngle(m_startAngle + angle);
        m_endAngle = NormalizeAngle(m_endAngle + angle);
    }
}

void CArc::Mirror(CVect* axis)
{
    if (!axis)
        return;
    MirrorPoint(axis, m_centre);
    for (int i = 0; i < 3; ++i)
        MirrorPoint(axis, *Cached(i));
    if (m_type != 0) {
        // Mirrored, the old end is the new start, so the arc still runs counter-clockwise.
        const double doubled = 2.0 * axis->GetAngle();
        const double oldStart = m_startAngle;
        m_startAngle = NormalizeAngle(doubled - m_endAngle);
        m_endAngle = NormalizeAngle(doubled - oldStart);
    }
}

void CArc::MakePara(CStroke* source, CDPoint* through, CObject* /*piece*/, const double* distance)
{
    auto* sourceArc = dynamic_cast<CArc*>(source);
    if (!sourceArc || (!through && !distance))
        return;
    if (!distance) {
        m_radius = Hypot(&sourceArc->m_centre, through);
    } else if (!through) {
        m_radius = sourceArc->m_radius + *distance;
    } else {
        const double toPoint = Hypot(&sourceArc->m_centre, through);
        const double side = sourceArc->m_radius > toPoint ? -1.0 : 1.0;
        m_radius = sourceArc->m_radius + std::fabs(*distance) * side;
    }
    Calc3Points();
}

void CArc::MakeCut(int /*index*/, CStroke*& first, CStroke*& second)
{
    first = nullptr;
    second = nullptr;
}

void CArc::Refit()
{
    CDPoint start = m_startPoint;
    CDPoint middle = m_midPoint;
    CDPoint end = m_endPoint;
    P3toArc(&start, &middle, &end);
}

void CArc::SetPoint(int which, CDPoint* p)
{
    if (!p)
        return;
    if (which == 0) {
        const CDPoint d = *p - m_centre;
        m_centre += d;
        for (int i = 0; i < 3; ++i)
            *Cached(i) += d;
        return;
    }
    if (which < 1 || which > 3)
        return;
    *Cached(which - 1) = *p;
    Refit();
}

UINT CArc::GetStrokeType() { return kStrokeArc; }

CObject* CArc::SectionPicup(CDPoint* /*p*/) { return new CArc(this); }

void CArc::Offset(CDPoint* d, int all)
{
    if (!d)
        return;
    if (all || m_centre.flag || m_type == 0) {
        m_centre -= *d;
        for (int i = 0; i < 3; ++i)
            *Cached(i) -= *d;
        return;
    }
    for (int i = 0; i < 3; ++i) {
        if (Cached(i)->flag)
            *Cached(i) -= *d;
    }
    Refit();
}

void CArc::Stretch(double sx, double sy, int /*passOn*/)
{
    m_centre.x *= sx;
    m_centre.y *= sy;
    m_radius *= sx;
    for (int i = 0; i < 3; ++i) {
        Cached(i)->x *= sx;
        Cached(i)->y *= sy;
    }
}

int CArc::SnapFilter() { return bAbleSnap; }

int CArc::IsPolygon() { return m_type == 0 ? 1 : 0; }

void MyArc(CDC* dc, CViewInfo* vi, CArc* arc)
{
    if (arc == nullptr)
        return;
    CDPoint centre = arc->GetOri();
    MyArc(dc, vi, &centre, arc->GetRad(), arc->GetStartAngle(), arc->GetEndAngle());
}

void SetDrawSymbol(int on)
{
    CArc::m_bDrawSymbol = on;
    CEllipse::m_bDrawSymbol = on;
}
