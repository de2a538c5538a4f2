// CHostDxfReader: reads a DXF file into a drawing view: the line types and layers of its TABLES section
// into the view's tables, and every entity of its ENTITIES section that the libraries read into the
// view's object manager, each handed to a new entity object's SetFromDxf. An LWPOLYLINE (what the
// host's own DXF output writes polylines as) is read as the polyline it stands for.
#pragma once

#include "platform/String.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>

class CHostView;

// What reading one DXF file found.
struct HostDxfReport {
    std::map<std::string, int> read;     // DXF entity name (LINE, ARC, ...) -> entities read
    std::map<std::string, int> skipped;  // DXF entity name -> entities of kinds the libraries do not read
    std::map<std::string, int> dropped;  // DXF entity name -> entities their reader refused (a polyline
                                         // of fewer than two points, a spline of fewer than two fit
                                         // points; an MLINE always, its reader takes no geometry)
    int lineTypes = 0;                   // line types read from TABLES
    int layers = 0;                      // layers read from TABLES
};

// Called now and then while a file is read or written: bytes (or entities) done, and the total.
using HostProgress = std::function<void(std::uint64_t done, std::uint64_t total)>;

// A line of length bytes (without its line end) that holds a group code as the host reads one: blanks,
// an optional sign, at most six digits (codes run up to 1071), blanks.
bool IsDxfCodeLine(const char* text, size_t length);

class CHostDxfReader {
public:
    // scale: the drawing-scale denominator the entities take (the document's current scale while
    // reading); unitFactor: paper millimetres per DXF unit before the division by the scale
    // (_set_dxf_mm_m while reading).
    CHostDxfReader(int scale, double unitFactor);

    // Reads path into view. The view's tables and entities are replaced only when the whole file has
    // been read; on failure they stay as they were, the result is false and error holds one line
    // naming the file and, for a damaged file, the line number.
    bool Read(CHostView* view, const char* path, HostDxfReport& report, CString& error,
              const HostProgress& progress = {});

private:
    int m_scale;
    double m_unitFactor;
};
