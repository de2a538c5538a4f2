// Reading DXF text files a group at a time: a group-code line and its value line.
#pragma once

#include "platform/base/String.h"

#include <cmath>
#include <limits>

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

// A number of a value line as an int, truncated towards zero; a number beyond the int range reads as
// the nearest end of it (a mode or flag that no reader knows).
int DxfInteger(const CString& value);

// A length or coordinate of a value line as paper millimetres at the drawing scale 1:scale (times the
// DXF unit factor); a value that overflows reads 0.
double DxfPaperLength(const CString& value, int scale);

// The same, as the double within a few units in the last place of it that the DXF output turns into the
// file's number again: a coordinate written as paper x scale / factor (the paper origin on the output
// origin), a size (radius, height) as paper / factor x scale. Reading divides where writing multiplies,
// and the two roundings may miss the file's number by a unit in the last place; left so, a drawing read
// and written over and over would walk its numbers a digit at a time before they settle.
double DxfPaperCoordinate(const CString& value, int scale);
double DxfPaperSize(const CString& value, int scale);

// How many doubles on either side of a value read are tried for one that writes back as the file's.
constexpr int kDxfWriteBackSteps = 4;

// read, or the double within kDxfWriteBackSteps of it that written(read) turns into fileValue exactly
// (read itself when none does).
template <class Written>
double DxfWritingBack(double read, double fileValue, Written written)
{
    if (!std::isfinite(read) || written(read) == fileValue)
        return read;
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    double below = read;
    double above = read;
    for (int i = 0; i < kDxfWriteBackSteps; ++i) {
        below = std::nextafter(below, -kInfinity);
        if (written(below) == fileValue)
            return below;
        above = std::nextafter(above, kInfinity);
        if (written(above) == fileValue)
            return above;
    }
    return read;
}
