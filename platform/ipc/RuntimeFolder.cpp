// The runtime folder of the DDE services and mail slots and the socket paths of their names.
#include "platform/ipc/RuntimeFolder.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// Permission bits that no one but the user may hold on the folder: none at all on a folder the layer
// names itself (a private runtime folder is 0700), no write on one the user chose with ZELVA_RUNTIME_DIR.
constexpr mode_t kOwnFolderForeignBits = 0077;
constexpr mode_t kChosenFolderForeignBits = 0022;

// Opens the folder when it is a folder of this user's that no one else can change (nor, for
// foreignBits 0077, look into): anything else standing under the name (a link, a file, another user's
// folder, one others may write in, such as a folder another user made in /tmp before us) is refused,
// since its sockets and window lists would be theirs to replace or read. Made first when create is
// true. The folder opened is the folder checked: nothing can be swapped in between.
int OpenPrivateFolder(const std::string& folder, bool create, mode_t foreignBits)
{
    if (create && mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        return -1;
    const int descriptor = open(folder.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (descriptor < 0)
        return -1;
    struct stat info;
    if (fstat(descriptor, &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != geteuid() ||
        (info.st_mode & foreignBits) != 0) {
        close(descriptor);
        errno = EACCES;
        return -1;
    }
    return descriptor;
}

bool IsPlainNameByte(unsigned char byte)
{
    return (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9') || byte == '.' || byte == '_' || byte == '-';
}

} // namespace

int OpenIpcRuntimeFolder(bool create, std::string& folder)
{
    const char* own = getenv("ZELVA_RUNTIME_DIR");
    const char* xdg = getenv("XDG_RUNTIME_DIR");
    mode_t foreignBits = kOwnFolderForeignBits;
    if (own && *own) {
        folder = own;
        foreignBits = kChosenFolderForeignBits;
    } else if (xdg && xdg[0] == '/') {
        // The session's own folder; made should the session not have made it (a failure shows below).
        // A relative value is passed over, as the base directory rules say: it would name a folder in
        // whatever folder the run was started in.
        if (create)
            mkdir(xdg, 0700);
        folder = std::string(xdg) + "/zelva";
    } else {
        folder = "/tmp/zelva-" + std::to_string(getuid());
    }
    const int descriptor = OpenPrivateFolder(folder, create, foreignBits);
    if (descriptor < 0)
        folder.clear();
    return descriptor;
}

std::string IpcRuntimeFolder(bool create)
{
    std::string folder;
    const int descriptor = OpenIpcRuntimeFolder(create, folder);
    if (descriptor >= 0)
        close(descriptor);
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
