// Window searches by title over this process's and other programs' top-level windows (an installed list,
// and the window of the peer that plays the anchor design program in a process of its own), process
// counts by executable name (an installed list, and two real running copies of a program), and the pump.
#include "core/ipc/WindowsAndProcesses.h"

#include "platform/base/Processes.h"
#include "platform/window/TopLevelWindows.h"
#include "platform/window/Window.h"
#include "platform/ipc/KernelHandles.h"
#include "platform/ipc/Process.h"
#include "tests/host/TempFolder.h"
#include "tests/support/TestRuntimeFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Exercises searches for windows by title, process counts by name and the message pump, first
// against installed lists and then against real processes. The installed lists, the window call
// log and the message queue are shared by the process, so the tests clear or reset them around
// their work. The tests with real processes need the lists removed again, which the fixtures do in
// TearDown. These handle values stand for windows of other programs and fit in 32 bits, unlike the
// peer's handle further down.
const HWND kVeldorMain = (HWND)0x7F000000;
const HWND kVeldorTool = (HWND)0x7F000004;
const HWND kUntitled = (HWND)0x7F000008;

class WindowSearchTest : public ::testing::Test {
protected:
    // Creation order matters: m_main comes after m_untitled and so lies on top of it. In the
    // installed list the design program stands before the tools window, and the tests for the
    // first and the last match rely on that order.
    void SetUp() override
    {
        GetWindowCallLog().Clear();
        ASSERT_TRUE(m_untitled.CreateEx(0, "Probe", "", WS_OVERLAPPEDWINDOW, 0, 0, 10, 10, nullptr, nullptr));
        ASSERT_TRUE(m_main.CreateEx(0, "Probe", "ZELVA5 - slope.zl5", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 10, 10,
                                    nullptr, nullptr));
        SetForeignWindowList([] {
            return std::vector<ForeignWindow>{
                {kVeldorMain, "VELDOR anchor design"}, {kUntitled, ""}, {kVeldorTool, "VELDOR tools"}};
        });
    }
    void TearDown() override
    {
        SetForeignWindowList(nullptr);
        GetWindowCallLog().Clear();
    }

    CWnd m_untitled;
    CWnd m_main;   // topmost of this process's windows
};

TEST_F(WindowSearchTest, FindsTheFirstTitleThatContainsTheText)
{
    EXPECT_EQ(IsExistSpecificWindow("ZELVA5"), m_main.m_hWnd);
    EXPECT_EQ(IsExistSpecificWindow("VELDOR"), kVeldorMain);
    EXPECT_EQ(IsExistSpecificWindow("tools"), kVeldorTool);
    EXPECT_EQ(IsExistSpecificWindow("veldor"), nullptr);   // case-sensitive
    EXPECT_EQ(IsExistSpecificWindow(""), nullptr);         // even with untitled windows about
}

TEST_F(WindowSearchTest, TitlesAreComparedByTheirFirst9999Bytes)
{
    // The dashes end three bytes before the last byte compared. If kWindowTitleBytes is 10000,
    // there are 9996 of them, A, B and C are bytes 9997 to 9999, and D is byte 10000, which no
    // longer takes part.
    const std::string padding(kWindowTitleBytes - 1 - 3, '-');
    SetForeignWindowList([padding] {
        return std::vector<ForeignWindow>{{kVeldorMain, (padding + "ABCDEF").c_str()}};
    });
    EXPECT_EQ(IsExistSpecificWindow("ABC"), kVeldorMain);
    EXPECT_EQ(IsExistSpecificWindow("ABCD"), nullptr);
}

TEST_F(WindowSearchTest, BringsTheFirstMatchOfTheFirstTextOrTheLastMatchOfTheSecond)
{
    struct Case {
        const char* first;
        const char* second;
        std::vector<HWND> foreground;
    };
    // In the first case both texts match a window, yet one call is expected: a match of the first
    // text ends the search. VELDOR matches two windows and so tells the directions apart, giving
    // kVeldorMain as the first text and kVeldorTool as the second.
    const Case cases[] = {
        {"VELDOR", "ZELVA5", {kVeldorMain}},
        {"", "VELDOR", {kVeldorTool}},        // the last window that matches the second text
        {"missing", "VELDOR", {kVeldorTool}},
        {"", "", {}},
        {"missing", "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.first) + " / " + c.second);
        GetWindowCallLog().Clear();
        ForeGroundSpecificWindow(c.first, c.second);
        EXPECT_EQ(GetWindowCallLog().foreground, c.foreground);
    }
}

TEST_F(WindowSearchTest, OwnWindowComesToTheFrontThroughItsActivePopup)
{
    // The popup's own title does not contain the text searched for, so it can reach the log only
    // through its owner, m_main, whose title does match.
    CWnd popup;
    ASSERT_TRUE(popup.CreateEx(0, "Probe", "question", WS_POPUP | WS_VISIBLE, 0, 0, 10, 10, m_main.m_hWnd, nullptr));
    popup.SetActiveWindow();
    GetWindowCallLog().Clear();
    ForeGroundSpecificWindow("slope.zl5", "");
    EXPECT_EQ(GetWindowCallLog().foreground, std::vector<HWND>{popup.m_hWnd});
}

class ProcessCountTest : public ::testing::Test {
protected:
    // Drops the installed list, so that the test with real copies counts the processes that are
    // really running.
    void TearDown() override { SetProcessListSource(nullptr); }
};

TEST_F(ProcessCountTest, CountsEveryProcessWhoseNameContainsTheTextButNotTheFirstEntry)
{
    SetProcessListSource([] {
        return std::vector<ProcessEntry>{{10, "Veldor.exe"}, {11, "zelva"}, {12, "Veldor.exe"}, {13, "OldVeldor.exe"}};
    });
    struct Case {
        const char* text;
        int count;
    };
    // Veldor.exe gives 3 from the ids 10, 12 and 13, because OldVeldor.exe contains the text as
    // well. The first entry of the installed list is therefore counted; what must not be found is
    // a process called System Process.
    const Case cases[] = {
        {"Veldor.exe", 3}, {"Old", 1}, {"veldor", 0}, {"System Process", 0}, {"nothing", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(IsExistSpecificWindowCount(c.text), c.count);
    }
}

// A copy of the system's sleep program under a name of its own, started as often as asked and ended
// with the test.
class SleepingCopies {
public:
    // The process id in the name keeps other programs, and a second run of the tests at the same
    // time, out of the count.
    explicit SleepingCopies(const TempFolder& folder) : m_name("zvsleep-" + std::to_string(getpid()))
    {
        m_program = folder.PathOf(m_name);
        // With an error_code, copy_file returns false for a missing source instead of throwing, so
        // the next place is tried. If neither exists, there is no program to run and Start fails.
        for (const char* source : {"/bin/sleep", "/usr/bin/sleep"}) {
            std::error_code error;
            if (std::filesystem::copy_file(source, m_program, error))
                break;
        }
    }
    ~SleepingCopies()
    {
        // Without waitpid a killed child would stay in the process table as a zombie until this
        // process ends.
        for (pid_t child : m_children) {
            kill(child, SIGKILL);
            waitpid(child, nullptr, 0);
        }
    }
    bool Start()
    {
        // The 60 seconds are a limit of their own: a copy ends by itself even if the destructor
        // never runs.
        char* argv[] = {m_name.data(), const_cast<char*>("60"), nullptr};
        pid_t child = 0;
        if (posix_spawn(&child, m_program.c_str(), nullptr, nullptr, argv, environ) != 0)
            return false;
        // Recorded only after a successful start. A child id left at 0 must not get into the list,
        // since kill with 0 signals the caller's whole process group.
        m_children.push_back(child);
        return true;
    }
    const std::string& Name() const { return m_name; }

private:
    std::string m_name;
    std::string m_program;
    std::vector<pid_t> m_children;
};

TEST_F(ProcessCountTest, TwoRunningCopiesOfAProgramCountTwo)
{
    TempFolder folder("process-count-test");
    // Declared after the folder and so destroyed before it: the copies are ended before the folder
    // that holds their program goes.
    SleepingCopies copies(folder);
    // The file already exists at this point, so 0 shows that running processes are counted and not
    // files.
    EXPECT_EQ(IsExistSpecificWindowCount(copies.Name().c_str()), 0);
    if (!copies.Start() || !copies.Start())
        GTEST_SKIP() << "the temporary folder does not run programs";
    EXPECT_EQ(IsExistSpecificWindowCount(copies.Name().c_str()), 2);
}

// The peer's window is found by its title in another process, is brought to the front, and is gone once
// the peer has died, without the peer ever saying so.
TEST(ForeignProcessWindowTest, AnotherProcesssWindowIsFoundUntilThatProcessDies)
{
    TestRuntimeFolder runtime;
    GetWindowCallLog().Clear();
    // A std::string and not a literal, because CreateProcessA takes a command line it may write
    // to.
    std::string line = " /DDE#1";
    PROCESS_INFORMATION process;
    STARTUPINFOA startup;
    ASSERT_TRUE(CreateProcessA(ZELVA_ANCHOR_PEER, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                               &process));
    // Closing the handles does not end the peer; its process id stays in the structure for the
    // checks and the kill below.
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    // Polls every 10 ms for at most 2000 rounds, about 20 seconds plus the time of the tests
    // themselves, then asks once more for the result.
    const auto waitFor = [](const std::function<bool()>& test) {
        for (int i = 0; i < 2000 && !test(); i++)
            usleep(10000);
        return test();
    };
    ASSERT_TRUE(waitFor([] { return IsExistSpecificWindow("VELDOR Version") != nullptr; }));
    const HWND found = IsExistSpecificWindow("VELDOR Version");
    // The upper 32 bits of the handle hold the owner's process id: for process 0x1234 the handle
    // is 0x1234 followed by eight more hex digits. This ties the window to the peer just started,
    // not to another program with the same title.
    EXPECT_EQ((DWORD)((uintptr_t)found >> 32), process.dwProcessId);
    char title[64];
    GetWindowText(found, title, sizeof(title));
    EXPECT_STREQ(title, "VELDOR Version 9.0 (anchor peer)");

    ForeGroundSpecificWindow("VELDOR Version", "");
    EXPECT_EQ(GetWindowCallLog().foreground, std::vector<HWND>{found});

    // SIGKILL cannot be caught, so the peer has no chance to destroy its window or report its end.
    kill((pid_t)process.dwProcessId, SIGKILL);
    EXPECT_TRUE(waitFor([] { return IsExistSpecificWindow("VELDOR Version") == nullptr; }));
    GetWindowCallLog().Clear();
}

class PumpProbe : public CWnd {
public:
    int received = 0;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_APP + 1) {
            // Only the first message posts another, otherwise the pump would never run out of
            // work. The counter thus goes to 2 in the first pump and to 3 in the second.
            if (++received == 1)
                PostMessage(WM_APP + 1);   // posted while pumping: taken by the same pump
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

TEST(DoEventsTest, DispatchesWhatWaitsAndKeepsAQuitRequest)
{
    // Removes messages other tests may have left; the reset at the end does the same for the tests
    // that follow.
    AfxResetMessageQueue();
    PumpProbe probe;
    ASSERT_TRUE(probe.CreateEx(0, "Probe", "pump", WS_OVERLAPPEDWINDOW, 0, 0, 10, 10, nullptr, nullptr));
    probe.PostMessage(WM_APP + 1);
    DoEventsVC();
    EXPECT_EQ(probe.received, 2);

    probe.PostMessage(WM_APP + 1);
    PostQuitMessage(7);
    DoEventsVC();
    EXPECT_EQ(probe.received, 3);
    // The pump must leave the quit request in the queue, with its exit code, for the main loop to
    // find; swallowing it would keep the program running.
    MSG msg;
    ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, (UINT)WM_QUIT);
    EXPECT_EQ(msg.wParam, (WPARAM)7);
    AfxResetMessageQueue();
}

}  // namespace
