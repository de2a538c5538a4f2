// dxfLTypes, what every DXF reader reads into besides its entity: the line-type table and the layer
// table of the drawing being read.
#pragma once

class CLTypeArray;
class CLTypeSearchIndex;
class CLayerActivation;

struct dxfLTypes {
    CLTypeArray* pLTypes = nullptr;
    CLayerActivation* pLayers = nullptr;
    // Optional: a look-up over pLTypes (kByPattern) that a reader keeps while it reads, so that the
    // entities' line types are found in constant time; null searches the table.
    CLTypeSearchIndex* pLTypeIndex = nullptr;
};
