// JPEG pictures, read with libjpeg (libjpeg-turbo). Its errors jump back through an error manager of
// ours; its warnings (corrupt data, a file that ends early) fail the picture too, so that a damaged
// file is refused rather than shown with grey rows.
#include "platform/image/ImageDecoders.h"

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

namespace {

// A progressive file may hold very many scans, each a pass over the whole picture: more than this many
// are taken as damage, so that a small file cannot keep the reader busy for minutes.
constexpr int kMaxScans = 1000;
// The memory libjpeg may use for one picture (its coefficient buffers); beyond it the file is refused.
constexpr long kMaxDecoderMemory = 512L << 20;

struct JpegErrors {
    jpeg_error_mgr manager;     // first: libjpeg hands back a pointer to it
    std::jmp_buf jump;
};

[[noreturn]] void Fail(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<JpegErrors*>(info->err)->jump, 1);
}

// level -1 is a warning; the others are traces, which are dropped.
void Message(j_common_ptr info, int level)
{
    if (level < 0)
        Fail(info);
}

void Quiet(j_common_ptr) {}

void Progress(j_common_ptr info)
{
    if (info->is_decompressor && reinterpret_cast<j_decompress_ptr>(info)->input_scan_number > kMaxScans)
        Fail(info);
}

// One row of CMYK samples (Adobe's files store them inverted) as blue, green, red.
void CmykToBgr(const JSAMPLE* cmyk, BYTE* bgr, JDIMENSION width, bool inverted)
{
    for (JDIMENSION x = 0; x < width; ++x, cmyk += 4, bgr += 3) {
        const unsigned k = inverted ? cmyk[3] : 255u - cmyk[3];
        for (int channel = 0; channel < 3; ++channel) {
            const unsigned ink = inverted ? cmyk[channel] : 255u - cmyk[channel];
            bgr[2 - channel] = (BYTE)((ink * k + 127) / 255);
        }
    }
}

} // namespace

// Nothing in this function has a destructor, so the jump back from libjpeg passes over none; the
// picture lives with the caller, which throws it away on failure.
bool DecodeJpeg(const BYTE* data, size_t size, CImage& picture)
{
    jpeg_decompress_struct info{};
    JpegErrors errors{};
    jpeg_progress_mgr progress{};
    info.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = Fail;
    errors.manager.emit_message = Message;
    errors.manager.output_message = Quiet;
    progress.progress_monitor = Progress;
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    info.progress = &progress;
    info.mem->max_memory_to_use = kMaxDecoderMemory;
    jpeg_mem_src(&info, data, (unsigned long)size);
    jpeg_read_header(&info, TRUE);

    const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
    const bool colour = info.jpeg_color_space == JCS_GRAYSCALE || info.jpeg_color_space == JCS_YCbCr ||
                        info.jpeg_color_space == JCS_RGB;
    if ((!cmyk && !colour) || (long long)info.image_width * info.image_height > CImage::kMaxPixels) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    info.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_BGR;
    jpeg_start_decompress(&info);
    if (!picture.Create((int)info.output_width, (int)info.output_height, 24)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    JSAMPARRAY scratch = cmyk ? (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE,
                                                          info.output_width * 4, 1)
                              : nullptr;
    BYTE* top = static_cast<BYTE*>(picture.GetBits());
    while (info.output_scanline < info.output_height) {
        BYTE* row = top + (ptrdiff_t)info.output_scanline * picture.GetPitch();
        JSAMPROW target = cmyk ? scratch[0] : row;
        if (jpeg_read_scanlines(&info, &target, 1) != 1) {
            jpeg_destroy_decompress(&info);
            return false;
        }
        if (cmyk)
            CmykToBgr(scratch[0], row, info.output_width, info.saw_Adobe_marker);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}
