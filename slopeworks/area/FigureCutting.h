// Cutting a figure into triangles face by face: the faces its outline and dividing lines bound, each cut
// by a constrained Delaunay triangulation of its own corners, so that a triangle is no thinner than the
// face makes it and the cost grows with the triangles made.
#pragma once

#include "core/geometry/DPoint.h"

#include <array>
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

// A triangle of a figure: its three corners, anticlockwise.
using FigureTriangle = std::array<CDPoint, 3>;

// The triangles that cover the figure, in the order of its faces. outline: the figure's closed outline,
// first corner repeated at the end, as the polygon builder gives it (a ring's bridge, or a pinch, passes a
// corner twice). dividers: the figure's dividing lines as segments inside the outline, cut where they
// meet or cross each other or the outline, each end on the outline a corner of it. inner: points inside
// faces that become corners of their cutting (a point on a line of the cutting is passed over); no other
// corner is added. Empty when the faces cannot be cut (the caller refuses the figure).
std::vector<FigureTriangle> CutFigure(const std::vector<CDPoint>& outline,
                                      const std::vector<std::pair<CDPoint, CDPoint>>& dividers,
                                      const std::vector<CDPoint>& inner = {});

// The triangles of CutFigure made finer until each one meets the bound a caller asks (its rows measured
// within their rounding). A triangle that misses it gets a new corner on its longest side, at the foot of
// its far corner where that lies well inside the side (a flat triangle), else at the side's middle (a
// needle); but where that side is a diagonal of the cutting's own and the circle through the triangle
// reaches across a side of the outline or a dividing line (a long side with no corner near the triangle,
// which the cutting can only reach with a fan of flat triangles), that side is halved instead. Then the
// figure is cut again. A corner on a side of the outline becomes a corner of it, one on a dividing line
// cuts that line, and one on a diagonal makes that diagonal a dividing line through it.
struct RefinedCutting {
    std::vector<FigureTriangle> triangles;   // empty when refused
    // Refused because meeting the bound would take more than the triangles allowed, or its rounds would
    // cut more than three times as many all told (or a side too short to cut again): thin is a triangle
    // that still misses it, where the figure is too thin for its rounding.
    bool tooThin = false;
    FigureTriangle thin{};
};
// With shapeBound above 0 the figure is refined by shape as well (Delaunay refinement): a triangle whose
// circle's radius is more than shapeBound times its shortest side (√2: no angle under about 20.7°), or
// whose row misses the bound, gets a new corner at the centre of its circle, inside its face, unless the
// centre lies beyond a side of the outline or a dividing line, or in the circle drawn on one as its
// diameter: that side is halved instead. Where the triangles allowed run out first, the cutting stands
// when every row meets the bound.
RefinedCutting CutFigureWithin(const std::vector<CDPoint>& outline,
                               const std::vector<std::pair<CDPoint, CDPoint>>& dividers,
                               const std::function<bool(const FigureTriangle&)>& meets, std::size_t maxTriangles,
                               double shapeBound = 0.0);

// The most corners CutNearestRows takes: it weighs every triangle of three corners, a cube of them.
constexpr std::size_t kMaxNearestRowsCorners = 160;

// The cutting of a simple polygon by its own diagonals whose rows come nearest their triangles: of every
// way to cut it into triangles whose rows each meet their bound, the one with the least sum of the rows'
// misses (an optimal polygon triangulation, weighed by rowMiss: a row's listed area less its triangle's,
// not a number where the row misses its bound). outline: the closed outline, first corner repeated at the
// end, its corners distinct and its sides meeting only at shared corners, at most kMaxNearestRowsCorners.
// Empty when the outline is not such a polygon or no cutting keeps every row within its bound. Ties go to
// the first corner along the outline from its first corner, anticlockwise, so that a figure gets the same
// triangles whichever way round it was drawn, given the same first corner.
std::vector<FigureTriangle> CutNearestRows(const std::vector<CDPoint>& outline,
                                           const std::function<double(const FigureTriangle&)>& rowMiss);
