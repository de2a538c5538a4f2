// CSizeArc: the extended dimension arc, the value text along the arc, the end marks on the tangents,
// drawing with its stretching previews, and the rotation and mirror previews.
#include "core/dimensions/SizeArc.h"

#include "core/draw/DrawFunctions.h"
#include "core/entities/Arc.h"
#include "core/entities/MarkPoint.h"
#include "core/entities/StrokeTypes.h"
#include "core/entities/Text.h"
#include "core/entities/Vect.h"
#include "core/geometry/Geometry.h"

#include <cmath>
#include <memory>

namespace {

CDPoint Moved(const CDPoint& p, const CDPoint& offset)
{
    return CDPoint(p.x + offset.x, p.y + offset.y, p.flag);
}

// 1 when the middle of an arc lies in the upper half of its circle (its direction in (0, pi]).
bool InUpperHalf(double middleDirection) { return 0.0 < middleDirection && middleDirection <= kPi; }

// The direction a mark at point of the dimension arc about centre lies along: the counter-clockwise
// tangent.
double TangentAt(const CDPoint& centre, const CDPoint& point) { return MyAtan(&centre, &point) + kHalfPi; }

} // namespace

// ---- Outer extensions and the dimension line ----------------------------------------------------------

double CSizeArc::GetSizeExtS(CArc* arc)
{
    if (arc == nullptr)
        arc = m_pDimArc;
    // An arc of no radius (the cursor on the centre while the command asks for the radius) has no
    // length to turn into an angle: it gets no outer extension.
    const double radius = arc->GetRad();
    const double turn = radius > 0.0 ? OuterExtension(kDimTextBeyondStart, m_pMarkS) / radius : 0.0;
    return std::isfinite(turn) ? arc->GetStartAngle() - turn : arc->GetStartAngle();
}

double CSizeArc::GetSizeExtE(CArc* arc)
{
    if (arc == nullptr)
        arc = m_pDimArc;
    const double radius = arc->GetRad();
    const double turn = radius > 0.0 ? OuterExtension(kDimTextBeyondEnd, m_pMarkE) / radius : 0.0;
    return std::isfinite(turn) ? arc->GetEndAngle() + turn : arc->GetEndAngle();
}

void CSizeArc::DrawSizeArc(CDC* dc, CViewInfo* view, CArc* arc)
{
    if (arc == nullptr)
        return;
    CDPoint centre = arc->GetOri();
    const double radius = arc->GetRad();
    switch (m_nDirectType) {
    case kDimLineInside:
        MyArc(dc, view, &centre, radius, arc->GetStartAngle(), arc->GetEndAngle());
        break;
    case kDimOuterPieces:
        MyArc(dc, view, &centre, radius, GetSizeExtS(arc), arc->GetStartAngle());
        MyArc(dc, view, &centre, radius, arc->GetEndAngle(), GetSizeExtE(arc));
        break;
    default:
        // Unlike the linear dimensions, the marks-only arrangement draws the extended line too.
        MyArc(dc, view, &centre, radius, GetSizeExtS(arc), GetSizeExtE(arc));
        break;
    }
}

// ---- Value text -------------------------------------------------------------------------------------

void CSizeArc::DrawScaleText(CDC* dc, CWnd* view, int mode, CArc* dimArc, CArc* measured)
{
    if (dimArc == nullptr || m_pText == nullptr || m_nScaleMode == kDimValueNone)
        return;
    if (m_nScaleMode != kDimValueManual)
        m_pText->SetString(GetScaleStr(measured, dimArc));

    CDPoint centre = dimArc->GetOri();
    CDPoint middle = dimArc->GetMidPoint();
    CDPoint pivot;
    CDPoint at;
    if (m_nTextPos == kDimTextBeyondStart) {
        pivot = dimArc->GetStartPoint();
        const double beside = m_pText->GetWidth() / 2.0 + (m_pMarkS ? m_pMarkS->m_length : 0.0);
        at.SetXY(pivot.x + beside, pivot.y);
    } else if (m_nTextPos == kDimTextBeyondEnd) {
        pivot = dimArc->GetEndPoint();
        const double beside = m_pText->GetWidth() / 2.0 + (m_pMarkE ? m_pMarkE->m_length : 0.0);
        at.SetXY(pivot.x - beside, pivot.y);
    } else {
        pivot = middle;
        at = middle;
    }
    const double tangent = GetSizeAtan(&centre, &pivot) - kHalfPi;
    const double middleDirection = GetSizeAtan(&centre, &middle);
    const double distance = std::isfinite(m_dTextDist) ? m_dTextDist : 0.0;
    // Upright along the tangent: outside an arc whose middle is in the upper half, inside otherwise.
    double textAngle = tangent;
    if (InUpperHalf(middleDirection)) {
        at.y += distance;
    } else {
        at.y -= distance;
        textAngle = tangent + kPi;
    }
    Rotate(at, tangent, &pivot);
    if (std::isfinite(at.x) && std::isfinite(at.y) && std::isfinite(textAngle)) {
        at.flag = m_pText->GetOrg().flag;
        m_pText->SetAngle(textAngle);
        m_pText->SetOrg(at);
    }
    CDPoint zero(0.0, 0.0);
    m_pText->Draw(dc, view, mode, &zero, 1);
}

void CSizeArc::DragText(const CDPoint& t, CArc* arc)
{
    const CDPoint centre = arc->GetOri();
    CDPoint middle = *arc->GetCachedPoint(1);
    const double toStart = Hypot(t, *arc->GetCachedPoint(0));
    const double toEnd = Hypot(t, *arc->GetCachedPoint(2));
    m_nTextPos = kDimTextCentred;
    if (Hypot(t, middle) > (toStart < toEnd ? toStart : toEnd))
        m_nTextPos = toStart < toEnd ? kDimTextBeyondStart : kDimTextBeyondEnd;
    CDPoint from = centre;
    const double distance = Hypot(centre, t) - arc->GetRad();
    m_dTextDist = InUpperHalf(GetSizeAtan(&from, &middle)) ? distance : -distance;
}

// ---- End marks ----------------------------------------------------------------------------------------

void CSizeArc::WhichTypeUorD(CMarkPoint* mark, CDPoint* a, CDPoint* b, double /*angle*/)
{
    if (mark == nullptr || a == nullptr || b == nullptr)
        return;
    int typeA = 0;
    int typeB = 0;
    if (!OneSidedHeadTypes(mark, typeA, typeB))
        return;
    const int type = mark->m_type;
    // The half of the circle the arc's middle lies in decides, not the tangent.
    const bool upper = InUpperHalf(GetSizeAtan(b, a));
    if (type == typeB && !upper)
        mark->m_type = typeA;
    else if (type == typeA && upper)
        mark->m_type = typeB;
}

// ---- Drawing ------------------------------------------------------------------------------------------

CArc* CSizeArc::MeasuredArcThrough(CArc* arc, const CDPoint& start, const CDPoint& end)
{
    CArc* measured = MeasuredArcOf(arc, start);
    *measured->GetCachedPoint(0) = start;
    *measured->GetCachedPoint(2) = end;
    return measured;
}

void CSizeArc::DrawPlaced(CDC* dc, CWnd* view, CViewInfo* vi, int mode, CArc* arc, CArc* measured,
                          const CDPoint& start, const CDPoint& end)
{
    DrawScaleText(dc, view, mode, arc, measured);
    SelectPen(dc, view, mode);
    DrawSizeArc(dc, vi, arc);

    CDPoint centre = arc->GetOri();
    CDPoint arcStart = *arc->GetCachedPoint(0);
    CDPoint arcMiddle = *arc->GetCachedPoint(1);
    CDPoint arcEnd = *arc->GetCachedPoint(2);
    // An arc of no radius has its ends on the centre: no direction for an extension line to take.
    if (arc->GetRad() > 0.0) {
        CDPoint measuredStart = start;
        CDPoint measuredEnd = end;
        DrawSubLine(dc, vi, m_bSubLineS, &arcStart, &measuredStart, nullptr);
        DrawSubLine(dc, vi, m_bSubLineE, &arcEnd, &measuredEnd, nullptr);
    }

    DrawMark(dc, view, mode, m_pMarkS, &arcStart, &arcMiddle, &centre, TangentAt(centre, arcStart));
    DrawMark(dc, view, mode, m_pMarkE, &arcEnd, &arcMiddle, &centre, TangentAt(centre, arcEnd));
}

void CSizeArc::MarkRefresh()
{
    if (m_pDimArc == nullptr)
        return;
    CArc arc(m_pDimArc);
    arc.Calc3Points();
    const CDPoint centre = arc.GetOri();
    PlaceMark(m_pMarkS, *arc.GetCachedPoint(0), TangentAt(centre, *arc.GetCachedPoint(0)));
    PlaceMark(m_pMarkE, *arc.GetCachedPoint(2), TangentAt(centre, *arc.GetCachedPoint(2)));
}

void CSizeArc::Draw(CDC* dc, CWnd* view, int mode, CDPoint* offset, int all)
{
    CViewInfo* vi = SelectPenAndView(dc, view, mode);
    if (vi == nullptr)
        return;
    const CDPoint shift = offset != nullptr ? *offset : CDPoint(0.0, 0.0);
    const TextPlacement saved = SaveTextPlacement();

    auto arc = std::make_unique<CArc>(m_pDimArc);
    CDPoint start = m_ptMeasuredS;
    CDPoint end = m_ptMeasuredE;
    std::unique_ptr<CArc> measured(MeasuredArcThrough(arc.get(), start, end));
    const CDPoint centre = arc->GetOri();
    const double dimRadius = Hypot(centre, *arc->GetCachedPoint(0));
    const double measuredRadius = Hypot(centre, start);

    if (all || (start.flag && end.flag)) {
        CDPoint back(-shift.x, -shift.y);
        arc->Offset(&back, all);
        arc->Calc3Points();
        start = Moved(start, shift);
        end = Moved(end, shift);
        measured.reset(MeasuredArcThrough(arc.get(), start, end));
    } else {
        int changes = StretchRadiusAtHandle(arc.get(), shift) ? 1 : 0;
        if (start.flag || end.flag) {
            CDPoint back(-shift.x, -shift.y);
            measured->Offset(&back, 0);
            start = *measured->GetCachedPoint(0);
            end = *measured->GetCachedPoint(2);
            // The dimension arc keeps its distance from the measured arc.
            const CDPoint measuredCentre = measured->GetOri();
            arc = std::make_unique<CArc>(measured.get());
            SetRad(Hypot(measuredCentre, start) + dimRadius - measuredRadius, arc.get());
            ++changes;
        }
        if (changes == 0 && m_pText != nullptr && TextOrigin().flag)
            DragText(Moved(TextOrigin(), shift), arc.get());
    }

    DrawPreviewAndRestore(dc, view, vi, mode, arc.get(), measured.get(), start, end, saved);
}

bool CSizeArc::StretchRadiusAtHandle(CArc* arc, const CDPoint& shift)
{
    for (int i : {0, 2, 1}) {
        const CDPoint* handle = arc->GetCachedPoint(i);
        if (handle->flag) {
            SetRad(Hypot(arc->GetOri(), Moved(*handle, shift)), arc);
            return true;
        }
    }
    return false;
}

void CSizeArc::DrawPreviewAndRestore(CDC* dc, CWnd* view, CViewInfo* vi, int mode, CArc* arc, CArc* measured,
                                     const CDPoint& start, const CDPoint& end, const TextPlacement& saved)
{
    DrawPlaced(dc, view, vi, mode, arc, measured, start, end);
    if (m_nTextPos != saved.pos || m_dTextDist != saved.dist)
        RestoreTextPlacement(saved);
}

void CSizeArc::DrawRot(CDC* dc, CWnd* view, CDPoint* centre, double angle, int /*passOn*/)
{
    auto copy = std::make_unique<CSizeArc>(this);
    copy->Rot(centre, angle);
    CDPoint zero(0.0, 0.0);
    copy->Draw(dc, view, 1, &zero, 1);
}

void CSizeArc::DrawMirror(CDC* dc, CWnd* view, CVect* axis, int /*passOn*/)
{
    if (axis == nullptr)
        return;
    CViewInfo* vi = SelectPenAndView(dc, view, 1);
    if (vi == nullptr)
        return;
    auto arc = std::make_unique<CArc>(m_pDimArc);
    arc->Mirror(axis);
    arc->Calc3Points();
    CDPoint imageS = m_ptMeasuredS;
    CDPoint imageE = m_ptMeasuredE;
    MirrorPoint(axis, imageS);
    MirrorPoint(axis, imageE);
    // The mirrored arc runs from the image of the old end: that is where its start extension goes.
    std::unique_ptr<CArc> measured(MeasuredArcThrough(arc.get(), imageE, imageS));
    DrawPlaced(dc, view, vi, 1, arc.get(), measured.get(), imageE, imageS);
}
