// The segment (and box) entity and the free functions on segments.
#include "core/entities/Vect.h"

#include "core/draw/DrawFunctions.h"

#include "core/geometry/Angles.h"
#include "core/geometry/Constants.h"
#include "core/geometry/Distances.h"
#include "core/geometry/Intersections.h"
#include "core/geometry/ViewInfo.h"

#include <algorithm>
#include <cmath>
#include <utility>

// Keeps two points that serve as a segment for lengths, directions and division points, or as an
// axis-aligned box for region tests and view rectangles. BunkatuP goes through BunkatuGrv to
// OnLineP, which turns a distance along the segment into a point. VectRgn puts the corners in
// order itself and so changes the object, while IsRectOuter needs them ordered beforehand.
// Bounding boxes start as EmptyBox and grow point by point through GrowBox.
ZV_IMPLEMENT_DYNAMIC(CVect, CStroke)

CVect::CVect(const CVect& other) : CStroke(), start(other.start), end(other.end) {}

CVect::CVect(CDPoint a, CDPoint b) : start(a), end(b) {}

CVect::CVect(double x1, double y1, double x2, double y2) : start(x1, y1), end(x2, y2) {}

CVect::~CVect() = default;

CVect& CVect::operator=(const CVect& other)
{
    start = other.start;
    end = other.end;
    return *this;
}

CVect& CVect::operator+=(const CDPoint& d)
{
    start += d;
    end += d;
    return *this;
}

CVect& CVect::operator-=(const CDPoint& d)
{
    start -= d;
    end -= d;
    return *this;
}

bool CVect::operator==(const CVect& other) const
{
    return start == other.start && end == other.end;
}

bool CVect::operator!=(const CVect& other) const
{
    return !(*this == other);
}

double CVect::GetLength() const
{
    return std::hypot(end.x - start.x, end.y - start.y);
}

double CVect::GetAngle() const
{
    // A segment of length 0 gives atan2(0, 0), which is 0, so MirrorPoint then reflects across the
    // horizontal line through its start.
    return std::atan2(end.y - start.y, end.x - start.x);
}

void CVect::Reverse()
{
    std::swap(start, end);
}

double CVect::GetWidth() const
{
    return std::fabs(end.x - start.x);
}

double CVect::GetHeigt() const
{
    return std::fabs(end.y - start.y);
}

CDPoint CVect::GetMidPoint()
{
    return (start + end) / 2.0;
}

CVect* CVect::GetVect(int first, int count)
{
    if (first > 0)
        return nullptr;
    return new CVect(*this);
}

CDPoint CVect::BunkatuP(double n, CDPoint* p)
{
    // Stays as constructed when BunkatuGrv refuses the division, because that leaves its output
    // untouched.
    CDPoint division;
    BunkatuGrv(this, n, p, division);
    return division;
}

int CVect::VectRgn(CDPoint* p)
{
    if (p == nullptr)
        return 0;
    if (end.x < start.x)
        std::swap(start.x, end.x);
    if (p->x < start.x || p->x > end.x)
        return 0;
    if (end.y < start.y)
        std::swap(start.y, end.y);
    return (start.y <= p->y && p->y <= end.y) ? 1 : 0;
}

int CVect::VectRgn(CVect* r)
{
    if (r == nullptr)
        return 0;
    // Together with start and end these give every pairing of r's x and y values, so r itself need
    // not have ordered corners.
    CDPoint upperLeft(r->start.x, r->end.y);
    CDPoint lowerRight(r->end.x, r->start.y);
    return (VectRgn(&r->start) && VectRgn(&r->end) && VectRgn(&upperLeft) && VectRgn(&lowerRight)) ? 1 : 0;
}

int CVect::IsRectOuter(CVect* r) const
{
    if (r == nullptr)
        return 1;
    // Strict comparisons let a shared border count as overlap: x ranges 0 to 10 and 10 to 20 give
    // 10 > 10, which is false.
    return (r->end.x < start.x || r->start.x > end.x || r->end.y < start.y || r->start.y > end.y) ? 1 : 0;
}

double CVect::GetDistance(CDPoint* p) const
{
    if (p == nullptr)
        return 0.0;
    CDPoint foot;
    // With the segment (0, 0) to (10, 0) and p at (13, 4), the foot (13, 0) lies outside, the
    // nearer end is (10, 0) and the distance is 5.
    if (CrossLP(&start, &end, p, foot) == 0)
        foot = (NearDist(&foot, &start, &end) == 1) ? start : end;
    return Hypot(p, &foot);
}

// ---------------------------------------------------------------------------------------------
// The view transform's overload for segments

CRect CViewInfo::PapToView(const CVect* r) const
{
    if (r == nullptr)
        return CRect(0, 0, 0, 0);
    CPoint first = PapToView(&r->start);
    CPoint second = PapToView(&r->end);
    // Sorted again after the transform, since a view whose y runs the other way swaps top and
    // bottom.
    return CRect(std::min(first.x, second.x), std::min(first.y, second.y), std::max(first.x, second.x),
                 std::max(first.y, second.y));
}

// ---------------------------------------------------------------------------------------------
// Free functions on segments

void MirrorPoint(CVect* axis, CDPoint& p)
{
    if (axis == nullptr)
        return;
    const double angle = axis->GetAngle();
    // Turning the axis level reduces the reflection to a flip of y about its start; the second
    // turn must undo exactly this one. For the axis (0, 0) to (1, 1), the point (2, 0) ends at (0,
    // 2).
    Rotate(p, -angle, &axis->start);
    p.y = 2.0 * axis->start.y - p.y;
    Rotate(p, angle, &axis->start);
}

int CrossLL(double tol, CVect* a, CVect* b, CDPoint& out)
{
    if (a == nullptr || b == nullptr)
        return -1;
    return CrossLL(tol, &a->start, &a->end, &b->start, &b->end, out);
}

int IsPointInVect(double tol, CVect* v, CDPoint* p)
{
    if (v == nullptr || p == nullptr)
        return 0;
    if (Hypot(p, &v->start) < tol || Hypot(p, &v->end) < tol)
        return 1;
    auto strictlyBetween = [](double value, double a, double b) {
        return std::min(a, b) < value && value < std::max(a, b);
    };
    // Either coordinate is enough, because a vertical or horizontal segment has no room between
    // its equal values: on (5, 0) to (5, 10) the point (5, 4) passes by y alone.
    if (strictlyBetween(p->x, v->start.x, v->end.x) || strictlyBetween(p->y, v->start.y, v->end.y))
        return 1;
    return 0;
}

int OnLineP(CVect* v, double d, CDPoint& out)
{
    if (v == nullptr)
        return 0;
    const double length = v->GetLength();
    // A segment without length has no direction: every distance stays at its start point.
    CDPoint unit = (length > 0.0) ? (v->end - v->start) / length : CDPoint();
    out = v->start + unit * d;
    return (0.0 <= d && d <= length) ? 1 : 0;
}

int BunkatuGrv(CVect* v, double n, CDPoint* p, CDPoint& out)
{
    if (v == nullptr || p == nullptr)
        return 0;
    const double length = v->GetLength();
    if (!(length >= kEpsilon) || !(n >= 1.0) || !std::isfinite(n))
        return 0;
    const double step = length / n;
    // Adding 0.5 before truncating rounds to the nearest division: length 10 in 4 parts gives
    // steps of 2.5, and a distance of 6 gives 2.9, so k is 2 and the point lies 5 from start.
    const double k = std::trunc(Hypot(&v->start, p) / step + 0.5);
    // The result is ignored on purpose: rounding can put the last division a hair past the length,
    // and the point is written all the same.
    OnLineP(v, step * k, out);
    return 1;
}

// The corners are inverted so that the first GrowBox sets both of them. Widen the box before
// testing it with VectRgn, which would swap the corners and make it the largest box instead of an
// empty one.
CVect EmptyBox() { return CVect(kFarDistance, kFarDistance, -kFarDistance, -kFarDistance); }

void GrowBox(CVect& box, const CDPoint& p)
{
    // Each point is tried against both corners without an else, since the first one has to replace
    // both: after (3, 4) start and end are both (3, 4).
    box.start.x = std::min(box.start.x, p.x);
    box.start.y = std::min(box.start.y, p.y);
    box.end.x = std::max(box.end.x, p.x);
    box.end.y = std::max(box.end.y, p.y);
}

void MyLine(CDC* dc, CViewInfo* vi, CVect* s)
{
    if (s == nullptr)
        return;
    MyLine(dc, vi, &s->start, &s->end);
}
