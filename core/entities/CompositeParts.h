// What the entities made of parts (dimensions, leaders: a line, marks and a text held by one entity)
// share: turning the parts into plain entities, giving the parts their second line type, and capturing
// the text's origin for a point edit.
#pragma once

#include "platform/base/Types.h"

class CLTypeArray;
class CMyObList;
class CStroke;
class CText;

// Moves the entities of part (a list the caller hands over, or null) to the end of result, the first of
// them in group, and deletes the emptied list.
void AppendPartLines(CMyObList* result, CMyObList* part, int group);

// Sets the capture flag of text's origin; nothing for a null text.
void SetTextOriginFlag(CText* text, INT_PTR flag);

// Turns the second line type of whole's parts, held as an index into types, into that line type's id:
// an index past the table is taken as 0, a negative one (by layer) stays -1, and an empty table or slot
// gives -1 (the layer's). Nothing without a table.
void SetPartsLineTypeFromTable(CStroke* whole, CLTypeArray* types);
