// An independent reader for the DXF files our code writes: dxf_audit.py in tests/support opens a file
// with ezdxf, audits it and prints a listing (Shift-JIS, one item a line) that the tests select from.
#pragma once

#include "tests/support/SupportScript.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace dxf_audit {

// The listing dxf_audit.py prints for file; a run that fails is a test failure (its output is shown).
inline std::vector<std::string> Audit(const std::filesystem::path& file)
{
    return support_script::Run("dxf_audit.py", file);
}

// The lines of the listing that start with one of prefixes, in the order of the listing.
inline std::vector<std::string> LinesStartingWith(const std::vector<std::string>& listing,
                                                  const std::vector<std::string>& prefixes)
{
    std::vector<std::string> found;
    for (const std::string& line : listing) {
        for (const std::string& prefix : prefixes) {
            if (line.rfind(prefix, 0) == 0) {
                found.push_back(line);
                break;
            }
        }
    }
    return found;
}

// The lines that report a problem: errors or fixes of the audits, failures to read, logged warnings.
inline std::vector<std::string> Problems(const std::vector<std::string>& listing)
{
    return LinesStartingWith(listing, {"STRUCTURE", "AUDIT", "RECOVER", "READ FAILED", "LOG", "Traceback"});
}

} // namespace dxf_audit
