// BMP pictures: the file header, the information header (40 to 124 bytes) with its colour table or
// masks, and uncompressed rows (bit fields on 16 and 32 bits), each checked to lie inside the file
// before it is read. The rows are decoded by the layer's device-independent bitmap code.
#include "platform/image/ImageDecoders.h"

#include "platform/gdi/Dib.h"

#include <algorithm>
#include <cstring>
#include <vector>

bool DecodeBmp(const BYTE* data, size_t size, CImage& picture)
{
    BITMAPFILEHEADER file{};
    BITMAPINFOHEADER header{};
    if (size < sizeof file + sizeof header)
        return false;
    std::memcpy(&file, data, sizeof file);
    std::memcpy(&header, data + sizeof file, sizeof header);
    if (file.bfType != 0x4D42 || !ValidDibHeader(header))
        return false;

    // What follows the header in the file: the colour table of up to 8 bits, or the three masks of bit
    // fields (inside a larger header, or right behind the 40-byte one).
    const size_t afterFileHeader = size - sizeof file;
    size_t tableBytes = 0;
    if (header.biBitCount <= 8) {
        const DWORD entries = header.biClrUsed != 0 && header.biClrUsed < (1u << header.biBitCount)
                                  ? header.biClrUsed
                                  : 1u << header.biBitCount;
        tableBytes = sizeof(RGBQUAD) * entries;
    } else if (header.biCompression == BI_BITFIELDS && header.biSize < sizeof header + 3 * sizeof(DWORD)) {
        tableBytes = sizeof header + 3 * sizeof(DWORD) - header.biSize;
    }
    if (header.biSize + tableBytes > afterFileHeader)
        return false;
    std::vector<BYTE> info(std::max<size_t>(header.biSize + tableBytes, sizeof(BITMAPINFO)));
    std::memcpy(info.data(), data + sizeof file, header.biSize + tableBytes);

    // ValidDibHeader holds width x height within the bitmap limit, so these products cannot overflow.
    const long long height = header.biHeight < 0 ? -(long long)header.biHeight : header.biHeight;
    const size_t rowBytes = DibStride(header.biWidth, header.biBitCount) * (size_t)height;
    if (file.bfOffBits > size || rowBytes > size - file.bfOffBits)
        return false;
    std::vector<uint32_t> pixels;
    if (!DecodeDib(*reinterpret_cast<const BITMAPINFO*>(info.data()), data + file.bfOffBits, pixels) ||
        !picture.Create(header.biWidth, (int)height, 24))
        return false;
    BYTE* top = static_cast<BYTE*>(picture.GetBits());
    for (long long y = 0; y < height; ++y) {
        BYTE* row = top + (ptrdiff_t)y * picture.GetPitch();
        const uint32_t* source = pixels.data() + (size_t)y * (size_t)header.biWidth;
        for (LONG x = 0; x < header.biWidth; ++x) {
            row[3 * x] = (BYTE)source[x];
            row[3 * x + 1] = (BYTE)(source[x] >> 8);
            row[3 * x + 2] = (BYTE)(source[x] >> 16);
        }
    }
    return true;
}
