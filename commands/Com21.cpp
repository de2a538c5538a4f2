// The copy command and the pieces every selection transform shares: taking the selection, the drag
// preview, the finish and the hand-over of the result to the document.
#include "commands/Com21.h"

#include "core/document/ObjManage.h"
#include "core/draw/DrawFunctions.h"
#include "core/draw/DrawModes.h"
#include "core/entities/MyObList.h"
#include "core/entities/Stroke.h"
#include "core/geometry/ViewInfo.h"
#include "core/hostlink/HostProtocol.h"
#include "platform/gdi/Dc.h"
#include "platform/window/Window.h"

#include <memory>

// Copies the selection by a base click and destination clicks, and supplies the steps the derived
// transforms reuse. The first click turns the selection into m_pGroup, mouse moves draw it in XOR,
// and a further click stores the destination and sends the finish, which leads to OnEntryStroke
// handing over a moved copy. m_nCT tells a base click from a destination, and m_nMoveStat tells
// whether a preview is on the screen. A preview must come off before the counter, the group or the
// points it was drawn from change.
CCom21::CCom21()
{
    m_bEnAutoSet = 1;
    m_bEnPreConv = 1;
    LoadGuides(IDS_COM21_GUIDE_SELECT, 3);
}

CCom21::~CCom21()
{
    FreeGroup();
}

void CCom21::LoadGuides(UINT first, int count)
{
    // All slots are emptied first, because a derived constructor runs after this class's and would
    // otherwise keep its texts. With 33038 and 3, slots 0 to 2 get strings 33038 to 33040.
    for (int i = 0; i < kGuideCount; ++i)
        m_strGuide[i].Empty();
    for (int i = 0; i < count && i < kGuideCount; ++i)
        m_strGuide[i].LoadString(first + (UINT)i);
}

int CCom21::HasSelection()
{
    CObjManage* manage = GetManage();
    return manage != nullptr && manage->IsSnaped() ? 1 : 0;
}

void CCom21::FreeGroup()
{
    if (m_pGroup == nullptr)
        return;
    // Deletes the entities with the list, so it must not run on a group whose entities the
    // document has taken; there only the list object is deleted.
    m_pGroup->DeleteAll();
    delete m_pGroup;
    m_pGroup = nullptr;
}

void CCom21::ErasePreview(CDC* pDC)
{
    if (m_nMoveStat != kMoveDrawn) {
        m_nMoveStat = kMoveNothingDrawn;
        return;
    }
    CWnd* view = GetViewPtr();
    std::unique_ptr<CClientDC> own;
    if (pDC == nullptr && view != nullptr) {
        own = std::make_unique<CClientDC>(view);
        pDC = own.get();
    }
    if (pDC != nullptr) {
        XORmode(pDC);
        // The virtual OnMouseMove redraws the last picture, and this second XOR pass removes it.
        // It draws nothing once m_nCT is 0, so callers come here before the base entry clears the
        // counter.
        m_nMoveStat = kMoveEraseOnly;
        OnMouseMove(pDC, m_ptMove);
    }
    m_nMoveStat = kMoveNothingDrawn;
}

void CCom21::SendFinish()
{
    if (CWnd* view = GetViewPtr())
        view->SendMessage(WM_COMMAND, MAKEWPARAM(ID_CAD_FINISH, 0), 0);
}

void CCom21::HandOver(CMyObList* list)
{
    CWnd* view = GetViewPtr();
    if (view == nullptr || list == nullptr)
        return;
    view->SendMessage(WM_CAD_ADD_LIST, (WPARAM)list, 0);
    CClientDC dc(view);
    PSETmode(&dc);
    dc.SetBkMode(TRANSPARENT);
    list->SetStop(0);
    CDPoint origin(0.0, 0.0);
    list->Draw(&dc, view, &origin, kDrawNormal, 0);
}

void CCom21::DrawDrag(CDC* pDC, CWnd* view, CViewInfo* vi, CDPoint* at)
{
    MyLine(pDC, vi, &m_ptBase, at);
    if (m_pGroup != nullptr)
        m_pGroup->Draw(pDC, view, at, kDrawRubber, 1);
}

void CCom21::DragRubberBand(CDC* pDC, CDPoint point, int keepPen)
{
    CWnd* view = GetViewPtr();
    if (pDC == nullptr || view == nullptr)
        return;
    CViewInfo* vi = CStroke::GetViewInfo(view);
    if (vi == nullptr)
        return;
    auto* pen = reinterpret_cast<CPen*>(view->SendMessage(WM_CAD_GET_PEN, 1, 0));
    CPen* previous = pen != nullptr ? pDC->SelectObject(pen) : nullptr;
    switch (m_nMoveStat) {
    case kMoveNothingDrawn:
        m_nMoveStat = kMoveDrawn;
        m_ptMove = point;
        DrawDrag(pDC, view, vi, &m_ptMove);
        break;
    case kMoveDrawn:
        // For a move from A to B, the pass at A clears the old picture, then m_ptMove becomes B
        // and the next pass draws there. m_ptMove thus names the place to clear next.
        DrawDrag(pDC, view, vi, &m_ptMove);
        m_ptMove = point;
        DrawDrag(pDC, view, vi, &m_ptMove);
        break;
    default:
        DrawDrag(pDC, view, vi, &m_ptMove);
        break;
    }
    if (keepPen && previous != nullptr)
        pDC->SelectObject(previous);
}

DWORD_PTR CCom21::TakeBase(CDPoint point)
{
    ReSetEnough();
    m_ptBase = point;
    FreeGroup();
    // The group is built relative to the base, so the entry later needs the destination alone.
    // GetManage() is not tested here; the caller's HasSelection has done that.
    m_pGroup = GetManage()->MakeGroupFromSnap(&m_ptBase);
    m_nMoveStat = kMoveNothingDrawn;
    m_nCT = 1;
    return (DWORD_PTR)m_pGroup;
}

DWORD_PTR CCom21::OnLButtonDown(CDC* pDC, CDPoint point)
{
    if (!HasSelection()) {
        m_bSelectPhase = 1;
        m_bSelectEntered = 0;
        return 0;
    }
    m_bSelectEntered = 1;
    if (m_nCT == 0)
        return TakeBase(point);
    // The preview comes off before the copy lands where it was.
    ErasePreview(pDC);
    m_ptTo = point;
    SetEnough();
    m_bMemorizePoint = 0;
    SendFinish();
    // The entry has set the counter to 0: every further click is one more destination.
    AddCT();
    return (DWORD_PTR)m_pGroup;
}

void CCom21::OnMouseMove(CDC* pDC, CDPoint point)
{
    if (m_nCT <= 0 || m_pGroup == nullptr)
        return;
    DragRubberBand(pDC, point, 1);
}

CStroke* CCom21::OnEntryStroke()
{
    ErasePreview(nullptr);
    CComBase::OnEntryStroke();
    CObjManage* manage = GetManage();
    if (m_pGroup != nullptr && GetEnough() && manage != nullptr) {
        // With the base at (10, 10), an entity point at (12, 10) lies at (2, 0) in the group; a
        // destination of (50, 30) gives the shift (-50, -30) and puts the copy's point at (52,
        // 30).
        CDPoint shift(-m_ptTo.x, -m_ptTo.y);
        CMyObList* copy = m_pGroup->Copy(&shift);
        copy->SetAnotherGroupID(manage->GetMaxGroupID());
        HandOver(copy);
        delete copy;
        OnEntryStrokeAfter();
    } else {
        FreeGroup();
        ReSetEnough();
    }
    m_nMoveStat = kMoveNothingDrawn;
    return nullptr;
}

void CCom21::OnCommandChoice()
{
    if (HasSelection()) {
        SetSelectEnter();
        return;
    }
    EnterSelectPhase();
}

void CCom21::SetSelectEnter()
{
    m_bInputPhase = 1;
    m_bSelectPhase = 0;
    m_bSelectEntered = 1;
    SetMouseType(kCursorInput);
}

void CCom21::GetGuideString(CString& guide)
{
    if (m_bSelectEntered == 0)
        guide = m_strGuide[0];
    else
        guide = m_strGuide[m_nCT == 0 ? 1 : 2];
}

CString CCom21::GetComCaption()
{
    return "コピー";
}
