// The rectangle command: the first corner, the rectangle following the pointer, and its entry at the
// second click.
#include "commands/Com03.h"

#include "core/draw/DrawModes.h"
#include "core/entities/Line.h"
#include "core/hostlink/HostProtocol.h"
#include "platform/gdi/Dc.h"
#include "platform/window/Window.h"

namespace {

// A closed rectangle: its last vertex repeats the first.
constexpr int kRectangleVertices = 5;
// The second click completes it.
constexpr int kRectangleClicks = 2;

} // namespace

CCom03::CCom03()
{
    m_bEnPreConv = 1;
    m_bEnAutoSet = 1;
    m_strGuide[0].LoadString(IDS_COM03_GUIDE);
}

void CCom03::SetRect(CDPoint* p)
{
    auto* line = static_cast<CLine*>(m_pStroke);
    if (line == nullptr || p == nullptr || line->GetSize() < kRectangleVertices)
        return;
    const CDPoint a = *line->GetPt(0);
    line->GetPt(1)->x = p->x;
    line->GetPt(1)->y = a.y;
    line->GetPt(2)->x = p->x;
    line->GetPt(2)->y = p->y;
    line->GetPt(3)->x = a.x;
    line->GetPt(3)->y = p->y;
}

DWORD_PTR CCom03::OnLButtonDown(CDC*, CDPoint point)
{
    if (m_nCT == 0) {
        delete m_pStroke;
        auto* line = new CLine;
        for (int i = 0; i < kRectangleVertices; ++i)
            line->AddPt(new CDPoint(point));
        m_pStroke = line;
        m_nMoveStat = kMoveNothingDrawn;
        ReSetEnough();
    }
    CStroke* line = m_pStroke;
    if (line == nullptr)
        return 0;
    AddCT();
    if (m_nCT >= kRectangleClicks) {
        // The rectangle is the one the pointer left: the click itself moves no corner.
        SetEnough();
        if (CWnd* view = GetViewPtr())
            view->SendMessage(WM_COMMAND, MAKEWPARAM(ID_CAD_FINISH, 0), 0);
    }
    return (DWORD_PTR)line;
}

void CCom03::OnMouseMove(CDC* pDC, CDPoint point)
{
    CStroke* line = m_pStroke;
    if (m_nCT <= 0 || line == nullptr || pDC == nullptr)
        return;
    CWnd* view = GetViewPtr();
    if (view == nullptr)
        return;
    CDPoint origin;
    switch (m_nMoveStat) {
    case kMoveNothingDrawn:
        m_ptMove = point;
        SetRect(&point);
        line->Draw(pDC, view, 1, &origin, 1);
        m_nMoveStat = kMoveDrawn;
        break;
    case kMoveDrawn:
        line->Draw(pDC, view, 1, &origin, 1);
        m_ptMove = point;
        SetRect(&point);
        line->Draw(pDC, view, 1, &origin, 1);
        break;
    default:
        line->Draw(pDC, view, 1, &origin, 1);
        break;
    }
}

void CCom03::GetGuideString(CString& guide)
{
    guide = m_strGuide[0];
}

CString CCom03::GetComCaption()
{
    return "四角形";
}
