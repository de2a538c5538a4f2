// The open pins of archives, and the memory of objects deleted while they are open, freed when the last
// pin that was open at the deletion closes.
#include "platform/base/ObjectPins.h"

#include <algorithm>
#include <atomic>
#include <deque>
#include <limits>
#include <mutex>
#include <new>
#include <unordered_set>
#include <vector>

namespace {

// Memory no class storage keeps goes back with the plain operator delete.
void PlainRelease(void* memory, std::size_t) noexcept
{
    ::operator delete(memory);
}

struct KeptMemory {
    void* memory;
    ObjectPins::Release release;
    std::size_t size;
    std::uint64_t newestPin;   // the newest pin open when the object was deleted
};

struct PinTable {
    std::mutex lock;
    std::uint64_t nextPin = 1;
    std::vector<std::uint64_t> open;       // ascending: pins are numbered in the order they open
    std::deque<KeptMemory> kept;           // in the order of deletion, so newestPin never decreases
    std::unordered_set<const void*> keptAddresses;
    std::atomic<size_t> openCount{0};      // read without the lock by the delete fast path
    std::atomic<size_t> keptCount{0};      // read without the lock by IsDeleted
};

// Never destroyed: objects may be deleted during static destruction, after a local static would be gone.
PinTable& Table()
{
    static PinTable* table = new PinTable;
    return *table;
}

} // namespace

std::uint64_t ObjectPins::Open()
{
    PinTable& table = Table();
    std::lock_guard<std::mutex> guard(table.lock);
    const std::uint64_t pin = table.nextPin++;
    table.open.push_back(pin);
    table.openCount.store(table.open.size(), std::memory_order_release);
    return pin;
}

void ObjectPins::Close(std::uint64_t pin) noexcept
{
    PinTable& table = Table();
    std::lock_guard<std::mutex> guard(table.lock);
    auto it = std::lower_bound(table.open.begin(), table.open.end(), pin);
    if (it == table.open.end() || *it != pin)
        return;
    table.open.erase(it);
    table.openCount.store(table.open.size(), std::memory_order_release);
    // Memory kept for pins that have all closed now goes; the rest waits for the oldest open pin. It is
    // freed here, under the lock, so that closing needs no memory of its own (archives close in their
    // destructors).
    const std::uint64_t oldestOpen =
        table.open.empty() ? std::numeric_limits<std::uint64_t>::max() : table.open.front();
    while (!table.kept.empty() && table.kept.front().newestPin < oldestOpen) {
        const KeptMemory kept = table.kept.front();
        table.kept.pop_front();
        table.keptAddresses.erase(kept.memory);
        kept.release(kept.memory, kept.size);
    }
    table.keptCount.store(table.kept.size(), std::memory_order_release);
}

bool ObjectPins::IsDeleted(const void* object)
{
    PinTable& table = Table();
    if (table.keptCount.load(std::memory_order_acquire) == 0)
        return false;
    std::lock_guard<std::mutex> guard(table.lock);
    return table.keptAddresses.count(object) != 0;
}

bool ObjectPins::KeepDeleted(void* object)
{
    return KeepDeleted(object, PlainRelease, 0);
}

bool ObjectPins::KeepDeleted(void* object, Release release, std::size_t size)
{
    PinTable& table = Table();
    // Without open pins no archive can have mapped the object; that is the common case and takes no lock.
    if (table.openCount.load(std::memory_order_acquire) == 0)
        return false;
    std::lock_guard<std::mutex> guard(table.lock);
    if (table.open.empty())
        return false;
    try {
        table.keptAddresses.insert(object);
        try {
            table.kept.push_back({object, release, size, table.nextPin - 1});
        } catch (...) {
            table.keptAddresses.erase(object);
            throw;
        }
    } catch (...) {
        // No memory left to record it: the object's memory is never freed, so its address still cannot
        // come back; only IsDeleted cannot tell.
        return true;
    }
    table.keptCount.store(table.kept.size(), std::memory_order_release);
    return true;
}
