// Fuzz target: the hatch's archive record (CHatch::Serialize) at the versions whose entity header
// differs. A record that reads must store, read back whole and store the same bytes; a hatch read must
// hold a polyline outline and new entities only, and a built-in pattern generated again (over a small
// outline, in families of a few thousand lines) must answer 0 or 1 and leave nothing when it answers 0.
//
// Input: the first byte picks the version (byte % 4: 100, 150, 400, 500); the rest is the record, as
// Serialize reads it (no class tag).
#include "core/entities/Line.h"
#include "core/entities/ListOwnership.h"
#include "core/entities/MyObList.h"
#include "core/entities/Vect.h"
#include "core/operations/Hatch.h"
#include "fuzz/FuzzSupport.h"
#include "platform/base/Exception.h"
#include "tests/support/StaticGuard.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>
#include <unordered_set>

namespace {

constexpr int kVersions[] = {100, 150, 400, 500};
// Hatches are generated again when their outline has at most this many points and a family holds at
// most this many lines: the work of a generation grows with the points of the outline times the lines
// of a family, and the hatch's own bound (100,000 lines) takes seconds under the sanitizers and the
// coverage; the unit tests show that bound. Pitches the hatch refuses at once are always tried.
constexpr int kRegeneratedOutlinePoints = 64;
constexpr double kRegeneratedLines = 20000.0;

// About the most lines one family of the hatch's pattern holds: the outline's diagonal (enlarged as the
// scan lines' box) over the smaller spacing of its families.
double LinesOfFamily(CHatch& hatch)
{
    const CVect box = hatch.GetMinMax();
    const double diagonal = std::hypot(box.end.x - box.start.x, box.end.y - box.start.y) + 4.0;
    const double spacing = std::min(hatch.GetPitch(), hatch.GetPitch() + hatch.GetGap());
    return spacing > 0.0 ? diagonal / spacing : 0.0;   // no spacing: refused before any line
}

// Every entry of the generated list is a distinct entity, and none is the outline.
bool OwnsWhatItHolds(CHatch& hatch)
{
    std::unordered_set<const CObject*> seen{hatch.m_pOutline};
    for (CStroke* entity : ListEntities(*hatch.m_pHatchList)) {
        if (entity == nullptr || !seen.insert(entity).second)
            return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    // No view: the record takes the process-wide version, put back afterwards.
    const StaticGuard<int> version(CStroke::current_version_use_for_ocx, kVersions[data[0] % std::size(kVersions)]);

    auto read = std::make_unique<CHatch>(0, 0, 100, 0);
    try {
        fuzz::LoadsWhole({reinterpret_cast<const char*>(data) + 1, size - 1},
                         [&](CArchive& ar) { read->Serialize(ar); });
    } catch (const CException&) {
        return 0;   // a damaged record: refused, and the hatch frees what it read
    }
    fuzz::Check(read->m_pOutline != nullptr && read->m_pOutline->IsKindOf(RUNTIME_CLASS(CLine)),
                "a hatch read has a polyline outline");
    fuzz::Check(OwnsWhatItHolds(*read), "a hatch read owns each of its entities once");

    const std::string stored = fuzz::StoredBytes([&](CArchive& ar) { read->Serialize(ar); });
    CHatch again(0, 0, 100, 0);
    fuzz::CheckStoresAgain("CHatch", stored, again);

    // Generated again from what it read, when that is a built-in pattern (any other name is a file).
    const CString pattern = read->GetPatternName();
    if (pattern.GetLength() > 0 && pattern[0] == '_' && read->GetSize() <= kRegeneratedOutlinePoints &&
        !(LinesOfFamily(*read) > kRegeneratedLines)) {
        const int result = read->ReCreate();
        fuzz::Check(result == 0 || result == 1, "Create answers 0 or 1");
        fuzz::Check(read->m_pHatchList->GetCount() <= 2 * kMaxHatchEntities,
                    "a built-in pattern holds at most two families of bounded pieces");
        if (result == 0)
            fuzz::Check(read->m_pHatchList->GetCount() == 0, "a refused generation leaves nothing");
    }
    return 0;
}
