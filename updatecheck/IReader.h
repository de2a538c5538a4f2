// The character source of the JSON reader: anything that hands out UTF-16 code units one at a time.
#pragma once

#include "platform/base/String.h"

namespace KLib {

// What ReadChar returns once the input is exhausted (and on every call after that).
inline constexpr WCHAR kEndOfInput = 0xFFFF;

class IReader {
public:
    virtual ~IReader() = default;
    // Opens the source named by path; true on success.
    virtual bool Open(const CStringW& path) = 0;
    // The next UTF-16 code unit, or kEndOfInput.
    virtual WCHAR ReadChar() = 0;
};

} // namespace KLib
