// The fixed allocators. Under AddressSanitizer every slot is an allocation of its own, so that a slot
// used after it was freed is reported.
#include "platform/base/FixedAlloc.h"

#include <mutex>
#include <new>
#include <sys/single_threaded.h>
#include <thread>

namespace {

constexpr std::size_t kStep = 8;

std::size_t SlotBytes(std::size_t size)
{
    const std::size_t atLeast = size < sizeof(void*) ? sizeof(void*) : size;
    return (atLeast + kStep - 1) / kStep * kStep;
}

}  // namespace

CFixedAlloc::CFixedAlloc(std::size_t size, std::size_t perBlock)
    : m_size(SlotBytes(size)), m_perBlock(perBlock > 0 ? perBlock : 1)
{
}

void CFixedAlloc::CSpinLock::lock() noexcept
{
    if (__libc_single_threaded)
        return;
    while (m_held.test_and_set(std::memory_order_acquire)) {
        while (m_held.test(std::memory_order_relaxed))
            std::this_thread::yield();
    }
    m_taken = true;
}

void CFixedAlloc::CSpinLock::unlock() noexcept
{
    if (!m_taken)
        return;
    m_taken = false;
    m_held.clear(std::memory_order_release);
}

#if defined(__SANITIZE_ADDRESS__)

void* CFixedAlloc::Alloc() { return ::operator new(m_size); }

void CFixedAlloc::Free(void* slot) noexcept { ::operator delete(slot); }

#else

void* CFixedAlloc::Alloc()
{
    std::lock_guard<CSpinLock> guard(m_lock);
    if (FreeSlot* slot = m_free) {
        m_free = slot->next;
        return slot;
    }
    if (m_unused == m_blockEnd) {
        // Blocks are never given back: their slots serve the next objects of the size.
        m_unused = static_cast<unsigned char*>(::operator new(m_size * m_perBlock));
        m_blockEnd = m_unused + m_size * m_perBlock;
    }
    void* slot = m_unused;
    m_unused += m_size;
    return slot;
}

void CFixedAlloc::Free(void* slot) noexcept
{
    if (slot == nullptr)
        return;
    std::lock_guard<CSpinLock> guard(m_lock);
    m_free = ::new (slot) FreeSlot{m_free};
}

#endif

CSizedAlloc::CSizedAlloc(std::size_t largest, std::size_t blockBytes)
    : m_largest(SlotBytes(largest)), m_pools(new std::unique_ptr<CFixedAlloc>[m_largest / kStep + 1])
{
    for (std::size_t bytes = kStep; bytes <= m_largest; bytes += kStep)
        m_pools[bytes / kStep] = std::make_unique<CFixedAlloc>(bytes, blockBytes / bytes > 0 ? blockBytes / bytes : 1);
}

CFixedAlloc* CSizedAlloc::PoolOf(std::size_t size) const
{
    return size > 0 && size <= m_largest ? m_pools[(size + kStep - 1) / kStep].get() : nullptr;
}

void* CSizedAlloc::Alloc(std::size_t size)
{
    CFixedAlloc* pool = PoolOf(size);
    return pool ? pool->Alloc() : ::operator new(size);
}

void CSizedAlloc::Free(void* object, std::size_t size) noexcept
{
    if (CFixedAlloc* pool = PoolOf(size))
        pool->Free(object);
    else
        ::operator delete(object);
}

namespace {

// Made on first use and kept for the process, so that arrays of static objects destroyed at exit
// still find it.
CSizedAlloc& ArrayStore()
{
    static CSizedAlloc* store = new CSizedAlloc(kArrayPooledBytes, 16384);
    return *store;
}

}  // namespace

void* AfxArrayStorageAlloc(std::size_t bytes) { return ArrayStore().Alloc(bytes); }

void AfxArrayStorageFree(void* storage, std::size_t bytes) noexcept
{
    if (storage != nullptr)
        ArrayStore().Free(storage, bytes);
}
