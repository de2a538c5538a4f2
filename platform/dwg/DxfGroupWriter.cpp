// DxfGroupWriter: the buffer, the table of code lines and the number formats of the group pairs.
#include "platform/dwg/DxfGroupWriter.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <cstring>

namespace {

constexpr std::string_view kLineEnd = "\r\n";
// The longest line a number makes: a code line ("-2147483648" and the line end) or a value line (a
// double's shortest text is at most 24 characters; ".0" and the line end follow).
constexpr size_t kLongestNumberLine = 32;

// The code lines of the codes the formats use (0 .. 1071) are made once: most of a file's lines are
// code lines.
constexpr int kTabledCodes = 1072;

struct CodeLine {
    char text[7];
    unsigned char size;
};

constexpr CodeLine MakeCodeLine(int code)
{
    CodeLine line{};
    char digits[4] = {};
    int count = 0;
    do {
        digits[count++] = (char)('0' + code % 10);
        code /= 10;
    } while (code > 0);
    int size = 0;
    for (int pad = count; pad < 3; ++pad)
        line.text[size++] = ' ';
    while (count > 0)
        line.text[size++] = digits[--count];
    line.text[size++] = '\r';
    line.text[size++] = '\n';
    line.size = (unsigned char)size;
    return line;
}

constexpr std::array<CodeLine, kTabledCodes> MakeCodeLines()
{
    std::array<CodeLine, kTabledCodes> lines{};
    for (int code = 0; code < kTabledCodes; ++code)
        lines[code] = MakeCodeLine(code);
    return lines;
}

constexpr std::array<CodeLine, kTabledCodes> kCodeLines = MakeCodeLines();

}  // namespace

DxfGroupWriter::DxfGroupWriter(Sink sink) : m_sink(std::move(sink)), m_buffer(new char[kBufferSize])
{
}

void DxfGroupWriter::Flush()
{
    if (m_used == 0)
        return;
    // Emptied first: a sink that throws leaves nothing to be handed on twice.
    const size_t used = m_used;
    m_used = 0;
    m_sink(std::string_view(m_buffer.get(), used));
}

char* DxfGroupWriter::Room(size_t size)
{
    if (kBufferSize - m_used < size)
        Flush();
    return m_buffer.get() + m_used;
}

void DxfGroupWriter::Put(std::string_view bytes)
{
    if (bytes.size() > kBufferSize) {
        Flush();
        m_sink(bytes);
        return;
    }
    std::memcpy(Room(bytes.size()), bytes.data(), bytes.size());
    m_used += bytes.size();
}

void DxfGroupWriter::Code(int code)
{
    if (code >= 0 && code < kTabledCodes) {
        const CodeLine& line = kCodeLines[(size_t)code];
        std::memcpy(Room(sizeof(line.text)), line.text, sizeof(line.text));
        m_used += line.size;
        return;
    }
    char* out = Room(kLongestNumberLine);
    m_used += (size_t)std::snprintf(out, kLongestNumberLine, "%3d\r\n", code);
}

void DxfGroupWriter::Pair(int code, std::string_view value)
{
    Code(code);
    Put(value);
    Put(kLineEnd);
}

void DxfGroupWriter::Integer(int code, long long value)
{
    Code(code);
    char* out = Room(kLongestNumberLine);
    char* end = std::to_chars(out, out + kLongestNumberLine, value).ptr;
    *end++ = '\r';
    *end++ = '\n';
    m_used += (size_t)(end - out);
}

void DxfGroupWriter::Real(int code, double value)
{
    Code(code);
    char* out = Room(kLongestNumberLine);
    char* end = std::to_chars(out, out + kLongestNumberLine, value).ptr;
    // Without a point or an exponent (and not "inf" or "nan") the text would read as an integer.
    if (std::none_of(out, end, [](char c) { return c == '.' || c == 'e' || c == 'E' || c == 'n'; })) {
        *end++ = '.';
        *end++ = '0';
    }
    *end++ = '\r';
    *end++ = '\n';
    m_used += (size_t)(end - out);
}

void DxfGroupWriter::Handle(int code, OdUInt64 handle)
{
    Code(code);
    static constexpr char kDigits[] = "0123456789ABCDEF";
    char digits[16];
    int count = 0;
    do {
        digits[count++] = kDigits[handle & 0xF];
        handle >>= 4;
    } while (handle != 0);
    char* out = Room(kLongestNumberLine);
    char* end = out;
    while (count > 0)
        *end++ = digits[--count];
    *end++ = '\r';
    *end++ = '\n';
    m_used += (size_t)(end - out);
}
