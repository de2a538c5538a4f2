// The rebar-mark leader with its leg perpendicular to the picked bar.
#include "commands/Com29.h"

#include "core/entities/Arc.h"
#include "core/entities/MyObList.h"
#include "core/entities/StrokeTypes.h"
#include "core/entities/Vect.h"
#include "core/geometry/Angles.h"
#include "core/geometry/Intersections.h"

#include <cfloat>
#include <cmath>

namespace {

constexpr double kHalfTurn = 3.141592654;

// Whether angle a lies strictly inside the sweep from s to e (all normalised).
bool WithinSweep(double a, double s, double e)
{
    // A sweep that does not pass through angle zero: with s = 1 and e = 2, a = 1.5 is inside,
    // while a = 1 is not, because both ends are excluded.
    if (s < e)
        return s < a && a < e;
    // A sweep that passes through angle zero: with s = 5 and e = 1, both a = 6 and a = 0.5 are
    // inside, and a = 3 is outside.
    if (s > e)
        return a > s || a < e;
    return false;
}

} // namespace

CCom29::CCom29()
{
    m_strGuide[0].LoadString(IDS_COM29_GUIDE_SELECT);
    m_strGuide[1].LoadString(IDS_COM29_GUIDE_START);
    m_strGuide[2].LoadString(IDS_COM29_GUIDE_BEND);
}

CCom29::~CCom29()
{
    delete m_pStartIron;
}

CStroke* CCom29::GetStartIron(CDPoint p)
{
    if (m_pIronList == nullptr)
        return nullptr;
    CStroke* nearest = nullptr;
    double best = DBL_MAX;
    for (POSITION pos = m_pIronList->GetHeadPosition(); pos != nullptr;) {
        auto* stroke = dynamic_cast<CStroke*>(m_pIronList->GetNext(pos));
        if (stroke == nullptr)
            continue;
        const UINT type = stroke->GetStrokeType();
        if (type != kStrokeLine && type != kStrokeArc)
            continue;
        int found = 0, inSegment = 0, index = 0;
        double dist = 0.0;
        CVect segment;
        stroke->GetOnlineNear(&p, found, dist, inSegment, &segment, index);
        // The comparison is strict, so of two bars at the same distance the earlier one in the
        // list is kept.
        if (found == 1 && dist < best) {
            best = dist;
            nearest = stroke;
        }
    }
    if (nearest == nullptr)
        return nullptr;
    // Both branches return an object separate from the selection, because m_pStartIron is deleted
    // by this command. A polyline yields only the segment near p, which GetStartIronPoint then
    // handles as a CVect.
    if (nearest->GetStrokeType() == kStrokeArc) {
        CDPoint none(0.0, 0.0);
        return nearest->Copy(&none);
    }
    return dynamic_cast<CStroke*>(nearest->SectionPicup(&p));
}

CDPoint CCom29::GetStartIronPoint(CDPoint p)
{
    if (m_pStartIron == nullptr)
        return CDPoint(0.0, 0.0);
    if (auto* arc = dynamic_cast<CArc*>(m_pStartIron)) {
        const CDPoint c = arc->GetOri();
        const double r = arc->GetRad();
        const double a = NormalizeAngle(MyAtan(&c, &p));
        const double a2 = NormalizeAngle(a + kHalfTurn);
        const double s = NormalizeAngle(arc->GetStartAngle());
        const double e = NormalizeAngle(arc->GetEndAngle());
        // For a centre at (0, 0), radius 10 and a sweep from 0 to a quarter turn, pointer (3, 4)
        // gives (6, 8). Pointer (-3, -4) fails here, but its opposite direction a2 gives the same
        // (6, 8).
        if (WithinSweep(a, s, e))
            return CDPoint(c.x + r * std::cos(a), c.y + r * std::sin(a));
        if (WithinSweep(a2, s, e))
            return CDPoint(c.x + r * std::cos(a2), c.y + r * std::sin(a2));
        const CDPoint start = arc->GetStartPoint();
        const CDPoint end = arc->GetEndPoint();
        const double toStart = std::hypot(p.x - start.x, p.y - start.y);
        const double toEnd = std::hypot(p.x - end.x, p.y - end.y);
        // Neither direction meets the arc, so an end point serves; at equal distances the start
        // point is taken.
        return toEnd < toStart ? CDPoint(end.x, end.y) : CDPoint(start.x, start.y);
    }
    if (auto* segment = dynamic_cast<CVect*>(m_pStartIron)) {
        CDPoint foot;
        CrossLP(&segment->start, &segment->end, &p, foot);
        return CDPoint(foot.x, foot.y);
    }
    return CDPoint(0.0, 0.0);
}

// The start depends on where the pointer is, so it is recomputed with each new bend point to keep
// the leg perpendicular.
void CCom29::FollowLeg(CDPoint point)
{
    m_ptBend = point;
    m_ptStart = GetStartIronPoint(point);
}

DWORD_PTR CCom29::OnLButtonDown(CDC* pDC, CDPoint point)
{
    // Only the click at count 0 picks a bar; the base class handles the later ones.
    if (m_nCT != 0)
        return CCom35::OnLButtonDown(pDC, point);
    TakeSelection();
    if (!IsSnapedIron()) {
        CrearSnapList();
        SetCT(0);
        return 0;
    }
    m_nMoveStat = kMoveNothingDrawn;
    ReSetEnough();
    // Any bar from an earlier pick is freed first. The new one must be stored before
    // GetStartIronPoint runs, since that reads m_pStartIron.
    delete m_pStartIron;
    m_pStartIron = GetStartIron(point);
    m_ptStart = GetStartIronPoint(point);
    m_ptBend = point;
    AddCT();
    return 0;
}

void CCom29::OnMouseMove(CDC* pDC, CDPoint point)
{
    CCom35::OnMouseMove(pDC, point);
}

void CCom29::GetGuideString(CString& guide)
{
    CCom35::GetGuideString(guide);
}

CString CCom29::GetComCaption()
{
    return "複数の矢印線（直交）";
}
