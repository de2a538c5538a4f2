// CDxfEntitiesReader: the ENTITIES section of a DXF file, each entity read by the reader registered for
// its DXF name (core/dxf/DxfReaderRegistry.h); kinds nothing reads are passed over and counted.
#pragma once

#include "host/exchange/DrawingFormat.h"
#include "host/exchange/DxfLwPolylineReader.h"

#include <memory>

class CDxfFileStream;
class CMyObList;
class CObject;
struct dxfLTypes;

class CDxfEntitiesReader {
public:
    // Reads entities at the drawing scale 1:scale with the tables of context into entities (the
    // reader's list, not yet the drawing's) and counts them in report.
    CDxfEntitiesReader(CDxfFileStream& stream, dxfLTypes* context, int scale, CMyObList& entities,
                       HostReadReport& report);

    // Reads the section from its name group on, up to its ENDSEC; false with the stream's error set
    // when the file ends first.
    bool Read();

private:
    // Keeps what an entity's reader gave: an entity is read, no entity (or an object that is no
    // entity) dropped.
    void Keep(const CString& name, std::unique_ptr<CObject> entity);

    CDxfFileStream& m_stream;
    dxfLTypes* m_context;
    int m_scale;
    CMyObList& m_entities;
    HostReadReport& m_report;
    CDxfLwPolylineReader m_lwPolyline;
};
