// The test host: application, main window and one drawing, and their orderly teardown.
#include "tests/support/TestHost.h"

#include "platform/WinDefs.h"

TestHost::TestHost() = default;

TestHost::~TestHost()
{
    CloseMainWindow();
    m_app.reset();
    AfxResetMessageQueue();
}

bool TestHost::Open()
{
    if (!m_app) {
        m_app = std::make_unique<CWinApp>("zelvahost");
        m_app->UseMemoryProfile();
    }
    if (!m_pMainFrame) {
        auto* frame = new CHostMainFrame;
        // A top-level frame fails only after its window existed: it then deleted itself.
        if (!frame->Create(nullptr, "Zelva", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 1024, 768)))
            return false;
        m_pMainFrame = frame;
        m_app->m_pMainWnd = frame;
    }
    if (!m_pView)
        m_pView = OpenDrawing("drawing");
    return m_pView != nullptr;
}

CHostDocument* TestHost::Document() const { return m_pView ? m_pView->GetHostDocument() : nullptr; }

CHostView* TestHost::OpenDrawing(LPCTSTR lpszTitle)
{
    return m_pMainFrame ? m_pMainFrame->OpenDrawing(lpszTitle) : nullptr;
}

void TestHost::CloseDrawings()
{
    m_pView = nullptr;
    if (!m_pMainFrame)
        return;
    while (CMDIChildWnd* child = m_pMainFrame->MDIGetActive())
        child->MDIDestroy();
}

void TestHost::CloseMainWindow()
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

void TestHost::Pump()
{
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
        if (msg.message == WM_QUIT)
            break;
        AfxPumpMessage();
    }
}
