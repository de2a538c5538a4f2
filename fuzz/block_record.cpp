// Fuzz target: the block's archive record (CBlock::Serialize) at the archive versions where it changes,
// and the block's own line-type table record (CBlock::SerializeLType) at the block versions where its
// layout changes. A record that reads must store, read back whole and store the same bytes.
//
// Input: the first byte picks record and version (fuzz/BlockRecordKinds.h: the block record at archive
// version 500 is byte 3, the line-type table of block version 150 is byte 5); the rest is the record, as
// Serialize or SerializeLType reads it (no class tag).
#include "fuzz/BlockRecordKinds.h"
#include "fuzz/FuzzSupport.h"
#include "platform/base/Exception.h"
#include "tests/support/StaticGuard.h"

#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::size_t pick = data[0] % fuzz::kBlockKindCount;
    const auto kind = (fuzz::BlockRecordKind)(pick / fuzz::kBlockVersionCount);
    const int version = fuzz::kBlockVersions[pick % fuzz::kBlockVersionCount];
    // No view: the records take the process-wide version, put back afterwards.
    const StaticGuard<int> archiveVersion(CStroke::current_version_use_for_ocx, version);

    // A block owns what its record made: deleting it frees the source entities and the tables.
    auto make = [&]() -> std::unique_ptr<CObject> {
        if (kind == fuzz::kBlockRecord)
            return std::make_unique<CBlock>();
        return std::make_unique<fuzz::BlockLineTypeRecord>(version);
    };
    const char* what = kind == fuzz::kBlockRecord ? "CBlock" : "CBlock line-type table";

    std::unique_ptr<CObject> read = make();
    try {
        fuzz::LoadsWhole({reinterpret_cast<const char*>(data) + 1, size - 1},
                         [&](CArchive& ar) { read->Serialize(ar); });
    } catch (const CException&) {
        return 0;   // a damaged record: refused, and nothing of it stays behind
    }
    const std::string stored = fuzz::StoredBytes([&](CArchive& ar) { read->Serialize(ar); });
    std::unique_ptr<CObject> again = make();
    fuzz::CheckStoresAgain(what, stored, *again);
    return 0;
}
