// The registry of temporary files: fixed slots that the signal handler reads without taking a lock or
// allocating, and unlinks, before the signal ends the program.
#include "platform/base/TemporaryFiles.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A slot is free, being filled (the handler skips it), or holds a marked path.
enum SlotState : int { kFree, kFilling, kMarked };

struct Slot {
    std::atomic<int> state{kFree};
    char path[kMaxTemporaryPath];
};
static_assert(std::atomic<int>::is_always_lock_free, "the handler may only touch lock-free atomics");

Slot g_slots[kMaxTemporaryFiles];

const int kSignals[] = {SIGINT, SIGTERM, SIGHUP};

// Names taken before a free one is found; beyond it the folder is taken to be unusable.
constexpr unsigned kMaxNameAttempts = 100;

std::string TemporaryName(const std::string& target, unsigned attempt)
{
    static std::atomic<unsigned> counter{0};
    const size_t slash = target.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
    return folder + ".~" + std::to_string((long)getpid()) + "-" + std::to_string(counter++) + "-" +
           std::to_string(attempt) + ".tmp";
}

// Only async-signal-safe calls: unlink, sigaction, raise. The signal stays blocked while the handler
// runs, so the raise takes effect as the handler returns, now with the default action, and the program
// ends with the status that signal gives.
extern "C" void RemoveTemporaryFilesAndEnd(int signal)
{
    for (Slot& slot : g_slots) {
        if (slot.state.load(std::memory_order_acquire) == kMarked)
            unlink(slot.path);
    }
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    sigaction(signal, &fallback, nullptr);
    raise(signal);
}

}  // namespace

void TemporaryFileMark::Mark(const std::string& path)
{
    Release();
    if (path.empty() || path.size() >= (size_t)kMaxTemporaryPath)
        return;
    for (int index = 0; index < kMaxTemporaryFiles; ++index) {
        int expected = kFree;
        if (!g_slots[index].state.compare_exchange_strong(expected, kFilling, std::memory_order_acq_rel))
            continue;
        std::memcpy(g_slots[index].path, path.c_str(), path.size() + 1);
        g_slots[index].state.store(kMarked, std::memory_order_release);
        m_slot = index;
        return;
    }
}

void TemporaryFileMark::Release()
{
    if (m_slot < 0)
        return;
    g_slots[m_slot].state.store(kFree, std::memory_order_release);
    m_slot = -1;
}

int CreateTemporaryFile(const std::string& target, std::string& temporary, TemporaryFileMark& mark, unsigned mode)
{
    for (unsigned attempt = 0;; ++attempt) {
        temporary = TemporaryName(target, attempt);
        // Marked before it exists, so that no moment is left in which a signal would miss it; the name
        // holds this process's number, so no other process's file goes should a signal come first.
        mark.Mark(temporary);
        const int descriptor = open(temporary.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, (mode_t)mode);
        if (descriptor >= 0)
            return descriptor;
        const int osError = errno;
        mark.Release();
        if (osError != EEXIST || attempt + 1 >= kMaxNameAttempts) {
            temporary.clear();
            errno = osError;
            return -1;
        }
    }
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
