// The runtime folder: made private when it is missing, and a folder found standing under its name taken
// only when it is this user's own real folder that no one else may use; otherwise the sockets go nowhere.
#include "platform/ipc/RuntimeFolder.h"

#include "platform/ipc/MailSlot.h"
#include "tests/support/TestRuntimeFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// The runtime folder is looked for under a scratch folder of the test's own: as $XDG_RUNTIME_DIR/zelva
// (a name the layer chooses) or as $ZELVA_RUNTIME_DIR (the user's choice). Both variables come back.
class RuntimeFolderTest : public ::testing::Test {
protected:
    RuntimeFolderTest()
    {
        if (const char* xdg = getenv("XDG_RUNTIME_DIR"))
            m_savedXdg = xdg;
    }
    ~RuntimeFolderTest() override
    {
        if (m_savedXdg)
            setenv("XDG_RUNTIME_DIR", m_savedXdg->c_str(), 1);
        else
            unsetenv("XDG_RUNTIME_DIR");
    }

    // The folder the layer names itself under the session's folder.
    std::string UseSessionFolder()
    {
        unsetenv("ZELVA_RUNTIME_DIR");
        setenv("XDG_RUNTIME_DIR", m_scratch.Folder().c_str(), 1);
        return m_scratch.Folder() + "/zelva";
    }
    // The folder the user names.
    std::string UseChosenFolder()
    {
        const std::string chosen = m_scratch.Folder() + "/chosen";
        setenv("ZELVA_RUNTIME_DIR", chosen.c_str(), 1);
        return chosen;
    }
    std::string Elsewhere() const { return m_scratch.Folder() + "/elsewhere"; }

    TestRuntimeFolder m_scratch;   // restores ZELVA_RUNTIME_DIR last
    std::optional<std::string> m_savedXdg;
};

void MakeFolder(const std::string& path, mode_t mode)
{
    ASSERT_EQ(mkdir(path.c_str(), 0700), 0) << path;
    ASSERT_EQ(chmod(path.c_str(), mode), 0) << path;   // whatever the process's mask
}

mode_t ModeOf(const std::string& path)
{
    struct stat info;
    return lstat(path.c_str(), &info) == 0 ? info.st_mode : 0;
}

struct StandingCase {
    const char* what;
    std::function<void(const std::string& folder, const std::string& elsewhere)> make;
    bool takenAsSessions;   // as $XDG_RUNTIME_DIR/zelva
    bool takenAsChosen;     // as $ZELVA_RUNTIME_DIR
};

const StandingCase kStandingCases[] = {
    {"nothing: the folder is made", [](const std::string&, const std::string&) {}, true, true},
    {"an own folder of mode 0700", [](const std::string& f, const std::string&) { MakeFolder(f, 0700); }, true, true},
    {"an own folder others may look into",
     [](const std::string& f, const std::string&) { MakeFolder(f, 0755); }, false, true},
    {"an own folder the group may write in",
     [](const std::string& f, const std::string&) { MakeFolder(f, 0770); }, false, false},
    {"an own folder everyone may write in",
     [](const std::string& f, const std::string&) { MakeFolder(f, 01777); }, false, false},
    {"a symbolic link to an own folder of mode 0700",
     [](const std::string& f, const std::string& elsewhere) {
         MakeFolder(elsewhere, 0700);
         ASSERT_EQ(symlink(elsewhere.c_str(), f.c_str()), 0);
     },
     false, false},
    {"a file", [](const std::string& f, const std::string&) { std::ofstream(f) << "not a folder"; }, false, false},
};

TEST_F(RuntimeFolderTest, FolderStandingUnderItsNameIsTakenOnlyWhenPrivate)
{
    for (bool chosen : {false, true}) {
        for (const StandingCase& c : kStandingCases) {
            SCOPED_TRACE(std::string(chosen ? "ZELVA_RUNTIME_DIR: " : "XDG_RUNTIME_DIR/zelva: ") + c.what);
            const std::string folder = chosen ? UseChosenFolder() : UseSessionFolder();
            const bool taken = chosen ? c.takenAsChosen : c.takenAsSessions;
            std::error_code ignored;
            fs::remove_all(folder, ignored);
            fs::remove_all(Elsewhere(), ignored);
            c.make(folder, Elsewhere());
            const bool existed = fs::exists(fs::symlink_status(folder));

            // Asked without making it: the folder only when it stands and is taken.
            EXPECT_EQ(IpcRuntimeFolder(false), taken && existed ? folder : "");
            EXPECT_EQ(IpcRuntimeFolder(true), taken ? folder : "");
            if (!existed) {
                EXPECT_EQ(ModeOf(folder), S_IFDIR | 0700u);
            }
            std::string opened = "unset";
            const int descriptor = OpenIpcRuntimeFolder(true, opened);
            EXPECT_EQ(descriptor >= 0, taken);
            EXPECT_EQ(opened, taken ? folder : "");
            if (descriptor >= 0)
                close(descriptor);
        }
    }
}

TEST_F(RuntimeFolderTest, AnotherUsersFolderIsRefused)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "only the superuser can give a folder to another user";
    for (bool chosen : {false, true}) {
        SCOPED_TRACE(chosen ? "ZELVA_RUNTIME_DIR" : "XDG_RUNTIME_DIR/zelva");
        const std::string folder = chosen ? UseChosenFolder() : UseSessionFolder();
        MakeFolder(folder, 0700);
        ASSERT_EQ(chown(folder.c_str(), 65534, 65534), 0);
        EXPECT_EQ(IpcRuntimeFolder(false), "");
        EXPECT_EQ(IpcRuntimeFolder(true), "");
    }
}

// A relative $XDG_RUNTIME_DIR is passed over, as if it were unset: it would put the folder in whatever
// folder each run was started in. Nothing is made there, and a private folder found there is not taken.
TEST_F(RuntimeFolderTest, ARelativeSessionFolderIsPassedOver)
{
    unsetenv("ZELVA_RUNTIME_DIR");
    unsetenv("XDG_RUNTIME_DIR");
    const std::string withoutSession = IpcRuntimeFolder(true);
    const fs::path started = fs::current_path();
    fs::current_path(m_scratch.Folder());
    for (const char* value : {"run", "./run", "run/user"}) {
        SCOPED_TRACE(value);
        setenv("XDG_RUNTIME_DIR", value, 1);
        EXPECT_EQ(IpcRuntimeFolder(true), withoutSession);
        EXPECT_TRUE(fs::is_empty(m_scratch.Folder()));
        fs::create_directories(std::string(value) + "/zelva");
        fs::permissions(std::string(value) + "/zelva", fs::perms::owner_all);
        EXPECT_EQ(IpcRuntimeFolder(false), withoutSession);
        fs::remove_all("run");
    }
    fs::current_path(started);
}

// A mail slot in a refused folder is not made, and nothing lands where a link there leads: as when the
// folder cannot be made at all.
TEST_F(RuntimeFolderTest, NoSocketIsMadeThroughARefusedFolder)
{
    const std::string folder = UseSessionFolder();
    MakeFolder(Elsewhere(), 0700);
    ASSERT_EQ(symlink(Elsewhere().c_str(), folder.c_str()), 0);
    EXPECT_EQ(IpcSocketPath("mailslot.", "TEST_SLOT"), "");
    EXPECT_EQ(CreateMailslotA("\\\\.\\mailslot\\TEST_SLOT", 0, 0, nullptr), INVALID_HANDLE_VALUE);
    EXPECT_TRUE(fs::is_empty(Elsewhere()));
}

}  // namespace
