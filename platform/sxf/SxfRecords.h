// The records the SXF common library takes and gives: one struct per table, assembly and feature, its
// fields in the library's order and sizes (names char[257], ints 32 bits, doubles, growable arrays).
// The offsets up to a record's first growable array are the library's own and fixed below; after it
// they are this platform's, since records never leave the process.
#pragma once

#include "platform/base/Collections.h"

#include <cstddef>

// A name, text or font name: zero-terminated within its 257 bytes.
constexpr int kSxfNameSize = 257;

// ---- Tables (SXFwrite_table, SXFread_table; the comment gives the table code) ----------------------

struct SxfLayerTable {           // 1
    char name[kSxfNameSize];
    int flag;                    // 1 shown, 0 hidden
};

struct SxfPreColourTable {       // 2: one of the sixteen predefined colour names
    char name[kSxfNameSize];
};

struct SxfUserColourTable {      // 3
    int red;
    int green;
    int blue;
};

struct SxfPreLineTypeTable {     // 4: one of the fifteen predefined line-type names
    char name[kSxfNameSize];
};

struct SxfUserLineTypeTable {    // 5
    char name[kSxfNameSize];
    int segments;                // how many of the pitches count
    double pitch[8];             // mm, dash and gap alternating
};

struct SxfWidthTable {           // 6
    double width;                // mm
};

struct SxfFontTable {            // 7
    char name[kSxfNameSize];
};

// ---- Assemblies (SXFwrite_assembly_name, SXFread_assembly_name; the comment gives the type) --------

struct SxfSheetAssembly {        // 1
    char name[kSxfNameSize];
    int size;                    // the four ints of the sheet in the writer's parameter order
    int orientation;
    int width;
    int height;
};

struct SxfFigureAssembly {       // 2: a composite figure
    char name[kSxfNameSize];
    int flag;
};

struct SxfCurveAssembly {        // 3: a composite curve (its number is the call's result)
    int colour;
    int lineType;
    int width;
    int flag;                    // 1 drawn, 0 not
};

// ---- Features (SXFwrite_next_feature, SXFread_next_feature; the comment gives the name) -------------

// A projection line of a dimension: the measured point and the two ends of the drawn line.
struct SxfProjectionLine {
    int flag;                    // 1 drawn, 0 not
    double x0, y0;
    double x1, y1;
    double x2, y2;
};

// A dimension's arrow.
struct SxfArrow {
    int code;
    int direction;
    double x, y;
    double scale;
};

struct SxfPointMarkerFeature {   // "POINT_MARKER"
    int layer;
    int colour;
    double x, y;
    int code;
    double angle;
    double scale;
};

struct SxfLineFeature {          // "LINE"
    int layer, colour, lineType, width;
    double x1, y1, x2, y2;
};

struct SxfPolylineFeature {      // "POLYLINE"
    int layer, colour, lineType, width;
    int count;
    CArray<double> x;
    CArray<double> y;
};

struct SxfCircleFeature {        // "CIRCLE"
    int layer, colour, lineType, width;
    double x, y;
    double radius;
};

struct SxfArcFeature {           // "ARC"
    int layer, colour, lineType, width;
    double x, y;
    double radius;
    int direction;               // 0 counter-clockwise, 1 clockwise
    double start, end;           // degrees
};

struct SxfEllipseFeature {       // "ELLIPSE"
    int layer, colour, lineType, width;
    double x, y;
    double radiusX, radiusY;
    double rotation;             // degrees
};

struct SxfEllipseArcFeature {    // "ELLIPSE_ARC"
    int layer, colour, lineType, width;
    double x, y;
    double radiusX, radiusY;
    int direction;
    double rotation;
    double start, end;
};

struct SxfTextFeature {          // "TEXT"
    int layer, colour;
    int font;
    char text[kSxfNameSize];
    double x, y, height, width, spacing, angle, slant;
    int basePoint;               // 1 bottom-left .. 9 top-right
    int direction;               // 1 horizontal, 2 vertical
};

struct SxfSplineFeature {        // "SPLINE"
    int layer, colour, lineType, width;
    int open;                    // 1 open, else closed
    int count;
    CArray<double> x;
    CArray<double> y;
};

struct SxfFigLocateFeature {     // "SFIG_LOCATE": the placement of a composite figure
    int layer;
    char name[kSxfNameSize];
    double x, y;
    double angle;
    double ratioX, ratioY;
};

struct SxfSymbolFeature {        // "EXTERNALLY_DEFINED_SYMBOL"
    int layer;
    int colourFlag;
    int colour;
    char name[kSxfNameSize];
    double x, y;
    double angle;
    double scale;
};

// The dimension, label and balloon records end in the same text fields (their doubles start at the
// first multiple of 8 after the text, wherever that falls).
struct SxfLinearDimFeature {     // "LINEAR_DIMENSION"
    int layer, colour, lineType, width;
    double x1, y1, x2, y2;       // the dimension line
    SxfProjectionLine projection1, projection2;
    SxfArrow arrow1, arrow2;
    int textFlag;
    int textFont;
    char text[kSxfNameSize];
    double textX, textY, textHeight, textWidth, textSpacing, textAngle, textSlant;
    int textBasePoint;
    int textDirection;
};

struct SxfAngularDimFeature {    // "ANGULAR_DIMENSION"
    int layer, colour, lineType, width;
    double x, y;
    double radius;
    double start, end;
    SxfProjectionLine projection1, projection2;
    SxfArrow arrow1, arrow2;
    int textFlag;
    int textFont;
    char text[kSxfNameSize];
    double textX, textY, textHeight, textWidth, textSpacing, textAngle, textSlant;
    int textBasePoint;
    int textDirection;
};

struct SxfRadiusDimFeature {     // "RADIUS_DIMENSION"
    int layer, colour, lineType, width;
    double x1, y1, x2, y2;
    SxfArrow arrow;
    int textFlag;
    int textFont;
    char text[kSxfNameSize];
    double textX, textY, textHeight, textWidth, textSpacing, textAngle, textSlant;
    int textBasePoint;
    int textDirection;
};

struct SxfDiameterDimFeature {   // "DIAMETER_DIMENSION"
    int layer, colour, lineType, width;
    double x1, y1, x2, y2;
    SxfArrow arrow1, arrow2;
    int textFlag;
    int textFont;
    char text[kSxfNameSize];
    double textX, textY, textHeight, textWidth, textSpacing, textAngle, textSlant;
    int textBasePoint;
    int textDirection;
};

struct SxfLabelFeature {         // "LABEL"
    int layer, colour, lineType, width;
    int count;
    CArray<double> x;
    CArray<double> y;
    int arrowCode;
    double arrowScale;
    int textFlag;
    int textFont;
    char text[kSxfNameSize];
    double textX, textY, textHeight, textWidth, textSpacing, textAngle, textSlant;
    int textBasePoint;
    int textDirection;
};

struct SxfBalloonFeature {       // "BALLOON"
    int layer, colour, lineType, width;
    int count;
    CArray<double> x;
    CArray<double> y;
    double centreX, centreY;
    double radius;
    int arrowCode;
    double arrowScale;
    int textFlag;
    int textFont;
    char text[kSxfNameSize];
    double textX, textY, textHeight, textWidth, textSpacing, textAngle, textSlant;
    int textBasePoint;
    int textDirection;
};

struct SxfPreHatchFeature {      // "EXTERNALLY_DEFINED_HATCH"
    int layer;
    char name[kSxfNameSize];
    int outer;                   // the outer composite curve's number
    int innerCount;
    CArray<int> inner;           // the inner curves' numbers
};

struct SxfFillColourFeature {    // "FILL_AREA_STYLE_COLOUR"
    int layer;
    int colour;
    int outer;
    int innerCount;
    CArray<int> inner;
};

// At most four sets of hatch lines; set i has its own codes, start point, spacing and angle.
constexpr int kSxfHatchSets = 4;

struct SxfUserHatchFeature {     // "FILL_AREA_STYLE_HATCHING"
    int layer;
    int sets;
    int colour[kSxfHatchSets];
    int lineType[kSxfHatchSets];
    int width[kSxfHatchSets];
    double startX[kSxfHatchSets];
    double startY[kSxfHatchSets];
    double spacing[kSxfHatchSets];
    double angle[kSxfHatchSets];
    int outer;
    int innerCount;
    CArray<int> inner;
};

struct SxfTilesFeature {         // "FILL_AREA_STYLE_TILES"
    int layer;
    char name[kSxfNameSize];     // the composite figure tiled
    int colour;
    double x, y;
    double value[7];             // pattern vector 1 and its angle, vector 2 and its angle, scales x and y, angle
    int outer;
    int innerCount;
    CArray<int> inner;
};

// What a public feature that no record above holds (a clothoid, the drawing's attributes) is delivered
// with: its name says what it was.
struct SxfEmptyFeature {
    int unused;
};

// ---- The library's offsets ----------------------------------------------------------------------

// The records hold growable arrays of the platform (objects with a virtual table), so offsetof names
// a type that is not of standard layout: g++ computes it all the same.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"

static_assert(offsetof(SxfLayerTable, flag) == 260);
static_assert(offsetof(SxfUserColourTable, blue) == 8);
static_assert(offsetof(SxfUserLineTypeTable, segments) == 260 && offsetof(SxfUserLineTypeTable, pitch) == 264);
static_assert(sizeof(SxfUserLineTypeTable) == 328);
static_assert(offsetof(SxfSheetAssembly, size) == 260 && offsetof(SxfSheetAssembly, orientation) == 264 &&
              offsetof(SxfSheetAssembly, width) == 268 && offsetof(SxfSheetAssembly, height) == 272);
static_assert(offsetof(SxfFigureAssembly, flag) == 260);
static_assert(offsetof(SxfCurveAssembly, lineType) == 4 && offsetof(SxfCurveAssembly, width) == 8 &&
              offsetof(SxfCurveAssembly, flag) == 12);

static_assert(offsetof(SxfPointMarkerFeature, x) == 8 && offsetof(SxfPointMarkerFeature, y) == 16 &&
              offsetof(SxfPointMarkerFeature, code) == 24 && offsetof(SxfPointMarkerFeature, angle) == 32 &&
              offsetof(SxfPointMarkerFeature, scale) == 40);
static_assert(offsetof(SxfLineFeature, width) == 12 && offsetof(SxfLineFeature, x1) == 16 &&
              offsetof(SxfLineFeature, y2) == 40);
static_assert(offsetof(SxfPolylineFeature, count) == 16);
static_assert(offsetof(SxfCircleFeature, x) == 16 && offsetof(SxfCircleFeature, radius) == 32);
static_assert(offsetof(SxfArcFeature, radius) == 32 && offsetof(SxfArcFeature, direction) == 40 &&
              offsetof(SxfArcFeature, start) == 48 && offsetof(SxfArcFeature, end) == 56);
static_assert(offsetof(SxfEllipseFeature, radiusX) == 32 && offsetof(SxfEllipseFeature, radiusY) == 40 &&
              offsetof(SxfEllipseFeature, rotation) == 48);
static_assert(offsetof(SxfEllipseArcFeature, direction) == 48 && offsetof(SxfEllipseArcFeature, rotation) == 56 &&
              offsetof(SxfEllipseArcFeature, start) == 64 && offsetof(SxfEllipseArcFeature, end) == 72);
static_assert(offsetof(SxfTextFeature, font) == 8 && offsetof(SxfTextFeature, text) == 12 &&
              offsetof(SxfTextFeature, x) == 272 && offsetof(SxfTextFeature, slant) == 320 &&
              offsetof(SxfTextFeature, basePoint) == 328 && offsetof(SxfTextFeature, direction) == 332);
static_assert(offsetof(SxfSplineFeature, open) == 16 && offsetof(SxfSplineFeature, count) == 20);
static_assert(offsetof(SxfFigLocateFeature, name) == 4 && offsetof(SxfFigLocateFeature, x) == 264 &&
              offsetof(SxfFigLocateFeature, y) == 272 && offsetof(SxfFigLocateFeature, angle) == 280 &&
              offsetof(SxfFigLocateFeature, ratioX) == 288 && offsetof(SxfFigLocateFeature, ratioY) == 296);
static_assert(offsetof(SxfSymbolFeature, colourFlag) == 4 && offsetof(SxfSymbolFeature, colour) == 8 &&
              offsetof(SxfSymbolFeature, name) == 12 && offsetof(SxfSymbolFeature, x) == 272 &&
              offsetof(SxfSymbolFeature, y) == 280 && offsetof(SxfSymbolFeature, angle) == 288 &&
              offsetof(SxfSymbolFeature, scale) == 296);
static_assert(offsetof(SxfLinearDimFeature, x1) == 16 && offsetof(SxfLinearDimFeature, projection1) == 48 &&
              offsetof(SxfLinearDimFeature, projection1.x0) == 56 &&
              offsetof(SxfLinearDimFeature, projection1.y2) == 96 &&
              offsetof(SxfLinearDimFeature, projection2) == 104 &&
              offsetof(SxfLinearDimFeature, projection2.x0) == 112 &&
              offsetof(SxfLinearDimFeature, projection2.y2) == 152 && offsetof(SxfLinearDimFeature, arrow1) == 160 &&
              offsetof(SxfLinearDimFeature, arrow1.direction) == 164 &&
              offsetof(SxfLinearDimFeature, arrow1.x) == 168 && offsetof(SxfLinearDimFeature, arrow1.y) == 176 &&
              offsetof(SxfLinearDimFeature, arrow1.scale) == 184 && offsetof(SxfLinearDimFeature, arrow2) == 192 &&
              offsetof(SxfLinearDimFeature, arrow2.direction) == 196 &&
              offsetof(SxfLinearDimFeature, arrow2.x) == 200 && offsetof(SxfLinearDimFeature, arrow2.y) == 208 &&
              offsetof(SxfLinearDimFeature, arrow2.scale) == 216 && offsetof(SxfLinearDimFeature, textFlag) == 224 &&
              offsetof(SxfLinearDimFeature, textFont) == 228 && offsetof(SxfLinearDimFeature, text) == 232 &&
              offsetof(SxfLinearDimFeature, textX) == 496 &&
              offsetof(SxfLinearDimFeature, textBasePoint) == 552 &&
              offsetof(SxfLinearDimFeature, textDirection) == 556);
static_assert(offsetof(SxfAngularDimFeature, x) == 16 && offsetof(SxfAngularDimFeature, y) == 24 &&
              offsetof(SxfAngularDimFeature, radius) == 32 && offsetof(SxfAngularDimFeature, start) == 40 &&
              offsetof(SxfAngularDimFeature, end) == 48 && offsetof(SxfAngularDimFeature, projection1) == 56 &&
              offsetof(SxfAngularDimFeature, projection1.x0) == 64 &&
              offsetof(SxfAngularDimFeature, projection1.y2) == 104 &&
              offsetof(SxfAngularDimFeature, projection2) == 112 &&
              offsetof(SxfAngularDimFeature, projection2.x0) == 120 &&
              offsetof(SxfAngularDimFeature, projection2.y2) == 160 &&
              offsetof(SxfAngularDimFeature, arrow1) == 168 && offsetof(SxfAngularDimFeature, arrow1.x) == 176 &&
              offsetof(SxfAngularDimFeature, arrow1.y) == 184 && offsetof(SxfAngularDimFeature, arrow1.scale) == 192 &&
              offsetof(SxfAngularDimFeature, arrow2) == 200 && offsetof(SxfAngularDimFeature, arrow2.x) == 208 &&
              offsetof(SxfAngularDimFeature, arrow2.y) == 216 && offsetof(SxfAngularDimFeature, arrow2.scale) == 224 &&
              offsetof(SxfAngularDimFeature, textFlag) == 232 && offsetof(SxfAngularDimFeature, textFont) == 236 &&
              offsetof(SxfAngularDimFeature, textX) == 504 &&
              offsetof(SxfAngularDimFeature, textBasePoint) == 560 &&
              offsetof(SxfAngularDimFeature, textDirection) == 564);
static_assert(offsetof(SxfRadiusDimFeature, arrow) == 48 && offsetof(SxfRadiusDimFeature, arrow.direction) == 52 &&
              offsetof(SxfRadiusDimFeature, arrow.x) == 56 && offsetof(SxfRadiusDimFeature, arrow.y) == 64 &&
              offsetof(SxfRadiusDimFeature, arrow.scale) == 72 && offsetof(SxfRadiusDimFeature, textFlag) == 80 &&
              offsetof(SxfRadiusDimFeature, textFont) == 84 && offsetof(SxfRadiusDimFeature, textX) == 352 &&
              offsetof(SxfRadiusDimFeature, textBasePoint) == 408 &&
              offsetof(SxfRadiusDimFeature, textDirection) == 412);
static_assert(offsetof(SxfDiameterDimFeature, arrow1) == 48 && offsetof(SxfDiameterDimFeature, arrow2) == 80 &&
              offsetof(SxfDiameterDimFeature, arrow2.direction) == 84 &&
              offsetof(SxfDiameterDimFeature, arrow2.x) == 88 && offsetof(SxfDiameterDimFeature, arrow2.y) == 96 &&
              offsetof(SxfDiameterDimFeature, arrow2.scale) == 104 &&
              offsetof(SxfDiameterDimFeature, textFlag) == 112 && offsetof(SxfDiameterDimFeature, textFont) == 116 &&
              offsetof(SxfDiameterDimFeature, textX) == 384 &&
              offsetof(SxfDiameterDimFeature, textBasePoint) == 440 &&
              offsetof(SxfDiameterDimFeature, textDirection) == 444);
static_assert(offsetof(SxfLabelFeature, count) == 16);
static_assert(offsetof(SxfBalloonFeature, count) == 16);
static_assert(offsetof(SxfPreHatchFeature, name) == 4 && offsetof(SxfPreHatchFeature, outer) == 264 &&
              offsetof(SxfPreHatchFeature, innerCount) == 268);
static_assert(offsetof(SxfFillColourFeature, colour) == 4 && offsetof(SxfFillColourFeature, outer) == 8 &&
              offsetof(SxfFillColourFeature, innerCount) == 12);
static_assert(offsetof(SxfUserHatchFeature, sets) == 4 && offsetof(SxfUserHatchFeature, colour) == 8 &&
              offsetof(SxfUserHatchFeature, lineType) == 24 && offsetof(SxfUserHatchFeature, width) == 40 &&
              offsetof(SxfUserHatchFeature, startX) == 56 && offsetof(SxfUserHatchFeature, startY) == 88 &&
              offsetof(SxfUserHatchFeature, spacing) == 120 && offsetof(SxfUserHatchFeature, angle) == 152 &&
              offsetof(SxfUserHatchFeature, outer) == 184 && offsetof(SxfUserHatchFeature, innerCount) == 188);
static_assert(offsetof(SxfTilesFeature, name) == 4 && offsetof(SxfTilesFeature, colour) == 264 &&
              offsetof(SxfTilesFeature, x) == 272 && offsetof(SxfTilesFeature, y) == 280 &&
              offsetof(SxfTilesFeature, value) == 288 && offsetof(SxfTilesFeature, outer) == 344 &&
              offsetof(SxfTilesFeature, innerCount) == 348);

#pragma GCC diagnostic pop
