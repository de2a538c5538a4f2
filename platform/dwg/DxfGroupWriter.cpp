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

char* DxfGroupWriter::Code(char* out, int code)
{
    if (code >= 0 && code < kTabledCodes) {
        const CodeLine& line = kCodeLines[(size_t)code];
        std::memcpy(out, line.text, sizeof(line.text));
        return out + line.size;
    }
    return out + std::snprintf(out, kLongestNumberLine, "%3d\r\n", code);
}

void DxfGroupWriter::Pair(int code, std::string_view value)
{
    m_used = (size_t)(Code(Room(kLongestNumberLine), code) - m_buffer.get());
    Put(value);
    Put(kLineEnd);
}

// Each number's pair is made in place: room for the longest code line and the longest number line.
void DxfGroupWriter::Integer(int code, long long value)
{
    char* out = Code(Room(2 * kLongestNumberLine), code);
    out = std::to_chars(out, out + kLongestNumberLine, value).ptr;
    *out++ = '\r';
    *out++ = '\n';
    m_used = (size_t)(out - m_buffer.get());
}

void DxfGroupWriter::Real(int code, double value)
{
    char* out = Code(Room(2 * kLongestNumberLine), code);
    char* const number = out;
    out = std::to_chars(out, out + kLongestNumberLine, value).ptr;
    // Without a point or an exponent (and not "inf" or "nan") the text would read as an integer.
    if (std::none_of(number, out, [](char c) { return c == '.' || c == 'e' || c == 'E' || c == 'n'; })) {
        *out++ = '.';
        *out++ = '0';
    }
    *out++ = '\r';
    *out++ = '\n';
    m_used = (size_t)(out - m_buffer.get());
}

void DxfGroupWriter::Handle(int code, OdUInt64 handle)
{
    static constexpr char kDigits[] = "0123456789ABCDEF";
    char digits[16];
    int count = 0;
    do {
        digits[count++] = kDigits[handle & 0xF];
        handle >>= 4;
    } while (handle != 0);
    char* out = Code(Room(2 * kLongestNumberLine), code);
    while (count > 0)
        *out++ = digits[--count];
    *out++ = '\r';
    *out++ = '\n';
    m_used = (size_t)(out - m_buffer.get());
}

void DxfGroupWriter::Point(int code, double x, double y)
{
    Real(code, x);
    Real(code + 10, y);
}

void DxfGroupWriter::Point(int code, const OdGePoint3d& point)
{
    Real(code, point.x);
    Real(code + 10, point.y);
    Real(code + 20, point.z);
}

void DxfGroupWriter::Append(std::string_view pairs)
{
    Put(pairs);
}
