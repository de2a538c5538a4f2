// The closed polyline command: vertex input with its XOR rubber band, back-stepping, the context menu
// and the entry of the closed polyline.
#include "commandbase/Com04.h"

#include "core/draw/DrawFunctions.h"
#include "core/draw/DrawModes.h"
#include "core/entities/Line.h"
#include "core/geometry/ViewInfo.h"
#include "core/hostlink/HostProtocol.h"
#include "platform/gdi/Dc.h"
#include "platform/window/Menu.h"
#include "platform/window/Window.h"

#include <memory>

namespace {

// Enough input for a polygon: three vertices.
constexpr int kEnoughVertices = 3;

// The preview for a position m: the segment from the last vertex and, from two vertices on, the one
// from the first vertex.
void DrawRubberBand(CDC* dc, CViewInfo* vi, CLine* line, int count, CDPoint* m)
{
    int size = line->GetSize();
    // An empty polyline has no last vertex, and the index size - 1 would be -1.
    if (size < 1)
        return;
    MyLine(dc, vi, line->GetPt(size - 1), m);
    // With one vertex the first is also the last, so a second line would run over the same pixels
    // and XOR would wipe the band out again.
    if (count >= 2)
        MyLine(dc, vi, line->GetPt(0), m);
}

} // namespace

CCom04::CCom04()
{
    // Set so that clicks and moves come in through the CDPoint handlers, the ones overridden here.
    m_bEnPreConv = 1;
    m_bEnAutoSet = 1;
    m_strGuide[0].LoadString(IDS_COM04_GUIDE_FIRST);
    m_strGuide[1].LoadString(IDS_COM04_GUIDE_NEXT);
}

CCom04::CCom04(const CCom04& other) : CComBase(other)
{
    // The base copy has just taken over the other command's pointer. Replacing it with a duplicate
    // keeps the two destructors from freeing one polyline twice.
    if (CLine* line = other.GetPolyline()) {
        CDPoint none;
        m_pStroke = line->Copy(&none);
    }
}

CCom04& CCom04::operator=(const CCom04& other)
{
    // Without this test, self-assignment would delete the very polyline that is about to be
    // copied.
    if (this == &other)
        return *this;
    // Must come before the base assignment, which overwrites m_pStroke and would leak the old
    // polyline.
    delete m_pStroke;
    CComBase::operator=(other);
    m_pStroke = nullptr;
    if (CLine* line = other.GetPolyline()) {
        CDPoint none;
        m_pStroke = line->Copy(&none);
    }
    return *this;
}

CCom04::~CCom04()
{
    delete m_pStroke;
}

CLine* CCom04::GetPolyline() const
{
    // The cast holds because this command stores nothing but a new CLine or a copy of one in
    // m_pStroke.
    return static_cast<CLine*>(m_pStroke);
}

DWORD_PTR CCom04::OnLButtonDown(CDC* pDC, CDPoint point)
{
    if (m_nCT == 0) {
        // A polyline left from an abandoned fence is replaced.
        delete m_pStroke;
        m_pStroke = new CLine;
        m_nMoveStat = kMoveNothingDrawn;
    } else if (m_nCT == 1) {
        // Draws the band from vertex 0 to the click once more. If a move had already left it
        // there, XOR removes it. The next move, now counting two vertices, first redraws the line
        // from vertex 0 to the old position, and that line stays as the first edge. Without this
        // step that move would erase the edge.
        m_nMoveStat = kMoveNothingDrawn;
        if (pDC != nullptr)
            XORmode(pDC);
        OnMouseMove(pDC, point);
    }
    CLine* line = GetPolyline();
    if (line == nullptr)
        return 0;
    // The polyline holds pointers to heap points, so each vertex gets its own object.
    line->AddPt(new CDPoint(point));
    AddCT();
    if (m_nCT >= kEnoughVertices)
        SetEnough();
    else
        ReSetEnough();
    return (DWORD_PTR)line;
}

void CCom04::OnMouseMove(CDC* pDC, CDPoint point)
{
    CLine* line = GetPolyline();
    // A null context leaves the state as it was, so no band is recorded as drawn when none is.
    if (m_nCT == 0 || line == nullptr || pDC == nullptr)
        return;
    CWnd* view = GetViewPtr();
    if (view == nullptr)
        return;
    line->SelectPen(pDC, view, 1);
    auto* vi = reinterpret_cast<CViewInfo*>(view->SendMessage(WM_CAD_GET_VIEWINFO, 0, 0));
    if (vi == nullptr)
        return;
    switch (m_nMoveStat) {
    case kMoveNothingDrawn:
        m_nMoveStat = kMoveDrawn;
        m_ptMove = point;
        DrawRubberBand(pDC, vi, line, m_nCT, &m_ptMove);
        break;
    case kMoveDrawn:
        // The same lines drawn again at the old position vanish under XOR. After a click at P2 the
        // old band runs from P2 to itself and from P0 to P2: the latter goes, while the line from
        // P1 to P2 stays as an edge.
        DrawRubberBand(pDC, vi, line, m_nCT, &m_ptMove);
        m_ptMove = point;
        DrawRubberBand(pDC, vi, line, m_nCT, &m_ptMove);
        break;
    default:
        // Erase-only: the old band is removed, and neither point is used nor the state changed, so
        // no new one appears.
        DrawRubberBand(pDC, vi, line, m_nCT, &m_ptMove);
        break;
    }
}

void CCom04::OnContextMenu(CWnd* pOwner, CPoint point)
{
    TrackInputMenu(pOwner, point, TPM_LEFTALIGN | TPM_LEFTBUTTON, 1);
}

CStroke* CCom04::OnEntryStroke()
{
    CLine* line = GetPolyline();
    CWnd* view = GetViewPtr();
    if (line == nullptr || view == nullptr)
        return nullptr;
    CClientDC dc(view);
    XORmode(&dc);
    // Takes the temporary polyline off the screen by XOR before it is drawn in its final form.
    DrawTemp(&dc);
    CComBase::OnEntryStroke();
    PSETmode(&dc);
    if (!GetEnough()) {
        delete line;
        m_pStroke = nullptr;
        return nullptr;
    }
    // A triangle goes out with four points, the fourth a copy of the first. Being a separate
    // object, it is not shared between two places in the array.
    line->AddPt(new CDPoint(*line->GetPt(0)));
    view->SendMessage(WM_CAD_ADD_STROKE, (WPARAM)line, 0);
    dc.SetBkMode(TRANSPARENT);
    CDPoint origin;
    line->Draw(&dc, view, 0, &origin, 1);
    // Detaches m_pStroke, so the destructor does not free a polyline that has been handed over.
    return OnEntryStrokeAfter();
}

void CCom04::OnBackPoint()
{
    CLine* line = GetPolyline();
    if (line == nullptr || line->GetSize() < 1)
        return;
    CPtrArray* points = line->GetPointArray();
    int last = line->GetSize() - 1;
    if (points->GetAt(last) == nullptr)
        return;
    CWnd* view = GetViewPtr();
    // Without a view the context stays null. The drawing calls below then return at once, but the
    // vertex is still removed.
    std::unique_ptr<CClientDC> dc = view ? std::make_unique<CClientDC>(view) : nullptr;
    if (dc)
        XORmode(dc.get());
    DrawTemp(dc.get());
    // The band must go while the last vertex and the old count are still there, because both
    // decide which lines are drawn.
    if (m_nMoveStat == kMoveDrawn) {
        m_nMoveStat = kMoveEraseOnly;
        OnMouseMove(dc.get(), m_ptMove);
    }
    // The array holds bare pointers, so the point is freed before its slot is removed.
    delete static_cast<CDPoint*>(points->GetAt(last));
    points->RemoveAt(last);
    DecCT();
    int remaining = line->GetSize();
    if (remaining > 0) {
        if (remaining == 1)
            ReSetEnough();
        // Relative input now continues from the vertex that has become the last.
        m_ptMove = *line->GetPt(remaining - 1);
        MoveShiftOrign(&m_ptMove);
    } else {
        // No vertex is left: the next click starts a new polyline, and the redraw below finds
        // nothing to draw.
        delete line;
        m_pStroke = nullptr;
    }
    DrawTemp(dc.get());
    m_nMoveStat = kMoveNothingDrawn;
}

void CCom04::DrawTemp(CDC* pDC)
{
    CLine* line = GetPolyline();
    CWnd* view = GetViewPtr();
    if (line == nullptr || pDC == nullptr || view == nullptr)
        return;
    CDPoint origin;
    line->Draw(pDC, view, 1, &origin, 1);
}

int CCom04::GetEnBack()
{
    CLine* line = GetPolyline();
    return line != nullptr && line->GetSize() >= 1 ? 1 : 0;
}

void CCom04::GetGuideString(CString& guide)
{
    guide = m_nCT == 0 ? m_strGuide[0] : m_strGuide[1];
}

CString CCom04::GetComCaption()
{
    return "閉じ連続線";
}
