// Triangles from picked figures: the closed outlines among the selected lines are cut into triangles
// (with the picked dividing lines and, where they are missing, diagonals of their own), chained into
// strips that share sides, measured at the figure's scale and filled into consecutive blocks; the
// figures get their triangle lines, numbered balloons and side lengths, and the area table is built.
#include "slopeworks/area/BlockArray.h"

#include "core/document/ObjManage.h"
#include "core/entities/Line.h"
#include "core/entities/StrokeTypes.h"
#include "core/entities/Text.h"
#include "core/geometry/Angles.h"
#include "core/geometry/Constants.h"
#include "core/geometry/Distances.h"
#include "core/geometry/BoxIndex.h"
#include "core/geometry/Intersections.h"
#include "core/geometry/PairKey.h"
#include "core/geometry/PointNumbers.h"
#include "core/geometry/PointOrder.h"
#include "core/entities/LineGeometry.h"
#include "core/geometry/Rounding.h"
#include "core/operations/Polygon.h"
#include "core/operations/RepeatedPolylines.h"
#include "platform/window/MessageBox.h"
#include "slopeworks/area/AreaRounding.h"
#include "slopeworks/area/AreaTexts.h"
#include "slopeworks/area/Com100.h"
#include "slopeworks/area/FigureCutting.h"
#include "slopeworks/area/FigureSimplify.h"
#include "slopeworks/area/FigureTotal.h"
#include "slopeworks/area/Triangle.h"
#include "slopeworks/shared/MarumeString.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <set>
#include <tuple>
#include <unordered_map>
#include <vector>

namespace {

constexpr double kSixteenthPi = 0.196349540875;
constexpr int kDiagonalPasses = 8;
// How near lines of the picked figures meet, in paper millimetres; and in a figure's own search, how near
// a point lies to a line to lie on it: a diagonal passing that near a corner or the end of a dividing line
// passes through it, and a triangle whose corner lies that near its opposite side is no piece. One
// tolerance for both, measured alike (LiesOnSegment), so that the search never takes a diagonal whose
// sliver it then refuses.
constexpr double kPickTolerance = 0.0001;
std::vector<CLine*> LinesOfList(const CMyObList& list)
{
    std::vector<CLine*> lines;
    POSITION position = list.GetHeadPosition();
    while (position) {
        if (auto* line = dynamic_cast<CLine*>(list.GetNext(position)))
            lines.push_back(line);
    }
    return lines;
}

// The polylines among picked entities: a curve is a line of its own kind, no polyline.
std::vector<CLine*> PolylinesOfList(const CMyObList& list)
{
    std::vector<CLine*> lines = LinesOfList(list);
    lines.erase(std::remove_if(lines.begin(), lines.end(),
                               [](CLine* line) { return line->GetStrokeType() != kStrokeLine; }),
                lines.end());
    return lines;
}

void RefillList(CMyObList& list, const std::vector<CLine*>& lines)
{
    list.RemoveAll();
    for (CLine* line : lines)
        list.AddTail(line);
}

CLine* NewSegment(const CDPoint& a, const CDPoint& b)
{
    auto* line = new CLine;
    line->AddPt(a.x, a.y);
    line->AddPt(b.x, b.y);
    return line;
}

// Whether p lies within the pick tolerance of the segment ab, away from its ends.
bool LiesOnSegment(const CDPoint& p, const CDPoint& a, const CDPoint& b)
{
    return !(p == a) && !(p == b) && IsOnSegment(p, a, b, kPickTolerance);
}

const CDPoint& FirstEnd(CLine* line)
{
    return *line->GetPt(0);
}
const CDPoint& LastEnd(CLine* line)
{
    return *line->GetPt(line->GetSize() - 1);
}

// The side k (0 A, 1 B, 2 C) of a triangle line c0, c1, c2, c0.
void SideOf(CLine* triangle, int k, CDPoint& a, CDPoint& b)
{
    a = *triangle->GetPt(k);
    b = *triangle->GetPt((k + 1) % 3);
}

// The point with the smallest (largest) x, x within the pick tolerance counting as equal and then the
// smaller y.
bool IsMoreLeft(const CDPoint& p, const CDPoint& than)
{
    if (std::fabs(p.x - than.x) < kPickTolerance)
        return p.y < than.y;
    return p.x < than.x;
}
bool IsMoreRight(const CDPoint& p, const CDPoint& than)
{
    if (std::fabs(p.x - than.x) < kPickTolerance)
        return p.y < than.y;
    return p.x > than.x;
}

// Every point of the line is a number within kMaxFigureCoordinate of the origin.
bool WithinFigureRange(CLine* line)
{
    for (int i = 0; i < line->GetSize(); ++i) {
        const CDPoint* p = line->GetPt(i);
        if (!(std::fabs(p->x) <= kMaxFigureCoordinate && std::fabs(p->y) <= kMaxFigureCoordinate))
            return false;
    }
    return true;
}

double TextAngle(const CDPoint& a, const CDPoint& b)
{
    double angle = MyAtan(&a, &b);
    if (std::fabs(angle) > kHalfPi)
        angle = NormalizeAngle(angle + kPi);
    return angle;
}


// Deletes the entities of a list at the end of a scope; the list object stays.
struct OwnedEntities {
    CMyObList list;
    ~OwnedEntities() { list.DeleteAll(); }
};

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

// The figure as drawn: its outline with a corner wherever a dividing line meets or crosses one of its
// sides, and its dividing lines cut wherever they meet or cross each other or the outline, the pieces
// inside the outline kept. A dividing line whose end lies within the tolerance of a corner or side joins
// it there (JoinedToOutline). A piece that leads nowhere (an end that is no corner and no end of another
// piece) divides nothing and goes, again and again. Lines crossing each other would otherwise close
// triangles over each other, and a line ending on a side, no corner there, would close none.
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

// The sides of a triangle line (A, B, C) in metres at its scale, rounded to the decimals the area table
// shows them with: the command's setting, which the site's own copy only takes at LoadSettings.
void RoundedSides(CLine* triangle, double sides[3])
{
    const int decimals = CCom100::defKeta1[kAreaKindSide];
    for (int k = 0; k < 3; ++k) {
        CDPoint a, c;
        SideOf(triangle, k, a, c);
        sides[k] = Marume45(Hypot(a, c) * triangle->GetScale() / 1000.0, -decimals, 1, 0);
    }
}

// The rounding the area table of this run puts in force, the command's settings that LoadSettings gives
// the site, while the rows of the figures are measured; what was in force comes back after, so that a
// refused run leaves it as it was.
class TableRoundingScope {
public:
    TableRoundingScope() : m_saved(AreaRoundingInForce())
    {
        AreaRounding& inForce = AreaRoundingInForce();
        for (int k = 0; k < kAreaKindCount; ++k) {
            inForce.keta1[k] = CCom100::defKeta1[k];
            inForce.keta2[k] = CCom100::defKeta2[k];
            inForce.marume[k] = CCom100::defMarume[k];
            inForce.fiveTan[k] = CCom100::def5Tan[k];
        }
        inForce.finerS = TableLeavesOutS(CCom100::defCellTytle) ? 1 : 0;
    }
    ~TableRoundingScope() { AreaRoundingInForce() = m_saved; }
    TableRoundingScope(const TableRoundingScope&) = delete;
    TableRoundingScope& operator=(const TableRoundingScope&) = delete;

private:
    AreaRounding m_saved;
};

// The area the table lists for the row of a triangle line, from the sides the block keeps, rounded as
// the table shows it (with the rounding in force): NaN when its rounded sides no longer close (計算不能).
double ListedArea(CLine* triangle)
{
    double sides[3];
    RoundedSides(triangle, sides);
    const CTriangle row(sides[0], sides[1], sides[2]);
    return ListedRowArea(row, 0, kShapeTriangle);
}

// Whether the row of a triangle line lies within the rounding of its own triangle: the area the table
// lists for it against the area between its corners at its scale. A row of 計算不能 does not.
bool RowWithinRounding(CLine* triangle)
{
    const double listed = ListedArea(triangle);
    const double metres = triangle->GetScale() / 1000.0;
    const double own = std::fabs(triangle->GetArea()) * metres * metres;
    return std::fabs(listed - own) <= std::max(kRowAreaShare * own, kRowAreaSlack);
}

bool AllRowsWithinRounding(CMyObList* tris)
{
    const std::vector<CLine*> triangles = LinesOfList(*tris);
    return std::all_of(triangles.begin(), triangles.end(), RowWithinRounding);
}

// The figure as a refusal names it: its first corner and its number of corners.
CString FigureNaming(CLine* polygon)
{
    CString naming;
    naming.Format(kFigureNaming, FirstEnd(polygon).x, FirstEnd(polygon).y, polygon->GetSize() - 1);
    return naming;
}

// The first few of the names, and how many more there are.
CString FirstNames(const std::vector<CString>& names)
{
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
        auto* stroke = dynamic_cast<CStroke*>(picked.GetNext(position));
        if (stroke == nullptr)
            continue;
        const UINT kind = stroke->GetStrokeType();
        if (kind != kStrokeArc && kind != kStrokeEllipse && kind != kStrokeSpline)
            continue;
        const CDPoint middle = stroke->GetMidPoint();
        CString one;
        one.Format(kCurveNaming, kind == kStrokeSpline ? kCurveKindSpline : kCurveKindArc, middle.x, middle.y);
        names.push_back(one);
    }
    if (names.empty())
        return CString();
    return CString(kCurvesNaming) + FirstNames(names);
}

// The note naming the picked lines along which no side of a figure and no dividing piece runs, given
// those sides and pieces; empty when every line is used. A side or piece runs along a line where its ends
// and its middle lie within twice the tolerance of it: the faces ran the line through points near it, and
// an end of a piece may have joined a side since. So a copy of an outline drawn a little beside it is
// used, and a line that ends on a side is not used by that side.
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
        std::sort(near.begin(), near.end());
        near.erase(std::unique(near.begin(), near.end()), near.end());
        return near;
    };
    std::vector<char> used(lines.size(), 0);
    for (const auto& [a, b] : drawn) {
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

// What the refusal of picked lines that close no face names: the open polyline whose ends come nearest
// each other (an outline left open), with the gap between them; else the first closed polyline, which
// closes no face of its own (narrower than the tolerance); else nothing.
CString NoOutlineNaming(CMyObList* picked)
{
    CString naming;
    if (picked == nullptr)
        return naming;
    CLine* nearest = nullptr;
    CLine* closed = nullptr;
    double gap = 0.0;
    for (CLine* line : PolylinesOfList(*picked)) {
        if (line->GetSize() < 3)
            continue;
        if (FirstEnd(line) == LastEnd(line)) {
            closed = closed != nullptr ? closed : line;
            continue;
        }
        const double ends = Hypot(FirstEnd(line), LastEnd(line));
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
    if (curves.IsEmpty() && nearest != nullptr)
        return naming + kNoCurvesPickedNaming;
    return naming + curves;
}

// The bound of the refinement by shape: the radius of a triangle's circle at most this many times its
// shortest side, so that no angle is under about 20.7°.
constexpr double kShapeBound = 1.4142135623730951;

// The total the table lists for the triangle lines: NaN when a row reads 計算不能.
double ListedTotal(CMyObList* tris)
{
    double total = 0.0;
    for (CLine* triangle : LinesOfList(*tris))
        total += ListedArea(triangle);
    return total;
}

// The three corners of the row that the table lists farthest from its own triangle.
CString WorstRowNaming(CMyObList* tris)
{
    CLine* worst = nullptr;
    double farthest = -1.0;
    for (CLine* triangle : LinesOfList(*tris)) {
        const double metres = triangle->GetScale() / 1000.0;
        const double off = std::fabs(ListedArea(triangle) - std::fabs(triangle->GetArea()) * metres * metres);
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

// The ends of the outline's shortest side.
CString ShortestSideNaming(CLine* outline)
{
    int shortest = -1;
    for (int i = 0; i + 1 < outline->GetSize(); ++i) {
        if (shortest < 0 || Hypot(*outline->GetPt(i), *outline->GetPt(i + 1)) <
                                Hypot(*outline->GetPt(shortest), *outline->GetPt(shortest + 1)))
            shortest = i;
    }
    CString naming;
    if (shortest >= 0) {
        const CDPoint &a = *outline->GetPt(shortest), &b = *outline->GetPt(shortest + 1);
        naming.Format(kShortestSideNaming, a.x, a.y, b.x, b.y);
    }
    return naming;
}

// The area of a closed line in square metres at its scale.
double AreaInSquareMetres(CLine* line)
{
    const double metres = line->GetScale() / 1000.0;
    return std::fabs(line->GetArea()) * metres * metres;
}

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
    auto meets = [scale](const FigureTriangle& corners3) {
        const std::unique_ptr<CLine> triangle(NewTriangleLine(corners3, scale));
        return RowWithinRounding(triangle.get());
    };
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

} // namespace

void CBlockArray::SetFromFigures(CObjManage* document, CMyObList* drawOut, CMyObList* tableOut)
{
    m_pManage = document;
    m_GroupID = (document != nullptr ? document->GetMaxGroupID() : 0) + 1;
    CMyObList polygons;
    CollectFigures(&polygons);
    // A refusal changes nothing and names what it refuses where it can; it carries the exclamation mark.
    auto refuse = [&](const CString& message) {
        polygons.DeleteAll();
        AfxMessageBox(message, MB_OK | MB_ICONEXCLAMATION);
    };
    if (polygons.IsEmpty()) {
        refuse(CString(kNoOutlineMessage) + NoOutlineNaming(m_pPicked));
        return;
    }
    const std::vector<CLine*> outlines = LinesOfList(polygons);
    for (CLine* polygon : outlines) {
        if (polygon->GetSize() - 1 > kMaxFigureCorners) {
            refuse(CString(kTooManyCornersMessage) + FigureNaming(polygon));
            return;
        }
    }
    // Every figure is divided and cut into triangles before the site changes: a figure that cannot be
    // refuses the run, as a table without it would be short of its area. Its rows are measured as this
    // run's table will measure them.
    std::vector<std::unique_ptr<CMyObList>> figureTriangles;
    // The sides and dividing pieces of the figures, to tell the picked lines they leave out.
    std::vector<std::pair<CDPoint, CDPoint>> drawn;
    auto dropMade = [&]() {
        for (auto& made : figureTriangles) {
            if (made != nullptr)
                made->DeleteAll();
        }
    };
    {
        // The table puts its rounding in force itself, and it stays as the build leaves it.
        const TableRoundingScope tableRounding;
        struct Figure {
            std::unique_ptr<CLine> outline;
            OwnedEntities pieces;
            double area = 0.0;     // m²
            double listed = 0.0;   // the total of its rows
            CString tooThin;
        };
        std::vector<std::unique_ptr<Figure>> figures;
        const double scale = outlines.front()->GetScale();
        const double hairlines = HairlineArea(m_Hairlines, scale);
        double figuresArea = 0.0;
        for (CLine* polygon : outlines) {
            auto figure = std::make_unique<Figure>();
            figure->outline = DivideFigure(polygon, &m_Dividers, figure->pieces.list);
            for (int i = 0; i + 1 < figure->outline->GetSize(); ++i)
                drawn.emplace_back(*figure->outline->GetPt(i), *figure->outline->GetPt(i + 1));
            for (CLine* piece : LinesOfList(figure->pieces.list))
                drawn.emplace_back(FirstEnd(piece), LastEnd(piece));
            figure->area = AreaInSquareMetres(polygon);
            figuresArea += figure->area;
            figures.push_back(std::move(figure));
        }
        // The bound of the total: hairline faces left out count against it.
        const double bound = TotalAreaBound(figuresArea + hairlines);
        if (hairlines > 0.0 && hairlines >= bound) {
            refuse(HairlineRefusal(m_Hairlines, scale));
            return;
        }
        // 1. Each figure's own triangles, the rows of the run within the ceiling.
        int rowsLeft = kMaxFigureRows;
        auto cut = [&](Figure& figure, FigureCutRule rule, CString& tooThin) {
            rule.maxRows = rowsLeft;
            std::unique_ptr<CMyObList> tris(
                FigureTriangles(figure.outline.get(), &figure.pieces.list, tooThin, rule));
            if (tris != nullptr) {
                figure.listed = ListedTotal(tris.get());
                rowsLeft -= tris->GetCount();
            }
            return tris;
        };
        bool totalMisses = false;
        double listed = 0.0;
        for (size_t k = 0; k < figures.size(); ++k) {
            Figure& figure = *figures[k];
            figureTriangles.push_back(cut(figure, FigureCutRule{}, figure.tooThin));
            if (figureTriangles.back() == nullptr && figure.tooThin.IsEmpty()) {
                dropMade();
                CString message;
                message.Format(kUndividedFigureMessage, FirstEnd(outlines[k]).x, FirstEnd(outlines[k]).y,
                               outlines[k]->GetSize() - 1);
                refuse(message);
                return;
            }
            totalMisses = totalMisses || figureTriangles.back() == nullptr;
            listed += figure.listed;
        }
        totalMisses = totalMisses || !(std::fabs(listed - figuresArea - hairlines) <= bound);
        // 2. Where the total misses its bound, each figure whose rows miss its part of it (the bound left
        // by the hairlines, by its area) is refined by shape, then measured on its outline simplified
        // within half the rounding of the sides, plain and refined: the first that meets its part is taken,
        // else the one whose total comes nearest its area. Where the total still misses, the run is refused
        // naming the figure that misses its part by the most.
        Figure* farthest = nullptr;
        double farthestShare = 0.0;
        for (size_t k = 0; totalMisses && k < figures.size(); ++k) {
            Figure& figure = *figures[k];
            const double share = (bound - hairlines) * (figuresArea > 0.0 ? figure.area / figuresArea : 1.0);
            std::unique_ptr<CMyObList>& tris = figureTriangles[k];
            auto miss = [&](const Figure& f) { return std::fabs(f.listed - f.area); };
            if (tris != nullptr && miss(figure) <= share)
                continue;
            double nearest = tris != nullptr ? figure.listed : HUGE_VAL;
            const double simplifyWithin = HalfSideRounding(figure.outline->GetScale());
            for (const FigureCutRule rule : {FigureCutRule{0, true, 0.0}, FigureCutRule{0, false, simplifyWithin},
                                             FigureCutRule{0, true, simplifyWithin}}) {
                const double before = figure.listed;
                CString unused;
                if (tris != nullptr)
                    rowsLeft += tris->GetCount();
                std::unique_ptr<CMyObList> other = cut(figure, rule, unused);
                if (tris != nullptr)
                    rowsLeft -= tris->GetCount();
                if (other == nullptr) {
                    figure.listed = before;
                    continue;
                }
                if (std::fabs(figure.listed - figure.area) < std::fabs(nearest - figure.area)) {
                    // Taken in place of the cutting before it, whose rows go back to the run.
                    if (tris != nullptr) {
                        rowsLeft += tris->GetCount();
                        tris->DeleteAll();
                    }
                    tris = std::move(other);
                    nearest = figure.listed;
                } else {
                    rowsLeft += other->GetCount();
                    other->DeleteAll();
                    figure.listed = before;
                }
                if (miss(figure) <= share)
                    break;
            }
            if (tris == nullptr) {
                dropMade();
                refuse(figure.tooThin.IsEmpty() ? TotalMissRefusal(FigureNaming(outlines[k]), 0.0, figure.area, share)
                                                : figure.tooThin);
                return;
            }
            if (miss(figure) - share > farthestShare) {
                farthest = &figure;
                farthestShare = miss(figure) - share;
                farthest->tooThin = TotalMissRefusal(FigureNaming(outlines[k]) + ShortestSideNaming(outlines[k]) +
                                                         WorstRowNaming(tris.get()),
                                                     figure.listed, figure.area, share);
            }
        }
        double listedTotal = 0.0;
        for (const auto& figure : figures)
            listedTotal += figure->listed;
        if (totalMisses && farthest != nullptr && !(std::fabs(listedTotal - figuresArea - hairlines) <= bound)) {
            dropMade();
            refuse(farthest->tooThin);
            return;
        }
    }
    m_NextNo = 1;
    m_FirstBlock = -1;
    for (auto& tris : figureTriangles) {
        CMyObList* lines = MakeFigureLines(tris.get());
        CMyObList* texts = MakeFigureTexts(tris.get());
        for (CMyObList* made : {lines, texts}) {
            if (drawOut != nullptr) {
                drawOut->AddTailList(made, 1);
            } else {
                made->DeleteAll();
                delete made;
            }
        }
        const int first = AddFigureBlock(tris.get(), m_FirstBlock == -1 ? 1 : 0);
        if (m_FirstBlock == -1)
            m_FirstBlock = first;
        tris->DeleteAll();
    }
    polygons.DeleteAll();
    if (m_FirstBlock == -1)
        return;
    LoadSettings();
    m_CurBlock = m_FirstBlock;
    RenumberBlocks();
    if (tableOut != nullptr) {
        CMyObList* table = MakeHyouList();
        m_GroupID += 1;
        table->SetGroupID(m_GroupID);
        tableOut->AddTailList(table, 1);
    }
    // A picked line that divides no figure is named, so that the user knows the table leaves it out.
    const CString unused = UnusedLinesNote(m_InnerLines, drawn);
    if (!unused.IsEmpty())
        AfxMessageBox(unused, MB_OK | MB_ICONINFORMATION);
}

void CBlockArray::CollectFigures(CMyObList* out)
{
    ClearPicked();
    if (m_pManage == nullptr || !m_pManage->IsSnaped())
        return;
    CDPoint origin(0, 0);
    m_pPicked = m_pManage->MakeGroupFromSnap(&origin);
    if (m_pPicked == nullptr)
        return;
    // An outline drawn over itself (again, the other way round or from another corner) is one figure:
    // its copies would give its faces again and again, each cut into triangles of its own.
    RemoveRepeatedPolylines(m_pPicked, PolylineRepeat::SameOutline);
    OwnedEntities sides;
    SplitPicked(&sides.list);
    CMyObList made;
    MakePolygon(&sides.list, 0, &made);
    // The faces the sides of the covered area close are the figures, but for a face the covered area lies
    // round (a hairline left out of it): that one runs along its sides the other way.
    const std::vector<CLine*> sideLines = LinesOfList(sides.list);
    auto isFigure = [&](CLine* polygon) {
        for (int i = 0; i + 1 < polygon->GetSize(); ++i) {
            const CDPoint& a = *polygon->GetPt(i);
            const CDPoint& b = *polygon->GetPt(i + 1);
            for (CLine* side : sideLines) {
                if (SameSegment(a, b, FirstEnd(side), LastEnd(side)))
                    return FirstEnd(side) == a;
            }
        }
        return true;
    };
    // A corner where a line inside the figure meets a straight side is no corner of its outline (the
    // figure gets it back where it is divided) and counts against no ceiling of corners.
    CPointNumbers meeting;
    for (CLine* line : LinesOfList(m_Dividers)) {
        meeting.NumberOf(FirstEnd(line));
        meeting.NumberOf(LastEnd(line));
    }
    const int meetingCount = meeting.Count();
    auto asDrawn = [&](CLine* polygon) {
        const int corners = polygon->GetSize() - 1;
        std::vector<CDPoint> kept;
        for (int i = 0; i < corners; ++i) {
            const CDPoint& p = *polygon->GetPt(i);
            const CDPoint& before = *polygon->GetPt((i + corners - 1) % corners);
            const CDPoint& after = *polygon->GetPt((i + 1) % corners);
            if (meeting.NumberOf(p) >= meetingCount || !LiesOnSegment(p, before, after))
                kept.push_back(p);
        }
        if (kept.size() < 3 || (int)kept.size() == corners)
            return polygon;
        auto* outline = new CLine(polygon);
        for (const CDPoint& p : kept)
            outline->AddPt(p.x, p.y);
        outline->AddPt(kept.front().x, kept.front().y);
        delete polygon;
        return outline;
    };
    // The triangles are measured at the scale of the picked outline, not the view's that a new polygon
    // takes: the outline line that holds the polygon's first corner gives it.
    std::vector<CLine*> polygons;
    for (CLine* polygon : LinesOfList(made)) {
        if (WithinFigureRange(polygon) && isFigure(polygon)) {
            polygons.push_back(asDrawn(polygon));
        } else {
            delete polygon;
        }
    }
    const std::vector<CLine*> outlineLines = LinesOfList(m_OuterLines);
    for (CLine* polygon : polygons) {
        CLine* source = outlineLines.empty() ? nullptr : outlineLines.front();
        for (CLine* line : outlineLines) {
            bool holds = false;
            for (int i = 0; i < line->GetSize() && !holds; ++i)
                holds = *line->GetPt(i) == FirstEnd(polygon);
            if (holds) {
                source = line;
                break;
            }
        }
        if (source != nullptr)
            polygon->SetProperty(2, source->GetScale());
    }
    std::stable_sort(polygons.begin(), polygons.end(),
                     [](CLine* a, CLine* b) { return a->GetJuushin().y < b->GetJuushin().y; });
    for (CLine* polygon : polygons)
        out->AddTail(polygon);
}

void CBlockArray::SplitPicked(CMyObList* sides)
{
    m_OuterLines.RemoveAll();
    m_InnerLines.RemoveAll();
    m_Dividers.DeleteAll();
    m_Hairlines.clear();
    if (m_pPicked == nullptr)
        return;
    // The covered area is every face the picked lines close, polylines and lines alike, whether they
    // overlap or not. A stretch between corners of those faces that one face alone runs along is a side
    // of the covered area; one that faces run along twice (the faces on either side of it, or one face on
    // both sides of a line hanging into it) divides it. So does the bridge by which a face runs out to a
    // network inside it: the outlines inside a figure are joined to its own, so that it is cut whole.
    const std::vector<CLine*> picked = PolylinesOfList(*m_pPicked);
    struct PickedSegment {
        CLine* line;
        CDPoint a, b;
    };
    std::vector<PickedSegment> segments;
    std::vector<IndexedBox> boxes;
    for (CLine* line : picked) {
        for (int i = 0; i + 1 < line->GetSize(); ++i) {
            segments.push_back({line, *line->GetPt(i), *line->GetPt(i + 1)});
            boxes.push_back(SegmentSearchBox(segments.back().a, segments.back().b).Grown(kNearCornerTolerance));
        }
    }
    const CBoxIndex index(boxes);
    std::vector<int> near;
    auto lineUnder = [&](const CDPoint& p) -> CLine* {
        index.Containing(p.x, p.y, near);
        for (int k : near) {
            if (IsOnSegment(p, segments[k].a, segments[k].b, kNearCornerTolerance))
                return segments[k].line;
        }
        return nullptr;
    };

    CMyObList all;
    for (CLine* line : picked)
        all.AddTail(line);
    CMyObList faces;
    m_Hairlines.clear();
    MakePolygon(&all, 0, &faces, &m_Hairlines);
    std::sort(m_Hairlines.begin(), m_Hairlines.end(), [](const HairlineFace& p, const HairlineFace& q) {
        return IsLowerLeft(p.corner, q.corner);
    });
    all.RemoveAll();
    // The area the picked closed polylines hold beyond the faces, where the polygon builder took corners
    // within its tolerance for one and a face narrower than that went: counted as hairlines where it is
    // more than the hairline faces it dropped.
    std::vector<HairlineFace> leftOut = AreaLeftOut(picked, LinesOfList(faces));
    auto sum = [](const std::vector<HairlineFace>& hairlines) {
        double area = 0.0;
        for (const HairlineFace& hairline : hairlines)
            area += hairline.area;
        return area;
    };
    if (sum(leftOut) > sum(m_Hairlines))
        m_Hairlines = std::move(leftOut);
    struct Stretch {
        CDPoint from, to;
        int walks;
    };
    CPointNumbers numbers;
    std::unordered_map<std::uint64_t, Stretch> stretches;
    std::vector<std::uint64_t> order;
    for (CLine* face : LinesOfList(faces)) {
        for (int i = 0; i + 1 < face->GetSize(); ++i) {
            const CDPoint& from = *face->GetPt(i);
            const CDPoint& to = *face->GetPt(i + 1);
            const int a = numbers.NumberOf(from);
            const int b = numbers.NumberOf(to);
            if (a == b)
                continue;
            const std::uint64_t key = PairKey(a, b);
            const auto [found, added] = stretches.try_emplace(key, Stretch{from, to, 0});
            if (added)
                order.push_back(key);
            found->second.walks += 1;
        }
    }
    faces.DeleteAll();
    std::set<CLine*> outer;
    for (const std::uint64_t key : order) {
        const Stretch& stretch = stretches.at(key);
        if (stretch.walks == 1) {
            sides->AddTail(NewSegment(stretch.from, stretch.to));
            if (CLine* under = lineUnder((stretch.from + stretch.to) / 2.0))
                outer.insert(under);
        } else {
            m_Dividers.AddTail(NewSegment(stretch.from, stretch.to));
        }
    }
    for (CLine* line : picked) {
        if (line->GetSize() >= 2)
            (outer.count(line) != 0 ? m_OuterLines : m_InnerLines).AddTail(line);
    }
}

CMyObList* CBlockArray::FigureTriangles(CLine* outline, CMyObList* pieces, CString& tooThin, const FigureCutRule& rule)
{
    // The figure is cut from its lowest left corner (the smallest x, then y), whichever corner the outline
    // was drawn from, and its dividing pieces in the order of their ends, each from its lower left end:
    // the search and the cutting then give one figure the same triangles whatever the drawing order.
    // It is cut relative to that corner: far from the origin the tests of the search and the cutting
    // keep the digits of the figure's own size.
    const int corners = outline->GetSize() - 1;
    int start = 0;
    for (int i = 1; i < corners; ++i) {
        if (IsLowerLeft(*outline->GetPt(i), *outline->GetPt(start)))
            start = i;
    }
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
        local = std::make_unique<CLine>(outline);
        for (const CDPoint& p : simplified)
            local->AddPt(p.x, p.y);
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
    if (!rule.byShape && points.Count() <= kMaxDesignSearchPoints) {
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

void CBlockArray::ChainTriangles(CMyObList* list)
{
    std::vector<CLine*> remaining = LinesOfList(*list);
    std::stable_sort(remaining.begin(), remaining.end(),
                     [](CLine* a, CLine* b) { return a->GetJuushin().x < b->GetJuushin().x; });
    std::vector<CLine*> result;
    CLine* carried = nullptr;
    while (carried != nullptr || !remaining.empty()) {
        CLine* r = carried;
        if (r == nullptr) {
            r = remaining.front();
            remaining.erase(remaining.begin());
        }
        result.push_back(r);
        carried = nullptr;
        for (size_t qi = 0; qi < remaining.size() && carried == nullptr; ++qi) {
            CLine* q = remaining[qi];
            for (int rs = 0; rs < 3 && carried == nullptr; ++rs) {
                CDPoint r1, r2;
                SideOf(r, rs, r1, r2);
                for (int qs = 0; qs < 3; ++qs) {
                    CDPoint q1, q2;
                    SideOf(q, qs, q1, q2);
                    if (!SameSegment(r1, r2, q1, q2))
                        continue;
                    if (rs == 0) {
                        RotateCorners(r, 1);
                    } else if (rs == 1) {
                        RotateCorners(r, 1);
                        r->ReversePoints();
                    }
                    if (qs == 1)
                        RotateCorners(q, 1);
                    else if (qs == 2)
                        RotateCorners(q, 2);
                    remaining.erase(remaining.begin() + qi);
                    carried = q;
                    break;
                }
            }
        }
    }
    if (result.size() > 2) {
        RotateCorners(result.back(), 1);
        result.back()->ReversePoints();
    }
    RefillList(*list, result);
}

void CBlockArray::RotateCorners(CLine* line, int k)
{
    const int size = line->GetSize();
    if (size < 2)
        return;
    std::vector<CDPoint> corners;
    for (int i = 0; i + 1 < size; ++i)
        corners.push_back(*line->GetPt(i));
    const int m = static_cast<int>(corners.size());
    for (int i = 0; i < size; ++i) {
        const CDPoint& p = corners[(i + k) % m];
        line->SetPt(i, p.x, p.y);
    }
}

CMyObList* CBlockArray::MakeFigureLines(CMyObList* tris)
{
    auto* lines = new CMyObList;
    // Each side once, found by the numbers of its ends: a side two triangles share is drawn once.
    CPointNumbers ends;
    std::unordered_map<std::uint64_t, CLine*> made;
    for (CLine* triangle : LinesOfList(*tris)) {
        for (int k = 0; k < 3; ++k) {
            CDPoint a, b;
            SideOf(triangle, k, a, b);
            const auto [found, added] = made.try_emplace(PairKey(ends.NumberOf(a), ends.NumberOf(b)), nullptr);
            if (!added) {
                found->second->SetProperty(0, CCom100::defLType2);
                continue;
            }
            CLine* line = NewSegment(a, b);
            line->SetProperty(0, CCom100::defLType1);
            line->SetProperty(2, triangle->GetScale());
            found->second = line;
            lines->AddTail(line);
        }
    }
    lines->SetGroupID(m_GroupID);
    return lines;
}

CMyObList* CBlockArray::MakeFigureTexts(CMyObList* tris)
{
    auto* texts = new CMyObList;
    const AreaTextStyle style = {CCom100::defFont, CCom100::defCharSet, CCom100::defLType5, -1};
    const std::vector<CLine*> triangles = LinesOfList(*tris);
    for (CLine* triangle : triangles) {
        CString label;
        label.Format("%d", m_NextNo++);
        if (CStroke* mark =
                NewNumberMark(label, triangle->GetJuushin(), CCom100::defBangouSize, kNumSymbolCircle, style))
            texts->AddTail(mark);
    }
    for (size_t i = 0; i < triangles.size(); ++i) {
        CLine* triangle = triangles[i];
        const int sides = i + 1 == triangles.size() ? 3 : 2;
        for (int k = 0; k < sides; ++k) {
            CDPoint a, b;
            SideOf(triangle, k, a, b);
            const double metres = Hypot(a, b) * triangle->GetScale() / 1000.0;
            const CString length = MarumeString(metres, CCom100::defKeta1[0], CCom100::defKeta2[0],
                                                CCom100::defMarume[0], CCom100::def5Tan[0]);
            texts->AddTail(NewAreaText(length, (a + b) / 2.0, CCom100::defZuTextW, CCom100::defZuTextH,
                                       TextAngle(a, b), kAreaTextCentreBottom, style));
        }
    }
    texts->SetGroupID(m_GroupID);
    return texts;
}

int CBlockArray::AddFigureBlock(CMyObList* tris, int first)
{
    // The block at index b, or a new one appended to the site (b then becomes its index).
    auto blockAt = [this](int& b) {
        CTriangleBlock* block = GetBlock(b);
        if (block == nullptr) {
            b = static_cast<int>(GetSize());
            CString name;
            name.Format("%d", b + 1);
            block = new CTriangleBlock(name);
            Add(block);
        }
        return block;
    };
    if (!first)
        m_CurBlock += 1;
    int b = m_CurBlock;
    CTriangleBlock* block = blockAt(b);
    const int start = b;
    // The group the figure's blocks join: the run's first block; in the first figure, while that is
    // still being filled, its further strips join it too.
    const int group = m_FirstBlock;
    const int stripGroup = first ? start : m_FirstBlock;
    block->RemoveAllTriangles();
    block->m_HeadFlag = first ? 0 : 1;
    block->m_Group = group;
    if (!first && b > 0) {
        const CTriangleBlock* prev = GetBlock(b - 1);
        block->m_Head = prev->m_Head + static_cast<int>(prev->GetSize());
    } else if (first) {
        // The balloons of a run are numbered from 1: so is the table of a block it refills.
        block->m_Head = 1;
    }

    const std::vector<CLine*> lines = LinesOfList(*tris);
    const int count = static_cast<int>(lines.size());
    double prevC = -999.0;
    CLine* firstOfBlock = count > 0 ? lines.front() : nullptr;
    for (int li = 0; li < count; ++li) {
        CLine* line = lines[li];
        const bool last = li == count - 1;
        double sides[3];
        RoundedSides(line, sides);
        auto* t = new CTriangle(sides[0], sides[1], sides[2]);
        t->m_Direction = line->GetArea() < 0 ? kTriangleRight : kTriangleLeft;
        t->m_Step = kStepNone;
        if (!last && (t->m_A == prevC || prevC <= 0)) {
            block->AddTriangle(t);
        } else {
            const bool breaks = t->m_A != prevC && count >= 2;
            if (!breaks)
                block->AddTriangle(t);
            block->SetAngleFromOutline(firstOfBlock, line);
            block->m_Group = block == GetBlock(start) ? group : stripGroup;
            block->Layout();
            if (breaks) {
                b += 1;
                block = blockAt(b);
                block->m_HeadFlag = 1;
                block->RemoveAllTriangles();
                block->AddTriangle(t);
                firstOfBlock = line;
                if (last) {
                    block->SetAngleFromLine(firstOfBlock);
                    block->m_Group = stripGroup;
                    block->Layout();
                }
            }
        }
        prevC = t->m_C;
    }
    // The next figure starts after the last block this one filled.
    m_CurBlock = b;
    return start;
}

void CTriangleBlock::SetAngleFromLine(CLine* line)
{
    if (line == nullptr || line->GetSize() < 2)
        return;
    m_Angle = NormalizeAngle(MyAtan(line->GetPt(0), line->GetPt(1)) + kHalfPi);
    const CTriangle* first = GetTriangle(0);
    if (first != nullptr && first->m_Direction == kTriangleRight)
        m_Angle = NormalizeAngle(m_Angle + kPi);
}

void CTriangleBlock::SetAngleFromOutline(CLine* first, CLine* last)
{
    SetAngleFromLine(first);
    Layout();
    if (GetSize() == 0 || first == nullptr || last == nullptr || first->GetSize() < 2 || last->GetSize() < 1)
        return;
    const CDPoint origin(0, 0);
    CTriangleBlock* copy = MakeRotatedCopy(&origin, m_Angle);
    const CTriangle* head = copy->GetTriangle(0);
    const CTriangle* tail = copy->GetTriangle(static_cast<int>(copy->GetSize()) - 1);
    CDPoint a = head->m_Pt[0];
    CDPoint b = tail->m_Pt[0];
    for (int i = 1; i < 3; ++i) {
        if (IsMoreLeft(head->m_Pt[i], a))
            a = head->m_Pt[i];
        if (IsMoreRight(tail->m_Pt[i], b))
            b = tail->m_Pt[i];
    }
    CDPoint c = *first->GetPt(0);
    for (int i = 1; i + 1 < first->GetSize(); ++i) {
        if (IsMoreLeft(*first->GetPt(i), c))
            c = *first->GetPt(i);
    }
    CDPoint d = *last->GetPt(0);
    for (int i = 1; i < last->GetSize(); ++i) {
        if (IsMoreRight(*last->GetPt(i), d))
            d = *last->GetPt(i);
    }
    m_Angle += NormalizeAngle(MyAtan(&c, &d) - MyAtan(&a, &b));
    copy->RemoveAllTriangles();
    delete copy;
}
