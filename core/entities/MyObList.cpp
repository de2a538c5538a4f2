// The entity list as a container (ownership by convention, deleting the entities, appending lists),
// its property setters, transforms, bounding box and nearest-point queries.
#include "core/entities/MyObList.h"

#include "core/entities/Stroke.h"
#include "core/geometry/Constants.h"
#include "platform/base/Archive.h"
#include "platform/base/Exception.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

// Applies one operation to a whole list by passing it to each entity from head to tail through
// ForEachStroke, which skips null entries. The geometry itself is left to the entities; the list
// combines their answers into a box, a nearest point or a new list. m_rectBound is a stored box
// that SetMinMax rebuilds, while GetMinMax computes afresh and leaves it alone. Entities are freed
// only through DeleteAll, so whoever drops a list must know whether it owns them.
ZV_IMPLEMENT_SERIAL(CMyObList, CObList, 1)

CMyObList::CMyObList() : CObList(10) {}

CMyObList::~CMyObList() = default;

void CMyObList::DeleteAll()
{
    // Each entity leaves the list before it is deleted, so an exception leaves no pointer to it
    // behind. An entity must stand in the list only once, since a second entry would be deleted
    // again.
    while (!IsEmpty()) {
        try {
            delete RemoveTail();    // through the entity's virtual destructor
        } catch (const CException&) {
            return;
        }
    }
}

void DeleteListAndEntities(CMyObList*& list)
{
    if (list == nullptr)
        return;
    // The entities go first because the list's destructor frees only its nodes.
    list->DeleteAll();
    delete list;
    list = nullptr;
}

void CMyObList::AddTailList(CMyObList* other, int del)
{
    // Appending a list to itself is refused; with del 1 it would also delete this very object.
    if (!other || other == this)
        return;
    // The cast picks the overload that appends the elements rather than the list as one object.
    // Unless del is 1, both lists then refer to the same entities and only one of them may delete
    // them.
    AddTail(static_cast<const CObList*>(other));
    if (del == 1)
        delete other;
}

CStroke* CMyObList::GetFirstStroke() const
{
    return IsEmpty() ? nullptr : static_cast<CStroke*>(GetHead());
}

// ---- Statics -----------------------------------------------------------------------------------------

int CMyObList::ViewRectCount = 200;
int CMyObList::bBreakDraw = 0;
CMyObList::BalloonLinesFn CMyObList::balloonLines = nullptr;

namespace {

// A scale property from a computed value, truncated: values no int holds (a block scaled by 0 or by a
// huge factor read from a file) are held at the int range, and no value at all gives 0 (which
// SetProperty makes 1), where a plain conversion would be undefined.
int TruncatedScale(double value)
{
    // Tested first because every comparison with NaN is false and it would reach the cast below.
    if (std::isnan(value))
        return 0;
    // Infinity ends here too: a scale of 100 divided by 0 becomes 2147483647.
    if (value >= (double)std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    if (value <= (double)std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    return (int)value;
}

// The corners GetMinMax reports for an empty list: (9e32, 9e32) and its negative.
constexpr double kEmptyBoxCorner = 9e32;

// Every entity of the list, head to tail (null entries skipped).
template <typename Visit>
void ForEachStroke(const CMyObList& list, Visit visit)
{
    // GetNext moves position on before visit runs, so it already refers to the following entry.
    for (POSITION position = list.GetHeadPosition(); position;) {
        if (auto* stroke = static_cast<CStroke*>(list.GetNext(position)))
            visit(stroke);
    }
}

} // namespace

// ---- Membership and properties -----------------------------------------------------------------------

int CMyObList::GetTypeCount(UINT type)
{
    int count = 0;
    ForEachStroke(*this, [&](CStroke* stroke) { count += stroke->GetStrokeType() == type ? 1 : 0; });
    return count;
}

void CMyObList::SetAddID(int id)
{
    ForEachStroke(*this, [&](CStroke* stroke) { stroke->SetAddID(id); });
}

void CMyObList::SetSnapAll(int lev)
{
    ForEachStroke(*this, [&](CStroke* stroke) { stroke->SetSnap(lev); });
}

void CMyObList::SetGroupID(int id)
{
    ForEachStroke(*this, [&](CStroke* stroke) { stroke->SetGroupID(id); });
}

void CMyObList::ChangeProperty(UINT index, int value)
{
    SetProperty(index, value);
}

void CMyObList::SetProperty(UINT index, int value)
{
    ForEachStroke(*this, [&](CStroke* stroke) { stroke->SetProperty(index, value); });
}

void CMyObList::ChangeFillcolor(DWORD colour)
{
    ForEachStroke(*this, [&](CStroke* stroke) { stroke->SetFillColor(colour); });
}

void CMyObList::SetItemPropScale(double f)
{
    // Adding 0.5 rounds positive scales to the nearest whole number: 2.6 gives 3.1 and then 3, 2.4
    // gives 2.9 and then 2.
    const int scale = TruncatedScale(f + 0.5);
    ForEachStroke(*this, [&](CStroke* stroke) { stroke->SetProperty(kPropScale, scale); });
}

void CMyObList::CountStrokeEachLayer(int counts[256])
{
    if (!counts)
        return;
    // Cleared first, so repeated calls do not add up; the array must have room for kLayerCount
    // counters.
    for (int layer = 0; layer < kLayerCount; layer++)
        counts[layer] = 0;
    ForEachStroke(*this, [&](CStroke* stroke) {
        const int layer = stroke->GetProperty(kPropLayer);
        if (layer >= 0 && layer < kLayerCount)
            counts[layer]++;
    });
}

// ---- Geometry ----------------------------------------------------------------------------------------

namespace {

// The box over the entities' boxes, grown from the given empty-box corners.
void BoxOver(const CMyObList& list, double emptyCorner, CDPoint& low, CDPoint& high)
{
    // The corners start inverted so that the first box replaces both. Boxes (0, 0)-(10, 5) and
    // (-2, 3)-(4, 8) give (-2, 0)-(10, 8); an empty list stays inverted, with low above high.
    low.SetXY(emptyCorner, emptyCorner);
    high.SetXY(-emptyCorner, -emptyCorner);
    ForEachStroke(list, [&](CStroke* stroke) {
        CVect box = stroke->GetMinMax();
        low.SetXY(std::min(low.x, box.start.x), std::min(low.y, box.start.y));
        high.SetXY(std::max(high.x, box.end.x), std::max(high.y, box.end.y));
    });
}

} // namespace

void CMyObList::SetMinMax()
{
    BoxOver(*this, kFarDistance, m_rectBound.start, m_rectBound.end);
}

void CMyObList::GetMinMax(CDPoint* min, CDPoint* max)
{
    // Either pointer may be null.
    CDPoint low, high;
    BoxOver(*this, kEmptyBoxCorner, low, high);
    if (min)
        min->SetXY(low.x, low.y);
    if (max)
        max->SetXY(high.x, high.y);
}

void CMyObList::Offset(CDPoint* d, int all)
{
    if (!d)
        return;
    ForEachStroke(*this, [&](CStroke* stroke) { stroke->Offset(d, all); });
    m_rectBound -= *d;
}

void CMyObList::Rot(CDPoint* centre, double angle)
{
    ForEachStroke(*this, [&](CStroke* stroke) { stroke->Rot(centre, angle); });
}

void CMyObList::Mirror(CVect* axis)
{
    ForEachStroke(*this, [&](CStroke* stroke) { stroke->Mirror(axis); });
}

void CMyObList::Stretch(double sx, double sy, int mode)
{
    // Factors of exactly 1 skip the entities, but the box is rebuilt in both cases.
    if (sx != 1.0 || sy != 1.0)
        ForEachStroke(*this, [&](CStroke* stroke) { stroke->Stretch(sx, sy, mode); });
    SetMinMax();
}

CMyObList* CMyObList::Copy(CDPoint* d)
{
    // An entity whose Copy returns null is left out, so the result can be shorter than this list.
    // The two scales are carried over; the other settings, such as m_bStop, start at their
    // defaults.
    auto copies = std::make_unique<CMyObList>();
    ForEachStroke(*this, [&](CStroke* stroke) {
        if (CStroke* copy = stroke->Copy(d))
            copies->AddTail(copy);
    });
    copies->m_dListScale = m_dListScale;
    copies->m_dListScale2 = m_dListScale2;
    SetMinMax();
    return copies.release();
}

CMyObList* CMyObList::CopyMagnify(CDPoint f, CDPoint* about, int flag)
{
    CDPoint origin(0.0, 0.0, 0);
    // A null about means magnifying about the origin.
    CDPoint* base = about ? about : &origin;
    auto copies = std::make_unique<CMyObList>();
    ForEachStroke(*this, [&](CStroke* stroke) {
        if (CStroke* copy = stroke->CopyMagnify(f, base, flag)) {
            copies->AddTail(copy);
            // Works on the copy, so the source keeps its scale. Only f.x counts: scale 100 becomes
            // 50 for f.x 2 and 33 for f.x 3.
            copy->SetProperty(kPropScale, TruncatedScale(copy->GetProperty(kPropScale) / f.x));
        }
    });
    return copies.release();
}

CDPoint CMyObList::GetOnlineNear(CDPoint* p, int& found, double& dist, int& inSegment, CVect* /*seg*/,
                                 int& /*index*/)
{
    dist = kFarDistance;
    // Kept apart from dist, because each entity writes its own distance here and only a smaller
    // one is taken over. Of equally near entities the first wins; an empty list returns the origin
    // with dist at kFarDistance.
    double workingDistance = std::numeric_limits<double>::max();
    CDPoint best(0.0, 0.0, 0);
    ForEachStroke(*this, [&](CStroke* stroke) {
        CVect localSegment;
        int localIndex = 0;
        CDPoint point = stroke->GetOnlineNear(p, found, workingDistance, inSegment, &localSegment, localIndex);
        if (found == 1 && workingDistance < dist) {
            dist = workingDistance;
            best = point;
        }
    });
    return best;
}

CDPoint CMyObList::GetOldPoint(CDPoint* p, int& index, double& dist)
{
    dist = kFarDistance;
    // The same search as in GetOnlineNear, but the distance alone decides, without a found flag.
    double workingDistance = std::numeric_limits<double>::max();
    CDPoint best(0.0, 0.0, 0);
    ForEachStroke(*this, [&](CStroke* stroke) {
        CDPoint point = stroke->GetOldPoint(p, index, workingDistance);
        if (workingDistance < dist) {
            dist = workingDistance;
            best = point;
        }
    });
    return best;
}
