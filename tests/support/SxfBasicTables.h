// The tables a small feature-comment file written by a test names: layer 1 "L1" shown, black (colour 1),
// continuous (line type 1) and the width 0.13 (width 1).
#pragma once

#include "platform/sxf/SxfRecords.h"
#include "platform/sxf/SxfTransfer.h"
#include "platform/sxf/SxfValues.h"

inline void WriteBasicSxfTables(const SxfFaceCalls& calls)
{
    SxfLayerTable layer{};
    SxfSetFieldText(layer.name, "L1");
    layer.flag = 1;
    calls.writeTable(1, &layer);
    SxfPreColourTable black{};
    SxfSetFieldText(black.name, "black");
    calls.writeTable(2, &black);
    SxfPreLineTypeTable continuous{};
    SxfSetFieldText(continuous.name, "continuous");
    calls.writeTable(4, &continuous);
    SxfWidthTable width{0.13};
    calls.writeTable(6, &width);
}
