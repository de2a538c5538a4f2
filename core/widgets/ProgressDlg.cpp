// CProgressDlg: creation with its owner disabled, the bar and percentage, the cancel request, and the
// message pump that keeps the application alive while a computation holds the thread.
#include "core/widgets/ProgressDlg.h"

#include "core/widgets/Darvex2Resources.h"

namespace {

// Messages one pump takes at most: a window that keeps posting to itself must not hold the computation
// for ever.
constexpr int kMaxPumpedMessages = 10000;
// The bar's colour while the dialog is shown.
constexpr COLORREF kBarColor = RGB(0, 180, 0);
// Create gives the bar this share of the range as its step.
constexpr int kStepsPerRange = 20;

} // namespace

CProgressDlg::CProgressDlg(UINT nCaptionID) : m_nCaptionID(nCaptionID != 0 ? nCaptionID : IDS_PRODUCT_NAME)
{
}

CProgressDlg::~CProgressDlg()
{
    if (m_hWnd)
        DestroyWindow();
}

BOOL CProgressDlg::Create(CWnd* pParent)
{
    if (m_hWnd)
        return FALSE;     // already shown: its owner stays as the shown dialog keeps it
    if (!pParent)
        pParent = AfxGetMainWnd();
    if (!pParent || !::IsWindow(pParent->m_hWnd))
        return FALSE;

    CWnd* owner = CWnd::GetSafeOwner(pParent);
    if (owner && owner->IsWindowEnabled()) {
        owner->EnableWindow(FALSE);
        m_bParentDisabled = TRUE;
    }
    m_pParentWnd = owner;
    BOOL created = CDialog::Create(IDD_PROGRESS, pParent);
    // The base keeps the parent it was given; what we remember is the window we disabled.
    m_pParentWnd = owner;
    if (!created) {
        ReEnableParent();
        return FALSE;
    }
    return TRUE;
}

void CProgressDlg::SetStatus(LPCTSTR lpszMessage)
{
    if (m_hWnd)
        SetDlgItemText(IDC_PROGRESS_STATUS, lpszMessage);
}

void CProgressDlg::SetRange(int nLower, int nUpper)
{
    m_nLower = nLower;
    m_nUpper = nUpper;
    if (m_Progress.m_hWnd)
        m_Progress.SetRange((short)nLower, (short)nUpper);
}

int CProgressDlg::SetStep(int nStep)
{
    m_nStep = nStep;
    return m_Progress.m_hWnd ? m_Progress.SetStep(nStep) : 0;
}

int CProgressDlg::SetPos(int nPos)
{
    PumpMessages();
    if (!m_Progress.m_hWnd)
        return 0;
    int previous = m_Progress.SetPos(nPos);
    UpdatePercent(nPos);
    return previous;
}

int CProgressDlg::OffsetPos(int nPos)
{
    PumpMessages();
    if (!m_Progress.m_hWnd)
        return 0;
    int previous = m_Progress.OffsetPos(nPos);
    UpdatePercent((int)((long long)previous + nPos));
    return previous;
}

int CProgressDlg::StepIt()
{
    PumpMessages();
    if (!m_Progress.m_hWnd)
        return 0;
    int previous = m_Progress.StepIt();
    UpdatePercent((int)((long long)previous + m_nStep));
    return previous;
}

COLORREF CProgressDlg::SetBarColor(COLORREF clrBar)
{
    return m_Progress.m_hWnd ? m_Progress.SetBarColor(clrBar) : 0;
}

BOOL CProgressDlg::CheckCancelButton()
{
    PumpMessages();
    BOOL cancelled = m_bCancel;
    m_bCancel = FALSE;
    return cancelled;
}

BOOL CProgressDlg::DestroyWindow()
{
    ReEnableParent();
    return CDialog::DestroyWindow();
}

void CProgressDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_PROGRESS_BAR, m_Progress);
}

BOOL CProgressDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The bar's step and the one the percentage counts with stay the same.
    m_nStep = (m_nUpper - m_nLower) / kStepsPerRange;
    m_Progress.SetRange((short)m_nLower, (short)m_nUpper);
    m_Progress.SetStep(m_nStep);
    m_Progress.SetPos(m_nLower);
    m_Progress.SetBarColor(kBarColor);

    CString caption;
    if (caption.LoadString(m_nCaptionID))
        SetWindowText(caption);
    return TRUE;
}

void CProgressDlg::OnOK() {}

void CProgressDlg::OnCancel()
{
    m_bCancel = TRUE;
}

void CProgressDlg::OnDestroy()
{
    // However the window goes (with its owner, too), the owner is not left disabled, and a later
    // DestroyWindow does not reach for an owner that may be gone by then.
    ReEnableParent();
    CDialog::OnDestroy();
}

void CProgressDlg::PumpMessages()
{
    MSG msg;
    for (int count = 0; count < kMaxPumpedMessages; ++count) {
        if (!::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
            return;
        if (msg.message == WM_QUIT) {
            // The application's own loop must still see the quit request.
            ::PostQuitMessage((int)msg.wParam);
            return;
        }
        if (m_hWnd && IsDialogMessage(&msg))
            continue;
        ::TranslateMessage(&msg);
        ::DispatchMessage(&msg);
    }
}

void CProgressDlg::UpdatePercent(int nPos)
{
    if (!m_hWnd)
        return;
    // An empty range has no share to show: it stays at 0 instead of dividing by zero.
    long long span = (long long)m_nUpper - m_nLower;
    long long percent = span != 0 ? ((long long)nPos - m_nLower) * 100 / span : 0;
    // A position past the upper bound starts again from 0, but the upper bound itself shows 100.
    if (percent != 100)
        percent %= 100;

    CString text;
    text.Format("%d%c", (int)percent, '%');
    CString current;
    GetDlgItemText(IDC_PROGRESS_PERCENT, current);
    if (current != text)
        SetDlgItemText(IDC_PROGRESS_PERCENT, text);
}

void CProgressDlg::ReEnableParent()
{
    if (m_bParentDisabled && m_pParentWnd)
        m_pParentWnd->EnableWindow(TRUE);
    m_bParentDisabled = FALSE;
}
