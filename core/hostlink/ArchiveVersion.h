// The version of the archive being read or written, by which entity records choose their layout, and
// the version banners that part and hatch-pattern readers send to set it.
#pragma once

// The version this system writes, and the oldest one any of its files carries.
constexpr int kArchiveVersionCurrent = 500;
constexpr int kArchiveVersionOldest = 100;

// Banners of WM_CAD_SET_FILE_VERSION and the versions they stand for.
inline constexpr char kVersionBanner100[] = "ZELVA5 ver1.04 DATE 1998/03/17";
constexpr int kVersionOfBanner100 = 100;
inline constexpr char kVersionBanner300[] = "ZELVA5 ver4.00 DATE 2005/06/08";
constexpr int kVersionOfBanner300 = 300;

// The version records take when there is no view (an embedding host sets it; kArchiveVersionCurrent at
// load). Entities know it as CStroke::current_version_use_for_ocx; it lives here because the line-type
// and layer records, below the entities, read it too.
extern int g_archiveVersionForOcx;

// The version for the record about to be read or written: the view's answer to
// WM_CAD_GET_FILE_VERSION when there is a view, otherwise the fallback above.
int GetArchiveVersion();

// The version a banner stands for; 0 for a null or unknown banner.
int ArchiveVersionOfBanner(const char* banner);
