// Cutting a picked figure into triangles: its outline given a corner wherever a dividing line meets it and
// the dividing lines cut where they meet, then the triangles the lines and diagonals of its own close
// where that search is quick and its rows lie within their rounding, else the figure cutting's, made finer
// until they do; each cut relative to its lowest left corner, so that one figure gets the same triangles
// whatever its drawing order and place.
#include "slopeworks/area/BlockArray.h"

#include "core/entities/Line.h"
#include "core/geometry/BoxIndex.h"
#include "core/geometry/Constants.h"
#include "core/geometry/Distances.h"
#include "core/geometry/Intersections.h"
#include "core/geometry/PointNumbers.h"
#include "core/geometry/PointOrder.h"
#include "core/entities/LineGeometry.h"
#include "core/operations/Polygon.h"
#include "slopeworks/area/BlockArrayFiguresInternal.h"
#include "slopeworks/area/FigureCutting.h"
#include "slopeworks/area/FigureSimplify.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <vector>

using namespace block_array_figures_detail;

namespace {

constexpr double kSixteenthPi = 0.196349540875;
constexpr int kDiagonalPasses = 8;

// Where an end of a dividing line joins the outline: a point within the tolerance of the polygon builder
// (kNearCornerTolerance) of a corner lies on that corner, one that near a side on its foot there (side
// gives the side, -1 for a corner); an end within the pick tolerance of the outline, or farther than the
// polygon builder's from it, stays where it is (side -1). The faces of the picked lines ran their sides
// through such an end, but the outline passes over the points of a straight side, so that the end would
// lie beside it and divide nothing.
CDPoint JoinedToOutline(const CDPoint& end, CLine* polygon, int& side)
{
    side = -1;
    const int sideCount = polygon->GetSize() - 1;
    int nearest = -1;
    double distance = kNearCornerTolerance;
    for (int k = 0; k < sideCount; ++k) {
        const CDPoint& corner = *polygon->GetPt(k);
        if (corner == end)
            return end;
        if (Hypot(end, corner) < distance) {
            distance = Hypot(end, corner);
            nearest = k;
        }
    }
    if (nearest >= 0)
        return *polygon->GetPt(nearest);
    distance = kNearCornerTolerance;
    for (int k = 0; k < sideCount; ++k) {
        const double toSide = DistanceToSegment(end, *polygon->GetPt(k), *polygon->GetPt(k + 1));
        if (toSide < kPickTolerance)
            return end;
        if (toSide < distance) {
            distance = toSide;
            nearest = k;
        }
    }
    if (nearest < 0)
        return end;
    // The foot from the side's first corner, so that far from the origin it keeps its digits.
    const CDPoint& from = *polygon->GetPt(nearest);
    const CDPoint& to = *polygon->GetPt(nearest + 1);
    const CDPoint along = to - from;
    const CDPoint offset = end - from;
    const double share = (offset.x * along.x + offset.y * along.y) / (along.x * along.x + along.y * along.y);
    const CDPoint foot(from.x + along.x * share, from.y + along.y * share);
    if (foot == from || foot == to)
        return foot == from ? from : to;
    side = nearest;
    return foot;
}

// Whether the triangles together cover the outline's area: found as faces of lines that do not cross,
// they lie side by side, so a shortfall is a part of the figure no triangle holds.
bool CoversFigure(CLine* outline, CMyObList* tris)
{
    const double area = std::fabs(outline->GetArea());
    double total = 0.0;
    for (CLine* triangle : LinesOfList(*tris))
        total += std::fabs(triangle->GetArea());
    return area > 0.0 && std::fabs(total - area) <= kFigureAreaTolerance * area;
}

// The points where the lines of a figure end, and which of them each line joins, to find the triangles
// a line closes with two others.
class FigureJoints {
public:
    void Add(CLine* line)
    {
        if (line->GetSize() < 2)
            return;
        const int a = PointOf(FirstEnd(line));
        const int b = PointOf(LastEnd(line));
        if (a == b)
            return;
        m_joined[a].insert(b);
        m_joined[b].insert(a);
    }
    // The points joined to both ends of the line.
    std::vector<CDPoint> Apexes(CLine* line)
    {
        std::vector<CDPoint> apexes;
        const int a = PointOf(FirstEnd(line));
        const int b = PointOf(LastEnd(line));
        for (int o : m_joined[b]) {
            if (o != a && m_joined[a].count(o) != 0)
                apexes.push_back(m_points.Point(o));
        }
        return apexes;
    }
    const std::vector<CDPoint>& Points() const { return m_points.Points(); }

private:
    int PointOf(const CDPoint& p)
    {
        const int k = m_points.NumberOf(p);
        if (k == (int)m_joined.size())
            m_joined.emplace_back();
        return k;
    }

    CPointNumbers m_points;
    std::vector<std::set<int>> m_joined;
};

// A triangle of three lines is a piece of the figure only when it lies inside the outline, has an area,
// and holds no point where lines end: three lines round a hole of the figure, or round a point where
// lines cross, close a triangle over others.
bool IsFigureTriangle(CLine* triangle, CLine* outline, const std::vector<CDPoint>& points)
{
    // Each corner off the line of the opposite side: the search takes no diagonal through a point.
    for (int k = 0; k < 3; ++k) {
        if (LiesOnSegment(*triangle->GetPt((k + 2) % 3), *triangle->GetPt(k), *triangle->GetPt((k + 1) % 3)))
            return false;
    }
    CDPoint centre = triangle->GetJuushin();
    if (outline->PolyRgn(&centre) == 0)
        return false;
    const CVect box = triangle->GetMinMax();
    for (const CDPoint& p : points) {
        if (p.x < box.start.x || p.x > box.end.x || p.y < box.start.y || p.y > box.end.y)
            continue;
        if (IsClearlyInside(*triangle, p))
            return false;
    }
    return true;
}

// The bound of the refinement by shape: the radius of a triangle's circle at most this many times its
// shortest side, so that no angle is under about 20.7°.
constexpr double kShapeBound = 1.4142135623730951;

// A closed triangle line through the corners, at the scale.
CLine* NewTriangleLine(const FigureTriangle& corners, int scale)
{
    auto* triangle = new CLine;
    for (int k = 0; k <= 3; ++k)
        triangle->AddPt(corners[k % 3].x, corners[k % 3].y);
    triangle->SetProperty(2, scale);
    return triangle;
}

// The triangles the figure cutting cuts the divided figure into, made finer until every row lies within
// the rounding of its own triangle, as closed triangle lines at the outline's scale; null when it cuts
// none or they do not cover the figure, or, with the refusal in tooThin (naming the place as drawn, the
// figure lying relative to origin), when the rows would be too many.
std::unique_ptr<CMyObList> CutIntoTriangles(CLine* outline, CMyObList* pieces, const CDPoint& origin, CString& tooThin,
                                             const FigureCutRule& rule)
{
    std::vector<CDPoint> corners;
    for (int i = 0; i < outline->GetSize(); ++i)
        corners.push_back(*outline->GetPt(i));
    std::vector<std::pair<CDPoint, CDPoint>> dividers;
    for (CLine* piece : LinesOfList(*pieces)) {
        if (piece->GetSize() >= 2)
            dividers.emplace_back(FirstEnd(piece), LastEnd(piece));
    }
    const int scale = outline->GetScale();
    auto meets = [scale](const FigureTriangle& corners3) { return RowWithinRounding(corners3, scale); };
    const RefinedCutting cut = CutFigureWithin(corners, dividers, meets, (std::size_t)std::max(rule.maxRows, 0),
                                               rule.byShape ? kShapeBound : 0.0);
    if (cut.tooThin) {
        const CDPoint a = cut.thin[0] + origin, b = cut.thin[1] + origin, c = cut.thin[2] + origin;
        tooThin.Format(kTooThinMessage, a.x, a.y, b.x, b.y, c.x, c.y, kMaxFigureRows);
        return nullptr;
    }
    auto tris = std::make_unique<CMyObList>();
    for (const FigureTriangle& corners3 : cut.triangles)
        tris->AddTail(NewTriangleLine(corners3, scale));
    if (!CoversFigure(outline, tris.get())) {
        tris->DeleteAll();
        return nullptr;
    }
    return tris;
}

// Which of the first count points at(0), at(1), ... lies lowest left (IsLowerLeft); 0 when none does.
template <class At>
int LowestLeft(int count, const At& at)
{
    int lowest = 0;
    for (int i = 1; i < count; ++i) {
        if (IsLowerLeft(at(i), at(lowest)))
            lowest = i;
    }
    return lowest;
}

} // namespace

namespace block_array_figures_detail {

std::unique_ptr<CLine> DivideFigure(CLine* polygon, CMyObList* innerLines, CMyObList& pieces)
{
    struct Cut {
        double along;
        CDPoint at;
    };
    const int sideCount = polygon->GetSize() - 1;
    std::vector<std::vector<Cut>> sideCuts(std::max(sideCount, 0));
    // Lines beyond the outline's box, widened by the tolerance, are no lines of this figure.
    const CVect box = polygon->GetMinMax();
    const IndexedBox reach =
        IndexedBox{box.start.x, box.start.y, box.end.x, box.end.y}.Grown(kNearCornerTolerance);
    std::vector<std::pair<CDPoint, CDPoint>> lines;
    if (innerLines != nullptr) {
        for (CLine* line : LinesOfList(*innerLines)) {
            if (line->GetSize() < 2 || !WithinFigureRange(line) ||
                !reach.Meets(SegmentBox(FirstEnd(line), LastEnd(line))))
                continue;
            int sides[2];
            const CDPoint ends[2] = {JoinedToOutline(FirstEnd(line), polygon, sides[0]),
                                     JoinedToOutline(LastEnd(line), polygon, sides[1])};
            if (ends[0] == ends[1])
                continue;
            lines.emplace_back(ends[0], ends[1]);
            for (int e = 0; e < 2; ++e) {
                if (sides[e] >= 0)
                    sideCuts[sides[e]].push_back({Hypot(*polygon->GetPt(sides[e]), ends[e]), ends[e]});
            }
        }
    }
    std::vector<std::vector<Cut>> lineCuts(lines.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        const CDPoint& a = lines[i].first;
        const CDPoint& b = lines[i].second;
        for (int k = 0; k < sideCount; ++k) {
            const CDPoint* s0 = polygon->GetPt(k);
            const CDPoint* s1 = polygon->GetPt(k + 1);
            CDPoint at;
            if (CrossLL(kPickTolerance, &a, &b, s0, s1, at) != 3)
                continue;
            lineCuts[i].push_back({Hypot(a, at), at});
            if (!(at == *s0) && !(at == *s1))
                sideCuts[k].push_back({Hypot(*s0, at), at});
        }
        for (size_t j = i + 1; j < lines.size(); ++j) {
            CDPoint at;
            if (CrossLL(kPickTolerance, &a, &b, &lines[j].first, &lines[j].second, at) != 3)
                continue;
            lineCuts[i].push_back({Hypot(a, at), at});
            lineCuts[j].push_back({Hypot(lines[j].first, at), at});
        }
    }
    auto byDistance = [](const Cut& p, const Cut& q) { return p.along < q.along; };

    auto outline = std::make_unique<CLine>(polygon);
    for (int k = 0; k < sideCount; ++k) {
        outline->AddPt(polygon->GetPt(k)->x, polygon->GetPt(k)->y);
        std::sort(sideCuts[k].begin(), sideCuts[k].end(), byDistance);
        for (const Cut& cut : sideCuts[k]) {
            if (!(cut.at == *outline->GetLastPoint()))
                outline->AddPt(cut.at.x, cut.at.y);
        }
    }
    if (sideCount > 0)
        outline->AddPt(polygon->GetPt(0)->x, polygon->GetPt(0)->y);

    std::vector<std::pair<CDPoint, CDPoint>> kept;
    for (size_t i = 0; i < lines.size(); ++i) {
        std::sort(lineCuts[i].begin(), lineCuts[i].end(), byDistance);
        CDPoint from = lines[i].first;
        lineCuts[i].push_back({Hypot(lines[i].first, lines[i].second), lines[i].second});
        for (const Cut& cut : lineCuts[i]) {
            if (cut.at == from)
                continue;
            const CDPoint middle = (from + cut.at) / 2.0;
            const bool duplicate = std::any_of(kept.begin(), kept.end(), [&](const auto& piece) {
                return SameSegment(piece.first, piece.second, from, cut.at);
            });
            if (!duplicate && IsClearlyInside(*outline, middle))
                kept.emplace_back(from, cut.at);
            from = cut.at;
        }
    }
    // Ends that meet nothing: not a corner, and not the end of another piece.
    auto isCorner = [&](const CDPoint& p) {
        for (int k = 0; k + 1 < outline->GetSize(); ++k) {
            if (*outline->GetPt(k) == p)
                return true;
        }
        return false;
    };
    for (bool dropped = true; dropped;) {
        dropped = false;
        for (size_t i = 0; i < kept.size(); ++i) {
            auto meets = [&](const CDPoint& end) {
                if (isCorner(end))
                    return true;
                for (size_t j = 0; j < kept.size(); ++j) {
                    if (j != i && (kept[j].first == end || kept[j].second == end))
                        return true;
                }
                return false;
            };
            if (!meets(kept[i].first) || !meets(kept[i].second)) {
                kept.erase(kept.begin() + (std::ptrdiff_t)i);
                dropped = true;
                break;
            }
        }
    }
    for (const auto& [a, b] : kept)
        pieces.AddTail(NewSegment(a, b));
    return outline;
}

} // namespace block_array_figures_detail

CMyObList* CBlockArray::FigureTriangles(CLine* outline, CMyObList* pieces, CString& tooThin, const FigureCutRule& rule)
{
    // The figure is cut from its lowest left corner (the smallest x, then y), whichever corner the outline
    // was drawn from, and its dividing pieces in the order of their ends, each from its lower left end:
    // the search and the cutting then give one figure the same triangles whatever the drawing order.
    // It is cut relative to that corner: far from the origin the tests of the search and the cutting
    // keep the digits of the figure's own size.
    const int corners = outline->GetSize() - 1;
    const int start = LowestLeft(corners, [&](int i) -> const CDPoint& { return *outline->GetPt(i); });
    const CDPoint origin = corners > 0 ? *outline->GetPt(start) : FirstEnd(outline);
    auto local = std::make_unique<CLine>(outline);
    for (int i = 0; i < outline->GetSize(); ++i) {
        const CDPoint& p = corners > 0 ? *outline->GetPt((start + i) % corners) : *outline->GetPt(i);
        local->AddPt(p.x - origin.x, p.y - origin.y);
    }
    // The outline simplified where its corners lie closer together than the rounding resolves; the
    // dividing pieces end on corners, which stay.
    if (rule.simplifyWithin > 0.0) {
        std::vector<CDPoint> drawn;
        for (int i = 0; i < local->GetSize(); ++i)
            drawn.push_back(*local->GetPt(i));
        std::vector<std::pair<CDPoint, CDPoint>> segments;
        for (CLine* piece : LinesOfList(*pieces))
            segments.emplace_back(FirstEnd(piece) - origin, LastEnd(piece) - origin);
        const std::vector<CDPoint> simplified = SimplifiedOutline(drawn, segments, rule.simplifyWithin);
        if (simplified.empty())
            return nullptr;
        // From its lowest left corner again: the simplification may drop the one the outline started from,
        // and the next corner would then follow the drawing's direction.
        const int kept = (int)simplified.size() - 1;
        const int first = LowestLeft(kept, [&](int i) -> const CDPoint& { return simplified[i]; });
        local = std::make_unique<CLine>(outline);
        for (int i = 0; i <= kept; ++i)
            local->AddPt(simplified[(first + i) % kept].x, simplified[(first + i) % kept].y);
    }
    // The points the design's search pairs: the corners and the ends of the dividing pieces. An end that
    // is a corner, or another end, within the tolerance takes that point's very coordinates (a crossing
    // found from either of its lines differs in the last digits), so that the triangles meeting there
    // share one corner and their drawn lines join exactly.
    CPointNumbers points;
    for (int i = 0; i + 1 < local->GetSize(); ++i)
        points.NumberOf(*local->GetPt(i));
    std::vector<std::pair<CDPoint, CDPoint>> ordered;
    for (CLine* piece : LinesOfList(*pieces)) {
        CDPoint a = FirstEnd(piece) - origin, b = LastEnd(piece) - origin;
        if (IsLowerLeft(b, a))
            std::swap(a, b);
        ordered.emplace_back(a, b);
    }
    std::sort(ordered.begin(), ordered.end(), [&](const auto& p, const auto& q) {
        return IsLowerLeft(p.first, q.first) || (!IsLowerLeft(q.first, p.first) && IsLowerLeft(p.second, q.second));
    });
    OwnedEntities localPieces;
    for (auto& [a, b] : ordered) {
        a = points.Point(points.NumberOf(a));
        b = points.Point(points.NumberOf(b));
        localPieces.list.AddTail(NewSegment(a, b));
    }
    // The design's triangles where they cover the figure and every row lies within the rounding of its
    // own triangle; up to kMaxDesignSearchPoints points alone, where the search is quick.
    std::unique_ptr<CMyObList> tris;
    if (rule.nearestRows) {
        if (!localPieces.list.IsEmpty())
            return nullptr;
        std::vector<CDPoint> corners;
        for (int i = 0; i < local->GetSize(); ++i)
            corners.push_back(*local->GetPt(i));
        const int scale = local->GetScale();
        const std::vector<FigureTriangle> cut =
            CutNearestRows(corners, [scale](const FigureTriangle& t) { return RowMiss(t, scale); });
        if (cut.empty() || (int)cut.size() > rule.maxRows)
            return nullptr;
        tris = std::make_unique<CMyObList>();
        for (const FigureTriangle& corners3 : cut)
            tris->AddTail(NewTriangleLine(corners3, scale));
        ChainTriangles(tris.get());
        tris->SetGroupID(m_GroupID);
    } else if (!rule.byShape && points.Count() <= kMaxDesignSearchPoints) {
        tris.reset(TriangulateFigure(local.get(), &localPieces.list));
        if (!CoversFigure(local.get(), tris.get()) || !AllRowsWithinRounding(tris.get()) ||
            tris->GetCount() > rule.maxRows) {
            tris->DeleteAll();
            tris.reset();
        }
    }
    if (tris == nullptr) {
        tris = CutIntoTriangles(local.get(), &localPieces.list, origin, tooThin, rule);
        if (tris == nullptr)
            return nullptr;
        ChainTriangles(tris.get());
        tris->SetGroupID(m_GroupID);
    }
    for (CLine* triangle : LinesOfList(*tris)) {
        for (int i = 0; i < triangle->GetSize(); ++i)
            triangle->SetPt(i, triangle->GetPt(i)->x + origin.x, triangle->GetPt(i)->y + origin.y);
    }
    return tris.release();
}

CMyObList* CBlockArray::TriangulateFigure(CLine* polygon, CMyObList* innerLines)
{
    // The dividing lines of this figure: those of other outlines would close triangles of theirs here.
    auto* cand = new CMyObList;
    if (innerLines != nullptr) {
        for (CLine* line : LinesOfList(*innerLines)) {
            if (line->GetSize() < 2 || !WithinFigureRange(line))
                continue;
            CDPoint middle = (FirstEnd(line) + LastEnd(line)) / 2.0;
            if (polygon->PolyRgn(&middle))
                cand->AddTail(NewSegment(FirstEnd(line), LastEnd(line)));
        }
    }
    for (int k = 1; k <= kDiagonalPasses; ++k)
        AddDiagonals(polygon, cand, k * kSixteenthPi);

    CMyObList sides;
    for (int i = 0; i + 1 < polygon->GetSize(); ++i)
        sides.AddTail(NewSegment(*polygon->GetPt(i), *polygon->GetPt(i + 1)));
    CMyObList all;
    all.AddTailList(&sides, 0);
    all.AddTailList(cand, 0);

    auto* kept = new CMyObList;
    const int scale = polygon->GetScale();
    FigureJoints joints;
    for (CLine* line : LinesOfList(all))
        joints.Add(line);
    // Each line with every pair of lines that closes a triangle with it (a line between two triangles
    // closes one on either side), first those of the outline's sides, then the dividing lines'.
    auto tryLine = [&](CLine* s) {
        if (s->GetSize() < 2)
            return;
        for (const CDPoint& apex : joints.Apexes(s)) {
            auto* triangle = new CLine;
            triangle->AddPt(FirstEnd(s).x, FirstEnd(s).y);
            triangle->AddPt(apex.x, apex.y);
            triangle->AddPt(LastEnd(s).x, LastEnd(s).y);
            triangle->AddPt(FirstEnd(s).x, FirstEnd(s).y);
            triangle->SetProperty(2, scale);
            if (IsFigureTriangle(triangle, polygon, joints.Points()) && IsNewTriangle(triangle, kept))
                kept->AddTail(triangle);
            else
                delete triangle;
        }
    };
    for (CLine* s : LinesOfList(all))
        tryLine(s);
    all.RemoveAll();
    sides.DeleteAll();
    cand->DeleteAll();
    delete cand;

    ChainTriangles(kept);
    kept->SetGroupID(m_GroupID);
    return kept;
}

void CBlockArray::AddDiagonals(CLine* polygon, CMyObList* cand, double w)
{
    const int n = polygon->GetSize() - 1;
    // The corners in their order, then the points inside the figure where its dividing lines meet or
    // end: those are corners of the pieces the lines divide it into, which diagonals may need to reach.
    CPointNumbers numbers;
    std::vector<CDPoint> points;
    auto addPoint = [&](const CDPoint& p) {
        const int before = numbers.Count();
        if (numbers.NumberOf(p) == before)
            points.push_back(p);
    };
    for (int i = 0; i < n; ++i) {
        numbers.NumberOf(*polygon->GetPt(i));
        points.push_back(*polygon->GetPt(i));
    }
    for (CLine* line : LinesOfList(*cand)) {
        if (line->GetSize() >= 2) {
            addPoint(FirstEnd(line));
            addPoint(LastEnd(line));
        }
    }
    const int count = static_cast<int>(points.size());
    for (int i = 0; i < count; ++i) {
        for (int j = i + 1; j < count; ++j) {
            // Neighbouring corners are joined by a side.
            if (j < n && j < i + 2)
                continue;
            const CDPoint a = points[i];
            const CDPoint b = points[j];
            // A corner the outline passes twice (a ring's bridge, a pinch) has no diagonal to itself.
            if (a == b)
                continue;
            const double direction = std::fabs(std::atan2(b.y - a.y, b.x - a.x));
            if (w < kHalfPi && (direction < kHalfPi - w || direction > kHalfPi + w))
                continue;
            if (IsDiagonalInside(a, b, polygon, cand))
                cand->AddTail(NewSegment(a, b));
        }
    }
}

int CBlockArray::IsDiagonalInside(const CDPoint& a, const CDPoint& b, CLine* polygon, CMyObList* cand)
{
    // The middle inside the outline and not within the pick tolerance of it, in one pass over its sides.
    const CDPoint middle = (a + b) / 2.0;
    if (!IsClearlyInside(*polygon, middle))
        return 0;
    for (int i = 0; i + 1 < polygon->GetSize(); ++i) {
        if (SameSegment(a, b, *polygon->GetPt(i), *polygon->GetPt(i + 1)))
            return 0;
    }
    // A diagonal through a corner, or through the end of a dividing line, would pass over the point
    // where other lines meet and close triangles round it.
    auto passesThrough = [&](const CDPoint& p) { return LiesOnSegment(p, a, b); };
    for (int i = 0; i + 1 < polygon->GetSize(); ++i) {
        if (passesThrough(*polygon->GetPt(i)))
            return 0;
    }
    // Lines whose boxes stay apart from the diagonal's cannot cross it: the many lines of a large
    // figure are passed over without the crossing test.
    const IndexedBox reach = SegmentSearchBox(a, b);
    CVect diagonal(a, b);
    for (CLine* line : LinesOfList(*cand)) {
        if (line->GetSize() < 2)
            continue;
        const CDPoint& first = FirstEnd(line);
        const CDPoint& last = LastEnd(line);
        if (line->GetSize() == 2 && !reach.Meets(SegmentSearchBox(first, last)))
            continue;
        if (SameSegment(a, b, first, last) || passesThrough(first) || passesThrough(last) ||
            line->IsStrokeCross(&diagonal, 0.0))
            return 0;
    }
    if (polygon->IsStrokeCross(&diagonal, 0.0))
        return 0;
    return 1;
}

int CBlockArray::IsNewTriangle(CLine* t, CMyObList* kept)
{
    for (CLine* k : LinesOfList(*kept)) {
        int shared = 0;
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 3; ++j) {
                if (*k->GetPt(i) == *t->GetPt(j)) {
                    ++shared;
                    break;
                }
            }
        }
        if (shared == 3)
            return 0;
    }
    return 1;
}
