// The pieces a long path is stroked in on the PNG image. Cairo's rasteriser works through a row of pixels
// in many steps wherever lines of the path it strokes begin, end or cross in that row, for every line the
// row meets; one path of many long lines that cross each other (a polyline of random points) then costs
// it more than linear time. The image strokes such a path in pieces, each of a bounded number of lines
// and of rows crossed. Two neighbouring pieces meet on one line, long enough for it where one is near:
// the piece before ends in its middle and the next begins there (flat ends overlap a little), so that the
// pen's cap at either end lies inside the other piece's stroke. The pieces then cover what the whole path
// covers, every corner with its join and no cap where the path goes on, and each piece starts its dashes
// as far into the pattern as the path has run. A pixel on the edge of lines of two pieces is smoothed by
// each. Not for use outside platform/gdi.
#pragma once

#include "platform/gdi/CairoDrawing.h"

#include <cstddef>
#include <span>
#include <vector>

namespace cairo_detail {

// A piece ends once it has kPieceLines lines or its lines cross kPieceRows rows of pixels (counted for
// each line), but not before it has kPieceLeastLines lines: a path of a few lines stays whole. It is cut
// on the first line from there long enough for the pen's caps, else on the longest of the kPieceWindow
// lines from there. A piece then has at most kPieceLines + kPieceWindow lines.
inline constexpr size_t kPieceLines = 512;
inline constexpr double kPieceRows = 512;
inline constexpr size_t kPieceLeastLines = 16;
inline constexpr size_t kPieceWindow = 64;

// One piece of a chain of points: from start on the line chain[first] -> chain[first + 1] through the
// points in between to end on the line chain[last - 1] -> chain[last]; along is the length of the path
// before start.
struct PathPiece {
    size_t first = 0;
    size_t last = 0;
    Vec start{0, 0};
    Vec end{0, 0};
    double along = 0;
};

// The pieces of a chain whose path has run along before its first point, for a pen whose cap reaches
// capReach beyond a line's end (0 for flat ends). The last piece is the rest of the chain after the last
// cut, which is where it would be had the chain gone on: a path that goes on is cut as it would be cut
// had it been given at once. A chain of fewer than two points is one piece of itself.
std::vector<PathPiece> CutIntoPieces(std::span<const Vec> chain, double capReach, double along);

}  // namespace cairo_detail
