// Device-independent bitmaps: drawing them stretched (rows bottom-up, colour tables, bit fields), sections
// to draw into, conversion to and from device bitmaps, and headers that are damaged or truncated.
#include "platform/gdi/Gdi.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// A BITMAPINFO with room for a colour table, and its pixel rows.
struct Dib {
    std::vector<BYTE> info;
    std::vector<BYTE> bits;

    Dib(int width, int height, int depth, std::vector<RGBQUAD> colours = {})
        : info(sizeof(BITMAPINFOHEADER) + 4 * std::max<size_t>(colours.size(), 3))
    {
        BITMAPINFOHEADER& h = header();
        h.biSize = sizeof(BITMAPINFOHEADER);
        h.biWidth = width;
        h.biHeight = height;
        h.biPlanes = 1;
        h.biBitCount = (WORD)depth;
        h.biCompression = BI_RGB;
        h.biClrUsed = (DWORD)colours.size();
        if (!colours.empty())
            std::memcpy(info.data() + sizeof(BITMAPINFOHEADER), colours.data(), 4 * colours.size());
        bits.assign(DibStride(width, depth) * (size_t)std::abs(height), 0);
    }
    BITMAPINFOHEADER& header() { return *reinterpret_cast<BITMAPINFOHEADER*>(info.data()); }
    const BITMAPINFO* bitmapInfo() const { return reinterpret_cast<const BITMAPINFO*>(info.data()); }
    // Row r as stored (row 0 is the bottom one of a bottom-up bitmap).
    BYTE* row(int r) { return bits.data() + DibStride(header().biWidth, header().biBitCount) * (size_t)r; }
};

// A 3 x 2 bitmap of 24 bits, bottom-up: the stored first row (the picture's bottom) blue, the top red
// with a green middle pixel.
Dib SmallPicture()
{
    Dib dib(3, 2, 24);
    for (int x = 0; x < 3; ++x) {
        BYTE* bottom = dib.row(0) + 3 * x;
        bottom[0] = 255; // blue
        BYTE* top = dib.row(1) + 3 * x;
        top[2] = x == 1 ? 0 : 255; // red
        top[1] = x == 1 ? 255 : 0; // green
    }
    return dib;
}

class GdiBitmapTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_dc.CreateSurfaceDC(&m_screen)); }
    CRasterSurface m_screen{10, 8};
    CDC m_dc;
};

TEST_F(GdiBitmapTest, StretchDIBitsDrawsTheTopRowAtTheTop)
{
    Dib dib = SmallPicture();
    EXPECT_EQ(m_dc.StretchDIBits(0, 0, 3, 2, 0, 0, 3, 2, dib.bits.data(), dib.bitmapInfo(), DIB_RGB_COLORS, SRCCOPY), 2);
    EXPECT_EQ(m_dc.GetPixel(0, 0), RGB(255, 0, 0));
    EXPECT_EQ(m_dc.GetPixel(1, 0), RGB(0, 255, 0));
    EXPECT_EQ(m_dc.GetPixel(0, 1), RGB(0, 0, 255));
    EXPECT_EQ(m_dc.GetPixel(3, 0), RGB(255, 255, 255));

    // Twice the size: each source pixel becomes 2 x 2.
    m_dc.StretchDIBits(4, 2, 6, 4, 0, 0, 3, 2, dib.bits.data(), dib.bitmapInfo(), DIB_RGB_COLORS, SRCCOPY);
    EXPECT_EQ(m_dc.GetPixel(6, 3), RGB(0, 255, 0));
    EXPECT_EQ(m_dc.GetPixel(7, 3), RGB(0, 255, 0));
    EXPECT_EQ(m_dc.GetPixel(6, 4), RGB(0, 0, 255));

    // The source's y counts from the bottom row of a bottom-up bitmap: row 0 is the blue one.
    m_screen.Clear(RGB(255, 255, 255));
    m_dc.StretchDIBits(0, 0, 3, 1, 0, 0, 3, 1, dib.bits.data(), dib.bitmapInfo(), DIB_RGB_COLORS, SRCCOPY);
    EXPECT_EQ(m_dc.GetPixel(0, 0), RGB(0, 0, 255));

    // A top-down bitmap (negative height) keeps its first stored row at the top.
    dib.header().biHeight = -2;
    m_dc.StretchDIBits(0, 0, 3, 2, 0, 0, 3, 2, dib.bits.data(), dib.bitmapInfo(), DIB_RGB_COLORS, SRCCOPY);
    EXPECT_EQ(m_dc.GetPixel(0, 0), RGB(0, 0, 255));
    EXPECT_EQ(m_dc.GetPixel(0, 1), RGB(255, 0, 0));
}

TEST_F(GdiBitmapTest, IndexedAndBitFieldPixelsAreReadThroughTheirTables)
{
    // 4 bits: two pixels per byte, high nibble first; index 3 lies beyond the two colours: black.
    Dib indexed(4, 1, 4, {RGBQUAD{0, 0, 255, 0}, RGBQUAD{255, 0, 0, 0}});
    indexed.row(0)[0] = 0x01;
    indexed.row(0)[1] = 0x30;
    m_dc.StretchDIBits(0, 0, 4, 1, 0, 0, 4, 1, indexed.bits.data(), indexed.bitmapInfo(), DIB_RGB_COLORS, SRCCOPY);
    EXPECT_EQ(m_dc.GetPixel(0, 0), RGB(255, 0, 0));
    EXPECT_EQ(m_dc.GetPixel(1, 0), RGB(0, 0, 255));
    EXPECT_EQ(m_dc.GetPixel(2, 0), RGB(0, 0, 0));
    EXPECT_EQ(m_dc.GetPixel(3, 0), RGB(255, 0, 0));

    // 1 bit, most significant bit first.
    Dib mono(3, 1, 1, {RGBQUAD{0, 0, 0, 0}, RGBQUAD{255, 255, 255, 0}});
    mono.row(0)[0] = 0x40;
    m_dc.StretchDIBits(0, 1, 3, 1, 0, 0, 3, 1, mono.bits.data(), mono.bitmapInfo(), DIB_RGB_COLORS, SRCCOPY);
    EXPECT_EQ(m_dc.GetPixel(0, 1), RGB(0, 0, 0));
    EXPECT_EQ(m_dc.GetPixel(1, 1), RGB(255, 255, 255));

    // 16 bits as 5-6-5 bit fields.
    Dib fields(1, 1, 16);
    fields.header().biCompression = BI_BITFIELDS;
    const DWORD masks[3] = {0xF800, 0x07E0, 0x001F};
    std::memcpy(fields.info.data() + sizeof(BITMAPINFOHEADER), masks, sizeof masks);
    fields.row(0)[0] = 0xE0; // green all ones: 0x07E0
    fields.row(0)[1] = 0x07;
    m_dc.StretchDIBits(0, 2, 1, 1, 0, 0, 1, 1, fields.bits.data(), fields.bitmapInfo(), DIB_RGB_COLORS, SRCCOPY);
    EXPECT_EQ(m_dc.GetPixel(0, 2), RGB(0, 255, 0));
}

TEST_F(GdiBitmapTest, DamagedOrUnreadableHeadersDrawNothing)
{
    struct Case {
        const char* what;
        void (*damage)(Dib&);
        bool sectionRefused = true; // a section has rows of its own: only the header's format matters
    };
    const Case cases[] = {
        {"header size of the 12-byte core header", [](Dib& d) { d.header().biSize = 12; }},
        {"no header size", [](Dib& d) { d.header().biSize = 0; }},
        {"header size beyond every header version", [](Dib& d) { d.header().biSize = 0x7FFFFFFF; }},
        {"no width", [](Dib& d) { d.header().biWidth = 0; }},
        {"negative width", [](Dib& d) { d.header().biWidth = -3; }},
        {"no height", [](Dib& d) { d.header().biHeight = 0; }},
        {"depth 7", [](Dib& d) { d.header().biBitCount = 7; }},
        {"run-length compressed", [](Dib& d) { d.header().biCompression = BI_RLE8; }},
        {"image size shorter than the rows", [](Dib& d) { d.header().biSizeImage = 23; }, false},
        {"billions of pixels", [](Dib& d) { d.header().biWidth = 100000; d.header().biHeight = 100000; }},
        {"bit fields on 24 bits", [](Dib& d) { d.header().biCompression = BI_BITFIELDS; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Dib dib = SmallPicture();
        c.damage(dib);
        const std::vector<uint32_t> before = m_screen.Snapshot();
        EXPECT_EQ(m_dc.StretchDIBits(0, 0, 3, 2, 0, 0, 3, 2, dib.bits.data(), dib.bitmapInfo(), DIB_RGB_COLORS, SRCCOPY), 0);
        EXPECT_EQ(m_screen.Snapshot(), before);
        if (!c.sectionRefused)
            continue;
        void* sectionBits = nullptr;
        EXPECT_EQ(CreateDIBSection(m_dc.GetSafeHdc(), dib.bitmapInfo(), DIB_RGB_COLORS, &sectionBits, nullptr, 0), nullptr);
        EXPECT_EQ(sectionBits, nullptr);
    }
    Dib dib = SmallPicture();
    EXPECT_EQ(m_dc.StretchDIBits(0, 0, 3, 2, 0, 0, 3, 2, nullptr, dib.bitmapInfo(), DIB_RGB_COLORS, SRCCOPY), 0);
    EXPECT_EQ(m_dc.StretchDIBits(0, 0, 3, 2, 0, 0, 3, 2, dib.bits.data(), nullptr, DIB_RGB_COLORS, SRCCOPY), 0);
    EXPECT_EQ(m_dc.StretchDIBits(0, 0, 3, 2, 0, 0, 3, 2, dib.bits.data(), dib.bitmapInfo(), DIB_PAL_COLORS, SRCCOPY), 0);
    EXPECT_EQ(m_dc.StretchDIBits(0, 0, 3, 2, 0, 0, 3, 2, nullptr, nullptr, DIB_RGB_COLORS, WHITENESS), 0);
}

// A header larger than BITMAPINFOHEADER (the later versions' 108 and 124 bytes) is followed by its
// colour table; the bytes between are header fields, not colours.
TEST_F(GdiBitmapTest, TheColourTableFollowsTheHeadersOwnSize)
{
    constexpr DWORD kLargeHeader = 124;
    std::vector<BYTE> info(kLargeHeader + 2 * sizeof(RGBQUAD), 0x7F);
    BITMAPINFOHEADER header{};
    header.biSize = kLargeHeader;
    header.biWidth = 2;
    header.biHeight = 1;
    header.biPlanes = 1;
    header.biBitCount = 1;
    header.biCompression = BI_RGB;
    header.biClrUsed = 2;
    std::memcpy(info.data(), &header, sizeof header);
    const RGBQUAD colours[] = {{255, 0, 0, 0}, {0, 255, 0, 0}}; // blue, green
    std::memcpy(info.data() + kLargeHeader, colours, sizeof colours);
    const BYTE bits[4] = {0x40, 0, 0, 0}; // pixel 0 index 0, pixel 1 index 1
    const BITMAPINFO* bitmapInfo = reinterpret_cast<const BITMAPINFO*>(info.data());
    EXPECT_EQ(m_dc.StretchDIBits(0, 0, 2, 1, 0, 0, 2, 1, bits, bitmapInfo, DIB_RGB_COLORS, SRCCOPY), 1);
    EXPECT_EQ(m_dc.GetPixel(0, 0), RGB(0, 0, 255));
    EXPECT_EQ(m_dc.GetPixel(1, 0), RGB(0, 255, 0));

    // A section made from it keeps the same table: its rows read back as 32-bit pixels in those colours.
    void* sectionBits = nullptr;
    HBITMAP section = CreateDIBSection(m_dc.GetSafeHdc(), bitmapInfo, DIB_RGB_COLORS, &sectionBits, nullptr, 0);
    ASSERT_NE(section, nullptr);
    std::memcpy(sectionBits, bits, sizeof bits);
    Dib rows(2, 1, 32);
    ASSERT_EQ(GetDIBits(m_dc.GetSafeHdc(), section, 0, 1, rows.bits.data(), reinterpret_cast<BITMAPINFO*>(rows.info.data()),
                        DIB_RGB_COLORS),
              1);
    EXPECT_EQ(rows.row(0)[0], 255); // blue
    EXPECT_EQ(rows.row(0)[1], 0);
    EXPECT_EQ(rows.row(0)[5], 255); // green
    EXPECT_EQ(rows.row(0)[6], 0);
    EXPECT_TRUE(DeleteObject(section));
}

TEST_F(GdiBitmapTest, ASectionIsDrawnIntoInItsOwnLayout)
{
    Dib dib(4, 3, 32);
    void* bits = nullptr;
    HBITMAP section = CreateDIBSection(m_dc.GetSafeHdc(), dib.bitmapInfo(), DIB_RGB_COLORS, &bits, nullptr, 0);
    ASSERT_NE(section, nullptr);
    ASSERT_NE(bits, nullptr);
    {
        CDC memory;
        ASSERT_TRUE(memory.CreateCompatibleDC(&m_dc));
        HGDIOBJ old = memory.SelectObject((HGDIOBJ)section);
        ASSERT_NE(old, nullptr);
        memory.SetPixel(0, 0, RGB(1, 2, 3));
        memory.SelectObject(old);
    }
    // Bottom-up: the top row is the last one stored.
    const BYTE* top = static_cast<const BYTE*>(bits) + 2 * 16;
    EXPECT_EQ(top[0], 3);
    EXPECT_EQ(top[1], 2);
    EXPECT_EQ(top[2], 1);
    BITMAP info{};
    EXPECT_EQ(GetObject(section, sizeof info, &info), (int)sizeof info);
    EXPECT_EQ(info.bmBits, bits);

    // Its bits in the device layout: rows top-down.
    BYTE deviceBits[48] = {};
    EXPECT_EQ(GetBitmapBits(section, sizeof deviceBits, deviceBits), 48);
    EXPECT_EQ(deviceBits[0], 3);
    EXPECT_TRUE(DeleteObject(section));
}

TEST_F(GdiBitmapTest, DeviceBitmapsConvertToAndFromIndependentRows)
{
    Dib dib = SmallPicture();
    HBITMAP bitmap = CreateDIBitmap(m_dc.GetSafeHdc(), &dib.header(), CBM_INIT, dib.bits.data(), dib.bitmapInfo(),
                                    DIB_RGB_COLORS);
    ASSERT_NE(bitmap, nullptr);

    Dib query(0, 0, 0);
    query.header().biBitCount = 0;
    EXPECT_EQ(GetDIBits(m_dc.GetSafeHdc(), bitmap, 0, 2, nullptr, reinterpret_cast<BITMAPINFO*>(query.info.data()),
                        DIB_RGB_COLORS),
              2);
    EXPECT_EQ(query.header().biWidth, 3);
    EXPECT_EQ(query.header().biHeight, 2);
    EXPECT_EQ(query.header().biBitCount, 32);
    EXPECT_EQ(query.header().biSizeImage, 24u);

    Dib back(3, 2, 24);
    EXPECT_EQ(GetDIBits(m_dc.GetSafeHdc(), bitmap, 0, 2, back.bits.data(), reinterpret_cast<BITMAPINFO*>(back.info.data()),
                        DIB_RGB_COLORS),
              2);
    EXPECT_EQ(back.bits, dib.bits) << "the same rows, padding included";

    // Run-length encoding only in the format of its own bit count (DibRleTest has the streams).
    Dib compressed(3, 2, 4);
    compressed.header().biCompression = BI_RLE8;
    EXPECT_EQ(GetDIBits(m_dc.GetSafeHdc(), bitmap, 0, 2, nullptr, reinterpret_cast<BITMAPINFO*>(compressed.info.data()),
                        DIB_RGB_COLORS),
              0)
        << "RLE8 on 4 bits";
    EXPECT_TRUE(DeleteObject(bitmap));
}

} // namespace
