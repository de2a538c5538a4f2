// The layers a DXF reading makes for the names its LAYER table lacks.
#include "host/exchange/DxfLayerNames.h"

#include "core/linetypes/LayerActivation.h"

void CDxfLayerNames::SpareAsNew()
{
    m_spare.assign((std::size_t)m_layers.GetCount(), false);
    for (int index = 0; index < m_layers.GetCount(); ++index)
        m_spare[(std::size_t)index] = m_layers.IsAsNew(index);
    m_nextSpare = 0;
}

void CDxfLayerNames::SpareFrom(int first)
{
    m_spare.assign((std::size_t)m_layers.GetCount(), false);
    for (int index = first; index < m_layers.GetCount(); ++index)
        m_spare[(std::size_t)index] = true;
    m_nextSpare = 0;
}

int CDxfLayerNames::LayerOf(const CString& name)
{
    // A spare layer that an entity names as it stands is that entity's: no other name takes it.
    const int found = m_layers.GetLayerIndex(name);
    if (found >= 0) {
        if ((std::size_t)found < m_spare.size())
            m_spare[(std::size_t)found] = false;
        return found;
    }
    while (m_nextSpare < m_spare.size() && !m_spare[m_nextSpare])
        ++m_nextSpare;
    // An empty name is no layer's: a DXF file cannot name that layer again.
    if (m_nextSpare == m_spare.size() || name.IsEmpty()) {
        m_onLastLayer.insert(name.str());
        return -1;
    }
    const int index = (int)m_nextSpare;
    m_spare[m_nextSpare] = false;
    m_layers.RenameLayer(index, name);
    ++m_added;
    return index;
}
