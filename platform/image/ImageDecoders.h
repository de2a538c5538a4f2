// The decoders behind CImage::Load. Each reads a whole file held in memory into picture, which comes
// empty and is made by the decoder; false for a damaged, truncated or unsupported file or a picture
// larger than CImage::kMaxPixels (what the decoder made of picture is then thrown away by the caller).
#pragma once

#include "platform/image/Image.h"

#include <cstddef>

bool DecodePng(const BYTE* data, size_t size, CImage& picture);
bool DecodeJpeg(const BYTE* data, size_t size, CImage& picture);
bool DecodeBmp(const BYTE* data, size_t size, CImage& picture);
