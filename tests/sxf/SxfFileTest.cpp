// Opening an SXF file: the face the extension selects, paths longer than the library's name fields,
// the assembly calls that always go to the feature-comment face, and the test calls.
#include "platform/sxf/SxfLibrary.h"
#include "platform/window/MessageBox.h"
#include "sxf/OrstenApp.h"
#include "sxf/OrstenState.h"
#include "sxf/SxfFile.h"
#include "tests/host/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(SxfFileTest, TheExtensionSelectsTheFace)
{
    TempFolder folder("sxf-open");
    struct Case {
        const char* name;
        int kind;
        const char* header;   // what the written file's description says; null when the open is refused
    };
    const Case cases[] = {
        {"plan.sfc", 1, "feature_mode"},
        {"plan.SFC", 1, "feature_mode"},
        {"plan.p21", 2, "AP202_mode"},
        {"plan", 2, "AP202_mode"},
        {"plan.sfc.d/plan", 2, nullptr},   // the dot in a folder is no extension (no such folder: refused)
        {"plan.Sfc", 2, "AP202_mode"},     // mixed case goes to the AP202 face
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = folder.PathOf(c.name);
        const int opened = STEP_FileOpen(path.c_str(), 2, "", "");
        EXPECT_EQ(c.kind, sxfFileKind);
        if (c.header == nullptr) {
            EXPECT_NE(0, opened);
            continue;
        }
        ASSERT_EQ(0, opened);
        ASSERT_EQ(0, STEP_FileClose());
        EXPECT_NE(std::string::npos, ReadAll(path).find(c.header));
        EXPECT_EQ(c.kind, sxfFileKind) << "the kind outlives the close";
    }
}

TEST(SxfFileTest, APathLongerThanTheNameFieldsIsOpenedWhole)
{
    TempFolder folder("sxf-long");
    std::string path = folder.PathOf(std::string(120, 'a'));
    std::filesystem::create_directory(path);
    path += "/" + std::string(120, 'b');
    std::filesystem::create_directory(path);
    path += "/" + std::string(60, 'c') + ".sfc";
    ASSERT_GT(path.size(), 257u);
    ASSERT_EQ(0, STEP_FileOpen(path.c_str(), 2, "", ""));
    ASSERT_EQ(0, STEP_FileClose());
    EXPECT_FALSE(ReadAll(path).empty()) << "the file is written under its whole name";
}

TEST(SxfFileTest, DeletingAnAssemblyGoesToTheFeatureCommentFaceWhileAnAp202FileIsOpen)
{
    TempFolder folder("sxf-delete");
    const std::string path = folder.PathOf("plan.p21");
    ASSERT_EQ(0, STEP_FileOpen(path.c_str(), 2, "", ""));
    void* record = nullptr;
    EXPECT_EQ(0, STEP_DeleteAssembly(2, record)) << "a null record is freed by the plain call";
    int end = 0;
    void* read = nullptr;
    EXPECT_NE(0, STEP_ReadSssemblyName(1, read, &end)) << "reading while writing is misuse";
    EXPECT_NE(0, end);
    EXPECT_EQ(0, STEP_FileClose());
}

TEST(SxfFileTest, TheTestCallsShowTheirBoxAndTheLibraryIsNoApplication)
{
    EXPECT_NE(static_cast<CWinApp*>(&OrstenApp()), AfxGetApp());
    ClearMessageBoxLog();
    SetMessageBoxScript({});
    EXPECT_EQ(0, Transe_Test());
    EXPECT_EQ(0, Transe_Test2());
    RemoveMessageBoxScript();
    ASSERT_EQ(2u, GetMessageBoxLog().size());
    EXPECT_STREQ("test", GetMessageBoxLog()[0].text.GetString());
    EXPECT_STREQ("test2", GetMessageBoxLog()[1].text.GetString());
    EXPECT_EQ((UINT)MB_OK, GetMessageBoxLog()[0].type);
}

}  // namespace
