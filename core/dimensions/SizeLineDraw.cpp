// CSizeLine: drawing, the dragging of its ends and measured points (sliding along the extension lines),
// moving and the previews.
#include "core/dimensions/SizeLine.h"

#include "core/draw/DrawFunctions.h"
#include "core/entities/MarkPoint.h"
#include "core/entities/Text.h"
#include "core/entities/Vect.h"
#include "core/geometry/Geometry.h"
#include "platform/window/Application.h"
#include "platform/window/WinDefs.h"

// Draw, DrawRot and DrawMirror work on copies of the four points and hand them to DrawPlacedLine,
// so a preview leaves the stored points alone; Offset writes the result of a drag into them. Draw
// and Offset take the captured flags in the same order: ends, then P3, then P4, and the text only
// when no point is captured. Draw adds its offset while Offset subtracts its own, so a preview by
// v matches an Offset by -v. A change to one drag path needs the same change in the other.
bool CSizeLine::MovesFreely()
{
    return GetKeyState(VK_CONTROL) < 0 && GetKeyState(VK_SHIFT) >= 0;
}

// With S (0,10), E (50,10), P3 (0,0), P4 (50,0) and a drag of (3,5), c is (3,15) and d is (53,15);
// crossing them with the extension lines gives (0,15) and (50,15), so the sideways part of the
// drag drops out.
void CSizeLine::DraggedEnds(const CDPoint& c, const CDPoint& d, CDPoint& start, CDPoint& end) const
{
    if (MovesFreely()) {
        start = c;
        end = d;
        return;
    }
    // An extension line that gives no crossing (parallel to the dimension line, or of no length along
    // with it) leaves that end where it was dragged.
    start = CrossOr(c, d, m_ptSizeS, m_ptSubS, c);
    end = CrossOr(d, c, m_ptSizeE, m_ptSubE, d);
}

void CSizeLine::DrawSizeLine(CDC* dc, CViewInfo* view, CDPoint* start, CDPoint* end)
{
    if (m_nDirectType != kDimLineInside && m_nDirectType != kDimOuterPieces && m_nDirectType != kDimLineThrough)
        return;
    if (m_nDirectType == kDimLineInside) {
        MyLine(dc, view, start, end);
        return;
    }
    // The outer points are worked out from the ends passed in, not from the stored S and E, so
    // they follow a preview.
    CDPoint e1 = GetSizeExtS(start, end);
    CDPoint e2 = GetSizeExtE(start, end);
    if (m_nDirectType == kDimOuterPieces) {
        MyLine(dc, view, start, &e1);
        MyLine(dc, view, &e2, end);
    } else {
        MyLine(dc, view, &e1, &e2);
    }
}

void CSizeLine::DrawPlacedLine(CDC* dc, CWnd* view, CViewInfo* vi, int mode, CDPoint p1, CDPoint p2, CDPoint p3,
                               CDPoint p4, CDPoint* offset, bool reselectPen)
{
    // One angle, taken from the ends as placed, serves the text and both marks, so they turn
    // together with the line.
    const double angle = GetSizeLineAngle(&p1, &p2);
    DrawScaleText(dc, view, mode, &p1, &p2, &p3, &p4, angle, offset);
    if (reselectPen)
        SelectPen(dc, view, mode);
    DrawSizeLine(dc, vi, &p1, &p2);
    DrawSubLine(dc, vi, m_bSubLineS, &p1, &p3, nullptr);
    DrawSubLine(dc, vi, m_bSubLineE, &p2, &p4, nullptr);
    DrawMark(dc, view, mode, m_pMarkS, &p1, &p1, &p3, angle);
    DrawMark(dc, view, mode, m_pMarkE, &p2, &p2, &p4, angle);
}

void CSizeLine::Draw(CDC* dc, CWnd* view, int mode, CDPoint* offset, int all)
{
    CViewInfo* vi = SelectPenAndView(dc, view, mode);
    if (vi == nullptr)
        return;
    const CDPoint shift = offset ? *offset : CDPoint();
    // DragText changes the stored text placement, so it is saved before anything can drag it.
    const TextPlacement saved = SaveTextPlacement();
    bool dragged = false;
    CDPoint p1 = m_ptSizeS;
    CDPoint p2 = m_ptSizeE;
    CDPoint p3 = m_ptSubS;
    CDPoint p4 = m_ptSubE;
    if (all) {
        p1 += shift;
        p2 += shift;
        p3 += shift;
        p4 += shift;
    } else {
        // Both ends get the shift even when only one is captured, which keeps the direction of the
        // dimension line.
        const bool endMoved = m_ptSizeS.flag || m_ptSizeE.flag;
        if (endMoved)
            DraggedEnds(m_ptSizeS + shift, m_ptSizeE + shift, p1, p2);
        // The moved extension line stays parallel to the old one and S goes where it meets the
        // dimension line: with S (0,10), E (50,10), P3 (0,0) and a shift of (4,3), p3 is (4,3) and
        // p1 becomes (4,10).
        if (m_ptSubS.flag) {
            p3 = m_ptSubS + shift;
            p1 = CrossOr(m_ptSizeS + shift, p3, p1, p2, p1);
        }
        if (m_ptSubE.flag) {
            p4 = m_ptSubE + shift;
            p2 = CrossOr(m_ptSizeE + shift, p4, p1, p2, p2);
        }
        if (!endMoved && !m_ptSubS.flag && !m_ptSubE.flag && m_pText != nullptr && TextOrigin().flag) {
            DragText(TextOrigin() + shift, p1, p2);
            dragged = true;
        }
    }
    DrawPlacedLine(dc, view, vi, mode, p1, p2, p3, p4, offset, true);
    if (dragged)
        RestoreTextPlacement(saved);
}

void CSizeLine::Offset(CDPoint* d, int all)
{
    if (d == nullptr)
        return;
    if (all) {
        CSizeRadius::Offset(d, 1);
        m_ptSubS -= *d;
        m_ptSubE -= *d;
        return;
    }
    // The old ends are kept because the steps below overwrite S and E, while the direction of each
    // extension line must come from where its end stood before the drag.
    const CDPoint s0 = m_ptSizeS;
    const CDPoint e0 = m_ptSizeE;
    const bool endMoved = m_ptSizeS.flag || m_ptSizeE.flag;
    if (endMoved) {
        CDPoint start;
        CDPoint end;
        DraggedEnds(m_ptSizeS - *d, m_ptSizeE - *d, start, end);
        m_ptSizeS.SetXY(start.x, start.y);
        m_ptSizeE.SetXY(end.x, end.y);
    }
    if (m_ptSubS.flag) {
        m_ptSubS -= *d;
        const CDPoint at = CrossOr(s0 - *d, m_ptSubS, m_ptSizeS, m_ptSizeE, m_ptSizeS);
        m_ptSizeS.SetXY(at.x, at.y);
    }
    if (m_ptSubE.flag) {
        m_ptSubE -= *d;
        const CDPoint at = CrossOr(e0 - *d, m_ptSubE, m_ptSizeS, m_ptSizeE, m_ptSizeE);
        m_ptSizeE.SetXY(at.x, at.y);
    }
    if (!endMoved && !m_ptSubS.flag && !m_ptSubE.flag && m_pText != nullptr && TextOrigin().flag)
        DragText(TextOrigin() - *d, m_ptSizeS, m_ptSizeE);
}

// No offset is passed, since the points are already in their final place.
void CSizeLine::DrawRot(CDC* dc, CWnd* view, CDPoint* centre, double angle, int /*passOn*/)
{
    CViewInfo* vi = SelectPenAndView(dc, view, 1);
    if (vi == nullptr)
        return;
    CDPoint points[4] = {m_ptSizeS, m_ptSizeE, m_ptSubS, m_ptSubE};
    for (CDPoint& p : points)
        Rotate(p, angle, centre);
    DrawPlacedLine(dc, view, vi, 1, points[0], points[1], points[2], points[3], nullptr, false);
}

// S and E keep their roles after mirroring, so each end stays paired with its own measured point
// and mark.
void CSizeLine::DrawMirror(CDC* dc, CWnd* view, CVect* axis, int /*passOn*/)
{
    CViewInfo* vi = SelectPenAndView(dc, view, 1);
    if (vi == nullptr)
        return;
    CDPoint points[4] = {m_ptSizeS, m_ptSizeE, m_ptSubS, m_ptSubE};
    for (CDPoint& p : points)
        MirrorPoint(axis, p);
    DrawPlacedLine(dc, view, vi, 1, points[0], points[1], points[2], points[3], nullptr, false);
}
