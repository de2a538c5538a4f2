/*
 * Finds where the faces cover less than the loops drawn around them, and works out the bounds and
 * messages that a table's total is checked with. The lines are joined into closed loops by point
 * number, the areas of the faces inside a loop are taken from its area, and what is left over
 * becomes a hairline entry. The functions after that turn paper millimetres into metres by the
 * scale, or back, and put the figures into the refusal texts. The side rounding in force is read
 * anew at each call.
 */
#include "slopeworks/area/FigureTotal.h"

#include "core/entities/Line.h"
#include "core/entities/LineGeometry.h"
#include "core/geometry/PointNumbers.h"
#include "core/geometry/PointOrder.h"
#include "slopeworks/area/AreaRounding.h"
#include "slopeworks/area/BlockArray.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace {

// The unit the sides in force are rounded to, in metres (0.01 for two decimals).
double SideUnit()
{
    // A negative number of decimals gives a unit above one metre: -1 gives 10. The clamp keeps the
    // unit between 1e-12 and 1e6.
    return std::pow(10.0, -std::clamp(AreaRoundingInForce().keta2[kAreaKindSide], -6, 12));
}

}  // namespace

namespace {

// The closed loops the lines draw where they meet only end to end: each network of their segments in which
// every point ends two of them, as its points in order (a closed polyline, or its sides drawn as lines).
std::vector<std::vector<CDPoint>> ClosedLoops(const std::vector<CLine*>& lines)
{
    CPointNumbers numbers;
    std::vector<std::vector<int>> joined;
    auto numberOf = [&](const CDPoint& p) {
        const int k = numbers.NumberOf(p);
        // Numbers are taken to go up by one, so a number equal to the size is a new point, and its
        // empty list keeps joined indexed by point number.
        if (k == (int)joined.size())
            joined.emplace_back();
        return k;
    };
    for (CLine* line : lines) {
        for (int i = 0; i + 1 < line->GetSize(); ++i) {
            const int a = numberOf(*line->GetPt(i));
            const int b = numberOf(*line->GetPt(i + 1));
            // A segment without length would enter the point twice as its own neighbour and make
            // it look like a finished corner.
            if (a == b)
                continue;
            joined[a].push_back(b);
            joined[b].push_back(a);
        }
    }
    std::vector<std::vector<CDPoint>> loops;
    std::vector<char> taken(joined.size(), 0);
    for (int start = 0; start < (int)joined.size(); ++start) {
        if (taken[start] || joined[start].size() != 2)
            continue;
        std::vector<int> loop = {start};
        taken[start] = 1;
        int previous = start, at = joined[start][0];
        bool closed = false;
        // The walk stops at a free end, at a branch or at a point already taken; start is taken
        // before the walk, so coming round to it stops the walk too.
        while (joined[at].size() == 2 && !taken[at]) {
            taken[at] = 1;
            loop.push_back(at);
            const int next = joined[at][0] == previous ? joined[at][1] : joined[at][0];
            previous = at;
            at = next;
        }
        // Two points joined by the same segment drawn twice also lead back to start, but with a
        // loop of 2, which encloses nothing.
        closed = at == start && loop.size() >= 3;
        if (!closed)
            continue;
        std::vector<CDPoint> points;
        for (int k : loop)
            points.push_back(numbers.Point(k));
        loops.push_back(std::move(points));
    }
    return loops;
}

}  // namespace

std::vector<HairlineFace> AreaLeftOut(const std::vector<CLine*>& lines, const std::vector<CLine*>& faces)
{
    // A point inside each face, away from its sides where it has room (a point next to a side could lie a
    // hair outside a loop whose corners the face took within the tolerance); else the middle of the
    // triangle at one of its first corners that lies clearly inside it.
    constexpr int kCornersTried = 16;
    std::vector<CDPoint> inside;
    // Numbers the corners of the faces first, so that a loop's corner can later be told from them
    // by its number alone.
    CPointNumbers faceCorners;
    for (CLine* face : faces) {
        const int corners = face->GetSize() - 1;
        const CDPoint inner = face->GetInnerPoint();
        bool found = IsClearlyInside(*face, inner);
        if (found)
            inside.push_back(inner);
        for (int i = 0; i < corners && i < kCornersTried && !found; ++i) {
            const CDPoint middle = (*face->GetPt((i + corners - 1) % corners) + *face->GetPt(i) +
                                    *face->GetPt((i + 1) % corners)) / 3.0;
            if (IsClearlyInside(*face, middle)) {
                inside.push_back(middle);
                found = true;
            }
        }
        // Without a point for this face its area could not be set against a loop and would be
        // reported as lost, so no loop is judged at all.
        if (!found)
            return {};
        for (int i = 0; i < corners; ++i)
            faceCorners.NumberOf(*face->GetPt(i));
    }
    // Taken before the loops are looked at: corners of the faces lie below this count, and a
    // loop's corner new to the numbering gets this number or a higher one.
    const int faceCornerCount = faceCorners.Count();
    std::vector<HairlineFace> leftOut;
    for (const std::vector<CDPoint>& loop : ClosedLoops(lines)) {
        CLine ring;
        for (const CDPoint& p : loop)
            ring.AddPt(p.x, p.y);
        ring.AddPt(loop.front().x, loop.front().y);
        const CVect box = ring.GetMinMax();
        double held = 0.0;
        for (size_t f = 0; f < faces.size(); ++f) {
            const CDPoint& p = inside[f];
            // The box is the quick test: a point outside it cannot lie in the ring, and the
            // costlier test is spared.
            if (p.x >= box.start.x && p.x <= box.end.x && p.y >= box.start.y && p.y <= box.end.y &&
                IsClearlyInside(ring, p))
                held += std::fabs(faces[f]->GetArea());
        }
        const double area = std::fabs(ring.GetArea());
        // The loss is measured against the loop's own area. Faces that hold more than the loop
        // give a negative difference and a loop of area 0 compares 0 with 0, so neither is
        // reported.
        if (!(area - held > kFigureAreaTolerance * area))
            continue;
        HairlineFace face;
        face.area = area - held;
        bool named = false;
        for (const CDPoint& p : loop) {
            if (faceCorners.NumberOf(p) < faceCornerCount)
                continue;
            if (!named || IsLowerLeft(p, face.corner))
                face.corner = p;
            named = true;
        }
        // A loop whose corners are all corners of faces has no place to name and gives no entry.
        if (named)
            leftOut.push_back(face);
    }
    return leftOut;
}

// The slack rules where the share of the area falls below it, an area of 0 included.
double TotalAreaBound(double covered)
{
    return std::max(kTotalAreaShare * covered, kTotalAreaSlack);
}

double HairlineArea(const std::vector<HairlineFace>& hairlines, double scale)
{
    // Metres on the ground for one millimetre on paper, applied twice because it scales an area:
    // at 1:500 it is 0.5, and 1 square millimetre comes to 0.25 square metres.
    const double metres = scale / 1000.0;
    double area = 0.0;
    for (const HairlineFace& hairline : hairlines)
        area += std::fabs(hairline.area) * metres * metres;
    return area;
}

// The count and the area at the head take in all the hairlines, while only the first five are
// named: with 7, the closing part says 2 more.
CString HairlineRefusal(const std::vector<HairlineFace>& hairlines, double scale)
{
    constexpr size_t kNamedHairlines = 5;
    CString message;
    message.Format(kHairlineMessage, (int)hairlines.size(), HairlineArea(hairlines, scale));
    for (size_t k = 0; k < hairlines.size() && k < kNamedHairlines; ++k) {
        CString one;
        one.Format(kHairlineNaming, hairlines[k].corner.x, hairlines[k].corner.y,
                   HairlineArea({hairlines[k]}, scale));
        message += one;
    }
    if (hairlines.size() > kNamedHairlines) {
        CString more;
        more.Format(kMoreHairlinesNaming, (int)(hairlines.size() - kNamedHairlines));
        message += more;
    }
    return message;
}

// Half the unit in metres, times 1000 for millimetres, divided by the scale: two decimals at 1:500
// give 0.005 * 1000 / 500 = 0.01. A scale of 0 or below gives 0, which avoids the division.
double HalfSideRounding(double scale)
{
    return scale > 0.0 ? SideUnit() / 2.0 * 1000.0 / scale : 0.0;
}

CString TotalMissRefusal(const CString& figureNaming, double listed, double area, double share)
{
    // Held at 0 from below because printf takes a negative precision as none given and would print
    // six decimals; a unit of 10 is thus written as 10.
    const int decimals = std::clamp(AreaRoundingInForce().keta2[kAreaKindSide], 0, 12);
    CString unit;
    unit.Format("%.*f", decimals, SideUnit());
    CString message;
    message.Format(kTotalMissMessage, unit.GetString(), figureNaming.GetString(), listed, area, share);
    return message;
}
