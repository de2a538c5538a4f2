// The process's current folder (getcwd, chdir).
#include "platform/base/CurrentDirectory.h"

#include <cerrno>
#include <cstring>
#include <string>
#include <unistd.h>

DWORD GetCurrentDirectory(DWORD nBufferLength, LPTSTR lpBuffer)
{
    std::string folder(256, '\0');
    while (::getcwd(folder.data(), folder.size()) == nullptr) {
        if (errno != ERANGE || folder.size() > (1u << 20))
            return 0;
        folder.resize(folder.size() * 2);
    }
    folder.resize(std::strlen(folder.c_str()));
    if (lpBuffer == nullptr || nBufferLength <= folder.size())
        return (DWORD)folder.size() + 1;
    std::memcpy(lpBuffer, folder.c_str(), folder.size() + 1);
    return (DWORD)folder.size();
}

BOOL SetCurrentDirectory(LPCTSTR lpPathName)
{
    return lpPathName != nullptr && ::chdir(lpPathName) == 0;
}
