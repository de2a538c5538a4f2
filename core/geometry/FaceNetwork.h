// A network of straight stretches between numbered points, for walking its faces: each stretch between
// two points once, the stretches that lead nowhere taken away, and the stretches round each point in
// the order of their directions. Each stretch has two halves, one each way; walking Next from a half
// goes round the face on its left, keeping the sharpest turn to the left.
#pragma once

#include "core/geometry/DPoint.h"
#include "core/geometry/PointNumbers.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

class CFaceNetwork {
public:
    // The number of the point (CDPoint equality: points closer than kEpsilon are one).
    int PointOf(const CDPoint& p) { return m_points.NumberOf(p); }

    // The half from point a to point b; the stretch is added when it is new and keeps the tag it was
    // first added with. -1 when a and b are one point.
    int AddStretch(int a, int b, int tag);

    // Takes away, again and again, the stretches with an end that no other stretch meets (they bound no
    // face), then orders the stretches round each point. No stretch is added after it.
    void Finish();

    const CDPoint& Point(int k) const { return m_points.Point(k); }
    int PointCount() const { return m_points.Count(); }
    int HalfCount() const { return 2 * (int)m_stretches.size(); }
    bool Alive(int half) const { return m_stretches[half / 2].alive; }
    // A half runs from the stretch's first point (even) or from its last (odd).
    int From(int half) const { return half % 2 == 0 ? m_stretches[half / 2].a : m_stretches[half / 2].b; }
    int To(int half) const { return From(half ^ 1); }
    int Tag(int half) const { return m_stretches[half / 2].tag; }
    // The halves that run from point k, after Finish: those of the stretches left, in the order of
    // their directions.
    const std::vector<int>& HalvesFrom(int k) const { return m_round[k]; }
    // The half that goes on round the face on the left of this one: at its end, the stretch next
    // clockwise from the way back.
    int Next(int half) const
    {
        const std::vector<int>& round = m_round[To(half)];
        const int at = m_place[half ^ 1];
        return round[(at + (int)round.size() - 1) % round.size()];
    }

private:
    struct Stretch {
        int a, b, tag;
        bool alive = true;
    };

    void PruneLooseEnds();
    void SortRound();

    CPointNumbers m_points;
    std::vector<Stretch> m_stretches;
    std::unordered_map<std::uint64_t, int> m_byEnds;
    std::vector<std::vector<int>> m_round;
    std::vector<int> m_place;
};
