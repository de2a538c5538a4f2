// The polyline entity: its points, archive record, drawing, transforms, picking and region tests, and
// its DWG/DXF output as one lightweight polyline.
#include "core/entities/Line.h"

#include "core/draw/DrawFunctions.h"
#include "core/entities/NearestPoints.h"
#include "core/entities/Vect.h"
#include "core/geometry/Angles.h"
#include "core/geometry/Constants.h"
#include "core/geometry/DevicePoints.h"
#include "core/geometry/Distances.h"
#include "core/geometry/Intersections.h"
#include "core/geometry/ViewInfo.h"
#include "core/linetypes/LineType2.h"
#include "platform/base/Archive.h"
#include "platform/dwg/OdDbDatabase.h"
#include "platform/gdi/Dc.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

ZV_IMPLEMENT_SERIAL(CLine, CStroke, 1)

int CLine::bAbleSnap = 1;

namespace {

// The far end of the ray that the point-in-polygon test casts from the point: long enough to leave
// any drawing, and slanted so that it rarely runs along an edge or through a vertex.
constexpr double kPolyRayDx = 333333.0;
constexpr double kPolyRayDy = 22222.0;

const CDPoint kNoOffset(0.0, 0.0);

CDPoint* PointOf(const CPtrArray& points, int i) { return static_cast<CDPoint*>(points.GetAt(i)); }

// The chain of the polyline's points as map moves them, drawn with MoveTo and LineTo in the pen the
// context holds; the stored points do not change.
template <class Map>
void DrawMappedChain(CLine& line, CDC* dc, CViewInfo* vi, Map map)
{
    std::vector<CDPoint> moved;
    moved.reserve((size_t)line.GetSize());
    for (int i = 0; i < line.GetSize(); ++i) {
        moved.push_back(*line.GetPt(i));
        map(moved.back());
    }
    LinesThrough(dc, vi, moved);
}

// A new polyline (with the view's properties, then the source's) through the source's points as map
// places them; the flags are copied.
template <class Map>
CLine* CopyMapped(CLine& source, Map place)
{
    auto copy = std::make_unique<CLine>();
    for (int i = 0; i < source.GetSize(); ++i) {
        auto point = std::make_unique<CDPoint>(*source.GetPt(i));
        place(*point);
        copy->AddPt(point.release());
    }
    copy->SetProperty(&source);
    copy->CopyWorkValues(source);
    return copy.release();
}

// The number of edges of the polyline taken as a closed outline: edge k runs from point k to point
// (k + 1) % size, so an open polyline gets one more edge, from its last point back to its first.
int OutlineEdgeCount(CLine& line)
{
    const int corners = line.GetSize();
    if (corners == 0)
        return 0;
    return *line.GetFirstPoint() != *line.GetLastPoint() ? corners : corners - 1;
}

// The region test shared by the rectangle and the polygon: with all, 1 when every point is inside;
// otherwise every point is flagged 1 inside or 0 outside, and the result is 1 when any is inside.
template <class Inside>
int FlagPointsInside(CLine& line, int all, Inside inside)
{
    int anyInside = 0;
    for (int i = 0; i < line.GetSize(); ++i) {
        CDPoint* point = line.GetPt(i);
        const int isInside = inside(point) ? 1 : 0;
        if (all) {
            if (!isInside)
                return 0;
            continue;
        }
        point->flag = isInside;
        anyInside |= isInside;
    }
    return all ? 1 : anyInside;
}

} // namespace

// ---- Construction ------------------------------------------------------------------------------------

CLine::CLine() { CStroke::SetProperty(); }

CLine::CLine(int lineType, int layer, int scale, int group) : CStroke(lineType, layer, scale, group) {}

CLine::CLine(CLine* other)
{
    CStroke::SetProperty(other);
    CopyWorkValues(*other);
}

CLine::~CLine() { DeletePoints(); }

void CLine::DeletePoints()
{
    for (int i = 0; i < m_points.GetSize(); ++i)
        delete PointOf(m_points, i);
    m_points.RemoveAll();
}

// ---- Point access ------------------------------------------------------------------------------------

int CLine::AddPt(double x, double y) { return m_points.Add(new CDPoint(x, y, 0)); }

int CLine::AddPt(CDPoint* p) { return m_points.Add(p); }

void CLine::SetPt(int i, double x, double y)
{
    if (CDPoint* point = PointOf(m_points, i))
        point->SetXY(x, y);
    else
        m_points.SetAt(i, new CDPoint(x, y, 0));   // a slot that SetSize left empty
}

void CLine::SetPt(int i, CDPoint* p) { m_points.SetAtGrow(i, p); }

CDPoint* CLine::GetPt(int i) const { return PointOf(m_points, i); }

void CLine::SetSize(int n, int growBy) { m_points.SetSize(n, growBy); }

CDPoint* CLine::GetFirstPoint() const { return m_points.IsEmpty() ? nullptr : PointOf(m_points, 0); }

CDPoint* CLine::GetLastPoint() const
{
    return m_points.IsEmpty() ? nullptr : PointOf(m_points, m_points.GetUpperBound());
}

// ---- Archive -----------------------------------------------------------------------------------------

void CLine::Serialize(CArchive& ar)
{
    CStroke::Serialize(ar);
    if (ar.IsStoring()) {
        const int count = GetSize();
        ar << count;
        // A slot that SetSize left empty is stored as (0, 0).
        for (int i = 0; i < count; ++i) {
            const CDPoint* point = GetPt(i);
            ar << (point ? point->x : 0.0) << (point ? point->y : 0.0);
        }
        return;
    }

    int count = 0;
    ar >> count;
    if (count < 0)
        AfxThrowArchiveException(CArchiveException::genericException);
    // The array takes room for the points at once, up to a bound, so that a count larger than the stream
    // ends at its end (endOfFile) rather than in one huge allocation; beyond the bound points are added
    // as they are read. Slots not reached when the stream ends are dropped: the line keeps the points read.
    constexpr int kPointsAtOnce = 1 << 16;
    DeletePoints();
    const int room = std::min(count, kPointsAtOnce);
    m_points.SetSize(room);
    int read = 0;
    try {
        for (; read < count; ++read) {
            double x = 0.0;
            double y = 0.0;
            ar >> x >> y;
            auto point = std::make_unique<CDPoint>(x, y, 0);
            if (read < room)
                m_points.SetAt(read, point.get());
            else
                m_points.Add(point.get());
            point.release();
        }
    } catch (...) {
        m_points.SetSize(read);
        throw;
    }
}

// ---- Drawing -----------------------------------------------------------------------------------------

void CLine::Draw(CDC* dc, CWnd* view, int mode, CDPoint* offset, int all)
{
    const int count = GetSize();
    if (count < 2)
        return;
    CViewInfo* vi = SelectPenAndView(dc, view, mode);
    if (!vi)
        return;

    if (mode == kDrawRubber) {
        // The points shown moved, their vertex marks, then the chain through them.
        const CDPoint& shift = offset ? *offset : kNoOffset;
        std::vector<CDPoint> shown;
        shown.reserve((size_t)count);
        for (int i = 0; i < count; ++i) {
            shown.push_back(*GetPt(i));
            if (all || shown.back().flag)
                shown.back() += shift;
        }
        const std::vector<POINT> device = PaperToDevice(*vi, shown);
        if (IsShowVertex()) {
            for (const POINT& at : device)
                MyVertexMarkDev(dc, vi, at.x, at.y);
        }
        dc->Polyline(device.data(), (int)device.size());
        return;
    }

    if (CLineType2* lineType = GetLineTypeObj(view)) {
        lineType->_DrawChainLine(&m_points, dc, vi);
    } else {
        // The window has no line type for the entity: the chain is drawn solid with its pen.
        const std::vector<POINT> device = PaperToDevice(*vi, m_points);
        dc->Polyline(device.data(), (int)device.size());
    }
    if (IsShowVertex()) {
        for (int i = 0; i < count; ++i)
            MyVertexMark(dc, vi, *GetPt(i));
    }
}

void CLine::Fill(CDC* dc, CWnd* view)
{
    if (IsPolygon() != 1)
        return;
    FillWithoutOutline(dc, view, [&](CViewInfo* vi) {
        const std::vector<POINT> device = PaperToDevice(*vi, m_points);
        dc->Polygon(device.data(), (int)device.size());
    });
}

void CLine::DrawRot(CDC* dc, CWnd* view, CDPoint* centre, double angle, int /*passOn*/)
{
    if (GetSize() < 2 || !dc || !centre)
        return;
    if (CViewInfo* vi = GetViewInfo(view))
        DrawMappedChain(*this, dc, vi, [&](CDPoint& point) { Rotate(point, angle, centre); });
}

void CLine::DrawMirror(CDC* dc, CWnd* view, CVect* axis, int /*passOn*/)
{
    if (GetSize() < 2 || !dc || !axis)
        return;
    if (CViewInfo* vi = GetViewInfo(view))
        DrawMappedChain(*this, dc, vi, [&](CDPoint& point) { MirrorPoint(axis, point); });
}

// ---- Picking -----------------------------------------------------------------------------------------

CDPoint CLine::GetOnlineNear(CDPoint* p, int& found, double& dist, int& inSegment, CVect* seg, int& index)
{
    const int count = GetSize();
    if (count < 2 || !p) {
        found = 0;
        return CDPoint(0.0, 0.0);
    }
    found = 1;
    inSegment = 0;
    CDPoint nearest;
    NearestOnChain(count, [this](int k) { return GetPt(k); }, p, dist, inSegment, seg, index, nearest);
    return nearest;
}

CDPoint CLine::GetOldPoint(CDPoint* p, int& index, double& dist)
{
    index = -1;
    if (GetSize() < 2 || !p)
        return CDPoint(p);
    CDPoint nearest(p);
    NearestPoint(GetSize(), [this](int i) { return GetPt(i); }, p, index, dist, nearest);
    return nearest;
}

CVect CLine::GetMinMax()
{
    CVect box = EmptyBox();
    for (int i = 0; i < GetSize(); ++i)
        GrowBox(box, *GetPt(i));
    return box;
}

CDPoint CLine::GetMidPoint()
{
    if (GetSize() < 2)
        return CDPoint(kFarDistance, kFarDistance);
    const CDPoint* first = GetPt(0);
    const CDPoint* second = GetPt(1);
    return CDPoint((first->x + second->x) / 2.0, (first->y + second->y) / 2.0);
}

int CLine::SetPointCapture(CDPoint* p)
{
    int index = -1;
    double dist = 0.0;
    GetOldPoint(p, index, dist);
    if (index >= 0)
        GetPt(index)->flag = 1;
    return 1;
}

void CLine::ResetPointCapture()
{
    for (int i = 0; i < GetSize(); ++i)
        GetPt(i)->flag = 0;
}

void CLine::SetPolyPointFlag()
{
    if (IsPolygon() != 1)
        return;
    CDPoint* first = GetFirstPoint();
    CDPoint* last = GetLastPoint();
    if (first->flag || last->flag) {
        first->flag = 1;
        last->flag = 1;
    }
}

// ---- Region tests ------------------------------------------------------------------------------------

int CLine::IsStrokeCross(CVect* seg, double tol)
{
    if (!seg)
        return 0;
    for (int k = 0; k + 1 < GetSize(); ++k) {
        CDPoint crossing;
        if (CrossLL(tol, GetPt(k), GetPt(k + 1), &seg->start, &seg->end, crossing) == 3)
            return 1;
    }
    return 0;
}

int CLine::IsStrokeRgnRect(CVect* rect, int all)
{
    if (!rect)
        return 0;
    return FlagPointsInside(*this, all, [&](CDPoint* point) { return rect->VectRgn(point); });
}

int CLine::IsStrokeRgnPoly(CLine* polygon, int all)
{
    if (!polygon || polygon->GetSize() == 0)
        return 0;
    const int inside = FlagPointsInside(*this, all, [&](CDPoint* point) { return polygon->PolyRgn(point) == 1; });
    if (all || inside)
        return inside;

    // No point inside: the polyline may still pass through the polygon.
    const int corners = polygon->GetSize();
    const int edges = OutlineEdgeCount(*polygon);
    for (int k = 0; k < edges; ++k) {
        CVect edge(*polygon->GetPt(k), *polygon->GetPt((k + 1) % corners));
        if (IsStrokeCross(&edge, kEpsilon))
            return 1;
    }
    return 0;
}

int CLine::PolyRgn(CDPoint* p)
{
    const int corners = GetSize();
    if (!p || corners == 0)
        return 0;
    // An open outline is closed by an edge back to its first point, for this test only.
    const int edges = OutlineEdgeCount(*this);
    const CDPoint rayEnd(p->x + kPolyRayDx, p->y + kPolyRayDy);

    int crossings = 0;
    for (int k = 0; k < edges; ++k) {
        const CDPoint* a = GetPt(k);
        const CDPoint* b = GetPt((k + 1) % corners);
        CDPoint crossing;
        if (CrossLL(kEpsilon, p, &rayEnd, a, b, crossing) == 3)
            ++crossings;
        // A point on a horizontal or vertical edge is inside, whatever the count says.
        if (a->y == b->y && std::fabs(a->y - p->y) < kEpsilon) {
            if (std::min(a->x, b->x) <= p->x && p->x <= std::max(a->x, b->x))
                return 1;
        } else if (a->x == b->x && std::fabs(a->x - p->x) < kEpsilon) {
            if (std::min(a->y, b->y) <= p->y && p->y <= std::max(a->y, b->y))
                return 1;
        }
    }
    return crossings % 2 == 1 ? 1 : 0;
}

int CLine::IsPolygon()
{
    const int count = GetSize();
    return count >= 4 && *GetFirstPoint() == *GetLastPoint() ? 1 : 0;
}

// ---- Transforms --------------------------------------------------------------------------------------

CStroke* CLine::Copy(CDPoint* d)
{
    const CDPoint shift = d ? *d : kNoOffset;
    return CopyMapped(*this, [&](CDPoint& point) { point.SetXY(point.x - shift.x, point.y - shift.y); });
}

CStroke* CLine::CopyMagnify(CDPoint factors, CDPoint* base, int /*withSizes*/)
{
    const CDPoint origin = base ? *base : kNoOffset;
    return CopyMapped(*this, [&](CDPoint& point) {
        point.SetXY(origin.x + (point.x - origin.x) * factors.x, origin.y + (point.y - origin.y) * factors.y);
    });
}

void CLine::Rot(CDPoint* centre, double angle)
{
    if (GetSize() < 2 || !centre)
        return;
    for (int i = 0; i < GetSize(); ++i)
        Rotate(*GetPt(i), angle, centre);
}

void CLine::Mirror(CVect* axis)
{
    if (GetSize() < 2 || !axis)
        return;
    for (int i = 0; i < GetSize(); ++i)
        MirrorPoint(axis, *GetPt(i));
}

void CLine::Offset(CDPoint* d, int all)
{
    if (!d)
        return;
    for (int i = 0; i < GetSize(); ++i) {
        CDPoint* point = GetPt(i);
        if (all || point->flag) {
            point->x -= d->x;
            point->y -= d->y;
        }
    }
}

void CLine::Stretch(double fx, double fy, int /*passOn*/)
{
    for (int i = 0; i < GetSize(); ++i) {
        CDPoint* point = GetPt(i);
        point->x *= fx;
        point->y *= fy;
    }
}

void CLine::SetPoint(int index, CDPoint* p)
{
    if (!p || index < 0 || index >= GetSize())
        return;
    *GetPt(index) = *p;
}

UINT CLine::GetStrokeType() { return kStrokeLine; }

CLine* CLine::GetEdgeLine()
{
    CDPoint zero(0.0, 0.0);
    return static_cast<CLine*>(Copy(&zero));
}

int CLine::SnapFilter() { return bAbleSnap; }

// ---- DWG/DXF output ----------------------------------------------------------------------------------

void CLine::WriteDxf(OdSmartPtr<OdDbDatabase> db, double scale, CDPoint* origin, CDPoint* base, CString layer,
                     CPen* pen, CLineType2* lineType)
{
    // One buffer for the points of every line a file holds, as for the ellipses' samples.
    static thread_local std::vector<CDPoint> points;
    points.clear();
    for (int i = 0; i < GetSize(); ++i)
        points.push_back(*GetPt(i));
    WriteDxfPolyline(db, points.data(), (int)points.size(), scale, origin, base, layer, pen, lineType);
}

// ---------------------------------------------------------------------------------------------
// The segment's long line: the polyline is the one class that can hold it.

CLine* CVect::CreateLongLine()
{
    constexpr double kReach = 10000.0;
    const double length = GetLength();
    double ux = 1.0;
    double uy = 0.0;
    if (length > 0.0) {
        ux = (end.x - start.x) / length;
        uy = (end.y - start.y) / length;
    }
    CLine* line = new CLine();
    line->AddPt(end.x - kReach * ux, end.y - kReach * uy);
    line->AddPt(start.x + kReach * ux, start.y + kReach * uy);
    return line;
}
