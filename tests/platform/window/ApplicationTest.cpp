// The application object's services: the profile through a real INI file (and in memory), the message
// loop, the module file name, the keyboard state and the font families.
#include "platform/window/Application.h"

#include "platform/base/LockFile.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Whether the lock file at path, which the writers leave there, is free for the next one.
bool LockLetGo(const std::string& path)
{
    const int lock = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    const bool taken = lock >= 0 && flock(lock, LOCK_EX | LOCK_NB) == 0;
    if (lock >= 0)
        close(lock);
    return taken;
}

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteFile(const std::string& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

class ProfileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char folder[] = "/tmp/zv_profile_XXXXXX";
        ASSERT_NE(mkdtemp(folder), nullptr);
        m_folder = folder;
        m_path = m_folder + "/settings.ini";
    }
    void TearDown() override
    {
        std::remove(m_path.c_str());
        std::remove((m_path + ".tmp").c_str());
        rmdir(m_folder.c_str());
    }

    std::string m_folder;
    std::string m_path;
};

TEST_F(ProfileTest, EntriesSurviveARoundTripThroughTheIniFile)
{
    const BYTE binary[] = {0x00, 0x7F, 0x80, 0xFF, 0x0A};
    {
        CWinApp app("profile");
        app.m_pszProfileName = m_path.c_str();
        EXPECT_TRUE(app.WriteProfileString("Settings", "LineType", "破線"));
        EXPECT_TRUE(app.WriteProfileInt("Settings", "Scale", -250));
        EXPECT_TRUE(app.WriteProfileBinary("Settings", "Colours", const_cast<BYTE*>(binary), sizeof(binary)));
        EXPECT_TRUE(app.WriteProfileInt("Window", "Left", 12));
        EXPECT_TRUE(app.WriteProfileString("Settings", "LineType", "実線"));   // replaces
    }
    // A new application object reads what the file holds.
    CWinApp app("profile");
    app.m_pszProfileName = m_path.c_str();
    EXPECT_EQ(app.GetProfileString("Settings", "LineType"), "実線");
    EXPECT_EQ(app.GetProfileString("settings", "linetype"), "実線");   // names match without case
    EXPECT_EQ((int)app.GetProfileInt("Settings", "Scale", 0), -250);
    EXPECT_EQ(app.GetProfileInt("Window", "Left", 0), 12u);
    EXPECT_EQ(app.GetProfileInt("Window", "Top", 77), 77u);
    EXPECT_EQ(app.GetProfileString("Nothing", "Here", "fallback"), "fallback");
    BYTE* data = nullptr;
    UINT size = 0;
    ASSERT_TRUE(app.GetProfileBinary("Settings", "Colours", &data, &size));
    ASSERT_EQ(size, sizeof(binary));
    EXPECT_EQ(std::memcmp(data, binary, size), 0);
    delete[] data;
    EXPECT_NE(ReadFile(m_path).find("Colours=007F80FF0A"), std::string::npos);

    // Deleting an entry, then a section.
    EXPECT_TRUE(app.WriteProfileString("Settings", "Scale", nullptr));
    EXPECT_EQ(app.GetProfileInt("Settings", "Scale", 5), 5u);
    EXPECT_TRUE(app.WriteProfileString("Window", nullptr, nullptr));
    EXPECT_EQ(app.GetProfileInt("Window", "Left", 3), 3u);
    EXPECT_EQ(app.GetProfileString("Settings", "LineType"), "実線");
}

struct IntText {
    const char* stored;
    UINT value;
};

class ProfileIntTest : public ProfileTest, public ::testing::WithParamInterface<IntText> {};

TEST_P(ProfileIntTest, NumbersAreReadAsThePlatformReadsThem)
{
    WriteFile(m_path, std::string("[S]\nN=") + GetParam().stored + "\n");
    CWinApp app("ints");
    app.m_pszProfileName = m_path.c_str();
    EXPECT_EQ(app.GetProfileInt("S", "N", 99), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(Texts, ProfileIntTest,
                         ::testing::Values(IntText{"42", 42}, IntText{"-3", (UINT)-3}, IntText{"12abc", 12},
                                           IntText{"abc", 0}, IntText{"", 0}, IntText{"+8", 8},
                                           IntText{"99999999999999999999", 0xFFFFFFFFu}));

struct BadFile {
    std::string text;
};

void PrintTo(const BadFile& file, std::ostream* out)
{
    *out << ::testing::PrintToString(file.text);
}

class DamagedProfileTest : public ProfileTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(DamagedProfileTest, AnUnreadableFileReadsAsEmptyAndIsNeverOverwritten)
{
    WriteFile(m_path, GetParam().text);
    CWinApp app("damaged");
    app.m_pszProfileName = m_path.c_str();
    EXPECT_EQ(app.GetProfileString("S", "A", "default"), "default");
    EXPECT_EQ(app.GetProfileInt("S", "A", 4), 4u);
    EXPECT_FALSE(app.WriteProfileString("S", "A", "new"));
    EXPECT_EQ(ReadFile(m_path), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Files, DamagedProfileTest,
                         ::testing::Values(BadFile{"[S\nA=1\n"}, BadFile{"GBNAME a\r\nGBCOUNT 3\r\n"},
                                           BadFile{std::string("[S]\nA=\x89PNG\0\0\x1a=\n", 14)}));

// A line that does not read costs that line alone, in the file as in a profile read into memory: the
// other entries read, a write is made, and the line stays where it stands.
TEST_F(ProfileTest, ALineThatDoesNotReadCostsThatLineAlone)
{
    const struct {
        std::string text;
        const char* why;     // what ReadProfileFile names
        const char* value;   // of S/A
        std::string after;   // the file once S/B is written
    } cases[] = {
        {"[S]\nA=1\nno equals sign here\n", "line 3: '=' character not found in line", "1",
         "[S]\nA=1\nB=new\nno equals sign here\n"},
        {"[S]\nA=1\nA=2\n", "line 3: duplicate key name", "1", "[S]\nA=1\nA=2\nB=new\n"},
        {"[S]\nA=\x01\x02\ngarbage\x7f", "line 3: '=' character not found in line", "\x01\x02",
         "[S]\nA=\x01\x02\nB=new\ngarbage\x7f"},
        {"[S]\rA=1\rno equals sign\r", "line 3: '=' character not found in line", "1",
         "[S]\rA=1\rB=new\rno equals sign\r"},
        {"[S]\nA=1\n[T", "line 3: unmatched '['", "1", "[S]\nA=1\nB=new\n[T"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        WriteFile(m_path, c.text);
        {
            CWinApp app("file");
            app.m_pszProfileName = m_path.c_str();
            EXPECT_EQ(app.GetProfileString("S", "A", "absent"), c.value);
            EXPECT_TRUE(app.WriteProfileString("S", "B", "new"));
            EXPECT_EQ(ReadFile(m_path), c.after);
        }
        WriteFile(m_path, c.text);
        CWinApp app("memory");
        CString why;
        ASSERT_EQ(app.ReadProfileFile(m_path.c_str(), why), 0);
        EXPECT_EQ(why.str(), c.why);
        EXPECT_EQ(app.GetProfileString("S", "A", "absent"), c.value);
        EXPECT_TRUE(app.WriteProfileString("S", "B", "new"));
        ASSERT_EQ(app.WriteProfileFile(m_path.c_str(), why), 0) << why;
        EXPECT_EQ(ReadFile(m_path), c.after);
    }
}

// A read of the profile waits for the writer that holds its lock (one that writes the file where it
// stands), so that it reads the whole file that writer leaves, never the part written so far.
TEST_F(ProfileTest, AReadWaitsForTheWriterThatHoldsTheLock)
{
    WriteFile(m_path, "[S]\nA=1\nB=2\n");
    auto writer = std::make_unique<LockFile>(ProfileLockPath(m_path));
    ASSERT_EQ(writer->Error(), 0);
    WriteFile(m_path, "[S]\nA=3\n");
    std::atomic<bool> read{false};
    CWinApp app("reader");
    CString why;
    std::thread reader([&] {
        app.ReadProfileFile(m_path.c_str(), why);
        read = true;
    });
    usleep(300000);
    EXPECT_FALSE(read) << "read while the writer held the lock";
    WriteFile(m_path, "[S]\nA=3\nB=4\n");
    writer.reset();
    reader.join();
    EXPECT_EQ(app.GetProfileString("S", "B", "absent"), "4");
    EXPECT_EQ(why, "");
}

// Files cut short (or written by hand) still read as what they hold.
TEST_F(ProfileTest, TruncatedFilesReadWhatTheyHold)
{
    struct Case {
        std::string text;
        std::string value; // of S/A, read with the default "absent"
    };
    const std::string longValue(100000, 'x');
    const Case cases[] = {
        {"", "absent"},
        {"[S]", "absent"},
        {"[S]\nA", "absent"},
        {"[S]\nA=", ""},
        {"[S]\nA=1", "1"},
        {"[S]\r\nA = 2 \r\n", "2"},
        {"; note\n[S]\nA=3\n[T]", "3"},
        {"[S]\nA=" + longValue, longValue},
    };
    for (const Case& c : cases) {
        WriteFile(m_path, c.text);
        CWinApp app("truncated");
        app.m_pszProfileName = m_path.c_str();
        EXPECT_EQ(app.GetProfileString("S", "A", "absent").str(), c.value) << c.text.substr(0, 40);
    }
}

TEST_F(ProfileTest, BinaryEntriesThatAreNotHexAreRefused)
{
    WriteFile(m_path, "[B]\nOdd=ABC\nNotHex=0G\nEmpty=\nGood=00ff\n");
    CWinApp app("binary");
    app.m_pszProfileName = m_path.c_str();
    BYTE* data = reinterpret_cast<BYTE*>(1);
    UINT size = 99;
    for (const char* entry : {"Odd", "NotHex", "Empty", "Missing"}) {
        EXPECT_FALSE(app.GetProfileBinary("B", entry, &data, &size)) << entry;
        EXPECT_EQ(data, nullptr);
        EXPECT_EQ(size, 0u);
    }
    ASSERT_TRUE(app.GetProfileBinary("B", "Good", &data, &size));
    EXPECT_EQ(size, 2u);
    EXPECT_EQ(data[1], 0xFF);
    delete[] data;
    EXPECT_FALSE(app.GetProfileBinary("B", "Good", nullptr, &size));
}

TEST_F(ProfileTest, WritesThatWouldBreakTheFileAreRefused)
{
    CWinApp app("refuse");
    app.m_pszProfileName = m_path.c_str();
    EXPECT_TRUE(app.WriteProfileString("S", "A", "1"));
    EXPECT_FALSE(app.WriteProfileString("S", "B", "two\nlines"));
    EXPECT_FALSE(app.WriteProfileString("S\n[X]", "B", "x"));
    EXPECT_FALSE(app.WriteProfileString("S", "B=C", "x"));
    EXPECT_FALSE(app.WriteProfileString(nullptr, "B", "x"));
    // Names that would read back as others: another section, a section's head, a comment, a name
    // twice.
    for (const auto& [section, entry] : {std::pair{"S]T", "B"}, {" S", "B"}, {"S", "[B"}, {"S", ";B"},
                                         {"S", "#B"}, {"S", "A "}, {"S", "\tA"}}) {
        EXPECT_FALSE(app.WriteProfileString(section, entry, "x")) << section << "/" << entry;
    }
    EXPECT_EQ(app.GetProfileString("S", "A"), "1");
    CWinApp other("nowhere");
    other.m_pszProfileName = "/nonexistent_folder_zv/settings.ini";
    EXPECT_FALSE(other.WriteProfileString("S", "A", "1"));
}

TEST_F(ProfileTest, AMemoryProfileTouchesNoFile)
{
    CWinApp app("memory");
    app.m_pszProfileName = m_path.c_str();
    app.UseMemoryProfile();
    EXPECT_TRUE(app.WriteProfileInt("S", "A", 3));
    EXPECT_EQ(app.GetProfileInt("S", "A", 0), 3u);
    EXPECT_TRUE(ReadFile(m_path).empty());
}

// A program that keeps its profile between runs reads the file whole at its start, works on the profile
// in memory and writes it back whole at its end.
TEST_F(ProfileTest, AProfileFileIsReadIntoMemoryAndWrittenBackWhole)
{
    WriteFile(m_path, "[Anc_Settei]\nKind=2\n[Net]\nTable=1,2,3\n");
    CString why;
    {
        CWinApp app("kept");
        ASSERT_EQ(app.ReadProfileFile(m_path.c_str(), why), 0) << why;
        EXPECT_FALSE(app.IsProfileChanged());
        EXPECT_EQ(app.GetProfileInt("anc_settei", "Kind", 0), 2u);
        EXPECT_TRUE(app.WriteProfileString("Net", "Table", "1,2,3"));
        EXPECT_FALSE(app.IsProfileChanged()) << "the same value again changes nothing";
        EXPECT_TRUE(app.WriteProfileString("Net", "Table", "4,5"));
        EXPECT_TRUE(app.WriteProfileString("Com100", "LType1", "破線"));
        EXPECT_TRUE(app.IsProfileChanged());
        EXPECT_EQ(ReadFile(m_path), "[Anc_Settei]\nKind=2\n[Net]\nTable=1,2,3\n")
            << "nothing is written while the program runs";
        ASSERT_EQ(app.WriteProfileFile(m_path.c_str()), 0);
        EXPECT_FALSE(app.IsProfileChanged());
    }
    CWinApp next("next");
    ASSERT_EQ(next.ReadProfileFile(m_path.c_str(), why), 0) << why;
    EXPECT_EQ(next.GetProfileInt("Anc_Settei", "Kind", 0), 2u);
    EXPECT_EQ(next.GetProfileString("Net", "Table"), "4,5");
    EXPECT_EQ(next.GetProfileString("Com100", "LType1"), "破線");
    // The file was written under a temporary name and renamed: nothing else is left in its folder but
    // the lock file, kept for the next writer.
    const std::string listing = m_folder + "/listing";
    ASSERT_EQ(std::system(("ls -A '" + m_folder + "' > '" + listing + "'").c_str()), 0);
    EXPECT_EQ(ReadFile(listing), "listing\nsettings.ini\nsettings.ini.lock\n");
    std::remove(listing.c_str());
}

// The write-back takes the file as it is by then: what others wrote meanwhile (a section added by hand,
// an entry another program set, an entry it changed) stays, and the program's own writes (sets and
// erasures, in their order) are made in it line by line. A file deleted meanwhile gets the program's
// writes alone.
TEST_F(ProfileTest, AWriteBackKeepsWhatOthersWroteMeanwhile)
{
    WriteFile(m_path, "[Anc_Settei]\nKind=2\nName=a\n[Net]\nTable=1,2,3\n[Old]\nX=1\n");
    CWinApp app("merged");
    CString why;
    ASSERT_EQ(app.ReadProfileFile(m_path.c_str(), why), 0) << why;
    EXPECT_TRUE(app.WriteProfileString("Net", "Table", "4,5"));
    EXPECT_TRUE(app.WriteProfileString("Anc_Settei", "Name", nullptr));
    EXPECT_TRUE(app.WriteProfileString("Old", nullptr, nullptr));
    EXPECT_TRUE(app.WriteProfileString("Old", "Y", "2"));
    EXPECT_TRUE(app.WriteProfileString("Anc_Settei", "Kind", "2")) << "unchanged: not written back";

    // Meanwhile by hand and by another program: a comment and a section added, entries set and changed
    // in sections this program writes too.
    WriteFile(m_path, "; by hand\n[Anc_Settei]\nKind=3\nName=a\n[Net]\nTable=1,2,3\nRows=8\n[Old]\nX=1\nZ=9\n"
                      "[Hand]\nB=1\n");
    ASSERT_EQ(app.WriteProfileFile(m_path.c_str(), why), 0) << why;
    const std::string merged = "; by hand\n[Anc_Settei]\nKind=3\n[Net]\nTable=4,5\nRows=8\n[Hand]\nB=1\n[Old]\nY=2\n";
    EXPECT_EQ(ReadFile(m_path), merged);
    EXPECT_FALSE(app.IsProfileChanged());
    EXPECT_EQ(app.GetProfileInt("Net", "Rows", 0), 8u) << "the profile in memory is the file's now";

    // Nothing more to write: the file is left as it is, whatever it holds.
    WriteFile(m_path, "[Other]\nA=1\n");
    ASSERT_EQ(app.WriteProfileFile(m_path.c_str(), why), 0) << why;
    EXPECT_EQ(ReadFile(m_path), "[Other]\nA=1\n");

    EXPECT_TRUE(app.WriteProfileString("Net", "Table", "6"));
    std::remove(m_path.c_str());
    ASSERT_EQ(app.WriteProfileFile(m_path.c_str(), why), 0) << why;
    EXPECT_EQ(ReadFile(m_path), "[Net]\nTable=6\n");
}

// Processes writing entries of one profile file at once each keep theirs: every write reads the file
// again under the profile's lock.
TEST_F(ProfileTest, WritersAtOnceEachKeepTheirEntries)
{
    constexpr int kWriters = 8;
    constexpr int kEntries = 12;
    std::vector<pid_t> writers;
    for (int writer = 0; writer < kWriters; ++writer) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            CWinApp app("writer");
            app.m_pszProfileName = m_path.c_str();
            const std::string section = "Writer" + std::to_string(writer);
            bool written = true;
            for (int entry = 0; entry < kEntries; ++entry)
                written = app.WriteProfileInt(section.c_str(), ("E" + std::to_string(entry)).c_str(), entry) && written;
            _exit(written ? 0 : 1);
        }
        writers.push_back(child);
    }
    for (const pid_t writer : writers) {
        int status = 0;
        ASSERT_EQ(waitpid(writer, &status, 0), writer);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    CWinApp app("reader");
    app.m_pszProfileName = m_path.c_str();
    int kept = 0;
    for (int writer = 0; writer < kWriters; ++writer) {
        for (int entry = 0; entry < kEntries; ++entry) {
            kept += (int)app.GetProfileInt(("Writer" + std::to_string(writer)).c_str(),
                                           ("E" + std::to_string(entry)).c_str(), -1) == entry ? 1 : 0;
        }
    }
    EXPECT_EQ(kept, kWriters * kEntries);
    EXPECT_TRUE(LockLetGo(m_path + ".lock"));
}

// A file that is no INI file by the time of the write-back (another program's file written over the
// profile, a pipe, a folder) is never replaced by the profile: the write-back refuses and says why.
TEST_F(ProfileTest, AWriteBackNeverReplacesAFileThatIsNoProfileNow)
{
    const std::string binary("\x18ZELVA5_VELDOR_FILE\x01\0\0\0=3\n", 26);
    const struct {
        const char* name;
        std::function<void(const std::string&)> put;
        int result;
        std::string why;
    } cases[] = {
        {"binary", [&binary](const std::string& path) { WriteFile(path, binary); }, -1,
         "the file there is no INI file now (line 1: zero byte in line)"},
        {"text", [](const std::string& path) { WriteFile(path, "GBNAME a\r\nGBCOUNT 3\r\n"); }, -1,
         "the file there is no INI file now (line 1: '=' character not found in line)"},
        {"pipe", [](const std::string& path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); }, -1,
         "the file there is no INI file now (no file but a device, a pipe or a socket)"},
        {"folder", [](const std::string& path) { ASSERT_EQ(mkdir(path.c_str(), 0700), 0); }, EISDIR, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile(m_path, "[S]\nA=1\n");
        CWinApp app("other");
        CString why;
        ASSERT_EQ(app.ReadProfileFile(m_path.c_str(), why), 0) << why;
        EXPECT_TRUE(app.WriteProfileString("S", "A", "2"));
        std::remove(m_path.c_str());
        c.put(m_path);
        EXPECT_EQ(app.WriteProfileFile(m_path.c_str(), why), c.result);
        EXPECT_EQ(why.str(), c.why);
        EXPECT_TRUE(app.IsProfileChanged()) << "the program's writes are still to be kept";
        struct stat info {};
        ASSERT_EQ(lstat(m_path.c_str(), &info), 0);
        if (S_ISREG(info.st_mode)) {
            EXPECT_EQ(ReadFile(m_path), std::string(c.name) == "binary" ? binary : "GBNAME a\r\nGBCOUNT 3\r\n");
        }
        EXPECT_EQ(S_ISDIR(info.st_mode), std::string(c.name) == "folder");
        EXPECT_EQ(S_ISFIFO(info.st_mode), std::string(c.name) == "pipe");
        EXPECT_TRUE(LockLetGo(m_path + ".lock"));
        std::remove(m_path.c_str());
    }
}

// A value keeps the blanks at its ends through the file (the anchor types' name suffix starts with one):
// such a value, and one that would read as quoted, is written in double quotes; a value in quotes
// (double or single) reads without them.
TEST_F(ProfileTest, AValueKeepsItsBlanksAndQuotesThroughTheFile)
{
    const struct {
        const char* value;
        const char* line;   // as the file holds it
    } cases[] = {
        {" タイプ", "Name=\" タイプ\""}, {"型 ", "Name=\"型 \""}, {"\t", "Name=\"\t\""},
        {"\"a\"", "Name=\"\"a\"\""}, {"'b'", "Name=\"'b'\""}, {"a b", "Name=a b"},
        {"\"", "Name=\""}, {"", "Name="},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        CString why;
        {
            CWinApp app("quoted");
            ASSERT_EQ(app.ReadProfileFile(m_path.c_str(), why), 0) << why;
            EXPECT_TRUE(app.WriteProfileString("S", "Name", c.value));
            ASSERT_EQ(app.WriteProfileFile(m_path.c_str()), 0);
        }
        EXPECT_EQ(ReadFile(m_path), std::string("[S]\n") + c.line + "\n");
        CWinApp next("next");
        ASSERT_EQ(next.ReadProfileFile(m_path.c_str(), why), 0) << why;
        EXPECT_EQ(next.GetProfileString("S", "Name", "absent"), c.value);
        std::remove(m_path.c_str());
    }
    // Written by hand: blanks outside the quotes go, a single-quoted value loses its quotes.
    WriteFile(m_path, "[S]\nA = \" x \"  \nB='y'\nC=\"z\n");
    CWinApp app("hand");
    CString why;
    ASSERT_EQ(app.ReadProfileFile(m_path.c_str(), why), 0) << why;
    EXPECT_EQ(app.GetProfileString("S", "A"), " x ");
    EXPECT_EQ(app.GetProfileString("S", "B"), "y");
    EXPECT_EQ(app.GetProfileString("S", "C"), "\"z");
}

// A write changes the lines of what it sets alone: a byte-order mark, comments, blank lines and the
// entries of other sections stay byte for byte as they were written, and new lines end as the file's.
TEST_F(ProfileTest, AWriteChangesTheLinesOfWhatItSetsAlone)
{
    const std::string kept =
        "\xEF\xBB\xBF; settings\n# by hand\n[Anc_Settei]\nKind = 2\n\n[Other]\nk=\"a\"b\n q = ' x ' \n";
    CString why;
    {
        WriteFile(m_path, kept);
        CWinApp app("marked");
        ASSERT_EQ(app.ReadProfileFile(m_path.c_str(), why), 0) << why;
        EXPECT_EQ(app.GetProfileInt("Anc_Settei", "Kind", 0), 2u);
        EXPECT_EQ(app.GetProfileString("Other", "k"), "\"a\"b");
        EXPECT_EQ(app.GetProfileString("Other", "q"), " x ");
    }
    const struct {
        const char* what;
        std::string before;
        const char* section;
        const char* entry;   // null: the section deleted
        const char* value;   // null: the entry deleted
        std::string after;
    } cases[] = {
        {"an entry changed", kept, "anc_settei", "KIND", "3",
         "\xEF\xBB\xBF; settings\n# by hand\n[Anc_Settei]\nKind = 3\n\n[Other]\nk=\"a\"b\n q = ' x ' \n"},
        {"an entry added", kept, "Anc_Settei", "yobina", " タイプ",
         "\xEF\xBB\xBF; settings\n# by hand\n[Anc_Settei]\nKind = 2\nyobina=\" タイプ\"\n\n[Other]\nk=\"a\"b\n q = ' x ' \n"},
        {"a section added", kept, "VELDOR", "ProgramPath", "/v", kept + "[VELDOR]\nProgramPath=/v\n"},
        {"an entry deleted", kept, "Other", "k", nullptr,
         "\xEF\xBB\xBF; settings\n# by hand\n[Anc_Settei]\nKind = 2\n\n[Other]\n q = ' x ' \n"},
        {"a section deleted", kept, "Anc_Settei", nullptr, nullptr,
         "\xEF\xBB\xBF; settings\n# by hand\n\n[Other]\nk=\"a\"b\n q = ' x ' \n"},
        {"lines of CR LF, the last without its end", "[S]\r\nA=1\r\n; end", "T", "B", "2",
         "[S]\r\nA=1\r\n; end\r\n[T]\r\nB=2\r\n"},
        {"a section without entries before another", "[S]\n[T]\nA=1\n", "S", "B", "1", "[S]\nB=1\n[T]\nA=1\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile(m_path, c.before);
        CWinApp app("kept");
        ASSERT_EQ(app.ReadProfileFile(m_path.c_str(), why), 0) << why;
        EXPECT_TRUE(app.WriteProfileString(c.section, c.entry, c.value));
        ASSERT_EQ(app.WriteProfileFile(m_path.c_str()), 0);
        EXPECT_EQ(ReadFile(m_path), c.after);
        ASSERT_EQ(app.ReadProfileFile(m_path.c_str(), why), 0) << why;
        EXPECT_EQ(app.GetProfileString(c.section, c.entry ? c.entry : "Kind", "absent"), c.value ? c.value : "absent");
    }
}

// The writer keeps its reader's limit: a profile that would be longer than the reader takes is not
// written, and the file keeps what it held.
TEST_F(ProfileTest, AProfileLongerThanItsReaderTakesIsNotWritten)
{
    const std::string before = "; settings\n";
    const std::string added = "[S]\nA=\n";
    const size_t fits = kMaxProfileFileBytes - before.size() - added.size();
    for (const size_t length : {fits, fits + 1}) {
        SCOPED_TRACE(length);
        WriteFile(m_path, before);
        CWinApp app("long");
        CString why;
        ASSERT_EQ(app.ReadProfileFile(m_path.c_str(), why), 0) << why;
        EXPECT_TRUE(app.WriteProfileString("S", "A", std::string(length, 'v').c_str()));
        if (length == fits) {
            ASSERT_EQ(app.WriteProfileFile(m_path.c_str(), why), 0);
            EXPECT_EQ(ReadFile(m_path).size(), kMaxProfileFileBytes);
            EXPECT_EQ(app.ReadProfileFile(m_path.c_str(), why), 0) << why;
        } else {
            EXPECT_EQ(app.WriteProfileFile(m_path.c_str(), why), -1);
            EXPECT_EQ(why, "it would be longer than 4194304 bytes, too long for a profile");
            EXPECT_TRUE(ReadFile(m_path) == before) << "the file keeps what it held";
            EXPECT_TRUE(app.IsProfileChanged()) << "what was not written is still to be written";
        }
    }
}

// A file that is not there is an empty profile; one that cannot be read or is no INI file is an empty
// profile too, with the cause, and stays as it was.
TEST_F(ProfileTest, AProfileFileThatDoesNotReadGivesAnEmptyProfileAndItsCause)
{
    CWinApp app("unread");
    CString why;
    EXPECT_EQ(app.ReadProfileFile(m_path.c_str(), why), 0) << "no file yet";
    EXPECT_EQ(app.GetProfileString("S", "A", "absent"), "absent");
    EXPECT_EQ(access(m_path.c_str(), F_OK), -1);

    struct Damaged {
        std::string text;
        const char* cause;
    };
    const Damaged damaged[] = {
        {"[S\nA=1\n", "line 1"},
        {"GBNAME a\r\nGBCOUNT 3\r\n", "line 1"},
        {"[INFO] started\nsomething happened\n", "line 2"},
        {std::string("[S]\nA=1\n\0", 9), "line 3"},
        {"[S]\nA=" + std::string(kMaxProfileFileBytes, 'x') + "\n", "too long"},
    };
    for (const Damaged& file : damaged) {
        WriteFile(m_path, file.text);
        EXPECT_EQ(app.ReadProfileFile(m_path.c_str(), why), -1) << file.text.substr(0, 30);
        EXPECT_NE(why.Find(file.cause), -1) << why.GetString();
        EXPECT_EQ(app.GetProfileString("S", "A", "absent"), "absent");
        EXPECT_TRUE(app.WriteProfileString("S", "A", "new")) << "the profile in memory takes entries";
        EXPECT_EQ(ReadFile(m_path), file.text);
    }
    std::remove(m_path.c_str());

    ASSERT_EQ(mkdir(m_path.c_str(), 0700), 0);
    EXPECT_EQ(app.ReadProfileFile(m_path.c_str(), why), EISDIR);
    EXPECT_EQ(app.GetProfileString("S", "A", "absent"), "absent");
    rmdir(m_path.c_str());
    if (geteuid() != 0) {   // root reads any file
        WriteFile(m_path, "[S]\nA=1\n");
        chmod(m_path.c_str(), 0);
        EXPECT_EQ(app.ReadProfileFile(m_path.c_str(), why), EACCES);
        EXPECT_EQ(app.GetProfileString("S", "A", "absent"), "absent");
    }
    // A folder that is not there takes no file.
    EXPECT_EQ(app.WriteProfileFile((m_folder + "/missing/settings.ini").c_str()), ENOENT);
}

TEST(ApplicationTest, OnlyTheFirstObjectIsTheApplication)
{
    ASSERT_EQ(AfxGetApp(), nullptr);
    {
        CWinApp first("first");
        CWinApp second("second");
        EXPECT_EQ(AfxGetApp(), &first);
        EXPECT_STREQ(AfxGetAppName(), "first");
    }
    EXPECT_EQ(AfxGetApp(), nullptr);
    EXPECT_EQ(AfxGetMainWnd(), nullptr);
}

// A regular library's application object is kept apart: built before the program's or after it, it
// never becomes the application, and the program's still does.
TEST(ApplicationTest, ARegularLibrarysApplicationIsNeverTheApplication)
{
    ASSERT_EQ(AfxGetApp(), nullptr);
    {
        CWinApp library("library", CWinApp::RegularLibrary{});
        EXPECT_EQ(AfxGetApp(), nullptr);
        EXPECT_STREQ(library.m_pszAppName, "library");
        CWinApp program("program");
        CWinApp later("later", CWinApp::RegularLibrary{});
        EXPECT_EQ(AfxGetApp(), &program);
    }
    EXPECT_EQ(AfxGetApp(), nullptr);
}

// An application whose loop counts its idle calls and whose window ends it.
class LoopApp : public CWinApp {
public:
    LoopApp() : CWinApp("loop") {}
    int idleCalls = 0;
    BOOL OnIdle(LONG lCount) override
    {
        ++idleCalls;
        return lCount < 2;   // three idle calls, then wait for messages
    }
};

class QuittingWnd : public CWnd {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_APP)
            PostQuitMessage((int)wParam);
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

TEST(ApplicationTest, RunDispatchesUntilQuitAndReturnsTheExitCode)
{
    AfxResetMessageQueue();
    LoopApp app;
    QuittingWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, "Top", "", WS_OVERLAPPEDWINDOW, 0, 0, 10, 10, nullptr, nullptr));
    wnd.PostMessage(WM_APP, 3);
    EXPECT_EQ(app.Run(), 3);
    EXPECT_EQ(app.idleCalls, 0);   // a message was waiting from the start
    AfxResetMessageQueue();
}

TEST(ApplicationTest, ModuleFileNameIsSetByTheHostAndCutToTheBuffer)
{
    CString saved = AfxGetModuleFileName();
    EXPECT_FALSE(saved.IsEmpty());   // the running executable by default
    AfxSetModuleFileName("/opt/zelva/bin/zelva.exe");
    EXPECT_EQ(AfxGetModuleFolder(), "/opt/zelva/bin/");
    char buffer[32];
    EXPECT_EQ(GetModuleFileName(nullptr, buffer, sizeof(buffer)), 24u);
    EXPECT_STREQ(buffer, "/opt/zelva/bin/zelva.exe");
    EXPECT_EQ(GetModuleFileName(nullptr, buffer, 5), 5u);   // truncated: the size comes back
    EXPECT_STREQ(buffer, "/opt");
    EXPECT_EQ(GetModuleFileName(nullptr, buffer, 0), 0u);
    {
        CWinApp app(nullptr);
        EXPECT_STREQ(app.m_pszAppName, "zelva");
        EXPECT_EQ(app.GetProfilePath(), "/opt/zelva/bin/zelva.ini");
        app.m_pszProfileName = "other.ini";
        EXPECT_EQ(app.GetProfilePath(), "/opt/zelva/bin/other.ini");
    }
    AfxSetModuleFileName(saved);
}

TEST(ApplicationTest, KeyStateIsWhatTheTestSets)
{
    EXPECT_EQ(GetKeyState(VK_CONTROL), 0);
    SetKeyState(VK_CONTROL, true);
    SetKeyState(VK_CAPITAL, false, true);
    EXPECT_LT(GetKeyState(VK_CONTROL), 0);
    EXPECT_EQ(GetKeyState(VK_CAPITAL) & 1, 1);
    EXPECT_GE(GetKeyState(VK_CAPITAL), 0);
    EXPECT_LT(GetAsyncKeyState(VK_CONTROL), 0);
    EXPECT_EQ(GetKeyState(-1), 0);
    EXPECT_EQ(GetKeyState(4096), 0);
    ResetKeyState();
    EXPECT_EQ(GetKeyState(VK_CONTROL), 0);
}

TEST(ApplicationTest, FontFamiliesStartWithTheGothicFace)
{
    ASSERT_FALSE(GetFontFamilies().empty());
    EXPECT_EQ(GetFontFamilies()[0].faceName, "ＭＳ ゴシック");
    EXPECT_EQ(GetFontFamilies()[0].charSet, 128);
    SetFontFamilies({{CString("Only"), 0, 4}});
    ASSERT_EQ(GetFontFamilies().size(), 1u);
    EXPECT_EQ(GetFontFamilies()[0].faceName, "Only");
    SetFontFamilies({});
    EXPECT_EQ(GetFontFamilies()[0].faceName, "ＭＳ ゴシック");
}

}  // namespace
