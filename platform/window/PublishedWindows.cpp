// The titled top-level windows of this process published in the runtime folder, and those of the other
// live processes read back from it.
#include "platform/window/TopLevelWindows.h"

#include "platform/ipc/RuntimeFolder.h"
#include "platform/window/WindowFunctions.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <mutex>
#include <sstream>
#include <unistd.h>

namespace {

constexpr const char* kListPrefix = "windows.";

struct Publisher {
    std::mutex mutex;
    std::string path;       // the list written last; empty when none stands
    std::string content;
    bool ended = false;     // the process is ending: nothing is published any more
};

Publisher& ThePublisher()
{
    static Publisher* publisher = new Publisher;   // outlives every window, as the registry does
    return *publisher;
}

void RemovePublished()
{
    Publisher& publisher = ThePublisher();
    std::lock_guard<std::mutex> lock(publisher.mutex);
    publisher.ended = true;
    if (!publisher.path.empty())
        unlink(publisher.path.c_str());
    publisher.path.clear();
    publisher.content.clear();
}

// A title kept on its line.
std::string OneLine(const CString& title)
{
    std::string text = title.GetString();
    for (char& c : text) {
        if (c == '\n' || c == '\r')
            c = ' ';
    }
    return text;
}

// True while the process exists and has not ended (a process that ended but was not yet reaped counts
// as gone).
bool ProcessLives(long pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line))
        return false;
    const size_t close = line.rfind(')');
    if (close == std::string::npos || close + 2 >= line.size())
        return false;
    const char state = line[close + 2];
    return state != 'Z' && state != 'X' && state != 'x';
}

// The process id of a list's file name; 0 for another file.
long ListOwner(const char* name)
{
    const size_t prefix = std::char_traits<char>::length(kListPrefix);
    if (std::strncmp(name, kListPrefix, prefix) != 0 || name[prefix] == '\0')
        return 0;
    char* end = nullptr;
    const long pid = std::strtol(name + prefix, &end, 10);
    return *end == '\0' && pid > 0 ? pid : 0;
}

void ReadList(const std::string& path, long pid, std::vector<ForeignWindow>& windows)
{
    std::ifstream in(path, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        const size_t tab = line.find('\t');
        if (tab == std::string::npos)
            continue;
        char* end = nullptr;
        const unsigned long long local = std::strtoull(line.c_str(), &end, 16);
        if (end != line.c_str() + tab || local == 0 || local > 0xFFFFFFFFull)
            continue;
        ForeignWindow window;
        window.hwnd = (HWND)(uintptr_t)(((unsigned long long)pid << 32) | local);
        window.title = CString(line.c_str() + tab + 1);
        windows.push_back(window);
    }
}

}  // namespace

void PublishTopLevelWindows()
{
    std::ostringstream lines;
    for (HWND top = GetWindow(GetDesktopWindow(), GW_CHILD); top; top = GetWindow(top, GW_HWNDNEXT)) {
        CString title;
        const int length = GetWindowTextLength(top);
        if (length <= 0)
            continue;
        GetWindowText(top, title.GetBuffer(length + 1), length + 1);
        title.ReleaseBuffer();
        lines << std::hex << (uintptr_t)top << std::dec << '\t' << OneLine(title) << '\n';
    }
    const std::string content = lines.str();
    const std::string folder = content.empty() ? IpcRuntimeFolder(false) : IpcRuntimeFolder(true);
    const std::string path = folder.empty() ? std::string() : folder + "/" + kListPrefix + std::to_string(getpid());

    Publisher& publisher = ThePublisher();
    std::lock_guard<std::mutex> lock(publisher.mutex);
    if (publisher.ended || (path == publisher.path && content == publisher.content))
        return;
    static const bool registered = std::atexit(RemovePublished) == 0;
    (void)registered;
    if (!publisher.path.empty() && (path != publisher.path || content.empty()))
        unlink(publisher.path.c_str());
    publisher.path.clear();
    publisher.content.clear();
    if (content.empty() || path.empty())
        return;
    // Written beside the list and renamed over it, so a reader never sees half a list.
    const std::string temporary = path + ".new";
    FILE* file = std::fopen(temporary.c_str(), "wb");
    if (!file)
        return;
    const bool written = std::fwrite(content.data(), 1, content.size(), file) == content.size();
    if (std::fclose(file) != 0 || !written || std::rename(temporary.c_str(), path.c_str()) != 0) {
        unlink(temporary.c_str());
        return;
    }
    publisher.path = path;
    publisher.content = content;
}

std::vector<ForeignWindow> PublishedForeignWindows()
{
    std::vector<ForeignWindow> windows;
    const std::string folder = IpcRuntimeFolder(false);
    if (folder.empty())
        return windows;
    DIR* dir = opendir(folder.c_str());
    if (!dir)
        return windows;
    std::vector<long> owners;
    while (dirent* entry = readdir(dir)) {
        const long pid = ListOwner(entry->d_name);
        if (pid != 0 && pid != (long)getpid())
            owners.push_back(pid);
    }
    closedir(dir);
    std::sort(owners.begin(), owners.end());
    for (long pid : owners) {
        const std::string path = folder + "/" + kListPrefix + std::to_string(pid);
        if (!ProcessLives(pid)) {
            unlink(path.c_str());
            continue;
        }
        ReadList(path, pid, windows);
    }
    return windows;
}
