// Fuzz target: the table readers of DXF input: the host's TABLES section reader (its LTYPE entries, and
// the LAYER table through the layer table's reader) and the layer table's LAYER reader alone.
//
// Input: the first byte picks the reader. Even: the TABLES section reader, the rest being the section
// after its "2 TABLES" group. Odd: CLayerActivation::SetFromDxf taking at most 0 (no limit), 1, 8 or
// 256 layers for bits 1-2 of the byte, the rest being the table after its "2 LAYER" group.
#include "core/geometry/Constants.h"
#include "core/linetypes/LayerActivation.h"
#include "fuzz/FuzzSupport.h"
#include "host/HostTables.h"
#include "host/exchange/DxfFileStream.h"
#include "host/exchange/DxfLayerNames.h"
#include "host/exchange/DxfTablesReader.h"
#include "platform/base/Exception.h"

#include <algorithm>
#include <string_view>

namespace {

const int kLayerLimits[] = {0, 1, 8, kLayerCount};

// Ids follow the layers' places (SetSequentialID), whichever reader filled the table.
void CheckLayerIds(CLayerActivation& layers)
{
    for (int i = 0; i < layers.GetCount(); ++i) {
        if (layers.GetLayer(i) == nullptr || layers.GetLayer(i)->m_id != i)
            fuzz::Fail("a layer read from DXF does not have its place as id");
    }
}

// The host's reader of the TABLES section, into tables that start as a new drawing's.
void ReadTablesSection(const fuzz::MemoryFile& input)
{
    const HostProgress noProgress;
    CDxfFileStream stream(input.Path(), noProgress);
    OwnedLineTypes lineTypes;
    CLayerActivation layers;
    CDxfLayerNames layerNames(layers);
    HostReadReport report;
    if (!stream.Open())
        fuzz::Fail("the input's memory file does not open");
    bool read = false;
    try {
        read = CDxfTablesReader(stream, lineTypes, layers, layerNames, report).Read();
    } catch (const CException&) {
        return;   // the host's reader reports the file as one that cannot be read
    }
    if (!read)
        return;
    CheckLayerIds(layers);
    // The file's layers are counted; the table holds them, filled up to a new drawing's layers.
    if (report.layers != 0 && std::max(report.layers, kLayerCount) != layers.GetCount())
        fuzz::Fail("the TABLES reader counts other layers than it read");
    CLayerActivation again;
    fuzz::CheckStoresAgain("layer table read from DXF",
                           fuzz::StoredBytes([&](CArchive& ar) { layers.Serialize(ar); }), again);
}

// The LAYER table reader, as the library's own callers use it with a limit.
void ReadLayerTable(const fuzz::MemoryFile& input, int maxLayers)
{
    CStdioFile file;
    if (!file.Open(input.Path(), CFile::modeRead | CFile::typeText))
        fuzz::Fail("the input's memory file does not open");
    OwnedLineTypes lineTypes;
    CLayerActivation layers;
    CString value = "LAYER";
    bool atEnd = false;
    try {
        layers.SetFromDxf(&file, &lineTypes, value, maxLayers);
        atEnd = file.GetPosition() >= file.GetLength();
    } catch (const CException&) {
        return;
    }
    CheckLayerIds(layers);
    // A limit takes at most that many layers, and fills up to it when the table ended before the file.
    if (maxLayers >= 1 && layers.GetCount() > maxLayers)
        fuzz::Fail("the LAYER reader takes more layers than it was allowed");
    if (maxLayers >= 1 && layers.GetCount() < maxLayers && !atEnd)
        fuzz::Fail("the LAYER reader does not fill up to its limit");
    if (maxLayers == 0 && layers.GetCount() == 0 && !atEnd)
        fuzz::Fail("a LAYER table that ended leaves no layer");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const fuzz::MemoryFile input({reinterpret_cast<const char*>(data) + 1, size - 1});
    if (data[0] % 2 == 0)
        ReadTablesSection(input);
    else
        ReadLayerTable(input, kLayerLimits[(data[0] >> 1) % 4]);
    return 0;
}
