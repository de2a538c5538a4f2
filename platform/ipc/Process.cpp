// CreateProcessA: the program is started with posix_spawn and reaped by a thread of its own when it ends;
// those threads are stopped and joined when the program ends.
#include "platform/ipc/Process.h"

#include "platform/ipc/KernelHandles.h"

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <mutex>
#include <poll.h>
#include <spawn.h>
#include <sys/syscall.h>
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

// Milliseconds between two looks at a child where the kernel gives no descriptor to wait on.
constexpr int kReapLookMs = 100;

// The threads that reap the children. Each waits on its child's process descriptor and on the stop pipe
// that all share; the registry lives in a function's static, so its destructor runs when the program
// ends, before the exit handlers registered ahead of it (a leak checker's among them): it stops and
// joins every thread, so none of them is running, nor ending, while those handlers look at the process.
// A child still running then is left to run on, unreaped.
class ChildReapers {
public:
    static ChildReapers& Get()
    {
        static ChildReapers reapers;
        return reapers;
    }
    ChildReapers(const ChildReapers&) = delete;
    ChildReapers& operator=(const ChildReapers&) = delete;

    void Reap(pid_t child)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        JoinEnded();
        auto ended = std::make_shared<std::atomic<bool>>(false);
        m_watches.push_back({std::thread(Watch, child, m_stop[0], ended), ended});
    }

    ~ChildReapers()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const char byte = 1;
        const bool told = m_stop[1] >= 0 && write(m_stop[1], &byte, 1) == 1;
        for (Watched& watched : m_watches) {
            if (told || watched.ended->load())
                watched.thread.join();
            else
                watched.thread.detach();   // no pipe to stop it through: as good as it gets
        }
        if (m_stop[0] >= 0) {
            close(m_stop[0]);
            close(m_stop[1]);
        }
    }

private:
    struct Watched {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> ended;
    };

    ChildReapers()
    {
        if (pipe2(m_stop, O_CLOEXEC) != 0)
            m_stop[0] = m_stop[1] = -1;
    }

    // Until the child is reaped (or is no longer ours to reap) or the stop pipe is written to.
    static void Watch(pid_t child, int stop, std::shared_ptr<std::atomic<bool>> ended)
    {
        const int process = (int)syscall(SYS_pidfd_open, child, 0);
        for (;;) {
            pollfd watch[2] = {{stop, POLLIN, 0}, {process, POLLIN, 0}};
            if (poll(watch, process >= 0 ? 2 : 1, process >= 0 ? -1 : kReapLookMs) < 0 && errno != EINTR)
                break;
            if (watch[0].revents != 0)
                break;
            int status = 0;
            if (waitpid(child, &status, WNOHANG) != 0)
                break;
        }
        if (process >= 0)
            close(process);
        ended->store(true);
    }

    // The threads whose child was reaped, joined and forgotten; under the lock.
    void JoinEnded()
    {
        for (auto it = m_watches.begin(); it != m_watches.end();) {
            if (it->ended->load()) {
                it->thread.join();
                it = m_watches.erase(it);
            } else {
                ++it;
            }
        }
    }

    std::mutex m_mutex;
    std::vector<Watched> m_watches;
    int m_stop[2] = {-1, -1};
};

} // namespace

void ReapChild(pid_t child)
{
    ChildReapers::Get().Reap(child);
}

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

    ReapChild(child);
    if (lpProcessInformation) {
        lpProcessInformation->hProcess = AddKernelObject(std::make_unique<CProcessObject>(child));
        lpProcessInformation->hThread = AddKernelObject(std::make_unique<CThreadObject>());
        lpProcessInformation->dwProcessId = (DWORD)child;
        lpProcessInformation->dwThreadId = (DWORD)child;
    }
    return TRUE;
}
