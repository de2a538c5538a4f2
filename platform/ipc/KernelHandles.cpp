// The table of kernel-object handles.
#include "platform/ipc/KernelHandles.h"

#include <map>
#include <mutex>

namespace {

// Maps handle numbers to the objects they own, under one mutex. AddKernelObject takes ownership,
// lookups lend a bare pointer, and CloseHandle ends the object's life.
struct HandleTable {
    std::mutex mutex;
    std::map<uintptr_t, std::unique_ptr<CKernelObject>> objects;
    uintptr_t next = 0x100;
};

HandleTable& Table()
{
    static HandleTable* table = new HandleTable;
    return *table;
}

} // namespace

HANDLE AddKernelObject(std::unique_ptr<CKernelObject> object)
{
    HandleTable& table = Table();
    std::lock_guard<std::mutex> lock(table.mutex);
    const uintptr_t handle = table.next;
    // Handles run 0x100, 0x104, 0x108 and are not reused, so a closed one stays refused.
    table.next += 4;
    table.objects[handle] = std::move(object);
    return (HANDLE)handle;
}

CKernelObject* FindKernelObjectOfAnyKind(HANDLE handle)
{
    HandleTable& table = Table();
    std::lock_guard<std::mutex> lock(table.mutex);
    auto it = table.objects.find((uintptr_t)handle);
    return it == table.objects.end() ? nullptr : it->second.get();
}

BOOL CloseHandle(HANDLE hObject)
{
    std::unique_ptr<CKernelObject> closing;
    {
        HandleTable& table = Table();
        std::lock_guard<std::mutex> lock(table.mutex);
        auto it = table.objects.find((uintptr_t)hObject);
        if (it == table.objects.end())
            return FALSE;
        // Moved out so the destructor runs after the unlock; one that called back into this table
        // would otherwise deadlock on the mutex.
        closing = std::move(it->second);
        table.objects.erase(it);
    }
    return TRUE;   // the object is released outside the lock
}
