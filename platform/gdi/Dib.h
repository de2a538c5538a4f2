// Device-independent bitmaps: the checks of their headers, row strides, colour tables and masks, and the
// decoding of their pixels, which the bitmap handles, the device context and the surfaces share.
#pragma once

#include "platform/gdi/GdiDefs.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// Device-independent bitmaps. Rows are padded to 4 bytes, bottom-up unless the height is negative; the
// colour table follows the header (biSize bytes), the three masks of BI_BITFIELDS its first 40 bytes.
// Whether the layer reads the header's pixels: a header of 40 to 124 bytes, depth 1, 4, 8, 16, 24 or
// 32, uncompressed rows (bit fields on 16 and 32 bits) and a size within kMaxBitmapPixels.
bool ValidDibHeader(const BITMAPINFOHEADER& header);
size_t DibStride(int width, int bitsPerPixel);
// The colour table of a header of up to 8 bits (biClrUsed entries, at most 2^depth; all 2^depth when
// biClrUsed is 0); empty for deeper pixels.
std::vector<RGBQUAD> DibColourTable(const BITMAPINFO& info);
// The red, green and blue masks of the pixels: the header's for BI_BITFIELDS, else the format's own.
void DibMasks(const BITMAPINFO& info, DWORD masks[3]);
// The pixels as 32-bit values, rows top-down. False for a header ValidDibHeader refuses or a biSizeImage
// smaller than the rows need.
bool DecodeDib(const BITMAPINFO& info, const void* bits, std::vector<uint32_t>& pixels);
