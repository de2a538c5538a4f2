// Input detection: a document file opens with its archive version (a 32-bit little-endian number in
// the range the host reads), a DXF file with a line holding a group code.
#include "host/program/InputKind.h"

#include "core/host/ArchiveVersion.h"
#include "host/HostDxfReader.h"
#include "host/HostFileErrors.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include <sys/stat.h>

namespace {

// How much of the file is looked at.
constexpr std::size_t kProbeBytes = 4096;

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

bool IsDocumentStart(const unsigned char* bytes, std::size_t count)
{
    if (count < 4)
        return false;
    const std::uint32_t version = bytes[0] | (bytes[1] << 8) | (bytes[2] << 16) | (std::uint32_t(bytes[3]) << 24);
    return version >= kArchiveVersionOldest && version <= kArchiveVersionCurrent;
}

// Text without NUL bytes whose first line is a group code line as the DXF reader reads one; the line
// ends at LF, CR LF or a CR alone (the DXF reader then names those line ends as what it cannot read).
bool IsDxfStart(const unsigned char* bytes, std::size_t count)
{
    const char* text = reinterpret_cast<const char*>(bytes);
    if (std::memchr(text, 0, count) != nullptr)
        return false;
    const std::size_t lineEnd = std::string_view(text, count).find_first_of("\r\n");
    return lineEnd != std::string_view::npos && IsDxfCodeLine(text, lineEnd);
}

}  // namespace

InputKind DetectInputKind(const char* path, std::string& error)
{
    struct stat info {};
    if (stat(path, &info) != 0) {
        error = DescribeSystemError(errno);
        return InputKind::Unknown;
    }
    if (S_ISDIR(info.st_mode)) {
        error = DescribeSystemError(EISDIR);
        return InputKind::Unknown;
    }
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path, "rb"));
    if (!file) {
        error = DescribeSystemError(errno);
        return InputKind::Unknown;
    }
    unsigned char bytes[kProbeBytes];
    const std::size_t count = std::fread(bytes, 1, sizeof(bytes), file.get());
    if (std::ferror(file.get())) {
        error = DescribeSystemError(errno);
        return InputKind::Unknown;
    }
    if (count == 0) {
        error = "the file is empty";
        return InputKind::Unknown;
    }
    if (IsDocumentStart(bytes, count))
        return InputKind::Document;
    if (IsDxfStart(bytes, count))
        return InputKind::Dxf;
    // A document of another version looks like any other binary file.
    error = "neither a DXF file nor a drawing document of version " + std::to_string(kArchiveVersionOldest) +
            " .. " + std::to_string(kArchiveVersionCurrent);
    return InputKind::Unknown;
}
