// The registry of the host's drawing formats: every whole-drawing file kind the host reads and writes
// (DXF, the drawing document), found by name or by the content of a file.
#pragma once

#include "host/exchange/DrawingFormat.h"

#include <string>
#include <vector>

// The formats, in the order a file's content is shown to them.
const std::vector<const IDrawingFormat*>& DrawingFormats();
// The format of that name ("DXF", "document"); null when the host has none.
const IDrawingFormat* FindDrawingFormat(const std::string& name);
// The format that reads the file at path, told by its content. Null, with error set to one line saying
// why (the system's reason for a file that cannot be opened or read, or the kinds of file the host
// reads), when no format does.
const IDrawingFormat* DrawingFormatOfFile(const char* path, std::string& error);
