// The survey line label: the dialog on a new leader, the two clicks with the preview of the line and
// the text segment, and the entry that hands the label to the view.
#include "commands/Com58.h"

#include "commands/Com34_Dlg.h"
#include "core/draw/DrawFunctions.h"
#include "core/draw/DrawModes.h"
#include "core/entities/Line.h"
#include "core/entities/MarkPoint.h"
#include "core/entities/Text.h"
#include "core/entities/Vect.h"
#include "core/geometry/Distances.h"
#include "core/geometry/ViewInfo.h"
#include "core/hostlink/HostProtocol.h"
#include "core/leaders/PulloutLine.h"
#include "platform/gdi/Dc.h"
#include "platform/window/Window.h"

// Places one text label beyond the end of a line given by two clicks. OnCommandChoice builds the
// leader and lets the dialog edit it, OnLButtonDown counts the clicks in m_nCT, OnMouseMove draws
// the preview, and OnEntryStroke moves the leader's first two points to m_pt3 and m_pt4 and gives
// it to the view. SetP3P4 works out those points for preview and entry alike from the static
// hanare and length. An accepted dialog must come first, since OnEntryStroke enters nothing when
// m_pLeader is null.
double CCom58::hanare = 5.0;
double CCom58::length = 25.0;
CString CCom58::s_strStationText = "NO.0 +0.00";
double CCom58::s_dTextWidth = 5.0;
double CCom58::s_dTextHeight = 5.0;
double CCom58::s_dTextSpace = 0.0;
CString CCom58::s_strTextFont = CText::GetCurFontname();
int CCom58::s_nTextCharset = -1;

namespace {

constexpr const char* kDialogCaption = "測線の文字設定";

// The length of the leader's text segment: the distance between its first two points.
double TextSegmentLength(CPulloutLine* leader)
{
    CLine* line = leader != nullptr ? leader->m_pLine : nullptr;
    if (line == nullptr || line->GetSize() < 2)
        return 0.0;
    return Hypot(line->GetPt(0), line->GetPt(1));
}

} // namespace

CCom58::CCom58()
{
    m_bEnAutoSet = 1;
    m_bEnPreConv = 1;
    m_strGuide[0].LoadString(IDS_COM58_GUIDE_POINT);
    m_strGuide[1].LoadString(IDS_COM58_GUIDE_DIRECTION);
    m_strGuide[2].LoadString(IDS_COM58_GUIDE_DIALOG);
}

CCom58::~CCom58()
{
    delete m_pLeader;
}

// Measures both points from m_pt1 along the direction to m_pt2. With m_pt1 (0, 0), m_pt2 (0, 10),
// gap 5 and len 25, l is 10, so m_pt3 lies 15 and m_pt4 40 from m_pt1. The two input points must
// differ, or there is no direction.
void CCom58::SetP3P4(double gap, double len)
{
    CVect v(m_pt1, m_pt2);
    const double l = Hypot(&m_pt1, &m_pt2);
    OnLineP(&v, l + gap, m_pt3);
    OnLineP(&v, l + gap + len, m_pt4);
}

void CCom58::OnCommandChoice()
{
    delete m_pLeader;
    // The leader keeps its own copy of the temporary polyline.
    CLine* temporary = CreateOneLine(0, 0, 0, 10);
    m_pLeader = new CPulloutLine(temporary, "");
    delete temporary;
    if (CText* text = m_pLeader->m_pText) {
        text->SetString(s_strStationText);
        text->SetCharWidth(s_dTextWidth);
        text->SetCharHeight(s_dTextHeight);
        text->SetSpace(s_dTextSpace);
        text->SetFontName(s_strTextFont);
        text->SetCharset(s_nTextCharset);
    }
    // The dialog works on the leader itself, so after OK the text values are read back from
    // m_pText, while the distance comes from the dialog's own member.
    CSetPulloutTextDlg dialog(m_pLeader);
    dialog.SetCaption(kDialogCaption);
    dialog.SetShowHanare(1);
    dialog.m_dHanare = hanare;
    DispGuideString(m_strGuide[2]);
    if (dialog.DoModal() == IDOK) {
        if (CText* text = m_pLeader->m_pText) {
            s_strStationText = text->GetString();
            s_dTextWidth = text->GetCharWidth();
            s_dTextHeight = text->GetCharHeight();
            s_dTextSpace = text->GetSpace();
            s_strTextFont = text->GetFontName();
            s_nTextCharset = text->GetCharset();
        }
        hanare = dialog.m_dHanare;
        length = TextSegmentLength(m_pLeader);
        return;
    }
    // On cancel the remembered values stay as they were. The end is posted, not sent, so this
    // method returns before the message is handled.
    delete m_pLeader;
    m_pLeader = nullptr;
    if (CWnd* mainWnd = GetMainWndPtr())
        mainWnd->PostMessage(WM_CAD_END_COMMAND, 0, 0);
}

DWORD_PTR CCom58::OnLButtonDown(CDC*, CDPoint point)
{
    m_nMoveStat = kMoveNothingDrawn;
    ReSetEnough();
    if (m_nCT == 0) {
        m_pt1 = point;
        m_pt2 = CDPoint(point.x, point.y + 10.0);   // the preview starts pointing up
        SetP3P4(hanare, length);
        m_nCT = 1;
    } else if (m_nCT == 1 && point != m_pt1) {
        m_pt2 = point;
        m_nCT = 2;
        SetEnough();
        if (CWnd* view = GetViewPtr())
            view->SendMessage(WM_COMMAND, MAKEWPARAM(ID_CAD_FINISH, 0), 0);
    }
    return 0;
}

void CCom58::DrawPreview(CDC* dc)
{
    CViewInfo* vi = CStroke::GetViewInfo(GetViewPtr());
    if (dc == nullptr || vi == nullptr)
        return;
    MyLine(dc, vi, &m_pt1, &m_pt2);
    MyLine(dc, vi, &m_pt3, &m_pt4);
}

void CCom58::OnMouseMove(CDC* pDC, CDPoint point)
{
    if (m_nCT < 1 || pDC == nullptr)
        return;
    CWnd* view = GetViewPtr();
    if (CStroke::GetViewInfo(view) == nullptr)
        return;
    if (auto* pen = reinterpret_cast<CPen*>(view->SendMessage(WM_CAD_GET_PEN, kDrawRubber, 0)))
        pDC->SelectObject(pen);
    XORmode(pDC);
    switch (m_nMoveStat) {
    case kMoveNothingDrawn:
        m_pt2 = point;
        SetP3P4(hanare, length);
        DrawPreview(pDC);
        m_nMoveStat = kMoveDrawn;
        break;
    case kMoveDrawn:
        // In XOR mode drawing the same lines again removes them, so the old preview must be
        // repeated before m_pt2 and the points derived from it change.
        DrawPreview(pDC);
        m_pt2 = point;
        SetP3P4(hanare, length);
        DrawPreview(pDC);
        break;
    default:
        DrawPreview(pDC);
        m_nMoveStat = kMoveNothingDrawn;
        break;
    }
}

CStroke* CCom58::OnEntryStroke()
{
    CWnd* view = GetViewPtr();
    if (view == nullptr)
        return nullptr;
    CClientDC dc(view);
    CComBase::OnEntryStroke();
    CWnd* mainWnd = GetMainWndPtr();
    if (!GetEnough() || m_pLeader == nullptr || m_pLeader->m_pLine == nullptr || m_pLeader->m_pLine->GetSize() < 2) {
        if (mainWnd != nullptr)
            mainWnd->PostMessage(WM_CAD_END_COMMAND, 0, 0);
        delete m_pLeader;
        m_pLeader = nullptr;
        return nullptr;
    }
    // The second click changes m_pt2 without recomputing the segment, so until this call m_pt3 and
    // m_pt4 still belong to an earlier pointer position.
    SetP3P4(hanare, length);
    m_pLeader->m_pLine->SetPoint(0, &m_pt3);
    m_pLeader->m_pLine->SetPoint(1, &m_pt4);
    m_pLeader->SetPulloutStr(m_pLeader->m_pText != nullptr ? m_pLeader->m_pText->GetString() : CString(""));
    length = TextSegmentLength(m_pLeader);
    if (m_pLeader->m_pMark != nullptr)
        m_pLeader->m_pMark->m_type = 0;
    dc.SetBkMode(TRANSPARENT);
    PSETmode(&dc);
    CDPoint origin(0.0, 0.0);
    m_pLeader->Draw(&dc, view, kDrawNormal, &origin, 1);
    // The view owns the label from here on.
    CPulloutLine* label = m_pLeader;
    // Cleared before the message is sent, so that the destructor cannot free a label the view
    // already owns.
    m_pLeader = nullptr;
    view->SendMessage(WM_CAD_ADD_STROKE, (WPARAM)label, 0);
    CStroke* entered = OnEntryStrokeAfter();
    if (mainWnd != nullptr)
        mainWnd->PostMessage(WM_CAD_END_COMMAND, 0, 0);
    m_nCT = 0;
    return entered;
}

void CCom58::GetGuideString(CString& guide)
{
    guide = m_strGuide[m_nCT < 2 ? m_nCT : 2];
}

CString CCom58::GetComCaption()
{
    return "測線追加";
}
