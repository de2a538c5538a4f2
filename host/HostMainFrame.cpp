// The host's main window: opening drawings in MDI child frames, the pick mode, the message record.
#include "host/HostMainFrame.h"

#include "core/hostlink/HostProtocol.h"
#include "host/HostChildFrame.h"
#include "host/HostView.h"

#include <memory>

ZV_IMPLEMENT_DYNCREATE(CHostMainFrame, CMDIFrameWnd)

CHostMainFrame::CHostMainFrame() = default;

CHostView* CHostMainFrame::OpenDrawing(LPCTSTR lpszTitle)
{
    if (!m_hWndMDIClient || !IsWindow(m_hWndMDIClient))
        return nullptr;
    auto document = std::make_unique<CHostDocument>();
    document->SetTitle(lpszTitle ? lpszTitle : "");
    CCreateContext context;
    context.m_pNewViewClass = RUNTIME_CLASS(CHostView);
    context.m_pCurrentDoc = document.get();
    auto* frame = new CHostChildFrame(std::move(document));
    // A Create that fails after its window existed has destroyed it, and the frame deleted itself (with
    // the document) on the way; one that failed earlier leaves the frame to us.
    bool frameDeleted = false;
    frame->SetDeletedFlag(&frameDeleted);
    BOOL created = frame->Create(nullptr, lpszTitle, WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW,
                                 CFrameWnd::rectDefault, this, &context);
    if (!frameDeleted)
        frame->SetDeletedFlag(nullptr);
    if (!created) {
        if (!frameDeleted)
            delete frame;
        return nullptr;
    }
    CView* view = frame->GetActiveView();
    if (!view || !view->IsKindOf(RUNTIME_CLASS(CHostView)))
        return nullptr;
    view->OnInitialUpdate();
    return static_cast<CHostView*>(view);
}

LRESULT CHostMainFrame::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    m_log.Record(message, wParam, lParam);
    switch (message) {
    case WM_CAD_GET_PICK_MODE:
        return m_nPickMode;
    case WM_CAD_END_COMMAND:
    case WM_CAD_AREA_MODIFIED:
    case WM_CAD_ANCDATA_MODIFIED:
        // The command driver that ends commands comes with the host's next form; recorded only.
        return 0;
    default:
        return CMDIFrameWnd::WindowProc(message, wParam, lParam);
    }
}
