// Running the built zelva-host as a person runs it from a shell: its arguments, its environment, its
// status and what it printed, in a temporary folder of the test's own.
#pragma once

#include "tests/host/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <time.h>

namespace fs = std::filesystem;

struct RunResult {
    int status = -1;   // 137 when the program was killed at its deadline
    std::string out;
    std::string err;
    double seconds = 0;   // how long it ran
};

inline std::string ReadAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

class ZelvaHostRunTest : public ::testing::Test, protected TempFolder {
protected:
    ZelvaHostRunTest() : TempFolder("zelva-host-run") {}

    // Runs the program with args (paths without quotes or blanks), its output kept in the folder.
    // environment: assignments put before the program ("NAME='value' ..."); deadline: seconds after
    // which the program is killed, 0 for none; limits: what the shell sets for the program before it
    // starts it ("ulimit -v KB"), none when empty; folder: the folder it starts in, the test's own
    // current folder when empty.
    RunResult Run(const std::vector<std::string>& args, const std::string& environment = "", double deadline = 0,
                  const std::string& limits = "", const std::string& folder = "")
    {
        // The user's own profile stays out of the tests: a run keeps its settings for itself unless the
        // environment names a profile.
        std::string command = (folder.empty() ? std::string() : "cd '" + folder + "' && ") +
                              (limits.empty() ? std::string() : limits + " && ") + "ZELVA_PROFILE=none " + environment;
        if (deadline > 0)
            command += "timeout -s KILL " + std::to_string(deadline) + " ";
        command += "'" + m_program + "'";
        for (const std::string& arg : args)
            command += " '" + arg + "'";
        const std::string out = PathOf("stdout"), err = PathOf("stderr");
        command += " </dev/null >'" + out + "' 2>'" + err + "'";
        RunResult result;
        timespec start {}, end {};
        clock_gettime(CLOCK_MONOTONIC, &start);
        const int status = std::system(command.c_str());
        clock_gettime(CLOCK_MONOTONIC, &end);
        result.seconds = (double)(end.tv_sec - start.tv_sec) + (double)(end.tv_nsec - start.tv_nsec) / 1e9;
        result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        result.out = ReadAll(out);
        result.err = ReadAll(err);
        return result;
    }

    // The program Run starts: the one built, unless a test runs a copy of it.
    std::string m_program = ZELVA_HOST_PROGRAM;
};
