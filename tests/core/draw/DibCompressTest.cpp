// CDib::Compress: 4- and 8-bit pictures run-length encoded and expanded again through the device, the
// pictures drawing the same pixels in every form, and the bitmaps that cannot be compressed.
#include "core/draw/Dib.h"

#include "tests/core/draw/DibSamples.h"
#include "tests/support/UiScript.h"

#include <gtest/gtest.h>

namespace {

using namespace dibtest;

// Draws the bitmap unscaled at the origin of a default canvas and reads back the same rectangle.
// That canvas is 32 by 16 pixels, so a picture compared this way has to fit within it.
Grid Drawn(CDib& dib)
{
    RasterCanvas canvas;
    CSize size = dib.GetDimensions();
    dib.Draw(canvas.Dc(), CPoint(0, 0), size);
    return canvas.Area(0, 0, size.cx, size.cy);
}

TEST(DibCompressTest, PlainPicturesCompressAndExpandBackToTheirRows)
{
    UiScript ui;
    for (const char* name : {"indexed8-20colours.bmp", "indexed4.bmp"}) {
        SCOPED_TRACE(name);
        CDib dib;
        ASSERT_EQ(ReadBytes(dib, FixtureBytes(name)), 1);
        const Grid colours = Drawn(dib);
        // The rows are copied into a vector because the bitmap changes form twice below; a pointer
        // kept from GetImage would not preserve the original rows for the last comparison.
        const Bytes plain(dib.GetImage(), dib.GetImage() + dib.GetSizeImage());
        const int bitCount = dib.GetHeader()->biBitCount;
        RasterCanvas device;

        ASSERT_EQ(dib.Compress(device.Dc(), 1), 1);
        EXPECT_EQ(dib.GetHeader()->biCompression, (DWORD)(bitCount == 8 ? BI_RLE8 : BI_RLE4));
        EXPECT_EQ(dib.GetHeader()->biSizeImage, (DWORD)dib.GetSizeImage());
        EXPECT_GT(dib.GetSizeImage(), 0);
        EXPECT_NE(dib.GetPalette(), nullptr);
        EXPECT_EQ(Drawn(dib), colours);

        // The compressed picture is written and read back as it is.
        const Bytes compressed = WrittenBytes(dib);
        // A second bitmap reads the encoded bytes, so equal output shows that the run-length
        // stream and its recorded length survive a write and a read.
        CDib back;
        ASSERT_EQ(ReadBytes(back, compressed), 1);
        EXPECT_EQ(WrittenBytes(back), compressed);
        EXPECT_EQ(Drawn(back), colours);

        ASSERT_EQ(dib.Compress(device.Dc(), 0), 1);
        EXPECT_EQ(dib.GetHeader()->biCompression, (DWORD)BI_RGB);
        EXPECT_EQ(dib.GetHeader()->biSizeImage, plain.size());
        EXPECT_EQ(Bytes(dib.GetImage(), dib.GetImage() + dib.GetSizeImage()), plain);
    }
    EXPECT_TRUE(ui.Boxes().empty());
}

TEST(DibCompressTest, CompressedPicturesExpandToThePixelsTheyDraw)
{
    for (const FixturePicture& picture : FixturePictures()) {
        // rfind with position 0 can only match at the start, so this keeps the names beginning
        // with "rle", here the 6x3 RLE8 and 7x2 RLE4 pictures.
        if (picture.sizeImage == 0 || (std::string(picture.name).rfind("rle", 0) != 0))
            continue;
        SCOPED_TRACE(picture.name);
        CDib dib;
        ASSERT_EQ(ReadBytes(dib, FixtureBytes(picture.name)), 1);
        RasterCanvas device;
        ASSERT_EQ(dib.Compress(device.Dc(), 0), 1);
        EXPECT_EQ(dib.GetHeader()->biCompression, (DWORD)BI_RGB);
        // Expanded rows are padded to 32 bits. Six 8-bit pixels are 48 bits, so 8 bytes a row and
        // 24 for three rows; seven 4-bit pixels are 28 bits, so 4 bytes a row and 8 for two.
        EXPECT_EQ(dib.GetSizeImage(), (int)(((picture.width * picture.bitCount + 31) / 32) * 4 * picture.height));
        EXPECT_EQ(Drawn(dib), picture.colours);
        // And compressed again, the same pixels.
        ASSERT_EQ(dib.Compress(device.Dc(), 1), 1);
        EXPECT_EQ(Drawn(dib), picture.colours);
    }
}

TEST(DibCompressTest, OnlyFourAndEightBitBitmapsWithoutASectionCompress)
{
    UiScript ui;
    RasterCanvas device;
    CDib rgb;
    ASSERT_EQ(ReadBytes(rgb, FixtureBytes("rgb24-3x2.bmp")), 1);
    EXPECT_EQ(rgb.Compress(device.Dc(), 1), 0);
    CDib mono;
    ASSERT_EQ(ReadBytes(mono, FixtureBytes("mono1.bmp")), 1);
    EXPECT_EQ(mono.Compress(device.Dc(), 1), 0);
    // Eight bits would qualify for compression, so the section is what makes this bitmap refuse.
    CDib section(CSize(4, 4), 8);
    ASSERT_NE(section.CreateSection(device.Dc()), nullptr);
    EXPECT_EQ(section.Compress(device.Dc(), 1), 0);
    CDib empty;
    EXPECT_EQ(empty.Compress(device.Dc(), 1), 0);
    // A refusal is reported through the return value 0 alone, without a message box.
    EXPECT_TRUE(ui.Boxes().empty());
}

}  // namespace
