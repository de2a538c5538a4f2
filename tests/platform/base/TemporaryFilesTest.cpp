// The registry of temporary files: a program ended by SIGINT, SIGTERM or SIGHUP leaves none of the
// temporary files alive at that moment (those of ReplacementFile and any other marked one), keeps the
// files that were renamed into place, ends with the signal's own status, and leaves a signal it was
// started with ignored as it was, and removes a file in its own folder, wherever that folder went. Each
// case runs in a child process that the signal ends.
#include "platform/base/Exception.h"
#include "platform/base/ReplacementFile.h"
#include "platform/base/TemporaryFiles.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class TemporaryFilesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "temporary-files-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_dir = pattern;
    }
    void TearDown() override
    {
        std::error_code ignored;
        fs::remove_all(m_dir, ignored);
    }

    std::string PathOf(const std::string& name) const { return (m_dir / name).string(); }

    std::set<std::string> Names() const
    {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(m_dir))
            names.insert(entry.path().filename().string());
        return names;
    }

    // Runs body in a child with signal's disposition set to disposition first, then sends the child
    // signal; the child's wait status.
    template <class Body>
    int RunChild(int signal, void (*disposition)(int), Body body)
    {
        const pid_t pid = fork();
        if (pid == 0) {
            std::signal(signal, disposition);
            body();
            raise(signal);
            _exit(0);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        return status;
    }

    fs::path m_dir;
};

TEST_F(TemporaryFilesTest, ASignalRemovesTheLiveTemporaryFilesAndEndsTheProgram)
{
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(strsignal(signal));
        const std::string done = PathOf("done.dxf"), pending = PathOf("pending.dxf"), other = PathOf("other.png");
        const int status = RunChild(signal, SIG_DFL, [&] {
            RemoveTemporaryFilesOnSignals();
            ReplacementFile finished(done.c_str());
            finished.Write("complete");
            finished.Commit();
            // Half written when the signal comes: no destructor runs then. (Where the file system has
            // files without a name, the replacing file has none yet.)
            auto* half = new ReplacementFile(pending.c_str());
            half->Write("half");
            std::string temporary;
            auto* mark = new TemporaryFileMark();
            const int descriptor = CreateTemporaryFile(other, temporary, *mark);
            if (descriptor < 0 || !fs::exists(temporary))
                _exit(3);
        });
        ASSERT_TRUE(WIFSIGNALED(status)) << status;
        EXPECT_EQ(WTERMSIG(status), signal);
        EXPECT_EQ(Names(), std::set<std::string>{"done.dxf"});
        fs::remove(done);
    }
}

// The folder of a temporary file renamed while the file is written, and a new folder put under its name
// that holds a file of the temporary file's name: the signal removes the temporary file in the renamed
// folder and leaves the new folder's file alone.
TEST_F(TemporaryFilesTest, ASignalRemovesTheFileOfARenamedFolderAndNothingUnderItsOldName)
{
    const fs::path folder = m_dir / "out", moved = m_dir / "moved";
    const int status = RunChild(SIGTERM, SIG_DFL, [&] {
        RemoveTemporaryFilesOnSignals();
        fs::create_directory(folder);
        std::string temporary;
        CreateTemporaryFile((folder / "plan.dxf").string(), temporary, *new TemporaryFileMark());
        fs::rename(folder, moved);
        fs::create_directory(folder);
        for (const auto& entry : fs::directory_iterator(moved))
            std::ofstream(folder / entry.path().filename()) << "another program's file";
    });
    ASSERT_TRUE(WIFSIGNALED(status)) << status;
    EXPECT_EQ(WTERMSIG(status), SIGTERM);
    EXPECT_TRUE(fs::is_empty(moved));
    ASSERT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
    std::ifstream left(fs::directory_iterator(folder)->path());
    std::string text;
    std::getline(left, text);
    EXPECT_EQ(text, "another program's file");
}

TEST_F(TemporaryFilesTest, AnIgnoredSignalStaysIgnored)
{
    const std::string pending = PathOf("pending.dxf");
    const int status = RunChild(SIGHUP, SIG_IGN, [&] {
        RemoveTemporaryFilesOnSignals();
        std::string temporary;
        CreateTemporaryFile(pending, temporary, *new TemporaryFileMark());
    });
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(Names().size(), 1u);   // the temporary file, which nothing removed
}

TEST_F(TemporaryFilesTest, ATemporaryFileIsMadeBesideItsTarget)
{
    std::string temporary;
    {
        TemporaryFileMark mark;
        const int descriptor = CreateTemporaryFile(PathOf("plan.dxf"), temporary, mark);
        ASSERT_GE(descriptor, 0);
        EXPECT_EQ(fs::path(temporary).parent_path(), m_dir);
        EXPECT_EQ(fs::path(temporary).filename().string().rfind(".~", 0), 0u) << temporary;
        // Open for reading and writing.
        EXPECT_EQ(write(descriptor, "ab", 2), 2);
        char back[2] = {};
        EXPECT_EQ(pread(descriptor, back, 2, 0), 2);
        EXPECT_EQ(std::string(back, 2), "ab");
        close(descriptor);
    }
    // In a folder that is not there: no file, the cause in errno.
    TemporaryFileMark mark;
    EXPECT_EQ(CreateTemporaryFile(PathOf("missing/plan.dxf"), temporary, mark), -1);
    EXPECT_EQ(errno, ENOENT);
    EXPECT_TRUE(temporary.empty());
}

// A pipe (as a device or a socket) is never replaced by the file written for its name: refused at once,
// and left a pipe with nothing beside it. A file is replaced as ever.
TEST_F(TemporaryFilesTest, APipeIsNotReplaced)
{
    ASSERT_EQ(mkfifo(PathOf("area.txn").c_str(), 0600), 0);
    try {
        ReplacementFile file(PathOf("area.txn").c_str());
        file.Write("contents");
        file.Commit();
        ADD_FAILURE() << "the pipe was replaced";
    } catch (const CFileException& e) {
        EXPECT_EQ(e.m_lOsError, EPERM);
    }
    EXPECT_TRUE(fs::is_fifo(PathOf("area.txn")));
    EXPECT_EQ(Names(), std::set<std::string>{"area.txn"});

    std::ofstream(PathOf("plan.txn")) << "before";
    ReplacementFile file(PathOf("plan.txn").c_str());
    file.Write("after");
    file.Commit();
    EXPECT_TRUE(fs::is_regular_file(PathOf("plan.txn")));
    EXPECT_EQ(fs::file_size(PathOf("plan.txn")), 5u);
}

}  // namespace
