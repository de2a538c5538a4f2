// CSizeArc: picking on the unextended (or drawn extended) arc, handles and capture, the box, the crossing
// and region tests, stretching and the conversion into plain entities.
#include "core/dimensions/SizeArc.h"

#include "core/entities/Arc.h"
#include "core/entities/Line.h"
#include "core/entities/MyObList.h"
#include "core/entities/Text.h"
#include "core/entities/Vect.h"
#include "core/geometry/Geometry.h"

#include <memory>

namespace {

// A copy of arc spanning the given angles, its cached points recomputed.
std::unique_ptr<CArc> Spanning(CArc* arc, double start, double end)
{
    // The source arc is left as it is and the caller owns the copy. Calc3Points has to follow
    // SetAngles, because GetMinMax reads the cached points of such a copy, and they must belong to
    // the new angles.
    auto copy = std::make_unique<CArc>(arc);
    copy->SetAngles(start, end);
    copy->Calc3Points();
    return copy;
}

} // namespace

// ---- Picking --------------------------------------------------------------------------------------------

CDPoint CSizeArc::GetOnlineNear(CDPoint* p, int& found, double& dist, int& inSegment, CVect* seg, int& index)
{
    if (p == nullptr)
        return CDPoint(0.0, 0.0);
    CDPoint onText;
    // A hit in the value text ends the search at once: the arc and the extension lines are not
    // measured, so the text wins even where a line runs nearer to p.
    if (PickInsideValueText(p, found, dist, inSegment, onText))
        return onText;

    CDPoint best(0.0, 0.0);
    dist = kFarDistance;
    // The line as drawn for the outside arrangements; the arc itself for the others, also where the
    // marks-only arrangement draws it extended.
    std::unique_ptr<CArc> extended;
    CArc* line = m_pDimArc;
    if (m_nDirectType == kDimOuterPieces || m_nDirectType == kDimLineThrough) {
        // The copy belongs to extended while line only borrows it, so extended must live as long
        // as line is used. In the other arrangements line is the dimension arc itself and must not
        // be freed here.
        extended = Spanning(m_pDimArc, GetSizeExtS(), GetSizeExtE());
        line = extended.get();
    }
    int lineFound = 0;
    double lineDist = kFarDistance;
    int lineInSegment = 0;
    int lineIndex = 0;
    const CDPoint onLine = line->GetOnlineNear(p, lineFound, lineDist, lineInSegment, seg, lineIndex);
    // The arc reports into locals first, so found, inSegment and index change only when the arc
    // lies nearer than kFarDistance. Otherwise best stays at the origin for the extension lines to
    // improve on.
    if (lineDist < dist) {
        best = onLine;
        dist = lineDist;
        found = 1;
        inSegment = 0;
        index = lineIndex;
    }
    CDPoint arcStart = GetSizeS();
    CDPoint arcEnd = GetSizeE();
    if (m_bSubLineS)
        GetOnlineNear2(best, &m_ptMeasuredS, &arcStart, p, found, dist, inSegment, seg, index);
    if (m_bSubLineE)
        PickEndExtensionLine(best, &arcEnd, &m_ptMeasuredE, p, found, dist, inSegment, seg, index);
    return best;
}

CDPoint CSizeArc::GetOldPoint(CDPoint* p, int& index, double& dist)
{
    dist = kFarDistance;
    if (p == nullptr)
        return CDPoint(0.0, 0.0);
    // The order is a contract with SetPointCapture, which switches on the index: 0 to 2 are the
    // arc's start, middle and end, 3 and 4 the measured points, 5 the text origin. Reordering here
    // needs the same change there.
    const CDPoint candidates[6] = {GetSizeS(), GetSizeM(), GetSizeE(), m_ptMeasuredS, m_ptMeasuredE,
                                   TextOrigin()};
    // Without a text only the first five candidates are compared, so index 5 cannot come back and
    // the text origin is not captured.
    return NearestOf(p, candidates, m_pText != nullptr ? 6 : 5, index, dist);
}

int CSizeArc::SetPointCapture(CDPoint* p)
{
    int index = -1;
    double dist = kFarDistance;
    GetOldPoint(p, index, dist);
    // For a null p GetOldPoint leaves index at -1, which falls to the default and flags nothing.
    // The return value is 1 all the same, so it does not tell whether a handle was caught.
    switch (index) {
    case 0:
    case 1:
    case 2:
        // The handle index serves directly as the index of the cached point, which works because
        // GetOldPoint lists start, middle and end first.
        m_pDimArc->GetCachedPoint(index)->flag = 1;
        break;
    case 3:
        m_ptMeasuredS.flag = 1;
        break;
    case 4:
        m_ptMeasuredE.flag = 1;
        break;
    case 5:
        SetTextOriginFlag(1);
        break;
    default:
        break;
    }
    return 1;
}

void CSizeArc::ResetPointCapture()
{
    SetCentreFlag(0);
    for (int i = 0; i < 3; ++i)
        m_pDimArc->GetCachedPoint(i)->flag = 0;
    m_ptMeasuredS.flag = 0;
    m_ptMeasuredE.flag = 0;
    SetTextOriginFlag(0);
}

void CSizeArc::SetCentreFlag(INT_PTR flag)
{
    // The flag is set on a local copy of the centre, so it takes effect only once SetOri has
    // written the point back to the arc.
    CDPoint centre = m_pDimArc->GetOri();
    centre.flag = flag;
    m_pDimArc->SetOri(&centre);
}

// ---- Box, crossing and regions ------------------------------------------------------------------------

CVect CSizeArc::GetMinMax()
{
    CVect box = ValueTextBox();
    CVect arcBox = m_pDimArc->GetMinMax();
    GetMinMax2(box, &arcBox.start);
    GetMinMax2(box, &arcBox.end);
    GetMinMax2(box, &m_ptMeasuredS);
    GetMinMax2(box, &m_ptMeasuredE);
    // The overrun ends of both extension lines, whether they are shown or not.
    const CDPoint ends[2][2] = {{GetSizeS(), m_ptMeasuredS}, {GetSizeE(), m_ptMeasuredE}};
    for (const auto& end : ends) {
        const double length = Hypot(end[0], end[1]);
        // A measured point lying on the arc gives the extension line no direction, and the
        // division below would be by zero; such a line adds nothing more to the box.
        if (length > kEpsilon) {
            // The line from the measured point to the arc is stretched by m_dSubExt beyond the
            // arc. With the measured point at (0,0), the arc end at (10,0) and an overrun of 2,
            // grown is 1.2 and past is (12,0).
            const double grown = (length + m_dSubExt) / length;
            CDPoint past(end[1].x + (end[0].x - end[1].x) * grown, end[1].y + (end[0].y - end[1].y) * grown);
            GetMinMax2(box, &past);
        }
    }
    std::unique_ptr<CArc> extended;
    CArc* line = m_pDimArc;
    if (m_nDirectType == kDimOuterPieces || m_nDirectType == kDimLineThrough) {
        extended = Spanning(m_pDimArc, GetSizeExtS(), GetSizeExtE());
        line = extended.get();
    }
    for (int i = 0; i < 3; ++i)
        GetMinMax2(box, line->GetCachedPoint(i));
    return box;
}

int CSizeArc::IsStrokeCross(CVect* seg, double /*tol*/)
{
    if (seg == nullptr)
        return 0;
    if (m_pText != nullptr && m_pText->IsStrokeCross(seg, kEpsilon))
        return 1;
    // Outer pieces leave the span between the arc's start and end angles undrawn, so the two
    // pieces are tested separately and a stroke through the gap is no hit. With the line through,
    // one arc covers the full extended span.
    if (m_nDirectType == kDimOuterPieces) {
        if (Spanning(m_pDimArc, GetSizeExtS(), m_pDimArc->GetStartAngle())->IsStrokeCross(seg, kEpsilon)
            || Spanning(m_pDimArc, m_pDimArc->GetEndAngle(), GetSizeExtE())->IsStrokeCross(seg, kEpsilon))
            return 1;
    } else if (m_nDirectType == kDimLineThrough) {
        if (Spanning(m_pDimArc, GetSizeExtS(), GetSizeExtE())->IsStrokeCross(seg, kEpsilon))
            return 1;
    } else if (m_pDimArc->IsStrokeCross(seg, kEpsilon)) {
        return 1;
    }
    const CDPoint arcStart = GetSizeS();
    const CDPoint arcEnd = GetSizeE();
    CDPoint out;
    if (CrossLL(0.0, &arcStart, &m_ptMeasuredS, &seg->start, &seg->end, out) == 3)
        return 1;
    return CrossLL(0.0, &arcEnd, &m_ptMeasuredE, &seg->start, &seg->end, out) == 3 ? 1 : 0;
}

int CSizeArc::RegionTest(int whole, const std::function<int(CDPoint*)>& inside,
                         const std::function<int(CArc*, int)>& arcTest,
                         const std::function<int(CText*, int)>& textTest)
{
    if (whole) {
        // The whole test needs both measured points, the arc and, if there is one, the text
        // inside. It returns before ResetPointCapture, so this function clears no earlier capture
        // here.
        if (!inside(&m_ptMeasuredS) || !inside(&m_ptMeasuredE) || !arcTest(m_pDimArc, 1))
            return 0;
        return m_pText == nullptr || textTest(m_pText, 1) ? 1 : 0;
    }
    ResetPointCapture();
    int captured = 0;
    for (CDPoint* measured : {&m_ptMeasuredS, &m_ptMeasuredE}) {
        measured->flag = inside(measured) ? 1 : 0;
        captured |= (int)measured->flag;
    }
    // The arc counts only when its ends, not its middle, were caught: a middle alone would swing it.
    if (arcTest(m_pDimArc, 0)) {
        // ResetPointCapture has just cleared the three cached points, so a flag found on the
        // middle was set by arcTest.
        CDPoint* middle = m_pDimArc->GetCachedPoint(1);
        if (middle->flag)
            middle->flag = 0;
        else
            captured = 1;
    }
    CDPoint centre = m_pDimArc->GetOri();
    if (inside(&centre)) {
        SetCentreFlag(1);
        captured = 1;
    }
    if (m_pText != nullptr && textTest(m_pText, 0)) {
        SetTextOriginFlag(1);
        captured = 1;
    }
    return captured;
}

int CSizeArc::IsStrokeRgnRect(CVect* rect, int all)
{
    if (rect == nullptr)
        return 0;
    // The lambdas hold rect by reference, which is enough because RegionTest calls them only while
    // it runs and does not keep them.
    return RegionTest(all, [&](CDPoint* p) { return rect->VectRgn(p); },
                      [&](CArc* arc, int whole) { return arc->IsStrokeRgnRect(rect, whole); },
                      [&](CText* text, int whole) { return text->IsStrokeRgnRect(rect, whole); });
}

int CSizeArc::IsStrokeRgnPoly(CLine* polygon, int all)
{
    if (polygon == nullptr)
        return 0;
    return RegionTest(all, [&](CDPoint* p) { return polygon->PolyRgn(p); },
                      [&](CArc* arc, int whole) { return arc->IsStrokeRgnPoly(polygon, whole); },
                      [&](CText* text, int whole) { return text->IsStrokeRgnPoly(polygon, whole); });
}

// ---- Moving and stretching --------------------------------------------------------------------------

void CSizeArc::OffsetWhole(CDPoint* d)
{
    m_pDimArc->Offset(d, 1);
    // The displacement is subtracted: d = (3,0) takes a point from (10,0) to (7,0). Offset treats
    // handles and text origin the same way, so a caller passes old position minus new.
    m_ptMeasuredS -= *d;
    m_ptMeasuredE -= *d;
    OffsetMarks(*d);
    if (m_pText != nullptr)
        m_pText->Offset(d, 1);
}

void CSizeArc::Offset(CDPoint* d, int all)
{
    if (d == nullptr)
        return;
    if (all) {
        OffsetWhole(d);
        return;
    }

    const CDPoint centre = m_pDimArc->GetOri();
    // Both radii are taken before anything moves; their difference is the gap that is restored
    // after a measured point has been dragged.
    const double dimRadius = Hypot(centre, GetSizeS());
    const double measuredRadius = Hypot(centre, m_ptMeasuredS);
    std::unique_ptr<CArc> measured(MeasuredArcThrough(m_pDimArc, m_ptMeasuredS, m_ptMeasuredE));
    bool moved = false;
    // Ends come before the middle and the first flagged handle decides alone. Dragging it changes
    // the radius only: centre (0,0), handle (50,0) and d = (-10,0) put the handle at (60,0), so
    // the radius becomes 60.
    for (int i : {0, 2, 1}) {
        const CDPoint handle = *m_pDimArc->GetCachedPoint(i);
        if (handle.flag) {
            SetRad(Hypot(centre, handle - *d), m_pDimArc);
            moved = true;
            break;
        }
    }
    if (m_ptMeasuredS.flag || m_ptMeasuredE.flag) {
        measured->Offset(d, 0);
        m_ptMeasuredS = *measured->GetCachedPoint(0);
        m_ptMeasuredE = *measured->GetCachedPoint(2);
        // The dimension arc keeps its distance from the measured arc.
        const CDPoint measuredCentre = measured->GetOri();
        auto arc = std::make_unique<CArc>(measured.get());
        // The new radius is the new measured radius plus the old gap. With a dimension radius of
        // 60, a measured radius of 50 and a drag to 55, it is 55 + 60 - 50 = 65. This replaces a
        // radius set from an arc handle above.
        SetRad(Hypot(measuredCentre, m_ptMeasuredS) + dimRadius - measuredRadius, arc.get());
        // The replacement is complete before the old arc is deleted. Pointers to the old arc or
        // its cached points are dead from here on, so they must be fetched again.
        delete m_pDimArc;
        m_pDimArc = arc.release();
        moved = true;
    }
    // The text is dragged by itself only if neither the arc nor a measured point has moved in this
    // call.
    if (!moved && m_pText != nullptr && TextOrigin().flag) {
        CDPoint origin = TextOrigin() - *d;
        m_pText->SetOrg(origin);
        DragText(origin, m_pDimArc);
    }
}

// ---- Conversion -----------------------------------------------------------------------------------------

void CSizeArc::AppendArcLines(CMyObList* list, CArc* arc)
{
    std::unique_ptr<CMyObList> lines(arc->TransformIntoLines());
    if (!lines)
        return;
    // Each piece takes over the dimension's own properties before it joins the list, so the plain
    // lines do not keep those of the arc they came from.
    for (POSITION pos = lines->GetHeadPosition(); pos != nullptr;)
        static_cast<CStroke*>(lines->GetNext(pos))->SetProperty(static_cast<CStroke*>(this));
    list->AddTailList(lines.get(), 0);
}

CMyObList* CSizeArc::TransformIntoLines()
{
    // The base class supplies the list, and both extension lines and the arc's pieces are appended
    // to it; the caller receives that same list.
    CMyObList* list = CSizeObj::TransformIntoLines();
    TransformIntoLinesSub(list, GetSizeS(), m_ptMeasuredS);
    TransformIntoLinesSub(list, GetSizeE(), m_ptMeasuredE);
    AppendArcLines(list, m_pDimArc);
    return list;
}

int CSizeArc::GetSubLinePoints(CDPoint onLine, CDPoint measured, CDPoint unused, CDPoint* from, CDPoint* to)
{
    return CSizeObj::GetSubLinePoints(onLine, measured, unused, from, to);
}
