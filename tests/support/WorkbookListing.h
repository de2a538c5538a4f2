// An independent reader for the workbooks the engine writes: workbook_listing.py in tests/support reads a
// file with openpyxl and Python's zipfile and prints a listing (Shift-JIS, one item a line) that the
// tests select from.
#pragma once

#include "tests/support/SupportScript.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace workbook_listing {

// The listing of the file; a run that fails is a test failure (its output is shown).
inline std::vector<std::string> List(const std::filesystem::path& file)
{
    return support_script::Run("workbook_listing.py", file);
}

// The lines that start with the prefix, in the order of the listing.
inline std::vector<std::string> Lines(const std::vector<std::string>& listing, const std::string& prefix)
{
    std::vector<std::string> found;
    for (const std::string& line : listing) {
        if (line.rfind(prefix, 0) == 0)
            found.push_back(line);
    }
    return found;
}

inline bool Has(const std::vector<std::string>& listing, const std::string& line)
{
    return std::find(listing.begin(), listing.end(), line) != listing.end();
}

// The listing's entry for one cell ("n:5", "s:text", "f:A1+1"), empty when the cell is empty.
inline std::string Cell(const std::vector<std::string>& listing, const std::string& cell)
{
    const std::string prefix = "cell " + cell + " ";
    for (const std::string& line : listing) {
        if (line.rfind(prefix, 0) == 0)
            return line.substr(prefix.size());
    }
    return std::string();
}

} // namespace workbook_listing
