// Byte builders for part files ("*.ccp") and hatch pattern files ("*.hat"): the preview picture as a BMP
// file image, the extent rectangle, and entity lists of polylines and blocks in the record layouts of
// archive version 100, with the class tags an archive gives them in the order they are written.
#pragma once

#include "tests/support/ArchiveBytes.h"

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace part_file_bytes {

using archive_bytes::Bytes;
using archive_bytes::Double;
using archive_bytes::Le16;
using archive_bytes::Le32;
using archive_bytes::operator+;

// The size of the BMP file header and of the information header.
constexpr unsigned kBmpFileHeader = 14;
constexpr unsigned kBmpInfoHeader = 40;

// A BMP file image: file header, information header (image size field as given, 0 allowed), colour
// table and the pixel bytes as given (the caller makes them as long as the picture needs, or shorter
// for a damaged one). colours are 0x00RRGGBB values.
inline Bytes BmpPicture(int width, int height, int bitCount, const std::vector<unsigned>& colours,
                        const Bytes& pixels, unsigned imageSizeField)
{
    const unsigned offBits = kBmpFileHeader + kBmpInfoHeader + 4 * (unsigned)colours.size();
    Bytes bytes = Bytes{'B', 'M'} + Le32(offBits + (unsigned)pixels.size()) + Le16(0) + Le16(0) + Le32(offBits);
    bytes = bytes + Le32(kBmpInfoHeader) + Le32((unsigned)width) + Le32((unsigned)height) + Le16(1) +
            Le16((unsigned)bitCount) + Le32(0) + Le32(imageSizeField) + Le32(0) + Le32(0) +
            Le32((unsigned)colours.size()) + Le32(0);
    for (unsigned colour : colours)
        bytes = bytes + Bytes{(BYTE)colour, (BYTE)(colour >> 8), (BYTE)(colour >> 16), 0};
    return bytes + pixels;
}

// Bytes of one padded row of a picture: ((width x bits + 31) / 32) x 4.
inline unsigned RowBytes(int width, int bitCount)
{
    return ((unsigned)(width * bitCount) + 31) / 32 * 4;
}

// The four doubles of the extent rectangle.
inline Bytes Extent(double x1, double y1, double x2, double y2)
{
    return Double(x1) + Double(y1) + Double(x2) + Double(y2);
}

// The entity header of version 100: group, line type, layer, scale.
inline Bytes Header100(int lineType, int layer, int scale)
{
    return Le32(0) + Le32((unsigned)lineType) + Le32((unsigned)layer) + Le32((unsigned)scale);
}

// An entity list record: the count, then the tagged entities.
inline Bytes EntityList(const std::vector<Bytes>& entities)
{
    Bytes bytes = Le16((unsigned)entities.size());
    for (const Bytes& entity : entities)
        bytes = bytes + entity;
    return bytes;
}

// Writes the objects of an archive as it tags them: a class's first object gets the new-class tag, later
// ones the class's index; classes and objects share one counter from 1, in the order they are written.
class ObjectTags {
public:
    // The tag of a new object of className, then its record. The record is made after the object took
    // its index, so that objects inside it (a block's entities) are numbered after it.
    Bytes Object(const std::string& className, const std::function<Bytes()>& record)
    {
        Bytes tag;
        auto known = m_classes.find(className);
        if (known == m_classes.end()) {
            tag = archive_bytes::NewClassTag(className);
            m_classes[className] = m_next++;
        } else {
            tag = Le16(0x8000 | known->second);
        }
        ++m_next;   // the object's own index
        return tag + record();
    }

    // A polyline of version 100 through the points.
    Bytes Line(const std::vector<std::pair<double, double>>& points, int lineType = 0, int layer = 0,
               int scale = 100)
    {
        return Object("CLine", [&] {
            Bytes record = Header100(lineType, layer, scale) + Le32((unsigned)points.size());
            for (auto [x, y] : points)
                record = record + Double(x) + Double(y);
            return record;
        });
    }

    // An arc of version 100: centre, radius, start and end angle (radians) and the type (0 a full
    // circle, 1 an arc).
    Bytes Arc(double cx, double cy, double radius, double start, double end, int type, int lineType = 0,
              int layer = 0, int scale = 100)
    {
        return Object("CArc", [&] {
            return Header100(lineType, layer, scale) + Double(cx) + Double(cy) + Double(radius) + Double(start) +
                   Double(end) + Le32((unsigned)type);
        });
    }

    // A block of version 100: its name, the list of the entities that entities makes (with this object,
    // in the order they are read), and no line-type or layer table of its own.
    Bytes Block(const std::string& name, const std::function<std::vector<Bytes>()>& entities, int lineType = 0,
                int layer = 0, int scale = 100)
    {
        return Object("CBlock", [&] {
            return Header100(lineType, layer, scale) + archive_bytes::ShortText(name) + EntityList(entities()) +
                   Le32(0) + Le32(0) + Le32(0);
        });
    }

    // The index the next class or object takes.
    unsigned Next() const { return m_next; }

private:
    std::map<std::string, unsigned> m_classes;
    unsigned m_next = 1;
};

} // namespace part_file_bytes
