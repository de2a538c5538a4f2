/*
 * Defines the shared state and maps host layers to codes.
 */
#include "sxf/OrstenState.h"

int sxfFileKind = 0;
int sxfLayerMap[kSxfHostLayers] = {};
std::string sxfWriteRefusal;
long long sxfRefusedIndex = 0;
CStroke* sxfRefusedEntity = nullptr;

int SxfLayerCode(int layer)
{
    // The range tests come first, keeping the map index within 0-255.
    if (layer < 0 || layer >= kSxfHostLayers || sxfLayerMap[layer] < 0)
        return 1;
    return sxfLayerMap[layer] + 1;
}
