// The first pass of the host's DXF input: the group structure of a file checked line by line before
// anything is read, and the test of a single group-code line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// What the check of a file's group structure found.
struct DxfShape {
    std::uint64_t bytes = 0;
    int badCodeLine = 0;           // the first code line that is no number (1-based), 0 when none
    std::string badCodeText;       // its text, cut short (control characters shown as '?')
    bool loneCrLineEnds = false;   // that line holds a CR that ends no line: old Macintosh line ends
};

// A line of length bytes (without its line end) that holds a group code as the host reads one: blanks,
// an optional sign, at most six digits (codes run up to 1071), blanks.
bool IsDxfCodeLine(const char* text, std::size_t length);

// Reads the file once line by line as CStdioFile does (a line ends at LF, a CR before it is dropped)
// and finds the first code line, up to the group 0 EOF, that is not a number. The readers of the
// libraries take such a line as code 0; it would end an entity in the middle and make its remaining
// groups look like entities, so a file with one is refused before anything is read. False when the
// file cannot be opened or read.
bool CheckDxfShape(const char* path, DxfShape& shape);
