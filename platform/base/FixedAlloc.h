// Storage for many small objects of one size, as the class library's fixed allocator keeps it: slots
// cut from large blocks, a freed slot kept for the next object. Objects whose class takes its memory
// from here cost their own size and no heap header each; the blocks are kept for the process.
#pragma once

#include <atomic>
#include <cstddef>
#include <memory>

class CFixedAlloc {
public:
    // Slots of size bytes (at least a pointer's, rounded up to 8), perBlock of them to a block.
    CFixedAlloc(std::size_t size, std::size_t perBlock);
    CFixedAlloc(const CFixedAlloc&) = delete;
    CFixedAlloc& operator=(const CFixedAlloc&) = delete;

    // A slot of the pool's size, aligned to 8 bytes; throws std::bad_alloc when memory runs out.
    void* Alloc();
    // Takes back a slot Alloc returned; null is passed over.
    void Free(void* slot) noexcept;

    std::size_t SlotSize() const { return m_size; }

private:
    struct FreeSlot {
        FreeSlot* next;
    };

    // Objects may be made and deleted on any thread; a slot is taken or given back in a few
    // instructions, so a thread that finds the lock held spins rather than sleeps. While the process
    // has one thread the lock is not taken at all (no other thread can start meanwhile).
    class CSpinLock {
    public:
        void lock() noexcept;
        void unlock() noexcept;

    private:
        std::atomic_flag m_held = ATOMIC_FLAG_INIT;
        bool m_taken = false;
    };

    CSpinLock m_lock;
    std::size_t m_size;
    std::size_t m_perBlock;
    FreeSlot* m_free = nullptr;
    // The part of the newest block no slot was cut from yet: left untouched until it is needed.
    unsigned char* m_unused = nullptr;
    unsigned char* m_blockEnd = nullptr;
};

// Fixed allocators for every size up to a limit in steps of 8 bytes, for the objects of a family of
// classes of different sizes; a larger object is allocated as usual. The size an object was allocated
// with must come back when it is freed (a class's sized operator delete passes it).
class CSizedAlloc {
public:
    CSizedAlloc(std::size_t largest, std::size_t blockBytes);
    CSizedAlloc(const CSizedAlloc&) = delete;
    CSizedAlloc& operator=(const CSizedAlloc&) = delete;

    void* Alloc(std::size_t size);
    void Free(void* object, std::size_t size) noexcept;

private:
    CFixedAlloc* PoolOf(std::size_t size) const;

    std::size_t m_largest;
    std::unique_ptr<std::unique_ptr<CFixedAlloc>[]> m_pools;   // [(size + 7) / 8]
};

// The element storage of the class library's arrays of plain values: up to kArrayPooledBytes from
// fixed allocators shared by every array (in steps of 8 bytes, no heap header each, freed storage kept
// for the next array of the size), larger from the heap. Free must be passed the bytes Alloc was asked
// for. Under AddressSanitizer every storage is an allocation of its own, as every slot is.
constexpr std::size_t kArrayPooledBytes = 256;
void* AfxArrayStorageAlloc(std::size_t bytes);
void AfxArrayStorageFree(void* storage, std::size_t bytes) noexcept;
