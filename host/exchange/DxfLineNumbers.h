// Line numbers of a DXF file for the messages of the host's reader.
#pragma once

#include <cstdint>

// The number of the line that holds the byte before offset (the last line read up to there); 0 when
// the file cannot be opened.
int DxfLineNumberAt(const char* path, std::uint64_t offset);
