// The grid of the box index: a cell size near the size of the smaller side of a typical box, as many
// cells as a few per box at most, and a coarser grid while the boxes would fill too many cells.
#include "core/geometry/BoxIndex.h"

#include "core/geometry/Constants.h"

#include <algorithm>
#include <cmath>

namespace {

// Cells per box at most, and cell entries per box before the grid is made coarser.
constexpr double kCellsPerBox = 4.0;
constexpr double kEntriesPerBox = 64.0;

// A box without width or height passes, as level and upright segments produce them. NaN, infinite
// or inverted boxes fail; in the index they keep their number but never enter the grid.
bool Usable(const IndexedBox& box)
{
    return std::isfinite(box.minX) && std::isfinite(box.minY) && std::isfinite(box.maxX) &&
           std::isfinite(box.maxY) && box.minX <= box.maxX && box.minY <= box.maxY;
}

} // namespace

IndexedBox SegmentBox(const CDPoint& a, const CDPoint& b)
{
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

IndexedBox SegmentSearchBox(const CDPoint& a, const CDPoint& b)
{
    const double size = std::max({std::fabs(a.x), std::fabs(a.y), std::fabs(b.x), std::fabs(b.y)});
    // The second part grows with the coordinates, as the rounding error of doubles does: at
    // 1000000 it adds 0.001. A size that is not finite must not spread into the margin.
    const double margin = 2.0 * kEpsilon + 1e-9 * (std::isfinite(size) ? size : 0.0);
    return SegmentBox(a, b).Grown(margin);
}

// Builds the grid in three steps: the extent and smaller sides of the usable boxes, then a cell
// size doubled until the cell and entry limits hold, then the box numbers stored cell by cell.
CBoxIndex::CBoxIndex(std::vector<IndexedBox> boxes) : m_boxes(std::move(boxes))
{
    const std::size_t count = m_boxes.size();
    m_usable.assign(count, 0);
    m_seen.assign(count, 0);
    std::vector<double> sides;
    bool any = false;
    for (std::size_t i = 0; i < count; ++i) {
        const IndexedBox& box = m_boxes[i];
        if (!Usable(box))
            continue;
        m_usable[i] = 1;
        if (!any) {
            m_extent = box;
            any = true;
        } else {
            m_extent.minX = std::min(m_extent.minX, box.minX);
            m_extent.minY = std::min(m_extent.minY, box.minY);
            m_extent.maxX = std::max(m_extent.maxX, box.maxX);
            m_extent.maxY = std::max(m_extent.maxY, box.maxY);
        }
        sides.push_back(std::min(box.maxX - box.minX, box.maxY - box.minY));
    }
    if (!any)
        return;
    const double width = m_extent.maxX - m_extent.minX;
    const double height = m_extent.maxY - m_extent.minY;
    const double span = std::max(width, height);
    if (!std::isfinite(width) || !std::isfinite(height) || span <= 0.0) {
        // Everything in one cell.
        m_cell = 1.0;
    } else {
        std::nth_element(sides.begin(), sides.begin() + sides.size() / 2, sides.end());
        const double median = sides[sides.size() / 2];
        // This size would cut the extent into about four cells per box, so tiny boxes spread over
        // a wide area do not ask for a huge grid.
        const double fewestCell = std::sqrt(width * height / (kCellsPerBox * (double)sides.size() + 1.0));
        // The last term keeps the cell above zero when the boxes lie on one level or upright line,
        // where the area and possibly the median are 0.
        m_cell = std::max({median, fewestCell, span * 1e-9});
        if (!(m_cell > 0.0) || !std::isfinite(m_cell))
            m_cell = span;
    }
    // An extent past the range of doubles takes one cell.
    const bool oneCell = !std::isfinite(width) || !std::isfinite(height);
    if (oneCell) {
        m_columns = 1;
        m_rows = 1;
    }
    while (!oneCell) {
        const double columns = std::floor(width / m_cell) + 1.0;
        const double rows = std::floor(height / m_cell) + 1.0;
        // For 100 small boxes in 1000 by 500, a cell of 35.3 gives 29 * 15 = 435 cells, above the
        // limit of 416; doubled to 70.6 it gives 15 * 8 = 120.
        if (!std::isfinite(columns) || !std::isfinite(rows) ||
            columns * rows > kCellsPerBox * (double)sides.size() + 16.0) {
            m_cell *= 2.0;
            continue;
        }
        // Set before the entries are counted, because CellRange clamps to these limits.
        m_columns = (long long)columns;
        m_rows = (long long)rows;
        double entries = 0.0;
        for (std::size_t i = 0; i < count; ++i) {
            long long x0, y0, x1, y1;
            if (m_usable[i] && CellRange(m_boxes[i], x0, y0, x1, y1))
                entries += (double)(x1 - x0 + 1) * (double)(y1 - y0 + 1);
        }
        // Large boxes among small ones are what this catches: with 100 boxes the limit is 6416,
        // and 20 boxes that each cover a grid of 400 cells already make 8000 entries. A single
        // cell holds each box once, so the doubling ends.
        if (entries > kEntriesPerBox * (double)sides.size() + 16.0 && (m_columns > 1 || m_rows > 1) &&
            std::isfinite(m_cell * 2.0)) {
            m_cell *= 2.0;
            continue;
        }
        break;
    }
    // Counting pass, then filling pass.
    const std::size_t cells = (std::size_t)(m_columns * m_rows);
    m_starts.assign(cells + 1, 0);
    // Both passes must visit the same boxes and cells, or the filling would overrun the room
    // counted for a cell.
    for (int pass = 0; pass < 2; ++pass) {
        std::vector<std::size_t> fill;
        if (pass == 1) {
            // Running sums turn the counts into offsets: counts 2, 0, 3 stand as 0, 2, 0, 3 and
            // become 0, 2, 2, 5, so cell c owns the entries from m_starts[c] up to m_starts[c +
            // 1].
            for (std::size_t c = 0; c < cells; ++c)
                m_starts[c + 1] += m_starts[c];
            m_entries.assign(m_starts[cells], 0);
            // A separate write position per cell, since the queries still need m_starts unchanged.
            fill.assign(m_starts.begin(), m_starts.end() - 1);
        }
        for (std::size_t i = 0; i < count; ++i) {
            long long x0, y0, x1, y1;
            if (!m_usable[i] || !CellRange(m_boxes[i], x0, y0, x1, y1))
                continue;
            for (long long y = y0; y <= y1; ++y) {
                for (long long x = x0; x <= x1; ++x) {
                    const std::size_t c = (std::size_t)(y * m_columns + x);
                    if (pass == 0)
                        ++m_starts[c + 1];
                    else
                        m_entries[fill[c]++] = (int)i;
                }
            }
        }
    }
}

// Serves both the filling of the grid and the queries, so a stored box and a query box that
// overlap share at least one cell. Gives false, with the ranges unset, when there is no grid or
// the box misses the extent.
bool CBoxIndex::CellRange(const IndexedBox& box, long long& x0, long long& y0, long long& x1, long long& y1) const
{
    if (m_columns == 0 || !(box.maxX >= m_extent.minX && box.minX <= m_extent.maxX && box.maxY >= m_extent.minY &&
                            box.minY <= m_extent.maxY))
        return false;
    auto cellOf = [this](double value, double origin, long long limit) {
        const double position = std::floor((value - origin) / m_cell);
        // Clamping comes before the conversion, because a double outside the range of long long
        // must not be cast. Written this way round, the test also sends NaN to cell 0.
        if (!(position > 0.0))
            return 0LL;
        return position >= (double)limit ? limit - 1 : (long long)position;
    };
    x0 = cellOf(box.minX, m_extent.minX, m_columns);
    x1 = cellOf(box.maxX, m_extent.minX, m_columns);
    y0 = cellOf(box.minY, m_extent.minY, m_rows);
    y1 = cellOf(box.maxY, m_extent.minY, m_rows);
    return true;
}

// The cells give candidates and the exact box test decides. Although const, it writes m_query and
// m_seen, so one index must not run two queries at once.
void CBoxIndex::Collect(const IndexedBox& box, bool point, double x, double y, std::vector<int>& out) const
{
    out.clear();
    long long x0, y0, x1, y1;
    if (!CellRange(box, x0, y0, x1, y1))
        return;
    // Each query has its own number, which spares clearing m_seen every time. When the counter
    // comes round to 0, old marks could match new numbers, so they are wiped; 0 stays the mark for
    // not seen.
    if (++m_query == 0) {
        std::fill(m_seen.begin(), m_seen.end(), 0);
        m_query = 1;
    }
    for (long long cy = y0; cy <= y1; ++cy) {
        for (long long cx = x0; cx <= x1; ++cx) {
            const std::size_t c = (std::size_t)(cy * m_columns + cx);
            for (std::size_t e = m_starts[c]; e < m_starts[c + 1]; ++e) {
                const int i = m_entries[e];
                if (m_seen[i] == m_query)
                    continue;
                // Marked before the test, so a box spanning several cells is tested once even if
                // it fails.
                m_seen[i] = m_query;
                if (point ? m_boxes[i].Contains(x, y) : m_boxes[i].Meets(box))
                    out.push_back(i);
            }
        }
    }
    // The cells yield boxes in grid order; sorting makes the result independent of the cell size.
    std::sort(out.begin(), out.end());
}

void CBoxIndex::Containing(double x, double y, std::vector<int>& out) const
{
    if (!std::isfinite(x) || !std::isfinite(y)) {
        out.clear();
        return;
    }
    // A point is looked up as a box without size, which falls into a single cell.
    Collect(IndexedBox{x, y, x, y}, true, x, y, out);
}

void CBoxIndex::Meeting(const IndexedBox& box, std::vector<int>& out) const
{
    // An inverted or non-finite query box finds nothing, and out is emptied here because Collect
    // is not reached.
    if (!Usable(box)) {
        out.clear();
        return;
    }
    Collect(box, false, 0.0, 0.0, out);
}
