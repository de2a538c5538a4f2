// The walk over all top-level windows: this process's own in Z order, then the installed list of other
// programs' windows, whose titles and pop-ups the handle functions answer; with none installed, the lists
// the processes publish in the runtime folder (each test has a folder of its own).
#include "platform/window/TopLevelWindows.h"

#include "platform/window/Window.h"
#include "tests/support/TestRuntimeFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

const HWND kForeignA = (HWND)0x7F000000;
const HWND kForeignB = (HWND)0x7F000004;

struct Walk {
    std::vector<HWND> seen;
    size_t stopAfter = 0;   // 0: never stop
};

BOOL Record(HWND hwnd, LPARAM lParam)
{
    Walk* walk = reinterpret_cast<Walk*>(lParam);
    walk->seen.push_back(hwnd);
    return walk->stopAfter == 0 || walk->seen.size() < walk->stopAfter;
}

class TopLevelWindowsTest : public ::testing::Test {
protected:
    void TearDown() override { SetForeignWindowList(nullptr); }

    // The list this process publishes ("" when there is none).
    std::string Published() const
    {
        std::ifstream in(m_runtime.Folder() + "/windows." + std::to_string(getpid()), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    static std::string Line(const CWnd& wnd, const char* title)
    {
        char handle[32];
        snprintf(handle, sizeof(handle), "%llx", (unsigned long long)(uintptr_t)wnd.m_hWnd);
        return std::string(handle) + "\t" + title + "\n";
    }

    TestRuntimeFolder m_runtime;
};

TEST_F(TopLevelWindowsTest, EnumeratesOwnWindowsThenForeignOnesUntilTheCallbackStops)
{
    CWnd older, newer;
    ASSERT_TRUE(older.CreateEx(0, "Probe", "older", WS_OVERLAPPEDWINDOW, 0, 0, 10, 10, nullptr, nullptr));
    ASSERT_TRUE(newer.CreateEx(0, "Probe", "newer", WS_OVERLAPPEDWINDOW, 0, 0, 10, 10, nullptr, nullptr));
    SetForeignWindowList([] { return std::vector<ForeignWindow>{{kForeignA, "VELDOR"}, {kForeignB, ""}}; });

    Walk all;
    EXPECT_TRUE(EnumWindows(&Record, reinterpret_cast<LPARAM>(&all)));
    std::vector<HWND> own;
    for (HWND top = GetWindow(GetDesktopWindow(), GW_CHILD); top; top = GetWindow(top, GW_HWNDNEXT))
        own.push_back(top);
    std::vector<HWND> expected = own;
    expected.push_back(kForeignA);
    expected.push_back(kForeignB);
    EXPECT_EQ(all.seen, expected);
    EXPECT_EQ(own.front(), newer.m_hWnd);

    Walk stopped;
    stopped.stopAfter = 1;
    EnumWindows(&Record, reinterpret_cast<LPARAM>(&stopped));
    EXPECT_EQ(stopped.seen.size(), 1u);

    SetForeignWindowList(nullptr);
    Walk ownOnly;
    EnumWindows(&Record, reinterpret_cast<LPARAM>(&ownOnly));
    EXPECT_EQ(ownOnly.seen, own);
}

TEST_F(TopLevelWindowsTest, ForeignWindowsAnswerTheirTitleAndStandForTheirPopup)
{
    SetForeignWindowList([] { return std::vector<ForeignWindow>{{kForeignA, "VELDOR anchor design"}}; });
    char title[8];
    EXPECT_EQ(GetWindowText(kForeignA, title, sizeof(title)), 7);
    EXPECT_STREQ(title, "VELDOR ");
    EXPECT_EQ(GetLastActivePopup(kForeignA), kForeignA);

    EXPECT_EQ(GetWindowText(kForeignB, title, sizeof(title)), 0);
    EXPECT_STREQ(title, "");
    EXPECT_EQ(GetLastActivePopup(kForeignB), nullptr);
}

// Making, retitling and destroying a titled top-level window publishes the list again, topmost first;
// untitled and child windows are not in it, and the list goes when the last titled window does.
TEST_F(TopLevelWindowsTest, TheProcessPublishesItsTitledTopLevelWindows)
{
    CWnd first, untitled, second;
    ASSERT_TRUE(first.CreateEx(0, "Probe", "VELDOR Version 1", WS_OVERLAPPEDWINDOW, 0, 0, 10, 10, nullptr, nullptr));
    EXPECT_EQ(Published(), Line(first, "VELDOR Version 1"));
    ASSERT_TRUE(untitled.CreateEx(0, "Probe", "", WS_OVERLAPPEDWINDOW, 0, 0, 10, 10, nullptr, nullptr));
    ASSERT_TRUE(second.CreateEx(0, "Probe", "two\nlines", WS_OVERLAPPEDWINDOW, 0, 0, 10, 10, nullptr, nullptr));
    CWnd child;
    ASSERT_TRUE(child.Create(nullptr, "a child", WS_VISIBLE, CRect(0, 0, 5, 5), &first, 100));
    EXPECT_EQ(Published(), Line(second, "two lines") + Line(first, "VELDOR Version 1"));

    first.SetWindowText("renamed");
    EXPECT_EQ(Published(), Line(second, "two lines") + Line(first, "renamed"));
    second.DestroyWindow();
    EXPECT_EQ(Published(), Line(first, "renamed"));
    first.DestroyWindow();
    EXPECT_EQ(Published(), "");
}

// With no list installed, the walk reads the lists of the other live processes: a handle carries the
// process id above its own handle; lines that are no window are skipped; the list of a process that
// ended is skipped and removed, and this process's own list is never read as another program's.
TEST_F(TopLevelWindowsTest, OtherLiveProcessesWindowsComeFromTheirPublishedLists)
{
    const long live = (long)getppid();
    const pid_t ended = fork();
    ASSERT_GE(ended, 0);
    if (ended == 0)
        _exit(0);
    waitpid(ended, nullptr, 0);
    const std::string folder = m_runtime.Folder();
    std::ofstream(folder + "/windows." + std::to_string(live), std::ios::binary)
        << "10004\tVELDOR Version 9\n" << "zz\tnot a handle\n" << "no tab\n" << "0\tnull handle\n"
        << "20008\t\n";
    std::ofstream(folder + "/windows." + std::to_string(ended), std::ios::binary) << "30000\tgone\n";
    std::ofstream(folder + "/windows.x12", std::ios::binary) << "40000\tnot a list\n";
    CWnd mine;
    ASSERT_TRUE(mine.CreateEx(0, "Probe", "mine", WS_OVERLAPPEDWINDOW, 0, 0, 10, 10, nullptr, nullptr));

    Walk all;
    EnumWindows(&Record, reinterpret_cast<LPARAM>(&all));
    const HWND veldor = (HWND)(uintptr_t)(((unsigned long long)live << 32) | 0x10004);
    const HWND untitled = (HWND)(uintptr_t)(((unsigned long long)live << 32) | 0x20008);
    ASSERT_GE(all.seen.size(), 3u);
    EXPECT_EQ(std::vector<HWND>(all.seen.end() - 2, all.seen.end()), (std::vector<HWND>{veldor, untitled}));
    EXPECT_EQ(std::count(all.seen.begin(), all.seen.end(), mine.m_hWnd), 1);
    char title[64];
    EXPECT_EQ(GetWindowText(veldor, title, sizeof(title)), 16);
    EXPECT_STREQ(title, "VELDOR Version 9");
    EXPECT_EQ(GetLastActivePopup(veldor), veldor);
    EXPECT_FALSE(std::ifstream(folder + "/windows." + std::to_string(ended)).is_open());

    // An installed list takes the place of the published ones.
    SetForeignWindowList([] { return std::vector<ForeignWindow>{{kForeignA, "installed"}}; });
    Walk installed;
    EnumWindows(&Record, reinterpret_cast<LPARAM>(&installed));
    EXPECT_EQ(installed.seen.back(), kForeignA);
    EXPECT_EQ(std::count(installed.seen.begin(), installed.seen.end(), veldor), 0);
}

// A link standing in the runtime folder is never followed: the list is written into a new file and renamed
// over whatever stands under its name, so a link there is replaced and what it leads to stays as it was,
// and another process's list that is a link is not read.
TEST_F(TopLevelWindowsTest, LinksInTheRuntimeFolderAreNeverFollowed)
{
    char outside[] = "/tmp/zelva-outside-XXXXXX";
    ASSERT_NE(mkdtemp(outside), nullptr);
    const std::string list = m_runtime.Folder() + "/windows." + std::to_string(getpid());
    const std::string links[] = {list, list + ".new"};
    for (size_t i = 0; i < std::size(links); ++i) {
        const std::string target = std::string(outside) + "/target" + std::to_string(i);
        std::ofstream(target, std::ios::binary) << "precious";
        ASSERT_EQ(symlink(target.c_str(), links[i].c_str()), 0);
    }
    const std::string planted = std::string(outside) + "/planted";
    std::ofstream(planted, std::ios::binary) << "10004\tplanted\n";
    ASSERT_EQ(symlink(planted.c_str(), (m_runtime.Folder() + "/windows." + std::to_string(getppid())).c_str()), 0);

    CWnd first;
    ASSERT_TRUE(first.CreateEx(0, "Probe", "VELDOR Version 1", WS_OVERLAPPEDWINDOW, 0, 0, 10, 10, nullptr, nullptr));
    EXPECT_EQ(Published(), Line(first, "VELDOR Version 1"));
    struct stat info;
    ASSERT_EQ(lstat(list.c_str(), &info), 0);
    EXPECT_TRUE(S_ISREG(info.st_mode));
    for (size_t i = 0; i < std::size(links); ++i) {
        std::ifstream target(std::string(outside) + "/target" + std::to_string(i), std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(target), std::istreambuf_iterator<char>()), "precious");
    }

    Walk all;
    EnumWindows(&Record, reinterpret_cast<LPARAM>(&all));
    for (HWND hwnd : all.seen)
        EXPECT_NE((unsigned long long)(uintptr_t)hwnd >> 32, (unsigned long long)getppid());
    std::filesystem::remove_all(outside);
}

}  // namespace
