// zelva-host when its memory runs out: run under a limit on its address space, as the shell sets it.
// AddressSanitizer reserves terabytes of address space for its shadow, so such a limit stops a sanitized
// program at once: the normal build runs these tests (in unsanitized_tests too, tests/CMakeLists.txt).
#include "tests/host/program/ZelvaHostRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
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

// Memory that runs out while an output is made is reported for that output, not for the input. A
// PNG of 16384 x 8192 pixels needs 512 MB for its image, which a limit of 384 MB on the program's
// address space refuses, while the rest of the run fits in it easily.
TEST_F(ZelvaHostRunTest, MemoryRunningOutIsReportedForTheOutput)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer reserves terabytes of address space: a limit on it stops the program at once";
#endif
    const std::string svg = Write("plan.svg", "the earlier drawing");
    const std::string png = PathOf("plan.png");
    const RunResult run = Run({"convert", kExample.string(), "--svg", svg, "--png", png, "--size", "16384x8192"},
                              "", 0, "ulimit -v " + std::to_string(384 * 1024));
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.out.find("entities: 77"), std::string::npos) << run.out;
    EXPECT_EQ(run.err, "zelva-host: " + png + ": memory ran out while drawing the PNG picture\n");
    EXPECT_EQ(ReadAll(svg), "the earlier drawing");
    EXPECT_EQ(FolderNames(Folder()), (std::set<std::string>{"plan.svg", "stdout", "stderr"}));
}

}  // namespace
