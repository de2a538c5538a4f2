// The checks the host's DXF reader and writer make of what they are given before they touch a file.
#pragma once

#include "platform/base/String.h"

// Empties error, then checks in this order: a file is named ("no DXF file named"), there is a drawing
// ("<path>: " followed by noDrawing), the drawing scale is 1 or more, the unit factor a number above 0.
// False with error set to one line at the first that fails.
bool CheckDxfArguments(const char* path, bool hasDrawing, const char* noDrawing, int scale, double unitFactor,
                       CString& error);
