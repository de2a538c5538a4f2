// The rockfall net's part files of examples/RocknetParts, built byte by byte as the other example parts
// are: one block per file, drawn in paper millimetres so that each part sits right at the point of its box
// that the net drawing places it by (a clip centred on the crossing, a grip, an anchor, a post and a
// turnbuckle standing on their point). Their names are Shift-JIS, as the parts library sees them; on disk
// they are UTF-8.
#pragma once

#include "platform/base/String.h"
#include "tests/support/PartFileBytes.h"

#include <filesystem>
#include <functional>
#include <fstream>
#include <string>
#include <vector>

namespace net_parts {

using part_file_bytes::Bytes;

struct NetPartFile {
    std::string name;   // Shift-JIS, with ".ccp"
    Bytes bytes;
};

// A polyline through the points of a rectangle.
inline Bytes Box(part_file_bytes::ObjectTags& tags, double x1, double y1, double x2, double y2)
{
    return tags.Line({{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}, {x1, y1}});
}

// A part file: an 8 x 8 two-colour preview, the extent and one block of the entities.
inline Bytes PartFile(const std::string& blockName, double x1, double y1, double x2, double y2,
                      const std::function<std::vector<Bytes>(part_file_bytes::ObjectTags&)>& entities)
{
    using namespace part_file_bytes;
    Bytes pixels;
    const BYTE rows[8] = {0x00, 0x3C, 0x24, 0x24, 0x24, 0x24, 0x3C, 0x00};
    for (BYTE row : rows)
        pixels = pixels + Bytes{row, 0, 0, 0};
    const Bytes picture = BmpPicture(8, 8, 1, {0xFFFFFF, 0x000000}, pixels, 0);
    ObjectTags tags;
    const Bytes list = EntityList({tags.Block(blockName, [&] { return entities(tags); })});
    return picture + Extent(x1, y1, x2, y2) + list;
}

// A cross clip centred on the crossing: a ring of 1 mm radius and the two ropes' marks through it.
inline Bytes CrossClip(const std::string& blockName)
{
    return PartFile(blockName, -1.5, -1.5, 1.5, 1.5, [](part_file_bytes::ObjectTags& tags) {
        return std::vector<Bytes>{tags.Arc(0, 0, 1.0, 0.0, 0.0, 0), tags.Line({{-1.5, 0}, {1.5, 0}}),
                                  tags.Line({{0, -1.5}, {0, 1.5}})};
    });
}

// A wire grip standing on its point: a clamp body width wide and 3 high with two bolts across it.
inline Bytes Grip(const std::string& blockName, double width)
{
    return PartFile(blockName, -width, 0, width, 3, [width](part_file_bytes::ObjectTags& tags) {
        return std::vector<Bytes>{Box(tags, -width / 2, 0, width / 2, 3), tags.Line({{-width, 0.8}, {width, 0.8}}),
                                  tags.Line({{-width, 2.2}, {width, 2.2}})};
    });
}

// The net's part files, in the order the parts library lists them: the three cross clips give the spec ids
// 0, 1 and 2 (main, auxiliary, edge), the two grips 0 and 1 (main, auxiliary).
inline std::vector<NetPartFile> NetPartFiles()
{
    using part_file_bytes::ObjectTags;
    std::vector<NetPartFile> files;
    files.push_back({"クロスクリップ#CR-1.ccp", CrossClip("CROSS_CLIP_MAIN")});
    files.push_back({"クロスクリップ#CR-2.ccp", CrossClip("CROSS_CLIP_SUB")});
    files.push_back({"クロスクリップ#CR-3.ccp", CrossClip("CROSS_CLIP_EDGE")});
    files.push_back({"グリップ#φ12.ccp", Grip("GRIP_12", 0.8)});
    files.push_back({"グリップ#φ14.ccp", Grip("GRIP_14", 0.9)});
    // An anchor standing on the rope's end: its bearing plate and the bar beyond it.
    files.push_back({"アンカー#D25.ccp", PartFile("ANCHOR", -1.5, 0, 1.5, 6, [](ObjectTags& tags) {
                         return std::vector<Bytes>{Box(tags, -1.5, 0, 1.5, 1), tags.Line({{0, 1}, {0, 6}}),
                                                   tags.Arc(0, 6, 0.5, 0.0, 0.0, 0)};
                     })});
    // A coupling coil, centred: three turns side by side.
    files.push_back({"結合コイル#φ3.2.ccp", PartFile("COIL", -3, -1, 3, 1, [](ObjectTags& tags) {
                         return std::vector<Bytes>{tags.Arc(-2, 0, 1, 0.0, 0.0, 0), tags.Arc(0, 0, 1, 0.0, 0.0, 0),
                                                   tags.Arc(2, 0, 1, 0.0, 0.0, 0)};
                     })});
    // The post of a pocket net standing on the net's top: a steel section 2 wide and 8 high.
    files.push_back({"支柱.ccp", PartFile("POST", -1, 0, 1, 8, [](ObjectTags& tags) {
                         return std::vector<Bytes>{Box(tags, -1, 0, 1, 8), tags.Line({{0, 0}, {0, 8}})};
                     })});
    // A turnbuckle standing on its point: the body between two eyes, 5 high.
    files.push_back({"ターンバックル#M16.ccp", PartFile("TURNBUCKLE", -0.75, 0, 0.75, 5, [](ObjectTags& tags) {
                         return std::vector<Bytes>{tags.Arc(0, 0.75, 0.75, 0.0, 0.0, 0), Box(tags, -0.5, 1.5, 0.5, 3.5),
                                                   tags.Arc(0, 4.25, 0.75, 0.0, 0.0, 0)};
                     })});
    return files;
}

// Writes one file into the folder under its name on disk (UTF-8); false when it cannot be written.
inline bool WriteNetPart(const std::filesystem::path& folder, const std::string& name, const Bytes& bytes)
{
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    std::ofstream out(folder / Utf8FromCp932(name), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), (std::streamsize)bytes.size());
    return (bool)out;
}

// Writes every part file of the net into the folder.
inline bool WriteNetParts(const std::filesystem::path& folder)
{
    for (const NetPartFile& file : NetPartFiles()) {
        if (!WriteNetPart(folder, file.name, file.bytes))
            return false;
    }
    return true;
}

} // namespace net_parts
