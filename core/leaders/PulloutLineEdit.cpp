// The leader's geometry: moves (whole, or at captured points, where a dragged text changes only the
// text distance), copies, rotations and mirrors, point editing, picking, the box and the conversion
// into plain entities.
#include "core/leaders/PulloutLine.h"

#include "core/entities/CompositeParts.h"
#include "core/entities/Line.h"
#include "core/entities/MarkPoint.h"
#include "core/entities/MyObList.h"
#include "core/entities/NearestPoints.h"
#include "core/entities/StrokeTypes.h"
#include "core/entities/Text.h"
#include "core/entities/Vect.h"
#include "core/geometry/Constants.h"
#include "core/geometry/Distances.h"
#include "core/geometry/Intersections.h"

#include <cmath>
#include <memory>

namespace {

// The alignment whose text is left where it stands by a rotation or a mirror (bottom left).
constexpr unsigned int kUnturnedTextPosition = kTextLeft + kTextBottom;
// The tolerance the leader's parts are crossed with, whatever the caller asks.
constexpr double kCrossTolerance = kEpsilon;

} // namespace

// ---- Moves -------------------------------------------------------------------------------------------

void CPulloutLine::Offset(CDPoint* d, int all)
{
    if (d == nullptr)
        return;
    // 1. The polyline, whole or at its captured vertices.
    if (m_pLine != nullptr)
        m_pLine->Offset(d, all);
    // 2. A whole move takes the text along and places it on the moved text segment.
    if (all) {
        if (m_pText != nullptr)
            m_pText->Offset(d, 1);
        SetPulloutTextPosAngle(m_dTextDist);
        return;
    }
    // 3. A captured text origin gives the new distance: its distance from the text segment's line,
    // negative on the right of the direction the text is placed along (the segment's, or the reverse
    // when the text is turned to stay upright), so that the text lands on the side it was dragged to.
    // That is the right of the segment taken from left to right, for every direction but a vertical
    // one and, with a turning boundary above 0, those it keeps however they point.
    CDPoint* a = nullptr;
    CDPoint* b = nullptr;
    if (m_pText == nullptr || m_pText->GetOrg().flag == 0 || !TextSegment(a, b)) {
        SetPulloutTextPosAngle(m_dTextDist);
        return;
    }
    const CDPoint origin = m_pText->GetOrg();
    const CDPoint moved(origin.x - d->x, origin.y - d->y, 0);
    CDPoint foot;
    CrossLP(a, b, &moved, foot);
    double dist = Hypot(moved, foot);
    double along = GetLineAngle(a, b);
    if (!KeepsDirection(along))
        along += kPi;
    const double side = std::cos(along) * (moved.y - a->y) - std::sin(along) * (moved.x - a->x);
    if (side < 0.0)
        dist = -dist;
    SetPulloutTextPosAngle(dist);
}

CStroke* CPulloutLine::Copy(CDPoint* d)
{
    auto copy = std::make_unique<CPulloutLine>(this);
    copy->Offset(d, 1);
    return copy.release();
}

CStroke* CPulloutLine::CopyMagnify(CDPoint factors, CDPoint* base, int withSizes)
{
    auto copy = std::make_unique<CPulloutLine>(this);
    if (m_pLine != nullptr) {
        delete copy->m_pLine;
        copy->m_pLine = static_cast<CLine*>(m_pLine->CopyMagnify(factors, base, withSizes));
    }
    if (m_pText != nullptr) {
        delete copy->m_pText;
        copy->m_pText = static_cast<CText*>(m_pText->CopyMagnify(factors, base, withSizes));
    }
    return copy.release();
}

void CPulloutLine::Rot(CDPoint* centre, double angle)
{
    if (m_pLine != nullptr)
        m_pLine->Rot(centre, angle);
    if (m_pText != nullptr && m_pText->GetPosition() != kUnturnedTextPosition)
        m_pText->Rot(centre, angle);
}

void CPulloutLine::Mirror(CVect* axis)
{
    if (m_pLine != nullptr)
        m_pLine->Mirror(axis);
    if (m_pText != nullptr && m_pText->GetPosition() != kUnturnedTextPosition)
        m_pText->Mirror(axis);
}

// ---- Point editing -----------------------------------------------------------------------------------

CDPoint CPulloutLine::GetOldPoint(CDPoint* p, int& index, double& dist)
{
    dist = kFarDistance;
    if (p == nullptr)
        return CDPoint();
    CDPoint nearest(*p);
    if (m_pText != nullptr) {
        const CDPoint origin = m_pText->GetOrg();
        const double toOrigin = Hypot(p, &origin);
        if (toOrigin < dist) {
            dist = toOrigin;
            index = 1;
            nearest = origin;
        }
    }
    NearerPartPoint(m_pLine, p, 2, index, dist, nearest);
    return nearest;
}

int CPulloutLine::SetPointCapture(CDPoint* p)
{
    int index = -1;
    double dist = 0.0;
    GetOldPoint(p, index, dist);
    if (index < 2) {
        SetTextOriginFlag(m_pText, 1);
    } else if (m_pLine != nullptr && index - 2 < m_pLine->GetSize()) {
        if (CDPoint* vertex = m_pLine->GetPt(index - 2))
            vertex->flag = 1;
    }
    return 1;
}

void CPulloutLine::ResetPointCapture()
{
    if (m_pLine != nullptr)
        m_pLine->ResetPointCapture();
    SetTextOriginFlag(m_pText, 0);
}

// ---- Picking -----------------------------------------------------------------------------------------

CDPoint CPulloutLine::GetOnlineNear(CDPoint* p, int& found, double& dist, int& inSegment, CVect* seg,
                                    int& index)
{
    if (m_pText != nullptr && p != nullptr) {
        found = 1;
        m_pText->RecalcRect();
        if (m_pText->GetRect()->PolyRgn(p) == 1) {
            dist = 0.0;
            inSegment = 0;
            return m_pText->GetOrg();
        }
    }
    dist = kFarDistance;
    if (m_pLine == nullptr || p == nullptr)
        return p != nullptr ? *p : CDPoint();
    return m_pLine->GetOnlineNear(p, found, dist, inSegment, seg, index);
}

int CPulloutLine::IsStrokeCross(CVect* seg, double)
{
    if (m_pText != nullptr && m_pText->IsStrokeCross(seg, kCrossTolerance))
        return 1;
    return m_pLine != nullptr && m_pLine->IsStrokeCross(seg, kCrossTolerance) ? 1 : 0;
}

namespace {

// A region test of the leader with the region test of a part (a polyline or a text, whole or not): with
// whole set, the polyline and a text with a string must lie inside; otherwise the points inside are
// captured (the polyline's vertices, the text's origin) and any of them counts.
template <class PartInside>
int RegionTest(CPulloutLine& leader, int whole, PartInside inside)
{
    CLine* line = leader.m_pLine;
    CText* text = leader.m_pText;
    if (whole) {
        if (line == nullptr || !inside(*line, whole))
            return 0;
        if (text != nullptr && !text->GetString().IsEmpty() && !inside(*text, whole))
            return 0;
        return 1;
    }
    leader.ResetPointCapture();
    int result = line != nullptr ? inside(*line, 0) : 0;
    if (text != nullptr && inside(*text, 0)) {
        SetTextOriginFlag(text, 1);
        result = 1;
    }
    return result;
}

} // namespace

int CPulloutLine::IsStrokeRgnRect(CVect* rect, int all)
{
    if (rect == nullptr)
        return 0;
    return RegionTest(*this, all, [rect](CStroke& part, int whole) { return part.IsStrokeRgnRect(rect, whole); });
}

int CPulloutLine::IsStrokeRgnPoly(CLine* polygon, int all)
{
    if (polygon == nullptr)
        return 0;
    return RegionTest(*this, all,
                      [polygon](CStroke& part, int whole) { return part.IsStrokeRgnPoly(polygon, whole); });
}

CVect CPulloutLine::GetMinMax()
{
    CVect box = EmptyBox();
    if (m_pText != nullptr && !m_pText->GetString().IsEmpty()) {
        const CVect textBox = m_pText->GetMinMax();
        GrowBox(box, textBox.start);
        GrowBox(box, textBox.end);
    }
    if (m_pLine != nullptr) {
        for (int i = 0; i < m_pLine->GetSize(); ++i) {
            if (const CDPoint* vertex = m_pLine->GetPt(i))
                GrowBox(box, *vertex);
        }
    }
    return box;
}

// ---- Conversion into plain entities ------------------------------------------------------------------

CMyObList* CPulloutLine::TransformIntoLines()
{
    CDPoint none(0.0, 0.0, 0);
    Offset(&none, 1);
    auto result = std::make_unique<CMyObList>();
    const int group = GetGroupID();
    // 1. The polyline.
    if (m_pLine != nullptr)
        AppendPartLines(result.get(), m_pLine->TransformIntoLines(), group);
    // 2. The tip mark along the first segment, with the type it has stored.
    if (m_pMark != nullptr && m_pMark->m_type != kMarkNone && m_pLine != nullptr && m_pLine->GetSize() >= 2) {
        m_pMark->m_position = *m_pLine->GetPt(0);
        m_pMark->m_direction = GetLineAngle(m_pLine->GetPt(0), m_pLine->GetPt(1));
        AppendPartLines(result.get(), m_pMark->TransformIntoLines(), group);
    }
    // 3. The text.
    if (m_pText != nullptr)
        AppendPartLines(result.get(), m_pText->TransformIntoLines(), group);
    return result.release();
}
