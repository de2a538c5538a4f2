// Tests of directions and angles: MyAtan and its range, GetSubAngle left unnormalised, NormalizeAngle
// with both ends of its range and values it must not loop on, and turning a point with Rotate.
#include "core/geometry/Angles.h"

#include "core/geometry/Constants.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

TEST(GeometryAnglesTest, MyAtanDirections)
{
    struct Case {
        const char* name;
        CDPoint a, b;
        double angle;
    };
    const double pi = std::numbers::pi;
    const Case cases[] = {
        {"equal points", {3, 4}, {3, 4}, 0},
        {"equal within the point tolerance", {0, 0}, {0.00005, -0.00005}, 0},
        {"east", {1, 1}, {5, 1}, 0},
        {"north", {1, 1}, {1, 5}, pi / 2},
        {"south", {1, 1}, {1, -5}, -pi / 2},
        {"north-east", {0, 0}, {2, 2}, pi / 4},
        {"south-west", {0, 0}, {-2, -2}, -3 * pi / 4},
        {"west", {0, 0}, {-1, 0}, pi},
        {"west, with y = -0", {0, 0}, {-1, -0.0}, pi},   // +pi, not -pi: the range is (-pi, pi]
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_DOUBLE_EQ(MyAtan(&c.a, &c.b), c.angle);
    }
}

TEST(GeometryAnglesTest, GetSubAngleIsNotNormalised)
{
    const double pi = std::numbers::pi;
    CDPoint v(1, 1);
    CDPoint east(2, 1), north(1, 2);
    EXPECT_DOUBLE_EQ(GetSubAngle(&v, &east, &north), pi / 2);
    EXPECT_DOUBLE_EQ(GetSubAngle(&v, &north, &east), -pi / 2);
    // From just below west to just above it: nearly a full turn, left as it is.
    CDPoint belowWest(0, 0.999), aboveWest(0, 1.001);
    double sweep = GetSubAngle(&v, &belowWest, &aboveWest);
    EXPECT_GT(sweep, 2 * pi - 0.01);
    EXPECT_LT(sweep, 2 * pi);
    EXPECT_NEAR(GetSubAngle(&v, &aboveWest, &belowWest), -sweep, 1e-15);
    // A point equal to the vertex has direction 0.
    EXPECT_DOUBLE_EQ(GetSubAngle(&v, &v, &north), pi / 2);
}

TEST(GeometryAnglesTest, NormalizeAngleIntoBothEndsIncluded)
{
    struct Case {
        double angle;
        double normalised;
    };
    const Case cases[] = {
        {-0.1, 6.183185308},
        {6.283185308, 6.283185308},          // the upper end stays
        {0.0, 0.0},
        {7.0, 0.716814692},
        {-6.283185308, 0.0},
        {-12.0, -12.0 + 2 * kTwoPi},
        {20.0, 20.0 - 3 * kTwoPi},
        {2 * kTwoPi, kTwoPi},                // one turn off, then exactly the upper end: stays
        {3.0, 3.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        EXPECT_NEAR(NormalizeAngle(c.angle), c.normalised, 1e-12);
    }
    EXPECT_EQ(NormalizeAngle(kTwoPi), kTwoPi);
    EXPECT_EQ(NormalizeAngle(-0.1), -0.1 + kTwoPi);
}

TEST(GeometryAnglesTest, NormalizeAngleOfHugeAndNonFiniteValuesEnds)
{
    for (double angle : {1e6, -1e6, 1e15, 1e300, -1e300, std::numeric_limits<double>::max()}) {
        SCOPED_TRACE(angle);
        double normalised = NormalizeAngle(angle);
        EXPECT_GE(normalised, 0.0);
        EXPECT_LE(normalised, kTwoPi);
    }
    EXPECT_NEAR(NormalizeAngle(1e6), std::fmod(1e6, kTwoPi), 1e-9);
    const double inf = std::numeric_limits<double>::infinity();
    for (double angle : {inf, -inf, std::numeric_limits<double>::quiet_NaN()}) {
        SCOPED_TRACE(angle);
        EXPECT_TRUE(std::isnan(NormalizeAngle(angle)));
    }
}

TEST(GeometryAnglesTest, RotateTurnsAboutTheCentre)
{
    struct Case {
        const char* name;
        CDPoint p, centre;
        double angle;
        double x, y;
    };
    const Case cases[] = {
        {"quarter turn", {2, 1}, {1, 1}, kHalfPi, 1, 2},
        {"half turn", {3, 1}, {1, 1}, kPi, -1, 1},
        {"clockwise quarter", {1, 3}, {1, 1}, -kHalfPi, 3, 1},
        {"full turn", {4, -2}, {0, 0}, kTwoPi, 4, -2},
        {"the centre itself", {5, 5}, {5, 5}, 1.0, 5, 5},
        {"about the origin", {1, 0}, {0, 0}, kPi / 3, 0.5, std::sqrt(3.0) / 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CDPoint p = c.p;
        p.SetFlag(9);
        Rotate(p, c.angle, &c.centre);
        EXPECT_NEAR(p.x, c.x, 1e-8);
        EXPECT_NEAR(p.y, c.y, 1e-8);
        EXPECT_EQ(p.flag, 9);
    }
    // The centre may be the point itself.
    CDPoint self(2, 3);
    Rotate(self, 1.0, &self);
    EXPECT_EQ(self.x, 2);
    EXPECT_EQ(self.y, 3);
}
