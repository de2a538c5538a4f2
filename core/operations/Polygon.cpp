// Polygon building: the entities are split at their crossings, the polyline pieces joined at both ends
// are broken into segments, each stretch of the network once, and the network is walked face by face,
// each side of a segment once.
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
#include "core/operations/RepeatedPolylines.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

namespace {

// A face walk starts from this best turn, below any real one.
constexpr double kNoTurn = -999.0;
// Of two faces whose sizes differ by less than this the first is taken.
constexpr double kAreaTolerance = 0.00001;
// Fewer pieces than this bound at most one face.
constexpr int kPiecesForSeveralFaces = 4;
constexpr int kMinFacePieces = 3;

const CDPoint kNoMove(0.0, 0.0);

// Deletes the entities of a list at the end of a scope; the list object stays.
struct EntitiesOf {
    CMyObList& list;
    ~EntitiesOf() { list.DeleteAll(); }
};

// 1. Split: every entity cut at its crossings with all the others (or copied whole), damaged pieces
// dropped.
void SplitAtCrossings(const std::vector<CStroke*>& entities, CMyObList& working)
{
    for (CStroke* entity : entities) {
        if (!entity)
            continue;
        CDPArray crossings;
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

    std::vector<CDPoint> ends;
    CPointGrid<int> endIndex(kEpsilon);
    for (const auto& segment : segments) {
        for (const CDPoint* end : {segment->GetFirstPoint(), segment->GetLastPoint()}) {
            if (!endIndex.Near(*end, [&](int k) { return ends[k] == *end; })) {
                endIndex.Add(*end, (int)ends.size());
                ends.push_back(*end);
            }
        }
    }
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

// The walks over the pieces of the network. A walk turns pieces round; each keeps the point it started
// from, which names its two sides: side 0 is on the left going away from that point, side 1 on the right.
class FaceWalker {
public:
    explicit FaceWalker(CMyObList& working) : m_pieces(NetworkPieces(working))
    {
        for (const auto& piece : m_pieces)
            m_starts.push_back(*piece->GetFirstPoint());
    }

    int PieceCount() const { return (int)m_pieces.size(); }
    CLine* Piece(int i) const { return m_pieces[i].get(); }
    // The side on the left of the piece as it runs now (from its first point to its last).
    int LeftSide(int i) const { return *Piece(i)->GetFirstPoint() == m_starts[i] ? 0 : 1; }

    // The walk from the start piece in direction 0 (leaving at its last point) or 1 (at its first),
    // always turning most sharply to the left. The pieces of a closed walk go into record, turned head
    // to tail; a walk that finds no way on leaves record empty.
    void Walk(int start, int direction, std::vector<int>& record)
    {
        record.clear();
        std::vector<bool> visited(m_pieces.size(), false);
        CLine* startPiece = Piece(start);
        CDPoint previous = direction == 0 ? *startPiece->GetFirstPoint() : *startPiece->GetLastPoint();
        CDPoint joint = direction == 0 ? *startPiece->GetLastPoint() : *startPiece->GetFirstPoint();
        const CDPoint origin = previous;
        visited[start] = true;
        record.push_back(start);

        for (;;) {
            const double back = NormalizeAngle(MyAtan(&joint, &previous));
            double bestTurn = kNoTurn;
            int best = -1;
            for (int i = 0; i < PieceCount(); ++i) {
                CLine* piece = Piece(i);
                if (visited[i] || !IsEndOf(joint, piece))
                    continue;
                if (*piece->GetLastPoint() == joint)
                    piece->ReversePoints();
                double turn = NormalizeAngle(MyAtan(&joint, piece->GetLastPoint())) - back;
                if (turn < 0.0)
                    turn += kTwoPi;
                if (turn > bestTurn) {
                    bestTurn = turn;
                    best = i;
                }
            }
            if (best < 0) {
                record.clear();
                return;
            }
            visited[best] = true;
            record.push_back(best);
            CLine* taken = Piece(best);
            if (*taken->GetLastPoint() == origin)
                break;
            previous = *taken->GetFirstPoint();
            joint = *taken->GetLastPoint();
        }

        // Head to tail: each piece ends where the next one starts.
        for (size_t k = 0; k + 1 < record.size(); ++k) {
            CLine* p = Piece(record[k]);
            CLine* q = Piece(record[k + 1]);
            const bool turnP = IsEndOf(*p->GetFirstPoint(), q);
            const bool turnQ = IsEndOf(*q->GetLastPoint(), p);
            if (turnP)
                p->ReversePoints();
            if (turnQ)
                q->ReversePoints();
        }
    }

    // The polygon through the pieces of a closed walk of at least three pieces; null otherwise.
    std::unique_ptr<CLine> Polygon(const std::vector<int>& record) const
    {
        if ((int)record.size() < kMinFacePieces)
            return nullptr;
        auto polygon = std::make_unique<CLine>();
        for (int index : record)
            polygon->AddPt(Piece(index)->GetFirstPoint()->Copy());
        polygon->AddPt(Piece(record.back())->GetLastPoint()->Copy());
        return polygon;
    }

private:
    std::vector<std::unique_ptr<CLine>> m_pieces;
    std::vector<CDPoint> m_starts;
};

// Whether p lies inside a polygon of the list.
bool InsideAny(CMyObList& polygons, CDPoint* p)
{
    for (CStroke* entity : ListEntities(polygons)) {
        if (entity && entity->GetStrokeType() == kStrokeLine && static_cast<CLine*>(entity)->PolyRgn(p) != 0)
            return true;
    }
    return false;
}

// 4. Faces, one per turn. Each side of a piece bounds one face, the one a walk keeping it on its left
// goes round: from the first piece with a side that no face taken so far runs along, the walks along its
// free sides (direction 0 keeps the left of the piece as it runs now on its left, direction 1 the right);
// of two closed walks the smaller face is taken, the other waits for a later turn. Counted by sides, a
// face cannot be taken again and use up the sides its neighbours are bounded by. A start piece from which
// no walk closes is passed over and the search goes on with the next one.
std::vector<CLine*> FindFaces(FaceWalker& walker, CMyObList& result)
{
    const int count = walker.PieceCount();
    std::vector<std::array<bool, 2>> sideTaken(count, {false, false});
    std::vector<bool> exhausted(count, false);
    // The clockwise polygons taken, each with the pieces and sides it runs along.
    std::vector<std::pair<CLine*, std::vector<std::pair<int, int>>>> clockwise;
    // A clockwise walk keeps the outside of its network on its left. When every piece it runs along
    // bounds a face taken on its other side, it went round a network of faces: its outline, not a face.
    auto outlines = [&] {
        std::vector<CLine*> found;
        for (const auto& [polygon, sides] : clockwise) {
            const bool faceOnEveryOtherSide = std::all_of(sides.begin(), sides.end(), [&](auto side) {
                return sideTaken[side.first][1 - side.second];
            });
            if (faceOnEveryOtherSide)
                found.push_back(polygon);
        }
        return found;
    };
    for (;;) {
        int start = -1;
        for (int i = 0; i < count; ++i) {
            if (!exhausted[i] && !(sideTaken[i][0] && sideTaken[i][1])) {
                start = i;
                break;
            }
        }
        if (start < 0)
            return outlines();

        std::vector<int> records[2];
        std::unique_ptr<CLine> candidates[2];
        // The pieces and sides each walk runs along, taken before the next walk turns pieces round.
        std::vector<std::pair<int, int>> sides[2];
        const int leftSide = walker.LeftSide(start);
        for (int direction = 0; direction < 2; ++direction) {
            if (sideTaken[start][direction == 0 ? leftSide : 1 - leftSide])
                continue;
            walker.Walk(start, direction, records[direction]);
            candidates[direction] = walker.Polygon(records[direction]);
            // The walk leaves its pieces running its way round, its face on their left.
            for (int index : records[direction])
                sides[direction].emplace_back(index, walker.LeftSide(index));
        }

        int chosen = -1;
        if (candidates[0] && candidates[1]) {
            const double area0 = std::fabs(candidates[0]->GetArea());
            const double area1 = std::fabs(candidates[1]->GetArea());
            if (area0 - area1 < kAreaTolerance) {
                CDPoint inner = candidates[0]->GetInnerPoint();
                chosen = InsideAny(result, &inner) ? 1 : 0;
            } else {
                chosen = 1;
            }
        } else if (candidates[0]) {
            chosen = 0;
        } else if (candidates[1]) {
            chosen = 1;
        }
        if (chosen < 0) {
            exhausted[start] = true;
            continue;
        }

        CLine* polygon = candidates[chosen].release();
        result.AddTail(polygon);
        for (auto [index, side] : sides[chosen]) {
            walker.Piece(index)->SetSnap(walker.Piece(index)->GetSnap() + 1);
            sideTaken[index][side] = true;
        }
        if (polygon->GetArea() < 0.0)
            clockwise.emplace_back(polygon, std::move(sides[chosen]));
        if (count < kPiecesForSeveralFaces)
            return outlines();
    }
}

// 5. Of polygons through the same corners around, the first stays: a face alone is walked once either
// way round. Faces that merely share their box (a band between two outlines and the outline around both)
// are faces of their own. Outlines that stay for a copy of theirs, or go, leave the list of outlines.
void RemoveDuplicates(CMyObList& result, std::vector<CLine*>& outlines)
{
    std::vector<CLine*> polygons;
    std::vector<CVect> boxes;
    for (CStroke* entity : ListEntities(result)) {
        auto* polygon = entity && entity->GetStrokeType() == kStrokeLine ? static_cast<CLine*>(entity) : nullptr;
        polygons.push_back(polygon);
        boxes.push_back(polygon ? polygon->GetMinMax() : CVect());
    }
    std::vector<char> drop(polygons.size(), 0);
    std::vector<char> copied(polygons.size(), 0);
    for (size_t i = 0; i < polygons.size(); ++i) {
        for (size_t j = i + 1; polygons[i] && !drop[i] && j < polygons.size(); ++j) {
            if (!drop[j] && polygons[j] && boxes[j].start == boxes[i].start && boxes[j].end == boxes[i].end &&
                IsSameOutline(polygons[i], polygons[j]))
                drop[j] = copied[i] = 1;
        }
    }
    for (size_t i = 0; i < polygons.size(); ++i) {
        if (drop[i] || copied[i])
            outlines.erase(std::remove(outlines.begin(), outlines.end(), polygons[i]), outlines.end());
    }
    POSITION position = result.GetHeadPosition();
    for (size_t i = 0; position; ++i) {
        const POSITION current = position;
        auto* entity = static_cast<CStroke*>(result.GetNext(position));
        if (drop[i]) {
            result.RemoveAt(current);
            delete entity;
        }
    }
}

void RemovePolygon(CMyObList& result, CLine* polygon)
{
    result.RemoveAt(result.Find(polygon));
    delete polygon;
}

// 6. Outer faces. The largest polygon goes when a point inside it lies inside another polygon: it is the
// outline of the whole network, not a face (the test counts a corner the way out passes once, so that
// a figure apart is not taken for one round another). So do the outlines of the other networks the
// walks went round.
void RemoveOuterFaces(CMyObList& result, std::vector<CLine*>& outlines)
{
    CLine* largest = nullptr;
    double largestArea = -1.0;
    for (CStroke* entity : ListEntities(result)) {
        if (!entity || entity->GetStrokeType() != kStrokeLine)
            continue;
        const double area = std::fabs(static_cast<CLine*>(entity)->GetArea());
        if (area > largestArea) {
            largestArea = area;
            largest = static_cast<CLine*>(entity);
        }
    }
    if (largest) {
        CDPoint inner = largest->GetInnerPoint();
        bool around = false;
        for (CStroke* entity : ListEntities(result)) {
            if (entity && entity != largest && entity->GetStrokeType() == kStrokeLine)
                around = around || IsClearlyInside(*static_cast<CLine*>(entity), inner);
        }
        if (around) {
            outlines.erase(std::remove(outlines.begin(), outlines.end(), largest), outlines.end());
            RemovePolygon(result, largest);
        }
    }
    for (CLine* outline : outlines)
        RemovePolygon(result, outline);
    outlines.clear();
}

}  // namespace

void MakePolygon(CMyObList* strokes, int, CMyObList* result)
{
    if (!strokes || !result)
        return;
    CMyObList working;
    EntitiesOf deleteWorking{working};

    SplitAtCrossings(ListEntities(*strokes), working);
    KeepConnectedPolylines(working);
    FaceWalker walker(working);
    std::vector<CLine*> outlines = FindFaces(walker, *result);
    if (result->GetCount() > 1)
        RemoveDuplicates(*result, outlines);
    if (result->GetCount() > 1)
        RemoveOuterFaces(*result, outlines);
}
