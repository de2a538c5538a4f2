// Writing the entities of a list into the open SXF file: the boundaries of filled entities and hatches
// as composite curves, blocks, raster images and some leaders and dimensions as composite figures, and
// every entity as features of the assembly written last.
//
// The three exports share their parameters: the list; the table codes, indexed by an entity's dependent
// line-type id, each pointing to four ints in the order of STEP_TABLECODE (of which colour, line type
// and width are used); the font names of the SXF font table in table order; the offset added to every
// x and y written. Each stops at the first write call the library refuses; the outermost notes the
// entity it was writing then (sxfRefusedIndex, sxfRefusedEntity in OrstenState.h).
#pragma once

#include "platform/base/Collections.h"
#include "platform/base/Types.h"
#include "core/geometry/DPoint.h"
#include "sxf/StepRecords.h"

class CArc;
class CLine;
class CMyObList;
class CStroke;
class CText;

void STEP_WriteFeature(CMyObList* list, CPtrArray* codes, CStringArray* fonts, CSize offset);
void STEP_WriteHatchCurve(CMyObList* list, CPtrArray* codes, CStringArray* fonts, CSize offset);
void STEP_WriteFigParts(CMyObList* list, CPtrArray* codes, CStringArray* fonts, CSize offset);

// A text's record: font code, string, origin + offset, sizes, angle in 0 <= a < 360 and base point.
void MakeStepText(CText* text, CStringArray* fonts, CSize offset, STEP_TEXT& out);

// ---- What the writers of the entity kinds share ----------------------------------------------------

// The arguments every writer takes from the export that called it.
struct SxfWriteContext {
    CPtrArray* codes;
    CStringArray* fonts;
    CSize offset;
};

// An entity's codes: its layer code and the colour, line-type and width codes of its dependent line
// type in the table codes (1, 1, 1 for a line type the array does not cover).
STEP_TABLECODE SxfTableCodeOf(CStroke* entity, const SxfWriteContext& context);
// A point plus the offset.
STEP_POINT SxfPointOf(const CDPoint& point, const SxfWriteContext& context);
// Radians in degrees, brought into 0 <= a < 360.
double SxfDegrees(double radians);

// The writers of one entity each (features of the assembly written last).
void WriteLineSxf(CLine* line, const SxfWriteContext& context);
void WriteArcSxf(CArc* arc, const SxfWriteContext& context);
void WriteTextSxf(CText* text, const SxfWriteContext& context);
// A text as TEXT features with the codes given: one a line.
void WriteTextLinesSxf(CText* text, const STEP_TABLECODE& code, const SxfWriteContext& context);
// Lines, arcs and texts of a list of drawn pieces by the writers above; other kinds are passed over.
void WritePiecesSxf(CMyObList* pieces, const SxfWriteContext& context);
