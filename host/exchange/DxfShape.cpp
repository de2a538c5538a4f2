// The group structure of a DXF file: every code line a number, up to the EOF group.
#include "host/exchange/DxfShape.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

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

}  // namespace

bool IsDxfCodeLine(const char* text, std::size_t length)
{
    std::size_t i = 0;
    while (i < length && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    if (i < length && (text[i] == '-' || text[i] == '+'))
        ++i;
    const std::size_t digitsFrom = i;
    while (i < length && text[i] >= '0' && text[i] <= '9')
        ++i;
    if (i == digitsFrom || i - digitsFrom > kMaxCodeDigits)
        return false;
    while (i < length && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    return i == length;
}

bool CheckDxfShape(const char* path, DxfShape& shape)
{
    FILE* file = std::fopen(path, "rb");
    if (file == nullptr)
        return false;
    char* line = nullptr;
    std::size_t capacity = 0;
    ssize_t read = 0;
    int lineNumber = 0;
    bool lastCodeWasZero = false;
    while ((read = getline(&line, &capacity, file)) >= 0) {
        ++lineNumber;
        shape.bytes += (std::uint64_t)read;
        std::size_t length = (std::size_t)read;
        const bool complete = length > 0 && line[length - 1] == '\n';
        if (complete)
            --length;
        if (length > 0 && line[length - 1] == '\r')
            --length;
        if (lineNumber % 2 == 1) {
            if (!IsDxfCodeLine(line, length)) {
                // A file cut in the middle of a code line is reported by the second pass as the cut
                // it is.
                if (!complete && IsCutCodeLine(line, length))
                    break;
                shape.badCodeLine = lineNumber;
                shape.loneCrLineEnds = std::memchr(line, '\r', length) != nullptr;
                shape.badCodeText.assign(line, length < kQuotedCodeLength ? length : kQuotedCodeLength);
                for (char& c : shape.badCodeText) {
                    if ((unsigned char)c < 0x20)
                        c = '?';
                }
                break;
            }
            lastCodeWasZero = std::atoi(line) == 0;
        } else if (lastCodeWasZero && std::string(line, length) == "EOF") {
            break;   // what follows the end of the drawing is not read
        }
    }
    std::free(line);
    const bool readError = std::ferror(file) != 0;
    std::fclose(file);
    return !readError;
}
