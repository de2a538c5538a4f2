// The host's main frame with the libraries' bars: the snap-point and scale combos answering Enter and a
// choice, the status bar's progress pane, and the settings sheet answered on the console.
#include "host/HostResources.h"
#include "tests/support/StaticGuard.h"
#include "tests/support/TestHost.h"
#include "tests/support/UiScript.h"

#include "core/ui/MyPropertySheet.h"
#include "platform/window/Console.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

class HostBarsTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_host.Open()); }
    CHostMainFrame& Frame() { return *m_host.MainFrame(); }

    TestHost m_host;
    UiScript m_ui;
};

TEST_F(HostBarsTest, TheFrameCarriesTheBars)
{
    EXPECT_EQ(Frame().m_wndPointBar.GetComboStr(), "端点＋交点");
    EXPECT_EQ(Frame().m_wndScaleBar.GetComboStr(), "1:100");
    EXPECT_EQ(Frame().m_wndStatusBar.GetCount(), 2);
    ASSERT_EQ(Frame().m_wndStatusBar.CreateProgress(0, 10, 4), 1);
    EXPECT_EQ(Frame().m_wndStatusBar.GetProgress()->GetPos(), 4);
    Frame().m_wndStatusBar.DestroyProgress();
}

TEST_F(HostBarsTest, EnterAndChoicesInTheCombosReachTheBars)
{
    CDialogUser pointUser(&Frame().m_wndPointBar);
    pointUser.Type(IDC_POINT_COMBO, "/3");
    pointUser.PressKey(VK_RETURN);
    EXPECT_EQ(Frame().m_wndPointBar.GetComboStr(), "/3");
    ASSERT_NE(Frame().m_wndPointBar.GetComboInfo(), nullptr);
    EXPECT_EQ(Frame().m_wndPointBar.GetComboInfo()->m_value, 3.0);

    CDialogUser scaleUser(&Frame().m_wndScaleBar);
    scaleUser.Type(IDC_SCALE_COMBO, "1:250");
    scaleUser.PressKey(VK_RETURN);
    EXPECT_EQ(Frame().m_scales.GetCaption(Frame().m_scales.GetCurrent()), "1:250");
    scaleUser.Choose(IDC_SCALE_COMBO, 2);
    EXPECT_EQ(Frame().m_scales.GetCurrent(), 2);
}

TEST_F(HostBarsTest, TheSettingsSheetIsAnsweredOnTheConsole)
{
    StaticGuard<int> page(CMyPropertySheet::Page, 0);
    // The tab field, the grid tab, the first grid value typed, then OK.
    std::istringstream in("1\n2\n4\n250\n2\n");
    std::ostringstream out;
    ConsoleRedirect(&in, &out);
    INT_PTR result = Frame().EditSettings();
    ConsoleRedirect(nullptr, nullptr);
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(Frame().m_settings.firstGrid, 250.0);
    EXPECT_EQ(Frame().m_settings.secondGrid, 10.0);
    EXPECT_EQ(CMyPropertySheet::Page, 1);
    EXPECT_FALSE(out.str().empty());
}

} // namespace
