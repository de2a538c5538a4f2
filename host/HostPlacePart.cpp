// Part placement through the parts library: the library's dialog, CreateParts, an XOR preview on the
// mouse and the hand-over of the placed entities as one list.
#include "host/HostPlacePart.h"

#include "commandbase/LoadPart.h"
#include "core/draw/DrawModes.h"
#include "core/entities/MyObList.h"
#include "core/entities/Stroke.h"
#include "core/hostlink/HostProtocol.h"
#include "host/HostCommandDriver.h"
#include "platform/gdi/Dc.h"

namespace {

constexpr char kPlacePartCaption[] = "部品配置";
constexpr char kLoadPartTitle[] = "部品呼び出し";
constexpr char kPartExtension[] = "ccp";

} // namespace

CHostPlacePart::CHostPlacePart()
{
    m_bEnPreConv = 1;
    m_bEnAutoSet = 1;
    m_bContinue = 0;
}

CHostPlacePart::~CHostPlacePart()
{
    if (m_pPart != nullptr) {
        m_pPart->DeleteAll();
        delete m_pPart;
    }
}

CString CHostPlacePart::GetComCaption()
{
    return kPlacePartCaption;
}

void CHostPlacePart::OnCommandChoice()
{
    CWnd* view = GetViewPtr();
    CHostCommandDriver* driver = CHostCommandDriver::OfMainWindow();
    CString path = driver ? driver->m_strPartPath : CString();
    if (view != nullptr) {
        if (driver != nullptr && !path.IsEmpty())
            ++driver->m_nPartPathOpened;
        CLoadPart dialog(view, kLoadPartTitle, kPartExtension, path);
        if (dialog.DoModal() == IDOK)
            m_pPart = dialog.CreateParts(view);
    }
    if (m_pPart != nullptr && m_pPart->GetCount() == 0) {
        delete m_pPart;
        m_pPart = nullptr;
    }
    if (m_pPart == nullptr) {
        // Nothing to place: the command ends as it began.
        if (CWnd* mainWnd = GetMainWndPtr())
            mainWnd->PostMessage(WM_CAD_END_COMMAND, 0, 0);
    }
}

void CHostPlacePart::DrawPartAt(CDC* pDC, const CDPoint& p)
{
    CWnd* view = GetViewPtr();
    if (m_pPart == nullptr || view == nullptr)
        return;
    // A drawing offset moves the entities by its opposite.
    CDPoint offset(-p.x, -p.y);
    for (POSITION pos = m_pPart->GetHeadPosition(); pos != nullptr;) {
        if (auto* stroke = static_cast<CStroke*>(m_pPart->GetNext(pos)))
            stroke->Draw(pDC, view, kDrawRubber, &offset, 1);
    }
}

void CHostPlacePart::OnMouseMove(CDC* pDC, CDPoint point)
{
    if (m_pPart == nullptr)
        return;
    switch (m_nMoveStat) {
    case kMoveNothingDrawn:
        m_ptMove = point;
        DrawPartAt(pDC, m_ptMove);
        m_nMoveStat = kMoveDrawn;
        break;
    case kMoveDrawn:
        DrawPartAt(pDC, m_ptMove);
        m_ptMove = point;
        DrawPartAt(pDC, m_ptMove);
        break;
    default:
        DrawPartAt(pDC, m_ptMove);
        break;
    }
}

DWORD_PTR CHostPlacePart::OnLButtonDown(CDC* pDC, CDPoint point)
{
    CWnd* view = GetViewPtr();
    if (m_pPart == nullptr || view == nullptr)
        return 0;
    // The preview goes first, then the part moves onto the click and the drawing takes it.
    if (m_nMoveStat == kMoveDrawn) {
        pDC->SetROP2(R2_XORPEN);
        m_nMoveStat = kMoveEraseOnly;
        OnMouseMove(pDC, point);
        pDC->SetROP2(R2_COPYPEN);
    }
    CDPoint move(-point.x, -point.y);
    m_pPart->Offset(&move, 1);
    CMyObList* placed = m_pPart;
    m_pPart = nullptr;
    CComBase::OnEntryStroke();
    view->SendMessage(WM_CAD_ADD_LIST, (WPARAM)placed, 0);
    const DWORD_PTR result = (DWORD_PTR)placed->GetCount();
    delete placed;   // the entities are the drawing's now
    OnEntryStrokeAfter();
    return result;
}
