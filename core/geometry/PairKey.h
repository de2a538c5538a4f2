// A key for an unordered pair of numbers, for filing things between two numbered points whichever
// end they are met from.
#pragma once

#include <algorithm>
#include <cstdint>

inline std::uint64_t PairKey(int a, int b)
{
    return (std::uint64_t)(std::uint32_t)std::min(a, b) << 32 | (std::uint32_t)std::max(a, b);
}
