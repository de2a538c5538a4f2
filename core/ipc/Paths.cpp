// The data folders beside the host program, the machine's address and the mail-slot name, and the
// test whether a file can be read.
#include "core/ipc/Paths.h"

#include "platform/base/File.h"
#include "platform/window/Application.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <unistd.h>

namespace {

// The host name buffer of the original: at most 255 bytes and the terminator.
constexpr size_t kHostNameBytes = 256;

}  // namespace

CString _GetAppPath()
{
    // The whole module file name: a Linux path may be longer than the original's 260-byte buffer, and
    // a cut name would give a wrong folder.
    CString file = AfxGetModuleFileName();
    return file.Left(file.ReverseFind('/') + 1);
}

CString _GetExcelFilePath() { return _GetAppPath() + "ExcelData/"; }

CString _GetSystemFilePath() { return _GetAppPath() + "SystemData/"; }

CString FirstIPv4AddressOf(const char* hostName)
{
    if (!hostName || !*hostName)
        return CString();
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(hostName, nullptr, &hints, &found) != 0 || !found)
        return CString();
    CString address;
    char text[INET_ADDRSTRLEN];
    const auto* ipv4 = reinterpret_cast<const sockaddr_in*>(found->ai_addr);
    if (found->ai_family == AF_INET && inet_ntop(AF_INET, &ipv4->sin_addr, text, sizeof(text)))
        address = text;
    freeaddrinfo(found);
    return address;
}

CString _GetIpAddress()
{
    char hostName[kHostNameBytes] = {};
    if (gethostname(hostName, sizeof(hostName) - 1) != 0)
        return CString();
    return FirstIPv4AddressOf(hostName);
}

CString _GetDirName() { return kVeldorMailSlotPrefix + _GetIpAddress(); }

int IsFileRead(CString path)
{
    path.Trim();
    CFile file;
    CFileException error;
    if (!file.Open(path, CFile::modeRead, &error))
        return 0;
    file.Abort();
    return 1;
}
