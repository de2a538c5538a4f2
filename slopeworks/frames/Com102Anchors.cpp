// The range frame command's anchors: marks at the grid points (all or staggered), at the crossings of
// the grid lines with the perimeter frame's centre line, the auxiliary dots that divide the spans of
// the horizontal frames, and the clipping of marks to the inner boundary.
#include "slopeworks/frames/Com102.h"

#include "core/entities/Arc.h"
#include "core/entities/Line.h"
#include "core/entities/MyObList.h"
#include "slopeworks/frames/FrameEdgeLineType.h"

#include <cmath>

namespace {

// The radius of an auxiliary anchor dot, paper mm.
constexpr double kSubAncRadius = 0.25;
// How far a line is lengthened at both ends before it is crossed with the perimeter.
constexpr double kEdgeReach = 1.0;

// 1 when coordinate t lies in an odd span of the pitch counted from base (the span starting at base
// is span 0); spans on the far side of base continue the alternation.
int OddSpan(double t, double base, double pitch)
{
    const double span = std::floor((t - base) / pitch);
    return std::fmod(std::fabs(span), 2.0) >= 1.0 ? 1 : 0;
}

// 1 when t lies an odd number of pitches from base.
int OddPitches(double t, double base, double pitch)
{
    return std::fmod(std::fabs(std::nearbyint((t - base) / pitch)), 2.0) >= 1.0 ? 1 : 0;
}

} // namespace

CStroke* CCom102::CreateAnc(double x, double y, double r)
{
    CDPoint centre(x, y);
    auto* mark = new CArc(&centre, r, 0);
    mark->SetProperty(kPropLineType, m_nAncLType);
    return mark;
}

CMyObList* CCom102::ClipAncMark(CMyObList* marks)
{
    if (marks == nullptr)
        return nullptr;
    for (POSITION pos = marks->GetHeadPosition(); pos != nullptr;) {
        const POSITION at = pos;
        auto* mark = static_cast<CStroke*>(marks->GetNext(pos));
        CDPoint centre = mark->GetStrokeType() == kStrokeArc ? static_cast<CArc*>(mark)->GetOri() : mark->GetMidPoint();
        if (m_pInner == nullptr || m_pInner->PolyRgn(&centre) == 0) {
            marks->RemoveAt(at);
            delete mark;
        }
    }
    return marks;
}

CMyObList* CCom102::MakeAncMark(CDPoint* p, double angle, int layout)
{
    auto* marks = new CMyObList;
    const double r = m_dAncDiameter / 2.0;
    const double half = m_dWidth / 2.0;
    const CVect box = TurnedBox(p, angle);
    bool tooMany = false;
    const auto along = GridLines(p->y + half, m_dPitchH, box.start.y, box.end.y, tooMany);
    const auto cross = GridLines(p->x + half, m_dPitchV, box.start.x, box.end.x, tooMany);
    for (const GridLine& row : along) {
        for (const GridLine& column : cross) {
            if (layout == 0 || ((row.index + column.index) & 1) == 0)
                marks->AddTail(CreateAnc(column.at, row.at, r));
        }
    }
    marks->Rot(p, angle);
    return marks;
}

CMyObList* CCom102::CreateAncEdge(double x1, double y1, double x2, double y2, CLine* perimeter, double r, int layout,
                                  CDPoint* q)
{
    auto* marks = new CMyObList;
    if (perimeter == nullptr)
        return marks;
    const CDPoint origin = q != nullptr ? *q : m_ptOrigin;
    const bool alongX = x1 != x2;
    if (alongX) {
        const double reach = x1 < x2 ? kEdgeReach : -kEdgeReach;
        x1 -= reach;
        x2 += reach;
    } else {
        const double reach = y1 < y2 ? kEdgeReach : -kEdgeReach;
        y1 -= reach;
        y2 += reach;
    }
    CLine line;
    line.AddPt(x1, y1);
    line.AddPt(x2, y2);
    CDPArray* crossings = line.MakeCrossPointArray(perimeter);
    if (crossings == nullptr)
        return marks;
    if (crossings->GetSize() > 0) {
        if (layout == 0) {
            for (int k = 0; k < crossings->GetSize(); ++k)
                marks->AddTail(CreateAnc(crossings->GetPt(k)->x, crossings->GetPt(k)->y, r));
        } else if (CMyObList* pieces = line.Cut(crossings)) {
            // The crossings in order along the line are the starts of the pieces after the first; the
            // staggered pattern of the grid points goes on through them.
            const int lineParity = alongX ? OddPitches(y1, origin.y, m_dPitchH) : OddPitches(x1, origin.x, m_dPitchV);
            int m = 0;
            for (POSITION pos = pieces->GetHeadPosition(); pos != nullptr;) {
                auto* piece = static_cast<CStroke*>(pieces->GetNext(pos));
                if (m > 0 && piece->GetStrokeType() == kStrokeLine) {
                    const CDPoint at = *static_cast<CLine*>(piece)->GetFirstPoint();
                    const int span = alongX ? OddSpan(at.x, origin.x, m_dPitchV) : OddSpan(at.y, origin.y, m_dPitchH);
                    const int inFirstHalf = span == 0 ? 1 : 0;
                    if ((inFirstHalf ^ (m & 1) ^ lineParity) == 0)
                        marks->AddTail(CreateAnc(at.x, at.y, r));
                }
                ++m;
            }
            pieces->DeleteAll();
            delete pieces;
        }
    }
    crossings->DeleteAll();
    delete crossings;
    return marks;
}

CMyObList* CCom102::MakeAncMarkEdge(CDPoint* p, double angle, int layout)
{
    auto* marks = new CMyObList;
    CLine* perimeter = SpecialParaLine(m_pEdge, FrameEdgeLineType(), 1);
    if (perimeter == nullptr)
        return marks;
    perimeter->Rot(p, -angle);
    const double r = m_dAncDiameter / 2.0;
    const double half = m_dWidth / 2.0;
    CDPoint q = *p + CDPoint(half, half);
    const CVect box = TurnedBox(p, angle);
    bool tooMany = false;
    for (const GridLine& row : GridLines(p->y + half, m_dPitchH, box.start.y, box.end.y, tooMany))
        marks->AddTailList(CreateAncEdge(box.start.x, row.at, box.end.x, row.at, perimeter, r, layout, &q), 1);
    for (const GridLine& column : GridLines(p->x + half, m_dPitchV, box.start.x, box.end.x, tooMany))
        marks->AddTailList(CreateAncEdge(column.at, box.start.y, column.at, box.end.y, perimeter, r, layout, &q), 1);
    marks->Rot(p, angle);
    delete perimeter;
    return marks;
}

CMyObList* CCom102::MakeSubAnc(CDPoint* p, double angle)
{
    auto* dots = new CMyObList;
    const int n = m_nSubAncCount + 1;
    const double half = m_dWidth / 2.0;
    const CVect box = TurnedBox(p, angle);
    bool tooMany = false;
    const auto rows = GridLines(p->y + half, m_dPitchH, box.start.y, box.end.y, tooMany);
    const auto columns = GridLines(p->x + half, m_dPitchV, box.start.x, box.end.x, tooMany, true);
    for (const GridLine& row : rows) {
        for (const GridLine& column : columns) {
            for (int k = 1; k < n; ++k)
                dots->AddTail(CreateAnc(column.at + column.walk * k * m_dPitchV / n, row.at, kSubAncRadius));
        }
    }
    dots->Rot(p, angle);
    return dots;
}

CMyObList* CCom102::MakeSubAncEdge(CDPoint* p, double angle)
{
    auto* dots = new CMyObList;
    CLine* perimeter = SpecialParaLine(m_pEdge, FrameEdgeLineType(), 1);
    if (perimeter == nullptr)
        return dots;
    perimeter->Rot(p, -angle);
    const int n = m_nSubAncCount + 1;
    const double half = m_dWidth / 2.0;
    CDPoint q = *p + CDPoint(half, half);
    const CVect box = TurnedBox(p, angle);
    bool tooMany = false;
    for (const GridLine& column : GridLines(p->x + half, m_dPitchV, box.start.x, box.end.x, tooMany, true)) {
        for (int k = 1; k < n; ++k) {
            const double x = column.at + column.walk * k * m_dPitchV / n;
            dots->AddTailList(CreateAncEdge(x, box.start.y, x, box.end.y, perimeter, kSubAncRadius, 0, &q), 1);
        }
    }
    dots->Rot(p, angle);
    delete perimeter;
    return dots;
}
