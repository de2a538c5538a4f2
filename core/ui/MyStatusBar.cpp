// The status bar's progress bar: made over pane 1, moved, and removed again.
#include "core/ui/MyStatusBar.h"

#include <memory>

ZV_IMPLEMENT_DYNAMIC(CMyStatusBar, CStatusBar)

namespace {

constexpr int kProgressPane = 1;

} // namespace

CMyStatusBar::~CMyStatusBar()
{
    DestroyProgress();
}

int CMyStatusBar::CreateProgress(int lower, int upper, int position)
{
    // A second bar over the first would leave the first on screen and lost.
    DestroyProgress();
    CRect paneRect(0, 0, 0, 0);
    GetItemRect(kProgressPane, &paneRect);
    auto progress = std::make_unique<CProgressCtrl>();
    if (!m_hWnd || !progress->Create(WS_CHILD | WS_VISIBLE, paneRect, this, IDC_STATUS_PROGRESS))
        return 0;
    progress->SetRange32(lower, upper);
    progress->SetPos(position);
    m_pProgress = progress.release();
    return 1;
}

void CMyStatusBar::DestroyProgress()
{
    if (!m_pProgress)
        return;
    // The control's window outlives a wrapper that is only deleted.
    if (m_pProgress->m_hWnd)
        m_pProgress->DestroyWindow();
    delete m_pProgress;
    m_pProgress = nullptr;
}

void CMyStatusBar::SetPos(int position)
{
    if (m_pProgress)
        m_pProgress->SetPos(position);
}
