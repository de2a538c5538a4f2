// The TABLES section of the host's DXF input: layers and line types.
#include "host/exchange/DxfTablesReader.h"

#include "core/dxf/DxfEntityStyle.h"
#include "core/dxf/DxfGroup.h"
#include "core/geometry/Constants.h"
#include "core/linetypes/LTypeArray.h"
#include "core/linetypes/LTypeSearchIndex.h"
#include "core/linetypes/Layer.h"
#include "core/linetypes/LayerActivation.h"
#include "core/linetypes/LineType.h"
#include "host/exchange/DxfFileStream.h"
#include "host/exchange/DxfLayerNames.h"

#include <set>
#include <string>

namespace {

// The name of the line type of the layers that name neither colour nor linetype.
constexpr const char* kPlainLineTypeName = "CONTINUOUS";

}  // namespace

CDxfTablesReader::CDxfTablesReader(CDxfFileStream& stream, CLTypeArray& lineTypes, CLayerActivation& layers,
                                   CDxfLayerNames& layerNames, HostReadReport& report)
    : m_stream(stream), m_lineTypes(lineTypes), m_layers(layers), m_layerNames(layerNames), m_report(report)
{
}

bool CDxfTablesReader::Read()
{
    bool have = m_stream.Next();
    for (;;) {
        if (!have || m_stream.IsGroup0("EOF"))
            return m_stream.EndedInSection("TABLES");
        if (m_stream.IsGroup0("ENDSEC")) {
            AppendTableLineTypes();
            return true;
        }
        if (!m_stream.IsGroup0("TABLE")) {
            have = m_stream.Next();
            continue;
        }
        if (!m_stream.Next())
            return m_stream.EndedIn("a TABLE");
        if (m_stream.Code() == kDxfCodeName && m_stream.Value() == "LAYER") {
            m_layers.SetFromDxf(m_stream.File(), &m_lineTypes, m_stream.Value(), 0);
            if (m_stream.AtEnd())
                return m_stream.EndedIn("the LAYER table");
            DropRepeatedLayers();
            m_report.layers = m_layers.GetCount();
            FillUpLayers();
            GivePlainLineType();
            m_layerNames.SpareFrom(m_report.layers);
            m_stream.StandAtGroup0();   // the group 0 that ended the table is looked at next
        } else if (m_stream.Code() == kDxfCodeName && m_stream.Value() == "LTYPE") {
            if (!ReadLineTypeTable())
                return false;
        } else {
            have = m_stream.Next();
        }
    }
}

// The entries of the LTYPE table, up to the group 0 that ends it (left in the stream). Each named line
// type becomes a black line type of its style (white when reversed).
bool CDxfTablesReader::ReadLineTypeTable()
{
    bool have = m_stream.Next();
    for (;;) {
        if (!have)
            return m_stream.EndedIn("the LTYPE table");
        if (m_stream.Code() != kDxfCodeEntity) {
            have = m_stream.Next();
            continue;
        }
        if (m_stream.Value() != "LTYPE")
            return true;
        CString name;
        while ((have = m_stream.Next()) && m_stream.Code() != kDxfCodeEntity) {
            if (m_stream.Code() == kDxfCodeName)
                name = m_stream.Value();
        }
        if (!have)
            return m_stream.EndedIn("an LTYPE entry");
        const int style = CLineType::GetLTypeFromDxf(name);
        if (name.IsEmpty() || style < 0 || name.CompareNoCase("BYLAYER") == 0)
            continue;
        m_tableLineTypes.push_back(
            std::make_unique<CLineType2>(name, style, 1, RGB(0, 0, 0), RGB(255, 255, 255), 0));
        ++m_report.lineTypes;
    }
}

// DXF layer names are not case-sensitive: an entry whose name an entry before it has, in any case, is
// the same layer, and the first spelling and its properties stay, so that a file whose names differ only
// in case does not spend the host's layers on them.
void CDxfTablesReader::DropRepeatedLayers()
{
    std::set<std::string> names;
    std::vector<int> kept;
    for (int index = 0; index < m_layers.GetCount(); ++index) {
        if (names.insert(DxfLayerNameKey(m_layers.GetLayer(index)->GetExportName())).second)
            kept.push_back(index);
    }
    if ((int)kept.size() == m_layers.GetCount())
        return;
    std::vector<std::unique_ptr<CLayer>> layers;
    for (int index : kept) {
        const CLayer& entry = *m_layers.GetLayer(index);
        auto layer = std::make_unique<CLayer>(entry.m_name);
        layer->SetExportName(entry.GetExportName());
        layer->MakeShortName(kShortNameBytes);
        layer->m_visible = entry.m_visible;
        layer->m_enable = entry.m_enable;
        layer->m_dxfLTypeIndex = entry.m_dxfLTypeIndex;
        layer->m_dependLTypeId = entry.m_dependLTypeId;
        layers.push_back(std::move(layer));
    }
    m_layers.DeleteAll();
    for (std::unique_ptr<CLayer>& layer : layers)
        m_layers.AddNewLayer(layer.release());
    m_layers.SetSequentialID();
}

// A drawing read from a DXF file has at least the layers of a new drawing: commands place entities on a
// layer by its number (the slope frames' centre lines on the 16th by default), and an entity on a layer
// the table lacks could be neither picked nor written under its layer's name. The layers added are named
// "LAYER<n>" on from the count, passing over names the file's layers already have; the names the file's
// entities use that the table lacks take them in turn (CDxfLayerNames).
void CDxfTablesReader::FillUpLayers()
{
    std::set<std::string> names;
    for (int index = 0; index < m_layers.GetCount(); ++index) {
        const CLayer& layer = *m_layers.GetLayer(index);
        names.insert(DxfLayerNameKey(layer.m_name));
        names.insert(DxfLayerNameKey(layer.GetExportName()));
    }
    for (int number = m_layers.GetCount() + 1; m_layers.GetCount() < kLayerCount; ++number) {
        CString name;
        name.Format("LAYER%d", number);
        if (names.count(DxfLayerNameKey(name)) != 0)
            continue;
        m_layers.AddNewLayer(name, name);
    }
}

// A LAYER entry without colour and linetype groups, like a layer the table lacks, has DXF's defaults:
// colour 7 and a solid line. The layer table's reader leaves such a layer's line type at 0, which is
// whatever line type came first (the first entry's own, once an entry brought one); each such layer,
// and each the table was filled up with, takes the plain line type instead. A layer that brought a line
// type has its DXF line-type index set to the line type it depends on; a new layer's two differ.
void CDxfTablesReader::GivePlainLineType()
{
    std::unique_ptr<CLineType2> plain(DxfEntityStyle().NewLineType());
    plain->m_name = kPlainLineTypeName;
    int index = m_lineTypes.SerchIndex2(plain.get());
    for (int layerIndex = 0; layerIndex < m_layers.GetCount(); ++layerIndex) {
        CLayer& layer = *m_layers.GetLayer(layerIndex);
        if (layer.m_dxfLTypeIndex == layer.GetDependLinetypeId())
            continue;
        if (index < 0) {
            index = m_lineTypes.GetSize();
            plain->m_id = index;
            m_lineTypes.Add(plain.release());
        }
        layer.SetDependLinetypeId(index);
    }
}

void CDxfTablesReader::AppendTableLineTypes()
{
    CLTypeSearchIndex byName(&m_lineTypes, CLTypeSearchIndex::kByName);
    for (std::unique_ptr<CLineType2>& lineType : m_tableLineTypes) {
        if (byName.Find(*lineType) >= 0)
            continue;
        lineType->m_id = m_lineTypes.GetSize();
        m_lineTypes.Add(lineType.release());
    }
    m_tableLineTypes.clear();
}
