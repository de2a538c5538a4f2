// The closed spline entity: the periodic curve through the fit points and the closing point, its
// drawing, fill and copies.
#include "core/entities/ClosedSpline.h"

#include "core/draw/DrawFunctions.h"
#include "core/geometry/Constants.h"
#include "core/geometry/DevicePoints.h"
#include "core/geometry/SplineTable.h"
#include "core/geometry/ViewInfo.h"
#include "platform/base/Archive.h"
#include "platform/gdi/Dc.h"

#include <span>
#include <vector>

ZV_IMPLEMENT_SERIAL(CClosedSpline, CSpline, 1)

namespace {

const CDPoint kNoOffset(0.0, 0.0);
// Fewer points than this (closing point included) make no closed curve to draw.
constexpr int kMinDrawnPoints = 3;
// From this many points on the curve is the periodic spline; below it the straight first segment.
constexpr int kMinCurvePoints = 4;

} // namespace

CClosedSpline::CClosedSpline() = default;

CClosedSpline::CClosedSpline(CSpline* open)
{
    if (!open)
        return;
    // Sized first, so that the array holds the points and the first again, and no more.
    const int count = open->GetSize();
    if (count > 0)
        SetSize(count + 1);
    for (int i = 0; i < count; ++i)
        SetPt(i, new CDPoint(*open->GetPt(i)));
    if (count > 0)
        SetPt(count, new CDPoint(*open->GetPt(0)));
    SetProperty(open);
}

CClosedSpline::~CClosedSpline() = default;

int CClosedSpline::GetClosedCount()
{
    const int stored = GetSize();
    if (stored > 3) {
        const CDPoint* rubber = GetPt(stored - 2);
        const CDPoint* before = GetPt(stored - 3);
        if (rubber->x == before->x && rubber->y == before->y)
            return stored - 1;
    }
    return stored;
}

std::span<const CDPoint> CClosedSpline::BuildLocus(CDPoint* offset, int all, LocusUse use)
{
    const int stored = GetSize();
    if (stored < 2)
        return use == LocusUse::Keep ? std::span<const CDPoint>(m_locus, (size_t)m_locusSize) : std::span<const CDPoint>();
    const int n = GetClosedCount();
    // Points 0 .. n-2 are the stored ones (the rubber-band point left out), the last is the first again.
    std::vector<double> x(n), y(n);
    GetWorkPoints(n - 1, offset, all, x.data(), y.data());
    x[n - 1] = x[0];
    y[n - 1] = y[0];

    if (n >= kMinCurvePoints) {
        GetPt(stored - 1)->SetXY(GetPt(0)->x, GetPt(0)->y);
        return FillCurve(x.data(), y.data(), n, use);
    }
    return FillStraight(x[0], y[0], x[1], y[1], n, use);
}

void CClosedSpline::MakeTable(double* x, double* y, double* p, double* zx, double* zy)
{
    MakePeriodicSplineTable(x, y, m_tableSize, p, zx, zy);
}

CDPoint CClosedSpline::Spline(double* x, double* y, double t, double* p, double* zx, double* zy)
{
    return EvaluatePeriodicSpline(x, y, m_tableSize, t, p, zx, zy);
}

void CClosedSpline::SplineRun(double* x, double* y, double* p, double* zx, double* zy, int size, CDPoint* out)
{
    EvaluatePeriodicSplineRun(x, y, m_tableSize, p, zx, zy, size, out);
}

int CClosedSpline::GetSplineType() { return 1; }

int CClosedSpline::IsPolygon() { return 1; }

// ---- Drawing -----------------------------------------------------------------------------------------

void CClosedSpline::Draw(CDC* dc, CWnd* view, int mode, CDPoint* offset, int all)
{
    if (mode != kDrawRubber) {
        Draw2(dc, view, GetLineTypeObj(view), mode, offset, all);
        return;
    }
    if (GetClosedCount() < kMinDrawnPoints)
        return;
    CViewInfo* vi = SelectPenAndView(dc, view, kDrawRubber);
    if (!vi)
        return;
    LinesThrough(dc, vi, CurrentLocus(offset, all));
}

void CClosedSpline::Draw2(CDC* dc, CWnd* view, CLineType2* lineType, int mode, CDPoint* offset, int all)
{
    if (GetClosedCount() < kMinDrawnPoints)
        return;
    DrawLocus(dc, view, lineType, mode, offset, all);
}

void CClosedSpline::Fill(CDC* dc, CWnd* view)
{
    if (GetClosedCount() < kMinDrawnPoints)
        return;
    FillWithoutOutline(dc, view, [&](CViewInfo* vi) {
        const std::span<const POINT> device = PaperToDeviceRun(*vi, CurrentLocus(const_cast<CDPoint*>(&kNoOffset), 1));
        dc->Polygon(device.data(), (int)device.size());
    });
}

// ---- Copies ------------------------------------------------------------------------------------------

CStroke* CClosedSpline::Copy(CDPoint* d) { return NewMovedCopy<CClosedSpline>(d); }

CStroke* CClosedSpline::CopyMagnify(CDPoint factors, CDPoint* base, int /*withSizes*/)
{
    return NewScaledCopy<CClosedSpline>(factors, base);
}

CObject* CClosedSpline::SectionPicup(CDPoint* /*p*/)
{
    return NewCopy<CClosedSpline>(CDPoint(1.0, 1.0), kNoOffset, kNoOffset);
}
