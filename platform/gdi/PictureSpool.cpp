// CPictureSpool: the unnamed temporary file, its buffered writes, and the copy into a picture's file.
#include "platform/gdi/PictureSpool.h"

#include "platform/base/Exception.h"
#include "platform/base/FileWriter.h"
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
    const int folder = open(TemporaryFolder().c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    m_fd = folder < 0 ? -1 : OpenUnnamedFile(folder);
    if (m_fd < 0)
        m_error = errno;
    if (folder >= 0)
        close(folder);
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
    if (m_error == 0)
        m_error = WriteWhole(m_fd, std::string_view(data, size));
    return m_error == 0;
}

void CPictureSpool::CopyTo(FileWriter& file, const char* path)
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
