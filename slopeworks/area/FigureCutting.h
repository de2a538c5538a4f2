// Cutting a figure into triangles face by face: the faces its outline and dividing lines bound, each cut
// by a constrained Delaunay triangulation of its own corners, so that a triangle is no thinner than the
// face makes it and the cost grows with the triangles made.
#pragma once

#include "core/geometry/DPoint.h"

#include <array>
#include <utility>
#include <vector>

// A triangle of a figure: its three corners, anticlockwise.
using FigureTriangle = std::array<CDPoint, 3>;

// The triangles that cover the figure, in the order of its faces. outline: the figure's closed outline,
// first corner repeated at the end, as the polygon builder gives it (a ring's bridge, or a pinch, passes a
// corner twice). dividers: the figure's dividing lines as segments inside the outline, cut where they
// meet or cross each other or the outline, each end on the outline a corner of it. No corner is added.
// Empty when the faces cannot be cut (the caller refuses the figure).
std::vector<FigureTriangle> CutFigure(const std::vector<CDPoint>& outline,
                                      const std::vector<std::pair<CDPoint, CDPoint>>& dividers);
