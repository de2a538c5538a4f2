// CSizeLine: picking, capture, boxes, crossing and region tests, and the conversion into plain lines.
#include "core/dimensions/SizeLine.h"

#include "core/entities/Line.h"
#include "core/entities/MarkPoint.h"
#include "core/entities/MyObList.h"
#include "core/entities/Text.h"
#include "core/entities/Vect.h"
#include "core/geometry/Geometry.h"

// The queries here share one order of points, S, E, P3, P4 and then the text origin: GetOldPoint
// answers an index in it, and SetPointCapture turns that index into the flag that a later drag
// reads. DrawnExtent gives the pick and the box the ends of the dimension line, while the crossing
// test and the conversion choose their pieces by arrangement themselves. A new arrangement
// therefore has to be added in all three places.
void CSizeLine::DrawnExtent(CDPoint& from, CDPoint& to)
{
    if (m_nDirectType == kDimOuterPieces || m_nDirectType == kDimLineThrough) {
        from = GetSizeExtS(nullptr, nullptr);
        to = GetSizeExtE(nullptr, nullptr);
    } else {
        from = m_ptSizeS;
        to = m_ptSizeE;
    }
}

CDPoint CSizeLine::GetOnlineNear(CDPoint* p, int& found, double& dist, int& inSegment, CVect* seg, int& index)
{
    CDPoint onText;
    if (PickInsideValueText(p, found, dist, inSegment, onText))
        return onText;
    // The distance starts afresh, and each candidate below replaces best only when it is nearer.
    dist = kFarDistance;
    CDPoint best = *p;
    if (m_bSubLineS == 1)
        GetOnlineNear2(best, &m_ptSubS, &m_ptSizeS, p, found, dist, inSegment, seg, index);
    CDPoint from;
    CDPoint to;
    DrawnExtent(from, to);
    GetOnlineNear2(best, &from, &to, p, found, dist, inSegment, seg, index);
    if (m_bSubLineE == 1)
        PickEndExtension(best, p, found, dist, inSegment, seg, index);
    return best;
}

// The end on the dimension line goes before the measured one; swapped, E instead of P4 would be
// weighed as a point of its own.
void CSizeLine::PickEndExtension(CDPoint& best, CDPoint* p, int& found, double& dist, int& inSegment, CVect* seg,
                                 int& index)
{
    PickEndExtensionLine(best, &m_ptSizeE, &m_ptSubE, p, found, dist, inSegment, seg, index);
}

CDPoint CSizeLine::GetOldPoint(CDPoint* p, int& index, double& dist)
{
    // Without a text, TextOrigin answers (0, 0), so the count stops at 4 to keep that point from
    // being picked.
    const CDPoint candidates[5] = {m_ptSizeS, m_ptSizeE, m_ptSubS, m_ptSubE, TextOrigin()};
    return NearestOf(p, candidates, m_pText != nullptr ? 5 : 4, index, dist);
}

// Flags are only set here, so a second capture without ResetPointCapture in between can leave two
// points captured. The answer is 1 even when nothing was flagged.
int CSizeLine::SetPointCapture(CDPoint* p)
{
    int index = -1;
    double dist = 0.0;
    GetOldPoint(p, index, dist);
    CDPoint* points[4] = {&m_ptSizeS, &m_ptSizeE, &m_ptSubS, &m_ptSubE};
    if (index >= 0 && index < 4)
        points[index]->flag = 1;
    else if (index >= 4)
        SetTextOriginFlag(1);
    return 1;
}

// A flag left on P3 or P4 would make the next Draw or Offset without all treat that point as
// dragged.
void CSizeLine::ResetPointCapture()
{
    CSizeRadius::ResetPointCapture();
    m_ptSubS.flag = 0;
    m_ptSubE.flag = 0;
}

CVect CSizeLine::GetMinMax()
{
    CVect box = ValueTextBox();
    GetMinMax2(box, &m_ptSubS);
    GetMinMax2(box, &m_ptSubE);
    // The nominal outer end of each extension line, drawn or not.
    const CDPoint* pairs[2][2] = {{&m_ptSubS, &m_ptSizeS}, {&m_ptSubE, &m_ptSizeE}};
    for (const auto& pair : pairs) {
        const CDPoint& measured = *pair[0];
        const CDPoint& onLine = *pair[1];
        const double d = Hypot(onLine, measured);
        // With P3 (0,0), S (0,10) and an overrun of 1, d is 10 and the factor 11/10, giving
        // (0,11). Points that coincide have no direction to extend in, and dividing by d would
        // fail.
        if (d > kEpsilon) {
            CDPoint outer = measured + (onLine - measured) * ((d + FiniteOr(m_dSubExt, 0.0)) / d);
            GetMinMax2(box, &outer);
        }
    }
    CDPoint from;
    CDPoint to;
    DrawnExtent(from, to);
    GetMinMax2(box, &from);
    GetMinMax2(box, &to);
    return box;
}

int CSizeLine::IsStrokeCross(CVect* seg, double /*tol*/)
{
    if (m_pText != nullptr && m_pText->IsStrokeCross(seg, kEpsilon))
        return 1;
    auto crosses = [&](const CDPoint& a, const CDPoint& b) {
        CDPoint out;
        return CrossLL(0.0, &a, &b, &seg->start, &seg->end, out) == 3;
    };
    const CDPoint e1 = GetSizeExtS(nullptr, nullptr);
    const CDPoint e2 = GetSizeExtE(nullptr, nullptr);
    bool hit = false;
    // For the outer pieces, a segment passing between S and E does not hit the dimension line; the
    // last branch tests S-E for the marks-only arrangement too.
    if (m_nDirectType == kDimOuterPieces)
        hit = crosses(e1, m_ptSizeS) || crosses(m_ptSizeE, e2);
    else if (m_nDirectType == kDimLineThrough)
        hit = crosses(e1, e2);
    else
        hit = crosses(m_ptSizeS, m_ptSizeE);
    // Both extension lines count whatever their flags say, from measured point to end without gap
    // or overrun.
    hit = hit || crosses(m_ptSubS, m_ptSizeS) || crosses(m_ptSubE, m_ptSizeE);
    return hit ? 1 : 0;
}

// Only the four points and the text are handed over, not the lines between them; the polygon test
// below uses the same set.
int CSizeLine::IsStrokeRgnRect(CVect* rect, int all)
{
    CDPoint* points[4] = {&m_ptSizeS, &m_ptSizeE, &m_ptSubS, &m_ptSubE};
    return RegionTest(points, 4, all, [&](CDPoint* p) { return rect->VectRgn(p); },
                      [&](CText* text) { return text->IsStrokeRgnRect(rect, all); });
}

int CSizeLine::IsStrokeRgnPoly(CLine* polygon, int all)
{
    CDPoint* points[4] = {&m_ptSizeS, &m_ptSizeE, &m_ptSubS, &m_ptSubE};
    return RegionTest(points, 4, all, [&](CDPoint* p) { return polygon->PolyRgn(p); },
                      [&](CText* text) { return text->IsStrokeRgnPoly(polygon, all); });
}

CMyObList* CSizeLine::TransformIntoLines()
{
    // S and E apart is also what keeps the direction below from dividing by zero.
    if (m_ptSizeS == m_ptSizeE)
        return nullptr;
    // Drawing a preview moves the marks along with it, so they are put back on S and E before the
    // base turns them into entities.
    if (m_pMarkS != nullptr)
        m_pMarkS->m_position = m_ptSizeS;
    if (m_pMarkE != nullptr)
        m_pMarkE->m_position = m_ptSizeE;
    CMyObList* list = CSizeObj::TransformIntoLines();
    if (list == nullptr)
        return nullptr;
    if (m_bSubLineS == 1)
        TransformIntoLinesSub(list, m_ptSizeS, m_ptSubS);
    if (m_bSubLineE == 1)
        TransformIntoLinesSub(list, m_ptSizeE, m_ptSubE);
    if (m_nDirectType == kDimMarksOnly)
        return list;
    // u points from E to S, so adding it at S and subtracting it at E both lead outwards: with S
    // (0,0), E (50,0) and extensions of 10, u is (-1,0), e1 (-10,0) and e2 (60,0).
    const CDPoint u = (m_ptSizeS - m_ptSizeE) / Hypot(m_ptSizeS, m_ptSizeE);
    const CDPoint e1 = m_ptSizeS + u * OuterExtension(kDimTextBeyondStart, m_pMarkS);
    const CDPoint e2 = m_ptSizeE - u * OuterExtension(kDimTextBeyondEnd, m_pMarkE);
    switch (m_nDirectType) {
    case kDimLineInside:
        AppendLine(list, m_ptSizeS, m_ptSizeE);
        break;
    case kDimOuterPieces:
        AppendLine(list, e2, m_ptSizeE);
        AppendLine(list, e1, m_ptSizeS);
        break;
    case kDimLineThrough:
        AppendLine(list, e1, e2);
        break;
    default:
        break;
    }
    return list;
}
