// The slope-area file (".txn"): the site name, the scale and every block with its triangles and survey
// points as lines of text (CR LF, as the platform's text mode writes them; LF alone is read too). One
// reader and one writer of the format, which the input dialog and the new-site dialog call.
#pragma once

#include "platform/base/String.h"

#include <exception>
#include <string>

class CBlockArray;

// The most survey points a block holds.
constexpr int kSlopeAreaMaxPoints = 200;

// What a read found besides the blocks: whether the file named the site and the scale, and, for a file
// not read, the line (from 1; 0 when the file could not be opened or holds no keyword) and what was
// expected there.
struct SlopeAreaFileRead {
    bool hasName = false;
    bool hasScale = false;
    int line = 0;
    CString expected;
};

// Reads the file into into, which must be empty (a new array): its blocks are appended, and the site
// name and scale are set when the file names them. A file that cannot be opened, holds no keyword the
// format knows, or has a line the format refuses (a count beyond the lines that follow or above the
// 200 points of a block, a triangle or point line that does not parse, a number that is not finite, a
// scale outside kMinSiteScale .. kMaxSiteScale, a first number whose triangle numbers leave the int
// range, sides the input grid cannot show as a triangle: A or C below 0, B not above 0 to three
// decimals) gives false and the error in result; into may then hold part of the file. A line whose keyword is unknown is skipped. A name
// ("GBNAME", "BLOCKNAME") is the rest of its line after the keyword and one blank, blanks and all.
bool ReadSlopeAreaFile(const char* path, CBlockArray& into, SlopeAreaFileRead& result);

// The site's blocks, name and scale as the file's text.
std::string SlopeAreaFileText(const CBlockArray& site);

// Writes the site to path through a temporary file renamed over it when complete; false (the old file
// kept) when it could not be written, with the file exception that tells why in failure when given.
bool WriteSlopeAreaFile(const char* path, const CBlockArray& site, std::exception_ptr* failure = nullptr);

// Moves the blocks of read into site in place of site's own (which are deleted); read is left empty.
// The site name and scale go over when the file named them.
void TakeSlopeAreaBlocks(CBlockArray& site, CBlockArray& read, const SlopeAreaFileRead& found);

// The site name of the file: the value of its first "GBNAME" line, read as the reader reads it; empty
// when the file has none or cannot be opened.
CString ReadSlopeAreaSiteName(const char* path);

// What the reader found in a file it refused, as one line of the refusal message: the line ("%d 行目: ")
// and what it expected there, or why the file gave no line (it did not open, it held no keyword).
CString SlopeAreaReadProblem(const SlopeAreaFileRead& found);
