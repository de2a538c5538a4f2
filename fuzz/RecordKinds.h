// The archive records the entity_record target reads, and the first input byte that picks one:
// (byte % (6 * classes)) = 6 * class + version, classes and versions in the order below. New classes go
// at the end, so the bytes of the classes before them keep their meaning.
#pragma once

#include "core/entities/Arc.h"
#include "core/entities/ClosedSpline.h"
#include "core/entities/Ellipse.h"
#include "core/entities/Line.h"
#include "core/entities/MarkPoint.h"
#include "core/entities/MyObList.h"
#include "core/entities/PointMark.h"
#include "core/entities/Spline.h"
#include "core/entities/Stroke.h"
#include "core/entities/Text.h"
#include "core/linetypes/Layer.h"
#include "core/linetypes/LayerActivation.h"

#include <array>
#include <cstdint>
#include <iterator>

namespace fuzz {

inline constexpr std::size_t kRecordClassCount = 12;

inline const std::array<const CRuntimeClass*, kRecordClassCount>& RecordClasses()
{
    static const std::array<const CRuntimeClass*, kRecordClassCount> classes = {
        RUNTIME_CLASS(CStroke),   RUNTIME_CLASS(CLine),  RUNTIME_CLASS(CArc),
        RUNTIME_CLASS(CEllipse),  RUNTIME_CLASS(CSpline), RUNTIME_CLASS(CClosedSpline),
        RUNTIME_CLASS(CMyObList), RUNTIME_CLASS(CLayer), RUNTIME_CLASS(CLayerActivation),
        RUNTIME_CLASS(CText),
        RUNTIME_CLASS(CMarkPoint),
        RUNTIME_CLASS(CPointMark),
    };
    return classes;
}

// Every version whose records differ somewhere: the entity header at 150 and 500, the layer record at
// 300, the layer table's record at 300 and 304, the list record at 150 and 400.
inline constexpr int kRecordVersions[] = {100, 150, 300, 304, 400, 500};
inline constexpr std::size_t kRecordVersionCount = std::size(kRecordVersions);
inline constexpr std::size_t kRecordKindCount = kRecordClassCount * kRecordVersionCount;

// The first byte of an input that holds a record of class index classIndex at version index versionIndex.
inline std::uint8_t RecordSelector(std::size_t classIndex, std::size_t versionIndex)
{
    return (std::uint8_t)(classIndex * kRecordVersionCount + versionIndex);
}

}  // namespace fuzz
