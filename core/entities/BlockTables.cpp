// The block's own line-type and layer tables: built from the drawing's tables for the line types and
// layers the source entities use, the entities renumbered into them, and copied with the block.
#include "core/entities/Block.h"

#include "core/entities/ListOwnership.h"
#include "core/entities/MyObList.h"
#include "core/linetypes/LTypeArray.h"
#include "core/linetypes/Layer.h"
#include "core/linetypes/LayerActivation.h"

#include <map>
#include <memory>
#include <set>

namespace {

// Dimensions and leaders carry a second line type (their marks and texts).
bool HasSecondLineType(CStroke* stroke)
{
    const UINT type = stroke->GetStrokeType();
    return type == kStrokePullout || type == kStrokeSize;
}

std::vector<CStroke*> SourceEntities(CMyObList* list)
{
    std::vector<CStroke*> entities;
    if (list) {
        for (CStroke* stroke : ListEntities(*list)) {
            if (stroke)
                entities.push_back(stroke);
        }
    }
    return entities;
}

void DeleteLineTypeTable(CLTypeArray*& table)
{
    if (table) {
        table->InitLType();
        delete table;
        table = nullptr;
    }
}

// A new layer with every setting of layer, its id included.
std::unique_ptr<CLayer> CopyOfLayer(const CLayer& layer)
{
    auto copy = std::make_unique<CLayer>(layer.m_name);
    copy->m_id = layer.m_id;
    copy->m_visible = layer.m_visible;
    copy->m_enable = layer.m_enable;
    copy->m_dxfLTypeIndex = layer.m_dxfLTypeIndex;
    copy->SetDependLinetypeId(layer.GetDependLinetypeId());
    copy->SetExportName(layer.GetExportName());
    copy->m_shortName = layer.m_shortName;
    return copy;
}

} // namespace

void CBlock::SetLineTypeArray(CLTypeArray* types)
{
    // 1. A new own table; the drawing's renumbered.
    DeleteLineTypeTable(m_pLTypeArray);
    if (!types)
        return;
    types->SetSequentialID();
    m_pLTypeArray = new CLTypeArray;

    // 2. A copy of every line type some source entity uses, in the drawing's order.
    const std::vector<CStroke*> entities = SourceEntities(m_pSourceList);
    std::set<int> used;
    for (CStroke* stroke : entities) {
        used.insert(stroke->GetLineType());
        if (HasSecondLineType(stroke))
            used.insert(stroke->Get2ndProperty(kPropLineType));
    }
    int count = 0;
    for (int i = 0; i < types->GetSize(); ++i) {
        if (used.count(i))
            AddLineType(types, i, count);
    }

    // 3. The entities renumbered into the own table: entry k holds the line type whose id was i. The
    // ids grow with k and occur once, so a map from id to entry renumbers each entity once.
    std::map<int, int> entryOfId;
    for (int k = 0; k < m_pLTypeArray->GetSize(); ++k) {
        if (auto* type = static_cast<CLineType2*>(m_pLTypeArray->GetAt(k)))
            entryOfId.emplace(type->m_id, k);
    }
    for (CStroke* stroke : entities) {
        if (auto found = entryOfId.find(stroke->GetLineType()); found != entryOfId.end())
            stroke->SetProperty(kPropLineType, found->second);
        if (HasSecondLineType(stroke)) {
            if (auto found = entryOfId.find(stroke->Get2ndProperty(kPropLineType)); found != entryOfId.end())
                stroke->Set2ndProperty(kPropLineType, found->second);
        }
    }
    // 4. The own table's ids are its indexes.
    m_pLTypeArray->SetSequentialID();
}

void CBlock::AddLineType(CLTypeArray* types, int index, int& count)
{
    ++count;
    if (!types || index < 0 || index >= types->GetSize())
        return;
    if (!m_pLTypeArray)
        m_pLTypeArray = new CLTypeArray;
    // The copy keeps the id (the entities are renumbered by it).
    m_pLTypeArray->Add(new CLineType2(static_cast<const CLineType2*>(types->GetAt(index))));
}

void CBlock::SetLayers(CLayerActivation* layers)
{
    // 1. A new, empty own table; the drawing's renumbered.
    delete m_pLayers;
    m_pLayers = nullptr;
    if (!layers)
        return;
    layers->SetSequentialID();
    m_pLayers = new CLayerActivation;
    m_pLayers->DeleteAll();

    // 2. A new layer for every layer some source entity uses, in the drawing's order, with its id, name,
    // export name and dependent line type.
    const std::vector<CStroke*> entities = SourceEntities(m_pSourceList);
    std::set<int> used;
    for (CStroke* stroke : entities)
        used.insert(stroke->GetProperty(kPropLayer));
    std::map<int, int> ownLayerOfId;
    for (int i = 0; i < layers->GetCount(); ++i) {
        CLayer* layer = layers->GetLayer(i);
        if (!layer || !used.count(layer->m_id))
            continue;
        auto own = std::make_unique<CLayer>("LAYER");
        own->m_name = layer->m_name;
        own->SetExportName(layer->GetExportName());
        own->SetDependLinetypeId(layer->GetDependLinetypeId());
        // AddNewLayer gives the layer its place as id; the entities are renumbered by the drawing's id,
        // so the map keeps that id for step 3.
        const int drawingId = layer->m_id;
        m_pLayers->AddNewLayer(own.release());
        ownLayerOfId.emplace(drawingId, m_pLayers->GetCount() - 1);
    }

    // 3. The entities renumbered into the own table.
    for (CStroke* stroke : entities) {
        if (auto found = ownLayerOfId.find(stroke->GetProperty(kPropLayer)); found != ownLayerOfId.end())
            stroke->SetProperty(kPropLayer, found->second);
    }
    m_pLayers->SetSequentialID();
}

void CBlock::CopyTablesTo(CBlock& copy) const
{
    DeleteLineTypeTable(copy.m_pLTypeArray);
    if (m_pLTypeArray)
        copy.m_pLTypeArray = m_pLTypeArray->Copy();

    delete copy.m_pLayers;
    copy.m_pLayers = nullptr;
    if (m_pLayers) {
        auto layers = std::make_unique<CLayerActivation>();
        layers->DeleteAll();
        for (int i = 0; i < m_pLayers->GetCount(); ++i) {
            if (CLayer* layer = m_pLayers->GetLayer(i)) {
                std::unique_ptr<CLayer> own = CopyOfLayer(*layer);
                const int id = own->m_id;
                layers->AddNewLayer(own.release());
                layers->GetLayer(layers->GetCount() - 1)->m_id = id;   // the id as it was, not its place
            }
        }
        layers->SetActive(m_pLayers->GetActive());
        layers->m_hostSetting1 = m_pLayers->m_hostSetting1;
        layers->m_hostSetting2 = m_pLayers->m_hostSetting2;
        layers->m_hostSetting3 = m_pLayers->m_hostSetting3;
        copy.m_pLayers = layers.release();
    }
}
