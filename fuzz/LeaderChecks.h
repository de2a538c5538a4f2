// What the leader targets check of a leader they read: vertices that are numbers, and the reach within
// which its placed text must stand at a point that is a number.
#pragma once

#include "core/entities/Line.h"
#include "core/leaders/PulloutLine.h"

#include <cmath>

namespace fuzz {

inline bool IsFinite(const CDPoint& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

// Coordinates and distances no drawing comes near: the placement adds them, and beyond this their sums
// may leave the doubles. Leaders within it must place their text at points that are numbers.
constexpr double kDrawingReach = 1e100;

inline bool WithinReach(CPulloutLine& leader)
{
    if (!(std::fabs(leader.m_dTextDist) < kDrawingReach) || leader.m_pLine == nullptr)
        return false;
    for (int i = 0; i < leader.m_pLine->GetSize(); ++i) {
        const CDPoint* p = leader.m_pLine->GetPt(i);
        if (!(std::fabs(p->x) < kDrawingReach && std::fabs(p->y) < kDrawingReach))
            return false;
    }
    return true;
}

}  // namespace fuzz
