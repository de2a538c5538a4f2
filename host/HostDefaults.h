// Start values of the host stand-in: the paper of a new drawing, its current properties, and the pens
// a view hands out when nothing more specific is set.
#pragma once

#include "platform/gdi/GdiDefs.h"
#include "platform/base/Types.h"

// A new drawing is on an A3 sheet, landscape.
constexpr double kHostPaperWidth = 420.0;
constexpr double kHostPaperHeight = 297.0;
// Pictures take pixels at the screen's resolution, 96 per inch.
constexpr double kHostMmPerPixel = 25.4 / 96.0;
// Current line type, layer and drawing-scale denominator of a new drawing.
constexpr int kHostLineType = 0;
constexpr int kHostLayer = 0;
constexpr int kHostScale = 100;
// Default pens by draw mode (0 normal, 1 rubber band, 2 highlight); other modes get the normal pen.
constexpr int kHostDrawModeCount = 3;
constexpr int kHostPenStyles[kHostDrawModeCount] = {PS_SOLID, PS_DOT, PS_SOLID};
constexpr COLORREF kHostPenColors[kHostDrawModeCount] = {RGB(0, 0, 0), RGB(0, 0, 0), RGB(255, 0, 0)};
// Size of a drawing view before its frame is laid out.
constexpr int kHostViewWidth = 800;
constexpr int kHostViewHeight = 600;
