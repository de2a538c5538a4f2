// The record of objects held by open archives, and the deferred freeing of those deleted meanwhile.
#include "platform/base/ObjectPins.h"

#include <atomic>
#include <mutex>
#include <new>
#include <unordered_map>

namespace {

struct PinState {
    int count = 0;
    bool deleted = false;
};

struct PinTable {
    std::mutex lock;
    std::unordered_map<const void*, PinState> pins;
    std::atomic<size_t> size{0};    // read without the lock by the delete fast path
};

// Never destroyed: objects may be deleted during static destruction, after a local static would be gone.
PinTable& Table()
{
    static PinTable* table = new PinTable;
    return *table;
}

} // namespace

void ObjectPins::Pin(const void* object)
{
    PinTable& table = Table();
    std::lock_guard<std::mutex> guard(table.lock);
    table.pins[object].count++;
    table.size.store(table.pins.size(), std::memory_order_relaxed);
}

void ObjectPins::Unpin(const std::vector<const void*>& objects)
{
    if (objects.empty())
        return;
    std::vector<void*> toFree;
    {
        PinTable& table = Table();
        std::lock_guard<std::mutex> guard(table.lock);
        for (const void* object : objects) {
            auto it = table.pins.find(object);
            if (it == table.pins.end() || --it->second.count > 0)
                continue;
            if (it->second.deleted)
                toFree.push_back(const_cast<void*>(object));
            table.pins.erase(it);
        }
        table.size.store(table.pins.size(), std::memory_order_relaxed);
    }
    for (void* memory : toFree)
        ::operator delete(memory);
}

bool ObjectPins::IsDeleted(const void* object)
{
    PinTable& table = Table();
    std::lock_guard<std::mutex> guard(table.lock);
    auto it = table.pins.find(object);
    return it != table.pins.end() && it->second.deleted;
}

bool ObjectPins::KeepDeleted(void* object)
{
    PinTable& table = Table();
    if (table.size.load(std::memory_order_relaxed) == 0)
        return false;
    std::lock_guard<std::mutex> guard(table.lock);
    auto it = table.pins.find(object);
    if (it == table.pins.end())
        return false;
    it->second.deleted = true;
    return true;
}
