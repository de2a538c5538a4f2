// The XOR preview and point removal the open and closed curve commands share.
#include "commands/CurvePreview.h"

#include "core/draw/DrawModes.h"
#include "core/entities/Spline.h"
#include "platform/gdi/Dc.h"

// Draws the spline being entered and removes single points from it; both helpers return early on
// null pointers.
void DrawCurvePreview(CDC* dc, CWnd* view, CSpline* curve)
{
    if (dc == nullptr || view == nullptr || curve == nullptr)
        return;
    curve->SelectPen(dc, view, kDrawRubber);
    CDPoint origin;
    curve->Draw(dc, view, kDrawRubber, &origin, 1);
}

void DeleteCurvePoint(CSpline* curve, int index)
{
    if (curve == nullptr || index < 0 || index >= curve->GetSize())
        return;
    CPtrArray* points = curve->GetPointArray();
    // RemoveAt drops only the pointer, so the point is deleted first, while index still names it.
    delete static_cast<CDPoint*>(points->GetAt(index));
    points->RemoveAt(index);
}
