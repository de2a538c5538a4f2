// Fuzz target: the picture class reading a whole file (CImage::Load: PNG, JPEG or BMP by its first
// bytes). A file that loads gives a picture of a depth the class makes and a size within its limit,
// every row of which can be read, and the same pixels when read again; a file that does not load leaves
// the picture held before as it was. Either way the picture blends into a small raster surface.
#include "fuzz/FuzzSupport.h"
#include "platform/gdi/Dc.h"
#include "platform/gdi/RasterSurface.h"
#include "platform/image/Image.h"

#include <cstdint>
#include <cstring>
#include <string>

namespace {

// The bytes of every row, top row first, without the padding at the ends of the rows.
std::string RowBytes(const CImage& image)
{
    std::string bytes;
    const size_t rowBytes = ((size_t)image.GetWidth() * image.GetBPP() + 7) / 8;
    for (int y = 0; y < image.GetHeight(); ++y) {
        const char* row = static_cast<const char*>(image.GetBits()) + (ptrdiff_t)y * image.GetPitch();
        bytes.append(row, rowBytes);
    }
    return bytes;
}

void Blend(const CImage& image)
{
    CRasterSurface surface(8, 8);
    CDC dc;
    if (!dc.CreateSurfaceDC(&surface))
        fuzz::Fail("a context on a raster surface cannot be made");
    image.AlphaBlend(dc.GetSafeHdc(), RECT{1, 1, 7, 6}, RECT{0, 0, image.GetWidth(), image.GetHeight()}, 200);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const fuzz::MemoryFile file({reinterpret_cast<const char*>(data), size});

    CImage image;
    fuzz::Check(image.Create(2, 1, 24) != FALSE, "a 2 x 1 picture cannot be made");
    std::memset(static_cast<char*>(image.GetBits()), 0x5A, 6);
    const std::string before = RowBytes(image);

    if (FAILED(image.Load(file.Path()))) {
        fuzz::Check(image.GetWidth() == 2 && image.GetHeight() == 1 && image.GetBPP() == 24 &&
                        RowBytes(image) == before,
                    "a file that did not load changed the picture held before");
        return 0;
    }
    fuzz::Check(!image.IsNull() && image.GetWidth() > 0 && image.GetHeight() > 0, "a loaded picture without pixels");
    fuzz::Check(image.GetBPP() == 24 || (image.GetBPP() == 32 && image.HasAlphaChannel()),
                "a loaded picture of a depth the class does not make");
    fuzz::Check((long long)image.GetWidth() * image.GetHeight() <= CImage::kMaxPixels,
                "a loaded picture above the limit");
    const std::string pixels = RowBytes(image);

    CImage again;
    fuzz::Check(SUCCEEDED(again.Load(file.Path())), "a file that loaded once does not load again");
    fuzz::Check(again.GetWidth() == image.GetWidth() && again.GetHeight() == image.GetHeight() &&
                    again.GetBPP() == image.GetBPP() && RowBytes(again) == pixels,
                "a file read twice gives two different pictures");
    Blend(image);
    return 0;
}
