// The update checker's files and version texts: the program's folder, the local version file, the
// settings file's path and the comparison of two versions.
#pragma once

#include "updatecheck/UpdateInfo.h"

// The folder of the program's executable, without a final "/".
CStringW GetExeDir();
// The path exists and is not a folder.
bool FileExists(const CStringW& path);
// Reads the entry of product tag from the local version file (an empty path means the one in the
// program's folder). True when the entry has both a version and a query address.
bool ReadLocalVersion(UpdateInfo& local, const CStringW& tag, const CStringW& path);
// Reads "major.minor" as sscanf's "%d.%d" does; true when both numbers were read.
bool ParseVersion(const CStringW& text, int& major, int& minor);
// Both texts are versions and the server's is the higher one.
bool IsNewerVersion(const CStringW& localVer, const CStringW& serverVer);
// The settings file in the program's folder.
CStringW GetIniPath();
