// The update checker revisko: asks the update server whether a newer version of a product exists and
// shows the update notice. Arguments: product tag, user id, and an optional word that forces the notice.
#include "updatecheck/CommandLine.h"
#include "updatecheck/ReviskoApp.h"

#include <curl/curl.h>

CReviskoApp theApp;

int main(int argc, char** argv)
{
    curl_global_init(CURL_GLOBAL_DEFAULT);
    theApp.m_cmdLine = CommandLineFromArguments(argc, argv);
    // The check always ends in InitInstance (returning FALSE), or ends the process itself.
    const int code = theApp.InitInstance() ? theApp.Run() : theApp.ExitInstance();
    curl_global_cleanup();
    return code;
}
