// Run-length encoding of 4- and 8-bit rows: compression and expansion give the rows back, and damaged
// streams stop the expansion inside the rows, keeping what was expanded.
#include "platform/gdi/Dib.h"
#include "platform/gdi/DibRle.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/RasterSurface.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// Plain rows of width x height pixels of bitCount with a pattern of runs and changes, padding zero.
std::vector<BYTE> PatternRows(int bitCount, int width, int height)
{
    size_t stride = DibStride(width, bitCount);
    std::vector<BYTE> rows(stride * height, 0);
    int colours = 1 << bitCount;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Runs of various lengths, single pixels, and a stretch of changes on every third row.
            int index = (y % 3 == 0) ? (x * 7 + y) % colours : ((x / (1 + y % 5)) * 3 + y) % colours;
            if (bitCount == 8)
                rows[y * stride + x] = (BYTE)index;
            else
                rows[y * stride + x / 2] |= (BYTE)(index << ((x & 1) ? 0 : 4));
        }
    return rows;
}

TEST(DibRleTest, CompressedRowsExpandToThemselves)
{
    for (int bitCount : {4, 8})
        for (int width : {1, 2, 3, 7, 254, 255, 256, 600})
            for (int height : {1, 4}) {
                SCOPED_TRACE(testing::Message() << bitCount << " bits " << width << " x " << height);
                std::vector<BYTE> rows = PatternRows(bitCount, width, height);
                std::vector<BYTE> stream = CompressDibRle(bitCount, width, height, rows.data());
                ASSERT_FALSE(stream.empty());
                ASSERT_EQ(stream.size() % 2, 0u);
                EXPECT_EQ(stream[stream.size() - 2], 0);
                EXPECT_EQ(stream.back(), 1);   // the end of the bitmap
                std::vector<BYTE> expanded;
                EXPECT_TRUE(ExpandDibRle(bitCount, width, height, stream.data(), stream.size(), expanded));
                EXPECT_EQ(expanded, rows);
            }
}

TEST(DibRleTest, RunsOfOneIndexCompressToTwoBytesPerRun)
{
    std::vector<BYTE> rows(DibStride(300, 8), 9);
    std::vector<BYTE> stream = CompressDibRle(8, 300, 1, rows.data());
    EXPECT_EQ(stream, (std::vector<BYTE>{255, 9, 45, 9, 0, 1}));
}

struct DamagedStream {
    const char* what;
    int bitCount;
    std::vector<BYTE> stream;
    bool ended;
    std::vector<BYTE> rows;   // 4 x 2 pixels; 8 bits: 4 bytes a row; 4 bits: 2 bytes and 2 of padding
};

TEST(DibRleTest, DamagedStreamsStopInsideTheRows)
{
    const DamagedStream cases[] = {
        {"run longer than the row: the rest is lost", 8, {9, 5, 0, 0, 1, 6, 0, 1}, true, {5, 5, 5, 5, 6, 0, 0, 0}},
        {"move past the top stops", 8, {1, 5, 0, 2, 0, 9, 1, 6, 0, 1}, false, {5, 0, 0, 0, 0, 0, 0, 0}},
        {"move off the side keeps rows", 8, {0, 2, 200, 0, 1, 6, 0, 0, 2, 7, 0, 1}, true, {0, 0, 0, 0, 7, 7, 0, 0}},
        {"rows past the top stop", 8, {0, 0, 0, 0, 0, 0, 3, 8, 0, 1}, false, {0, 0, 0, 0, 0, 0, 0, 0}},
        {"stream ends inside a pair", 8, {2, 4, 3}, false, {4, 4, 0, 0, 0, 0, 0, 0}},
        {"stream ends inside a move", 8, {2, 4, 0, 2, 1}, false, {4, 4, 0, 0, 0, 0, 0, 0}},
        {"absolute run past the stream", 8, {0, 4, 1, 2}, false, {0, 0, 0, 0, 0, 0, 0, 0}},
        {"absolute run longer than the row", 8, {0, 6, 1, 2, 3, 4, 5, 6, 0, 1}, true, {1, 2, 3, 4, 0, 0, 0, 0}},
        {"no end mark", 8, {4, 1, 0, 0, 4, 2}, false, {1, 1, 1, 1, 2, 2, 2, 2}},
        {"4 bits: run past the row", 4, {9, 0x12, 0, 1}, true, {0x12, 0x12, 0, 0, 0, 0, 0, 0}},
        {"4 bits: absolute run past the stream", 4, {0, 5, 0x12}, false, {0, 0, 0, 0, 0, 0, 0, 0}},
        {"empty stream", 4, {}, false, {0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const DamagedStream& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<BYTE> rows;
        // A copy of exactly the stream's bytes, so that the sanitizer build sees any read past it.
        std::vector<BYTE> stream = c.stream;
        EXPECT_EQ(ExpandDibRle(c.bitCount, 4, 2, stream.empty() ? nullptr : stream.data(), stream.size(), rows), c.ended);
        EXPECT_EQ(rows, c.rows);
    }
}

TEST(DibRleTest, CompressedBitmapsDrawThroughTheirHeaderOnlyWithTheirLength)
{
    struct {
        BITMAPINFOHEADER header;
        RGBQUAD colours[2];
    } info{};
    info.header = BITMAPINFOHEADER{40, 2, 1, 1, 8, BI_RLE8, 4, 0, 0, 2, 0};
    info.colours[1] = RGBQUAD{0, 0, 255, 0};
    const BYTE stream[] = {1, 1, 0, 1};
    std::vector<uint32_t> pixels;
    ASSERT_TRUE(DecodeDib(reinterpret_cast<const BITMAPINFO&>(info), stream, pixels));
    EXPECT_EQ(pixels, (std::vector<uint32_t>{0xFF0000, 0}));
    EXPECT_TRUE(ValidRleHeader(info.header));
    info.header.biSizeImage = 0;
    EXPECT_FALSE(ValidRleHeader(info.header));
    EXPECT_FALSE(DecodeDib(reinterpret_cast<const BITMAPINFO&>(info), stream, pixels));
    info.header.biSizeImage = 4;
    info.header.biHeight = -1;   // a compressed bitmap is never top-down
    EXPECT_FALSE(ValidRleHeader(info.header));
}

// A 4-bit header with four colours, its table right behind it.
struct FourColours {
    BITMAPINFOHEADER header;
    RGBQUAD colours[4];
};

TEST(DibRleTest, GetDIBitsGivesIndexesOfTheNearestColoursPlainOrCompressed)
{
    CRasterSurface screen(8, 8);
    CDC dc;
    ASSERT_TRUE(dc.CreateSurfaceDC(&screen));
    // A 32-bit bitmap of 3 x 2: red, near-blue, white over black, red, red.
    const uint32_t top[3] = {0xFF0000, 0x0000F0, 0xFFFFFF}, bottom[3] = {0x000000, 0xFF0000, 0xFF0000};
    std::vector<BYTE> rgb(24, 0);
    for (int x = 0; x < 3; ++x) {
        std::memcpy(rgb.data() + 4 * x, &bottom[x], 4);       // bottom-up: the bottom row first
        std::memcpy(rgb.data() + 12 + 4 * x, &top[x], 4);
    }
    BITMAPINFO plain{};
    plain.bmiHeader = BITMAPINFOHEADER{40, 3, 2, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    HBITMAP bitmap = CreateDIBitmap(dc.GetSafeHdc(), &plain.bmiHeader, CBM_INIT, rgb.data(), &plain, DIB_RGB_COLORS);
    ASSERT_NE(bitmap, nullptr);

    FourColours info{};
    info.header = BITMAPINFOHEADER{40, 3, 2, 1, 4, BI_RGB, 0, 0, 0, 4, 0};
    info.colours[0] = RGBQUAD{0, 0, 0, 0};
    info.colours[1] = RGBQUAD{0, 0, 255, 0};       // red
    info.colours[2] = RGBQUAD{255, 0, 0, 0};       // blue
    info.colours[3] = RGBQUAD{255, 255, 255, 0};   // white
    BITMAPINFO* asInfo = reinterpret_cast<BITMAPINFO*>(&info);
    std::vector<BYTE> rows(8, 0xEE);
    ASSERT_EQ(GetDIBits(dc.GetSafeHdc(), bitmap, 0, 2, rows.data(), asInfo, DIB_RGB_COLORS), 2);
    EXPECT_EQ(rows, (std::vector<BYTE>{0x01, 0x10, 0, 0, 0x12, 0x30, 0, 0}));
    EXPECT_EQ(info.colours[2].rgbBlue, 255) << "the table stays as given";

    info.header.biCompression = BI_RLE4;
    ASSERT_EQ(GetDIBits(dc.GetSafeHdc(), bitmap, 0, 2, nullptr, asInfo, DIB_RGB_COLORS), 2);
    DWORD length = info.header.biSizeImage;
    ASSERT_GT(length, 0u);
    std::vector<BYTE> stream(length);
    ASSERT_EQ(GetDIBits(dc.GetSafeHdc(), bitmap, 0, 2, stream.data(), asInfo, DIB_RGB_COLORS), 2);
    std::vector<BYTE> expanded;
    EXPECT_TRUE(ExpandDibRle(4, 3, 2, stream.data(), stream.size(), expanded));
    EXPECT_EQ(expanded, rows);
    // A buffer shorter than the stream is not written past.
    info.header.biSizeImage = length - 1;
    EXPECT_EQ(GetDIBits(dc.GetSafeHdc(), bitmap, 0, 2, stream.data(), asInfo, DIB_RGB_COLORS), 0);
    DeleteObject(bitmap);
}

}  // namespace
