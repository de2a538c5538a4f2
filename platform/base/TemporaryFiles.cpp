// The registry of temporary files: fixed slots that the signal handler reads without taking a lock or
// allocating, and removes, before the signal ends the program.
#include "platform/base/TemporaryFiles.h"

#include "platform/base/ReplacementTarget.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A slot is free, being filled (the handler skips it), or holds a marked file.
enum SlotState : int { kFree, kFilling, kMarked };

struct Slot {
    std::atomic<int> state{kFree};
    int folder = -1;                 // the mark's own descriptor of the file's folder
    char name[kMaxTemporaryPath];    // the file's name in it
};
static_assert(std::atomic<int>::is_always_lock_free, "the handler may only touch lock-free atomics");

Slot g_slots[kMaxTemporaryFiles];

const int kSignals[] = {SIGINT, SIGTERM, SIGHUP};

// Names taken before a free one is found; beyond it the folder is taken to be unusable.
constexpr unsigned kMaxNameAttempts = 100;

std::string TemporaryName(unsigned attempt)
{
    static std::atomic<unsigned> counter{0};
    return ".~" + std::to_string((long)getpid()) + "-" + std::to_string(counter++) + "-" + std::to_string(attempt) +
           ".tmp";
}

// The process number in a name TemporaryName gives; 0 for any other name.
pid_t ProcessOfTemporaryName(const char* name)
{
    if (std::strncmp(name, ".~", 2) != 0)
        return 0;
    const char* at = name + 2;
    long process = 0;
    // The process number, the counter and the attempt: three runs of digits, the first two followed by "-".
    for (int part = 0; part < 3; ++part) {
        const char* const start = at;
        long value = 0;
        while (*at >= '0' && *at <= '9' && at - start < 10)
            value = value * 10 + (*at++ - '0');
        if (at == start || (*at >= '0' && *at <= '9'))
            return 0;
        if (part == 0)
            process = value;
        if (part < 2 && *at++ != '-')
            return 0;
    }
    return std::strcmp(at, ".tmp") == 0 && process > 0 && process == (pid_t)process ? (pid_t)process : 0;
}

// Takes the first free temporary name in folder for make(name), which makes the file under it (a
// descriptor, or -1 with errno set: EEXIST when the name is taken). The name is marked before the file
// exists, so that no moment is left in which a signal would miss it; the name holds this process's
// number, so no other process's file goes should a signal come first.
template <class Make>
int TakeTemporaryName(int folder, std::string& name, TemporaryFileMark& mark, Make make)
{
    for (unsigned attempt = 0;; ++attempt) {
        name = TemporaryName(attempt);
        mark.Mark(folder, name);
        const int made = make(name);
        if (made >= 0)
            return made;
        const int osError = errno;
        mark.Release();
        if (osError != EEXIST || attempt + 1 >= kMaxNameAttempts) {
            name.clear();
            errno = osError;
            return -1;
        }
    }
}

// Only async-signal-safe calls: unlinkat, sigaction, raise. The signal stays blocked while the handler
// runs, so the raise takes effect as the handler returns, now with the default action, and the program
// ends with the status that signal gives.
extern "C" void RemoveTemporaryFilesAndEnd(int signal)
{
    for (Slot& slot : g_slots) {
        if (slot.state.load(std::memory_order_acquire) == kMarked)
            unlinkat(slot.folder, slot.name, 0);
    }
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    sigaction(signal, &fallback, nullptr);
    raise(signal);
}

}  // namespace

void TemporaryFileMark::Mark(int folder, const std::string& name)
{
    Release();
    if (name.empty() || name.size() >= (size_t)kMaxTemporaryPath)
        return;
    // A descriptor of the mark's own, so that the folder is there for the handler whoever closes theirs.
    const int own = fcntl(folder, F_DUPFD_CLOEXEC, 0);
    if (own < 0)
        return;
    for (int index = 0; index < kMaxTemporaryFiles; ++index) {
        int expected = kFree;
        if (!g_slots[index].state.compare_exchange_strong(expected, kFilling, std::memory_order_acq_rel))
            continue;
        g_slots[index].folder = own;
        std::memcpy(g_slots[index].name, name.c_str(), name.size() + 1);
        g_slots[index].state.store(kMarked, std::memory_order_release);
        m_slot = index;
        return;
    }
    close(own);
}

void TemporaryFileMark::Release()
{
    if (m_slot < 0)
        return;
    // Freed before its descriptor goes: a signal meanwhile passes the slot over.
    const int folder = g_slots[m_slot].folder;
    g_slots[m_slot].state.store(kFree, std::memory_order_release);
    close(folder);
    m_slot = -1;
}

int OpenFolderOf(const std::string& path, std::string& leaf)
{
    const size_t slash = path.rfind('/');
    leaf = slash == std::string::npos ? path : path.substr(slash + 1);
    const std::string folder = slash == std::string::npos ? std::string(".") : path.substr(0, slash == 0 ? 1 : slash);
    return open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
}

int CreateTemporaryFile(int folder, std::string& name, TemporaryFileMark& mark, unsigned mode)
{
    RemoveAbandonedTemporaryFiles(folder);
    return TakeTemporaryName(folder, name, mark, [folder, mode](const std::string& free) {
        return openat(folder, free.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, (mode_t)mode);
    });
}

int CreateTemporaryFile(const std::string& target, std::string& temporary, TemporaryFileMark& mark, unsigned mode)
{
    temporary.clear();
    std::string leaf, name;
    const int folder = OpenFolderOf(target, leaf);
    if (folder < 0)
        return -1;
    const int descriptor = CreateTemporaryFile(folder, name, mark, mode);
    const int osError = errno;
    close(folder);
    if (descriptor < 0) {
        errno = osError;
        return -1;
    }
    temporary = target.substr(0, target.size() - leaf.size()) + name;
    return descriptor;
}

int CreateUnnamedFile(int folder, unsigned mode)
{
    return openat(folder, ".", O_TMPFILE | O_RDWR | O_CLOEXEC, (mode_t)mode);
}

bool NoUnnamedFiles(int error)
{
    // EISDIR, EINVAL: a kernel or file system that does not know O_TMPFILE; EOPNOTSUPP: one that says so.
    return error == EOPNOTSUPP || error == EISDIR || error == EINVAL;
}

int LinkFile(int descriptor, int folder, const std::string& name)
{
    // The descriptor's entry in /proc leads to the file, whether it has a name or not; without /proc, a
    // link of the descriptor itself, which older kernels allow only to a process that may search any
    // folder.
    const std::string entry = "/proc/self/fd/" + std::to_string(descriptor);
    if (linkat(AT_FDCWD, entry.c_str(), folder, name.c_str(), AT_SYMLINK_FOLLOW) == 0)
        return 0;
    const int throughProc = errno;
    if (throughProc != ENOENT)
        return throughProc;
    return linkat(descriptor, "", folder, name.c_str(), AT_EMPTY_PATH) == 0 ? 0 : errno;
}

int LinkTemporaryFile(int descriptor, int folder, std::string& name, TemporaryFileMark& mark)
{
    const int linked = TakeTemporaryName(folder, name, mark, [descriptor, folder](const std::string& free) {
        const int error = LinkFile(descriptor, folder, free);
        errno = error;
        return error == 0 ? 0 : -1;
    });
    return linked == 0 ? 0 : errno;
}

void RemoveAbandonedTemporaryFiles(int folder)
{
    const int listed = openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listed < 0)
        return;
    DIR* const entries = fdopendir(listed);
    if (entries == nullptr) {
        close(listed);
        return;
    }
    const pid_t self = getpid();
    const time_t now = time(nullptr);
    while (const dirent* entry = readdir(entries)) {
        const pid_t process = ProcessOfTemporaryName(entry->d_name);
        if (process == 0 || process == self || kill(process, 0) == 0 || errno != ESRCH)
            continue;
        // What the name holds now, held without following a link and without opening a pipe or a device.
        const int held = openat(listed, entry->d_name, O_PATH | O_NOFOLLOW | O_CLOEXEC);
        if (held < 0)
            continue;
        struct stat info {};
        const bool abandoned = fstat(held, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == geteuid() &&
                               info.st_nlink == 1 && now - info.st_mtime >= kAbandonedAge;
        close(held);
        if (abandoned && HoldsFile(listed, entry->d_name, info.st_dev, info.st_ino))
            unlinkat(listed, entry->d_name, 0);
    }
    closedir(entries);
}

int OpenUnnamedFile(int folder)
{
    const int unnamed = CreateUnnamedFile(folder, 0600);
    if (unnamed >= 0 || !NoUnnamedFiles(errno))
        return unnamed;
    std::string name;
    TemporaryFileMark mark;
    const int named = CreateTemporaryFile(folder, name, mark, 0600);
    if (named >= 0)
        unlinkat(folder, name.c_str(), 0);
    return named;
}

void RemoveTemporaryFilesOnSignals()
{
    struct sigaction action {};
    action.sa_handler = RemoveTemporaryFilesAndEnd;
    sigemptyset(&action.sa_mask);
    // One signal's removal is not cut short by another's.
    for (int signal : kSignals)
        sigaddset(&action.sa_mask, signal);
    for (int signal : kSignals) {
        struct sigaction before {};
        if (sigaction(signal, nullptr, &before) == 0 && before.sa_handler == SIG_IGN)
            continue;
        sigaction(signal, &action, nullptr);
    }
}
