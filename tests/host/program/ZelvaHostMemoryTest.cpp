// zelva-host when its memory runs out. A build without the sanitizers runs it under a limit on its
// address space, as the shell sets it. AddressSanitizer reserves terabytes of address space for its
// shadow, so such a limit would stop a sanitized program at once: there the sanitizer's own allocator is
// told to refuse the same large block (and to return no memory rather than stop the program), which the
// program meets as it meets a limit.
#include "tests/host/program/ZelvaHostRun.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>

namespace {

const fs::path kExample = fs::path(ZELVA_EXAMPLES) / "slope-plan.dxf";

// The names in the test's folder, the program's output streams among them.
std::set<std::string> FolderNames(const fs::path& folder)
{
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

// The program's standard error without the warning the sanitizer's allocator prints as it refuses a
// block ("==PID==WARNING: AddressSanitizer failed to allocate ...").
std::string WithoutSanitizerLines(const std::string& err)
{
    std::istringstream in(err);
    std::string kept;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("==", 0) != 0)
            kept += line + "\n";
    }
    return kept;
}

// Memory that runs out while an output is made is reported for that output, not for the input. A
// PNG of 16384 x 8192 pixels needs 512 MB for its image, which a limit of 384 MB refuses, while the rest
// of the run fits in it easily.
TEST_F(ZelvaHostRunTest, MemoryRunningOutIsReportedForTheOutput)
{
    const std::string svg = Write("plan.svg", "the earlier drawing");
    const std::string png = PathOf("plan.png");
    const std::vector<std::string> args = {"convert", kExample.string(), "--svg", svg, "--png", png,
                                           "--size", "16384x8192"};
    RunResult run;
    if (kSanitized) {
        const char* options = std::getenv("ASAN_OPTIONS");
        const std::string limit = std::string(options != nullptr ? options : "") +
                                  ":max_allocation_size_mb=384:allocator_may_return_null=1";
        run = Run(args, "ASAN_OPTIONS='" + limit + "' ");
        run.err = WithoutSanitizerLines(run.err);
    } else {
        run = Run(args, "", 0, "ulimit -v " + std::to_string(384 * 1024));
    }
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.out.find("entities: 77"), std::string::npos) << run.out;
    EXPECT_EQ(run.err, "zelva-host: " + png + ": memory ran out while drawing the PNG picture\n");
    EXPECT_EQ(ReadAll(svg), "the earlier drawing");
    EXPECT_EQ(FolderNames(Folder()), (std::set<std::string>{"plan.svg", "stdout", "stderr"}));
}

}  // namespace
