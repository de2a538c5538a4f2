// Copying and moving the line-type and layer tables of a drawing: the host's readers fill tables of
// their own and hand them to the drawing only when the whole file was read.
#pragma once

#include "core/linetypes/LTypeArray.h"

class CLayerActivation;

// A line-type table that deletes the line types it still holds when it goes: a reader's new table,
// emptied by MoveLineTypes when the reader hands it to the drawing.
struct OwnedLineTypes : CLTypeArray {
    ~OwnedLineTypes() override { InitLType(); }
};

// Replaces the layers of to by copies of those of from (names, export names, dependent line types,
// flags), with from's active layer (when it names one of them) and host settings.
void CopyLayers(CLayerActivation& from, CLayerActivation& to);
// Moves every line type of from into to, whose own line types are deleted first; from is left empty
// and the first line type becomes to's current one.
void MoveLineTypes(CLTypeArray& from, CLTypeArray& to);
