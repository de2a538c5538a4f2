// The fixed allocators: slots of the asked size that do not overlap, across many blocks, and a freed
// slot taken again, so that memory freed by many objects serves the next ones.
#include "platform/base/FixedAlloc.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

// Fills every slot with its own byte, then checks that no slot wrote over another.
void ExpectApart(const std::vector<void*>& slots, std::size_t size)
{
    for (std::size_t i = 0; i < slots.size(); ++i) {
        EXPECT_EQ((std::uintptr_t)slots[i] % 8, 0u);
        std::memset(slots[i], (int)(i % 251), size);
    }
    for (std::size_t i = 0; i < slots.size(); ++i) {
        const unsigned char* bytes = static_cast<const unsigned char*>(slots[i]);
        ASSERT_TRUE(std::all_of(bytes, bytes + size, [&](unsigned char b) { return b == i % 251; })) << i;
    }
}

TEST(FixedAllocTest, SlotsAcrossBlocksStayApartAndFreedOnesComeBack)
{
    CFixedAlloc pool(20, 7);
    EXPECT_EQ(pool.SlotSize(), 24u);
    std::vector<void*> slots;
    for (int i = 0; i < 100; ++i)
        slots.push_back(pool.Alloc());
    ExpectApart(slots, 24);
    pool.Free(nullptr);
    pool.Free(slots[40]);
    void* again = pool.Alloc();
#if !defined(__SANITIZE_ADDRESS__)
    EXPECT_EQ(again, slots[40]);
#endif
    slots[40] = again;
    ExpectApart(slots, 24);
    for (void* slot : slots)
        pool.Free(slot);
}

TEST(FixedAllocTest, SizedAllocatorServesEverySizeAndLargerOnesAsUsual)
{
    CSizedAlloc store(512, 4096);
    for (std::size_t size : {1u, 8u, 9u, 96u, 100u, 304u, 511u, 512u, 513u, 4000u}) {
        SCOPED_TRACE(size);
        std::vector<void*> objects;
        for (int i = 0; i < 50; ++i)
            objects.push_back(store.Alloc(size));
        ExpectApart(objects, size);
        for (void* object : objects)
            store.Free(object, size);
    }
}

}  // namespace
