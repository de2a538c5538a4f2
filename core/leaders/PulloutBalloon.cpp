// The balloon leader: construction, the strings and the fitted last segment, the placement of the label
// at the balloon centre, the balloon's radius, its outline and where the polyline stops at it.
#include "core/leaders/PulloutBalloon.h"

#include "core/dimensions/SizeObj.h"
#include "core/entities/Arc.h"
#include "core/entities/Line.h"
#include "core/entities/MarkPoint.h"
#include "core/entities/StrokeTypes.h"
#include "core/entities/Text.h"
#include "core/entities/Vect.h"
#include "core/geometry/Constants.h"
#include "core/geometry/Distances.h"
#include "core/hostlink/HostProtocol.h"
#include "platform/base/Archive.h"

#include <algorithm>
#include <cmath>
#include <memory>

// Builds a leader whose last polyline vertex is the balloon centre, and works out its geometry
// from the label. The label's string and character size give the radius, which is computed anew on
// each call and never stored. From it follow the fitted last segment, the distance from centre to
// outline, the shortened polyline and the outline entity. Strings must therefore be set before
// anything is measured, and the label is placed after the last vertex has moved. The shown-outside
// flag is shared with drawing: placement can clear it, and drawing the polyline sets it afresh.
ZV_IMPLEMENT_SERIAL(CPulloutBalloon, CPulloutIron, 1)

namespace {

// The label stands centred on the balloon centre, horizontally.
constexpr unsigned int kBalloonLabelPosition = kTextCentre + kTextMiddle;
// The balloon's radius against the label: R = kBalloonRadiusFactor x max(half the label's width, height).
constexpr double kBalloonRadiusFactor = 0.7;
// The triangle: its centre lies kTriangleInset x R above the base; the apex twice that above the centre.
constexpr double kTriangleInset = 0.8;

} // namespace

CPulloutBalloon::CPulloutBalloon(CLine* line, int markCount, CString mainText, CString circleText,
                                 CString subText)
    : CPulloutIron(line, markCount, mainText, circleText, subText)
{
    // While the base constructor runs, virtual calls do not reach this class, so the label gets
    // its centring on the last vertex from this call.
    SetPulloutStr(mainText, circleText, 0);
    m_nMarkCount = markCount;
    // Without a view the second line type stays as the base constructor left it.
    if (CWnd* view = GetViewPtr())
        Set2ndProperty(kPropLineType, (int)view->SendMessage(WM_CAD_GET_DIM_LTYPE2, 0, 0));
    // Comes after SetPulloutStr, whose placement step clears the flag when the first and last
    // vertices coincide.
    m_bMainTextDrawing = 1;
    m_nBalloonType = kBalloonCircle;
}

CPulloutBalloon::CPulloutBalloon(int lineType, int layer, int scale, int group)
    : CPulloutIron(lineType, layer, scale, group)
{
    m_bMainTextDrawing = 1;
    m_nBalloonType = kBalloonCircle;
}

CPulloutBalloon::CPulloutBalloon(CPulloutBalloon* src) : CPulloutIron(src)
{
    m_nMarkCount = src->m_nMarkCount;
    m_nBalloonType = src->m_nBalloonType;
    // Not taken from src: a copy of a hidden-leg balloon starts at 1 until placement or drawing
    // settles it.
    m_bMainTextDrawing = 1;
}

CPulloutBalloon::CPulloutBalloon(CDPoint point, CString label, CText* model) : CPulloutIron()
{
    // Two equal vertices rather than one, because GetBalloon and GetMinMax pass over a polyline
    // with fewer than two.
    m_pLine->AddPt(point.x, point.y);
    m_pLine->AddPt(point.x, point.y);
    CText* circle = nullptr;
    if (model != nullptr) {
        // The model gives only its style: SetPulloutStr below overwrites the copied string with
        // label.
        circle = new CText(model);
    } else {
        circle = new CText(label, point, CSizeObj::defTextXSize, CSizeObj::defTextYSize, 0.0, 0.0,
                           kTextCentre + kTextBottom);
        circle->SetFontName(CSizeObj::defTextFont);
        circle->SetCharset(CSizeObj::defTextCharset);
    }
    delete m_pCircleText;
    m_pCircleText = circle;
    // Must follow the exchange of m_pCircleText, since it writes the string into the new text and
    // centres it.
    SetPulloutStr(CString(), label, 0);
    m_pLine->SetPt(0, point.x, point.y);
    m_pLine->SetPt(1, point.x, point.y);
    // Needed for an empty label too, where placement returns before it reaches the flag.
    m_bMainTextDrawing = 0;
    // The main text takes the label's style, without a string.
    delete m_pText;
    m_pText = new CText(m_pCircleText);
    m_pText->SetString(CString());
    m_nBalloonType = kBalloonCircle;
}

// ---- Strings and placement ----------------------------------------------------------------------------

void CPulloutBalloon::SetPulloutStr(CString mainText, CString circleText, int fit)
{
    if (m_pCircleText != nullptr) {
        m_pCircleText->SetString(circleText);
        if (m_pSubText != nullptr)
            m_pSubText->SetString(CString());
    }
    if (m_pText != nullptr)
        m_pText->SetString(mainText);

    // The radius already reflects the new label here. The last vertex is set, not merely pushed
    // out, so a long segment also shrinks; its direction stays. With radius 3.5, text width 20 and
    // arrow length 3, length is 26.5 and the centre lands 30 from the previous vertex, leaving
    // 26.5 outside a circle.
    if (fit == 1 && m_pText != nullptr && m_pCircleText != nullptr && m_pLine != nullptr) {
        const double radius = GetBalloonRadius();
        double textWidth = 0.0;
        double textHeight = 0.0;
        m_pText->CalcTotalWidthHight(&textWidth, &textHeight);
        const double length = radius + textWidth + CMarkPoint::defMarkLengthArrow;
        const int count = m_pLine->GetSize();
        if (length >= kEpsilon && count >= 2) {
            const CDPoint a = *m_pLine->GetPt(count - 2);
            CDPoint* b = m_pLine->GetPt(count - 1);
            const double t = GetLineAngle(const_cast<CDPoint*>(&a), b);
            b->SetXY(a.x + (length + radius) * std::cos(t), a.y + (length + radius) * std::sin(t));
        }
    }
    // Runs with or without fitting, and after the vertex has moved, because the label takes its
    // origin from that vertex.
    SetPulloutTextPosAngle(m_dTextDist);
}

void CPulloutBalloon::SetPulloutTextPosAngle(double dist)
{
    CPulloutLine::SetPulloutTextPosAngle(dist);
    if (m_pCircleText == nullptr || m_pCircleText->GetString().IsEmpty() || m_pLine == nullptr ||
        m_pLine->GetSize() == 0)
        return;
    m_pCircleText->SetPosition(kBalloonLabelPosition);
    CDPoint centre = *m_pLine->GetLastPoint();
    // The vertex's own flag must not replace the one the label's origin carries.
    centre.SetFlag(m_pCircleText->GetOrg().GetFlag());
    m_pCircleText->SetOrg(centre);
    m_pCircleText->SetAngle(0.0);
    if (*m_pLine->GetFirstPoint() == *m_pLine->GetLastPoint())
        m_bMainTextDrawing = 0;
}

double CPulloutBalloon::GetTextWidth()
{
    return CPulloutLine::GetTextWidth();
}

// ---- The balloon ----------------------------------------------------------------------------------------

double CPulloutBalloon::GetBalloonRadius() const
{
    if (m_pCircleText == nullptr)
        return 0.0;
    CString label = m_pCircleText->GetString();
    label.TrimLeft();
    if (label.IsEmpty())
        return 0.0;
    // Trailing blanks still count. For "12" with characters 2.5 x 5, half the width is 2.5, the
    // height 5 wins and the radius is 3.5; eight characters give 10 and a radius of 7.
    const double halfWidth = label.GetLength() * m_pCircleText->GetCharWidth() / 2.0;
    const double radius = kBalloonRadiusFactor * std::max(halfWidth, m_pCircleText->GetCharHeight());
    // A character size no balloon can have (from a damaged file) gives none.
    return std::isfinite(radius) ? radius : 0.0;
}

double CPulloutBalloon::GetBalloonBlank(CLine* line) const
{
    if (line == nullptr || line->GetSize() < 2)
        return -1.0;
    const int count = line->GetSize();
    const CDPoint& centre = *line->GetPt(count - 1);
    const CDPoint& previous = *line->GetPt(count - 2);
    const double radius = GetBalloonRadius();
    const double dx = previous.x - centre.x;
    const double dy = previous.y - centre.y;
    const double d = std::hypot(dx, dy);
    const double f = kTriangleInset * radius;

    double blank = radius;
    if (m_nBalloonType == kBalloonSquare) {
        // A previous vertex on the centre gives no direction: the outline is taken at R.
        const double larger = std::max(std::fabs(dx), std::fabs(dy));
        // Scales the leg until its larger component equals the radius: dx 30, dy 40 and radius 10
        // give 50 / 40 x 10 = 12.5.
        if (larger > 0.0)
            blank = d / larger * radius;
    } else if (m_nBalloonType == kBalloonTriangle) {
        // The base corners lie at (±sqrt(3) f, -f), so this test holds for directions that pass
        // between them. Radius 10 gives f = 8; dx 3, dy -4 then gives 5 / 4 x 8 = 10.
        if (std::fabs(dx) < kSqrt3 * std::fabs(dy) && dy < 0.0) {
            blank = d / std::fabs(dy) * f;   // through the base
        } else {
            blank = 2.0 * f;                 // straight up: the apex
            if (dx != 0.0) {
                const double k = dy / dx;
                // Intersects y = kx with the edge y = 2f - sqrt(3)x on the right, or its mirror
                // image on the left. The base case is already gone, so k is at least -1/sqrt(3) on
                // the right and at most 1/sqrt(3) on the left, and neither divisor can reach zero.
                const double x = dx > 0.0 ? 2.0 * f / (k + kSqrt3) : 2.0 * f / (k - kSqrt3);
                blank = std::hypot(x, k * x);   // through a slanted edge
            }
        }
    }
    // Measured from vertex 0, the tip, not from the previous vertex. A tip exactly at the blank
    // distance still passes.
    if (blank > Hypot(line->GetPt(0), &centre))
        return -1.0;
    return blank;
}

CLine* CPulloutBalloon::CreateBalloonBlankedLine(CLine* line) const
{
    if (line == nullptr)
        return nullptr;
    CDPoint zero;
    // Tested first, because a zero radius gives a blank of 0, which the check below would turn
    // into null.
    if (GetBalloonRadius() == 0.0)
        return static_cast<CLine*>(line->Copy(&zero));
    const double blank = GetBalloonBlank(line);
    // Written as a negation so that a NaN distance is refused along with -1 and 0.
    if (!(blank > 0.0))
        return nullptr;
    auto* blanked = static_cast<CLine*>(line->Copy(&zero));
    const int count = blanked->GetSize();
    // Starts at the centre, so the blank is measured outwards from it. A positive blank has
    // already proved that there are two vertices.
    CVect towardsPrevious(*blanked->GetPt(count - 1), *blanked->GetPt(count - 2));
    CDPoint stop;
    OnLineP(&towardsPrevious, blank, stop);
    blanked->SetPt(count - 1, stop.x, stop.y);
    return blanked;
}

CStroke* CPulloutBalloon::MakeBalloonStroke(CDPoint* centre) const
{
    const double radius = GetBalloonRadius();
    if (radius == 0.0)
        return nullptr;
    CDPoint c;
    // Drawing passes the end of the line being drawn, which need not be this leader's own last
    // vertex.
    if (centre != nullptr) {
        c = *centre;
    } else if (m_pLine != nullptr && m_pLine->GetSize() > 0) {
        c = *m_pLine->GetLastPoint();
    } else {
        return nullptr;
    }

    std::unique_ptr<CStroke> outline;
    if (m_nBalloonType == kBalloonCircle) {
        c.SetFlag(0);
        outline = std::make_unique<CArc>(&c, radius, 0, 0.0, kPi);
    } else if (m_nBalloonType == kBalloonSquare) {
        auto square = std::make_unique<CLine>();
        // The first corner is repeated at the end to close the polyline.
        square->AddPt(c.x - radius, c.y - radius);
        square->AddPt(c.x - radius, c.y + radius);
        square->AddPt(c.x + radius, c.y + radius);
        square->AddPt(c.x + radius, c.y - radius);
        square->AddPt(c.x - radius, c.y - radius);
        outline = std::move(square);
    } else if (m_nBalloonType == kBalloonTriangle) {
        // Must agree with the edges GetBalloonBlank assumes, or the leg would miss the outline.
        // Radius 10 puts the apex 16 above the centre and the base 8 below it, about 13.86 to
        // either side. kTriangleBoxRadii, used for the bounding box, is twice kTriangleInset.
        const double f = kTriangleInset * radius;
        const double g = f * kSqrt3;
        auto triangle = std::make_unique<CLine>();
        triangle->AddPt(c.x, c.y + 2.0 * f);
        triangle->AddPt(c.x - g, c.y - f);
        triangle->AddPt(c.x + g, c.y - f);
        triangle->AddPt(c.x, c.y + 2.0 * f);
        outline = std::move(triangle);
    } else {
        return nullptr;
    }
    // The outline is drawn like the tip mark: with the leader's second line type.
    if (m_pMark != nullptr)
        outline->CStroke::SetProperty(m_pMark);
    else if (m_pCircleText != nullptr)
        outline->CStroke::SetProperty(m_pCircleText);
    return outline.release();
}

void CPulloutBalloon::GetBalloon(CArc* arc)
{
    // An untouched arc is how callers learn that there is no balloon: GetOnlineNear presets radius
    // 0 and tests it afterwards. A label of blanks passes this check and sets radius 0 itself.
    if (arc == nullptr || m_pLine == nullptr || m_pLine->GetSize() < 2 || m_pCircleText == nullptr ||
        m_pCircleText->GetString().IsEmpty())
        return;
    CDPoint centre = *m_pLine->GetLastPoint();
    centre.SetFlag(0);
    arc->SetRad(GetBalloonRadius());
    arc->SetOri(&centre);
    arc->Calc3Points();
}

UINT CPulloutBalloon::GetPulloutType() { return kPulloutBalloon; }

UINT CPulloutBalloon::GetStrokeType() { return kStrokePullout; }

CStroke* CPulloutBalloon::Copy(CDPoint* d)
{
    auto* copy = new CPulloutBalloon(this);
    copy->Offset(d, 1);
    return copy;
}

CStroke* CPulloutBalloon::CopyMagnify(CDPoint factors, CDPoint* base, int withSizes)
{
    auto* copy = new CPulloutBalloon(this);
    // Each part is magnified from this leader's original, replacing the plain copy. The radius
    // needs no scaling of its own, as it follows from the new label's character size.
    ReplaceMagnified(copy->m_pLine, m_pLine, factors, base, withSizes);
    ReplaceMagnified(copy->m_pText, m_pText, factors, base, withSizes);
    ReplaceMagnified(copy->m_pCircleText, m_pCircleText, factors, base, withSizes);
    return copy;
}
