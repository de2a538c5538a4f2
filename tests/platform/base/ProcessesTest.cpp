// The process snapshot: the idle process first, then the processes of /proc with their executables'
// names, or the list a test installed.
#include "platform/base/Processes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <unistd.h>

namespace {

class ProcessesTest : public ::testing::Test {
protected:
    // Runs even after a failed ASSERT has ended a test early, so an installed list never reaches
    // the next test.
    void TearDown() override { SetProcessListSource(nullptr); }
};

TEST_F(ProcessesTest, SnapshotStartsWithTheIdleProcessAndHoldsThisProgram)
{
    std::vector<ProcessEntry> snapshot = GetProcessSnapshot();
    // Stops the test here when the snapshot is too short, since the lines below read element 0 and
    // form begin() + 1.
    ASSERT_GE(snapshot.size(), 2u);
    EXPECT_EQ(snapshot[0].processId, 0u);
    EXPECT_EQ(snapshot[0].exeFile, kIdleProcessName);
    EXPECT_TRUE(std::is_sorted(snapshot.begin() + 1, snapshot.end(),
                               [](const ProcessEntry& a, const ProcessEntry& b) { return a.processId < b.processId; }));

    char self[4096];
    // readlink adds no terminating NUL, so the text is built from the returned length; -1 on
    // failure must be caught before the cast to size_t.
    ssize_t length = readlink("/proc/self/exe", self, sizeof(self) - 1);
    ASSERT_GT(length, 0);
    std::string exe(self, (size_t)length);
    // "/usr/bin/x" becomes "x"; without a slash, npos + 1 wraps to 0 and the whole text stays.
    exe = exe.substr(exe.rfind('/') + 1);
    auto me = std::find_if(snapshot.begin(), snapshot.end(),
                           [](const ProcessEntry& entry) { return entry.processId == (DWORD)getpid(); });
    ASSERT_NE(me, snapshot.end());
    EXPECT_EQ(me->exeFile, exe.c_str());
}

TEST_F(ProcessesTest, AnInstalledListFollowsTheIdleProcess)
{
    // The list names no idle process, so the three entries expected are that one plus these two.
    SetProcessListSource([] { return std::vector<ProcessEntry>{{40, "veldor.exe"}, {41, "zelva"}}; });
    std::vector<ProcessEntry> snapshot = GetProcessSnapshot();
    ASSERT_EQ(snapshot.size(), 3u);
    EXPECT_EQ(snapshot[0].exeFile, kIdleProcessName);
    EXPECT_EQ(snapshot[1].processId, 40u);
    EXPECT_EQ(snapshot[2].exeFile, "zelva");

    SetProcessListSource(nullptr);
    EXPECT_GT(GetProcessSnapshot().size(), 2u);
}

}  // namespace
