// The polyline length dimension: construction, the dimension polyline and its measured length, the value,
// the properties, the archive record and the validity test.
#include "core/dimensions/SizeJntLine.h"

#include "core/entities/Line.h"
#include "core/entities/MarkPoint.h"
#include "core/entities/StrokeTypes.h"
#include "core/entities/Text.h"
#include "core/geometry/Angles.h"
#include "core/geometry/Area.h"
#include "core/geometry/Constants.h"
#include "core/geometry/Distances.h"
#include "core/geometry/Intersections.h"
#include "core/hostlink/HostProtocol.h"
#include "platform/base/Archive.h"
#include "platform/base/Exception.h"

#include <algorithm>
#include <cmath>
#include <memory>

ZV_IMPLEMENT_SERIAL(CSizeJntLine, CSizeLine, 1)

namespace {

// The size type of the polyline length dimension.
constexpr UINT kSizeTypeJntLine = 3;

// The line type the view hands out for new dimension lines; none without a view.
bool ViewDimensionLineType(int& lineType)
{
    CWnd* view = GetViewPtr();
    if (view == nullptr)
        return false;
    lineType = (int)view->SendMessage(WM_CAD_GET_DIM_LTYPE, 0, 0);
    return true;
}

} // namespace

// ---- Construction -----------------------------------------------------------------------------------

CSizeJntLine::CSizeJntLine() : m_pSizeLine(new CLine)
{
    int lineType = 0;
    if (ViewDimensionLineType(lineType))
        m_pSizeLine->SetProperty(kPropLineType, lineType);
    m_nTextPos = 0;
    m_nDirectType = kDimLineInside;
}

CSizeJntLine::CSizeJntLine(CLine* line)
{
    SetSizeLine(line);
    int lineType = 0;
    if (m_pSizeLine != nullptr && ViewDimensionLineType(lineType))
        m_pSizeLine->SetProperty(kPropLineType, lineType);
    m_nDirectType = kDimLineInside;
}

CSizeJntLine::CSizeJntLine(int lineType, int layer, int scale, int group)
    : CSizeLine(lineType, layer, scale, group), m_pSizeLine(new CLine(lineType, layer, scale, group))
{
    m_nTextPos = 0;
    m_nDirectType = kDimLineInside;
}

CSizeJntLine::CSizeJntLine(CSizeJntLine* src)
    : CSizeLine(src), m_dLength(src->m_dLength)
{
    if (src->m_pSizeLine != nullptr) {
        CDPoint zero(0.0, 0.0);
        m_pSizeLine = static_cast<CLine*>(src->m_pSizeLine->Copy(&zero));
    }
}

CSizeJntLine::~CSizeJntLine() { delete m_pSizeLine; }

// ---- The dimension polyline -------------------------------------------------------------------------

void CSizeJntLine::SetSizeLine(CLine* line)
{
    delete m_pSizeLine;
    m_pSizeLine = nullptr;
    if (line == nullptr) {
        m_nTextPos = 0;
        return;
    }
    CDPoint zero(0.0, 0.0);
    m_pSizeLine = static_cast<CLine*>(line->Copy(&zero));
    m_dLength = GetLineLength(line);
    SetSizePoint();
    if (m_pSizeLine->GetSize() > 0) {
        m_ptSubS = *m_pSizeLine->GetFirstPoint();
        m_ptSubE = *m_pSizeLine->GetLastPoint();
    }
    CDPoint middle((m_ptSizeS.x + m_ptSizeE.x) / 2.0, (m_ptSizeS.y + m_ptSizeE.y) / 2.0);
    m_nTextPos = GetNearSection(&middle);
}

double CSizeJntLine::GetLineLength(CLine* line)
{
    double length = 0.0;
    for (int i = 0; line != nullptr && i + 1 < line->GetSize(); ++i)
        length += Hypot(line->GetPt(i), line->GetPt(i + 1));
    return length;
}

void CSizeJntLine::SetSizePoint()
{
    // A polyline without a segment has no ends to give: S and E stay where they were.
    if (m_pSizeLine == nullptr || m_pSizeLine->GetSize() < 2)
        return;
    m_ptSizeS = *m_pSizeLine->GetFirstPoint();
    m_ptSizeE = *m_pSizeLine->GetLastPoint();
}

int CSizeJntLine::GetNearSection(CDPoint* p)
{
    if (m_pSizeLine == nullptr || m_pSizeLine->GetSize() < 2 || p == nullptr)
        return 0;
    int found = 0;
    int inSegment = 0;
    int index = 0;
    double dist = kFarDistance;
    m_pSizeLine->GetOnlineNear(p, found, dist, inSegment, nullptr, index);
    return found ? index : 0;
}

int CSizeJntLine::TextSection()
{
    const int segments = m_pSizeLine != nullptr ? m_pSizeLine->GetSize() - 1 : 0;
    if (segments < 1)
        return 0;
    return std::clamp(m_nTextPos, 0, segments - 1);
}

double CSizeJntLine::TextDistance(const CDPoint& t, const CDPoint& a, const CDPoint& b)
{
    CDPoint foot;
    CrossLP(&a, &b, &t, foot);
    const double distance = Hypot(t, foot);
    // The sign is the side of t as the segment is read, left end first.
    const CDPoint corners[3] = {b.x < a.x ? b : a, b.x < a.x ? a : b, t};
    double signedDistance = CoordArea(corners, 3) < 0.0 ? -distance : distance;
    if (a.x == b.x && b.y < a.y)
        signedDistance = -signedDistance;
    return signedDistance;
}

// ---- Value ------------------------------------------------------------------------------------------

UINT CSizeJntLine::GetSizeType() { return kSizeTypeJntLine; }

double CSizeJntLine::GetScaleShadow(CStroke*, CStroke*) { return m_dLength; }

// ---- The ends of the dimension line -----------------------------------------------------------------

void CSizeJntLine::MarkRefresh()
{
    SetSizePoint();
    CSizeLine::MarkRefresh();
}

CSizeObj* CSizeJntLine::Divide(CDPoint* p)
{
    SetSizePoint();
    return CSizeLine::Divide(p);
}

CDPoint CSizeJntLine::GetSizeExtS(CDPoint*, CDPoint*) { return CDPoint(0.0, 0.0); }

CDPoint CSizeJntLine::GetSizeExtE(CDPoint*, CDPoint*) { return CDPoint(0.0, 0.0); }

// ---- Properties and validity ------------------------------------------------------------------------

void CSizeJntLine::SetProperty(UINT index, int value)
{
    CSizeLine::SetProperty(index, value);
    if (m_pSizeLine != nullptr)
        m_pSizeLine->SetProperty(index, value);
}

int CSizeJntLine::Correct()
{
    // A closed dimension polyline (S on E) measures a perimeter and stays; only a polyline that draws
    // nothing is no dimension.
    if (m_pSizeLine == nullptr || m_pSizeLine->GetSize() < 2 || !(GetLineLength(m_pSizeLine) >= kEpsilon))
        return 0;
    SetSizePoint();
    return CStroke::Correct();
}

// ---- Archive record ---------------------------------------------------------------------------------

void CSizeJntLine::Serialize(CArchive& ar)
{
    // The linear dimension's record, with S and E taken from the polyline as it stands.
    if (ar.IsStoring())
        SetSizePoint();
    CSizeLine::Serialize(ar);
    if (ar.IsStoring()) {
        const int hasLine = m_pSizeLine != nullptr ? 1 : 0;
        ar << hasLine << m_dLength;
        if (hasLine)
            m_pSizeLine->Serialize(ar);
        return;
    }
    int hasLine = 0;
    ar >> hasLine;
    // Any number but the two the record writes means the record is damaged.
    if (hasLine != 0 && hasLine != 1)
        throw CArchiveException(CArchiveException::genericException);
    ar >> m_dLength;
    if (hasLine) {
        if (m_pSizeLine == nullptr)
            m_pSizeLine = new CLine(0, 0, 1, 0);
        m_pSizeLine->Serialize(ar);
        // S and E come from the polyline: a point that is no number is refused as the linear
        // dimension refuses its own (the record would not read back once stored).
        CPtrArray* points = m_pSizeLine->GetPointArray();
        for (int i = 0; i < points->GetSize(); ++i) {
            const CDPoint* point = static_cast<const CDPoint*>(points->GetAt(i));
            if (point == nullptr || !std::isfinite(point->x) || !std::isfinite(point->y))
                AfxThrowArchiveException(CArchiveException::genericException);
        }
    }
    SetSizePoint();
}
