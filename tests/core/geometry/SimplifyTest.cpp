// Runs of points simplified within a tolerance: what stays depends on neither the run's direction nor,
// for a closed loop, the point it is taken from.
#include "core/geometry/Simplify.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

// An arc of radius 50 through count points from angle 0 to sweep, its points wobbling by wobble across it.
std::vector<CDPoint> Arc(int count, double sweep, double wobble)
{
    std::vector<CDPoint> points;
    for (int k = 0; k < count; ++k) {
        const double angle = sweep * k / (count - 1);
        const double radius = 50.0 + (k % 2 == 0 ? wobble : -wobble);
        points.emplace_back(radius * std::cos(angle), radius * std::sin(angle));
    }
    return points;
}

}  // namespace

TEST(SimplifyTest, ARunKeepsTheSamePointsEitherWay)
{
    std::vector<CDPoint> closed = Arc(400, 5.0, 0.002);
    closed.push_back(closed.front());
    const struct {
        const char* name;
        std::vector<CDPoint> run;
        double tolerance;
    } cases[] = {
        {"an arc finely drawn", Arc(200, 2.0, 0.0), 0.05},
        {"an arc drawn with a wobble", Arc(101, 1.5, 0.004), 0.01},
        {"a straight run of points off line", {{0, 0}, {10, 0.004}, {20, -0.003}, {30, 0.006}, {40, 0}}, 0.01},
        {"a run closing on itself", closed, 0.05},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<char> forward, backward;
        SimplifyRun(c.run, c.tolerance, forward);
        SimplifyRun(std::vector<CDPoint>(c.run.rbegin(), c.run.rend()), c.tolerance, backward);
        std::reverse(backward.begin(), backward.end());
        EXPECT_EQ(forward, backward);
        EXPECT_EQ(forward.front() + forward.back(), 0) << "the ends stay";
        EXPECT_GT(std::count(forward.begin(), forward.end(), 1), 0) << "points within the tolerance go";
    }
}
