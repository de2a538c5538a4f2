// CDib: construction, metrics, palettes, drawing, sections and device bitmaps, memory blocks, emptying.
// Files and archives are in DibFile.cpp, mapped files in DibMapFile.cpp, compression in DibCompress.cpp.
#include "core/draw/Dib.h"

#include "platform/base/Archive.h"
#include "platform/gdi/Gdi.h"

#include <cstring>
#include <memory>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

ZV_IMPLEMENT_SERIAL(CDib, CObject, 0)

namespace {

// The standard colours (red, green, blue) of a new bitmap's first colour entries.
constexpr BYTE kStandardColors[16][3] = {
    {0, 0, 0},       {0, 0, 255},     {255, 0, 0},     {255, 0, 255}, {0, 255, 0},     {0, 255, 255},
    {255, 255, 0},   {255, 255, 255}, {0, 0, 128},     {128, 0, 0},   {128, 0, 128},   {0, 128, 0},
    {0, 128, 128},   {128, 128, 0},   {128, 128, 128}, {180, 180, 180},
};

// Palettes of this version of the logical palette layout.
constexpr WORD kPaletteVersion = 0x300;
// The most colour entries a header may give: a full table of 8 bits.
constexpr unsigned kMostColorEntries = 256;

}  // namespace

CDib::CDib() = default;

CDib::CDib(CSize size, int bitCount)
{
    BITMAPINFOHEADER sized{};
    sized.biBitCount = (WORD)bitCount;
    m_colorEntries = ColorEntriesOf(sized, 0);
    m_header = reinterpret_cast<BITMAPINFOHEADER*>(new BYTE[GetSizeHeader()]());
    m_headerAlloc = kOwnedArray;
    m_header->biSize = sizeof(BITMAPINFOHEADER);
    m_header->biWidth = size.cx;
    m_header->biHeight = size.cy;
    m_header->biPlanes = 1;
    m_header->biBitCount = (WORD)bitCount;
    m_header->biCompression = BI_RGB;
    m_header->biClrUsed = (DWORD)m_colorEntries;
    m_header->biClrImportant = (DWORD)m_colorEntries;
    ComputeMetrics();
    RGBQUAD* table = static_cast<RGBQUAD*>(m_colorTable);
    for (int i = 0; i < m_colorEntries && i < 16; ++i) {
        table[i].rgbRed = kStandardColors[i][0];
        table[i].rgbGreen = kStandardColors[i][1];
        table[i].rgbBlue = kStandardColors[i][2];
    }
}

CDib::~CDib() { Empty(); }

// ---- Metrics ----------------------------------------------------------------------------------------

int CDib::ColorEntriesOf(const BITMAPINFOHEADER& header, int previous)
{
    if (header.biClrUsed != 0)
        return header.biClrUsed <= kMostColorEntries ? (int)header.biClrUsed : previous;
    switch (header.biBitCount) {
    case 1: return 2;
    case 4: return 16;
    case 8: return 256;
    case 16:
    case 24:
    case 32: return 0;
    default: return previous;
    }
}

unsigned long long CDib::SizeImageOf(const BITMAPINFOHEADER& header)
{
    if (header.biSizeImage != 0)
        return header.biSizeImage;
    if (header.biWidth <= 0 || header.biHeight <= 0)
        return 0;
    unsigned long long rowBits = (unsigned long long)header.biBitCount * (unsigned long long)header.biWidth;
    return (rowBits + 31) / 32 * 4 * (unsigned long long)header.biHeight;
}

bool CDib::AcceptableHeader(const BITMAPINFOHEADER& header, size_t blockSize)
{
    if (header.biSize != sizeof(BITMAPINFOHEADER) || blockSize < sizeof(BITMAPINFOHEADER))
        return false;
    int bits = header.biBitCount;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
        return false;
    if (header.biWidth <= 0 || header.biHeight <= 0 ||
        (long long)header.biWidth * (long long)header.biHeight > kMaxBitmapPixels)
        return false;
    // The colour table: what the block holds, and no more entries than the pixels can index.
    unsigned long long entryLimit = bits <= 8 ? 1ull << bits : kMostColorEntries;
    if (header.biClrUsed > entryLimit)
        return false;
    unsigned long long entries = (unsigned long long)ColorEntriesOf(header, 0);
    if (sizeof(BITMAPINFOHEADER) + 4 * entries > blockSize)
        return false;
    unsigned long long rowsSize = (((unsigned long long)bits * (unsigned long long)header.biWidth + 31) / 32) * 4 *
                                  (unsigned long long)header.biHeight;
    switch (header.biCompression) {
    case BI_RGB: return header.biSizeImage == 0 || header.biSizeImage >= rowsSize;
    // A stream without its length would be taken for plain rows.
    case BI_RLE8: return bits == 8 && header.biSizeImage != 0;
    case BI_RLE4: return bits == 4 && header.biSizeImage != 0;
    default: return false;
    }
}

void CDib::ComputeMetrics()
{
    if (!m_header)
        return;
    m_colorEntries = ColorEntriesOf(*m_header, m_colorEntries);
    unsigned long long size = SizeImageOf(*m_header);
    m_imageSize = size <= 0xFFFFFFFFull ? (DWORD)size : 0;
    m_colorTable = reinterpret_cast<BYTE*>(m_header) + sizeof(BITMAPINFOHEADER);
}

CSize CDib::GetDimensions() const
{
    if (!m_header)
        return CSize(0, 0);
    return CSize(m_header->biWidth, m_header->biHeight);
}

// ---- Memory blocks ----------------------------------------------------------------------------------

int CDib::AttachMemory(void* header, int owned, HGLOBAL block)
{
    Empty();
    m_header = static_cast<BITMAPINFOHEADER*>(header);
    m_headerAlloc = owned == 0 ? kNotOwned : block ? kOwnedGlobal : kOwnedArray;
    m_globalBlock = block;
    ComputeMetrics();
    m_image = reinterpret_cast<BYTE*>(m_header) + GetSizeHeader();
    MakePalette();
    return 1;
}

// ---- Palettes ---------------------------------------------------------------------------------------

int CDib::MakePalette()
{
    if (m_colorEntries == 0 || !m_colorTable)
        return 0;
    if (m_palette)
        ::DeleteObject(m_palette);
    std::vector<BYTE> block(sizeof(LOGPALETTE) + sizeof(PALETTEENTRY) * (size_t)m_colorEntries);
    LOGPALETTE* logPalette = reinterpret_cast<LOGPALETTE*>(block.data());
    logPalette->palVersion = kPaletteVersion;
    logPalette->palNumEntries = (WORD)m_colorEntries;
    const RGBQUAD* table = static_cast<const RGBQUAD*>(m_colorTable);
    for (int i = 0; i < m_colorEntries; ++i) {
        logPalette->palPalEntry[i].peRed = table[i].rgbRed;
        logPalette->palPalEntry[i].peGreen = table[i].rgbGreen;
        logPalette->palPalEntry[i].peBlue = table[i].rgbBlue;
        logPalette->palPalEntry[i].peFlags = 0;
    }
    m_palette = ::CreatePalette(logPalette);
    return 1;
}

int CDib::SetSystemPalette(CDC* dc)
{
    if (m_colorEntries != 0 || !dc || !(dc->GetDeviceCaps(RASTERCAPS) & RC_PALETTE))
        return 0;
    int entries = dc->GetDeviceCaps(SIZEPALETTE);
    if (entries == 0)
        entries = dc->GetDeviceCaps(NUMCOLORS);
    if (entries <= 0 || entries > 0xFFFF)
        return 0;
    std::vector<BYTE> block(sizeof(LOGPALETTE) + sizeof(PALETTEENTRY) * (size_t)entries);
    LOGPALETTE* logPalette = reinterpret_cast<LOGPALETTE*>(block.data());
    logPalette->palVersion = kPaletteVersion;
    logPalette->palNumEntries = (WORD)entries;
    ::GetSystemPaletteEntries(dc->GetSafeHdc(), 0, (UINT)entries, logPalette->palPalEntry);
    if (m_palette)
        ::DeleteObject(m_palette);
    m_palette = ::CreatePalette(logPalette);
    return 1;
}

unsigned CDib::UsePalette(CDC* dc, int background)
{
    if (!m_palette || !dc)
        return 0;
    ::SelectPalette(dc->GetSafeHdc(), m_palette, background != 0);
    return ::RealizePalette(dc->GetSafeHdc());
}

// ---- Drawing, sections and device bitmaps ------------------------------------------------------------

int CDib::Draw(CDC* dc, CPoint origin, CSize size)
{
    if (!m_header || !dc)
        return 0;
    if (m_palette)
        ::SelectPalette(dc->GetSafeHdc(), m_palette, TRUE);
    dc->StretchDIBits(origin.x, origin.y, size.cx, size.cy, 0, 0, m_header->biWidth, m_header->biHeight, m_image,
                      reinterpret_cast<const BITMAPINFO*>(m_header), DIB_RGB_COLORS, SRCCOPY);
    return 1;
}

HBITMAP CDib::CreateSection(CDC* dc)
{
    if (!m_header || m_image)
        return nullptr;
    void* bits = nullptr;
    m_section = ::CreateDIBSection(dc ? dc->GetSafeHdc() : nullptr, reinterpret_cast<const BITMAPINFO*>(m_header),
                                   DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!m_section)
        return nullptr;
    m_image = static_cast<BYTE*>(bits);
    m_imageAlloc = kNotOwned;
    return m_section;
}

HBITMAP CDib::CreateBitmap(CDC* dc)
{
    if (m_imageSize == 0 || !m_header)
        return nullptr;
    return ::CreateDIBitmap(dc ? dc->GetSafeHdc() : nullptr, m_header, CBM_INIT, m_image,
                            reinterpret_cast<const BITMAPINFO*>(m_header), DIB_RGB_COLORS);
}

// ---- Emptying ---------------------------------------------------------------------------------------

void CDib::CloseMapping()
{
    if (m_mapView)
        ::munmap(m_mapView, m_mapLength);
    if (m_mapFile >= 0)
        ::close(m_mapFile);
    m_mapView = nullptr;
    m_mapLength = 0;
    m_mapFile = -1;
}

void CDib::Empty()
{
    CloseMapping();
    if (m_headerAlloc == kOwnedArray) {
        delete[] reinterpret_cast<BYTE*>(m_header);
    } else if (m_headerAlloc == kOwnedGlobal) {
        ::GlobalUnlock(m_globalBlock);
        ::GlobalFree(m_globalBlock);
    }
    if (m_imageAlloc == kOwnedArray)
        delete[] m_image;
    if (m_palette)
        ::DeleteObject(m_palette);
    if (m_section)
        ::DeleteObject(m_section);
    m_colorTable = nullptr;
    m_section = nullptr;
    m_image = nullptr;
    m_header = nullptr;
    m_globalBlock = nullptr;
    m_headerAlloc = kNotOwned;
    m_imageAlloc = kNotOwned;
    m_imageSize = 0;
    m_colorEntries = 0;
    m_palette = nullptr;
}
