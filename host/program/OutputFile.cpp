// Output files: a temporary file beside the file the target names, renamed over it when done.
#include "host/program/OutputFile.h"

#include "host/HostFileErrors.h"

#include <cerrno>
#include <cstdio>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Why the target takes no written file (ReplacementTarget.h), in the wording of the program's lines;
// "" when it does.
std::string RefusalText(const ReplacementTarget& target, int refusal)
{
    if (refusal == 0)
        return "";
    if (refusal == EPERM)
        return std::string(kNoFileButDevice) + ", which is not replaced";
    if (refusal == ENOENT && target.ThroughLink())
        return "is a symbolic link that leads to no file, which is not replaced";
    return DescribeSystemError(refusal);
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
    const std::string& name = m_target.Name();
    if (name.empty() || name.back() == '/') {
        error = DescribeSystemError(EISDIR);
        return false;
    }
    error = RefusalText(m_target, m_target.Refusal());
    if (!error.empty())
        return false;
    const int descriptor = CreateTemporaryFile(m_target.Path(), m_temporary, m_mark, m_target.TemporaryMode());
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
         at = message.find(m_temporary, at + Target().size()))
        message.replace(at, m_temporary.size(), Target());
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
    if (descriptor >= 0)
        m_target.KeepAttributes(descriptor);
    if (descriptor < 0 || (fsync(descriptor) != 0 && errno != EINVAL)) {
        error = DescribeSystemError(errno);
        if (descriptor >= 0)
            close(descriptor);
        return false;
    }
    close(descriptor);
    // Again: the destination may have changed while the outputs were written.
    error = RefusalText(m_target, m_target.CheckAgain());
    return error.empty();
}

bool COutputFile::Commit(std::string& error)
{
    if (m_temporary.empty()) {
        error = "nothing was written";
        return false;
    }
    if (std::rename(m_temporary.c_str(), m_target.Path().c_str()) != 0) {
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

bool IsSameFile(const std::string& name, const std::string& other)
{
    struct stat first {}, second {};
    return stat(name.c_str(), &first) == 0 && stat(other.c_str(), &second) == 0 && first.st_dev == second.st_dev &&
           first.st_ino == second.st_ino;
}
