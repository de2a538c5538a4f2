// The shell's open call: recorded always, handed to the launcher for "open" only.
#include "platform/window/Shell.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Installs a launcher that records the commands it is given (and accepts them or not), and restores
// the default afterwards.
class RecordingLauncher {
public:
    // The installed lambda keeps a pointer to this object and appends to its commands, so the
    // object has to outlive the launcher; the destructor removes the one before the members of the
    // other are destroyed.
    explicit RecordingLauncher(bool accepts)
    {
        ClearShellExecuteLog();
        SetShellLauncher([this, accepts](const std::vector<std::string>& command) {
            commands.push_back(command);
            return accepts;
        });
    }
    ~RecordingLauncher()
    {
        SetShellLauncher(nullptr);
        ClearShellExecuteLog();
    }
    std::vector<std::vector<std::string>> commands;
};

// accepts is what the launcher would answer if asked, launched what the record must say
// afterwards. They differ for "print" and for the empty file, where an accepting launcher is never
// asked.
struct ShellCase {
    const char* name;
    const char16_t* operation;
    const char16_t* file;
    bool accepts;
    bool launched;
    INT_PTR result; // 0: any success value above 32
};

const ShellCase kShellCases[] = {
    {"open an address", u"open", u"http://example.invalid/dl?v=1", true, true, 0},
    {"the default verb is open", nullptr, u"http://example.invalid/", true, true, 0},
    {"no program to open it", u"open", u"http://example.invalid/", false, false, SE_ERR_NOASSOC},
    {"other verbs are not offered", u"print", u"/tmp/x.txt", true, false, SE_ERR_NOASSOC},
    {"nothing to open", u"open", u"", true, false, SE_ERR_FNF},
};

TEST(ShellTest, OpenIsRecordedAndLaunched)
{
    for (const ShellCase& c : kShellCases) {
        SCOPED_TRACE(c.name);
        // A new launcher for each row empties the log, so the size of one checked below counts
        // this row's call alone.
        RecordingLauncher launcher(c.accepts);
        INT_PTR result = (INT_PTR)ShellExecuteW(nullptr, c.operation, c.file, nullptr, nullptr, SW_SHOWNORMAL);
        if (c.result == 0) {
            EXPECT_GT(result, 32);
        } else {
            EXPECT_EQ(result, c.result);
        }
        ASSERT_EQ(GetShellExecuteLog().size(), 1u);
        const ShellExecuteRecord& record = GetShellExecuteLog()[0];
        EXPECT_EQ(record.file.str(), std::u16string(c.file));
        EXPECT_EQ(record.showCmd, SW_SHOWNORMAL);
        EXPECT_EQ(record.launched, c.launched);
        // A null verb counts as "open". For "print" with "/tmp/x.txt" isOpen is false, so no
        // command may arrive although the launcher would accept it.
        const bool isOpen = c.operation == nullptr || std::u16string(c.operation) == u"open";
        const bool asked = isOpen && *c.file;
        ASSERT_EQ(launcher.commands.size(), asked ? 1u : 0u);
        if (asked) {
            EXPECT_EQ(launcher.commands[0], (std::vector<std::string>{"xdg-open", CStringW(c.file).ToUtf8()}));
        }
    }
}

TEST(ShellTest, DefaultLauncherWithoutXdgOpenOnThePath)
{
    ClearShellExecuteLog();
    const char* saved = getenv("PATH");
    // Copied at once, because the setenv below may invalidate the pointer that getenv returned.
    const std::string savedPath = saved ? saved : "";
    setenv("PATH", "/nonexistent-folder", 1);
    INT_PTR result = (INT_PTR)ShellExecuteW(nullptr, u"open", u"http://example.invalid/", nullptr, nullptr, SW_SHOWNORMAL);
    // PATH is put back before the checks, since a failing ASSERT leaves the test early and later
    // tests share the environment.
    setenv("PATH", savedPath.c_str(), 1);
    EXPECT_EQ(result, SE_ERR_NOASSOC);
    ASSERT_EQ(GetShellExecuteLog().size(), 1u);
    EXPECT_FALSE(GetShellExecuteLog()[0].launched);
    ClearShellExecuteLog();
}

} // namespace
