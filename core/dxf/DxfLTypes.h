// dxfLTypes, what every DXF reader reads into besides its entity: the line-type table and the layer
// table of the drawing being read.
#pragma once

#include "core/dxf/DxfEntityStyle.h"
#include "platform/base/String.h"

class CLTypeArray;
class CLTypeSearchIndex;
class CLayerActivation;

// The layers of the names a reading's entities use: a reader that makes a layer for a name the layer
// table lacks (as other CAD programs do, for DXF files that leave such layers out of their table).
class IDxfLayerNames {
public:
    // The index in the reading's layer table of the layer of that export name, made when the table lacks
    // it and the reader makes one; -1 when there is none.
    virtual int LayerOf(const CString& name) = 0;

protected:
    ~IDxfLayerNames() = default;
};

// What the groups of the entity read last said of its layer and its line type, for a reader that places
// the entity again (an entity of a block takes its INSERT's layer, colour or line type where its groups
// name layer 0, colour BYBLOCK or the linetype BYBLOCK). The entities' readers fill it through
// CStroke::SetDxfLayer and CStroke::SetLineType.
struct DxfEntityNote {
    bool layerRead = false;
    CString layer;
    bool styleRead = false;
    DxfEntityStyle style;   // as read: what it leaves out is the layer's
};

struct dxfLTypes {
    CLTypeArray* pLTypes = nullptr;
    CLayerActivation* pLayers = nullptr;
    // Optional: a look-up over pLTypes (kByPattern) that a reader keeps while it reads, so that the
    // entities' line types are found in constant time; null searches the table.
    CLTypeSearchIndex* pLTypeIndex = nullptr;
    // Optional: what the reading does with a layer name; null takes pLayers' layer of that export name.
    IDxfLayerNames* pLayerNames = nullptr;
    // Optional: the note of the entity read last; null notes nothing.
    DxfEntityNote* pNote = nullptr;
};

// The index in context's layer table of the layer an entity's name stands for (through pLayerNames
// when given); -1 when there is none, and without a layer table.
int DxfLayerIndex(dxfLTypes* context, const CString& name);
