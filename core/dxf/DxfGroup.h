// Reading DXF text files a group at a time: a group-code line and its value line.
#pragma once

#include "platform/base/String.h"

class CStdioFile;

// Group codes every entity reader knows: the entity name, the line-type name, the layer name and the
// colour number.
constexpr int kDxfCodeEntity = 0;
constexpr int kDxfCodeLinetype = 6;
constexpr int kDxfCodeLayer = 8;
constexpr int kDxfCodeColour = 62;
// Width index of a line type an entity reader builds when the file gives no line weight.
constexpr int kDxfDefaultWidthIndex = 1;

// Reads the next group: the code is the integer at the start of its line (0 when there is none), the
// value line goes into value as it stands. FALSE at the end of the file, also when the code line is
// the file's last line (value is then left as it was).
BOOL ReadDxfGroup(CStdioFile* file, int& code, CString& value);

// A number of a value line, as the C library's atof reads it; text that is no finite number reads 0.
double DxfNumber(const CString& value);

// A length or coordinate of a value line as paper millimetres at the drawing scale 1:scale (times the
// DXF unit factor); a value that overflows reads 0.
double DxfPaperLength(const CString& value, int scale);
