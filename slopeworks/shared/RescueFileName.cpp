#include "slopeworks/shared/RescueFileName.h"

#include "platform/base/String.h"
#include "platform/window/Application.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace {

constexpr int kRescueNames = 10000;

// True when nothing at all is at path: lstat follows no link, so a dangling link, a folder or a file
// that cannot be read is there all the same. Only a name that surely does not exist is free.
bool NothingAt(const CString& path)
{
    struct stat info;
    return ::lstat(path, &info) != 0 && errno == ENOENT;
}

} // namespace

void CreateUniqueRescueFileName(char* path)
{
    if (!path)
        return;
    path[0] = '\0';
    const CString folder = AfxGetModuleFolder() + "TEMP";
    ::mkdir(folder, 0777);   // an existing folder is fine
    struct stat info;
    if (::stat(folder, &info) != 0 || !S_ISDIR(info.st_mode))
        return;              // no folder to hold a rescue file: no name would be usable
    for (int i = 0; i < kRescueNames; ++i) {
        CString name;
        name.Format("%s/~zel%04d.tmp", (LPCTSTR)folder, i);
        // Every name is as long as the first: a path that does not fit fits for no number.
        if (name.GetLength() >= kRescuePathBuffer)
            return;
        if (NothingAt(name)) {
            std::memcpy(path, (LPCTSTR)name, (size_t)name.GetLength() + 1);
            return;
        }
    }
}
