// One-pixel lines and two-colour frames, as controls draw their edges and bevels.
#pragma once

#include "platform/gdi/Gdi.h"

// A line from (x1, y1) to (x2, y2), its end point not drawn, with a solid one-pixel pen of the colour.
void DrawSegment(CDC& dc, int x1, int y1, int x2, int y2, COLORREF color);
// A rectangle's frame: topLeft on the top and left edges, bottomRight on the bottom and right ones.
void DrawTwoColourFrame(CDC& dc, const RECT& rect, COLORREF topLeft, COLORREF bottomRight);
