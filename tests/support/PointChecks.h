// Points of the entity tests as plain coordinates: polylines made through them, the points and flags a
// polyline holds, and checks of points against coordinates within a file's tolerance.
#pragma once

#include "core/entities/Line.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace point_checks {

struct XY {
    double x, y;
};
using Points = std::vector<XY>;

// A polyline through the points, with the properties of CLine(lineType, 0, 100, 0).
inline std::unique_ptr<CLine> MakeLine(const Points& points, int lineType = 0)
{
    auto line = std::make_unique<CLine>(lineType, 0, 100, 0);
    for (const XY& p : points)
        line->AddPt(p.x, p.y);
    return line;
}

inline Points PointsOf(CLine& line)
{
    Points points;
    for (int i = 0; i < line.GetSize(); ++i)
        points.push_back({line.GetPt(i)->x, line.GetPt(i)->y});
    return points;
}

inline std::vector<int> FlagsOf(CLine& line)
{
    std::vector<int> flags;
    for (int i = 0; i < line.GetSize(); ++i)
        flags.push_back(line.GetPt(i)->flag);
    return flags;
}

// Checks that a polyline holds the points wanted, each coordinate within the tolerance. A test file
// declares one with its tolerance: `constexpr PointsNear ExpectPoints{1e-9};`.
struct PointsNear {
    double tolerance;

    void operator()(CLine& line, const Points& want, const std::string& what = "") const
    {
        const Points got = PointsOf(line);
        ASSERT_EQ(got.size(), want.size()) << what;
        for (size_t i = 0; i < want.size(); ++i) {
            EXPECT_NEAR(got[i].x, want[i].x, tolerance) << what << " point " << i;
            EXPECT_NEAR(got[i].y, want[i].y, tolerance) << what << " point " << i;
        }
    }
};

// Checks one point against (x, y) within the tolerance, or within one given for the call.
struct PointNear {
    double tolerance;

    void operator()(const CDPoint& got, double x, double y) const { (*this)(got, x, y, tolerance); }
    void operator()(const CDPoint& got, double x, double y, double callTolerance) const
    {
        EXPECT_NEAR(got.x, x, callTolerance);
        EXPECT_NEAR(got.y, y, callTolerance);
    }
};

} // namespace point_checks
