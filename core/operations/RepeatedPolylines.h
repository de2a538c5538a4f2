// Polylines drawn over each other: of the polylines of a list that repeat one another, one stays.
#pragma once

class CLine;
class CMyObList;

// When one polyline repeats another.
enum class PolylineRepeat {
    // The same points in the same order.
    SamePoints,
    // That, or both closed through the same corners around, from any corner and in either direction:
    // the same outline traced again.
    SameOutline,
};

// Both closed, through the same corners in the same cyclic order (0.0001 rule), from any corner and in
// either direction.
bool IsSameOutline(CLine* a, CLine* b);

// Removes from the list and deletes every polyline that a later polyline of the list repeats, so that
// the last of each set of repeats stays; other entities stay. A polyline is compared only with those
// whose boxes have the same lower left corner, so a list of distinct polylines costs one pass.
void RemoveRepeatedPolylines(CMyObList* list, PolylineRepeat repeat);
