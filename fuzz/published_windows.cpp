// Fuzz target: the list of top-level windows another process of the layer publishes in the runtime folder
// (PublishedForeignWindows), on any bytes. The input is written as the list of the parent process, which
// lives for the whole run, and read back as the window walk reads it.
#include "fuzz/FuzzSupport.h"
#include "platform/window/TopLevelWindows.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct Folder {
    std::string list;

    Folder()
    {
        // The runtime folder lives in the run's scratch folder, removed at exit.
        const std::string folder = fuzz::ScratchPath("runtime");
        if (mkdir(folder.c_str(), 0700) != 0)
            fuzz::Fail("no runtime folder");
        setenv("ZELVA_RUNTIME_DIR", folder.c_str(), 1);
        list = folder + "/windows." + std::to_string(getppid());
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Folder folder;
    const std::string bytes((const char*)data, size);
    fuzz::WriteFileBytes(folder.list, bytes);
    const std::vector<ForeignWindow> windows = PublishedForeignWindows();

    // One window at most per line holding a tab, each of the list's owner, with a handle of its own.
    const size_t lines = std::count(bytes.begin(), bytes.end(), '\n') + 1;
    fuzz::Check(windows.size() <= lines, "no more windows than lines");
    const unsigned long long owner = (unsigned long long)getppid();
    for (const ForeignWindow& window : windows) {
        const unsigned long long handle = (unsigned long long)(uintptr_t)window.hwnd;
        fuzz::Check(handle >> 32 == owner, "a window belongs to the process whose list names it");
        fuzz::Check((handle & 0xFFFFFFFFull) != 0, "a window's own handle is not zero");
        const std::string title = window.title.GetString();
        fuzz::Check(title.find('\n') == std::string::npos, "a title stays on its line");
        fuzz::Check(bytes.find(title) != std::string::npos, "a title is a piece of the list");
    }
    return 0;
}
