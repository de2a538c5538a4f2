// The host session: application, main window and one drawing, opened without a screen and torn down
// in the reverse order.
#include "host/HostSession.h"

#include "platform/window/WinDefs.h"

namespace {

// The application's name (its profile section and default title) and the main window's frame.
constexpr char kSessionAppName[] = "zelvahost";
constexpr char kMainWindowTitle[] = "Zelva";
constexpr int kMainWindowWidth = 1024;
constexpr int kMainWindowHeight = 768;
constexpr char kFirstDrawingTitle[] = "drawing";

}  // namespace

CHostSession::CHostSession() = default;

CHostSession::~CHostSession()
{
    CloseMainWindow();
    m_app.reset();
    AfxResetMessageQueue();
}

bool CHostSession::Open()
{
    if (!m_app) {
        m_app = std::make_unique<CWinApp>(kSessionAppName);
        m_app->UseMemoryProfile();
    }
    if (!m_pMainFrame) {
        auto* frame = new CHostMainFrame;
        // A top-level frame fails only after its window existed: it then deleted itself.
        if (!frame->Create(nullptr, kMainWindowTitle, WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                           CRect(0, 0, kMainWindowWidth, kMainWindowHeight)))
            return false;
        m_pMainFrame = frame;
        m_app->m_pMainWnd = frame;
    }
    if (!m_pView)
        m_pView = OpenDrawing(kFirstDrawingTitle);
    return m_pView != nullptr;
}

CHostDocument* CHostSession::Document() const
{
    return m_pView ? m_pView->GetHostDocument() : nullptr;
}

CHostView* CHostSession::OpenDrawing(LPCTSTR lpszTitle)
{
    return m_pMainFrame ? m_pMainFrame->OpenDrawing(lpszTitle) : nullptr;
}

void CHostSession::CloseDrawings()
{
    m_pView = nullptr;
    if (!m_pMainFrame)
        return;
    while (CMDIChildWnd* child = m_pMainFrame->MDIGetActive())
        child->MDIDestroy();
}

void CHostSession::CloseMainWindow()
{
    m_pView = nullptr;
    if (!m_pMainFrame)
        return;
    CHostMainFrame* frame = m_pMainFrame;
    m_pMainFrame = nullptr;
    if (IsWindow(frame->m_hWnd))
        frame->DestroyWindow();   // frames and views delete themselves; the application loses its main window
    if (m_app && m_app->m_pMainWnd == frame)
        m_app->m_pMainWnd = nullptr;
}

void CHostSession::Pump()
{
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
        if (msg.message == WM_QUIT)
            break;
        AfxPumpMessage();
    }
}
