// CDxfTextEncoding: the strings of a DXF file turned into the system's code page (Shift-JIS) as they are
// read. A file from release AC1021 on holds UTF-8; an older one names its code page in $DWGCODEPAGE
// (ANSI_1252, ANSI_932, ...) and holds a character that code page lacks as the escape \U+XXXX (the
// UTF-16 unit in hexadecimal digits of either case) or, from a double-byte code page, \M+nXXXX (the
// character's two bytes in the code page numbered n). A character the system's code page lacks becomes
// the escape \U+XXXX (Cp932FromUtf16Escaped), which the output writes back as it stands: nothing is lost.
#pragma once

#include "platform/base/String.h"

#include <array>
#include <iconv.h>
#include <memory>
#include <string>
#include <string_view>

class CDxfTextEncoding {
public:
    // The conversion for a file of the release ($ACADVER, "AC1027") and code page ($DWGCODEPAGE,
    // "ANSI_1252"); null when its strings need none: UTF-8 of a release that has no converter here.
    // The strings of an older file whose code page has no converter here are read as they stand, the
    // escapes of a line of ASCII alone read as the characters they stand for.
    static std::unique_ptr<CDxfTextEncoding> ForFile(const std::string& release, const std::string& codePage);
    ~CDxfTextEncoding();
    CDxfTextEncoding(const CDxfTextEncoding&) = delete;
    CDxfTextEncoding& operator=(const CDxfTextEncoding&) = delete;

    // The line in the system's code page. A line of single-byte ASCII without escapes stays as it is,
    // and so does one that is not text of the file's encoding (bytes that encoding does not use); an
    // escape that stands for no character a code page lacks (ASCII, a surrogate alone, a code page
    // without a converter here, bytes that are no character of it) stays as it stands.
    void Convert(CString& line);

private:
    // The number of code pages \M+n names.
    static constexpr int kEscapeCodePages = 5;

    CDxfTextEncoding(iconv_t toUtf16, bool escapes, bool systemCodePage)
        : m_toUtf16(toUtf16), m_escapes(escapes), m_systemCodePage(systemCodePage)
    {
        m_escapePages.fill((iconv_t)-1);
    }

    // The escapes of the line (Shift-JIS) read as the characters they stand for.
    void ReadEscapes(CString& line);
    // The units of the character an escape \U+XXXX (and a second one, for a character beyond U+FFFF) or
    // \M+nXXXX at the start of text stands for, appended to units; the bytes it takes, 0 for none.
    std::size_t ReadEscape(std::string_view text, std::u16string& units);
    std::size_t ReadMultiByteEscape(std::string_view text, std::u16string& units);

    iconv_t m_toUtf16;          // the file's encoding to UTF-16LE; none for the system's code page
    bool m_escapes;             // a release before UTF-8: strings hold escapes
    bool m_systemCodePage;      // the strings are Shift-JIS already
    std::u16string m_utf16;
    std::array<iconv_t, kEscapeCodePages> m_escapePages;   // \M+n's code page to UTF-16LE, opened when used
    std::array<bool, kEscapeCodePages> m_escapePageTried{};
};
