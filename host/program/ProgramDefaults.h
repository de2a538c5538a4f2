// Fixed values of the program zelva-host: exit statuses, the picture size, the progress bar.
#pragma once

#include "host/HostDefaults.h"

// Exit statuses: done, a file could not be read or written, the command line was wrong.
constexpr int kExitDone = 0;
constexpr int kExitFileError = 1;
constexpr int kExitUsage = 2;

// Picture size without --size: a new drawing's sheet (A3) in pixels, 1587 x 1123.
constexpr int kDefaultPictureWidth = (int)(kHostPaperWidth / kHostMmPerPixel + 0.5);
constexpr int kDefaultPictureHeight = (int)(kHostPaperHeight / kHostMmPerPixel + 0.5);
static_assert(kDefaultPictureWidth == 1587 && kDefaultPictureHeight == 1123);
// Largest side of a picture (Cairo's image surfaces stop at 32767; this keeps a PNG's memory sane).
constexpr int kMaxPictureSide = 16384;

// The progress bar appears only once a step has run this long (seconds) ...
constexpr double kProgressDelaySeconds = 0.5;
// ... and is redrawn at most this often.
constexpr double kProgressRedrawSeconds = 0.1;
constexpr int kProgressBarWidth = 40;

// The name the program gives itself in messages.
inline constexpr char kProgramName[] = "zelva-host";
