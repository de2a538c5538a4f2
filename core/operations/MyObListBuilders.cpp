// Lists built from an entity list: clipping by a polygon, union and intersection outlines, lines joined
// end to end, exploded and separated lines, the crossings of the entities; the clean-up of damaged
// entities, the renumbering of groups and the fonts in use.
#include "core/entities/MyObList.h"

#include "core/entities/Line.h"
#include "core/entities/LineGeometry.h"
#include "core/entities/ListOwnership.h"
#include "core/entities/Vect.h"
#include "core/geometry/BoxIndex.h"
#include "core/geometry/Constants.h"
#include "core/geometry/PointGrid.h"
#include "core/widgets/ProgressDlg.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

// Caption (a string the host may supply) and status lines of the progress of the boolean outline.
constexpr UINT kBoolProgressCaptionId = 130;
const char* const kCrossingStatus = "交点処理 ﾌﾟﾛｾｽ...";
const char* const kConnectStatus = "ﾗｲﾝ接続 ﾌﾟﾛｾｽ...";
// The boolean outline's bar runs to 1.5 times the number of shapes: the crossings take the first
// part, the joining of the pieces the rest.
constexpr double kBoolProgressSpan = 1.5;
constexpr int kBoolProgressStepsPerCount = 10;
// The edges of the other shapes are moved this far to their right before the pieces are tested
// against them, so that a piece running along an edge is decided the same way all along it.
constexpr double kBoolEdgeShift = -0.001;
// A joined outline needs more than this many points to be a shape.
constexpr int kBoolMinOutlinePoints = 3;

const CDPoint kNoMove(0.0, 0.0);

// The point flag that names the entity a crossing was computed on (the flag is pointer-sized).
INT_PTR EntityFlag(const CStroke* entity) { return (INT_PTR)entity; }

// Moves the points of found (an array returned by an entity) into all, flagged with entity, and
// deletes the array object.
void TakeCrossPoints(CDPArray* found, CStroke* entity, CDPArray* all)
{
    if (!found)
        return;
    if (found->GetSize() > 0) {
        found->SetFlag(EntityFlag(entity));
        all->AddPt(found, -1);
    }
    delete found;
}

// Moves the bar to the k-th of count steps from posFrom to posTo; true when the user cancelled.
bool ProgressCancelled(CProgressDlg* dlg, int k, int count, int posFrom, int posTo)
{
    if (!dlg)
        return false;
    const double offset = count > 0 ? std::trunc((double)k * (posTo - posFrom) / count) : 0.0;
    dlg->SetPos(posFrom + (int)offset);
    return dlg->CheckCancelButton() == 1;
}

// A box nothing meets, for the entries that take no part.
const IndexedBox kNoBox{1.0, 1.0, 0.0, 0.0};
// Boxes are compared widened by this much and by a thousandth of their size, so that the box test
// never leaves out a crossing found within a tolerance of an end or a point on a polygon's edge, nor
// the bulge of a curve beyond the chords its box was taken from.
constexpr double kSearchMargin = 0.01;
constexpr double kSearchMarginPerSize = 0.001;
// A piece lies along an edge when its middle is this close to it.
constexpr double kAlongEdge = 10.0 * kEpsilon;

IndexedBox SearchBox(const CVect& box)
{
    const double size = std::max(box.end.x - box.start.x, box.end.y - box.start.y);
    return IndexedBox{box.start.x, box.start.y, box.end.x, box.end.y}.Grown(
        kSearchMargin + kSearchMarginPerSize * (std::isfinite(size) ? size : 0.0));
}

// True when the piece (its first segment) runs along the edge of a shape before shape k, in the same
// direction: candidates are the shapes whose widened boxes hold the piece's middle.
bool AlongEarlierEdge(CStroke* piece, CDPoint& middle, int k, const std::vector<int>& candidates,
                      const std::vector<std::unique_ptr<CLine>>& edges)
{
    if (piece->GetStrokeType() != kStrokeLine || static_cast<CLine*>(piece)->GetSize() < 2)
        return false;
    auto* line = static_cast<CLine*>(piece);
    const double dx = line->GetPt(1)->x - line->GetPt(0)->x;
    const double dy = line->GetPt(1)->y - line->GetPt(0)->y;
    for (int other : candidates) {
        if (other >= k || !edges[other])
            continue;
        int found = 0, inSegment = 0, index = 0;
        double dist = kFarDistance;
        CVect segment;
        edges[other]->GetOnlineNear(&middle, found, dist, inSegment, &segment, index);
        if (!found || !inSegment || !(dist < kAlongEdge))
            continue;
        const double ex = segment.end.x - segment.start.x;
        const double ey = segment.end.y - segment.start.y;
        if (dx * ex + dy * ey > 0.0)
            return true;
    }
    return false;
}

// The first line (in list order) still free that meets an end of joined as CLine::Connect takes it
// (an end of each equal to an end of the other, neither closed); -1 when there is none.
int FirstFreeLineAtAnEnd(CLine* joined, const std::vector<CLine*>& lines, const std::vector<char>& free,
                         const CPointGrid<int>& ends)
{
    if (joined->GetSize() == 0)
        return -1;
    const CDPoint a0 = *joined->GetFirstPoint();
    const CDPoint a1 = *joined->GetLastPoint();
    if (a0 == a1)
        return -1;
    int first = -1;
    auto consider = [&](int candidate) {
        if (!free[candidate] || (first >= 0 && candidate >= first))
            return false;
        CLine* line = lines[candidate];
        const CDPoint b0 = *line->GetFirstPoint();
        const CDPoint b1 = *line->GetLastPoint();
        if (b0 != b1 && (a0 == b1 || a1 == b1 || a0 == b0 || a1 == b0))
            first = candidate;
        return false;
    };
    ends.Near(a0, consider);
    ends.Near(a1, consider);
    return first;
}

// Joins the lines (which it takes over) end to end: each line still free in turn starts a polyline
// that takes the first free line meeting one of its ends, again and again, until none does. The
// joined polylines, in the order of their first lines; null when cancelled.
CMyObList* JoinLines(std::vector<CLine*> lines, CProgressDlg* dlg, int posFrom, int posTo)
{
    const int count = (int)lines.size();
    // Deletes the lines not handed on, whatever way this ends.
    std::vector<std::unique_ptr<CLine>> owned(lines.begin(), lines.end());
    std::vector<char> free(count, 1);
    CPointGrid<int> ends(kEpsilon);
    ends.Reserve(2 * lines.size());
    for (int k = 0; k < count; ++k) {
        if (lines[k]->GetSize() == 0)
            continue;
        ends.Add(*lines[k]->GetFirstPoint(), k);
        ends.Add(*lines[k]->GetLastPoint(), k);
    }
    OwnedList result(new CMyObList);
    for (int k = 0; k < count; ++k) {
        if (ProgressCancelled(dlg, k, count, posFrom, posTo))
            return nullptr;
        if (!free[k])
            continue;
        free[k] = 0;
        CLine* joined = owned[k].release();
        result->AddTail(joined);
        for (;;) {
            const int next = FirstFreeLineAtAnEnd(joined, lines, free, ends);
            if (next < 0 || joined->Connect(lines[next]) != 1)
                break;
            free[next] = 0;
            owned[next].reset();
            lines[next] = nullptr;
        }
    }
    return result.release();
}

// What MakeConnectList makes of the entities of source: the line-like ones as lines joined end to end,
// then copies of the others; null when there is no line or when cancelled. With take, the polylines
// of source are taken out of it and joined as they are, in place of copies (which they equal).
CMyObList* ConnectEntities(CMyObList& source, bool take, CProgressDlg* dlg, int posFrom, int posTo)
{
    if (dlg) {
        dlg->SetStatus(kConnectStatus);
        dlg->SetPos(posFrom);
    }
    std::vector<std::unique_ptr<CLine>> lines;
    OwnedList others(new CMyObList);
    POSITION position = source.GetHeadPosition();
    while (position) {
        const POSITION current = position;
        auto* entity = static_cast<CStroke*>(source.GetNext(position));
        if (!entity)
            continue;
        const UINT type = entity->GetStrokeType();
        if (take && type == kStrokeLine) {
            source.RemoveAt(current);
            lines.emplace_back(static_cast<CLine*>(entity));
        } else if (type >= kStrokeLine && type <= kStrokeSpline) {
            OwnedList parts(entity->TransformIntoLines());
            while (parts && !parts->IsEmpty()) {
                auto* part = static_cast<CStroke*>(parts->RemoveHead());
                if (part && part->GetStrokeType() == kStrokeLine)
                    lines.emplace_back(static_cast<CLine*>(part));
                else if (part)
                    others->AddTail(part);
            }
        } else {
            others->AddTail(entity->Copy(const_cast<CDPoint*>(&kNoMove)));
        }
    }
    if (lines.empty())
        return nullptr;
    std::vector<CLine*> handed;
    for (std::unique_ptr<CLine>& line : lines)
        handed.push_back(line.release());
    OwnedList result(JoinLines(std::move(handed), dlg, posFrom, posTo));
    if (!result)
        return nullptr;
    result->AddTailList(others.release(), 1);
    return result.release();
}

}  // namespace

CDPArray* CMyObList::MakeCrossPointArray()
{
    auto all = std::make_unique<CDPArray>();
    const std::vector<CStroke*> entities = ListEntities(*this);
    for (size_t a = 0; a < entities.size(); ++a) {
        if (!entities[a])
            continue;
        for (size_t b = a + 1; b < entities.size(); ++b) {
            if (entities[b] && entities[b] != entities[a])
                TakeCrossPoints(entities[a]->MakeCrossPointArray(entities[b]), entities[a], all.get());
        }
    }
    return all.release();
}

CDPArray* CMyObList::MakeCrossPointArray(CStroke* other)
{
    auto all = std::make_unique<CDPArray>();
    for (CStroke* entity : ListEntities(*this)) {
        if (entity && entity != other)
            TakeCrossPoints(entity->MakeCrossPointArray(other), entity, all.get());
    }
    return all.release();
}

CMyObList* CMyObList::MakeClipList(CLine* polygon, CProgressDlg* dlg, int posFrom, int posTo)
{
    OwnedList result(new CMyObList);
    const std::vector<CStroke*> entities = ListEntities(*this);
    const int count = (int)entities.size();
    for (int k = 0; k < count; ++k) {
        if (ProgressCancelled(dlg, k, count, posFrom, posTo))
            return nullptr;
        CStroke* entity = entities[k];
        if (!entity || !polygon || entity->IsStrokeRgnPoly(polygon, 0) == 0)
            continue;
        std::unique_ptr<CMyObList> pieces;
        {
            OwnedPoints crossings(entity->MakeCrossPointArray(polygon));
            pieces.reset(entity->Cut(crossings.get()));
        }
        if (!pieces) {
            result->AddTail(entity->Copy(const_cast<CDPoint*>(&kNoMove)));
            continue;
        }
        while (!pieces->IsEmpty()) {
            std::unique_ptr<CStroke> piece(static_cast<CStroke*>(pieces->RemoveHead()));
            if (!piece)
                continue;
            CDPoint middle = piece->GetMidPoint();
            if (polygon->PolyRgn(&middle))
                result->AddTail(piece.release());
        }
    }
    return result.release();
}

CMyObList* CMyObList::MakeBoolList(int mode)
{
    const std::vector<CStroke*> shapes = ListEntities(*this);
    const int count = (int)shapes.size();
    const int progressEnd = (int)(kBoolProgressSpan * count);

    CProgressDlg dlg(kBoolProgressCaptionId);
    dlg.Create(nullptr);
    dlg.SetStatus(kCrossingStatus);
    dlg.SetRange(0, progressEnd);
    dlg.SetStep(count / kBoolProgressStepsPerCount);
    dlg.SetPos(0);
    auto closeDialog = [&dlg]() {
        if (dlg.m_hWnd)
            dlg.DestroyWindow();
    };

    // Made once for all the shapes: their boxes, and each shape's edge with the edge moved to its
    // right, which the pieces of the other shapes are tested against.
    std::vector<IndexedBox> boxes(count, kNoBox);
    std::vector<std::unique_ptr<CLine>> edges(count);
    std::vector<std::unique_ptr<CLine>> shiftedEdges(count);
    std::vector<IndexedBox> shiftedBoxes(count, kNoBox);
    int withEdges = 0;
    for (int k = 0; k < count; ++k) {
        CStroke* shape = shapes[k];
        if (!shape)
            continue;
        boxes[k] = SearchBox(shape->GetMinMax());
        edges[k].reset(shape->GetEdgeLine());
        if (!edges[k])
            continue;
        shiftedEdges[k].reset(static_cast<CLine*>(edges[k]->Copy(const_cast<CDPoint*>(&kNoMove))));
        ConnectPara(kBoolEdgeShift, edges[k].get(), shiftedEdges[k].get());
        shiftedBoxes[k] = SearchBox(shiftedEdges[k]->GetMinMax());
        ++withEdges;
    }
    const CBoxIndex shapeIndex(boxes);
    const CBoxIndex shiftedIndex(shiftedBoxes);
    std::vector<int> candidates;

    OwnedList working(new CMyObList);
    for (int k = 0; k < count; ++k) {
        dlg.SetPos(k);
        if (dlg.CheckCancelButton() == 1) {
            closeDialog();
            return nullptr;
        }
        CStroke* shape = shapes[k];
        if (!shape)
            continue;

        // The shape cut at its crossings with the others (only those whose boxes meet it can cross).
        OwnedList pieces;
        {
            OwnedPoints crossings(new CDPArray);
            shapeIndex.Meeting(boxes[k], candidates);
            for (int other : candidates) {
                if (other == k || shapes[other] == shape)
                    continue;
                CDPArray* found = shape->MakeCrossPointArray(shapes[other]);
                if (found)
                    crossings->AddPt(found, -1);
                delete found;
            }
            pieces.reset(shape->Cut(crossings.get()));
        }
        if (!pieces)
            continue;
        pieces->CorrectStroke(nullptr);

        // Union: the pieces inside another shape go, and so does a piece along the edge of an earlier
        // shape in the same direction (two shapes drawn over each other keep one edge); intersection:
        // the pieces outside any other shape go.
        const int others = withEdges - (edges[k] ? 1 : 0);
        POSITION position = pieces->GetHeadPosition();
        while (position) {
            const POSITION current = position;
            auto* piece = static_cast<CStroke*>(pieces->GetNext(position));
            bool remove = !piece;
            if (piece) {
                CDPoint middle = piece->GetMidPoint();
                shiftedIndex.Containing(middle.x, middle.y, candidates);
                int inside = 0;
                for (int other : candidates) {
                    if (other != k && shapes[other] != shape && shiftedEdges[other]->PolyRgn(&middle) == 1)
                        ++inside;
                }
                if (mode == 1)
                    remove = inside > 0 || AlongEarlierEdge(piece, middle, k, candidates, edges);
                else if (mode == 0)
                    remove = inside < others;
            }
            if (remove) {
                pieces->RemoveAt(current);
                delete piece;
            }
        }
        working->AddTailList(pieces.release(), 1);
    }

    OwnedList joined(ConnectEntities(*working, true, &dlg, count, progressEnd));
    working.reset();
    if (joined) {
        POSITION position = joined->GetHeadPosition();
        while (position) {
            const POSITION current = position;
            auto* entity = static_cast<CStroke*>(joined->GetNext(position));
            const bool outline = entity && entity->GetStrokeType() == kStrokeLine &&
                                 static_cast<CLine*>(entity)->GetSize() > kBoolMinOutlinePoints;
            if (!outline) {
                joined->RemoveAt(current);
                delete entity;
            }
        }
    }
    closeDialog();
    return joined.release();
}

CMyObList* CMyObList::MakeConnectList(CProgressDlg* dlg, int posFrom, int posTo)
{
    return ConnectEntities(*this, false, dlg, posFrom, posTo);
}

CMyObList* CMyObList::TransformIntoLines()
{
    auto result = std::make_unique<CMyObList>();
    for (CStroke* entity : ListEntities(*this)) {
        if (entity)
            result->AddTailList(entity->TransformIntoLines(), 1);
    }
    return result.release();
}

CMyObList* CMyObList::MakeSeparateLines()
{
    auto result = std::make_unique<CMyObList>();
    for (CStroke* entity : ListEntities(*this)) {
        if (entity && entity->GetStrokeType() == kStrokeLine)
            static_cast<CLine*>(entity)->Separate(result.get());
    }
    return result.release();
}

int CMyObList::CorrectStroke(CVect* rect)
{
    int deleted = 0;
    POSITION position = GetHeadPosition();
    while (position) {
        const POSITION current = position;
        auto* entity = static_cast<CStroke*>(GetNext(position));
        if (!entity) {
            RemoveAt(current);
            continue;
        }
        bool remove = entity->Correct() == 0;
        if (!remove && rect) {
            const CVect box = entity->GetMinMax();
            remove = rect->start.x > box.start.x || rect->start.y > box.start.y || rect->end.x < box.end.x ||
                     rect->end.y < box.end.y;
        }
        if (remove) {
            RemoveAt(current);
            delete entity;
            ++deleted;
        }
    }
    return deleted;
}

void CMyObList::SetAnotherGroupID(int lastId)
{
    // Buckets of equal group ids, in the order the tail-first walk meets them.
    std::vector<std::vector<CStroke*>> buckets;
    while (!IsEmpty()) {
        auto* entity = static_cast<CStroke*>(RemoveTail());
        if (!entity)
            continue;
        std::vector<CStroke*>* bucket = nullptr;
        for (std::vector<CStroke*>& candidate : buckets) {
            if (candidate.front()->GetGroupID() == entity->GetGroupID()) {
                bucket = &candidate;
                break;
            }
        }
        if (!bucket)
            bucket = &buckets.emplace_back();
        bucket->push_back(entity);
    }

    int id = lastId;
    for (std::vector<CStroke*>& bucket : buckets) {
        const bool group = bucket.front()->GetGroupID() != 0 && bucket.size() > 1;
        const int newId = group ? ++id : 0;
        for (CStroke* entity : bucket)
            entity->SetGroupID(newId);
    }

    for (auto bucket = buckets.rbegin(); bucket != buckets.rend(); ++bucket) {
        for (CStroke* entity : *bucket)
            AddTail(entity);
    }
}

int CMyObList::ListupUsedFontName(CStringArray* names)
{
    if (!names)
        return 0;
    names->RemoveAll();
    for (CStroke* entity : ListEntities(*this)) {
        if (!entity)
            continue;
        const CString name = entity->GetFontName();
        if (!name.IsEmpty() && GetFontIndex(names, name) == -1)
            names->Add(name);
    }
    return (int)names->GetSize();
}

int CMyObList::GetFontIndex(CStringArray* names, CString name)
{
    if (!names || name.IsEmpty())
        return -1;
    for (int i = 0; i < (int)names->GetSize(); ++i) {
        if (names->GetAt(i) == name)
            return i;
    }
    return -1;
}
