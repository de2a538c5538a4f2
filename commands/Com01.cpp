// The line command: two clicks, the loose segment between them, the back step and the entry.
#include "commands/Com01.h"

#include "core/draw/DrawFunctions.h"
#include "core/draw/DrawModes.h"
#include "core/entities/Line.h"
#include "core/geometry/ViewInfo.h"
#include "core/hostlink/HostProtocol.h"
#include "platform/gdi/Dc.h"
#include "platform/window/Window.h"

namespace {

// A line has its two points.
constexpr int kLinePoints = 2;

} // namespace

CCom01::CCom01()
{
    m_bEnPreConv = 1;
    m_bEnAutoSet = 1;
    m_strGuide[0].LoadString(IDS_COM01_GUIDE_FIRST);
    m_strGuide[1].LoadString(IDS_COM01_GUIDE_SECOND);
}

DWORD_PTR CCom01::OnLButtonDown(CDC*, CDPoint point)
{
    CLine* line = AddVertex(point);
    if (line == nullptr)
        return 0;
    const auto result = (DWORD_PTR)line;
    if (m_nCT >= kLinePoints) {
        SetEnough();
        // The host completes the entry before the send returns.
        if (CWnd* view = GetViewPtr())
            view->SendMessage(WM_COMMAND, MAKEWPARAM(ID_CAD_FINISH, 0), 0);
    }
    return result;
}

void CCom01::OnMouseMove(CDC* pDC, CDPoint point)
{
    auto* line = static_cast<CLine*>(m_pStroke);
    if (m_nCT <= 0 || line == nullptr || line->GetSize() < 1 || pDC == nullptr)
        return;
    CWnd* view = GetViewPtr();
    if (view == nullptr)
        return;
    auto* vi = reinterpret_cast<CViewInfo*>(view->SendMessage(WM_CAD_GET_VIEWINFO, 0, 0));
    if (vi == nullptr)
        return;
    line->SelectPen(pDC, view, 1);
    CDPoint* last = line->GetPt(line->GetSize() - 1);
    switch (m_nMoveStat) {
    case kMoveNothingDrawn:
        m_ptMove = point;
        MyLine(pDC, vi, last, &m_ptMove);
        m_nMoveStat = kMoveDrawn;
        break;
    case kMoveDrawn:
        MyLine(pDC, vi, last, &m_ptMove);
        m_ptMove = point;
        MyLine(pDC, vi, last, &m_ptMove);
        break;
    default:
        MyLine(pDC, vi, line->GetPt(0), &m_ptMove);
        break;
    }
}

CStroke* CCom01::OnEntryStroke()
{
    // The line takes the line type, layer and scale of this moment, not those of its first click.
    if (m_pStroke != nullptr && GetViewPtr() != nullptr)
        m_pStroke->SetProperty();
    CStroke* entered = CStrokeCommand::OnEntryStroke();
    if (entered != nullptr)
        m_nMoveStat = kMoveNothingDrawn;
    return entered;
}

void CCom01::OnBackPoint()
{
    auto* line = static_cast<CLine*>(m_pStroke);
    if (line == nullptr || line->GetSize() < 1)
        return;
    if (CWnd* view = GetViewPtr()) {
        CClientDC dc(view);
        XORmode(&dc);
        if (m_nMoveStat == kMoveDrawn) {
            m_nMoveStat = kMoveEraseOnly;
            OnMouseMove(&dc, m_ptMove);
        }
        PSETmode(&dc);
    }
    m_nMoveStat = kMoveNothingDrawn;
    SetCT(0);
    ReSetEnough();
    delete line;
    m_pStroke = nullptr;
}

int CCom01::GetEnBack()
{
    return m_nCT > 0 ? 1 : 0;
}

void CCom01::GetGuideString(CString& guide)
{
    guide = m_strGuide[m_nCT % 2];
}

CString CCom01::GetComCaption()
{
    return "直線";
}
