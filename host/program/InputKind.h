// Telling the program's input files apart by their content: a DXF text file or a host document file.
#pragma once

#include <string>

enum class InputKind { Dxf, Document, Unknown };

// The kind of the file at path. Unknown, with error set to one line saying why (the system's reason
// for a file that cannot be opened or read, or what the content is not), when it is neither.
InputKind DetectInputKind(const char* path, std::string& error);
