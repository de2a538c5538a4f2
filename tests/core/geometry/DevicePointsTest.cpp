// Tests of the paper-to-device point lists: the order of the points, and one device point for every
// slot of a pointer array, an empty slot standing for the paper origin.
#include "core/geometry/DevicePoints.h"

#include "core/geometry/ViewInfo.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// 800 x 600 pixels, centre (0, 0), zoom 2: paper (x, y) is device (400 + 2x, 300 - 2y).
CViewInfo ScreenView()
{
    CViewInfo view;
    view.m_ScreenSize = CSize(800, 600);
    view.m_dZoom = 2.0;
    return view;
}

std::vector<CPoint> AsPoints(const std::vector<POINT>& device)
{
    return std::vector<CPoint>(device.begin(), device.end());
}

}  // namespace

TEST(DevicePointsTest, PaperPointsInTheirOrder)
{
    const CViewInfo view = ScreenView();
    const std::vector<CDPoint> paper{CDPoint(0, 0), CDPoint(10, 5), CDPoint(-10, -5)};
    EXPECT_EQ(AsPoints(PaperToDevice(view, paper)),
              (std::vector<CPoint>{CPoint(400, 300), CPoint(420, 290), CPoint(380, 310)}));
    EXPECT_TRUE(PaperToDevice(view, std::vector<CDPoint>{}).empty());
}

TEST(DevicePointsTest, AnEmptySlotOfAPointerArrayIsTheOrigin)
{
    const CViewInfo view = ScreenView();
    CDPoint first(10, 5), last(-10, -5);
    CPtrArray slots;
    slots.Add(&first);
    slots.Add(nullptr);
    slots.Add(&last);
    EXPECT_EQ(AsPoints(PaperToDevice(view, slots)),
              (std::vector<CPoint>{CPoint(420, 290), CPoint(400, 300), CPoint(380, 310)}));
}
