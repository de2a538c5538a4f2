// exit_probe: starts "/bin/sleep 30" through CreateProcessA, leaves it running and ends. An exit handler
// registered before anything of the layer ran (as a leak checker's is) prints the child's id and the
// threads the process still has when that handler runs: "child <id> threads <n>".
#include "platform/ipc/KernelHandles.h"
#include "platform/ipc/Process.h"

#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <string>

namespace {

DWORD g_child = 0;

void PrintThreads()
{
    int threads = 0;
    if (DIR* tasks = opendir("/proc/self/task")) {
        while (const dirent* entry = readdir(tasks))
            threads += entry->d_name[0] != '.';
        closedir(tasks);
    }
    std::printf("child %lu threads %d\n", (unsigned long)g_child, threads);
    std::fflush(stdout);
}

} // namespace

int main()
{
    std::atexit(PrintThreads);
    std::string line = " 30";
    PROCESS_INFORMATION process;
    STARTUPINFOA startup;
    if (!CreateProcessA("/bin/sleep", line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        return 1;
    g_child = process.dwProcessId;
    CloseHandle(process.hProcess);
    CloseHandle(process.hThread);
    return 0;
}
