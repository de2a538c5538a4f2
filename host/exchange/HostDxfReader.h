// CHostDxfReader: reads a DXF file into the drawing of a view: line types and layers of its TABLES
// section, and every entity of its ENTITIES section that a library reads, by its DXF name.
#pragma once

#include "host/exchange/DrawingFormat.h"
#include "platform/base/String.h"

class CHostView;

class CHostDxfReader {
public:
    // scale: the drawing-scale denominator the entities take (the document's current scale while
    // reading); unitFactor: paper millimetres per DXF unit before the division by the scale
    // (_set_dxf_mm_m while reading).
    CHostDxfReader(int scale, double unitFactor);

    // Reads path into view's drawing. The drawing's tables and entities are replaced only when the
    // whole file has been read; on failure they stay as they were, the result is false and error holds
    // one line naming the file and, for a damaged file, the line number.
    bool Read(CHostView* view, const char* path, HostReadReport& report, CString& error,
              const HostProgress& progress = {});

private:
    int m_scale;
    double m_unitFactor;
};
