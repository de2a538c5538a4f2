// CDxfLayerNames: the layers of a DXF reading for names its entities use that the LAYER table lacks
// (other CAD programs write such files and make the layers as they read). Each such name takes a layer
// the host keeps spare, up to the host's count of layers; past them a name falls to the last layer.
// DXF layer names are not case-sensitive: a name finds the first layer of its spelling in any case.
#pragma once

#include "core/dxf/DxfLTypes.h"

#include <cstddef>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

class CLayerActivation;

// What a DXF layer name is matched by: its ASCII letters in upper case, the bytes of double-byte
// (Shift-JIS) characters as they are.
std::string DxfLayerNameKey(const CString& name);

class CDxfLayerNames : public IDxfLayerNames {
public:
    explicit CDxfLayerNames(CLayerActivation& layers) : m_layers(layers) {}

    // The spare layers: those of the table still named as a new drawing's (a file without a LAYER table
    // read into the drawing's layers), or those from first on (made to fill a file's LAYER table up to
    // the host's count). Either takes the layers' names as they are then.
    void SpareAsNew();
    void SpareFrom(int first);

    int LayerOf(const CString& name) override;

    // The names that took a spare layer, and those that fell to the last layer.
    int Added() const { return m_added; }
    int OnLastLayer() const { return (int)m_onLastLayer.size(); }

private:
    void IndexNames();

    CLayerActivation& m_layers;
    std::vector<bool> m_spare;        // by index: no name took the layer and no entity stands on it yet
    std::size_t m_nextSpare = 0;      // none before it is spare
    std::unordered_map<std::string, int> m_byKey;   // the first layer of each name key
    int m_added = 0;
    std::set<std::string> m_onLastLayer;
};
