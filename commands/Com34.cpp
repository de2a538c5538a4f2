// The leader with a text: vertex input with its XOR rubber band, then the leader through its text
// dialog.
#include "commands/Com34.h"

#include "commands/Com34_Dlg.h"
#include "core/draw/DrawFunctions.h"
#include "core/draw/DrawModes.h"
#include "core/entities/Line.h"
#include "core/entities/Text.h"
#include "core/geometry/ViewInfo.h"
#include "core/hostlink/HostProtocol.h"
#include "core/leaders/PulloutLine.h"
#include "platform/gdi/Dc.h"
#include "platform/window/Window.h"

namespace {

// The text the next leader starts with, for the life of the process.
CString& RememberedText()
{
    // Made at the first call and independent of any command object, so an accepted text outlives
    // the CCom34 that took it.
    static CString text = kPulloutDefaultText;
    return text;
}

// Posted and not sent, so the command's own handler can return before the main window deals with
// the end.
void PostEnd()
{
    if (CWnd* mainWnd = GetMainWndPtr())
        mainWnd->PostMessage(WM_CAD_END_COMMAND, 0, 0);
}

} // namespace

CString GetRememberedPulloutText()
{
    return RememberedText();
}

CCom34::CCom34()
{
    m_bEnPreConv = 1;
    m_bEnAutoSet = 1;
    m_strGuide[0].LoadString(IDS_COM34_GUIDE_FIRST);
    m_strGuide[1].LoadString(IDS_COM34_GUIDE_NEXT);
    m_strGuide[2].LoadString(IDS_COM34_GUIDE_TEXT);
}

CCom34::~CCom34()
{
    delete m_pInputLine;
    delete m_pStroke;
}

void CCom34::DrawRubberBand(CDC* pDC)
{
    CWnd* view = GetViewPtr();
    // The band starts at the last vertex, so at least one must exist.
    if (pDC == nullptr || view == nullptr || m_pInputLine == nullptr || m_pInputLine->GetSize() < 1)
        return;
    m_pInputLine->SelectPen(pDC, view, 1);
    auto* vi = reinterpret_cast<CViewInfo*>(view->SendMessage(WM_CAD_GET_VIEWINFO, 0, 0));
    if (vi == nullptr)
        return;
    MyLine(pDC, vi, m_pInputLine->GetPt(m_pInputLine->GetSize() - 1), &m_ptMove);
}

// The order matters: DrawTemp resets m_nMoveStat, and after that nothing would tell that a rubber
// band is still on the screen.
void CCom34::ErasePreview(CDC* pDC)
{
    if (m_nMoveStat == kMoveDrawn)
        DrawRubberBand(pDC);
    DrawTemp(pDC);
}

DWORD_PTR CCom34::OnLButtonDown(CDC* pDC, CDPoint point)
{
    if (pDC != nullptr)
        XORmode(pDC);
    // Step 0 starts a new polyline and drops what an earlier input left behind.
    if (m_nCT == 0 || m_pInputLine == nullptr) {
        delete m_pInputLine;
        m_pInputLine = new CLine;
        SetCT(0);
        m_nMoveStat = kMoveNothingDrawn;
        ReSetEnough();
    } else {
        ErasePreview(pDC);
    }
    // The polyline is drawn in XOR before and after the new vertex is added. On the third click
    // the outline with 2 vertices comes off and the one with 3 goes on; on the first click
    // DrawTemp has nothing to draw yet.
    m_pInputLine->AddPt(new CDPoint(point));
    AddCT();
    if (m_pInputLine->GetSize() >= 2)
        SetEnough();
    DrawTemp(pDC);
    m_ptMove = point;
    return (DWORD_PTR)m_pInputLine;
}

void CCom34::OnMouseMove(CDC* pDC, CDPoint point)
{
    if (m_nCT == 0 || m_pInputLine == nullptr || pDC == nullptr)
        return;
    switch (m_nMoveStat) {
    case kMoveNothingDrawn:
        m_ptMove = point;
        DrawRubberBand(pDC);
        m_nMoveStat = kMoveDrawn;
        break;
    case kMoveDrawn:
        // Drawn at the old m_ptMove to erase, then at the new one to show. m_ptMove may change
        // only between these two calls.
        DrawRubberBand(pDC);
        m_ptMove = point;
        DrawRubberBand(pDC);
        break;
    default:
        DrawTemp(pDC);
        DrawRubberBand(pDC);
        break;
    }
}

void CCom34::DrawTemp(CDC* pDC)
{
    CWnd* view = GetViewPtr();
    if (pDC != nullptr && view != nullptr && m_pInputLine != nullptr && m_pInputLine->GetSize() >= 2) {
        CDPoint origin;
        m_pInputLine->Draw(pDC, view, 1, &origin, 1);
    }
    // Reset even when nothing was drawn, so the next mouse move draws a new band without first
    // erasing one.
    m_nMoveStat = kMoveNothingDrawn;
}

// m_pInputLine stays with the command: OnEntryStroke frees it whether the leader is entered or
// dropped.
CPulloutLine* CCom34::MakeLeader()
{
    auto* leader = new CPulloutLine(m_pInputLine, "");
    // The dialog fits the text segment to the text; until then it only stands in the text.
    if (leader->m_pText != nullptr)
        leader->m_pText->SetString(RememberedText());
    return leader;
}

bool CCom34::EditLeader(CPulloutLine* leader)
{
    CSetPulloutTextDlg dialog(leader, GetViewPtr());
    if (dialog.DoModal() != IDOK)
        return false;
    // Read back from the leader after OK, so a cancelled dialog leaves the remembered text alone.
    if (leader->m_pText != nullptr)
        RememberedText() = leader->m_pText->GetString();
    return true;
}

CStroke* CCom34::OnEntryStroke()
{
    CWnd* view = GetViewPtr();
    CStroke* entered = nullptr;
    if (m_pInputLine != nullptr && view != nullptr) {
        CClientDC dc(view);
        XORmode(&dc);
        // The previews must come off while m_pInputLine still holds the vertices they were drawn
        // from.
        ErasePreview(&dc);
        CComBase::OnEntryStroke();
        PSETmode(&dc);
        // Fewer than two vertices make no leader; the command then ends without showing the
        // dialog.
        if (!GetEnough()) {
            delete m_pInputLine;
            m_pInputLine = nullptr;
            PostEnd();
            return nullptr;
        }
        DispGuideString(m_strGuide[2]);
        CPulloutLine* leader = MakeLeader();
        m_pStroke = leader;
        if (!EditLeader(leader)) {
            delete leader;
            // The destructor deletes m_pStroke as well, so it must not keep pointing at the freed
            // leader.
            m_pStroke = nullptr;
            delete m_pInputLine;
            m_pInputLine = nullptr;
            ReSetEnough();
            PostEnd();
            return nullptr;
        }
        // The leader is handed over only after the dialog was accepted, so a cancel never touches
        // the document.
        view->SendMessage(WM_CAD_ADD_STROKE, (WPARAM)leader, 0);
        delete m_pInputLine;
        m_pInputLine = nullptr;
        dc.SetBkMode(TRANSPARENT);
        CDPoint origin;
        leader->Draw(&dc, view, 0, &origin, 1);
        // Only an entity handed over makes an undo step.
        entered = OnEntryStrokeAfter();
    } else {
        delete m_pInputLine;
        m_pInputLine = nullptr;
    }
    // Posted after a successful entry too, so one run of the command makes one leader.
    PostEnd();
    return entered;
}

void CCom34::GetGuideString(CString& guide)
{
    guide = m_nCT == 0 ? m_strGuide[0] : m_strGuide[1];
}

CString CCom34::GetComCaption()
{
    return "引出し線";
}
