// The heap settings of the host program, made once at its start before any drawing is read; the
// reading benchmark makes the same ones, so that it measures the reader as the program runs it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

// A drawing is a great many small objects (entities, their points, the list's nodes): some 30 MB for a
// hundred thousand entities. Taken from the system one 4 KiB page at a time, the first touches of those
// pages cost about as much as reading the file. So the heap grows in large steps, and the first step
// asks for huge pages (2 MiB), which the system grants to memory that asks for them: one page fault then
// brings 512 pages' worth. A step is address space only; memory is taken as it is touched, so the peak
// stays what the drawing needs. Where the step cannot be had (a data-segment limit, a small machine), the
// heap grows as it did before.
inline void PrepareHeapForDrawings()
{
#ifdef __GLIBC__
    constexpr int kHeapStep = 1 << 30;            // room for the entities of some three million
    constexpr int kUsualTopPad = 128 * 1024;      // the C library's own step
    constexpr std::size_t kProbeBytes = 64 * 1024; // below the size the C library maps apart

    // The top of the heap handed back first, so that the probe has to make the heap grow by a step.
    malloc_trim(0);
    const auto heapEnd = [] { return reinterpret_cast<std::uintptr_t>(sbrk(0)); };
    const std::uintptr_t before = heapEnd();
    mallopt(M_TOP_PAD, kHeapStep);
    void* probe = std::malloc(kProbeBytes);
    const std::uintptr_t after = heapEnd();
    if (probe == nullptr || after < before || after - before < (std::uintptr_t)kHeapStep) {
        // The step went elsewhere or nowhere: no large steps from now on.
        mallopt(M_TOP_PAD, kUsualTopPad);
    } else {
        const std::uintptr_t page = (std::uintptr_t)sysconf(_SC_PAGESIZE);
        const std::uintptr_t start = (before + page - 1) / page * page;
        madvise(reinterpret_cast<void*>(start), after - start, MADV_HUGEPAGE);
    }
    std::free(probe);
#endif
}
