// Polylines drawn over each other, found through the lower left corner of their boxes (which neither
// the corner an outline starts from nor its direction changes) and then compared point by point.
#include "core/operations/RepeatedPolylines.h"

#include "core/entities/Line.h"
#include "core/entities/ListOwnership.h"
#include "core/entities/MyObList.h"
#include "core/entities/StrokeTypes.h"
#include "core/geometry/Constants.h"
#include "core/geometry/PointGrid.h"

#include <algorithm>
#include <vector>

namespace {

// Repeats are removed in three passes: index each polyline by its corner, mark those that a later
// one repeats, then unlink and delete the marked ones. Marking ends before deletion starts, so
// every comparison still reads live entities. The point-by-point and the cyclic comparison decide
// what counts as a repeat.
bool SamePoints(CLine* a, CLine* b)
{
    if (a->GetSize() != b->GetSize())
        return false;
    for (int i = 0; i < a->GetSize(); ++i) {
        if (*a->GetPt(i) != *b->GetPt(i))
            return false;
    }
    return true;
}

CDPoint LowerLeft(CLine* line)
{
    CDPoint corner = *line->GetPt(0);
    for (int i = 1; i < line->GetSize(); ++i) {
        corner.x = std::min(corner.x, line->GetPt(i)->x);
        corner.y = std::min(corner.y, line->GetPt(i)->y);
    }
    return corner;
}

} // namespace

bool IsSameOutline(CLine* a, CLine* b)
{
    // The closing point repeats the first, so a square has 5 points but 4 corners.
    const int corners = a->GetSize() - 1;
    if (corners != b->GetSize() - 1 || a->IsPolygon() != 1 || b->IsPolygon() != 1)
        return false;
    // A corner may be passed twice, so a failed match at one start does not end the search.
    for (int start = 0; start < corners; ++start) {
        if (*b->GetPt(start) != *a->GetPt(0))
            continue;
        // Stepping by corners - 1 walks backwards without negative indices: with 4 corners and
        // start 1 it visits 0, 3, 2.
        for (int step : {1, corners - 1}) {
            int i = 1;
            while (i < corners && *a->GetPt(i) == *b->GetPt((start + step * i) % corners))
                ++i;
            if (i == corners)
                return true;
        }
    }
    return false;
}

void RemoveRepeatedPolylines(CMyObList* list, PolylineRepeat repeat)
{
    if (list == nullptr)
        return;
    const std::vector<CStroke*> entities = ListEntities(*list);
    // Null for other entities and for empty polylines, since LowerLeft reads point 0.
    auto polyline = [&](int i) {
        CStroke* entity = entities[i];
        auto* line = entity != nullptr && entity->GetStrokeType() == kStrokeLine ? static_cast<CLine*>(entity) : nullptr;
        return line != nullptr && line->GetSize() > 0 ? line : nullptr;
    };
    auto repeats = [repeat](CLine* a, CLine* b) {
        return SamePoints(a, b) || (repeat == PolylineRepeat::SameOutline && IsSameOutline(a, b));
    };
    CPointGrid<int> byCorner(kEpsilon);
    for (int i = 0; i < (int)entities.size(); ++i) {
        if (CLine* line = polyline(i))
            byCorner.Add(LowerLeft(line), i);
    }
    std::vector<char> drop(entities.size(), 0);
    for (int i = 0; i < (int)entities.size(); ++i) {
        // With j > i a polyline never matches itself, and of three identical ones at 0, 2 and 5
        // only 5 stays.
        if (CLine* line = polyline(i))
            drop[i] = byCorner.Near(LowerLeft(line), [&](int j) { return j > i && repeats(line, polyline(j)); });
    }
    POSITION position = list->GetHeadPosition();
    for (int i = 0; position; ++i) {
        const POSITION current = position;
        // GetNext moves position on first, so removing current does not break the walk.
        auto* entity = static_cast<CStroke*>(list->GetNext(position));
        if (drop[i]) {
            list->RemoveAt(current);
            delete entity;
        }
    }
}
