// Point move: picking through a pick command of the current mode, then the stretch of the picked
// points from a base point to a destination.
#include "commands/Com30.h"

#include "commandbase/FenceInput.h"
#include "commandbase/SnapStrokeOne.h"
#include "commandbase/SnapStrokePolygon.h"
#include "commandbase/SnapStrokeRect.h"
#include "commands/SelectionEdit.h"
#include "core/document/ObjManage.h"
#include "core/draw/DrawModes.h"
#include "core/entities/ImageObject.h"
#include "core/entities/Line.h"
#include "core/entities/MyObList.h"
#include "core/entities/StrokeTypes.h"
#include "core/geometry/ViewInfo.h"
#include "core/hostlink/HostProtocol.h"
#include "core/leaders/PulloutLine.h"
#include "platform/gdi/Dc.h"
#include "platform/window/Menu.h"
#include "platform/window/Window.h"

CCom30::CCom30()
{
    m_bEnPreConv = 1;
    m_bEnAutoSet = 0;
    m_strGuide[0].LoadString(IDS_COM30_GUIDE_PICK);
    m_strGuide[1].LoadString(IDS_COM30_GUIDE_BASE);
    m_strGuide[2].LoadString(IDS_COM30_GUIDE_DESTINATION);
}

CCom30::~CCom30()
{
    delete m_pPick;
    DropGroup();
}

// DeleteAll frees the copies and delete frees the list object. Resetting the pointer makes a
// repeated call harmless.
void CCom30::DropGroup()
{
    if (m_pGroup != nullptr) {
        m_pGroup->DeleteAll();
        delete m_pGroup;
        m_pGroup = nullptr;
    }
}

// The mode is asked of the main window at each call, so it can change between clicks. Without a
// main window the result is 0, which leads to a single pick.
int CCom30::PickMode()
{
    CWnd* mainWnd = GetMainWndPtr();
    return mainWnd != nullptr ? (int)mainWnd->SendMessage(WM_CAD_GET_PICK_MODE, 0, 0) : 0;
}

void CCom30::OnCommandChoice()
{
    m_bEnAutoSet = 0;
    ClearViewSelection();
    SetMouseType(kCursorPick);
}

void CCom30::GetGuideString(CString& guide)
{
    const int mode = PickMode();
    // In modes 3 and 4 the base point is still to be clicked, so count 0 shows text 1 and count 1
    // shows text 2. A single pick has already set the base point and goes straight to the
    // destination text.
    if (!GetEnough())
        guide = m_strGuide[0];
    else if (mode == 3 || mode == 4)
        guide = m_strGuide[m_nCT + 1 < kGuideCount ? m_nCT + 1 : 0];
    else
        guide = m_strGuide[2];
}

DWORD_PTR CCom30::OnLButtonDown(CDC* pDC, CDPoint point)
{
    CWnd* view = GetViewPtr();
    CViewInfo* vi = ViewInfoOf(view);
    CObjManage* manage = GetManage();
    if (vi == nullptr || manage == nullptr)
        return 0;
    if (!GetEnough()) {
        const int mode = PickMode();
        // The pick command is created at the first click and kept until OnEntryStroke deletes it,
        // so a polygon can grow over several clicks. Changing the pick mode in between does not
        // replace it.
        if (m_pPick == nullptr) {
            m_bEnAutoSet = 0;
            if (mode == 3)
                m_pPick = new CSnapStrokeRect(0);
            else if (mode == 4)
                m_pPick = new CSnapStrokePolygon(0);
            else
                m_pPick = new CSnapStrokeOne;
        }
        // The point arrives here in paper coordinates, while the pick command expects view
        // coordinates.
        const DWORD_PTR picked = m_pPick->OnLButtonDown(pDC, vi->PapToView(&point));
        // For rectangle and polygon picks the document's selection tells whether the pick is
        // complete; the return value is not used. A single pick returns the entity itself, which
        // GrabPicked needs.
        if (m_pPick->GetSnapClassType() == 3 || m_pPick->GetSnapClassType() == 4) {
            if (manage->IsSnaped() == 1) {
                SetEnough();
                m_bEnAutoSet = 1;
                DispGuideString(m_strGuide[2]);
            }
        } else if (picked != 0) {
            GrabPicked(reinterpret_cast<CStroke*>(picked), point);
        }
        if (GetEnough())
            SetMouseType(kCursorInput);
        return (DWORD_PTR)m_pStroke;
    }
    // This count is reached only after a rectangle or polygon pick, since GrabPicked sets the
    // count to 1 itself. The first click gives the base point and the second the destination.
    if (m_nCT == 0) {
        m_ptFrom = point;
        DropGroup();
        m_pGroup = CopySelectionInPlace(manage);
        m_nCT = 1;
        m_nMoveStat = kMoveNothingDrawn;
    } else if (m_nCT == 1) {
        // The count and destination must be set before the finish command is sent: SendMessage
        // returns only once it has been handled, and OnEntryStroke moves nothing unless m_nCT is
        // 2.
        m_nCT = 2;
        m_ptTo = point;
        view->SendMessage(WM_COMMAND, MAKEWPARAM(ID_CAD_FINISH, 0), 0);
    }
    return (DWORD_PTR)m_pStroke;
}

void CCom30::GrabPicked(CStroke* picked, CDPoint click)
{
    CObjManage* manage = GetManage();
    m_bMemorizePoint = 0;
    DropGroup();
    m_pGroup = CopySelectionInPlace(manage);
    int index = -1;
    double dist = 0.0;
    // The base point is the picked vertex rather than the click, so the vertex lands exactly on
    // the destination. The index found here drives the special cases below.
    m_ptFrom = picked->GetOldPoint(&click, index, dist);
    // A closed polyline keeps its first and last vertex together.
    CStroke* first = m_pGroup->GetFirstStroke();
    if (first != nullptr && first->GetStrokeType() == kStrokeLine) {
        auto* line = static_cast<CLine*>(first);
        const int size = line->GetSize();
        // With five points where 0 and 4 coincide, grabbing 4 also flags 0, and grabbing 0 also
        // flags 4. Without this the outline would open at the seam.
        if (size > 3 && *line->GetPt(0) == *line->GetPt(size - 1)) {
            if (index != 0 && size == index + 1)
                line->GetPt(0)->flag = 1;
            else if (index == 0)
                line->GetPt(size - 1)->flag = 1;
        }
    }
    // A picture is stretched at the corner grabbed: its edge polyline carries the flag.
    if (first != nullptr && first->GetStrokeType() == kStrokeImage && index >= 0) {
        // GetEdge gives a const reference, hence the cast. The flags are all cleared first so that
        // only the grabbed corner moves.
        auto& edge = const_cast<CLine&>(static_cast<CImageObject*>(first)->GetEdge());
        for (int i = 0; i < edge.GetSize(); ++i)
            edge.GetPt(i)->flag = 0;
        if (index < edge.GetSize())
            edge.GetPt(index)->flag = 1;
    }
    MoveShiftOrign(&m_ptFrom);
    if (picked->GetStrokeType() == kStrokePullout) {
        // The end of a leader's text segment: relative input starts at the segment's first vertex.
        CLine* line = static_cast<CPulloutLine*>(picked)->m_pLine;
        // For a leader line of 4 vertices the matching index is 5, and relative input then starts
        // at vertex 2, the second to last.
        if (line != nullptr && index == line->GetSize() + 1 && index - 3 >= 0 && index - 3 < line->GetSize())
            MoveShiftOrign(line->GetPt(index - 3));
    }
    // Starting at count 1 skips the base point click, as the picked vertex already serves as base.
    m_nCT = 1;
    m_nMoveStat = kMoveNothingDrawn;
    SetEnough();
    m_bEnAutoSet = 1;
}

// Drawing in XOR twice at the same m_ptOffset removes the preview. The offset may therefore change
// only while nothing is drawn.
void CCom30::DrawPreview(CDC* pDC)
{
    CWnd* view = GetViewPtr();
    if (m_pGroup == nullptr || view == nullptr || pDC == nullptr)
        return;
    m_pGroup->DrawOffset(pDC, view, &m_ptOffset, kDrawRubber);
}

void CCom30::OnMouseMove(CDC* pDC, CDPoint point)
{
    CViewInfo* vi = ViewInfoOf(GetViewPtr());
    if (vi == nullptr)
        return;
    // While picking is still going on, the movement belongs to the pick command, which draws its
    // own feedback.
    if (!GetEnough()) {
        if (m_pPick != nullptr)
            m_pPick->OnMouseMove(pDC, vi->PapToView(&point));
        return;
    }
    if (m_nCT <= 0 || m_pGroup == nullptr || pDC == nullptr)
        return;
    pDC->SetROP2(R2_XORPEN);
    // With base (10, 20) and pointer (15, 18) the preview is shifted by (5, -2).
    const CDPoint offset(point.x - m_ptFrom.x, point.y - m_ptFrom.y);
    switch (m_nMoveStat) {
    case kMoveNothingDrawn:
        m_nMoveStat = kMoveDrawn;
        m_ptMove = point;
        m_ptOffset = offset;
        DrawPreview(pDC);
        break;
    case kMoveDrawn:
        // The old preview is erased with the old offset before the new one is stored; the other
        // order would leave a stale image behind.
        DrawPreview(pDC);
        m_ptMove = point;
        m_ptOffset = offset;
        DrawPreview(pDC);
        break;
    default:
        // Erase only: the preview at the last position comes off.
        DrawPreview(pDC);
        break;
    }
}

void CCom30::ErasePreview()
{
    CWnd* view = GetViewPtr();
    if (m_nMoveStat != kMoveDrawn || view == nullptr)
        return;
    CClientDC dc(view);
    dc.SetROP2(R2_XORPEN);
    DrawPreview(&dc);
    m_nMoveStat = kMoveNothingDrawn;
}

void CCom30::OnContextMenu(CWnd* pOwner, CPoint point)
{
    if (PickMode() != 4) {
        CComBase::OnContextMenu(pOwner, point);
        return;
    }
    CMenu menu;
    if (!menu.LoadMenu(IDR_CAD_COMMAND_MENU))
        return;
    CMenu* popup = menu.GetSubMenu(kCommandMenuInputPopup);
    if (popup == nullptr)
        return;
    // Without a pick command both items are greyed.
    const int finish = m_pPick != nullptr && m_pPick->GetEnough();
    const int back = m_pPick != nullptr && m_pPick->GetEnBack();
    popup->EnableMenuItem(ID_CAD_FINISH, MF_BYCOMMAND | (finish ? MF_ENABLED : MF_GRAYED));
    popup->EnableMenuItem(ID_CAD_BACK_POINT, MF_BYCOMMAND | (back ? MF_ENABLED : MF_GRAYED));
    popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_LEFTBUTTON, point.x, point.y, pOwner);
}

CStroke* CCom30::OnEntryStroke()
{
    CObjManage* manage = GetManage();
    // A polygon pick finished from the menu selects, and the points inside are grabbed.
    if (!GetEnough() && m_pPick != nullptr && m_pPick->GetSnapClassType() == 4) {
        m_pPick->OnEntryStroke();
        delete m_pPick;
        m_pPick = nullptr;
        if (manage != nullptr && manage->IsSnaped() == 1) {
            SetEnough();
            m_bEnAutoSet = 1;
            // Count 0 makes the next click the base point.
            m_nCT = 0;
            SetMouseType(kCursorInput);
            DispGuideString(m_strGuide[2]);
        }
        return nullptr;
    }
    SetMouseType(kCursorPick);
    delete m_pPick;
    m_pPick = nullptr;
    CWnd* view = GetViewPtr();
    if (!GetEnough() || m_nCT != 2 || m_pGroup == nullptr || manage == nullptr || view == nullptr)
        return nullptr;
    // This must come before m_ptOffset is overwritten below, since the erase redraws at the last
    // preview offset.
    ErasePreview();
    CComBase::OnEntryStroke();
    // The vector runs from the destination back to the base, opposite in sign to the preview's:
    // base (10, 20) and destination (15, 18) give (-5, 2).
    m_ptOffset = CDPoint(m_ptFrom.x - m_ptTo.x, m_ptFrom.y - m_ptTo.y);
    m_pGroup->Offset(&m_ptOffset, 0);
    // The copies are added before the selected originals are erased, so they must be unselected or
    // EraseSnapedStroke would take them as well.
    m_pGroup->SetSnapAll(0);
    CMyObList* moved = m_pGroup;
    // The entities now pass to the document. Clearing the member keeps DropGroup from deleting
    // them later, and the delete below releases only the list object.
    m_pGroup = nullptr;
    view->SendMessage(WM_CAD_ADD_LIST, (WPARAM)moved, 0);
    DrawEntered(moved);
    manage->EraseSnapedStroke(1, 0, 0);
    delete moved;
    m_bEnAutoSet = 0;
    return OnEntryStrokeAfter();
}

CString CCom30::GetComCaption()
{
    return "点移動";
}
