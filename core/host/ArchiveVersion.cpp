// The archive version lookup: the view's answer, or the process-wide fallback without a view.
#include "core/host/ArchiveVersion.h"

#include "core/entities/Stroke.h"
#include "core/host/HostProtocol.h"

#include <cstring>


int GetArchiveVersion()
{
    if (CWnd* view = GetViewPtr())
        return (int)view->SendMessage(WM_CAD_GET_FILE_VERSION, 0, 0);
    return CStroke::current_version_use_for_ocx;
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
