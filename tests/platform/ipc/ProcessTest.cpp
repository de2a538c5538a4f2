// Starting programs: the words of a command line, a program that starts, and one that does not.
#include "platform/ipc/Process.h"

#include "platform/ipc/KernelHandles.h"
#include "tests/support/TestRuntimeFolder.h"

#include <gtest/gtest.h>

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

} // namespace
