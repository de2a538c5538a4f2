// End-point gathering: the rectangle pick driven by the command, the average of the flagged vertices,
// and the exchange of the selection for the moved copies.
#include "slopeworks/frames/Com104.h"

#include "commandbase/SnapStrokeRect.h"
#include "core/document/ObjManage.h"
#include "core/draw/DrawModes.h"
#include "core/entities/Line.h"
#include "core/entities/MyObList.h"
#include "core/entities/StrokeTypes.h"
#include "core/hostlink/HostProtocol.h"
#include "platform/gdi/Dc.h"
#include "platform/window/Window.h"

#include <vector>

// Moves several line ends to one common point. Clicks go to a rectangle pick that the command
// creates on the first one; once the document reports a selection, copies of it are taken into
// m_pGroup. The entry averages the flagged vertices of those copies, erases the selected originals
// and sends the copies to the view. m_pPick and m_pGroup carry the state from the clicks to the
// entry, and both are null after a completed one, so the next click starts a new cycle.
CCom104::CCom104()
{
    m_bEnPreConv = 1;
    m_bEnAutoSet = 0;
    m_strGuide[0].LoadString(IDS_COM104_GUIDE);
}

CCom104::~CCom104()
{
    delete m_pPick;
    DropGroup();
}

void CCom104::DropGroup()
{
    DeleteListAndEntities(m_pGroup);
}

void CCom104::OnCommandChoice()
{
    m_bEnAutoSet = 0;
    if (CWnd* view = GetViewPtr())
        view->SendMessage(WM_COMMAND, MAKEWPARAM(ID_CAD_CLEAR_SELECTION, 0), 0);
    SetMouseType(kCursorPick);
}

void CCom104::GetGuideString(CString& guide)
{
    guide = m_strGuide[0];
}

CString CCom104::GetComCaption()
{
    return "１個所へ端点移動";
}

DWORD_PTR CCom104::OnLButtonDown(CDC* pDC, CDPoint point)
{
    CObjManage* manage = GetManage();
    if (CStroke::GetViewInfo(GetViewPtr()) == nullptr || manage == nullptr)
        return 0;
    if (m_pPick == nullptr) {
        ReSetEnough();
        m_bEnAutoSet = 0;
        m_pPick = new CSnapStrokeRect(0);
    }
    m_pPick->OnLButtonDown(pDC, point);
    if (manage->IsSnaped()) {
        SetEnough();
        m_bEnAutoSet = 1;
        SetMouseType(kCursorInput);
        // A later rectangle before the entry selects more: the copies are taken anew of the whole
        // selection, the earlier ones freed.
        DropGroup();
        CDPoint origin(0.0, 0.0);
        m_pGroup = manage->MakeGroupFromSnap(&origin);
        ++m_nCT;
    }
    return (DWORD_PTR)m_pStroke;
}

void CCom104::OnMouseMove(CDC* pDC, CDPoint point)
{
    if (m_pPick != nullptr)
        m_pPick->OnMouseMove(pDC, point);
}

// Works in two passes, since the average is known only after all lines are read. Flagged vertices
// (0, 0), (2, 0) and (1, 3) sum to (3, 3), and all three become (1, 1). Entities other than lines
// are passed over and stay in the group unchanged.
CDPoint CCom104::MovePoint()
{
    CDPoint sum(0.0, 0.0);
    if (m_pGroup == nullptr)
        return sum;
    std::vector<CDPoint*> flagged;
    for (POSITION pos = m_pGroup->GetHeadPosition(); pos != nullptr;) {
        auto* stroke = static_cast<CStroke*>(m_pGroup->GetNext(pos));
        if (stroke == nullptr || stroke->GetStrokeType() != kStrokeLine)
            continue;
        auto* line = static_cast<CLine*>(stroke);
        for (int i = 0; i < line->GetSize(); ++i) {
            CDPoint* p = line->GetPt(i);
            if (p->GetFlag() != 0) {
                flagged.push_back(p);
                sum.x += p->x;
                sum.y += p->y;
            }
        }
    }
    // Returns before a division by a count of zero; the sum is still (0, 0) here.
    if (flagged.empty())
        return sum;
    const CDPoint average(sum.x / (double)flagged.size(), sum.y / (double)flagged.size());
    for (CDPoint* p : flagged) {
        p->x = average.x;
        p->y = average.y;
    }
    return average;
}

CStroke* CCom104::OnEntryStroke()
{
    SetMouseType(kCursorPick);
    CObjManage* manage = GetManage();
    if (!GetEnough() && m_pPick != nullptr) {
        m_pPick->OnEntryStroke();
        if (manage != nullptr && manage->IsSnaped()) {
            SetEnough();
            m_bEnAutoSet = 1;
        }
        return nullptr;
    }
    CWnd* view = GetViewPtr();
    // The pick ends here even if the checks below stop the entry, so the next click creates a new
    // one.
    delete m_pPick;
    m_pPick = nullptr;
    CComBase::OnEntryStroke();
    if (!GetEnough() || m_pGroup == nullptr || manage == nullptr || view == nullptr)
        return nullptr;
    MovePoint();
    manage->EraseSnapedStroke(1, 0, 0);
    CClientDC dc(view);
    dc.SetBkMode(TRANSPARENT);
    m_pGroup->SetSnapAll(0);
    // The document takes the entities; the list object stays this side's.
    CMyObList* moved = m_pGroup;
    // Cleared before the message goes out, so that neither DropGroup nor the destructor can free
    // entities the document now holds.
    m_pGroup = nullptr;
    view->SendMessage(WM_CAD_ADD_LIST, (WPARAM)moved, 0);
    CDPoint none(0.0, 0.0);
    moved->Draw(&dc, view, &none, kDrawNormal, 0);
    delete moved;
    m_bEnAutoSet = 0;
    return OnEntryStrokeAfter();
}
