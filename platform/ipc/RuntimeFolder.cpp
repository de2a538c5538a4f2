// The runtime folder of the DDE services and mail slots and the socket paths of their names.
#include "platform/ipc/RuntimeFolder.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

bool MakeFolder(const std::string& folder)
{
    if (mkdir(folder.c_str(), 0700) == 0)
        return true;
    struct stat info;
    return errno == EEXIST && stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool IsPlainNameByte(unsigned char byte)
{
    return (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9') || byte == '.' || byte == '_' || byte == '-';
}

} // namespace

std::string IpcRuntimeFolder(bool create)
{
    std::string folder;
    const char* own = getenv("ZELVA_RUNTIME_DIR");
    const char* xdg = getenv("XDG_RUNTIME_DIR");
    if (own && *own) {
        folder = own;
    } else if (xdg && *xdg) {
        if (create && !MakeFolder(xdg))
            return std::string();
        folder = std::string(xdg) + "/zelva";
    } else {
        folder = "/tmp/zelva-" + std::to_string(getuid());
    }
    if (create && !MakeFolder(folder))
        return std::string();
    return folder;
}

std::string IpcSocketPath(const char* prefix, const std::string& name)
{
    if (name.empty())
        return std::string();
    std::string fileName = prefix;
    for (unsigned char byte : name) {
        if (byte >= 'A' && byte <= 'Z')
            byte = (unsigned char)(byte - 'A' + 'a');
        if (IsPlainNameByte(byte)) {
            fileName.push_back((char)byte);
        } else {
            char escaped[4];
            snprintf(escaped, sizeof escaped, "%%%02X", byte);
            fileName += escaped;
        }
    }
    const std::string folder = IpcRuntimeFolder(true);
    if (folder.empty())
        return std::string();
    std::string path = folder + "/" + fileName;
    sockaddr_un address;
    if (!IpcSocketAddress(path, address))
        return std::string();
    return path;
}

bool IpcSocketAddress(const std::string& path, sockaddr_un& address)
{
    memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    if (path.empty() || path.size() >= sizeof address.sun_path)
        return false;
    memcpy(address.sun_path, path.data(), path.size());
    return true;
}
