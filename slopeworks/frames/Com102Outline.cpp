// The range frame command's outlines and grid: the flags of the picked edges, the inner boundary and
// the perimeter frame's centre line, the grid lines of one direction, and the ceilings of a build.
#include "slopeworks/frames/Com102.h"

#include "core/entities/Line.h"
#include "core/entities/MyObList.h"
#include "core/geometry/Angles.h"
#include "core/geometry/Constants.h"
#include "core/geometry/Intersections.h"

#include <cmath>

namespace {

constexpr double kRightAngle = 1.570796327;
constexpr double kRadToDeg = 180.0 / 3.141592654;
// Directions closer than this (radians) continue one another.
constexpr double kSameDirection = 0.01;

// The edge a -> b moved by d to its left.
void MoveLeft(const CDPoint& a, const CDPoint& b, double d, CDPoint& a2, CDPoint& b2)
{
    const double dir = MyAtan(&a, &b) + kRightAngle;
    const CDPoint shift(d * std::cos(dir), d * std::sin(dir));
    a2 = a + shift;
    b2 = b + shift;
}

// The difference of two directions brought into [0, pi].
double DirectionGap(double a, double b)
{
    double gap = std::fabs(std::remainder(a - b, 2.0 * kPi));
    return gap;
}

// Whether the polyline has the segment a-b, in either direction.
bool HasSegment(CLine* line, const CDPoint& a, const CDPoint& b)
{
    for (int k = 0; k + 1 < line->GetSize(); ++k) {
        const CDPoint& p = *line->GetPt(k);
        const CDPoint& q = *line->GetPt(k + 1);
        if ((p == a && q == b) || (p == b && q == a))
            return true;
    }
    return false;
}

} // namespace

void CCom102::SetFlag(CLine* outline)
{
    if (outline == nullptr || m_pRange == nullptr)
        return;
    for (int i = 0; i + 1 < outline->GetSize(); ++i) {
        CDPoint* a = outline->GetPt(i);
        const CDPoint* b = outline->GetPt(i + 1);
        for (POSITION pos = m_pRange->GetHeadPosition(); pos != nullptr;) {
            auto* stroke = static_cast<CStroke*>(m_pRange->GetNext(pos));
            if (stroke->GetStrokeType() != kStrokeLine || !HasSegment(static_cast<CLine*>(stroke), *a, *b))
                continue;
            a->SetFlag(stroke->GetLineType());
            break;
        }
    }
}

CLine* CCom102::SpecialParaLine(CLine* outline, int type, int mode)
{
    if (outline == nullptr || outline->GetSize() < 4)
        return nullptr;
    const double c = outline->GetArea() > 0.0 ? m_dWidth : -m_dWidth;
    SetFlag(outline);
    // The offset of the edge starting at a vertex of the given flag.
    auto offsetOf = [&](INT_PTR flag) {
        const bool special = flag == (INT_PTR)type;
        if (mode == 1)
            return special ? 0.0 : c / 2.0;
        return special ? c / 2.0 : c;
    };
    const int size = outline->GetSize();
    auto* result = new CLine;
    for (int i = 0; i <= size - 2; ++i) {
        const CDPoint& e = *outline->GetPt(i == 0 ? size - 2 : i - 1);
        const CDPoint& f = *outline->GetPt(i);
        const CDPoint& n = *outline->GetPt(i + 1);
        CDPoint e1, f1, f2, n2;
        MoveLeft(e, f, offsetOf(e.GetFlag()), e1, f1);
        MoveLeft(f, n, offsetOf(f.GetFlag()), f2, n2);
        CDPoint crossing;
        if (DirectionGap(MyAtan(&e, &f), MyAtan(&f, &n)) > kSameDirection &&
            CrossLL(0.0, &e1, &f1, &f2, &n2, crossing) != -1) {
            result->AddPt(crossing.x, crossing.y);
        } else {
            result->AddPt(f1.x, f1.y);
            if (e.GetFlag() != f.GetFlag())
                result->AddPt(f2.x, f2.y);
        }
    }
    CDPoint first(*result->GetFirstPoint());
    result->AddPt(first.x, first.y);
    return result;
}

CMyObList* CCom102::SpecialParaLine2(CLine* outline, int type)
{
    if (outline == nullptr || outline->GetSize() < 4)
        return nullptr;
    SetFlag(outline);
    const double s = outline->GetArea() > 0.0 ? m_dWidth / 2.0 : -m_dWidth / 2.0;
    auto* result = new CMyObList;
    CLine* current = nullptr;
    auto finish = [&]() {
        current->SetProperty(kPropLineType, m_nCenterLType);
        current->SetProperty(kPropLayer, m_nCenterLayer);
        result->AddTail(current);
        current = nullptr;
    };
    auto startAt = [&](const CDPoint& p) {
        delete current;
        current = new CLine;
        current->AddPt(p.x, p.y);
    };
    const int last = outline->GetSize() - 2;
    for (int i = 0; i <= last; ++i) {
        const CDPoint& a = *outline->GetPt(i);
        const CDPoint& b = *outline->GetPt(i + 1);
        const bool ordinary = a.GetFlag() != (INT_PTR)type;
        const bool hasNext = i < last;
        const bool nextOrdinary = hasNext && outline->GetPt(i + 1)->GetFlag() != (INT_PTR)type;
        CDPoint a1, b1, a2, b2;
        MoveLeft(a, b, s, a1, b1);
        if (hasNext)
            MoveLeft(b, *outline->GetPt(i + 2), s, a2, b2);
        if (ordinary && (!hasNext || !nextOrdinary)) {            // state 1: the line ends here
            if (current != nullptr) {
                current->AddPt(b1.x, b1.y);
            } else {
                startAt(a1);
                current->AddPt(b1.x, b1.y);
            }
            finish();
        } else if (!ordinary && hasNext && nextOrdinary) {        // state 2: a line starts
            startAt(a2);
        } else if (ordinary) {                                     // state 3: the line goes on
            if (current == nullptr)
                startAt(a1);
            const double t = std::fabs(std::fabs(MyAtan(&a1, &b1) + kRightAngle) -
                                       std::fabs(MyAtan(&a2, &b2) + kRightAngle)) * kRadToDeg;
            CDPoint crossing;
            if (t <= 1.0) {
                current->AddPt(b1.x, b1.y);
            } else if (t > 45.0 && t < 135.0) {
                current->AddPt(b1.x, b1.y);
                finish();
                startAt(a2);
            } else if (CrossLL(0.0, &a1, &b1, &a2, &b2, crossing) != -1) {
                current->AddPt(crossing.x, crossing.y);
            } else {
                current->AddPt(b1.x, b1.y);
            }
        }
        // state 0: a special edge between special edges carries no centre line of its own.
    }
    delete current;
    return result;
}

std::vector<CCom102::GridLine> CCom102::GridLines(double start, double pitch, double lo, double hi, bool& tooMany,
                                                  bool downwardFromStart)
{
    std::vector<GridLine> lines;
    if (!(pitch > 0.0) || !std::isfinite(pitch))
        return lines;
    // A range or base point beyond the numbers has no grid that could be built.
    if (!std::isfinite(start) || !std::isfinite(lo) || !std::isfinite(hi)) {
        tooMany = true;
        return lines;
    }
    // The first index of each walk is computed, not walked to, so that a base point far from the
    // range costs nothing; the counts are checked before any line is made.
    auto at = [&](long long k) { return start + (double)k * pitch; };
    const double firstUp = std::floor((lo - start) / pitch);
    const double lastUp = std::ceil((hi - start) / pitch);
    const double firstDown = std::floor((start - hi) / pitch);
    const double lastDown = std::ceil((start - lo) / pitch);
    const double limit = (double)kMaxFrameGridLines;
    // A base point so far from the range that the indexes leave the int range is no grid of its own.
    constexpr double kFarthestIndex = 1e9;
    for (double index : {firstUp, lastUp, firstDown, lastDown}) {
        if (!(std::fabs(index) < kFarthestIndex)) {
            tooMany = true;
            return lines;
        }
    }
    const double upCount = std::max(0.0, lastUp - std::max(0.0, firstUp));
    const double downCount = std::max(0.0, lastDown - std::max(downwardFromStart ? 0.0 : 1.0, firstDown));
    if (upCount + downCount > limit + 4.0) {
        tooMany = true;
        return lines;
    }
    for (long long k = (long long)std::max(0.0, firstUp); at(k) < hi; ++k) {
        if (at(k) >= lo)
            lines.push_back({(int)k, at(k), 1});
    }
    for (long long k = (long long)std::max(downwardFromStart ? 0.0 : 1.0, firstDown); at(-k) > lo; ++k) {
        if (at(-k) <= hi)
            lines.push_back({(int)-k, at(-k), -1});
    }
    if ((int)lines.size() > kMaxFrameGridLines) {
        tooMany = true;
        lines.clear();
    }
    return lines;
}

CVect CCom102::TurnedBox(CDPoint* p, double angle)
{
    if (m_pEdge == nullptr)
        return CVect();
    CDPoint none(0.0, 0.0);
    auto* turned = static_cast<CLine*>(m_pEdge->Copy(&none));
    turned->Rot(p, -angle);
    const CVect box = turned->GetMinMax();
    delete turned;
    return box;
}

bool CCom102::WithinCeilings(CDPoint* p, double angle)
{
    if (m_pEdge == nullptr)
        return false;
    // Outlines so far out that their offsets leave the numbers give no frame either.
    if (m_pInner != nullptr) {
        for (int i = 0; i < m_pInner->GetSize(); ++i) {
            if (!std::isfinite(m_pInner->GetPt(i)->x) || !std::isfinite(m_pInner->GetPt(i)->y))
                return false;
        }
    }
    const CVect box = TurnedBox(p, angle);
    const double half = m_dWidth / 2.0;
    bool tooMany = false;
    const auto along = GridLines(p->y + half, m_dPitchH, box.start.y, box.end.y, tooMany);
    const auto cross = GridLines(p->x + half, m_dPitchV, box.start.x, box.end.x, tooMany, true);
    if (tooMany)
        return false;
    // At every grid point an anchor and a grid mark, and the auxiliary dots of the span beside it (the
    // crossings with the perimeter add a line's worth, which the extra column counts).
    const double points = (double)along.size() * (double)(cross.size() + 1);
    const double perSpan = m_bSubAnc ? (double)m_nSubAncCount : 0.0;
    return points * (2.0 + perSpan) <= (double)kMaxFrameMarks;
}
