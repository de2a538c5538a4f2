// CreateProcessA: the program is started with posix_spawn and reaped by a thread of its own when it ends.
#include "platform/ipc/Process.h"

#include "platform/ipc/KernelHandles.h"

#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace {

class CProcessObject : public CKernelObject {
public:
    explicit CProcessObject(pid_t pid) : m_pid(pid) {}
    pid_t m_pid;
};

class CThreadObject : public CKernelObject {};

} // namespace

std::vector<std::string> SplitCommandLine(const char* commandLine)
{
    std::vector<std::string> words;
    if (!commandLine)
        return words;
    std::string word;
    bool inWord = false;
    bool quoted = false;
    for (const char* p = commandLine; *p; ++p) {
        const char c = *p;
        if (c == '"') {
            quoted = !quoted;
            inWord = true;
        } else if ((c == ' ' || c == '\t') && !quoted) {
            if (inWord)
                words.push_back(word);
            word.clear();
            inWord = false;
        } else {
            word.push_back(c);
            inWord = true;
        }
    }
    if (inWord)
        words.push_back(word);
    return words;
}

BOOL CreateProcessA(LPCSTR lpApplicationName, LPSTR lpCommandLine, SECURITY_ATTRIBUTES*, SECURITY_ATTRIBUTES*,
                    BOOL, DWORD dwCreationFlags, LPVOID lpEnvironment, LPCSTR lpCurrentDirectory,
                    STARTUPINFOA*, PROCESS_INFORMATION* lpProcessInformation)
{
    if (dwCreationFlags != 0 || lpEnvironment != nullptr)
        return FALSE;
    std::vector<std::string> words = SplitCommandLine(lpCommandLine);
    std::string program;
    if (lpApplicationName && *lpApplicationName) {
        program = lpApplicationName;
        words.insert(words.begin(), program);
    } else if (!words.empty()) {
        program = words.front();
    } else {
        return FALSE;
    }
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (lpCurrentDirectory && *lpCurrentDirectory)
        posix_spawn_file_actions_addchdir_np(&actions, lpCurrentDirectory);
    pid_t child = 0;
    const int started = program.find('/') == std::string::npos
                            ? posix_spawnp(&child, program.c_str(), &actions, nullptr, argv.data(), environ)
                            : posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (started != 0)
        return FALSE;

    std::thread([child] {
        int status = 0;
        waitpid(child, &status, 0);
    }).detach();
    if (lpProcessInformation) {
        lpProcessInformation->hProcess = AddKernelObject(std::make_unique<CProcessObject>(child));
        lpProcessInformation->hThread = AddKernelObject(std::make_unique<CThreadObject>());
        lpProcessInformation->dwProcessId = (DWORD)child;
        lpProcessInformation->dwThreadId = (DWORD)child;
    }
    return TRUE;
}
