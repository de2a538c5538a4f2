// The layers a DXF reading makes for the names its LAYER table lacks, and the matching of layer names
// in any case.
#include "host/exchange/DxfLayerNames.h"

#include "core/linetypes/LayerActivation.h"

std::string DxfLayerNameKey(const CString& name)
{
    std::string key = name.str();
    for (std::size_t i = 0; i < key.size(); ++i) {
        const unsigned char byte = (unsigned char)key[i];
        if (IsDBCSLeadByte(byte))
            ++i;   // the trail byte may be an ASCII letter's code: it stays
        else if (byte >= 'a' && byte <= 'z')
            key[i] = (char)(byte - 'a' + 'A');
    }
    return key;
}

void CDxfLayerNames::SpareAsNew()
{
    m_spare.assign((std::size_t)m_layers.GetCount(), false);
    for (int index = 0; index < m_layers.GetCount(); ++index)
        m_spare[(std::size_t)index] = m_layers.IsAsNew(index);
    m_nextSpare = 0;
    IndexNames();
}

void CDxfLayerNames::SpareFrom(int first)
{
    m_spare.assign((std::size_t)m_layers.GetCount(), false);
    for (int index = first; index < m_layers.GetCount(); ++index)
        m_spare[(std::size_t)index] = true;
    m_nextSpare = 0;
    IndexNames();
}

void CDxfLayerNames::IndexNames()
{
    m_byKey.clear();
    for (int index = 0; index < m_layers.GetCount(); ++index) {
        if (CLayer* layer = m_layers.GetLayer(index))
            m_byKey.emplace(DxfLayerNameKey(layer->GetExportName()), index);
    }
}

int CDxfLayerNames::LayerOf(const CString& name)
{
    // A spare layer that an entity names as it stands is that entity's: no other name takes it.
    const std::string key = DxfLayerNameKey(name);
    const auto found = m_byKey.find(key);
    if (found != m_byKey.end()) {
        if ((std::size_t)found->second < m_spare.size())
            m_spare[(std::size_t)found->second] = false;
        return found->second;
    }
    while (m_nextSpare < m_spare.size() && !m_spare[m_nextSpare])
        ++m_nextSpare;
    // An empty name is no layer's: a DXF file cannot name that layer again.
    if (m_nextSpare == m_spare.size() || name.IsEmpty()) {
        m_onLastLayer.insert(key);
        return -1;
    }
    const int index = (int)m_nextSpare;
    m_spare[m_nextSpare] = false;
    // The spare layer's own name no longer finds it.
    if (CLayer* layer = m_layers.GetLayer(index)) {
        const auto previous = m_byKey.find(DxfLayerNameKey(layer->GetExportName()));
        if (previous != m_byKey.end() && previous->second == index)
            m_byKey.erase(previous);
    }
    m_layers.RenameLayer(index, name);
    m_byKey.emplace(key, index);
    ++m_added;
    return index;
}
