// The progress dialog: percentage text, bar settings, caption, the owner kept disabled while it is
// shown, and cancelling through the messages a user's click or key sends while a computation pumps.
#include "core/widgets/ProgressDlg.h"

#include "core/widgets/Darvex2Resources.h"
#include "platform/base/Time.h"
#include "platform/dialogs/DialogDriver.h"
#include "platform/window/Application.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// A string only this test's module holds (the host's own strings are searched first).
constexpr UINT kHostCaption = 64130;
constexpr UINT kMissingCaption = 64999;
constexpr UINT WM_PROBE = WM_APP + 7;

void AddHostStrings(CResourceModule& module)
{
    module.AddString(kHostCaption, "交点処理");
}
CResourceRegistration hostStrings("progress-tests", &AddHostStrings);

// A top-level window that records what it is sent and can answer a message through a test's handler.
class ProbeWnd : public CWnd {
public:
    std::function<void(UINT message, WPARAM wParam)> handler;
    int received = 0;

    BOOL CreateTop(const char* title)
    {
        return CreateEx(0, "Probe", title, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr);
    }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_PROBE || message == WM_TIMER) {
            ++received;
            if (handler)
                handler(message, wParam);
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

class ProgressDlgTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        AfxResetMessageQueue();
        SetClock(&clock);
        ASSERT_TRUE(mainWnd.CreateTop("main"));
        app.m_pMainWnd = &mainWnd;
    }
    void TearDown() override
    {
        app.m_pMainWnd = nullptr;
        mainWnd.DestroyWindow();
        SetClock(nullptr);
        AfxResetMessageQueue();
    }

    static CString Text(const CWnd& dialog, int id)
    {
        CString text;
        dialog.GetDlgItemText(id, text);
        return text;
    }
    static int BarPos(const CWnd& dialog)
    {
        return (int)dialog.SendDlgItemMessage(IDC_PROGRESS_BAR, PBM_GETPOS);
    }

    ManualClock clock;
    CWinApp app{"progress-tests"};
    ProbeWnd mainWnd;
};

TEST_F(ProgressDlgTest, ShowsTheTemplateWithTheProductNameAsCaption)
{
    CProgressDlg dialog;
    ASSERT_TRUE(dialog.Create());
    EXPECT_TRUE(dialog.IsWindowVisible());
    CString caption;
    dialog.GetWindowText(caption);
    EXPECT_EQ(caption, "ZELVA5");
    EXPECT_EQ(Text(dialog, IDCANCEL), "ｷｬﾝｾﾙ");
    EXPECT_EQ(Text(dialog, IDC_PROGRESS_PERCENT), " 0 %");
    EXPECT_EQ(Text(dialog, IDC_PROGRESS_STATUS), "");
    EXPECT_EQ(dialog.GetDlgItem(IDC_PROGRESS_BAR)->GetClassName(), "msctls_progress32");

    dialog.SetStatus("ﾌﾚｰﾑ作成中...");
    EXPECT_EQ(Text(dialog, IDC_PROGRESS_STATUS), "ﾌﾚｰﾑ作成中...");
}

TEST_F(ProgressDlgTest, CaptionComesFromTheResourceChain)
{
    struct Case {
        UINT captionId;
        const char* caption;
    };
    const Case cases[] = {
        {0, "ZELVA5"},                  // the library's product name
        {IDS_PRODUCT_NAME, "ZELVA5"},
        {kHostCaption, "交点処理"},     // a string of another module of the chain
        {kMissingCaption, ""},          // no such string: the template's empty caption stays
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.captionId);
        CProgressDlg dialog(c.captionId);
        ASSERT_TRUE(dialog.Create());
        CString caption;
        dialog.GetWindowText(caption);
        EXPECT_EQ(caption, c.caption);
    }
}

TEST_F(ProgressDlgTest, PercentageOfAPosition)
{
    struct Case {
        int lower, upper, position;
        const char* percent;
    };
    const Case cases[] = {
        {0, 380, 190, "50%"},
        {0, 380, 380, "100%"},
        {0, 380, 0, "0%"},
        {0, 380, 1, "0%"},                       // integer division
        {0, 100, 150, "50%"},                    // past the upper bound it starts again
        {0, 100, 200, "0%"},
        {100, 200, 175, "75%"},
        {50, 50, 50, "0%"},                      // an empty range shows 0 instead of dividing by zero
        {7, 7, 1000, "0%"},
        {0, 2000000000, 1000000000, "50%"},      // a wide range does not overflow
    };
    for (bool rangeBeforeCreate : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.lower << ".." << c.upper << " at " << c.position
                                            << (rangeBeforeCreate ? " (range before Create)" : ""));
            CProgressDlg dialog;
            if (rangeBeforeCreate)
                dialog.SetRange(c.lower, c.upper);
            ASSERT_TRUE(dialog.Create());
            if (!rangeBeforeCreate)
                dialog.SetRange(c.lower, c.upper);
            dialog.SetPos(c.position);
            EXPECT_EQ(Text(dialog, IDC_PROGRESS_PERCENT), c.percent);
        }
    }
}

TEST_F(ProgressDlgTest, BarTakesRangeStepPositionAndColourOnCreate)
{
    CProgressDlg dialog;
    dialog.SetRange(20, 400);
    ASSERT_TRUE(dialog.Create());
    PBRANGE range{};
    dialog.SendDlgItemMessage(IDC_PROGRESS_BAR, PBM_GETRANGE, TRUE, (LPARAM)&range);
    EXPECT_EQ(range.iLow, 20);
    EXPECT_EQ(range.iHigh, 400);
    EXPECT_EQ(BarPos(dialog), 20);
    EXPECT_EQ(dialog.SetStep(10), 19);                       // a twentieth of the range
    EXPECT_EQ(dialog.SetBarColor(RGB(1, 2, 3)), RGB(0, 180, 0));
    EXPECT_EQ(dialog.SetBarColor(RGB(4, 5, 6)), RGB(1, 2, 3));
}

TEST_F(ProgressDlgTest, StepsAndOffsetsMoveBarAndPercentageTogether)
{
    // Default range: the step is 5 for the bar and the text alike.
    CProgressDlg byDefault;
    ASSERT_TRUE(byDefault.Create());
    EXPECT_EQ(byDefault.StepIt(), 0);
    EXPECT_EQ(byDefault.StepIt(), 5);
    EXPECT_EQ(byDefault.StepIt(), 10);
    EXPECT_EQ(BarPos(byDefault), 15);
    EXPECT_EQ(Text(byDefault, IDC_PROGRESS_PERCENT), "15%");

    // A range set before Create gives a twentieth as the step; the text must not count with another.
    CProgressDlg frames;
    frames.SetRange(0, 380);
    ASSERT_TRUE(frames.Create());
    frames.StepIt();
    frames.StepIt();
    EXPECT_EQ(BarPos(frames), 38);
    EXPECT_EQ(Text(frames, IDC_PROGRESS_PERCENT), "10%");

    // The caller's step after Create, as the frame computation sets it.
    EXPECT_EQ(frames.SetStep(10), 19);
    EXPECT_EQ(frames.StepIt(), 38);
    EXPECT_EQ(BarPos(frames), 48);
    EXPECT_EQ(Text(frames, IDC_PROGRESS_PERCENT), "12%");

    EXPECT_EQ(frames.OffsetPos(142), 48);
    EXPECT_EQ(BarPos(frames), 190);
    EXPECT_EQ(Text(frames, IDC_PROGRESS_PERCENT), "50%");
    EXPECT_EQ(frames.SetPos(95), 190);
    EXPECT_EQ(Text(frames, IDC_PROGRESS_PERCENT), "25%");
}

TEST_F(ProgressDlgTest, OwnerIsDisabledWhileShown)
{
    {
        CProgressDlg dialog;
        ASSERT_TRUE(dialog.Create());                  // no parent: the main window owns it
        EXPECT_FALSE(mainWnd.IsWindowEnabled());
        EXPECT_TRUE(dialog.DestroyWindow());
        EXPECT_TRUE(mainWnd.IsWindowEnabled());
    }
    {
        CProgressDlg dialog;
        ASSERT_TRUE(dialog.Create(&mainWnd));
        EXPECT_FALSE(mainWnd.IsWindowEnabled());
    }                                                  // the destructor gives it back too
    EXPECT_TRUE(mainWnd.IsWindowEnabled());

    // Given a child window, the dialog disables the child's top-level window.
    CWnd child;
    ASSERT_TRUE(child.Create("Probe", "view", WS_VISIBLE, CRect(0, 0, 50, 50), &mainWnd, 100));
    {
        CProgressDlg dialog;
        ASSERT_TRUE(dialog.Create(&child));
        EXPECT_FALSE(mainWnd.IsWindowEnabled());
        EXPECT_TRUE(child.IsWindowEnabled());
    }
    EXPECT_TRUE(mainWnd.IsWindowEnabled());
}

TEST_F(ProgressDlgTest, OwnerDisabledBeforeStaysDisabled)
{
    mainWnd.EnableWindow(FALSE);
    {
        CProgressDlg dialog;
        ASSERT_TRUE(dialog.Create());
        dialog.DestroyWindow();
    }
    EXPECT_FALSE(mainWnd.IsWindowEnabled());
}

TEST_F(ProgressDlgTest, CreateFailsWithoutAnOwnerOrWhenAlreadyShown)
{
    app.m_pMainWnd = nullptr;
    CProgressDlg orphan;
    EXPECT_FALSE(orphan.Create());
    EXPECT_EQ(orphan.m_hWnd, nullptr);
    CWnd noWindow;
    EXPECT_FALSE(orphan.Create(&noWindow));
    app.m_pMainWnd = &mainWnd;

    // A second Create of a shown dialog fails and leaves the owner as the shown dialog keeps it.
    CProgressDlg dialog;
    ASSERT_TRUE(dialog.Create());
    EXPECT_FALSE(dialog.Create());
    EXPECT_FALSE(mainWnd.IsWindowEnabled());
    dialog.DestroyWindow();
    EXPECT_TRUE(mainWnd.IsWindowEnabled());

    // Shown again after it was destroyed, with a working bar.
    ASSERT_TRUE(dialog.Create());
    dialog.SetPos(40);
    EXPECT_EQ(BarPos(dialog), 40);
    EXPECT_EQ(Text(dialog, IDC_PROGRESS_PERCENT), "40%");
}

TEST_F(ProgressDlgTest, OperationsWithoutAWindowDoNothing)
{
    CProgressDlg dialog;
    dialog.SetStatus("x");
    EXPECT_EQ(dialog.SetPos(10), 0);
    EXPECT_EQ(dialog.OffsetPos(10), 0);
    EXPECT_EQ(dialog.StepIt(), 0);
    EXPECT_EQ(dialog.SetBarColor(RGB(1, 1, 1)), 0u);
    EXPECT_FALSE(dialog.CheckCancelButton());
    EXPECT_FALSE(dialog.DestroyWindow());
    EXPECT_TRUE(mainWnd.IsWindowEnabled());
}

// The ways a user asks to stop, posted as the platform delivers them, and the ones that must not.
TEST_F(ProgressDlgTest, CancelRequestsArriveThroughThePump)
{
    struct Case {
        const char* what;
        std::function<void(CProgressDlg&)> post;
        bool cancels;
    };
    const Case cases[] = {
        {"click on Cancel", [](CProgressDlg& d) { d.GetDlgItem(IDCANCEL)->PostMessage(BM_CLICK); }, true},
        {"Escape key", [](CProgressDlg& d) { d.GetDlgItem(IDCANCEL)->PostMessage(WM_KEYDOWN, VK_ESCAPE); }, true},
        {"close box", [](CProgressDlg& d) { d.PostMessage(WM_CLOSE); }, true},
        {"OK command", [](CProgressDlg& d) { d.PostMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED)); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CProgressDlg dialog;
        ASSERT_TRUE(dialog.Create());
        c.post(dialog);
        EXPECT_EQ(dialog.CheckCancelButton(), c.cancels ? TRUE : FALSE);
        EXPECT_FALSE(dialog.CheckCancelButton());        // reported once
        // The dialog stays as it is: only the computation decides to close it.
        EXPECT_TRUE(dialog.IsWindowVisible());
        EXPECT_FALSE(mainWnd.IsWindowEnabled());
    }
}

TEST_F(ProgressDlgTest, TwoClicksBeforeOneCheckAreOneRequest)
{
    CProgressDlg dialog;
    ASSERT_TRUE(dialog.Create());
    CDialogUser user(&dialog);
    user.Click(IDCANCEL);
    user.Click(IDCANCEL);
    EXPECT_TRUE(dialog.CheckCancelButton());
    EXPECT_FALSE(dialog.CheckCancelButton());
}

TEST_F(ProgressDlgTest, UserCancelsWhileTheComputationRuns)
{
    // The user's click comes with a timer while the computation steps the bar; the computation's
    // own time passes 100 ms a step.
    CProgressDlg dialog;
    ASSERT_TRUE(dialog.Create());
    ProbeWnd user;
    ASSERT_TRUE(user.CreateTop("user"));
    user.handler = [&](UINT message, WPARAM) {
        if (message != WM_TIMER)
            return;
        user.KillTimer(1);
        CDialogUser(&dialog).Click(IDCANCEL);
    };
    user.SetTimer(1, 250);

    int stepsDone = 0;
    bool ownerDisabledThroughout = true;
    for (int step = 1; step <= 20; ++step) {
        clock.Advance(100);
        dialog.StepIt();
        ownerDisabledThroughout = ownerDisabledThroughout && !mainWnd.IsWindowEnabled();
        stepsDone = step;
        if (dialog.CheckCancelButton())
            break;
    }
    EXPECT_EQ(stepsDone, 3);
    EXPECT_EQ(user.received, 1);
    EXPECT_EQ(Text(dialog, IDC_PROGRESS_PERCENT), "15%");
    EXPECT_TRUE(ownerDisabledThroughout);
    dialog.DestroyWindow();
    EXPECT_TRUE(mainWnd.IsWindowEnabled());
}

TEST_F(ProgressDlgTest, PumpServesOtherWindowsAndKeepsTheQuitRequest)
{
    CProgressDlg dialog;
    ASSERT_TRUE(dialog.Create());
    mainWnd.PostMessage(WM_PROBE);
    dialog.SetPos(10);
    EXPECT_EQ(mainWnd.received, 1);

    PostQuitMessage(3);
    EXPECT_FALSE(dialog.CheckCancelButton());
    MSG msg{};
    ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, (UINT)WM_QUIT);
    EXPECT_EQ(msg.wParam, (WPARAM)3);
}

TEST_F(ProgressDlgTest, WindowThatPostsForeverDoesNotHoldTheComputation)
{
    CProgressDlg dialog;
    ASSERT_TRUE(dialog.Create());
    mainWnd.handler = [&](UINT message, WPARAM) {
        if (message == WM_PROBE)
            mainWnd.PostMessage(WM_PROBE);
    };
    mainWnd.PostMessage(WM_PROBE);
    EXPECT_FALSE(dialog.CheckCancelButton());
    EXPECT_GT(mainWnd.received, 1);
    mainWnd.handler = nullptr;
}

TEST_F(ProgressDlgTest, OwnerDestroyedFirst)
{
    auto* owner = new ProbeWnd;
    ASSERT_TRUE(owner->CreateTop("owner"));
    CProgressDlg dialog;
    ASSERT_TRUE(dialog.Create(owner));
    EXPECT_FALSE(owner->IsWindowEnabled());
    delete owner;                                  // its owned dialog goes with it
    EXPECT_EQ(dialog.m_hWnd, nullptr);
    EXPECT_FALSE(dialog.DestroyWindow());          // must not reach for the deleted owner
    EXPECT_EQ(dialog.SetPos(5), 0);
}

} // namespace
