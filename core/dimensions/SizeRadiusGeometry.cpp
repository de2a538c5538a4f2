// CSizeRadius: picking, capture, boxes, crossing and region tests, and the conversion into plain lines.
#include "core/dimensions/SizeRadius.h"

#include "core/entities/Line.h"
#include "core/entities/MarkPoint.h"
#include "core/entities/MyObList.h"
#include "core/entities/Text.h"
#include "core/entities/Vect.h"
#include "core/geometry/Geometry.h"

#include <memory>

// Answers picks, boxes, crossings and region tests, and breaks the dimension into lines, with
// m_nDirectType choosing which stretch along S-E counts. A pick tries the value text first and
// turns to the line only if the text is missed. SetPointCapture and the partial form of RegionTest
// leave their result in the flags of S, E and the text origin, which Draw and Offset read later;
// ResetPointCapture clears them.
CDPoint CSizeRadius::GetOnlineNear(CDPoint* p, int& found, double& dist, int& inSegment, CVect* seg,
                                   int& index)
{
    CDPoint onText;
    if (PickInsideValueText(p, found, dist, inSegment, onText))
        return onText;
    dist = kFarDistance;
    CDPoint best = *p;
    if (m_nDirectType == kDimOuterPieces || m_nDirectType == kDimLineThrough) {
        CDPoint ext = GetSizeExtE(nullptr, nullptr);
        GetOnlineNear2(best, &m_ptSizeE, &ext, p, found, dist, inSegment, seg, index);
    } else {
        GetOnlineNear2(best, &m_ptSizeS, &m_ptSizeE, p, found, dist, inSegment, seg, index);
    }
    return best;
}

CDPoint CSizeRadius::GetOldPoint(CDPoint* p, int& index, double& dist)
{
    // The position in this array is the index SetPointCapture acts on, so the two must change
    // together. Without a text the count of 2 keeps the third entry out of the search.
    const CDPoint candidates[3] = {m_ptSizeS, m_ptSizeE, TextOrigin()};
    return NearestOf(p, candidates, m_pText != nullptr ? 3 : 2, index, dist);
}

int CSizeRadius::SetPointCapture(CDPoint* p)
{
    // Stays -1 if no point is reported, and then nothing is flagged. Flags already set are kept,
    // so captures add up until ResetPointCapture.
    int index = -1;
    double dist = 0.0;
    GetOldPoint(p, index, dist);
    if (index == 0)
        m_ptSizeS.flag = 1;
    else if (index == 1)
        m_ptSizeE.flag = 1;
    else if (index >= 2)
        SetTextOriginFlag(1);
    return 1;
}

void CSizeRadius::ResetPointCapture()
{
    m_ptSizeS.flag = 0;
    m_ptSizeE.flag = 0;
    SetTextOriginFlag(0);
}

CVect CSizeRadius::GetMinMax()
{
    CVect box = ValueTextBox();
    GetMinMax2(box, &m_ptSizeS);
    CDPoint end = m_ptSizeE;
    // The extension point lies beyond E on the line from S, so a box over S and that point takes
    // in E as well: with S at x = 0, E at 10 and the extension at 15, it spans 0 to 15.
    if (m_nDirectType == kDimOuterPieces || m_nDirectType == kDimLineThrough)
        end = GetSizeExtE(nullptr, nullptr);
    GetMinMax2(box, &end);
    return box;
}

int CSizeRadius::IsStrokeCross(CVect* seg, double /*tol*/)
{
    if (m_pText != nullptr && m_pText->IsStrokeCross(seg, kEpsilon))
        return 1;
    CDPoint a = m_ptSizeS;
    CDPoint b = m_ptSizeE;
    // Outer pieces are tested from the extension point to E, line through from S to the extension
    // point, and otherwise S-E itself.
    if (m_nDirectType == kDimOuterPieces)
        a = GetSizeExtE(nullptr, nullptr);
    else if (m_nDirectType == kDimLineThrough)
        b = GetSizeExtE(nullptr, nullptr);
    CDPoint out;
    return CrossLL(0.0, &a, &b, &seg->start, &seg->end, out) == 3 ? 1 : 0;
}

int CSizeRadius::RegionTest(CDPoint* const* points, int count, int whole,
                            const std::function<int(CDPoint*)>& inside,
                            const std::function<int(CText*)>& textInside)
{
    // The whole test stops at the first point outside and leaves the flags as they were.
    if (whole) {
        for (int i = 0; i < count; ++i)
            if (!inside(points[i]))
                return 0;
        return m_pText == nullptr || textInside(m_pText) ? 1 : 0;
    }
    int any = 0;
    for (int i = 0; i < count; ++i) {
        // Writes to the dimension's own points and also clears flags, so it replaces an earlier
        // capture. There is no early exit because each point needs its flag. With S inside and E
        // and the text outside, the answer is 1 and a later Offset without all moves S alone,
        // stretching the dimension.
        points[i]->flag = inside(points[i]) ? 1 : 0;
        any |= (int)points[i]->flag;
    }
    if (m_pText != nullptr) {
        const int in = textInside(m_pText) ? 1 : 0;
        SetTextOriginFlag(in);
        any |= in;
    }
    return any;
}

int CSizeRadius::IsStrokeRgnRect(CVect* rect, int all)
{
    CDPoint* points[2] = {&m_ptSizeS, &m_ptSizeE};
    // The text gets the same all value, so it is judged whole or in part just as the points are.
    return RegionTest(points, 2, all, [&](CDPoint* p) { return rect->VectRgn(p); },
                      [&](CText* text) { return text->IsStrokeRgnRect(rect, all); });
}

int CSizeRadius::IsStrokeRgnPoly(CLine* polygon, int all)
{
    CDPoint* points[2] = {&m_ptSizeS, &m_ptSizeE};
    return RegionTest(points, 2, all, [&](CDPoint* p) { return polygon->PolyRgn(p); },
                      [&](CText* text) { return text->IsStrokeRgnPoly(polygon, all); });
}

void CSizeRadius::AppendLine(CMyObList* list, const CDPoint& a, const CDPoint& b)
{
    auto line = std::make_unique<CLine>(0, 0, 1, 0);
    // Named with its class so that CStroke's own version runs, whatever CLine may override.
    line->CStroke::SetProperty(this);
    line->AddPt(a.x, a.y);
    line->AddPt(b.x, b.y);
    // The list takes the line over here; until then the unique_ptr would free it on a failure.
    list->AddTail(line.release());
}

CMyObList* CSizeRadius::TransformIntoLines()
{
    // S and E apart is also what keeps the direction below from dividing by zero.
    if (m_ptSizeS == m_ptSizeE)
        return nullptr;
    // The base makes the list and this method only adds the dimension line; a null list is passed
    // on as it is.
    CMyObList* list = CSizeObj::TransformIntoLines();
    if (list == nullptr || m_nDirectType == kDimMarksOnly)
        return list;
    const double length = Hypot(m_ptSizeS, m_ptSizeE);
    const double a = OuterExtension(kDimTextBeyondEnd, m_pMarkE);
    // The same point as GetSizeExtE gives without arguments, reached by scaling S-E instead of by
    // an angle: S (0,0), E (10,0) and an extension of 5 give (15,0).
    const CDPoint e = m_ptSizeE + (m_ptSizeE - m_ptSizeS) * (a / length);
    switch (m_nDirectType) {
    case kDimLineInside:
        AppendLine(list, m_ptSizeS, m_ptSizeE);
        break;
    case kDimOuterPieces:
        AppendLine(list, e, m_ptSizeE);
        break;
    case kDimLineThrough:
        AppendLine(list, m_ptSizeS, e);
        break;
    default:
        break;
    }
    return list;
}
