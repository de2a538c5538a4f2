/*
 * Keeps each stretch once and numbers its two halves 2s and 2s + 1, so that half ^ 1 is the way
 * back. Stretches are added first; Finish then prunes loose ends and only afterwards sorts the
 * halves still alive, filling the tables that Next walks by.
 */
#include "core/geometry/FaceNetwork.h"

#include "core/geometry/PairKey.h"

#include <algorithm>
#include <cmath>

int CFaceNetwork::AddStretch(int a, int b, int tag)
{
    if (a == b)
        return -1;
    const auto [found, added] = m_byEnds.try_emplace(PairKey(a, b), (int)m_stretches.size());
    if (added)
        m_stretches.push_back({a, b, tag});
    const int half = 2 * found->second;
    // The stretch may be stored the other way round: if stretch 3 runs from 5 to 8, asking for 5
    // to 8 gives half 6 and for 8 to 5 half 7.
    return From(half) == a ? half : half + 1;
}

void CFaceNetwork::Finish()
{
    PruneLooseEnds();
    SortRound();
}

void CFaceNetwork::PruneLooseEnds()
{
    std::vector<std::vector<int>> stretchesAt(m_points.Count());
    for (size_t s = 0; s < m_stretches.size(); ++s) {
        stretchesAt[m_stretches[s].a].push_back((int)s);
        stretchesAt[m_stretches[s].b].push_back((int)s);
    }
    std::vector<int> degree(m_points.Count());
    std::vector<int> loose;
    for (size_t k = 0; k < degree.size(); ++k) {
        degree[k] = (int)stretchesAt[k].size();
        if (degree[k] == 1)
            loose.push_back((int)k);
    }
    while (!loose.empty()) {
        const int k = loose.back();
        loose.pop_back();
        for (int s : stretchesAt[k]) {
            // Two loose ends of one stretch are both listed; the second finds it already dead.
            if (!m_stretches[s].alive)
                continue;
            m_stretches[s].alive = false;
            for (int end : {m_stretches[s].a, m_stretches[s].b}) {
                // The loose point itself drops to 0 and is not listed again; its neighbour is
                // listed just when one stretch remains.
                if (--degree[end] == 1)
                    loose.push_back(end);
            }
        }
    }
}

void CFaceNetwork::SortRound()
{
    m_round.assign(m_points.Count(), {});
    m_place.assign(HalfCount(), -1);
    std::vector<double> direction(HalfCount(), 0.0);
    for (int half = 0; half < HalfCount(); ++half) {
        if (!Alive(half))
            continue;
        const CDPoint& from = Point(From(half));
        const CDPoint& to = Point(To(half));
        direction[half] = std::atan2(to.y - from.y, to.x - from.x);
        m_round[From(half)].push_back(half);
    }
    for (std::vector<int>& round : m_round) {
        std::sort(round.begin(), round.end(), [&](int h, int k) {
            return direction[h] != direction[k] ? direction[h] < direction[k] : h < k;
        });
        for (size_t i = 0; i < round.size(); ++i)
            m_place[round[i]] = (int)i;
    }
}
