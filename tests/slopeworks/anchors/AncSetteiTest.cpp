// The anchor settings: defaults, the profile section "Anc_Settei" read and written, the two resets of the
// table switches, and the settings file "ancsystem.xml".
#include "slopeworks/anchors/AncSettei.h"
#include "tests/host/TempFolder.h"
#include "tests/support/HostFixture.h"

#include "platform/window/Application.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Copies count ints from a raw array so that the switch arrays and the single values go through
// the same helper in Fields. The pointer carries no length, so count must be the array's own
// constant.
std::vector<int> Ints(const int* values, int count)
{
    return std::vector<int>(values, values + count);
}

// Every field, so that two settings compare as a whole.
std::vector<std::string> Fields(const CAncSettei& s)
{
    // The order of the entries is part of the contract: kDefaults lists the same fields in the
    // same order, and the reset test addresses the switch arrays by index 11 to 15. A new field
    // has to be added in both places, and one put before zissoku shifts those indices.
    std::vector<std::string> fields;
    // Joins a key and its values with single blanks, so six switches that are on give "ancCad3 1 1
    // 1 1 1 1". The key in the text tells which field differs when a comparison fails.
    auto add = [&](const char* key, const std::vector<int>& values) {
        std::string text = key;
        for (int value : values)
            text += " " + std::to_string(value);
        fields.push_back(text);
    };
    add("useKind", {s.useKind});
    add("start_Num", {s.start_Num});
    fields.push_back(std::string("start_alpha ") + s.start_alpha.GetString());
    fields.push_back(std::string("start_iroha ") + s.start_iroha.GetString());
    add("small", {s.small});
    add("katakana", {s.katakana});
    add("ancName", {s.ancName});
    // The default text itself starts with a blank, which is why its entry in kDefaults has two
    // blanks after the key.
    fields.push_back(std::string("yobina ") + s.yobina.GetString());
    add("eda", {s.eda});
    add("hanTogo", {s.hanTogo});
    add("sakuTogo", {s.sakuTogo});
    add("ancCad1", Ints(s.ancCad1, kAncCad1Count));
    add("ancCad2", Ints(s.ancCad2, kAncCad2Count));
    add("ancCad3", Ints(s.ancCad3, kAncCad3Count));
    add("TypeCad1", Ints(s.TypeCad1, kTypeCad1Count));
    add("TypeCad2", Ints(s.TypeCad2, kTypeCad2Count));
    add("zissoku", {s.zissoku});
    return fields;
}

const std::vector<std::string> kDefaults = {
    "useKind 2", "start_Num 1", "start_alpha A", "start_iroha い", "small 0", "katakana 0", "ancName 0",
    "yobina  タイプ", "eda 1", "hanTogo 1", "sakuTogo 1", "ancCad1 1 1 1 1 0 0 1", "ancCad2 1 1 1 1 1 0 1",
    "ancCad3 1 1 1 1 1 1", "TypeCad1 1 0 0 1", "TypeCad2 1 1 1 1 1 1", "zissoku 0",
};

// Every field changed from its default.
void Changed(CAncSettei& s)
{
    s.useKind = 3;
    s.start_Num = -7;
    s.start_alpha = "Q";
    s.start_iroha = "ろ";
    s.small = 1;
    s.katakana = 1;
    s.ancName = 1;
    s.yobina = "型";
    s.eda = 0;
    s.hanTogo = 0;
    s.sakuTogo = 0;
    // Flipping works for values of 0 and 1, so Changed expects settings that still hold their
    // defaults. A second call would turn these switches back. Here 1 1 1 1 0 0 1 becomes 0 0 0 0 1
    // 1 0.
    for (int& on : s.ancCad1)
        on = 1 - on;
    for (int& on : s.ancCad2)
        on = 1 - on;
    for (int& on : s.ancCad3)
        on = 1 - on;
    for (int& on : s.TypeCad1)
        on = 1 - on;
    // A value other than 0 and 1 shows that the number itself is stored, not just on or off.
    for (int& on : s.TypeCad2)
        on = 5;
    s.zissoku = 1;
}

using AncSetteiTest = HostFixture;

TEST_F(AncSetteiTest, EmptyProfileGivesTheDefaults)
{
    CAncSettei settei;
    EXPECT_EQ(Fields(settei), kDefaults);
    // Loading over changed values proves that a missing key sets its field to the default. On a
    // fresh object a load that did nothing would pass as well.
    Changed(settei);
    settei.LoadSettei();
    EXPECT_EQ(Fields(settei), kDefaults);
}

TEST_F(AncSetteiTest, WrittenSettingsLoadBack)
{
    CAncSettei written;
    Changed(written);
    written.WriteSettei();
    CAncSettei read;
    read.LoadSettei();
    EXPECT_EQ(Fields(read), Fields(written));
    // The keys of the section: array elements under their number from 1.
    CWinApp* app = AfxGetApp();
    // The fallback of 0 differs from each expected number, so a key that was not written fails the
    // check.
    EXPECT_EQ((int)app->GetProfileInt("Anc_Settei", "start_Num", 0), -7);
    // The fifth switch of ancCad1 is 0 by default and was flipped to 1.
    EXPECT_EQ((int)app->GetProfileInt("Anc_Settei", "ancCad1_5", 0), 1);
    EXPECT_EQ((int)app->GetProfileInt("Anc_Settei", "TypeCad2_6", 0), 5);
    EXPECT_STREQ(app->GetProfileString("Anc_Settei", "yobina").GetString(), "型");
    // Any integer is taken as it stands.
    app->WriteProfileInt("Anc_Settei", "useKind", 99);
    read.LoadSettei();
    EXPECT_EQ(read.useKind, 99);
}

TEST_F(AncSetteiTest, ResetsOfTheTableSwitchesLeaveTheRest)
{
    CAncSettei settei;
    Changed(settei);
    // Expected starts from the changed state, and each reset then swaps in the defaults of its own
    // arrays. An entry that a reset touches by mistake therefore shows up.
    std::vector<std::string> expected = Fields(settei);
    settei.InitAncCadOut();
    for (int i = 11; i <= 13; i++)
        expected[i] = kDefaults[i];
    EXPECT_EQ(Fields(settei), expected);
    settei.InitAncTypeCadOut();
    expected[14] = kDefaults[14];
    expected[15] = kDefaults[15];
    EXPECT_EQ(Fields(settei), expected);

    // Copy without an argument returns a new object that the caller has to delete. The overload
    // with a pointer fills an existing object instead.
    std::unique_ptr<CAncSettei> copy(settei.Copy());
    EXPECT_EQ(Fields(*copy), expected);
    CAncSettei other;
    other.Copy(copy.get());
    EXPECT_EQ(Fields(other), expected);
    other.InitData();
    EXPECT_EQ(Fields(other), kDefaults);
}

// The settings file is written to the SystemData folder beside the program, so the fixture moves
// the module file name into a temporary folder for the length of a test.
class AncSystemFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The real name has to be read before it is replaced below, since TearDown puts it back.
        // The name outlives the fixture, and later tests would otherwise look for the program in
        // the temporary folder.
        m_program = AfxGetModuleFileName();
        std::filesystem::create_directory(m_folder.PathOf("SystemData"));
        AfxSetModuleFileName(m_folder.PathOf("zelva-host").c_str());
    }
    void TearDown() override { AfxSetModuleFileName(m_program); }

    std::string Written() const
    {
        // Binary mode keeps the CR LF line ends, which are part of the expected text.
        std::ifstream in(m_folder.PathOf("SystemData/ancsystem.xml"), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    TempFolder m_folder{"anchor-system"};
    CString m_program;
};

TEST_F(AncSystemFileTest, SettingsFileHoldsTheNumbering)
{
    // The second case needs escaping, as "&" and "<" taken over unchanged would break the XML.
    const struct {
        const char* alpha;
        const char* written;
    } cases[] = {{"A", "A"}, {"&<B>", "&amp;&lt;B&gt;"}};
    for (const auto& c : cases) {
        CAncSettei settei;
        settei.start_alpha = c.alpha;
        settei.WriteXmlAnc();
        const std::string expected = std::string("<?xml version=\"1.0\" encoding=\"Shift_JIS\" ?>\r\n"
                                                 "<ZELVA5_TO_VELDOR_SYSTEMDATA>\r\n"
                                                 " <FILE_VERSION>1.00</FILE_VERSION>\r\n"
                                                 " <ANCSYSTEM_INFO>\r\n"
                                                 "  <useKind>2</useKind>\r\n"
                                                 "  <start_Num>1</start_Num>\r\n"
                                                 "  <start_alpha>") +
                                     c.written +
                                     "</start_alpha>\r\n"
                                     "  <start_iroha>い</start_iroha>\r\n"
                                     "  <small>0</small>\r\n"
                                     "  <katakana>0</katakana>\r\n"
                                     "  <ancName>0</ancName>\r\n"
                                     " </ANCSYSTEM_INFO>\r\n"
                                     "</ZELVA5_TO_VELDOR_SYSTEMDATA>\r\n";
        // In the second round the file already exists, so equality also shows that writing
        // replaces the old content and does not append to it.
        EXPECT_EQ(Written(), expected);
    }
}

TEST_F(AncSystemFileTest, MissingFolderPassesTheFileError)
{
    // This remove deletes a directory only when it is empty, which holds here because nothing has
    // been written yet.
    std::filesystem::remove(m_folder.PathOf("SystemData"));
    CAncSettei settei;
    EXPECT_THROW(settei.WriteXmlAnc(), CFileException);
}

}  // namespace
