// One-pixel lines and two-colour frames.
#include "platform/gdi/Frames.h"

void DrawSegment(CDC& dc, int x1, int y1, int x2, int y2, COLORREF color)
{
    CPen pen(PS_SOLID, 1, color);
    CPen* old = dc.SelectObject(&pen);
    dc.MoveTo(x1, y1);
    dc.LineTo(x2, y2);
    dc.SelectObject(old);
}

void DrawTwoColourFrame(CDC& dc, const RECT& rect, COLORREF topLeft, COLORREF bottomRight)
{
    DrawSegment(dc, rect.left, rect.top, rect.right - 1, rect.top, topLeft);
    DrawSegment(dc, rect.left, rect.top, rect.left, rect.bottom - 1, topLeft);
    DrawSegment(dc, rect.left, rect.bottom - 1, rect.right, rect.bottom - 1, bottomRight);
    DrawSegment(dc, rect.right - 1, rect.top, rect.right - 1, rect.bottom, bottomRight);
}
