// The mirror copy command: a mirrored copy of the selection about an axis of two clicks.
#include "commands/Com25.h"

#include "core/document/ObjManage.h"
#include "core/draw/DrawFunctions.h"
#include "core/entities/MyObList.h"
#include "core/entities/Stroke.h"
#include "core/geometry/ViewInfo.h"
#include "core/hostlink/HostProtocol.h"
#include "platform/window/Window.h"

// Mirrors a copy of the selection about an axis of two clicks and then ends, leaving the originals
// in place. The first click builds the group and starts the axis, mouse moves stretch m_vAxis to
// the pointer, and the second click fixes its end and sends the finish. OnEntryStroke then mirrors
// the group itself and hands it over.
CCom25::CCom25()
{
    m_bContinue = 0;
    LoadGuides(IDS_COM25_GUIDE_SELECT, 3);
}

DWORD_PTR CCom25::OnLButtonDown(CDC* pDC, CDPoint point)
{
    if (!HasSelection()) {
        m_bSelectPhase = 1;
        return 0;
    }
    ReSetEnough();
    if (m_nCT == 0) {
        m_vAxis.start = point;
        m_vAxis.end = point;
        FreeGroup();
        // No offset is taken out, because the axis is given to Mirror and DrawMirror in drawing
        // coordinates.
        CDPoint origin(0.0, 0.0);
        m_pGroup = GetManage()->MakeGroupFromSnap(&origin);
        m_nMoveStat = kMoveNothingDrawn;
        m_nCT = 1;
        return (DWORD_PTR)m_pGroup;
    }
    // m_vAxis.end still holds the end used for the picture on the screen; changing it first would
    // XOR a different picture and leave the old one standing.
    ErasePreview(pDC);
    m_vAxis.end = point;
    SetEnough();
    SendFinish();
    m_nCT = 0;
    return (DWORD_PTR)m_pGroup;
}

void CCom25::OnMouseMove(CDC* pDC, CDPoint point)
{
    CWnd* view = GetViewPtr();
    if (m_nCT <= 0 || pDC == nullptr || view == nullptr || m_pGroup == nullptr)
        return;
    CViewInfo* vi = CStroke::GetViewInfo(view);
    if (vi == nullptr)
        return;
    auto draw = [&] {
        m_pGroup->DrawMirror(pDC, view, &m_vAxis);
        MyLine(pDC, vi, &m_vAxis.start, &m_vAxis.end);
    };
    switch (m_nMoveStat) {
    case kMoveNothingDrawn:
        m_nMoveStat = kMoveDrawn;
        m_ptMove = point;
        m_vAxis.end = point;
        draw();
        break;
    case kMoveDrawn:
        draw();
        m_ptMove = point;
        m_vAxis.end = point;
        draw();
        break;
    default:
        draw();
        break;
    }
}

CStroke* CCom25::OnEntryStroke()
{
    ErasePreview(nullptr);
    CComBase::OnEntryStroke();
    CObjManage* manage = GetManage();
    if (GetEnough() && m_pGroup != nullptr && manage != nullptr) {
        m_pGroup->Mirror(&m_vAxis);
        m_pGroup->SetAnotherGroupID(manage->GetMaxGroupID());
        HandOver(m_pGroup);
        // Closes the operation and, the command not going on, posts its end.
        OnEntryStrokeAfter();
        // After the hand-over the entities belong to the document, so FreeGroup, which deletes
        // them too, must not be used here.
        delete m_pGroup;
        m_pGroup = nullptr;
        return nullptr;
    }
    FreeGroup();
    ReSetEnough();
    // This path does not reach OnEntryStrokeAfter, so it posts the end itself; posting lets this
    // method return before the message is handled.
    if (CWnd* mainWnd = GetMainWndPtr())
        mainWnd->PostMessage(WM_CAD_END_COMMAND, 0, 0);
    return nullptr;
}

void CCom25::GetGuideString(CString& guide)
{
    if (m_bSelectEntered == 0)
        guide = m_strGuide[0];
    else
        guide = m_strGuide[m_nCT + 1 < 3 ? m_nCT + 1 : 2];
}

CString CCom25::GetComCaption()
{
    return "ﾐﾗｰｺﾋﾟｰ";
}
