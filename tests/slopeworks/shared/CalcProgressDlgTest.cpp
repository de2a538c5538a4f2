// The calculation progress dialog on a manual clock: its template, the share done, the remaining time
// as the average of the previous second's estimates, the notice of a grown range, the reset at 0, the
// position kept for the next dialog, and Esc hiding it while the work goes on.
#include "slopeworks/shared/CalcProgressDlg.h"

#include "slopeworks/shared/Darvex5Resources.h"
#include "tests/support/HostFixture.h"

#include "platform/dialogs/Dialog.h"
#include "platform/window/Resources.h"

namespace {

class CalcProgressDlgTest : public HostFixture {
protected:
    void SetUp() override
    {
        HostFixture::SetUp();
        SetClock(&m_clock);
    }
    void TearDown() override { SetClock(nullptr); }

    static CString Text(const CWnd& dialog, int id)
    {
        CString text;
        dialog.GetDlgItemText(id, text);
        return text;
    }
    static int BarPos(const CWnd& dialog) { return (int)dialog.SendDlgItemMessage(IDC_CALC_PROGRESS_BAR, PBM_GETPOS); }
    void Advance(int seconds) { m_clock.Advance((ULONGLONG)seconds * 1000); }

    // A run of total that reaches position 1 after elapsed seconds: two positions set in that second
    // (the first starts the second, the second is its one estimate), then one in the next second,
    // which shows that estimate. The status text it leaves.
    CString StatusAfter(int total, int elapsed, int position = 1)
    {
        CCalcProgressDlg dialog;
        dialog.Start(total, 0);
        dialog.SetPos(0);
        Advance(elapsed);
        dialog.SetPos(position);
        dialog.SetPos(position);
        Advance(1);
        dialog.SetPos(position);
        CString status = Text(dialog, IDC_CALC_STATUS);
        dialog.ShowWindow(SW_HIDE);
        dialog.DestroyWindow();
        return status;
    }

    ManualClock m_clock;
};

} // namespace

TEST_F(CalcProgressDlgTest, TemplateComesFromTheLibrary)
{
    const HINSTANCE module = AfxFindResourceHandle(IDD_CALC_PROGRESS, "dialog");
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(AfxGetResourceModule(module)->GetName(), kDarvex5ResourceModule);

    CCalcProgressDlg dialog;
    dialog.Start(100, 1);
    ASSERT_NE(dialog.m_hWnd, nullptr);
    EXPECT_TRUE(dialog.IsWindowVisible());
    CString caption;
    dialog.GetWindowText(caption);
    EXPECT_EQ(caption, "集計中");
    EXPECT_EQ(dialog.GetDlgItem(IDC_CALC_PROGRESS_BAR)->GetClassName(), "msctls_progress32");
    EXPECT_EQ(Text(dialog, IDC_CALC_STATUS), "");
    EXPECT_EQ(Text(dialog, IDC_CALC_PERCENT), "");
    EXPECT_FALSE(dialog.GetDlgItem(IDCANCEL)->IsWindowVisible());
    PBRANGE range{};
    dialog.SendDlgItemMessage(IDC_CALC_PROGRESS_BAR, PBM_GETRANGE, TRUE, (LPARAM)&range);
    EXPECT_EQ(range.iLow, 0);
    EXPECT_EQ(range.iHigh, 100);
    dialog.DestroyWindow();
}

TEST_F(CalcProgressDlgTest, RemainingTimeIsTheAverageOfThePreviousSecond)
{
    struct Case {
        int total, elapsed;
        const char* status;
    };
    const Case cases[] = {
        {101, 37, "残りおよそ 01時間 01分 で終了"},   // 37 x 101 - 37 = 3700 s
        {6, 25, "残りおよそ 02分 05秒 で終了"},       // 25 x 6 - 25 = 125 s
        {101, 900, "残りおよそ 01時間 00分 で終了"},  // 90000 s: 25 hours, 1 within the day
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        EXPECT_EQ(StatusAfter(c.total, c.elapsed), c.status);
    }
}

TEST_F(CalcProgressDlgTest, TextsChangeAtMostOnceASecond)
{
    CCalcProgressDlg dialog;
    dialog.Start(6, 0);
    dialog.SetPos(0);
    Advance(25);
    dialog.SetPos(1);                      // a new second: no average yet, the texts show the share only
    EXPECT_EQ(Text(dialog, IDC_CALC_STATUS), "");
    EXPECT_EQ(Text(dialog, IDC_CALC_PERCENT), "17%");
    dialog.SetPos(1);                      // 125 s
    dialog.SetPos(1);                      // 125 s
    Advance(1);
    dialog.SetPos(2);                      // shows their average
    EXPECT_EQ(Text(dialog, IDC_CALC_STATUS), "残りおよそ 02分 05秒 で終了");
    EXPECT_EQ(Text(dialog, IDC_CALC_PERCENT), "33%");

    // Within the same second the bar moves, the texts stay.
    dialog.SetPos(3);
    dialog.SetPos(5);
    EXPECT_EQ(BarPos(dialog), 5);
    EXPECT_EQ(Text(dialog, IDC_CALC_STATUS), "残りおよそ 02分 05秒 で終了");
    EXPECT_EQ(Text(dialog, IDC_CALC_PERCENT), "33%");

    // 0 resets the statistics and leaves both texts; with no estimate since, the next second keeps the
    // status as it was.
    dialog.SetPos(0);
    EXPECT_EQ(BarPos(dialog), 0);
    EXPECT_EQ(Text(dialog, IDC_CALC_STATUS), "残りおよそ 02分 05秒 で終了");
    EXPECT_EQ(Text(dialog, IDC_CALC_PERCENT), "33%");
    Advance(1);
    dialog.SetPos(6);
    EXPECT_EQ(Text(dialog, IDC_CALC_STATUS), "残りおよそ 02分 05秒 で終了");
    EXPECT_EQ(Text(dialog, IDC_CALC_PERCENT), "100%");

    // Past the total the estimate falls below 0: the range grew.
    Advance(1);
    dialog.SetPos(12);
    EXPECT_EQ(Text(dialog, IDC_CALC_STATUS), "集計範囲が拡張されました。");
    EXPECT_EQ(Text(dialog, IDC_CALC_PERCENT), "200%");
    dialog.DestroyWindow();
}

TEST_F(CalcProgressDlgTest, WithoutTheEstimateOnlyBarAndShareMove)
{
    CCalcProgressDlg dialog;
    dialog.SetTimeEstimate(false);
    dialog.Start(8, 0);
    dialog.SetPos(0);
    Advance(100);
    dialog.SetPos(2);
    dialog.SetPos(2);
    Advance(1);
    dialog.SetPos(4);
    EXPECT_EQ(Text(dialog, IDC_CALC_STATUS), "");
    EXPECT_EQ(Text(dialog, IDC_CALC_PERCENT), "50%");
    dialog.SetPos(6);                      // no second to wait for
    EXPECT_EQ(Text(dialog, IDC_CALC_PERCENT), "75%");
    dialog.DestroyWindow();
}

TEST_F(CalcProgressDlgTest, ALongRunSaturatesItsEstimate)
{
    // Eleven days at the first of 65535 steps: elapsed x ratio is far beyond an int. The estimate is
    // held at the int range's end less the time gone, and two of them in one second average as much.
    CCalcProgressDlg dialog;
    dialog.Start(65535, 0);
    dialog.SetPos(0);
    Advance(1000000);
    dialog.SetPos(1);
    dialog.SetPos(1);
    dialog.SetPos(1);
    Advance(1);
    dialog.SetPos(1);
    // 2147483647 - 1000000 = 2146483647 s: 596245 hours (13 within the day), 27 minutes.
    EXPECT_EQ(Text(dialog, IDC_CALC_STATUS), "残りおよそ 13時間 27分 で終了");
    dialog.DestroyWindow();
}

TEST_F(CalcProgressDlgTest, TheNextDialogOpensWhereTheLastClosed)
{
    CRect moved;
    {
        CCalcProgressDlg first;
        first.Start(10, 0);
        CRect rect;
        first.GetWindowRect(&rect);
        moved = CRect(CPoint(321, 234), rect.Size());
        first.MoveWindow(&moved);
        first.ShowWindow(SW_HIDE);
        first.DestroyWindow();
    }
    EXPECT_EQ(CCalcProgressDlg::LastRect(), moved);
    CCalcProgressDlg second;
    second.Start(10, 0);
    CRect rect;
    second.GetWindowRect(&rect);
    EXPECT_EQ(rect, moved);
    second.DestroyWindow();
}

TEST_F(CalcProgressDlgTest, EscHidesTheDialogAndLaterPositionsStillReachIt)
{
    CCalcProgressDlg dialog;
    dialog.Start(4, 0);
    dialog.SetPos(0);
    dialog.GetDlgItem(IDC_CALC_PROGRESS_BAR)->PostMessage(WM_KEYDOWN, VK_ESCAPE);
    PumpPendingMessages(nullptr);
    EXPECT_FALSE(dialog.IsWindowVisible());
    ASSERT_NE(dialog.m_hWnd, nullptr);
    Advance(1);
    dialog.SetPos(2);
    EXPECT_EQ(BarPos(dialog), 2);
    EXPECT_EQ(Text(dialog, IDC_CALC_PERCENT), "50%");
    dialog.DestroyWindow();
}
