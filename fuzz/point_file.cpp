// Fuzz target: the point-file reader of the polyline-from-file command (ReadPointFile) on whole files.
// A file that reads gives one finite paper point per line, each the conversion of what its line reads
// as; a file that does not read gives no point at all.
#include "commands/Com61.h"
#include "fuzz/FuzzSupport.h"
#include "platform/base/Exception.h"
#include "platform/base/File.h"

#include <cmath>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const fuzz::MemoryFile input(text);
    CStdioFile file;
    fuzz::OpenText(file, input);
    PointFileOrigin origin;
    origin.real = CDPoint(1000.0, 2000.0);
    origin.paper = CDPoint(50.0, 60.0);
    origin.scale = 100.0;
    std::vector<CDPoint> points{CDPoint(1.0, 1.0)};
    const bool read = ReadPointFile(file, origin, points);
    if (!read) {
        fuzz::Check(points.empty(), "a file that does not read leaves points behind");
        return 0;
    }
    // The lines again, as the reader takes them: up to each LF, a CR before it dropped, a last line
    // without a LF still a line.
    std::vector<std::string> lines;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        std::string line = text.substr(start, end - start);
        if (end < text.size() && !line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
        start = end + 1;
    }
    fuzz::Check(points.size() == lines.size(), "a file that reads gives other than one point per line");
    for (std::size_t i = 0; i < lines.size(); ++i) {
        fuzz::Check(lines[i].find('\0') == std::string::npos, "a line with a NUL byte reads as a point");
        double x = 0.0;
        double y = 0.0;
        fuzz::Check(ReadPointFileLine(lines[i].c_str(), x, y), "a line that is no point reads");
        const CDPoint expected = PointFileToPaper(x, y, origin);
        fuzz::Check(std::isfinite(points[i].x) && std::isfinite(points[i].y), "a point read is not finite");
        fuzz::Check(points[i].x == expected.x && points[i].y == expected.y, "a point is not its line's conversion");
    }
    return 0;
}
