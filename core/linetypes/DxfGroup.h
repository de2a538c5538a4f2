// Reading DXF text files a group at a time: a group-code line and its value line.
#pragma once

#include "platform/String.h"

class CStdioFile;

// Reads the next group: the code is the integer at the start of its line (0 when there is none), the
// value line goes into value as it stands. FALSE at the end of the file, also when the code line is
// the file's last line (value is then left as it was).
BOOL ReadDxfGroup(CStdioFile* file, int& code, CString& value);

// A number of a value line, as the C library's atof reads it; text that is no finite number reads 0.
double DxfNumber(const CString& value);
