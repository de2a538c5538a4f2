// Editing of the polyline length dimension: moving (points, vertices and the value text), rotating,
// mirroring and copies; picking, boxes and region tests; the conversion into plain entities.
#include "core/dimensions/SizeJntLine.h"

#include "core/entities/Line.h"
#include "core/entities/MarkPoint.h"
#include "core/entities/MyObList.h"
#include "core/entities/NearestPoints.h"
#include "core/entities/StrokeTypes.h"
#include "core/entities/Text.h"
#include "core/entities/Vect.h"
#include "core/geometry/Angles.h"
#include "core/geometry/Constants.h"
#include "core/geometry/Distances.h"
#include "core/geometry/Intersections.h"

#include <memory>

namespace {

// base + (p - base) x factors, component-wise; the flag stays.
void Magnified(CDPoint& p, const CDPoint& factors, const CDPoint& base)
{
    // For example, p (4, 3) about base (2, 2) with factors (3, 2) goes to (8, 4).
    p.SetXY(base.x + (p.x - base.x) * factors.x, base.y + (p.y - base.y) * factors.y);
}

// The point length beyond `to` on the line from `from`; none when the two points are one.
bool Beyond(const CDPoint& from, const CDPoint& to, double length, CDPoint& out)
{
    // From (0, 0) to (3, 4) with length 10, d is 5 and the result is (9, 12). The negated
    // comparison also turns away a distance that is not a number.
    const double d = Hypot(from, to);
    if (!(d > kEpsilon))
        return false;
    out.SetXY(to.x + (to.x - from.x) * length / d, to.y + (to.y - from.y) * length / d);
    return true;
}

} // namespace

// Brings text and marks in line with the polyline by running the drawing path without a context.
// Box and conversion rely on it, because moves and copies do not place them fully. With fewer than
// two polyline points they stay where they are.
void CSizeJntLine::PlaceDerived()
{
    Layout layout;
    if (TakeLayout(layout))
        DrawLayout(nullptr, nullptr, kDrawNormal, layout, nullptr, false);
}

// ---- Moving -------------------------------------------------------------------------------------------

void CSizeJntLine::Offset(CDPoint* d, int all)
{
    // d is subtracted here, while Draw adds its offset: a measured point at x = 20 moved by d.x =
    // 5 ends at 15.
    if (d == nullptr)
        return;
    if (m_pSizeLine != nullptr)
        m_pSizeLine->Offset(d, all);
    // S and E are read back from the moved polyline instead of being shifted, so they cannot drift
    // from its end points.
    SetSizePoint();
    if (all) {
        m_ptSubS -= *d;
        m_ptSubE -= *d;
        OffsetMarks(*d);
        // The text goes along: a free text keeps its place on the dimension.
        if (m_pText != nullptr)
            m_pText->SetOrg(m_pText->GetOrg() - *d);
        return;
    }
    if (m_ptSubS.flag)
        m_ptSubS -= *d;
    if (m_ptSubE.flag)
        m_ptSubE -= *d;
    // The moved origin alone decides the new attachment: the nearest segment is stored first, then
    // the signed distance from that segment. This makes permanent what Draw showed while the text
    // was dragged. It runs after the polyline has moved, so both values refer to its new place.
    if (m_pText != nullptr && m_pText->GetOrg().flag) {
        CDPoint origin = m_pText->GetOrg() - *d;
        m_pText->SetOrg(origin);
        m_nTextPos = GetNearSection(&origin);
        // Without a segment there is nothing to measure from, and the old distance stays.
        if (m_pSizeLine != nullptr && m_pSizeLine->GetSize() >= 2) {
            const int section = TextSection();
            m_dTextDist = TextDistance(origin, *m_pSizeLine->GetPt(section), *m_pSizeLine->GetPt(section + 1));
        }
    }
}

// ---- Transforms and copies ----------------------------------------------------------------------------

void CSizeJntLine::Rot(CDPoint* centre, double angle)
{
    if (centre == nullptr)
        return;
    if (m_pText != nullptr)
        m_pText->Rot(centre, angle);
    if (m_pSizeLine != nullptr)
        m_pSizeLine->Rot(centre, angle);
    // Only the measured points need turning here; S and E follow from the polyline below. The
    // measured length is kept, as a rotation changes no lengths.
    Rotate(m_ptSubS, angle, centre);
    Rotate(m_ptSubE, angle, centre);
    SetSizePoint();
}

void CSizeJntLine::Mirror(CVect* axis)
{
    if (axis == nullptr)
        return;
    // The polyline is mirrored before SetSizePoint reads its ends. A text attached to a segment is
    // placed from the mirrored polyline at the next drawing or PlaceDerived call.
    if (m_pSizeLine != nullptr)
        m_pSizeLine->Mirror(axis);
    MirrorPoint(axis, m_ptSubS);
    MirrorPoint(axis, m_ptSubE);
    SetSizePoint();
}

CStroke* CSizeJntLine::Copy(CDPoint* d)
{
    auto copy = std::make_unique<CSizeJntLine>(this);
    CDPoint zero(0.0, 0.0);
    // Offset returns at once on null, so a missing d becomes a zero shift. The non-zero all moves
    // the whole copy whatever flags it took over. The caller owns the result.
    copy->Offset(d != nullptr ? d : &zero, 1);
    return copy.release();
}

CStroke* CSizeJntLine::CopyMagnify(CDPoint factors, CDPoint* base, int withSizes)
{
    auto copy = std::make_unique<CSizeJntLine>(this);
    const CDPoint origin = base != nullptr ? *base : CDPoint(0.0, 0.0);
    if (m_pText != nullptr) {
        // The copy constructor has already given the copy a text of its own; it is freed before
        // the scaled one takes its place. The polyline below is handled the same way.
        delete copy->m_pText;
        copy->m_pText = static_cast<CText*>(m_pText->CopyMagnify(factors, base, withSizes));
    }
    if (m_pSizeLine != nullptr) {
        delete copy->m_pSizeLine;
        copy->m_pSizeLine = static_cast<CLine*>(m_pSizeLine->CopyMagnify(factors, base, withSizes));
        // The measured length grows as the dimension polyline does. The dimension polyline is usually a
        // parallel of the measured one and shorter or longer than it, so its own length is not the value.
        const double before = GetLineLength(m_pSizeLine);
        const double after = GetLineLength(copy->m_pSizeLine);
        // A measured length of 100 on a polyline that grows from 80 to 160 becomes 200. A polyline
        // without length gives no ratio, so the new length is taken as it is.
        copy->m_dLength = before > 0.0 ? m_dLength * (after / before) : after;
    }
    // S and E are scaled too, because SetSizePoint leaves them unchanged when the polyline has
    // fewer than two points.
    for (CDPoint* point : {&copy->m_ptSizeS, &copy->m_ptSizeE, &copy->m_ptSubS, &copy->m_ptSubE})
        Magnified(*point, factors, origin);
    copy->SetSizePoint();
    return copy.release();
}

// ---- Picking ------------------------------------------------------------------------------------------

CDPoint CSizeJntLine::GetOnlineNear(CDPoint* p, int& found, double& dist, int& inSegment, CVect* seg,
                                    int& index)
{
    if (p == nullptr)
        return CDPoint(0.0, 0.0);
    CDPoint onText;
    // A hit inside the value text wins outright; the polyline and extension lines are then not
    // looked at.
    if (PickInsideValueText(p, found, dist, inSegment, onText))
        return onText;
    SetSizePoint();
    CDPoint best(0.0, 0.0);
    dist = kFarDistance;
    if (m_pSizeLine != nullptr) {
        // The polyline reports into locals, so a miss there leaves found, dist and best as they
        // were for the extension lines.
        int lineFound = 0;
        double lineDist = kFarDistance;
        const CDPoint nearest = m_pSizeLine->GetOnlineNear(p, lineFound, lineDist, inSegment, seg, index);
        if (lineFound) {
            found = 1;
            best = nearest;
            dist = lineDist;
        }
    }
    // Extension lines are tried only when shown, with the best point and distance so far handed on
    // to them.
    if (m_bSubLineS)
        GetOnlineNear2(best, &m_ptSubS, &m_ptSizeS, p, found, dist, inSegment, seg, index);
    if (m_bSubLineE)
        PickEndExtension(best, p, found, dist, inSegment, seg, index);
    return best;
}

CDPoint CSizeJntLine::GetOldPoint(CDPoint* p, int& index, double& dist)
{
    index = -1;
    dist = kFarDistance;
    if (p == nullptr)
        return CDPoint(0.0, 0.0);
    CDPoint best(p);
    auto consider = [&](const CDPoint& candidate, int candidateIndex) {
        const double d = Hypot(p, &candidate);
        // The strict comparison keeps the earlier candidate on a tie: P3 before P4, and both
        // before the text origin.
        if (d < dist) {
            dist = d;
            index = candidateIndex;
            best = candidate;
        }
    };
    consider(m_ptSubS, 0);
    consider(m_ptSubE, 1);
    if (m_pText != nullptr)
        consider(m_pText->GetOrg(), 2);
    // S and E are not offered separately, being the polyline's end vertices: with five vertices
    // they are index 4 and 8. Index 3 is not given out.
    NearerPartPoint(m_pSizeLine, p, 4, index, dist, best);
    return best;
}

// Flags the point nearest to p, however far away it is, for a later Offset or Draw without all.
// Flags already set stay, so repeated calls gather several points. A null p leaves the index at -1
// and flags nothing, yet the result is still 1.
int CSizeJntLine::SetPointCapture(CDPoint* p)
{
    int index = -1;
    double dist = 0.0;
    GetOldPoint(p, index, dist);
    if (index == 0) {
        m_ptSubS.flag = 1;
    } else if (index == 1) {
        m_ptSubE.flag = 1;
    } else if (index == 2) {
        SetTextOriginFlag(1);
    } else if (index >= 4 && m_pSizeLine != nullptr && index - 4 < m_pSizeLine->GetSize()) {
        // Index 6, for example, flags vertex 2. SetSizePoint then carries the flag of an end
        // vertex over to S or E.
        m_pSizeLine->GetPt(index - 4)->flag = 1;
        SetSizePoint();
    }
    return 1;
}

void CSizeJntLine::ResetPointCapture()
{
    if (m_pSizeLine != nullptr)
        m_pSizeLine->ResetPointCapture();
    // S and E hold copies of the end vertices' flags, so they are cleared along with the polyline.
    for (CDPoint* point : {&m_ptSizeS, &m_ptSizeE, &m_ptSubS, &m_ptSubE})
        point->flag = 0;
    SetTextOriginFlag(0);
}

// ---- Boxes and region tests ---------------------------------------------------------------------------

CVect CSizeJntLine::GetMinMax()
{
    // Has to come first: the text box is read from the text as placed, and the reaches below use
    // the S and E it refreshes.
    PlaceDerived();
    CVect box = ValueTextBox();
    // A single point is enough here, although text and marks need two to be placed.
    if (m_pSizeLine != nullptr && m_pSizeLine->GetSize() > 0) {
        const CVect lineBox = m_pSizeLine->GetMinMax();
        GetMinMax2(box, const_cast<CDPoint*>(&lineBox.start));
        GetMinMax2(box, const_cast<CDPoint*>(&lineBox.end));
    }
    GetMinMax2(box, &m_ptSubS);
    GetMinMax2(box, &m_ptSubE);
    // The outer ends of the extension lines, and the outer extensions on the line S-E.
    CDPoint reach;
    if (Beyond(m_ptSubS, m_ptSizeS, m_dSubExt, reach))
        GetMinMax2(box, &reach);
    if (Beyond(m_ptSubE, m_ptSizeE, m_dSubExt, reach))
        GetMinMax2(box, &reach);
    if (Beyond(m_ptSizeS, m_ptSizeE, m_dSizeExt, reach))
        GetMinMax2(box, &reach);
    if (Beyond(m_ptSizeE, m_ptSizeS, m_dSizeExt, reach))
        GetMinMax2(box, &reach);
    return box;
}

// The caller's tolerance is not used; text and polyline are tested with kEpsilon. The measured
// points are joined to S and E for the last two tests, so these ends are refreshed first.
int CSizeJntLine::IsStrokeCross(CVect* seg, double)
{
    if (seg == nullptr)
        return 0;
    if (m_pText != nullptr && m_pText->IsStrokeCross(seg, kEpsilon))
        return 1;
    if (m_pSizeLine != nullptr && m_pSizeLine->IsStrokeCross(seg, kEpsilon))
        return 1;
    SetSizePoint();
    CDPoint crossing;
    if (CrossLL(0.0, &m_ptSubS, &m_ptSizeS, &seg->start, &seg->end, crossing) == 3)
        return 1;
    return CrossLL(0.0, &m_ptSubE, &m_ptSizeE, &seg->start, &seg->end, crossing) == 3 ? 1 : 0;
}

// With all, every tested point and part must lie inside, and the first miss ends the test without
// touching a flag here. Without all, one hit is enough, and the points inside are flagged so that
// a following Offset stretches just those.
template <class Inside, class Test>
int CSizeJntLine::RegionTest(int all, bool withEnds, Inside inside, Test test)
{
    SetSizePoint();
    std::initializer_list<CDPoint*> points = {&m_ptSubS, &m_ptSubE};
    std::initializer_list<CDPoint*> pointsWithEnds = {&m_ptSizeS, &m_ptSizeE, &m_ptSubS, &m_ptSubE};
    if (all) {
        for (CDPoint* point : withEnds ? pointsWithEnds : points) {
            if (!inside(*point))
                return 0;
        }
        if (m_pSizeLine != nullptr && !test(*m_pSizeLine, all))
            return 0;
        return m_pText == nullptr || test(*m_pText, all) ? 1 : 0;
    }
    // Old flags are cleared before any test; clearing later would wipe out what the tests below
    // set.
    ResetPointCapture();
    int anyInside = 0;
    for (CDPoint* point : withEnds ? pointsWithEnds : points) {
        point->flag = inside(*point) ? 1 : 0;
        anyInside |= (int)point->flag;
    }
    // The part tests run even when a point has already been found inside, since they may set flags
    // as well as answer.
    if (m_pSizeLine != nullptr && test(*m_pSizeLine, 0))
        anyInside = 1;
    if (m_pText != nullptr && test(*m_pText, 0)) {
        // The text's own test flags nothing; its origin is what a stretch then moves.
        SetTextOriginFlag(1);
        anyInside = 1;
    }
    return anyInside;
}

int CSizeJntLine::IsStrokeRgnRect(CVect* rect, int all)
{
    if (rect == nullptr)
        return 0;
    return RegionTest(all, false, [&](CDPoint& p) { return rect->VectRgn(&p) != 0; },
                      [&](CStroke& part, int whole) { return part.IsStrokeRgnRect(rect, whole) != 0; });
}

int CSizeJntLine::IsStrokeRgnPoly(CLine* polygon, int all)
{
    if (polygon == nullptr)
        return 0;
    // Only a PolyRgn result of 1 counts as inside, while the rectangle accepts any non-zero
    // VectRgn. S and E are tested on their own here, in addition to the polyline.
    return RegionTest(all, true, [&](CDPoint& p) { return polygon->PolyRgn(&p) == 1; },
                      [&](CStroke& part, int whole) { return part.IsStrokeRgnPoly(polygon, whole) != 0; });
}

// ---- Conversion ---------------------------------------------------------------------------------------

CMyObList* CSizeJntLine::TransformIntoLines()
{
    // Marks and text as the dimension stands now, even when it was moved or copied since it was drawn.
    PlaceDerived();
    CMyObList* list = CSizeObj::TransformIntoLines();
    if (m_bSubLineS)
        TransformIntoLinesSub(list, m_ptSizeS, m_ptSubS);
    if (m_bSubLineE)
        TransformIntoLinesSub(list, m_ptSizeE, m_ptSubE);
    if (m_pSizeLine != nullptr && m_pSizeLine->GetSize() >= 2) {
        CDPoint zero(0.0, 0.0);
        // The list receives a copy, so the dimension keeps its polyline. The copy takes the
        // dimension's group, and the unique_ptr holds it until the list does.
        std::unique_ptr<CStroke> copy(m_pSizeLine->Copy(&zero));
        copy->SetProperty(kPropGroup, GetGroupID());
        list->AddTail(copy.release());
    }
    return list;
}
