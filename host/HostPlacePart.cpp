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
#include "platform/window/MessageBox.h"

#include <string>

namespace {

constexpr char kPlacePartCaption[] = "部品配置";
constexpr char kLoadPartTitle[] = "部品呼び出し";
constexpr char kPartExtension[] = "ccp";

// The parts library as this command opens it: it remembers which file it chose as it opened, the one
// it was opened at when it lists it.
class CPlacePartLibrary : public CLoadPart {
public:
    using CLoadPart::CLoadPart;

    // The file chosen as the library opened, -1 for none.
    int m_nChosenAtOpening = -1;

protected:
    BOOL OnInitDialog() override
    {
        const BOOL result = CLoadPart::OnInitDialog();
        m_nChosenAtOpening = m_nSelect;
        return result;
    }
};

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
    // The part file handed over: what became of it is told to the driver.
    CHostCommandDriver* told = driver != nullptr && !path.IsEmpty() ? driver : nullptr;
    bool readGiven = false;
    if (view != nullptr) {
        if (told != nullptr) {
            ++told->m_nPartPathOpened;
            told->m_partNotTaken.clear();
            told->m_nPartReadFrom = CHostCommandDriver::kPartNotRead;
        }
        CPlacePartLibrary dialog(view, kLoadPartTitle, kPartExtension, path);
        const INT_PTR answer = dialog.DoModal();
        if (told != nullptr && dialog.m_nChosenAtOpening < 0)
            told->m_partNotTaken.assign("the parts library did not list it among the part files (*.")
                .append(kPartExtension)
                .append(") of ")
                .append(dialog.m_strFolder.GetString());
        if (answer == IDOK) {
            readGiven = told != nullptr && dialog.m_nChosenAtOpening >= 0 && dialog.m_nSelect == dialog.m_nChosenAtOpening;
            if (readGiven)
                told->m_nPartReadFrom = GetMessageBoxLog().size();
            m_pPart = dialog.CreateParts(view);
        }
    }
    if (m_pPart != nullptr && m_pPart->GetCount() == 0) {
        delete m_pPart;
        m_pPart = nullptr;
        if (readGiven)
            told->m_partNotTaken = "holds nothing to place";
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
