// The trim: the segment to trim, the boundary under the mouse with the segment as it would become, and
// the entry that replaces the polyline by its trimmed or extended piece or pieces.
#include "commands/Com33.h"

#include "commandbase/SnapStroke.h"
#include "commands/SelectionEdit.h"
#include "core/document/ObjManage.h"
#include "core/draw/DrawFunctions.h"
#include "core/draw/DrawModes.h"
#include "core/entities/Line.h"
#include "core/entities/Stroke.h"
#include "core/geometry/Constants.h"
#include "core/geometry/Distances.h"
#include "core/geometry/ViewInfo.h"
#include "core/hostlink/HostProtocol.h"
#include "platform/gdi/Dc.h"
#include "platform/window/Window.h"

namespace {

// One switch per stroke type, 0 to 11.
constexpr int kStrokeTypeCount = 12;

// Null and entities of other kinds both come back as null, so one test of the result tells callers
// that they have a polyline whose vertices they may read.
CLine* AsLine(CStroke* stroke)
{
    return stroke != nullptr && stroke->IsKindOf(RUNTIME_CLASS(CLine)) ? static_cast<CLine*>(stroke) : nullptr;
}

// Without a pen from the view the DC keeps the one it has, but XOR mode is set either way: drawing
// the same line twice must restore the screen.
void SelectRubberPen(CDC* dc, CWnd* view)
{
    if (auto* pen = reinterpret_cast<CPen*>(view->SendMessage(WM_CAD_GET_PEN, kDrawRubber, 0)))
        dc->SelectObject(pen);
    XORmode(dc);
}

} // namespace

CCom33::CCom33()
{
    m_bEnPreConv = 0;
    m_bEnAutoSet = 0;
    // Made once and then overwritten in place by FindBound, so SetNewVect can pass it on without a
    // null test.
    m_pBoundSeg = new CVect;
    m_strGuide[0].LoadString(IDS_COM33_GUIDE_TRIM);
    m_strGuide[1].LoadString(IDS_COM33_GUIDE_BOUND);
}

CCom33::~CCom33()
{
    delete m_pBoundSeg;
    delete m_pLongLine;
}

bool CCom33::FindBound(const CDPoint& p)
{
    CObjManage* manage = GetManage();
    if (manage == nullptr)
        return false;
    // Indexed by stroke type; types left at 0 are not wanted as a boundary.
    int kinds[kStrokeTypeCount] = {};
    for (UINT type : {kStrokeBase, kStrokeLine, kStrokeArc, kStrokeEllipse, kStrokeSpline, kStrokeHatch})
        kinds[type] = 1;
    CDPoint at = p;
    CDPoint nearest;
    double dist = 0.0;
    CStroke* bound = manage->GetSnapedStroke(&at, nearest, dist, 1, 1, kinds);
    if (bound == nullptr)
        return false;
    m_pBound = bound;
    if (CLine* line = AsLine(bound)) {
        int found = 0;
        int inSegment = 0;
        int index = 0;
        line->GetOnlineNear(&at, found, dist, inSegment, nullptr, index);
        // index names the first vertex of the segment, so the vertex after it must exist too. With
        // 4 vertices the indexes 0 to 2 pass and 3 is refused.
        if (!found || index < 0 || index + 1 >= line->GetSize())
            return false;
        *m_pBoundSeg = CVect(*line->GetPt(index), *line->GetPt(index + 1));
        // Only the picked segment itself is refused; another segment of the same polyline can
        // still be the boundary.
        if (*m_pBoundSeg == m_vSeg)
            return false;
    }
    // For a boundary that is no polyline, m_pBoundSeg keeps its old value; SetNewVect does not
    // read it in that case.
    return true;
}

// In XOR mode a second call takes the line off again, provided m_vPreview has not changed in
// between. Callers therefore erase first and call SetNewVect afterwards.
void CCom33::DrawPreview(CDC* dc)
{
    CViewInfo* vi = CStroke::GetViewInfo(GetViewPtr());
    if (dc != nullptr && vi != nullptr)
        MyLine(dc, vi, &m_vPreview.start, &m_vPreview.end);
}

DWORD_PTR CCom33::OnLButtonDown(CDC* pDC, CPoint point)
{
    CWnd* view = GetViewPtr();
    CViewInfo* vi = CStroke::GetViewInfo(view);
    CObjManage* manage = GetManage();
    if (vi == nullptr || manage == nullptr)
        return 0;
    const CDPoint p = vi->ViewToPap(&point);
    if (m_nCT == 0) {
        m_ptMouse = p;
        ReSetEnough();
        int kinds[kStrokeTypeCount] = {};
        kinds[kStrokeBase] = 1;
        kinds[kStrokeLine] = 1;
        CDPoint at = p;
        CDPoint nearest;
        double dist = 0.0;
        CStroke* found = manage->GetSnapedStroke(&at, nearest, dist, 1, 1, kinds);
        // The paper distance is scaled by the zoom before the comparison, so the reach of a pick
        // is the same on the screen at every zoom: a distance of 1.5 at zoom 4 counts as 6.
        if (found == nullptr || dist * vi->m_dZoom > kPickPixels)
            return 0;
        int onIt = 0;
        int inSegment = 0;
        int index = 0;
        CVect segment;
        // The point on the entity, not the raw click, is kept as the pick; SetNewVect later
        // compares it with the crossing to decide which side stays.
        const CDPoint pick = found->GetOnlineNear(&at, onIt, dist, inSegment, &segment, index);
        // Only a polyline has segments to trim.
        CLine* line = AsLine(found);
        if (!onIt || line == nullptr || index < 0 || index + 1 >= line->GetSize())
            return 0;
        // OnEntryStroke removes the old polyline with EraseSnapedStroke, so it has to be marked
        // here even when there is no DC to highlight it on.
        if (pDC != nullptr)
            found->Hilight(pDC, view, 1);
        else
            found->SetSnap(1);
        m_pStroke = found;
        m_nSegIndex = index;
        m_vSeg = CVect(*line->GetPt(index), *line->GetPt(index + 1));
        // An earlier pick may have left its extended line here.
        delete m_pLongLine;
        m_pLongLine = m_vSeg.CreateLongLine();
        m_ptPick = pick;
        m_nMoveStat = kMoveNothingDrawn;
        m_nCT = 1;
        return (DWORD_PTR)found;
    }
    // A click that finds no usable boundary leaves the step at 1, so the user can simply click
    // again.
    if (m_pStroke == nullptr || !FindBound(p))
        return 0;
    m_ptMouse = p;
    // The preview shown for the boundary comes off before the entry.
    if (pDC != nullptr && m_nMoveStat == kMoveDrawn) {
        SelectRubberPen(pDC, view);
        DrawPreview(pDC);
    }
    // OnEntryStroke takes off a preview that is still marked as drawn; without this reset it would
    // draw the line once more and leave it on the screen.
    m_nMoveStat = kMoveNothingDrawn;
    // A boundary the segment's line never meets gives no trim.
    const int side = SetNewVect();
    if (side < 0)
        return 0;
    // For segment 2, between vertices 2 and 3, keeping the start side gives 1 + 2 = 3 and keeping
    // the end side gives 0 + 2 = 2.
    m_nCutIndex = side + m_nSegIndex;
    SetEnough();
    // Read before the message goes out: SendMessage returns only after it has been handled, and
    // OnEntryStroke sets m_pBound to null.
    const DWORD_PTR bound = (DWORD_PTR)m_pBound;
    view->SendMessage(WM_COMMAND, MAKEWPARAM(ID_CAD_FINISH, 0), 0);
    return bound;
}

void CCom33::OnMouseMove(CDC* pDC, CPoint point)
{
    if (m_nCT != 1 || pDC == nullptr || m_pStroke == nullptr)
        return;
    CWnd* view = GetViewPtr();
    CViewInfo* vi = CStroke::GetViewInfo(view);
    if (vi == nullptr)
        return;
    SelectRubberPen(pDC, view);
    const CDPoint p = vi->ViewToPap(&point);
    // With no boundary under the mouse, a preview already shown stays as it is.
    if (!FindBound(p))
        return;
    m_ptMouse = p;
    switch (m_nMoveStat) {
    case kMoveNothingDrawn:
        if (SetNewVect() >= 0) {
            DrawPreview(pDC);
            m_nMoveStat = kMoveDrawn;
        }
        break;
    case kMoveDrawn:
        // The old preview comes off while m_vPreview still holds it; SetNewVect then replaces the
        // value.
        DrawPreview(pDC);
        if (SetNewVect() >= 0)
            DrawPreview(pDC);
        else
            m_nMoveStat = kMoveNothingDrawn;   // no crossing: no preview
        break;
    default:
        DrawPreview(pDC);
        m_nMoveStat = kMoveNothingDrawn;
        break;
    }
}

int CCom33::SetNewVect()
{
    int code = 0;
    CDPoint cross;
    // A polyline boundary counts with just the segment under the mouse, while other kinds are
    // crossed with the extended line of the picked segment. Both branches end in the same codes: 1
    // or 3 for a crossing on the picked segment, other values from 0 up for one beyond it.
    if (AsLine(m_pBound) != nullptr) {
        code = CrossLL(0.0, &m_vSeg, m_pBoundSeg, cross);
        if (code < 0)
            return -1;
    } else {
        if (m_pBound == nullptr || m_pLongLine == nullptr)
            return -1;
        CDPArray* crossings = m_pLongLine->MakeCrossPointArray(m_pBound);
        const bool none = crossings == nullptr || crossings->GetSize() == 0;
        if (!none) {
            // An arc or ellipse can meet the line more than once; the crossing nearest the mouse
            // is taken, so the user chooses by pointing.
            cross = *crossings->SerchNear(&m_ptMouse);
            code = IsPointInVect(kEpsilon, &m_vSeg, &cross) ? 3 : 2;
        }
        // cross already holds a copy of the point, so the array and its points can be freed here
        // on every path.
        if (crossings != nullptr) {
            crossings->DeleteAll();
            delete crossings;
        }
        // Returns before m_ptCross and m_vPreview are written, so a miss leaves the last result in
        // place.
        if (none)
            return -1;
    }
    m_ptCross = CDPoint(cross.x, cross.y);
    const CDPoint start = m_vSeg.start;
    const CDPoint end = m_vSeg.end;
    // Take a segment from 0 to 10 with the crossing at 6. A pick at 2 is nearer to the start than
    // the crossing is, so 0 to 6 stays and the result is 1; a pick at 8 keeps 6 to 10 and gives 0.
    if (code == 1 || code == 3) {
        // The crossing lies on the segment: the side of the pick stays.
        if (NearDist(&start, &m_ptPick, &m_ptCross) == 1) {
            m_vPreview = CVect(start, m_ptCross);
            return 1;
        }
        m_vPreview = CVect(m_ptCross, end);
        return 0;
    }
    // The crossing lies beyond the segment: the nearer end moves to it.
    if (NearDist(&m_ptCross, &start, &end) == 2) {
        // A segment from 0 to 10 with the crossing at 14 has its end nearer, so it becomes 0 to
        // 14.
        m_vPreview = CVect(start, m_ptCross);
        return 1;
    }
    // With the crossing at -3 the start is nearer, and the segment becomes -3 to 10.
    m_vPreview = CVect(m_ptCross, end);
    return 0;
}

CStroke* CCom33::OnEntryStroke()
{
    CWnd* view = GetViewPtr();
    CObjManage* manage = GetManage();
    if (view == nullptr || manage == nullptr)
        return nullptr;
    CClientDC dc(view);
    dc.SetBkMode(TRANSPARENT);
    // Covers a finish that does not come from the second click, when the preview is still on the
    // screen.
    if (m_nMoveStat == kMoveDrawn) {
        SelectRubberPen(&dc, view);
        DrawPreview(&dc);
        m_nMoveStat = kMoveNothingDrawn;
    }
    // The XOR mode must be gone before the pieces are drawn for good.
    PSETmode(&dc);
    CComBase::OnEntryStroke();
    if (!GetEnough() || m_pStroke == nullptr) {
        // The picked polyline is let go, so that a later trim does not erase it along with its own.
        if (m_pStroke != nullptr)
            m_pStroke->CancelHilight(&dc, view);
        m_pStroke = nullptr;
        return nullptr;
    }
    CStroke* first = nullptr;
    CStroke* second = nullptr;
    // The pieces are made while the polyline is still in the document; only then is it erased.
    m_pStroke->MakeCut(m_nCutIndex, first, second);
    manage->EraseSnapedStroke(1, 0, 0);
    const int k = m_nCutIndex;
    const int s = m_nSegIndex;
    CDPoint atOwnPlace(0.0, 0.0);
    // Exactly one end at the cut moves to the crossing. With segment 2 picked and k = 3, vertex 3
    // of the first piece moves and the second piece stays as cut; with k = 2 the first piece stays
    // and vertex 0 of the second moves. A cut at vertex 0 of segment 0 moves vertex 0 of the first
    // piece, if there is one.
    if (first != nullptr) {
        if (k == 0 && s == 0)
            first->SetPoint(0, &m_ptCross);
        else if (k != s)
            first->SetPoint(k, &m_ptCross);
        view->SendMessage(WM_CAD_ADD_STROKE, (WPARAM)first, 0);
        first->Draw(&dc, view, kDrawNormal, &atOwnPlace, 1);
    }
    if (second != nullptr) {
        if (k == s)
            second->SetPoint(0, &m_ptCross);
        view->SendMessage(WM_CAD_ADD_STROKE, (WPARAM)second, 0);
        second->Draw(&dc, view, kDrawNormal, &atOwnPlace, 1);
    }
    m_pBound = nullptr;
    return OnEntryStrokeAfter();
}

void CCom33::OnCommandChoice()
{
    // The entry erases whatever is selected, so entities selected before the command must not stay
    // marked.
    ClearViewSelection();
}

void CCom33::GetGuideString(CString& guide)
{
    guide = m_nCT == 0 ? m_strGuide[0] : m_strGuide[1];
}

CString CCom33::GetComCaption()
{
    return "ﾄﾘﾐﾝｸﾞ";
}
