// The records the leader_record target reads, and the first input byte that picks one:
// (byte % (versions * classes)) = versions * class + version, with the versions of entity_record
// (kRecordVersions) and the classes in the order below. Each leader class adds its line at the end of the
// table, so the bytes of the classes before it keep their meaning.
#pragma once

#include "core/leaders/PulloutBalloon.h"
#include "core/leaders/PulloutIron.h"
#include "core/leaders/PulloutLine.h"
#include "fuzz/RecordKinds.h"

#include <cstdint>
#include <iterator>

namespace fuzz {

inline const CRuntimeClass* const kLeaderClasses[] = {
    RUNTIME_CLASS(CPulloutLine),
    RUNTIME_CLASS(CPulloutIron),
    RUNTIME_CLASS(CPulloutBalloon),
};
inline constexpr std::size_t kLeaderClassCount = std::size(kLeaderClasses);
inline constexpr std::size_t kLeaderKindCount = kLeaderClassCount * kRecordVersionCount;

inline std::uint8_t LeaderSelector(std::size_t classIndex, std::size_t versionIndex)
{
    return (std::uint8_t)(classIndex * kRecordVersionCount + versionIndex);
}

}  // namespace fuzz
