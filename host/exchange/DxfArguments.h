// The checks the host's DXF reader and writer make of what they are given before they touch a file.
#pragma once

#include "platform/base/String.h"

// The unit factors the host takes, in paper millimetres per DXF unit: the units a DXF file may name,
// from the angstrom (1e-7 mm) to the parsec (about 3.1e19 mm), rounded out to powers of ten. Within
// them every coordinate the readers turn into a finite paper length, at any drawing scale from 1 up,
// comes back finite through the writer's division (a paper length below the summary's 1e20 mm times a
// scale below 2^31 over 1e-7 stays far inside a double); a factor outside them is a slip, such as
// 1e308, that turns every coordinate into infinity (read as 0) and leaves nothing to draw or write.
constexpr double kMinDxfUnitFactor = 1e-7;
constexpr double kMaxDxfUnitFactor = 1e20;

// Whether factor is one of those (false for a non-number). The program refuses other factors on its
// command line; the reader and writer themselves take any number above 0, the writer refusing, entity
// by entity, what the file cannot hold.
bool IsUsableDxfUnitFactor(double factor);

// Empties error, then checks in this order: a file is named ("no DXF file named"), there is a drawing
// ("<path>: " followed by noDrawing), the drawing scale is 1 or more, the unit factor a number above 0.
// False with error set to one line at the first that fails.
bool CheckDxfArguments(const char* path, bool hasDrawing, const char* noDrawing, int scale, double unitFactor,
                       CString& error);
