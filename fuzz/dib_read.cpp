// Fuzz target: the BMP picture readers (CDib::Read and CDib::AttachMapFile on a whole file) and the
// run-length expansion. A picture that reads writes, reads back and writes the same bytes; one that is
// refused leaves the bitmap empty. A compressed picture expands, and its expansion compresses and expands to the same
// rows. The expansion alone, on the input as a stream, fills exactly the rows of its bitmap.
#include "core/draw/Dib.h"
#include "fuzz/FuzzSupport.h"
#include "platform/base/File.h"
#include "platform/gdi/Dc.h"
#include "platform/gdi/Dib.h"
#include "platform/gdi/DibRle.h"
#include "platform/gdi/RasterSurface.h"
#include "platform/window/MessageBox.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Pictures larger than this are read and written but not drawn or expanded here: the device bitmaps
// of those steps take several bytes per pixel, beyond the run's memory bound for the largest pictures
// the layer allows.
constexpr long long kLargestExpanded = 1 << 20;

std::string Written(CDib& dib)
{
    CMemFile file;
    fuzz::Check(dib.Write(&file) == 1, "a picture that reads does not write");
    ULONGLONG length = file.GetLength();
    BYTE* buffer = file.Detach();
    std::string bytes(reinterpret_cast<const char*>(buffer), (size_t)length);
    std::free(buffer);
    return bytes;
}

int ReadFrom(CDib& dib, std::string bytes)
{
    CMemFile file(reinterpret_cast<BYTE*>(bytes.data()), (UINT)bytes.size());
    return dib.Read(&file);
}

std::vector<BYTE> Rows(const CDib& dib)
{
    return std::vector<BYTE>(dib.GetImage(), dib.GetImage() + dib.GetSizeImage());
}

// The input's first byte picks a bit count and a size, the rest is the stream, copied to a buffer of
// exactly its length so that a read past it shows.
void ExpandAlone(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return;
    int bitCount = (data[0] & 1) ? 4 : 8;
    int width = 1 + (data[0] >> 1) % 16 * 9;
    int height = 1 + (data[0] >> 5);
    std::vector<BYTE> stream(data + 1, data + size);
    std::vector<BYTE> rows;
    ExpandDibRle(bitCount, width, height, stream.empty() ? nullptr : stream.data(), stream.size(), rows);
    fuzz::Check(rows.size() == DibStride(width, bitCount) * (size_t)height, "expanded rows of another size");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool quiet = (SetMessageBoxScript({}), true);
    (void)quiet;
    ClearMessageBoxLog();
    ExpandAlone(data, size);

    const fuzz::MemoryFile input(std::string_view(reinterpret_cast<const char*>(data), size));
    // The same file mapped: a picture that attaches writes an image that reads and writes again alike.
    {
        CDib mapped;
        if (mapped.AttachMapFile(input.Path(), 0) == 1) {
            const std::string image = Written(mapped);
            CDib back;
            fuzz::Check(ReadFrom(back, image) == 1, "a mapped picture's image does not read back");
            fuzz::Check(Written(back) == image, "a mapped picture's image reads back as other bytes");
        } else {
            fuzz::Check(mapped.GetHeader() == nullptr, "a refused mapped picture is held");
        }
    }

    CFile file(input.Path(), CFile::modeRead);
    CDib dib;
    if (dib.Read(&file) == 0) {
        fuzz::Check(dib.GetHeader() == nullptr && dib.GetImage() == nullptr, "a refused picture is held");
        return 0;
    }

    const std::string first = Written(dib);
    CDib again;
    fuzz::Check(ReadFrom(again, first) == 1, "a written picture does not read back");
    fuzz::Check(Written(again) == first, "a picture read back writes other bytes");

    const BITMAPINFOHEADER& header = *dib.GetHeader();
    if ((long long)header.biWidth * header.biHeight > kLargestExpanded)
        return 0;
    CRasterSurface surface(16, 16);
    CDC dc;
    fuzz::Check(dc.CreateSurfaceDC(&surface) != FALSE, "no device context on the raster surface");
    fuzz::Check(dib.Draw(&dc, CPoint(0, 0), CSize(16, 16)) == 1, "a picture that reads does not draw");
    if (header.biCompression == BI_RGB)
        return 0;
    fuzz::Check(dib.Compress(&dc, 0) == 1, "a compressed picture does not expand");
    const std::vector<BYTE> expanded = Rows(dib);
    fuzz::Check(dib.Compress(&dc, 1) == 1, "an expanded picture does not compress");
    fuzz::Check(dib.Compress(&dc, 0) == 1, "a picture compressed here does not expand");
    fuzz::Check(Rows(dib) == expanded, "compressing and expanding changes the rows");
    return 0;
}
