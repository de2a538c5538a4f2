// The geometric operations of the polyline: crossings and their order along it, cutting, parallel
// offsets, beam outlines and cut-back corners, length, area and centroid, joining and splitting.
#include "core/entities/LineGeometry.h"

#include "core/entities/Line.h"
#include "core/entities/ListOwnership.h"
#include "core/entities/MyObList.h"
#include "core/entities/NearestPoints.h"
#include "core/entities/Vect.h"
#include "core/geometry/Angles.h"
#include "core/geometry/Area.h"
#include "core/geometry/BoxIndex.h"
#include "core/geometry/Constants.h"
#include "core/geometry/Distances.h"
#include "core/geometry/Intersections.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

// Pairs of segments below this many are all tried; above it only those whose boxes meet.
constexpr long long kCrossPairsWithoutIndex = 4096;

// Half the height of the vertical line that finds a point inside a polygon: it leaves any drawing.
constexpr double kInnerProbeReach = 100000.0;
// A corner within this many degrees of 90 or 270 is a right angle for corner cutting.
constexpr double kRightAngleToleranceDeg = 5.0;
// Slack of the corner-cutting length tests, and the distance within which a corner lies on the
// reference line.
constexpr double kKadoSlack = 0.01;
// A total area smaller than this (square millimetres) has no centre of gravity to divide out.
constexpr double kNoArea = 1e-10;

CLine* Duplicate(CLine& line)
{
    CDPoint zero(0.0, 0.0);
    return static_cast<CLine*>(line.Copy(&zero));
}

// Offset of d along the left normal of the direction from a to b (the direction turned by a right
// angle). Equal points have direction 0, so their normal is +y.
CDPoint NormalOffset(const CDPoint* a, const CDPoint* b, double d)
{
    const double normal = MyAtan(a, b) + kHalfPi;
    return CDPoint(d * std::cos(normal), d * std::sin(normal));
}

CDPoint Shifted(const CDPoint* p, const CDPoint& offset) { return CDPoint(p->x + offset.x, p->y + offset.y); }

// The signed area of the triangle (p, a, b): positive when p lies left of the direction from a to b.
double TriangleArea(const CDPoint* p, const CDPoint* a, const CDPoint* b)
{
    const CDPoint corners[3] = {*p, *a, *b};
    return CoordArea(corners, 3);
}

// Appends a copy of p to the piece and remembers it as the last point placed.
void PlaceCopy(CLine& piece, const CDPoint* p, const CDPoint*& last)
{
    piece.AddPt(p->Copy());
    last = p;
}

// Hands each segment of the line, as a new two-point polyline with the line's properties, to keep.
template <class Keep>
void ForEachSegment(CLine& line, Keep keep)
{
    for (int i = 0; i + 1 < line.GetSize(); ++i) {
        auto segment = std::make_unique<CLine>(&line);
        segment->AddPt(line.GetPt(i)->Copy());
        segment->AddPt(line.GetPt(i + 1)->Copy());
        keep(segment.get());
        segment.release();
    }
}

// The edges of a closed outline, each as its two ends.
template <class Visit>
void ForEachEdge(CLine& outline, Visit visit)
{
    const int corners = outline.GetSize();
    for (int k = 0; k + 1 < corners; ++k)
        visit(*outline.GetPt(k), *outline.GetPt(k + 1));
    if (corners > 2 && *outline.GetFirstPoint() != *outline.GetLastPoint())
        visit(*outline.GetLastPoint(), *outline.GetFirstPoint());
}

// The middle of the tallest stretch inside the outline along the vertical line halfway across the
// widest gap between the x of its corners: that line meets no corner, so its crossings alternate
// between going in and coming out. False when the outline has no such stretch, or a corner that is not
// a number or lies at infinity (the sorts below want numbers).
bool PointWellInside(CLine& outline, CDPoint& out)
{
    std::vector<double> xs;
    for (int i = 0; i < outline.GetSize(); ++i) {
        const CDPoint* corner = outline.GetPt(i);
        if (!std::isfinite(corner->x) || !std::isfinite(corner->y))
            return false;
        xs.push_back(corner->x);
    }
    std::sort(xs.begin(), xs.end());
    double x = 0.0, widest = 0.0;
    for (size_t i = 0; i + 1 < xs.size(); ++i) {
        if (xs[i + 1] - xs[i] > widest) {
            widest = xs[i + 1] - xs[i];
            x = (xs[i] + xs[i + 1]) / 2.0;
        }
    }
    if (!(widest > 2.0 * kEpsilon))
        return false;
    std::vector<double> heights;
    ForEachEdge(outline, [&](const CDPoint& a, const CDPoint& b) {
        if (std::min(a.x, b.x) < x && x < std::max(a.x, b.x))
            heights.push_back(a.y + (x - a.x) * (b.y - a.y) / (b.x - a.x));
    });
    std::sort(heights.begin(), heights.end());
    double tallest = 0.0;
    for (size_t i = 0; i + 1 < heights.size(); i += 2) {
        const CDPoint middle(x, (heights[i] + heights[i + 1]) / 2.0);
        if (heights[i + 1] - heights[i] > tallest && IsClearlyInside(outline, middle)) {
            tallest = heights[i + 1] - heights[i];
            out = middle;
        }
    }
    return tallest > 0.0;
}

} // namespace

// Inside by the edges a ray to the right crosses, each counted on its lower end only.
bool IsClearlyInside(CLine& outline, const CDPoint& p)
{
    bool inside = false;
    bool clear = true;
    ForEachEdge(outline, [&](const CDPoint& a, const CDPoint& b) {
        clear = clear && DistanceToSegment(p, a, b) > kEpsilon;
        if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y))
            inside = !inside;
    });
    return inside && clear;
}

// ---- Crossings and their order ------------------------------------------------------------------------

CDPArray* CLine::MakeCrossPointArray(CStroke* other)
{
    if (!other)
        return nullptr;
    CVect ownBox = GetMinMax();
    CVect otherBox = other->GetMinMax();
    if (ownBox.IsRectOuter(&otherBox) == 1)
        return nullptr;

    std::unique_ptr<CLine> edge(other->GetEdgeLine());
    if (!edge)
        return other->MakeCrossPointArray(this);   // the other entity computes the crossings itself

    auto crossings = std::make_unique<CDPArray>();
    auto crossSegments = [&](int i, int j) {
        CDPoint crossing;
        if (CrossLL(kEpsilon, GetPt(i), GetPt(i + 1), edge->GetPt(j), edge->GetPt(j + 1), crossing) == 3)
            crossings->AddPt(new CDPoint(crossing.x, crossing.y));
    };
    const int ownSegments = GetSize() - 1;
    const int edgeSegments = edge->GetSize() - 1;
    if ((long long)ownSegments * edgeSegments <= kCrossPairsWithoutIndex) {
        for (int i = 0; i < ownSegments; ++i) {
            for (int j = 0; j < edgeSegments; ++j)
                crossSegments(i, j);
        }
    } else {
        // Long polylines (the chords of curves): only the segments whose boxes meet can cross, and
        // they are taken in the same order.
        std::vector<IndexedBox> boxes;
        boxes.reserve(edgeSegments);
        for (int j = 0; j < edgeSegments; ++j)
            boxes.push_back(SegmentSearchBox(*edge->GetPt(j), *edge->GetPt(j + 1)));
        const CBoxIndex index(std::move(boxes));
        std::vector<int> candidates;
        for (int i = 0; i < ownSegments; ++i) {
            index.Meeting(SegmentSearchBox(*GetPt(i), *GetPt(i + 1)), candidates);
            for (int j : candidates)
                crossSegments(i, j);
        }
    }
    if (crossings->GetSize() > 1)
        SortPoints(crossings.get());
    return crossings.release();
}

std::vector<const CDPoint*> CLine::SortedCuts(CDPArray* cutPoints)
{
    SortPoints(cutPoints);
    std::vector<const CDPoint*> cuts;
    for (int i = 0; i < cutPoints->GetSize(); ++i) {
        if (const CDPoint* point = cutPoints->GetPt(i))
            cuts.push_back(point);
    }
    return cuts;
}

std::vector<std::pair<CDPoint*, int>> CLine::NearestSegments(CDPArray* points, int& nullSlots)
{
    std::vector<std::pair<CDPoint*, int>> nearest;
    nullSlots = 0;
    // The segment GetOnlineNear answers, found among the segments whose boxes lie within kEpsilon of the
    // point when there are many: a segment farther away cannot be nearer than one that near, and of
    // equally near ones the earliest wins, as in the whole pass, which is taken for a point farther.
    const int segments = GetSize() - 1;
    std::unique_ptr<CBoxIndex> index;
    if ((long long)segments * points->GetSize() > kCrossPairsWithoutIndex) {
        std::vector<IndexedBox> boxes;
        boxes.reserve(segments);
        for (int k = 0; k < segments; ++k)
            boxes.push_back(SegmentSearchBox(*GetPt(k), *GetPt(k + 1)));
        index = std::make_unique<CBoxIndex>(std::move(boxes));
    }
    std::vector<int> candidates;
    for (int i = 0; i < points->GetSize(); ++i) {
        CDPoint* point = points->GetPt(i);
        if (!point) {
            ++nullSlots;
            continue;
        }
        if (index) {
            index->Containing(point->x, point->y, candidates);
            double best = kFarDistance;
            int winner = -1;
            for (int k : candidates) {
                bool onSegment = false;
                const CDPoint candidate = SegmentCandidate(GetPt(k), GetPt(k + 1), point, onSegment);
                const double distance = Hypot(point, &candidate);
                if (distance < best) {
                    best = distance;
                    winner = k;
                }
            }
            if (winner >= 0 && best <= kEpsilon) {
                if (Hypot(point, GetPt(segments)) < best)
                    winner = segments - 1;
                nearest.emplace_back(point, winner);
                continue;
            }
        }
        int found = 0;
        int inSegment = 0;
        int segment = 0;
        double dist = 0.0;
        GetOnlineNear(point, found, dist, inSegment, nullptr, segment);
        nearest.emplace_back(point, segment);
    }
    return nearest;
}

void CLine::SortPoints(CDPArray* points)
{
    if (!points || GetSize() < 2)
        return;

    // 1. Every point learns the segment it lies nearest to; null slots are kept at the end.
    int nullSlots = 0;
    for (auto [point, segment] : NearestSegments(points, nullSlots))
        point->flag = segment;

    // 2, 3. Segment by segment, the points of the segment ordered from its first vertex: the contents
    // sorted by their distance from it and put back into the same points, in the order an exchange
    // sort of the contents gives (equally far points are one crossing found twice). A sort by the
    // distances keeps a line cut at thousands of crossings as quick as one cut at a few.
    // The points of each segment, in the order of the array, gathered in one pass.
    const int segments = GetSize() - 1;
    std::vector<std::vector<CDPoint*>> groups(segments);
    for (int i = 0; i < points->GetSize(); ++i) {
        CDPoint* point = points->GetPt(i);
        if (point && point->flag >= 0 && point->flag < segments)
            groups[point->flag].push_back(point);
    }
    std::vector<CDPoint*> ordered;
    std::vector<std::pair<double, CDPoint>> contents;
    for (int k = 0; k < segments; ++k) {
        const std::vector<CDPoint*>& group = groups[k];
        const CDPoint vertex = *GetPt(k);
        contents.clear();
        for (CDPoint* point : group)
            contents.emplace_back(Hypot(vertex, *point), *point);
        std::stable_sort(contents.begin(), contents.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        for (std::size_t i = 0; i < group.size(); ++i) {
            *group[i] = contents[i].second;
            ordered.push_back(group[i]);
        }
    }
    points->RemoveAll();
    for (CDPoint* point : ordered)
        points->AddPt(point);
    for (int i = 0; i < nullSlots; ++i)
        points->AddPt(nullptr);
}

// ---- Cutting ------------------------------------------------------------------------------------------

CMyObList* CLine::Cut(CDPArray* cutPoints)
{
    OwnedList pieces(new CMyObList());
    if (!cutPoints || cutPoints->GetSize() == 0 || GetSize() == 0) {
        pieces->AddTail(Duplicate(*this));
        return pieces.release();
    }

    const std::vector<const CDPoint*> cuts = SortedCuts(cutPoints);
    size_t next = 0;

    auto piece = std::make_unique<CLine>(this);
    const CDPoint* last = nullptr;
    PlaceCopy(*piece, GetPt(0), last);
    // Closes the current piece and starts the next one at p.
    auto startPieceAt = [&](const CDPoint* p) {
        pieces->AddTail(piece.release());
        piece = std::make_unique<CLine>(this);
        PlaceCopy(*piece, p, last);
    };

    const int size = GetSize();
    for (int j = 0; j < size; ++j) {
        const CDPoint* vertex = GetPt(j);
        if (*vertex != *last)
            PlaceCopy(*piece, vertex, last);
        if (0 < j && j < size - 1 && next < cuts.size() && *cuts[next] == *last) {
            startPieceAt(cuts[next]);
            ++next;
        }
        while (next < cuts.size() && cuts[next]->flag <= j) {
            const CDPoint* cut = cuts[next++];
            if (*cut == *last)
                continue;
            PlaceCopy(*piece, cut, last);
            startPieceAt(cut);
        }
    }
    pieces->AddTail(piece.release());
    return pieces.release();
}

void CLine::MakeCut(int index, CStroke*& first, CStroke*& second)
{
    const int size = GetSize();
    if (size < 2)
        return;
    // An index outside the inner vertices cuts nothing.
    if (size == 2 || index <= 0 || index >= size - 1) {
        first = Duplicate(*this);
        second = nullptr;
        return;
    }
    auto head = std::make_unique<CLine>();
    auto tail = std::make_unique<CLine>();
    for (int i = 0; i <= index; ++i)
        head->AddPt(GetPt(i)->Copy());
    for (int i = index; i < size; ++i)
        tail->AddPt(GetPt(i)->Copy());
    head->SetProperty(this);
    tail->SetProperty(this);
    first = head.release();
    second = tail.release();
}

CObject* CLine::SectionPicup(CDPoint* p)
{
    auto segment = std::make_unique<CVect>();
    int found = 0;
    int inSegment = 0;
    int index = 0;
    double dist = 0.0;
    GetOnlineNear(p, found, dist, inSegment, segment.get(), index);
    if (found && inSegment == 1)
        return segment.release();
    return nullptr;
}

// ---- Offsets and outlines -----------------------------------------------------------------------------

void CLine::MakePara(CStroke* source, CDPoint* p, CObject* reference, const double* distance)
{
    if (!source || !source->IsKindOf(RUNTIME_CLASS(CLine)))
        return;
    CLine* sourceLine = static_cast<CLine*>(source);
    CVect* segment = (reference && reference->IsKindOf(RUNTIME_CLASS(CVect))) ? static_cast<CVect*>(reference)
                                                                             : nullptr;
    double d = 0.0;
    if (segment && p) {
        CDPoint foot;
        CrossLP(&segment->start, &segment->end, p, foot);
        d = distance ? std::fabs(*distance) : Hypot(p, &foot);
        if (TriangleArea(p, &segment->start, &segment->end) < 0.0)
            d = -d;
    } else if (p) {
        d = LeftOrRight(sourceLine, p);
    } else if (distance) {
        d = *distance;
    } else {
        return;   // nothing says how far
    }
    ConnectPara(d, sourceLine, this);
}

CLine* CLine::CreateHari(double width)
{
    const int n = GetSize();
    if (n < 2)
        return nullptr;
    std::unique_ptr<CLine> left(Duplicate(*this));
    std::unique_ptr<CLine> right(Duplicate(*this));
    ConnectPara(width / 2.0, this, left.get());
    ConnectPara(-width / 2.0, this, right.get());

    auto outline = std::make_unique<CLine>();
    for (int i = 0; i < n; ++i)
        outline->AddPt(new CDPoint(left->GetPt(i)->x, left->GetPt(i)->y, 0));
    for (int i = n - 1; i >= 0; --i)
        outline->AddPt(new CDPoint(right->GetPt(i)->x, right->GetPt(i)->y, 0));
    // The four ends of the beam are its corners; the closing point repeats the first unmarked.
    for (int corner : {0, n - 1, n, 2 * n - 1})
        outline->GetPt(corner)->flag = -1;
    outline->AddPt(new CDPoint(left->GetPt(0)->x, left->GetPt(0)->y, 0));
    return outline.release();
}

CLine* CLine::CreateKado(double cut, CLine* reference, double a, double b)
{
    const int size = GetSize();
    if (size < 3)
        return Duplicate(*this);

    // The outline is closed: vertex 0 follows vertex size - 2 and vertex 1 follows the last vertex.
    auto predecessor = [size](int i) { return i == 0 ? size - 2 : i - 1; };
    auto successor = [size](int i) { return i == size - 1 ? 1 : i + 1; };
    auto edgeToPredecessor = [&](int i) { return Hypot(GetPt(i), GetPt(predecessor(i))); };
    auto edgeToSuccessor = [&](int i) { return Hypot(GetPt(i), GetPt(successor(i))); };

    // 1. Corners of about 90 or 270 degrees, convex or reflex.
    std::vector<int> marks((size_t)size, 0);
    for (int i = 0; i < size; ++i) {
        const double angle =
            std::fabs(GetSubAngle(GetPt(i), GetPt(predecessor(i)), GetPt(successor(i))) * 180.0 / kPi);
        if (std::fabs(90.0 - angle) < kRightAngleToleranceDeg || std::fabs(270.0 - angle) < kRightAngleToleranceDeg)
            marks[(size_t)i] = -1;
    }

    // 2. A corner on the reference line keeps its edges when one of them is shorter than a - b.
    if (reference) {
        for (int i = 0; i < size; ++i) {
            if (!marks[(size_t)i])
                continue;
            int found = 0;
            int inSegment = 0;
            int index = 0;
            double dist = 0.0;
            reference->GetOnlineNear(GetPt(i), found, dist, inSegment, nullptr, index);
            if (!found || dist >= kKadoSlack)
                continue;
            if (edgeToPredecessor(i) - (a - b) < -kKadoSlack || edgeToSuccessor(i) - (a - b) < -kKadoSlack)
                marks[(size_t)i] = 0;
        }
    }
    for (int i = 0; i < size; ++i)
        GetPt(i)->flag = marks[(size_t)i];

    // 3. An edge must hold the cut of each marked end and still leave a little over.
    for (int i = 0; i < size; ++i) {
        if (!marks[(size_t)i])
            continue;
        double spareBefore = edgeToPredecessor(i) - cut - kKadoSlack;
        if (GetPt(predecessor(i))->flag)
            spareBefore -= cut;
        double spareAfter = edgeToSuccessor(i) - cut - kKadoSlack;
        if (GetPt(successor(i))->flag)
            spareAfter -= cut;
        if (cut > spareBefore || cut > spareAfter)
            marks[(size_t)i] = 0;
    }
    for (int i = 0; i < size; ++i)
        GetPt(i)->flag = marks[(size_t)i];

    // 4. The outline with every marked corner replaced by its chamfer.
    auto result = std::make_unique<CLine>();
    for (int s = 0; s < size - 1; ++s) {
        const CDPoint* vertex = GetPt(s);
        if (vertex->flag == 0) {
            result->AddPt(vertex->Copy());
            continue;
        }
        CVect towardsPredecessor(*vertex, *GetPt(predecessor(s)));
        CVect towardsSuccessor(*vertex, *GetPt(successor(s)));
        CDPoint before;
        CDPoint after;
        OnLineP(&towardsPredecessor, cut, before);
        OnLineP(&towardsSuccessor, cut, after);
        result->AddPt(before.x, before.y);
        result->AddPt(after.x, after.y);
    }
    if (GetPt(0)->flag == -1)
        result->AddPt(result->GetPt(0)->Copy());
    else
        result->AddPt(GetPt(size - 1)->Copy());
    return result.release();
}

// ---- Length, area, centroid ---------------------------------------------------------------------------

double CLine::GetLength()
{
    double length = 0.0;
    for (int i = 0; i + 1 < GetSize(); ++i)
        length += Hypot(GetPt(i), GetPt(i + 1));
    return length;
}

double CLine::GetArea()
{
    std::vector<const CDPoint*> corners;
    for (int i = 0; i < GetSize(); ++i)
        corners.push_back(GetPt(i));
    return CoordArea(corners.data(), (int)corners.size());
}

CDPoint CLine::GetJuushin()
{
    const int size = GetSize();
    double totalArea = 0.0;
    double momentX = 0.0;
    double momentY = 0.0;
    for (int i = 0; i < size; ++i) {
        // The triangle of the edge and the paper origin, signed by the edge's direction.
        const CDPoint corners[3] = {*GetPt(i), *GetPt((i + 1) % size), CDPoint(0.0, 0.0)};
        CDPoint centre;
        TriangleJuushin(&centre, corners);
        const double area = CoordArea(corners, 3);
        totalArea += area;
        momentX += centre.x * area;
        momentY += centre.y * area;
    }
    if (std::fabs(totalArea) < kNoArea) {
        // A line or a point has no area to weigh: the middle of its extent stands for it.
        if (size == 0)
            return CDPoint(0.0, 0.0);
        const CVect box = GetMinMax();
        return CDPoint((box.start.x + box.end.x) / 2.0, (box.start.y + box.end.y) / 2.0);
    }
    return CDPoint(momentX / totalArea, momentY / totalArea);
}

CDPoint CLine::GetInnerPoint()
{
    if (GetSize() == 0)
        return CDPoint(0.0, 0.0);
    const CVect box = GetMinMax();
    const CDPoint centre((box.start.x + box.end.x) / 2.0, (box.start.y + box.end.y) / 2.0);
    // Just off the centre, so that a vertex exactly above or below the centre is not met.
    CLine probe(0, 0, 1, 0);
    probe.AddPt(centre.x + kEpsilon, centre.y - kInnerProbeReach);
    probe.AddPt(centre.x + kEpsilon, centre.y + kInnerProbeReach);

    OwnedPoints crossings(MakeCrossPointArray(&probe));
    if (!crossings || crossings->GetSize() < 2)
        return centre;
    const CDPoint* first = crossings->GetPt(0);
    const CDPoint* second = crossings->GetPt(1);
    const CDPoint inner((first->x + second->x) / 2.0, (first->y + second->y) / 2.0);
    // The first two crossings along the outline need not bound a stretch inside it (an outline that
    // turns back, or a corner the line passes within the tolerance): then a point well inside.
    if (IsClearlyInside(*this, inner))
        return inner;
    CDPoint clear;
    return PointWellInside(*this, clear) ? clear : inner;
}

// ---- Positions by running length ----------------------------------------------------------------------

int CLine::GetOnlineAtDistance(double length, CDPoint* out)
{
    double before = 0.0;
    for (int i = 0; i + 1 < GetSize(); ++i) {
        const CDPoint* start = GetPt(i);
        const CDPoint* end = GetPt(i + 1);
        const double segment = Hypot(start, end);
        if (before + segment > length) {
            if (out) {
                // A segment without length (a negative length before a repeated first point) has no
                // direction to go along: its start stands for the position.
                const double t = segment > 0.0 ? (length - before) / segment : 0.0;
                out->SetXY(start->x + (end->x - start->x) * t, start->y + (end->y - start->y) * t);
            }
            return i;
        }
        before += segment;
    }
    return -1;
}

double CLine::GetLengthAtPoint(CDPoint* p)
{
    if (!p || GetSize() < 2)
        return 0.0;
    int found = 0;
    int inSegment = 0;
    int index = 0;
    double dist = 0.0;
    const CDPoint nearest = GetOnlineNear(p, found, dist, inSegment, nullptr, index);
    double length = 0.0;
    for (int k = 0; k < index; ++k)
        length += Hypot(GetPt(k), GetPt(k + 1));
    return length + Hypot(GetPt(index), &nearest);
}

// ---- Joining, splitting, tidying ----------------------------------------------------------------------

int CLine::Connect(CLine* other)
{
    if (!other || GetSize() == 0 || other->GetSize() == 0)
        return 0;
    const CDPoint a0 = *GetFirstPoint();
    const CDPoint a1 = *GetLastPoint();
    const CDPoint b0 = *other->GetFirstPoint();
    const CDPoint b1 = *other->GetLastPoint();
    if (a0 == a1 || b0 == b1)
        return 0;
    if (a0 != b1 && a1 != b1 && a0 != b0 && a1 != b0)
        return 0;

    std::unique_ptr<CLine> joined(Duplicate(*other));
    if (a0 == b1) {
        joined->ReversePoints();
        ReversePoints();
    } else if (a1 == b1) {
        joined->ReversePoints();
    } else if (a0 == b0) {
        ReversePoints();
    }
    // The joined points remember the line type of the piece they came from.
    const int lineType = joined->GetProperty(kPropLineType);
    for (int i = 1; i < joined->GetSize(); ++i) {
        CDPoint* point = joined->GetPt(i)->Copy();
        point->flag = lineType;
        AddPt(point);
    }
    return 1;
}

void CLine::Separate(CMyObList* list)
{
    if (list)
        ForEachSegment(*this, [list](CLine* segment) { list->AddTail(segment); });
}

void CLine::Separate2(CPtrArray* array)
{
    if (array)
        ForEachSegment(*this, [array](CLine* segment) { array->Add(segment); });
}

void CLine::ReversePoints()
{
    const int size = GetSize();
    for (int i = 0; i < size / 2; ++i)
        std::swap(*GetPt(i), *GetPt(size - 1 - i));
}

int CLine::Correct()
{
    if (GetSize() <= 1)
        return 0;
    // Slots left empty by SetSize hold no point: they go first.
    for (int i = GetSize() - 1; i >= 0; --i) {
        if (!GetPt(i))
            m_points.RemoveAt(i);
    }
    for (int i = 1; i < GetSize();) {
        if (*GetPt(i) == *GetPt(i - 1)) {
            delete GetPt(i);
            m_points.RemoveAt(i);
        } else {
            ++i;
        }
    }
    if (GetSize() <= 1)
        return 0;
    CStroke::Correct();
    return 1;
}

// ---- Free functions -----------------------------------------------------------------------------------

double LeftOrRight(CLine* line, CDPoint* p)
{
    if (!line || !p || line->GetSize() < 2)
        return 0.0;
    const int n = line->GetSize();

    // 1. The nearest part of the polyline: a segment (at its foot) or a vertex.
    double best = kFarDistance;
    int bestIndex = 0;
    bool atVertex = false;
    for (int i = 0; i + 1 < n; ++i) {
        CDPoint foot;
        if (CrossLP(line->GetPt(i), line->GetPt(i + 1), p, foot) == 1) {
            const double distance = Hypot(p, &foot);
            if (distance < best) {
                best = distance;
                bestIndex = i;
                atVertex = false;
            }
        }
        const double distance = Hypot(p, line->GetPt(i));
        if (distance < best) {
            best = distance;
            bestIndex = i;
            atVertex = true;
        }
    }
    if (Hypot(p, line->GetPt(n - 1)) < best) {
        bestIndex = n - 1;
        atVertex = true;
    }

    // 2. A vertex answers with the segment on whose line p lies farther: beside a corner, that line
    // is the one an offset through p has to reach.
    int segment = bestIndex;
    if (atVertex) {
        if (bestIndex == 0) {
            segment = 0;
        } else if (bestIndex == n - 1) {
            segment = n - 2;
        } else {
            const double toPrevious = GetDistLP(line->GetPt(bestIndex - 1), line->GetPt(bestIndex), p);
            const double toNext = GetDistLP(line->GetPt(bestIndex), line->GetPt(bestIndex + 1), p);
            segment = toNext < toPrevious ? bestIndex - 1 : bestIndex;
        }
    }

    // 3. The distance from the segment's line, signed by the side.
    const CDPoint* a = line->GetPt(segment);
    const CDPoint* b = line->GetPt(segment + 1);
    const double distance = GetDistLP(a, b, p);
    return TriangleArea(p, a, b) > 0.0 ? distance : -distance;
}

int ConnectPara(double d, CLine* src, CLine* dst)
{
    if (!src || !dst || src->GetSize() < 2)
        return 0;
    const int n = src->GetSize();
    auto vertex = [src](int i) { return src->GetPt(i); };

    // 1. A single segment moves as a whole.
    if (n == 2) {
        const CDPoint offset = NormalOffset(vertex(0), vertex(1), d);
        CDPoint first = Shifted(vertex(0), offset);
        CDPoint second = Shifted(vertex(1), offset);
        dst->SetPoint(0, &first);
        dst->SetPoint(1, &second);
        return 1;
    }

    // 2. Inner vertices (and the first of a closed polyline) where the offset neighbouring segments meet.
    const bool closed = *vertex(0) == *vertex(n - 1);
    CDPoint firstComputed;
    for (int i = 0; i <= n - 2; ++i) {
        CDPoint corner;
        if (i == 0 && !closed) {
            corner = Shifted(vertex(0), NormalOffset(vertex(0), vertex(1), d));
        } else {
            const int previous = i == 0 ? n - 2 : i - 1;
            const CDPoint before = NormalOffset(vertex(previous), vertex(i), d);
            const CDPoint after = NormalOffset(vertex(i), vertex(i + 1), d);
            const CDPoint beforeStart = Shifted(vertex(previous), before);
            const CDPoint beforeEnd = Shifted(vertex(i), before);
            const CDPoint afterStart = Shifted(vertex(i), after);
            const CDPoint afterEnd = Shifted(vertex(i + 1), after);
            // Offset segments that are parallel without meeting (the polyline turns straight back):
            // the vertex ends the previous offset segment.
            if (CrossLL(0.0, &beforeStart, &beforeEnd, &afterStart, &afterEnd, corner) == -1)
                corner = beforeEnd;
            corner.flag = 0;
        }
        if (i == 0)
            firstComputed = corner;
        dst->SetPoint(i, &corner);
    }

    // 3. The last vertex closes the polyline again or ends its last offset segment.
    CDPoint last = closed ? firstComputed : Shifted(vertex(n - 1), NormalOffset(vertex(n - 2), vertex(n - 1), d));
    dst->SetPoint(n - 1, &last);
    return 1;
}
