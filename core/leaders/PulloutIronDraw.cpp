// The rebar-mark leader on paper: where circle, label, sub text and main text stand on the text
// segment, drawing, the bounding box and the conversion into plain entities.
#include "core/leaders/PulloutIron.h"

#include "core/draw/DrawFunctions.h"
#include "core/entities/Arc.h"
#include "core/entities/Line.h"
#include "core/entities/MarkPoint.h"
#include "core/entities/MyObList.h"
#include "core/entities/Text.h"
#include "core/entities/Vect.h"
#include "core/geometry/Angles.h"
#include "core/geometry/Constants.h"
#include "core/geometry/ViewInfo.h"

#include <algorithm>
#include <memory>

namespace {

// Text-segment directions strictly inside (-kIronTurn, kIronTurn + kIronTurnSlack) keep their direction;
// the others turn the texts by pi so that they read upright. Fixed for this leader.
constexpr double kIronTurn = kHalfPi;
// The slack lets a segment pointing straight up keep its direction when rounding puts its angle a
// hair above pi/2, while one pointing straight down, at -pi/2, is turned.
constexpr double kIronTurnSlack = 1e-8;

} // namespace

// Works out the places as if the segment ran to the right from a, then turns them about a. With
// radius 5, main text width 20 and dist 1, an unturned segment gets the centre at (5, 6) and the
// main text at (20, 1). A turned one gets the main text at (10, -1) and the centre at (25, -6),
// since the far end is then read first.
CPulloutIron::Placement CPulloutIron::PlaceOnSegment(const CDPoint& a, const CDPoint& b, double dist,
                                                      double radius) const
{
    const double w = m_pCircleText != nullptr ? m_pCircleText->GetCharWidth() : 0.0;
    const double h = m_pCircleText != nullptr ? m_pCircleText->GetCharHeight() : 0.0;
    // The base class call is deliberate: this class's GetTextWidth adds the circle's diameter,
    // which the offsets below already count through radius.
    const double mainWidth = const_cast<CPulloutIron*>(this)->CPulloutLine::GetTextWidth();
    const double t = MyAtan(&a, &b);

    // Offsets from a along an unturned segment; the circle always comes first in reading order.
    Placement placement;
    CDPoint main, centre, label, sub;
    if (-kIronTurn < t && t < kIronTurn + kIronTurnSlack) {
        main = CDPoint(2.0 * radius + mainWidth / 2.0, dist);
        centre = CDPoint(radius, dist + radius);
        // Origins are bottom centres, so half a character height down centres the label
        // vertically. A label one character wide spans -0.75 w to 0.25 w, and a sub text character
        // of half that width fills 0.25 w to 0.75 w; together they make the box 1.5 characters
        // wide that GetCircleRadius encloses.
        label = centre + CDPoint(-w / 4.0, -h / 2.0);
        sub = centre + CDPoint(w / 2.0, -h / 2.0);
        placement.angle = t;
    } else {
        // Turned texts have their up direction on the other side of the segment, so every offset
        // across it changes sign, as do the label's and sub text's shifts along it.
        main = CDPoint(mainWidth / 2.0, -dist);
        centre = CDPoint(radius + mainWidth, -(dist + radius));
        label = centre + CDPoint(w / 4.0, h / 2.0);
        sub = centre + CDPoint(-w / 2.0, h / 2.0);
        placement.angle = t + kPi;
    }
    const CDPoint points[] = {main, centre, label, sub};
    CDPoint* placed[] = {&placement.mainOrigin, &placement.centre, &placement.labelOrigin, &placement.subOrigin};
    for (int i = 0; i < 4; ++i) {
        CDPoint p(a.x + points[i].x, a.y + points[i].y, 0);
        // The turn is by the segment's own angle t, not placement.angle, because the offsets run
        // from a towards b even when the texts are turned.
        Rotate(p, t, &a);
        *placed[i] = p;
    }
    return placement;
}

bool CPulloutIron::PlaceOnTextSegment(Placement& placement, double radius) const
{
    if (m_pLine == nullptr || m_pLine->GetSize() < 2)
        return false;
    const int count = m_pLine->GetSize();
    // Uses the stored text distance, whereas DrawScaleText passes the distance and end points it
    // is given.
    placement = PlaceOnSegment(*m_pLine->GetPt(count - 2), *m_pLine->GetPt(count - 1), m_dTextDist, radius);
    return true;
}

void CPulloutIron::PlaceText(CText* text, const CDPoint& origin, double angle)
{
    CDPoint placed(origin.x, origin.y, text->GetOrg().GetFlag());
    text->SetOrg(placed);
    text->SetAngle(angle);
}

int CPulloutIron::MarkedLegs(CLine* line) const
{
    if (line == nullptr)
        return 0;
    // A count of 5 on a polyline of three vertices gives 2. The inner max keeps the upper bound
    // from falling to -1 for an empty polyline, as std::clamp requires bounds in order.
    return std::clamp(m_nMarkCount, 0, std::max(line->GetSize() - 1, 0));
}

// ---- Drawing ------------------------------------------------------------------------------------------

void CPulloutIron::DrawPulloutLine(CDC* dc, CWnd* view, int mode, CLine* line)
{
    if (line == nullptr)
        return;
    CDPoint zero;
    line->Draw(dc, view, mode, &zero, 1);
    if (m_pMark == nullptr)
        return;
    const int legs = MarkedLegs(line);
    for (int i = 0; i < legs; ++i)
        DrawMark(dc, view, mode, m_pMark, line->GetPt(i), line->GetPt(i + 1));
}

void CPulloutIron::DrawScaleText(CDC* dc, CWnd* view, int mode, CDPoint* a, CDPoint* b, double dist)
{
    const bool hasMain = m_pText != nullptr && !m_pText->GetString().IsEmpty();
    const bool hasLabel = m_pCircleText != nullptr && !m_pCircleText->GetString().IsEmpty();
    if (m_pLine == nullptr || a == nullptr || b == nullptr || (!hasMain && !hasLabel))
        return;
    const double radius = GetCircleRadius();
    // Without a label the radius is 0, so the main text starts right at the segment's beginning.
    const Placement placement = PlaceOnSegment(*a, *b, dist, radius);
    CDPoint zero;
    if (hasMain) {
        // Drawing moves the member text itself, so its origin and angle afterwards are those of
        // the last segment drawn.
        PlaceText(m_pText, placement.mainOrigin, placement.angle);
        m_pText->Draw(dc, view, mode, &zero, 1);
    }
    // The sub text belongs to the circle: without a label string it is not drawn, even when it has
    // a string of its own.
    if (!hasLabel)
        return;
    CViewInfo* viewInfo = GetViewInfo(view);
    if (viewInfo == nullptr)
        return;
    CDPoint centre = placement.centre;
    MyCircle(dc, viewInfo, &centre, radius);
    PlaceText(m_pCircleText, placement.labelOrigin, placement.angle);
    m_pCircleText->Draw(dc, view, mode, &zero, 1);
    if (m_pSubText != nullptr && !m_pSubText->GetString().IsEmpty()) {
        PlaceText(m_pSubText, placement.subOrigin, placement.angle);
        m_pSubText->Draw(dc, view, mode, &zero, 1);
    }
}

// ---- Box and conversion -------------------------------------------------------------------------------

CVect CPulloutIron::GetMinMax()
{
    CVect box = CPulloutLine::GetMinMax();
    if (m_pCircleText == nullptr)
        return box;
    // The circle's square counts even while the label is empty: the box keeps room for a label to come.
    const double radius = GetCircleRadius(true);
    Placement placement;
    if (!PlaceOnTextSegment(placement, radius))
        return box;
    GrowBox(box, placement.centre - CDPoint(radius, radius));
    GrowBox(box, placement.centre + CDPoint(radius, radius));
    return box;
}

void CPulloutIron::AppendStrokes(CMyObList* list, CStroke* part)
{
    if (part == nullptr)
        return;
    CMyObList* strokes = part->TransformIntoLines();
    if (strokes == nullptr)
        return;
    if (CStroke* first = strokes->GetFirstStroke())
        first->SetProperty(kPropGroup, GetGroupID());
    // The strokes live on in list, so only their container is deleted afterwards, without
    // DeleteAll; part itself stays with the caller.
    list->AddTailList(strokes, 0);
    delete strokes;
}

void CPulloutIron::AppendLegMarks(CMyObList* list, CLine* line)
{
    if (m_pMark == nullptr || m_pMark->m_type == kMarkNone)
        return;
    const int legs = MarkedLegs(line);
    for (int i = 0; i < legs; ++i) {
        // The leader's single mark is moved from leg to leg and converted each time, so it ends up
        // on the last marked leg.
        m_pMark->m_position = *line->GetPt(i);
        m_pMark->m_direction = GetLineAngle(line->GetPt(i), line->GetPt(i + 1));
        AppendStrokes(list, m_pMark);
    }
}

CMyObList* CPulloutIron::TransformIntoLines()
{
    CDPoint zero;
    Offset(&zero, 1);
    auto* list = new CMyObList;
    AppendStrokes(list, m_pLine);

    // The main text stands where drawing puts it: after the circle when there is a label.
    const double radius = GetCircleRadius();
    Placement placement;
    const bool placed = PlaceOnTextSegment(placement, radius);
    if (m_pText != nullptr) {
        // Without a circle the main text keeps its stored origin and angle.
        if (placed && radius > 0.0)
            PlaceText(m_pText, placement.mainOrigin, placement.angle);
        AppendStrokes(list, m_pText);
    }
    AppendLegMarks(list, m_pLine);

    // A radius above 0 also proves that the label exists, so the code below uses m_pCircleText
    // without a null check.
    if (radius == 0.0 || !placed)
        return list;
    CDPoint centre = placement.centre;
    auto circle = std::make_unique<CArc>(&centre, radius, 0, 0.0, kPi);
    // The circle takes its properties from the label, not from the polyline, whose line type can
    // differ.
    circle->CStroke::SetProperty(m_pCircleText);
    AppendStrokes(list, circle.get());
    PlaceText(m_pCircleText, placement.labelOrigin, placement.angle);
    AppendStrokes(list, m_pCircleText);
    if (m_pSubText != nullptr && !m_pSubText->GetString().IsEmpty()) {
        PlaceText(m_pSubText, placement.subOrigin, placement.angle);
        AppendStrokes(list, m_pSubText);
    }
    return list;
}
