// Points in paper millimetres and the arrays of point pointers that entities hand one another.
#include "core/geometry/DPoint.h"

#include "core/geometry/Constants.h"
#include "core/geometry/Distances.h"
#include "platform/base/FixedAlloc.h"

#include <cmath>
#include <unordered_set>
#include <utility>
#include <vector>


// ---------------------------------------------------------------------------------------------
// CDPoint

namespace {

// Never destroyed: points may be deleted during static destruction.
CFixedAlloc& PointPool()
{
    static CFixedAlloc* pool = new CFixedAlloc(sizeof(CDPoint), 1024);
    return *pool;
}

}  // namespace

void* CDPoint::operator new(std::size_t size)
{
    // A class derived from CDPoint may inherit this operator with a larger size. The pool is made
    // for blocks of exactly sizeof(CDPoint), so any other size goes to the global heap.
    return size == sizeof(CDPoint) ? PointPool().Alloc() : ::operator new(size);
}

void CDPoint::operator delete(void* point, std::size_t size) noexcept
{
    // The same size test as in operator new, so that each block returns to where it came from.
    // CDPoint has no virtual destructor, so an object of a derived class must be deleted through
    // its own type for the size to be right.
    if (size == sizeof(CDPoint))
        PointPool().Free(point);
    else
        ::operator delete(point);
}

CDPoint::CDPoint(const CDPoint* other)
{
    if (other != nullptr)
        *this = *other;
}

CDPoint& CDPoint::operator+=(const CDPoint& other)
{
    x += other.x;
    y += other.y;
    return *this;
}

CDPoint& CDPoint::operator-=(const CDPoint& other)
{
    x -= other.x;
    y -= other.y;
    return *this;
}

CDPoint CDPoint::operator+(const CDPoint& other) const
{
    return CDPoint(x + other.x, y + other.y, flag);
}

CDPoint CDPoint::operator-(const CDPoint& other) const
{
    return CDPoint(x - other.x, y - other.y, flag);
}

CDPoint CDPoint::operator*(double factor) const
{
    return CDPoint(x * factor, y * factor, flag);
}

CDPoint CDPoint::operator/(double divisor) const
{
    return CDPoint(x / divisor, y / divisor, flag);
}

CDPoint CDPoint::operator*(const CDPoint& other) const
{
    return CDPoint(x * other.x, y * other.y, flag);
}

CDPoint CDPoint::operator/(const CDPoint& other) const
{
    return CDPoint(x / other.x, y / other.y, flag);
}

bool CDPoint::operator==(const CDPoint& other) const
{
    // Strictly closer: with x at 0, 0.00008 and 0.00016 on one line, the first equals the second
    // and the second the third, but the first and third are 0.00016 apart and differ. A point with
    // a NaN coordinate does not equal even itself.
    return Hypot(*this, other) < kEpsilon;
}

bool CDPoint::operator!=(const CDPoint& other) const
{
    return !(*this == other);
}

CDPoint* CDPoint::Copy() const
{
    return new CDPoint(*this);
}

// ---------------------------------------------------------------------------------------------
// CDPArray

CDPoint* CDPArray::GetPt(int i) const
{
    return static_cast<CDPoint*>(GetAt(i));
}

void CDPArray::SetPt(int i, CDPoint* p)
{
    SetAt(i, p);
}

int CDPArray::AddPt(CDPoint* p)
{
    return Add(p);
}

int CDPArray::AddPt(CDPArray* other, int n)
{
    if (other == nullptr)
        AfxThrowInvalidArgException();
    // Read before the array grows: when other is this array, its size changes with SetSize.
    int available = other->GetSize();
    if (n == -1)
        n = available;
    // Refuse before growing, so that a bad count never leaves null entries behind.
    if (n < 0 || n > available)
        AfxThrowInvalidArgException();
    int oldSize = GetSize();
    // With three entries of its own, an array that appends its first two grows to five, and slots
    // 3 and 4 take the pointers of slots 0 and 1.
    SetSize(oldSize + n);
    // other may be this array: its first n entries lie below oldSize and are not overwritten.
    for (int i = 0; i < n; i++)
        SetPt(oldSize + i, other->GetPt(i));
    return GetSize();
}

void CDPArray::DeleteAll()
{
    // Keyed by address, not by operator==: two separate points at the same place are both deleted,
    // while one point in two slots is deleted once.
    std::unordered_set<CDPoint*> deleted;
    deleted.reserve((size_t)GetSize());
    for (int i = 0; i < GetSize(); i++) {
        CDPoint* point = GetPt(i);
        if (point != nullptr && deleted.insert(point).second)
            delete point;
    }
    // Other arrays that share these points still hold the old pointers and must not use them any
    // more.
    RemoveAll();
}

int CDPArray::Serch(CDPoint* p) const
{
    if (p == nullptr)
        return -1;
    for (int i = 0; i < GetSize(); i++) {
        CDPoint* point = GetPt(i);
        // The first match within kEpsilon wins, even when a later point lies closer; SerchNear
        // finds the closest.
        if (point != nullptr && *point == *p)
            return i;
    }
    return -1;
}

CDPoint* CDPArray::SerchNear(CDPoint* p) const
{
    if (p == nullptr)
        return nullptr;
    CDPoint* nearest = nullptr;
    // Stays in place when the array is empty or holds only null entries, and the result is then
    // null.
    double bestDistance = kFarDistance;
    for (int i = 0; i < GetSize(); i++) {
        CDPoint* point = GetPt(i);
        if (point == nullptr)
            continue;
        double distance = Hypot(*point, *p);
        if (distance < bestDistance) {
            bestDistance = distance;
            nearest = point;
        }
    }
    return nearest;
}

void CDPArray::SortPoints(CDPoint* p, int n)
{
    if (n < 2 || p == nullptr)
        return;
    if (n > GetSize())
        AfxThrowInvalidArgException();
    // Checked before anything moves, since SortPointContents would pass over null slots silently;
    // a refused call leaves the order untouched.
    for (int i = 0; i < n; i++)
        if (GetPt(i) == nullptr)
            AfxThrowInvalidArgException();
    // p may be one of the sorted points: the key reads it afresh at every comparison.
    SortPointContents(*this, n, [p](const CDPoint& point) { return Hypot(*p, point); });
}

void CDPArray::SetFlag(INT_PTR f)
{
    for (int i = 0; i < GetSize(); i++) {
        CDPoint* point = GetPt(i);
        // The flag is written into the point itself, so every array sharing the point sees it.
        if (point != nullptr)
            point->SetFlag(f);
    }
}

int CDPArray::GetFlagMatching(CDPArray* out, INT_PTR flag) const
{
    if (out == nullptr)
        AfxThrowInvalidArgException();
    // Collect first: out may be this array.
    std::vector<CDPoint*> matching;
    for (int i = 0; i < GetSize(); i++) {
        CDPoint* point = GetPt(i);
        if (point != nullptr && point->flag == flag)
            matching.push_back(point);
    }
    // Drops pointers without deleting points. If out is this array, the points that did not match
    // are no longer held here, and their owner must still have them elsewhere.
    out->RemoveAll();
    for (CDPoint* point : matching)
        out->AddPt(point);
    return out->GetSize();
}
