// The bound of the total of a table of figures: the area the picked figures cover against the total of
// the rows listed, each figure's part of the bound, and the refusals that name where it cannot be met.
#pragma once

#include "core/operations/Polygon.h"
#include "platform/base/String.h"

#include <vector>

// How far the listed total may lie from the area covered, in square metres: kTotalAreaShare of it, or
// kTotalAreaSlack where that is more.
double TotalAreaBound(double covered);

class CLine;

// The area each closed loop the lines draw end to end (a closed polyline, or its sides drawn as lines)
// holds beyond the faces inside it (each face counted within the loop that holds a point inside it), where
// the polygon builder took its corners within its tolerance for one and a narrow face of it went (teeth
// narrower than the tolerance): one entry per loop that lost area, named by its least corner that is no
// corner of a face, its area in square paper millimetres. Empty when a face has no point found inside it.
std::vector<HairlineFace> AreaLeftOut(const std::vector<CLine*>& lines, const std::vector<CLine*>& faces);

// The area of the hairline faces in square metres at the scale.
double HairlineArea(const std::vector<HairlineFace>& hairlines, double scale);

// The refusal of a run whose hairline faces hold as much as the total's bound: their count and area, and
// the first five by their least corners.
CString HairlineRefusal(const std::vector<HairlineFace>& hairlines, double scale);

// The tolerance in paper millimetres at the scale that half the rounding of the sides in force comes to.
double HalfSideRounding(double scale);

// The refusal of a figure whose rows miss its part of the total's bound however it is cut: the figure as
// named, the rounding of the sides in force, the total of its rows, its area and its part of the bound.
CString TotalMissRefusal(const CString& figureNaming, double listed, double area, double share);
