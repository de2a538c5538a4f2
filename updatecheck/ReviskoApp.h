// The update checker's application: reads its command line, the local version and the server's
// answer, and shows the update notice when there is something to tell.
#pragma once

#include "platform/window/Application.h"

#include "updatecheck/UpdateInfo.h"

class CReviskoApp : public CWinApp {
public:
    CReviskoApp();

    // The whole check; always FALSE, so the program ends after it. When the user accepts the update
    // the process ends here with exit code 1.
    BOOL InitInstance() override;

    // The check up to the notice: 0 when no notice was shown, else how the notice was closed (IDOK
    // when the update page was opened).
    int RunUpdateCheck();

    // The text after the program name.
    CStringW m_cmdLine;
};
