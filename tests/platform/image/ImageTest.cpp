// Tests of the picture class: the pictures of tests/fixtures/images read back pixel by pixel, damaged
// and oversized files refused with the picture held before kept, the sizes Create takes, and the blend
// into a raster surface.
#include "platform/gdi/Dc.h"
#include "platform/gdi/RasterSurface.h"
#include "platform/image/Image.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

std::string Fixture(const char* name) { return std::string(ZELVA_FIXTURES) + "/images/" + name; }

// The blue, green, red (and fourth) bytes of pixel (x, y), y counted from the top.
std::vector<int> PixelBytes(const CImage& image, int x, int y)
{
    // Rows here run bottom up, so the pitch is negative and the offsets must be signed: at 24 bits
    // with pitch -12, pixel (2, 1) lies at -12 + 6 = -6 from the start of the top row. The caller
    // keeps x and y inside the picture, and the depth must be whole bytes; 4 bits would give 4 / 8
    // = 0 bytes.
    const BYTE* p = static_cast<const BYTE*>(image.GetBits()) + (ptrdiff_t)y * image.GetPitch() +
                    (ptrdiff_t)x * (image.GetBPP() / 8);
    return std::vector<int>(p, p + image.GetBPP() / 8);
}

// The 3 x 2 picture of the fixtures, top row first, as blue, green, red.
const std::vector<std::vector<int>> kRgb3x2[2] = {
    {{0, 0, 255}, {0, 255, 0}, {255, 0, 0}},
    {{30, 20, 10}, {60, 50, 40}, {255, 255, 255}},
};

void ExpectRgb3x2(const CImage& image)
{
    // These are fatal because the loop below reads pixels by address, and a smaller picture or
    // another depth would send it outside the rows. A fatal failure leaves only this function; the
    // calling test goes on.
    ASSERT_EQ(image.GetWidth(), 3);
    ASSERT_EQ(image.GetHeight(), 2);
    ASSERT_EQ(image.GetBPP(), 24);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(PixelBytes(image, x, y), kRgb3x2[y][x]) << x << "," << y;
}

} // namespace

TEST(ImageTest, LoadsTheThreeByTwoPictureFromEachFormat)
{
    // All four files must end as the same 24-bit pixels, so palette entries are expected as full
    // colours and the row order of the file must not show.
    for (const char* name : {"rgb_3x2.png", "palette_3x2.png", "rgb_3x2.bmp", "palette_3x2_top_down.bmp"}) {
        SCOPED_TRACE(name);
        CImage image;
        ASSERT_EQ(image.Load(Fixture(name).c_str()), S_OK);
        EXPECT_FALSE(image.HasAlphaChannel());
        // A row is 3 * 3 = 9 bytes, padded to a multiple of four: 12. The minus sign puts the next
        // row down lower in memory, and it is expected of the top-down file as well.
        EXPECT_EQ(image.GetPitch(), -12);
        ExpectRgb3x2(image);
    }
}

TEST(ImageTest, PngWithOpacityKeepsItUnpremultiplied)
{
    CImage image;
    ASSERT_EQ(image.Load(Fixture("rgba_2x2.png").c_str()), S_OK);
    ASSERT_EQ(image.GetBPP(), 32);
    EXPECT_TRUE(image.HasAlphaChannel());
    EXPECT_EQ(PixelBytes(image, 0, 0), (std::vector<int>{0, 0, 255, 255}));
    // The green stays 255; multiplied by its opacity it would read 128. The next pixel has opacity
    // 0 and must still keep its blue of 255.
    EXPECT_EQ(PixelBytes(image, 1, 0), (std::vector<int>{0, 255, 0, 128}));
    EXPECT_EQ(PixelBytes(image, 0, 1), (std::vector<int>{255, 0, 0, 0}));
    EXPECT_EQ(PixelBytes(image, 1, 1), (std::vector<int>{50, 100, 200, 64}));
}

TEST(ImageTest, JpegPicturesKeepTheirColoursWithinTheLossOfTheCode)
{
    // The quarters of the 16 x 16 pictures as blue, green, red; the grey picture is 90 throughout.
    struct Case {
        const char* name;
        int size;
        std::vector<std::vector<int>> quarters;    // top left, top right, bottom left, bottom right
    };
    const Case cases[] = {
        {"blocks_16x16.jpg", 16, {{40, 40, 200}, {40, 200, 40}, {200, 40, 40}, {60, 220, 220}}},
        {"progressive_16x16.jpg", 16, {{40, 40, 200}, {40, 200, 40}, {200, 40, 40}, {60, 220, 220}}},
        {"grey_8x8.jpg", 8, {{90, 90, 90}, {90, 90, 90}, {90, 90, 90}, {90, 90, 90}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CImage image;
        ASSERT_EQ(image.Load(Fixture(c.name).c_str()), S_OK);
        ASSERT_EQ(image.GetWidth(), c.size);
        ASSERT_EQ(image.GetHeight(), c.size);
        ASSERT_EQ(image.GetBPP(), 24);
        const int half = c.size / 2;
        for (int y = 0; y < c.size; ++y) {
            for (int x = 0; x < c.size; ++x) {
                // Integer division picks the quarter: with half = 8, the pixel x = 3, y = 9 gives
                // 1 * 2 + 0 = 2, the bottom left one.
                const std::vector<int>& want = c.quarters[(y / half) * 2 + x / half];
                const std::vector<int> got = PixelBytes(image, x, y);
                // JPEG is lossy, so a channel may be off by up to 4 either way.
                for (int channel = 0; channel < 3; ++channel)
                    EXPECT_LE(std::abs(got[channel] - want[channel]), 4) << x << "," << y;
            }
        }
    }
}

TEST(ImageTest, DamagedOrOversizedFilesFailAndKeepThePictureHeldBefore)
{
    const std::string empty = ::testing::TempDir() + "image_test_empty.png";
    const std::string text = ::testing::TempDir() + "image_test_text.png";
    std::fclose(std::fopen(empty.c_str(), "wb"));
    FILE* file = std::fopen(text.c_str(), "wb");
    std::fputs("not a picture\n", file);
    std::fclose(file);

    const std::string cases[] = {
        Fixture("truncated.png"),   Fixture("bad_checksum.png"), Fixture("huge_header.png"),
        Fixture("truncated.jpg"),   Fixture("truncated.bmp"),    Fixture("huge_header.bmp"),
        Fixture("no_such_file.png"), empty,                      text,
    };
    for (const std::string& path : cases) {
        SCOPED_TRACE(path);
        CImage image;
        // The same object takes a good picture first. The refused load must leave its size, depth
        // and pixels alone, so the old picture may not be given up before the new one has decoded.
        ASSERT_EQ(image.Load(Fixture("rgb_3x2.png").c_str()), S_OK);
        EXPECT_EQ(image.Load(path.c_str()), E_FAIL);
        ExpectRgb3x2(image);

        // With nothing held before, a refused load must not leave a half-made picture behind.
        CImage fresh;
        EXPECT_EQ(fresh.Load(path.c_str()), E_FAIL);
        EXPECT_TRUE(fresh.IsNull());
        EXPECT_EQ(fresh.GetWidth(), 0);
        EXPECT_EQ(fresh.GetBits(), nullptr);
    }
    std::remove(empty.c_str());
    std::remove(text.c_str());
}

TEST(ImageTest, CreateTakesTheDepthsAndSizesOfBitmapsOnly)
{
    struct Case {
        int width, height, depth;
        bool made;
        int pitch;
    };
    // The pitch is minus the row length rounded up to 32 bits: 5 pixels of 4 bits are 20 bits, so
    // 4 bytes; 3 pixels of 16 bits are 48 bits, so 8 bytes. 65536 x 65536 is 2^32 pixels, which
    // wraps to 0 in 32 bits, so a limit checked on a 32-bit product would let it through.
    const Case cases[] = {
        {3, 2, 24, true, -12}, {3, 2, 32, true, -12}, {3, 2, 1, true, -4}, {5, 1, 4, true, -4},
        {3, 2, 8, true, -4},   {3, 2, 16, true, -8},  {0, 2, 24, false, 0}, {3, -2, 24, false, 0},
        {3, 2, 12, false, 0},  {3, 2, 0, false, 0},
        // 2^28 pixels: above the limit, refused before anything is allocated.
        {1 << 14, 1 << 14, 24, false, 0}, {65536, 65536, 32, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.width << " x " << c.height << " x " << c.depth);
        CImage image;
        EXPECT_EQ(image.Create(c.width, c.height, c.depth) != FALSE, c.made);
        EXPECT_EQ(image.IsNull(), !c.made);
        EXPECT_EQ(image.GetPitch(), c.pitch);
        if (c.made) {
            EXPECT_EQ(image.GetBPP(), c.depth);
            EXPECT_EQ(image.Create(1, 1, 24), FALSE) << "a picture is held already";
        }
    }
}

TEST(ImageTest, BlendStretchesThePictureIntoTheRectangle)
{
    CRasterSurface surface(40, 30, RGB(255, 255, 255));
    CDC dc;
    ASSERT_TRUE(dc.CreateSurfaceDC(&surface));
    CImage image;
    ASSERT_EQ(image.Load(Fixture("rgb_3x2.png").c_str()), S_OK);
    const RECT source{0, 0, 3, 2};

    // Each pixel becomes a 10 x 10 block at (5, 5).
    ASSERT_TRUE(image.AlphaBlend(dc.GetSafeHdc(), RECT{5, 5, 35, 25}, source));
    // The points sampled lie well inside the blocks: (10, 20) is column (10 - 5) / 10 = 0 and row
    // (20 - 5) / 10 = 1, stored as blue 30, green 20, red 10.
    EXPECT_EQ(ColorFromPixel(surface.Pixel(10, 10)), RGB(255, 0, 0));
    EXPECT_EQ(ColorFromPixel(surface.Pixel(20, 10)), RGB(0, 255, 0));
    EXPECT_EQ(ColorFromPixel(surface.Pixel(30, 20)), RGB(255, 255, 255));
    EXPECT_EQ(ColorFromPixel(surface.Pixel(10, 20)), RGB(10, 20, 30));
    EXPECT_EQ(ColorFromPixel(surface.Pixel(4, 4)), RGB(255, 255, 255)) << "outside the rectangle";

    // Half opacity over white; a picture with opacity adds its own.
    surface.Clear(RGB(255, 255, 255));
    ASSERT_TRUE(image.AlphaBlend(dc.GetSafeHdc(), RECT{5, 5, 35, 25}, source, 128));
    // Red is 255 in picture and background alike and stays; green and blue become (0 * 128 + 255 *
    // 127) / 255 = 127.
    EXPECT_EQ(ColorFromPixel(surface.Pixel(10, 10)), RGB(255, 127, 127));
    CImage transparent;
    ASSERT_EQ(transparent.Load(Fixture("rgba_2x2.png").c_str()), S_OK);
    // Without this the blend above would show through the transparent pixels.
    surface.Clear(RGB(255, 255, 255));
    ASSERT_TRUE(transparent.AlphaBlend(dc.GetSafeHdc(), RECT{0, 0, 20, 20}, RECT{0, 0, 2, 2}));
    EXPECT_EQ(ColorFromPixel(surface.Pixel(5, 5)), RGB(255, 0, 0));
    // The point falls in pixel (0, 1), whose stored blue must not reach the surface.
    EXPECT_EQ(ColorFromPixel(surface.Pixel(5, 15)), RGB(255, 255, 255)) << "opacity 0";

    // Refused: a negative extent, a source outside the picture, no picture.
    EXPECT_FALSE(image.AlphaBlend(dc.GetSafeHdc(), RECT{35, 5, 5, 25}, source));
    EXPECT_FALSE(image.AlphaBlend(dc.GetSafeHdc(), RECT{5, 5, 35, 25}, RECT{0, 0, 4, 2}));
    EXPECT_FALSE(CImage().AlphaBlend(dc.GetSafeHdc(), RECT{5, 5, 35, 25}, source));
}
