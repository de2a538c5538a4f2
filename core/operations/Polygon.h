// Polygon building: the closed regions that a set of crossing and touching entities encloses, each
// returned as a closed polyline.
#pragma once

#include "core/geometry/DPoint.h"

#include <vector>

class CMyObList;

// Corners of polylines and crossings of their sides all closer than this to each other, in paper
// millimetres, are one point, and such a point closer than this to a side lies on it: an outline traced
// again with the snap slipping, or read from a file written with fewer digits, bounds the same faces as
// the first. No point moves this far, so a line drawn through points closer together than this keeps its
// length. A point of a face closer than this to the straight line its neighbours draw is no corner of it,
// and a face narrower everywhere than this is a hairline between two lines, not a face.
constexpr double kNearCornerTolerance = 0.01;

// Appends to result one new closed polyline (first point repeated at the end) per face of the network
// the entities of strokes draw, which stay as they are: each face once, whatever the order and direction
// the entities were drawn in, anticlockwise round it; points drawn together do not depend on that order
// either. Only polylines bound faces; other entities only
// cut them, and lines that lead nowhere are no part of any. A face with separate networks inside it runs
// out to each along a bridge and round it, so that it holds the face as drawn (a ring) and its area is
// the ring's; a face pinched at a corner passes that corner twice. Faces come in the order of the first
// entity each runs along. A face through the same corners as a polygon already in result is left out.
// The int argument is not used. The new polygons carry the view's current line type, layer and scale.
void MakePolygon(CMyObList* strokes, int unused, CMyObList* result);

// A face MakePolygon leaves out as a hairline: its least corner (smallest x, then y) and its area in
// square paper millimetres (a ring's less its hole).
struct HairlineFace {
    CDPoint corner;
    double area = 0.0;
};
// MakePolygon, and the faces it leaves out as hairlines appended to hairlines.
void MakePolygon(CMyObList* strokes, int unused, CMyObList* result, std::vector<HairlineFace>* hairlines);
