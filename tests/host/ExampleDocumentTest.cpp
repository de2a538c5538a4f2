// The example drawing documents of examples/ are what the example writer draws and saves today: a
// change of the libraries' records or of the writer shows here until the examples are written again
// (build/bin/write_example_parts examples).
#include "tests/host/TempFolder.h"
#include "tests/support/ExampleParts.h"
#include "tests/support/example_parts/SlopeDimensionsDocument.h"
#include "tests/support/example_parts/SlopeFaceDocument.h"
#include "tests/support/example_parts/SlopeLeadersDocument.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;

std::string FileBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace

TEST(ExampleDocumentTest, TheStoredExamplesAreWhatTheWriterWrites)
{
    const fs::path examples(ZELVA_EXAMPLES);
    TempFolder folder("example-document");
    fs::create_directory(folder.Folder() / "patterns");
    const part_file_bytes::Bytes pattern = example_parts::AnchorPattern();
    folder.Write("patterns/anchor.hat", std::string(pattern.begin(), pattern.end()));
    fs::copy_file(examples / "site-photo.png", folder.Folder() / "site-photo.png");
    const fs::path before = fs::current_path();

    struct Example {
        const char* name;
        bool (*write)(const fs::path& folder, std::string& why);
    };
    const Example written[] = {{"slope-face.zdoc", example_parts::WriteSlopeFaceDocument},
                               {"slope-dimensions.zdoc", example_parts::WriteSlopeDimensionsDocument},
                               {"slope-leaders.zdoc", example_parts::WriteSlopeLeadersDocument}};
    for (const Example& example : written) {
        SCOPED_TRACE(example.name);
        std::string why;
        ASSERT_TRUE(example.write(folder.Folder(), why)) << why;
        EXPECT_EQ(fs::current_path(), before);
        const std::string bytes = FileBytes(folder.Folder() / example.name);
        EXPECT_GT(bytes.size(), 4u);
        EXPECT_EQ(bytes, FileBytes(examples / example.name));
    }

    // Without its photo nothing of the slope face is written.
    std::string why;
    fs::remove(folder.Folder() / "slope-face.zdoc");
    fs::remove(folder.Folder() / "site-photo.png");
    EXPECT_FALSE(example_parts::WriteSlopeFaceDocument(folder.Folder(), why));
    EXPECT_EQ(why, "site-photo.png cannot be read");
    EXPECT_FALSE(fs::exists(folder.Folder() / "slope-face.zdoc"));
}
