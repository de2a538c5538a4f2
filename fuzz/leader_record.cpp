// Fuzz target: the archive records of the leader classes (Serialize of CPulloutLine and the classes that
// derive from it) at the archive versions of entity_record. A record that reads must store, read back
// whole and store the same bytes; a balloon leader stored below version 400 is its plain entities, a list
// record that reads back whole. What it read must place and convert sanely: its text placed on its text
// segment has an origin and an angle that are numbers, it turns into plain entities, and a balloon gives
// its outline, its blanked line and its leader without the balloon.
//
// Input: the first byte picks class and version (fuzz/LeaderRecordKinds.h: CPulloutLine at version 500 is
// byte 5); the rest is the record, as Serialize reads it (no class tag).
#include "core/entities/Line.h"
#include "core/entities/ListOwnership.h"
#include "core/entities/MyObList.h"
#include "core/entities/Text.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/LeaderChecks.h"
#include "fuzz/LeaderRecordKinds.h"
#include "platform/base/Exception.h"
#include "tests/support/StaticGuard.h"

#include <cmath>
#include <memory>

using fuzz::IsFinite;
using fuzz::WithinReach;

namespace {

void CheckPlacesSanely(CPulloutLine& read)
{
    if (read.m_pLine != nullptr) {
        for (int i = 0; i < read.m_pLine->GetSize(); ++i)
            fuzz::Check(IsFinite(*read.m_pLine->GetPt(i)), "a leader read has vertices that are numbers");
    }
    if (read.m_pText != nullptr && !read.m_pText->GetString().IsEmpty() && read.m_pLine != nullptr &&
        read.m_pLine->GetSize() >= 2 && WithinReach(read) && std::isfinite(read.m_pText->GetCharWidth()) &&
        std::fabs(read.m_pText->GetCharWidth()) < 1e6 && std::fabs(read.m_pText->GetSpace()) < 1e6) {
        read.SetPulloutTextPosAngle(read.m_dTextDist);
        fuzz::Check(IsFinite(read.m_pText->GetOrg()) && std::isfinite(read.m_pText->GetAngle()),
                    "a leader's text placed on its text segment stands at a point that is a number");
    }
    OwnedList lines(read.TransformIntoLines());
    fuzz::Check(lines != nullptr, "a leader turns into a list of plain entities");
    if (auto* balloon = dynamic_cast<CPulloutBalloon*>(&read)) {
        std::unique_ptr<CStroke> outline(balloon->MakeBalloonStroke(nullptr));
        std::unique_ptr<CLine> blanked(balloon->CreateBalloonBlankedLine(balloon->m_pLine));
        std::unique_ptr<CPulloutLine> plain(balloon->GetPulloutLine_NoBattingCircle());
        fuzz::Check(plain != nullptr, "a balloon gives its leader without the balloon");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::size_t pick = data[0] % fuzz::kLeaderKindCount;
    const CRuntimeClass* cls = fuzz::kLeaderClasses[pick / fuzz::kRecordVersionCount];
    // No view: the record takes the process-wide version, put back afterwards.
    const StaticGuard<int> version(CStroke::current_version_use_for_ocx,
                                   fuzz::kRecordVersions[pick % fuzz::kRecordVersionCount]);

    auto make = [&]() { return std::unique_ptr<CPulloutLine>(static_cast<CPulloutLine*>(cls->CreateObject())); };
    std::unique_ptr<CPulloutLine> read = make();
    try {
        fuzz::LoadsWhole({reinterpret_cast<const char*>(data) + 1, size - 1},
                         [&](CArchive& ar) { read->Serialize(ar); });
    } catch (const CException&) {
        return 0;   // a damaged record: refused, and the leader frees what it read
    }
    const std::string stored = fuzz::StoredBytes([&](CArchive& ar) { read->Serialize(ar); });
    if (read->GetPulloutType() == kPulloutBalloon &&
        CStroke::current_version_use_for_ocx < kBalloonRecordVersion) {
        CMyObList lines;
        fuzz::Check(fuzz::LoadsWhole(stored, [&](CArchive& ar) { lines.Serialize(ar); }),
                    "a balloon stored below 400 reads back whole as its plain entities");
        lines.DeleteAll();
    } else {
        std::unique_ptr<CPulloutLine> again = make();
        fuzz::CheckStoresAgain(cls->m_lpszClassName, stored, *again);
    }
    CheckPlacesSanely(*read);
    return 0;
}
