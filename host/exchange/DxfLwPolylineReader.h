// CDxfLwPolylineReader: an LWPOLYLINE (what the host's own DXF output writes polylines as), which the
// libraries do not read, read by the polyline's reader as the POLYLINE it stands for.
#pragma once

#include "core/dxf/DxfReaderRegistry.h"

#include <memory>
#include <string>

class CDxfFileStream;
class CStdioFile;
struct dxfLTypes;

class CDxfLwPolylineReader {
public:
    // Reads the LWPOLYLINE whose group 0 the stream just read, up to the next group 0 (left in the
    // stream): its layer, line-type, colour, flag, elevation and extrusion groups and its vertices (with
    // their bulges) are rewritten as the body of a POLYLINE with VERTEX entries and read by
    // polylineReader into an entity of the given properties, so that it is taken exactly as the same
    // polyline written the older way. read.entity is null when that reader refused it. False with the
    // stream's error set when the file ends first or no memory is left for the rewritten body.
    bool Read(CDxfFileStream& stream, const IDxfEntityReader& polylineReader, dxfLTypes* context,
              const DxfEntityProperties& properties, DxfEntityRead& read);

private:
    // A file reading text from its start; null when no stream can be made.
    CStdioFile* Holding(std::string text);

    std::string m_text;
    std::unique_ptr<CStdioFile> m_file;   // reads m_text
};
