// What the refusals and notes of the figure command name: a figure by its first corner, the curves among
// the picked entities and the open outline nearest closing, the picked lines no figure uses, the row the
// table lists farthest from its own triangle and the shortest side of an outline.
#include "slopeworks/area/BlockArray.h"

#include "core/entities/Line.h"
#include "core/entities/StrokeTypes.h"
#include "core/geometry/BoxIndex.h"
#include "core/geometry/Distances.h"
#include "core/geometry/Intersections.h"
#include "core/operations/Polygon.h"
#include "slopeworks/area/BlockArrayFiguresInternal.h"

#include <algorithm>
#include <cmath>
#include <vector>

using namespace block_array_figures_detail;

namespace {

// The first few of the names, and how many more there are.
CString FirstNames(const std::vector<CString>& names)
{
    // At most five names are written out. Seven names give the first five joined by commas, then
    // the kMoreCurvesNaming text with the count 2.
    constexpr size_t kNamed = 5;
    CString list;
    for (size_t k = 0; k < names.size() && k < kNamed; ++k)
        list += (k > 0 ? ", " : "") + names[k];
    if (names.size() > kNamed) {
        CString more;
        more.Format(kMoreCurvesNaming, (int)(names.size() - kNamed));
        list += more;
    }
    return list;
}

// The arcs and curves among the picked entities, which close no outline: a surveyor who drew a side as
// one learns why the outline stays open. Each by its kind and its middle, the first few of them.
CString CurvesNaming(const CMyObList& picked)
{
    std::vector<CString> names;
    POSITION position = picked.GetHeadPosition();
    while (position) {
        // GetNext moves the position on before the tests below, so skipping an entity cannot stall
        // the loop.
        auto* stroke = dynamic_cast<CStroke*>(picked.GetNext(position));
        if (stroke == nullptr)
            continue;
        const UINT kind = stroke->GetStrokeType();
        if (kind != kStrokeArc && kind != kStrokeEllipse && kind != kStrokeSpline)
            continue;
        const CDPoint middle = stroke->GetMidPoint();
        CString one;
        // Splines have a word of their own, while arcs and ellipses share one.
        one.Format(kCurveNaming, kind == kStrokeSpline ? kCurveKindSpline : kCurveKindArc, middle.x, middle.y);
        names.push_back(one);
    }
    // The heading is added only when there is a curve to name. NoOutlineNaming reads the empty
    // string as no curves picked.
    if (names.empty())
        return CString();
    return CString(kCurvesNaming) + FirstNames(names);
}

} // namespace

namespace block_array_figures_detail {

// A closed outline repeats its first point at the end, so the corners are one fewer than the
// points: five points name a figure of four corners.
CString FigureNaming(CLine* polygon)
{
    CString naming;
    naming.Format(kFigureNaming, FirstEnd(polygon).x, FirstEnd(polygon).y, polygon->GetSize() - 1);
    return naming;
}

// A line counts as used when a single drawn segment has its middle and both its ends within kAlong
// of that line. Returns an empty string when every line is used, and SetFromFigures then shows no
// note.
CString UnusedLinesNote(const CMyObList& innerLines, const std::vector<std::pair<CDPoint, CDPoint>>& drawn)
{
    constexpr double kAlong = 2.0 * kNearCornerTolerance;
    struct Segment {
        int line;
        CDPoint a, b;
    };
    const std::vector<CLine*> lines = LinesOfList(innerLines);
    std::vector<Segment> segments;
    std::vector<IndexedBox> boxes;
    for (int l = 0; l < (int)lines.size(); ++l) {
        for (int i = 0; i + 1 < lines[l]->GetSize(); ++i) {
            segments.push_back({l, *lines[l]->GetPt(i), *lines[l]->GetPt(i + 1)});
            // The box grows by the same kAlong the distance test uses, so that the index search
            // does not drop a segment the test would accept.
            boxes.push_back(SegmentSearchBox(segments.back().a, segments.back().b).Grown(kAlong));
        }
    }
    const CBoxIndex index(std::move(boxes));
    std::vector<int> found;
    // The lines near a point, each once.
    auto linesNear = [&](const CDPoint& p) {
        std::vector<int> near;
        index.Containing(p.x, p.y, found);
        for (int k : found) {
            if (DistanceToSegment(p, segments[k].a, segments[k].b) < kAlong)
                near.push_back(segments[k].line);
        }
        // A point near a bend finds the same line through two segments, so 2, 0, 2 becomes 0, 2.
        // The order also serves the binary searches below.
        std::sort(near.begin(), near.end());
        near.erase(std::unique(near.begin(), near.end()), near.end());
        return near;
    };
    std::vector<char> used(lines.size(), 0);
    for (const auto& [a, b] : drawn) {
        // The ends alone would not do: a segment from (0,0) to (10,10) meets both ends of a line
        // bent at (10,0), yet its middle (5,5) lies 5 from either part of that line.
        const std::vector<int> nearMiddle = linesNear((a + b) / 2.0);
        if (nearMiddle.empty())
            continue;
        const std::vector<int> nearA = linesNear(a);
        const std::vector<int> nearB = linesNear(b);
        for (int l : nearMiddle) {
            if (std::binary_search(nearA.begin(), nearA.end(), l) && std::binary_search(nearB.begin(), nearB.end(), l))
                used[l] = 1;
        }
    }
    std::vector<CString> names;
    for (size_t l = 0; l < lines.size(); ++l) {
        if (used[l])
            continue;
        CString one;
        one.Format(kUnusedLineNaming, FirstEnd(lines[l]).x, FirstEnd(lines[l]).y, LastEnd(lines[l]).x,
                   LastEnd(lines[l]).y);
        names.push_back(one);
    }
    if (names.empty())
        return CString();
    return CString(kUnusedLinesNote) + FirstNames(names);
}

CString NoOutlineNaming(CMyObList* picked)
{
    CString naming;
    // CollectFigures leaves the picked group null when the snap yields none, and the refusal then
    // goes out without a name.
    if (picked == nullptr)
        return naming;
    CLine* nearest = nullptr;
    CLine* closed = nullptr;
    double gap = 0.0;
    for (CLine* line : PolylinesOfList(*picked)) {
        if (line->GetSize() < 3)
            continue;
        // Closed means that both ends are exactly equal. Only the first closed polyline is kept,
        // and it is named only when no open one was found.
        if (FirstEnd(line) == LastEnd(line)) {
            closed = closed != nullptr ? closed : line;
            continue;
        }
        const double ends = Hypot(FirstEnd(line), LastEnd(line));
        // On equal gaps the earlier polyline stays.
        if (nearest == nullptr || ends < gap) {
            nearest = line;
            gap = ends;
        }
    }
    if (nearest != nullptr)
        naming.Format(kOpenOutlineNaming, FirstEnd(nearest).x, FirstEnd(nearest).y, gap);
    else if (closed != nullptr)
        naming.Format(kNoFaceNaming, FirstEnd(closed).x, FirstEnd(closed).y);
    const CString curves = CurvesNaming(*picked);
    // The remark that no curves were picked goes only with an open outline.
    if (curves.IsEmpty() && nearest != nullptr)
        return naming + kNoCurvesPickedNaming;
    return naming + curves;
}

CString WorstRowNaming(CMyObList* tris)
{
    CLine* worst = nullptr;
    double farthest = -1.0;
    for (CLine* triangle : LinesOfList(*tris)) {
        // At scale 500 a drawn unit is 0.5 m, so a drawn area of 400 is 100 square metres. A row
        // listed as 99.8 is then off by 0.2.
        const double metres = triangle->GetScale() / 1000.0;
        const double off = std::fabs(ListedArea(triangle) - std::fabs(triangle->GetArea()) * metres * metres);
        // Comparisons with NaN are false, so a row without a computable area needs its own test.
        // It is held as HUGE_VAL, which no finite difference exceeds.
        if (worst == nullptr || off > farthest || std::isnan(off)) {
            worst = triangle;
            farthest = std::isnan(off) ? HUGE_VAL : off;
        }
    }
    CString naming;
    if (worst != nullptr) {
        const CDPoint &a = *worst->GetPt(0), &b = *worst->GetPt(1), &c = *worst->GetPt(2);
        naming.Format(kWorstRowNaming, a.x, a.y, b.x, b.y, c.x, c.y);
    }
    return naming;
}

CString ShortestSideNaming(CLine* outline)
{
    int shortest = -1;
    for (int i = 0; i + 1 < outline->GetSize(); ++i) {
        // The test for a negative index comes first, so that no point is fetched at -1. Equal
        // sides keep the earliest.
        if (shortest < 0 || Hypot(*outline->GetPt(i), *outline->GetPt(i + 1)) <
                                Hypot(*outline->GetPt(shortest), *outline->GetPt(shortest + 1)))
            shortest = i;
    }
    CString naming;
    // An outline of fewer than two points has no side and gives an empty string, which adds
    // nothing to the refusal SetFromFigures puts together.
    if (shortest >= 0) {
        const CDPoint &a = *outline->GetPt(shortest), &b = *outline->GetPt(shortest + 1);
        naming.Format(kShortestSideNaming, a.x, a.y, b.x, b.y);
    }
    return naming;
}

} // namespace block_array_figures_detail
