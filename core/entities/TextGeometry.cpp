// The text's geometry as an entity: extents, picking and region tests through its outline, the
// transforms (moving, scaling, turning, mirroring) and its conversion to plain lines.
#include "core/entities/Text.h"

#include "core/entities/Arc.h"
#include "core/entities/ListOwnership.h"
#include "core/entities/MyObList.h"
#include "core/entities/Vect.h"
#include "core/geometry/Angles.h"
#include "core/geometry/Constants.h"
#include "core/geometry/Distances.h"

#include <cmath>
#include <memory>

namespace {

// The tolerance of the crossing test, whatever the caller asks for.
constexpr double kCrossTolerance = 0.0001;
// The region tests take the text only when its whole outline lies inside.
constexpr int kWholeOutline = 1;

const CDPoint kNoOffset(0.0, 0.0);

// The box of a symbol frame of centre c and radius r: the triangle reaches 2r up and sqrt(3) r aside,
// the circle and the square r each way.
CVect SymbolBox(const CString& code, const CDPoint& c, double r)
{
    if (code == "\\t")
        return CVect(c.x - kSqrt3 * r, c.y - r, c.x + kSqrt3 * r, c.y + 2.0 * r);
    return CVect(c.x - r, c.y - r, c.x + r, c.y + r);
}

} // namespace

unsigned int MirroredTextPosition(unsigned int position)
{
    unsigned int horizontal = position & kTextHorizontalMask;
    if (horizontal == kTextRight)
        horizontal = kTextLeft;
    else if (horizontal == kTextLeft)
        horizontal = kTextRight;
    return (position & kTextVerticalMask) | horizontal;
}

void CText::SymbolFrame(CDPoint& centre, double& radius)
{
    const CDPoint* lowerLeft = m_outline.GetPt(0);
    const CDPoint* upperRight = m_outline.GetPt(2);
    centre.SetXY((lowerLeft->x + upperRight->x) / 2.0, (lowerLeft->y + upperRight->y) / 2.0);
    radius = Hypot(&centre, lowerLeft);
}

// ---- Previews and picking ---------------------------------------------------------------------------

void CText::DrawRot(CDC* dc, CWnd* view, CDPoint* centre, double angle, int passOn)
{
    m_outline.DrawRot(dc, view, centre, angle, passOn);
}

void CText::DrawMirror(CDC* dc, CWnd* view, CVect* axis, int passOn)
{
    m_outline.DrawMirror(dc, view, axis, passOn);
}

CDPoint CText::GetOnlineNear(CDPoint* p, int& found, double& dist, int& inSegment, CVect* seg, int& index)
{
    return m_outline.GetOnlineNear(p, found, dist, inSegment, seg, index);
}

CDPoint CText::GetOldPoint(CDPoint* p, int& found, double& dist)
{
    found = 0;
    if (p)
        dist = Hypot(p, &m_origin);
    return m_origin;
}

CVect CText::GetMinMax()
{
    if (!IsTextWithSymbol()) {
        RecalcRect();
        return m_outline.GetMinMax();
    }
    CDPoint centre;
    double radius = 0.0;
    SymbolFrame(centre, radius);
    return SymbolBox(GetSymbolCode(), centre, radius);
}

int CText::IsStrokeCross(CVect* seg, double /*tol*/) { return m_outline.IsStrokeCross(seg, kCrossTolerance); }

int CText::IsStrokeRgnRect(CVect* rect, int /*all*/) { return m_outline.IsStrokeRgnRect(rect, kWholeOutline); }

int CText::IsStrokeRgnPoly(CLine* polygon, int /*all*/)
{
    return m_outline.IsStrokeRgnPoly(polygon, kWholeOutline);
}

// ---- Transforms -------------------------------------------------------------------------------------

CStroke* CText::Copy(CDPoint* d)
{
    auto copy = std::make_unique<CText>(this);
    copy->Offset(d, 1);
    return copy.release();
}

void CText::Offset(CDPoint* d, int /*all*/)
{
    if (!d)
        return;
    m_origin.x -= d->x;
    m_origin.y -= d->y;
    m_outline.Offset(d, 1);
}

CStroke* CText::CopyMagnify(CDPoint factors, CDPoint* base, int withSizes)
{
    // 1. The origin scaled about the base.
    const CDPoint about = base ? *base : kNoOffset;
    auto copy = std::make_unique<CText>(this);
    copy->m_origin.x = about.x + (m_origin.x - about.x) * factors.x;
    copy->m_origin.y = about.y + (m_origin.y - about.y) * factors.y;
    // 2. The sizes by the scale along the text and across it; the angle as the scaling turns it.
    if (withSizes) {
        const double along = std::hypot(std::cos(m_angle) * factors.x, std::sin(m_angle) * factors.y);
        const double across = std::hypot(std::sin(m_angle) * factors.x, std::cos(m_angle) * factors.y);
        copy->SetAngle(std::atan2(std::sin(m_angle) * factors.y, std::cos(m_angle) * factors.x));
        copy->m_width *= along;
        copy->m_spacing *= along;
        copy->m_height *= across;
    }
    // 3.
    copy->RecalcRect();
    return copy.release();
}

void CText::Rot(CDPoint* centre, double angle)
{
    if (centre)
        Rotate(m_origin, angle, centre);
    m_angle = NormalizeAngle(m_angle + angle);
    RecalcRect();
}

void CText::Mirror(CVect* axis)
{
    if (!axis)
        return;
    // 1. Left and right alignment change places; centre and the other values stay.
    m_position = MirroredTextPosition(m_position);
    // 2., 3. The origin across the axis; the text turned so that it reads forwards there.
    MirrorPoint(axis, m_origin);
    m_angle = NormalizeAngle(2.0 * axis->GetAngle() - m_angle + kPi);
    // 4.
    RecalcRect();
}

UINT CText::GetStrokeType() { return kStrokeText; }

CLine* CText::GetEdgeLine() { return m_outline.GetEdgeLine(); }

int CText::SnapFilter() { return bAbleSnap; }

CMyObList* CText::TransformIntoLines()
{
    OwnedList result(new CMyObList);
    CDPoint zero(0.0, 0.0);
    auto* copy = static_cast<CText*>(Copy(&zero));
    result->AddTail(copy);
    if (!IsTextWithSymbol())
        return result.release();

    // The copy keeps the characters only, horizontal; the symbol around them becomes an entity.
    const CString code = GetSymbolCode();
    copy->SetString(copy->WithoutSymbolCode());
    copy->m_angle = 0.0;
    copy->RecalcRect();
    CDPoint c;
    double r = 0.0;
    copy->SymbolFrame(c, r);

    std::unique_ptr<CStroke> symbol;
    if (code == "\\c") {
        symbol = std::make_unique<CArc>(&c, r, 0, 0.0, kTwoPi);
    } else {
        auto outline = std::make_unique<CLine>(0, 0, 1, 0);
        if (code == "\\r") {
            outline->AddPt(c.x - r, c.y - r);
            outline->AddPt(c.x + r, c.y - r);
            outline->AddPt(c.x + r, c.y + r);
            outline->AddPt(c.x - r, c.y + r);
            outline->AddPt(c.x - r, c.y - r);
        } else {
            outline->AddPt(c.x, c.y + 2.0 * r);
            outline->AddPt(c.x - kSqrt3 * r, c.y - r);
            outline->AddPt(c.x + kSqrt3 * r, c.y - r);
            outline->AddPt(c.x, c.y + 2.0 * r);
        }
        symbol = std::move(outline);
    }
    symbol->SetProperty(this);
    result->AddTail(symbol.release());
    return result.release();
}
