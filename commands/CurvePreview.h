// What the two curve commands share: the XOR preview of the spline being entered and the removal of
// one of its points.
#pragma once

class CDC;
class CSpline;
class CWnd;

// Entered points from which a curve may be finished.
constexpr int kEnoughCurvePoints = 3;

// Draws the whole spline in rubber-band mode with its own rubber-band pen; a second call erases it.
// Nothing without a context or a view.
void DrawCurvePreview(CDC* dc, CWnd* view, CSpline* curve);
// Removes point index of the spline and deletes it; an index outside the list does nothing.
void DeleteCurvePoint(CSpline* curve, int index);
