// The edge counters of the fuzz build: g++'s trace-pc instrumentation calls __sanitizer_cov_trace_pc at
// every basic block; each call counts the edge from the previous block in a table libFuzzer watches.
#include <cstddef>
#include <cstdint>

// libFuzzer's hooks. Weak, so that a program without libFuzzer (zelva-host of the fuzz build) still runs.
extern "C" __attribute__((weak)) void __sanitizer_cov_8bit_counters_init(std::uint8_t* begin, std::uint8_t* end);
extern "C" __attribute__((weak)) void __sanitizer_cov_pcs_init(const std::uintptr_t* begin, const std::uintptr_t* end);

// Nothing here may be instrumented: the counting function would call itself.
#define ZELVA_NOT_INSTRUMENTED __attribute__((no_sanitize("address", "undefined"), no_sanitize_coverage))

namespace {

// 64 Ki counters, AFL's size: few enough for libFuzzer to scan after every input, many enough that the
// hashed edges of the readers seldom share one.
constexpr std::size_t kCounterCount = std::size_t(1) << 16;

alignas(64) std::uint8_t g_counters[kCounterCount];
// One entry (a made-up PC and flags) per counter, so that libFuzzer's "cov:" counts the edges seen.
std::uintptr_t g_pcTable[2 * kCounterCount];
// The block executed last, shifted so that the edges A->B and B->A count apart.
__attribute__((tls_model("initial-exec"))) thread_local std::uintptr_t t_previous;

ZELVA_NOT_INSTRUMENTED std::uintptr_t BlockHash(std::uintptr_t address)
{
    return (address ^ (address >> 16) ^ (address >> 32)) & (kCounterCount - 1);
}

ZELVA_NOT_INSTRUMENTED __attribute__((constructor)) void RegisterCounters()
{
    for (std::size_t i = 0; i < kCounterCount; ++i)
        g_pcTable[2 * i] = i + 1;
    if (__sanitizer_cov_8bit_counters_init != nullptr)
        __sanitizer_cov_8bit_counters_init(g_counters, g_counters + kCounterCount);
    if (__sanitizer_cov_pcs_init != nullptr)
        __sanitizer_cov_pcs_init(g_pcTable, g_pcTable + 2 * kCounterCount);
}

}  // namespace

extern "C" ZELVA_NOT_INSTRUMENTED void __sanitizer_cov_trace_pc()
{
    const std::uintptr_t current = BlockHash(reinterpret_cast<std::uintptr_t>(__builtin_return_address(0)));
    ++g_counters[current ^ t_previous];
    t_previous = current >> 1;
}

// g++'s trace-cmp also reports float and double comparisons, which libFuzzer has no use for.
extern "C" ZELVA_NOT_INSTRUMENTED void __sanitizer_cov_trace_cmpf(float, float) {}
extern "C" ZELVA_NOT_INSTRUMENTED void __sanitizer_cov_trace_cmpd(double, double) {}
