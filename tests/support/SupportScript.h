// The independent readers of tests/support (Python scripts run by /usr/bin/python3) on a file: the
// listing a script prints, one item a line.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>

namespace support_script {

// The lines the script of tests/support prints for file; a run that fails is a test failure (its
// output is shown).
inline std::vector<std::string> Run(const char* scriptName, const std::filesystem::path& file)
{
    // Found from the fixtures' folder (an absolute path the build gives), not from __FILE__, which a
    // compiler cache with a base folder makes relative.
    const std::filesystem::path script = std::filesystem::path(ZELVA_FIXTURES).parent_path() / "support" / scriptName;
    const std::string command = "/usr/bin/python3 '" + script.string() + "' '" + file.string() + "' 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) {
        ADD_FAILURE() << "cannot run " << command;
        return {};
    }
    std::string output;
    char buffer[65536];
    for (size_t n; (n = fread(buffer, 1, sizeof(buffer), pipe)) > 0;)
        output.append(buffer, n);
    const int status = pclose(pipe);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output.substr(0, 8000);

    std::vector<std::string> listing;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);)
        listing.push_back(line);
    return listing;
}

} // namespace support_script
