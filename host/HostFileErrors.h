// The one-line causes the host gives for files it cannot open, read or write, in one wording whether
// the failure came through the class library's exceptions or straight from the system.
#pragma once

#include "platform/base/Exception.h"

#include <exception>
#include <string>

// "no such file or folder", "permission denied", "is a folder", ... for a file exception met while
// opening or writing.
const char* DescribeFileFailure(const CFileException& e);
// DescribeFileFailure for a file the platform would not open for reading: a device, a pipe or a socket
// is told as kNoFileButDevice.
const char* DescribeOpenFailure(const CFileException& e);
// The same wording for an errno value of a system call the host makes itself.
const char* DescribeSystemError(int osError);
// What a device, a pipe or a socket named for a file the host reads or writes is told as: no file
// ("is no file but a device, a pipe or a socket").
extern const char kNoFileButDevice[];
// What a file written whole is told when the folder it was being written in was removed meanwhile.
extern const char kFolderRemoved[];
// "truncated", "bad class", ... for an archive exception met while reading a document file.
const char* DescribeArchiveFailure(const CArchiveException& e);
// "FILE: CAUSE" in the wording above for a file or an archive exception, FILE the file it names (else
// file); "" for any other exception and for none.
std::string DescribeFileException(const std::exception_ptr& failure, const std::string& file = "");
// The cause given when memory runs out while a file is made: what ran out, and what was being made
// ("memory ran out while " followed by doing: "writing the DXF file", "drawing the PNG picture").
std::string DescribeMemoryShortage(const std::string& doing);
