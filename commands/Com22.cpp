// The move command: the selection replaced by its copy moved from the base click to the destination.
#include "commands/Com22.h"

#include "core/document/ObjManage.h"
#include "core/entities/MyObList.h"

// Moves the selection by exchanging it: the second click sends the finish, and OnEntryStroke has
// ReplaceSelection erase the originals and hand over a moved copy. The copy stays selected and the
// counter returns to 0, so the next click is a new base.
CCom22::CCom22()
{
    LoadGuides(IDS_COM22_GUIDE_SELECT, 3);
}

DWORD_PTR CCom22::OnLButtonDown(CDC* pDC, CDPoint point)
{
    if (!HasSelection()) {
        m_bSelectPhase = 1;
        return 0;
    }
    if (m_nCT == 0)
        return TakeBase(point);
    ErasePreview(pDC);
    m_ptTo = point;
    SetEnough();
    SendFinish();
    m_nCT = 0;
    return (DWORD_PTR)m_pGroup;
}

void CCom22::OnMouseMove(CDC* pDC, CDPoint point)
{
    if (m_nCT <= 0)
        return;
    DragRubberBand(pDC, point, 0);
}

void CCom22::ReplaceSelection(int keepSel)
{
    CObjManage* manage = GetManage();
    if (manage == nullptr || m_pGroup == nullptr || !GetEnough())
        return;
    // Erasing comes before the hand-over, since the moved entities arrive selected and would
    // otherwise be erased with the originals.
    manage->EraseSnapedStroke(1, 0, keepSel);
    CDPoint shift(-m_ptTo.x, -m_ptTo.y);
    CMyObList* moved = m_pGroup->Copy(&shift);
    manage->SetSnapLev(1);
    moved->SetSnapAll(1);
    HandOver(moved);
    delete moved;
    OnEntryStrokeAfter();
}

CStroke* CCom22::OnEntryStroke()
{
    ErasePreview(nullptr);
    CComBase::OnEntryStroke();
    ReplaceSelection(1);
    ReSetEnough();
    FreeGroup();
    return nullptr;
}

CString CCom22::GetComCaption()
{
    return "移動";
}
