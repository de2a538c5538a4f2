// CDxfTextEncoding: the strings of a DXF file turned into the system's code page (Shift-JIS) as they are
// read. A file from release AC1021 on holds UTF-8; an older one names its code page in $DWGCODEPAGE
// (ANSI_1252, ANSI_932, ...). A character the system's code page lacks becomes the DXF escape
// \U+XXXX (Cp932FromUtf16Escaped), which the output writes back as it stands: nothing is lost.
#pragma once

#include "platform/base/String.h"

#include <iconv.h>
#include <memory>
#include <string>

class CDxfTextEncoding {
public:
    // The conversion for a file of the release ($ACADVER, "AC1027") and code page ($DWGCODEPAGE,
    // "ANSI_1252"); null when its strings need none: those of the system's code page (ANSI_932, also a
    // file that names neither), and a code page that has no converter here (read as they stand).
    static std::unique_ptr<CDxfTextEncoding> ForFile(const std::string& release, const std::string& codePage);
    ~CDxfTextEncoding();
    CDxfTextEncoding(const CDxfTextEncoding&) = delete;
    CDxfTextEncoding& operator=(const CDxfTextEncoding&) = delete;

    // The line in the system's code page. A line of single-byte ASCII stays as it is, and so does one
    // that is not text of the file's encoding (bytes that encoding does not use).
    void Convert(CString& line);

private:
    explicit CDxfTextEncoding(iconv_t toUtf16) : m_toUtf16(toUtf16) {}

    iconv_t m_toUtf16;          // the file's encoding to UTF-16LE
    std::u16string m_utf16;
};
