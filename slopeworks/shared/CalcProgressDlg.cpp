// CCalcProgressDlg: the bar, the share done and the remaining-time estimate, and the position kept from
// one dialog to the next.
#include "slopeworks/shared/CalcProgressDlg.h"

#include "slopeworks/shared/Darvex5Resources.h"

#include <algorithm>
#include <climits>

CRect CCalcProgressDlg::s_lastRect;
int64_t CCalcProgressDlg::s_estimateSum = 0;
int CCalcProgressDlg::s_estimateCount = 0;
int CCalcProgressDlg::s_estimateAverage = 0;
int64_t CCalcProgressDlg::s_currentSecond = 0;

namespace {

int64_t Now()
{
    return CTime::GetCurrentTime().GetTime();
}

// A value held within the int range: a run of days at a small share done would otherwise overflow the
// conversion of elapsed x ratio, and a second of many such estimates their sum.
int SaturatedInt(double value)
{
    if (!(value > (double)INT_MIN))     // NaN too
        return value != value ? 0 : INT_MIN;
    if (value >= (double)INT_MAX)
        return INT_MAX;
    return (int)value;
}

int SaturatedInt(int64_t value)
{
    return (int)std::clamp<int64_t>(value, INT_MIN, INT_MAX);
}

} // namespace

CCalcProgressDlg::CCalcProgressDlg(CWnd* pParent) : CDialog(IDD_CALC_PROGRESS, pParent)
{
    m_strStatus.Empty();
    m_strPercent.Empty();
    m_bTimeEstimate = true;
}

void CCalcProgressDlg::Start(int nTotal, int bPump)
{
    Create(IDD_CALC_PROGRESS, m_pParentWnd);
    ShowWindow(SW_SHOW);
    SetRange(nTotal);
    if (bPump == 1)
        PumpPendingMessages(nullptr);
}

void CCalcProgressDlg::SetRange(int nTotal)
{
    m_nTotal = nTotal;
    if (m_Progress.m_hWnd)
        m_Progress.SetRange(0, (short)nTotal);
    m_startTime = Now();
}

void CCalcProgressDlg::SetPos(int nPos)
{
    if (m_Progress.m_hWnd)
        m_Progress.SetPos(nPos);
    if (nPos == 0) {
        s_estimateSum = 0;
        s_estimateCount = 0;
        s_estimateAverage = 0;
        s_currentSecond = Now();
        return;
    }
    const double ratio = (double)m_nTotal / nPos;

    if (m_bTimeEstimate) {
        const int64_t now = Now();
        const int64_t elapsed = now - m_startTime;
        // The seconds still to run: the whole run's estimate less the time gone, truncated toward zero.
        const int estimate = SaturatedInt((int64_t)SaturatedInt((double)elapsed * ratio) - elapsed);
        if (now == s_currentSecond) {
            s_estimateSum += estimate;
            ++s_estimateCount;
            return;
        }
        s_currentSecond = now;
        if (s_estimateCount != 0)
            s_estimateAverage = (int)(s_estimateSum / s_estimateCount);
        s_estimateCount = 0;
        s_estimateSum = 0;

        if (estimate < 0) {
            m_strStatus = "集計範囲が拡張されました。";
        } else if (s_estimateAverage != 0) {
            const CTimeSpan span(s_estimateAverage);
            m_strStatus = span.Format(span.GetTotalHours() != 0 ? "残りおよそ %H時間 %M分 で終了"
                                                                : "残りおよそ %M分 %S秒 で終了");
        }
    }
    m_strPercent.Format("%.0lf%%", 100 / ratio);
    if (m_hWnd)
        UpdateData(FALSE);
}

BOOL CCalcProgressDlg::DestroyWindow()
{
    if (m_hWnd)
        GetWindowRect(&s_lastRect);
    return CDialog::DestroyWindow();
}

int CCalcProgressDlg::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CDialog::OnCreate(lpCreateStruct) == -1)
        return -1;
    if (!s_lastRect.IsRectEmpty()) {
        WINDOWPLACEMENT placement{};
        placement.length = sizeof placement;
        GetWindowPlacement(&placement);
        placement.rcNormalPosition = s_lastRect;
        SetWindowPlacement(&placement);
    }
    return 0;
}

void CCalcProgressDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_CALC_PROGRESS_BAR, m_Progress);
    DDX_Text(pDX, IDC_CALC_STATUS, m_strStatus);
    DDX_Text(pDX, IDC_CALC_PERCENT, m_strPercent);
}
