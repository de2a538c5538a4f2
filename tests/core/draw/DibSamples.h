// What the bitmap tests share: the pictures of tests/fixtures/images/ as bytes and as their expected
// colours, reading a picture from bytes, the bytes a bitmap writes, and a device context on a raster
// surface to draw and compress with.
#pragma once

#include "core/draw/Dib.h"
#include "platform/base/File.h"
#include "platform/gdi/Dc.h"
#include "platform/gdi/RasterSurface.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace dibtest {

using Bytes = std::vector<BYTE>;
// Colours of a picture, top row first.
using Grid = std::vector<std::vector<COLORREF>>;

inline std::string ImagePath(const std::string& name)
{
    const char* root = std::getenv("ZELVA_FIXTURES");
    return std::string(root ? root : ZELVA_FIXTURES) + "/images/" + name;
}

inline Bytes FixtureBytes(const std::string& name)
{
    std::ifstream in(ImagePath(name), std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Read on a memory file holding bytes.
inline int ReadBytes(CDib& dib, Bytes bytes)
{
    CMemFile file(bytes.data(), (UINT)bytes.size());
    return dib.Read(&file);
}

// What Write puts into a file.
inline Bytes WrittenBytes(CDib& dib, int* result = nullptr)
{
    CMemFile file;
    int written = dib.Write(&file);
    if (result)
        *result = written;
    ULONGLONG length = file.GetLength();
    BYTE* buffer = file.Detach();
    Bytes bytes(buffer, buffer + length);
    free(buffer);
    return bytes;
}

// The colour tables and pixels the fixture generator (tests/support/make_bmp_fixtures.py) writes.
inline COLORREF Table20(int i) { return RGB(i * 10, 255 - i * 10, i * 5); }
inline COLORREF Table16(int i) { return RGB(i * 16, i * 8, 255 - i * 16); }
inline COLORREF Table4(int i)
{
    static const COLORREF colours[4] = {RGB(0, 0, 0), RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255)};
    return colours[i];
}

struct FixturePicture {
    const char* name;
    int width;
    int height;
    int bitCount;
    int colorEntries;
    int sizeImage;
    Grid colours;
};

inline std::vector<FixturePicture> FixturePictures()
{
    const COLORREF w = RGB(255, 255, 255), k = RGB(0, 0, 0);
    return {
        {"rgb24-3x2.bmp", 3, 2, 24, 0, 24,
         {{RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255)}, {w, k, RGB(10, 20, 30)}}},
        {"indexed8-20colours.bmp", 4, 3, 8, 20, 12,
         {{Table20(0), Table20(1), Table20(2), Table20(3)},
          {Table20(4), Table20(5), Table20(6), Table20(7)},
          {Table20(19), Table20(18), Table20(17), Table20(16)}}},
        {"indexed4.bmp", 5, 2, 4, 16, 8,
         {{Table16(0), Table16(1), Table16(2), Table16(3), Table16(4)},
          {Table16(15), Table16(14), Table16(13), Table16(12), Table16(11)}}},
        {"mono1.bmp", 10, 2, 1, 2, 8,
         {{w, k, w, k, w, k, w, k, w, k}, {w, w, w, w, w, w, w, w, w, k}}},
        // The stream's length: biSizeImage of a compressed picture.
        {"rle8-6x3.bmp", 6, 3, 8, 4, 22,
         {{Table4(0), Table4(0), Table4(2), Table4(2), Table4(0), Table4(0)},
          {Table4(3), Table4(3), Table4(3), Table4(3), Table4(3), Table4(3)},
          {Table4(1), Table4(1), Table4(1), Table4(2), Table4(3), Table4(2)}}},
        {"rle4-7x2.bmp", 7, 2, 4, 16, 12,
         {{Table16(5), Table16(5), Table16(5), Table16(5), Table16(5), Table16(5), Table16(5)},
          {Table16(1), Table16(2), Table16(1), Table16(2), Table16(7), Table16(8), Table16(9)}}},
    };
}

// A device context on a white raster surface.
class RasterCanvas {
public:
    explicit RasterCanvas(int width = 32, int height = 16) : m_surface(width, height)
    {
        EXPECT_TRUE(m_dc.CreateSurfaceDC(&m_surface));
    }
    CDC* Dc() { return &m_dc; }
    COLORREF At(int x, int y) const { return m_surface.GetPixel(POINT{x, y}); }
    // The colours of the rectangle (left, top, width, height), top row first.
    Grid Area(int left, int top, int width, int height) const
    {
        Grid grid(height, std::vector<COLORREF>(width));
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                grid[y][x] = At(left + x, top + y);
        return grid;
    }
    std::vector<uint32_t> Snapshot() const { return m_surface.Snapshot(); }

private:
    CRasterSurface m_surface;
    CDC m_dc;
};

}  // namespace dibtest
