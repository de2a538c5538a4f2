// The tangent line of two circles: picking the circles, the common tangents, the rubber band of the
// nearest one and its entry as a line.
#include "commands/Com06.h"

#include "commands/RubberBandPen.h"
#include "commands/SelectionEdit.h"
#include "core/document/ObjManage.h"
#include "core/draw/DrawModes.h"
#include "core/entities/Arc.h"
#include "core/entities/Line.h"
#include "core/entities/StrokeTypes.h"
#include "core/geometry/ViewInfo.h"
#include "core/hostlink/HostProtocol.h"
#include "platform/gdi/Dc.h"
#include "platform/window/Window.h"

#include <cmath>
#include <memory>

namespace {

constexpr int kStepFirst = 0;
constexpr int kStepSecond = 1;
constexpr int kStepChoose = 2;

// Below this the two touching points of a tangent are one point: the circles touch there, and a line
// of no length is nothing to add.
constexpr double kTouchingPoint = 1e-9;

} // namespace

CCom06::CCom06()
{
    m_bEnPreConv = 1;
    m_bEnAutoSet = 0;
    m_strGuide[0].LoadString(IDS_COM06_GUIDE_FIRST);
    m_strGuide[1].LoadString(IDS_COM06_GUIDE_SECOND);
    m_strGuide[2].LoadString(IDS_COM06_GUIDE_CHOOSE);
}

void CCom06::OnCommandChoice()
{
    CComBase::OnCommandChoice();
    ClearViewSelection();
}

void CCom06::GetGuideString(CString& guide)
{
    guide = m_strGuide[m_nCT >= kStepFirst && m_nCT <= kStepChoose ? m_nCT : kStepFirst];
}

CString CCom06::GetComCaption()
{
    return "2円の接線";
}

DWORD_PTR CCom06::OnLButtonDown(CDC* pDC, CDPoint point)
{
    ReSetEnough();
    if (m_nCT >= kStepChoose) {
        SetEnough();
        OnEntryStroke();
        return 1;
    }
    CWnd* view = GetViewPtr();
    CObjManage* manage = GetManage();
    if (view == nullptr || manage == nullptr)
        return 0;
    CDPoint nearest;
    double dist = 0.0;
    CStroke* picked = manage->GetSnapedStroke(&point, nearest, dist, 1, 0, nullptr);
    if (picked == nullptr || picked->GetStrokeType() != kStrokeArc)
        return 0;
    auto* circle = static_cast<CArc*>(picked);
    std::unique_ptr<CClientDC> own = pDC ? nullptr : std::make_unique<CClientDC>(view);
    CDC* dc = pDC ? pDC : own.get();
    if (m_nCT == kStepFirst) {
        circle->Hilight(dc, view, 1);
        m_pCircle1 = circle;
        m_nCT = kStepSecond;
        return (DWORD_PTR)circle;
    }
    if (circle == m_pCircle1)
        return 0;
    m_pCircle2 = circle;
    m_nTangents = MakeVect();
    if (m_nTangents == 0) {
        // One circle inside the other: no common tangent; the second pick is asked for again.
        m_pCircle2 = nullptr;
        return 0;
    }
    circle->Hilight(dc, view, 1);
    m_nChosen = 0;
    m_nCT = kStepChoose;
    m_nMoveStat = kMoveNothingDrawn;
    return (DWORD_PTR)circle;
}

void CCom06::OnMouseMove(CDC* pDC, CDPoint point)
{
    if (m_nCT != kStepChoose || m_nTangents < 1 || pDC == nullptr)
        return;
    CWnd* view = GetViewPtr();
    CViewInfo* vi = SelectRubberBandPen(pDC, view);
    if (vi == nullptr)
        return;
    switch (m_nMoveStat) {
    case kMoveNothingDrawn:
        m_nMoveStat = kMoveDrawn;
        m_nChosen = SelectNear(&point);
        MyLine(pDC, vi, &m_vTangent[m_nChosen]);
        break;
    case kMoveDrawn:
        MyLine(pDC, vi, &m_vTangent[m_nChosen]);
        m_nChosen = SelectNear(&point);
        MyLine(pDC, vi, &m_vTangent[m_nChosen]);
        break;
    default:
        MyLine(pDC, vi, &m_vTangent[m_nChosen]);
        break;
    }
    m_ptMove = point;
}

CStroke* CCom06::OnEntryStroke()
{
    CWnd* view = GetViewPtr();
    std::unique_ptr<CClientDC> dc = view ? std::make_unique<CClientDC>(view) : nullptr;
    // The tangent shown comes off before the line takes its place.
    if (dc)
        EraseDrawnRubberBand(this, dc.get());
    const int chosen = m_nChosen;
    const int tangents = m_nTangents;
    CComBase::OnEntryStroke();
    m_nTangents = 0;
    CObjManage* manage = GetManage();
    if (!GetEnough() || dc == nullptr || manage == nullptr || chosen < 0 || chosen >= tangents) {
        ReleaseCircles(dc.get(), view);
        return nullptr;
    }
    auto* line = new CLine;
    line->AddPt(m_vTangent[chosen].start.x, m_vTangent[chosen].start.y);
    line->AddPt(m_vTangent[chosen].end.x, m_vTangent[chosen].end.y);
    line->SetProperty();
    manage->AddTail(line, 0);
    dc->SetBkMode(TRANSPARENT);
    CDPoint origin;
    line->Draw(dc.get(), view, 0, &origin, 1);
    ReleaseCircles(dc.get(), view);
    return OnEntryStrokeAfter();
}

void CCom06::ReleaseCircles(CDC* pDC, CWnd* view)
{
    for (CArc* circle : {m_pCircle1, m_pCircle2}) {
        if (circle != nullptr && pDC != nullptr)
            circle->CancelHilight(pDC, view);
    }
    m_pCircle1 = nullptr;
    m_pCircle2 = nullptr;
}

int CCom06::MakeVect()
{
    static const int signs[kMaxTangents][2] = {{1, 1}, {-1, -1}, {-1, 1}, {1, -1}};
    int found = 0;
    for (const auto& pair : signs) {
        if (GetSessen(&m_vTangent[found], pair[0], pair[1]))
            ++found;
    }
    return found;
}

// The tangent is found from its unit normal n rather than from its slope, so that vertical tangents
// come out as well as the others: the line n.x = k lies at the signed distance a r1 from the first
// centre and r2 from the second, hence n.(c2 - c1) = r2 - a r1. With u the unit vector from c1 to c2,
// w = u turned a quarter left and q = (r2 - a r1) / |c2 - c1|, n = q u + b sqrt(1 - q^2) w.
int CCom06::GetSessen(CVect* v, int a, int b)
{
    if (v == nullptr || m_pCircle1 == nullptr || m_pCircle2 == nullptr)
        return 0;
    const CDPoint c1 = m_pCircle1->GetOri();
    const CDPoint c2 = m_pCircle2->GetOri();
    const double r1 = m_pCircle1->GetRad();
    const double r2 = m_pCircle2->GetRad();
    const double dx = c2.x - c1.x;
    const double dy = c2.y - c1.y;
    const double d = std::hypot(dx, dy);
    // Concentric circles (and damaged, non-finite input) have no common tangent.
    if (!(d > 0.0) || !std::isfinite(d) || !std::isfinite(r1) || !std::isfinite(r2))
        return 0;
    const double sign = a < 0 ? -1.0 : 1.0;
    double q = (r2 - sign * r1) / d;
    // One circle inside the other (outer tangents) or the two overlapping (crossing ones).
    const double slack = 1e-12;
    if (!(std::fabs(q) <= 1.0 + slack))
        return 0;
    q = std::fmax(-1.0, std::fmin(1.0, q));
    const double ux = dx / d, uy = dy / d;
    const double across = (b < 0 ? -1.0 : 1.0) * std::sqrt(1.0 - q * q);
    const double nx = q * ux - across * uy;
    const double ny = q * uy + across * ux;
    const CDPoint t1(c1.x - sign * r1 * nx, c1.y - sign * r1 * ny);
    const CDPoint t2(c2.x - r2 * nx, c2.y - r2 * ny);
    if (std::hypot(t2.x - t1.x, t2.y - t1.y) <= kTouchingPoint * std::fmax(1.0, d))
        return 0;
    v->start = t1;
    v->end = t2;
    return 1;
}

int CCom06::SelectNear(CDPoint* p)
{
    if (p == nullptr)
        return 0;
    int best = 0;
    double nearest = 0.0;
    for (int i = 0; i < m_nTangents && i < kMaxTangents; ++i) {
        const double distance = m_vTangent[i].GetDistance(p);
        if (i == 0 || distance < nearest) {
            nearest = distance;
            best = i;
        }
    }
    return best;
}
