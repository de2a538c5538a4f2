// Writing the entities of a list into the open SXF file: the boundaries of filled entities and hatches
// as composite curves, blocks, raster images and some leaders and dimensions as composite figures, and
// every entity as features of the assembly written last.
//
// The three exports share their parameters: the list; the table codes, indexed by an entity's dependent
// line-type id, each pointing to four ints in the order of STEP_TABLECODE (of which colour, line type
// and width are used); the font names of the SXF font table in table order; the offset added to every
// x and y written.
#pragma once

#include "platform/base/Collections.h"
#include "platform/base/Types.h"
#include "sxf/StepRecords.h"

class CMyObList;
class CStroke;
class CText;

void STEP_WriteFeature(CMyObList* list, CPtrArray* codes, CStringArray* fonts, CSize offset);
void STEP_WriteHatchCurve(CMyObList* list, CPtrArray* codes, CStringArray* fonts, CSize offset);
void STEP_WriteFigParts(CMyObList* list, CPtrArray* codes, CStringArray* fonts, CSize offset);

// A text's record: font code, string, origin + offset, sizes, angle in 0 <= a < 360 and base point.
void MakeStepText(CText* text, CStringArray* fonts, CSize offset, STEP_TEXT& out);
