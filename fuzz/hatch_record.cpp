// Fuzz target: the hatch's archive record (CHatch::Serialize) at the versions whose entity header
// differs. A record that reads must store, read back whole and store the same bytes; a hatch read must
// hold a polyline outline and new entities only, and a built-in pattern generated again over a small
// outline must end within the bounds of one generation.
//
// Input: the first byte picks the version (byte % 4: 100, 150, 400, 500); the rest is the record, as
// Serialize reads it (no class tag).
#include "core/entities/Line.h"
#include "core/entities/ListOwnership.h"
#include "core/entities/MyObList.h"
#include "core/operations/Hatch.h"
#include "fuzz/FuzzSupport.h"
#include "platform/base/Exception.h"
#include "tests/support/StaticGuard.h"

#include <iterator>
#include <memory>
#include <unordered_set>

namespace {

constexpr int kVersions[] = {100, 150, 400, 500};
// Outlines up to this many points are generated again: the work of a generation grows with the points
// of the outline times the lines of a family, and the bound of the lines is what is checked here.
constexpr int kRegeneratedOutlinePoints = 64;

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
    if (pattern.GetLength() > 0 && pattern[0] == '_' && read->GetSize() <= kRegeneratedOutlinePoints) {
        const int result = read->ReCreate();
        fuzz::Check(result == 0 || result == 1, "Create answers 0 or 1");
        fuzz::Check(read->m_pHatchList->GetCount() <= 2 * kMaxHatchEntities,
                    "a built-in pattern holds at most two families of bounded pieces");
        if (result == 0)
            fuzz::Check(read->m_pHatchList->GetCount() == 0, "a refused generation leaves nothing");
    }
    return 0;
}
