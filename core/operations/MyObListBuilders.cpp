// Lists built from an entity list: clipping by a polygon, union and intersection outlines, lines joined
// end to end, exploded and separated lines, the crossings of the entities; the clean-up of damaged
// entities, the renumbering of groups and the fonts in use.
#include "core/entities/MyObList.h"

#include "core/entities/Line.h"
#include "core/entities/LineGeometry.h"
#include "core/entities/ListOwnership.h"
#include "core/entities/Vect.h"
#include "core/widgets/ProgressDlg.h"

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
// Snap levels that mark the temporary lines while they are joined.
constexpr int kConnectSeed = 1;
constexpr int kConnectJoined = 2;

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

        // The shape cut at its crossings with all the others.
        OwnedList pieces;
        {
            OwnedPoints crossings(new CDPArray);
            for (CStroke* other : shapes) {
                if (other && other != shape) {
                    CDPArray* found = shape->MakeCrossPointArray(other);
                    if (found)
                        crossings->AddPt(found, -1);
                    delete found;
                }
            }
            pieces.reset(shape->Cut(crossings.get()));
        }
        if (!pieces)
            continue;
        pieces->CorrectStroke(nullptr);

        // Union: the pieces inside another shape go; intersection: those outside it.
        for (CStroke* other : shapes) {
            if (!other || other == shape)
                continue;
            std::unique_ptr<CLine> edge(other->GetEdgeLine());
            if (!edge)
                continue;
            std::unique_ptr<CLine> shifted(static_cast<CLine*>(edge->Copy(const_cast<CDPoint*>(&kNoMove))));
            ConnectPara(kBoolEdgeShift, edge.get(), shifted.get());
            POSITION position = pieces->GetHeadPosition();
            while (position) {
                const POSITION current = position;
                auto* piece = static_cast<CStroke*>(pieces->GetNext(position));
                CDPoint middle = piece ? piece->GetMidPoint() : CDPoint();
                const bool inside = piece && shifted->PolyRgn(&middle) == 1;
                if (!piece || (mode == 1 && inside) || (mode == 0 && !inside)) {
                    pieces->RemoveAt(current);
                    delete piece;
                }
            }
        }
        working->AddTailList(pieces.release(), 1);
    }

    OwnedList joined(working->MakeConnectList(&dlg, count, progressEnd));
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
    if (dlg) {
        dlg->SetStatus(kConnectStatus);
        dlg->SetPos(posFrom);
    }

    // Lines to join and copies of everything else.
    OwnedList work(new CMyObList);
    OwnedList others(new CMyObList);
    for (CStroke* entity : ListEntities(*this)) {
        if (!entity)
            continue;
        const UINT type = entity->GetStrokeType();
        if (type >= kStrokeLine && type <= kStrokeSpline) {
            OwnedList lines(entity->TransformIntoLines());
            while (lines && !lines->IsEmpty()) {
                auto* line = static_cast<CStroke*>(lines->RemoveHead());
                if (line && line->GetStrokeType() == kStrokeLine)
                    work->AddTail(line);
                else if (line)
                    others->AddTail(line);
            }
        } else {
            others->AddTail(entity->Copy(const_cast<CDPoint*>(&kNoMove)));
        }
    }
    if (work->IsEmpty())
        return nullptr;

    OwnedList result(new CMyObList);
    const std::vector<CStroke*> lines = ListEntities(*work);
    const int count = (int)lines.size();
    for (int k = 0; k < count; ++k) {
        if (ProgressCancelled(dlg, k, count, posFrom, posTo))
            return nullptr;
        CStroke* seed = lines[k];
        if (seed->GetSnap() != 0)
            continue;
        auto* joined = static_cast<CLine*>(seed->Copy(const_cast<CDPoint*>(&kNoMove)));
        result->AddTail(joined);
        seed->SetSnap(kConnectSeed);
        // Join the first free line that meets an end, and search again from the head, until a whole
        // pass joins nothing.
        for (bool grew = true; grew;) {
            grew = false;
            for (CStroke* candidate : lines) {
                if (candidate->GetSnap() == 0 && joined->Connect(static_cast<CLine*>(candidate)) == 1) {
                    candidate->SetSnap(kConnectJoined);
                    grew = true;
                    break;
                }
            }
        }
    }
    result->AddTailList(others.release(), 1);
    return result.release();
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
