// Device-independent bitmaps: their headers and pixels (ValidDibHeader, DibStride, DecodeDib, ...), and
// the API calls that make DIB sections and bitmaps from them, copy bitmaps out to them and draw them.
#include "platform/gdi/Dib.h"

#include "platform/gdi/DibRle.h"
#include "platform/gdi/Gdi.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>

// ---- Headers and pixels -----------------------------------------------------------------------------

bool ValidDibHeader(const BITMAPINFOHEADER& header)
{
    // The header versions are 40 to 124 bytes long; a size outside says nothing about where the table is.
    constexpr DWORD kLargestDibHeader = 124;
    int depth = header.biBitCount;
    if (header.biSize < sizeof(BITMAPINFOHEADER) || header.biSize > kLargestDibHeader)
        return false;
    if (depth != 1 && depth != 4 && depth != 8 && depth != 16 && depth != 24 && depth != 32)
        return false;
    // Run-length formats are refused here; DecodeDib tests for them separately with
    // ValidRleHeader.
    if (header.biCompression != BI_RGB && !(header.biCompression == BI_BITFIELDS && (depth == 16 || depth == 32)))
        return false;
    // Widened before the sign changes, because the negative of the smallest 32-bit height does not
    // fit in 32 bits. The product below is 64-bit for the same reason: 65536 by 65536 would wrap
    // to 0.
    long long height = header.biHeight < 0 ? -(long long)header.biHeight : header.biHeight;
    return header.biWidth > 0 && height > 0 && (long long)header.biWidth * height <= kMaxBitmapPixels;
}

// Reads straight from the memory behind info, so the header must have been checked and the caller
// must supply as many entries as it announces.
std::vector<RGBQUAD> DibColourTable(const BITMAPINFO& info)
{
    const BITMAPINFOHEADER& header = info.bmiHeader;
    if (header.biBitCount > 8)
        return {};
    DWORD entries = 1u << header.biBitCount;
    // A 4-bit header has 16 entries when biClrUsed is 0 and 10 when it is 10; an 8-bit header that
    // claims 300 is held to 256.
    if (header.biClrUsed != 0 && header.biClrUsed < entries)
        entries = header.biClrUsed;
    // Counted in bytes from biSize, since longer header versions push the table further back.
    const BYTE* table = reinterpret_cast<const BYTE*>(&header) + header.biSize;
    std::vector<RGBQUAD> colours(entries);
    std::memcpy(colours.data(), table, sizeof(RGBQUAD) * entries);
    return colours;
}

void DibMasks(const BITMAPINFO& info, DWORD masks[3])
{
    const BITMAPINFOHEADER& header = info.bmiHeader;
    if (header.biCompression == BI_BITFIELDS) {
        // The offset is that of the basic header whatever biSize says: the masks follow a 40-byte
        // header, and longer versions hold them as fields at the same place.
        std::memcpy(masks, reinterpret_cast<const BYTE*>(&header) + sizeof(BITMAPINFOHEADER), 3 * sizeof(DWORD));
    } else if (header.biBitCount == 32) {
        masks[0] = 0xFF0000, masks[1] = 0x00FF00, masks[2] = 0x0000FF;
    } else {
        // The 5-5-5 layout of plain 16-bit pixels. Other depths get these values too, but
        // DecodeDib does not use them there.
        masks[0] = 0x7C00, masks[1] = 0x03E0, masks[2] = 0x001F;
    }
}

size_t DibStride(int width, int bitsPerPixel)
{
    if (width <= 0 || bitsPerPixel <= 0)
        return 0;
    // Rounds the bits up to whole 32-bit units: 5 pixels of 24 bits are 120 bits, so 4 units or 16
    // bytes.
    return (((size_t)width * (size_t)bitsPerPixel + 31) / 32) * 4;
}

namespace {

// A colour channel of a bit-field pixel, scaled to 8 bits.
uint32_t Channel(uint32_t value, DWORD mask)
{
    // An empty mask has to leave early: counting its trailing zeros is undefined, and the scaling
    // below would divide by zero.
    if (mask == 0)
        return 0;
    int shift = __builtin_ctz(mask);
    int bits = __builtin_popcount(mask);
    uint32_t v = (value & mask) >> shift;
    // Wide channels keep their top 8 bits, so 1023 in 10 bits becomes 255. Narrow ones are
    // stretched so that their maximum reaches 255: in 5 bits, 31 gives 255 and 16 gives 131.
    if (bits >= 8)
        return v >> (bits - 8);
    return v * 255 / ((1u << bits) - 1);
}

} // namespace

// Turns any accepted format into values with red in bits 16 to 23, green in 8 to 15 and blue in 0
// to 7. Run-length data is first expanded to plain rows, so one loop serves both kinds.
bool DecodeDib(const BITMAPINFO& info, const void* bits, std::vector<uint32_t>& pixels)
{
    const BITMAPINFOHEADER& header = info.bmiHeader;
    if (!bits)
        return false;
    // A compressed bitmap is expanded into plain rows first: its biSizeImage is the stream's length.
    std::vector<BYTE> expanded;
    if (ValidRleHeader(header)) {
        // The result is not tested, because a stream without its end mark still leaves usable
        // rows: pixels it did not reach keep index 0. ValidRleHeader has already checked the depth
        // and size, so expanded is not empty afterwards.
        ExpandDibRle(header.biBitCount, header.biWidth, header.biHeight, static_cast<const BYTE*>(bits),
                     header.biSizeImage, expanded);
        bits = expanded.data();
    } else if (!ValidDibHeader(header)) {
        return false;
    }
    long long width = header.biWidth;
    long long height = header.biHeight < 0 ? -(long long)header.biHeight : header.biHeight;
    int depth = header.biBitCount;
    bool bitFields = header.biCompression == BI_BITFIELDS;
    size_t stride = DibStride((int)width, depth);
    // Applies to plain rows only, as biSizeImage of a run-length bitmap is the length of its
    // stream. A value of 0 means the size was not given and is accepted.
    if (expanded.empty() && header.biSizeImage != 0 && header.biSizeImage < stride * (size_t)height)
        return false;

    DWORD masks[3];
    DibMasks(info, masks);
    const std::vector<RGBQUAD> colours = DibColourTable(info);
    auto indexed = [&](unsigned index) -> uint32_t {
        // Pixels may hold indexes beyond a shortened table; with 10 entries, index 12 gives black.
        if (index >= colours.size())
            return 0;
        const RGBQUAD& entry = colours[index];
        return ((uint32_t)entry.rgbRed << 16) | ((uint32_t)entry.rgbGreen << 8) | entry.rgbBlue;
    };

    pixels.assign((size_t)(width * height), 0);
    const BYTE* base = static_cast<const BYTE*>(bits);
    bool bottomUp = header.biHeight > 0;
    for (long long y = 0; y < height; ++y) {
        // In a bottom-up bitmap the last stored row is the top one, so output row 0 reads row
        // height - 1.
        const BYTE* row = base + stride * (size_t)(bottomUp ? height - 1 - y : y);
        uint32_t* out = pixels.data() + (size_t)(y * width);
        for (long long x = 0; x < width; ++x) {
            switch (depth) {
            // The leftmost pixel sits in the highest bit: x = 10 is in byte 1, shifted down by 5.
            case 1: out[x] = indexed((row[x >> 3] >> (7 - (x & 7))) & 1); break;
            // Even pixels are in the high half of the byte, odd ones in the low half.
            case 4: out[x] = indexed((row[x >> 1] >> ((x & 1) ? 0 : 4)) & 0xF); break;
            case 8: out[x] = indexed(row[x]); break;
            case 16: {
                // Put together byte by byte, low byte first, which needs no alignment of the
                // caller's buffer.
                uint32_t v = row[2 * x] | ((uint32_t)row[2 * x + 1] << 8);
                out[x] = (Channel(v, masks[0]) << 16) | (Channel(v, masks[1]) << 8) | Channel(v, masks[2]);
                break;
            }
            case 24: out[x] = ((uint32_t)row[3 * x + 2] << 16) | ((uint32_t)row[3 * x + 1] << 8) | row[3 * x]; break;
            case 32: {
                uint32_t v = row[4 * x] | ((uint32_t)row[4 * x + 1] << 8) | ((uint32_t)row[4 * x + 2] << 16) |
                             ((uint32_t)row[4 * x + 3] << 24);
                // Without bit fields the value passes unchanged, including its high byte; with
                // them the high byte becomes 0.
                out[x] = bitFields ? (Channel(v, masks[0]) << 16) | (Channel(v, masks[1]) << 8) | Channel(v, masks[2]) : v;
                break;
            }
            }
        }
    }
    return true;
}

namespace {

// The pixels of a bitmap as 32-bit values, rows top-down: 32- and 24-bit bitmaps and sections.
bool BitmapPixels(const BitmapData& bitmap, std::vector<uint32_t>& pixels)
{
    // A section is rebuilt as a header with its masks or colours right behind it, so that
    // DecodeDib can handle its depth and row order. The buffer has room for at least three entries
    // because the masks take 12 bytes.
    if (bitmap.dibSection) {
        std::vector<BYTE> info(sizeof(BITMAPINFOHEADER) + 4 * std::max<size_t>(bitmap.colours.size(), 3));
        std::memcpy(info.data(), &bitmap.header, sizeof(BITMAPINFOHEADER));
        if (bitmap.header.biCompression == BI_BITFIELDS)
            std::memcpy(info.data() + sizeof(BITMAPINFOHEADER), bitmap.masks, sizeof bitmap.masks);
        else if (!bitmap.colours.empty())
            std::memcpy(info.data() + sizeof(BITMAPINFOHEADER), bitmap.colours.data(), 4 * bitmap.colours.size());
        BITMAPINFO* header = reinterpret_cast<BITMAPINFO*>(info.data());
        header->bmiHeader.biSize = sizeof(BITMAPINFOHEADER);   // the table is right behind it here
        // Zero switches off the size test in DecodeDib, so a value stored from the creator's
        // header cannot make it fail.
        header->bmiHeader.biSizeImage = 0;
        // Keeps DibColourTable from reading past the entries copied above when the section has a
        // shortened table.
        header->bmiHeader.biClrUsed = (DWORD)bitmap.colours.size();
        return DecodeDib(*header, bitmap.Bits(), pixels);
    }
    if (bitmap.bitsPerPixel != 32 && bitmap.bitsPerPixel != 24)
        return false;
    pixels.resize((size_t)bitmap.width * (size_t)bitmap.height);
    for (int y = 0; y < bitmap.height; ++y) {
        const BYTE* row = bitmap.Row(y);
        for (int x = 0; x < bitmap.width; ++x) {
            const BYTE* p = row + (size_t)x * (bitmap.bitsPerPixel / 8);
            uint32_t alpha = bitmap.bitsPerPixel == 32 ? (uint32_t)p[3] << 24 : 0;
            pixels[(size_t)y * bitmap.width + x] = alpha | ((uint32_t)p[2] << 16) | ((uint32_t)p[1] << 8) | p[0];
        }
    }
    return true;
}

// Looks at the format alone, unlike ValidRleHeader: a caller asking for the size has no
// biSizeImage to give yet.
bool IsRleRequest(const BITMAPINFOHEADER& header)
{
    return (header.biCompression == BI_RLE8 && header.biBitCount == 8) ||
           (header.biCompression == BI_RLE4 && header.biBitCount == 4);
}

// The pixels of a bitmap as indexes into the colour table of info (1, 4 or 8 bits; the nearest entry of
// each colour, the first of equals), in the rows of info's header (bottom-up for a positive height).
bool IndexedRows(const BitmapData& bitmap, const BITMAPINFO& info, std::vector<BYTE>& rows)
{
    const BITMAPINFOHEADER& header = info.bmiHeader;
    int depth = header.biBitCount;
    std::vector<uint32_t> pixels;
    std::vector<RGBQUAD> colours = DibColourTable(info);
    // The table is empty for depths above 8, so those requests end here.
    if (colours.empty() || !BitmapPixels(bitmap, pixels))
        return false;
    // Remembers the answer for each colour met, so the table is searched once per distinct colour
    // rather than once per pixel.
    std::unordered_map<uint32_t, BYTE> nearest;
    auto indexOf = [&](uint32_t pixel) -> BYTE {
        // The high byte is dropped, so pixels that differ in it alone share one entry.
        pixel &= 0xFFFFFF;
        auto found = nearest.find(pixel);
        if (found != nearest.end())
            return found->second;
        long long best = -1;
        BYTE bestIndex = 0;
        for (size_t i = 0; i < colours.size(); ++i) {
            long long dr = (long long)((pixel >> 16) & 0xFF) - colours[i].rgbRed;
            long long dg = (long long)((pixel >> 8) & 0xFF) - colours[i].rgbGreen;
            long long db = (long long)(pixel & 0xFF) - colours[i].rgbBlue;
            // Squared distance over the three channels. Grey 0x808080 is 49152 from black and
            // 48387 from white, so a black and white table gives white.
            long long distance = dr * dr + dg * dg + db * db;
            if (best < 0 || distance < best) {
                best = distance;
                bestIndex = (BYTE)i;
            }
        }
        nearest.emplace(pixel, bestIndex);
        return bestIndex;
    };
    size_t stride = DibStride(bitmap.width, depth);
    // The rows must start at zero because the indexes are added with OR.
    rows.assign(stride * (size_t)bitmap.height, 0);
    bool bottomUp = header.biHeight > 0;
    for (int i = 0; i < bitmap.height; ++i) {
        int y = bottomUp ? bitmap.height - 1 - i : i;
        BYTE* row = rows.data() + (size_t)i * stride;
        for (int x = 0; x < bitmap.width; ++x) {
            int index = indexOf(pixels[(size_t)y * bitmap.width + x]);
            // Places the index from the high end of its byte: at 4 bits x = 3 goes to byte 1 with
            // shift 0, at 1 bit x = 10 goes to byte 1 with shift 5.
            int shift = 8 - depth - (x * depth) % 8;
            row[(size_t)x * depth / 8] |= (BYTE)(index << shift);
        }
    }
    return true;
}

// The compressed stream of a bitmap in the format of info (BI_RLE4 or BI_RLE8, bottom-up).
bool CompressedBits(const BitmapData& bitmap, const BITMAPINFO& info, std::vector<BYTE>& stream)
{
    const BITMAPINFOHEADER& header = info.bmiHeader;
    std::vector<BYTE> rows;
    // Comparing the signed height also refuses a top-down request, as the stream is stored
    // bottom-up.
    if (header.biWidth != bitmap.width || header.biHeight != bitmap.height || !IndexedRows(bitmap, info, rows))
        return false;
    stream = CompressDibRle(header.biBitCount, bitmap.width, bitmap.height, rows.data());
    return !stream.empty();
}

} // namespace

// ---- DIB sections and bitmaps by handle -------------------------------------------------------------

HBITMAP CreateDIBSection(HDC hDC, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section, DWORD offset)
{
    // Cleared first, so that a failed call leaves the caller with null and not an old pointer.
    if (bits)
        *bits = nullptr;
    if (!info || usage != DIB_RGB_COLORS || !ValidDibHeader(info->bmiHeader))
        return nullptr;
    const BITMAPINFOHEADER& header = info->bmiHeader;
    auto data = std::make_shared<BitmapData>();
    data->width = header.biWidth;
    data->height = header.biHeight < 0 ? -header.biHeight : header.biHeight;
    data->bitsPerPixel = header.biBitCount;
    data->stride = (int)DibStride(data->width, data->bitsPerPixel);
    data->bottomUp = header.biHeight > 0;
    data->dibSection = true;
    data->header = header;
    // A section keeps either masks or a colour table, and BitmapPixels puts back the same one when
    // it decodes.
    if (header.biCompression == BI_BITFIELDS)
        DibMasks(*info, data->masks);
    else
        data->colours = DibColourTable(*info);
    data->storage.assign((data->ByteSize() + 3) / 4, 0);
    HGDIOBJ handle = RegisterGdiObject(data);
    // The caller gets the bitmap's own pixels and not a copy, so what it writes there is what
    // BitmapPixels later reads.
    if (bits)
        *bits = data->Bits();
    return (HBITMAP)handle;
}

// The new bitmap has 32 bits per pixel whatever the header says. The header gives its size, while
// info describes the initial pixels, which may differ in size and depth.
HBITMAP CreateDIBitmap(HDC hDC, const BITMAPINFOHEADER* header, DWORD init, const void* bits, const BITMAPINFO* info,
                       UINT usage)
{
    if (!header)
        return nullptr;
    int height = header->biHeight < 0 ? -header->biHeight : header->biHeight;
    auto data = MakeBitmapData(header->biWidth, height, 32);
    if (!data)
        return nullptr;
    if ((init & CBM_INIT) && bits && info) {
        std::vector<uint32_t> pixels;
        if (usage != DIB_RGB_COLORS || !DecodeDib(*info, bits, pixels))
            return nullptr;
        // Copies the part common to both sizes, from the top left corner. Dividing the pixel count
        // by the width gives the source rows without the sign of biHeight; the width is above 0
        // once DecodeDib has succeeded.
        int width = std::min<int>(data->width, info->bmiHeader.biWidth);
        int rows = std::min<int>(data->height, (int)(pixels.size() / (size_t)info->bmiHeader.biWidth));
        for (int y = 0; y < rows; ++y)
            std::memcpy(data->Row(y), pixels.data() + (size_t)y * info->bmiHeader.biWidth, 4 * (size_t)width);
    }
    return (HBITMAP)RegisterGdiObject(data);
}

// Without a buffer this fills in the header and the size needed; with one it copies rows. A caller
// normally asks first, makes room for biSizeImage bytes and calls again with the same header.
// Failure gives 0.
int GetDIBits(HDC hDC, HBITMAP bitmap, UINT start, UINT lines, LPVOID bits, BITMAPINFO* info, UINT usage)
{
    auto data = FindGdiObjectOf<BitmapData>((HGDIOBJ)bitmap, GdiKind::Bitmap);
    if (!data || !info || usage != DIB_RGB_COLORS)
        return 0;
    BITMAPINFOHEADER& header = info->bmiHeader;
    if (!bits) {
        // A depth of 0 asks for the bitmap's own format. The code then goes on to work out
        // biSizeImage for the header just filled in.
        if (header.biBitCount == 0) {
            header.biWidth = data->width;
            header.biHeight = data->height;
            header.biPlanes = 1;
            header.biBitCount = (WORD)data->bitsPerPixel;
            header.biCompression = BI_RGB;
        }
        if (IsRleRequest(header)) {
            // The size of the compressed stream is known only by compressing.
            std::vector<BYTE> stream;
            if (!CompressedBits(*data, *info, stream))
                return 0;
            header.biSizeImage = (DWORD)stream.size();
            return data->height;
        }
        if (header.biCompression != BI_RGB && header.biCompression != BI_BITFIELDS)
            return 0;
        long long height = header.biHeight < 0 ? -(long long)header.biHeight : header.biHeight;
        header.biSizeImage = (DWORD)(DibStride(header.biWidth, header.biBitCount) * (size_t)height);
        return data->height;
    }
    if (IsRleRequest(header)) {
        // The whole stream at once, into the biSizeImage bytes the caller has made room for.
        std::vector<BYTE> stream;
        // A compressed stream has no fixed row offsets, so a partial range of rows is refused.
        if (start != 0 || lines < (UINT)data->height || !CompressedBits(*data, *info, stream) ||
            stream.size() > header.biSizeImage)
            return 0;
        std::memcpy(bits, stream.data(), stream.size());
        // On the way in this was the room available; on the way out it is the length used.
        header.biSizeImage = (DWORD)stream.size();
        return data->height;
    }
    long long height = header.biHeight < 0 ? -(long long)header.biHeight : header.biHeight;
    if ((header.biBitCount == 1 || header.biBitCount == 4 || header.biBitCount == 8) && header.biCompression == BI_RGB) {
        std::vector<BYTE> rows;
        // Rows are not scaled, so the requested size must equal the bitmap's; the height may have
        // either sign.
        if (header.biWidth != data->width || height != data->height || !IndexedRows(*data, *info, rows))
            return 0;
        size_t stride = DibStride(data->width, header.biBitCount);
        int copied = 0;
        // Rows count in the stored order of the request, so start 0 is the bottom row for a
        // positive height. With height 10, start 8 and 5 lines, rows 8 and 9 are copied and the
        // result is 2. The 64-bit sum cannot wrap.
        for (long long i = start; i < (long long)start + lines && i < height; ++i, ++copied)
            std::memcpy(static_cast<BYTE*>(bits) + (size_t)(i - start) * stride, rows.data() + (size_t)i * stride, stride);
        return copied;
    }
    if ((header.biBitCount != 24 && header.biBitCount != 32) || header.biCompression != BI_RGB ||
        header.biWidth != data->width || height != data->height)
        return 0;
    std::vector<uint32_t> pixels;
    if (!BitmapPixels(*data, pixels))
        return 0;
    size_t stride = DibStride(data->width, header.biBitCount);
    bool bottomUp = header.biHeight > 0;
    int copied = 0;
    for (long long i = start; i < (long long)start + lines && i < height; ++i) {
        // The pixels are top-down, so a bottom-up request reads them from the last row upwards.
        long long y = bottomUp ? height - 1 - i : i;
        BYTE* row = static_cast<BYTE*>(bits) + (size_t)(i - start) * stride;
        // Clears the padding as well: 5 pixels of 24 bits fill 15 of the 16 bytes, and the last
        // would otherwise keep old contents.
        std::memset(row, 0, stride);
        for (int x = 0; x < data->width; ++x) {
            uint32_t p = pixels[(size_t)y * data->width + x];
            BYTE* out = row + (size_t)x * (header.biBitCount / 8);
            out[0] = (BYTE)p;
            out[1] = (BYTE)(p >> 8);
            out[2] = (BYTE)(p >> 16);
            if (header.biBitCount == 32)
                out[3] = (BYTE)(p >> 24);
        }
        ++copied;
    }
    return copied;
}

int StretchDIBits(HDC hDC, int x, int y, int width, int height, int xSource, int ySource, int sourceWidth,
                  int sourceHeight, const void* bits, const BITMAPINFO* info, UINT usage, DWORD rop)
{
    // The drawing is left to the device context object; a handle without one gives 0.
    CDC* dc = CDC::FromHandle(hDC);
    return dc ? dc->StretchDIBits(x, y, width, height, xSource, ySource, sourceWidth, sourceHeight, bits, info, usage, rop)
              : 0;
}
