// The arrow and circle marks: their types and defaults, SXF codes, archive record, drawing and
// conversion into plain lines.
#include "core/entities/MarkPoint.h"

#include "core/draw/DrawFunctions.h"
#include "core/entities/Arc.h"
#include "core/entities/Line.h"
#include "core/entities/MyObList.h"
#include "core/entities/Vect.h"
#include "core/geometry/Constants.h"
#include "core/geometry/ViewInfo.h"
#include "platform/base/Archive.h"
#include "platform/gdi/Dc.h"

#include <cmath>
#include <memory>

// Reduces a mark to a type, a position, a length, a direction and a half-angle, and derives every
// drawn or exported point from these when asked. PointsAt computes the points of all shapes at
// once; Draw, GetStepArrowPoints and TransformIntoLines each pick the ones their type needs, so a
// change to the geometry there reaches all three. The type decides the defaults, so the
// constructors set m_type before SetDefaultsOfType reads it. Draw works on a shifted copy of the
// position, while the extents and conversions use the stored one.
ZV_IMPLEMENT_SERIAL(CMarkPoint, CStroke, 1)

double CMarkPoint::defMarkLengthArrow = 3.1;
// These statics are read when a mark is made or changes family; changing one leaves existing marks
// as they are.
double CMarkPoint::defMarkAngleArrow = 0.1570796327;
double CMarkPoint::defMarkLengthCircle = 0.3;

namespace {

// The turns of the slash and the cross, as the drawings have always written them; the cross's second
// arm is the first turned by kHalfPi.
constexpr double kQuarterPi = 0.7853981635;
// kQuarterPi plus a half turn, which puts the second end of an arm exactly opposite the first.
constexpr double kFiveQuarterPi = 3.9269908175;

// The unit lengths of the SXF scale: arrows and the cross, the slash, the circles.
constexpr double kSxfArrowUnit = 7.5;
constexpr double kSxfSlashUnit = 2.5;
constexpr double kSxfCircleUnit = 1.25;

// SXF arrow codes.
constexpr int kSxfNone = 0;
constexpr int kSxfHollowCircle = 4;
constexpr int kSxfFilledArrow = 6;
constexpr int kSxfFilledCircle = 7;
constexpr int kSxfOpenArrow = 9;
constexpr int kSxfSlash = 10;

// Stands in for a null offset in Draw.
const CDPoint kNoOffset(0.0, 0.0);

// The angle is in radians from the x axis; a negative length goes the opposite way, which PointsAt
// uses for M-. Only x and y of from are used, so its flag is not passed on.
CDPoint Along(const CDPoint& from, double length, double angle)
{
    return CDPoint(from.x + length * std::cos(angle), from.y + length * std::sin(angle));
}

// The defining points of a mark at p: barb ends, side points, slash ends and cross ends.
struct MarkPoints {
    CDPoint barbLeft, barbRight;       // A+ and A-
    CDPoint sideLeft, sideRight;       // M+ and M-
    CDPoint slashFirst, slashSecond;
    // Arm A runs from 45 to 225 degrees and arm B from 135 to 315.
    CDPoint crossA1, crossA2, crossB1, crossB2;
};

// Fills every field whatever the type; the caller picks. At the origin with length 3.1, direction
// 0 and half-angle 9 degrees, the barbs end at (3.06, 0.48) and (3.06, -0.48).
MarkPoints PointsAt(const CDPoint& p, double length, double direction, double halfAngle)
{
    MarkPoints m;
    m.barbLeft = Along(p, length, direction + halfAngle);
    m.barbRight = Along(p, length, direction - halfAngle);
    // The barb end's distance from the axis, so the line from M+ to A+ runs parallel to the
    // direction: here from (0, 0.48) to (3.06, 0.48).
    const double side = length * std::sin(halfAngle);
    m.sideLeft = Along(p, side, direction + kHalfPi);
    m.sideRight = Along(p, -side, direction + kHalfPi);
    // The slash reaches length to both sides of p, so 3.1 gives a stroke of 6.2, and it turns with
    // the direction.
    m.slashFirst = Along(p, length, direction + kQuarterPi);
    m.slashSecond = Along(p, length, direction + kFiveQuarterPi);
    // The cross leaves direction out and stays diagonal to the paper axes.
    m.crossA1 = Along(p, length, kQuarterPi);
    m.crossA2 = Along(p, length, kFiveQuarterPi);
    m.crossB1 = Along(p, length, kQuarterPi + kHalfPi);
    m.crossB2 = Along(p, length, kFiveQuarterPi + kHalfPi);
    return m;
}

} // namespace

CMarkPoint::CMarkPoint(int type, double x, double y, double direction)
    : m_type(type), m_position(x, y), m_direction(direction)
{
    CStroke::SetProperty();
    SetDefaultsOfType();
}

// The position is rebuilt from x and y alone, so the flag of the source point is not taken over.
CMarkPoint::CMarkPoint(CMarkPoint* src)
    : m_type(src->m_type), m_position(src->m_position.x, src->m_position.y), m_length(src->m_length),
      m_direction(src->m_direction), m_halfAngle(src->m_halfAngle)
{
    CStroke::SetProperty(src);
    CopyWorkValues(*src);
}

CMarkPoint::CMarkPoint(int lineType, int layer, int scale, int group, int type)
    : CStroke(lineType, layer, scale, group), m_type(type)
{
    SetDefaultsOfType();
}

CMarkPoint::~CMarkPoint() = default;

// Four ints passed to the public constructor would be taken as type, x, y and direction, and the
// placeholders 0, 0, 1, 0 would give a mark of type 0 at (0, 1). The fifth argument selects the
// private constructor instead.
CMarkPoint* CMarkPoint::WithProperties(int lineType, int layer, int scale, int group)
{
    return new CMarkPoint(lineType, layer, scale, group, kMarkHalfArrow);
}

bool CMarkPoint::IsArrowType(int type)
{
    return (type >= kMarkOpenArrow && type <= kMarkSlash) || type == -kMarkHalfArrow || type == -kMarkOneSided;
}

void CMarkPoint::SetDefaultsOfType()
{
    if (IsArrowType(m_type)) {
        m_length = defMarkLengthArrow;
        m_halfAngle = defMarkAngleArrow;
    } else {
        m_length = defMarkLengthCircle;
        m_halfAngle = 0.0;
    }
}

void CMarkPoint::ChangeMarkType(int type)
{
    // The circle family is listed by value here, so an unknown type on either side leaves the
    // length alone. A length of 5 survives open to filled arrow, becomes 0.3 on the way to a
    // circle, and becomes 3.1 when the mark passes through kMarkNone back to an arrow.
    const bool circleNow = m_type == kMarkHollowCircle || m_type == kMarkFilledCircle || m_type == kMarkCross;
    const bool circleNext = type == kMarkHollowCircle || type == kMarkFilledCircle || type == kMarkCross;
    if ((circleNow || m_type == kMarkNone) && IsArrowType(type))
        m_length = defMarkLengthArrow;
    else if ((IsArrowType(m_type) || m_type == kMarkNone) && circleNext)
        m_length = defMarkLengthCircle;
    // Assigned last because the tests above need the old type.
    m_type = type;
}

// ---- SXF output -------------------------------------------------------------------------------------

int CMarkPoint::GetStepArrowCodes() const
{
    // Half arrows, one-sided arrows and the cross share the open arrow's code, so the type cannot
    // be recovered from the code.
    switch (m_type) {
    case kMarkOpenArrow:
    case kMarkHalfArrow:
    case -kMarkHalfArrow:
    case kMarkOneSided:
    case -kMarkOneSided:
    case kMarkCross:
        return kSxfOpenArrow;
    case kMarkFilledArrow:
        return kSxfFilledArrow;
    case kMarkSlash:
        return kSxfSlash;
    case kMarkHollowCircle:
        return kSxfHollowCircle;
    case kMarkFilledCircle:
        return kSxfFilledCircle;
    default:
        return kSxfNone;
    }
}

double CMarkPoint::GetStepArrowScale() const
{
    // With default lengths an arrow gives 3.1 / 7.5 = 0.413, a slash 3.1 / 2.5 = 1.24, a circle
    // 0.3 / 1.25 = 0.24 and the cross 0.3 / 7.5 = 0.04.
    switch (m_type) {
    case kMarkSlash:
        return m_length / kSxfSlashUnit;
    case kMarkHollowCircle:
    case kMarkFilledCircle:
        return m_length / kSxfCircleUnit;
    default:
        return GetStepArrowCodes() == kSxfNone ? 1.0 : m_length / kSxfArrowUnit;
    }
}

void CMarkPoint::GetStepArrowPoints(CDPoint* first, CDPoint* second) const
{
    // Either pointer may be null. With half-angle 0 both barb ends fall on the same point.
    const MarkPoints m = PointsAt(m_position, m_length, m_direction, m_halfAngle);
    const CDPoint& a = m_type == kMarkSlash ? m.slashFirst : m.barbLeft;
    const CDPoint& b = m_type == kMarkSlash ? m.slashSecond : m.barbRight;
    if (first) {
        first->x = a.x;
        first->y = a.y;
    }
    if (second) {
        second->x = b.x;
        second->y = b.y;
    }
}

// ---- Archive ----------------------------------------------------------------------------------------

void CMarkPoint::Serialize(CArchive& ar)
{
    // The base header comes first, and both branches must keep the same field order because the
    // record carries no names. The position's flag is not stored.
    CStroke::Serialize(ar);
    if (ar.IsStoring())
        ar << m_type << m_position.x << m_position.y << m_length << m_direction << m_halfAngle;
    else
        ar >> m_type >> m_position.x >> m_position.y >> m_length >> m_direction >> m_halfAngle;
}

// ---- Drawing ----------------------------------------------------------------------------------------

void CMarkPoint::DrawArrow(CDC* dc, CViewInfo* vi, CDPoint* tip, CDPoint* a, CDPoint* b)
{
    // Polygon closes the outline from the last point back to the tip.
    const POINT points[3] = {vi->PapToView(tip), vi->PapToView(a), vi->PapToView(b)};
    dc->Polygon(points, 3);
}

void CMarkPoint::DrawCircle(CDC* dc, CViewInfo* vi, CDPoint* centre, double radius)
{
    // Two opposite corners are converted, so the view's scale applies to the radius too: radius
    // 0.3 about (10, 10) gives (9.7, 9.7) and (10.3, 10.3).
    const CPoint low = vi->PapToView(centre->x - radius, centre->y - radius);
    const CPoint high = vi->PapToView(centre->x + radius, centre->y + radius);
    dc->Ellipse(low.x, low.y, high.x, high.y);
}

void CMarkPoint::Draw(CDC* dc, CWnd* view, int mode, CDPoint* offset, int all)
{
    CViewInfo* vi = SelectPenAndView(dc, view, mode);
    if (!vi)
        return;
    // The shift is made on a copy, so drawing with an offset leaves the stored mark in place.
    CDPoint p(m_position.x, m_position.y);
    if (all || m_position.GetFlag())
        p += offset ? *offset : kNoOffset;
    // Computed after the shift, so all points move with the position.
    MarkPoints m = PointsAt(p, m_length, m_direction, m_halfAngle);
    switch (m_type) {
    case kMarkOpenArrow:
        MyLine(dc, vi, &p, &m.barbLeft);
        MyLine(dc, vi, &p, &m.barbRight);
        break;
    case kMarkFilledArrow:
        DrawArrow(dc, vi, &p, &m.barbLeft, &m.barbRight);
        break;
    case kMarkHalfArrow:
        MyLine(dc, vi, &p, &m.barbLeft);
        break;
    case -kMarkHalfArrow:
        MyLine(dc, vi, &p, &m.barbRight);
        break;
    case kMarkOneSided:
        MyLine(dc, vi, &m.sideLeft, &m.barbLeft);
        break;
    case -kMarkOneSided:
        MyLine(dc, vi, &m.sideRight, &m.barbRight);
        break;
    case kMarkSlash:
        MyLine(dc, vi, &m.slashFirst, &m.slashSecond);
        break;
    case kMarkHollowCircle: {
        // The hollow brush keeps the inside unpainted; the previous brush must go back into dc
        // before the break, or later shapes would stay unfilled too.
        CGdiObject* previousBrush = dc->SelectStockObject(HOLLOW_BRUSH);
        DrawCircle(dc, vi, &p, m_length);
        dc->SelectObject(previousBrush);
        break;
    }
    case kMarkFilledCircle:
        DrawCircle(dc, vi, &p, m_length);
        break;
    case kMarkCross:
        MyLine(dc, vi, &m.crossA1, &m.crossA2);
        MyLine(dc, vi, &m.crossB1, &m.crossB2);
        break;
    default:
        break;
    }
}

// ---- Extents and conversion -------------------------------------------------------------------------

CVect CMarkPoint::GetMinMax()
{
    // The direction is ignored: an arrow of 3.1 at (10, 20) gives (6.9, 16.9) to (13.1, 23.1),
    // although its barbs lie on one side only.
    const double half = m_type == kMarkNone ? 0.0 : m_length;
    return CVect(m_position.x - half, m_position.y - half, m_position.x + half, m_position.y + half);
}

UINT CMarkPoint::GetStrokeType() { return kStrokeBase; }

CMyObList* CMarkPoint::TransformIntoLines()
{
    auto list = std::make_unique<CMyObList>();
    const MarkPoints m = PointsAt(m_position, m_length, m_direction, m_halfAngle);
    auto addLine = [&](std::initializer_list<CDPoint> points) {
        auto line = std::make_unique<CLine>(GetLineType(), GetProperty(kPropLayer), GetScale(), GetGroupID());
        line->SetProperty(this);
        for (const CDPoint& point : points)
            line->AddPt(point.x, point.y);
        list->AddTail(line.release());
    };
    switch (m_type) {
    case kMarkOpenArrow:
        addLine({m.barbLeft, m_position, m.barbRight});
        break;
    case kMarkFilledArrow:
        // The first barb end is repeated to close the triangle; the result is an outline without a
        // fill.
        addLine({m.barbLeft, m_position, m.barbRight, m.barbLeft});
        break;
    case kMarkHalfArrow:
        addLine({m_position, m.barbLeft});
        break;
    case -kMarkHalfArrow:
        addLine({m_position, m.barbRight});
        break;
    case kMarkOneSided:
        addLine({m.sideLeft, m.barbLeft});
        break;
    case -kMarkOneSided:
        addLine({m.sideRight, m.barbRight});
        break;
    case kMarkSlash:
        addLine({m.slashFirst, m.slashSecond});
        break;
    case kMarkHollowCircle:
    case kMarkFilledCircle: {
        // Both circle types become the same full-turn arc, which is then broken into lines.
        auto circle = std::make_unique<CArc>(GetLineType(), GetProperty(kPropLayer), GetScale(), GetGroupID());
        circle->SetProperty(this);
        CDPoint centre(m_position.x, m_position.y);
        circle->SetOri(&centre);
        circle->SetRad(m_length);
        circle->SetType(0);
        circle->SetAngles(0.0, kTwoPi);
        // The 1 deletes the temporary list object; its lines now belong to the list returned.
        list->AddTailList(circle->TransformIntoLines(), 1);
        break;
    }
    case kMarkCross:
        addLine({m.crossA1, m.crossA2});
        addLine({m.crossB1, m.crossB2});
        break;
    // A mark of type 0 or an unknown type gives an empty list, not null, which the caller still
    // has to delete.
    default:
        break;
    }
    return list.release();
}
