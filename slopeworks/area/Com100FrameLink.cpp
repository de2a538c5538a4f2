// The slope area command's edge line type handed to the range frame command when the library loads.
#include "slopeworks/area/Com100.h"
#include "slopeworks/frames/FrameEdgeLineType.h"

namespace {

const bool edgeLineTypeHandedOver = (SetFrameEdgeLineTypeSource(&CCom100::defLType2), true);

} // namespace
