// The PNG encoder of the picture module: an image of 32-bit pixels written as an 8-bit RGB PNG file.
#pragma once

#include <cstdint>

class FileWriter;

// Writes width x height pixels (rows top-down, stride pixels apart, each 0x00RRGGBB as a 32-bit value)
// into file as a PNG image. Pictures of drawings are mostly background, which the fastest compression
// without row filters already packs tightly; finer settings cost several times the time for a little
// less file. A failure of the file throws as the file throws; one of the encoder throws CFileException
// naming path.
void EncodePng(const uint32_t* pixels, int width, int height, int stride, FileWriter& file, const char* path);
