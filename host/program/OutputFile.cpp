// Output files: a temporary file in the target's folder, renamed over the target when done.
#include "host/program/OutputFile.h"

#include "host/HostFileErrors.h"

#include <cerrno>
#include <cstdio>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Why the target cannot take a written file's name: "" when it can (it does not exist, or it is a file or
// a symbolic link, which the rename replaces): a device, a pipe or a socket, or a folder.
std::string TargetRefusal(const std::string& target)
{
    if (IsDeviceOrPipe(target))
        return "is no file but a device, a pipe or a socket, which is not replaced";
    struct stat existing {};
    if (lstat(target.c_str(), &existing) == 0 && S_ISDIR(existing.st_mode))
        return DescribeSystemError(EISDIR);
    return "";
}

}  // namespace

COutputFile::COutputFile(std::string target) : m_target(std::move(target)) {}

COutputFile::~COutputFile()
{
    if (!m_committed && !m_temporary.empty())
        unlink(m_temporary.c_str());
}

bool COutputFile::Create(std::string& error)
{
    const std::size_t slash = m_target.rfind('/');
    if (m_target.empty() || slash == m_target.size() - 1) {
        error = DescribeSystemError(EISDIR);
        return false;
    }
    error = TargetRefusal(m_target);
    if (!error.empty())
        return false;
    const int descriptor = CreateTemporaryFile(m_target, m_temporary, m_mark);
    if (descriptor < 0) {
        error = DescribeSystemError(errno);
        return false;
    }
    close(descriptor);
    return true;
}

std::string COutputFile::NameTarget(std::string message) const
{
    if (m_temporary.empty())
        return message;
    for (std::size_t at = message.find(m_temporary); at != std::string::npos;
         at = message.find(m_temporary, at + m_target.size()))
        message.replace(at, m_temporary.size(), m_target);
    return message;
}

bool COutputFile::Prepare(std::string& error) const
{
    if (m_temporary.empty()) {
        error = "nothing was written";
        return false;
    }
    // The writers flush what they write; this costs nothing then, and holds for any writer.
    // (EINVAL: a file system that cannot flush.)
    const int descriptor = open(m_temporary.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0 || (fsync(descriptor) != 0 && errno != EINVAL)) {
        error = DescribeSystemError(errno);
        if (descriptor >= 0)
            close(descriptor);
        return false;
    }
    close(descriptor);
    // Again: the target may have changed while the outputs were written.
    error = TargetRefusal(m_target);
    return error.empty();
}

bool COutputFile::Commit(std::string& error)
{
    if (m_temporary.empty()) {
        error = "nothing was written";
        return false;
    }
    if (std::rename(m_temporary.c_str(), m_target.c_str()) != 0) {
        error = DescribeSystemError(errno);
        unlink(m_temporary.c_str());
        m_mark.Release();
        m_temporary.clear();
        return false;
    }
    // Released only after the rename: a signal in between finds the name gone, never a file left.
    m_mark.Release();
    m_committed = true;
    return true;
}
