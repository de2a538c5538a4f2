// Writing a whole file so that it appears complete or not at all.
#pragma once

#include <string_view>

// Writes contents to a new file in path's folder under a temporary name, flushes it to disk and renames
// it to path, replacing a file of that name. On failure the temporary file is removed, a file already
// under path is left as it was, and CFileException is thrown with the cause, the system's error number
// and path.
void ReplaceFileContents(const char* path, std::string_view contents);
