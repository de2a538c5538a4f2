// CONFIGPARAMS: the display settings the host hands to the colour page of the settings sheet and reads
// back from it: four colours and two switches, six 32-bit ints in this order.
#pragma once

#include "platform/base/Types.h"

#include <cstdint>

struct CONFIGPARAMS {
    int32_t BackColor;      // background colour (COLORREF)
    int32_t GridColor;      // grid colour
    int32_t RubberColor;    // rubber-band colour
    int32_t SnapColor;      // snap-mark colour
    int32_t WhiteDraw;      // 0/1: the preview draws its sample in white instead of black
    int32_t SecondSwitch;   // 0/1: only kept for the host
};

static_assert(sizeof(CONFIGPARAMS) == 6 * sizeof(int32_t), "six ints, as the host lays them out");
