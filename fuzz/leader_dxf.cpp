// Fuzz target: the LEADER reader (CPulloutLine::SetFromDxf, through the reader the registry has for the
// name, as the host's ENTITIES reader and the block reader call it). A leader that reads has at least two
// vertices, all of them numbers; its text fitted and placed on its text segment stands at a point that is
// a number; it turns into plain entities, and stores its archive record, reads it back whole and stores
// the same bytes.
//
// Input: the DXF text that follows the entity's group 0 "LEADER" line, from the next group-code line on.
#include "core/dxf/DxfLTypes.h"
#include "core/dxf/DxfReaderRegistry.h"
#include "core/entities/Line.h"
#include "core/entities/ListOwnership.h"
#include "core/entities/Text.h"
#include "core/leaders/PulloutLine.h"
#include "core/linetypes/LayerActivation.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/LeaderChecks.h"
#include "host/HostDefaults.h"
#include "host/HostTables.h"
#include "platform/base/Exception.h"
#include "platform/base/File.h"

#include <cmath>
#include <memory>

using fuzz::IsFinite;
using fuzz::WithinReach;

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    if (CDxfReaderRegistry::Instance().Find("LEADER") == nullptr)
        fuzz::Fail("no DXF reader registered for LEADER");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const fuzz::MemoryFile input({reinterpret_cast<const char*>(data), size});
    CStdioFile file;
    fuzz::OpenText(file, input);
    fuzz::DxfReadingTables tables;
    const DxfEntityProperties properties = fuzz::HostEntityProperties();
    CString value = "LEADER";
    DxfEntityRead read;
    try {
        read = CDxfReaderRegistry::Instance().Find("LEADER")->Read(&file, &tables.context, value, properties);
    } catch (const CException&) {
        return 0;
    }
    auto* leader = dynamic_cast<CPulloutLine*>(read.entity.get());
    if (leader == nullptr)
        return 0;
    fuzz::Check(leader->m_pLine != nullptr && leader->m_pLine->GetSize() >= 2,
                "a leader read has a text segment");
    for (int i = 0; i < leader->m_pLine->GetSize(); ++i)
        fuzz::Check(IsFinite(*leader->m_pLine->GetPt(i)), "a leader read has vertices that are numbers");

    const std::string stored = fuzz::StoredBytes([&](CArchive& ar) { leader->Serialize(ar); });
    std::unique_ptr<CObject> again(leader->GetRuntimeClass()->CreateObject());
    fuzz::CheckStoresAgain("CPulloutLine", stored, *again);

    leader->SetPulloutStr("AB");
    leader->SetPulloutTextPosAngle(leader->m_dTextDist);
    if (WithinReach(*leader))
        fuzz::Check(IsFinite(leader->m_pText->GetOrg()) && std::isfinite(leader->m_pText->GetAngle()),
                    "a leader's text placed on its text segment stands at a point that is a number");
    OwnedList lines(leader->TransformIntoLines());
    fuzz::Check(lines != nullptr, "a leader turns into a list of plain entities");
    return 0;
}
