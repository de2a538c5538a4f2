// The rubber band of the two-click fences of the pick commands: a line or an axis-aligned rectangle
// from the fence's start to its end, drawn in XOR by the command's rubber-band state.
#pragma once

class CComBase;
class CDC;
class CDPoint;
class CVect;

enum class FenceShape { Line, Rectangle };

// One mouse move: state 0 moves the end to point and draws; state 1 erases at the old end, moves the
// end and draws; state 2 draws at the old end only (erasing). Nothing without a context or a view.
void TrackFence(CComBase& command, CDC* dc, CVect& fence, const CDPoint& point, FenceShape shape);
// Takes the fence off the screen when it is drawn there (state 1) and leaves the state at 2.
void EraseFence(CComBase& command, CDC* dc, CVect& fence, FenceShape shape);
