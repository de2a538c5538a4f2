// The ellipse entity: its parametrisation, archive record, drawing, transforms, picking, cutting and
// the reader of the DXF entity ELLIPSE.
#include "core/entities/Ellipse.h"

#include "core/draw/DrawFunctions.h"
#include "core/dxf/DxfEntityStyle.h"
#include "core/dxf/DxfExtrusion.h"
#include "core/dxf/DxfReaderRegistry.h"
#include "core/dxf/DxfUnits.h"
#include "core/entities/Line.h"
#include "core/entities/MyObList.h"
#include "core/entities/NearestPoints.h"
#include "core/entities/PlanViewDxf.h"
#include "core/entities/Vect.h"
#include "core/geometry/Angles.h"
#include "core/geometry/DevicePoints.h"
#include "core/geometry/Distances.h"
#include "core/geometry/Intersections.h"
#include "core/geometry/ViewInfo.h"
#include "core/linetypes/LineType2.h"
#include "platform/base/Archive.h"
#include "platform/base/File.h"
#include "platform/dwg/OdDbDatabase.h"
#include "platform/gdi/Dc.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

ZV_IMPLEMENT_SERIAL(CEllipse, CStroke, 1)

int CEllipse::bAbleSnap = 1;
int CEllipse::m_bDrawSymbol = 1;
int& CEllipse::nLocusPoints = g_drawLocusPoints;

namespace {

// The chord step is pi / (kArcStepPerLocusPoint x locus points + kEllipseStepBase + larger radius /
// kArcStepRadiusDivisor).
constexpr double kEllipseStepBase = 3.0;
// Two DXF parameters this close are the same angle (a full ellipse).
constexpr double kDxfFullTurnTolerance = 1e-8;
// The ratio of an ELLIPSE that gives none (group 40): the DXF default, a circle.
constexpr double kDxfDefaultAxisRatio = 1.0;
// Point indexes of GetOldPoint and SetPoint.
constexpr int kPointCentre = 0;
constexpr int kPointStart = 1;
constexpr int kPointMid = 2;
constexpr int kPointEnd = 3;
// CrossLL answers this when the crossing lies on both segments.
constexpr int kCrossOnBoth = 3;
// The tolerance of the chord crossing test, in paper millimetres.
constexpr double kChordCrossTolerance = 1.0;
// Fill mode of DrawEllipse2 (the other modes are the draw modes).
constexpr int kModeFill = 4;

// DXF group codes of ELLIPSE; codes outside 0 .. kDxfLastCode are skipped.
constexpr int kCodeCentreX = 10;
constexpr int kCodeCentreY = 20;
constexpr int kCodeAxisX = 11;
constexpr int kCodeAxisY = 21;
constexpr int kCodeAxisZ = 31;
constexpr int kCodeRatio = 40;
constexpr int kCodeStart = 41;
constexpr int kCodeEnd = 42;
constexpr int kDxfLastCode = kDxfCodeExtrusionZ;
constexpr int kDxfKindEllipse = 1;

const CDPoint kNoOffset(0.0, 0.0);

// The parameter angles of a sampled curve: first, then firstInner, firstInner + step, ... while below
// last, then last. A step that is not a positive finite number, or angles that are not finite, give the
// two ends only. A step so small that the inner samples would pass kMaxArcSteps (a radius no drawing
// holds, or a huge curve resolution) is lengthened to spread that many over the same stretch, so that
// no ellipse, however large, costs more than that many points.
void SampleAngles(double first, double firstInner, double last, double step, std::vector<double>& angles)
{
    angles.assign(1, first);
    if (!std::isfinite(first) || !std::isfinite(firstInner) || !std::isfinite(last) || !std::isfinite(step) ||
        !(step > 0.0)) {
        angles.push_back(last);
        return;
    }
    // The stretch is measured from firstInner: it lies a turn below first when the arc passes angle 0.
    step = CappedChordStep(last - firstInner, step);
    for (double k = 0.0;; k += 1.0) {
        const double angle = firstInner + k * step;
        if (!(angle < last))
            break;
        angles.push_back(angle);
    }
    angles.push_back(last);
}

std::vector<double> SampleAngles(double first, double firstInner, double last, double step)
{
    std::vector<double> angles;
    SampleAngles(first, firstInner, last, step, angles);
    return angles;
}

// The grid the drawing and the edge polyline put their inner samples on: the first multiple of the
// step above start.
double FirstGridAngle(double start, double step)
{
    return start + step - std::fmod(start, step);
}

CDPoint Scaled(const CDPoint& p, const CDPoint& base, const CDPoint& factors)
{
    CDPoint moved(base.x + (p.x - base.x) * factors.x, base.y + (p.y - base.y) * factors.y);
    moved.flag = p.flag;
    return moved;
}

} // namespace

// ---- Construction ---------------------------------------------------------------------------------

CEllipse::CEllipse(CDPoint* centre, double axisAngle, int type, double start, double end, double radiusAlong,
                   double radiusAcross)
    : m_type(type),
      m_centre(centre ? *centre : CDPoint()),
      m_axisAngle(axisAngle),
      m_startAngle(start),
      m_endAngle(end),
      m_radiusAlong(radiusAlong),
      m_radiusAcross(radiusAcross)
{
    // The drawing-symbol switch is a setting of the user's: making an ellipse must not switch it back on.
    CStroke::SetProperty();
}

CEllipse::CEllipse(CEllipse* other)
{
    if (other) {
        m_type = other->m_type;
        m_centre = other->m_centre;
        m_axisAngle = other->m_axisAngle;
        m_startAngle = other->m_startAngle;
        m_endAngle = other->m_endAngle;
        m_radiusAlong = other->m_radiusAlong;
        m_radiusAcross = other->m_radiusAcross;
        CStroke::SetProperty(other);
        CopyWorkValues(*other);
    }
}

CEllipse::CEllipse(int lineType, int layer, int scale, int group) : CStroke(lineType, layer, scale, group) {}

CEllipse::~CEllipse() = default;

// ---- Parametrisation --------------------------------------------------------------------------------

double CEllipse::GetLocusAngle(double radiusAlong, double radiusAcross)
{
    return kPi / (nLocusPoints * kArcStepPerLocusPoint + kEllipseStepBase +
                  std::max(radiusAlong, radiusAcross) / kArcStepRadiusDivisor);
}

namespace {

// CalcEllipse with the axis angle's cosine and sine given.
CDPoint EllipsePoint(const CDPoint* centre, double axisCosine, double axisSine, double t, double radiusAlong,
                     double radiusAcross)
{
    const CDPoint origin(0.0, 0.0);
    CDPoint p(radiusAlong * std::cos(t), radiusAcross * std::sin(t));
    Rotate(p, axisCosine, axisSine, &origin);
    const CDPoint c = centre ? *centre : origin;
    return CDPoint(p.x + c.x, p.y + c.y);
}

} // namespace

CDPoint CEllipse::CalcEllipse(CDPoint* centre, double axisAngle, double t, double radiusAlong,
                              double radiusAcross)
{
    return EllipsePoint(centre, std::cos(axisAngle), std::sin(axisAngle), t, radiusAlong, radiusAcross);
}

CDPoint CEllipse::At(double t) const
{
    CDPoint centre = m_centre;
    return CalcEllipse(&centre, m_axisAngle, t, m_radiusAlong, m_radiusAcross);
}

double CEllipse::PointToAngle(CDPoint* p) const
{
    if (m_radiusAcross == 0.0 || !p)
        return 0.0;
    CDPoint q(p->x, p->y);
    Rotate(q, -m_axisAngle, &m_centre);
    const double x = q.x - m_centre.x;
    const double y = q.y - m_centre.y;
    return NormalizeAngle(kHalfPi - std::atan2(x / m_radiusAlong, y / m_radiusAcross));
}

// ---- Accessors --------------------------------------------------------------------------------------

void CEllipse::SetOri(CDPoint* p)
{
    if (p)
        m_centre = *p;
}

void CEllipse::SetOri(double x, double y) { m_centre.SetXY(x, y); }

void CEllipse::SetAngleO(CDPoint* p)
{
    if (p)
        m_axisAngle = NormalizeAngle(MyAtan(&m_centre, p));
}

void CEllipse::SetStart(double t)
{
    m_startAngle = NormalizeAngle(t);
    m_startPoint = At(m_startAngle);
}

void CEllipse::SetStart(CDPoint* p) { SetStart(PointToAngle(p)); }

void CEllipse::SetEnd(double t)
{
    m_endAngle = NormalizeAngle(t);
    m_endPoint = At(m_endAngle);
}

void CEllipse::SetEnd(CDPoint* p) { SetEnd(PointToAngle(p)); }

CDPoint CEllipse::GetStart()
{
    m_startPoint = At(m_startAngle);
    return m_startPoint;
}

CDPoint CEllipse::GetEnd()
{
    m_endPoint = At(m_endAngle);
    return m_endPoint;
}

CDPoint CEllipse::GetMid()
{
    double middle = (m_startAngle + m_endAngle) / 2.0;
    if (m_endAngle < m_startAngle)
        middle = (m_startAngle + m_endAngle + kTwoPi) / 2.0;
    m_midPoint = At(middle);
    return m_midPoint;
}

void CEllipse::SetQuarterEllipse(CDPoint* p1, CDPoint* p2)
{
    if (!p1 || !p2)
        return;
    m_centre.SetXY(p2->x, p1->y);
    m_axisAngle = 0.0;
    m_radiusAlong = Hypot(p1, &m_centre);
    m_radiusAcross = Hypot(p2, &m_centre);
    const bool leftOrAbove = p2->x <= p1->x;   // the centre lies left of p1 or at it
    const bool above = p2->y > p1->y;
    if (leftOrAbove && above) {
        m_startAngle = 0.0;
        m_endAngle = kHalfPi;
    } else if (!leftOrAbove && !above) {
        m_startAngle = kPi;
        m_endAngle = 3.0 * kHalfPi;
    } else if (leftOrAbove && !above) {
        m_startAngle = 3.0 * kHalfPi;
        m_endAngle = kTwoPi;
    } else {
        m_startAngle = kHalfPi;
        m_endAngle = kPi;
    }
    m_startPoint = At(m_startAngle);
    m_endPoint = At(m_endAngle);
}

int CEllipse::Set3P(CDPoint* centre, CDPoint* axisEnd, CDPoint* onCurve)
{
    if (!centre || !axisEnd || !onCurve)
        return 0;
    m_axisAngle = MyAtan(centre, axisEnd);
    m_radiusAlong = Hypot(axisEnd, centre);
    m_centre = *centre;
    CDPoint q(onCurve->x - centre->x, onCurve->y - centre->y);
    const CDPoint origin(0.0, 0.0);
    Rotate(q, -m_axisAngle, &origin);
    const double h = m_radiusAlong * m_radiusAlong - q.x * q.x;
    if (!(h > 0.0)) {
        m_radiusAcross = 0.0;
        return 0;
    }
    // The same ellipse passes through the point and its mirror image across the axis: the semi-axis
    // is a length whichever side the point was given on (a negative one would be dropped by Correct).
    m_radiusAcross = std::fabs(q.y * m_radiusAlong / std::sqrt(h));
    return 1;
}

// ---- Archive ----------------------------------------------------------------------------------------

void CEllipse::Serialize(CArchive& ar)
{
    CStroke::Serialize(ar);
    if (ar.IsStoring()) {
        ar << (LONG)m_type << m_centre.x << m_centre.y << m_axisAngle << m_startAngle << m_endAngle
           << m_radiusAlong << m_radiusAcross;
        return;
    }
    LONG type = 0;
    ar >> type >> m_centre.x >> m_centre.y >> m_axisAngle >> m_startAngle >> m_endAngle >> m_radiusAlong >>
        m_radiusAcross;
    m_type = type;
}

// ---- Drawing ----------------------------------------------------------------------------------------

std::span<const CDPoint> CEllipse::DrawnPoints(CDPoint* centre, double axisAngle, double start, double end,
                                               double radiusAlong, double radiusAcross)
{
    // The buffers of the thread: a drawing of ellipses allocates nothing for each.
    thread_local std::vector<double> angles;
    thread_local std::vector<CDPoint> paper;
    const double step = GetLocusAngle(radiusAlong, radiusAcross);
    const double s = NormalizeAngle(start);
    double e = NormalizeAngle(end);
    if (e < s)
        e += kTwoPi;
    SampleAngles(s, FirstGridAngle(s, step), e, step, angles);
    const double axisCosine = std::cos(axisAngle), axisSine = std::sin(axisAngle);
    paper.clear();
    for (double t : angles)
        paper.push_back(EllipsePoint(centre, axisCosine, axisSine, t, radiusAlong, radiusAcross));
    return {paper.data(), paper.size()};
}

void CEllipse::DrawEllipse(CDC* dc, CViewInfo* vi, CDPoint* centre, double axisAngle, double start, double end,
                           double radiusAlong, double radiusAcross)
{
    if (!dc || !vi || !centre)
        return;
    const std::span<const POINT> device =
        PaperToDeviceRun(*vi, DrawnPoints(centre, axisAngle, start, end, radiusAlong, radiusAcross));
    dc->Polyline(device.data(), (int)device.size());
}

void CEllipse::DrawEllipse2(CDC* dc, CViewInfo* vi, CLineType2* lineType, int mode, CDPoint* centre,
                            double axisAngle, double start, double end, double radiusAlong, double radiusAcross)
{
    if (mode == kDrawRubber) {
        DrawEllipse(dc, vi, centre, axisAngle, start, end, radiusAlong, radiusAcross);
        return;
    }
    if (!dc || !vi || !centre)
        return;
    const std::span<const CDPoint> paper = DrawnPoints(centre, axisAngle, start, end, radiusAlong, radiusAcross);

    if (mode == kModeFill || !lineType) {
        const std::span<const POINT> device = PaperToDeviceRun(*vi, paper);
        // Without a line type the outline is drawn solid with the selected pen.
        if (mode == kModeFill)
            dc->Polygon(device.data(), (int)device.size());
        else
            dc->Polyline(device.data(), (int)device.size());
        return;
    }
    lineType->DrawChain(paper, dc, vi);
}

void CEllipse::Draw(CDC* dc, CWnd* view, int mode, CDPoint* offset, int all)
{
    CViewInfo* vi = SelectPenAndView(dc, view, mode);
    if (!vi)
        return;
    CLineType2* lineType = GetLineTypeObj(view);
    const CDPoint shift = offset ? *offset : kNoOffset;
    // A whole ellipse follows the offset. Of an elliptic arc only captured end points would move, and
    // they do not refit it: the arc is drawn where it lies.
    CDPoint drawnCentre = m_centre;
    if (all || m_type == 0)
        drawnCentre += shift;
    DrawEllipse2(dc, vi, lineType, mode, &drawnCentre, m_axisAngle, m_startAngle, m_endAngle, m_radiusAlong,
                 m_radiusAcross);
    if (m_bDrawSymbol)
        Symbol(dc, vi, &drawnCentre, 0);
}

void CEllipse::DrawRot(CDC* dc, CWnd* view, CDPoint* about, double angle, int /*passOn*/)
{
    CViewInfo* vi = GetViewInfo(view);
    if (!vi || !about)
        return;
    CDPoint centre = m_centre;
    Rotate(centre, angle, about);
    DrawEllipse(dc, vi, &centre, m_axisAngle + angle, m_startAngle, m_endAngle, m_radiusAlong, m_radiusAcross);
}

void CEllipse::DrawMirror(CDC* dc, CWnd* view, CVect* axis, int /*passOn*/)
{
    CViewInfo* vi = GetViewInfo(view);
    if (!vi || !axis)
        return;
    const double doubled = 2.0 * axis->GetAngle();
    CDPoint centre = m_centre;
    MirrorPoint(axis, centre);
    if (m_type == 0)
        DrawEllipse(dc, vi, &centre, doubled - m_axisAngle, m_startAngle, m_endAngle, m_radiusAlong,
                    m_radiusAcross);
    else
        DrawEllipse(dc, vi, &centre, doubled - m_axisAngle, NormalizeAngle(-m_endAngle),
                    NormalizeAngle(-m_startAngle), m_radiusAlong, m_radiusAcross);
}

void CEllipse::Fill(CDC* dc, CWnd* view)
{
    if (m_type != 0)
        return;
    FillWithoutOutline(dc, view, [&](CViewInfo* vi) {
        DrawEllipse2(dc, vi, nullptr, kModeFill, &m_centre, m_axisAngle, m_startAngle, m_endAngle, m_radiusAlong,
                     m_radiusAcross);
    });
}

// ---- Picking ----------------------------------------------------------------------------------------

CDPoint CEllipse::GetOnlineNear(CDPoint* p, int& found, double& dist, int& inSegment, CVect* /*seg*/,
                                int& index)
{
    inSegment = 0;
    if (!p)
        return CDPoint();
    const double t = PointToAngle(p);
    const double s = NormalizeAngle(m_startAngle);
    const double e = NormalizeAngle(m_endAngle);
    found = 1;
    if (IsInsideSweep(t, s, e)) {
        const CDPoint onCurve = At(t);
        dist = std::fabs(Hypot(&m_centre, p) - Hypot(&m_centre, &onCurve));
        index = kNearInside;
        return onCurve;
    }
    const CDPoint start = GetStart();
    const CDPoint end = GetEnd();
    return NearerEnd(p, start, end, dist, index);
}

CDPoint CEllipse::GetOldPoint(CDPoint* p, int& index, double& dist)
{
    if (!p)
        return CDPoint();
    const CDPoint candidates[] = {GetOri(), GetStart(), GetMid(), GetEnd()};
    CDPoint nearest = *p;
    NearestPoint(kPointEnd + 1, [&](int i) { return &candidates[i]; }, p, index, dist, nearest);
    return nearest;
}

CVect CEllipse::GetMinMax()
{
    const double step = GetLocusAngle(m_radiusAlong, m_radiusAcross);
    const double s = NormalizeAngle(m_startAngle);
    double e = NormalizeAngle(m_endAngle);
    if (e < s)
        e += kTwoPi;
    // The points of At, the axis turned once for all of them.
    thread_local std::vector<double> angles;
    SampleAngles(s, s + step, e, step, angles);
    const double axisCosine = std::cos(m_axisAngle), axisSine = std::sin(m_axisAngle);
    CVect box = EmptyBox();
    for (double t : angles)
        GrowBox(box, EllipsePoint(&m_centre, axisCosine, axisSine, t, m_radiusAlong, m_radiusAcross));
    return box;
}

int CEllipse::CrossEL(CVect* seg, CDPoint& /*first*/, CDPoint& /*second*/)
{
    if (!seg)
        return 0;
    const double step = GetLocusAngle(m_radiusAlong, m_radiusAcross);
    const std::vector<double> angles = SampleAngles(m_startAngle, m_startAngle + step, m_endAngle, step);
    int count = 0;
    CDPoint from = At(angles.front());
    for (size_t i = 1; i < angles.size(); ++i) {
        const CDPoint to = At(angles[i]);
        CDPoint crossing;
        if (CrossLL(kChordCrossTolerance, &seg->start, &seg->end, &from, &to, crossing) == kCrossOnBoth) {
            if (++count >= 2)
                return count;
        }
        from = to;
    }
    return count;
}

int CEllipse::IsStrokeCross(CVect* seg, double /*tol*/)
{
    CDPoint first, second;
    return CrossEL(seg, first, second) >= 1 ? 1 : 0;
}

int CEllipse::IsStrokeRgnRect(CVect* rect, int /*all*/)
{
    if (!rect)
        return 0;
    CVect box = GetMinMax();
    return rect->VectRgn(&box);
}

int CEllipse::IsStrokeRgnPoly(CLine* polygon, int /*all*/)
{
    if (!polygon)
        return 0;
    const double step = GetLocusAngle(m_radiusAlong, m_radiusAcross);
    for (double t : SampleAngles(m_startAngle, m_startAngle + step, m_endAngle, step)) {
        CDPoint p = At(t);
        if (!polygon->PolyRgn(&p))
            return 0;
    }
    return 1;
}

int CEllipse::SetPointCapture(CDPoint* p)
{
    int index = -1;
    double dist = 0.0;
    GetOldPoint(p, index, dist);
    switch (index) {
    case kPointCentre: m_centre.flag = 1; break;
    case kPointStart: m_startPoint.flag = 1; break;
    case kPointMid: m_midPoint.flag = 1; break;
    case kPointEnd: m_endPoint.flag = 1; break;
    default: break;
    }
    return 1;
}

void CEllipse::ResetPointCapture()
{
    m_centre.flag = 0;
    m_startPoint.flag = 0;
    m_midPoint.flag = 0;
    m_endPoint.flag = 0;
}

// ---- Transforms -------------------------------------------------------------------------------------

CStroke* CEllipse::Copy(CDPoint* d)
{
    auto copy = new CEllipse(this);
    const CDPoint shift = d ? *d : kNoOffset;
    copy->m_centre -= shift;
    return copy;
}

CStroke* CEllipse::CopyMagnify(CDPoint factors, CDPoint* base, int /*withSizes*/)
{
    const CDPoint origin = base ? *base : kNoOffset;
    auto copy = new CEllipse(this);
    copy->m_centre = Scaled(m_centre, origin, factors);
    copy->m_startPoint = Scaled(m_startPoint, origin, factors);
    copy->m_midPoint = Scaled(m_midPoint, origin, factors);
    copy->m_endPoint = Scaled(m_endPoint, origin, factors);
    // The axis directions carried through the scaling; exact for a uniform scale or axes parallel to
    // the coordinate axes.
    const double c = std::cos(m_axisAngle);
    const double s = std::sin(m_axisAngle);
    copy->m_axisAngle = NormalizeAngle(std::atan2(s * factors.y, c * factors.x));
    copy->m_radiusAlong = m_radiusAlong * std::hypot(c * factors.x, s * factors.y);
    copy->m_radiusAcross = m_radiusAcross * std::hypot(s * factors.x, c * factors.y);
    return copy;
}

void CEllipse::Rot(CDPoint* about, double angle)
{
    if (!about)
        return;
    Rotate(m_centre, angle, about);
    m_axisAngle += angle;
}

void CEllipse::Mirror(CVect* axis)
{
    if (!axis)
        return;
    MirrorPoint(axis, m_centre);
    m_axisAngle = 2.0 * axis->GetAngle() - m_axisAngle;
    if (m_type != 0) {
        const double oldStart = m_startAngle;
        const double oldEnd = m_endAngle;
        SetEnd(NormalizeAngle(-oldStart));
        SetStart(NormalizeAngle(-oldEnd));
    }
}

void CEllipse::MakePara(CStroke* source, CDPoint* through, CObject* /*piece*/, const double* distance)
{
    auto* other = dynamic_cast<CEllipse*>(source);
    if (!other || (!distance && !through))
        return;
    double d = 0.0;
    if (distance) {
        d = *distance;
    } else {
        const double t = PointToAngle(through);
        const CDPoint onSource = other->At(t);
        d = Hypot(&m_centre, through) - Hypot(&m_centre, &onSource);
    }
    if (other->m_radiusAlong + d > 0.0 && other->m_radiusAcross + d > 0.0) {
        m_radiusAlong = other->m_radiusAlong + d;
        m_radiusAcross = other->m_radiusAcross + d;
    } else {
        m_radiusAlong = other->m_radiusAlong;
        m_radiusAcross = other->m_radiusAcross;
    }
}

void CEllipse::Offset(CDPoint* d, int all)
{
    const CDPoint shift = d ? *d : kNoOffset;
    if (all || m_centre.flag || m_type == 0) {
        m_centre -= shift;
        m_startPoint -= shift;
        m_midPoint -= shift;
        m_endPoint -= shift;
        return;
    }
    for (CDPoint* p : {&m_startPoint, &m_midPoint, &m_endPoint})
        if (p->flag)
            *p -= shift;
}

void CEllipse::SetPoint(int index, CDPoint* p)
{
    if (!p)
        return;
    switch (index) {
    case kPointCentre: m_centre = *p; break;
    case kPointStart: m_startPoint = *p; break;
    case kPointMid: m_midPoint = *p; break;
    case kPointEnd: m_endPoint = *p; break;
    default: break;
    }
}

UINT CEllipse::GetStrokeType() { return kStrokeEllipse; }

CObject* CEllipse::SectionPicup(CDPoint* /*p*/) { return new CEllipse(this); }

int CEllipse::SnapFilter() { return bAbleSnap; }

int CEllipse::IsPolygon() { return m_type == 0 ? 1 : 0; }

int CEllipse::Correct()
{
    if (!(m_radiusAlong > 0.0) || !(m_radiusAcross > 0.0))
        return 0;
    return CStroke::Correct();
}

// ---- Cutting and lines ------------------------------------------------------------------------------

void CEllipse::MakeCut(int /*index*/, CStroke*& first, CStroke*& second)
{
    first = nullptr;
    second = nullptr;
}

CVect* CEllipse::GetVect(int first, int count)
{
    const double sweptEnd = m_endAngle < m_startAngle ? m_endAngle + kTwoPi : m_endAngle;
    const double sweep = sweptEnd - m_startAngle;
    // Radii that leave no positive step (a damaged record) give the whole arc as one chord.
    double step = GetLocusAngle(m_radiusAlong, m_radiusAcross);
    step = step > 0.0 ? CappedChordStep(sweep, step) : sweep;
    double from = 0.0;
    double to = 0.0;
    if (!ChordAngles(m_startAngle, sweptEnd, step, first, count, from, to))
        return nullptr;
    return new CVect(At(from), At(to));
}

void CEllipse::EdgePoints(std::vector<double>& angles, std::vector<CDPoint>& points) const
{
    const double step = GetLocusAngle(m_radiusAlong, m_radiusAcross);
    const double s = NormalizeAngle(m_startAngle);
    const double e = NormalizeAngle(m_endAngle);
    double grid = FirstGridAngle(s, step);
    if (e < s)
        grid -= kTwoPi;
    SampleAngles(s, grid, e, step, angles);
    points.clear();
    for (double t : angles)
        points.push_back(At(t));
}

CLine* CEllipse::GetEdgeLine()
{
    std::vector<double> angles;
    std::vector<CDPoint> points;
    EdgePoints(angles, points);
    auto line = new CLine();
    for (const CDPoint& p : points)
        line->AddPt(p.x, p.y);
    return line;
}

void CEllipse::WriteDxf(OdSmartPtr<OdDbDatabase> db, double scale, CDPoint* origin, CDPoint* base, CString layer,
                        CPen* pen, CLineType2* lineType)
{
    // The samples of every ellipse a file holds pass through the same two buffers: getting fresh ones
    // from a heap that a whole drawing has just been read into costs more than computing the points.
    static thread_local std::vector<double> angles;
    static thread_local std::vector<CDPoint> points;
    EdgePoints(angles, points);
    WriteDxfPolyline(db, points.data(), (int)points.size(), scale, origin, base, layer, pen, lineType);
}

CDPArray* CEllipse::MakeCrossPointArray(CStroke* other)
{
    std::unique_ptr<CLine> edge(GetEdgeLine());
    return edge->MakeCrossPointArray(other);
}

void CEllipse::SortPoints(CDPArray* points)
{
    if (!points)
        return;
    const double s = NormalizeAngle(m_startAngle);
    const double e = NormalizeAngle(m_endAngle);
    // The parameter of a point counted from the arc's start, past 0 when the arc passes it.
    auto along = [&](CDPoint& p) {
        double t = NormalizeAngle(PointToAngle(&p));
        if (e < s && !(t > e))
            t += kTwoPi;
        return t;
    };
    SortPointContents(*points, points->GetSize(), along);
}

CMyObList* CEllipse::Cut(CDPArray* points)
{
    if (!points || points->GetSize() == 0 || (points->GetSize() == 1 && m_type == 0))
        return nullptr;
    SortPoints(points);
    auto list = new CMyObList();
    double lastEnd = m_endAngle;
    auto current = std::make_unique<CEllipse>(this);
    current->m_type = 1;
    for (int i = 0; i < points->GetSize(); ++i) {
        const double t = NormalizeAngle(PointToAngle(points->GetPt(i)));
        if (i > 0 || m_type != 0) {
            current->SetEnd(t);
            list->AddTail(current.release());
        } else {
            // A full ellipse opens at its first cut point: that is where the last piece ends.
            lastEnd = t;
        }
        current = std::make_unique<CEllipse>(this);
        current->m_type = 1;
        current->SetStart(t);
    }
    current->SetEnd(lastEnd);
    list->AddTail(current.release());
    return list;
}

// ---- DXF input --------------------------------------------------------------------------------------

int CEllipse::SetFromDxf(CStdioFile* file, dxfLTypes* context, CString& value)
{
    std::unique_ptr<CStroke> planView;
    const int kind = ReadDxf(file, context, value, planView);
    return DxfProjected(kind) ? kDxfReadOffPlane : kind;
}

// The centre and the major axis are world coordinates; the minor axis is the ratio times the major one
// turned a quarter about the extrusion. One whose extrusion leaves the Z axis is read as its plan view.
int CEllipse::ReadDxf(CStdioFile* file, dxfLTypes* context, CString& value, std::unique_ptr<CStroke>& planView)
{
    double centreX = m_centre.x;
    double centreY = m_centre.y;
    double axisX = 0.0;
    double axisY = 0.0;
    double axisZ = 0.0;
    double ratio = kDxfDefaultAxisRatio;
    double start = m_startAngle;
    double end = m_endAngle;
    DxfEntityStyle lineStyle;
    DxfExtrusion extrusion;

    // Coordinates in paper millimetres at this ellipse's scale; a value that overflows reads 0.
    auto coordinate = [&](const CString& text) { return DxfPaperLength(text, GetProperty(kPropScale)); };

    int code = 0;
    while (file && ReadDxfGroup(file, code, value)) {
        if (code == kDxfCodeEntity)
            break;
        if (code < 0 || code > kDxfLastCode)
            continue;
        if (lineStyle.Take(code, value) || extrusion.Take(code, value))
            continue;
        switch (code) {
        case kDxfCodeLayer: SetDxfLayer(context, value); break;
        case kCodeCentreX: centreX = coordinate(value); break;
        case kCodeCentreY: centreY = coordinate(value); break;
        case kCodeAxisX: axisX = coordinate(value); break;
        case kCodeAxisY: axisY = coordinate(value); break;
        case kCodeAxisZ: axisZ = coordinate(value); break;
        case kCodeRatio: ratio = DxfNumber(value); break;
        case kCodeStart: start = DxfNumber(value); break;
        case kCodeEnd: end = DxfNumber(value); break;
        default: break;
        }
    }

    const bool full = std::fabs(end - start) < kDxfFullTurnTolerance ||
                      std::fabs(end - (start + kTwoPi)) < kDxfFullTurnTolerance;
    if (extrusion.OffPlane()) {
        SetLineType(context, lineStyle);
        const DxfVector major{axisX, axisY, axisZ};
        const DxfVector across = DxfUnit(DxfCross(DxfUnit({extrusion.x, extrusion.y, extrusion.z}), major));
        const double radius = std::hypot(axisX, axisY, axisZ);
        DxfPlanConic conic;
        conic.centre.SetXY(centreX, centreY);
        conic.u.SetXY(axisX, axisY);
        conic.v.SetXY(across.x * radius * ratio, across.y * radius * ratio);
        conic.full = full;
        conic.start = full ? 0.0 : start;
        conic.end = full ? kTwoPi : end > start ? end : end + kTwoPi;
        conic.radius = radius;
        planView = DxfPlanViewOf(conic, *this);
        return kDxfKindEllipse | kDxfReadProjected;
    }
    // The axes lie in the drawing's plane; an extrusion along -Z turns the parameters the other way
    // round (the minor axis is the extrusion times the major one), so the same curve runs from -end
    // to -start.
    if (extrusion.Mirrored()) {
        const double from = start;
        start = -end;
        end = -from;
    }
    if (full) {
        m_type = 0;
        start = 0.0;
        end = kTwoPi;
    } else {
        m_type = 1;
    }
    m_centre.SetXY(centreX, centreY);
    const CDPoint axisEnd(centreX + axisX, centreY + axisY);
    m_radiusAlong = Hypot(&axisEnd, &m_centre);
    m_radiusAcross = m_radiusAlong * ratio;
    m_axisAngle = MyAtan(&m_centre, &axisEnd);
    SetStart(start);
    SetEnd(end);
    GetMid();

    SetLineType(context, lineStyle);
    return kDxfKindEllipse;
}
