// The records in which the host and the writers pass SXF values by value. Coordinates are paper
// millimetres, angles degrees.
#pragma once

#include "platform/base/String.h"

// An entity's codes: SXF layer, colour, line type and width.
struct STEP_TABLECODE {
    int layer = 0;
    int color = 0;
    int ltype = 0;
    int width = 0;
};

struct STEP_POINT {
    double x = 0.0;
    double y = 0.0;
};

struct STEP_LINE {
    double x1 = 0.0;
    double y1 = 0.0;
    double x2 = 0.0;
    double y2 = 0.0;
};

// A projection line of a dimension: flag 1 drawn, 0 not; the measured point; the two ends of the line.
struct STEP_SUBLINE {
    int flag = 0;
    double x0 = 0.0;
    double y0 = 0.0;
    double x1 = 0.0;
    double y1 = 0.0;
    double x2 = 0.0;
    double y2 = 0.0;
};

// An arrow: the SXF arrow code, its direction code, the arrow point and the scale.
struct STEP_ARROW {
    int code = 0;
    int direction = 0;
    double x = 0.0;
    double y = 0.0;
    double scale = 0.0;
};

// A text: font code, the string (owned), origin, height, width, spacing, angle, slant, base point 1-9
// (bottom-left .. top-right) and direction (1 horizontal).
struct STEP_TEXT {
    int font = 0;
    CString text;
    double x = 0.0;
    double y = 0.0;
    double height = 0.0;
    double width = 0.0;
    double spacing = 0.0;
    double angle = 0.0;
    double slant = 0.0;
    int basePoint = 1;
    int direction = 1;
};
