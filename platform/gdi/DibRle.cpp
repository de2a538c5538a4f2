// Run-length encoding of 4- and 8-bit bitmaps: the expansion that never writes outside its rows, and the
// compression that GetDIBits gives for BI_RLE4 and BI_RLE8.
#include "platform/gdi/DibRle.h"

#include "platform/gdi/Dib.h"
#include "platform/gdi/GdiObjects.h"

namespace {

// Escapes that follow a count of 0.
constexpr BYTE kEndOfRow = 0;
constexpr BYTE kEndOfBitmap = 1;
constexpr BYTE kMove = 2;
// The longest run and the longest stretch of indexes stored as they are.
constexpr int kLongestRun = 255;
// Fewer indexes than this in a row that differ are stored as short runs (absolute mode needs 3).
constexpr int kShortestAbsolute = 3;

// Pixel access of the plain rows of one bit count (4 or 8).
struct PlainRows {
    int bitCount;
    int width;
    int height;
    size_t stride;
    BYTE* bytes;

    void Put(long long x, long long y, int index) const
    {
        if (x < 0 || y < 0 || x >= width || y >= height)
            return;
        BYTE* row = bytes + stride * (size_t)y;
        if (bitCount == 8) {
            row[x] = (BYTE)index;
        } else {
            BYTE& pair = row[x / 2];
            pair = (x & 1) ? (BYTE)((pair & 0xF0) | (index & 0x0F)) : (BYTE)((pair & 0x0F) | (index << 4));
        }
    }
};

int IndexAt(int bitCount, const BYTE* row, int x)
{
    return bitCount == 8 ? row[x] : (row[x / 2] >> ((x & 1) ? 0 : 4)) & 0x0F;
}

}  // namespace

bool ValidRleHeader(const BITMAPINFOHEADER& header)
{
    bool rle8 = header.biCompression == BI_RLE8 && header.biBitCount == 8;
    bool rle4 = header.biCompression == BI_RLE4 && header.biBitCount == 4;
    if (!(rle8 || rle4) || header.biSize < sizeof(BITMAPINFOHEADER) || header.biSizeImage == 0)
        return false;
    return header.biWidth > 0 && header.biHeight > 0 &&
           (long long)header.biWidth * header.biHeight <= kMaxBitmapPixels;
}

bool ExpandDibRle(int bitCount, int width, int height, const BYTE* stream, size_t size, std::vector<BYTE>& rows)
{
    rows.clear();
    if ((bitCount != 4 && bitCount != 8) || width <= 0 || height <= 0 || (long long)width * height > kMaxBitmapPixels)
        return false;
    PlainRows plain{bitCount, width, height, DibStride(width, bitCount), nullptr};
    rows.assign(plain.stride * (size_t)height, 0);
    plain.bytes = rows.data();

    long long x = 0, y = 0;
    size_t at = 0;
    auto available = [&](size_t count) { return stream && size - at >= count; };
    while (available(2) && y < height) {
        int count = stream[at], value = stream[at + 1];
        at += 2;
        if (count > 0) {
            // An encoded run: one index, or two taking turns on 4 bits.
            for (int i = 0; i < count; ++i, ++x)
                plain.Put(x, y, bitCount == 8 ? value : (i & 1) ? value & 0x0F : value >> 4);
            continue;
        }
        switch (value) {
        case kEndOfRow:
            x = 0;
            ++y;
            break;
        case kEndOfBitmap:
            return true;
        case kMove: {
            if (!available(2))
                return false;
            x += stream[at];
            y += stream[at + 1];
            at += 2;
            // Moving up past the top row leaves nothing to draw; a move at the top row is still allowed.
            if (y > height)
                return false;
            break;
        }
        default: {
            // value indexes as they are, padded to an even number of bytes.
            size_t bytes = bitCount == 8 ? (size_t)value : ((size_t)value + 1) / 2;
            size_t padded = (bytes + 1) & ~(size_t)1;
            if (!available(padded))
                return false;
            for (int i = 0; i < value; ++i, ++x) {
                int index = bitCount == 8 ? stream[at + i] : (stream[at + i / 2] >> ((i & 1) ? 0 : 4)) & 0x0F;
                plain.Put(x, y, index);
            }
            at += padded;
            break;
        }
        }
    }
    // The rows were all filled, or the stream ran out, without its end mark: what was expanded stays.
    return false;
}

std::vector<BYTE> CompressDibRle(int bitCount, int width, int height, const BYTE* rows)
{
    std::vector<BYTE> stream;
    if ((bitCount != 4 && bitCount != 8) || width <= 0 || height <= 0 || !rows)
        return stream;
    size_t stride = DibStride(width, bitCount);
    for (int y = 0; y < height; ++y) {
        const BYTE* row = rows + stride * (size_t)y;
        int x = 0;
        while (x < width) {
            // The run of equal indexes from x.
            int index = IndexAt(bitCount, row, x);
            int run = 1;
            while (x + run < width && run < kLongestRun && IndexAt(bitCount, row, x + run) == index)
                ++run;
            if (run > 1) {
                stream.push_back((BYTE)run);
                stream.push_back(bitCount == 8 ? (BYTE)index : (BYTE)(index << 4 | index));
                x += run;
                continue;
            }
            // Indexes that differ from their next one, up to a run of two or more.
            int stretch = 1;
            while (x + stretch < width && stretch < kLongestRun &&
                   !(x + stretch + 1 < width &&
                     IndexAt(bitCount, row, x + stretch) == IndexAt(bitCount, row, x + stretch + 1)))
                ++stretch;
            if (stretch < kShortestAbsolute) {
                for (int i = 0; i < stretch; ++i) {
                    int single = IndexAt(bitCount, row, x + i);
                    stream.push_back(1);
                    stream.push_back(bitCount == 8 ? (BYTE)single : (BYTE)(single << 4));
                }
            } else {
                stream.push_back(0);
                stream.push_back((BYTE)stretch);
                size_t start = stream.size();
                if (bitCount == 8) {
                    stream.insert(stream.end(), row + x, row + x + stretch);
                } else {
                    for (int i = 0; i < stretch; i += 2) {
                        int high = IndexAt(4, row, x + i);
                        int low = i + 1 < stretch ? IndexAt(4, row, x + i + 1) : 0;
                        stream.push_back((BYTE)(high << 4 | low));
                    }
                }
                if ((stream.size() - start) & 1)
                    stream.push_back(0);
            }
            x += stretch;
        }
        stream.push_back(0);
        stream.push_back(y + 1 < height ? kEndOfRow : kEndOfBitmap);
    }
    return stream;
}
