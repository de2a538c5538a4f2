// Debian's dxflib as the yardstick of the DXF benchmarks: a reader that only counts what it meets, and
// a writer of the entities a DXF file holds. Built only where dxflib is installed; elsewhere the
// functions answer that it is missing.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

// Whether the programs were built with dxflib.
bool DxflibAvailable();
// "dxflib" and its version, as the figures name it.
std::string DxflibName();
// The line printed in place of the peer's figures when the programs were built without dxflib.
inline constexpr char kDxflibMissing[] = "(dxflib was not found when the benchmarks were built: no peer figures)";

struct DxflibCounts {
    std::int64_t entities = 0;
    std::int64_t vertices = 0;   // polyline vertices, spline fit and control points
};

// Reads path with dxflib, counting its entities and vertices; false when dxflib cannot read it.
bool DxflibRead(const std::string& path, DxflibCounts& counts);

// The layers and entities of a DXF file as dxflib reads them, kept in memory to be written again.
struct DxflibDrawing;
// Null when dxflib cannot read path.
std::shared_ptr<const DxflibDrawing> DxflibCollect(const std::string& path);
// Entities the drawing holds.
std::int64_t DxflibEntities(const DxflibDrawing& drawing);
// Writes the drawing with dxflib's writer (DXF 2000: polylines as LWPOLYLINE); false when it cannot.
bool DxflibWrite(const DxflibDrawing& drawing, const std::string& path);
