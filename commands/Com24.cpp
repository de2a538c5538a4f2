// The rotate copy command: rotated copies of the selection, one per direction given.
#include "commands/Com24.h"

#include "core/dimensions/SizeInput1.h"
#include "core/document/ObjManage.h"
#include "core/entities/MyObList.h"
#include "core/hostlink/HostProtocol.h"
#include "platform/window/Window.h"

// Adds a rotated copy for each direction and keeps the unrotated group for the next one. Clicks
// and typed angles both reach OnEntryStroke through EnterDirection. The counter stays at 2 or more
// between directions, so the centre and the reference are not asked for again.
CCom24::CCom24()
{
    LoadGuides(IDS_COM24_GUIDE_SELECT, 4);
}

DWORD_PTR CCom24::OnLButtonDown(CDC* pDC, CDPoint point)
{
    if (!HasSelection()) {
        m_bSelectPhase = 1;
        return 0;
    }
    DWORD_PTR result = 0;
    if (TakeCentreOrReference(pDC, point, result))
        return result;
    EnterDirection(pDC, point);
    AddCT();
    return (DWORD_PTR)m_pGroup;
}

void CCom24::OnMouseMove(CDC* pDC, CDPoint point)
{
    if (m_nCT >= 2) {
        DirectionRubberBand(pDC, point);
        return;
    }
    CCom23::OnMouseMove(pDC, point);
}

CStroke* CCom24::OnEntryStroke()
{
    ErasePreview(nullptr);
    CObjManage* manage = GetManage();
    if (!GetEnough() || m_pGroup == nullptr || manage == nullptr) {
        CComBase::OnEntryStroke();
        FreeGroup();
        ReSetEnough();
        return nullptr;
    }
    // The base entry clears the counter. Putting it back lets AddCT take it from 2 to 3, so the
    // next click is a direction and not a new centre.
    const int count = m_nCT;
    CComBase::OnEntryStroke();
    m_nCT = count;
    CDPoint origin(0.0, 0.0);
    CMyObList* copy = m_pGroup->Copy(&origin);
    copy->SetAnotherGroupID(manage->GetMaxGroupID());
    // Only the copy turns, so angles do not add up: 30 and then 90 degrees give copies at 30 and
    // 90, not 120.
    copy->Rot(&m_ptBase, m_dAngle);
    HandOver(copy);
    OnEntryStrokeAfter();
    delete copy;
    m_nMoveStat = kMoveNothingDrawn;
    ShowValueBox(1);
    return nullptr;
}

void CCom24::OnInputParam(double value)
{
    CCom23::OnInputParam(value);
    if (CWnd* view = GetViewPtr())
        view->Invalidate(TRUE);
}

CString CCom24::GetComCaption()
{
    return "回転コピー";
}
