// Values filed under the points they belong to, by square cells of a given size, so that the values
// of the points near one point are found without a pass over all of them: a point within one cell
// size of another lies in one of the nine cells around it.
#pragma once

#include "core/geometry/DPoint.h"

#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <vector>

template <class Value>
class CPointGrid {
public:
    explicit CPointGrid(double cell) : m_cell(cell) {}

    void Add(const CDPoint& p, Value value) { m_cells[Key(Cell(p.x), Cell(p.y))].push_back(value); }

    // Calls visit(value) for the values filed in the nine cells around p, in the order they were added
    // within each cell, until visit answers true; true when it did.
    template <class Visit>
    bool Near(const CDPoint& p, Visit visit) const
    {
        const long long cx = Cell(p.x);
        const long long cy = Cell(p.y);
        for (long long dy = -1; dy <= 1; ++dy) {
            for (long long dx = -1; dx <= 1; ++dx) {
                auto found = m_cells.find(Key(cx + dx, cy + dy));
                if (found == m_cells.end())
                    continue;
                for (const Value& value : found->second) {
                    if (visit(value))
                        return true;
                }
            }
        }
        return false;
    }

private:
    // Cells far out (and those of coordinates that are no numbers) are folded onto the edge of the
    // range of cell numbers; the values found there are still checked by the caller.
    long long Cell(double v) const
    {
        constexpr double kLimit = 1e15;
        const double c = std::floor(v / m_cell);
        if (std::isnan(c))
            return 0;
        return (long long)(c < -kLimit ? -kLimit : (c > kLimit ? kLimit : c));
    }
    static std::uint64_t Key(long long cx, long long cy)
    {
        return (std::uint64_t)cx * 0x9E3779B97F4A7C15ull ^ ((std::uint64_t)cy + 0x632BE59BD9B4E019ull);
    }

    double m_cell;
    std::unordered_map<std::uint64_t, std::vector<Value>> m_cells;
};
