// The open spline entity: the locus cache and its rebuild, drawing, picking, copies, cutting into
// pieces and the DXF SPLINE reader (by fit points).
#include "core/entities/Spline.h"

#include "core/draw/DrawFunctions.h"
#include "core/dxf/DxfEntityStyle.h"
#include "core/dxf/DxfUnits.h"
#include "core/entities/ListOwnership.h"
#include "core/entities/MyObList.h"
#include "core/entities/NearestPoints.h"
#include "core/entities/Vect.h"
#include "core/geometry/Angles.h"
#include "core/geometry/Constants.h"
#include "platform/dwg/OdDbDatabase.h"
#include "core/geometry/DevicePoints.h"
#include "core/geometry/Distances.h"
#include "core/geometry/Intersections.h"
#include "core/geometry/SplineTable.h"
#include "core/geometry/ViewInfo.h"
#include "core/linetypes/LineType2.h"
#include "core/linetypes/TextScan.h"
#include "platform/base/Archive.h"
#include "platform/gdi/Dc.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <span>
#include <vector>

ZV_IMPLEMENT_SERIAL(CSpline, CLine, 1)

int CSpline::nLocusPoints = 30;
int CSpline::bAbleSnap = 1;

namespace {

const CDPoint kNoOffset(0.0, 0.0);

// DXF group codes the SPLINE reader knows; every other code (control points, knots) is skipped.
constexpr int kCodeFitX = 11;
constexpr int kCodeFitY = 21;
constexpr int kCodeFlags = 70;
// Only exactly this flag value is a closed spline; 9 (closed and planar) and others read open.
constexpr int kSplineClosedFlag = 1;
constexpr int kDxfOpen = 1;
constexpr int kDxfNone = -1;

} // namespace

CSpline::CSpline() = default;

CSpline::CSpline(int lineType, int layer, int scale, int group) : CLine(lineType, layer, scale, group) {}

CSpline::~CSpline() { delete[] m_locus; }

// ---- The cache ---------------------------------------------------------------------------------------

int CSpline::GetLucusPoints() { return nLocusPoints * nLocusPoints + 2; }

CDPoint* CSpline::GetNewLocation(int count) { return new CDPoint[(size_t)count * (size_t)GetLucusPoints()]; }

void CSpline::SetLocus(CDPoint* locus, int size)
{
    delete[] m_locus;
    m_locus = locus;
    m_locusSize = locus ? size : 0;
}

int CSpline::GetEffectiveCount()
{
    const int count = GetSize();
    if (count >= 2) {
        const CDPoint* last = GetPt(count - 1);
        const CDPoint* before = GetPt(count - 2);
        if (last->x == before->x && last->y == before->y)
            return count - 1;
    }
    return count;
}

void CSpline::EnsureLocus()
{
    if (!m_locus)
        SetLocusArray(const_cast<CDPoint*>(&kNoOffset), 1);
}

void CSpline::WriteDxf(OdSmartPtr<OdDbDatabase> db, double scale, CDPoint* origin, CDPoint* base, CString layer,
                       CPen* pen, CLineType2* lineType)
{
    const std::span<const CDPoint> curve = CurrentLocus(const_cast<CDPoint*>(&kNoOffset), 1);
    if (curve.size() < 2) {
        CLine::WriteDxf(db, scale, origin, base, layer, pen, lineType);
        return;
    }
    const std::size_t step = (std::size_t)std::max(1, nLocusPoints);
    std::vector<CDPoint> points;
    points.reserve(curve.size() / step + 2);
    for (std::size_t i = 0; i < curve.size(); i += step)
        points.push_back(curve[i]);
    if ((curve.size() - 1) % step != 0)
        points.push_back(curve.back());
    WriteDxfPolyline(db, points.data(), (int)points.size(), scale, origin, base, layer, pen, lineType);
}

namespace {

// Points of the shared working buffer kept between curves; a larger buffer is given back once a
// smaller curve is built, so that one long spline does not hold its memory for the whole session.
constexpr size_t kKeptWorkingPoints = 1 << 16;

std::vector<CDPoint>& WorkingBuffer()
{
    thread_local std::vector<CDPoint> buffer;
    return buffer;
}

// Storage of size curve points: a new array in owned when keep is set, the working buffer otherwise.
CDPoint* LocusStorage(int size, bool keep, std::unique_ptr<CDPoint[]>& owned)
{
    if (keep) {
        owned.reset(new CDPoint[(size_t)size]);
        return owned.get();
    }
    std::vector<CDPoint>& buffer = WorkingBuffer();
    if (buffer.capacity() > kKeptWorkingPoints && (size_t)size <= kKeptWorkingPoints) {
        buffer.clear();
        buffer.shrink_to_fit();
    }
    buffer.resize((size_t)size);
    return buffer.data();
}

// The box (lowest x, lowest y, highest x, highest y) as the two points of its corners, in the working
// buffer.
std::span<const CDPoint> BoxCorners(const double box[4])
{
    std::vector<CDPoint>& buffer = WorkingBuffer();
    buffer.assign({CDPoint(box[0], box[1], 0), CDPoint(box[2], box[3], 0)});
    return {buffer.data(), buffer.size()};
}

bool AllFinite(std::initializer_list<double> values)
{
    return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
}

} // namespace

std::span<const CDPoint> CSpline::FillStraight(double x0, double y0, double x1, double y1, int n, LocusUse use)
{
    const int size = n * GetLucusPoints();
    const auto at = [&](int r) {
        return CDPoint(x0 - r * (x0 - x1) / (size - 1), y0 - r * (y0 - y1) / (size - 1), 0);
    };
    // Each coordinate runs one way from end to end (every step of the formula keeps the order of r),
    // so the ends are the box.
    if (use == LocusUse::Box && AllFinite({x0, y0, x1, y1})) {
        const CDPoint first = at(0), last = at(size - 1);
        const double box[4] = {std::min(first.x, last.x), std::min(first.y, last.y), std::max(first.x, last.x),
                               std::max(first.y, last.y)};
        return BoxCorners(box);
    }
    std::unique_ptr<CDPoint[]> owned;
    CDPoint* locus = LocusStorage(size, use == LocusUse::Keep, owned);
    for (int r = 0; r < size; ++r)
        locus[r] = at(r);
    if (use == LocusUse::Keep)
        SetLocus(owned.release(), size);
    return {locus, (size_t)size};
}

std::span<const CDPoint> CSpline::FillCurve(double* x, double* y, int n, LocusUse use)
{
    const int size = n * GetLucusPoints();
    std::vector<double> p(n), zx(n), zy(n);
    m_tableSize = n;
    MakeTable(x, y, p.data(), zx.data(), zy.data());
    if (use == LocusUse::Box) {
        double box[4] = {x[0], y[0], x[0], y[0]};
        if (SplineRunBox(x, y, n, p.data(), zx.data(), zy.data(), size, box))
            return BoxCorners(box);
    }
    std::unique_ptr<CDPoint[]> owned;
    CDPoint* locus = LocusStorage(size, use == LocusUse::Keep, owned);
    locus[0] = CDPoint(x[0], y[0], 0);
    SplineRun(x, y, p.data(), zx.data(), zy.data(), size, locus);
    if (use == LocusUse::Keep)
        SetLocus(owned.release(), size);
    return {locus, (size_t)size};
}

void CSpline::GetWorkPoints(int count, CDPoint* offset, int all, double* x, double* y)
{
    const CDPoint& shift = offset ? *offset : kNoOffset;
    for (int i = 0; i < count; ++i) {
        const CDPoint* point = GetPt(i);
        const bool moved = all || point->flag;
        x[i] = point->x + (moved ? shift.x : 0.0);
        y[i] = point->y + (moved ? shift.y : 0.0);
    }
}

void CSpline::SetLocusArray(CDPoint* offset, int all) { BuildLocus(offset, all, LocusUse::Keep); }

std::span<const CDPoint> CSpline::BuildLocus(CDPoint* offset, int all, LocusUse use)
{
    const int n = GetEffectiveCount();
    if (n < 2)
        return use == LocusUse::Keep ? std::span<const CDPoint>(m_locus, (size_t)m_locusSize) : std::span<const CDPoint>();
    std::vector<double> x(n), y(n);
    GetWorkPoints(n, offset, all, x.data(), y.data());
    if (n == 2)
        return FillStraight(x[0], y[0], x[1], y[1], n, use);
    return FillCurve(x.data(), y.data(), n, use);
}

std::span<const CDPoint> CSpline::CurrentLocus(CDPoint* offset, int all)
{
    const bool moves = offset && (offset->x != 0.0 || offset->y != 0.0);
    return BuildLocus(offset, all, m_locus != nullptr || moves ? LocusUse::Keep : LocusUse::Work);
}

void CSpline::MakeTable(double* x, double* y, double* p, double* zx, double* zy)
{
    MakeNaturalSplineTable(x, y, m_tableSize, p, zx, zy);
}

CDPoint CSpline::Spline(double* x, double* y, double t, double* p, double* zx, double* zy)
{
    return EvaluateNaturalSpline(x, y, m_tableSize, t, p, zx, zy);
}

void CSpline::SplineRun(double* x, double* y, double* p, double* zx, double* zy, int size, CDPoint* out)
{
    EvaluateNaturalSplineRun(x, y, m_tableSize, p, zx, zy, size, out);
}

int CSpline::GetSplineType() { return 0; }

// ---- Drawing -----------------------------------------------------------------------------------------

void CSpline::Draw(CDC* dc, CWnd* view, int mode, CDPoint* offset, int all)
{
    if (mode != kDrawRubber) {
        Draw2(dc, view, GetLineTypeObj(view), mode, offset, all);
        return;
    }
    if (GetEffectiveCount() < 2)
        return;
    CViewInfo* vi = SelectPenAndView(dc, view, kDrawRubber);
    if (!vi)
        return;
    const std::span<const POINT> device = PaperToDeviceRun(*vi, CurrentLocus(offset, all));
    dc->Polyline(device.data(), (int)device.size());
}

void CSpline::Draw2(CDC* dc, CWnd* view, CLineType2* lineType, int mode, CDPoint* offset, int all)
{
    if (GetEffectiveCount() < 2)
        return;
    DrawLocus(dc, view, lineType, mode, offset, all);
}

void CSpline::DrawLocus(CDC* dc, CWnd* view, CLineType2* lineType, int mode, CDPoint* offset, int all)
{
    CViewInfo* vi = SelectPenAndView(dc, view, mode);
    if (!vi)
        return;
    if (IsShowVertex()) {
        for (int i = 0; i < GetSize(); ++i)
            MyVertexMark(dc, vi, *GetPt(i));
    }
    const std::span<const CDPoint> locus = CurrentLocus(offset, all);
    if (lineType) {
        lineType->DrawChain(locus, dc, vi);
    } else {
        // The window has no line type for the entity: the curve is drawn solid with its pen.
        const std::span<const POINT> device = PaperToDeviceRun(*vi, locus);
        dc->Polyline(device.data(), (int)device.size());
    }
}

namespace {

// The preview chain of a transformed spline: the first fit point, then the cache points 1 .. end (or
// the second fit point of a two-point spline), each as map places it.
template <class Map>
void DrawMappedCurve(CSpline& spline, CDC* dc, CViewInfo* vi, Map map)
{
    std::vector<CDPoint> curve{*spline.GetPt(0)};
    if (spline.GetSize() == 2) {
        curve.push_back(*spline.GetPt(1));
    } else {
        for (int r = 1; r < spline.GetLocusSize(); ++r)
            curve.push_back(*spline.GetLocus(r));
    }
    for (CDPoint& point : curve)
        map(point);
    LinesThrough(dc, vi, curve);
}

} // namespace

void CSpline::DrawRot(CDC* dc, CWnd* view, CDPoint* centre, double angle, int /*passOn*/)
{
    if (GetSize() < 2 || !dc || !centre)
        return;
    CViewInfo* vi = GetViewInfo(view);
    if (!vi)
        return;
    EnsureLocus();
    DrawMappedCurve(*this, dc, vi, [&](CDPoint& point) { Rotate(point, angle, centre); });
}

void CSpline::DrawMirror(CDC* dc, CWnd* view, CVect* axis, int /*passOn*/)
{
    if (GetSize() < 2 || !dc || !axis)
        return;
    CViewInfo* vi = GetViewInfo(view);
    if (!vi)
        return;
    EnsureLocus();
    DrawMappedCurve(*this, dc, vi, [&](CDPoint& point) { MirrorPoint(axis, point); });
}

// ---- Picking -----------------------------------------------------------------------------------------

CDPoint CSpline::GetOnlineNear(CDPoint* p, int& found, double& dist, int& inSegment, CVect* seg, int& index)
{
    if (GetSize() < 2 || !p) {
        found = 0;
        return CDPoint(0.0, 0.0);
    }
    EnsureLocus();
    // Two coincident fit points make no curve: the spline is picked at its point, as a polyline.
    if (!m_locus)
        return CLine::GetOnlineNear(p, found, dist, inSegment, seg, index);

    CDPoint nearest;
    if (NearestOnChain(m_locusSize, [this](int k) { return &m_locus[k]; }, p, dist, inSegment, seg, index, nearest))
        found = 1;
    return nearest;
}

CVect CSpline::GetMinMax()
{
    // A spline with a cache rebuilds it, as picking expects it to follow; one without needs only the
    // box of its points.
    const std::span<const CDPoint> locus =
        BuildLocus(const_cast<CDPoint*>(&kNoOffset), 1, m_locus ? LocusUse::Keep : LocusUse::Box);
    if (locus.empty())
        return CLine::GetMinMax();
    // GrowBox's widening, kept in registers: the curve has thousands of points.
    CVect box = EmptyBox();
    double minX = box.start.x, minY = box.start.y, maxX = box.end.x, maxY = box.end.y;
    for (const CDPoint& point : locus) {
        minX = std::min(minX, point.x);
        minY = std::min(minY, point.y);
        maxX = std::max(maxX, point.x);
        maxY = std::max(maxY, point.y);
    }
    box.start.x = minX;
    box.start.y = minY;
    box.end.x = maxX;
    box.end.y = maxY;
    return box;
}

int CSpline::IsStrokeCross(CVect* seg, double /*tol*/)
{
    if (!seg)
        return 0;
    EnsureLocus();
    for (int k = 0; k + 1 < m_locusSize; ++k) {
        CDPoint crossing;
        if (CrossLL(0.0, &m_locus[k], &m_locus[k + 1], &seg->start, &seg->end, crossing) == 3)
            return 1;
    }
    return 0;
}

// ---- Copies and transforms ---------------------------------------------------------------------------

void CSpline::CopyInto(CSpline& target, CDPoint factors, CDPoint base, CDPoint shift, bool withCache)
{
    const auto place = [&](const CDPoint& p) {
        return CDPoint(base.x + factors.x * (p.x - base.x) - shift.x, base.y + factors.y * (p.y - base.y) - shift.y,
                       p.flag);
    };
    target.SetProperty(this);
    target.CopyWorkValues(*this);
    for (int i = 0; i < GetSize(); ++i)
        target.AddPt(new CDPoint(place(*GetPt(i))));
    if (withCache && m_locus) {
        std::unique_ptr<CDPoint[]> locus(new CDPoint[(size_t)m_locusSize]);
        for (int r = 0; r < m_locusSize; ++r)
            locus[r] = place(m_locus[r]);
        target.SetLocus(locus.release(), m_locusSize);
    }
}

CStroke* CSpline::Copy(CDPoint* d) { return NewMovedCopy<CSpline>(d); }

CStroke* CSpline::CopyMagnify(CDPoint factors, CDPoint* base, int /*withSizes*/)
{
    return NewScaledCopy<CSpline>(factors, base);
}

void CSpline::Offset(CDPoint* d, int all)
{
    CLine::Offset(d, all);
    // Moving only the flagged fit points leaves the cache as it was: the next drawing rebuilds it.
    if (!d || !all)
        return;
    for (int r = 0; r < m_locusSize; ++r) {
        m_locus[r].x -= d->x;
        m_locus[r].y -= d->y;
    }
}

CObject* CSpline::SectionPicup(CDPoint* /*p*/)
{
    return NewCopy<CSpline>(CDPoint(1.0, 1.0), kNoOffset, kNoOffset);
}

CVect* CSpline::GetVect(int first, int count)
{
    EnsureLocus();
    if (first < 0 || first >= m_locusSize)
        return nullptr;
    const long long wanted = (long long)first + count;
    const int end = wanted >= m_locusSize || wanted < 0 ? m_locusSize - 1 : (int)wanted;
    return new CVect(m_locus[first], m_locus[end]);
}

CLine* CSpline::GetEdgeLine()
{
    EnsureLocus();
    // Two coincident fit points make no curve: the edge is the polyline of the fit points.
    if (!m_locus)
        return CLine::GetEdgeLine();
    auto edge = std::make_unique<CLine>();
    for (int r = 0; r < m_locusSize; ++r)
        edge->AddPt(new CDPoint(m_locus[r]));
    return edge.release();
}

UINT CSpline::GetStrokeType() { return kStrokeSpline; }

int CSpline::SnapFilter() { return bAbleSnap; }

int CSpline::IsPolygon() { return 0; }

// ---- Intersections and cutting -----------------------------------------------------------------------

CDPArray* CSpline::MakeCrossPointArray(CStroke* other)
{
    std::unique_ptr<CLine> edge(GetEdgeLine());
    return edge ? edge->MakeCrossPointArray(other) : nullptr;
}

void CSpline::SortPoints(CDPArray* points)
{
    if (!points)
        return;
    EnsureLocus();
    struct Placed {
        CDPoint* point;
        int segment;        // the nearest locus segment
        double along;       // distance from that segment's start
    };
    std::vector<Placed> placed;
    int nullSlots = 0;      // kept at the end
    for (auto [point, index] : NearestSegments(points, nullSlots)) {
        // Without a cache (two coincident fit points) everything lies in span 0.
        const bool onCurve = m_locus && index >= 0 && index < m_locusSize;
        point->flag = onCurve ? m_locus[index].flag : 0;
        placed.push_back({point, onCurve ? index : 0, onCurve ? Hypot(point, &m_locus[index]) : 0.0});
    }
    // Span by span; inside a span in their order along the curve.
    std::stable_sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) {
        if (a.point->flag != b.point->flag)
            return a.point->flag < b.point->flag;
        if (a.segment != b.segment)
            return a.segment < b.segment;
        return a.along < b.along;
    });
    points->RemoveAll();
    for (const Placed& p : placed)
        points->AddPt(p.point);
    for (int i = 0; i < nullSlots; ++i)
        points->AddPt(nullptr);
}

CMyObList* CSpline::Cut(CDPArray* cutPoints)
{
    OwnedList pieces(new CMyObList());
    EnsureLocus();
    if (!cutPoints || cutPoints->GetSize() == 0 || !m_locus) {
        pieces->AddTail(Copy(const_cast<CDPoint*>(&kNoOffset)));
        return pieces.release();
    }

    const std::vector<const CDPoint*> cuts = SortedCuts(cutPoints);
    size_t next = 0;

    CDPoint last;           // the last point added to the current piece
    CDPoint spanStart;      // the fit point that starts the current span
    int currentSpan = 0;    // the span of the locus points last looked at
    std::unique_ptr<CSpline> piece;
    const auto add = [&](const CDPoint& p) {
        piece->AddPt(new CDPoint(p));
        last = p;
    };
    const auto startPieceAt = [&](const CDPoint& p) {
        piece = std::make_unique<CSpline>();
        piece->SetProperty(this);
        add(p);
    };
    const auto closePiece = [&]() { pieces->AddTail(piece.release()); };

    startPieceAt(*GetPt(0));
    spanStart = *GetPt(0);
    const int stored = GetSize();
    for (int j = 0; j < m_locusSize; ++j) {
        const int span = (int)m_locus[j].flag;
        if (span < 0 || span >= stored)
            continue;
        // A fit point joins the piece once, where its span begins (and only when it does not repeat
        // the one before): a point that is no number equals nothing, and must not be added again for
        // every locus point of its span.
        const CDPoint& fit = *GetPt(span);
        if (span != currentSpan) {
            currentSpan = span;
            if (fit != spanStart) {
                add(fit);
                spanStart = fit;
            }
        }
        if (next < cuts.size() && span > 0 && span < stored - 1 && *cuts[next] == last) {
            closePiece();
            startPieceAt(*cuts[next]);
            ++next;
        }
        while (next < cuts.size() && cuts[next]->flag <= span) {
            const CDPoint& cut = *cuts[next++];
            if (cut == last)
                continue;
            add(cut);
            closePiece();
            startPieceAt(cut);
        }
    }
    add(*GetPt(stored - 1));
    closePiece();

    for (POSITION pos = pieces->GetHeadPosition(); pos;)
        static_cast<CSpline*>(pieces->GetNext(pos))->SetLocusArray(const_cast<CDPoint*>(&kNoOffset), 1);
    return pieces.release();
}

// ---- DXF input ---------------------------------------------------------------------------------------

int CSpline::SetFromDxf(CStdioFile* file, dxfLTypes* context, CString& value)
{
    int result = kDxfOpen;
    DxfEntityStyle lineStyle;
    int coordinates = 0;
    double x = 0.0;
    double y = 0.0;
    const auto number = [&]() { return DxfPaperLength(value, GetProperty(kPropScale)); };

    int code = 0;
    while (ReadDxfGroup(file, code, value)) {
        if (code == kDxfCodeEntity)
            break;
        if (lineStyle.Take(code, value))
            continue;
        switch (code) {
        case kDxfCodeLayer:
            SetDxfLayer(context, value);
            break;
        case kCodeFitX:
        case kCodeFitY:
            (code == kCodeFitX ? x : y) = number();
            if (++coordinates == 2) {
                AddPt(x, y);
                coordinates = 0;
            }
            break;
        case kCodeFlags:
            result = LeadingInt(value.GetString()) == kSplineClosedFlag ? kDxfReadClosed : kDxfOpen;
            break;
        default:
            break;
        }
    }

    if (GetSize() < 2)
        return kDxfNone;
    SetLineType(context, lineStyle);
    return result;
}
