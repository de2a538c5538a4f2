// One-pixel lines, two-colour frames, raised boxes and arrows, as controls draw their edges, bevels and
// buttons, and the face of a scroll bar.
#pragma once

#include "platform/gdi/Gdi.h"

// The colours of a control's face and of its bevels' light, shadow and dark edges.
constexpr COLORREF kControlFace = RGB(212, 208, 200);
constexpr COLORREF kControlLight = RGB(255, 255, 255);
constexpr COLORREF kControlShadow = RGB(128, 128, 128);
constexpr COLORREF kControlDark = RGB(64, 64, 64);

// A line from (x1, y1) to (x2, y2), its end point not drawn, with a solid one-pixel pen of the colour.
void DrawSegment(CDC& dc, int x1, int y1, int x2, int y2, COLORREF color);
// A rectangle's frame: topLeft on the top and left edges, bottomRight on the bottom and right ones.
void DrawTwoColourFrame(CDC& dc, const RECT& rect, COLORREF topLeft, COLORREF bottomRight);
// A small solid black triangle in the middle of box, pointing the way given: the arrow of a drop button,
// a spin button or a scroll bar's button.
enum class ArrowWay { Up, Down, Left, Right };
void DrawArrowGlyph(CDC& dc, const RECT& box, ArrowWay way);
// A raised box in the face colour: a button's face, a scroll bar's arrow or thumb.
void DrawRaisedBox(CDC& dc, const RECT& rect);
// A scroll bar in rect: an arrow button at each end, the track between them and the thumb on it.
// position (0 to 1) is where the thumb stands between the track's ends; shown (0 to 1) is the part of
// the whole that the view shows, which the thumb's length follows (0: a square thumb, a bar that names
// no page).
void DrawScrollBar(CDC& dc, const RECT& rect, bool vertical, double position, double shown);
