// The lock taken through a file of its own: held while the object lives, its file removed after; no lock
// on something at its name that is no file, which stays as it is.
#include "platform/base/LockFile.h"
#include "tests/host/TempFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class LockFileTest : public ::testing::Test, protected TempFolder {
protected:
    LockFileTest() : TempFolder("lock-file") {}
};

}  // namespace

TEST_F(LockFileTest, TheLockIsHeldOnItsFileWhileTheObjectLives)
{
    const std::string path = PathOf("profile.ini.lock");
    {
        const LockFile lock(path);
        ASSERT_EQ(lock.Error(), 0);
        // Another open description of the file finds it locked.
        const int other = open(path.c_str(), O_RDONLY | O_CLOEXEC);
        ASSERT_GE(other, 0);
        EXPECT_EQ(flock(other, LOCK_EX | LOCK_NB), -1);
        EXPECT_EQ(errno, EWOULDBLOCK);
        close(other);
    }
    EXPECT_FALSE(fs::exists(fs::symlink_status(path)));
    // A file left at the name (by a holder a signal ended) is taken as it is.
    Write("profile.ini.lock", "");
    EXPECT_EQ(LockFile(path).Error(), 0);
    EXPECT_FALSE(fs::exists(fs::symlink_status(path)));
}

TEST_F(LockFileTest, NothingButAFileTakesTheLock)
{
    const std::string path = PathOf("profile.ini.lock");
    const struct {
        const char* name;
        std::function<void()> put;
        int error;
        fs::file_type type;
    } cases[] = {
        {"pipe", [&path] { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); }, EPERM, fs::file_type::fifo},
        {"folder", [&path] { fs::create_directory(path); }, EISDIR, fs::file_type::directory},
        {"link", [&path, this] { fs::create_symlink(PathOf("elsewhere"), path); }, ELOOP, fs::file_type::symlink},
        {"no folder", [] {}, ENOENT, fs::file_type::not_found},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string at = std::string(c.name) == "no folder" ? PathOf("none/profile.ini.lock") : path;
        c.put();
        EXPECT_EQ(LockFile(at).Error(), c.error);
        EXPECT_EQ(fs::symlink_status(at).type(), c.type);
        EXPECT_FALSE(fs::exists(PathOf("elsewhere")));
        fs::remove(path);
    }
}
