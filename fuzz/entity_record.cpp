// Fuzz target: the archive record readers (Serialize) of the entities, the entity list and the layers,
// at every archive version. A record that reads must store, read back whole and store the same bytes.
//
// Input: the first byte picks class and version (fuzz/RecordKinds.h: a CLine record of version 150 is
// byte 7); the rest is the record, as Serialize reads it (no class tag).
#include "fuzz/FuzzSupport.h"
#include "fuzz/RecordKinds.h"
#include "platform/base/Exception.h"
#include "tests/support/StaticGuard.h"

#include <memory>
#include <unordered_set>

namespace {

// A loaded object and whatever its record made besides: an entity list refers to the objects it read
// without owning them (and may hold one twice, or a list that holds more), so they are freed here.
void Free(CObject* object, std::unordered_set<CObject*>& freed)
{
    if (object == nullptr || !freed.insert(object).second)
        return;
    if (auto* list = dynamic_cast<CMyObList*>(object)) {
        for (POSITION position = list->GetHeadPosition(); position != nullptr;)
            Free(list->GetNext(position), freed);
        list->RemoveAll();
    }
    delete object;
}

void Free(std::unique_ptr<CObject> object)
{
    std::unordered_set<CObject*> freed;
    Free(object.release(), freed);
}

// The documents take entity lists only of distinct entities; other lists are the loader's to refuse
// (CObjManage does), not records to store.
bool IsListOfEntities(CMyObList& list)
{
    std::unordered_set<CObject*> seen;
    for (POSITION position = list.GetHeadPosition(); position != nullptr;) {
        CObject* object = list.GetNext(position);
        if (object == nullptr || !object->IsKindOf(RUNTIME_CLASS(CStroke)) || !seen.insert(object).second)
            return false;
    }
    return true;
}

std::unique_ptr<CObject> Create(const CRuntimeClass* cls)
{
    std::unique_ptr<CObject> object(cls->CreateObject());
    if (!object)
        fuzz::Fail(std::string(cls->m_lpszClassName) + " cannot be created by name");
    return object;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::size_t pick = data[0] % fuzz::kRecordKindCount;
    const CRuntimeClass* cls = fuzz::RecordClasses()[pick / fuzz::kRecordVersionCount];
    // No view: the records take the process-wide version, put back afterwards.
    const StaticGuard<int> version(CStroke::current_version_use_for_ocx,
                                   fuzz::kRecordVersions[pick % fuzz::kRecordVersionCount]);

    std::unique_ptr<CObject> read = Create(cls);
    try {
        fuzz::LoadsWhole({reinterpret_cast<const char*>(data) + 1, size - 1},
                         [&](CArchive& ar) { read->Serialize(ar); });
    } catch (const CException&) {
        Free(std::move(read));   // a damaged record: refused, and nothing of it stays behind
        return 0;
    }
    auto* list = dynamic_cast<CMyObList*>(read.get());
    if (list == nullptr || IsListOfEntities(*list)) {
        const std::string stored = fuzz::StoredBytes([&](CArchive& ar) { read->Serialize(ar); });
        std::unique_ptr<CObject> again = Create(cls);
        fuzz::CheckStoresAgain(cls->m_lpszClassName, stored, *again);
        Free(std::move(again));
    }
    Free(std::move(read));
    return 0;
}
