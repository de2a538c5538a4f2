// Numbered things joined into sets pairwise, each set told by the thing at its root.
#pragma once

#include <vector>

class CUnionFind {
public:
    explicit CUnionFind(int count = 0) : m_parent(count)
    {
        for (int k = 0; k < count; ++k)
            m_parent[k] = k;
    }

    // The root of k's set; the way there is halved as it is walked, so that long chains stay short.
    int Root(int k)
    {
        while (m_parent[k] != k)
            k = m_parent[k] = m_parent[m_parent[k]];
        return k;
    }
    // Joins a's set to b's; b's root stays the root of both.
    void Join(int a, int b) { m_parent[Root(a)] = Root(b); }

private:
    std::vector<int> m_parent;
};
