// Distinct points numbered in the order they are met: a point equal to one met before (the 0.0001 rule
// of CDPoint) takes its number, so that work on a network of lines can name its points by number.
#pragma once

#include "core/geometry/Constants.h"
#include "core/geometry/DPoint.h"
#include "core/geometry/PointGrid.h"

#include <vector>

class CPointNumbers {
public:
    CPointNumbers() : m_grid(kEpsilon) {}

    // The number of the point, a new one when no point met before equals it.
    int NumberOf(const CDPoint& p)
    {
        int found = -1;
        m_grid.Near(p, [&](int k) {
            if (m_points[k] == p)
                found = k;
            return found >= 0;
        });
        if (found >= 0)
            return found;
        m_grid.Add(p, (int)m_points.size());
        m_points.emplace_back(p.x, p.y);
        return (int)m_points.size() - 1;
    }
    int Count() const { return (int)m_points.size(); }
    const CDPoint& Point(int k) const { return m_points[k]; }
    const std::vector<CDPoint>& Points() const { return m_points; }

private:
    CPointGrid<int> m_grid;
    std::vector<CDPoint> m_points;
};
