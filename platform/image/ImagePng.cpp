// PNG pictures, read with libpng's simplified reader, which keeps libpng's error jumps to itself and
// frees what it allocated whenever it fails.
#include "platform/image/ImageDecoders.h"

#include <png.h>

bool DecodePng(const BYTE* data, size_t size, CImage& picture)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, data, size))
        return false;
    // Pictures of 16 bits per sample without gamma information are taken as sRGB, as 8-bit ones are.
    image.flags |= PNG_IMAGE_FLAG_16BIT_sRGB;
    const bool alpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    image.format = alpha ? PNG_FORMAT_BGRA : PNG_FORMAT_BGR;
    if ((long long)image.width * image.height > CImage::kMaxPixels || image.width > INT32_MAX ||
        image.height > INT32_MAX ||
        !picture.Create((int)image.width, (int)image.height, alpha ? 32 : 24, alpha ? CImage::createAlphaChannel : 0)) {
        png_image_free(&image);
        return false;
    }
    // The section keeps its rows bottom-up: its lowest address holds the bottom row, which the reader
    // takes from a negative stride.
    BYTE* bottomRow = static_cast<BYTE*>(picture.GetBits()) + (ptrdiff_t)(picture.GetHeight() - 1) * picture.GetPitch();
    return png_image_finish_read(&image, nullptr, bottomRow, picture.GetPitch(), nullptr) != 0;
}
