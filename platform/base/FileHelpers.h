// What the file classes share inside the layer: seek origins, the check of a read or write buffer, file
// names and attributes, and the throwing open of a constructor. Not for use outside platform/base.
#pragma once

#include "platform/base/File.h"

#include <string>
#include <sys/stat.h>

namespace file_detail {

// The lseek/fseeko origin of a CFile seek origin.
int WhenceOf(UINT from);
// Whether a read or write of count bytes has anything to move; a missing buffer for bytes that are to
// move is the caller's fault.
bool HasBytesToMove(const void* buffer, UINT count);
// The name without its last extension; a leading dot does not start an extension.
std::string TitleOf(const char* name);
// The path made absolute against the current folder (no other normalisation).
std::string AbsolutePath(const char* path);
BYTE AttributeOf(const struct stat& info);
// A constructor's open (the object's own Open): the file exception when it fails.
void OpenOrThrow(CFile& file, const char* path, UINT openFlags);

}  // namespace file_detail
