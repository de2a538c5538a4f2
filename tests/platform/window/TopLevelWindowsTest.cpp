// The walk over all top-level windows: this process's own in Z order, then the installed list of other
// programs' windows, whose titles and pop-ups the handle functions answer.
#include "platform/window/TopLevelWindows.h"

#include "platform/window/Window.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

const HWND kForeignA = (HWND)0x7F000000;
const HWND kForeignB = (HWND)0x7F000004;

struct Walk {
    std::vector<HWND> seen;
    size_t stopAfter = 0;   // 0: never stop
};

BOOL Record(HWND hwnd, LPARAM lParam)
{
    Walk* walk = reinterpret_cast<Walk*>(lParam);
    walk->seen.push_back(hwnd);
    return walk->stopAfter == 0 || walk->seen.size() < walk->stopAfter;
}

class TopLevelWindowsTest : public ::testing::Test {
protected:
    void TearDown() override { SetForeignWindowList(nullptr); }
};

TEST_F(TopLevelWindowsTest, EnumeratesOwnWindowsThenForeignOnesUntilTheCallbackStops)
{
    CWnd older, newer;
    ASSERT_TRUE(older.CreateEx(0, "Probe", "older", WS_OVERLAPPEDWINDOW, 0, 0, 10, 10, nullptr, nullptr));
    ASSERT_TRUE(newer.CreateEx(0, "Probe", "newer", WS_OVERLAPPEDWINDOW, 0, 0, 10, 10, nullptr, nullptr));
    SetForeignWindowList([] { return std::vector<ForeignWindow>{{kForeignA, "VELDOR"}, {kForeignB, ""}}; });

    Walk all;
    EXPECT_TRUE(EnumWindows(&Record, reinterpret_cast<LPARAM>(&all)));
    std::vector<HWND> own;
    for (HWND top = GetWindow(GetDesktopWindow(), GW_CHILD); top; top = GetWindow(top, GW_HWNDNEXT))
        own.push_back(top);
    std::vector<HWND> expected = own;
    expected.push_back(kForeignA);
    expected.push_back(kForeignB);
    EXPECT_EQ(all.seen, expected);
    EXPECT_EQ(own.front(), newer.m_hWnd);

    Walk stopped;
    stopped.stopAfter = 1;
    EnumWindows(&Record, reinterpret_cast<LPARAM>(&stopped));
    EXPECT_EQ(stopped.seen.size(), 1u);

    SetForeignWindowList(nullptr);
    Walk ownOnly;
    EnumWindows(&Record, reinterpret_cast<LPARAM>(&ownOnly));
    EXPECT_EQ(ownOnly.seen, own);
}

TEST_F(TopLevelWindowsTest, ForeignWindowsAnswerTheirTitleAndStandForTheirPopup)
{
    SetForeignWindowList([] { return std::vector<ForeignWindow>{{kForeignA, "VELDOR anchor design"}}; });
    char title[8];
    EXPECT_EQ(GetWindowText(kForeignA, title, sizeof(title)), 7);
    EXPECT_STREQ(title, "VELDOR ");
    EXPECT_EQ(GetLastActivePopup(kForeignA), kForeignA);

    EXPECT_EQ(GetWindowText(kForeignB, title, sizeof(title)), 0);
    EXPECT_STREQ(title, "");
    EXPECT_EQ(GetLastActivePopup(kForeignB), nullptr);
}

}  // namespace
