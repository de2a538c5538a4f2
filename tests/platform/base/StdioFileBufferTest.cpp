// Tests of CStdioFile's read buffer: lines, positions, the byte and fgets reads, seeking, writing and
// truncating mixed with reading ahead; lines and CR LF pairs across the buffer's edge (64 KiB); pipes read a
// line at a time; and cut and garbage input read as the plain line rules say.
#include "platform/base/File.h"

#include "platform/base/Exception.h"
#include "tests/host/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <future>
#include <random>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// The bytes the file takes from its stream at a time.
constexpr size_t kBufferBytes = 64 * 1024;

class StdioFileBufferTest : public ::testing::Test, protected TempFolder {
protected:
    StdioFileBufferTest() : TempFolder("zelva-stdio") {}

    std::string ReadBack(const std::string& name) const
    {
        std::ifstream in(PathOf(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
};

std::string Text(const CString& line) { return std::string(line.GetString(), (size_t)line.GetLength()); }

// The lines of bytes by the rules of ReadString(CString&): a LF ends a line and a CR just before it is
// dropped; a tail without LF is a line of its own.
std::vector<std::string> LinesOf(const std::string& bytes)
{
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < bytes.size()) {
        const size_t lineFeed = bytes.find('\n', start);
        if (lineFeed == std::string::npos) {
            lines.push_back(bytes.substr(start));
            break;
        }
        size_t end = lineFeed;
        if (end > start && bytes[end - 1] == '\r')
            --end;
        lines.push_back(bytes.substr(start, end - start));
        start = lineFeed + 1;
    }
    return lines;
}

TEST_F(StdioFileBufferTest, PositionsFollowEveryLineAndSeekReadsAgain)
{
    const std::string bytes = "  0\r\nSECTION\r\n  2\nENTITIES\r\n\r\nlast";
    CStdioFile file(Write("lines.dxf", bytes).c_str(), CFile::modeRead | CFile::typeText);
    const struct {
        const char* line;
        ULONGLONG position;
    } steps[] = {{"  0", 5}, {"SECTION", 14}, {"  2", 18}, {"ENTITIES", 28}, {"", 30}, {"last", 34}};
    CString line;
    EXPECT_EQ(file.GetPosition(), 0u);
    for (const auto& step : steps) {
        ASSERT_TRUE(file.ReadString(line));
        EXPECT_EQ(Text(line), step.line);
        EXPECT_EQ(file.GetPosition(), step.position) << step.line;
    }
    EXPECT_FALSE(file.ReadString(line));
    EXPECT_EQ(file.GetPosition(), bytes.size());

    // Back into what was read ahead, from each origin.
    EXPECT_EQ(file.Seek(5, CFile::begin), 5u);
    ASSERT_TRUE(file.ReadString(line));
    EXPECT_EQ(Text(line), "SECTION");
    EXPECT_EQ(file.Seek(-10, CFile::current), 4u);
    ASSERT_TRUE(file.ReadString(line));
    EXPECT_EQ(Text(line), "");
    EXPECT_EQ(file.GetPosition(), 5u);
    EXPECT_EQ(file.Seek(-4, CFile::end), 30u);
    ASSERT_TRUE(file.ReadString(line));
    EXPECT_EQ(Text(line), "last");
    // A refused seek leaves the position where it was.
    EXPECT_THROW(file.Seek(-100, CFile::current), CFileException);
    EXPECT_EQ(file.GetPosition(), bytes.size());
}

TEST_F(StdioFileBufferTest, ByteReadsAndBufferReadsShareOnePosition)
{
    const std::string bytes = "abc\r\ndefghij\nklm\r\nno";
    CStdioFile file(Write("mixed.txt", bytes).c_str(), CFile::modeRead);
    CString line;
    ASSERT_TRUE(file.ReadString(line));
    EXPECT_EQ(Text(line), "abc");
    char two[2];
    ASSERT_EQ(file.Read(two, 2), 2u);
    EXPECT_EQ(std::string(two, 2), "de");
    EXPECT_EQ(file.GetPosition(), 7u);
    char buffer[5];
    ASSERT_EQ(file.ReadString(buffer, sizeof buffer), buffer);
    EXPECT_STREQ(buffer, "fghi");
    ASSERT_EQ(file.ReadString(buffer, sizeof buffer), buffer);
    EXPECT_STREQ(buffer, "j\n");
    char wider[6];
    ASSERT_EQ(file.ReadString(wider, sizeof wider), wider);
    EXPECT_STREQ(wider, "klm\n") << "a CR LF pair becomes a LF";
    // One byte of room: the empty text, nothing read.
    ASSERT_EQ(file.ReadString(buffer, 1), buffer);
    EXPECT_STREQ(buffer, "");
    ASSERT_TRUE(file.ReadString(line));
    EXPECT_EQ(Text(line), "no");
    EXPECT_EQ(file.ReadString(buffer, sizeof buffer), nullptr);
    EXPECT_EQ(file.Read(two, 2), 0u);

    // A byte read larger than the buffer takes what was read ahead first, then the rest straight.
    std::string big(3 * kBufferBytes + 17, 'x');
    for (size_t i = 0; i < big.size(); i += 97)
        big[i] = '\n';
    CStdioFile bigFile(Write("big.txt", big).c_str(), CFile::modeRead);
    ASSERT_TRUE(bigFile.ReadString(line));
    std::string rest(big.size(), '\0');
    const UINT got = bigFile.Read(rest.data(), (UINT)rest.size());
    EXPECT_EQ(got, big.size() - 1);
    EXPECT_EQ(rest.substr(0, got), big.substr(1));
    EXPECT_EQ(bigFile.GetPosition(), big.size());
}

TEST_F(StdioFileBufferTest, WritingAndTruncatingGiveBackWhatWasReadAhead)
{
    const std::string path = Write("rw.txt", "alpha\r\nbeta\r\ngamma\r\n");
    CStdioFile file(path.c_str(), CFile::modeReadWrite);
    CString line;
    ASSERT_TRUE(file.ReadString(line));
    file.WriteString("BETA");   // in place, where the reading stood
    EXPECT_EQ(file.GetPosition(), 11u);
    ASSERT_TRUE(file.ReadString(line));
    EXPECT_EQ(Text(line), "") << "the rest of the overwritten line";
    ASSERT_TRUE(file.ReadString(line));
    EXPECT_EQ(Text(line), "gamma");
    file.SeekToBegin();
    ASSERT_TRUE(file.ReadString(line));
    file.SetLength(9);   // the bytes read ahead past the new end are gone
    ASSERT_TRUE(file.ReadString(line));
    EXPECT_EQ(Text(line), "BE");
    EXPECT_FALSE(file.ReadString(line));
    file.Flush();
    file.Close();
    EXPECT_EQ(ReadBack("rw.txt"), "alpha\r\nBE");

    // Flush drops the bytes read ahead: a change made by another writer meanwhile is read.
    const std::string shared = Write("shared.txt", "one\ntwo\nthree\n");
    CStdioFile reader(shared.c_str(), CFile::modeRead);
    ASSERT_TRUE(reader.ReadString(line));
    {
        std::fstream other(shared, std::ios::in | std::ios::out | std::ios::binary);
        other.seekp(4);
        other << "TWO";
    }
    reader.Flush();
    ASSERT_TRUE(reader.ReadString(line));
    EXPECT_EQ(Text(line), "TWO");
    EXPECT_EQ(reader.GetPosition(), 8u);
}

// Lines and CR LF pairs that the buffer's edge cuts, at every offset around it, and lines many buffers
// long.
TEST_F(StdioFileBufferTest, LinesAcrossTheBuffersEdge)
{
    for (int shift = -3; shift <= 3; ++shift) {
        SCOPED_TRACE(shift);
        // The CR of the first line's end stands at kBufferBytes - 1 + shift.
        const std::string first(kBufferBytes - 1 + shift, 'a');
        const std::string last(2 * kBufferBytes + 5, 'b');
        const std::string bytes = first + "\r\nsecond\r" + "\r\n" + last + "\r";
        CStdioFile file(Write("edge.txt", bytes).c_str(), CFile::modeRead);
        CString line;
        ASSERT_TRUE(file.ReadString(line));
        EXPECT_EQ(Text(line), first) << "the CR before the LF is dropped";
        EXPECT_EQ(file.GetPosition(), first.size() + 2);
        ASSERT_TRUE(file.ReadString(line));
        EXPECT_EQ(Text(line), "second\r") << "only one CR is dropped";
        ASSERT_TRUE(file.ReadString(line));
        EXPECT_EQ(Text(line), last + "\r") << "a last CR without LF stays";
        EXPECT_EQ(file.GetPosition(), bytes.size());
        EXPECT_FALSE(file.ReadString(line));
        EXPECT_TRUE(line.IsEmpty());

        // The same through the fgets-like read: a CR LF pair split by the edge is still one LF.
        CStdioFile again(PathOf("edge.txt").c_str(), CFile::modeRead);
        std::vector<char> buffer(kBufferBytes + 16);
        ASSERT_NE(again.ReadString(buffer.data(), (UINT)buffer.size()), nullptr);
        EXPECT_EQ(std::string(buffer.data()), first + "\n");
    }
}

// A pipe gives each line as soon as it is there: the file does not wait for a buffer's worth. A pipe
// comes as a stream taken over (standard input, say); named, it opens as no file (FileTest).
TEST_F(StdioFileBufferTest, APipeIsReadALineAtATime)
{
    const std::string fifo = PathOf("fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::promise<void> firstLineRead;
    std::future<void> firstLineSeen = firstLineRead.get_future();
    bool writerWaited = false;
    std::thread writer([&] {
        FILE* out = std::fopen(fifo.c_str(), "w");
        if (out == nullptr)
            return;
        std::fputs("first\r\n", out);
        std::fflush(out);
        // The rest only once the reader has the first line (or after a generous wait, so that a broken
        // reader fails the test rather than hanging it).
        writerWaited = firstLineSeen.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
        std::fputs("second", out);
        std::fclose(out);
    });
    CStdioFile file(std::fopen(fifo.c_str(), "r"));
    ASSERT_TRUE(file.IsOpen());
    CString line;
    ASSERT_TRUE(file.ReadString(line));
    firstLineRead.set_value();
    EXPECT_EQ(Text(line), "first");
    ASSERT_TRUE(file.ReadString(line));
    EXPECT_EQ(Text(line), "second");
    EXPECT_FALSE(file.ReadString(line));
    writer.join();
    EXPECT_TRUE(writerWaited) << "the first line came only with the rest of the stream";
}

// Random bytes, read with random mixes of the three reads and cut at random lengths: every byte comes
// once, in order, as the line rules say, and the position counts them.
TEST_F(StdioFileBufferTest, GarbageAndCutInputReadByTheLineRules)
{
    std::mt19937 random(20240612);
    const char alphabet[] = {'\n', '\r', '\0', 'a', 'Z', ' ', '\xff', '\x81'};
    for (int round = 0; round < 60; ++round) {
        SCOPED_TRACE(round);
        const size_t size = round < 20 ? random() % 300 : kBufferBytes - 200 + random() % (2 * kBufferBytes);
        std::string bytes(size, '\0');
        for (char& b : bytes)
            b = random() % 4 == 0 ? alphabet[random() % sizeof alphabet] : (char)('a' + random() % 26);
        const std::string cut = bytes.substr(0, random() % (bytes.size() + 1));
        // All lines through ReadString(CString&).
        {
            CStdioFile file(Write("garbage.txt", cut).c_str(), CFile::modeRead);
            std::vector<std::string> lines;
            CString line;
            while (file.ReadString(line) && lines.size() <= cut.size())
                lines.push_back(Text(line));
            EXPECT_EQ(lines, LinesOf(cut));
            EXPECT_EQ(file.GetPosition(), cut.size());
        }
        // Byte reads, fgets-like reads and line reads in turn: the bytes come back whole.
        {
            CStdioFile file(PathOf("garbage.txt").c_str(), CFile::modeRead);
            std::string rebuilt;
            CString line;
            char buffer[40];
            for (int guard = 0; guard <= (int)cut.size() + 1; ++guard) {
                const ULONGLONG before = file.GetPosition();
                if (before >= cut.size())
                    break;
                switch (random() % 3) {
                case 0: {
                    const UINT got = file.Read(buffer, 1 + random() % sizeof buffer);
                    rebuilt.append(buffer, got);
                    break;
                }
                case 1: {
                    ASSERT_NE(file.ReadString(buffer, 2 + random() % (sizeof buffer - 1)), nullptr);
                    // The text is the bytes moved over up to a NUL, a CR LF pair at its end made a LF.
                    const std::string moved = cut.substr(before, file.GetPosition() - before);
                    std::string expected = moved.substr(0, moved.find('\0'));
                    if (expected.size() >= 2 && expected.compare(expected.size() - 2, 2, "\r\n") == 0)
                        expected.replace(expected.size() - 2, 2, "\n");
                    EXPECT_EQ(std::string(buffer), expected);
                    rebuilt += moved;
                    break;
                }
                default:
                    ASSERT_TRUE(file.ReadString(line));
                    rebuilt += cut.substr(before, file.GetPosition() - before);
                    EXPECT_EQ(LinesOf(cut.substr(before, file.GetPosition() - before)).front(), Text(line));
                    break;
                }
                EXPECT_GT(file.GetPosition(), before);
            }
            EXPECT_EQ(rebuilt, cut);
        }
    }
}

// A stream taken over (text in memory) knows no position until it is asked: then the stream's, less
// what was read ahead.
TEST_F(StdioFileBufferTest, AnAdoptedStreamTellsItsPosition)
{
    char text[] = "0\r\nLINE\n8\nwalls";
    CStdioFile file(fmemopen(text, sizeof text - 1, "r"));
    CString line;
    ASSERT_TRUE(file.ReadString(line));
    EXPECT_EQ(file.GetPosition(), 3u);
    ASSERT_TRUE(file.ReadString(line));
    ASSERT_TRUE(file.ReadString(line));
    EXPECT_EQ(file.GetPosition(), 10u);
    ASSERT_TRUE(file.ReadString(line));
    EXPECT_EQ(Text(line), "walls");
    EXPECT_EQ(file.GetPosition(), sizeof text - 1);
}

}  // namespace
