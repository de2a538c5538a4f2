// Drawing of the polyline length dimension: the dimension polyline, the value text on its text segment
// (and dragging it to another segment), the extension lines and the marks along the end segments, and the
// rotated and mirrored previews.
#include "core/dimensions/SizeJntLine.h"

#include "core/entities/Line.h"
#include "core/entities/MarkPoint.h"
#include "core/entities/Text.h"
#include "core/entities/Vect.h"
#include "core/geometry/Angles.h"
#include "core/geometry/Constants.h"
#include "core/geometry/ViewInfo.h"

// Draws the dimension and its moving, rotated and mirrored previews from a Layout, a set of point
// copies. TakeLayout refreshes S and E from the polyline and fills the layout; the caller shifts
// or maps those copies, and DrawLayout places the text, extension lines and marks from them, so a
// preview leaves the polyline and the measured points alone. The polyline draws itself beforehand.
// The text and mark objects are the dimension's own, and DrawLayout moves them even without a
// context. When TakeLayout returns false the layout is not filled and must not be used.
bool CSizeJntLine::TakeLayout(Layout& layout)
{
    if (m_pSizeLine == nullptr || m_pSizeLine->GetSize() < 2)
        return false;
    SetSizePoint();
    const int count = m_pSizeLine->GetSize();
    const int section = TextSection();
    layout.start = m_ptSizeS;
    layout.end = m_ptSizeE;
    layout.measuredS = m_ptSubS;
    layout.measuredE = m_ptSubE;
    layout.textFrom = *m_pSizeLine->GetPt(section);
    layout.textTo = *m_pSizeLine->GetPt(section + 1);
    // With only two points these are the end and the start themselves, so both marks turn along
    // the single segment.
    layout.second = *m_pSizeLine->GetPt(1);
    layout.lastButOne = *m_pSizeLine->GetPt(count - 2);
    return true;
}

void CSizeJntLine::DrawLayout(CDC* dc, CWnd* view, int mode, Layout& layout, CDPoint* offset, bool selectPen)
{
    // DrawScaleText also wants two measured points. These form a line parallel to the text segment
    // and just as long: for (0,0)-(10,0), with positive angles counter-clockwise, they are (0,10)
    // and (10,10).
    CDPoint across = layout.textTo;
    Rotate(across, kHalfPi, &layout.textFrom);
    CDPoint back = layout.textFrom;
    Rotate(back, -kHalfPi, &layout.textTo);
    const double angle = GetSizeLineAngle(&layout.textFrom, &layout.textTo);
    DrawScaleText(dc, view, mode, &layout.textFrom, &layout.textTo, &across, &back, angle, offset);

    if (dc != nullptr) {
        if (selectPen)
            SelectPen(dc, view, mode);
        CViewInfo* vi = GetViewInfo(view);
        DrawSubLine(dc, vi, m_bSubLineS, &layout.start, &layout.measuredS, nullptr);
        DrawSubLine(dc, vi, m_bSubLineE, &layout.end, &layout.measuredE, nullptr);
    }
    // Without a context DrawMark only places and turns the marks.
    DrawMark(dc, view, mode, m_pMarkS, &layout.start, &layout.start, &layout.second,
             GetSizeLineAngle(&layout.start, &layout.second));
    // Each mark takes the angle of its own end segment, not of the straight line from S to E.
    DrawMark(dc, view, mode, m_pMarkE, &layout.end, &layout.lastButOne, &layout.end,
             GetSizeLineAngle(&layout.lastButOne, &layout.end));
}

void CSizeJntLine::Draw(CDC* dc, CWnd* view, int mode, CDPoint* offset, int all)
{
    if (SelectPenAndView(dc, view, mode) == nullptr)
        return;
    if (m_pSizeLine != nullptr)
        m_pSizeLine->Draw(dc, view, mode, offset, all);
    Layout layout;
    if (!TakeLayout(layout))
        return;

    const CDPoint shift = offset != nullptr ? *offset : CDPoint(0.0, 0.0);
    CDPoint* working[] = {&layout.start,     &layout.second,    &layout.end,      &layout.lastButOne,
                          &layout.measuredS, &layout.measuredE, &layout.textFrom, &layout.textTo};
    int moved = 0;
    // Without all, only points flagged by a capture follow the offset; the flags came along when
    // the vertices were copied into the layout.
    for (CDPoint* point : working) {
        if (all || point->flag) {
            *point += shift;
            ++moved;
        }
    }

    // Dragging the text alone: it goes to the segment nearest the dragged point, at its distance, for
    // this drawing only.
    const int savedSection = m_nTextPos;
    const double savedDistance = m_dTextDist;
    const CDPoint savedOrigin = m_pText != nullptr ? m_pText->GetOrg() : CDPoint();
    // Once a layout point has moved, the text simply follows its segment, so the search for
    // another segment is left out.
    const bool dragged = !all && moved == 0 && m_pText != nullptr && m_pText->GetOrg().flag;
    if (dragged) {
        CDPoint target = m_pText->GetOrg() + shift;
        m_nTextPos = GetNearSection(&target);
        const int section = TextSection();
        layout.textFrom = *m_pSizeLine->GetPt(section);
        layout.textTo = *m_pSizeLine->GetPt(section + 1);
        // The distance must be taken from the same segment that textFrom and textTo now name,
        // since DrawScaleText applies it there.
        m_dTextDist = TextDistance(target, layout.textFrom, layout.textTo);
    }

    DrawLayout(dc, view, mode, layout, offset, true);

    // DrawScaleText has moved the text object. The saved origin restores place and flag together,
    // so the next step of the drag starts from the stored position and not from this preview.
    if (dragged) {
        m_nTextPos = savedSection;
        m_dTextDist = savedDistance;
        m_pText->SetOrg(savedOrigin);
    }
}

template <class Map>
void CSizeJntLine::DrawMappedPreview(CDC* dc, CWnd* view, Map map)
{
    Layout layout;
    if (!TakeLayout(layout))
        return;
    for (CDPoint* point : {&layout.start, &layout.second, &layout.end, &layout.lastButOne, &layout.measuredS,
                           &layout.measuredE, &layout.textFrom, &layout.textTo})
        map(*point);
    // The points are already mapped, so no offset is passed. The text angle is worked out from the
    // mapped segment, which keeps the text readable after a mirror.
    DrawLayout(dc, view, kDrawRubber, layout, nullptr, false);
}

void CSizeJntLine::DrawRot(CDC* dc, CWnd* view, CDPoint* centre, double angle, int passOn)
{
    if (centre == nullptr || SelectPenAndView(dc, view, kDrawRubber) == nullptr)
        return;
    if (m_pSizeLine != nullptr)
        m_pSizeLine->DrawRot(dc, view, centre, angle, passOn);
    DrawMappedPreview(dc, view, [&](CDPoint& point) { Rotate(point, angle, centre); });
}

void CSizeJntLine::DrawMirror(CDC* dc, CWnd* view, CVect* axis, int passOn)
{
    if (axis == nullptr || SelectPenAndView(dc, view, kDrawRubber) == nullptr)
        return;
    if (m_pSizeLine != nullptr)
        m_pSizeLine->DrawMirror(dc, view, axis, passOn);
    DrawMappedPreview(dc, view, [&](CDPoint& point) { MirrorPoint(axis, point); });
}
