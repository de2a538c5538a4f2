// The plan view of an entity's object coordinates by the arbitrary-axis rule, and the principal axes of
// the ellipse a circle of a tilted plane is seen as.
#include "core/dxf/DxfExtrusion.h"
#include "core/geometry/Constants.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The world x and y of the object axes x, y and z, as ezdxf's OCS gives them for the same extrusions:
// on the Z axis, either way; upright; within 1/64 of the Z axis (x from the world Y axis) and just
// beyond it (x from the world Z axis); tilted about X; of no direction (+Z); too large to square.
TEST(DxfPlanViewTest, ObjectAxesFollowTheArbitraryAxisRule)
{
    const struct {
        DxfExtrusion extrusion;
        double xx, xy, yx, yy, zx, zy;
    } cases[] = {
        {{0, 0, 1}, 1, 0, 0, 1, 0, 0},
        {{0, 0, -1}, -1, 0, 0, 1, 0, 0},
        {{1, 0, 0}, 0, 1, 0, 0, 1, 0},
        {{0.01, 0, 1}, 0.999950003749688, 0, 0, 1, 0.00999950003749688, 0},
        {{0.02, 0.01, 1}, -0.447213595499958, 0.894427190999916, -0.894203668019792, -0.447101834009896,
         0.0199950018742191, 0.00999750093710955},
        {{0, -3, 4}, 1, 0, 0, 0.8, 0, -0.6},
        {{0, 0, 0}, 1, 0, 0, 1, 0, 0},
        {{1e300, 0, 1e300}, 0, 1, -std::sqrt(0.5), 0, std::sqrt(0.5), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.extrusion.x << " " << c.extrusion.y << " " << c.extrusion.z);
        const DxfPlanView plan(c.extrusion);
        const CDPoint x = plan.Of(1, 0, 0), y = plan.Of(0, 1, 0), z = plan.Of(0, 0, 1);
        EXPECT_NEAR(x.x, c.xx, 1e-14);
        EXPECT_NEAR(x.y, c.xy, 1e-14);
        EXPECT_NEAR(y.x, c.yx, 1e-14);
        EXPECT_NEAR(y.y, c.yy, 1e-14);
        EXPECT_NEAR(z.x, c.zx, 1e-14);
        EXPECT_NEAR(z.y, c.zy, 1e-14);
    }
}

// The curve c + u cos t + v sin t by its principal axes: the same points at ParameterOf(t), the larger
// radius along; reversed when the plan runs clockwise; no ellipse when the radii's ratio falls below the
// smallest a DXF ellipse holds.
TEST(DxfPrincipalAxesTest, ConjugateHalfDiametersBecomePrincipalAxes)
{
    const struct {
        CDPoint u, v;
        bool ellipse;
        bool reversed;
    } cases[] = {
        {{2, 0}, {0, 2}, true, false},
        {{1, 0}, {0, 3}, true, false},
        {{3, 1}, {-0.5, 1.2}, true, false},
        {{3, 1}, {0.5, -1.2}, true, true},
        {{0, 3}, {0, 0}, false, false},
        {{1, 0}, {1e-7, 1e-7}, false, false},
        {{1, 0}, {0, 2e-6}, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.u.x << " " << c.u.y << " / " << c.v.x << " " << c.v.y);
        DxfPlanEllipse axes;
        ASSERT_EQ(DxfPrincipalAxes(c.u, c.v, axes), c.ellipse);
        if (!c.ellipse)
            continue;
        EXPECT_EQ(axes.reversed, c.reversed);
        EXPECT_GE(axes.radiusAlong, axes.radiusAcross);
        const double ca = std::cos(axes.axisAngle), sa = std::sin(axes.axisAngle);
        for (double t = -1.0; t < 7.0; t += 0.37) {
            const double s = axes.ParameterOf(t);
            const double ex = axes.radiusAlong * std::cos(s), ey = axes.radiusAcross * std::sin(s);
            EXPECT_NEAR(ca * ex - sa * ey, c.u.x * std::cos(t) + c.v.x * std::sin(t), 1e-12);
            EXPECT_NEAR(sa * ex + ca * ey, c.u.y * std::cos(t) + c.v.y * std::sin(t), 1e-12);
        }
    }
}

}  // namespace
