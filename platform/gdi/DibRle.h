// Run-length encoding of 4- and 8-bit device-independent bitmaps (BI_RLE4, BI_RLE8): expansion into
// plain pixel rows and compression of plain rows, as GetDIBits, CreateDIBitmap and StretchDIBits use them.
#pragma once

#include "platform/gdi/GdiDefs.h"

#include <cstddef>
#include <vector>

// The stream of a compressed bitmap, per row from the bottom: an encoded run is a count (1 .. 255) and
// the index (8 bits) or two alternating indexes (4 bits, high nibble first); a count of 0 is an escape:
// 0 end of row, 1 end of bitmap, 2 a move (right, up) of the next two bytes, 3 .. 255 that many
// indexes stored as they are, padded to an even number of bytes.

// Whether a header describes a compressed bitmap the layer expands: BI_RLE8 on 8 bits or BI_RLE4 on 4,
// bottom-up, a stream length in biSizeImage and a size within kMaxBitmapPixels.
bool ValidRleHeader(const BITMAPINFOHEADER& header);

// Expands size bytes of stream into rows: the plain layout of the same bitmap (rows padded to 4 bytes,
// bottom-up), the pixels the stream does not reach left at index 0. A run that passes the end of a
// row loses the pixels beyond it; a move or a row past the top, or a stream that ends inside a run,
// stops the expansion there, keeping what was expanded. True when the stream ended with its end mark.
bool ExpandDibRle(int bitCount, int width, int height, const BYTE* stream, size_t size, std::vector<BYTE>& rows);

// The stream of plain rows (the layout above; bits beyond the width are not read), ending each row with
// the end-of-row escape and the last with the end-of-bitmap escape. Empty for another bit count.
std::vector<BYTE> CompressDibRle(int bitCount, int width, int height, const BYTE* rows);
