// Version texts, their comparison, the local version file and the command line words.
#include "updatecheck/CommandLine.h"
#include "updatecheck/VersionFiles.h"

#include "ProgramFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// major and minor are compared only when read is true; what a failed parse leaves in them is not
// checked.
struct ParseCase {
    const char16_t* text;
    bool read;
    int major;
    int minor;
};

// Both numbers are required with the dot directly after the first: "3. 4" is read, "3 .1" is not.
// A sign is allowed before either number.
const ParseCase kParseCases[] = {
    {u"1.2", true, 1, 2},
    {u"5.12", true, 5, 12},
    {u"1.10.3", true, 1, 10},     // text after the minor number is ignored
    {u"2.0beta", true, 2, 0},
    {u" 3. 4", true, 3, 4},       // each number may follow blanks
    {u"-1.+2", true, -1, 2},
    {u"3", false, 0, 0},
    {u"3.", false, 0, 0},
    {u"3 .1", false, 0, 0},
    {u"v1.2", false, 0, 0},
    {u".5", false, 0, 0},
    {u"", false, 0, 0},
    {u"99999999999.1", true, 2147483647, 1}, // clamped, never overflowing
};

TEST(VersionTest, ParseVersion)
{
    for (const ParseCase& c : kParseCases) {
        SCOPED_TRACE(CStringW(c.text).ToUtf8());
        int major = 0, minor = 0;
        EXPECT_EQ(ParseVersion(c.text, major, minor), c.read);
        if (c.read) {
            EXPECT_EQ(major, c.major);
            EXPECT_EQ(minor, c.minor);
        }
    }
}

// newer is true only when both texts parse and the server's version is strictly greater.
struct NewerCase {
    const char16_t* local;
    const char16_t* server;
    bool newer;
};

// The major number decides first, so 2.0 stays ahead of 1.99. With equal majors the minors are
// compared as numbers: 10 is above 9, although "1.10" sorts before "1.9" as text.
const NewerCase kNewerCases[] = {
    {u"1.9", u"1.10", true},   // numbers, not texts
    {u"2.0", u"1.99", false},
    {u"1.2", u"1.2", false},
    {u"1.2", u"2.0", true},
    {u"1.2", u"1.1", false},
    {u"1.2", u"3", false},     // one number only
    {u"1.2", u"", false},      // no answer
    {u"x", u"9.9", false},
};

TEST(VersionTest, IsNewerVersion)
{
    for (const NewerCase& c : kNewerCases) {
        SCOPED_TRACE(CStringW(c.local).ToUtf8() + " -> " + CStringW(c.server).ToUtf8());
        EXPECT_EQ(IsNewerVersion(c.local, c.server), c.newer);
    }
}

// ver, url and softname are compared even when read is false, so the rows also fix what a failed
// read leaves behind: without a url the result is false, but ver already holds "1.0".
struct LocalCase {
    const char* name;
    std::string file; // UTF-8 bytes
    const char16_t* tag;
    bool read;
    const char16_t* ver;
    const char16_t* url;
    const char16_t* softname;
};

// The reader takes the values only after the matching tag. In the row with ver before the tag,
// "9.9" is passed over and the url behind the tag is taken, so the entry lacks a version and the
// result is false. A usable entry needs a url and a version that begins with a number.
const LocalCase kLocalCases[] = {
    {"the usual file", R"({"softdata":{"tag":"ZL5","softname":"Zelva","ver":"5.12","url":"http://h/q?p=1"}})",
     u"ZL5", true, u"5.12", u"http://h/q?p=1", u"Zelva"},
    {"with a byte-order mark and blanks",
     "\xEF\xBB\xBF{\r\n  \"softdata\" : {\r\n    \"tag\" : \"ZL5\",\r\n    \"ver\" : \"5.1\",\r\n    \"url\" : \"u\"\r\n  }\r\n}\r\n",
     u"ZL5", true, u"5.1", u"u", u""},
    {"Japanese product name",
     "{\"softdata\":{\"tag\":\"ZL5\",\"softname\":\"\xE3\x82\xBE\xE3\x83\xAB\xE3\x83\x90\",\"ver\":\"1.0\",\"url\":\"u\"}}",
     u"ZL5", true, u"1.0", u"u", u"\u30be\u30eb\u30d0"},
    {"another product's tag", R"({"softdata":{"tag":"ABC","ver":"1.0","url":"u"}})", u"ZL5", false, u"", u"", u""},
    {"tags compare exactly", R"({"softdata":{"tag":"zl5","ver":"1.0","url":"u"}})", u"ZL5", false, u"", u"", u""},
    {"no url", R"({"softdata":{"tag":"ZL5","ver":"1.0"}})", u"ZL5", false, u"1.0", u"", u""},
    {"no version", R"({"softdata":{"tag":"ZL5","url":"u"}})", u"ZL5", false, u"", u"u", u""},
    {"version starting with a letter", R"({"softdata":{"tag":"ZL5","ver":"v1.0","url":"u"}})", u"ZL5", false, u"v1.0", u"", u""},
    {"version not a string", R"({"softdata":{"tag":"ZL5","ver":1.5,"url":"u"}})", u"ZL5", false, u"", u"", u""},
    {"no softdata", R"({"other":{"tag":"ZL5","ver":"1.0","url":"u"}})", u"ZL5", false, u"", u"", u""},
    // A second entry is only looked for at the level the reader stands in after the first tag.
    {"second entry of the same object",
     R"({"softdata":{"tag":"ABC","ver":"1.0","url":"a"},"softdata":{"tag":"ZL5","ver":"2.0","url":"z"}})",
     u"ZL5", false, u"", u"", u""},
    // After the matching tag, the last keys read win, wherever they stand.
    {"keys after the entry overwrite",
     R"({"softdata":{"tag":"ZL5","ver":"1.0","url":"a"},"extra":{"ver":"1.1"}})", u"ZL5", true, u"1.1", u"a", u""},
    {"keys before the tag are not taken", R"({"softdata":{"ver":"9.9","tag":"ZL5","url":"a"}})",
     u"ZL5", false, u"", u"a", u""},
    {"reading stops at an error", R"({"softdata":{"tag":"ZL5","ver":"1.0","url":"a",x,"url":"b"}})",
     u"ZL5", true, u"1.0", u"a", u""},
    {"empty file", "", u"ZL5", false, u"", u"", u""},
    {"garbage", "\x01\xFF\xFE garbage", u"ZL5", false, u"", u"", u""},
};

TEST(LocalVersionTest, ReadLocalVersion)
{
    ProgramFolder folder;
    for (const LocalCase& c : kLocalCases) {
        SCOPED_TRACE(c.name);
        CStringW path = folder.Write(u"current_version.txt", c.file);
        // A new object for each row, so values expected to be empty are not left over from the row
        // before.
        UpdateInfo local;
        EXPECT_EQ(ReadLocalVersion(local, c.tag, path), c.read);
        EXPECT_EQ(local.ver.ToUtf8(), CStringW(c.ver).ToUtf8());
        EXPECT_EQ(local.url.ToUtf8(), CStringW(c.url).ToUtf8());
        EXPECT_EQ(local.softname.str(), std::u16string(c.softname));
    }
}

// With an empty path the reader looks for current_version.txt in the program folder, which
// ProgramFolder supplies for the test. The first call fails because the file is not there yet; the
// same object can then be filled by a second call.
TEST(LocalVersionTest, EmptyPathMeansTheFileInTheProgramFolder)
{
    ProgramFolder folder;
    UpdateInfo local;
    EXPECT_FALSE(ReadLocalVersion(local, u"ZL5", u""));
    folder.Write(u"current_version.txt", R"({"softdata":{"tag":"ZL5","ver":"1.0","url":"u"}})");
    EXPECT_TRUE(ReadLocalVersion(local, u"ZL5", u""));
    EXPECT_EQ(local.ver.ToUtf8(), "1.0");
    EXPECT_EQ(GetIniPath().ToUtf8(), folder.Path().ToUtf8() + "/Revisko.ini");
}

TEST(LocalVersionTest, TruncatedFileNeverReadsTheEntry)
{
    // The entry counts only once the closing quote of the address has been read.
    ProgramFolder folder;
    const std::string whole = R"({"softdata":{"tag":"ZL5","softname":"Z","ver":"5.12","url":"http://h/q"}})";
    // The last quote in the text closes the address, and the + 1 counts it in. Only "}}" follows,
    // so the three longest lengths succeed: the closing braces are not needed.
    const size_t urlClosed = whole.rfind('"') + 1;
    // Runs from the empty file to the whole text, both included, so every possible cut is tried.
    for (size_t length = 0; length <= whole.size(); ++length) {
        SCOPED_TRACE(length);
        CStringW path = folder.Write(u"current_version.txt", whole.substr(0, length));
        UpdateInfo local;
        EXPECT_EQ(ReadLocalVersion(local, u"ZL5", path), length >= urlClosed);
    }
}

// An empty file is enough, as the marker file has no content. A folder that exists does not count
// as a file.
TEST(FileExistsTest, FilesOnly)
{
    ProgramFolder folder;
    EXPECT_FALSE(FileExists(folder.Path() + u"/TOVEN_USER"));
    folder.Write(u"TOVEN_USER", "");
    EXPECT_TRUE(FileExists(folder.Path() + u"/TOVEN_USER"));
    EXPECT_FALSE(FileExists(folder.Path()));
}

// words is the exact list expected, empty words included, because the number of words matters to
// the caller: a third one forces the notice.
struct SplitCase {
    const char16_t* text;
    std::vector<std::u16string> words;
};

// Runs of blanks between words separate like one, and a single blank at the end adds nothing. From
// two blanks at the end on there is exactly one empty word, whether there are two blanks or five.
const SplitCase kSplitCases[] = {
    {u"ZL5 user1", {u"ZL5", u"user1"}},
    {u"ZL5   user1", {u"ZL5", u"user1"}},
    {u"ZL5 user1 ", {u"ZL5", u"user1"}},
    {u"ZL5 user1  ", {u"ZL5", u"user1", u""}},  // two blanks at the end add one empty word
    {u"ZL5 user1     ", {u"ZL5", u"user1", u""}},
    {u"ZL5 user1 force", {u"ZL5", u"user1", u"force"}},
    {u"ZL5 user1 a b", {u"ZL5", u"user1", u"a", u"b"}},
    {u"ZL5", {u"ZL5"}},
    {u"", {}},
    {u"\u30bc user", {u"\u30bc", u"user"}},
};

TEST(CommandLineTest, SplitCommandLine)
{
    for (const SplitCase& c : kSplitCases) {
        SCOPED_TRACE(CStringW(c.text).ToUtf8());
        std::vector<std::u16string> words;
        // Converted to plain strings so that the whole list can be compared in one check, count
        // and order included.
        for (const CStringW& word : SplitCommandLine(c.text))
            words.push_back(word.str());
        EXPECT_EQ(words, c.words);
    }
}

TEST(CommandLineTest, ArgumentsJoinedByOneBlank)
{
    // The program's name is left out, and each argument after the first adds a blank even when it
    // is empty. The two empty ones therefore leave two blanks at the end, which SplitCommandLine
    // turns into a third, empty word.
    const char* argv[] = {"revisko", "ZL5", "\xE3\x82\xBE", "", ""};
    EXPECT_EQ(CommandLineFromArguments(5, argv).str(), std::u16string(u"ZL5 \u30be  "));
    // The count limits what is read: with 1 there is only the program's name, and the result is
    // empty.
    EXPECT_EQ(CommandLineFromArguments(1, argv).str(), std::u16string());
    // Bytes that are no UTF-8 (a stray byte, a sequence cut short) become '?', never more text.
    const char* garbled[] = {"revisko", "\xFF", "a\xE3\x82"};
    // The two bytes of the sequence cut short give one '?' together, not one each.
    EXPECT_EQ(CommandLineFromArguments(3, garbled).str(), std::u16string(u"? a?"));
}

} // namespace
