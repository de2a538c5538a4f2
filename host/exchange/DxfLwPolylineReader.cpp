// LWPOLYLINE input: the entity's groups rewritten as a POLYLINE body in memory and read from there.
#include "host/exchange/DxfLwPolylineReader.h"

#include "core/dxf/DxfExtrusion.h"
#include "core/dxf/DxfGroup.h"
#include "platform/base/File.h"

#include <cstdio>
#include <memory>
#include <new>
#include <string>

namespace {

// Group codes of an LWPOLYLINE that the polyline takes besides the common ones (DxfGroup.h): its flags,
// its elevation and the coordinates of its vertices.
constexpr int kCodeFlags = 70;
constexpr int kCodeElevation = 38;
constexpr int kCodePolylineElevation = 30;   // the same in a POLYLINE
constexpr int kCodeX = 10;
constexpr int kCodeY = 20;
constexpr int kCodeBulge = 42;           // of the vertex read last

}  // namespace

DxfEntityRead CDxfLwPolylineReader::Read(CStdioFile* file, dxfLTypes* context, CString& value,
                                         const DxfEntityProperties& properties) const
{
    std::string body;
    std::string vertices;
    bool openVertex = false;
    bool anyVertex = false;
    int code = 0;
    bool have = false;
    while ((have = ReadDxfGroup(file, code, value) != FALSE) && code != kDxfCodeEntity) {
        const std::string text = value.GetString();
        switch (code) {
        case kDxfCodeLinetype:
        case kDxfCodeLayer:
        case kDxfCodeColour:
        case kCodeFlags:
        case kDxfCodeExtrusionX:
        case kDxfCodeExtrusionY:
        case kDxfCodeExtrusionZ:
            body += std::to_string(code) + "\n" + text + "\n";
            break;
        case kCodeElevation:
            body += std::to_string(kCodePolylineElevation) + "\n" + text + "\n";
            break;
        case kCodeX:
            vertices += "0\nVERTEX\n10\n" + text + "\n";
            openVertex = true;
            anyVertex = true;
            break;
        case kCodeY:
            if (openVertex)
                vertices += "20\n" + text + "\n";
            openVertex = false;
            break;
        case kCodeBulge:
            if (anyVertex)
                vertices += "42\n" + text + "\n";
            break;
        default:
            break;
        }
    }
    if (!have)
        return {};
    // The rewritten body, read from memory; the stream goes before the text it reads.
    std::string text = body + vertices + "0\nSEQEND\n";
    FILE* stream = fmemopen(text.data(), text.size(), "r");
    if (stream == nullptr)
        throw std::bad_alloc();
    auto scratch = std::make_unique<CStdioFile>(stream);
    CString polyline = "POLYLINE";
    DxfEntityRead read = m_polylineReader.Read(scratch.get(), context, polyline, properties);
    // The reader stopped at the rewritten body's end; the file stands at the next entity, in value.
    read.stoppedAtNextEntity = true;
    return read;
}
