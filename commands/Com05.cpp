// The one-sided parallel lines: the offset dialog, the pick, the placement rules that give the copies
// their distances, the preview and the entry of the copies as one group.
#include "commands/Com05.h"

#include "commandbase/SnapStrokeOne.h"
#include "commands/Com05_Dlg.h"
#include "commands/RubberBandPen.h"
#include "commands/SelectionEdit.h"
#include "core/document/ObjManage.h"
#include "core/draw/DrawFunctions.h"
#include "core/draw/DrawModes.h"
#include "core/entities/Stroke.h"
#include "core/entities/Vect.h"
#include "core/geometry/Intersections.h"
#include "core/geometry/ViewInfo.h"
#include "core/hostlink/HostProtocol.h"
#include "platform/gdi/Dc.h"
#include "platform/window/Window.h"

#include <cmath>

// The dialog settings are static, so they outlive a command object: the next parallel command
// opens the dialog with the values last accepted. The copies are spaced by m_dOffset, which is
// converted from m_value and m_tanni only when the dialog is accepted.
double CCom05::m_value = 1000.0;
int CCom05::m_tanni = 0;
int CCom05::m_hon = 1;
int CCom05::m_haichi = 0;

namespace {

// 1 while the copies are being handed over: a click that arrives meanwhile is ignored.
int s_bEntering = 0;

constexpr const char* kCaption = "平行線（片側）";

// Placement rules.
constexpr int kRuleFixed = 0;   // the count at multiples of the distance
constexpr int kRuleFill = 1;    // as many multiples of the distance as fit up to the pointer
constexpr int kRuleShare = 2;   // the count shares the distance to the pointer

} // namespace

CCom05::CCom05()
{
    m_bEnPreConv = 1;
    m_bEnAutoSet = 0;
    m_strGuide[0].LoadString(IDS_COM05_GUIDE_DIALOG);
    m_strGuide[1].LoadString(IDS_COM05_GUIDE_PICK);
    m_strGuide[2].LoadString(IDS_COM05_GUIDE_SIDE);
    s_bEntering = 0;
}

// m_pPicked is not deleted here because the command only refers to it. The list holds nothing but
// copies not handed over, since HandOverCopies empties it without deleting.
CCom05::~CCom05()
{
    delete m_pNearSeg;
    m_paraList.DeleteAll();
}

// The reference arguments change only on IDOK, so a cancel keeps the earlier settings. The end of
// the command is posted, not sent, so it is handled after this call has returned.
int CCom05::RunOffsetDialog(const char* title, double& value, int& tanni, int& hon, int& haichi)
{
    CWnd* view = GetViewPtr();
    CCom05_Dlg dialog(view);
    dialog.m_strTitle = title;
    dialog.m_value = value;
    dialog.m_tanni = tanni;
    dialog.m_hon = hon;
    dialog.m_haichi = haichi;
    if (dialog.DoModal() != IDOK) {
        if (CWnd* mainWnd = GetMainWndPtr())
            mainWnd->PostMessage(WM_CAD_END_COMMAND, 0, 0);
        return 0;
    }
    if (view != nullptr)
        view->UpdateWindow();
    value = dialog.m_value;
    tanni = dialog.m_tanni;
    hon = dialog.m_hon;
    haichi = dialog.m_haichi;
    m_dOffset = ConvertCoordinate(value, tanni, 0.0);
    m_bDlgOK = 1;
    return 1;
}

void CCom05::OnCommandChoice()
{
    m_bEnAutoSet = 0;
    ClearViewSelection();
    if (RunOffsetDialog(kCaption, m_value, m_tanni, m_hon, m_haichi)) {
        CString guide;
        GetGuideString(guide);
        DispGuideString(guide);
    }
}

void CCom05::GetGuideString(CString& guide)
{
    // With the dialog accepted, m_nCT 0 selects text 1 (the pick) and m_nCT 1 selects text 2 (the
    // side).
    if (!m_bDlgOK)
        guide = m_strGuide[0];
    else if (NoCopyFits(m_haichi))
        guide = kZeroOffsetGuide;
    else
        guide = m_strGuide[(m_nCT + 1) % kGuideCount];
}

CString CCom05::GetComCaption()
{
    return kCaption;
}

bool CCom05::NoCopyFits(int haichi) const
{
    return haichi == kRuleFill && !(m_dOffset > 0.0);
}

// Only the fill rule depends on the pointer: at d = 3500 with an offset of 1000, fit is 3.5 and
// three copies result. The other rules clamp hon to 0..kMaxParallelCopies.
int CCom05::CopyCount(double d, int hon, int haichi) const
{
    if (haichi != kRuleFill)
        return hon < 0 ? 0 : (hon > kMaxParallelCopies ? kMaxParallelCopies : hon);
    // A distance of 0 (or one that is no number) fits no copy; a far pointer over a tiny distance
    // gets no more copies than the dialog lets the user ask for.
    if (NoCopyFits(haichi) || !std::isfinite(d))
        return 0;
    const double fit = d / m_dOffset;
    // Tested before the cast, so that a quotient too large for an int, or infinite, never reaches
    // the conversion.
    if (!(fit < kMaxParallelCopies))
        return kMaxParallelCopies;
    return fit < 0.0 ? 0 : (int)fit;
}

// i starts at 1, as distance 0 would put a copy on the source. Sharing d = 900 among 3 copies
// gives 300, 600 and 900, the last at the pointer's distance; the other rules give 1000, 2000,
// 3000 for an offset of 1000.
double CCom05::CopyDistance(int i, int count, double d, int haichi) const
{
    if (haichi == kRuleShare)
        return count > 0 ? i * d / count : 0.0;
    return i * m_dOffset;
}

// Runs once per pick, and the result holds while the pointer moves. Off a straight segment
// m_pNearSeg stays null, and if no near point is found the pick itself starts the guide line.
void CCom05::TakeNearest(CStroke* src, CDPoint* p)
{
    delete m_pNearSeg;
    m_pNearSeg = nullptr;
    int found = 0, inSegment = 0, index = 0;
    double dist = 0.0;
    CVect segment;
    CDPoint nearest = src->GetOnlineNear(p, found, dist, inSegment, &segment, index);
    m_ptNear = found ? nearest : *p;
    if (found && inSegment)
        m_pNearSeg = new CVect(segment);
}

// With a segment remembered, the distance is measured to that same segment wherever the pointer
// goes; otherwise src is searched again on each call.
double CCom05::DistanceToPointer(CStroke* src, CDPoint* p)
{
    if (m_pNearSeg != nullptr)
        return GetDistLP(&m_pNearSeg->start, &m_pNearSeg->end, p);
    int found = 0, inSegment = 0, index = 0;
    double dist = 0.0;
    CVect segment;
    src->GetOnlineNear(p, found, dist, inSegment, &segment, index);
    return found ? dist : 0.0;
}

int CCom05::MakeParaList(CStroke* src, CDPoint* p)
{
    if (src == nullptr || p == nullptr)
        return 1;
    const double d = DistanceToPointer(src, p);
    const int count = CopyCount(d, m_hon, m_haichi);
    // The copies are rebuilt only when their number changes. Otherwise the same objects are
    // reused, and MakePara places each one afresh from src, so no error builds up from move to
    // move.
    if (m_paraList.GetCount() != count) {
        m_paraList.DeleteAll();
        CDPoint none;
        for (int i = 0; i < count; ++i) {
            if (CStroke* copy = src->Copy(&none))
                m_paraList.AddTail(copy);
        }
    }
    int i = 1;
    for (POSITION pos = m_paraList.GetHeadPosition(); pos != nullptr; ++i) {
        auto* copy = static_cast<CStroke*>(m_paraList.GetNext(pos));
        const double distance = CopyDistance(i, count, d, m_haichi);
        copy->MakePara(src, p, m_pNearSeg, &distance);
    }
    return 1;
}

DWORD_PTR CCom05::OnLButtonDown(CDC* pDC, CDPoint point)
{
    CWnd* view = GetViewPtr();
    // s_bEntering rejects clicks that arrive while HandOverCopies is still sending the list.
    if (s_bEntering == 1 || CStroke::GetViewInfo(view) == nullptr)
        return 0;
    ReSetEnough();
    if (m_nCT == 0) {
        CSnapStrokeOne pick;
        auto* picked = reinterpret_cast<CStroke*>(pick.OnLButtonDown(pDC, point));
        if (picked == nullptr)
            return 0;
        BeginSide(picked, &point);
        return (DWORD_PTR)picked;
    }
    return EnterOnClick(view);
}

void CCom05::BeginSide(CStroke* picked, CDPoint* p)
{
    m_pPicked = picked;
    m_pPicked->ResetPointCapture();
    // The nearest segment first: the copies are made parallel to it.
    TakeNearest(m_pPicked, p);
    MakeParaList(m_pPicked, p);
    // Nothing is on the screen yet, so the first move must draw without erasing. Setting m_nCT to
    // 1 turns the next click into the entry.
    m_nMoveStat = kMoveNothingDrawn;
    m_nCT = 1;
    m_bEnAutoSet = 1;
    SetMouseType(kCursorInput);
}

DWORD_PTR CCom05::EnterOnClick(CWnd* view)
{
    // Must precede the finish: OnEntryStroke discards the copies and ends the command when enough
    // is not set, and SendMessage returns only after the view has handled the message.
    SetEnough();
    view->SendMessage(WM_COMMAND, MAKEWPARAM(ID_CAD_FINISH, 0), 0);
    m_bEnAutoSet = 0;
    return 1;
}

void CCom05::DrawPreview(CDC* pDC, CWnd* view)
{
    CViewInfo* vi = CStroke::GetViewInfo(view);
    if (vi == nullptr)
        return;
    MyLine(pDC, vi, &m_ptNear, &m_ptMove);
    CDPoint origin;
    m_paraList.Draw(pDC, view, &origin, kDrawRubber, 0);
}

void CCom05::OnMouseMove(CDC* pDC, CDPoint point)
{
    CWnd* view = GetViewPtr();
    if (m_nCT != 1 || pDC == nullptr || m_pPicked == nullptr || CStroke::GetViewInfo(view) == nullptr)
        return;
    // The pen of the guide line; each copy selects its own rubber-band pen.
    auto* pen = reinterpret_cast<CPen*>(view->SendMessage(WM_CAD_GET_PEN, 1, 0));
    if (pen != nullptr)
        pDC->SelectObject(pen);
    switch (m_nMoveStat) {
    case kMoveNothingDrawn:
        m_nMoveStat = kMoveDrawn;
        m_ptMove = point;
        MakeParaList(m_pPicked, &point);
        DrawPreview(pDC, view);
        break;
    case kMoveDrawn:
        // The preview is drawn in XOR, so repeating it with the old m_ptMove and the old copies
        // erases it. Both may change only after this call.
        DrawPreview(pDC, view);
        m_ptMove = point;
        MakeParaList(m_pPicked, &point);
        DrawPreview(pDC, view);
        break;
    // Erase only: the preview is repeated as it stands, and neither m_ptMove nor the copies are
    // updated.
    default:
        DrawPreview(pDC, view);
        break;
    }
}

void CCom05::ErasePreview(CDC* pDC)
{
    EraseDrawnRubberBand(this, pDC);
}

void CCom05::HandOverCopies(CDC* pDC, CWnd* view)
{
    for (POSITION pos = m_paraList.GetHeadPosition(); pos != nullptr;)
        static_cast<CStroke*>(m_paraList.GetNext(pos))->SetProperty();
    CObjManage* manage = GetManage();
    // One above the highest group id in use, so the copies join no existing group: with a maximum
    // of 7 they get 8.
    m_paraList.SetGroupID(manage ? manage->GetMaxGroupID() + 1 : 1);
    s_bEntering = 1;
    view->SendMessage(WM_CAD_ADD_LIST, (WPARAM)&m_paraList, 0);
    pDC->SetBkMode(TRANSPARENT);
    CDPoint origin;
    m_paraList.Draw(pDC, view, &origin, kDrawNormal, 0);
    // The copies are the document's now.
    m_paraList.RemoveAll();
    s_bEntering = 0;
}

CStroke* CCom05::OnEntryStroke()
{
    CWnd* view = GetViewPtr();
    if (view == nullptr)
        return nullptr;
    CClientDC dc(view);
    // Comes first, while m_pPicked and the list are still as they were when the preview was drawn.
    ErasePreview(&dc);
    delete m_pNearSeg;
    m_pNearSeg = nullptr;
    if (m_pPicked == nullptr)
        return nullptr;
    CComBase::OnEntryStroke();
    CStroke* picked = m_pPicked;
    m_pPicked = nullptr;
    // Reached for instance under the fill rule with the pointer nearer than one distance. Only the
    // highlight goes; the command is not ended.
    if (m_paraList.IsEmpty()) {
        picked->CancelHilight(&dc, view);
        ReSetEnough();
        return nullptr;
    }
    // A finish that did not come through the entering click abandons the copies and ends the
    // command.
    if (!GetEnough()) {
        m_paraList.DeleteAll();
        picked->CancelHilight(&dc, view);
        if (CWnd* mainWnd = GetMainWndPtr())
            mainWnd->PostMessage(WM_CAD_END_COMMAND, 0, 0);
        return nullptr;
    }
    HandOverCopies(&dc, view);
    picked->CancelHilight(&dc, view);
    return OnEntryStrokeAfter();
}
