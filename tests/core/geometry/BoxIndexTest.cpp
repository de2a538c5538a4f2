// The box index answers the boxes that hold a point or meet a box, in the order given, also for boxes
// that are not numbers or span the whole range of doubles; the point grid finds the values filed
// within one cell of a point.
#include "core/geometry/BoxIndex.h"
#include "core/geometry/PointGrid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace {

const double kHuge = 1e308;
const double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(BoxIndexTest, ContainingAndMeeting)
{
    const CBoxIndex index({{0, 0, 10, 1},        // 0: a long flat box
                           {4, -5, 5, 5},        // 1: across it
                           {20, 20, 21, 21},     // 2: apart
                           {kNaN, 0, 1, 1},      // 3: not a number: met by nothing
                           {3, 3, 2, 2},         // 4: corners not ordered: met by nothing
                           {0, 0, 10, 1}});      // 5: the same as 0
    const struct {
        const char* name;
        double x, y;
        std::vector<int> boxes;
    } points[] = {
        {"inside two and their copy", 4.5, 0.5, {0, 1, 5}},
        {"on a border", 10, 1, {0, 5}},
        {"in one", 4.5, 4, {1}},
        {"outside all", 15, 15, {}},
        {"not a number", kNaN, 0, {}},
    };
    std::vector<int> found;
    for (const auto& p : points) {
        SCOPED_TRACE(p.name);
        index.Containing(p.x, p.y, found);
        EXPECT_EQ(found, p.boxes);
    }
    index.Meeting({9, 0.5, 30, 30}, found);
    EXPECT_EQ(found, (std::vector<int>{0, 2, 5}));
    index.Meeting({kNaN, 0, 1, 1}, found);
    EXPECT_TRUE(found.empty());
}

TEST(BoxIndexTest, BoxesAcrossTheRangeOfDoubles)
{
    // An extent beyond the range of doubles takes one cell, and many tiny boxes far apart a coarse
    // grid: both are made at once and still answer.
    std::vector<IndexedBox> boxes = {{-kHuge, -kHuge, kHuge, kHuge}, {0, 0, 1e-300, 1e-300}};
    for (int i = 0; i < 1000; ++i)
        boxes.push_back({i * 1e12, 0, i * 1e12 + 1e-6, 1e-6});
    const CBoxIndex index(boxes);
    std::vector<int> found;
    index.Containing(5e12, 0, found);
    EXPECT_EQ(found, (std::vector<int>{0, 7}));
    index.Containing(0, 0, found);
    EXPECT_EQ(found, (std::vector<int>{0, 1, 2}));
}

TEST(PointGridTest, FindsTheValuesNearAPoint)
{
    CPointGrid<int> grid(0.1);
    grid.Add(CDPoint(1.0, 1.0), 1);
    grid.Add(CDPoint(1.05, 0.98), 2);
    grid.Add(CDPoint(1.3, 1.0), 3);
    grid.Add(CDPoint(1e300, -1e300), 4);
    std::vector<int> near;
    grid.Near(CDPoint(1.02, 1.0), [&near](int value) {
        near.push_back(value);
        return false;
    });
    std::sort(near.begin(), near.end());
    EXPECT_EQ(near, (std::vector<int>{1, 2}));
    EXPECT_TRUE(grid.Near(CDPoint(1e300, -1e300), [](int value) { return value == 4; }));
    EXPECT_FALSE(grid.Near(CDPoint(5, 5), [](int) { return true; }));
}

} // namespace
