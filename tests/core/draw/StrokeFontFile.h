// A small stroke font file written by the tests: the full index table of the three code ranges, every
// entry leading to one shared empty glyph unless a test gives it a glyph of its own, the glyphs after
// the table.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

class StrokeFontFile {
public:
    static constexpr uint32_t kEntries = 9887;
    static constexpr uint32_t kIndexBytes = kEntries * 4;

    // Word codes: a point, the last point of a stroke, the last point of the character, a return point.
    enum Code : uint16_t { Point = 0, StrokeEnd = 1, CharEnd = 2, ReturnPoint = 3 };
    static uint16_t Word(Code code, int x, int y) { return (uint16_t)(code << 14 | (x & 0x7F) << 7 | (y & 0x7F)); }

    StrokeFontFile() : m_bytes(kIndexBytes)
    {
        const uint32_t empty = AddGlyph({Word(CharEnd, 0, 0)});
        for (uint32_t at = 0; at < kIndexBytes; at += 4)
            SetEntryAt(at, empty);
    }

    // Appends the words and returns their offset.
    uint32_t AddGlyph(const std::vector<uint16_t>& words)
    {
        const auto offset = (uint32_t)m_bytes.size();
        for (uint16_t word : words) {
            m_bytes.push_back((uint8_t)(word & 0xFF));
            m_bytes.push_back((uint8_t)(word >> 8));
        }
        return offset;
    }
    // Sets the index entry at byte offset at of the table.
    void SetEntryAt(uint32_t at, uint32_t offset)
    {
        for (int i = 0; i < 4; ++i)
            m_bytes[at + i] = (uint8_t)(offset >> (8 * i));
    }
    // The glyph of the entry at byte offset at of the table.
    void SetGlyphAt(uint32_t at, const std::vector<uint16_t>& words) { SetEntryAt(at, AddGlyph(words)); }

    std::vector<uint8_t>& Bytes() { return m_bytes; }

    // Writes the file into the test's temporary folder and returns its path.
    std::string Write(const std::string& name) const
    {
        const std::string path = ::testing::TempDir() + name;
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(m_bytes.data()), (std::streamsize)m_bytes.size());
        return path;
    }

private:
    std::vector<uint8_t> m_bytes;
};
