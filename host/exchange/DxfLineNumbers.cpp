// Counting the lines of a DXF file up to a byte offset.
#include "host/exchange/DxfLineNumbers.h"

#include <algorithm>
#include <cstdio>

int DxfLineNumberAt(const char* path, std::uint64_t offset)
{
    FILE* file = std::fopen(path, "rb");
    if (file == nullptr)
        return 0;
    int lines = 0;
    int last = '\n';
    char buffer[65536];
    std::uint64_t done = 0;
    while (done < offset) {
        const size_t want = (size_t)std::min<std::uint64_t>(sizeof(buffer), offset - done);
        const size_t got = std::fread(buffer, 1, want, file);
        if (got == 0)
            break;
        for (size_t i = 0; i < got; ++i)
            lines += buffer[i] == '\n';
        last = buffer[got - 1];
        done += got;
    }
    std::fclose(file);
    return lines + (last != '\n' ? 1 : 0);
}
