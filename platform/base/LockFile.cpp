// LockFile: taking the lock on the file that is at the name, and letting it go.
#include "platform/base/LockFile.h"

#include <cerrno>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

LockFile::LockFile(std::string path) : m_path(std::move(path))
{
    m_error = Take();
}

LockFile::~LockFile()
{
    if (m_fd < 0)
        return;
    // Removed while still held: whoever waits on this file finds it gone from the name and starts again
    // on the next one, so that no two hold a lock that counts at once.
    unlink(m_path.c_str());
    close(m_fd);
}

int LockFile::Take()
{
    for (;;) {
        // Not blocking at the open: a pipe put there is refused below, not waited on.
        const int fd = open(m_path.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0666);
        if (fd < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        struct stat held {};
        if (fstat(fd, &held) != 0) {
            const int error = errno;
            close(fd);
            return error;
        }
        if (!S_ISREG(held.st_mode)) {
            close(fd);
            return EPERM;
        }
        int locked;
        while ((locked = flock(fd, LOCK_EX)) != 0 && errno == EINTR) {
        }
        if (locked != 0) {
            const int error = errno;
            close(fd);
            return error;
        }
        struct stat named {};
        if (lstat(m_path.c_str(), &named) == 0 && named.st_dev == held.st_dev && named.st_ino == held.st_ino) {
            m_fd = fd;
            return 0;
        }
        close(fd);
    }
}
