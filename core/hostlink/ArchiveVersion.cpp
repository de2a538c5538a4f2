// The archive version lookup: the view's answer, or the process-wide fallback without a view.
#include "core/hostlink/ArchiveVersion.h"

#include "core/hostlink/HostProtocol.h"

#include <cstring>

int g_archiveVersionForOcx = kArchiveVersionCurrent;

int GetArchiveVersion()
{
    if (CWnd* view = GetViewPtr())
        return (int)view->SendMessage(WM_CAD_GET_FILE_VERSION, 0, 0);
    return g_archiveVersionForOcx;
}

int ArchiveVersionOfBanner(const char* banner)
{
    if (!banner)
        return 0;
    if (std::strcmp(banner, kVersionBanner100) == 0)
        return kVersionOfBanner100;
    if (std::strcmp(banner, kVersionBanner300) == 0)
        return kVersionOfBanner300;
    return 0;
}
