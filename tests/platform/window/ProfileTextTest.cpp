// The profile's INI text line by line: every form of line end is read as one, and a write keeps each
// line's own end and gives new lines the file's.
#include "platform/window/ProfileText.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

struct LineEndCase {
    const char* name;
    std::string text;
    const char* section;
    const char* entry;
    std::optional<std::string> value;   // none: the entry is erased
    std::string written;
};

}  // namespace

// A file of lone carriage returns holds its lines (its entries are seen, and a write changes the line
// of its entry alone); CR LF and LF files keep their form; in a mixed file each line keeps its own end
// and new lines end as the first line that has an end.
TEST(ProfileTextTest, EveryLineEndIsReadAndKept)
{
    const LineEndCase cases[] = {
        {"lone CR, entry rewritten", "[VELDOR]\rProgramPath=/a\r", "VELDOR", "ProgramPath", "/b",
         "[VELDOR]\rProgramPath=/b\r"},
        {"lone CR, entry added", "; hand\r[VELDOR]\rProgramPath=/a\r\r[X]\ry=1\r", "veldor", "Kind", "2",
         "; hand\r[VELDOR]\rProgramPath=/a\rKind=2\r\r[X]\ry=1\r"},
        {"lone CR, section added, last line without its end", "[S]\rA=1", "T", "B", "2", "[S]\rA=1\r[T]\rB=2\r"},
        {"lone CR, entry erased", "[S]\rA=1\rB=2\r", "S", "A", std::nullopt, "[S]\rB=2\r"},
        {"CR LF, entry added", "[S]\r\nA=1\r\n", "S", "B", "2", "[S]\r\nA=1\r\nB=2\r\n"},
        {"LF, section added", "[S]\nA=1", "T", "B", "2", "[S]\nA=1\n[T]\nB=2\n"},
        {"mixed, rewritten line keeps its end", "[S]\nA=1\r\nB=2\r[T]\r\nC=3", "S", "B", "9",
         "[S]\nA=1\r\nB=9\r[T]\r\nC=3"},
        {"mixed, new line takes the first line's end", "[S]\r\nA=1\nB=2\r", "S", "C", "3",
         "[S]\r\nA=1\nB=2\rC=3\r\n"},
        {"mixed, new section after a last line without its end", "\r\n[S]\nA=1", "T", "B", "2",
         "\r\n[S]\nA=1\r\n[T]\r\nB=2\r\n"},
        {"a CR before CR LF is a line end of its own", "[S]\rA=1\r\r\n", "S", "A", "2", "[S]\rA=2\r\r\n"},
        {"empty file", "", "S", "A", "1", "[S]\nA=1\n"},
    };
    for (const LineEndCase& c : cases) {
        SCOPED_TRACE(c.name);
        ProfileText profile;
        std::string why;
        ASSERT_TRUE(profile.Parse(c.text, why)) << why;
        EXPECT_EQ(profile.Text(), c.text) << "read and written unchanged";
        if (c.value)
            EXPECT_TRUE(profile.Set(c.section, c.entry, *c.value));
        else
            EXPECT_TRUE(profile.EraseEntry(c.section, c.entry));
        EXPECT_EQ(profile.Text(), c.written);
    }

    ProfileText profile;
    std::string why, value;
    ASSERT_TRUE(profile.Parse("[VELDOR]\rProgramPath=/opt/veldor\r[Anc_Settei]\rKind = 2\r", why)) << why;
    ASSERT_TRUE(profile.Find("VELDOR", "ProgramPath", value));
    EXPECT_EQ(value, "/opt/veldor");
    ASSERT_TRUE(profile.Find("Anc_Settei", "Kind", value));
    EXPECT_EQ(value, "2");
    EXPECT_FALSE(profile.Set("VELDOR", "ProgramPath", "/opt/veldor")) << "the same value changes nothing";
    EXPECT_FALSE(profile.EraseEntry("VELDOR", "Other"));
    EXPECT_FALSE(profile.EraseSection("Other"));
    EXPECT_TRUE(profile.EraseSection("veldor"));
    EXPECT_EQ(profile.Text(), "[Anc_Settei]\rKind = 2\r");
}

// A lone CR ends a line wherever it stands, so a line of a CR file is named where it is wrong; a zero
// byte is no text, and lines that do not read without a section's head are no profile: such a file is no
// INI file, whatever its lines look like.
TEST(ProfileTextTest, LinesAreCountedAtEveryLineEndAndAZeroByteIsNoText)
{
    const struct {
        std::string text;
        bool profile;
        const char* why;
    } cases[] = {
        {"[S]\rA=1\rno equals\r", true, "line 3: '=' character not found in line"},
        {"[S]\r\nA=1\rA=2\n", true, "line 3: duplicate key name"},
        {std::string("[S]\nA=1\nB=\0\x01\n", 13), false, "line 3: zero byte in line"},
        {std::string("\0", 1), false, "line 1: zero byte in line"},
        {"GBNAME a\r\nGBCOUNT 3\r\n", false, "line 1: '=' character not found in line"},
        {"[S\nA=1\n", false, "line 1: unmatched '['"},
        {"A=1\nB=2\n", true, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        ProfileText profile;
        std::string why;
        EXPECT_EQ(profile.Parse(c.text, why), c.profile);
        EXPECT_EQ(why, c.why);
        EXPECT_EQ(profile.Text(), c.profile ? c.text : "");
    }
}

// A line that does not read costs that line alone: the entries of the others are read, the first of an
// entry or a section that stands twice, and a write keeps the lines read past where they stand.
TEST(ProfileTextTest, ALineThatDoesNotReadCostsThatLineAlone)
{
    const struct {
        const char* what;
        std::string text;
        const char* why;
        const char* section;
        const char* entry;
        const char* value;   // as read
    } cases[] = {
        // A profile written where it stands and cut short of its end: the new text and the old one's tail.
        {"the old text's tail", "[VELDOR]\nProgramPath=/opt/b\n[Pad]\nk1=v1\nk2=v2\nk3=v3\nhe-old-path-xxxxxx\n[Pad]\nk1=v1\n",
         "line 7: '=' character not found in line, line 8: duplicate section name", "VELDOR", "ProgramPath",
         "/opt/b"},
        {"a section's head without its ']'", "[A]\nx=1\n[B\ny=2\n", "line 3: unmatched '['", "A", "y", "2"},
        {"a value without its name", "[S]\n=1\nA=2\n", "line 2: key expected", "S", "A", "2"},
        {"an entry twice", "[S]\nA=1\nA=2\n", "line 3: duplicate key name", "S", "A", "1"},
        {"a section twice", "[S]\nA=1\n[T]\nB=1\n[S]\nA=2\n", "line 5: duplicate section name", "S", "A", "1"},
        {"many lines", "[S]\na\nb\nc\nd\ne\nA=1\n",
         "line 2: '=' character not found in line, line 3: '=' character not found in line, line 4: '=' "
         "character not found in line and 2 more",
         "S", "A", "1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ProfileText profile;
        std::string why, value;
        ASSERT_TRUE(profile.Parse(c.text, why));
        EXPECT_EQ(why, c.why);
        ASSERT_TRUE(profile.Find(c.section, c.entry, value));
        EXPECT_EQ(value, c.value);
        EXPECT_TRUE(profile.Set(c.section, "New", "1"));
        EXPECT_TRUE(profile.Set(c.section, c.entry, "9"));
        ASSERT_TRUE(profile.Find(c.section, c.entry, value));
        EXPECT_EQ(value, "9");
        // Every line of the text stays but the one set.
        std::string written = profile.Text();
        for (size_t start = 0, end; start < c.text.size(); start = end + 1) {
            end = c.text.find('\n', start);
            const std::string line = c.text.substr(start, end - start);
            const size_t at = written.find(line + "\n");
            if (at != std::string::npos)
                written.erase(at, line.size() + 1);
            else
                EXPECT_EQ(line.rfind(std::string(c.entry) + "=", 0), 0u) << line;
        }
    }
}
