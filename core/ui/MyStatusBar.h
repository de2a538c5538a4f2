// CMyStatusBar: the host's status bar, which can show a progress bar over its second pane while a long
// computation runs.
#pragma once

#include "platform/controls/ProgressCtrl.h"
#include "platform/dialogs/StatusBar.h"

// The progress bar's control id.
constexpr UINT IDC_STATUS_PROGRESS = 122;

class CMyStatusBar : public CStatusBar {
    ZV_DECLARE_DYNAMIC(CMyStatusBar)
public:
    CMyStatusBar() = default;
    ~CMyStatusBar() override;

    // Shows a progress bar over pane 1 with the range and position; 1 on success, 0 when it cannot be
    // made. A bar already shown is replaced.
    int CreateProgress(int lower, int upper, int position);
    // Removes the progress bar; nothing when there is none.
    void DestroyProgress();
    // Moves the progress bar; nothing when there is none.
    void SetPos(int position);

    CProgressCtrl* GetProgress() const { return m_pProgress; }

private:
    CProgressCtrl* m_pProgress = nullptr;   // owned
};
