// Values filed under the points they belong to, by square cells of a given size, so that the values
// of the points near one point are found without a pass over all of them: a point within one cell
// size of another lies in one of the nine cells around it.
#pragma once

#include "core/geometry/DPoint.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

template <class Value>
class CPointGrid {
public:
    explicit CPointGrid(double cell) : m_cell(cell) {}

    // Room for so many values, to be added without growing.
    void Reserve(std::size_t count)
    {
        m_entries.reserve(count);
        m_heads.reserve(count);
    }
    void Add(const CDPoint& p, Value value)
    {
        auto [head, added] = m_heads.try_emplace(Key(Cell(p.x), Cell(p.y)), kNone);
        m_entries.push_back({value, head->second});
        head->second = (std::uint32_t)(m_entries.size() - 1);
    }

    // Calls visit(value) for the values filed in the nine cells around p (within a cell, the latest
    // first) until visit answers true; true when it did.
    template <class Visit>
    bool Near(const CDPoint& p, Visit visit) const
    {
        const long long cx = Cell(p.x);
        const long long cy = Cell(p.y);
        for (long long dy = -1; dy <= 1; ++dy) {
            for (long long dx = -1; dx <= 1; ++dx) {
                auto found = m_heads.find(Key(cx + dx, cy + dy));
                if (found == m_heads.end())
                    continue;
                for (std::uint32_t e = found->second; e != kNone; e = m_entries[e].next) {
                    if (visit(m_entries[e].value))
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

    struct Entry {
        Value value;
        std::uint32_t next;   // the entry added before it to the same cell, kNone for the first
    };
    static constexpr std::uint32_t kNone = 0xFFFFFFFFu;

    double m_cell;
    // Each cell's latest entry; the entries of a cell are chained from it.
    std::unordered_map<std::uint64_t, std::uint32_t> m_heads;
    std::vector<Entry> m_entries;
};
