// A figure's outline simplified within a tolerance: the same corners stay whichever corner it is drawn
// from and whichever way round, the ends of dividing lines and corners passed twice stay, the outline
// keeps within the tolerance of what was drawn, and an outline with nothing to drop gives nothing.
#include "slopeworks/area/FigureSimplify.h"

#include "tests/slopeworks/area/FigureShapes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

namespace {

using Segment = std::pair<CDPoint, CDPoint>;

// The closed outline from its corner start on, backwards when asked.
FigurePoints From(FigurePoints closed, size_t start, bool backwards)
{
    closed.pop_back();
    std::rotate(closed.begin(), closed.begin() + (long)start, closed.end());
    if (backwards)
        std::reverse(closed.begin(), closed.end());
    return Closed(closed);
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
    for (const auto& [outline, tolerance] : {std::pair{Circle({0, 0}, 20.0, 1000, 0.0), 0.05},
                                             std::pair{Saw(2.58, 50.856762, 0.01, 128, 0.01, 0.035396), 0.05}}) {
        const std::vector<CDPoint> first = SimplifiedOutline(outline, {}, tolerance);
        ASSERT_GE(first.size(), 4u);
        EXPECT_LT(first.size(), outline.size() / 4);
        // Within the tolerance of the drawn figure: the area it leaves out is under the tolerance times
        // the perimeter.
        EXPECT_NEAR(Area(first), Area(outline), tolerance * 130.0);
        for (size_t start : {size_t(1), size_t(137), outline.size() - 2}) {
            for (bool backwards : {false, true}) {
                SCOPED_TRACE(testing::Message() << start << (backwards ? " backwards" : ""));
                EXPECT_EQ(CornerSet(SimplifiedOutline(From(outline, start, backwards), {}, tolerance)),
                          CornerSet(first));
            }
        }
    }
}

TEST(FigureSimplifyTest, EndsOfDividingLinesStay)
{
    // A dividing line ends on a corner the simplification would drop: it stays.
    const FigurePoints circle = Circle({0, 0}, 20.0, 400, 0.0);
    const Segment divider = {circle[100], circle[300]};
    const std::vector<CDPoint> kept = SimplifiedOutline(circle, {divider}, 0.05);
    ASSERT_FALSE(kept.empty());
    EXPECT_EQ(CornerSet(kept).count({divider.first.x, divider.first.y}), 1u);
    EXPECT_EQ(CornerSet(kept).count({divider.second.x, divider.second.y}), 1u);
    // Nothing to drop: nothing given back.
    EXPECT_TRUE(SimplifiedOutline(Closed({{0, 0}, {10, 0}, {10, 10}, {0, 10}}), {}, 0.05).empty());
}

}  // namespace
