// Output files: a temporary ".NAME.XXXXXX" in the target's folder, renamed over the target when done.
#include "host/program/OutputFile.h"

#include "host/HostFileErrors.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Permissions of a new file before the umask, as creat() gives them.
constexpr mode_t kNewFileMode = 0666;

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
    const std::string folder = slash == std::string::npos ? std::string() : m_target.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? m_target : m_target.substr(slash + 1);
    if (name.empty()) {
        error = DescribeSystemError(EISDIR);
        return false;
    }
    std::string pattern = folder + "." + name + ".XXXXXX";
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    const int descriptor = mkstemp(buffer.data());
    if (descriptor < 0) {
        error = DescribeSystemError(errno);
        return false;
    }
    // mkstemp makes the file private; the finished file gets what any new file would.
    const mode_t mask = umask(0);
    umask(mask);
    fchmod(descriptor, kNewFileMode & ~mask);
    close(descriptor);
    m_temporary = buffer.data();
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

bool COutputFile::Commit(std::string& error)
{
    if (m_temporary.empty()) {
        error = "nothing was written";
        return false;
    }
    if (std::rename(m_temporary.c_str(), m_target.c_str()) != 0) {
        error = DescribeSystemError(errno);
        unlink(m_temporary.c_str());
        m_temporary.clear();
        return false;
    }
    m_committed = true;
    return true;
}
