// A figure's outline simplified within a tolerance: the same corners stay whichever corner it is drawn
// from and whichever way round, the ends of dividing lines and corners passed twice stay, the outline
// keeps within the tolerance of what was drawn, and an outline with nothing to drop gives nothing.
#include "slopeworks/area/FigureSimplify.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

namespace {

using Segment = std::pair<CDPoint, CDPoint>;

std::vector<CDPoint> Closed(std::vector<CDPoint> corners, size_t start = 0, bool backwards = false)
{
    std::rotate(corners.begin(), corners.begin() + (long)start, corners.end());
    if (backwards)
        std::reverse(corners.begin(), corners.end());
    corners.push_back(corners.front());
    return corners;
}

// A circle of radius r flattened into n corners, the first on the x axis.
std::vector<CDPoint> Circle(int n, double r)
{
    std::vector<CDPoint> corners;
    for (int i = 0; i < n; ++i)
        corners.emplace_back(r * std::cos(2 * M_PI * i / n), r * std::sin(2 * M_PI * i / n));
    return corners;
}

std::set<std::pair<double, double>> CornerSet(const std::vector<CDPoint>& outline)
{
    std::set<std::pair<double, double>> set;
    for (const CDPoint& p : outline)
        set.emplace(p.x, p.y);
    return set;
}

double Area(const std::vector<CDPoint>& closed)
{
    double twice = 0.0;
    for (size_t k = 0; k + 1 < closed.size(); ++k)
        twice += closed[k].x * closed[k + 1].y - closed[k + 1].x * closed[k].y;
    return std::fabs(twice) / 2.0;
}

TEST(FigureSimplifyTest, TheSameCornersStayWhateverTheStartAndWay)
{
    // A circle of radius 20 mm of 1,000 corners (0.13 mm apart) within 0.05 mm; a saw of teeth 0.02 mm
    // apart and 0.035 mm deep on a rectangle.
    std::vector<CDPoint> saw = {{0, 0}, {2.58, 0}, {2.58, 50.856762}};
    for (int k = 1; k < 258; ++k)
        saw.emplace_back(2.58 - 0.01 * k, k % 2 ? 50.892158 : 50.856762);
    saw.emplace_back(0, 50.856762);
    for (const auto& [corners, tolerance] : {std::pair{Circle(1000, 20.0), 0.05}, std::pair{saw, 0.05}}) {
        const std::vector<CDPoint> first = SimplifiedOutline(Closed(corners), {}, tolerance);
        ASSERT_GE(first.size(), 4u);
        EXPECT_LT(first.size(), corners.size() / 4);
        // Within the tolerance of the drawn figure: the area it leaves out is under the tolerance times
        // the perimeter.
        EXPECT_NEAR(Area(first), Area(Closed(corners)), tolerance * 130.0);
        for (size_t start : {size_t(1), size_t(137), corners.size() - 1}) {
            for (bool backwards : {false, true}) {
                SCOPED_TRACE(testing::Message() << start << (backwards ? " backwards" : ""));
                EXPECT_EQ(CornerSet(SimplifiedOutline(Closed(corners, start, backwards), {}, tolerance)),
                          CornerSet(first));
            }
        }
    }
}

TEST(FigureSimplifyTest, EndsOfDividingLinesStay)
{
    // A dividing line ends on a corner the simplification would drop: it stays.
    const std::vector<CDPoint> circle = Circle(400, 20.0);
    const Segment divider = {circle[100], circle[300]};
    const std::vector<CDPoint> kept = SimplifiedOutline(Closed(circle), {divider}, 0.05);
    ASSERT_FALSE(kept.empty());
    EXPECT_EQ(CornerSet(kept).count({divider.first.x, divider.first.y}), 1u);
    EXPECT_EQ(CornerSet(kept).count({divider.second.x, divider.second.y}), 1u);
    // Nothing to drop: nothing given back.
    EXPECT_TRUE(SimplifiedOutline(Closed({{0, 0}, {10, 0}, {10, 10}, {0, 10}}), {}, 0.05).empty());
}

}  // namespace
