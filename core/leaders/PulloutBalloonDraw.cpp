// The balloon leader on paper: drawing, picking and point editing, the bounding box, the conversion into
// plain entities and the leader that stops at the balloon circle.
#include "core/leaders/PulloutBalloon.h"

#include "core/entities/Arc.h"
#include "core/entities/Line.h"
#include "core/entities/MarkPoint.h"
#include "core/entities/MyObList.h"
#include "core/entities/Text.h"
#include "core/entities/Vect.h"
#include "core/geometry/Constants.h"
#include "core/geometry/Distances.h"

#include <memory>

namespace {

// The triangle's box reaches this many radii from the centre (its apex lies 1.6 R above it).
constexpr double kTriangleBoxRadii = 1.6;

constexpr unsigned int kBalloonLabelPosition = kTextCentre + kTextMiddle;

// True when p lies inside the outline of a text with a string (the outline recomputed first).
bool TextOutlineHolds(CText* text, CDPoint* p)
{
    if (text == nullptr || text->GetString().IsEmpty())
        return false;
    text->RecalcRect();
    return text->GetRect()->PolyRgn(p) == 1;
}

} // namespace

// ---- Drawing ------------------------------------------------------------------------------------------

void CPulloutBalloon::DrawScaleText(CDC* dc, CWnd* view, int mode, CDPoint* a, CDPoint* b, double)
{
    const bool hasMain = m_pText != nullptr && !m_pText->GetString().IsEmpty();
    const bool hasLabel = m_pCircleText != nullptr && !m_pCircleText->GetString().IsEmpty();
    if (m_pLine == nullptr || (!hasMain && !hasLabel))
        return;
    CDPoint zero;
    if (hasMain && m_bMainTextDrawing != 0)
        m_pText->Draw(dc, view, mode, &zero, 1);
    if (!hasLabel || b == nullptr)
        return;
    if (std::unique_ptr<CStroke> outline{MakeBalloonStroke(b)})
        outline->Draw(dc, view, mode, &zero, 1);
    CDPoint centre(b->x, b->y, m_pCircleText->GetOrg().GetFlag());
    m_pCircleText->SetOrg(centre);
    m_pCircleText->SetPosition(kBalloonLabelPosition);
    m_pCircleText->SetAngle(0.0);
    m_pCircleText->Draw(dc, view, mode, &zero, 1);
}

void CPulloutBalloon::DrawPulloutLine(CDC* dc, CWnd* view, int mode, CLine* line)
{
    std::unique_ptr<CLine> blanked;
    if (line != nullptr && line->GetSize() >= 2)
        blanked.reset(CreateBalloonBlankedLine(line));
    if (blanked) {
        CDPoint zero;
        blanked->Draw(dc, view, mode, &zero, 1);
        if (m_pMark != nullptr) {
            const int legs = MarkedLegs(line);
            for (int i = 0; i < legs; ++i)
                DrawMark(dc, view, mode, m_pMark, line->GetPt(i), line->GetPt(i + 1));
        }
    }
    m_bMainTextDrawing = blanked ? 1 : 0;
}

void CPulloutBalloon::TakeDrawnState(CPulloutLine* drawn)
{
    if (auto* balloon = dynamic_cast<CPulloutBalloon*>(drawn))
        m_bMainTextDrawing = balloon->m_bMainTextDrawing;
}

// ---- Conversion -----------------------------------------------------------------------------------------

CMyObList* CPulloutBalloon::TransformIntoLines()
{
    auto* list = new CMyObList;
    if (m_pLine != nullptr && m_pLine->GetSize() > 1) {
        if (CLine* blanked = CreateBalloonBlankedLine(m_pLine)) {
            list->AddTail(blanked);
            if (m_bMainTextDrawing != 0)
                AppendLegMarks(list, m_pLine);
        }
    }
    if (m_pCircleText != nullptr && !m_pCircleText->GetString().IsEmpty()) {
        if (CStroke* outline = MakeBalloonStroke(nullptr))
            list->AddTail(outline);
        CDPoint zero;
        list->AddTail(m_pCircleText->Copy(&zero));
    }
    if (m_pText != nullptr && !m_pText->GetString().IsEmpty()) {
        if (CMyObList* strokes = m_pText->TransformIntoLines()) {
            list->AddTailList(strokes, 0);
            delete strokes;
        }
    }
    return list;
}

// ---- Picking and point editing --------------------------------------------------------------------------

CDPoint CPulloutBalloon::GetOnlineNear(CDPoint* p, int& found, double& dist, int& inSegment, CVect* seg,
                                       int& index)
{
    // 1. The texts, label first.
    for (CText* text : {m_pCircleText, m_pText}) {
        if (p != nullptr && TextOutlineHolds(text, p)) {
            found = 1;
            dist = 0.0;
            inSegment = 0;
            return text->GetOrg();
        }
    }

    // 2. The balloon, taken as a circle whatever its shape, and the polyline when it shows outside.
    CArc circle;
    circle.SetRad(0.0);
    GetBalloon(&circle);
    const bool hasCircle = circle.GetRad() > 0.0;
    const bool withLine = m_bMainTextDrawing != 0 && m_pLine != nullptr && m_pLine->GetSize() >= 2;
    dist = kFarDistance;
    if (!hasCircle && !withLine)
        return p != nullptr ? *p : CDPoint();
    if (!withLine)
        return circle.GetOnlineNear(p, found, dist, inSegment, seg, index);
    if (!hasCircle)
        return m_pLine->GetOnlineNear(p, found, dist, inSegment, seg, index);

    int circleFound = 0, circleInSegment = 0, circleIndex = 0;
    double circleDist = kFarDistance;
    const CDPoint onCircle = circle.GetOnlineNear(p, circleFound, circleDist, circleInSegment, seg, circleIndex);
    int lineFound = 0, lineInSegment = 0, lineIndex = 0;
    double lineDist = kFarDistance;
    const CDPoint onLine = m_pLine->GetOnlineNear(p, lineFound, lineDist, lineInSegment, seg, lineIndex);
    if (lineDist < circleDist) {
        found = lineFound;
        dist = lineDist;
        inSegment = lineInSegment;
        index = lineIndex;
        return onLine;
    }
    found = circleFound;
    dist = circleDist;
    inSegment = circleInSegment;
    index = circleIndex;
    return onCircle;
}

CDPoint CPulloutBalloon::GetOldPoint(CDPoint* p, int& index, double& dist)
{
    if (m_bMainTextDrawing != 0)
        return CPulloutLine::GetOldPoint(p, index, dist);
    // Only the balloon centre can be edited while the polyline hides inside the balloon.
    if (m_pLine != nullptr && m_pLine->GetSize() > 0) {
        const int count = m_pLine->GetSize();
        CDPoint* centre = m_pLine->GetPt(count - 1);
        index = (count - 1) + 2;
        dist = p != nullptr ? Hypot(p, centre) : kFarDistance;
        return *centre;
    }
    CText* text = m_pCircleText != nullptr ? m_pCircleText : m_pText;
    index = 1;
    dist = (p != nullptr && text != nullptr) ? Hypot(*p, text->GetOrg()) : kFarDistance;
    return text != nullptr ? text->GetOrg() : CDPoint();
}

CVect CPulloutBalloon::GetMinMax()
{
    CVect box = CPulloutLine::GetMinMax();
    if (m_pCircleText == nullptr || m_pLine == nullptr || m_pLine->GetSize() < 2)
        return box;
    const double radius = GetBalloonRadius();
    const double reach = m_nBalloonType == kBalloonTriangle ? kTriangleBoxRadii * radius : radius;
    const CDPoint centre = *m_pLine->GetLastPoint();
    GrowBox(box, centre - CDPoint(reach, reach));
    GrowBox(box, centre + CDPoint(reach, reach));
    return box;
}

// ---- The leader that stops at the circle ----------------------------------------------------------------

CPulloutLine* CPulloutBalloon::GetPulloutLine_NoBattingCircle()
{
    // 1. A plain leader of this balloon's polyline, tip mark, main text and distances.
    auto* result = new CPulloutLine(this);
    const double radius = GetBalloonRadius();
    if (radius == 0.0 || m_pLine == nullptr)
        return result;

    // 2. The polyline up to where it first meets the circle.
    const int n = m_pLine->GetSize() - 1;
    CArc circle;
    GetBalloon(&circle);
    const CDPoint centre = circle.GetOri();
    const bool tipInside = n > 0 && Hypot(m_pLine->GetPt(0), &centre) <= radius;
    auto line = std::make_unique<CLine>(m_pLine->GetLineType(), m_pLine->GetProperty(kPropLayer),
                                        m_pLine->GetScale(), m_pLine->GetGroupID());
    line->CStroke::SetProperty(m_pLine);
    if (n > 0 && !tipInside) {
        line->AddPt(m_pLine->GetPt(0)->x, m_pLine->GetPt(0)->y);
        for (int i = 1; i <= n; ++i) {
            CVect leg(*m_pLine->GetPt(i - 1), *m_pLine->GetPt(i));
            if (leg.GetDistance(const_cast<CDPoint*>(&centre)) <= radius) {
                CDPoint first, second;
                if (circle.CrossAL(&leg, first, second, kEpsilon) >= 0) {
                    // The crossing nearer the leg's start: where the walk along the leg meets the circle.
                    const CDPoint& stop = Hypot(&first, &leg.start) <= Hypot(&second, &leg.start) ? first : second;
                    line->AddPt(stop.x, stop.y);
                }
                break;
            }
            line->AddPt(m_pLine->GetPt(i)->x, m_pLine->GetPt(i)->y);
        }
    }

    // 3. The new polyline, a fresh main text and, with the tip inside, no tip mark.
    delete result->m_pLine;
    result->m_pLine = line.release();
    if (m_pText != nullptr) {
        delete result->m_pText;
        result->m_pText = new CText(m_pText);
    }
    if (tipInside && result->m_pMark != nullptr)
        result->m_pMark->ChangeMarkType(kMarkNone);
    return result;
}
