// CDxfLwPolylineReader: an LWPOLYLINE (what the host's own DXF output writes polylines as), which the
// libraries do not read, read by the polyline's reader as the POLYLINE it stands for, in the ENTITIES
// section and inside blocks alike.
#pragma once

#include "core/dxf/DxfReaderRegistry.h"

class CStdioFile;
struct dxfLTypes;

class CDxfLwPolylineReader : public IDxfEntityReader {
public:
    // polylineReader: the POLYLINE's, which must outlive this reader.
    explicit CDxfLwPolylineReader(const IDxfEntityReader& polylineReader) : m_polylineReader(polylineReader) {}

    // Reads the LWPOLYLINE whose group 0 was just read, up to the next group 0 (left in value): its
    // layer, line-type, colour, flag, elevation and extrusion groups and its vertices (with their
    // bulges) are rewritten as the body of a POLYLINE with VERTEX entries and read by the polyline's
    // reader into an entity of the given properties, so that it is taken exactly as the same polyline
    // written the older way. read.entity is null when that reader refused it, or when the file ends
    // first. Throws std::bad_alloc when no memory is left for the rewritten body.
    DxfEntityRead Read(CStdioFile* file, dxfLTypes* context, CString& value,
                       const DxfEntityProperties& properties) const override;

private:
    const IDxfEntityReader& m_polylineReader;
};
