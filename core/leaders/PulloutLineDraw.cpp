// The leader on screen: the drawn copy (whole moves and point edits as rubber bands), the text placed
// on its text segment, the polyline with its tip mark and the side of one-sided marks, and the rubber
// bands of a rotation and a mirror.
#include "core/leaders/PulloutLine.h"

#include "core/draw/DrawModes.h"
#include "core/entities/Line.h"
#include "core/entities/MarkPoint.h"
#include "core/entities/Text.h"
#include "core/entities/Vect.h"
#include "core/geometry/Angles.h"
#include "core/geometry/Constants.h"

#include <functional>
#include <memory>

namespace {

// Directions up to this much past a boundary still count as below it.
constexpr double kBoundaryTolerance = 1e-8;

} // namespace

void CPulloutLine::Draw(CDC* dc, CWnd* view, int mode, CDPoint* offset, int all)
{
    // 1. The leader's pen; nothing to draw without a view transform.
    if (SelectPenAndView(dc, view, mode) == nullptr)
        return;
    // 2. A copy moved by offset: as a whole, or only at its captured points.
    CDPoint none(0.0, 0.0, 0);
    std::unique_ptr<CStroke> copied(Copy(&none));
    auto* copy = dynamic_cast<CPulloutLine*>(copied.get());
    if (copy == nullptr)
        return;
    CDPoint back = offset != nullptr ? CDPoint(-offset->x, -offset->y, 0) : none;
    copy->Offset(&back, all);
    // 3. Its text on its text segment, then its polyline and tip mark.
    CDPoint* a = nullptr;
    CDPoint* b = nullptr;
    if (copy->TextSegment(a, b))
        copy->DrawScaleText(dc, view, mode, a, b, copy->m_dTextDist);
    copy->DrawPulloutLine(dc, view, mode, copy->m_pLine);
    // 4. A balloon leader keeps what its drawing learnt.
    if (GetPulloutType() == kPulloutBalloon)
        TakeDrawnState(copy);
}

namespace {

// The rubber band of a rotation or a mirror: the text placed on the text segment as place maps it (on
// the leader itself), then the polyline as drawLine draws it; the tip mark is not drawn.
void DrawMappedPreview(CPulloutLine& leader, CDC* dc, CWnd* view, const std::function<void(CDPoint&)>& place,
                       const std::function<void(CLine&)>& drawLine)
{
    CLine* line = leader.m_pLine;
    if (line != nullptr && line->GetSize() >= 2) {
        CDPoint a(line->GetPt(line->GetSize() - 2));
        CDPoint b(line->GetPt(line->GetSize() - 1));
        place(a);
        place(b);
        leader.DrawScaleText(dc, view, kDrawRubber, &a, &b, leader.m_dTextDist);
    }
    if (line != nullptr)
        drawLine(*line);
}

} // namespace

void CPulloutLine::DrawRot(CDC* dc, CWnd* view, CDPoint* centre, double angle, int passOn)
{
    if (SelectPenAndView(dc, view, kDrawRubber) == nullptr || centre == nullptr)
        return;
    DrawMappedPreview(
        *this, dc, view, [&](CDPoint& p) { Rotate(p, angle, centre); },
        [&](CLine& line) { line.DrawRot(dc, view, centre, angle, passOn); });
}

void CPulloutLine::DrawMirror(CDC* dc, CWnd* view, CVect* axis, int passOn)
{
    if (SelectPenAndView(dc, view, kDrawRubber) == nullptr || axis == nullptr)
        return;
    DrawMappedPreview(
        *this, dc, view, [&](CDPoint& p) { MirrorPoint(axis, p); },
        [&](CLine& line) { line.DrawMirror(dc, view, axis, passOn); });
}

void CPulloutLine::DrawPulloutLine(CDC* dc, CWnd* view, int mode, CLine* line)
{
    if (line == nullptr)
        return;
    CDPoint none(0.0, 0.0, 0);
    line->Draw(dc, view, mode, &none, 1);
    if (m_pMark != nullptr && line->GetSize() >= 2)
        DrawMark(dc, view, mode, m_pMark, line->GetPt(0), line->GetPt(1));
}

void CPulloutLine::DrawScaleText(CDC* dc, CWnd* view, int mode, CDPoint* a, CDPoint* b, double dist)
{
    // 1. Nothing to place.
    if (m_pText == nullptr || m_pLine == nullptr || m_pText->GetString().IsEmpty() || a == nullptr ||
        b == nullptr)
        return;
    CDPoint none(0.0, 0.0, 0);
    // 2. A fixed text stands where it is.
    if (m_bFixText) {
        m_pText->Draw(dc, view, mode, &none, 1);
        return;
    }
    // 3. Half the text's width along the unturned segment from a, dist above it (below when turned).
    double width = 0.0;
    double height = 0.0;
    m_pText->CalcTotalWidthHight(&width, &height);
    CDPoint origin(a->x + width / 2.0, a->y, 0);
    const double t = GetLineAngle(a, b);
    double textAngle = t;
    if (KeepsDirection(t)) {
        origin.y += dist;
    } else {
        origin.y -= dist;
        textAngle = t + kPi;
    }
    // 4. Turned about a into the segment's direction, with the capture flag the origin had.
    Rotate(origin, t, a);
    origin.flag = m_pText->GetOrg().flag;
    m_pText->SetOrg(origin);
    m_pText->SetAngle(textAngle);
    m_pText->Draw(dc, view, mode, &none, 1);
}

void CPulloutLine::DrawMark(CDC* dc, CWnd* view, int mode, CMarkPoint* mark, CDPoint* a, CDPoint* b)
{
    if (mark == nullptr || a == nullptr || b == nullptr)
        return;
    mark->m_position = *a;
    const double direction = GetLineAngle(a, b);
    mark->m_direction = direction;
    WhichTypeUorD(mark, b, direction);
    CDPoint none(0.0, 0.0, 0);
    mark->Draw(dc, view, mode, &none, 1);
}

void CPulloutLine::WhichTypeUorD(CMarkPoint* mark, CDPoint*, double angle)
{
    if (mark == nullptr)
        return;
    int family = 0;
    if (mark->m_type == kMarkHalfArrow || mark->m_type == -kMarkHalfArrow)
        family = kMarkHalfArrow;
    else if (mark->m_type == kMarkOneSided || mark->m_type == -kMarkOneSided)
        family = kMarkOneSided;
    else
        return;
    if (mark->m_type == -family && -kHalfPi <= angle && angle < kHalfPi + kBoundaryTolerance)
        mark->m_type = family;
    else if (mark->m_type == family && (angle >= kHalfPi + kBoundaryTolerance || angle < -kHalfPi))
        mark->m_type = -family;
}
