// CLayerActivation's DXF side: the reader of the LAYER table of the TABLES section.
#include "core/linetypes/LayerActivation.h"

#include "core/dxf/DxfGroup.h"
#include "core/dxf/DxfLTypes.h"
#include "core/linetypes/LTypeArray.h"
#include "core/linetypes/LTypeSearchIndex.h"
#include "core/linetypes/LineType2.h"

#include <memory>

void CLayerActivation::SetFromDxf(CStdioFile* file, CLTypeArray* lineTypes, CString& value, int maxLayers)
{
    DeleteAll();
    int taken = 0;
    bool lineTypesReplaced = false;
    // Each layer's line type is looked for among those read before it: hashed, so that a table of many
    // layers reads in time linear in its size.
    CLTypeSearchIndex byName(lineTypes, CLTypeSearchIndex::kByName);
    int code = 0;
    bool haveGroup = ReadDxfGroup(file, code, value) != FALSE;
    while (haveGroup) {
        if (code != 0) {
            haveGroup = ReadDxfGroup(file, code, value) != FALSE;
            continue;
        }
        if (value != "LAYER") {
            // The end of the table: fill up to the wanted number of layers.
            if (maxLayers >= 1) {
                for (int number = taken + 1; GetCount() < maxLayers; ++number) {
                    CString name;
                    name.Format("LAYER%d", number);
                    AddNewLayer(name, name);
                }
            } else if (taken == 0) {
                AddNewLayer("LAYER", "LAYER");
            }
            break;
        }

        // An entry. Past the wanted number it is read into a spare layer and dropped.
        const bool keep = maxLayers < 1 || taken < maxLayers;
        auto layer = std::make_unique<CLayer>("LAYER");
        bool endOfFile = false;
        std::unique_ptr<CLineType2> lineType(layer->SetFromDxf(file, value, &endOfFile));
        if (keep) {
            if (lineType != nullptr && lineTypes != nullptr) {
                if (!lineTypesReplaced) {
                    lineTypes->InitLType();
                    lineTypesReplaced = true;
                }
                int index = byName.Find(*lineType);
                if (index < 0)
                    index = lineTypes->Add(lineType.release());
                layer->m_dxfLTypeIndex = index;
                layer->m_dependLTypeId = index;
            }
            AddNewLayer(layer.release());
            ++taken;
        }
        // The group 0 that ended the entry is looked at next, without reading another.
        haveGroup = !endOfFile;
    }
    SetSequentialID();
}

int DxfLayerIndex(dxfLTypes* context, const CString& name)
{
    if (context == nullptr || context->pLayers == nullptr)
        return -1;
    if (context->pLayerNames != nullptr)
        return context->pLayerNames->LayerOf(name);
    return context->pLayers->GetLayerIndex(name);
}
