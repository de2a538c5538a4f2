// An independent reader for the DXF files our code writes: dxf_audit.py in tests/support opens a file
// with ezdxf, audits it and prints a listing (Shift-JIS, one item a line) that the tests select from.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>

namespace dxf_audit {

// The listing dxf_audit.py prints for file; a run that fails is a test failure (its output is shown).
inline std::vector<std::string> Audit(const std::filesystem::path& file)
{
    // Found from the fixtures' folder (an absolute path the build gives), not from __FILE__, which a
    // compiler cache with a base folder makes relative.
    const std::filesystem::path script =
        std::filesystem::path(ZELVA_FIXTURES).parent_path() / "support" / "dxf_audit.py";
    const std::string command = "/usr/bin/python3 '" + script.string() + "' '" + file.string() + "' 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) {
        ADD_FAILURE() << "cannot run " << command;
        return {};
    }
    std::string output;
    char buffer[4096];
    for (size_t n; (n = fread(buffer, 1, sizeof(buffer), pipe)) > 0;)
        output.append(buffer, n);
    const int status = pclose(pipe);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;

    std::vector<std::string> listing;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);)
        listing.push_back(line);
    return listing;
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
