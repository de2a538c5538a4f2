// The cut at crossings: the selection taken as the cut list, the crossing marks under the mouse, and
// the entry that cuts the selection with the picked entity.
#include "commands/Com32.h"

#include "commandbase/SnapStrokeOne.h"
#include "commands/SelectionEdit.h"
#include "core/document/ObjManage.h"
#include "core/draw/DrawFunctions.h"
#include "core/draw/DrawModes.h"
#include "core/entities/MyObList.h"
#include "core/entities/Stroke.h"
#include "core/geometry/ViewInfo.h"
#include "core/hostlink/HostProtocol.h"
#include "platform/gdi/Dc.h"
#include "platform/window/Window.h"

namespace {

// The entity the preview marks were last computed for. It is only compared, never read through: the
// entity may be gone by the next move.
const CStroke* lastCandidate = nullptr;

// A new list of copies of every entity of the list, in place.
CMyObList* CopiesOf(CMyObList* list)
{
    // The zero offset keeps each copy in place. Null entries are skipped, so the new list can be
    // shorter than the source.
    auto* copies = new CMyObList;
    CDPoint none(0.0, 0.0);
    for (POSITION pos = list->GetHeadPosition(); pos != nullptr;) {
        auto* entity = static_cast<CStroke*>(list->GetNext(pos));
        if (entity != nullptr)
            copies->AddTail(entity->Copy(&none));
    }
    return copies;
}

// The pointer is taken by reference and reset to null, so MakeCutList can build a new list
// afterwards and a second call does nothing.
void FreeList(CMyObList*& list)
{
    if (list == nullptr)
        return;
    list->DeleteAll();
    delete list;
    list = nullptr;
}

// The entities a cutting entity can cut along: polylines, arcs, ellipses and splines.
bool IsCutter(CStroke* stroke)
{
    const UINT type = stroke->GetStrokeType();
    // The test relies on the numeric order of the stroke types: any type whose value falls between
    // kStrokeLine and kStrokeSpline counts as a cutter.
    return type >= kStrokeLine && type <= kStrokeSpline;
}

} // namespace

CCom32::CCom32()
{
    m_bEnPreConv = 1;
    m_bEnAutoSet = 0;
    m_strGuide[0].LoadString(IDS_COM32_GUIDE_SELECT);
    m_strGuide[1].LoadString(IDS_COM32_GUIDE_CUTTER);
}

CCom32::~CCom32()
{
    PointMemFree();
    FreeList(m_pCutList);
}

void CCom32::PointMemFree()
{
    if (m_pCrossPoints == nullptr)
        return;
    m_pCrossPoints->DeleteAll();
    delete m_pCrossPoints;
    m_pCrossPoints = nullptr;
}

void CCom32::MakeCutList()
{
    // An existing list is kept. After a cut it holds copies of the new pieces, and a later click
    // must go on from those.
    if (m_pCutList != nullptr)
        return;
    if (CObjManage* manage = GetManage()) {
        CDPoint inPlace(0.0, 0.0);
        m_pCutList = manage->MakeGroupFromSnap(&inPlace);
    }
}

void CCom32::OnCommandChoice()
{
    CObjManage* manage = GetManage();
    // A selection made beforehand takes the same steps as SetSelectEnter, so the command begins
    // directly with the choice of the cutting entity.
    if (manage != nullptr && manage->IsSnaped()) {
        m_bSelectPhase = 0;
        m_bInputPhase = 1;
        MakeCutList();
        AddCT();
        m_bSelectEntered = 1;
        SetMouseType(kCursorInput);
    } else {
        EnterSelectPhase();
    }
    m_bEnAutoSet = 0;
}

void CCom32::SetSelectEnter()
{
    m_bSelectPhase = 0;
    m_bInputPhase = 1;
    AddCT();
    m_bSelectEntered = 1;
    MakeCutList();
    SetMouseType(kCursorInput);
}

DWORD_PTR CCom32::OnLButtonDown(CDC* pDC, CDPoint point)
{
    MakeCutList();
    // With nothing to cut, the empty list is dropped so that the next click tries to build it
    // again from the selection.
    if (m_pCutList == nullptr || m_pCutList->IsEmpty()) {
        FreeList(m_pCutList);
        m_nCT = 0;
        return 0;
    }
    m_bSelectEntered = 1;
    CStroke* picked = nullptr;
    {
        CSnapStrokeOne pick;
        picked = reinterpret_cast<CStroke*>(pick.OnLButtonDown(pDC, point));
    }
    m_pStroke = picked;
    if (picked != nullptr) {
        SetEnough();
        // One click both picks and cuts. SetEnough has to come first, because OnEntryStroke
        // without it ends the command instead of cutting.
        OnEntryStroke();
    }
    SetMouseType(kCursorInput);
    return (DWORD_PTR)picked;
}

void CCom32::OnMouseMove(CDC* pDC, CDPoint point)
{
    if (m_pCutList == nullptr || m_pCutList->IsEmpty() || pDC == nullptr)
        return;
    CWnd* view = GetViewPtr();
    CViewInfo* vi = CStroke::GetViewInfo(view);
    CObjManage* manage = GetManage();
    if (vi == nullptr || manage == nullptr)
        return;
    CDPoint nearest;
    double dist = 0.0;
    CStroke* candidate = manage->GetSnapedStroke(&point, nearest, dist, 0, 0, nullptr);
    // The view supplies the pen; if it returns none, the pen already in the device context is
    // used.
    if (auto* pen = reinterpret_cast<CPen*>(view->SendMessage(WM_CAD_GET_PEN, kDrawRubber, 0)))
        pDC->SelectObject(pen);
    XORmode(pDC);
    // This frees the old points without erasing their marks, so a caller with marks on the screen
    // must draw them once more beforehand.
    auto markCandidate = [&] {
        PointMemFree();
        if (candidate != nullptr)
            m_pCrossPoints = m_pCutList->MakeCrossPointArray(candidate);
        if (m_pCrossPoints != nullptr)
            m_pCrossPoints->Draw(pDC, vi);
        lastCandidate = candidate;
    };
    switch (m_nMoveStat) {
    case kMoveNothingDrawn:
        m_nMoveStat = kMoveDrawn;
        markCandidate();
        break;
    case kMoveDrawn:
        // The marks for this entity are already on the screen, and drawing them again in XOR would
        // remove them.
        if (candidate == lastCandidate)
            break;
        if (m_pCrossPoints != nullptr)
            m_pCrossPoints->Draw(pDC, vi);
        markCandidate();
        break;
    default:
        if (m_pCrossPoints != nullptr)
            m_pCrossPoints->Draw(pDC, vi);
        PointMemFree();
        lastCandidate = nullptr;
        // Nothing is drawn now: the next move starts the marks afresh.
        m_nMoveStat = kMoveNothingDrawn;
        break;
    }
}

CStroke* CCom32::OnEntryStroke()
{
    CWnd* view = GetViewPtr();
    // The marks on the screen come off with the preview points.
    if (view != nullptr && m_pCrossPoints != nullptr && m_nMoveStat == kMoveDrawn) {
        if (CViewInfo* vi = CStroke::GetViewInfo(view)) {
            CClientDC dc(view);
            if (auto* pen = reinterpret_cast<CPen*>(view->SendMessage(WM_CAD_GET_PEN, kDrawRubber, 0)))
                dc.SelectObject(pen);
            XORmode(&dc);
            m_pCrossPoints->Draw(&dc, vi);
        }
    }
    PointMemFree();
    lastCandidate = nullptr;
    // Finishing without a picked cutter ends the work: OnCommandEnd frees the cut list and clears
    // the selection.
    if (!GetEnough()) {
        OnCommandEnd();
        return nullptr;
    }
    CObjManage* manage = GetManage();
    if (view == nullptr || manage == nullptr || m_pStroke == nullptr || m_pCutList == nullptr) {
        ReSetEnough();
        return nullptr;
    }
    {
        CClientDC dc(view);
        // The pick has selected the cutter too. It is unselected here so that the erase of the
        // selection below does not remove it from the drawing.
        m_pStroke->CancelHilight(&dc, view);
    }
    CComBase::OnEntryStroke();
    m_nMoveStat = kMoveNothingDrawn;
    // This check stands before the erase, so an unsuitable pick leaves the drawing unchanged and
    // another cutter can be chosen.
    if (!IsCutter(m_pStroke)) {
        ReSetEnough();
        m_pStroke = nullptr;
        return nullptr;
    }
    // The selected originals can go now because the loop works on the copies in m_pCutList.
    manage->EraseSnapedStroke(1, 0, 0);
    auto* result = new CMyObList;
    CDPoint inPlace(0.0, 0.0);
    for (POSITION pos = m_pCutList->GetHeadPosition(); pos != nullptr;) {
        auto* entity = static_cast<CStroke*>(m_pCutList->GetNext(pos));
        if (entity == nullptr)
            continue;
        // Each entity is cut at its own crossings with the cutter. If the cutter crosses two of
        // three entities, the third yields no pieces and is put back as a copy, so nothing of the
        // selection is lost.
        CDPArray* crossings = entity->MakeCrossPointArray(m_pStroke);
        CMyObList* pieces = nullptr;
        if (crossings != nullptr && crossings->GetSize() > 0)
            pieces = entity->Cut(crossings);
        if (pieces != nullptr && !pieces->IsEmpty()) {
            result->AddTailList(pieces, 1);
        } else {
            delete pieces;
            result->AddTail(entity->Copy(&inPlace));
        }
        // The crossing points belong to this loop: DeleteAll frees the points, delete the array.
        if (crossings != nullptr) {
            crossings->DeleteAll();
            delete crossings;
        }
    }
    result->CorrectStroke(nullptr);
    // The pieces are selected only after the old selection is erased, so they survive this entry,
    // and the next cutter's entry then replaces them in turn.
    result->SetSnapAll(1);
    view->SendMessage(WM_CAD_ADD_LIST, (WPARAM)result, 0);
    // A further cutting entity cuts the new pieces.
    FreeList(m_pCutList);
    // The cut list needs its own copies, since the added pieces belong to the document and will be
    // erased by the next cut, while FreeList deletes whatever the cut list holds.
    m_pCutList = CopiesOf(result);
    delete result;   // the list object only: the pieces are the document's
    return OnEntryStrokeAfter();
}

// Ending cuts nothing; it only discards the preview points and the copies. Cuts already entered
// stay in the document.
void CCom32::OnCommandEnd()
{
    PointMemFree();
    lastCandidate = nullptr;
    FreeList(m_pCutList);
    ClearViewSelection();
}

void CCom32::GetGuideString(CString& guide)
{
    // The flag is set when the selection is taken, and from then on the text asks for the cutting
    // entity.
    guide = m_bSelectEntered ? m_strGuide[1] : m_strGuide[0];
}

CString CCom32::GetComCaption()
{
    return "他の線との交点でカット";
}
