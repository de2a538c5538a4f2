// The one-line causes the host gives for files it cannot open, read or write.
#pragma once

#include "platform/Exception.h"

// "no such file", "permission denied", ... for a file exception met while opening or writing.
const char* DescribeFileFailure(const CFileException& e);
// "truncated", "bad class", ... for an archive exception met while reading a document file.
const char* DescribeArchiveFailure(const CArchiveException& e);
