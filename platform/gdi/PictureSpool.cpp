// CPictureSpool: the unnamed temporary file, its buffered writes, and the copy into a picture's file.
#include "platform/gdi/PictureSpool.h"

#include "platform/base/Exception.h"
#include "platform/base/ReplacementFile.h"
#include "platform/base/TemporaryFiles.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace {

std::string TemporaryFolder()
{
    const char* folder = std::getenv("TMPDIR");
    return folder && *folder ? folder : "/tmp";
}

} // namespace

CPictureSpool::CPictureSpool()
{
    // Made and marked as every temporary file is, so that a signal in the moment before the unlink
    // does not leave it behind either.
    std::string name;
    TemporaryFileMark mark;
    m_fd = CreateTemporaryFile(TemporaryFolder() + "/zelva-picture", name, mark);
    if (m_fd < 0) {
        m_error = errno;
        return;
    }
    unlink(name.c_str());
}

CPictureSpool::~CPictureSpool()
{
    if (m_fd >= 0)
        close(m_fd);
}

bool CPictureSpool::WriteBeyondBuffer(const char* data, size_t size)
{
    if (m_error != 0)
        return false;
    if (!WriteOut(m_buffer.get(), m_used))
        return false;
    m_used = 0;
    if (size >= kBufferSize)
        return WriteOut(data, size);
    std::memcpy(m_buffer.get(), data, size);
    m_used = size;
    return true;
}

bool CPictureSpool::WriteOut(const char* data, size_t size)
{
    while (size > 0 && m_error == 0) {
        ssize_t written = write(m_fd, data, size);
        if (written < 0) {
            if (errno != EINTR)
                m_error = errno;
            continue;
        }
        if (written == 0)       // a regular file never takes nothing; do not wait for it forever
            m_error = EIO;
        data += written;
        size -= (size_t)written;
    }
    return m_error == 0;
}

void CPictureSpool::CopyTo(ReplacementFile& file, const char* path)
{
    if (m_error == 0 && WriteOut(m_buffer.get(), m_used))
        m_used = 0;
    std::vector<char> chunk(kBufferSize);
    for (off_t offset = 0; m_error == 0;) {
        ssize_t got = pread(m_fd, chunk.data(), chunk.size(), offset);
        if (got < 0) {
            if (errno != EINTR)
                m_error = errno;
            continue;
        }
        if (got == 0)
            return;
        file.Write(std::string_view(chunk.data(), (size_t)got));
        offset += got;
    }
    throw CFileException(CFileException::OsErrorToException(m_error), m_error, path);
}
