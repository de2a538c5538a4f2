// Writes the example part and hatch pattern files and the example drawing document into an examples
// folder:
//     write_example_parts EXAMPLES_FOLDER
// gives EXAMPLES_FOLDER/patterns/anchor.hat, EXAMPLES_FOLDER/parts/anchor-head.ccp and, from the pattern
// and the site photo EXAMPLES_FOLDER/site-photo.png (tests/support/make_site_photo.py paints it),
// EXAMPLES_FOLDER/slope-face.zdoc, EXAMPLES_FOLDER/slope-dimensions.zdoc and
// EXAMPLES_FOLDER/slope-leaders.zdoc, the rockfall net's part files in EXAMPLES_FOLDER/RocknetParts, and the
// anchor file EXAMPLES_FOLDER/slope-anchors.cak.
#include "tests/support/ExampleParts.h"
#include "tests/support/NetParts.h"
#include "tests/support/example_parts/SlopeAnchorsFile.h"
#include "tests/support/example_parts/SlopeDimensionsDocument.h"
#include "tests/support/example_parts/SlopeLeadersDocument.h"
#include "tests/support/example_parts/SlopeFaceDocument.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

bool WriteFile(const std::filesystem::path& path, const part_file_bytes::Bytes& bytes)
{
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), (std::streamsize)bytes.size());
    return (bool)out;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: write_example_parts EXAMPLES_FOLDER\n");
        return 2;
    }
    const std::filesystem::path folder(argv[1]);
    const bool written = WriteFile(folder / "patterns" / "anchor.hat", example_parts::AnchorPattern()) &&
                         WriteFile(folder / "parts" / "anchor-head.ccp", example_parts::AnchorHeadPart()) &&
                         net_parts::WriteNetParts(folder / "RocknetParts");
    if (!written) {
        std::fprintf(stderr, "write_example_parts: cannot write into %s\n", argv[1]);
        return 1;
    }
    std::string why;
    if (!example_parts::WriteSlopeFaceDocument(folder, why)) {
        std::fprintf(stderr, "write_example_parts: the slope face document: %s\n", why.c_str());
        return 1;
    }
    if (!example_parts::WriteSlopeDimensionsDocument(folder, why)) {
        std::fprintf(stderr, "write_example_parts: the slope dimensions document: %s\n", why.c_str());
        return 1;
    }
    if (!example_parts::WriteSlopeLeadersDocument(folder, why)) {
        std::fprintf(stderr, "write_example_parts: the slope leaders document: %s\n", why.c_str());
        return 1;
    }
    if (!example_parts::WriteSlopeAnchorsFile(folder, why)) {
        std::fprintf(stderr, "write_example_parts: the slope anchor file: %s\n", why.c_str());
        return 1;
    }
    return 0;
}
