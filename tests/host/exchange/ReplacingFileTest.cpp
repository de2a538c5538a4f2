// CReplacingFile: archive bytes written straight into the file that replaces a target, the target left
// as it was until Commit, and the first failure of the file kept for Commit while writing goes on.
#include "host/exchange/ReplacingFile.h"

#include "platform/base/Archive.h"
#include "platform/base/Exception.h"
#include "tests/host/TempFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <sys/resource.h>

namespace {

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

size_t EntriesIn(const std::filesystem::path& folder)
{
    using std::filesystem::directory_iterator;
    return (size_t)std::distance(directory_iterator(folder), directory_iterator());
}

// The CFileException that step throws; a default one (cause none) when it throws none.
template <class Step>
CFileException FileFailureOf(Step step)
{
    try {
        step();
    } catch (const CFileException& e) {
        return e;
    }
    return CFileException();
}

// Files may grow no larger than limit bytes while it lives; writing beyond fails with EFBIG instead of
// ending the process.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t limit)
    {
        getrlimit(RLIMIT_FSIZE, &m_saved);
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit lowered = m_saved;
        lowered.rlim_cur = limit;
        setrlimit(RLIMIT_FSIZE, &lowered);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_oldHandler);
    }

private:
    rlimit m_saved{};
    void (*m_oldHandler)(int) = nullptr;
};

}  // namespace

// An archive stored through the file: the target holds its old bytes until Commit and the archive's
// bytes after; without Commit nothing of the new file stays.
TEST(ReplacingFileTest, TheTargetChangesOnlyOnCommit)
{
    TempFolder temp("zv-replacing");
    const std::string target = temp.Write("drawing.zv", "old");
    for (bool commit : {false, true}) {
        SCOPED_TRACE(commit ? "committed" : "dropped");
        {
            CReplacingFile file(target.c_str());
            CArchive ar(&file, CArchive::store, 16);
            for (int i = 0; i < 100; i++)
                ar << i;
            ar.Close();
            EXPECT_EQ(file.GetLength(), 400u);
            EXPECT_EQ(file.GetPosition(), 400u);
            EXPECT_EQ(ReadAll(target), "old");
            if (commit)
                file.Commit();
        }
        EXPECT_EQ(EntriesIn(temp.Folder()), 1u);
        EXPECT_EQ(ReadAll(target).size(), commit ? 400u : 3u);
    }
}

// A file that cannot be made or written takes the bytes without a word and Commit throws the first
// failure, with the target's path and the system's cause; the target is left as it was.
TEST(ReplacingFileTest, TheFirstFailureWaitsForCommit)
{
    TempFolder temp("zv-replacing");
    const std::string missing = temp.PathOf("missing/drawing.zv");
    const std::string target = temp.Write("drawing.zv", "old");
    struct Case {
        const char* name;
        std::string path;
        size_t bytes;   // written in pieces of 1000
        long osError;
    };
    const Case cases[] = {
        {"a folder that is not there", missing, 5000, ENOENT},
        {"a file that outgrows its limit", target, 200000, EFBIG},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FileSizeLimit limit(100000);
        CReplacingFile file(c.path.c_str());
        const std::string piece(1000, 'x');
        for (size_t written = 0; written < c.bytes; written += piece.size())
            EXPECT_NO_THROW(file.Write(piece.data(), (UINT)piece.size()));
        EXPECT_EQ(file.GetLength(), c.bytes);
        const CFileException failure = FileFailureOf([&] { file.Commit(); });
        EXPECT_EQ(failure.m_lOsError, c.osError);
        EXPECT_EQ(failure.m_cause, CFileException::OsErrorToException(c.osError));
        EXPECT_EQ(failure.m_strFileName, c.path);
        EXPECT_EQ(ReadAll(target), "old");
        EXPECT_EQ(EntriesIn(temp.Folder()), 1u);
    }
}

// The file only goes forward: reading, seeking away from its end and cutting it are refused.
TEST(ReplacingFileTest, OnlyWritingForwardIsAllowed)
{
    TempFolder temp("zv-replacing");
    CReplacingFile file(temp.PathOf("drawing.zv").c_str());
    file.Write("abc", 3);
    char byte = 0;
    EXPECT_EQ(FileFailureOf([&] { file.Read(&byte, 1); }).m_cause, CFileException::accessDenied);
    EXPECT_EQ(FileFailureOf([&] { file.Seek(0, CFile::begin); }).m_cause, CFileException::badSeek);
    EXPECT_EQ(FileFailureOf([&] { file.Seek(1, CFile::current); }).m_cause, CFileException::badSeek);
    EXPECT_EQ(FileFailureOf([&] { file.SetLength(1); }).m_cause, CFileException::accessDenied);
    EXPECT_EQ(file.Seek(0, CFile::end), 3u);
    EXPECT_EQ(file.Seek(3, CFile::begin), 3u);
    EXPECT_EQ(std::string(file.GetFilePath()), "");
}
