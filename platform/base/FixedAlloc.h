// Storage for many small objects of one size, as the class library's fixed allocator keeps it: slots
// cut from large blocks, a freed slot kept for the next object. Objects whose class takes its memory
// from here cost their own size and no heap header each; the blocks are kept for the process.
#pragma once

#include <cstddef>
#include <mutex>

class CFixedAlloc {
public:
    // Slots of size bytes (at least a pointer's), perBlock of them to a block.
    CFixedAlloc(std::size_t size, std::size_t perBlock);
    CFixedAlloc(const CFixedAlloc&) = delete;
    CFixedAlloc& operator=(const CFixedAlloc&) = delete;

    // A slot of the pool's size, aligned as new aligns it; throws std::bad_alloc when memory runs out.
    void* Alloc();
    // Takes back a slot Alloc returned; null is passed over.
    void Free(void* slot) noexcept;

    std::size_t SlotSize() const { return m_size; }

private:
    struct FreeSlot {
        FreeSlot* next;
    };

    std::mutex m_lock;      // objects may be made and deleted on any thread
    std::size_t m_size;
    std::size_t m_perBlock;
    FreeSlot* m_free = nullptr;
};
