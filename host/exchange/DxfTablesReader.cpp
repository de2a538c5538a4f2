// The TABLES section of the host's DXF input: layers and line types.
#include "host/exchange/DxfTablesReader.h"

#include "core/dxf/DxfGroup.h"
#include "core/geometry/Constants.h"
#include "core/linetypes/LTypeArray.h"
#include "core/linetypes/LTypeSearchIndex.h"
#include "core/linetypes/LayerActivation.h"
#include "core/linetypes/LineType.h"
#include "host/exchange/DxfFileStream.h"
#include "host/exchange/DxfLayerNames.h"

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
            m_report.layers = m_layers.GetCount();
            FillUpLayers();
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

// A drawing read from a DXF file has at least the layers of a new drawing: commands place entities on a
// layer by its number (the slope frames' centre lines on the 16th by default), and an entity on a layer
// the table lacks could be neither picked nor written under its layer's name. The layers added are named
// "LAYER<n>" on from the count, passing over names the file's layers already have; the names the file's
// entities use that the table lacks take them in turn (CDxfLayerNames).
void CDxfTablesReader::FillUpLayers()
{
    for (int number = m_layers.GetCount() + 1; m_layers.GetCount() < kLayerCount; ++number) {
        CString name;
        name.Format("LAYER%d", number);
        if (m_layers.IsSameName(name) || m_layers.GetLayerIndex(name) >= 0)
            continue;
        m_layers.AddNewLayer(name, name);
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
