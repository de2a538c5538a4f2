// Polygon building: corners and crossings drawn near each other are drawn together, the entities are
// split at their crossings, the polyline pieces joined at both ends are broken into segments, each
// stretch of the network once, and every face of the network is walked once, keeping it on the left and
// passing over the points that lie on a straight side; a face with other networks inside it is joined to
// them by bridges, and a face narrower everywhere than the tolerance is left out.
#include "core/operations/Polygon.h"

#include "core/entities/Line.h"
#include "core/entities/LineGeometry.h"
#include "core/entities/ListOwnership.h"
#include "core/entities/MyObList.h"
#include "core/entities/Vect.h"
#include "core/geometry/Angles.h"
#include "core/geometry/Area.h"
#include "core/geometry/BoxIndex.h"
#include "core/geometry/Constants.h"
#include "core/geometry/Distances.h"
#include "core/geometry/FaceNetwork.h"
#include "core/geometry/Intersections.h"
#include "core/geometry/Simplify.h"
#include "core/geometry/PointGrid.h"
#include "core/geometry/PointNumbers.h"
#include "core/geometry/PointOrder.h"
#include "core/geometry/UnionFind.h"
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
    // Polylines whose boxes do not meet cannot cross: a pass over every pair of thousands of loose
    // segments grows with the square of their number. Other kinds are tried against everything.
    const int count = (int)entities.size();
    auto isLine = [&](int k) { return entities[k] != nullptr && entities[k]->GetStrokeType() == kStrokeLine; };
    std::vector<IndexedBox> boxes(count, IndexedBox{1.0, 1.0, 0.0, 0.0});
    std::vector<int> others;
    for (int k = 0; k < count; ++k) {
        if (isLine(k)) {
            const CVect box = entities[k]->GetMinMax();
            boxes[k] = SegmentSearchBox(box.start, box.end);
        } else if (entities[k] != nullptr) {
            others.push_back(k);
        }
    }
    const CBoxIndex index(boxes);
    std::vector<int> candidates;
    for (int k = 0; k < count; ++k) {
        CStroke* entity = entities[k];
        if (!entity)
            continue;
        CDPArray crossings;
        if (isLine(k)) {
            AddSelfCrossings(*static_cast<CLine*>(entity), crossings);
            index.Meeting(boxes[k], candidates);
            candidates.insert(candidates.end(), others.begin(), others.end());
            std::sort(candidates.begin(), candidates.end());
        } else {
            candidates.resize(count);
            for (int j = 0; j < count; ++j)
                candidates[j] = j;
        }
        for (int j : candidates) {
            CStroke* other = entities[j];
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

    // The ends filed by their points: thousands of loose segments are not each tried against all.
    CPointGrid<size_t> ends(kEpsilon);
    ends.Reserve(2 * lines.size());
    for (size_t j = 0; j < lines.size(); ++j) {
        ends.Add(*lines[j]->GetFirstPoint(), j);
        ends.Add(*lines[j]->GetLastPoint(), j);
    }
    auto meetsOther = [&](size_t i, const CDPoint& p) {
        return ends.Near(p, [&](size_t j) { return j != i && IsEndOf(p, lines[j]); });
    };
    std::vector<bool> keep(lines.size(), false);
    for (size_t i = 0; i < lines.size(); ++i) {
        keep[i] = lines[i]->IsPolygon() ||
                  (meetsOther(i, *lines[i]->GetFirstPoint()) && meetsOther(i, *lines[i]->GetLastPoint()));
    }

    for (size_t i = 0; i < lines.size(); ++i) {
        if (keep[i])
            continue;
        working.RemoveAt(working.Find(lines[i]));
        delete lines[i];
    }
}

// 3. Segments: the sides of the kept polylines, each stretch of the network once. Outlines that share a
// side, or run along each other with corners of their own, give sides over the same stretch; each copy
// would bound the faces on both its sides again, so every side is cut at the ends of the others that lie
// on it, and of the segments between the same two points the first stays.
std::vector<std::unique_ptr<CLine>> NetworkSegments(CMyObList& working)
{
    CPtrArray drawnArray;
    for (CStroke* entity : ListEntities(working))
        static_cast<CLine*>(entity)->Separate2(&drawnArray);
    std::vector<std::unique_ptr<CLine>> drawn;
    for (int i = 0; i < drawnArray.GetSize(); ++i)
        drawn.emplace_back(static_cast<CLine*>(drawnArray.GetAt(i)));

    CPointNumbers endNumbers;
    for (const auto& side : drawn) {
        endNumbers.NumberOf(*side->GetFirstPoint());
        endNumbers.NumberOf(*side->GetLastPoint());
    }
    const std::vector<CDPoint>& ends = endNumbers.Points();
    std::vector<IndexedBox> boxes;
    for (const auto& side : drawn)
        boxes.push_back(SegmentSearchBox(*side->GetFirstPoint(), *side->GetLastPoint()));
    const CBoxIndex sideIndex(std::move(boxes));
    // The ends lying on each side between its own ends, as (distance from its first point, end).
    std::vector<std::vector<std::pair<double, int>>> cuts(drawn.size());
    std::vector<int> found;
    for (int k = 0; k < (int)ends.size(); ++k) {
        sideIndex.Containing(ends[k].x, ends[k].y, found);
        for (int s : found) {
            const CDPoint* first = drawn[s]->GetFirstPoint();
            const CDPoint* last = drawn[s]->GetLastPoint();
            if (ends[k] != *first && ends[k] != *last && IsOnSegment(ends[k], *first, *last, kEpsilon))
                cuts[s].emplace_back(Hypot(*first, ends[k]), k);
        }
    }

    std::vector<std::unique_ptr<CLine>> segments;
    CPointGrid<int> byFirstPoint(kEpsilon);
    // Keeps the segment from a to b unless one between the same two points is kept already.
    auto keep = [&](CLine* side, const CDPoint& a, const CDPoint& b) {
        auto runs = [&](const CDPoint& from, const CDPoint& to) {
            return byFirstPoint.Near(from, [&](int i) {
                return *segments[i]->GetFirstPoint() == from && *segments[i]->GetLastPoint() == to;
            });
        };
        if (a == b || runs(a, b) || runs(b, a))
            return;
        auto segment = std::make_unique<CLine>(side);
        segment->AddPt(a.Copy());
        segment->AddPt(b.Copy());
        byFirstPoint.Add(a, (int)segments.size());
        segments.push_back(std::move(segment));
    };
    for (size_t s = 0; s < drawn.size(); ++s) {
        std::sort(cuts[s].begin(), cuts[s].end());
        CDPoint from = *drawn[s]->GetFirstPoint();
        for (const auto& [distance, end] : cuts[s]) {
            keep(drawn[s].get(), from, ends[end]);
            from = ends[end];
        }
        keep(drawn[s].get(), from, *drawn[s]->GetLastPoint());
    }
    return segments;
}

// Points gathered into clusters of points all closer than kNearCornerTolerance to each other, each
// cluster with the point it is drawn onto, so that no point moves as far as the tolerance. Points chained
// by neighbours closer than that are parted in the order of their coordinates: the least preferred point
// (a drawn corner) not yet taken, else the least point, takes each point of the chain not yet taken that
// lies nearer than the tolerance to it and to every point it took before; a side drawn through corners
// closer together than the tolerance is thus not drawn onto one point. The clusters and their points
// depend on the set of points alone, never on the order they were added in. Points that are no numbers
// stay on their own.
class PointClusters {
public:
    void Add(const CDPoint& p, bool preferred)
    {
        if (std::isfinite(p.x) && std::isfinite(p.y))
            m_added.push_back({p.x, p.y, preferred});
    }

    void Gather()
    {
        // The distinct points, in the order of their coordinates, a point added both ways preferred.
        std::sort(m_added.begin(), m_added.end(), [](const Member& a, const Member& b) {
            return std::tie(a.x, a.y, b.preferred) < std::tie(b.x, b.y, a.preferred);
        });
        for (const Member& member : m_added) {
            if (m_points.empty() || m_points.back().x != member.x || m_points.back().y != member.y)
                m_points.push_back(member);
        }
        m_added.clear();
        const int count = (int)m_points.size();
        CUnionFind chains(count);
        CPointGrid<int> grid(kNearCornerTolerance);
        grid.Reserve(m_points.size());
        for (int k = 0; k < count; ++k) {
            grid.Near(At(k), [&](int j) {
                if (Near(k, j))
                    chains.Join(j, k);
                return false;
            });
            grid.Add(At(k), k);
        }
        m_target.assign(count, -1);
        m_spread.assign(count, 0);
        m_holdsPreferred.assign(count, 0);
        std::vector<int> members;
        std::vector<int> candidates;
        auto part = [&](int seed) {
            members.assign(1, seed);
            candidates.clear();
            grid.Near(At(seed), [&](int j) {
                if (m_target[j] < 0 && j != seed && chains.Root(j) == chains.Root(seed) && Near(seed, j))
                    candidates.push_back(j);
                return false;
            });
            std::sort(candidates.begin(), candidates.end());
            for (int j : candidates) {
                if (std::all_of(members.begin(), members.end(), [&](int m) { return Near(m, j); }))
                    members.push_back(j);
            }
            for (int m : members) {
                m_target[m] = seed;
                m_spread[seed] = m_spread[seed] || m != seed;
                m_holdsPreferred[seed] = m_holdsPreferred[seed] || m_points[m].preferred;
            }
        };
        // The points come in the order of their coordinates, the preferred ones taken first; a cluster
        // takes points of its own chain alone.
        for (int k = 0; k < count; ++k) {
            if (m_target[k] < 0 && m_points[k].preferred)
                part(k);
        }
        for (int k = 0; k < count; ++k) {
            if (m_target[k] < 0)
                part(k);
        }
    }

    // The number of a point added, -1 for one that is no number.
    int NumberOf(const CDPoint& p) const
    {
        const auto at = std::lower_bound(m_points.begin(), m_points.end(), p, [](const Member& m, const CDPoint& q) {
            return std::tie(m.x, m.y) < std::tie(q.x, q.y);
        });
        return at != m_points.end() && at->x == p.x && at->y == p.y ? (int)(at - m_points.begin()) : -1;
    }
    CDPoint At(int k) const { return CDPoint(m_points[k].x, m_points[k].y); }
    // The number of the point that the cluster of point k is drawn onto.
    int Target(int k) const { return m_target[k]; }
    bool IsTarget(int k) const { return m_target[k] == k; }
    // Whether the cluster is one point alone, and not a preferred one. Points closer than the 0.0001 rule
    // but not the same are drawn together too: left to the later steps, which of them stays would
    // depend on the order they are met in.
    bool IsLoneOther(int k) const { return !m_spread[m_target[k]] && !m_holdsPreferred[m_target[k]]; }
    int Count() const { return (int)m_points.size(); }

private:
    struct Member {
        double x, y;
        bool preferred;
    };

    bool Near(int k, int j) const { return Hypot(At(k), At(j)) < kNearCornerTolerance; }

    std::vector<Member> m_added;
    std::vector<Member> m_points;
    std::vector<int> m_target;
    std::vector<char> m_spread;
    std::vector<char> m_holdsPreferred;
};

// 0. Corners, crossings and ends drawn near each other. Copies of the polylines in which the points
// closer than kNearCornerTolerance to each other, corners (the ends of open ones too) and crossings of
// sides, are drawn onto one point, and a side closer than that to such a point between its ends runs
// through it. Outlines traced again with the snap slipping, or read back from a file written with fewer
// digits, then run along each other exactly and bound their faces once; their near copies crossing each
// other over and over would make slivers of faces. Each cluster of points (PointClusters) is drawn onto
// a point that the cluster alone fixes, so neither the order the entities come in nor the way each was
// drawn changes the result. Drawing points together bends sides, which may then cross anew near other
// points: the rounds repeat until one changes nothing, at most kRounds times.
class NearCorners {
public:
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
            Polyline polyline{line, {}};
            for (int i = 0; i < line->GetSize(); ++i)
                polyline.corners.emplace_back(line->GetPt(i)->x, line->GetPt(i)->y);
            m_lines.push_back(std::move(polyline));
            out.push_back(nullptr);
        }
        for (int round = 0; round < kRounds && DrawTogether(); ++round) {
        }
        // Copies that now run through the same corners are one outline: 60 near copies cost what one does.
        std::vector<CLine*> copyOf;
        for (const Polyline& polyline : m_lines) {
            auto* copy = new CLine(polyline.source);
            m_copies.list.AddTail(copy);
            for (size_t i = 0; i < polyline.corners.size(); ++i) {
                if (i == 0 || !SamePoint(polyline.corners[i], polyline.corners[i - 1]))
                    copy->AddPt(polyline.corners[i].x, polyline.corners[i].y);
            }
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
    // Drawing together is repeated while it changes something, and no more often than this.
    static constexpr int kRounds = 4;

    struct Polyline {
        CLine* source;
        std::vector<CDPoint> corners;
    };

    static bool SamePoint(const CDPoint& a, const CDPoint& b) { return a.x == b.x && a.y == b.y; }

    // Moves every corner onto the point its cluster is drawn onto; true when one moved.
    bool MoveCorners(const PointClusters& clusters)
    {
        bool moved = false;
        for (Polyline& polyline : m_lines) {
            for (CDPoint& corner : polyline.corners) {
                const int k = clusters.NumberOf(corner);
                if (k < 0 || clusters.IsTarget(k))
                    continue;
                corner = clusters.At(clusters.Target(k));
                moved = true;
            }
        }
        return moved;
    }

    // One round: 1. corners near each other drawn onto one; 2. the crossings of the sides found; 3.
    // corners and crossings near each other drawn onto one; 4. each side runs through the points of
    // step 3 that lie near it between its ends, in their order along it. True when anything changed.
    bool DrawTogether()
    {
        PointClusters corners;
        for (const Polyline& polyline : m_lines) {
            for (const CDPoint& corner : polyline.corners)
                corners.Add(corner, true);
        }
        corners.Gather();
        bool changed = MoveCorners(corners);

        // Sides are numbered by polyline and place; those whose ends now coincide are no sides.
        std::vector<int> firstSide;
        std::vector<std::pair<int, int>> sides;
        std::vector<IndexedBox> boxes;
        int sideCount = 0;
        for (int l = 0; l < (int)m_lines.size(); ++l) {
            firstSide.push_back(sideCount);
            const std::vector<CDPoint>& c = m_lines[l].corners;
            for (int i = 0; i + 1 < (int)c.size(); ++i, ++sideCount) {
                if (SamePoint(c[i], c[i + 1]))
                    continue;
                sides.emplace_back(l, i);
                boxes.push_back(SegmentSearchBox(c[i], c[i + 1]));
            }
        }
        auto sideEnds = [&](size_t s) {
            const std::vector<CDPoint>& c = m_lines[sides[s].first].corners;
            return std::pair<CDPoint, CDPoint>(c[sides[s].second], c[sides[s].second + 1]);
        };
        auto sideNumber = [&](size_t s) { return firstSide[sides[s].first] + sides[s].second; };

        PointClusters points;
        for (const Polyline& polyline : m_lines) {
            for (const CDPoint& corner : polyline.corners)
                points.Add(corner, true);
        }
        // Each crossing with the two sides it lies on. Both sides are taken in the order of their ends'
        // coordinates, so that the crossing's digits do not depend on the order or direction of drawing.
        struct Crossing {
            CDPoint at;
            int side1, side2;
        };
        std::vector<Crossing> crossings;
        {
            const CBoxIndex sideIndex(boxes);
            auto ordered = [](std::pair<CDPoint, CDPoint> ends) {
                if (IsLowerLeft(ends.second, ends.first))
                    std::swap(ends.first, ends.second);
                return ends;
            };
            std::vector<int> found;
            for (size_t s = 0; s < sides.size(); ++s) {
                sideIndex.Meeting(boxes[s], found);
                for (int t : found) {
                    if (t <= (int)s)
                        continue;
                    auto first = ordered(sideEnds(s));
                    auto second = ordered(sideEnds(t));
                    if (std::tie(second.first.x, second.first.y, second.second.x, second.second.y) <
                        std::tie(first.first.x, first.first.y, first.second.x, first.second.y))
                        std::swap(first, second);
                    CDPoint crossing;
                    if (CrossLL(kEpsilon, &first.first, &first.second, &second.first, &second.second, crossing) != 3 ||
                        crossing == first.first || crossing == first.second || crossing == second.first ||
                        crossing == second.second)
                        continue;
                    crossings.push_back({CDPoint(crossing.x, crossing.y), sideNumber(s), sideNumber(t)});
                    points.Add(crossing, false);
                }
            }
        }
        points.Gather();
        changed = MoveCorners(points) || changed;

        // A crossing alone in its cluster is where its own two sides are cut later; only other sides near
        // it run through it.
        std::set<std::pair<int, int>> ownSides;
        for (const Crossing& crossing : crossings) {
            const int k = points.NumberOf(crossing.at);
            if (k >= 0 && points.IsLoneOther(k)) {
                ownSides.emplace(points.Target(k), crossing.side1);
                ownSides.emplace(points.Target(k), crossing.side2);
            }
        }
        std::vector<int> targets;
        std::vector<IndexedBox> targetBoxes;
        for (int k = 0; k < points.Count(); ++k) {
            if (!points.IsTarget(k))
                continue;
            const CDPoint p = points.At(k);
            targets.push_back(k);
            targetBoxes.push_back(IndexedBox{p.x, p.y, p.x, p.y}.Grown(kNearCornerTolerance));
        }
        const CBoxIndex targetIndex(std::move(targetBoxes));
        std::vector<int> found;
        for (int l = 0; l < (int)m_lines.size(); ++l) {
            const std::vector<CDPoint>& c = m_lines[l].corners;
            std::vector<CDPoint> through;
            for (int i = 0; i < (int)c.size(); ++i) {
                through.push_back(c[i]);
                if (i + 1 == (int)c.size() || SamePoint(c[i], c[i + 1]))
                    continue;
                const CDPoint& a = c[i];
                const CDPoint& b = c[i + 1];
                targetIndex.Meeting(SegmentSearchBox(a, b).Grown(kNearCornerTolerance), found);
                std::vector<std::pair<double, int>> onSide;
                for (int j : found) {
                    const CDPoint p = points.At(targets[j]);
                    if (p == a || p == b || ownSides.count({targets[j], firstSide[l] + i}) != 0 ||
                        !IsOnSegment(p, a, b, kNearCornerTolerance))
                        continue;
                    onSide.emplace_back(Hypot(a, p), targets[j]);
                }
                std::sort(onSide.begin(), onSide.end());
                for (const auto& [distance, k] : onSide)
                    through.push_back(points.At(k));
                changed = changed || !onSide.empty();
            }
            m_lines[l].corners = std::move(through);
        }
        return changed;
    }

    std::vector<Polyline> m_lines;
    struct Copies {
        CMyObList list;
        ~Copies() { list.DeleteAll(); }
    } m_copies;
};

// 4. The network of the segments: its points, and each stretch between two of them once. Stretches that
// lead nowhere (a point that ends no other stretch) bound no face and are taken away, again and again,
// so that a line hanging into a face, or a chain of them, is no part of its outline.
class Network {
public:
    explicit Network(const std::vector<std::unique_ptr<CLine>>& segments)
    {
        for (size_t s = 0; s < segments.size(); ++s) {
            const int a = m_net.PointOf(*segments[s]->GetFirstPoint());
            const int b = m_net.PointOf(*segments[s]->GetLastPoint());
            m_net.AddStretch(a, b, (int)s);
        }
        m_net.Finish();
        // The points of each network joined.
        m_components = CUnionFind(m_net.PointCount());
        for (int half = 0; half < m_net.HalfCount(); half += 2) {
            if (m_net.Alive(half))
                m_components.Join(m_net.From(half), m_net.To(half));
        }
    }

    const CDPoint& Point(int k) const { return m_net.Point(k); }
    int PointCount() const { return m_net.PointCount(); }
    int HalfCount() const { return m_net.HalfCount(); }
    bool Alive(int half) const { return m_net.Alive(half); }
    int From(int half) const { return m_net.From(half); }
    int To(int half) const { return m_net.To(half); }
    int Segment(int half) const { return m_net.Tag(half); }
    int Next(int half) const { return m_net.Next(half); }
    // The network a half belongs to: halves joined through their points share it.
    int Component(int half) { return m_components.Root(From(half)); }
    const std::vector<int>& HalvesFrom(int k) const { return m_net.HalvesFrom(k); }

private:
    CFaceNetwork m_net;
    CUnionFind m_components;
};

// A walk round one face of the network, keeping the face on its left: the points it passes, and the
// first segment (in the order the entities were given) it runs along, with the half on it.
struct Walk {
    std::vector<int> points;
    double area = 0.0;
    int firstSegment = 0;
    int firstHalf = 0;
    // Where the walk passes along that half.
    size_t firstPlace = 0;
    int component = 0;
};

// The signed area of the walk round the points.
double WalkArea(const Network& network, const std::vector<int>& points)
{
    return TwiceAreaFromFirst(points.size(), [&](size_t i) -> const CDPoint& { return network.Point(points[i]); }) / 2.0;
}

// Marks the points of the network that are no corners: a point that two stretches alone meet and that
// lies within kNearCornerTolerance of the straight line its neighbours draw is a point of that side, so
// that a side or a curve drawn through many points is measured as the line it draws. Each run of such
// points between two points where other than two stretches meet is simplified on its own, so that both
// faces along it see the same points (SimplifyRun, which takes a run from its end of lesser coordinates),
// and a network that is one loop as SimplifyLoop takes it, so that neither the drawing order nor the
// direction changes what stays.
std::vector<char> StraightPoints(const Network& network)
{
    std::vector<char> straight(network.PointCount(), 0);
    auto degree = [&](int k) { return network.HalvesFrom(k).size(); };
    std::vector<CDPoint> points;
    std::vector<char> dropped;
    auto simplify = [&](const std::vector<int>& run) {
        points.clear();
        for (int k : run)
            points.push_back(network.Point(k));
        SimplifyRun(points, kNearCornerTolerance, dropped);
        for (size_t i = 0; i < run.size(); ++i) {
            if (dropped[i])
                straight[run[i]] = 1;
        }
    };
    // The half on from the point a half ends at, where two stretches meet there.
    auto onward = [&](int half) {
        const std::vector<int>& out = network.HalvesFrom(network.To(half));
        return out[0] == (half ^ 1) ? out[1] : out[0];
    };
    std::vector<char> taken(network.HalfCount() / 2, 0);
    std::vector<int> run;
    for (int k = 0; k < network.PointCount(); ++k) {
        if (degree(k) == 2)
            continue;
        for (int half : network.HalvesFrom(k)) {
            if (taken[half / 2])
                continue;
            run.assign(1, k);
            for (int h = half;; h = onward(h)) {
                taken[h / 2] = 1;
                run.push_back(network.To(h));
                if (degree(network.To(h)) != 2)
                    break;
            }
            simplify(run);
        }
    }
    // Networks that are one loop.
    std::vector<int> loop;
    for (int k = 0; k < network.PointCount(); ++k) {
        if (degree(k) != 2 || taken[network.HalvesFrom(k)[0] / 2])
            continue;
        loop.assign(1, k);
        int h = network.HalvesFrom(k)[0];
        for (; network.To(h) != k; h = onward(h)) {
            taken[h / 2] = 1;
            loop.push_back(network.To(h));
        }
        taken[h / 2] = 1;
        points.clear();
        for (int point : loop)
            points.push_back(network.Point(point));
        const std::vector<char> loopDropped = SimplifyLoop(points, kNearCornerTolerance);
        for (size_t i = 0; i < loop.size(); ++i) {
            if (loopDropped[i])
                straight[loop[i]] = 1;
        }
    }
    return straight;
}

// 5. Every walk round the network, each half of each stretch in one walk. A walk anticlockwise goes
// round a face; the one clockwise walk of each separate network goes round its outside.
std::vector<Walk> AllWalks(Network& network)
{
    std::vector<Walk> walks;
    const std::vector<char> straight = StraightPoints(network);
    std::vector<char> walked(network.HalfCount(), 0);
    for (int start = 0; start < network.HalfCount(); ++start) {
        if (walked[start] || !network.Alive(start))
            continue;
        Walk walk;
        walk.firstSegment = network.Segment(start);
        walk.firstHalf = start;
        walk.component = network.Component(start);
        int half = start;
        do {
            walked[half] = 1;
            const int segment = network.Segment(half);
            if (segment < walk.firstSegment || (segment == walk.firstSegment && half < walk.firstHalf)) {
                walk.firstSegment = segment;
                walk.firstHalf = half;
                walk.firstPlace = walk.points.size();
            }
            walk.points.push_back(network.From(half));
            half = network.Next(half);
        } while (half != start && !walked[half]);
        // The walk told from its first segment, on the side the segment ran first, through its corners.
        std::rotate(walk.points.begin(), walk.points.begin() + (std::ptrdiff_t)walk.firstPlace, walk.points.end());
        std::erase_if(walk.points, [&](int k) { return straight[k] != 0; });
        if (walk.points.empty())
            continue;
        walk.area = WalkArea(network, walk.points);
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
    for (const auto& [point, s0, s1] : {std::tuple{&a, &p, &q}, std::tuple{&b, &p, &q}, std::tuple{&p, &a, &b},
                                        std::tuple{&q, &a, &b}}) {
        if (IsOnSegment(*point, *s0, *s1, kEpsilon))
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

// Whether a face is a hairline: narrower everywhere than kNearCornerTolerance, as between two copies of
// an outline traced a little apart. Such a face is the line it lies along, not a face. The face is its
// walk less the outside walks of the networks inside it (their bridges take no part).
//
// The test approximates "the largest circle inside has a radius under the tolerance": rows 0.7 x the
// tolerance apart cross the face along its longer extent, and the face is a hairline when no point of a
// row inside it lies the tolerance or farther from every side. On a row, the points nearer a side than
// the tolerance are one stretch (the row's chord of the side's rounded band), so each row costs the sides
// it comes near, however long the face. A face narrower everywhere than the tolerance has no such point
// and is always a hairline; a face that holds a disc of radius 1.5 x the tolerance has a row within 0.35 x
// the tolerance of the disc's centre, whose point there lies the tolerance clear of the sides, and is
// never one. Faces in between may go either way.
bool IsHairline(const Network& network, const std::vector<int>& outline, double area,
                const std::vector<const Walk*>& inner)
{
    constexpr double kTolerance = kNearCornerTolerance;
    struct Side {
        CDPoint a, b;
    };
    std::vector<Side> sides;
    double length = 0.0;
    auto addSides = [&](const std::vector<int>& points) {
        for (size_t i = 0; i < points.size(); ++i) {
            const CDPoint& a = network.Point(points[i]);
            const CDPoint& b = network.Point(points[(i + 1) % points.size()]);
            sides.push_back({a, b});
            length += Hypot(a, b);
        }
    };
    addSides(outline);
    for (const Walk* walk : inner) {
        addSides(walk->points);
        area += walk->area;   // the outside walks run clockwise: their areas are negative
    }
    // The points within a distance r of the sides of a region cover at most r x its perimeter, and a
    // sector of radius r at each corner: a face larger than that has a point farther than r from them.
    if (area >= kTolerance * length + kPi / 2.0 * kTolerance * kTolerance * (double)sides.size())
        return false;

    double minX = HUGE_VAL, minY = HUGE_VAL, maxX = -HUGE_VAL, maxY = -HUGE_VAL;
    for (const Side& side : sides) {
        minX = std::min({minX, side.a.x, side.b.x});
        maxX = std::max({maxX, side.a.x, side.b.x});
        minY = std::min({minY, side.a.y, side.b.y});
        maxY = std::max({maxY, side.a.y, side.b.y});
    }
    if (!std::isfinite(minX) || !std::isfinite(maxX) || !std::isfinite(minY) || !std::isfinite(maxY))
        return false;
    // The rows run along the longer extent (x and y swapped where the face is taller than wide): a long
    // thin face is crossed by few rows.
    if (maxY - minY > maxX - minX) {
        for (Side& side : sides) {
            std::swap(side.a.x, side.a.y);
            std::swap(side.b.x, side.b.y);
        }
        std::swap(minX, minY);
        std::swap(maxX, maxY);
    }
    const double spacing = 0.7 * kTolerance;
    // The rows are tried for a million steps at the most, each row and each side a row comes near one
    // step (a comb of many long thin teeth): a face that would need more is taken as it is, so that a
    // hostile drawing costs a bounded time; at such coordinates the rows would lose their digits too.
    constexpr double kMostTries = 1e6;
    const double rows = std::ceil((maxY - minY) / spacing);
    if (!(rows <= kMostTries))
        return false;
    double tries = rows;
    // The stretch of the row at y nearer the side than the tolerance, as (from, to); empty (from > to)
    // where the row passes the side farther off. The side's rounded band is convex: the chords of its
    // two end discs and of its straight band together make one stretch.
    auto nearStretch = [&](const Side& side, double y) {
        double from = HUGE_VAL, to = -HUGE_VAL;
        auto take = [&](double low, double high) {
            if (low < high) {
                from = std::min(from, low);
                to = std::max(to, high);
            }
        };
        for (const CDPoint& end : {side.a, side.b}) {
            const double dy = y - end.y;
            if (std::fabs(dy) < kTolerance) {
                const double half = std::sqrt(kTolerance * kTolerance - dy * dy);
                take(end.x - half, end.x + half);
            }
        }
        const double dx = side.b.x - side.a.x, dy = side.b.y - side.a.y;
        const double squared = dx * dx + dy * dy;
        if (squared > 0.0) {
            const double reach = kTolerance * std::sqrt(squared);
            const double across = dx * (y - side.a.y);   // the cross product less its part in x
            const double along = (y - side.a.y) * dy;     // the dot product less its part in x
            // Across the side within the tolerance: |across - dy (x - a.x)| < reach.
            double low = -HUGE_VAL, high = HUGE_VAL;
            if (dy == 0.0) {
                if (!(std::fabs(across) < reach))
                    return std::pair{from, to};
            } else {
                const double p = (across - reach) / dy, q = (across + reach) / dy;
                low = std::min(p, q), high = std::max(p, q);
            }
            // Beside the side, not beyond its ends: 0 <= along + dx (x - a.x) <= squared.
            if (dx == 0.0) {
                if (!(along >= 0.0 && along <= squared))
                    return std::pair{from, to};
            } else {
                const double p = -along / dx, q = (squared - along) / dx;
                low = std::max(low, std::min(p, q)), high = std::min(high, std::max(p, q));
            }
            take(side.a.x + low, side.a.x + high);
        }
        return std::pair{from, to};
    };
    // The rows in rising order, each side taking part from the first row within the tolerance of its
    // lower end to the last within it of its upper end.
    std::vector<int> byLowerEnd(sides.size());
    for (size_t s = 0; s < sides.size(); ++s)
        byLowerEnd[s] = (int)s;
    std::sort(byLowerEnd.begin(), byLowerEnd.end(), [&](int s, int t) {
        return std::min(sides[s].a.y, sides[s].b.y) < std::min(sides[t].a.y, sides[t].b.y);
    });
    std::vector<int> active;
    std::vector<double> crossings;
    std::vector<std::pair<double, double>> near;
    size_t next = 0;
    for (long long row = 0; row < (long long)rows; ++row) {
        const double y = minY + ((double)row + 0.5) * spacing;
        while (next < byLowerEnd.size() &&
               std::min(sides[byLowerEnd[next]].a.y, sides[byLowerEnd[next]].b.y) - kTolerance < y)
            active.push_back(byLowerEnd[next++]);
        std::erase_if(active, [&](int s) { return std::max(sides[s].a.y, sides[s].b.y) + kTolerance <= y; });
        tries += (double)active.size();
        if (!(tries <= kMostTries))
            return false;
        crossings.clear();
        near.clear();
        for (int s : active) {
            const CDPoint& a = sides[s].a;
            const CDPoint& b = sides[s].b;
            if ((a.y <= y) != (b.y <= y))
                crossings.push_back(a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y));
            const auto stretch = nearStretch(sides[s], y);
            if (stretch.first < stretch.second)
                near.push_back(stretch);
        }
        std::sort(crossings.begin(), crossings.end());
        std::sort(near.begin(), near.end());
        // Inside between the first and second crossing, the third and fourth, ...; a point the tolerance
        // clear of the sides lies at least that far inside its stretch, and outside every near stretch.
        for (size_t i = 0; i + 1 < crossings.size(); i += 2) {
            double clear = crossings[i] + kTolerance;
            const double to = crossings[i + 1] - kTolerance;
            for (const auto& [from, until] : near) {
                if (clear > to || from >= clear)
                    break;
                clear = std::max(clear, until);
            }
            if (clear <= to)
                return false;
        }
    }
    return true;
}

// 7. The faces: every walk anticlockwise round a face, networks inside joined to it, in the order of
// the first segment each runs along. The walk of each network clockwise round its outside is no face,
// nor is a hairline. A face through the same corners as a polygon already in the result is left out.
void AddFaces(Network& network, CMyObList& result, std::vector<HairlineFace>* hairlines)
{
    std::vector<Walk> walks = AllWalks(network);
    // The outside walk of each network: the one of least (most negative) area.
    std::vector<int> outsideOf;
    std::vector<int> components;
    for (size_t w = 0; w < walks.size(); ++w) {
        auto at = std::find(components.begin(), components.end(), walks[w].component);
        if (at == components.end()) {
            components.push_back(walks[w].component);
            outsideOf.push_back((int)w);
        } else if (walks[w].area < walks[outsideOf[at - components.begin()]].area) {
            outsideOf[at - components.begin()] = (int)w;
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
            if (walks[f].component == walks[outside].component)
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
    std::erase_if(faces, [&](int f) {
        if (!IsHairline(network, walks[f].points, walks[f].area, inside[f]))
            return false;
        if (hairlines != nullptr) {
            HairlineFace hairline;
            hairline.corner = network.Point(walks[f].points.front());
            for (int point : walks[f].points) {
                const CDPoint& p = network.Point(point);
                if (IsLowerLeft(p, hairline.corner))
                    hairline.corner = p;
            }
            hairline.area = walks[f].area;
            for (const Walk* walk : inside[f])
                hairline.area += walk->area;   // clockwise: negative
            hairlines->push_back(hairline);
        }
        return true;
    });
    std::stable_sort(faces.begin(), faces.end(), [&](int a, int b) {
        return walks[a].firstSegment != walks[b].firstSegment ? walks[a].firstSegment < walks[b].firstSegment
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

void MakePolygon(CMyObList* strokes, int unused, CMyObList* result)
{
    MakePolygon(strokes, unused, result, nullptr);
}

void MakePolygon(CMyObList* strokes, int, CMyObList* result, std::vector<HairlineFace>* hairlines)
{
    if (!strokes || !result)
        return;
    CMyObList working;
    EntitiesOf deleteWorking{working};

    NearCorners nearCorners;
    SplitAtCrossings(nearCorners.Apply(ListEntities(*strokes)), working);
    KeepConnectedPolylines(working);
    Network network(NetworkSegments(working));
    AddFaces(network, *result, hairlines);
}
