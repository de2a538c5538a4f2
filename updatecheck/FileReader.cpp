// A UTF-8 text file read as UTF-16 code units.
#include "updatecheck/FileReader.h"

#include <cstdio>

namespace KLib {

namespace {
constexpr char32_t kReplacement = 0xFFFD;
constexpr char32_t kNoCodePoint = 0xFFFFFFFF;

bool IsContinuation(int byte) { return byte >= 0x80 && byte <= 0xBF; }
} // namespace

bool FileReader::Start(std::unique_ptr<CStdioFile> file)
{
    m_file = std::move(file);
    m_unread = EOF;
    m_atStart = true;
    m_lowSurrogate = 0;
    return m_file && m_file->IsOpen();
}

bool FileReader::Open(const CStringW& path)
{
    auto file = std::make_unique<CStdioFile>();
    // Through the platform's file: a device or a pipe named for a version file is refused, not waited on.
    if (!file->Open(path.ToUtf8().c_str(), CFile::modeRead | CFile::typeBinary))
        file.reset();
    return Start(std::move(file));
}

bool FileReader::Open(FILE* stream)
{
    return Start(stream ? std::make_unique<CStdioFile>(stream) : nullptr);
}

int FileReader::ReadByte()
{
    if (m_unread != EOF) {
        const int byte = m_unread;
        m_unread = EOF;
        return byte;
    }
    unsigned char byte = 0;
    try {
        return m_file->Read(&byte, 1) == 1 ? byte : EOF;
    } catch (const CFileException&) {
        return EOF;   // a file that fails while it is read ends there
    }
}

void FileReader::UnreadByte(int byte)
{
    m_unread = byte;
}

char32_t FileReader::ReadCodePoint()
{
    int lead = ReadByte();
    if (lead == EOF)
        return kNoCodePoint;
    if (lead < 0x80)
        return (char32_t)lead;

    // The count of continuation bytes and the range the second byte must fall in (this excludes
    // overlong forms, surrogates and values above U+10FFFF).
    int count = 0;
    int low = 0x80, high = 0xBF;
    char32_t value = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        count = 1;
        value = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        count = 2;
        value = lead & 0x0F;
        if (lead == 0xE0)
            low = 0xA0;
        else if (lead == 0xED)
            high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        count = 3;
        value = lead & 0x07;
        if (lead == 0xF0)
            low = 0x90;
        else if (lead == 0xF4)
            high = 0x8F;
    } else {
        return kReplacement;
    }

    for (int i = 0; i < count; ++i) {
        int next = ReadByte();
        bool fits = i == 0 ? (next >= low && next <= high) : IsContinuation(next);
        if (!fits) {
            UnreadByte(next); // the byte starts the next character
            return kReplacement;
        }
        value = (value << 6) | (char32_t)(next & 0x3F);
    }
    return value;
}

WCHAR FileReader::ReadChar()
{
    if (!m_file || !m_file->IsOpen())
        return kEndOfInput;
    if (m_lowSurrogate) {
        WCHAR unit = m_lowSurrogate;
        m_lowSurrogate = 0;
        return unit;
    }

    char32_t code = ReadCodePoint();
    if (m_atStart) {
        m_atStart = false;
        if (code == 0xFEFF)
            code = ReadCodePoint();
    }
    if (code == kNoCodePoint)
        return kEndOfInput;
    if (code == '\r') {
        int next = ReadByte();
        if (next == '\n')
            return u'\n';
        UnreadByte(next);
        return u'\r';
    }
    // U+FFFF is no character, and its code unit is the end mark: read as the replacement character so
    // that the text after it is still read.
    if (code == kEndOfInput)
        return u'\uFFFD';
    if (code >= 0x10000) {
        code -= 0x10000;
        m_lowSurrogate = (WCHAR)(0xDC00 + (code & 0x3FF));
        return (WCHAR)(0xD800 + (code >> 10));
    }
    return (WCHAR)code;
}

} // namespace KLib
