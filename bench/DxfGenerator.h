// The DXF inputs of the benchmarks: a TABLES section with line types and layers, then a grid of
// generated entities of the kinds of a mix, with CR LF line ends as drawings made on Windows have them.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

enum class DxfMix {
    // LINE, POLYLINE (closed, four vertices), ARC, CIRCLE in turn: a quarter of the entities each.
    Plain,
    // The plain kinds and ELLIPSE (full and half in turn), SPLINE (four fit points, open and closed in
    // turn) and TEXT in turn.
    Mixed,
    // Curves and texts: SPLINE, ELLIPSE, TEXT and ARC in turn, as the mixed file makes them.
    Curves,
};

struct GeneratedDxf {
    std::string path;
    std::int64_t bytes = 0;
    int entities = 0;
    std::map<std::string, int> kinds;   // DXF entity name -> entities of it
};

// Writes a file of entities entities of the mix at path (none: the tables and an empty ENTITIES
// section). False with error set when the file cannot be written.
bool GenerateDxf(const std::string& path, int entities, DxfMix mix, GeneratedDxf& generated, std::string& error);

// The DXF names of the kinds of the mixed file ("LINE", ... "TEXT").
std::vector<std::string> GeneratedKinds();
// As GenerateDxf with every entity of the one kind named (one of GeneratedKinds()).
bool GenerateDxfOfKind(const std::string& path, int entities, const std::string& kind, GeneratedDxf& generated,
                       std::string& error);

// Placed circles: a block of one circle, a block of an array of kPlacedCirclesPerCopy of it, and an
// INSERT placing that array copies times, in rows of kPlacedCopiesPerRow (the last row full too): a file
// of a few hundred bytes that reads as many circles, and whose INSERTs place copies more entities
// besides.
constexpr int kPlacedCircleColumns = 100;
constexpr int kPlacedCircleRows = 110;
constexpr int kPlacedCirclesPerCopy = kPlacedCircleColumns * kPlacedCircleRows;
constexpr double kPlacedCirclePitch = 0.04;     // drawing units
constexpr double kPlacedCircleRadius = 0.015;
constexpr int kPlacedCopiesPerRow = 10;
bool GeneratePlacedCircles(const std::string& path, int copies, GeneratedDxf& generated, std::string& error);
// The same nesting of any size: columns x rows circles pitch apart in the array block, placed copies
// times in rows of copiesPerRow, copyPitch apart. Pitches of 0 place every circle at one point.
struct CircleArrays {
    int columns = kPlacedCircleColumns;
    int rows = kPlacedCircleRows;
    double pitch = kPlacedCirclePitch;
    int copies = 1;
    int copiesPerRow = kPlacedCopiesPerRow;
    double copyPitch = kPlacedCirclePitch * (kPlacedCircleColumns + 10);
};
bool GenerateCircleArrays(const std::string& path, const CircleArrays& arrays, GeneratedDxf& generated,
                          std::string& error);

// One LWPOLYLINE through points points drawn at random in a square of kRandomPolylineSide drawing units,
// the same for the same count: a path that crosses itself at nearly every line.
constexpr double kRandomPolylineSide = 400.0;
bool GenerateRandomPolyline(const std::string& path, int points, GeneratedDxf& generated, std::string& error);

// The two inputs of the DXF and picture benchmarks, of entities entities each, written into folder as
// plain.dxf and mixed.dxf; the program ends when they cannot be written.
struct BenchInputs {
    GeneratedDxf plain;
    GeneratedDxf mixed;
};
class BenchFolder;
BenchInputs GenerateBenchInputs(const char* program, const BenchFolder& folder, int entities);

// "100000 entities (ARC 25000, CIRCLE 25000, ...), 11.3 MB".
std::string DescribeGeneratedDxf(const GeneratedDxf& generated);
