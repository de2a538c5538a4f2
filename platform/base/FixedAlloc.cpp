// The fixed allocator. Under AddressSanitizer every slot is an allocation of its own, so that a slot
// used after it was freed is reported.
#include "platform/base/FixedAlloc.h"

#include <new>

namespace {

constexpr std::size_t kAlignment = alignof(std::max_align_t) < 8 ? alignof(std::max_align_t) : 8;

std::size_t SlotBytes(std::size_t size)
{
    const std::size_t atLeast = size < sizeof(void*) ? sizeof(void*) : size;
    return (atLeast + kAlignment - 1) / kAlignment * kAlignment;
}

}  // namespace

CFixedAlloc::CFixedAlloc(std::size_t size, std::size_t perBlock)
    : m_size(SlotBytes(size)), m_perBlock(perBlock > 0 ? perBlock : 1)
{
}

#if defined(__SANITIZE_ADDRESS__)

void* CFixedAlloc::Alloc() { return ::operator new(m_size); }

void CFixedAlloc::Free(void* slot) noexcept { ::operator delete(slot); }

#else

void* CFixedAlloc::Alloc()
{
    std::lock_guard<std::mutex> guard(m_lock);
    if (m_free == nullptr) {
        // A new block; its slots are chained in address order. Blocks are never given back: their
        // slots serve the next objects of the size.
        unsigned char* block = static_cast<unsigned char*>(::operator new(m_size * m_perBlock));
        for (std::size_t i = m_perBlock; i-- > 0;)
            m_free = ::new (block + i * m_size) FreeSlot{m_free};
    }
    FreeSlot* slot = m_free;
    m_free = slot->next;
    return slot;
}

void CFixedAlloc::Free(void* slot) noexcept
{
    if (slot == nullptr)
        return;
    std::lock_guard<std::mutex> guard(m_lock);
    m_free = ::new (slot) FreeSlot{m_free};
}

#endif
