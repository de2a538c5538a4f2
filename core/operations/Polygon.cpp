// Polygon building: the entities are split at their crossings, the polyline pieces joined at both ends
// are broken into segments, and the network of segments is walked face by face.
#include "core/operations/Polygon.h"

#include "core/entities/Line.h"
#include "core/entities/LineGeometry.h"
#include "core/entities/ListOwnership.h"
#include "core/entities/MyObList.h"
#include "core/entities/Vect.h"
#include "core/geometry/Angles.h"
#include "core/geometry/Constants.h"

#include <cmath>
#include <memory>
#include <vector>

namespace {

// A face walk starts from this best turn, below any real one.
constexpr double kNoTurn = -999.0;
// Of two faces whose sizes differ by less than this the first is taken.
constexpr double kAreaTolerance = 0.00001;
// A piece bounds at most this many faces (one on each side).
constexpr int kFacesPerPiece = 2;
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

// The segments of the kept polylines and the walks over them.
class FaceWalker {
public:
    explicit FaceWalker(CMyObList& working)
    {
        CPtrArray segments;
        for (CStroke* entity : ListEntities(working))
            static_cast<CLine*>(entity)->Separate2(&segments);
        for (int i = 0; i < segments.GetSize(); ++i)
            m_pieces.emplace_back(static_cast<CLine*>(segments.GetAt(i)));
    }

    int PieceCount() const { return (int)m_pieces.size(); }
    CLine* Piece(int i) const { return m_pieces[i].get(); }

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
};

// Whether p lies inside a polygon of the list.
bool InsideAny(CMyObList& polygons, CDPoint* p, const CStroke* except, bool strict)
{
    for (CStroke* entity : ListEntities(polygons)) {
        if (!entity || entity == except || entity->GetStrokeType() != kStrokeLine)
            continue;
        const int inside = static_cast<CLine*>(entity)->PolyRgn(p);
        if (strict ? inside == 1 : inside != 0)
            return true;
    }
    return false;
}

// 4. Faces, one per turn: from the first piece that bounds fewer than two faces found so far, the
// walks in both directions; the smaller face is taken. A start piece from which neither walk closes
// is passed over and the search goes on with the next one.
void FindFaces(FaceWalker& walker, CMyObList& result)
{
    std::vector<bool> exhausted(walker.PieceCount(), false);
    for (;;) {
        int start = -1;
        for (int i = 0; i < walker.PieceCount(); ++i) {
            if (!exhausted[i] && walker.Piece(i)->GetSnap() < kFacesPerPiece) {
                start = i;
                break;
            }
        }
        if (start < 0)
            return;

        std::vector<int> records[2];
        std::unique_ptr<CLine> candidates[2];
        for (int direction = 0; direction < 2; ++direction) {
            walker.Walk(start, direction, records[direction]);
            candidates[direction] = walker.Polygon(records[direction]);
        }

        int chosen = -1;
        if (candidates[0] && candidates[1]) {
            const double area0 = std::fabs(candidates[0]->GetArea());
            const double area1 = std::fabs(candidates[1]->GetArea());
            if (area0 - area1 < kAreaTolerance) {
                CDPoint inner = candidates[0]->GetInnerPoint();
                chosen = InsideAny(result, &inner, nullptr, false) ? 1 : 0;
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

        result.AddTail(candidates[chosen].release());
        for (int index : records[chosen]) {
            CLine* piece = walker.Piece(index);
            piece->SetSnap(piece->GetSnap() + 1);
        }
        if (walker.PieceCount() < kPiecesForSeveralFaces)
            return;
    }
}

// 5. Of polygons with the same bounding box, the first stays.
void RemoveDuplicates(CMyObList& result)
{
    POSITION position = result.GetHeadPosition();
    while (position) {
        auto* polygon = static_cast<CStroke*>(result.GetNext(position));
        if (!polygon)
            continue;
        const CVect box = polygon->GetMinMax();
        POSITION later = position;
        while (later) {
            const POSITION current = later;
            auto* other = static_cast<CStroke*>(result.GetNext(later));
            if (!other)
                continue;
            const CVect otherBox = other->GetMinMax();
            if (otherBox.start == box.start && otherBox.end == box.end) {
                if (current == position)
                    position = later;
                result.RemoveAt(current);
                delete other;
                break;
            }
        }
    }
}

// 6. The largest polygon goes when a point inside it lies inside another polygon: it is the outline of
// the whole network, not a face.
void RemoveOuterFace(CMyObList& result)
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
    if (!largest)
        return;
    CDPoint inner = largest->GetInnerPoint();
    if (InsideAny(result, &inner, largest, true)) {
        result.RemoveAt(result.Find(largest));
        delete largest;
    }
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
    FindFaces(walker, *result);
    if (result->GetCount() > 1)
        RemoveDuplicates(*result);
    if (result->GetCount() > 1)
        RemoveOuterFace(*result);
}
