// Writing a whole file under a temporary name and renaming it into place.
#include "platform/dwg/ReplaceFile.h"

#include "platform/base/Exception.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace {

[[noreturn]] void Fail(int osError, const char* path)
{
    throw CFileException(CFileException::OsErrorToException(osError), osError, path);
}

// A short hidden name in path's folder that no other writer of this process or another one uses at the
// same time (short, so that it fits wherever path's own name fits).
std::string TemporaryName(const std::string& path, unsigned attempt)
{
    static std::atomic<unsigned> counter{0};
    size_t slash = path.rfind('/');
    std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    return folder + ".~" + std::to_string((long)getpid()) + "-" + std::to_string(counter++) + "-" +
           std::to_string(attempt) + ".tmp";
}

}  // namespace

void ReplaceFileContents(const char* path, std::string_view contents)
{
    if (!path || !*path)
        Fail(ENOENT, path ? path : "");
    const std::string target(path);

    std::string temporary;
    int fd = -1;
    for (unsigned attempt = 0; fd < 0; ++attempt) {
        temporary = TemporaryName(target, attempt);
        fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && (errno != EEXIST || attempt >= 100))
            Fail(errno, path);
    }

    int osError = 0;
    const char* data = contents.data();
    size_t left = contents.size();
    while (left > 0 && osError == 0) {
        ssize_t written = write(fd, data, left);
        if (written < 0) {
            if (errno != EINTR)
                osError = errno;
            continue;
        }
        data += written;
        left -= (size_t)written;
    }
    // The data reaches the disk before the rename: without it a power cut shortly after saving can leave,
    // on ext4 without its rename heuristic, on XFS and others, the new name on an empty or partly
    // written file, and the drawing that was there is lost. A drawing is hours of work; the flush costs
    // about 2 ms per MB here (14 ms of a 50 ms save of a 7.5 MB drawing), so it stays. The folder is not
    // flushed after the rename: a power cut may then bring back the previous complete file, never a
    // broken one. (EINVAL: a file system that cannot flush.)
    if (osError == 0 && fsync(fd) != 0 && errno != EINVAL)
        osError = errno;
    if (close(fd) != 0 && osError == 0 && errno != EINTR)
        osError = errno;
    if (osError == 0 && rename(temporary.c_str(), path) != 0)
        osError = errno;
    if (osError != 0) {
        unlink(temporary.c_str());
        Fail(osError, path);
    }
}
