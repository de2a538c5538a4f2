// The group structure of a DXF file: every code line a number, up to the EOF group, checked as the
// file is read.
#include "host/exchange/DxfShape.h"

#include "platform/base/Exception.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace {

// Group codes have at most this many digits (they run up to 1071); a longer run of digits is no code.
constexpr std::size_t kMaxCodeDigits = 6;
// How much of a bad code line the message quotes.
constexpr std::size_t kQuotedCodeLength = 24;

// The start of a code line that the end of the file cut: blanks and a sign at most, no digit yet.
bool IsCutCodeLine(const char* text, std::size_t length)
{
    for (std::size_t i = 0; i < length; ++i) {
        if (text[i] != ' ' && text[i] != '\t' && text[i] != '-' && text[i] != '+')
            return false;
    }
    return true;
}

// IsDxfCodeLine, telling also whether the code is 0.
inline bool IsCodeLine(const char* text, std::size_t length, bool& zero)
{
    std::size_t i = 0;
    while (i < length && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    if (i < length && (text[i] == '-' || text[i] == '+'))
        ++i;
    const std::size_t digitsFrom = i;
    zero = true;
    for (; i < length && text[i] >= '0' && text[i] <= '9'; ++i) {
        if (text[i] != '0')
            zero = false;
    }
    if (i == digitsFrom || i - digitsFrom > kMaxCodeDigits)
        return false;
    while (i < length && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    return i == length;
}

}  // namespace

bool IsDxfCodeLine(const char* text, std::size_t length)
{
    bool zero = false;
    return IsCodeLine(text, length, zero);
}

bool IsBinaryDxfHead(const char* text, std::size_t length)
{
    static constexpr std::string_view kSentinel("AutoCAD Binary DXF\r\n\x1a\0", 22);
    static constexpr std::size_t kFirstLine = kSentinel.find('\r');
    return length >= kFirstLine && std::string_view(text, length).substr(0, kSentinel.size()) ==
                                       kSentinel.substr(0, std::min(length, kSentinel.size()));
}

BOOL CDxfCheckedFile::ReadString(CString& line)
{
    if (ReadCheckedLine(line))
        return TRUE;
    m_ranOut = true;
    return FALSE;
}

bool CDxfCheckedFile::ReadCheckedLine(CString& line)
{
    if (m_ended) {
        line.Empty();
        return false;
    }
    try {
        if (!CStdioFile::ReadString(line))
            return false;
    } catch (const CFileException&) {
        m_shape.readFailed = true;
        m_ended = true;
        line.Empty();
        return false;
    }
    ++m_shape.lines;
    if (!m_checking || CheckLine(line.str().data(), line.str().size())) {
        if (m_encoding)
            m_encoding->Convert(line);
        return true;
    }
    m_ended = true;
    line.Empty();
    return false;
}

bool CDxfCheckedFile::CheckLine(const char* text, std::size_t length)
{
    ++m_lineNumber;
    // A CR ends a line only before a LF; the last line of a file keeps a CR of its own, which the
    // check does not count.
    const bool lineEnded = LastLineEnded();
    if (!lineEnded && length > 0 && text[length - 1] == '\r')
        --length;
    if (m_lineNumber % 2 == 0) {
        if (m_lastCodeWasZero && length == 3 && std::memcmp(text, "EOF", 3) == 0)
            m_checking = false;   // what follows the end of the drawing is not checked
        return true;
    }
    if (IsCodeLine(text, length, m_lastCodeWasZero))
        return true;
    // A file cut in the middle of a code line is reported by the readers as the cut it is.
    if (!lineEnded && IsCutCodeLine(text, length)) {
        m_checking = false;
        return true;
    }
    Refuse(text, length);
    return false;
}

void CDxfCheckedFile::Refuse(const char* text, std::size_t length)
{
    m_shape.badCodeLine = m_lineNumber;
    m_shape.loneCrLineEnds = std::memchr(text, '\r', length) != nullptr;
    m_shape.badCodeText.assign(text, length < kQuotedCodeLength ? length : kQuotedCodeLength);
    for (char& c : m_shape.badCodeText) {
        if ((unsigned char)c < 0x20)
            c = '?';
    }
}

void CDxfCheckedFile::CheckRest()
{
    CString line;
    while (m_checking && ReadString(line)) {
    }
}
