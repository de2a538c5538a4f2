// Starting programs: the words of a command line, a program that starts, and one that does not; a
// program that ends while its child runs on has no thread of the layer left when its exit handlers run.
#include "platform/ipc/Process.h"

#include "platform/ipc/KernelHandles.h"
#include "tests/support/TestRuntimeFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace {

TEST(Process, CommandLineWordsAsTheRuntimeSplitsThem)
{
    const struct {
        const char* line;
        std::vector<std::string> words;
    } cases[] = {
        {" /DDE#1234", {"/DDE#1234"}},
        {"a  b\tc", {"a", "b", "c"}},
        {"\"with blank\" x", {"with blank", "x"}},
        {"a\"b c\"d", {"ab cd"}},
        {"\"\"", {""}},
        {"", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SplitCommandLine(c.line), c.words) << c.line;
}

TEST(Process, StartsAProgramWithTheCommandLineWords)
{
    TestRuntimeFolder folder;
    const std::string marker = folder.Folder() + "/started";
    std::string line = " " + marker;
    PROCESS_INFORMATION process;
    STARTUPINFOA startup;
    ASSERT_TRUE(CreateProcessA("/usr/bin/touch", line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                               &process));
    EXPECT_TRUE(CloseHandle(process.hProcess));
    EXPECT_TRUE(CloseHandle(process.hThread));
    EXPECT_FALSE(CloseHandle(process.hThread));
    for (int tries = 0; tries < 500 && !std::filesystem::exists(marker); ++tries)
        std::this_thread::yield(), usleep(10000);
    EXPECT_TRUE(std::filesystem::exists(marker));

    char none[] = "";
    EXPECT_FALSE(CreateProcessA((folder.Folder() + "/missing").c_str(), none, nullptr, nullptr, FALSE, 0, nullptr,
                                nullptr, &startup, &process));
}

// The threads that reap the children are stopped and joined as the program ends, before the exit
// handlers registered ahead of them (a leak checker stops every thread it finds there); the child is
// left running.
TEST(Process, NoReapingThreadRunsOnWhenTheProgramEnds)
{
    FILE* probe = popen(ZELVA_EXIT_PROBE, "r");
    ASSERT_NE(probe, nullptr);
    unsigned long child = 0;
    int threads = -1;
    const int read = std::fscanf(probe, "child %lu threads %d", &child, &threads);
    const int status = pclose(probe);
    ASSERT_EQ(read, 2);
    ASSERT_GT(child, 0u);
    EXPECT_EQ(kill((pid_t)child, 0), 0) << "the child runs on";
    kill((pid_t)child, SIGKILL);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(threads, 1);
}

} // namespace
