/*
 * Drops corners of a closed outline that add less than the tolerance, and gives the result only
 * when it still holds together. Corners go by point number, so one passed twice is kept or dropped
 * in both places. The loop is cut into runs at the fixed corners, or taken whole where there are
 * none, and the simplifiers mark what goes. The closed remainder is then tested with the dividers
 * for crossings.
 */
#include "slopeworks/area/FigureSimplify.h"

#include "core/geometry/BoxIndex.h"
#include "core/geometry/Intersections.h"
#include "core/geometry/PointNumbers.h"
#include "core/geometry/Simplify.h"

#include <algorithm>
#include <tuple>

namespace {

using Segment = std::pair<CDPoint, CDPoint>;

// Twice the signed area of the triangle a, b, c: above 0 when c lies left of the way from a to b
// (y upwards), 0 when the three are in line. For (0,0), (2,0), (1,1) it is 2 * 1 - 0 * 1 = 2.
double Turn(const CDPoint& a, const CDPoint& b, const CDPoint& c)
{
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// Whether any two of the segments cross or touch away from the ends they share.
bool AnyMeet(const std::vector<Segment>& segments)
{
    std::vector<IndexedBox> boxes;
    for (const Segment& s : segments)
        boxes.push_back(SegmentSearchBox(s.first, s.second));
    const CBoxIndex index(boxes);
    std::vector<int> found;
    for (size_t i = 0; i < segments.size(); ++i) {
        index.Meeting(boxes[i], found);
        for (int j : found) {
            // A pair can be found from either of its segments, and a segment can find itself;
            // going on only with the higher position tests a pair once.
            if ((size_t)j <= i)
                continue;
            const Segment& s = segments[i];
            const Segment& t = segments[(size_t)j];
            const bool shareEnd = s.first == t.first || s.first == t.second || s.second == t.first || s.second == t.second;
            if (shareEnd) {
                // Sides sharing an end meet elsewhere only when they run along each other.
                const CDPoint& common = (s.first == t.first || s.first == t.second) ? s.first : s.second;
                const CDPoint& sFar = common == s.first ? s.second : s.first;
                const CDPoint& tFar = common == t.first ? t.second : t.first;
                if (sFar == tFar)
                    continue;   // the same stretch passed twice (a bridge)
                // In line and with a positive product the two run the same way: from (0,0), the
                // ends (2,0) and (5,0) give 10 and overlap, while (2,0) and (-5,0) give -10 and
                // only continue each other.
                if (Turn(common, sFar, tFar) == 0 &&
                    (sFar.x - common.x) * (tFar.x - common.x) + (sFar.y - common.y) * (tFar.y - common.y) > 0)
                    return true;
                continue;
            }
            if (SegmentsShareAPoint(s.first, s.second, t.first, t.second))
                return true;
        }
    }
    return false;
}

}  // namespace

std::vector<CDPoint> SimplifiedOutline(const std::vector<CDPoint>& outline,
                                       const std::vector<std::pair<CDPoint, CDPoint>>& dividers, double tolerance)
{
    if (outline.size() < 4 || !(tolerance > 0.0))
        return {};
    const size_t n = outline.size() - 1;
    CPointNumbers numbers;
    std::vector<int> number(n);
    for (size_t i = 0; i < n; ++i)
        number[i] = numbers.NumberOf(outline[i]);
    // The corners that stay whatever the rest does: those passed twice and the ends of dividing lines.
    std::vector<int> passes(numbers.Count(), 0);
    for (size_t i = 0; i < n; ++i)
        passes[number[i]] += 1;
    std::vector<char> fixed(numbers.Count(), 0);
    for (int k = 0; k < numbers.Count(); ++k)
        fixed[k] = passes[k] > 1;
    for (const auto& [a, b] : dividers) {
        for (const CDPoint& end : {a, b}) {
            const int k = numbers.NumberOf(end);
            // A divider's end that is no corner of the outline gets a number past the end of
            // fixed, and there is nothing to hold.
            if (k < (int)fixed.size())
                fixed[k] = 1;
        }
    }
    std::vector<char> dropped(numbers.Count(), 0);
    size_t start = n;
    for (size_t i = 0; i < n && start == n; ++i) {
        if (fixed[number[i]])
            start = i;
    }
    if (start == n) {
        std::vector<CDPoint> loop(outline.begin(), outline.begin() + (std::ptrdiff_t)n);
        const std::vector<char> loopDropped = SimplifyLoop(loop, tolerance);
        for (size_t i = 0; i < n; ++i)
            dropped[number[i]] = loopDropped[i];
    } else {
        // Each run from a fixed corner to the next, from its end of lesser coordinates.
        std::vector<CDPoint> run;
        std::vector<int> runNumbers;
        std::vector<char> runDropped;
        // A run takes in both of its fixed corners, so the last of one is the first of the next.
        // With n = 5 and corners 1 and 3 fixed, start is 1 and the runs are 1, 2, 3 and 3, 4, 0,
        // 1, with k going 0, 2, 5. A single fixed corner gives one run back to itself.
        for (size_t k = 0; k < n;) {
            run.assign(1, outline[(start + k) % n]);
            runNumbers.assign(1, number[(start + k) % n]);
            do {
                ++k;
                run.push_back(outline[(start + k) % n]);
                runNumbers.push_back(number[(start + k) % n]);
            } while (!fixed[number[(start + k) % n]]);
            SimplifyRun(run, tolerance, runDropped);
            for (size_t i = 0; i < run.size(); ++i) {
                if (runDropped[i])
                    dropped[runNumbers[i]] = 1;
            }
        }
    }
    std::vector<CDPoint> kept;
    for (size_t i = 0; i < n; ++i) {
        if (!dropped[number[i]])
            kept.push_back(outline[i]);
    }
    // With nothing dropped the caller's own outline serves, and fewer than three corners enclose
    // no area.
    if (kept.size() == n || kept.size() < 3)
        return {};
    kept.push_back(kept.front());
    std::vector<Segment> sides;
    for (size_t i = 0; i + 1 < kept.size(); ++i)
        sides.emplace_back(kept[i], kept[i + 1]);
    sides.insert(sides.end(), dividers.begin(), dividers.end());
    if (AnyMeet(sides))
        return {};
    return kept;
}
