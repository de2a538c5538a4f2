// The geometry steps of the slope frames from centre lines: the centre lines kept, the beams, the
// haunches, the drip lines in the openings, the cut-and-keep of lines against outlines, and the marks
// at the crossings and along the spans. Work between entities is done only where their boxes meet.
#include "slopeworks/frames/Com101.h"

#include "core/entities/Arc.h"
#include "core/entities/Line.h"
#include "core/entities/LineGeometry.h"
#include "core/entities/ListOwnership.h"
#include "core/entities/MyObList.h"
#include "core/entities/StrokeTypes.h"
#include "core/geometry/BoxIndex.h"
#include "core/geometry/Constants.h"
#include "core/geometry/Distances.h"
#include "core/geometry/PointGrid.h"
#include "core/operations/RepeatedPolylines.h"
#include "core/widgets/ProgressDlg.h"
#include "slopeworks/frames/Com106.h"

#include <cmath>
#include <memory>
#include <vector>

namespace {

const CDPoint kNoMove(0.0, 0.0);

// Crossings closer than this (paper mm) to an earlier one give no mark of their own.
constexpr double kSameCrossing = 0.1;
// Radius of a grid-point mark and of an auxiliary anchor dot, paper mm.
constexpr double kGridMarkRadius = 2.0;
constexpr double kSubAncRadius = 0.25;
// Auxiliary anchors stand no farther apart than this, full-size mm.
constexpr double kSubAncPitch = 490.0;
// A span is divided only where it is longer than the pitch by more than this (paper mm), so that a
// span of exactly n pitches is not divided once more by the noise of its computed length.
constexpr double kSubAncTolerance = 1e-6;
// Boxes are widened by this before they are compared, so that crossings found within the tolerance of
// an end, and points on an outline's edge, are never left out by the box test.
constexpr double kBoxMargin = 0.01;

IndexedBox BoxOf(CStroke* entity)
{
    const CVect box = entity->GetMinMax();
    return IndexedBox{box.start.x, box.start.y, box.end.x, box.end.y}.Grown(kBoxMargin);
}

// The boxes of the list's entities, in list order (a null entry gets a box nothing meets).
CBoxIndex IndexOf(const std::vector<CStroke*>& entities)
{
    std::vector<IndexedBox> boxes;
    boxes.reserve(entities.size());
    for (CStroke* entity : entities)
        boxes.push_back(entity ? BoxOf(entity) : IndexedBox{1.0, 1.0, 0.0, 0.0});
    return CBoxIndex(std::move(boxes));
}

// The crossings of entity with the entities of others whose boxes meet its box, in the order of others
// (what CMyObList::MakeCrossPointArray(entity) gives, without asking the pairs that cannot cross).
CDPArray* CrossingsWith(CStroke* entity, const std::vector<CStroke*>& others, const CBoxIndex& index)
{
    auto all = std::make_unique<CDPArray>();
    std::vector<int> candidates;
    index.Meeting(BoxOf(entity), candidates);
    for (int i : candidates) {
        CStroke* other = others[i];
        if (!other || other == entity)
            continue;
        CDPArray* found = other->MakeCrossPointArray(entity);
        if (found) {
            all->AddPt(found, -1);
            delete found;
        }
    }
    return all.release();
}

// The crossings of the list's entities among each other with those closer than kSameCrossing to an
// earlier one left out, in the order MakeCrossPointArray gives them.
std::vector<CDPoint> DistinctCrossings(CMyObList* list)
{
    std::vector<CDPoint> kept;
    if (!list)
        return kept;
    OwnedPoints crossings(list->MakeCrossPointArray());
    // Every crossing, kept or not, is filed by its place, so that it is compared only with the earlier
    // crossings near it.
    CPointGrid<CDPoint> earlier(kSameCrossing);
    for (int i = 0; i < crossings->GetSize(); ++i) {
        const CDPoint* point = crossings->GetPt(i);
        if (!point)
            continue;
        const bool near =
            earlier.Near(*point, [point](const CDPoint& other) { return Hypot(*point, other) < kSameCrossing; });
        earlier.Add(*point, *point);
        if (!near)
            kept.push_back(*point);
    }
    return kept;
}

// A full circle of the radius at the point.
CArc* CircleAt(const CDPoint& centre, double radius)
{
    CDPoint at(centre.x, centre.y, 0);
    return new CArc(&at, radius, 0, 0.0, kTwoPi);
}

// A circle of the radius, given its properties by dress, at every distinct crossing of the list's
// entities; null when nothing crosses.
template <class Dress>
CMyObList* CirclesAtCrossings(CMyObList* list, double radius, Dress dress)
{
    const std::vector<CDPoint> crossings = DistinctCrossings(list);
    if (crossings.empty())
        return nullptr;
    auto result = std::make_unique<CMyObList>();
    for (const CDPoint& point : crossings) {
        CArc* circle = CircleAt(point, radius);
        dress(circle);
        result->AddTail(circle);
    }
    return result.release();
}

} // namespace

void CCom101::LineFilter(CMyObList* list)
{
    if (!list)
        return;
    POSITION position = list->GetHeadPosition();
    while (position) {
        const POSITION current = position;
        auto* entity = static_cast<CStroke*>(list->GetNext(position));
        if (!entity || entity->GetStrokeType() != kStrokeLine) {
            list->RemoveAt(current);
            delete entity;
        }
    }
}

void CCom101::DelSameLine(CMyObList* list)
{
    RemoveRepeatedPolylines(list, PolylineRepeat::SamePoints);
}

CMyObList* CCom101::MakePolyList(CMyObList* list, double width)
{
    auto result = std::make_unique<CMyObList>();
    if (!list)
        return result.release();
    for (CStroke* entity : ListEntities(*list)) {
        if (CLine* beam = entity ? entity->CreateHari(width) : nullptr)
            result->AddTail(beam);
    }
    return result.release();
}

CMyObList* CCom101::MakeHantiList(CMyObList* list, double size, CLine* reference, double v, double u)
{
    OwnedList result(new CMyObList);
    if (!list)
        return result.release();
    for (CStroke* entity : ListEntities(*list)) {
        if (!entity || entity->GetStrokeType() != kStrokeLine)
            continue;
        if (CLine* cut = static_cast<CLine*>(entity)->CreateKado(size, reference, v, u))
            result->AddTail(cut);
    }
    return result.release();
}

CMyObList* CCom101::MakeMizukiriTemp1(CMyObList* list, double d)
{
    if (!list) {
        CCom106::MizukiriOn = 0;
        return nullptr;
    }
    CCom106::MizukiriOn = 1;
    OwnedList result(new CMyObList);
    for (CStroke* entity : ListEntities(*list)) {
        if (!entity || entity->GetStrokeType() != kStrokeLine)
            continue;
        auto* line = static_cast<CLine*>(entity);
        if (line->GetSize() < 2)
            continue;
        const CDPoint* first = line->GetFirstPoint();
        const CDPoint* last = line->GetLastPoint();
        if (!(std::fabs(first->x - last->x) > std::fabs(first->y - last->y)))
            continue;
        if (first->x > last->x)
            line->ReversePoints();
        std::unique_ptr<CLine> drip(static_cast<CLine*>(line->Copy(const_cast<CDPoint*>(&kNoMove))));
        ConnectPara(d, line, drip.get());
        result->AddTail(drip.release());
    }
    return result.release();
}

CMyObList* CCom101::MakeMizukiriTemp2(CMyObList* templates, CMyObList* outlines)
{
    if (!templates || !outlines)
        return nullptr;
    // 1. The drip lines cut at the frame, the pieces inside it kept.
    OwnedList inside(MakeBoolListSpecial(templates, outlines, 0, 0, 0));
    if (!inside)
        return nullptr;
    // 2. The openings: outlines whose first point lies inside another outline.
    const std::vector<CStroke*> frame = ListEntities(*outlines);
    const CBoxIndex index = IndexOf(frame);
    std::vector<int> candidates;
    std::vector<CLine*> openings;
    for (int a = 0; a < (int)frame.size(); ++a) {
        auto* outline = static_cast<CLine*>(frame[a]);
        if (!outline || outline->GetStrokeType() != kStrokeLine || outline->GetSize() == 0)
            continue;
        CDPoint first = *outline->GetPt(0);
        index.Containing(first.x, first.y, candidates);
        for (int b : candidates) {
            auto* other = static_cast<CLine*>(frame[b]);
            if (b != a && other->GetStrokeType() == kStrokeLine && other->PolyRgn(&first) == 1) {
                openings.push_back(outline);
                break;
            }
        }
    }
    std::vector<CStroke*> openingStrokes(openings.begin(), openings.end());
    const CBoxIndex openingIndex = IndexOf(openingStrokes);
    // 3. The pieces whose first segment's middle lies inside an opening.
    OwnedList result(new CMyObList);
    for (CStroke* piece : ListEntities(*inside)) {
        if (!piece || piece->GetStrokeType() != kStrokeLine || static_cast<CLine*>(piece)->GetSize() < 2)
            continue;
        auto* line = static_cast<CLine*>(piece);
        CDPoint middle((line->GetPt(0)->x + line->GetPt(1)->x) / 2.0, (line->GetPt(0)->y + line->GetPt(1)->y) / 2.0);
        openingIndex.Containing(middle.x, middle.y, candidates);
        for (int o : candidates) {
            if (openings[o]->PolyRgn(&middle) == 1) {
                result->AddTail(piece->Copy(const_cast<CDPoint*>(&kNoMove)));
                break;
            }
        }
    }
    return result.release();
}

CMyObList* CCom101::MakeBoolListSpecial(CMyObList* list, CMyObList* outlines, int a, int b, int c)
{
    OwnedList result(new CMyObList);
    if (!list)
        return result.release();
    const std::vector<CStroke*> entities = ListEntities(*list);
    const std::vector<CStroke*> edges = outlines ? ListEntities(*outlines) : std::vector<CStroke*>();
    const CBoxIndex index = IndexOf(edges);
    const int count = (int)entities.size();
    std::vector<int> candidates;
    for (int k = 0; k < count; ++k) {
        if (m_pProgress) {
            m_nProgressPos = a + (int)((double)k * (b - a) / count);
            m_pProgress->SetPos(m_nProgressPos);
            if (m_pProgress->CheckCancelButton() == 1)
                return nullptr;
        }
        CStroke* entity = entities[k];
        if (!entity)
            continue;
        OwnedList pieces;
        {
            OwnedPoints crossings(CrossingsWith(entity, edges, index));
            pieces.reset(entity->Cut(crossings.get()));
        }
        if (!pieces)
            continue;
        while (!pieces->IsEmpty()) {
            std::unique_ptr<CStroke> piece(static_cast<CStroke*>(pieces->RemoveHead()));
            if (!piece)
                continue;
            CDPoint middle = piece->GetMidPoint();
            bool inside = false;
            index.Containing(middle.x, middle.y, candidates);
            for (int o : candidates) {
                CStroke* edge = edges[o];
                if (edge->GetStrokeType() == kStrokeLine && static_cast<CLine*>(edge)->PolyRgn(&middle) == 1) {
                    inside = true;
                    break;
                }
            }
            if (inside != (c == 1))
                result->AddTail(piece.release());
        }
    }
    if (m_pProgress) {
        m_nProgressPos = b;
        m_pProgress->SetPos(b);
    }
    return result.release();
}

CMyObList* CCom101::MakeAnchorMark(CMyObList* list, double radius, int lineType)
{
    return CirclesAtCrossings(list, radius, [lineType](CArc* circle) {
        if (lineType != -1)
            circle->SetProperty(kPropLineType, lineType);
    });
}

CMyObList* CCom101::MakeSkelMark(CMyObList* list, int lineType, int layer)
{
    return CirclesAtCrossings(list, kGridMarkRadius, [lineType, layer](CArc* circle) {
        circle->SetProperty(kPropLineType, lineType);
        circle->SetProperty(kPropLayer, layer);
    });
}

CMyObList* CCom101::MakeSubAnc(CMyObList* list, int lineType, double scale)
{
    OwnedList result(new CMyObList);
    if (!list)
        return result.release();
    // 1. Copies, sorted by the shape of their boxes.
    OwnedList horizontal(new CMyObList);
    OwnedList vertical(new CMyObList);
    for (CStroke* entity : ListEntities(*list)) {
        if (!entity)
            continue;
        const CVect box = entity->GetMinMax();
        CStroke* copy = entity->Copy(const_cast<CDPoint*>(&kNoMove));
        if (box.end.x - box.start.x > box.end.y - box.start.y)
            horizontal->AddTail(copy);
        else
            vertical->AddTail(copy);
    }
    // 2. The horizontal lines cut where the vertical ones cross them: the spans.
    const std::vector<CStroke*> uprights = ListEntities(*vertical);
    const CBoxIndex index = IndexOf(uprights);
    OwnedList spans(new CMyObList);
    for (CStroke* line : ListEntities(*horizontal)) {
        OwnedList pieces;
        {
            auto crossings = std::make_unique<CDPArray>();
            std::vector<int> candidates;
            index.Meeting(BoxOf(line), candidates);
            for (int i : candidates) {
                CDPArray* found = line->MakeCrossPointArray(uprights[i]);
                if (found) {
                    crossings->AddPt(found, -1);
                    delete found;
                }
            }
            OwnedPoints owned(crossings.release());
            pieces.reset(line->Cut(owned.get()));
        }
        if (pieces)
            spans->AddTailList(OwnedList(pieces->TransformIntoLines()).release(), 1);
    }
    // 3. Each span divided into the fewest equal parts no longer than the pitch.
    const double limit = kSubAncPitch / scale;
    long long marks = 0;
    for (CStroke* span : ListEntities(*spans)) {
        if (!span || span->GetStrokeType() != kStrokeLine)
            continue;
        auto* line = static_cast<CLine*>(span);
        const double length = line->GetLength();
        if (!(length > limit + kSubAncTolerance) || !(limit > 0.0))
            continue;
        // n: the largest count with length / n > limit.
        const double parts = std::ceil(length / (limit + kSubAncTolerance)) - 1.0;
        if (!std::isfinite(parts) || marks + (long long)std::min(parts, 1e18) > kMaxSubAncMarks)
            return nullptr;
        const int n = (int)parts;
        if (n < 1)
            continue;
        const double pitch = length / n;
        for (int k = 1; k < n && k * pitch < length; ++k) {
            CDPoint at;
            if (line->GetOnlineAtDistance(k * pitch, &at) < 0)
                continue;
            CArc* dot = CircleAt(at, kSubAncRadius);
            if (lineType != -1)
                dot->SetProperty(kPropLineType, lineType);
            result->AddTail(dot);
            ++marks;
        }
    }
    return result.release();
}
