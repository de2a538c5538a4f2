// CDib: BMP pictures written by another program read and drawn pixel for pixel, the image-size and
// colour-entry rules, damaged pictures refused with their messages, the archive record, memory blocks,
// mapped files, palettes and the drawing call.
#include "core/draw/Dib.h"

#include "platform/base/Archive.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/PictureSurface.h"
#include "platform/gdi/RecordingSurface.h"
#include "tests/core/draw/DibSamples.h"
#include "tests/support/UiScript.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include <stdlib.h>

namespace {

using namespace dibtest;

// Offsets of the fields of a BMP file.
constexpr size_t kOffBits = 10;
// The information header follows the 14-byte file header, so a field's file offset is 14 plus its
// offset within BITMAPINFOHEADER; the width, for example, lies at byte 18.
constexpr size_t kInfo = 14;
constexpr size_t kWidth = kInfo + 4;
constexpr size_t kHeight = kInfo + 8;
constexpr size_t kBitCount = kInfo + 14;
constexpr size_t kCompression = kInfo + 16;
constexpr size_t kSizeImage = kInfo + 20;
constexpr size_t kClrUsed = kInfo + 32;

// Overwrites sizeof(T) bytes at a file offset. memcpy is used because fields such as the DWORD at
// offset 10 are not aligned for their type. Nothing checks the range, so at + sizeof(T) must lie
// within bytes. Callers name T to fix the field's width: a WORD at kBitCount leaves biCompression,
// two bytes further on, untouched.
template <class T>
void Put(Bytes& bytes, size_t at, T value)
{
    std::memcpy(bytes.data() + at, &value, sizeof value);
}

// The reading counterpart of Put, with the same need for the field to lie inside the vector. T
// appears only in the return type, so the caller has to name it.
template <class T>
T Get(const Bytes& bytes, size_t at)
{
    T value;
    std::memcpy(&value, bytes.data() + at, sizeof value);
    return value;
}

// A folder of the test's own, removed with what it holds.
class ScratchFolder {
public:
    ScratchFolder()
    {
        // mkdtemp replaces the XXXXXX inside the string's own buffer, so pattern must be writable
        // and holds the real folder name afterwards.
        std::string pattern = (std::filesystem::temp_directory_path() / "dib-test-XXXXXX").string();
        m_path = mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~ScratchFolder()
    {
        std::error_code ignored;
        // The overload taking an error_code reports a failed removal through it instead of
        // throwing a filesystem error out of a destructor.
        std::filesystem::remove_all(m_path, ignored);
    }
    std::string File(const char* name) const { return m_path + "/" + name; }
    void Write(const std::string& path, const Bytes& bytes) const
    {
        // The stream is a temporary that closes at the end of this statement, so the bytes are in
        // the file before the caller opens it. An existing file is truncated, which lets a test
        // reuse one name.
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), (std::streamsize)bytes.size());
    }

private:
    std::string m_path;
};

// Reads the whole file as raw bytes. A file that cannot be opened gives an empty vector, the same
// result as an empty file.
Bytes FileContent(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// ---- Pictures written elsewhere -------------------------------------------------------------------

TEST(DibPictureTest, FixturePicturesReadWithTheirMetricsAndDrawTheirPixels)
{
    UiScript ui;
    for (const FixturePicture& picture : FixturePictures()) {
        SCOPED_TRACE(picture.name);
        CDib dib;
        ASSERT_EQ(ReadBytes(dib, FixtureBytes(picture.name)), 1);
        EXPECT_EQ(dib.GetDimensions(), CSize(picture.width, picture.height));
        EXPECT_EQ(dib.GetHeader()->biBitCount, picture.bitCount);
        EXPECT_EQ(dib.GetColorTableEntries(), picture.colorEntries);
        EXPECT_EQ(dib.GetSizeImage(), picture.sizeImage);
        // The header size counts the 40-byte information header and 4 bytes per colour, without
        // the file header: 120 for 20 colours, 40 for the 24-bit picture.
        EXPECT_EQ(dib.GetSizeHeader(), 40 + 4 * picture.colorEntries);
        EXPECT_EQ(dib.GetPalette() != nullptr, picture.colorEntries > 0);

        // Drawn one to one at (2, 1): the picture's pixels there, the white surface around them.
        RasterCanvas canvas;
        EXPECT_EQ(dib.Draw(canvas.Dc(), CPoint(2, 1), CSize(picture.width, picture.height)), 1);
        EXPECT_EQ(canvas.Area(2, 1, picture.width, picture.height), picture.colours);
        EXPECT_EQ(canvas.At(1, 1), RGB(255, 255, 255));
        // The first pixel diagonally beyond the lower right corner. For the widest picture, 10 by
        // 2, that is (12, 3), still well inside the 32 by 16 canvas.
        EXPECT_EQ(canvas.At(2 + picture.width, 1 + picture.height), RGB(255, 255, 255));
    }
    EXPECT_TRUE(ui.Boxes().empty());
}

TEST(DibPictureTest, FixturePicturesPaintTheirPixelsIntoAPngPicture)
{
    ScratchFolder folder;
    // The surface has room for each fixture at (3, 2): the widest ends at column 12 of 16 and the
    // tallest at row 4 of 8.
    std::unique_ptr<CPictureSurface> png = CPictureSurface::CreatePng(folder.File("dib.png").c_str(), 16, 8);
    CDC dc;
    ASSERT_TRUE(dc.CreateSurfaceDC(png.get()));
    // One device context serves the whole loop, so a picture is drawn over the previous ones. Only
    // its own rectangle is compared, which it must cover completely.
    for (const FixturePicture& picture : FixturePictures()) {
        SCOPED_TRACE(picture.name);
        CDib dib;
        ASSERT_EQ(ReadBytes(dib, FixtureBytes(picture.name)), 1);
        ASSERT_EQ(dib.Draw(&dc, CPoint(3, 2), CSize(picture.width, picture.height)), 1);
        for (int y = 0; y < picture.height; ++y)
            for (int x = 0; x < picture.width; ++x)
                EXPECT_EQ(png->GetPixel(POINT{3 + x, 2 + y}), picture.colours[y][x]) << x << "," << y;
    }
}

TEST(DibPictureTest, DrawStretchesTheWholePictureOverTheRectangle)
{
    CDib dib;
    ASSERT_EQ(ReadBytes(dib, FixtureBytes("rgb24-3x2.bmp")), 1);
    RasterCanvas canvas;
    // The 3x2 picture is doubled in both directions, so integer halves of the target position give
    // the source pixel: (5, 3) comes from column 2 of row 1, the colour RGB(10, 20, 30).
    ASSERT_EQ(dib.Draw(canvas.Dc(), CPoint(0, 0), CSize(6, 4)), 1);
    const Grid colours = FixturePictures()[0].colours;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x)
            EXPECT_EQ(canvas.At(x, y), colours[y / 2][x / 2]) << x << "," << y;
}

TEST(DibPictureTest, DrawIsRecordedAsOneCopyOfTheWholePicture)
{
    CDib dib;
    ASSERT_EQ(ReadBytes(dib, FixtureBytes("indexed8-20colours.bmp")), 1);
    CRecordingSurface surface;
    CDC dc;
    ASSERT_TRUE(dc.CreateSurfaceDC(&surface));
    ASSERT_EQ(dib.Draw(&dc, CPoint(10, 20), CSize(40, 30)), 1);
    // One primitive must carry the whole drawing. Its target is the position plus the size, 10 +
    // 40 = 50 and 20 + 30 = 50, while the source stays 4 by 3: the stretching is left to the
    // surface.
    ASSERT_EQ(surface.Count(PrimitiveKind::Blt), 1u);
    const RecordedPrimitive& blt = surface.Primitives().back();
    EXPECT_EQ(blt.rop, SRCCOPY);
    EXPECT_EQ(blt.rect.left, 10);
    EXPECT_EQ(blt.rect.top, 20);
    EXPECT_EQ(blt.rect.right, 50);
    EXPECT_EQ(blt.rect.bottom, 50);
    EXPECT_EQ(blt.sourceWidth, 4);
    EXPECT_EQ(blt.sourceHeight, 3);
    // Drawing selects the palette as a background palette and leaves it selected.
    ASSERT_NE(dc.GetCurrentPalette(), nullptr);
    // The handles are compared, so the device must hold the bitmap's own palette and not an equal
    // copy.
    EXPECT_EQ((HPALETTE)dc.GetCurrentPalette()->m_hObject, dib.GetPalette());
}

TEST(DibPictureTest, AnEmptyBitmapDrawsNothingAndWritesNothing)
{
    CDib dib;
    CRecordingSurface surface;
    CDC dc;
    ASSERT_TRUE(dc.CreateSurfaceDC(&surface));
    EXPECT_EQ(dib.Draw(&dc, CPoint(0, 0), CSize(10, 10)), 0);
    EXPECT_TRUE(surface.Primitives().empty());
    EXPECT_EQ(dib.GetDimensions(), CSize(0, 0));
    // Starts at a value other than the expected one, so the 0 checked below must have come from
    // Write.
    int result = -1;
    EXPECT_TRUE(WrittenBytes(dib, &result).empty());
    EXPECT_EQ(result, 0);
}

// ---- The image-size and colour-entry rules ----------------------------------------------------------

struct MetricCase {
    const char* what;
    int width, height, bitCount;
    // Both values go into the header as they are; 0 in either one leaves the number to be worked
    // out from the other fields.
    DWORD clrUsed, sizeImage;
    // What the bitmap must report for that header: the colours in its table and the bytes of its
    // rows.
    int entries, imageSize;
};

TEST(DibMetricsTest, ImageSizeAndColourEntriesFollowTheHeader)
{
    // Where biSizeImage is 0, a row is its bits rounded up to a multiple of 32. So 33 one-bit
    // pixels take 64 bits, or 8 bytes, and three 16-bit pixels take 48 bits, again 8 bytes, making
    // 24 for three rows. In the last case the given 100 wins over the 24 that would be calculated.
    // The colour count likewise follows biClrUsed when set, even at 24 bits, and otherwise the bit
    // count.
    const MetricCase cases[] = {
        {"24 bits, rows of 9 bytes padded to 12", 3, 2, 24, 0, 0, 0, 24},
        {"8 bits, 20 colours given", 4, 3, 8, 20, 0, 20, 12},
        {"8 bits, table by bit count", 5, 1, 8, 0, 0, 256, 8},
        {"4 bits, table by bit count", 9, 2, 4, 0, 0, 16, 16},
        {"1 bit, table by bit count", 33, 1, 1, 0, 0, 2, 8},
        {"16 bits", 3, 3, 16, 0, 0, 0, 24},
        {"32 bits", 2, 2, 32, 0, 0, 0, 16},
        {"24 bits with 3 colours given", 1, 1, 24, 3, 0, 3, 4},
        {"biSizeImage given", 3, 2, 24, 0, 100, 0, 100},
    };
    for (const MetricCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The information block in memory, its rows after it, given to the object to use in place.
        std::vector<BYTE> block(40 + 4 * 256 + 200, 0);
        BITMAPINFOHEADER header{};
        header.biSize = 40;
        header.biWidth = c.width;
        header.biHeight = c.height;
        header.biPlanes = 1;
        header.biBitCount = (WORD)c.bitCount;
        header.biClrUsed = c.clrUsed;
        header.biSizeImage = c.sizeImage;
        std::memcpy(block.data(), &header, sizeof header);
        CDib dib;
        // Only a pointer is passed, so the sizes must come from the header. The block is large
        // enough for the biggest table, 1024 bytes, and the longest image, 100. The vector keeps
        // ownership and is declared before dib, so it outlives it.
        ASSERT_EQ(dib.AttachMemory(block.data()), 1);
        EXPECT_EQ(dib.GetColorTableEntries(), c.entries);
        EXPECT_EQ(dib.GetSizeImage(), c.imageSize);
        // The image pointer lies inside the caller's block, directly after the colour table, which
        // shows that nothing was copied.
        EXPECT_EQ(dib.GetImage(), block.data() + 40 + 4 * c.entries);

        // The record: pixel offset 54 + 4 x entries, file size that plus the image size.
        Bytes written = WrittenBytes(dib);
        // For the 8-bit case with 20 colours this is 54 + 80 + 12 = 146 bytes.
        ASSERT_EQ(written.size(), 54u + 4 * c.entries + c.imageSize);
        // The letters B and M, 0x42 and 0x4D, read as one little-endian word.
        EXPECT_EQ(Get<WORD>(written, 0), 0x4D42);
        EXPECT_EQ(Get<DWORD>(written, 2), written.size());
        EXPECT_EQ(Get<DWORD>(written, kOffBits), 54u + 4 * c.entries);
    }
}

TEST(DibMetricsTest, TheSizedBitmapHasTheStandardColoursAndRowsFromItsSection)
{
    CDib dib(CSize(5, 3), 4);
    const BITMAPINFOHEADER* header = dib.GetHeader();
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->biSize, 40u);
    EXPECT_EQ(header->biPlanes, 1);
    EXPECT_EQ(header->biClrUsed, 16u);
    EXPECT_EQ(header->biClrImportant, 16u);
    EXPECT_EQ(header->biSizeImage, 0u);
    // Five 4-bit pixels are 20 bits, padded to 4 bytes, times three rows. The size is calculated
    // although biSizeImage in the header stays 0.
    EXPECT_EQ(dib.GetSizeImage(), 12);
    // The sized constructor sets up the header and colours only; there are no rows until
    // CreateSection supplies them.
    EXPECT_EQ(dib.GetImage(), nullptr);
    const RGBQUAD* table = static_cast<const RGBQUAD*>(dib.GetColorTable());
    const COLORREF standard[16] = {RGB(0, 0, 0),     RGB(0, 0, 255),     RGB(255, 0, 0),    RGB(255, 0, 255),
                                   RGB(0, 255, 0),   RGB(0, 255, 255),   RGB(255, 255, 0),  RGB(255, 255, 255),
                                   RGB(0, 0, 128),   RGB(128, 0, 0),     RGB(128, 0, 128),  RGB(0, 128, 0),
                                   RGB(0, 128, 128), RGB(128, 128, 0),   RGB(128, 128, 128), RGB(180, 180, 180)};
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(RGB(table[i].rgbRed, table[i].rgbGreen, table[i].rgbBlue), standard[i]) << i;
    EXPECT_EQ(CDib(CSize(2, 2), 1).GetColorTableEntries(), 2);
    EXPECT_EQ(CDib(CSize(2, 2), 8).GetColorTableEntries(), 256);
    EXPECT_EQ(CDib(CSize(2, 2), 24).GetColorTableEntries(), 0);

    // The section gives the rows; a second section is refused; the rows draw with the table.
    HBITMAP section = dib.CreateSection();
    ASSERT_NE(section, nullptr);
    ASSERT_NE(dib.GetImage(), nullptr);
    EXPECT_EQ(dib.CreateSection(), nullptr);
    // GetImage returns a const pointer, but the section's memory is writable, so the test can put
    // pixels straight into it.
    BYTE* rows = const_cast<BYTE*>(dib.GetImage());
    rows[0] = 0x27;   // the bottom row's first pixels: index 2 (red) and 7 (white)
    RasterCanvas canvas;
    dib.Draw(canvas.Dc(), CPoint(0, 0), CSize(5, 3));
    // Rows are stored bottom up, so the first byte in memory appears at y = 2 of the three rows,
    // its high half as the left pixel.
    EXPECT_EQ(canvas.At(0, 2), RGB(255, 0, 0));
    EXPECT_EQ(canvas.At(1, 2), RGB(255, 255, 255));
    // The top row was not written; a new section starts zeroed, and index 0 of the standard table
    // is black.
    EXPECT_EQ(canvas.At(0, 0), RGB(0, 0, 0));
    dib.Empty();
    // The type of a deleted handle is 0. The bitmap owns the section it returned and Empty deletes
    // it, so a caller must neither delete the handle nor use it after that.
    EXPECT_EQ(GetObjectType(section), 0u);
}

// ---- Damaged pictures -------------------------------------------------------------------------------

struct DamagedCase {
    const char* what;
    // Edits a private copy of the good picture in place, by cutting it short or overwriting
    // fields.
    std::function<void(Bytes&)> damage;
    // Compared exactly, capitals included: a failure in the 14-byte file header says "read error
    // 1", a later one "Read error 1", so the text also shows which stage stopped the read.
    const char* message;
};

TEST(DibReadTest, DamagedPicturesAreRefusedWithTheirMessageAndLeaveTheBitmapEmpty)
{
    // The 8-bit picture with 20 colours: 14 + 40 + 80 bytes of headers, then 12 bytes of rows.
    const Bytes good = FixtureBytes("indexed8-20colours.bmp");
    ASSERT_EQ(good.size(), 146u);
    // Builds a damage function for a given length. The inner lambda captures length by value
    // because it runs long after this call has returned.
    auto truncate = [](size_t length) { return [length](Bytes& b) { b.resize(length); }; };
    // The cases start from a valid picture, so the refusal comes from the damage made. A table of
    // 200 colours needs 800 bytes where only 92 follow the header, and a biSizeImage of 5 cannot
    // hold the 12 bytes of rows. The RLE4 case also sets biSizeImage, so that its mismatch with 8
    // bits is the reason for refusal and not a missing length.
    const DamagedCase cases[] = {
        {"no bytes", truncate(0), "read error 1"},
        {"file header cut short", truncate(13), "read error 1"},
        {"not BM", [](Bytes& b) { b[1] = 'X'; }, "Invalid bitmap file"},
        {"information header cut short", truncate(30), "Read error 1"},
        {"colour table cut short", truncate(100), "Read error 1"},
        {"pixel rows cut short", truncate(145), "Read error 1"},
        {"pixel offset past the end", [](Bytes& b) { Put<DWORD>(b, kOffBits, 0x7FFFFFF0); }, "Invalid bitmap file"},
        {"pixel offset inside the file header", [](Bytes& b) { Put<DWORD>(b, kOffBits, 10); }, "Invalid bitmap file"},
        {"pixel offset inside the header", [](Bytes& b) { Put<DWORD>(b, kOffBits, 40); }, "Invalid bitmap file"},
        {"header of another size", [](Bytes& b) { Put<DWORD>(b, kInfo, 12); }, "Invalid bitmap file"},
        {"bit count 3", [](Bytes& b) { Put<WORD>(b, kBitCount, 3); }, "Invalid bitmap file"},
        {"bit count 0", [](Bytes& b) { Put<WORD>(b, kBitCount, 0); }, "Invalid bitmap file"},
        {"width 0", [](Bytes& b) { Put<LONG>(b, kWidth, 0); }, "Invalid bitmap file"},
        {"negative width", [](Bytes& b) { Put<LONG>(b, kWidth, -4); }, "Invalid bitmap file"},
        {"negative height", [](Bytes& b) { Put<LONG>(b, kHeight, -3); }, "Invalid bitmap file"},
        {"absurd width and height", [](Bytes& b) { Put<LONG>(b, kWidth, 0x7FFFFFFF); Put<LONG>(b, kHeight, 0x7FFFFFFF); },
         "Invalid bitmap file"},
        {"rows longer than the file", [](Bytes& b) { Put<LONG>(b, kWidth, 4000); Put<LONG>(b, kHeight, 3000); },
         "Read error 1"},
        {"more colours than 8 bits index", [](Bytes& b) { Put<DWORD>(b, kClrUsed, 300); }, "Invalid bitmap file"},
        {"colour table longer than the block", [](Bytes& b) { Put<DWORD>(b, kClrUsed, 200); }, "Invalid bitmap file"},
        {"biSizeImage shorter than the rows", [](Bytes& b) { Put<DWORD>(b, kSizeImage, 5); }, "Invalid bitmap file"},
        {"biSizeImage past the end", [](Bytes& b) { Put<DWORD>(b, kSizeImage, 0xFFFFFFF0); }, "Read error 1"},
        {"run-length encoding without its length", [](Bytes& b) { Put<DWORD>(b, kCompression, BI_RLE8); },
         "Invalid bitmap file"},
        {"RLE4 on 8 bits", [](Bytes& b) { Put<DWORD>(b, kCompression, BI_RLE4); Put<DWORD>(b, kSizeImage, 12); },
         "Invalid bitmap file"},
        {"bit fields", [](Bytes& b) { Put<DWORD>(b, kCompression, BI_BITFIELDS); }, "Invalid bitmap file"},
        {"unknown compression", [](Bytes& b) { Put<DWORD>(b, kCompression, 77); }, "Invalid bitmap file"},
    };
    for (const DamagedCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh copy for each case, so damage does not add up from one to the next.
        Bytes bytes = good;
        c.damage(bytes);
        // Created inside the loop so that the texts compared below belong to this case alone;
        // exactly one box is expected.
        UiScript ui;
        CDib dib;
        EXPECT_EQ(ReadBytes(dib, bytes), 0);
        EXPECT_EQ(ui.BoxTexts(), std::vector<CString>{CString(c.message)});
        // A refused picture leaves no partial state: header, rows and palette are null and the
        // size is 0, whichever stage failed.
        EXPECT_EQ(dib.GetHeader(), nullptr);
        EXPECT_EQ(dib.GetImage(), nullptr);
        EXPECT_EQ(dib.GetPalette(), nullptr);
        EXPECT_EQ(dib.GetSizeImage(), 0);
    }
}

TEST(DibReadTest, AFailedReadEmptiesWhatWasHeldBefore)
{
    UiScript ui;
    CDib dib;
    ASSERT_EQ(ReadBytes(dib, FixtureBytes("rgb24-3x2.bmp")), 1);
    // Two bytes are a correct signature but far short of the 14-byte file header. The read fails
    // at its first step, yet the picture held before must be gone as well.
    EXPECT_EQ(ReadBytes(dib, Bytes{'B', 'M'}), 0);
    EXPECT_EQ(dib.GetHeader(), nullptr);
    EXPECT_EQ(dib.GetDimensions(), CSize(0, 0));
}

TEST(DibReadTest, ReadStartsAtTheFilesPositionAndEndsAfterThePicture)
{
    // Three bytes in front and one behind make the picture's start and end differ from the file's.
    // The pixel offset stored in the picture, 118, counts from the picture's own first byte, so
    // the rows lie at 121 in this file.
    Bytes bytes{1, 2, 3};
    const Bytes picture = FixtureBytes("indexed4.bmp");
    bytes.insert(bytes.end(), picture.begin(), picture.end());
    bytes.push_back(0xEE);
    CMemFile file(bytes.data(), (UINT)bytes.size());
    file.Seek(3, CFile::begin);
    CDib dib;
    ASSERT_EQ(dib.Read(&file), 1);
    // The picture takes 126 bytes, so the position ends at 129 and the trailing 0xEE is left for
    // the next reader.
    EXPECT_EQ(file.GetPosition(), 3 + picture.size());
    EXPECT_EQ(WrittenBytes(dib), picture);
}

// ---- The archive record -----------------------------------------------------------------------------

TEST(DibArchiveTest, TheRecordIsTheBmpImageBetweenTheArchivesOtherValues)
{
    UiScript ui;
    for (const FixturePicture& picture : FixturePictures()) {
        SCOPED_TRACE(picture.name);
        const Bytes image = FixtureBytes(picture.name);
        CDib dib;
        ASSERT_EQ(ReadBytes(dib, image), 1);

        CMemFile stored;
        {
            CArchive ar(&stored, CArchive::store);
            ar << (int)7;
            dib.Serialize(ar);
            ar << 2.5 << CString("after");
            // The archive buffers its output, so it is closed before the length is taken and the
            // memory detached; otherwise the last values could be missing.
            ar.Close();
        }
        ULONGLONG length = stored.GetLength();
        // Detach hands the memory over to the caller, so it is copied into the vector and then
        // released with free.
        BYTE* buffer = stored.Detach();
        Bytes bytes(buffer, buffer + length);
        free(buffer);
        // Four bytes of int, the picture, eight bytes of double, and six for the string: one
        // length byte and five characters. No room is left for any extra data around the picture.
        ASSERT_EQ(bytes.size(), 4 + image.size() + 8 + 6);
        EXPECT_EQ(Bytes(bytes.begin() + 4, bytes.begin() + 4 + (long)image.size()), image);

        CMemFile loaded(bytes.data(), (UINT)bytes.size());
        CArchive ar(&loaded, CArchive::load);
        int before = 0;
        double after = 0;
        CString text;
        CDib back;
        ar >> before;
        back.Serialize(ar);
        // These values come out right only if Serialize consumed exactly the picture's bytes; a
        // single byte too many or too few would shift both.
        ar >> after >> text;
        EXPECT_EQ(before, 7);
        EXPECT_EQ(after, 2.5);
        EXPECT_EQ(text, CString("after"));
        EXPECT_EQ(WrittenBytes(back), image);
    }
    EXPECT_TRUE(ui.Boxes().empty());
}

TEST(DibArchiveTest, ARecordThatIsNoPictureShowsItsMessageAndReadingGoesOnAfterTheFileHeader)
{
    // A file header of full length with the wrong letters, so the refusal comes from the signature
    // and not from too little data.
    Bytes bytes(14, 0);
    bytes[0] = 'P';
    bytes[1] = 'K';
    const int next = 12345;
    bytes.insert(bytes.end(), reinterpret_cast<const BYTE*>(&next), reinterpret_cast<const BYTE*>(&next) + 4);
    UiScript ui;
    CMemFile file(bytes.data(), (UINT)bytes.size());
    CArchive ar(&file, CArchive::load);
    CDib dib;
    dib.Serialize(ar);
    EXPECT_EQ(ui.BoxTexts(), std::vector<CString>{CString("Invalid bitmap file")});
    EXPECT_EQ(dib.GetHeader(), nullptr);
    int value = 0;
    ar >> value;
    // The value stored at byte 14 is read intact, so the refused record used up the file header
    // and nothing beyond it.
    EXPECT_EQ(value, next);
}

TEST(DibArchiveTest, CDibIsASerialClassOfSchemaZero)
{
    CRuntimeClass* cls = CRuntimeClass::FromName("CDib");
    // The lookup by name must give the very same runtime class object as the macro, hence the
    // comparison of pointers.
    ASSERT_EQ(cls, RUNTIME_CLASS(CDib));
    EXPECT_EQ(cls->m_wSchema, 0u);
    // Makes the object from its runtime class alone, as an archive does when it loads one by class
    // name. The test owns the result.
    std::unique_ptr<CObject> made(cls->CreateObject());
    EXPECT_TRUE(made->IsKindOf(RUNTIME_CLASS(CDib)));
}

// ---- Memory blocks and mapped files ---------------------------------------------------------------------

TEST(DibMemoryTest, AnOwnedGlobalBlockIsUnlockedAndFreedWhenEmptied)
{
    const Bytes picture = FixtureBytes("indexed8-20colours.bmp");
    // A memory block starts at the information header, so the 14 bytes of file header are left
    // out: 146 - 14 = 132 bytes.
    HGLOBAL block = GlobalAlloc(GHND, picture.size() - 14);
    ASSERT_NE(block, nullptr);
    void* header = GlobalLock(block);
    std::memcpy(header, picture.data() + 14, picture.size() - 14);
    {
        CDib dib;
        // The block is handed over while still locked. From here the bitmap is responsible for
        // both the lock and the memory, so the test neither unlocks nor frees it.
        ASSERT_EQ(dib.AttachMemory(header, 1, block), 1);
        EXPECT_EQ(dib.GetColorTableEntries(), 20);
        EXPECT_EQ(WrittenBytes(dib), picture);
        RasterCanvas canvas;
        dib.Draw(canvas.Dc(), CPoint(0, 0), CSize(4, 3));
        EXPECT_EQ(canvas.Area(0, 0, 4, 3), FixturePictures()[1].colours);
    }
    // The bitmap went out of scope above. A size of 0 and a null lock show that its destructor
    // freed the block as well as unlocking it.
    EXPECT_EQ(GlobalSize(block), 0u);
    EXPECT_EQ(GlobalLock(block), nullptr);
}

TEST(DibMemoryTest, AnOwnedArrayIsFreedAndANotOwnedBlockStays)
{
    const Bytes picture = FixtureBytes("rgb24-3x2.bmp");
    // Allocated with new[] and later attached without a global handle. The test has no delete[]
    // for it, as ownership passes with the flag 1.
    BYTE* owned = new BYTE[picture.size() - 14];
    std::memcpy(owned, picture.data() + 14, picture.size() - 14);
    CDib dib;
    // Freed by the next attach's Empty (the sanitizer build would see a leak or a double free).
    ASSERT_EQ(dib.AttachMemory(owned, 1), 1);
    Bytes kept(picture.begin() + 14, picture.end());
    ASSERT_EQ(dib.AttachMemory(kept.data(), 0), 1);
    dib.Empty();
    // The vector still owns this memory, attached with the flag 0, and its bytes must be unchanged
    // after Empty.
    EXPECT_EQ(Bytes(kept.begin(), kept.end()), Bytes(picture.begin() + 14, picture.end()));
}

TEST(DibMapFileTest, AMappedPictureIsUsedInPlaceAndItsCopyIsWrittenWhole)
{
    UiScript ui;
    ScratchFolder folder;
    const Bytes picture = FixtureBytes("indexed4.bmp");
    std::string source = folder.File("source.bmp");
    folder.Write(source, picture);

    CDib dib;
    ASSERT_EQ(dib.AttachMapFile(source.c_str(), 1), 1);
    EXPECT_EQ(dib.GetDimensions(), CSize(5, 2));
    EXPECT_EQ(WrittenBytes(dib), picture);
    RasterCanvas canvas;
    dib.Draw(canvas.Dc(), CPoint(0, 0), CSize(5, 2));
    EXPECT_EQ(canvas.Area(0, 0, 5, 2), FixturePictures()[2].colours);

    // The copy: the same BMP image in the new file, and the bitmap now lives in it.
    std::string copy = folder.File("copy.bmp");
    // The bitmap moves to the new file as part of the copy, so the write through rows below must
    // reach copy.bmp and leave source.bmp alone.
    ASSERT_EQ(dib.CopyToMapFile(copy.c_str()), 1);
    EXPECT_EQ(FileContent(copy), picture);
    EXPECT_EQ(dib.GetColorTableEntries(), 16);
    BYTE* rows = const_cast<BYTE*>(dib.GetImage());
    rows[0] = 0xFF;
    // Emptying releases the mapping, so the changed byte can then be looked for in the file
    // itself.
    dib.Empty();
    Bytes changed = FileContent(copy);
    // The first byte of the rows lies at the pixel offset, 54 + 4 x 16 = 118 for this picture.
    EXPECT_EQ(changed[Get<DWORD>(picture, kOffBits)], 0xFF);
    EXPECT_EQ(FileContent(source), picture);

    // Copied onto the very file it is mapped from, the picture is kept whole.
    ASSERT_EQ(dib.AttachMapFile(source.c_str(), 0), 1);
    // Source and target are the same file here, so creating the target must not destroy the mapped
    // bytes before they have been copied.
    ASSERT_EQ(dib.CopyToMapFile(source.c_str()), 1);
    EXPECT_EQ(FileContent(source), picture);
    EXPECT_EQ(WrittenBytes(dib), picture);
    EXPECT_TRUE(ui.Boxes().empty());
}

TEST(DibMapFileTest, MissingEmptyAndDamagedFilesAreRefused)
{
    ScratchFolder folder;
    Bytes cut = FixtureBytes("indexed8-20colours.bmp");
    // The headers end at byte 134, so 140 bytes keep them whole and leave only 6 of the 12 bytes
    // of rows.
    cut.resize(140);
    Bytes wide = FixtureBytes("indexed8-20colours.bmp");
    // Three rows of 100000 bytes are claimed where the file has 12. Mapping answers "Invalid
    // bitmap file" here, while Read reports rows that run out as "Read error 1".
    Put<LONG>(wide, kWidth, 100000);
    const struct {
        const char* what;
        Bytes bytes;
        const char* message;
    } cases[] = {
        {"empty file", {}, "Empty bitmap file"},
        {"not BM", {'P', 'K', 3, 4}, "Invalid bitmap file"},
        {"rows cut short", cut, "Invalid bitmap file"},
        {"rows past the end", wide, "Invalid bitmap file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string path = folder.File("damaged.bmp");
        folder.Write(path, c.bytes);
        UiScript ui;
        CDib dib;
        EXPECT_EQ(dib.AttachMapFile(path.c_str(), 0), 0);
        EXPECT_EQ(ui.BoxTexts(), std::vector<CString>{CString(c.message)});
        EXPECT_EQ(dib.GetHeader(), nullptr);
    }
    UiScript ui;
    CDib dib;
    EXPECT_EQ(dib.AttachMapFile(folder.File("missing.bmp").c_str(), 0), 0);
    // A file that does not exist gives the same message as one of length zero.
    EXPECT_EQ(ui.BoxTexts(), std::vector<CString>{CString("Empty bitmap file")});
}

// ---- Palettes and device bitmaps ---------------------------------------------------------------------

TEST(DibPaletteTest, ThePaletteHoldsTheColourTableAndTheDevicesAreNotPaletteBased)
{
    CDib dib;
    ASSERT_EQ(ReadBytes(dib, FixtureBytes("indexed8-20colours.bmp")), 1);
    HPALETTE palette = dib.GetPalette();
    ASSERT_NE(palette, nullptr);
    PALETTEENTRY entries[20];
    // The call returns the number of entries copied, so 20 shows that the palette has at least as
    // many as the colour table.
    ASSERT_EQ(GetPaletteEntries(palette, 0, 20, entries), 20u);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(RGB(entries[i].peRed, entries[i].peGreen, entries[i].peBlue), Table20(i)) << i;

    RasterCanvas canvas;
    // A bitmap with a colour table keeps its own palette.
    EXPECT_EQ(dib.SetSystemPalette(canvas.Dc()), 0);
    // The handle is compared from before the call, so the refused request must not have replaced
    // or rebuilt the palette.
    EXPECT_EQ(dib.GetPalette(), palette);
    // Realising on a device without palettes maps no entry, but the palette is selected.
    EXPECT_EQ(dib.UsePalette(canvas.Dc(), 0), 0u);
    EXPECT_EQ((HPALETTE)canvas.Dc()->GetCurrentPalette()->m_hObject, palette);

    // A bitmap without a table gets no palette from a device that has none.
    CDib rgb;
    ASSERT_EQ(ReadBytes(rgb, FixtureBytes("rgb24-3x2.bmp")), 1);
    EXPECT_EQ(rgb.SetSystemPalette(canvas.Dc()), 0);
    EXPECT_EQ(rgb.GetPalette(), nullptr);
    EXPECT_EQ(rgb.UsePalette(canvas.Dc(), 1), 0u);
    // With 24 bits and no colour table there is nothing to build a palette from, so the result is
    // 0.
    EXPECT_EQ(rgb.MakePalette(), 0);
}

TEST(DibPaletteTest, CreateBitmapGivesTheCallerADeviceBitmapOfThePixels)
{
    CDib dib;
    ASSERT_EQ(ReadBytes(dib, FixtureBytes("rgb24-3x2.bmp")), 1);
    RasterCanvas canvas;
    HBITMAP bitmap = dib.CreateBitmap(canvas.Dc());
    ASSERT_NE(bitmap, nullptr);
    BITMAP info{};
    // GetObject returns the number of bytes filled in and 0 on failure, so this also confirms that
    // the handle is a live bitmap.
    ASSERT_GT(GetObject(bitmap, sizeof info, &info), 0);
    EXPECT_EQ(info.bmWidth, 3);
    EXPECT_EQ(info.bmHeight, 2);
    // The device bitmap belongs to the caller and is separate from the CDib, so the test deletes
    // it itself.
    DeleteObject(bitmap);
    EXPECT_EQ(CDib().CreateBitmap(canvas.Dc()), nullptr);
}

}  // namespace
