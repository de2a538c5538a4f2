// ReplacementFile: the temporary file, its writes, and the rename that puts it in place.
#include "platform/base/ReplacementFile.h"

#include "platform/base/Exception.h"

#include <cerrno>
#include <unistd.h>

namespace {

[[noreturn]] void Throw(int osError, const std::string& path)
{
    throw CFileException(CFileException::OsErrorToException(osError), osError, path.c_str());
}

}  // namespace

ReplacementFile::ReplacementFile(const char* path) : m_target(path ? path : "")
{
    if (m_target.Name().empty())
        Throw(ENOENT, m_target.Name());
    if (const int refusal = m_target.Refusal())
        Throw(refusal, m_target.Name());
    m_fd = CreateTemporaryFile(m_target.Path(), m_temporary, m_mark, m_target.TemporaryMode());
    if (m_fd < 0)
        Throw(errno, m_target.Name());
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
    m_mark.Release();
    m_fd = -1;
    m_temporary.clear();
}

void ReplacementFile::Fail(int osError)
{
    Discard();
    Throw(osError, m_target.Name());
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
    // The permissions (and owner) of the file replaced, before they too are flushed.
    m_target.KeepAttributes(m_fd);
    // The data reaches the disk before the rename: without it a power cut shortly after saving can leave,
    // on ext4 without its rename heuristic, on XFS and others, the new name on an empty or partly
    // written file, and the drawing that was there is lost. A drawing is hours of work; the flush costs
    // about 2 ms per MB here (14 ms of a 50 ms save of a 7.5 MB drawing), so it stays. The folder is not
    // flushed after the rename: a power cut may then bring back the previous complete file, never a
    // broken one. (EINVAL: a file system that cannot flush.)
    if (fsync(m_fd) != 0 && errno != EINVAL)
        Fail(errno);
    const int fd = m_fd;
    m_fd = -1;
    if (close(fd) != 0 && errno != EINTR)
        Fail(errno);
    if (const int refusal = m_target.CheckAgain())
        Fail(refusal);
    if (rename(m_temporary.c_str(), m_target.Path().c_str()) != 0)
        Fail(errno);
    // Released only after the rename: a signal in between finds the name gone, never a file left.
    m_mark.Release();
    m_temporary.clear();
}
