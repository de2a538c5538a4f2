// FileWriter: whole writes into a descriptor, the first failure kept.
#include "platform/base/FileWriter.h"

#include "platform/base/Exception.h"

#include <cerrno>
#include <utility>

#include <unistd.h>

FileWriter::FileWriter(int descriptor, std::string name) : m_fd(descriptor), m_name(std::move(name)) {}

namespace {

// The loop of WriteWhole and WriteWholeAt: at the descriptor's position where at is negative.
int WriteAll(int descriptor, std::string_view bytes, long long at)
{
    while (!bytes.empty()) {
        const ssize_t written = at < 0 ? write(descriptor, bytes.data(), bytes.size())
                                       : pwrite(descriptor, bytes.data(), bytes.size(), (off_t)at);
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            return errno;
        if (written == 0)      // a regular file never takes nothing; do not wait for it forever
            return EIO;
        bytes.remove_prefix((size_t)written);
        if (at >= 0)
            at += written;
    }
    return 0;
}

}  // namespace

int WriteWhole(int descriptor, std::string_view bytes)
{
    return WriteAll(descriptor, bytes, -1);
}

int WriteWholeAt(int descriptor, std::string_view bytes, long long at)
{
    return WriteAll(descriptor, bytes, at < 0 ? 0 : at);
}

void FileWriter::Write(std::string_view bytes)
{
    if (m_failure == 0)
        m_failure = m_fd < 0 ? EBADF : WriteWhole(m_fd, bytes);
    if (m_failure != 0)
        throw CFileException(CFileException::OsErrorToException(m_failure), m_failure, m_name.c_str());
}
