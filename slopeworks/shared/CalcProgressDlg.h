// CCalcProgressDlg: the modeless dialog shown while a long calculation or output runs: a bar, the share
// done and an estimate of the time still to run, which changes at most once a second (the average of
// the estimates of the previous second). A dialog opens where the last one was closed. The estimate and
// that position are shared by every dialog for the life of the process.
#pragma once

#include "platform/base/Time.h"
#include "platform/controls/ProgressCtrl.h"
#include "platform/dialogs/Dialog.h"

#include <cstdint>

class CCalcProgressDlg : public CDialog {
public:
    explicit CCalcProgressDlg(CWnd* pParent = nullptr);

    void SetTimeEstimate(bool bEstimate) { m_bTimeEstimate = bEstimate; }
    // Creates and shows the window, sets the range 0..nTotal and starts the clock; with bPump 1 it then
    // runs the messages waiting in the queue so that the dialog paints before the work begins.
    void Start(int nTotal, int bPump);
    // The bar's range 0..nTotal (16 bits: callers keep totals within 0..65535) and the start time.
    void SetRange(int nTotal);
    // Moves the bar; 0 restarts the estimate, any other position updates the texts (at most once a
    // second for the estimate).
    void SetPos(int nPos);
    // Remembers the window's rectangle for the next dialog, then destroys the window.
    BOOL DestroyWindow() override;

    // The rectangle the last destroyed dialog had (empty until one was destroyed).
    static CRect LastRect() { return s_lastRect; }

protected:
    int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
    void DoDataExchange(CDataExchange* pDX) override;

    bool m_bTimeEstimate = true;
    int64_t m_startTime = 0;
    int m_nTotal = 0;
    CProgressCtrl m_Progress;
    CString m_strStatus;
    CString m_strPercent;

    static CRect s_lastRect;
    static int64_t s_estimateSum;    // estimates taken within the current second (no int can overflow it)
    static int s_estimateCount;
    static int s_estimateAverage;    // of the previous second in which positions were set, seconds
    static int64_t s_currentSecond;
};
