// Polygon building: corners drawn near each other are drawn together, the entities are split at their
// crossings, the polyline pieces joined at both ends are broken into segments, each stretch of the
// network once, and every face of the network is walked once, keeping it on the left; a face with other
// networks inside it is joined to them by bridges.
#include "core/operations/Polygon.h"

#include "core/entities/Line.h"
#include "core/entities/LineGeometry.h"
#include "core/entities/ListOwnership.h"
#include "core/entities/MyObList.h"
#include "core/entities/Vect.h"
#include "core/geometry/Angles.h"
#include "core/geometry/BoxIndex.h"
#include "core/geometry/Constants.h"
#include "core/geometry/Distances.h"
#include "core/geometry/Intersections.h"
#include "core/geometry/PointGrid.h"
#include "core/geometry/PointNumbers.h"
#include "core/operations/RepeatedPolylines.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

namespace {

const CDPoint kNoMove(0.0, 0.0);

// Deletes the entities of a list at the end of a scope; the list object stays.
struct EntitiesOf {
    CMyObList& list;
    ~EntitiesOf() { list.DeleteAll(); }
};

// Where a polyline crosses itself: the crossings of sides that are not neighbours. An outline drawn
// as a figure eight bounds its two loops.
void AddSelfCrossings(CLine& line, CDPArray& crossings)
{
    const int sides = line.GetSize() - 1;
    std::vector<IndexedBox> boxes;
    for (int i = 0; i < sides; ++i)
        boxes.push_back(SegmentSearchBox(*line.GetPt(i), *line.GetPt(i + 1)));
    const CBoxIndex index(boxes);
    const bool closed = sides > 2 && *line.GetFirstPoint() == *line.GetLastPoint();
    std::vector<int> found;
    for (int i = 0; i < sides; ++i) {
        index.Meeting(boxes[i], found);
        for (int j : found) {
            const bool neighbours = j <= i + 1 || (closed && i == 0 && j == sides - 1);
            CDPoint crossing;
            if (!neighbours &&
                CrossLL(kEpsilon, line.GetPt(i), line.GetPt(i + 1), line.GetPt(j), line.GetPt(j + 1), crossing) == 3)
                crossings.AddPt(new CDPoint(crossing.x, crossing.y));
        }
    }
}

// 1. Split: every entity cut at its crossings with all the others and, a polyline, with itself (or
// copied whole), damaged pieces dropped.
void SplitAtCrossings(const std::vector<CStroke*>& entities, CMyObList& working)
{
    for (CStroke* entity : entities) {
        if (!entity)
            continue;
        CDPArray crossings;
        if (entity->GetStrokeType() == kStrokeLine)
            AddSelfCrossings(*static_cast<CLine*>(entity), crossings);
        for (CStroke* other : entities) {
            if (!other || other == entity)
                continue;
            CDPArray* found = entity->MakeCrossPointArray(other);
            if (found)
                crossings.AddPt(found, -1);
            delete found;
        }
        CMyObList* pieces = nullptr;
        try {
            pieces = entity->Cut(&crossings);
        } catch (...) {
            crossings.DeleteAll();
            throw;
        }
        crossings.DeleteAll();
        if (pieces)
            working.AddTailList(pieces, 1);
        else
            working.AddTail(entity->Copy(const_cast<CDPoint*>(&kNoMove)));
    }
    working.CorrectStroke(nullptr);
}

bool IsEndOf(const CDPoint& p, CLine* line)
{
    return p == *line->GetFirstPoint() || p == *line->GetLastPoint();
}

// 2. Filter: only polylines stay, and of them the closed ones and those whose both ends meet an end of
// some other polyline.
void KeepConnectedPolylines(CMyObList& working)
{
    std::vector<CLine*> lines;
    POSITION position = working.GetHeadPosition();
    while (position) {
        const POSITION current = position;
        auto* entity = static_cast<CStroke*>(working.GetNext(position));
        if (entity && entity->GetStrokeType() == kStrokeLine && static_cast<CLine*>(entity)->GetSize() > 0) {
            lines.push_back(static_cast<CLine*>(entity));
            continue;
        }
        working.RemoveAt(current);
        delete entity;
    }

    std::vector<bool> keep(lines.size(), false);
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i]->IsPolygon()) {
            keep[i] = true;
            continue;
        }
        bool firstMeets = false;
        bool lastMeets = false;
        for (size_t j = 0; j < lines.size(); ++j) {
            if (j == i)
                continue;
            firstMeets = firstMeets || IsEndOf(*lines[i]->GetFirstPoint(), lines[j]);
            lastMeets = lastMeets || IsEndOf(*lines[i]->GetLastPoint(), lines[j]);
        }
        keep[i] = firstMeets && lastMeets;
    }

    for (size_t i = 0; i < lines.size(); ++i) {
        if (keep[i])
            continue;
        working.RemoveAt(working.Find(lines[i]));
        delete lines[i];
    }
}

// 3. Pieces: the segments of the kept polylines, each stretch of the network once. Outlines that share a
// side, or run along each other with corners of their own, give segments over the same stretch; each
// copy would bound the faces on both its sides again, so every segment is cut at the ends of the others
// that lie on it, and of the pieces between the same two points the first stays.
std::vector<std::unique_ptr<CLine>> NetworkPieces(CMyObList& working)
{
    CPtrArray segmentArray;
    for (CStroke* entity : ListEntities(working))
        static_cast<CLine*>(entity)->Separate2(&segmentArray);
    std::vector<std::unique_ptr<CLine>> segments;
    for (int i = 0; i < segmentArray.GetSize(); ++i)
        segments.emplace_back(static_cast<CLine*>(segmentArray.GetAt(i)));

    CPointNumbers endNumbers;
    for (const auto& segment : segments) {
        endNumbers.NumberOf(*segment->GetFirstPoint());
        endNumbers.NumberOf(*segment->GetLastPoint());
    }
    const std::vector<CDPoint>& ends = endNumbers.Points();
    std::vector<IndexedBox> boxes;
    for (const auto& segment : segments)
        boxes.push_back(SegmentSearchBox(*segment->GetFirstPoint(), *segment->GetLastPoint()));
    const CBoxIndex segmentIndex(std::move(boxes));
    // The ends lying on each segment between its own ends, as (distance from its first point, end).
    std::vector<std::vector<std::pair<double, int>>> cuts(segments.size());
    std::vector<int> found;
    for (int k = 0; k < (int)ends.size(); ++k) {
        segmentIndex.Containing(ends[k].x, ends[k].y, found);
        for (int s : found) {
            const CDPoint* first = segments[s]->GetFirstPoint();
            const CDPoint* last = segments[s]->GetLastPoint();
            CDPoint foot;
            if (ends[k] != *first && ends[k] != *last && CrossLP(first, last, &ends[k], foot) == 1 &&
                Hypot(foot, ends[k]) < kEpsilon)
                cuts[s].emplace_back(Hypot(*first, ends[k]), k);
        }
    }

    std::vector<std::unique_ptr<CLine>> pieces;
    CPointGrid<int> byFirstPoint(kEpsilon);
    // Keeps the piece from a to b unless one between the same two points is kept already.
    auto keep = [&](CLine* segment, const CDPoint& a, const CDPoint& b) {
        auto runs = [&](const CDPoint& from, const CDPoint& to) {
            return byFirstPoint.Near(from, [&](int i) {
                return *pieces[i]->GetFirstPoint() == from && *pieces[i]->GetLastPoint() == to;
            });
        };
        if (a == b || runs(a, b) || runs(b, a))
            return;
        auto piece = std::make_unique<CLine>(segment);
        piece->AddPt(a.Copy());
        piece->AddPt(b.Copy());
        byFirstPoint.Add(a, (int)pieces.size());
        pieces.push_back(std::move(piece));
    };
    for (size_t s = 0; s < segments.size(); ++s) {
        std::sort(cuts[s].begin(), cuts[s].end());
        CDPoint from = *segments[s]->GetFirstPoint();
        for (const auto& [distance, end] : cuts[s]) {
            keep(segments[s].get(), from, ends[end]);
            from = ends[end];
        }
        keep(segments[s].get(), from, *segments[s]->GetLastPoint());
    }
    return pieces;
}

// 0. Corners drawn near each other. Copies of the polylines in which corners closer than
// kNearCornerTolerance to a corner met before are drawn onto it, and a corner that close to a side of
// another polyline becomes a corner of that side too. Outlines traced again with the snap slipping, or
// read back from a file written with fewer digits, then run along each other exactly and bound their
// faces once; their near copies crossing each other over and over would make slivers of faces.
class NearCorners {
public:
    NearCorners() : m_grid(kNearCornerTolerance) {}

    // The input with its polylines replaced by their drawn-together copies, which this object owns, and
    // of copies that repeat one another the last alone.
    std::vector<CStroke*> Apply(const std::vector<CStroke*>& entities)
    {
        std::vector<CStroke*> out;
        for (CStroke* entity : entities) {
            if (!entity || entity->GetStrokeType() != kStrokeLine) {
                out.push_back(entity);
                continue;
            }
            auto* line = static_cast<CLine*>(entity);
            const bool closed = line->GetSize() > 2 && *line->GetFirstPoint() == *line->GetLastPoint();
            std::vector<int> corners;
            for (int i = 0; i < line->GetSize(); ++i) {
                const int corner = CornerOf(*line->GetPt(i));
                if (corners.empty() || corners.back() != corner)
                    corners.push_back(corner);
            }
            if (closed && corners.size() > 1 && corners.back() != corners.front())
                corners.back() = corners.front();
            m_lines.push_back({line, std::move(corners)});
            out.push_back(nullptr);
        }
        PutCornersOnSides();
        // Copies that now run through the same corners are one outline: 60 near copies cost what one does.
        std::vector<CLine*> copyOf;
        for (const Polyline& polyline : m_lines) {
            auto* copy = new CLine(polyline.source);
            m_copies.list.AddTail(copy);
            for (int corner : polyline.corners)
                copy->AddPt(m_corners[corner].x, m_corners[corner].y);
            copyOf.push_back(copy);
        }
        RemoveRepeatedPolylines(&m_copies.list, PolylineRepeat::SameOutline);
        const std::vector<CStroke*> kept = ListEntities(m_copies.list);
        const std::set<CStroke*> stays(kept.begin(), kept.end());
        std::vector<CStroke*> applied;
        size_t next = 0;
        for (CStroke* entity : out) {
            if (entity) {
                applied.push_back(entity);
            } else if (stays.count(copyOf[next++]) != 0) {
                applied.push_back(copyOf[next - 1]);
            }
        }
        return applied;
    }

private:
    struct Polyline {
        CLine* source;
        std::vector<int> corners;
    };

    // The corner a point is drawn onto: the nearest one met before within the tolerance, or itself.
    int CornerOf(const CDPoint& p)
    {
        int nearest = -1;
        double nearestDistance = kNearCornerTolerance;
        m_grid.Near(p, [&](int k) {
            const double distance = Hypot(p, m_corners[k]);
            if (distance < nearestDistance) {
                nearestDistance = distance;
                nearest = k;
            }
            return false;
        });
        if (nearest >= 0)
            return nearest;
        m_grid.Add(p, (int)m_corners.size());
        m_corners.emplace_back(p.x, p.y);
        return (int)m_corners.size() - 1;
    }

    // Every side gets the corners that lie closer to it than the tolerance between its ends, in their
    // order along it. Corners are at least the tolerance apart, so none of them is near a side's end.
    void PutCornersOnSides()
    {
        std::vector<IndexedBox> boxes;
        for (const CDPoint& corner : m_corners)
            boxes.push_back(IndexedBox{corner.x, corner.y, corner.x, corner.y}.Grown(kNearCornerTolerance));
        const CBoxIndex cornerIndex(std::move(boxes));
        std::vector<int> found;
        for (Polyline& polyline : m_lines) {
            std::vector<int> corners;
            for (size_t i = 0; i < polyline.corners.size(); ++i) {
                corners.push_back(polyline.corners[i]);
                if (i + 1 == polyline.corners.size())
                    break;
                const CDPoint& a = m_corners[polyline.corners[i]];
                const CDPoint& b = m_corners[polyline.corners[i + 1]];
                const IndexedBox side = SegmentSearchBox(a, b).Grown(kNearCornerTolerance);
                cornerIndex.Meeting(side, found);
                std::vector<std::pair<double, int>> onSide;
                for (int k : found) {
                    if (k == polyline.corners[i] || k == polyline.corners[i + 1])
                        continue;
                    CDPoint foot;
                    if (CrossLP(&a, &b, &m_corners[k], foot) == 1 && Hypot(foot, m_corners[k]) < kNearCornerTolerance)
                        onSide.emplace_back(Hypot(a, m_corners[k]), k);
                }
                std::sort(onSide.begin(), onSide.end());
                for (const auto& [distance, k] : onSide)
                    corners.push_back(k);
            }
            polyline.corners = std::move(corners);
        }
    }

    CPointGrid<int> m_grid;
    std::vector<CDPoint> m_corners;
    std::vector<Polyline> m_lines;
    struct Copies {
        CMyObList list;
        ~Copies() { list.DeleteAll(); }
    } m_copies;
};

// 4. The network of the pieces: its points, and each stretch between two of them once. Stretches that
// lead nowhere (a point that ends no other stretch) bound no face and are taken away, again and again,
// so that a line hanging into a face, or a chain of them, is no part of its outline.
class Network {
public:
    explicit Network(const std::vector<std::unique_ptr<CLine>>& pieces)
    {
        std::set<std::pair<int, int>> seen;
        for (size_t p = 0; p < pieces.size(); ++p) {
            const int a = PointOf(*pieces[p]->GetFirstPoint());
            const int b = PointOf(*pieces[p]->GetLastPoint());
            if (a == b || !seen.insert(std::minmax(a, b)).second)
                continue;
            m_edges.push_back({a, b, (int)p});
        }
        PruneLooseEnds();
        SortRound();
    }

    const CDPoint& Point(int k) const { return m_points.Point(k); }
    int HalfCount() const { return 2 * (int)m_edges.size(); }
    bool Alive(int half) const { return m_edges[half / 2].alive; }
    // A half runs along its edge from the edge's first point (even) or from its last (odd).
    int From(int half) const { return half % 2 == 0 ? m_edges[half / 2].a : m_edges[half / 2].b; }
    int To(int half) const { return From(half ^ 1); }
    int Piece(int half) const { return m_edges[half / 2].piece; }
    // The half that goes on round the face on the left of this one: at its end, the stretch next
    // clockwise from the way back, the sharpest turn to the left.
    int Next(int half) const
    {
        const int back = half ^ 1;
        const std::vector<int>& round = m_round[To(half)];
        const int at = m_place[back];
        return round[(at + (int)round.size() - 1) % round.size()];
    }
    // The network a half belongs to: halves joined through their points share it.
    int Part(int half) { return Root(From(half)); }

private:
    struct Edge {
        int a, b, piece;
        bool alive = true;
    };

    int PointOf(const CDPoint& p)
    {
        const int k = m_points.NumberOf(p);
        if (k == (int)m_parent.size())
            m_parent.push_back(k);
        return k;
    }

    void PruneLooseEnds()
    {
        std::vector<std::vector<int>> edgesAt(m_points.Count());
        for (size_t e = 0; e < m_edges.size(); ++e) {
            edgesAt[m_edges[e].a].push_back((int)e);
            edgesAt[m_edges[e].b].push_back((int)e);
        }
        std::vector<int> degree(m_points.Count());
        std::vector<int> loose;
        for (size_t k = 0; k < degree.size(); ++k) {
            degree[k] = (int)edgesAt[k].size();
            if (degree[k] == 1)
                loose.push_back((int)k);
        }
        while (!loose.empty()) {
            const int k = loose.back();
            loose.pop_back();
            for (int e : edgesAt[k]) {
                if (!m_edges[e].alive)
                    continue;
                m_edges[e].alive = false;
                for (int end : {m_edges[e].a, m_edges[e].b}) {
                    if (--degree[end] == 1)
                        loose.push_back(end);
                }
            }
        }
    }

    // The halves leaving each point in the order of their directions, anticlockwise; and the points of
    // each network joined.
    void SortRound()
    {
        m_round.assign(m_points.Count(), {});
        m_place.assign(2 * m_edges.size(), -1);
        std::vector<double> direction(2 * m_edges.size(), 0.0);
        for (int half = 0; half < HalfCount(); ++half) {
            if (!Alive(half))
                continue;
            const CDPoint& from = Point(From(half));
            const CDPoint& to = Point(To(half));
            direction[half] = std::atan2(to.y - from.y, to.x - from.x);
            m_round[From(half)].push_back(half);
            if (half % 2 == 0)
                m_parent[Root(From(half))] = Root(To(half));
        }
        for (std::vector<int>& round : m_round) {
            std::sort(round.begin(), round.end(), [&](int h, int k) {
                return direction[h] != direction[k] ? direction[h] < direction[k] : h < k;
            });
            for (size_t i = 0; i < round.size(); ++i)
                m_place[round[i]] = (int)i;
        }
    }

    int Root(int k)
    {
        while (m_parent[k] != k)
            k = m_parent[k] = m_parent[m_parent[k]];
        return k;
    }

    CPointNumbers m_points;
    std::vector<Edge> m_edges;
    std::vector<std::vector<int>> m_round;
    std::vector<int> m_place;
    std::vector<int> m_parent;
};

// A walk round one face of the network, keeping the face on its left: the points it passes, and the
// first piece (in the order the entities were given) it runs along, with the half on it.
struct Walk {
    std::vector<int> points;
    double area = 0.0;
    int firstPiece = 0;
    int firstHalf = 0;
    // Where the walk passes along that half.
    size_t firstPlace = 0;
    int part = 0;
};

// Twice the signed area of the walk round the points, taken from the first point so that far from the
// origin the products keep their digits.
double WalkArea(const Network& network, const std::vector<int>& points)
{
    const CDPoint& origin = network.Point(points.front());
    double twice = 0.0;
    for (size_t i = 0; i < points.size(); ++i) {
        const CDPoint& p = network.Point(points[i]);
        const CDPoint& q = network.Point(points[(i + 1) % points.size()]);
        twice += (p.x - origin.x) * (q.y - origin.y) - (q.x - origin.x) * (p.y - origin.y);
    }
    return twice / 2.0;
}

// 5. Every walk round the network, each half of each stretch in one walk. A walk anticlockwise goes
// round a face; the one clockwise walk of each separate network goes round its outside.
std::vector<Walk> AllWalks(Network& network)
{
    std::vector<Walk> walks;
    std::vector<char> walked(network.HalfCount(), 0);
    for (int start = 0; start < network.HalfCount(); ++start) {
        if (walked[start] || !network.Alive(start))
            continue;
        Walk walk;
        walk.firstPiece = network.Piece(start);
        walk.firstHalf = start;
        walk.part = network.Part(start);
        int half = start;
        do {
            walked[half] = 1;
            const int piece = network.Piece(half);
            if (piece < walk.firstPiece || (piece == walk.firstPiece && half < walk.firstHalf)) {
                walk.firstPiece = piece;
                walk.firstHalf = half;
                walk.firstPlace = walk.points.size();
            }
            walk.points.push_back(network.From(half));
            half = network.Next(half);
        } while (half != start && !walked[half]);
        walk.area = WalkArea(network, walk.points);
        // The walk told from its first piece, on the side the piece ran first.
        std::rotate(walk.points.begin(), walk.points.begin() + (std::ptrdiff_t)walk.firstPlace, walk.points.end());
        walks.push_back(std::move(walk));
    }
    return walks;
}

std::unique_ptr<CLine> PolygonThrough(const Network& network, const std::vector<int>& points)
{
    auto polygon = std::make_unique<CLine>();
    for (int k : points)
        polygon->AddPt(network.Point(k).x, network.Point(k).y);
    polygon->AddPt(network.Point(points.front()).x, network.Point(points.front()).y);
    return polygon;
}

// Twice the signed area of the triangle a, b, c: positive when c lies to the left of a to b.
double Turn(const CDPoint& a, const CDPoint& b, const CDPoint& c)
{
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// Whether the segments pq and ab meet anywhere but at an end they share.
bool SegmentsMeet(const CDPoint& p, const CDPoint& q, const CDPoint& a, const CDPoint& b)
{
    const bool sharesEnd = p == a || p == b || q == a || q == b;
    if (sharesEnd) {
        // Only running along each other beyond the shared end counts.
        const CDPoint& shared = (p == a || p == b) ? p : q;
        const CDPoint& ownOther = shared == p ? q : p;
        const CDPoint& otherOther = shared == a ? b : a;
        return std::fabs(Turn(shared, ownOther, otherOther)) <= kEpsilon * Hypot(shared, ownOther) &&
               (ownOther.x - shared.x) * (otherOther.x - shared.x) + (ownOther.y - shared.y) * (otherOther.y - shared.y) > 0;
    }
    const double d1 = Turn(p, q, a), d2 = Turn(p, q, b), d3 = Turn(a, b, p), d4 = Turn(a, b, q);
    if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0)))
        return true;
    // An end lying on the other segment touches it.
    CDPoint foot;
    for (const auto& [point, s0, s1] : {std::tuple{&a, &p, &q}, std::tuple{&b, &p, &q}, std::tuple{&p, &a, &b},
                                        std::tuple{&q, &a, &b}}) {
        if (CrossLP(s0, s1, point, foot) == 1 && Hypot(foot, *point) < kEpsilon)
            return true;
    }
    return false;
}

// Whether the direction from the corner at place i of the walk to p runs into the face: between the way
// on and the way back, turning anticlockwise, as the face lies on the walk's left.
bool PointsIntoFace(const Network& network, const std::vector<int>& points, size_t i, const CDPoint& p)
{
    const CDPoint& corner = network.Point(points[i]);
    const CDPoint& next = network.Point(points[(i + 1) % points.size()]);
    const CDPoint& previous = network.Point(points[(i + points.size() - 1) % points.size()]);
    auto angleFrom = [&](const CDPoint& q) {
        double angle = std::atan2(q.y - corner.y, q.x - corner.x) - std::atan2(next.y - corner.y, next.x - corner.x);
        while (angle < 0.0)
            angle += kTwoPi;
        return angle;
    };
    const double towards = angleFrom(p);
    double back = angleFrom(previous);
    if (back == 0.0)
        back = kTwoPi;  // the corner is the end of a line the walk turns back on: all round is the face's
    return towards > 0.0 && towards < back;
}

// 6. A face with other networks inside it (and in none of its smaller faces) is a ring: each network
// inside is joined to it by a bridge between a point of the face's walk and a point of the network's
// outside walk that sees it clear of every side of either, and the walk goes out along the bridge, round
// the network the way its outside walk goes, and back. The polygon then holds the face as drawn, less
// the networks inside, and its area is the ring's.
void JoinInnerNetworks(const Network& network, std::vector<int>& face, const std::vector<const Walk*>& inner)
{
    // The sides the bridges must keep clear of: the face's and every inner network's outside.
    std::vector<std::pair<int, int>> sides;
    auto addSides = [&](const std::vector<int>& points) {
        for (size_t i = 0; i < points.size(); ++i)
            sides.emplace_back(points[i], points[(i + 1) % points.size()]);
    };
    addSides(face);
    for (const Walk* walk : inner)
        addSides(walk->points);
    auto clear = [&](int from, int to) {
        const CDPoint& p = network.Point(from);
        const CDPoint& q = network.Point(to);
        return std::none_of(sides.begin(), sides.end(), [&](const std::pair<int, int>& side) {
            return SegmentsMeet(p, q, network.Point(side.first), network.Point(side.second));
        });
    };
    // The networks farthest right first: each is joined to what lies right of it, already joined.
    std::vector<const Walk*> order = inner;
    auto rightmost = [&](const Walk* walk) {
        double x = -HUGE_VAL;
        for (int k : walk->points)
            x = std::max(x, network.Point(k).x);
        return x;
    };
    std::stable_sort(order.begin(), order.end(), [&](const Walk* a, const Walk* b) { return rightmost(a) > rightmost(b); });
    for (const Walk* walk : order) {
        size_t bestFace = 0, bestInner = 0;
        double bestDistance = HUGE_VAL;
        bool found = false;
        for (size_t j = 0; j < walk->points.size(); ++j) {
            const CDPoint& h = network.Point(walk->points[j]);
            for (size_t i = 0; i < face.size(); ++i) {
                const double distance = Hypot(h, network.Point(face[i]));
                if (distance >= bestDistance || !PointsIntoFace(network, face, i, h) ||
                    !PointsIntoFace(network, walk->points, j, network.Point(face[i])) ||
                    !clear(face[i], walk->points[j]))
                    continue;
                bestDistance = distance;
                bestFace = i;
                bestInner = j;
                found = true;
            }
        }
        if (!found) {
            // Nothing sees clear (points closer than the tolerance): the nearest pair still gives the ring
            // its area, as the bridge is walked both ways.
            for (size_t j = 0; j < walk->points.size(); ++j) {
                for (size_t i = 0; i < face.size(); ++i) {
                    const double distance = Hypot(network.Point(walk->points[j]), network.Point(face[i]));
                    if (distance < bestDistance) {
                        bestDistance = distance;
                        bestFace = i;
                        bestInner = j;
                    }
                }
            }
        }
        std::vector<int> joined(face.begin(), face.begin() + bestFace + 1);
        for (size_t k = 0; k <= walk->points.size(); ++k)
            joined.push_back(walk->points[(bestInner + k) % walk->points.size()]);
        joined.insert(joined.end(), face.begin() + bestFace, face.end());
        face = std::move(joined);
        sides.emplace_back(face[bestFace], walk->points[bestInner]);
    }
}

// 7. The faces: every walk anticlockwise round a face, networks inside joined to it, in the order of
// the first piece each runs along. The walk of each network clockwise round its outside is no face. A
// face through the same corners as a polygon already in the result is left out.
void AddFaces(Network& network, CMyObList& result)
{
    std::vector<Walk> walks = AllWalks(network);
    // The outside walk of each network: the one of least (most negative) area.
    std::vector<int> outsideOf;
    std::vector<int> parts;
    for (size_t w = 0; w < walks.size(); ++w) {
        auto at = std::find(parts.begin(), parts.end(), walks[w].part);
        if (at == parts.end()) {
            parts.push_back(walks[w].part);
            outsideOf.push_back((int)w);
        } else if (walks[w].area < walks[outsideOf[at - parts.begin()]].area) {
            outsideOf[at - parts.begin()] = (int)w;
        }
    }
    std::vector<char> isOutside(walks.size(), 0);
    for (int w : outsideOf)
        isOutside[w] = 1;

    std::vector<int> faces;
    std::vector<std::unique_ptr<CLine>> shapes(walks.size());
    for (size_t w = 0; w < walks.size(); ++w) {
        if (isOutside[w] || walks[w].area <= 0.0)
            continue;
        faces.push_back((int)w);
        shapes[w] = PolygonThrough(network, walks[w].points);
    }
    // Each network inside another lies in the smallest face of the other that holds its points.
    std::vector<std::vector<const Walk*>> inside(walks.size());
    for (int outside : outsideOf) {
        const CDPoint& p = network.Point(walks[outside].points.front());
        int holder = -1;
        for (int f : faces) {
            if (walks[f].part == walks[outside].part)
                continue;
            const CVect box = shapes[f]->GetMinMax();
            if (p.x < box.start.x || p.x > box.end.x || p.y < box.start.y || p.y > box.end.y)
                continue;
            if ((holder < 0 || walks[f].area < walks[holder].area) && IsClearlyInside(*shapes[f], p))
                holder = f;
        }
        if (holder >= 0)
            inside[holder].push_back(&walks[outside]);
    }
    std::stable_sort(faces.begin(), faces.end(), [&](int a, int b) {
        return walks[a].firstPiece != walks[b].firstPiece ? walks[a].firstPiece < walks[b].firstPiece
                                                          : walks[a].firstHalf < walks[b].firstHalf;
    });
    const std::vector<CStroke*> earlier = ListEntities(result);
    for (int f : faces) {
        std::unique_ptr<CLine> polygon;
        if (inside[f].empty()) {
            polygon = std::move(shapes[f]);
        } else {
            std::vector<int> ring = walks[f].points;
            JoinInnerNetworks(network, ring, inside[f]);
            polygon = PolygonThrough(network, ring);
        }
        const bool drawnBefore = std::any_of(earlier.begin(), earlier.end(), [&](CStroke* entity) {
            return entity && entity->GetStrokeType() == kStrokeLine &&
                   IsSameOutline(static_cast<CLine*>(entity), polygon.get());
        });
        if (!drawnBefore)
            result.AddTail(polygon.release());
    }
}

}  // namespace

void MakePolygon(CMyObList* strokes, int, CMyObList* result)
{
    if (!strokes || !result)
        return;
    CMyObList working;
    EntitiesOf deleteWorking{working};

    NearCorners nearCorners;
    SplitAtCrossings(nearCorners.Apply(ListEntities(*strokes)), working);
    KeepConnectedPolylines(working);
    Network network(NetworkPieces(working));
    AddFaces(network, *result);
}
