// The records the dimension_record target reads, and the first input byte that picks one:
// (byte % (versions * classes)) = versions * class + version, with the versions of entity_record
// (kRecordVersions) and the classes in the order below. Each dimension class adds its line at the end of
// the table, so the bytes of the classes before it keep their meaning.
#pragma once

#include "core/dimensions/SizeAngle.h"
#include "core/dimensions/SizeArc.h"
#include "core/dimensions/SizeJntLine.h"
#include "core/dimensions/SizeLine.h"
#include "core/dimensions/SizeObj.h"
#include "core/dimensions/SizeRadius.h"
#include "fuzz/RecordKinds.h"

#include <cstdint>
#include <iterator>

namespace fuzz {

inline const CRuntimeClass* const kDimensionClasses[] = {
    RUNTIME_CLASS(CSizeObj),
    RUNTIME_CLASS(CSizeRadius),
    RUNTIME_CLASS(CSizeLine),
    RUNTIME_CLASS(CSizeJntLine),
    RUNTIME_CLASS(CSizeArc),
    RUNTIME_CLASS(CSizeAngle),
};
inline constexpr std::size_t kDimensionClassCount = std::size(kDimensionClasses);
inline constexpr std::size_t kDimensionKindCount = kDimensionClassCount * kRecordVersionCount;

inline std::uint8_t DimensionSelector(std::size_t classIndex, std::size_t versionIndex)
{
    return (std::uint8_t)(classIndex * kRecordVersionCount + versionIndex);
}

}  // namespace fuzz
