// Dimensions and leaders as SXF features: one dimension, label or balloon feature where SXF has one for
// their drawn form, else the plain features that draw them.
#pragma once

#include "sxf/SxfDrawingWriter.h"

class CMarkPoint;
class CPulloutLine;
class CSizeArc;
class CSizeJntLine;
class CSizeLine;
class CSizeRadius;

// A mark as plain features with the codes given: arrows, half arrows and crosses as a polyline through
// the mark, a slash as a polyline, circles as a circle; other marks nothing.
void WriteMarkSxf(CMarkPoint* mark, const STEP_TABLECODE& code, const SxfWriteContext& context);

void WriteSizeLineSxf(CSizeLine* dimension, const SxfWriteContext& context);
void WriteSizeJntLineSxf(CSizeJntLine* dimension, const SxfWriteContext& context);
// Arc and angle dimensions.
void WriteSizeAngleSxf(CSizeArc* dimension, const SxfWriteContext& context);
void WriteSizeRadiusSxf(CSizeRadius* dimension, const SxfWriteContext& context);

// A leader as LABEL features, one a line of its text.
void WritePulloutLineSxf(CPulloutLine* leader, const SxfWriteContext& context);
// Rebar and balloon leaders.
void WritePulloutSxf(CPulloutLine* leader, const SxfWriteContext& context);
