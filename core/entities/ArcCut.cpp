// The arc cut at points, its intersections with other entities, its chords and its conversion to a
// polyline, measuring along it, and the validity check of the entity lists.
#include "core/entities/Arc.h"

#include "core/draw/DrawFunctions.h"
#include "core/entities/Ellipse.h"
#include "core/entities/Line.h"
#include "core/entities/MyObList.h"
#include "core/entities/Vect.h"
#include "core/geometry/Angles.h"
#include "core/geometry/Constants.h"

#include <cmath>
#include <memory>

namespace {

// One degree in radians, as the chord walk of GetVect has always stepped.
constexpr double kOneDegree = 0.017453292522222223;

// Adds a new copy of q (flag 0) to points.
void AddCopy(CDPArray* points, const CDPoint& q) { points->AddPt(new CDPoint(q.x, q.y)); }

// The end angle as the arc is swept: raised by a turn when the arc passes angle 0. An arc never sweeps
// more than one turn: an end angle further on (a damaged or hand-made file) is taken as start + 2pi, so
// that the chord walks over the arc stay bounded.
double SweptEnd(double start, double end)
{
    if (end < start)
        return end + kTwoPi;
    return end > start + kTwoPi ? start + kTwoPi : end;
}

} // namespace

// ---- Cutting -----------------------------------------------------------------------------------------

// The directions of the points are compared with the normalised angles, so that an arc whose angles
// were stored as given (a DXF arc from -90 to 90 degrees, say) sorts its points as one whose angles lie
// in 0 .. 2pi; for such arcs the two are the same.
void CArc::SortPoints(CDPArray* points)
{
    if (!points)
        return;
    const double start = NormalizeAngle(m_startAngle);
    const double end = NormalizeAngle(m_endAngle);
    const bool passesZero = end < start;
    auto along = [&](const CDPoint& p) {
        double direction = NormalizeAngle(MyAtan(&m_centre, &p));
        if (passesZero && !(direction > end))
            direction += kTwoPi;
        return direction;
    };
    SortPointContents(*points, points->GetSize(), along);
}

CMyObList* CArc::Cut(CDPArray* points)
{
    // 1. Nothing to cut at: the list holds a copy of the whole arc.
    auto pieces = std::make_unique<CMyObList>();
    if (!points || points->GetSize() == 0 || (points->GetSize() == 1 && m_type == 0)) {
        CDPoint noMove(0.0, 0.0);
        pieces->AddTail(Copy(&noMove));
        return pieces.release();
    }

    // 2. and 3. The pieces take normalised angles, as Copy gives them: the cut angles are normalised
    //    directions, so a piece from a start stored below 0 (or an end beyond a turn) to a cut angle
    //    would otherwise sweep a turn too far.
    SortPoints(points);
    double lastEnd = NormalizeAngle(m_endAngle);
    auto current = std::make_unique<CArc>(this);
    current->m_type = 1;
    current->m_startAngle = NormalizeAngle(m_startAngle);

    // 4. Each cut point ends the current piece and starts the next; points at the ends cut nothing. A
    //    point repeating the cut before it (a crossing at a polyline's vertex is listed twice) cuts
    //    nothing either: cut again it would leave a piece of equal angles, which is a full turn.
    const CDPoint* lastCut = nullptr;
    for (int i = 0; i < points->GetSize(); ++i) {
        const CDPoint* point = points->GetPt(i);
        if (!point || *point == m_startPoint || *point == m_endPoint || (lastCut && *point == *lastCut))
            continue;
        lastCut = point;
        const double cutAngle = NormalizeAngle(MyAtan(&m_centre, point));
        if (i != 0 || m_type != 0) {
            current->m_endAngle = cutAngle;
            current->Calc3Points();
            pieces->AddTail(current.release());
        } else {
            // A full circle is opened at its first cut point: the last piece ends there.
            lastEnd = cutAngle;
        }
        current = std::make_unique<CArc>(this);
        current->m_type = 1;
        current->m_startAngle = cutAngle;
    }

    // 5. The last piece runs to the arc's end (or round to the circle's first cut).
    current->m_endAngle = lastEnd;
    current->Calc3Points();
    pieces->AddTail(current.release());
    return pieces.release();
}

// ---- Intersections -----------------------------------------------------------------------------------

CDPArray* CArc::MakeCrossPointArray(CStroke* other)
{
    if (!other)
        return nullptr;

    // Two arcs: where their full circles meet, in CrossAA's order; the angle ranges are not consulted.
    if (other->GetStrokeType() == kStrokeArc) {
        if (auto* otherArc = dynamic_cast<CArc*>(other)) {
            auto crossings = std::make_unique<CDPArray>();
            CDPoint first, second;
            const int count = CrossAA(otherArc, first, second);
            if (count > 0)
                AddCopy(crossings.get(), first);
            if (count == 2)
                AddCopy(crossings.get(), second);
            return crossings.release();
        }
    }

    std::unique_ptr<CLine> edge(other->GetEdgeLine());
    if (!edge)
        return other->MakeCrossPointArray(this);   // the other entity computes the crossings itself

    // Segment by segment; a crossing at a vertex shared by two segments is found by both.
    auto crossings = std::make_unique<CDPArray>();
    for (int i = 0; i + 1 < edge->GetSize(); ++i) {
        const CDPoint* from = edge->GetPt(i);
        const CDPoint* to = edge->GetPt(i + 1);
        if (!from || !to)
            continue;
        CVect segment(*from, *to);
        CDPoint first, second;
        const int count = CrossAL(&segment, first, second, kEpsilon);
        if (count > 0)
            AddCopy(crossings.get(), first);
        if (count == 2)
            AddCopy(crossings.get(), second);
    }
    if (crossings->GetSize() > 1)
        SortPoints(crossings.get());
    return crossings.release();
}

// ---- Chords and conversion to lines ------------------------------------------------------------------

CVect* CArc::GetVect(int first, int count)
{
    double from = 0.0;
    double to = 0.0;
    if (!ChordAngles(m_startAngle, SweptEnd(m_startAngle, m_endAngle), kOneDegree, first, count, from, to))
        return nullptr;
    return new CVect(PointAt(from), PointAt(to));
}

// The chord step is the one of ellipses with both radii equal. The arc's own angles do not change.
CMyObList* CArc::TransformIntoLines()
{
    auto line = std::make_unique<CLine>(GetLineType(), GetProperty(kPropLayer), GetScale(), GetGroupID());
    line->SetProperty(this);

    const double sweptEnd = SweptEnd(m_startAngle, m_endAngle);
    double step = CEllipse::GetLocusAngle(m_radius, m_radius);
    // A radius or sweep so large that the chain would pass kMaxArcSteps chords gets longer chords;
    // angles that are no numbers, and a radius so far below 0 that the step is no longer positive, give
    // the two ends only: no arc makes the conversion run away.
    const double sweep = sweptEnd - m_startAngle;
    if (std::isfinite(sweep) && std::isfinite(step) && step > 0.0)
        step = CappedChordStep(sweep, step);
    if (std::isfinite(m_startAngle) && std::isfinite(sweep) && std::isfinite(step) && step > 0.0) {
        for (double k = 0.0;; k += 1.0) {
            const double angle = m_startAngle + k * step;
            if (!(angle < sweptEnd))
                break;
            const CDPoint point = PointAt(angle);
            line->AddPt(point.x, point.y);
        }
    } else {
        const CDPoint point = GetStartPoint();
        line->AddPt(point.x, point.y);
    }
    // The last point is the arc's own end point, not the point of the raised angle.
    const CDPoint end = GetEndPoint();
    line->AddPt(end.x, end.y);

    auto lines = std::make_unique<CMyObList>();
    lines->AddTail(line.release());
    return lines.release();
}

// ---- Division and measuring --------------------------------------------------------------------------

// The nearest division point is counted from the normalised start (see SortPoints), which names the
// same point of the circle as the start as stored. A division count that leaves no positive, finite
// step (n of 0 or less, an arc of no extent, no number) gives the start point.
CDPoint CArc::BunkatuP(double n, CDPoint* p)
{
    if (!p)
        return CDPoint(0.0, 0.0);
    const double start = NormalizeAngle(m_startAngle);
    const double end = NormalizeAngle(m_endAngle);
    double direction = NormalizeAngle(MyAtan(&m_centre, p));
    double span = end - start;
    if (!(start < end)) {
        span += kTwoPi;
        if (end > direction)
            direction += kTwoPi;
    }
    const double step = span / n;
    if (!std::isfinite(step) || !(step > 0.0))
        return GetStartPoint();
    // Not limited to 0 .. n: a point beyond an end gives a division point of the circle beyond it.
    const double k = std::trunc((direction - start) / step + 0.5);
    return PointAt(start + k * step);
}

// An arc without a positive radius has no length: every distance lies beyond its end.
int CArc::GetOnlineAtDistance(double distance, CDPoint* p)
{
    if (!p)
        return 0;
    if (!(m_radius > 0.0) || !std::isfinite(m_radius)) {
        *p = GetEndPoint();
        return 0;
    }
    const double angle = distance / m_radius + m_startAngle;
    p->x = m_centre.x + m_radius * std::cos(angle);
    p->y = m_centre.y + m_radius * std::sin(angle);
    // An angle that is no number (a damaged start) lies on no arc: it goes as one beyond the end.
    if (!(angle <= SweptEnd(m_startAngle, m_endAngle))) {
        *p = GetEndPoint();
        return 0;
    }
    return 1;
}

// Only the direction of p counts. It is measured from the normalised start (see SortPoints), so that
// an arc stored from -90 degrees measures a point at -30 degrees as 60 degrees along, not 420.
double CArc::GetLengthAtPoint(CDPoint* p)
{
    if (!p)
        return 0.0;
    const double start = NormalizeAngle(m_startAngle);
    double direction = NormalizeAngle(MyAtan(&m_centre, p));
    if (start > direction)
        direction += kTwoPi;
    return (direction - start) * m_radius;
}

// ---- Validity ----------------------------------------------------------------------------------------

// An arc of no extent (start point on its middle point) is degenerate. So is a circle or arc whose
// radius is not above the point tolerance kEpsilon, or is no number: its points all lie within the
// tolerance of the centre, so it can be neither seen nor picked. This takes in the radius of exactly
// kEpsilon that the check has always rejected, and every smaller one, a full circle of radius 0
// included.
int CArc::Correct()
{
    Calc3Points();
    if (!(m_radius > kEpsilon) || !std::isfinite(m_radius))
        return 0;
    if (m_startAngle != 0.0 && m_startPoint == m_midPoint)
        return 0;
    return CStroke::Correct();
}
