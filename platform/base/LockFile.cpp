// LockFile: making the lock file, taking the lock on the file that is at the name, and letting it go.
#include "platform/base/LockFile.h"

#include "platform/base/FileWriter.h"
#include "platform/base/TemporaryFiles.h"

#include <cerrno>
#include <cstring>
#include <string_view>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// What a lock file holds: a file of other contents at the name is no one's lock, and is not taken.
constexpr std::string_view kLockText = "lock file: writers of the file beside it take turns here\n";

// Why what info describes is no lock file; null when it may be one.
const char* Unfit(const struct stat& info)
{
    if (S_ISLNK(info.st_mode))
        return "a symbolic link";
    if (S_ISDIR(info.st_mode))
        return "a folder";
    if (S_ISFIFO(info.st_mode))
        return "a pipe";
    if (S_ISSOCK(info.st_mode))
        return "a socket";
    if (!S_ISREG(info.st_mode))
        return "a device";
    return nullptr;
}

bool HoldsLockText(int fd, const struct stat& info)
{
    if (info.st_size != (off_t)kLockText.size())
        return false;
    char text[kLockText.size()];
    return pread(fd, text, sizeof text, 0) == (ssize_t)sizeof text && std::string_view(text, sizeof text) == kLockText;
}

}  // namespace

LockFile::LockFile(std::string path, int mode, Sharing sharing)
    : m_path(std::move(path)), m_mode(mode), m_sharing(sharing)
{
    m_error = Take();
}

LockFile::~LockFile()
{
    if (m_fd >= 0)
        close(m_fd);
}

int LockFile::Make() const
{
    std::string leaf;
    const int folder = OpenFolderOf(m_path, leaf);
    if (folder < 0)
        return errno;
    std::string temporary;
    TemporaryFileMark mark;
    int fd = CreateUnnamedFile(folder, 0666);
    if (fd < 0 && NoUnnamedFiles(errno))
        fd = CreateTemporaryFile(folder, temporary, mark, 0666);
    int error = fd < 0 ? errno : WriteWhole(fd, kLockText);
    // The bits exactly, whatever the process's mask would take away (a file system without permissions
    // keeps its own).
    if (error == 0 && m_mode != kNewFileMode)
        fchmod(fd, (mode_t)m_mode & 0666);
    // Linked only when whole, and never over anything: EEXIST when another was first.
    if (error == 0)
        error = LinkFile(fd, folder, leaf);
    if (fd >= 0) {
        if (!temporary.empty())
            unlinkat(folder, temporary.c_str(), 0);
        close(fd);
    }
    close(folder);
    return error;
}

int LockFile::Take()
{
    for (;;) {
        // Not blocking at the open: a pipe put there is refused below, not waited on.
        const int fd = open(m_path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
        if (fd < 0) {
            const int error = errno;
            if (error == EINTR)
                continue;
            if (error == ENOENT) {
                const int made = Make();
                if (made != 0 && made != EEXIST)
                    return made;
                continue;
            }
            // What could not be opened: a link, or a file this process may not read.
            struct stat there {};
            if (lstat(m_path.c_str(), &there) == 0 && (m_found = Unfit(there)) != nullptr)
                return EEXIST;
            return error;
        }
        struct stat held {};
        if (fstat(fd, &held) != 0) {
            const int error = errno;
            close(fd);
            return error;
        }
        m_found = Unfit(held);
        if (m_found == nullptr && !HoldsLockText(fd, held))
            m_found = "a file that is no lock file";
        if (m_found != nullptr) {
            close(fd);
            return EEXIST;
        }
        int locked;
        while ((locked = flock(fd, m_sharing == kShared ? LOCK_SH : LOCK_EX)) != 0 && errno == EINTR) {
        }
        if (locked != 0) {
            const int error = errno;
            close(fd);
            return error;
        }
        // The lock counts only on the file at the name: one put in its place meanwhile is looked at again.
        struct stat named {};
        if (lstat(m_path.c_str(), &named) == 0 && named.st_dev == held.st_dev && named.st_ino == held.st_ino) {
            m_fd = fd;
            return 0;
        }
        close(fd);
    }
}
