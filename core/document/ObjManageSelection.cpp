// Selection and picking on the document: area selections with their highlighting, clearing of
// selection levels, the nearest entity and point under the cursor, and the group ids.
#include "core/document/Combo1Info.h"
#include "core/document/ObjManage.h"

#include "core/draw/DrawModes.h"
#include "core/entities/Line.h"
#include "core/entities/StrokeTypes.h"
#include "core/entities/Text.h"
#include "core/entities/Vect.h"
#include "core/geometry/Constants.h"
#include "core/geometry/Distances.h"
#include "core/hostlink/HostProtocol.h"
#include "core/linetypes/LayerActivation.h"
#include "core/operations/Hatch.h"
#include "platform/gdi/Dc.h"
#include "platform/window/Window.h"

#include <algorithm>
#include <cfloat>
#include <memory>
#include <vector>

namespace {

// The crossing tolerance of the fence selection.
constexpr double kFenceTolerance = 0.0001;
// typeMask of GetSnapedStroke holds one switch per StrokeType value.
constexpr UINT kStrokeTypeCount = kStrokeImage + 1;

// Calls visit(entity) for every entity of list, head to tail; null entries are passed over.
template <typename Visit>
void ForEachStroke(CMyObList& list, Visit visit)
{
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) {
        auto* entity = static_cast<CStroke*>(list.GetNext(pos));
        if (entity != nullptr)
            visit(entity);
    }
}

CLayerActivation* ViewLayers(CWnd* view)
{
    return reinterpret_cast<CLayerActivation*>(view->SendMessage(WM_CAD_GET_LAYERS));
}

// Area selection takes entities on visible and enabled layers and on the active layer. Without a
// layer table every layer is usable.
bool LayerSelectable(CLayerActivation* layers, int layer)
{
    if (layers == nullptr)
        return true;
    return (layers->IsVisible(layer) && layers->IsEnable(layer)) || layers->GetActive() == layer;
}

// Picking with a filter takes entities of enabled layers (the active layer always is).
bool LayerPickable(CLayerActivation* layers, int layer)
{
    return layers == nullptr || layers->IsEnable(layer) != 0;
}

// The filter of GetSnapedStroke: the type switch when a mask is given, else the class's pick switch.
bool KindPickable(CStroke* entity, const int* typeMask)
{
    if (typeMask == nullptr)
        return entity->SnapFilter() != 0;
    const UINT type = entity->GetStrokeType();
    return type < kStrokeTypeCount && typeMask[type] != 0;
}

// A text or hatch is picked wherever p lies inside its outline.
bool OutlineHolds(CStroke* entity, CDPoint* p)
{
    const UINT type = entity->GetStrokeType();
    if (type == kStrokeText && entity->IsKindOf(RUNTIME_CLASS(CText)))
        return static_cast<CText*>(entity)->GetRect()->PolyRgn(p) == 1;
    if (type == kStrokeHatch && entity->IsKindOf(RUNTIME_CLASS(CHatch)))
        return static_cast<CHatch*>(entity)->m_pOutline != nullptr &&
               static_cast<CHatch*>(entity)->PolyRgn(p) == 1;
    return false;
}

// The point at distance full-scale millimetres along segment from its end nearer to p; false for a
// segment without length.
bool PointAlong(CVect& segment, CDPoint* p, double distance, int scale, CDPoint& out)
{
    const double length = segment.GetLength();
    if (length == 0.0)
        return false;
    const double along = distance / scale;
    OnLineP(&segment, NearDist(p, &segment.start, &segment.end) == 1 ? along : length - along, out);
    return true;
}

}  // namespace

template <typename Hit>
int CObjManage::SelectWhere(CDC* dc, int lev, int filter, Hit hit)
{
    CWnd* view = GetViewPtr();
    if (view == nullptr)
        return 0;
    CLayerActivation* layers = ViewLayers(view);
    if (dc != nullptr) {
        PSETmode(dc);
        dc->SetBkMode(TRANSPARENT);
    }
    int selected = 0;
    ForEachStroke(m_strokeList, [&](CStroke* entity) {
        if (!LayerSelectable(layers, entity->GetProperty(kPropLayer)))
            return;
        if (filter == 1 && entity->SnapFilter() == 0)
            return;
        if (entity->GetSnap() != 0 || hit(entity) != 1)
            return;
        entity->SetSnap(lev);
        CDPoint origin(0.0, 0.0);
        entity->Draw(dc, view, kDrawHilight, &origin, 1);
        ++selected;
    });
    return selected;
}

int CObjManage::SetSnapArrow(CDC* dc, int lev, CVect* fence, int filter)
{
    if (fence == nullptr)
        return 0;
    return SelectWhere(dc, lev, filter, [&](CStroke* entity) { return entity->IsStrokeCross(fence, kFenceTolerance); });
}

int CObjManage::SetSnapRect(CDC* dc, int lev, CVect* rect, int mode, int filter)
{
    if (rect == nullptr)
        return 0;
    return SelectWhere(dc, lev, filter, [&](CStroke* entity) { return entity->IsStrokeRgnRect(rect, mode); });
}

int CObjManage::SetSnapPolygon(CDC* dc, int lev, CLine* polygon, int mode, int filter)
{
    if (polygon == nullptr)
        return 0;
    return SelectWhere(dc, lev, filter, [&](CStroke* entity) { return entity->IsStrokeRgnPoly(polygon, mode); });
}

int CObjManage::IsSnaped()
{
    int snaped = 0;
    ForEachStroke(m_strokeList, [&](CStroke* entity) {
        if (entity->GetSnap() != 0)
            snaped = 1;
    });
    return snaped;
}

void CObjManage::ResetSnapAll(int redraw)
{
    CRect area;
    if (redraw == 1)
        area = m_strokeList.GetInvalidateArea(kAreaSelected, 0);
    for (POSITION pos = m_strokeList.GetHeadPosition(); pos != nullptr;) {
        auto* entity = static_cast<CStroke*>(m_strokeList.GetNext(pos));
        if (entity == nullptr)
            continue;
        // A layer outside the table marks a damaged entry: the clearing stops there.
        const int layer = entity->GetProperty(kPropLayer);
        if (layer < 0 || layer >= kLayerCount)
            return;
        entity->SetSnap(0);
    }
    if (redraw == 1)
        InvalidateView(area, CRect());
    m_nSnapLev = 0;
}

template <typename Clear>
void CObjManage::ClearSnapWhere(int redraw, int areaLevel, Clear clear)
{
    CRect area;
    if (redraw == 1)
        area = m_strokeList.GetInvalidateArea(kAreaSelected, areaLevel);
    ForEachStroke(m_strokeList, [&](CStroke* entity) {
        if (clear(entity))
            entity->SetSnap(0);
    });
    if (redraw == 1)
        InvalidateView(area, CRect());
}

void CObjManage::ResetSnapOnece(int redraw)
{
    if (m_nSnapLev == 0)
        return;
    const int level = m_nSnapLev;
    ClearSnapWhere(redraw, level, [&](CStroke* entity) { return entity->GetSnap() == level; });
    m_nSnapLev--;
}

void CObjManage::ResetSnapByType(UINT type, int invert, int redraw)
{
    ClearSnapWhere(redraw, m_nSnapLev, [&](CStroke* entity) {
        const bool sameType = entity->GetStrokeType() == type;
        return invert == 0 ? sameType : !sameType;
    });
}

CStroke* CObjManage::GetSnapedStroke(CDPoint* p, CDPoint& nearest, double& dist, int includeSelected,
                                     int filterMode, int* typeMask)
{
    dist = kFarDistance;
    double working = DBL_MAX;
    CWnd* view = GetViewPtr();
    if (view == nullptr || p == nullptr)
        return nullptr;
    CLayerActivation* layers = ViewLayers(view);

    CStroke* answer = nullptr;
    for (POSITION pos = m_rgnList.GetHeadPosition(); pos != nullptr;) {
        auto* entity = static_cast<CStroke*>(m_rgnList.GetNext(pos));
        if (entity == nullptr)
            continue;
        if (entity->GetSnap() != 0 && includeSelected == 0)
            continue;
        if (filterMode == 1 &&
            (!KindPickable(entity, typeMask) || !LayerPickable(layers, entity->GetProperty(kPropLayer))))
            continue;
        if (OutlineHolds(entity, p)) {
            dist = 0.0;
            return entity;
        }
        int found = 0, inSegment = 0, index = 0;
        CVect segment;
        const CDPoint onEntity = entity->GetOnlineNear(p, found, working, inSegment, &segment, index);
        if (found == 1 && working < dist) {
            dist = working;
            nearest = onEntity;
            answer = entity;
        }
    }
    return answer;
}

int CObjManage::GetOnlinePoint(CDPoint* p, CCombo1Info* rule)
{
    if (p == nullptr || rule == nullptr)
        return 0;
    double best = kFarDistance;
    CDPoint answer(0.0, 0.0);
    int result = 0;
    for (POSITION pos = m_rgnList.GetHeadPosition(); pos != nullptr;) {
        auto* entity = static_cast<CStroke*>(m_rgnList.GetNext(pos));
        if (entity == nullptr)
            continue;
        // Every entity answers into its own segment: a segment or flag left by an earlier entity would
        // put the point on that entity instead.
        int found = 0, inSegment = 0, index = 0;
        double distance = kFarDistance;
        CVect segment;
        CDPoint onEntity = entity->GetOnlineNear(p, found, distance, inSegment, &segment, index);
        if (found != 1 || !(distance < best))
            continue;
        best = distance;
        result = 1;
        CStroke* target = inSegment != 0 ? static_cast<CStroke*>(&segment) : entity;
        switch (rule->m_mode) {
        case CCombo1Info::kDivision:
            answer = target->BunkatuP(rule->m_value, &onEntity);
            break;
        case CCombo1Info::kDistance:
            // Without a segment of its own (the nearest point is a vertex) the entity's nearest point
            // stands, rather than a point left from an entity farther away.
            if (!PointAlong(segment, p, rule->m_value, std::max(entity->GetProperty(kPropScale), 1), answer))
                answer = onEntity;
            break;
        default:
            answer = onEntity;
            break;
        }
    }
    *p = answer;
    return result;
}

int CObjManage::GetOldPoint(CDPoint* p)
{
    if (p == nullptr)
        return 0;
    double best = kFarDistance;
    CDPoint answer(0.0, 0.0);
    int result = 0;
    ForEachStroke(m_rgnList, [&](CStroke* entity) {
        int index = -1;
        double distance = kFarDistance;
        const CDPoint point = entity->GetOldPoint(p, index, distance);
        if (index >= 0 && distance < best) {
            best = distance;
            answer = point;
            result = 1;
        }
    });
    *p = answer;
    return result;
}

int CObjManage::GetMaxGroupID()
{
    int highest = 0;
    ForEachStroke(m_strokeList, [&](CStroke* entity) { highest = std::max(highest, entity->GetGroupID()); });
    return highest;
}

void CObjManage::TidyGroupID()
{
    // Closing each gap by lowering the higher ids one step at a time ends with every id replaced by its
    // rank among the ids in use; the ranks are given at once, since ids near the top of the range would
    // otherwise take billions of passes.
    std::vector<int> inUse;
    ForEachStroke(m_strokeList, [&](CStroke* entity) {
        if (entity->GetGroupID() > 0)
            inUse.push_back(entity->GetGroupID());
    });
    std::sort(inUse.begin(), inUse.end());
    inUse.erase(std::unique(inUse.begin(), inUse.end()), inUse.end());
    ForEachStroke(m_strokeList, [&](CStroke* entity) {
        const int id = entity->GetGroupID();
        if (id > 0)
            entity->SetGroupID(static_cast<int>(std::lower_bound(inUse.begin(), inUse.end(), id) - inUse.begin()) + 1);
    });
}

CMyObList* CObjManage::MakeGroupFromSnap(CDPoint* d)
{
    // Without a point the copies stay where the entities are.
    CDPoint origin(0.0, 0.0);
    CDPoint* offset = d != nullptr ? d : &origin;
    auto group = std::make_unique<CMyObList>();
    try {
        ForEachStroke(m_strokeList, [&](CStroke* entity) {
            if (entity->GetSnap() == 0)
                return;
            if (CStroke* copy = entity->Copy(offset))
                group->AddTail(copy);
        });
    } catch (...) {
        group->DeleteAll();
        throw;
    }
    group->SetMinMax();
    return group.release();
}
