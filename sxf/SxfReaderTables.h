// Reading an SXF file: the tables the features' codes point into (colours, line types, widths, fonts),
// filled from the file's tables, the rule that turns a feature's layer, colour, line-type and width
// codes into the properties of a host entity, and the converters of the basic features (lines,
// polylines, arcs, circles, ellipses, splines, texts, point markers).
//
// The tables live as long as the library: the predefined rows are there from the start, the user rows
// a file brings stay until the next file overwrites them.
#pragma once

#include "platform/base/Collections.h"
#include "platform/base/String.h"
#include "platform/base/Types.h"

class CLayerActivation;
class CLTypeArray;
class CMyObList;
class CStroke;

// How many codes each table holds (codes 1 .. size).
constexpr int kSxfReadColours = 256;
constexpr int kSxfReadLineTypes = 32;
constexpr int kSxfReadWidths = 32;
constexpr int kSxfReadPitches = 8;

struct SxfReadColour {
    char name[256];
    COLORREF rgb;
};

struct SxfReadLineType {
    char name[256];
    int count;                      // pitches that count, 0 .. 8
    double pitch[kSxfReadPitches];  // mm, dash and gap alternating
};

// Entry code - 1 of each table.
extern SxfReadColour sxfColorTable[kSxfReadColours];
extern SxfReadLineType sxfLTypeTable[kSxfReadLineTypes];
extern double sxfWidthTable[kSxfReadWidths];
// The font names of the file being read (each a 257-byte block), null outside a reading.
extern CPtrArray* sxfFontList;
// The host line-type table the features' line types are found in or added to.
extern CLTypeArray* sxfTargetLTypes;
// The group id the next placed composite figure gets.
extern int sxfGroupCounter;

extern "C" {
// Takes the file's layer, user colour, user line-type, width and font tables: the layers into the host's
// layer table (added up to a layer number the table lacks), the others into the tables above. The
// line-type table is emptied and filled by the features read afterwards. Always 0.
int ReadSxfTables(CLTypeArray* lineTypes, CLayerActivation* layers);
// Frees the font list; the other tables keep what they hold.
void CloseSxfTables();
// SetPropSxf for every entity of the list.
void SetPropListSxf(CMyObList* list, int layer, int colour, int lineType, int width);

// Each makes one entity of the record, gives it the record's properties, appends it to target and
// answers 0.
int Transe_Line(CObList* target, void* record);
int Transe_PolyLine(CObList* target, void* record);
int Transe_Arc(CObList* target, void* record);
int Transe_Circle(CObList* target, void* record);
}

// Copies the widths of codes 1-32 into out[0..31].
void GetSxfLineWidthTable(double* out);

// An entity's layer and line type from a feature's codes. Line-type code 0, or a colour, line-type or
// width code outside its table, gives the layer code - 1 as layer and the layer's line type; otherwise
// the host line type of that colour, width and pattern is found or made.
void SetPropSxf(CStroke* entity, int layer, int colour, int lineType, int width);

int Transe_Ellipse(CObList* target, void* record);
int Transe_EllipseArc(CObList* target, void* record);
int Transe_Spline(CObList* target, void* record);
// A text; nothing (and 0) for an empty text, height 0, a character width that is 0, below 0 or no
// number, or a base point outside 1-9.
int Transe_Text(CObList* target, void* record);
int Transe_PointMarker(CObList* target, void* record);

// Degrees of a record in radians, as every converter takes them.
double SxfRadians(double degrees);
