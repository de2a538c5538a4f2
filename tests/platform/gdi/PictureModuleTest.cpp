// The picture module: found beside the platform layer and loaded when the first picture is asked for; a
// module that cannot be loaded, or is not the picture module, is a clear error of every format, and
// nothing is written.
#include "platform/gdi/PictureModule.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

bool Exists(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0;
}

class PictureModuleTest : public ::testing::Test {
protected:
    // Every test leaves the module to be found in its own place again.
    void TearDown() override { CPictureModule::UseFile(""); }

    static std::string Folder()
    {
        std::string file = CPictureModule::File();
        return file.substr(0, file.rfind('/') + 1);
    }
};

TEST_F(PictureModuleTest, TheModuleIsFoundBesideThePlatformLayer)
{
    const std::string file = CPictureModule::File();
    EXPECT_EQ(file, Folder() + "libplatform_cairo.so");
    EXPECT_TRUE(Exists(file)) << file;
    EXPECT_TRUE(Exists(Folder() + "libplatform.so"));
    std::string path = ::testing::TempDir() + "picture-module-" + std::to_string(getpid()) + ".png";
    auto surface = CPictureSurface::CreatePng(path.c_str(), 4, 4);
    ASSERT_NE(surface, nullptr);
    EXPECT_EQ(surface->Format(), PictureFormat::Png);
    EXPECT_EQ(surface->Path(), path);
}

TEST_F(PictureModuleTest, AModuleThatCannotBeLoadedIsAClearErrorOfEveryFormatAndWritesNothing)
{
    struct Case {
        const char* name;
        std::string file;
        std::string reason;     // what the error says beside the file's name
    };
    const std::string missing = Folder() + "no-such-picture-module.so";
    const std::string notTheModule = Folder() + "libplatform.so";
    const std::vector<Case> cases = {
        {"no such file", missing, "cannot open shared object file"},
        {"a library without the entry point", notTheModule, "no entry point ZelvaMakePictureSurface"},
    };
    const std::string path = ::testing::TempDir() + "picture-module-" + std::to_string(getpid());
    const std::vector<std::function<std::unique_ptr<CPictureSurface>()>> formats = {
        [&] { return CPictureSurface::CreatePng((path + ".png").c_str(), 10, 10); },
        [&] { return CPictureSurface::CreateSvg((path + ".svg").c_str(), 10, 10); },
        [&] { return CPictureSurface::CreatePdf((path + ".pdf").c_str(), 10, 10); },
    };
    for (const Case& c : cases) {
        CPictureModule::UseFile(c.file);
        EXPECT_EQ(CPictureModule::File(), c.file);
        for (size_t f = 0; f < formats.size(); ++f) {
            SCOPED_TRACE(std::string(c.name) + ", format " + std::to_string(f));
            try {
                formats[f]();
                ADD_FAILURE() << "a surface was made";
            } catch (const CPictureModule::CLoadException& e) {
                const std::string text = e.Describe();
                EXPECT_EQ(text.rfind("the picture module cannot be loaded: ", 0), 0u) << text;
                EXPECT_NE(text.find(c.file), std::string::npos) << text;
                EXPECT_NE(text.find(c.reason), std::string::npos) << text;
            }
        }
    }
    for (const char* extension : {".png", ".svg", ".pdf"})
        EXPECT_FALSE(Exists(path + extension));

    // Its own place again: the module found there makes surfaces.
    CPictureModule::UseFile("");
    EXPECT_NE(CPictureSurface::CreateSvg((path + ".svg").c_str(), 10, 10), nullptr);
}

} // namespace
