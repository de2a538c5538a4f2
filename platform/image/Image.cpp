// The picture class: making and giving up the section, reading a file through the decoder its first
// bytes name, and drawing through a memory context.
#include "platform/image/Image.h"

#include "platform/base/File.h"
#include "platform/gdi/Dc.h"
#include "platform/gdi/Dib.h"
#include "platform/gdi/Gdi.h"
#include "platform/image/ImageDecoders.h"

#include <climits>
#include <cstring>
#include <memory>
#include <string>

namespace {

// The whole file, through the platform's file (a device or a pipe is refused, not waited on); false for
// a file that cannot be opened or read, or one larger than CImage::kMaxFileBytes.
bool ReadWholeFile(const char* path, std::string& bytes)
{
    CFile file;
    if (!file.Open(path, CFile::modeRead | CFile::shareDenyWrite))
        return false;
    // Open reports failure by its return value and reading by an exception; both end as false
    // here, so Load needs no handler of its own.
    try {
        return ReadFileToEnd(file, bytes, (ULONGLONG)CImage::kMaxFileBytes);
    } catch (const CFileException&) {
        return false;
    }
}

// The extent from one edge to the other, false when it does not fit an int.
bool Extent(LONG from, LONG to, int& extent)
{
    // Widened before the subtraction: edges at -2000000000 and 2000000000 are 4000000000 apart,
    // which is refused instead of wrapping. Reversed edges give a negative extent, which passes
    // this test.
    const long long value = (long long)to - from;
    if (value < INT_MIN || value > INT_MAX)
        return false;
    extent = (int)value;
    return true;
}

} // namespace

CImage::~CImage() { Destroy(); }

bool CImage::IsCreatable(int width, int height, int bitsPerPixel)
{
    switch (bitsPerPixel) {
    case 1: case 4: case 8: case 16: case 24: case 32: break;
    default: return false;
    }
    // The product is taken in 64 bits, where two ints cannot overflow it. 16384 x 8192 is exactly
    // 2^27 and is still accepted; one more row is not.
    return width > 0 && height > 0 && (long long)width * height <= kMaxPixels;
}

BOOL CImage::Create(int width, int height, int bitsPerPixel, DWORD flags)
{
    // A held picture must be given up with Destroy first; overwriting m_bitmap would lose the only
    // handle to the old section.
    if (m_bitmap || !IsCreatable(width, height, bitsPerPixel))
        return FALSE;
    const int tableEntries = bitsPerPixel <= 8 ? 1 << bitsPerPixel : 0;
    // A byte buffer, because BITMAPINFO declares room for one colour only. At 8 bits it holds 40 +
    // 4 * 256 = 1064 bytes.
    std::vector<BYTE> info(sizeof(BITMAPINFOHEADER) + sizeof(RGBQUAD) * (size_t)tableEntries);
    BITMAPINFOHEADER header{};
    header.biSize = sizeof(BITMAPINFOHEADER);
    header.biWidth = width;
    header.biHeight = height;       // bottom-up
    header.biPlanes = 1;
    header.biBitCount = (WORD)bitsPerPixel;
    header.biCompression = BI_RGB;
    header.biClrUsed = (DWORD)tableEntries;
    std::memcpy(info.data(), &header, sizeof header);
    for (int i = 0; i < tableEntries; ++i) {
        // An even ramp from black to white: with 16 entries, index 5 gives 5 * 255 / 15 = 85. The
        // divisor is never 0, as the loop runs only for tables of 2, 16 or 256 entries.
        const BYTE grey = (BYTE)(i * 255 / (tableEntries - 1));
        const RGBQUAD entry{grey, grey, grey, 0};
        std::memcpy(info.data() + sizeof header + sizeof entry * (size_t)i, &entry, sizeof entry);
    }
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, reinterpret_cast<const BITMAPINFO*>(info.data()), DIB_RGB_COLORS,
                                      &bits, nullptr, 0);
    if (!bitmap)
        return FALSE;
    // Members change only once the section exists, so a failed call leaves the object empty.
    m_bitmap = bitmap;
    m_storage = static_cast<BYTE*>(bits);
    m_width = width;
    m_height = height;
    m_bitsPerPixel = bitsPerPixel;
    // The flag is ignored at other depths, which have no fourth byte to hold an opacity.
    m_alpha = bitsPerPixel == 32 && (flags & createAlphaChannel) != 0;
    // Kept because BlendPixels later needs the header and colour table to decode the section's
    // bits.
    m_info = std::move(info);
    return TRUE;
}

void CImage::Destroy()
{
    if (m_bitmap)
        DeleteObject(m_bitmap);
    m_bitmap = nullptr;
    // The bits belong to the section and went with it, so they are not freed separately.
    m_storage = nullptr;
    m_width = m_height = m_bitsPerPixel = 0;
    m_alpha = false;
    m_info.clear();
}

void CImage::TakeFrom(CImage& other)
{
    // The old section is deleted first, so other must be a different object.
    Destroy();
    m_bitmap = other.m_bitmap;
    m_storage = other.m_storage;
    m_width = other.m_width;
    m_height = other.m_height;
    m_bitsPerPixel = other.m_bitsPerPixel;
    m_alpha = other.m_alpha;
    m_info = std::move(other.m_info);
    // Cleared before other.Destroy(), which would otherwise delete the section now owned here.
    other.m_bitmap = nullptr;
    other.Destroy();
}

// A 24-bit picture 5 pixels wide has rows of 15 bytes padded to 16, so its pitch is -16.
int CImage::GetPitch() const { return m_bitmap ? -(int)DibStride(m_width, m_bitsPerPixel) : 0; }

void* CImage::GetBits()
{
    // The top row is stored last: with 3 rows of 16 bytes it starts at offset 32. The height is at
    // least 1 whenever a bitmap is held.
    return m_bitmap ? m_storage + DibStride(m_width, m_bitsPerPixel) * (size_t)(m_height - 1) : nullptr;
}

const void* CImage::GetBits() const { return const_cast<CImage*>(this)->GetBits(); }

HRESULT CImage::Load(LPCTSTR path)
{
    std::string bytes;
    if (!path || !ReadWholeFile(path, bytes))
        return E_FAIL;
    const BYTE* file = reinterpret_cast<const BYTE*>(bytes.data());
    const size_t size = bytes.size();
    static const BYTE kPngSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    // Decoding goes into a local picture, so a failure halfway leaves the current one untouched
    // and the destructor frees the partial result.
    CImage picture;
    bool read = false;
    if (size >= sizeof kPngSignature && std::memcmp(file, kPngSignature, sizeof kPngSignature) == 0)
        read = DecodePng(file, size, picture);
    else if (size >= 2 && file[0] == 0xFF && file[1] == 0xD8)
        read = DecodeJpeg(file, size, picture);
    else if (size >= 2 && file[0] == 'B' && file[1] == 'M')
        read = DecodeBmp(file, size, picture);
    if (!read || picture.IsNull())
        return E_FAIL;
    TakeFrom(picture);
    return S_OK;
}

bool CImage::BlendPixels(std::vector<uint32_t>& pixels) const
{
    if (!DecodeDib(*reinterpret_cast<const BITMAPINFO*>(m_info.data()), m_storage, pixels))
        return false;
    for (uint32_t& pixel : pixels) {
        if (!m_alpha) {
            // Without the alpha flag the fourth byte carries no opacity, so it is set to opaque
            // and the colours stay as they are.
            pixel |= 0xFF000000u;
            continue;
        }
        const uint32_t alpha = pixel >> 24;
        uint32_t out = pixel & 0xFF000000u;
        // Blue, green and red in turn, each scaled by the opacity; 127 rounds to nearest. A
        // channel of 200 at opacity 128 becomes (25600 + 127) / 255 = 100, and at opacity 255 it
        // is unchanged.
        for (int shift = 0; shift <= 16; shift += 8)
            out |= ((((pixel >> shift) & 0xFF) * alpha + 127) / 255) << shift;
        pixel = out;
    }
    return true;
}

BOOL CImage::AlphaBlend(HDC hDestDC, const RECT& rectDest, const RECT& rectSrc, BYTE sourceAlpha, BYTE blendOp) const
{
    CDC* target = CDC::FromHandle(hDestDC);
    int width = 0, height = 0, sourceWidth = 0, sourceHeight = 0;
    if (!target || !m_bitmap || !Extent(rectDest.left, rectDest.right, width) ||
        !Extent(rectDest.top, rectDest.bottom, height) || !Extent(rectSrc.left, rectSrc.right, sourceWidth) ||
        !Extent(rectSrc.top, rectSrc.bottom, sourceHeight))
        return FALSE;
    CDC memory;
    if (!memory.CreateCompatibleDC(target))
        return FALSE;
    // A 32-bit picture without opacity is drawn from in place; any other from a 32-bit copy of its
    // pixels with the opacity premultiplied, as the blend takes it.
    CBitmap copy;
    HBITMAP source = m_bitmap;
    if (m_bitsPerPixel != 32 || m_alpha) {
        std::vector<uint32_t> pixels;
        if (!BlendPixels(pixels))
            return FALSE;
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = m_width;
        info.bmiHeader.biHeight = -m_height;    // top-down, as the pixels are
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        if (!copy.Attach((HGDIOBJ)CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0)))
            return FALSE;
        // Rows of 32-bit pixels need no padding and both sides run top-down, so one copy moves the
        // whole picture.
        std::memcpy(bits, pixels.data(), pixels.size() * sizeof(uint32_t));
        source = copy;
    }
    HGDIOBJ previous = memory.SelectObject((HGDIOBJ)source);
    if (!previous)
        return FALSE;
    // AC_SRC_ALPHA makes the blend use each pixel's opacity along with sourceAlpha; without it
    // sourceAlpha alone counts.
    const BLENDFUNCTION blend{blendOp, 0, sourceAlpha, (BYTE)(m_alpha ? AC_SRC_ALPHA : 0)};
    const BOOL drawn = target->AlphaBlend(rectDest.left, rectDest.top, width, height, &memory, rectSrc.left,
                                          rectSrc.top, sourceWidth, sourceHeight, blend);
    // The bitmap must leave the context before copy's destructor deletes it, and a picture drawn
    // in place must be free to be selected again.
    memory.SelectObject(previous);
    return drawn;
}
