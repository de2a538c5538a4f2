// Tests of the file classes: open modes, positioning, the causes of failures, text lines, the memory
// file, and finding the files of a folder.
#include "platform/base/File.h"

#include "platform/base/Exception.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A fresh folder for one test, removed with everything in it afterwards.
class TempFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "zelva-file-XXXXXX").string();
        std::vector<char> buffer(pattern.begin(), pattern.end());
        buffer.push_back('\0');
        ASSERT_NE(::mkdtemp(buffer.data()), nullptr);
        m_folder = buffer.data();
    }
    void TearDown() override
    {
        std::error_code ignored;
        fs::remove_all(m_folder, ignored);
    }
    std::string PathOf(const std::string& name) const { return m_folder + "/" + name; }
    void WriteBytes(const std::string& name, const std::string& bytes) const
    {
        std::ofstream out(PathOf(name), std::ios::binary);
        out << bytes;
    }
    std::string ReadBytes(const std::string& name) const
    {
        std::ifstream in(PathOf(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    std::string m_folder;
};

// Runs body and returns the cause of the file exception it throws (-1 when it throws none).
template <class Body>
int FileCauseOf(Body body)
{
    try {
        body();
    } catch (const CFileException& e) {
        return e.m_cause;
    }
    return -1;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// CFile

using FileTest = TempFolder;

TEST_F(FileTest, OpenModesDecideCreationTruncationAndAccess)
{
    struct Case {
        const char* name;
        UINT flags;
        bool exists;           // the file holds "abcd" before opening
        int openCause;         // -1: the open succeeds
        bool canRead;
        bool canWrite;
        const char* afterWrite; // content after writing "XY" at the start (when writing is allowed)
    };
    const Case cases[] = {
        {"read", CFile::modeRead, true, -1, true, false, "abcd"},
        {"read missing", CFile::modeRead, false, CFileException::fileNotFound, false, false, nullptr},
        {"write keeps the rest", CFile::modeWrite, true, -1, false, true, "XYcd"},
        {"write missing", CFile::modeWrite, false, CFileException::fileNotFound, false, false, nullptr},
        {"read write", CFile::modeReadWrite | CFile::shareDenyNone, true, -1, true, true, "XYcd"},
        {"create truncates", CFile::modeCreate | CFile::modeWrite, true, -1, false, true, "XY"},
        {"create makes", CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive, false, -1, false, true, "XY"},
        {"create no truncate", CFile::modeCreate | CFile::modeNoTruncate | CFile::modeReadWrite, true, -1, true, true, "XYcd"},
        {"create no truncate makes", CFile::modeCreate | CFile::modeNoTruncate | CFile::modeWrite, false, -1, false, true, "XY"},
        {"text and binary are alike", CFile::modeRead | CFile::typeText | CFile::shareDenyWrite, true, -1, true, false, "abcd"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = PathOf("modes.bin");
        fs::remove(path);
        if (c.exists)
            WriteBytes("modes.bin", "abcd");

        CFile file;
        CFileException error;
        BOOL opened = file.Open(path.c_str(), c.flags, &error);
        if (c.openCause >= 0) {
            EXPECT_FALSE(opened);
            EXPECT_EQ(error.m_cause, c.openCause);
            EXPECT_EQ(error.m_strFileName, path);
            EXPECT_FALSE(file.IsOpen());
            continue;
        }
        ASSERT_TRUE(opened);
        char buffer[8] = {};
        if (c.canRead) {
            EXPECT_EQ(file.Read(buffer, 8), 4u);
            EXPECT_EQ(std::string(buffer, 4), "abcd");
            file.SeekToBegin();
        } else {
            EXPECT_EQ(FileCauseOf([&] { file.Read(buffer, 1); }), CFileException::accessDenied);
        }
        if (c.canWrite)
            file.Write("XY", 2);
        else
            EXPECT_EQ(FileCauseOf([&] { file.Write("XY", 2); }), CFileException::accessDenied);
        file.Close();
        EXPECT_EQ(ReadBytes("modes.bin"), c.afterWrite);
    }
}

TEST_F(FileTest, FailuresCarryTheCauseAndTheName)
{
    WriteBytes("plain.txt", "x");
    fs::create_directory(PathOf("folder"));
    // A pipe and a device are no files either, in any mode. (The pipe is held open here, so that an open
    // that waits for the other end does not wait for ever.)
    ASSERT_EQ(::mkfifo(PathOf("pipe").c_str(), 0600), 0);
    const int pipeHeld = ::open(PathOf("pipe").c_str(), O_RDWR | O_NONBLOCK);
    ASSERT_GE(pipeHeld, 0);
    struct Case {
        std::string path;
        UINT flags;
        int cause;
        int osError;
    };
    const Case cases[] = {
        {PathOf("missing.txt"), CFile::modeRead, CFileException::fileNotFound, ENOENT},
        {PathOf("nofolder/file.txt"), CFile::modeCreate | CFile::modeWrite, CFileException::fileNotFound, ENOENT},
        {PathOf("plain.txt/inside"), CFile::modeRead, CFileException::badPath, ENOTDIR},
        {PathOf("folder"), CFile::modeRead, CFileException::accessDenied, EISDIR},
        {PathOf("folder"), CFile::modeCreate | CFile::modeWrite, CFileException::accessDenied, EISDIR},
        {PathOf(std::string(5000, 'n')), CFile::modeRead, CFileException::badPath, ENAMETOOLONG},
        {PathOf("pipe"), CFile::modeRead, CFileException::accessDenied, EPERM},
        {PathOf("pipe"), CFile::modeWrite, CFileException::accessDenied, EPERM},
        {"/dev/null", CFile::modeRead, CFileException::accessDenied, EPERM},
        {"/dev/null", CFile::modeCreate | CFile::modeWrite, CFileException::accessDenied, EPERM},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.substr(0, 120));
        try {
            CFile file(c.path.c_str(), c.flags);
            ADD_FAILURE() << "opened";
        } catch (const CFileException& e) {
            EXPECT_EQ(e.m_cause, c.cause);
            EXPECT_EQ(e.m_lOsError, c.osError);
            EXPECT_EQ(e.m_strFileName, c.path);
            EXPECT_NE(e.Describe().find(c.path.substr(0, 40)), std::string::npos);
        }
        // The stdio file reports the same way.
        CStdioFile text;
        CFileException error;
        EXPECT_FALSE(text.Open(c.path.c_str(), c.flags, &error));
        EXPECT_EQ(error.m_cause, c.cause);
    }
    ::close(pipeHeld);
    CFile file;
    CFileException error;
    EXPECT_FALSE(file.Open("", CFile::modeRead, &error));
    EXPECT_EQ(error.m_cause, CFileException::badPath);
    EXPECT_FALSE(file.Open(nullptr, CFile::modeRead, &error));
}

TEST(FileExceptionTest, ErrnoValuesMapToCauses)
{
    struct Case {
        int osError;
        int cause;
    };
    const Case cases[] = {
        {0, CFileException::none},
        {ENOENT, CFileException::fileNotFound},
        {ENOTDIR, CFileException::badPath},
        {ENAMETOOLONG, CFileException::badPath},
        {EMFILE, CFileException::tooManyOpenFiles},
        {EACCES, CFileException::accessDenied},
        {EPERM, CFileException::accessDenied},
        {EROFS, CFileException::accessDenied},
        {EBADF, CFileException::invalidFile},
        {ESPIPE, CFileException::badSeek},
        {EIO, CFileException::hardIO},
        {EBUSY, CFileException::sharingViolation},
        {ENOLCK, CFileException::lockViolation},
        {ENOSPC, CFileException::diskFull},
        {EDQUOT, CFileException::diskFull},
        {EFBIG, CFileException::diskFull},
        {EINTR, CFileException::genericException},
        {123456, CFileException::genericException},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CFileException::OsErrorToException(c.osError), c.cause) << "errno " << c.osError;
}

TEST(FileExceptionTest, DescriptionsNameTheCauseAndTheFile)
{
    EXPECT_EQ(CFileException(CFileException::diskFull, ENOSPC, "/a/b.dat").Describe(),
              "file exception: disk full, errno " + std::to_string(ENOSPC) + " (/a/b.dat)");
    EXPECT_EQ(CFileException(CFileException::fileNotFound).Describe(), "file exception: file not found");
    EXPECT_EQ(CArchiveException(CArchiveException::endOfFile, "x.zv").Describe(), "archive exception: end of file (x.zv)");
    EXPECT_EQ(CArchiveException(CArchiveException::badSchema).Describe(), "archive exception: bad schema");
    EXPECT_EQ(CArchiveException(99).Describe(), "archive exception: unknown cause");
}

TEST_F(FileTest, SeekMovesFromEachOriginAndRefusesBeforeTheStart)
{
    WriteBytes("seek.bin", "0123456789");
    struct Case {
        LONGLONG offset;
        UINT from;
        LONGLONG expected;   // -1: badSeek
    };
    const Case cases[] = {
        {3, CFile::begin, 3},   {2, CFile::current, 5},  {-1, CFile::current, 4}, {-2, CFile::end, 8},
        {0, CFile::end, 10},    {5, CFile::end, 15},     {0, CFile::begin, 0},     {-1, CFile::begin, -1},
        {-11, CFile::end, -1},  {-1, CFile::current, -1},
    };
    for (int kind = 0; kind < 2; kind++) {
        SCOPED_TRACE(kind == 0 ? "CFile" : "CStdioFile");
        std::unique_ptr<CFile> file(kind == 0 ? new CFile : new CStdioFile);
        ASSERT_TRUE(file->Open(PathOf("seek.bin").c_str(), CFile::modeRead));
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.offset << " from " << c.from);
            if (c.expected < 0) {
                ULONGLONG before = file->GetPosition();
                EXPECT_EQ(FileCauseOf([&] { file->Seek(c.offset, c.from); }), CFileException::badSeek);
                EXPECT_EQ(file->GetPosition(), before);
            } else {
                EXPECT_EQ(file->Seek(c.offset, c.from), (ULONGLONG)c.expected);
                EXPECT_EQ(file->GetPosition(), (ULONGLONG)c.expected);
            }
        }
        file->Seek(7, CFile::begin);
        char buffer[8] = {};
        EXPECT_EQ(file->Read(buffer, 8), 3u) << "a read at the end returns fewer bytes";
        EXPECT_EQ(std::string(buffer, 3), "789");
        EXPECT_EQ(file->Read(buffer, 8), 0u);
        EXPECT_EQ(file->SeekToEnd(), 10u);
        EXPECT_EQ(file->GetLength(), 10u);
        EXPECT_THROW(file->Seek(0, 7), CInvalidArgException);
    }
}

TEST_F(FileTest, WritingBeyondTheEndAndSettingTheLength)
{
    CFile file(PathOf("grow.bin").c_str(), CFile::modeCreate | CFile::modeReadWrite);
    file.Write("ab", 2);
    file.Seek(4, CFile::begin);
    file.Write("z", 1);
    EXPECT_EQ(file.GetLength(), 5u);
    file.SetLength(3);
    EXPECT_EQ(file.GetLength(), 3u);
    file.SetLength(6);
    file.Flush();
    file.Close();
    EXPECT_EQ(ReadBytes("grow.bin"), std::string("ab\0\0\0\0", 6));
}

TEST_F(FileTest, NamesOfAnOpenFile)
{
    struct Case {
        const char* name;
        const char* title;
    };
    const Case cases[] = {
        {"drawing.zv", "drawing"},
        {"archive.tar.gz", "archive.tar"},
        {"noext", "noext"},
        {".hidden", ".hidden"},
        {"MixedCase.CCP", "MixedCase"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CFile file(PathOf(c.name).c_str(), CFile::modeCreate | CFile::modeWrite);
        EXPECT_EQ(std::string(file.GetFilePath()), PathOf(c.name));
        EXPECT_EQ(std::string(file.GetFileName()), c.name);
        EXPECT_EQ(std::string(file.GetFileTitle()), c.title);
    }
    // A relative name becomes absolute against the current folder.
    char cwd[4096];
    ASSERT_NE(::getcwd(cwd, sizeof cwd), nullptr);
    ASSERT_EQ(::chdir(m_folder.c_str()), 0);
    {
        CFile file("./relative.txt", CFile::modeCreate | CFile::modeWrite);
        EXPECT_EQ(std::string(file.GetFilePath()), fs::canonical(m_folder).string() + "/relative.txt");
        EXPECT_EQ(std::string(file.GetFileName()), "relative.txt");
        file.Close();
        EXPECT_EQ(std::string(file.GetFilePath()), "") << "a closed file has no name";
    }
    ASSERT_EQ(::chdir(cwd), 0);
}

TEST_F(FileTest, AClosedFileRefusesWorkButClosesAgainQuietly)
{
    CFile never;
    char byte;
    EXPECT_EQ(FileCauseOf([&] { never.Read(&byte, 1); }), CFileException::invalidFile);
    EXPECT_EQ(FileCauseOf([&] { never.Write("x", 1); }), CFileException::invalidFile);
    EXPECT_EQ(FileCauseOf([&] { never.GetLength(); }), CFileException::invalidFile);
    EXPECT_NO_THROW(never.Close());
    EXPECT_NO_THROW(never.Abort());

    CStdioFile text(PathOf("t.txt").c_str(), CFile::modeCreate | CFile::modeWrite);
    EXPECT_TRUE(text.IsOpen());
    text.Close();
    EXPECT_FALSE(text.IsOpen());
    CString line;
    EXPECT_EQ(FileCauseOf([&] { text.ReadString(line); }), CFileException::invalidFile);
    EXPECT_NO_THROW(text.Close());

    // Reopening an open file object closes the first file.
    CFile file(PathOf("t.txt").c_str(), CFile::modeRead);
    WriteBytes("other.txt", "other");
    ASSERT_TRUE(file.Open(PathOf("other.txt").c_str(), CFile::modeRead));
    char buffer[5];
    EXPECT_EQ(file.Read(buffer, 5), 5u);
    EXPECT_THROW(file.Read(nullptr, 1), CInvalidArgException);
    EXPECT_EQ(file.Read(nullptr, 0), 0u);
}

TEST_F(FileTest, RemoveRenameAndStatus)
{
    WriteBytes("a.txt", "aaa");
    WriteBytes("b.txt", "bb");
    EXPECT_EQ(FileCauseOf([&] { CFile::Rename(PathOf("a.txt").c_str(), PathOf("b.txt").c_str()); }),
              CFileException::accessDenied)
        << "a rename never replaces another file";
    EXPECT_EQ(ReadBytes("b.txt"), "bb");
    EXPECT_NO_THROW(CFile::Rename(PathOf("a.txt").c_str(), PathOf("c.txt").c_str()));
    EXPECT_EQ(ReadBytes("c.txt"), "aaa");
    EXPECT_EQ(FileCauseOf([&] { CFile::Rename(PathOf("a.txt").c_str(), PathOf("d.txt").c_str()); }),
              CFileException::fileNotFound);

    CFileStatus status;
    ASSERT_TRUE(CFile::GetStatus(PathOf("c.txt").c_str(), status));
    EXPECT_EQ(status.m_size, 3u);
    EXPECT_EQ(status.m_attribute & CFile::directory, 0);
    EXPECT_EQ(status.m_szFullName, PathOf("c.txt"));
    ASSERT_TRUE(CFile::GetStatus(m_folder.c_str(), status));
    EXPECT_NE(status.m_attribute & CFile::directory, 0);
    EXPECT_FALSE(CFile::GetStatus(PathOf("a.txt").c_str(), status));

    EXPECT_NO_THROW(CFile::Remove(PathOf("c.txt").c_str()));
    EXPECT_FALSE(fs::exists(PathOf("c.txt")));
    EXPECT_EQ(FileCauseOf([&] { CFile::Remove(PathOf("c.txt").c_str()); }), CFileException::fileNotFound);
    EXPECT_NE(FileCauseOf([&] { CFile::Remove(m_folder.c_str()); }), -1) << "a folder is not removed as a file";
}

// ---------------------------------------------------------------------------------------------
// CStdioFile

using StdioFileTest = TempFolder;

TEST_F(StdioFileTest, ReadStringSplitsAtLineFeedsAndDropsTheCarriageReturnBefore)
{
    struct Case {
        const char* name;
        std::string content;
        std::vector<std::string> lines;
    };
    const std::string longLine(100000, 'q');
    const std::vector<Case> cases = {
        {"empty file", "", {}},
        {"CR LF lines", "first\r\nsecond\r\n", {"first", "second"}},
        {"LF lines", "first\nsecond\n", {"first", "second"}},
        {"last line without line end", "first\r\nlast", {"first", "last"}},
        {"empty lines", "a\r\n\r\n\nb", {"a", "", "", "b"}},
        {"lone line feed", "\n", {""}},
        {"CR inside a line stays", "a\rb\r\n", {"a\rb"}},
        {"CR at the end without LF stays", "x\r", {"x\r"}},
        {"two CRs lose only one", "x\r\r\n", {"x\r"}},
        {"NUL bytes are kept", std::string("a\0b\n", 4), {std::string("a\0b", 3)}},
        {"Shift-JIS whose trail byte is a backslash", "ソ\\\r\nA", {"ソ\\", "A"}},
        {"a long line", longLine + "\r\nend", {longLine, "end"}},
        {"DXF pairs", "  0\r\nSECTION\r\n  2\r\nENTITIES\r\n", {"  0", "SECTION", "  2", "ENTITIES"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes("lines.txt", c.content);
        CStdioFile file(PathOf("lines.txt").c_str(), CFile::modeRead | CFile::typeText);
        std::vector<std::string> lines;
        CString line("stale");
        while (file.ReadString(line))
            lines.emplace_back(line.GetString(), (size_t)line.GetLength());
        EXPECT_EQ(lines, c.lines);
        EXPECT_TRUE(line.IsEmpty()) << "the end of the file leaves an empty string";
        EXPECT_FALSE(file.ReadString(line)) << "and stays at the end";
    }
}

TEST_F(StdioFileTest, ReadStringIntoABufferKeepsTheLineFeed)
{
    WriteBytes("buffer.txt", "abc\r\ndefghij\nk");
    CStdioFile file(PathOf("buffer.txt").c_str(), CFile::modeRead);
    char buffer[6];
    struct Step {
        const char* expected;   // null: the end of the file
    };
    const Step steps[] = {{"abc\n"}, {"defgh"}, {"ij\n"}, {"k"}, {nullptr}};
    for (const Step& step : steps) {
        char* result = file.ReadString(buffer, sizeof buffer);
        if (step.expected == nullptr) {
            EXPECT_EQ(result, nullptr);
        } else {
            ASSERT_EQ(result, buffer);
            EXPECT_STREQ(buffer, step.expected);
        }
    }
    EXPECT_THROW(file.ReadString(nullptr, 4), CInvalidArgException);
    EXPECT_THROW(file.ReadString(buffer, 0), CInvalidArgException);
}

TEST_F(StdioFileTest, WriteStringWritesExactlyItsBytes)
{
    {
        CStdioFile file(PathOf("out.txt").c_str(), CFile::modeCreate | CFile::modeWrite | CFile::typeText);
        file.WriteString("line one\n");
        file.WriteString("line two\r\n");
        file.WriteString("");
        file.WriteString("ソ");
        EXPECT_THROW(file.WriteString(nullptr), CInvalidArgException);
        EXPECT_EQ(file.GetLength(), 21u) << "the length counts buffered bytes too";
    }
    EXPECT_EQ(ReadBytes("out.txt"), "line one\nline two\r\n\x83\x5C");
}

TEST_F(StdioFileTest, ReadingAndWritingOneFileInTurn)
{
    CStdioFile file(PathOf("rw.txt").c_str(), CFile::modeCreate | CFile::modeReadWrite);
    file.WriteString("alpha\r\nbeta\r\n");
    file.SeekToBegin();
    CString line;
    ASSERT_TRUE(file.ReadString(line));
    EXPECT_EQ(line, "alpha");
    EXPECT_EQ(file.GetPosition(), 7u);
    file.WriteString("BETA");   // overwrites in place after a read
    file.SeekToBegin();
    ASSERT_TRUE(file.ReadString(line));
    ASSERT_TRUE(file.ReadString(line));
    EXPECT_EQ(line, "BETA");
    EXPECT_FALSE(file.ReadString(line));
    file.SetLength(5);
    file.Close();
    EXPECT_EQ(ReadBytes("rw.txt"), "alpha");
}

TEST_F(StdioFileTest, GarbageAndTruncatedInputEndCleanly)
{
    std::mt19937 random(20240501);
    for (int round = 0; round < 200; round++) {
        size_t size = random() % 600;
        std::string bytes(size, '\0');
        for (char& b : bytes) {
            unsigned value = random() % 8 == 0 ? (random() % 2 ? '\n' : '\r') : random() % 256;
            b = (char)value;
        }
        WriteBytes("garbage.txt", bytes);
        CStdioFile file(PathOf("garbage.txt").c_str(), CFile::modeRead);
        CString line;
        std::string rebuilt;
        size_t count = 0;
        while (file.ReadString(line) && count <= size + 1) {
            rebuilt.append(line.GetString(), (size_t)line.GetLength());
            rebuilt += '\n';
            count++;
        }
        // Every LF ends one line, and a tail without LF is one more.
        size_t lineFeeds = (size_t)std::count(bytes.begin(), bytes.end(), '\n');
        size_t expected = lineFeeds + (!bytes.empty() && bytes.back() != '\n' ? 1 : 0);
        ASSERT_EQ(count, expected) << "round " << round;
        // The lines are the content less the CRs that stood before a LF.
        std::string plain;
        for (size_t i = 0; i < bytes.size(); i++)
            if (!(bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n'))
                plain += bytes[i];
        if (!plain.empty() && plain.back() != '\n')
            plain += '\n';
        ASSERT_EQ(rebuilt, plain) << "round " << round;
    }
}

// ---------------------------------------------------------------------------------------------
// CMemFile

// A stream opened elsewhere (text in memory) is read as any text file and closed with the file.
TEST(StdioFileStreamTest, AnAdoptedStreamReadsItsLines)
{
    char text[] = "0\r\nLINE\n8\nwalls";
    CStdioFile file(fmemopen(text, sizeof text - 1, "r"));
    ASSERT_TRUE(file.IsOpen());
    std::vector<std::string> lines;
    CString line;
    while (file.ReadString(line))
        lines.push_back(line.GetString());
    EXPECT_EQ(lines, (std::vector<std::string>{"0", "LINE", "8", "walls"}));
    EXPECT_FALSE(CStdioFile(static_cast<FILE*>(nullptr)).IsOpen());
}

TEST(MemFileTest, GrowsAsWrittenAndReadsBack)
{
    CMemFile file(16);
    std::string written;
    for (int i = 0; i < 300; i++) {
        std::string chunk = std::to_string(i) + ";";
        file.Write(chunk.data(), (UINT)chunk.size());
        written += chunk;
    }
    EXPECT_EQ(file.GetLength(), written.size());
    EXPECT_EQ(file.GetPosition(), written.size());
    file.SeekToBegin();
    std::string back(written.size() + 10, '\0');
    EXPECT_EQ(file.Read(back.data(), (UINT)back.size()), written.size()) << "reading past the end returns fewer bytes";
    back.resize(written.size());
    EXPECT_EQ(back, written);
    EXPECT_EQ(file.Read(back.data(), 1), 0u);
}

TEST(MemFileTest, SeekWriteAndLengthFollowTheFileRules)
{
    CMemFile file;
    file.Write("abc", 3);
    EXPECT_EQ(file.Seek(5, CFile::begin), 5u) << "seeking beyond the end is allowed";
    char byte;
    EXPECT_EQ(file.Read(&byte, 1), 0u);
    file.Write("z", 1);
    EXPECT_EQ(file.GetLength(), 6u);
    EXPECT_EQ(file.Seek(-3, CFile::end), 3u);
    char gap[3];
    EXPECT_EQ(file.Read(gap, 3), 3u);
    EXPECT_EQ(std::string(gap, 3), std::string("\0\0z", 3)) << "the gap reads as zeros";
    EXPECT_EQ(FileCauseOf([&] { file.Seek(-7, CFile::end); }), CFileException::badSeek);
    EXPECT_EQ(FileCauseOf([&] { file.Seek(-1, CFile::begin); }), CFileException::badSeek);
    EXPECT_EQ(FileCauseOf([&] { file.Seek(LLONG_MIN, CFile::current); }), CFileException::badSeek);
    EXPECT_EQ(FileCauseOf([&] { file.Seek(LLONG_MAX, CFile::current); }), CFileException::badSeek);
    EXPECT_EQ(file.GetPosition(), 6u);
    file.SetLength(2);
    EXPECT_EQ(file.GetLength(), 2u);
    EXPECT_EQ(file.GetPosition(), 2u);
    file.SetLength(4);
    file.SeekToBegin();
    char all[4];
    EXPECT_EQ(file.Read(all, 4), 4u);
    EXPECT_EQ(std::string(all, 4), std::string("ab\0\0", 4));
    EXPECT_EQ(std::string(file.GetFilePath()), "");
    EXPECT_FALSE(file.Open("/tmp/x", CFile::modeRead));
}

TEST(MemFileTest, DetachHandsOverTheBuffer)
{
    CMemFile file;
    file.Write("payload", 7);
    UINT length = (UINT)file.GetLength();
    BYTE* buffer = file.Detach();
    ASSERT_NE(buffer, nullptr);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), length), "payload");
    std::free(buffer);
    EXPECT_EQ(file.GetLength(), 0u);
    EXPECT_EQ(file.Detach(), nullptr);
    file.Write("again", 5);   // the emptied file is usable again
    EXPECT_EQ(file.GetLength(), 5u);
}

TEST(MemFileTest, AttachedBuffers)
{
    // Without growth the caller's buffer is the content, and the file cannot grow beyond it.
    BYTE fixed[4] = {'w', 'x', 'y', 'z'};
    CMemFile reader(fixed, sizeof fixed);
    EXPECT_EQ(reader.GetLength(), 4u);
    char read[8];
    EXPECT_EQ(reader.Read(read, 8), 4u);
    reader.SeekToBegin();
    reader.Write("W", 1);
    EXPECT_EQ(fixed[0], 'W');
    reader.SeekToEnd();
    EXPECT_THROW(reader.Write("!", 1), CMemoryException);
    EXPECT_EQ(reader.GetLength(), 4u);
    EXPECT_EQ(reader.Detach(), fixed);

    // With growth the file starts empty in the caller's buffer and moves out when it outgrows it;
    // the caller's buffer (here on the stack) is never freed or reallocated.
    BYTE small[4] = {'-', '-', '-', '-'};
    CMemFile growing(small, sizeof small, 8);
    EXPECT_EQ(growing.GetLength(), 0u);
    growing.Write("ab", 2);
    EXPECT_EQ(small[0], 'a');
    growing.Write("cdefgh", 6);
    EXPECT_EQ(growing.GetLength(), 8u);
    UINT length = (UINT)growing.GetLength();
    BYTE* owned = growing.Detach();
    ASSERT_NE(owned, small);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(owned), length), "abcdefgh");
    std::free(owned);

    // Attach replaces what the file held before (and frees what was its own).
    CMemFile file;
    file.Write("old", 3);
    BYTE other[2] = {'o', 'k'};
    file.Attach(other, 2);
    char two[2];
    EXPECT_EQ(file.Read(two, 2), 2u);
    EXPECT_EQ(std::string(two, 2), "ok");
    EXPECT_THROW(file.Write(nullptr, 1), CInvalidArgException);
}

// ---------------------------------------------------------------------------------------------
// CFileFind

class FileFindTest : public TempFolder {
protected:
    void SetUp() override
    {
        TempFolder::SetUp();
        WriteBytes("Part1.CCP", "12345");
        WriteBytes("part2.ccp", "12");
        WriteBytes("other.txt", "");
        WriteBytes("noext", "");
        WriteBytes("ア.txt", "");   // Shift-JIS 0x83 0x41: the trail byte is an 'A'
        WriteBytes("ヂ.txt", "");   // Shift-JIS 0x83 0x61: the trail byte is an 'a'
        fs::create_directory(PathOf("Sub.ccp"));
    }

    // Every name the search yields, in order, walking it as the class library's callers do.
    std::vector<std::string> Names(const std::string& pattern)
    {
        CFileFind finder;
        std::vector<std::string> names;
        BOOL more = finder.FindFile(pattern.c_str());
        while (more) {
            more = finder.FindNextFile();
            names.emplace_back(finder.GetFileName().GetString());
        }
        return names;
    }
};

TEST_F(FileFindTest, WildcardsMatchWithoutCaseInNameOrder)
{
    struct Case {
        const char* pattern;
        std::vector<std::string> names;
    };
    const std::vector<Case> cases = {
        {"*.ccp", {"Part1.CCP", "part2.ccp", "Sub.ccp"}},
        {"*.CCP", {"Part1.CCP", "part2.ccp", "Sub.ccp"}},
        {"PART?.ccp", {"Part1.CCP", "part2.ccp"}},
        {"p*2*", {"part2.ccp"}},
        {"OTHER.TXT", {"other.txt"}},
        {"*.*", {".", "..", "noext", "other.txt", "Part1.CCP", "part2.ccp", "Sub.ccp", "ア.txt", "ヂ.txt"}},
        {"*", {".", "..", "noext", "other.txt", "Part1.CCP", "part2.ccp", "Sub.ccp", "ア.txt", "ヂ.txt"}},
        {"noext.*", {"noext"}},
        {"?????", {"noext", "ア.txt", "ヂ.txt"}},  // a double-byte character is one
        {"**t*h*x*t", {"other.txt"}},
        {"ア.txt", {"ア.txt"}},
        {"?.txt", {"ア.txt", "ヂ.txt"}},
        {"*.zip", {}},
        {"part", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        EXPECT_EQ(Names(PathOf(c.pattern)), c.names);
    }
}

TEST_F(FileFindTest, EntriesDescribeThemselves)
{
    CFileFind finder;
    ASSERT_TRUE(finder.FindFile(PathOf("*").c_str()));
    int seen = 0;
    BOOL more = TRUE;
    while (more) {
        more = finder.FindNextFile();
        std::string name = finder.GetFileName().GetString();
        EXPECT_EQ(std::string(finder.GetFilePath()), PathOf(name));
        EXPECT_EQ(std::string(finder.GetRoot()), m_folder);
        EXPECT_EQ(finder.IsDots(), name == "." || name == "..") << name;
        if (name == "Part1.CCP") {
            EXPECT_EQ(finder.GetLength(), 5u);
            EXPECT_EQ(std::string(finder.GetFileTitle()), "Part1");
            EXPECT_FALSE(finder.IsDirectory());
        }
        if (name == "Sub.ccp" || name == "." || name == "..") {
            EXPECT_TRUE(finder.IsDirectory()) << name;
        }
        seen++;
    }
    EXPECT_EQ(seen, 9);
    EXPECT_FALSE(finder.FindNextFile()) << "past the last entry";
    EXPECT_EQ(std::string(finder.GetFileName()), "ヂ.txt") << "the last entry stays current";
    finder.Close();
    EXPECT_EQ(std::string(finder.GetFileName()), "");
}

TEST_F(FileFindTest, NothingToFind)
{
    CFileFind finder;
    EXPECT_FALSE(finder.FindFile(PathOf("missing/*.*").c_str()));
    EXPECT_FALSE(finder.FindFile(PathOf("Part1.CCP/*").c_str()));
    EXPECT_FALSE(finder.FindFile((m_folder + "/").c_str()));
    EXPECT_FALSE(finder.FindNextFile());
    EXPECT_EQ(std::string(finder.GetFilePath()), "");
    EXPECT_FALSE(finder.IsDirectory());
    EXPECT_EQ(finder.GetLength(), 0u);
}

TEST_F(FileFindTest, ARelativePatternSearchesTheCurrentFolder)
{
    char cwd[4096];
    ASSERT_NE(::getcwd(cwd, sizeof cwd), nullptr);
    ASSERT_EQ(::chdir(m_folder.c_str()), 0);
    CFileFind finder;
    EXPECT_TRUE(finder.FindFile("part2.*"));
    finder.FindNextFile();
    EXPECT_EQ(std::string(finder.GetFilePath()), fs::canonical(m_folder).string() + "/part2.ccp");
    EXPECT_TRUE(finder.FindFile());
    ASSERT_EQ(::chdir(cwd), 0);
}
