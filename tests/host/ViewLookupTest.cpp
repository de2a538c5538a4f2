// Finding the drawing view and the main window through the host: the view is the first child of the
// topmost child frame of the main window's MDI client, and every missing step gives null.
#include "core/entities/Stroke.h"
#include "core/hostlink/HostProtocol.h"
#include "tests/support/HostFixture.h"
#include "tests/support/StaticGuard.h"

#include <gtest/gtest.h>

using ViewLookupTest = HostFixture;

TEST_F(ViewLookupTest, FindsTheViewOfTheTopmostChildFrame)
{
    EXPECT_EQ(GetMainWndPtr(), MainFrame());
    EXPECT_EQ(GetViewPtr(), View());

    // A second drawing comes on top and is found; activating the first brings it back.
    CHostView* second = Host().OpenDrawing("second");
    ASSERT_NE(second, nullptr);
    ASSERT_NE(second, View());
    EXPECT_EQ(GetViewPtr(), second);
    MainFrame()->MDIActivate(View()->GetParentFrame());
    EXPECT_EQ(GetViewPtr(), View());

    // Closing the active drawing leaves the other one on top.
    static_cast<CMDIChildWnd*>(View()->GetParentFrame())->MDIDestroy();
    EXPECT_EQ(GetViewPtr(), second);
}

TEST_F(ViewLookupTest, NoChildFrameGivesNoView)
{
    Host().CloseDrawings();
    EXPECT_EQ(GetMainWndPtr(), MainFrame());
    EXPECT_EQ(GetViewPtr(), nullptr);
}

TEST_F(ViewLookupTest, AChildFrameWithoutAViewGivesNoView)
{
    auto* empty = new CMDIChildWnd;
    ASSERT_TRUE(empty->Create(nullptr, "empty", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, CFrameWnd::rectDefault,
                              MainFrame()));
    EXPECT_EQ(GetViewPtr(), nullptr);
    empty->MDIDestroy();
    EXPECT_EQ(GetViewPtr(), View());
}

TEST_F(ViewLookupTest, NoMainWindowGivesNoView)
{
    Host().CloseMainWindow();
    EXPECT_EQ(GetMainWndPtr(), nullptr);
    EXPECT_EQ(GetViewPtr(), nullptr);
}

TEST(ViewLookupWithoutHostTest, NoApplicationGivesNoWindows)
{
    EXPECT_EQ(GetMainWndPtr(), nullptr);
    EXPECT_EQ(GetViewPtr(), nullptr);
}

// A main window that is no MDI frame has no MDI client to look in.
TEST(ViewLookupWithoutHostTest, AMainWindowThatIsNoMdiFrameGivesNoView)
{
    CWinApp app("plain");
    auto* frame = new CFrameWnd;
    ASSERT_TRUE(frame->Create(nullptr, "plain", WS_OVERLAPPEDWINDOW, CRect(0, 0, 300, 200)));
    app.m_pMainWnd = frame;
    auto* child = new CFrameWnd;
    ASSERT_TRUE(child->Create(nullptr, "child", WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 100), frame));
    EXPECT_EQ(GetMainWndPtr(), frame);
    EXPECT_EQ(GetViewPtr(), nullptr);
    frame->DestroyWindow();
    AfxResetMessageQueue();
}

TEST(ViewLookupWithoutHostTest, TheWindowForAMissingViewIsOneSetting)
{
    StaticGuard<CWnd*> guard(CStroke::viewpointer_use_for_ocx);
    CWnd window;
    EXPECT_EQ(GetViewPtrForOcx(), nullptr);
    SetViewPtrForOcx(&window);
    EXPECT_EQ(GetViewPtrForOcx(), &window);
    EXPECT_EQ(CStroke::viewpointer_use_for_ocx, &window);
    // The entity base class sets the same pointer.
    CStroke::SetViewPtr_forOCX(nullptr);
    EXPECT_EQ(GetViewPtrForOcx(), nullptr);
}
