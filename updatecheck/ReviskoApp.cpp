// The update checker's application: the check from the command line to the notice.
#include "updatecheck/ReviskoApp.h"

#include "platform/window/MessageBox.h"
#include "updatecheck/CommandLine.h"
#include "updatecheck/ReviskoConfig.h"
#include "updatecheck/ReviskoDlg.h"
#include "updatecheck/ReviskoTexts.h"
#include "updatecheck/ServerQuery.h"
#include "updatecheck/VersionFiles.h"

#include <boost/property_tree/ini_parser.hpp>
#include <boost/property_tree/ptree.hpp>

#include <cstdlib>
#include <vector>

namespace {

// The settings file as a tree; a file that does not parse is reported and read as empty.
boost::property_tree::ptree ReadSettings()
{
    boost::property_tree::ptree tree;
    const CStringW iniPath = GetIniPath();
    if (!FileExists(iniPath))
        return tree;
    try {
        boost::property_tree::read_ini(iniPath.ToUtf8(), tree);
    } catch (...) {
        tree.clear();
        AfxMessageBox(Revisko::LayerText(iniPath + Revisko::kIniFormatError), MB_OK);
    }
    return tree;
}

} // namespace

CReviskoApp::CReviskoApp() : CWinApp("Revisko") {}

BOOL CReviskoApp::InitInstance()
{
    if (RunUpdateCheck() == IDOK)
        std::exit(1);
    return FALSE;
}

int CReviskoApp::RunUpdateCheck()
{
    // 1-2. Product tag, user id, and any third word forces the notice.
    const std::vector<CStringW> words = SplitCommandLine(m_cmdLine);
    if (words.size() < 2)
        return 0;
    const CStringW tag = words[0];
    CStringW userId = words[1];
    const bool force = words.size() >= 3;

    // 3. A machine of the maker's own identifies itself by the marker file.
    if (FileExists(GetExeDir() + u"/" + Revisko::kMarkerFileName))
        userId = Revisko::kMarkerUserId;

    // 4. Framework set-up.
    CWinApp::InitInstance();

    // 5-7. Local version, server version, and whether there is anything to tell.
    UpdateInfo local, server;
    if (!ReadLocalVersion(local, tag, CStringW()))
        return 0;
    if (!QueryServer(server, local.url, Revisko::kQueryUser, Revisko::kQueryPassword, userId))
        return 0;
    const bool newer = IsNewerVersion(local.ver, server.ver);
    if (!newer && !force)
        return 0;

    // 8-9. The version the user asked not to be told about again. A mandatory update is told anyway.
    const boost::property_tree::ptree settings = ReadSettings();
    bool ignored = false;
    const auto ignoredVersion = settings.get_optional<std::string>(Revisko::kIgnoreVersionKey);
    if (ignoredVersion && *ignoredVersion == server.ver.ToCp932()) {
        ignored = true;
        if (!force) {
            if (server.updateType.Compare(Revisko::kUpdateTypeNecessary) != 0)
                return 0;
            ignored = false;
        }
    }

    // 10. The notice, as the main window.
    CReviskoDlg dialog;
    m_pMainWnd = &dialog;
    dialog.SetUpdateInfo(local, server, ignored, force, newer);
    const int result = (int)dialog.DoModal();
    m_pMainWnd = nullptr;
    return result;
}
