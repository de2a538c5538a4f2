/*
 * Flags the points that can go and moves or removes none itself. A run is first brought to a fixed
 * direction, then parted with a stack of index pairs instead of recursion. A loop is cut at two
 * anchor points into two runs that share both ends; each goes through the run code, and the flags
 * are gathered by loop index. The anchors are tested last, since that test needs the neighbours
 * that stayed.
 */
#include "core/geometry/Simplify.h"

#include "core/geometry/Distances.h"
#include "core/geometry/Intersections.h"
#include "core/geometry/PointOrder.h"

#include <algorithm>
#include <tuple>
#include <utility>

namespace {

// SimplifyRun on the run as it is given.
void SimplifyRunForward(const std::vector<CDPoint>& run, double tolerance, std::vector<char>& dropped)
{
    dropped.assign(run.size(), 0);
    std::vector<std::pair<size_t, size_t>> pending;
    size_t from = 0;
    for (size_t i = 1; i < run.size(); ++i) {
        // The last index closes the final stretch, and testing it first keeps run[i + 1] inside
        // the run. With 5 points and a sharp one at 2, the stretches are 0-2 and 2-4.
        if (i + 1 == run.size() || !(DistanceToSegment(run[i], run[i - 1], run[i + 1]) < tolerance)) {
            pending.emplace_back(from, i);
            from = i;
        }
    }
    while (!pending.empty()) {
        const auto [first, last] = pending.back();
        pending.pop_back();
        double farthest = -1.0;
        size_t at = first;
        for (size_t i = first + 1; i < last; ++i) {
            const double distance = DistanceToSegment(run[i], run[first], run[last]);
            if (distance > farthest) {
                farthest = distance;
                at = i;
            }
        }
        // A stretch of two neighbouring indices has nothing between them, so farthest stays -1.
        // Otherwise at lies strictly inside, so both halves are shorter and the parting ends.
        if (farthest >= tolerance) {
            pending.emplace_back(first, at);
            pending.emplace_back(at, last);
            continue;
        }
        for (size_t i = first + 1; i < last; ++i)
            dropped[i] = 1;
    }
}

}  // namespace

void SimplifyRun(const std::vector<CDPoint>& run, double tolerance, std::vector<char>& dropped)
{
    // From the end of lesser coordinates; a run that closes on itself from the side of its lesser second
    // point.
    const size_t n = run.size();
    const bool backwards = n >= 2 && (IsLowerLeft(run[n - 1], run[0]) ||
                                      (run[n - 1] == run[0] && n > 3 && IsLowerLeft(run[n - 2], run[1])));
    if (!backwards) {
        SimplifyRunForward(run, tolerance, dropped);
        return;
    }
    SimplifyRunForward(std::vector<CDPoint>(run.rbegin(), run.rend()), tolerance, dropped);
    // The flags follow the reversed copy, so they are turned back to the caller's order.
    std::reverse(dropped.begin(), dropped.end());
}

std::vector<char> SimplifyLoop(const std::vector<CDPoint>& loop, double tolerance)
{
    const size_t n = loop.size();
    std::vector<char> dropped(n, 0);
    if (n < 3)
        return dropped;
    auto less = [&](size_t a, size_t b) { return IsLowerLeft(loop[a], loop[b]); };
    size_t first = 0;
    for (size_t i = 1; i < n; ++i) {
        if (less(i, first))
            first = i;
    }
    // Places counted from the least point.
    auto place = [&](size_t k) { return (first + k) % n; };
    size_t far = 0;
    double farthest = -1.0;
    for (size_t k = 1; k < n; ++k) {
        const double distance = Hypot(loop[first], loop[place(k)]);
        // Of equally far points the lower left one wins, so the loop's starting point does not
        // decide the cut.
        if (distance > farthest || (distance == farthest && less(place(k), place(far)))) {
            farthest = distance;
            far = k;
        }
    }
    std::vector<CDPoint> run;
    std::vector<size_t> places;
    std::vector<char> runDropped;
    auto simplify = [&]() {
        run.clear();
        for (size_t k : places)
            run.push_back(loop[place(k)]);
        SimplifyRun(run, tolerance, runDropped);
        for (size_t i = 0; i < places.size(); ++i) {
            if (runDropped[i])
                dropped[place(places[i])] = 1;
        }
    };
    places.clear();
    for (size_t k = 0; k <= far; ++k)
        places.push_back(k);
    simplify();
    places.assign(1, 0);
    // With n = 5 and far = 3 the two ways are 0 1 2 3 and 0 4 3. The unsigned k stops at far,
    // which is above 0, before it could wrap.
    for (size_t k = n - 1; k >= far; --k)
        places.push_back(k);
    simplify();
    // The two points the loop was taken from stay unless they lie on the line their neighbours left draw.
    std::vector<size_t> corners;
    for (size_t k = 0; k < n; ++k) {
        if (!dropped[place(k)])
            corners.push_back(k);
    }
    // Ends of runs are never flagged, so both anchors are still in corners. Erasing the first
    // gives the second its remaining neighbours; from 4 corners only one can go, as m is then 3.
    for (size_t anchor : {size_t(0), far}) {
        const size_t m = corners.size();
        const size_t i = (size_t)(std::find(corners.begin(), corners.end(), anchor) - corners.begin());
        if (m > 3 && DistanceToSegment(loop[place(anchor)], loop[place(corners[(i + m - 1) % m])],
                                       loop[place(corners[(i + 1) % m])]) < tolerance) {
            dropped[place(anchor)] = 1;
            corners.erase(corners.begin() + (std::ptrdiff_t)i);
        }
    }
    return dropped;
}
