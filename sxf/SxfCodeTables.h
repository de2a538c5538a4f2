// The predefined SXF colours, line types and widths, looking a host colour, line type or width up in
// them (a new colour or line type is added and written as a user table row), and the layer map.
// The arrays belong to the caller, who frees their records; a record's 1-based position is its code.
#pragma once

#include "platform/base/Collections.h"
#include "platform/base/Types.h"
#include "platform/sxf/SxfTables.h"

class CLTypeArray;
class CLineType2;
class CMyObList;

// A colour record: red, green, blue 0-255.
struct SxfColorRecord {
    int red;
    int green;
    int blue;
};

// A line-type record: its name, how many pitches count and the pitches (mm, dash and gap alternating).
struct SxfLTypeRecord {
    char name[257];
    int segments;
    double pitch[8];
};

// The most colours and line types a file's tables hold.
constexpr int kSxfMaxColors = kSxfMaxColours;
constexpr int kSxfMaxLTypes = kSxfMaxLineTypes;

// Append the sixteen predefined colours, the sixteen predefined line-type records (the end record
// last) and the ten predefined widths (the end marker -9.9 last), in code order.
void CreatePreColorsSTEP(CPtrArray* colors);
void CreatePreLTypesSTEP(CPtrArray* ltypes);
void CreatePreWidthsSTEP(CPtrArray* widths);
// Appends the width of every host line type, in table order, that no record equals exactly.
void CreateUserLineWidth(CPtrArray* widths, CLTypeArray* ltypes);

// The code of a host colour: the first record of the same red, green and blue (255,252,0 also finds
// the predefined yellow). Otherwise a new record, written as a user colour; its code. Past the
// table's 256 colours nothing is added: the nearest colour of the array. The last parameter is unused.
int SetColorsSTEP(COLORREF color, CPtrArray* colors, int);
// The code of a host line type: 1 for a solid one (when the array holds any record); a record of the
// same pitches; else a new user line type (its name made unique among the user records as "name(1)"
// ...) written as a table row; past 32 records a predefined code by the line type's style.
int SetLTypesSTEP(CLineType2* ltype, CPtrArray* ltypes);
// The code of the first record exactly equal to the width, 0 when none is. Adds nothing.
int SetWidthsSTEP(double width, CPtrArray* widths);
// Fills the layer map: each host layer with entities in the list gets the next position from 0 up, in
// layer order; the others -1.
void MakeOptimizedLayerTable(CMyObList* list);
