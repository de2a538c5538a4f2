// Rescue file names: the folder TEMP beside the program is made, the first number with nothing of any
// kind at its name is given, and a name that cannot be given leaves the empty text, never more than the
// caller's 260 characters written.
#include "slopeworks/shared/RescueFileName.h"

#include "platform/window/Application.h"
#include "tests/host/TempFolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class RescueFileNameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_saved = AfxGetModuleFileName();
        UseProgramIn(m_root.Folder());
    }
    void TearDown() override { AfxSetModuleFileName(m_saved); }

    void UseProgramIn(const fs::path& folder) { AfxSetModuleFileName((folder / "zelva-host").string().c_str()); }
    fs::path Temp() const { return m_root.Folder() / "TEMP"; }
    std::string Named(int number) const
    {
        char name[16];
        snprintf(name, sizeof name, "~zel%04d.tmp", number);
        return (Temp() / name).string();
    }
    static void Touch(const std::string& path) { std::ofstream(path) << "x"; }

    // The result in a buffer of exactly 260 characters followed by guard bytes that must stay as they are.
    std::string Result()
    {
        char buffer[kRescuePathBuffer + 8];
        std::memset(buffer, '#', sizeof buffer);
        CreateUniqueRescueFileName(buffer);
        for (int i = kRescuePathBuffer; i < (int)sizeof buffer; ++i)
            EXPECT_EQ(buffer[i], '#') << "written past the buffer at " << i;
        return buffer;
    }

    TempFolder m_root{"zelva-rescue"};
    CString m_saved;
};

} // namespace

TEST_F(RescueFileNameTest, MakesTheFolderAndGivesTheFirstFreeNumber)
{
    EXPECT_EQ(Result(), Named(0));
    EXPECT_TRUE(fs::is_directory(Temp()));
    Touch(Named(0));
    Touch(Named(1));
    EXPECT_EQ(Result(), Named(2));
}

TEST_F(RescueFileNameTest, AnythingAtANameTakesIt)
{
    fs::create_directories(Temp());
    Touch(Named(0));
    fs::permissions(Named(0), fs::perms::none);             // a file that cannot be read
    fs::create_directory(Named(1));                          // a folder
    fs::create_symlink(Named(77), Named(2));                 // a link to nothing
    EXPECT_EQ(Result(), Named(3));
}

TEST_F(RescueFileNameTest, NoNameLeavesTheEmptyText)
{
    // Every number taken.
    fs::create_directories(Temp());
    for (int i = 0; i < 10000; ++i)
        Touch(Named(i));
    EXPECT_EQ(Result(), "");

    // A program whose folder makes a path of 260 characters or more: even the name of number 0 would
    // not fit, so nothing but the empty text is written.
    fs::path deep = m_root.Folder();
    while (deep.string().size() < 250)
        deep /= "deeper-folder";
    fs::create_directories(deep);
    UseProgramIn(deep);
    EXPECT_EQ(Result(), "");

    // TEMP is a file: no name there could be used.
    TempFolder other("zelva-rescue-file");
    std::ofstream((other.Folder() / "TEMP").string()) << "x";
    UseProgramIn(other.Folder());
    EXPECT_EQ(Result(), "");
}

TEST_F(RescueFileNameTest, APathOfExactlyTheBufferLessOneFits)
{
    // The longest path that fits: 259 characters and the terminating zero.
    const std::string tail = "/TEMP/~zel0000.tmp";
    std::string folder = m_root.Folder().string() + "/";
    const size_t room = kRescuePathBuffer - 1 - tail.size() - folder.size();
    folder += std::string(room, 'f');
    fs::create_directories(folder);
    UseProgramIn(folder);
    const std::string result = Result();
    EXPECT_EQ(result.size(), (size_t)kRescuePathBuffer - 1);
    EXPECT_EQ(result, folder + tail);
}
