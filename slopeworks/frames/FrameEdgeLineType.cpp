// Where the range frame command reads the slope area command's edge line type.
#include "slopeworks/frames/FrameEdgeLineType.h"

namespace {

constexpr int kEdgeLineTypeAtLoad = 2;
const int* edgeLineTypeSetting = nullptr;

} // namespace

void SetFrameEdgeLineTypeSource(const int* setting)
{
    edgeLineTypeSetting = setting;
}

int FrameEdgeLineType()
{
    return edgeLineTypeSetting != nullptr ? *edgeLineTypeSetting : kEdgeLineTypeAtLoad;
}
