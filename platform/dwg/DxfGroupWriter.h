// DxfGroupWriter: the group pairs of an ASCII DXF file (a code line and a value line, each ended by CR
// LF), formatted straight into a fixed buffer that is handed on in pieces, so that a file of any size
// is written in the same memory.
#pragma once

#include "platform/dwg/OdDb.h"
#include "platform/dwg/OdGePoint3d.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string_view>

class DxfGroupWriter {
public:
    // Receives the text in order, in pieces of at most kBufferSize bytes (a single value, or appended
    // pairs, longer than that come as a piece of their own).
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
    // A point as reals of the code and the codes 10 and 20 above it.
    void Point(int code, double x, double y);
    void Point(int code, const OdGePoint3d& point);
    // Pairs another writer formatted, as they are.
    void Append(std::string_view pairs);

    // Hands on what the buffer holds; the text is complete only after the last Flush.
    void Flush();

private:
    // Writes the code line at out (with room for the longest one) and returns its end.
    static char* Code(char* out, int code);
    void Put(std::string_view bytes);
    // Makes room for size bytes at the end of the buffer (size at most kBufferSize) and returns the
    // end of what it holds.
    char* Room(size_t size);

    Sink m_sink;
    std::unique_ptr<char[]> m_buffer;
    size_t m_used = 0;
};
