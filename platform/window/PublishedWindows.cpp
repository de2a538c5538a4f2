// The titled top-level windows of this process published in the runtime folder, and those of the other
// live processes read back from it.
#include "platform/window/TopLevelWindows.h"

#include "platform/base/FileWriter.h"
#include "platform/base/TemporaryFiles.h"
#include "platform/ipc/RuntimeFolder.h"
#include "platform/window/WindowFunctions.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <mutex>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr const char* kListPrefix = "windows.";

struct Publisher {
    std::mutex mutex;
    std::string path;       // the list written last; empty when none stands
    int folder = -1;        // the folder it stands in, held open (-1 when none stands)
    std::string name;       // its name in that folder
    std::string content;
    bool ended = false;     // the process is ending: nothing is published any more
};

Publisher& ThePublisher()
{
    static Publisher* publisher = new Publisher;   // outlives every window, as the registry does
    return *publisher;
}

// Removes the list written last, if any, and forgets it.
void Unpublish(Publisher& publisher)
{
    if (publisher.folder >= 0) {
        unlinkat(publisher.folder, publisher.name.c_str(), 0);
        close(publisher.folder);
    }
    publisher.folder = -1;
    publisher.path.clear();
    publisher.name.clear();
    publisher.content.clear();
}

void RemovePublished()
{
    Publisher& publisher = ThePublisher();
    std::lock_guard<std::mutex> lock(publisher.mutex);
    publisher.ended = true;
    Unpublish(publisher);
}

// Writes the list under name in folder (a descriptor): into a new file of the folder, renamed over the
// list, so that a reader never sees half a list and a link standing at any name there is replaced, never
// followed. False when it could not be written.
bool WriteList(int folder, const std::string& name, const std::string& content)
{
    TemporaryFileMark mark;
    std::string temporary;
    const int file = CreateTemporaryFile(folder, temporary, mark, 0600);
    if (file < 0)
        return false;
    const bool written = WriteWhole(file, content) == 0;
    if (close(file) != 0 || !written || renameat(folder, temporary.c_str(), folder, name.c_str()) != 0) {
        unlinkat(folder, temporary.c_str(), 0);
        return false;
    }
    return true;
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

// The bytes of a list in folder (a descriptor); empty when it is no regular file (a link is not followed,
// a pipe never waited on) or cannot be read.
std::string ListBytes(int folder, const std::string& name)
{
    std::string bytes;
    const int file = openat(folder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (file < 0)
        return bytes;
    struct stat info;
    if (fstat(file, &info) == 0 && S_ISREG(info.st_mode)) {
        char buffer[4096];
        ssize_t got;
        while ((got = read(file, buffer, sizeof buffer)) > 0 || (got < 0 && errno == EINTR)) {
            if (got > 0)
                bytes.append(buffer, (size_t)got);
        }
    }
    close(file);
    return bytes;
}

void ReadList(const std::string& bytes, long pid, std::vector<ForeignWindow>& windows)
{
    std::istringstream in(bytes);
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
    std::string folderPath;
    const int folder = OpenIpcRuntimeFolder(!content.empty(), folderPath);
    const std::string name = kListPrefix + std::to_string(getpid());
    const std::string path = folder < 0 ? std::string() : folderPath + "/" + name;

    Publisher& publisher = ThePublisher();
    std::lock_guard<std::mutex> lock(publisher.mutex);
    if (publisher.ended || (path == publisher.path && content == publisher.content)) {
        if (folder >= 0)
            close(folder);
        return;
    }
    static const bool registered = std::atexit(RemovePublished) == 0;
    (void)registered;
    if (path != publisher.path || content.empty())
        Unpublish(publisher);
    if (content.empty() || folder < 0) {
        if (folder >= 0)
            close(folder);
        return;
    }
    if (!WriteList(folder, name, content)) {
        Unpublish(publisher);   // what stands there no longer tells the windows
        close(folder);
        return;
    }
    if (publisher.folder >= 0)
        close(publisher.folder);
    publisher.folder = folder;
    publisher.name = name;
    publisher.path = path;
    publisher.content = content;
}

std::vector<ForeignWindow> PublishedForeignWindows()
{
    std::vector<ForeignWindow> windows;
    std::string folderPath;
    const int folder = OpenIpcRuntimeFolder(false, folderPath);
    if (folder < 0)
        return windows;
    const int listing = openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR* dir = listing < 0 ? nullptr : fdopendir(listing);
    if (!dir) {
        if (listing >= 0)
            close(listing);
        close(folder);
        return windows;
    }
    std::vector<long> owners;
    while (dirent* entry = readdir(dir)) {
        const long pid = ListOwner(entry->d_name);
        if (pid != 0 && pid != (long)getpid())
            owners.push_back(pid);
    }
    closedir(dir);
    std::sort(owners.begin(), owners.end());
    for (long pid : owners) {
        const std::string name = kListPrefix + std::to_string(pid);
        if (!ProcessLives(pid)) {
            unlinkat(folder, name.c_str(), 0);
            continue;
        }
        ReadList(ListBytes(folder, name), pid, windows);
    }
    close(folder);
    return windows;
}
