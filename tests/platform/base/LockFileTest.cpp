// The lock taken through a file of its own: held while the object lives, its file kept for the next
// holder; no lock on something at its name that is no lock file, which stays as it is.
#include "platform/base/LockFile.h"
#include "tests/host/TempFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <functional>
#include <string>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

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
    // The file stays (removing it by name could remove what another put there since) and is taken again.
    ASSERT_TRUE(fs::is_regular_file(fs::symlink_status(path)));
    const std::string kept = ReadFile(path);
    EXPECT_EQ(LockFile(path).Error(), 0);
    EXPECT_EQ(ReadFile(path), kept);
}

// A shared lock is held with other shared ones at once, and keeps out an exclusive one, as an exclusive
// lock keeps out a shared one.
TEST_F(LockFileTest, ASharedLockIsHeldWithOtherReadersAlone)
{
    const std::string path = PathOf("profile.ini.lock");
    const struct {
        LockFile::Sharing held;
        int other;      // the lock another open description asks for
        bool taken;     // whether it gets it while the first is held
    } cases[] = {
        {LockFile::kShared, LOCK_SH, true},
        {LockFile::kShared, LOCK_EX, false},
        {LockFile::kExclusive, LOCK_SH, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.other);
        const LockFile lock(path, LockFile::kNewFileMode, c.held);
        ASSERT_EQ(lock.Error(), 0);
        const int other = open(path.c_str(), O_RDONLY | O_CLOEXEC);
        ASSERT_GE(other, 0);
        EXPECT_EQ(flock(other, c.other | LOCK_NB) == 0, c.taken);
        close(other);
    }
}

// Anything at the name but a lock file is left as it is and takes no lock.
TEST_F(LockFileTest, NothingButALockFileTakesTheLock)
{
    const std::string path = PathOf("profile.ini.lock");
    const struct {
        const char* name;
        std::function<void()> put;
        int error;
        const char* found;
        fs::file_type type;
    } cases[] = {
        {"pipe", [&path] { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); }, EEXIST, "a pipe", fs::file_type::fifo},
        {"folder", [&path] { fs::create_directory(path); }, EEXIST, "a folder", fs::file_type::directory},
        {"link", [&path, this] { fs::create_symlink(PathOf("elsewhere"), path); }, EEXIST, "a symbolic link",
         fs::file_type::symlink},
        {"a file of other bytes", [this] { Write("profile.ini.lock", "mine\n"); }, EEXIST,
         "a file that is no lock file", fs::file_type::regular},
        {"an empty file", [this] { Write("profile.ini.lock", ""); }, EEXIST, "a file that is no lock file",
         fs::file_type::regular},
        {"no folder", [] {}, ENOENT, nullptr, fs::file_type::not_found},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string at = std::string(c.name) == "no folder" ? PathOf("none/profile.ini.lock") : path;
        c.put();
        const std::string before = c.type == fs::file_type::regular ? ReadFile(at) : "";
        const LockFile lock(at);
        EXPECT_EQ(lock.Error(), c.error);
        EXPECT_STREQ(lock.Found(), c.found);
        EXPECT_EQ(fs::symlink_status(at).type(), c.type);
        if (c.type == fs::file_type::regular) {
            EXPECT_EQ(ReadFile(at), before);
        }
        EXPECT_FALSE(fs::exists(PathOf("elsewhere")));
        fs::remove(path);
    }
}

// The lock file is made with the permission bits given, whatever the process's mask, and as any new file
// without them. A lock file is a lock whoever made it: another user's, which this one may only read,
// is taken (as root, through a child that runs as another user).
TEST_F(LockFileTest, ALockFileIsTakenWhoeverMadeIt)
{
    const mode_t mask = umask(022);
    const std::string shared = PathOf("shared.ini.lock"), own = PathOf("own.ini.lock");
    EXPECT_EQ(LockFile(shared, 0666).Error(), 0);
    EXPECT_EQ(LockFile(own).Error(), 0);
    umask(mask);
    EXPECT_EQ(fs::status(shared).permissions(), fs::perms(0666));
    EXPECT_EQ(fs::status(own).permissions(), fs::perms(0644));
    if (geteuid() != 0)
        GTEST_SKIP() << "another user's lock file needs root to make it";

    // Made by root and readable alone by others: another user takes it, and holds it against root.
    fs::permissions(Folder(), fs::perms(0755));
    fs::permissions(shared, fs::perms(0644));
    int taken[2], done[2];
    ASSERT_EQ(pipe(taken), 0);
    ASSERT_EQ(pipe(done), 0);
    const pid_t child = fork();
    if (child == 0) {
        if (setgid(65534) != 0 || setuid(65534) != 0)
            _exit(100);
        const LockFile lock(shared);
        const char answer = lock.Error() == 0 ? 'y' : 'n';
        if (write(taken[1], &answer, 1) != 1)
            _exit(101);
        char end = 0;
        _exit(read(done[0], &end, 1) == 1 ? 0 : 102);
    }
    char answer = 0;
    ASSERT_EQ(read(taken[0], &answer, 1), 1);
    EXPECT_EQ(answer, 'y');
    const int other = open(shared.c_str(), O_RDONLY | O_CLOEXEC);
    EXPECT_EQ(flock(other, LOCK_EX | LOCK_NB), -1);
    close(other);
    ASSERT_EQ(write(done[1], "e", 1), 1);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    for (const int end : {taken[0], taken[1], done[0], done[1]})
        close(end);

    // Another user's lock file is taken by root as well.
    ASSERT_EQ(chown(own.c_str(), 65534, 65534), 0);
    EXPECT_EQ(LockFile(own).Error(), 0);
    EXPECT_EQ(LockFile(own).Found(), nullptr);
}
