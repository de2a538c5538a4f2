// The sources of the figure command of CBlockArray share these: the tolerance its search works to,
// small helpers on the lines of a figure, the division of a figure by its dividing lines, the rows of
// its triangles measured as the area table lists them, and what its refusals and notes name.
#pragma once

#include "core/entities/Line.h"
#include "core/entities/MyObList.h"
#include "core/geometry/DPoint.h"
#include "platform/base/String.h"
#include "slopeworks/area/FigureCutting.h"

#include <memory>
#include <utility>
#include <vector>

namespace block_array_figures_detail {

// How near lines of the picked figures meet, in paper millimetres; and in a figure's own search, how near
// a point lies to a line to lie on it: a diagonal passing that near a corner or the end of a dividing line
// passes through it, and a triangle whose corner lies that near its opposite side is no piece. One
// tolerance for both, measured alike (LiesOnSegment), so that the search never takes a diagonal whose
// sliver it then refuses.
constexpr double kPickTolerance = 0.0001;

// The lines among the entities of a list.
std::vector<CLine*> LinesOfList(const CMyObList& list);
// The polylines among picked entities: a curve is a line of its own kind, no polyline.
std::vector<CLine*> PolylinesOfList(const CMyObList& list);
// A new line from a to b.
CLine* NewSegment(const CDPoint& a, const CDPoint& b);
// Whether p lies within the pick tolerance of the segment ab, away from its ends.
bool LiesOnSegment(const CDPoint& p, const CDPoint& a, const CDPoint& b);
// The first and the last point of a line.
const CDPoint& FirstEnd(CLine* line);
const CDPoint& LastEnd(CLine* line);
// The side k (0 A, 1 B, 2 C) of a triangle line c0, c1, c2, c0.
void SideOf(CLine* triangle, int k, CDPoint& a, CDPoint& b);
// Every point of the line is a number within kMaxFigureCoordinate of the origin.
bool WithinFigureRange(CLine* line);

// Deletes the entities of a list at the end of a scope; the list object stays.
struct OwnedEntities {
    CMyObList list;
    ~OwnedEntities() { list.DeleteAll(); }
};

// The figure as drawn: its outline with a corner wherever a dividing line meets or crosses one of its
// sides, and its dividing lines cut wherever they meet or cross each other or the outline, the pieces
// inside the outline kept. A dividing line whose end lies within the tolerance of a corner or side joins
// it there (JoinedToOutline). A piece that leads nowhere (an end that is no corner and no end of another
// piece) divides nothing and goes, again and again. Lines crossing each other would otherwise close
// triangles over each other, and a line ending on a side, no corner there, would close none.
std::unique_ptr<CLine> DivideFigure(CLine* polygon, CMyObList* innerLines, CMyObList& pieces);

// The sides of a triangle line (A, B, C) in metres at its scale, rounded to the decimals the area table
// shows them with: the command's setting, which the site's own copy only takes at LoadSettings.
void RoundedSides(CLine* triangle, double sides[3]);
// The area the table lists for the row of a triangle line, from the sides the block keeps, rounded as
// the table shows it (with the rounding in force): NaN when its rounded sides no longer close (計算不能).
double ListedArea(CLine* triangle);
// Whether the row of a triangle line lies within the rounding of its own triangle: the area the table
// lists for it against the area between its corners at its scale. A row of 計算不能 does not.
bool RowWithinRounding(CLine* triangle);
// The same for the closed triangle line through the corners at the scale (a scale of 0 or less taken as
// 1, as a line takes it), without making the line.
bool RowWithinRounding(const FigureTriangle& corners, int scale);
// The listed area of the row of a triangle at a scale less the area between its corners, in square metres;
// not a number where that lies beyond the row's bound.
double RowMiss(const FigureTriangle& corners, int scale);
// Whether the row of every triangle line lies within the rounding of its own triangle.
bool AllRowsWithinRounding(CMyObList* tris);

// The figure as a refusal names it: its first corner and its number of corners.
CString FigureNaming(CLine* polygon);
// The note naming the picked lines along which no side of a figure and no dividing piece runs, given
// those sides and pieces; empty when every line is used. A side or piece runs along a line where its ends
// and its middle lie within twice the tolerance of it: the faces ran the line through points near it, and
// an end of a piece may have joined a side since. So a copy of an outline drawn a little beside it is
// used, and a line that ends on a side is not used by that side.
CString UnusedLinesNote(const CMyObList& innerLines, const std::vector<std::pair<CDPoint, CDPoint>>& drawn);
// What the refusal of picked lines that close no face names: the open polyline whose ends come nearest
// each other (an outline left open), with the gap between them; else the first closed polyline, which
// closes no face of its own (narrower than the tolerance); else nothing.
CString NoOutlineNaming(CMyObList* picked);
// The three corners of the row that the table lists farthest from its own triangle.
CString WorstRowNaming(CMyObList* tris);
// The ends of the outline's shortest side.
CString ShortestSideNaming(CLine* outline);

} // namespace block_array_figures_detail
