// LWPOLYLINE input: the entity's groups rewritten as a POLYLINE body in memory and read from there.
#include "host/exchange/DxfLwPolylineReader.h"

#include "core/dxf/DxfExtrusion.h"
#include "core/dxf/DxfGroup.h"
#include "host/exchange/DxfFileStream.h"
#include "platform/base/File.h"

#include <cstdio>
#include <utility>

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

bool CDxfLwPolylineReader::Read(CDxfFileStream& stream, const IDxfEntityReader& polylineReader,
                                dxfLTypes* context, const DxfEntityProperties& properties, DxfEntityRead& read)
{
    std::string body;
    std::string vertices;
    bool openVertex = false;
    bool anyVertex = false;
    bool have = false;
    while ((have = stream.Next()) && stream.Code() != kDxfCodeEntity) {
        const std::string value = stream.Value().GetString();
        switch (stream.Code()) {
        case kDxfCodeLinetype:
        case kDxfCodeLayer:
        case kDxfCodeColour:
        case kCodeFlags:
        case kDxfCodeExtrusionX:
        case kDxfCodeExtrusionY:
        case kDxfCodeExtrusionZ:
            body += std::to_string(stream.Code()) + "\n" + value + "\n";
            break;
        case kCodeElevation:
            body += std::to_string(kCodePolylineElevation) + "\n" + value + "\n";
            break;
        case kCodeX:
            vertices += "0\nVERTEX\n10\n" + value + "\n";
            openVertex = true;
            anyVertex = true;
            break;
        case kCodeY:
            if (openVertex)
                vertices += "20\n" + value + "\n";
            openVertex = false;
            break;
        case kCodeBulge:
            if (anyVertex)
                vertices += "42\n" + value + "\n";
            break;
        default:
            break;
        }
    }
    if (!have)
        return stream.EndedInEntity("LWPOLYLINE");
    CStdioFile* scratch = Holding(body + vertices + "0\nSEQEND\n");
    if (scratch == nullptr)
        return stream.Fail("out of memory reading an LWPOLYLINE");
    CString value = "POLYLINE";
    read = polylineReader.Read(scratch, context, value, properties);
    return true;
}

CStdioFile* CDxfLwPolylineReader::Holding(std::string text)
{
    m_file.reset();     // the stream goes before the text it reads
    m_text = std::move(text);
    FILE* stream = fmemopen(m_text.data(), m_text.size(), "r");
    if (stream == nullptr)
        return nullptr;
    m_file = std::make_unique<CStdioFile>(stream);
    return m_file.get();
}
