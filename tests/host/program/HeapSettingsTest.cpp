// The heap settings of the program's start: where the large step cannot be had, memory is still given.
#include "host/program/HeapSettings.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The data segment of this process, in bytes (VmData); 0 when it cannot be read.
long long DataSegmentBytes()
{
    std::FILE* status = std::fopen("/proc/self/status", "r");
    if (status == nullptr)
        return 0;
    char line[256];
    long long kilobytes = 0;
    while (std::fgets(line, sizeof(line), status)) {
        if (std::strncmp(line, "VmData:", 7) == 0)
            kilobytes = std::atoll(line + 7);
    }
    std::fclose(status);
    return kilobytes * 1024;
}

// The sanitizer's allocator keeps a heap of its own, and a data-segment limit would refuse its shadow.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

// Exit statuses of the child.
constexpr int kAllGiven = 0;
constexpr int kRefused = 1;
constexpr int kNoLimit = 2;

}  // namespace

// Under a data-segment limit far below the step, the step fails; the heap must then grow in its usual
// steps, or every later allocation would ask for the whole step again and be refused.
TEST(HeapSettingsTest, AStepThatCannotBeHadLeavesTheHeapGrowingAsUsual)
{
    if (kSanitized)
        GTEST_SKIP() << "the sanitizer's allocator keeps a heap of its own";
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const long long data = DataSegmentBytes();
        const rlimit limit{(rlim_t)(data + (256LL << 20)), (rlim_t)(data + (256LL << 20))};
        if (data == 0 || setrlimit(RLIMIT_DATA, &limit) != 0)
            _exit(kNoLimit);
        PrepareHeapForDrawings();
        // A drawing's worth of small objects: 64 MB in pieces of an entity's point.
        constexpr int kPieces = 2 * 1024 * 1024;
        std::vector<void*> pieces;
        pieces.reserve(kPieces);
        for (int i = 0; i < kPieces; ++i) {
            void* piece = std::malloc(24);
            if (piece == nullptr)
                _exit(kRefused);
            pieces.push_back(piece);
        }
        for (void* piece : pieces)
            std::free(piece);
        _exit(kAllGiven);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == kNoLimit)
        GTEST_SKIP() << "no data-segment limit could be set";
    EXPECT_EQ(WEXITSTATUS(status), kAllGiven);
}
