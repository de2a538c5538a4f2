// CSizeArc: construction, the record, the measured value, the transforms and the copies.
#include "core/dimensions/SizeArc.h"

#include "core/dimensions/SizeJntLine.h"
#include "core/entities/Arc.h"
#include "core/entities/Line.h"
#include "core/entities/MarkPoint.h"
#include "core/entities/MyObList.h"
#include "core/entities/Text.h"
#include "core/entities/Vect.h"
#include "core/geometry/Geometry.h"
#include "platform/base/Archive.h"
#include "platform/base/Exception.h"

#include <cmath>
#include <memory>

// Keeps an arc-length dimension as one owned dimension arc plus the two measured end points, and
// derives the measured arc from these whenever it is needed. The value is the sweep of the
// dimension arc times the radius of the measured arc, so dragging the dimension arc outward leaves
// the value alone. Transforms must therefore treat the arc and both points alike, or the value and
// the extension lines no longer match. Scaling keeps the kind of dimension for equal factors and
// changes to a polyline dimension otherwise. The record stores the arc and points, and loading
// rejects an arc with non-finite numbers.
ZV_IMPLEMENT_SERIAL(CSizeArc, CSizeObj, 1)

namespace {

// The dimension arc of a new dimension: radius 0 at the origin, the whole turn, kept as an arc.
CArc* NewEmptyDimensionArc()
{
    CDPoint origin(0.0, 0.0);
    auto* arc = new CArc(&origin, 0.0, 0, 0.0, kPi);
    arc->SetType(1);
    return arc;
}

// (p - base) scaled component-wise by factors, about base.
CDPoint ScaledAbout(const CDPoint& p, const CDPoint& factors, const CDPoint& base)
{
    // With base (10,0) and factors (2,2), the point (15,5) goes to (20,10). The flag of p is not
    // carried over.
    return CDPoint((p.x - base.x) * factors.x + base.x, (p.y - base.y) * factors.y + base.y);
}

} // namespace

CSizeArc::CSizeArc()
    : m_pDimArc(NewEmptyDimensionArc())
{
    m_bSubLineS = 1;
    m_bSubLineE = 1;
    m_nScaleMode = kDimValueProjected;
}

CSizeArc::CSizeArc(CArc* a)
{
    // The arc is copied, so the caller keeps a. Dimension arc and measured arc coincide at first,
    // and the extension lines have no length until the radius changes.
    m_pDimArc = a != nullptr ? new CArc(a) : NewEmptyDimensionArc();
    m_pDimArc->SetType(1);
    if (a != nullptr) {
        m_ptMeasuredS = a->GetStartPoint();
        m_ptMeasuredE = a->GetEndPoint();
    }
    m_bSubLineS = 1;
    m_bSubLineE = 1;
    m_nScaleMode = kDimValueProjected;
}

CSizeArc::CSizeArc(int lineType, int layer, int scale, int group)
    : CSizeObj(lineType, layer, scale, group), m_pDimArc(NewEmptyDimensionArc())
{
    m_bSubLineS = 1;
    m_bSubLineE = 1;
    m_nScaleMode = kDimValueProjected;
}

CSizeArc::CSizeArc(CSizeArc* src)
    : CSizeObj(src)
{
    if (src == nullptr) {
        m_pDimArc = NewEmptyDimensionArc();
        return;
    }
    // A deep copy is needed because each dimension deletes its arc in the destructor; a shared
    // pointer would be freed twice.
    m_pDimArc = src->m_pDimArc != nullptr ? new CArc(src->m_pDimArc) : NewEmptyDimensionArc();
    m_pDimArc->SetType(1);
    m_ptMeasuredS = src->m_ptMeasuredS;
    m_ptMeasuredE = src->m_ptMeasuredE;
    m_bSubLineS = src->m_bSubLineS;
    m_bSubLineE = src->m_bSubLineE;
}

CSizeArc::~CSizeArc() { delete m_pDimArc; }

UINT CSizeArc::GetSizeType() { return 4; }

void CSizeArc::SetIsAuto(int on) { m_nScaleMode = on ? kDimValueProjected : kDimValueManual; }

// ---- The dimension arc ------------------------------------------------------------------------------

CDPoint CSizeArc::GetSizeS() { return *m_pDimArc->GetCachedPoint(0); }
CDPoint CSizeArc::GetSizeM() { return *m_pDimArc->GetCachedPoint(1); }
CDPoint CSizeArc::GetSizeE() { return *m_pDimArc->GetCachedPoint(2); }
CDPoint CSizeArc::GetOri() { return m_pDimArc->GetOri(); }
void CSizeArc::SetOri(CDPoint* p) { m_pDimArc->SetOri(p); }
// SetPoint counts the three points from 1, while GetCachedPoint counts from 0: the start is 1 here
// but 0 in GetSizeS.
void CSizeArc::SetSizeS(CDPoint* p) { m_pDimArc->SetPoint(1, p); }
void CSizeArc::SetSizeM(CDPoint* p) { m_pDimArc->SetPoint(2, p); }
void CSizeArc::SetSizeE(CDPoint* p) { m_pDimArc->SetPoint(3, p); }

// The arc is a parameter so that previews can change a copy and leave m_pDimArc as it is. A handle
// position still needed must be read before the call.
void CSizeArc::SetRad(double r, CArc* arc)
{
    if (arc == nullptr)
        return;
    arc->SetRad(r);
    arc->Calc3Points();
}

// Centre and angles are shared with the dimension arc and only the radius differs, so one point on
// the measured arc is enough to rebuild it. The caller owns the result.
CArc* CSizeArc::MeasuredArcOf(CArc* arc, const CDPoint& at)
{
    auto* measured = new CArc(arc);
    const CDPoint centre = arc->GetOri();
    measured->SetRad(Hypot(centre, at));
    measured->Calc3Points();
    return measured;
}

// ---- Value ------------------------------------------------------------------------------------------

CString CSizeArc::GetScaleStr()
{
    std::unique_ptr<CArc> measured(MeasuredArcOf(m_pDimArc, m_ptMeasuredS));
    const int mode = m_nScaleMode;
    // Forced for the formatting call and restored after it, so asking a manual dimension for its
    // measured length does not change its mode.
    m_nScaleMode = kDimValueProjected;
    CString text = GetScaleStr(measured.get(), m_pDimArc);
    m_nScaleMode = mode;
    return text;
}

double CSizeArc::GetScaleShadow(CStroke* measured, CStroke* dimLine)
{
    auto* measuredArc = dynamic_cast<CArc*>(measured);
    if (measuredArc == nullptr || dimLine == nullptr)
        return 0.0;
    // For a dimension arc of radius 15 sweeping 90 degrees over a measured arc of radius 10, this
    // gives 1.5708 * 10 = 15.708; the 15 plays no part.
    return GetScaleAngle(dimLine) * measuredArc->GetRad();
}

double CSizeArc::GetScaleAngle(CStroke* dimLine)
{
    auto* arc = dynamic_cast<CArc*>(dimLine);
    if (arc == nullptr)
        return 0.0;
    // The directions of the end points, not the stored angles: a full circle (the start and end point
    // one) sweeps 0, and an arc across the 0 direction sweeps the short way round.
    const CDPoint centre = arc->GetOri();
    const CDPoint start = arc->GetStartPoint();
    const CDPoint end = arc->GetEndPoint();
    const double startAngle = NormalizeAngle(MyAtan(&centre, &start));
    const double endAngle = NormalizeAngle(MyAtan(&centre, &end));
    if (startAngle <= endAngle)
        return endAngle - startAngle;
    // The end lies past the 0 direction: from 350 to 20 degrees the sweep is 20 + (360 - 350) = 30
    // degrees.
    return endAngle + (kTwoPi - startAngle);
}

// ---- Record -----------------------------------------------------------------------------------------

void CSizeArc::Serialize(CArchive& ar)
{
    CSizeObj::Serialize(ar);
    // The arc reads into the existing object, so m_pDimArc must be set before loading; each
    // constructor sees to that.
    m_pDimArc->Serialize(ar);
    if (ar.IsStoring()) {
        // The values carry no names, so loading must take them in this same order, and a field put
        // in between would shift those after it in existing records.
        ar << m_bSubLineS << m_bSubLineE << m_ptMeasuredS.x << m_ptMeasuredS.y << m_ptMeasuredE.x
           << m_ptMeasuredE.y;
        return;
    }
    // An arc that is no finite circle would give NaN to every drawing, pick and conversion.
    const CDPoint centre = m_pDimArc->GetOri();
    // Only NaN and infinities are refused. A radius of 0 passes, since a newly constructed
    // dimension has one.
    if (!std::isfinite(centre.x) || !std::isfinite(centre.y) || !std::isfinite(m_pDimArc->GetRad())
        || !std::isfinite(m_pDimArc->GetStartAngle()) || !std::isfinite(m_pDimArc->GetEndAngle()))
        AfxThrowArchiveException(CArchiveException::genericException);
    ar >> m_bSubLineS >> m_bSubLineE;
    LoadPoint(ar, m_ptMeasuredS);
    LoadPoint(ar, m_ptMeasuredE);
}

// ---- Transforms and copies ----------------------------------------------------------------------------

void CSizeArc::Rot(CDPoint* centre, double angle)
{
    if (centre == nullptr)
        return;
    // Arc, measured points and text turn about the same centre by the same angle, which keeps the
    // sweep and both radii and so the value.
    m_pDimArc->Rot(centre, angle);
    Rotate(m_ptMeasuredS, angle, centre);
    Rotate(m_ptMeasuredE, angle, centre);
    if (m_pText != nullptr)
        m_pText->Rot(centre, angle);
}

void CSizeArc::Mirror(CVect* axis)
{
    if (axis == nullptr)
        return;
    // A quarter arc from 0 to 90 degrees mirrored in the y axis runs from 90 to 180, so its start
    // is the image of the old end. The text is not mirrored here; DrawScaleText takes its place
    // and angle from the arc when it draws.
    m_pDimArc->Mirror(axis);
    m_pDimArc->Calc3Points();
    MirrorPoint(axis, m_ptMeasuredS);
    MirrorPoint(axis, m_ptMeasuredE);
    // The mirrored arc runs from the image of the old end to the image of the old start.
    std::swap(m_ptMeasuredS, m_ptMeasuredE);
}

CStroke* CSizeArc::Copy(CDPoint* d)
{
    // Held by a smart pointer until the offset is done, then handed to the caller, who owns it.
    auto copy = std::make_unique<CSizeArc>(this);
    copy->Offset(d, 1);
    return copy.release();
}

CStroke* CSizeArc::CopyMagnify(CDPoint factors, CDPoint* base, int withSizes)
{
    return MagnifiedCopy(new CSizeArc(this), factors, base, withSizes);
}

// The target points come in as references because the two kinds of copy keep them in different
// fields: m_ptMeasuredS and m_ptMeasuredE, or m_ptSubS and m_ptSubE.
void CSizeArc::GiveScaledParts(CSizeObj* copy, CDPoint& measuredS, CDPoint& measuredE, std::unique_ptr<CText> text,
                               const CDPoint& factors, const CDPoint& origin)
{
    // Without a magnified text the copy keeps the one it has; otherwise the old one is freed and
    // ownership passes over.
    if (text) {
        delete copy->m_pText;
        copy->m_pText = text.release();
    }
    measuredS = ScaledAbout(m_ptMeasuredS, factors, origin);
    measuredE = ScaledAbout(m_ptMeasuredE, factors, origin);
    // Gap and overrun are single lengths, so they follow the x factor even when y differs: factors
    // (2,3) turn a gap of 1 into 2.
    copy->m_dSubBlk = m_dSubBlk * factors.x;
    copy->m_dSubExt = m_dSubExt * factors.x;
}

CStroke* CSizeArc::MagnifiedCopy(CSizeArc* sameKind, CDPoint factors, CDPoint* base, int withSizes)
{
    // Taken over at once, so sameKind is freed on return when the polyline branch does not use it.
    std::unique_ptr<CSizeArc> copy(sameKind);
    // A null base scales the measured points about (0,0); the arc and the text get the pointer
    // itself.
    const CDPoint origin = base != nullptr ? *base : CDPoint(0.0, 0.0);
    std::unique_ptr<CText> text;
    if (m_pText != nullptr)
        text.reset(dynamic_cast<CText*>(m_pText->CopyMagnify(factors, base, withSizes)));

    // The comparison is exact, so factors that differ only by rounding also lead to the polyline
    // dimension.
    if (factors.x == factors.y) {
        if (auto* arc = dynamic_cast<CArc*>(m_pDimArc->CopyMagnify(factors, base, withSizes))) {
            delete copy->m_pDimArc;
            copy->m_pDimArc = arc;
            arc->SetType(1);
        }
        GiveScaledParts(copy.get(), copy->m_ptMeasuredS, copy->m_ptMeasuredE, std::move(text), factors, origin);
        return copy.release();
    }

    // Different factors make an ellipse of the arc: the dimension follows it as a polyline length
    // dimension along the scaled arc polyline, with the value it showed as a manual value.
    std::unique_ptr<CMyObList> lines(m_pDimArc->TransformIntoLines());
    std::unique_ptr<CStroke> scaled;
    if (lines && !lines->IsEmpty()) {
        // Only the first element of the list is scaled. The result is an object of its own, so the
        // list can be emptied before the dimension is built.
        auto* polyline = static_cast<CStroke*>(lines->GetHead());
        scaled.reset(polyline->CopyMagnify(factors, base, withSizes));
    }
    if (lines)
        lines->DeleteAll();
    // With no scaled polyline the cast gives null, and the dimension is constructed from that. The
    // polyline itself stays owned here and is freed on return.
    auto dimension = std::make_unique<CSizeJntLine>(dynamic_cast<CLine*>(scaled.get()));
    dimension->SetIsAuto(0);
    GiveScaledParts(dimension.get(), dimension->m_ptSubS, dimension->m_ptSubE, std::move(text), factors, origin);
    return dimension.release();
}
