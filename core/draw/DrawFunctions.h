// Drawing of simple figures given in paper millimetres through a view transform: lines, rectangles,
// triangles, circles and arcs (plain or with a line type's dashes), point symbols and vertex marks.
#pragma once

#include "core/geometry/DPoint.h"

#include <span>
#include <vector>

class CDC;
class CLineType2;
class CViewInfo;

// Settings the drawing functions read. The entity classes name them too: CStroke::bShowVertex (vertex
// marks at defining points, 0 at load) and CEllipse::nLocusPoints (the curve resolution shared by
// polygonal arcs and ellipses, kDefaultLocusPoints at load).
extern int g_drawShowVertex;
extern int g_drawLocusPoints;

// Every function converts each paper point with the transform just before the device call, draws with
// the pen and brush the caller selected unless it says otherwise, puts back whatever it selected and
// never touches the raster mode. A null dc, transform or point draws nothing.

// A line from a to b.
void MyLine(CDC* dc, CViewInfo* vi, CDPoint* a, CDPoint* b);
void MyLine(CDC* dc, CViewInfo* vi, double x1, double y1, double x2, double y2);
// The device rectangle of two corners, its right and bottom edges included (one pixel more each way
// than the corners): the same point twice gives a 1 x 1 pixel rectangle.
void MyRect(CDC* dc, CViewInfo* vi, CDPoint* a, CDPoint* b);
// MyRect of the square of half side d around p.
void MyRect2(CDC* dc, CViewInfo* vi, CDPoint* p, double d);
// The equilateral triangle around p with its top corner 2a above p, as three lines.
void MyTriangle(CDC* dc, CViewInfo* vi, CDPoint* p, double a);
// The lines from each paper point to the next, as a move to the first point and a line to each other
// one: unlike one polyline call, this leaves the current position at the last point.
void LinesThrough(CDC* dc, CViewInfo* vi, std::span<const CDPoint> paper);
// The circle of centre c and radius r, unfilled (the hollow stock brush for the call).
void MyCircle(CDC* dc, CViewInfo* vi, CDPoint* c, double r);
// The arc counter-clockwise from start to end (radians): a device arc (or ellipse, for the full turn
// from 0) below kChordArcRadius, a chain of chords from it on, whatever the zoom.
void MyArc(CDC* dc, CViewInfo* vi, CDPoint* c, double r, double start, double end);
// The arc with the dash pattern of lineType (which must not be null; a null one draws nothing). In draw
// mode 1 the arc is drawn as continuous chords. Nothing is drawn when the circle's box is not visible
// in the context's attribute context.
void MyArcLType(CDC* dc, CViewInfo* vi, CLineType2* lineType, int mode, CDPoint* c, double r, double start,
                double end);
// MyArcLType from 0 to kTwoPi.
void MyCircleLType(CDC* dc, CViewInfo* vi, CLineType2* lineType, int mode, CDPoint* c, double r);
// A point symbol of fixed device size at p: 0 plus, 1 circle with a diagonal cross, 2 diagonal cross,
// 3 origin mark with its x and y arrows. Other kinds draw nothing.
void Symbol(CDC* dc, CViewInfo* vi, CDPoint* p, unsigned int kind);
// The vertex mark, a 4 x 4 pixel square with the current pen and brush, at a paper or a device point.
void MyVertexMark(CDC* dc, CViewInfo* vi, CDPoint p);
void MyVertexMarkDev(CDC* dc, CViewInfo* vi, int X, int Y);
// The angle step of polygonal arcs of radius r (paper millimetres).
double GetArcStep(double r);
// The chord step of a curve over sweep (radians): step, or the longer step that spreads kMaxArcSteps
// chords over the sweep when step would give more. Every chord walk over an arc or an ellipse takes its
// step through here, so that no curve costs more than that many points.
double CappedChordStep(double sweep, double step);
// The points of a polygonal arc from start to end (end not below start): its start point, the points
// at start + step, start + 2 step, ... (accumulated) while below end, and its end point. A radius so
// large that the chain would have more than kMaxArcSteps chords gets longer chords. Angles that are no
// numbers, or an end below the start, give the start and end points alone.
std::vector<CDPoint> ChordChain(const CDPoint& c, double r, double start, double end);
// A device coordinate moved by a few pixels, held at the device range so that a point the transform
// already held at its end never wraps round.
int ShiftDevice(int value, int by);
