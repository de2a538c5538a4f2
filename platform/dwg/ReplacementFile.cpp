// ReplacementFile: the temporary file, its writes, and the rename that puts it in place.
#include "platform/dwg/ReplacementFile.h"

#include "platform/base/Exception.h"

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {

[[noreturn]] void Throw(int osError, const std::string& path)
{
    throw CFileException(CFileException::OsErrorToException(osError), osError, path.c_str());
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

ReplacementFile::ReplacementFile(const char* path) : m_path(path ? path : "")
{
    if (m_path.empty())
        Throw(ENOENT, m_path);
    for (unsigned attempt = 0; m_fd < 0; ++attempt) {
        m_temporary = TemporaryName(m_path, attempt);
        m_fd = open(m_temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (m_fd < 0 && (errno != EEXIST || attempt >= 100))
            Throw(errno, m_path);
    }
}

ReplacementFile::~ReplacementFile()
{
    Discard();
}

void ReplacementFile::Discard()
{
    if (m_fd >= 0)
        close(m_fd);
    if (!m_temporary.empty())
        unlink(m_temporary.c_str());
    m_fd = -1;
    m_temporary.clear();
}

void ReplacementFile::Fail(int osError)
{
    Discard();
    Throw(osError, m_path);
}

void ReplacementFile::Write(std::string_view bytes)
{
    if (m_fd < 0)
        Fail(EBADF);
    const char* data = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        ssize_t written = write(m_fd, data, left);
        if (written < 0) {
            if (errno != EINTR)
                Fail(errno);
            continue;
        }
        if (written == 0)      // a regular file never takes nothing; do not wait for it forever
            Fail(EIO);
        data += written;
        left -= (size_t)written;
    }
}

void ReplacementFile::Commit()
{
    if (m_fd < 0)
        Fail(EBADF);
    if (fsync(m_fd) != 0 && errno != EINVAL)
        Fail(errno);
    const int fd = m_fd;
    m_fd = -1;
    if (close(fd) != 0 && errno != EINTR)
        Fail(errno);
    if (rename(m_temporary.c_str(), m_path.c_str()) != 0)
        Fail(errno);
    m_temporary.clear();
}
