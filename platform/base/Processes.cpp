// The process snapshot: /proc read once per snapshot, or the list a test installed.
#include "platform/base/Processes.h"

#include "platform/base/InstalledFunction.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace {

InstalledFunction<ProcessListSource>& InstalledSource()
{
    static InstalledFunction<ProcessListSource>& source = InstalledFunction<ProcessListSource>::Make();
    return source;
}

// The process ids of /proc in ascending order.
std::vector<DWORD> ProcessIds()
{
    std::vector<DWORD> ids;
    DIR* folder = opendir("/proc");
    if (!folder)
        return ids;
    while (dirent* entry = readdir(folder)) {
        const char* name = entry->d_name;
        if (*name < '1' || *name > '9' || std::string(name).find_first_not_of("0123456789") != std::string::npos)
            continue;
        unsigned long id = std::strtoul(name, nullptr, 10);
        if (id <= 0xFFFFFFFFul)
            ids.push_back((DWORD)id);
    }
    closedir(folder);
    std::sort(ids.begin(), ids.end());
    return ids;
}

// The executable's file name from the /proc/<id>/exe link; empty when the link cannot be read.
std::string ExecutableName(const std::string& folder)
{
    char target[4096];
    ssize_t length = readlink((folder + "/exe").c_str(), target, sizeof(target) - 1);
    if (length <= 0)
        return std::string();
    std::string path(target, (size_t)length);
    const std::string deleted = " (deleted)";
    if (path.size() > deleted.size() && path.compare(path.size() - deleted.size(), deleted.size(), deleted) == 0)
        path.erase(path.size() - deleted.size());
    return path.substr(path.rfind('/') + 1);
}

// The kernel's name of the process: the text in parentheses of /proc/<id>/stat (it may hold any byte,
// parentheses included, so the last ")" ends it).
std::string KernelName(const std::string& folder)
{
    // Read with the system's calls: a process that ends while its file is read makes the read fail
    // (ESRCH), which a stream would throw out of the snapshot; it is then one more process gone.
    const int descriptor = open((folder + "/stat").c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return std::string();
    std::string line;
    char buffer[1024];
    for (;;) {
        const ssize_t got = read(descriptor, buffer, sizeof(buffer));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        line.append(buffer, (size_t)got);
    }
    close(descriptor);
    const size_t nameStart = line.find('(');
    const size_t nameEnd = line.rfind(')');
    if (nameStart == std::string::npos || nameEnd == std::string::npos || nameEnd < nameStart)
        return std::string();
    return line.substr(nameStart + 1, nameEnd - nameStart - 1);
}

std::vector<ProcessEntry> ProcessesFromProc()
{
    std::vector<ProcessEntry> processes;
    for (DWORD id : ProcessIds()) {
        const std::string folder = "/proc/" + std::to_string(id);
        std::string name = ExecutableName(folder);
        if (name.empty())
            name = KernelName(folder);
        if (name.empty())
            continue;   // the process ended while the snapshot was taken
        processes.push_back({id, CString(name)});
    }
    return processes;
}

}  // namespace

std::vector<ProcessEntry> GetProcessSnapshot()
{
    const ProcessListSource source = InstalledSource().Current();
    std::vector<ProcessEntry> snapshot{{0, CString(kIdleProcessName)}};
    std::vector<ProcessEntry> processes = source ? source() : ProcessesFromProc();
    snapshot.insert(snapshot.end(), processes.begin(), processes.end());
    return snapshot;
}

void SetProcessListSource(ProcessListSource source) { InstalledSource().Install(std::move(source)); }
