// Fuzz target: each DXF entity reader of the registry alone, as the host's ENTITIES reader calls it.
// An entity that reads must store its archive record, read it back whole and store the same bytes.
//
// Input: the first byte picks the entity name (byte % 11, in the order of kEntityNames); the rest is the
// DXF text that follows the entity's group 0 "NAME" line, from the next group-code line on.
#include "core/dxf/DxfLTypes.h"
#include "core/dxf/DxfReaderRegistry.h"
#include "core/entities/Stroke.h"
#include "core/linetypes/LayerActivation.h"
#include "fuzz/FuzzSupport.h"
#include "host/HostDefaults.h"
#include "host/HostTables.h"
#include "platform/base/Exception.h"
#include "platform/base/File.h"

#include <iterator>

namespace {

// The names core/entities/DxfEntityReaders.cpp registers (the registry cannot list them);
// LLVMFuzzerInitialize checks that each has a reader.
const char* const kEntityNames[] = {"LINE",    "POLYLINE", "SOLID",  "TRACE", "MLINE", "CIRCLE",
                                    "ARC",     "ELLIPSE",  "SPLINE", "TEXT",  "MTEXT"};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    for (const char* name : kEntityNames) {
        if (CDxfReaderRegistry::Instance().Find(name) == nullptr)
            fuzz::Fail(std::string("no DXF reader registered for ") + name);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const char* name = kEntityNames[data[0] % std::size(kEntityNames)];
    const fuzz::MemoryFile input({reinterpret_cast<const char*>(data) + 1, size - 1});
    CStdioFile file;
    fuzz::OpenText(file, input);
    fuzz::DxfReadingTables tables;
    const DxfEntityProperties properties = fuzz::HostEntityProperties();
    CString value = name;
    DxfEntityRead read;
    try {
        read = CDxfReaderRegistry::Instance().Find(name)->Read(&file, &tables.context, value, properties);
    } catch (const CException&) {
        return 0;   // the host's reader reports the file as one that cannot be read
    }
    auto* entity = dynamic_cast<CStroke*>(read.entity.get());
    if (entity == nullptr)
        return 0;
    const std::string stored = fuzz::StoredBytes([&](CArchive& ar) { entity->Serialize(ar); });
    std::unique_ptr<CObject> again(entity->GetRuntimeClass()->CreateObject());
    fuzz::CheckStoresAgain(name, stored, *again);
    return 0;
}
