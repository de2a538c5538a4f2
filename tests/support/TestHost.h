// A running host for tests: the application object, the MDI main window and one open drawing with its
// view and document, all torn down again so that the next test starts from nothing.
#pragma once

#include "host/HostDocument.h"
#include "host/HostMainFrame.h"
#include "host/HostView.h"
#include "platform/Application.h"

#include <memory>

class TestHost {
public:
    TestHost();
    // Closes whatever is still open and drops the thread's queued messages.
    ~TestHost();
    TestHost(const TestHost&) = delete;
    TestHost& operator=(const TestHost&) = delete;

    // Creates the application, the main window and one drawing. False when a step failed.
    bool Open();

    CWinApp& App() { return *m_app; }
    CHostMainFrame* MainFrame() const { return m_pMainFrame; }
    // The drawing opened first (null once CloseDrawing ran).
    CHostView* View() const { return m_pView; }
    CHostDocument* Document() const;

    // Opens one more drawing on top; its view.
    CHostView* OpenDrawing(LPCTSTR lpszTitle = "drawing");
    // Closes every drawing: the MDI client is left without a child frame.
    void CloseDrawings();
    // Destroys the main window (the application stays, without a main window).
    void CloseMainWindow();
    // Runs the posted messages (WM_CAD_END_COMMAND, ...) until the queue is empty.
    void Pump();

private:
    std::unique_ptr<CWinApp> m_app;
    CHostMainFrame* m_pMainFrame = nullptr;
    CHostView* m_pView = nullptr;
};
