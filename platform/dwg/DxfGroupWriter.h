// DxfGroupWriter: the group pairs of an ASCII DXF file (a code line and a value line, each ended by CR
// LF), formatted straight into a fixed buffer that is handed on in pieces, so that a file of any size
// is written in the same memory.
#pragma once

#include "platform/dwg/OdDb.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string_view>

class DxfGroupWriter {
public:
    // Receives the text in order, in pieces of at most kBufferSize bytes (a single value longer than
    // that comes as a piece of its own).
    using Sink = std::function<void(std::string_view)>;
    static constexpr size_t kBufferSize = 64 * 1024;

    explicit DxfGroupWriter(Sink sink);

    // The code right-aligned in three places ("  0", " 10", "330", "1001").
    void Pair(int code, std::string_view value);
    void Integer(int code, long long value);
    // The shortest text that reads back as the same double, never the locale's; an integral value
    // gets ".0" so that readers take it as a real ("1.0", "0.5", "1e+21", "-0.0").
    void Real(int code, double value);
    void Handle(int code, OdUInt64 handle);          // upper-case hexadecimal without leading zeros

    // Hands on what the buffer holds; the text is complete only after the last Flush.
    void Flush();

private:
    void Code(int code);
    void Put(std::string_view bytes);
    // Makes room for size bytes at the end of the buffer (size at most kBufferSize) and returns it.
    char* Room(size_t size);

    Sink m_sink;
    std::unique_ptr<char[]> m_buffer;
    size_t m_used = 0;
};
