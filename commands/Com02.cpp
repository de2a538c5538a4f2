// The polyline command: vertex input with its loose segment, back-stepping with the origin of relative
// input following the last vertex, and the entry of the polyline.
#include "commands/Com02.h"

#include "core/draw/DrawFunctions.h"
#include "core/draw/DrawModes.h"
#include "core/entities/Line.h"
#include "core/geometry/ViewInfo.h"
#include "core/hostlink/HostProtocol.h"
#include "platform/gdi/Dc.h"
#include "platform/window/Window.h"

#include <memory>

namespace {

// Enough input for a polyline: two vertices.
constexpr int kEnoughVertices = 2;

} // namespace

CCom02::CCom02()
{
    m_bEnPreConv = 1;
    m_bEnAutoSet = 1;
    m_strGuide[0].LoadString(IDS_COM02_GUIDE_FIRST);
    m_strGuide[1].LoadString(IDS_COM02_GUIDE_NEXT);
}

DWORD_PTR CCom02::OnLButtonDown(CDC*, CDPoint point)
{
    CLine* line = AddVertex(point);
    if (line == nullptr)
        return 0;
    if (m_nCT >= kEnoughVertices)
        SetEnough();
    return (DWORD_PTR)line;
}

void CCom02::OnMouseMove(CDC* pDC, CDPoint point)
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
    const int state = m_nMoveStat;
    if (state == kMoveEraseOnly) {
        // The polyline itself is made of the loose segments left on the screen: it goes as well (and
        // the rubber band is forgotten).
        DrawTemp(pDC);
    }
    line->SelectPen(pDC, view, 1);
    CDPoint* last = line->GetPt(line->GetSize() - 1);
    switch (state) {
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
        MyLine(pDC, vi, last, &m_ptMove);
        break;
    }
}

void CCom02::OnBackPoint()
{
    auto* line = static_cast<CLine*>(m_pStroke);
    if (line == nullptr || line->GetSize() < 1)
        return;
    CWnd* view = GetViewPtr();
    std::unique_ptr<CClientDC> dc = view ? std::make_unique<CClientDC>(view) : nullptr;
    if (dc) {
        XORmode(dc.get());
        if (m_nMoveStat == kMoveDrawn) {
            // Erases the polyline and its loose segment.
            m_nMoveStat = kMoveEraseOnly;
            OnMouseMove(dc.get(), m_ptMove);
        } else {
            // No loose segment is on the screen: only the polyline is.
            DrawTemp(dc.get());
        }
    }
    CPtrArray* points = line->GetPointArray();
    const int last = line->GetSize() - 1;
    delete static_cast<CDPoint*>(points->GetAt(last));
    points->RemoveAt(last);
    DecCT();
    const int remaining = line->GetSize();
    if (remaining > 0) {
        if (remaining == 1)
            ReSetEnough();
        m_ptMove = *line->GetPt(remaining - 1);
        MoveShiftOrign(&m_ptMove);
    } else {
        delete line;
        m_pStroke = nullptr;
        SetCT(0);
        ReSetEnough();
    }
    DrawTemp(dc.get());
    m_nMoveStat = kMoveNothingDrawn;
}

void CCom02::DrawTemp(CDC* pDC)
{
    CStroke* line = m_pStroke;
    CWnd* view = GetViewPtr();
    if (line != nullptr && pDC != nullptr && view != nullptr) {
        CDPoint origin;
        line->Draw(pDC, view, 1, &origin, 1);
    }
    m_nMoveStat = kMoveNothingDrawn;
}

int CCom02::GetEnBack()
{
    return m_nCT > 0 ? 1 : 0;
}

void CCom02::GetGuideString(CString& guide)
{
    guide = m_nCT == 0 ? m_strGuide[0] : m_strGuide[1];
}

CString CCom02::GetComCaption()
{
    return "連続線";
}
