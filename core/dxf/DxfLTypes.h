// dxfLTypes, what every DXF reader reads into besides its entity: the line-type table and the layer
// table of the drawing being read.
#pragma once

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

struct dxfLTypes {
    CLTypeArray* pLTypes = nullptr;
    CLayerActivation* pLayers = nullptr;
    // Optional: a look-up over pLTypes (kByPattern) that a reader keeps while it reads, so that the
    // entities' line types are found in constant time; null searches the table.
    CLTypeSearchIndex* pLTypeIndex = nullptr;
    // Optional: what the reading does with a layer name; null takes pLayers' layer of that export name.
    IDxfLayerNames* pLayerNames = nullptr;
};

// The index in context's layer table of the layer an entity's name stands for (through pLayerNames
// when given); -1 when there is none, and without a layer table.
int DxfLayerIndex(dxfLTypes* context, const CString& name);
