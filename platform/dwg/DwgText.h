// Text forms of the values the drawing database records and writes: numbers in the shortest form that
// reads back as the same double (never the locale's), points, quoted names and booleans, and strings
// as DXF files hold them.
#pragma once

#include "platform/dwg/OdDb.h"
#include "platform/dwg/OdGePoint2d.h"
#include "platform/dwg/OdGePoint3d.h"
#include "platform/dwg/OdString.h"

#include <string>

std::string FormatDwgNumber(double value);          // "0.5", "-1", "1e+21"
std::string FormatDwgPoint(const OdGePoint2d& point); // "(x, y)"
std::string FormatDwgPoint(const OdGePoint3d& point); // "(x, y, z)"
std::string QuoteDwgString(const OdString& text);    // the text in Shift-JIS between double quotes
inline const char* FormatDwgBool(bool value) { return value ? "true" : "false"; }
const char* FormatDwgOpenMode(OdDb::OpenMode mode);  // "kForRead", "kForWrite", "kForNotify"

// A string in a DXF file's code page. Characters Shift-JIS lacks become \U+XXXX escapes
// (Cp932FromUtf16Escaped). With caret notation (the contents of texts) control characters become ^@ .. ^_
// and a caret "^ ", so that a line break inside a text cannot break the file's pairs of lines.
std::string EncodeDxfString(const std::u16string& text, bool caretNotation);
