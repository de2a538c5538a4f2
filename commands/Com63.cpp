// The slope hachures: the picks of the top and bottom lines, the walk along the top line that places
// the hachures, and their entry as one group.
#include "commands/Com63.h"

#include "core/document/ObjManage.h"
#include "core/draw/DrawModes.h"
#include "core/entities/Line.h"
#include "core/entities/MyObList.h"
#include "core/entities/Stroke.h"
#include "core/entities/StrokeTypes.h"
#include "core/entities/Vect.h"
#include "core/geometry/Angles.h"
#include "core/geometry/Constants.h"
#include "core/geometry/DPoint.h"
#include "core/geometry/Distances.h"
#include "core/geometry/ViewInfo.h"
#include "core/hostlink/HostProtocol.h"
#include "platform/gdi/Dc.h"
#include "platform/window/Window.h"

#include <cmath>

namespace {

// Turns two picks into slope hachures. The first click stores the top line; after it, mouse moves
// over a line make that line the bottom line, rebuild m_pList and draw it as a preview. Building
// walks the top line by distance, probes across it for the bottom line and adds a hachure where
// the probe hits. The hachure's length sets m_dPitch, which steers the next step and the angle
// near vertices. The second click asks for the finish without building anew, so the entry hands
// over the list the last preview left.
constexpr double kRightAngle = 1.570796327;
// Half the length of the probe that looks for the bottom line across the top line.
constexpr double kProbeReach = 100.0;
// The longest hachure made.
constexpr double kLongestKeba = 100.0;
// One switch per stroke type, 0 to 11.
constexpr int kStrokeTypeCount = 12;

CLine* AsLine(CStroke* stroke)
{
    return stroke != nullptr && stroke->IsKindOf(RUNTIME_CLASS(CLine)) ? static_cast<CLine*>(stroke) : nullptr;
}

CLine* NewSegment(const CDPoint& a, const CDPoint& b)
{
    auto* line = new CLine;   // the view's current line type, layer and scale
    line->AddPt(a.x, a.y);
    line->AddPt(b.x, b.y);
    return line;
}

// A negative d goes the opposite way, which gives both ends of the probe and of a cross stroke
// from one angle.
CDPoint Along(CDPoint p, double angle, double d)
{
    return CDPoint(p.x + d * std::cos(angle), p.y + d * std::sin(angle));
}

} // namespace

CCom63::CCom63()
{
    m_bEnAutoSet = 0;
    m_bEnPreConv = 0;
    m_strGuide[0].LoadString(IDS_COM63_GUIDE_TOP);
    m_strGuide[1].LoadString(IDS_COM63_GUIDE_BOTTOM);
}

CCom63::~CCom63()
{
    if (m_pList != nullptr) {
        m_pList->DeleteAll();
        delete m_pList;
    }
}

void CCom63::OnCommandChoice()
{
    CComBase::OnCommandChoice();
    if (CWnd* view = GetViewPtr())
        view->SendMessage(WM_COMMAND, MAKEWPARAM(ID_CAD_CLEAR_SELECTION, 0), 0);
}

void CCom63::GetGuideString(CString& guide)
{
    guide = m_strGuide[m_nCT == 0 ? 0 : 1];
}

CString CCom63::GetComCaption()
{
    return "ケバ記号作成";
}

CStroke* CCom63::PickLine(CDPoint p, int includeSelected)
{
    CObjManage* manage = GetManage();
    if (manage == nullptr)
        return nullptr;
    // All switches start at 0, so only the two kinds set below can be picked.
    int kinds[kStrokeTypeCount] = {};
    kinds[kStrokeBase] = 1;
    kinds[kStrokeLine] = 1;
    CDPoint nearest;
    double dist = 0.0;
    return manage->GetSnapedStroke(&p, nearest, dist, includeSelected, 1, kinds);
}

DWORD_PTR CCom63::OnLButtonDown(CDC* pDC, CPoint point)
{
    CWnd* view = GetViewPtr();
    CViewInfo* vi = CStroke::GetViewInfo(view);
    if (vi == nullptr)
        return 0;
    const CDPoint q = vi->ViewToPap(&point);
    ReSetEnough();
    if (m_nCT == 0) {
        CStroke* found = PickLine(q, 1);
        if (found == nullptr)
            return 0;
        // The hachures are laid out along the vertices of the top line: only a polyline can be one.
        if (AsLine(found) == nullptr) {
            DispGuideString(kCom63TopNotPolyline);
            return 0;
        }
        if (pDC != nullptr)
            found->Hilight(pDC, view, 1);
        else
            found->SetSnap(1);
        m_pTopLine = found;
        m_nMoveStat = kMoveNothingDrawn;
        m_nCT = 1;
        return (DWORD_PTR)found;
    }
    // Selected entities are skipped, so that the top line is not picked again.
    m_pBottomLine = PickLine(q, 0);
    SetEnough();
    // Read before the finish is sent: SendMessage returns only after the message has been handled,
    // and the member may have changed by then.
    const DWORD_PTR picked = (DWORD_PTR)m_pBottomLine;
    view->SendMessage(WM_COMMAND, MAKEWPARAM(ID_CAD_FINISH, 0), 0);
    return picked;
}

void CCom63::DrawList(CDC* dc, int mode)
{
    if (dc == nullptr || m_pList == nullptr)
        return;
    CDPoint origin(0.0, 0.0);
    m_pList->Draw(dc, GetViewPtr(), &origin, mode, 0);
}

void CCom63::OnMouseMove(CDC* pDC, CPoint point)
{
    if (m_nCT != 1)
        return;
    CWnd* view = GetViewPtr();
    CViewInfo* vi = CStroke::GetViewInfo(view);
    if (vi == nullptr)
        return;
    const CDPoint q = vi->ViewToPap(&point);
    if (pDC != nullptr) {
        if (auto* pen = reinterpret_cast<CPen*>(view->SendMessage(WM_CAD_GET_PEN, kDrawRubber, 0)))
            pDC->SelectObject(pen);
    }
    CStroke* under = PickLine(q, 0);
    if (under == nullptr)
        return;   // the last preview stays
    m_pBottomLine = under;
    switch (m_nMoveStat) {
    case kMoveNothingDrawn:
        m_nMoveStat = kMoveDrawn;
        MakeKebaShapes();
        DrawList(pDC, kDrawRubber);
        break;
    // Drawing the old list once more erases it. This has to come before MakeKebaShapes, which
    // deletes the strokes it needs.
    case kMoveDrawn:
        DrawList(pDC, kDrawRubber);
        MakeKebaShapes();
        DrawList(pDC, kDrawRubber);
        break;
    default:
        DrawList(pDC, kDrawRubber);
        m_nMoveStat = kMoveNothingDrawn;
        break;
    }
}

CStroke* CCom63::OnEntryStroke()
{
    CWnd* view = GetViewPtr();
    if (view == nullptr)
        return nullptr;
    CClientDC dc(view);
    dc.SetBkMode(TRANSPARENT);
    CComBase::OnEntryStroke();
    if (!GetEnough())
        return nullptr;
    if (m_pList != nullptr) {
        if (CObjManage* manage = GetManage())
            m_pList->SetGroupID(manage->GetMaxGroupID() + 1);
        view->SendMessage(WM_CAD_ADD_LIST, (WPARAM)m_pList, 0);
        m_pList->SetStop(0);
        PSETmode(&dc);
        DrawList(&dc, kDrawNormal);
        // The strokes are the document's now; the list object stays with the command.
        m_pList->RemoveAll();
    }
    OnEntryStrokeAfter();
    view->SendMessage(WM_COMMAND, MAKEWPARAM(ID_CAD_CLEAR_SELECTION, 0), 0);
    // Posted, not sent, so the command is not ended while this method is still running.
    if (CWnd* mainWnd = GetMainWndPtr())
        mainWnd->PostMessage(WM_CAD_END_COMMAND, 0, 0);
    return nullptr;
}

// Lays a temporary line through at, reaching to both sides, so the bottom line may lie on either
// side of the top line. hit is written only on success.
bool CCom63::ProbeBottom(CDPoint at, double angle, CDPoint& hit)
{
    if (m_pBottomLine == nullptr)
        return false;
    CLine probe(0, 0, 1, 0);
    const CDPoint from = Along(at, angle, kProbeReach);
    const CDPoint to = Along(at, angle, -kProbeReach);
    probe.AddPt(from.x, from.y);
    probe.AddPt(to.x, to.y);
    CDPArray* crossings = m_pBottomLine->MakeCrossPointArray(&probe);
    bool found = false;
    if (crossings != nullptr) {
        if (crossings->GetSize() > 0) {
            if (CDPoint* nearest = crossings->SerchNear(&at)) {
                hit = CDPoint(nearest->x, nearest->y);
                found = true;
            }
        }
        // The crossings are freed here, the points first and then the array; hit already holds a
        // copy.
        crossings->DeleteItem();
        delete crossings;
    }
    return found;
}

// Starts each time from an empty list and a pitch of 0, so the first hachure gets neither a shift
// nor a blended angle. With a line missing, the list stays empty but not null.
void CCom63::MakeKebaShapes()
{
    if (m_pList != nullptr) {
        m_pList->DeleteAll();
        delete m_pList;
    }
    m_pList = new CMyObList;
    m_dPitch = 0.0;
    CLine* top = AsLine(m_pTopLine);
    if (top == nullptr || m_pBottomLine == nullptr)
        return;
    const double length = top->GetLength();
    // An infinite length would keep the walk below from ending.
    if (!std::isfinite(length))
        return;
    double s = 0.0;
    while (s < length) {
        CDPoint p;
        int i = top->GetOnlineAtDistance(s, &p);
        if (i != -1) {
            // With s at 6, a pitch of 6 and a wanted spacing of 4, c is 6 - 6 + 5 = 5: the hachure
            // moves back by half the difference. s stays at 6, and the next step counts from
            // there.
            if (m_dPitch != 0.0) {
                const double dt = PreNextDt(i, p);
                if (dt > 0.0) {
                    // The previous position plus the mean of the previous spacing and the one wanted here.
                    const double c = s - m_dPitch + (dt + m_dPitch) / 2.0;
                    CDPoint moved;
                    const int j = top->GetOnlineAtDistance(c, &moved);
                    if (j != -1) {
                        i = j;
                        p = moved;
                    }
                }
            }
            const double a = GetKebaAngle(i, p);
            CDPoint q;
            if (ProbeBottom(p, a, q))
                m_dPitch = AddKeba(&p, &q);
        }
        // Until a first hachure is made the pitch is 0 and the walk goes on in steps of 1.0. After
        // a miss the last pitch is used again. The lower bound also keeps a tiny pitch from
        // stalling the loop.
        s += m_dPitch <= 0.001 ? 1.0 : m_dPitch;
    }
}

// Uses the pitch of the previous hachure as its scale: closer to a vertex than a fifth of it, the
// normals of the two segments are averaged. With a pitch of 10, a point 1.5 from a vertex between
// normals of 1.2 and 1.4 gets 1.3 radians.
double CCom63::GetKebaAngle(int segment, CDPoint at)
{
    CLine* top = AsLine(m_pTopLine);
    if (segment < 0 || top == nullptr || segment + 1 >= top->GetSize())
        return 0.0;
    auto normal = [top](int i) { return MyAtan(top->GetPt(i), top->GetPt(i + 1)) + kRightAngle; };
    double a = normal(segment);
    if (m_dPitch > 0.0) {
        const double near = 0.2 * m_dPitch;
        if (segment > 0 && Hypot(&at, top->GetPt(segment)) < near)
            a = (a + normal(segment - 1)) / 2.0;
        if (segment < top->GetSize() - 2 && Hypot(&at, top->GetPt(segment + 1)) < near)
            a = (a + normal(segment + 1)) / 2.0;
    }
    return a;
}

double CCom63::PreNextDt(int segment, CDPoint at)
{
    if (segment < 0)
        return 1.0;
    CDPoint hit;
    // No crossing counts as height 0, which the lower bound turns into a spacing of 1.0.
    const double g = ProbeBottom(at, GetKebaAngle(segment, at), hit) ? Hypot(&at, &hit) : 0.0;
    const double dt = g * m_dPitchRate;
    return dt < 1.0 ? 1.0 : dt;
}

double CCom63::AddKeba(CDPoint* top, CDPoint* bottom)
{
    if (top == nullptr || bottom == nullptr || m_pList == nullptr)
        return 1.0;
    const double d = Hypot(top, bottom);
    // Written as a negation so that a NaN distance is refused too.
    if (!(d <= kLongestKeba))
        return 5.0;
    const double r = MyAtan(top, bottom) + kRightAngle;
    // For d = 30 and the default gap of 0.5, the cross strokes sit 0.5, 3.5 and 6.5 from the top
    // with half widths of 5, 3.33 and 1.67. A hachure of 3 or less is one plain line.
    if (d > 3.0) {
        CVect axis(*top, *bottom);
        CDPoint c;
        for (int k = 0; k < 3; ++k) {
            OnLineP(&axis, m_dHeadGap + k * d / 10.0, c);
            const double h = (d / 6.0) * (3 - k) / 3.0;
            m_pList->AddTail(NewSegment(Along(c, r, h), Along(c, r, -h)));
        }
        // c still holds the centre of the last cross stroke, so the tail starts there.
        m_pList->AddTail(NewSegment(c, *bottom));
    } else {
        m_pList->AddTail(NewSegment(*top, *bottom));
    }
    const double step = d * m_dPitchRate;
    return step < 1.0 ? 1.0 : step;
}
