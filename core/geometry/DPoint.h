// CDPoint, the point in paper millimetres with its flag, and CDPArray, an array of point pointers
// that shares its points with other arrays and deletes them only when told to, with its exchange sort.
#pragma once

#include "platform/base/Collections.h"

#include <cstddef>
#include <utility>

class CDC;
class CViewInfo;

class CDPoint {
public:
    CDPoint() = default;
    CDPoint(double x, double y, INT_PTR flag = 0) : x(x), y(y), flag(flag) {}
    CDPoint(const CDPoint& other) = default;
    // A null pointer gives (0, 0) with flag 0.
    explicit CDPoint(const CDPoint* other);

    CDPoint& operator=(const CDPoint& other) = default;

    // Points made one by one with new share blocks of points, and delete takes them back there: a
    // drawing holds many, each without a heap header. Arrays of points are allocated as usual.
    static void* operator new(std::size_t size);
    static void operator delete(void* point, std::size_t size) noexcept;
    static void* operator new(std::size_t, void* place) noexcept { return place; }
    static void operator delete(void*, void*) noexcept {}

    // Arithmetic works on x and y; the result keeps the left operand's flag.
    CDPoint& operator+=(const CDPoint& other);
    CDPoint& operator-=(const CDPoint& other);
    CDPoint operator+(const CDPoint& other) const;
    CDPoint operator-(const CDPoint& other) const;
    CDPoint operator*(double factor) const;
    CDPoint operator/(double divisor) const;
    CDPoint operator*(const CDPoint& other) const;   // component-wise
    CDPoint operator/(const CDPoint& other) const;   // component-wise

    // Equal when closer than kEpsilon; the flag takes no part. Not transitive.
    bool operator==(const CDPoint& other) const;
    bool operator!=(const CDPoint& other) const;

    void SetXY(double newX, double newY) { x = newX; y = newY; }
    void SetFlag(INT_PTR newFlag) { flag = newFlag; }
    INT_PTR GetFlag() const { return flag; }
    // A new point with the same x, y and flag; the caller owns it.
    CDPoint* Copy() const;

    double x = 0.0;
    double y = 0.0;
    // Pointer-sized: some holders keep an entity pointer in it. Never stored in an archive.
    INT_PTR flag = 0;
};

// An array of CDPoint pointers. The destructor frees only the pointer storage; DeleteAll deletes the
// points. Several arrays may hold the same points: whoever made them decides which one deletes them.
class CDPArray : public CPtrArray {
public:
    CDPArray() = default;
    ~CDPArray() override = default;

    CDPoint* GetPt(int i) const;                 // outside 0..size-1: CInvalidArgException
    void SetPt(int i, CDPoint* p);               // the replaced pointer is not deleted
    int AddPt(CDPoint* p);                       // returns the index
    // Appends the first n pointers of other (-1: all of them); returns the new size. An n beyond
    // other's size throws CInvalidArgException and leaves this array as it was.
    int AddPt(CDPArray* other, int n);

    // Deletes every point (each object once, even when it is held twice) and empties the array.
    void DeleteAll();
    void DeleteItem() { DeleteAll(); }

    int Serch(CDPoint* p) const;                 // index of the first equal point, -1 when none
    CDPoint* SerchNear(CDPoint* p) const;        // the nearest point, the first of equally near ones
    // Orders the contents of the first n points by increasing distance from p; the pointers stay.
    void SortPoints(CDPoint* p, int n);
    void SetFlag(INT_PTR f);
    // Empties out, fills it with the points whose flag equals flag (in order); returns its size.
    int GetFlagMatching(CDPArray* out, INT_PTR flag) const;
    // Draws every point, in order, as point symbol 1 (a circle with a diagonal cross); null entries
    // are passed over. Defined with the drawing functions.
    void Draw(CDC* dc, CViewInfo* vi);
};

// An exchange sort of what the first n slots of points hold, rising by key(point): each slot is
// compared with every later one and the two contents exchanged when the later key is smaller. The
// pointers stay, so arrays that share the points see the new order; the key is taken afresh at every
// comparison (it may read one of the sorted points); slots that hold no point take no part.
template <class Key>
void SortPointContents(CDPArray& points, int n, Key key)
{
    for (int i = 0; i + 1 < n; ++i) {
        for (int j = i + 1; j < n; ++j) {
            CDPoint* first = points.GetPt(i);
            CDPoint* second = points.GetPt(j);
            if (first != nullptr && second != nullptr && key(*second) < key(*first))
                std::swap(*first, *second);
        }
    }
}
