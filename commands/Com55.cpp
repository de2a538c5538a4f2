// The line length command: picking a segment near one of its ends, the length at the pointer shown in
// the value box with the changed line as a rubber band, and the entry of the changed copy in place of
// the picked entity.
#include "commands/Com55.h"

#include "commandbase/FenceInput.h"
#include "commands/SelectionEdit.h"
#include "core/dimensions/SizeInput1.h"
#include "core/document/ObjManage.h"
#include "core/draw/DrawModes.h"
#include "core/entities/Line.h"
#include "core/entities/StrokeTypes.h"
#include "core/geometry/Constants.h"
#include "core/geometry/Distances.h"
#include "core/geometry/Intersections.h"
#include "core/geometry/ViewInfo.h"
#include "core/hostlink/HostProtocol.h"
#include "platform/gdi/Dc.h"
#include "platform/window/Window.h"

#include <cmath>
#include <memory>

namespace {

constexpr int kStepPick = 0;
constexpr int kStepLength = 1;
constexpr int kStepDone = 2;

// Segments and lengths shorter than this have no direction or leave a line of no length: refused.
constexpr double kShortestLength = 1e-6;

// The signed distance from the segment's start to p's foot on its line: negative beyond the start,
// away from the end.
double AlongSegment(const CVect& seg, const CDPoint& p)
{
    const double length = seg.GetLength();
    if (!(length > 0.0))
        return 0.0;
    return ((p.x - seg.start.x) * (seg.end.x - seg.start.x) + (p.y - seg.start.y) * (seg.end.y - seg.start.y)) /
           length;
}

} // namespace

CCom55::CCom55()
{
    m_bEnPreConv = 1;
    m_bEnAutoSet = 0;
    m_strGuide[0].LoadString(IDS_COM55_GUIDE_PICK);
    m_strGuide[1].LoadString(IDS_COM55_GUIDE_LENGTH);
}

CCom55::~CCom55()
{
    delete m_pStroke;
    m_pStroke = nullptr;
}

void CCom55::OnCommandChoice()
{
    m_bEnAutoSet = 0;
    CComBase::OnCommandChoice();
    ClearViewSelection();
    CWnd* view = GetViewPtr();
    SetMouseType(kCursorPick);
    if (m_pSizeInput == nullptr && view != nullptr) {
        m_pSizeInput = new CSizeInput1(nullptr, "長さ");
        m_pSizeInput->Create(IDD_SIZE_INPUT, view);
        m_pSizeInput->ShowWindow(SW_HIDE);
    }
}

void CCom55::GetGuideString(CString& guide)
{
    guide = m_nCT == kStepPick ? m_strGuide[0] : m_strGuide[1];
}

CString CCom55::GetComCaption()
{
    return "線の長さ指定";
}

DWORD_PTR CCom55::OnLButtonDown(CDC* pDC, CDPoint point)
{
    CWnd* view = GetViewPtr();
    CViewInfo* vi = ViewInfoOf(view);
    if (vi == nullptr)
        return 0;
    ReSetEnough();
    if (m_nCT == kStepLength) {
        CDPoint foot;
        CrossLP(&m_vSeg.start, &m_vSeg.end, &point, foot);
        // A click on the fixed end would leave a line of no length.
        if (!(std::fabs(AlongSegment(m_vSeg, foot)) >= kShortestLength))
            return 0;
        TakeNewEnd(foot);
        m_bEnAutoSet = 0;
        return 1;
    }
    if (m_nCT != kStepPick)
        return 0;
    CObjManage* manage = GetManage();
    if (manage == nullptr)
        return 0;
    // Unselected segments and polylines that pass their snap filter on an enabled layer.
    int kinds[kStrokeImage + 1] = {};
    kinds[kStrokeBase] = 1;
    kinds[kStrokeLine] = 1;
    CDPoint nearest;
    double dist = kFarDistance;
    CStroke* picked = manage->GetSnapedStroke(&point, nearest, dist, 0, 1, kinds);
    if (picked == nullptr || !(dist * vi->m_dZoom <= kLengthPickPixels))
        return 0;
    // Only a polyline has vertices to move.
    if (picked->GetStrokeType() != kStrokeLine)
        return 0;
    CDPoint none(0.0, 0.0);
    auto* copy = static_cast<CLine*>(picked->Copy(&none));
    if (copy == nullptr)
        return 0;
    int found = 0, inSegment = 0, index = 0;
    double near = 0.0;
    CVect unused;
    const CDPoint onCopy = copy->GetOnlineNear(&point, found, near, inSegment, &unused, index);
    const int last = copy->GetSize() - 1;
    if (found != 1 || index < 0 || index + 1 > last) {
        delete copy;
        return 0;
    }
    CVect seg(*copy->GetPt(index), *copy->GetPt(index + 1));
    // A segment of no length has no direction to lengthen it along.
    if (!(seg.GetLength() >= kShortestLength)) {
        delete copy;
        return 0;
    }
    std::unique_ptr<CClientDC> own = pDC ? nullptr : std::make_unique<CClientDC>(view);
    picked->Hilight(pDC ? pDC : own.get(), view, 1);
    manage->SetSnapLev(1);
    delete m_pStroke;
    m_pStroke = copy;
    m_nScale = copy->GetProperty(kPropScale);
    copy->ResetPointCapture();
    seg.start.flag = 0;
    seg.end.flag = 0;
    if (NearDist(&onCopy, &seg.start, &seg.end) == 1) {
        for (int i = 0; i <= index; ++i)
            copy->GetPt(i)->flag = 1;
        seg.Reverse();
    } else {
        for (int i = index + 1; i <= last; ++i)
            copy->GetPt(i)->flag = 1;
    }
    m_vSeg = seg;
    m_ptMoved = m_vSeg.end;
    m_ptOffset = CDPoint(0.0, 0.0);
    m_nMoveStat = kMoveNothingDrawn;
    SetMouseType(kCursorInput);
    m_nCT = kStepLength;
    if (m_pSizeInput != nullptr) {
        m_pSizeInput->SetDefault(m_vSeg.GetLength(), m_nScale, -1);
        m_pSizeInput->ShowWindow(SW_SHOW);
    }
    m_bEnAutoSet = 1;
    return (DWORD_PTR)picked;
}

void CCom55::OnMouseMove(CDC* pDC, CDPoint point)
{
    CWnd* view = GetViewPtr();
    auto* copy = static_cast<CLine*>(m_pStroke);
    if (m_nCT < kStepLength || copy == nullptr || pDC == nullptr || ViewInfoOf(view) == nullptr)
        return;
    if (m_nMoveStat != kMoveEraseOnly) {
        CDPoint foot;
        CrossLP(&m_vSeg.start, &m_vSeg.end, &point, foot);
        double length = AlongSegment(m_vSeg, foot);
        if (m_pSizeInput != nullptr)
            m_pSizeInput->SendMessage(WM_CAD_SHOW_VALUE, (WPARAM)&length, (LPARAM)m_nScale);
        point = CDPoint(foot.x, foot.y);
    }
    XORmode(pDC);
    switch (m_nMoveStat) {
    case kMoveNothingDrawn:
        m_ptOffset = CDPoint(point.x - m_ptMoved.x, point.y - m_ptMoved.y);
        copy->Draw(pDC, view, kDrawRubber, &m_ptOffset, 0);
        m_nMoveStat = kMoveDrawn;
        break;
    case kMoveDrawn:
        copy->Draw(pDC, view, kDrawRubber, &m_ptOffset, 0);
        m_ptOffset = CDPoint(point.x - m_ptMoved.x, point.y - m_ptMoved.y);
        copy->Draw(pDC, view, kDrawRubber, &m_ptOffset, 0);
        break;
    default:
        copy->Draw(pDC, view, kDrawRubber, &m_ptOffset, 0);
        break;
    }
}

void CCom55::OnInputParam(double /*value*/)
{
    if (m_nCT != kStepLength || m_pSizeInput == nullptr || m_pStroke == nullptr)
        return;
    double length = m_pSizeInput->GetValue();
    const int unit = m_pSizeInput->GetTanni();
    length = ConvertCoordinate(length, unit, m_pStroke->GetProperty(kPropScale));
    // A length of nothing would leave a line of no length: the box stays for another value.
    if (!std::isfinite(length) || !(length >= kShortestLength))
        return;
    CDPoint end;
    OnLineP(&m_vSeg, length, end);
    TakeNewEnd(end);
}

void CCom55::TakeNewEnd(const CDPoint& end)
{
    if (m_pSizeInput != nullptr)
        m_pSizeInput->ShowWindow(SW_HIDE);
    m_nCT = kStepDone;
    SetEnough();
    m_ptNewEnd = CDPoint(end.x, end.y);
    if (CWnd* view = GetViewPtr())
        view->SendMessage(WM_COMMAND, ID_CAD_FINISH, 0);
}

CStroke* CCom55::OnEntryStroke()
{
    SetMouseType(kCursorPick);
    CWnd* view = GetViewPtr();
    auto* copy = static_cast<CLine*>(m_pStroke);
    std::unique_ptr<CClientDC> dc = view ? std::make_unique<CClientDC>(view) : nullptr;
    // The rubber band comes off before the line takes its new place.
    if (dc && copy && m_nMoveStat == kMoveDrawn) {
        m_nMoveStat = kMoveEraseOnly;
        OnMouseMove(dc.get(), m_ptMove);
        PSETmode(dc.get());
    }
    CObjManage* manage = GetManage();
    if (!GetEnough() || copy == nullptr || dc == nullptr || manage == nullptr) {
        CComBase::OnEntryStroke();
        delete m_pStroke;
        m_pStroke = nullptr;
        m_bEnAutoSet = 0;
        if (m_pSizeInput != nullptr)
            m_pSizeInput->ShowWindow(SW_HIDE);
        return nullptr;
    }
    CComBase::OnEntryStroke();
    m_ptOffset = CDPoint(m_ptMoved.x - m_ptNewEnd.x, m_ptMoved.y - m_ptNewEnd.y);
    copy->Offset(&m_ptOffset, 0);
    manage->EraseSnapedStroke(1, 0, 0);
    dc->SetBkMode(TRANSPARENT);
    copy->ResetPointCapture();
    view->SendMessage(WM_CAD_ADD_STROKE, (WPARAM)copy, 0);
    CDPoint origin;
    copy->Draw(dc.get(), view, kDrawNormal, &origin, 1);
    m_bEnAutoSet = 0;
    return OnEntryStrokeAfter();
}
