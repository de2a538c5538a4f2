// The data folders beside the host program, the machine's address and the mail-slot name, and the
// test whether a file can be read.
#include "core/ipc/Paths.h"

#include "platform/window/Application.h"
#include "tests/host/TempFolder.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>

namespace {

// Sets the module file name to invented programs and checks which folders are derived from it,
// then checks the address, the mail-slot name and the file test against the real machine and file
// system. The module file name is shared by the whole process, so the fixture saves it before each
// test and puts it back afterwards. Without that, a later test would look for its folders beside a
// program that does not exist.
class PathsTest : public ::testing::Test {
protected:
    void SetUp() override { m_moduleFile = AfxGetModuleFileName(); }
    void TearDown() override { AfxSetModuleFileName(m_moduleFile); }

private:
    CString m_moduleFile;
};

TEST_F(PathsTest, FoldersAreTheHostProgramsFolderAndTheFoldersBesideIt)
{
    const std::string longFolder = "/" + std::string(300, 'd') + "/";
    struct Case {
        std::string program;
        std::string folder;
    };
    const Case cases[] = {
        {"/opt/zelva/bin/zelva-host", "/opt/zelva/bin/"},
        {"/zelva-host", "/"},                                      // a program in the root folder
        {"/home/利用者/ソフト/zelva-host", "/home/利用者/ソフト/"},
        {longFolder + "zelva-host", longFolder},                   // longer than the original's 260 bytes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.program);
        AfxSetModuleFileName(c.program.c_str());
        EXPECT_EQ(_GetAppPath(), c.folder.c_str());
        EXPECT_EQ(_GetSystemFilePath(), (c.folder + "SystemData/").c_str());
        EXPECT_EQ(_GetExcelFilePath(), (c.folder + "ExcelData/").c_str());
    }
}

TEST_F(PathsTest, AddressIsTheFirstIPv4AddressOfTheHostName)
{
    EXPECT_EQ(FirstIPv4AddressOf("localhost"), "127.0.0.1");
    EXPECT_EQ(FirstIPv4AddressOf("10.1.2.3"), "10.1.2.3");
    EXPECT_EQ(FirstIPv4AddressOf("::1"), "");   // no IPv4 address
    EXPECT_EQ(FirstIPv4AddressOf(""), "");

    CString address = _GetIpAddress();
    // A host name without an IPv4 address gives an empty text, which passes; a non-empty one must
    // parse as a dotted IPv4 address.
    if (!address.IsEmpty()) {
        in_addr parsed;
        EXPECT_EQ(inet_pton(AF_INET, address, &parsed), 1) << address.GetString();
    }
    EXPECT_EQ(_GetDirName(), CString("\\\\.\\mailslot\\ZELVA5_TO_VELDOR_DATA") + address);
}

TEST_F(PathsTest, FileReadTestsTheTrimmedPath)
{
    TempFolder folder("paths-test");
    const std::string file = folder.Write("data.txt", "x");
    const std::string empty = folder.Write("empty.txt", "");
    struct Case {
        std::string path;
        int result;
    };
    // An empty file counts as readable, so the result does not depend on the content. A path of
    // blanks trims to nothing and gives 0, like the empty path.
    const Case cases[] = {
        {file, 1},
        {" \t" + file + " \r\n", 1},
        {empty, 1},
        {folder.PathOf("missing.txt"), 0},
        {folder.Folder().string(), 0},   // a folder is not a file
        {"   ", 0},
        {"", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(IsFileRead(c.path.c_str()), c.result);
    }
}

}  // namespace
