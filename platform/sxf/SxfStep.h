// The ISO 10303-21 frame that both SXF forms share: the header a written file begins with, reading what
// a file's header says it is, and the lines that end a file.
#pragma once

#include "platform/sxf/SxfForm.h"

#include <cstddef>
#include <string>
#include <string_view>

// What the header of a file said.
struct SxfHeaderFacts {
    SxfFileMode mode;
    std::size_t dataStart;   // the byte after "DATA;"
};

// The header of a written file up to "DATA;" and its line end: the form's description, the file's name
// and time stamp, this library's name. Lines end in CR LF; continued lines begin with indent.
std::string SxfStepHeader(SxfFileMode mode, const SxfFileHeader& header, std::string_view indent);
// What ends a file after its data.
inline constexpr char kSxfStepEnd[] = "ENDSEC;\r\nEND-ISO-10303-21;\r\n";

// Reads the header of a file: refuses what is no ISO 10303-21 file, no SXF file or not of level 2.
SxfHeaderFacts ReadSxfStepHeader(std::string_view bytes);

// Skips spaces, line ends and comments from position; refuses a comment that is never closed.
std::size_t SkipSxfStepSpace(std::string_view bytes, std::size_t position);

// "line N" of the byte at position, for messages.
std::string SxfLineOf(std::string_view bytes, std::size_t position);
