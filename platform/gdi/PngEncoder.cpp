// The PNG encoder: libpng fed the image's rows as they are in memory, its output passed to the file.
#include "platform/gdi/PngEncoder.h"

#include "platform/base/Exception.h"
#include "platform/base/FileWriter.h"

#include <png.h>
#include <zlib.h>

#include <csetjmp>
#include <cstdlib>
#include <exception>
#include <string_view>

namespace {

// The file and the first failure of either side. libpng reports its own failures by a long jump to
// the setjmp in Encode, and a failure of the file takes the same way, kept here as it cannot pass
// through libpng.
struct Output {
    FileWriter& file;
    std::exception_ptr failure;
    bool memoryRanOut = false;   // an allocation of libpng or of its compressor failed
};

// libpng's allocations (its compressor's included) go through here, so that a failure for want of
// memory is told apart from one of the file.
png_voidp Allocate(png_structp png, png_alloc_size_t size)
{
    png_voidp block = std::malloc(size);
    if (block == nullptr)
        static_cast<Output*>(png_get_mem_ptr(png))->memoryRanOut = true;
    return block;
}

void Release(png_structp, png_voidp block)
{
    std::free(block);
}

void WriteBytes(png_structp png, png_bytep data, png_size_t length)
{
    auto* output = static_cast<Output*>(png_get_io_ptr(png));
    try {
        output->file.Write(std::string_view(reinterpret_cast<const char*>(data), length));
    } catch (...) {
        output->failure = std::current_exception();
        png_error(png, "the file could not be written");
    }
}

void FlushNothing(png_structp) {}

// libpng's own failures and warnings are told by the caller's exception alone: by default libpng prints
// each on stderr, a second line beside the one the program gives.
[[noreturn]] void FailQuietly(png_structp png, png_const_charp)
{
    png_longjmp(png, 1);
}

void WarnNowhere(png_structp, png_const_charp) {}

// The encoding proper, kept free of objects with destructors: libpng leaves it by a long jump. True
// when the image was written.
bool Encode(png_structp png, png_infop info, const uint32_t* pixels, int width, int height, int stride)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_IHDR(png, info, (png_uint_32)width, (png_uint_32)height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, Z_BEST_SPEED);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_write_info(png, info);
    // A pixel is blue, green, red and an unused byte in memory: libpng takes the order and drops the byte.
    png_set_bgr(png);
    png_set_filler(png, 0, PNG_FILLER_AFTER);
    for (int y = 0; y < height; ++y)
        png_write_row(png, reinterpret_cast<png_const_bytep>(pixels + (ptrdiff_t)y * stride));
    png_write_end(png, info);
    return true;
}

} // namespace

void EncodePng(const uint32_t* pixels, int width, int height, int stride, FileWriter& file, const char* path)
{
    Output output{file, nullptr};
    png_structp png = png_create_write_struct_2(PNG_LIBPNG_VER_STRING, nullptr, FailQuietly, WarnNowhere, &output,
                                                Allocate, Release);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    bool written = false;
    if (info) {
        png_set_write_fn(png, &output, WriteBytes, FlushNothing);
        written = Encode(png, info, pixels, width, height, stride);
    }
    // Without its records libpng could not get the memory for them.
    if (info == nullptr)
        output.memoryRanOut = true;
    png_destroy_write_struct(png ? &png : nullptr, info ? &info : nullptr);
    if (!written && output.memoryRanOut && !output.failure)
        throw CMemoryException();
    if (output.failure)
        std::rethrow_exception(output.failure);
    if (!written)
        throw CFileException(CFileException::genericException, -1, path);
}
