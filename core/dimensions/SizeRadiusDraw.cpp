// CSizeRadius: drawing, the placement of the value text and its dragging, and the previews.
#include "core/dimensions/SizeRadius.h"

#include "core/draw/DrawFunctions.h"
#include "core/entities/MarkPoint.h"
#include "core/entities/Text.h"
#include "core/entities/Vect.h"
#include "core/geometry/Geometry.h"

#include <cmath>

namespace {

// Draws the dimension and its drag, rotation and mirror previews through one path: each caller
// prepares two end points, and DrawPlaced derives the angle and measured points from them, then
// draws text, line and marks. Previews work on copies of S and E, so those members stay unchanged.
// The text does carry state: DrawScaleText stores the origin and angle it works out, and DragText
// writes the position code and distance, which Draw restores after a preview.
CDPoint Moved(const CDPoint& p, const CDPoint* offset)
{
    return offset ? CDPoint(p.x + offset->x, p.y + offset->y, p.flag) : p;
}

} // namespace

void CSizeRadius::DrawScaleText(CDC* dc, CWnd* view, int mode, CDPoint* p1, CDPoint* p2, CDPoint* p3,
                                CDPoint* p4, double angle, CDPoint* offset)
{
    if (m_pText == nullptr || m_nScaleMode == kDimValueNone)
        return;
    if (m_nScaleMode != kDimValueManual) {
        CVect measured(*p3, *p4);
        CVect line(*p1, *p2);
        m_pText->SetString(GetScaleStr(&measured, &line));
    }
    CDPoint zero(0.0, 0.0);
    if (m_nTextPos == kDimTextFree) {
        m_pText->Draw(dc, view, mode, offset ? offset : &zero, 1);
        return;
    }

    const double width = m_pText->GetWidth();
    CDPoint pivot;
    CDPoint at;
    // The place is worked out as if the line ran horizontally and is then turned about the pivot.
    // With an end at (0,10), angle pi/2, width 4, mark length 3 and distance 1, it starts at
    // (5,11) and turns to (-1,15), past the end and left of the line.
    if (m_nTextPos == kDimTextBeyondStart) {
        const double beside = width / 2.0 + (m_pMarkS ? m_pMarkS->m_length : 0.0);
        at.SetXY(p1->x - beside, p1->y);
        pivot = *p1;
    } else if (m_nTextPos == kDimTextBeyondEnd) {
        const double beside = width / 2.0 + (m_pMarkE ? m_pMarkE->m_length : 0.0);
        at.SetXY(p2->x + beside, p2->y);
        pivot = *p2;
    } else {
        m_pText->SetPosition(kTextCentre + kTextBottom);
        at.SetXY((p1->x + p2->x) / 2.0, (p1->y + p2->y) / 2.0);
        pivot = at;
    }
    // The text stands above the line as it is read and never upside down.
    double textAngle = angle;
    const double distance = FiniteOr(m_dTextDist, 0.0);
    // Exactly -pi/2 falls into the other branch, so a downward line carries its text at +pi/2 like
    // an upward one. For an angle of pi the distance is subtracted first, and the half turn then
    // brings the text back above the line.
    if (angle > -kHalfPi && angle <= kHalfPi) {
        at.y += distance;
    } else {
        at.y -= distance;
        textAngle = angle + kPi;
    }
    Rotate(at, angle, &pivot);
    // A mark length or character size that is no number (a damaged record) places nothing: the text
    // stays where it was rather than going nowhere.
    if (std::isfinite(at.x) && std::isfinite(at.y) && std::isfinite(textAngle)) {
        // The point is a fresh one, so it takes over the old origin's flag; otherwise drawing
        // during a drag could lose the capture of the text.
        at.flag = m_pText->GetOrg().flag;
        m_pText->SetAngle(textAngle);
        m_pText->SetOrg(at);
    }
    m_pText->Draw(dc, view, mode, &zero, 1);
}

CDPoint CSizeRadius::GetSizeExtS(CDPoint* /*from*/, CDPoint* /*to*/) { return m_ptSizeS; }

CDPoint CSizeRadius::GetSizeExtE(CDPoint* from, CDPoint* to)
{
    const CDPoint& a = from ? *from : m_ptSizeS;
    const CDPoint& b = to ? *to : m_ptSizeE;
    return ExtendedPast(a, b, kDimTextBeyondEnd, m_pMarkE);
}

void CSizeRadius::DrawSizeLine(CDC* dc, CViewInfo* view, CDPoint* start, CDPoint* end)
{
    CDPoint ext;
    // Only the end side is extended: outer pieces give the single piece beyond E, line through
    // gives one line from S to the extension point. Other codes draw no line.
    switch (m_nDirectType) {
    case kDimLineInside:
        MyLine(dc, view, start, end);
        break;
    case kDimOuterPieces:
        ext = GetSizeExtE(start, end);
        MyLine(dc, view, &ext, end);
        break;
    case kDimLineThrough:
        ext = GetSizeExtE(start, end);
        MyLine(dc, view, start, &ext);
        break;
    default:
        break;
    }
}

void CSizeRadius::DragText(const CDPoint& t, const CDPoint& p1, const CDPoint& p2)
{
    CDPoint foot;
    CrossLP(&p1, &p2, &t, foot);
    // The ends are sorted by x so that the sign of the area tells above from below whichever end
    // is the start. Equal x cannot be sorted, so a downward vertical has its sign reversed below
    // and counts as an upward one.
    const CDPoint corners[3] = {p2.x < p1.x ? p2 : p1, p2.x < p1.x ? p1 : p2, t};
    bool below = CoordArea(corners, 3) < 0.0;
    if (p1.x == p2.x && p2.y < p1.y)
        below = !below;
    const double distance = Hypot(t, foot);
    m_dTextDist = below ? -distance : distance;

    const CDPoint middle((p1.x + p2.x) / 2.0, (p1.y + p2.y) / 2.0);
    const double toStart = Hypot(t, p1);
    const double toEnd = Hypot(t, p2);
    const double toMiddle = Hypot(t, middle);
    // The text belongs to an end when it is nearer to it than to the middle. On a line from x = 0
    // to 10 that means x below 2.5 or above 7.5; a tie at 2.5 or 7.5 stays centred.
    m_nTextPos = kDimTextCentred;
    if (toStart < toEnd) {
        if (toMiddle > toStart)
            m_nTextPos = kDimTextBeyondStart;
    } else if (toMiddle > toEnd) {
        m_nTextPos = kDimTextBeyondEnd;
    }
}

void CSizeRadius::Draw(CDC* dc, CWnd* view, int mode, CDPoint* offset, int all)
{
    CViewInfo* vi = SelectPenAndView(dc, view, mode);
    if (vi == nullptr)
        return;
    // Must be taken before DragText overwrites the placement, since a preview may not change the
    // dimension's own settings.
    const TextPlacement saved = SaveTextPlacement();
    bool dragged = false;
    CDPoint p1 = m_ptSizeS;
    CDPoint p2 = m_ptSizeE;
    if (all) {
        p1 = Moved(m_ptSizeS, offset);
        p2 = Moved(m_ptSizeE, offset);
    } else {
        if (m_ptSizeS.flag)
            p1 = Moved(m_ptSizeS, offset);
        if (m_ptSizeE.flag)
            p2 = Moved(m_ptSizeE, offset);
        if (!m_ptSizeS.flag && !m_ptSizeE.flag && m_pText != nullptr && TextOrigin().flag) {
            DragText(Moved(TextOrigin(), offset), p1, p2);
            dragged = true;
        }
    }

    DrawPlaced(dc, view, vi, mode, p1, p2, offset, true);
    if (dragged)
        RestoreTextPlacement(saved);
}

void CSizeRadius::DrawPlaced(CDC* dc, CWnd* view, CViewInfo* vi, int mode, CDPoint p1, CDPoint p2,
                             CDPoint* offset, bool reselectPen)
{
    const double angle = GetSizeLineAngle(&p1, &p2);
    // Gives the two measured points beside the line, as far apart as p1 and p2: for (0,0) and
    // (10,0) they are (0,10) and (10,10).
    CDPoint p = p2;
    Rotate(p, kHalfPi, &p1);
    CDPoint q = p1;
    Rotate(q, -kHalfPi, &p2);
    DrawScaleText(dc, view, mode, &p1, &p2, &p, &q, angle, offset);
    // Drawing the text may leave another pen selected, and the dimension line needs its own.
    if (reselectPen)
        SelectPen(dc, view, mode);
    DrawSizeLine(dc, vi, &p1, &p2);
    DrawMark(dc, view, mode, m_pMarkS, &p1, &p1, &p, angle);
    DrawMark(dc, view, mode, m_pMarkE, &p2, &p1, &p, angle);
}

void CSizeRadius::MarkRefresh()
{
    // The same angle rule as in DrawPlaced, so the stored marks agree with the drawn ones.
    const double angle = GetSizeLineAngle(&m_ptSizeS, &m_ptSizeE);
    PlaceMark(m_pMarkS, m_ptSizeS, angle);
    PlaceMark(m_pMarkE, m_ptSizeE, angle);
}

void CSizeRadius::DrawRot(CDC* dc, CWnd* view, CDPoint* centre, double angle, int /*passOn*/)
{
    CViewInfo* vi = SelectPenAndView(dc, view, 1);
    if (vi == nullptr)
        return;
    CDPoint p1 = m_ptSizeS;
    CDPoint p2 = m_ptSizeE;
    // Turns the same two points as Rot, but on copies. With no offset passed on, a free text is
    // drawn at its present origin.
    Rotate(p1, angle, centre);
    Rotate(p2, angle, centre);
    DrawPlaced(dc, view, vi, 1, p1, p2, nullptr, false);
}

void CSizeRadius::DrawMirror(CDC* dc, CWnd* view, CVect* axis, int /*passOn*/)
{
    CViewInfo* vi = SelectPenAndView(dc, view, 1);
    if (vi == nullptr)
        return;
    CDPoint p1 = m_ptSizeS;
    CDPoint p2 = m_ptSizeE;
    MirrorPoint(axis, p1);
    MirrorPoint(axis, p2);
    DrawPlaced(dc, view, vi, 1, p1, p2, nullptr, false);
}
