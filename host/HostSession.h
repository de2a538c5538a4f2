// CHostSession: a running host without a screen: the application object, the MDI main window and one
// open drawing with its view and document, and their orderly teardown. Programs and tests open the
// libraries' surroundings through it.
#pragma once

#include "host/HostDocument.h"
#include "host/HostMainFrame.h"
#include "host/HostView.h"
#include "platform/window/Application.h"

#include <memory>

class CHostSession {
public:
    CHostSession();
    // Closes whatever is still open, ends the application and drops the thread's queued messages.
    ~CHostSession();
    CHostSession(const CHostSession&) = delete;
    CHostSession& operator=(const CHostSession&) = delete;

    // Creates the application (its profile kept in memory: nothing is written beside the program),
    // the main window and one drawing; steps done by an earlier call are kept. False when a step failed.
    bool Open();

    // The application object; only after Open.
    CWinApp& App() { return *m_app; }
    CHostMainFrame* MainFrame() const { return m_pMainFrame; }
    // The drawing opened first (null before Open and once CloseDrawings ran).
    CHostView* View() const { return m_pView; }
    CHostDocument* Document() const;

    // Opens one more drawing on top; its view, null without a main window.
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
