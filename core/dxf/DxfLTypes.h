// dxfLTypes, what every DXF reader reads into besides its entity: the line-type table and the layer
// table of the drawing being read.
#pragma once

class CLTypeArray;
class CLayerActivation;

struct dxfLTypes {
    CLTypeArray* pLTypes = nullptr;
    CLayerActivation* pLayers = nullptr;
};
