// The example part and hatch pattern files of examples/, built byte by byte: nothing in the system writes
// them. The writer program (example_parts/) stores them there; the tests check that the stored files are
// these bytes and read them.
#pragma once

#include "tests/support/PartFileBytes.h"

#include <vector>

namespace example_parts {

using part_file_bytes::Bytes;

// examples/patterns/anchor.hat: anchor heads in a 5 mm grid. The drawing, centred on the origin, is a
// bearing plate of 2 mm with its diagonals; the extent (-2.5, -2.5)-(2.5, 2.5) is one tile. The preview
// is an 8 x 8 two-colour picture whose header leaves the image size 0.
inline Bytes AnchorPattern()
{
    using namespace part_file_bytes;
    const int width = 8, height = 8, bits = 1;
    Bytes pixels;
    // Rows bottom up: a frame with a cross, one bit a pixel, rows padded to 4 bytes.
    const BYTE rows[8] = {0xFF, 0xC3, 0xA5, 0x99, 0x99, 0xA5, 0xC3, 0xFF};
    for (BYTE row : rows)
        pixels = pixels + Bytes{row, 0, 0, 0};
    const Bytes picture = BmpPicture(width, height, bits, {0xFFFFFF, 0x000000}, pixels, 0);

    ObjectTags tags;
    const Bytes entities = EntityList({
        tags.Line({{-1, -1}, {1, -1}, {1, 1}, {-1, 1}, {-1, -1}}),
        tags.Line({{-1, -1}, {1, 1}}),
        tags.Line({{-1, 1}, {1, -1}}),
    });
    return picture + Extent(-2.5, -2.5, 2.5, 2.5) + entities;
}

// examples/parts/anchor-head.ccp: the head of a ground anchor as one block "ANCHOR_HEAD": a bearing plate
// of 20 mm, the anchor head of 10 mm on it and the tendon's cross. The preview is a 16 x 16 picture of
// 24 bits a pixel whose header gives the image size.
inline Bytes AnchorHeadPart()
{
    using namespace part_file_bytes;
    const int width = 16, height = 16, bits = 24;
    Bytes pixels;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const bool plate = x == 0 || y == 0 || x == width - 1 || y == height - 1;
            const bool head = (x == 4 || x == 11) && y >= 4 && y <= 11;
            const BYTE shade = plate || head ? 0x20 : 0xF0;
            pixels = pixels + Bytes{shade, shade, shade};
        }
    }
    const Bytes picture = BmpPicture(width, height, bits, {}, pixels, RowBytes(width, bits) * height);

    ObjectTags tags;
    const Bytes entities = EntityList({tags.Block("ANCHOR_HEAD", [&] {
        return std::vector<Bytes>{
            tags.Line({{-10, -10}, {10, -10}, {10, 10}, {-10, 10}, {-10, -10}}),
            tags.Line({{-5, -5}, {5, -5}, {5, 5}, {-5, 5}, {-5, -5}}),
            tags.Line({{-12, 0}, {12, 0}}),
            tags.Line({{0, -12}, {0, 12}}),
        };
    })});
    return picture + Extent(-15, -15, 15, 15) + entities;
}

} // namespace example_parts
