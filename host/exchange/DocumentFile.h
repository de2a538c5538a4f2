// The drawing document file: one archive of the class library holding the archive version, the
// line-type table, the layer table and the document record (layout in host/README.md).
#pragma once

#include "platform/base/String.h"

class CHostDocument;
class FileWriter;

// Saves the drawing of document (archive version, line types, layers, entities); false when the
// document has no tables or manager or the file cannot be written. The archive is written under a
// temporary name, flushed to disk and renamed when complete: a failed save leaves nothing new under path.
// On failure *error (when given) holds one line: the path and the cause ("no such file or folder",
// "permission denied", ...).
bool SaveDocumentFile(CHostDocument& document, const char* path, CString* error = nullptr);
// The same into out, a file being written whole (its name in out.Name()), which it leaves open.
bool SaveDocumentFile(CHostDocument& document, FileWriter& out, CString* error = nullptr);
// Replaces the drawing of document by the one in the file. A file that cannot be read whole (missing,
// truncated, damaged, an unknown version) leaves the document as it was and gives false, with
// *error as above ("truncated", "bad class", "unknown version N", ...).
bool LoadDocumentFile(CHostDocument& document, const char* path, CString* error = nullptr);
