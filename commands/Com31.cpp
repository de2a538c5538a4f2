// The cut at points: picking the entity, the cut points with their marks, and the entry that puts the
// pieces in the entity's place.
#include "commands/Com31.h"

#include "commandbase/SnapStrokeOne.h"
#include "commands/SelectionEdit.h"
#include "core/document/ObjManage.h"
#include "core/draw/DrawFunctions.h"
#include "core/draw/DrawModes.h"
#include "core/entities/MyObList.h"
#include "core/entities/Stroke.h"
#include "core/entities/Vect.h"
#include "core/geometry/Constants.h"
#include "core/geometry/Distances.h"
#include "core/geometry/ViewInfo.h"
#include "core/hostlink/HostProtocol.h"
#include "platform/gdi/Dc.h"
#include "platform/window/Window.h"

namespace {

// Mark kinds of Symbol: the plus of an entered point, the cross under the mouse.
constexpr unsigned kPlusMark = 0;
constexpr unsigned kCrossMark = 2;

} // namespace

CCom31::CCom31()
{
    m_bEnPreConv = 1;
    m_bEnAutoSet = 0;
    m_strGuide[0].LoadString(IDS_COM31_GUIDE_PICK);
    m_strGuide[1].LoadString(IDS_COM31_GUIDE_POINTS);
    SetMouseType(kCursorPick);
}

CCom31::~CCom31()
{
    m_aCutPoints.DeleteAll();
}

DWORD_PTR CCom31::OnLButtonDown(CDC* pDC, CDPoint point)
{
    CWnd* view = GetViewPtr();
    CViewInfo* vi = CStroke::GetViewInfo(view);
    if (vi == nullptr)
        return 0;
    if (m_pStroke == nullptr) {
        // The pick tool takes the click as the view would hand it over, in device pixels.
        CSnapStrokeOne pick;
        auto* hit = reinterpret_cast<CStroke*>(pick.OnLButtonDown(pDC, vi->PapToView(&point)));
        if (hit == nullptr)
            return 0;
        m_pStroke = hit;
        m_nMoveStat = kMoveNothingDrawn;
        m_bEnAutoSet = 1;
        SetMouseType(kCursorInput);
        return (DWORD_PTR)hit;
    }
    int found = 0;
    int inSegment = 0;
    int index = 0;
    double dist = 0.0;
    CVect segment;
    const CDPoint cut = m_pStroke->GetCutableNear(&point, found, dist, inSegment, &segment, index);
    SetEnough();
    for (int i = 0; i < m_aCutPoints.GetSize(); ++i) {
        if (Hypot(m_aCutPoints.GetPt(i), &cut) < kEpsilon)
            return (DWORD_PTR)m_pStroke;
    }
    m_aCutPoints.AddPt(new CDPoint(cut.x, cut.y));
    if (pDC != nullptr) {
        // The mark under the mouse comes off and the new point keeps a mark of its own.
        m_pStroke->SelectPen(pDC, view, kDrawRubber);
        XORmode(pDC);
        if (m_nMoveStat == kMoveDrawn)
            Symbol(pDC, vi, &m_ptCut, kCrossMark);
        CDPoint mark = cut;
        Symbol(pDC, vi, &mark, kCrossMark);
        m_nMoveStat = kMoveNothingDrawn;
    }
    return (DWORD_PTR)m_pStroke;
}

void CCom31::OnMouseMove(CDC* pDC, CDPoint point)
{
    if (m_pStroke == nullptr || pDC == nullptr)
        return;
    CWnd* view = GetViewPtr();
    CViewInfo* vi = CStroke::GetViewInfo(view);
    if (vi == nullptr)
        return;
    m_pStroke->SelectPen(pDC, view, kDrawRubber);
    int found = 0;
    int inSegment = 0;
    int index = 0;
    double dist = 0.0;
    CVect segment;
    switch (m_nMoveStat) {
    case kMoveNothingDrawn:
        m_ptCut = m_pStroke->GetCutableNear(&point, found, dist, inSegment, &segment, index);
        Symbol(pDC, vi, &m_ptCut, kCrossMark);
        m_nMoveStat = kMoveDrawn;
        break;
    case kMoveDrawn:
        Symbol(pDC, vi, &m_ptCut, kCrossMark);
        m_ptCut = m_pStroke->GetCutableNear(&point, found, dist, inSegment, &segment, index);
        Symbol(pDC, vi, &m_ptCut, kCrossMark);
        break;
    default:
        Symbol(pDC, vi, &m_ptCut, kCrossMark);
        m_nMoveStat = kMoveNothingDrawn;
        break;
    }
}

CStroke* CCom31::OnEntryStroke()
{
    if (m_pStroke == nullptr) {
        m_aCutPoints.DeleteAll();
        return nullptr;
    }
    CWnd* view = GetViewPtr();
    CObjManage* manage = GetManage();
    CComBase::OnEntryStroke();
    CMyObList* pieces = m_pStroke->Cut(&m_aCutPoints);
    if (pieces != nullptr && manage != nullptr && view != nullptr) {
        pieces->CorrectStroke(nullptr);
        m_pStroke->SetSnap(1);
        manage->EraseSnapedStroke(1, 0, 0);
        view->SendMessage(WM_CAD_ADD_LIST, (WPARAM)pieces, 0);
        CClientDC dc(view);
        dc.SetBkMode(TRANSPARENT);
        PSETmode(&dc);
        CDPoint atOwnPlace(0.0, 0.0);
        for (POSITION pos = pieces->GetHeadPosition(); pos != nullptr;)
            static_cast<CStroke*>(pieces->GetNext(pos))->Draw(&dc, view, kDrawNormal, &atOwnPlace, 1);
    } else if (pieces != nullptr) {
        pieces->DeleteAll();
    } else if (view != nullptr) {
        // An entity that cannot be cut stays as it is, and unselected: left selected, it would be
        // erased along with the next entity cut.
        CClientDC dc(view);
        m_pStroke->CancelHilight(&dc, view);
    }
    // The list object only: its entities are the document's now.
    delete pieces;
    m_aCutPoints.DeleteAll();
    m_bEnAutoSet = 0;
    m_nMoveStat = kMoveNothingDrawn;
    SetMouseType(kCursorPick);
    return OnEntryStrokeAfter();
}

void CCom31::DrawTemp(CDC* pDC)
{
    CComBase::DrawTemp(pDC);
    CViewInfo* vi = CStroke::GetViewInfo(GetViewPtr());
    if (pDC == nullptr || vi == nullptr)
        return;
    PSETmode(pDC);
    for (int i = 0; i < m_aCutPoints.GetSize(); ++i)
        Symbol(pDC, vi, m_aCutPoints.GetPt(i), kPlusMark);
}

void CCom31::OnCommandChoice()
{
    m_bEnAutoSet = 0;
    ClearViewSelection();
}

void CCom31::OnCommandEnd()
{
    OnEntryStroke();
}

void CCom31::GetGuideString(CString& guide)
{
    guide = m_pStroke == nullptr ? m_strGuide[0] : m_strGuide[1];
}

CString CCom31::GetComCaption()
{
    return "任意点でカット";
}
