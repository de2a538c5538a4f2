// Global memory blocks: each block is one heap allocation, registered by its handle so that only
// blocks made here are locked, sized and freed.
#include "platform/base/GlobalMemory.h"

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <unordered_map>

namespace {

struct GlobalBlock {
    void* bytes = nullptr;
    size_t size = 0;
    unsigned locks = 0;
};

struct BlockTable {
    std::mutex lock;
    std::unordered_map<HGLOBAL, GlobalBlock> blocks;
};

BlockTable& Table()
{
    static BlockTable* table = new BlockTable;   // outlives every static that frees a block at exit
    return *table;
}

}  // namespace

HGLOBAL GlobalAlloc(UINT flags, size_t bytes)
{
    // One byte at least, so that every block has an address of its own.
    void* memory = (flags & GMEM_ZEROINIT) ? std::calloc(bytes ? bytes : 1, 1) : std::malloc(bytes ? bytes : 1);
    if (!memory)
        return nullptr;
    // The handle is the block's address: a fixed block's handle and pointer are the same.
    HGLOBAL handle = memory;
    BlockTable& table = Table();
    std::lock_guard<std::mutex> guard(table.lock);
    table.blocks[handle] = GlobalBlock{memory, bytes, 0};
    return handle;
}

LPVOID GlobalLock(HGLOBAL block)
{
    BlockTable& table = Table();
    std::lock_guard<std::mutex> guard(table.lock);
    auto found = table.blocks.find(block);
    if (found == table.blocks.end())
        return nullptr;
    ++found->second.locks;
    return found->second.bytes;
}

BOOL GlobalUnlock(HGLOBAL block)
{
    BlockTable& table = Table();
    std::lock_guard<std::mutex> guard(table.lock);
    auto found = table.blocks.find(block);
    if (found == table.blocks.end() || found->second.locks == 0)
        return FALSE;
    return --found->second.locks > 0 ? TRUE : FALSE;
}

HGLOBAL GlobalFree(HGLOBAL block)
{
    void* bytes = nullptr;
    {
        BlockTable& table = Table();
        std::lock_guard<std::mutex> guard(table.lock);
        auto found = table.blocks.find(block);
        if (found == table.blocks.end())
            return block;
        bytes = found->second.bytes;
        table.blocks.erase(found);
    }
    std::free(bytes);
    return nullptr;
}

size_t GlobalSize(HGLOBAL block)
{
    BlockTable& table = Table();
    std::lock_guard<std::mutex> guard(table.lock);
    auto found = table.blocks.find(block);
    return found == table.blocks.end() ? 0 : found->second.size;
}
