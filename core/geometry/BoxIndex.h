// A uniform grid over a set of boxes that answers which of them may hold a point or meet another box,
// so that work between many entities is done only for pairs whose boxes meet (a pass over all pairs
// grows with the square of their number). Answers are indexes in the order the boxes were given.
#pragma once

#include "core/geometry/DPoint.h"

#include <cstddef>
#include <cstdint>
#include <vector>

struct IndexedBox {
    double minX, minY, maxX, maxY;
    // Widened by margin on every side.
    IndexedBox Grown(double margin) const { return {minX - margin, minY - margin, maxX + margin, maxY + margin}; }
    bool Contains(double x, double y) const { return minX <= x && x <= maxX && minY <= y && y <= maxY; }
    bool Meets(const IndexedBox& other) const
    {
        return minX <= other.maxX && other.minX <= maxX && minY <= other.maxY && other.minY <= maxY;
    }
};

// The box of the segment ab, its ends at two corners.
IndexedBox SegmentBox(const CDPoint& a, const CDPoint& b);
// The box of the segment ab widened by twice the crossing tolerance (kEpsilon) and by the rounding of its
// coordinates: a crossing within the tolerance of two segments lies in both their boxes, and a point
// within the tolerance of a segment in its box.
IndexedBox SegmentSearchBox(const CDPoint& a, const CDPoint& b);

class CBoxIndex {
public:
    // Boxes that are not finite, or whose corners are not ordered, are met by nothing.
    explicit CBoxIndex(std::vector<IndexedBox> boxes);

    std::size_t Size() const { return m_boxes.size(); }
    const IndexedBox& Box(std::size_t i) const { return m_boxes[i]; }
    // The boxes holding the point (borders included), rising.
    void Containing(double x, double y, std::vector<int>& out) const;
    // The boxes that meet the box (touching counts), rising.
    void Meeting(const IndexedBox& box, std::vector<int>& out) const;

private:
    // The cell range a box covers, clamped to the grid.
    bool CellRange(const IndexedBox& box, long long& x0, long long& y0, long long& x1, long long& y1) const;
    void Collect(const IndexedBox& box, bool point, double x, double y, std::vector<int>& out) const;

    std::vector<IndexedBox> m_boxes;
    std::vector<char> m_usable;
    IndexedBox m_extent{0.0, 0.0, 0.0, 0.0};
    double m_cell = 1.0;
    long long m_columns = 0;
    long long m_rows = 0;
    // The boxes of each cell, as a compressed table: cell c holds m_entries[m_starts[c] .. m_starts[c+1]).
    std::vector<std::size_t> m_starts;
    std::vector<int> m_entries;
    // Marks of the boxes already answered by the query under way.
    mutable std::vector<std::uint32_t> m_seen;
    mutable std::uint32_t m_query = 0;
};
