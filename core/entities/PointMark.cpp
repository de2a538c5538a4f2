// The point mark entity: construction, the archive record, drawing of the seven symbols, their lines,
// picking, the bounding box, region tests and transforms.
#include "core/entities/PointMark.h"

#include "core/draw/DrawFunctions.h"
#include "core/draw/DrawModes.h"
#include "core/entities/Line.h"
#include "core/entities/ListOwnership.h"
#include "core/entities/ListRecord.h"
#include "core/entities/MyObList.h"
#include "core/entities/Vect.h"
#include "core/geometry/Angles.h"
#include "core/geometry/Distances.h"
#include "core/geometry/ViewInfo.h"
#include "platform/base/Archive.h"
#include "platform/gdi/Dc.h"

#include <cmath>
#include <memory>
#include <vector>

ZV_IMPLEMENT_SERIAL(CPointMark, CStroke, 1)

int CPointMark::defaultMarkType = kPointMarkCross;
int CPointMark::defMarkSize10 = 10;
int CPointMark::bAbleSnap = 1;

namespace {

// The first version whose files hold point marks.
constexpr int kVersionWithPointMarks = 150;

// Half the side of the symbol per unit of size, and the half side of the extents box per unit of size.
constexpr double kHalfSizePerUnit = 1.25;
constexpr double kExtentPerUnit = 2.5;
// The diagonals of the asterisk reach this share of the half size along each axis (a rounded 1/sqrt 2,
// as the drawings have always shown it).
constexpr double kAsteriskDiagonal = 0.71;
// The triangle's corners lie on a circle of this share of the half size, at these angles (radians).
constexpr double kTriangleRadius = 1.3333333333333333;
constexpr double kTriangleAngles[3] = {1.570796327, 3.6651914296666672, 5.7595865323333335};
// Device half sides of the dot and of the centre dot of the square and the triangle.
constexpr int kDotHalf = 2;
constexpr int kCentreDotHalf = 1;

// A paper segment of a symbol.
struct Segment {
    double x1, y1, x2, y2;
};

void AddPlus(std::vector<Segment>& out, const CDPoint& p, double b)
{
    out.push_back({p.x - b, p.y, p.x + b, p.y});
    out.push_back({p.x, p.y - b, p.x, p.y + b});
}

void AddDiagonalCross(std::vector<Segment>& out, const CDPoint& p, double c)
{
    out.push_back({p.x - c, p.y - c, p.x + c, p.y + c});
    out.push_back({p.x - c, p.y + c, p.x + c, p.y - c});
}

// The open segments of the asterisk, the plus and the diagonal cross; none for the other types.
std::vector<Segment> OpenSegments(int type, const CDPoint& p, double b)
{
    std::vector<Segment> out;
    switch (type) {
    case kPointMarkAsterisk:
        AddPlus(out, p, b);
        AddDiagonalCross(out, p, kAsteriskDiagonal * b);
        break;
    case kPointMarkPlus:
        AddPlus(out, p, b);
        break;
    case kPointMarkCross:
        AddDiagonalCross(out, p, b / std::sqrt(2.0));
        break;
    default:
        break;
    }
    return out;
}

// The closed outline of the square or the triangle, its first corner again at the end; empty for the
// other types.
std::vector<CDPoint> Outline(int type, const CDPoint& p, double b)
{
    if (type == kPointMarkSquare) {
        return {CDPoint(p.x - b, p.y - b), CDPoint(p.x + b, p.y - b), CDPoint(p.x + b, p.y + b),
                CDPoint(p.x - b, p.y + b), CDPoint(p.x - b, p.y - b)};
    }
    if (type == kPointMarkTriangle) {
        const double r = b * kTriangleRadius;
        std::vector<CDPoint> corners;
        for (double t : kTriangleAngles)
            corners.emplace_back(p.x + r * std::cos(t), p.y + r * std::sin(t));
        corners.push_back(corners.front());
        return corners;
    }
    return {};
}

// The ellipse of the device square of half side half around device point v, held at the device range.
void DeviceDot(CDC* dc, const CPoint& v, int half)
{
    dc->Ellipse(ShiftDevice(v.x, -half), ShiftDevice(v.y, -half), ShiftDevice(v.x, half),
                ShiftDevice(v.y, half));
}

} // namespace

CPointMark::CPointMark() { CStroke::SetProperty(); }

CPointMark::CPointMark(int lineType, int layer, int scale, int group) : CStroke(lineType, layer, scale, group) {}

CPointMark::CPointMark(CPointMark* src)
{
    if (!src)
        return;
    CStroke::SetProperty(src);
    CopyWorkValues(*src);
    m_position = src->m_position;
    m_markType = src->m_markType;
    m_size10 = src->m_size10;
}

CPointMark::~CPointMark() = default;

double CPointMark::HalfSize() const { return m_size10 / 10.0 * kHalfSizePerUnit; }

// ---- Archive -----------------------------------------------------------------------------------------

void CPointMark::Serialize(CArchive& ar)
{
    if (CListRecordScope::VersionOf(ar) < kVersionWithPointMarks)
        return;
    CStroke::Serialize(ar);
    if (ar.IsStoring()) {
        ar << m_markType << m_size10 << m_position.x << m_position.y;
    } else {
        double x = 0.0, y = 0.0;
        ar >> m_markType >> m_size10 >> x >> y;
        m_position.SetXY(x, y);
    }
}

// ---- Drawing -----------------------------------------------------------------------------------------

void CPointMark::DrawMark(CDC* dc, CWnd* view, int mode, CDPoint* at)
{
    CViewInfo* vi = SelectPenAndView(dc, view, mode);
    if (!vi || !at)
        return;
    const CDPoint p(at->x, at->y);
    const double b = HalfSize();
    for (const Segment& s : OpenSegments(m_markType, p, b))
        MyLine(dc, vi, s.x1, s.y1, s.x2, s.y2);

    const std::vector<CDPoint> outline = Outline(m_markType, p, b);
    for (size_t i = 0; i + 1 < outline.size(); ++i)
        MyLine(dc, vi, outline[i].x, outline[i].y, outline[i + 1].x, outline[i + 1].y);

    const CPoint v = vi->PapToView(&p);
    switch (m_markType) {
    case kPointMarkDisc: {
        const CPoint lowerLeft = vi->PapToView(p.x - b, p.y - b);
        const CPoint upperRight = vi->PapToView(p.x + b, p.y + b);
        dc->Ellipse(lowerLeft.x, lowerLeft.y, upperRight.x, upperRight.y);
        break;
    }
    case kPointMarkDot:
        DeviceDot(dc, v, kDotHalf);
        break;
    case kPointMarkSquare:
    case kPointMarkTriangle:
        DeviceDot(dc, v, kCentreDotHalf);
        break;
    default:
        break;
    }
}

void CPointMark::Draw(CDC* dc, CWnd* view, int mode, CDPoint* offset, int all)
{
    CDPoint at = m_position;
    if (offset && (all || m_position.flag))
        at += *offset;
    DrawMark(dc, view, mode, &at);
}

void CPointMark::DrawRot(CDC* dc, CWnd* view, CDPoint* centre, double angle, int /*passOn*/)
{
    if (!centre)
        return;
    CDPoint at = m_position;
    Rotate(at, angle, centre);
    DrawMark(dc, view, kDrawRubber, &at);
}

void CPointMark::DrawMirror(CDC* dc, CWnd* view, CVect* axis, int /*passOn*/)
{
    if (!axis)
        return;
    CDPoint at = m_position;
    MirrorPoint(axis, at);
    DrawMark(dc, view, kDrawRubber, &at);
}

// ---- Picking -----------------------------------------------------------------------------------------

CDPoint CPointMark::GetOnlineNear(CDPoint* p, int& found, double& dist, int& inSegment, CVect* /*seg*/,
                                  int& index)
{
    found = 1;
    inSegment = 0;
    index = 0;
    if (p)
        dist = Hypot(&m_position, p);
    return m_position;
}

CDPoint CPointMark::GetOldPoint(CDPoint* p, int& index, double& dist)
{
    index = 0;
    if (p)
        dist = Hypot(&m_position, p);
    return m_position;
}

CVect CPointMark::GetMinMax()
{
    const double half = m_size10 / 10.0 * kExtentPerUnit;
    return CVect(m_position.x - half, m_position.y - half, m_position.x + half, m_position.y + half);
}

int CPointMark::AnswerRegion(bool inside, int all)
{
    if (!all)
        m_position.flag = inside ? 1 : 0;
    return inside ? 1 : 0;
}

int CPointMark::IsStrokeRgnRect(CVect* rect, int all)
{
    return rect ? AnswerRegion(rect->VectRgn(&m_position) != 0, all) : 0;
}

int CPointMark::IsStrokeRgnPoly(CLine* polygon, int all)
{
    return polygon ? AnswerRegion(polygon->PolyRgn(&m_position) != 0, all) : 0;
}

// ---- Transforms --------------------------------------------------------------------------------------

CStroke* CPointMark::Copy(CDPoint* d)
{
    auto copy = std::make_unique<CPointMark>(this);
    if (d)
        copy->m_position -= *d;
    return copy.release();
}

CStroke* CPointMark::CopyMagnify(CDPoint factors, CDPoint* base, int /*withSizes*/)
{
    const CDPoint origin = base ? CDPoint(base->x, base->y) : CDPoint(0.0, 0.0);
    auto copy = std::make_unique<CPointMark>(this);
    const CDPoint scaled = origin + (m_position - origin) * factors;
    copy->m_position.SetXY(scaled.x, scaled.y);
    return copy.release();
}

void CPointMark::Rot(CDPoint* centre, double angle)
{
    if (centre)
        Rotate(m_position, angle, centre);
}

void CPointMark::Mirror(CVect* axis)
{
    if (axis)
        MirrorPoint(axis, m_position);
}

void CPointMark::SetPoint(int /*index*/, CDPoint* p)
{
    if (p)
        m_position = *p;
}

UINT CPointMark::GetStrokeType() { return kStrokePointMark; }

void CPointMark::Offset(CDPoint* d, int all)
{
    if (d && (all || m_position.flag))
        m_position -= *d;
}

int CPointMark::SnapFilter() { return bAbleSnap; }

CMyObList* CPointMark::TransformIntoLines()
{
    OwnedList lines(new CMyObList);
    const double b = HalfSize();
    for (const Segment& s : OpenSegments(m_markType, m_position, b))
        lines->AddTail(CreateLineObj(s.x1, s.y1, s.x2, s.y2));
    const std::vector<CDPoint> outline = Outline(m_markType, m_position, b);
    if (!outline.empty()) {
        auto closed = std::make_unique<CLine>(m_lineType, m_layer, m_scale, 0);
        for (const CDPoint& corner : outline)
            closed->AddPt(corner.x, corner.y);
        lines->AddTail(closed.release());
    }
    return lines.release();
}

CLine* CPointMark::CreateLineObj(double x1, double y1, double x2, double y2)
{
    auto line = std::make_unique<CLine>(m_lineType, m_layer, m_scale, 0);
    line->AddPt(x1, y1);
    line->AddPt(x2, y2);
    return line.release();
}
