// The linear dimensions: two measured points, the dimension line through a third click, then division
// clicks that split the chain; the finish item enters a copy of the chain.
#include "commands/Com41.h"

#include "commands/DimensionCommand.h"
#include "commands/RubberBandPen.h"
#include "core/dimensions/SizeLine.h"
#include "core/draw/DrawFunctions.h"
#include "core/draw/DrawModes.h"
#include "core/entities/MyObList.h"
#include "core/geometry/Constants.h"
#include "core/geometry/Distances.h"
#include "core/geometry/Intersections.h"
#include "core/hostlink/HostProtocol.h"
#include "platform/gdi/Dc.h"
#include "platform/window/Window.h"

#include <cmath>

namespace {

// Builds a chain of dimensions in m_pList, with m_nCT as the step: 0 creates the first dimension,
// 1 takes its second measured point, 2 fixes the dimension line, and from 3 on clicks divide the
// chain. The preview is drawn in XOR, so drawing the same thing again removes it; m_nMoveStat and
// m_bListShown record what is on screen. Whatever changes a point that is shown must therefore
// first redraw the preview with the old values. SetSizeLinePosition is the virtual step that
// decides where the dimension line lies.
constexpr int kStepSecond = 1;
constexpr int kStepPlace = 2;
constexpr int kStepDivide = 3;

} // namespace

CCom41::CCom41() : CDimensionListCommand(IDS_COM41_GUIDE_FIRST, kCom41GuideCount)
{
}

void CCom41::GetGuideString(CString& guide)
{
    // m_nCT goes on counting past 3 with each division, so it is clamped: at 5 the division text,
    // index 3, still shows.
    guide = m_strGuide[m_nCT < 0 ? 0 : (m_nCT > 3 ? 3 : m_nCT)];
}

CString CCom41::GetComCaption()
{
    return "寸法線（垂直）";
}

void CCom41::SetSizeLinePosition(CSizeLine* d, CDPoint at)
{
    if (d == nullptr)
        return;
    // The ends keep the x of the measured points and take y from at: points (0, 0) and (100, 30)
    // with at (50, 80) give the line (0, 80) to (100, 80).
    d->m_ptSizeS = CDPoint(d->m_ptSubS.x, at.y);
    d->m_ptSizeE = CDPoint(d->m_ptSubE.x, at.y);
}

CSizeLine* CCom41::LastDimension() const
{
    if (m_pList == nullptr || m_pList->IsEmpty())
        return nullptr;
    // The cast needs every element to be a CSizeLine, including the pieces that Divide adds.
    return static_cast<CSizeLine*>(m_pList->GetTail());
}

CSizeLine* CCom41::SearchDividedSizeLine(CDPoint* p)
{
    if (m_pList == nullptr || m_pList->IsEmpty() || p == nullptr)
        return nullptr;
    CSizeLine* nearestS = nullptr;
    CSizeLine* nearestE = nullptr;
    double leastS = kFarDistance;
    double leastE = kFarDistance;
    for (POSITION pos = m_pList->GetHeadPosition(); pos != nullptr;) {
        auto* d = static_cast<CSizeLine*>(m_pList->GetNext(pos));
        CDPoint foot;
        // foot is read below when this test fails, so CrossLP has to fill it in for a foot outside
        // the segment too.
        if (CrossLP(&d->m_ptSizeS, &d->m_ptSizeE, p, foot))
            return d;
        const double toS = Hypot(d->m_ptSizeS, foot);
        const double toE = Hypot(d->m_ptSizeE, foot);
        if (toS < leastS) {
            leastS = toS;
            nearestS = d;
        }
        if (toE < leastE) {
            leastE = toE;
            nearestE = d;
        }
    }
    if (leastS == 0.0 || leastE == 0.0)
        return nullptr;
    // With dimension lines from x 0 to 100 and from 100 to 250, a foot at 300 gives leastS 200 and
    // leastE 50, so the second one is returned. On a tie the start side wins.
    return leastS <= leastE ? nearestS : nearestE;
}

void CCom41::DrawDivideLine(CDC* dc, CViewInfo* vi)
{
    // Both points are members so that the erasing call draws exactly the line drawn before.
    if (CSizeLine* last = LastDimension())
        last->DrawSubLine(dc, vi, 1, &m_ptFoot, &m_ptDivide, nullptr);
}

void CCom41::ErasePreview(CDC* dc)
{
    CWnd* view = GetViewPtr();
    CViewInfo* vi = SelectRubberBandPen(dc, view);
    if (vi == nullptr)
        return;
    // The second step shows only the rubber line; the chain is not drawn until the dimension line
    // is being placed.
    if (m_nCT == kStepSecond) {
        CSizeLine* d = LastDimension();
        if (m_nMoveStat == kMoveDrawn && d != nullptr)
            MyLine(dc, vi, &d->m_ptSubS, &d->m_ptSubE);
        m_nMoveStat = kMoveNothingDrawn;
        return;
    }
    if (m_nCT >= kStepDivide && m_nMoveStat == kMoveDrawn)
        DrawDivideLine(dc, vi);
    if (m_bListShown)
        DrawDimensionList(dc, view, m_pList, kDrawRubber);
    m_bListShown = false;
    m_nMoveStat = kMoveNothingDrawn;
}

DWORD_PTR CCom41::OnLButtonDown(CDC* pDC, CDPoint point)
{
    // The rubber-band state is kept: it tells what the preview shows and has to be taken off.
    if (!IsFinitePoint(point))
        return 0;
    if (m_nCT == 0) {
        auto* d = new CSizeLine();
        // All four points start equal; m_ptSubE still equal to m_ptSubS at the second click means
        // that no rubber line has moved it.
        d->m_ptSubS = point;
        d->m_ptSubE = point;
        d->m_ptSizeS = point;
        d->m_ptSizeE = point;
        StartDimensionList(m_pList, d);
        m_bListShown = false;
        m_bEnough = 0;
        m_nMoveStat = kMoveNothingDrawn;
        m_nCT = kStepSecond;
        return (DWORD_PTR)m_pList;
    }
    CSizeLine* d = LastDimension();
    if (d == nullptr)
        return 0;
    if (m_nCT == kStepSecond) {
        if (point == d->m_ptSubS)
            return 0;
        XORmode(pDC);
        // Must run while m_nCT is still the second step, because ErasePreview chooses by it
        // between the rubber line and the chain.
        ErasePreview(pDC);
        // Without a rubber line since the first point (or one that ended on it) the click itself is
        // the second point: a dimension between one point and itself measures nothing.
        if (d->m_ptSubE == d->m_ptSubS)
            d->m_ptSubE = point;
        m_nCT = kStepPlace;
        SetSizeLinePosition(d, point);
        m_nMoveStat = kMoveNothingDrawn;
        // m_nCT is already the placing step and m_bListShown is false, so this call erases nothing
        // and draws the dimension for the first time.
        OnMouseMove(pDC, point);
        return (DWORD_PTR)m_pList;
    }
    if (m_nCT == kStepPlace) {
        XORmode(pDC);
        // From here on the input is enough for the chain to be entered.
        m_bEnough = 1;
        m_nCT = kStepDivide;
        // The dimension stays on screen and m_bListShown stays true. Only the move state restarts,
        // so the first extension line is drawn without erasing one.
        m_nMoveStat = kMoveNothingDrawn;
        OnMouseMove(pDC, point);
        return (DWORD_PTR)m_pList;
    }
    CSizeLine* divided = SearchDividedSizeLine(&point);
    if (divided == nullptr)
        return 0;
    XORmode(pDC);
    // The whole chain comes off before Divide changes a dimension that is part of the drawing.
    ErasePreview(pDC);
    PSETmode(pDC);
    // The new piece goes to the tail, so LastDimension returns it from now on and the extension
    // line preview hangs on it.
    if (CSizeObj* piece = divided->Divide(&point))
        m_pList->AddTail(piece);
    ++m_nCT;
    XORmode(pDC);
    if (SelectRubberBandPen(pDC, GetViewPtr()) != nullptr) {
        DrawDimensionList(pDC, GetViewPtr(), m_pList, kDrawRubber);
        m_bListShown = true;
    }
    m_nMoveStat = kMoveNothingDrawn;
    return (DWORD_PTR)m_pList;
}

void CCom41::OnMouseMove(CDC* pDC, CDPoint point)
{
    if (m_nCT == 0 || !IsFinitePoint(point))
        return;
    CWnd* view = GetViewPtr();
    CViewInfo* vi = SelectRubberBandPen(pDC, view);
    CSizeLine* d = LastDimension();
    if (vi == nullptr || d == nullptr)
        return;
    if (m_nCT == kStepSecond) {
        // Drawing the old line again removes it; this has to happen before m_ptSubE takes the new
        // point.
        if (m_nMoveStat == kMoveDrawn || m_nMoveStat == kMoveEraseOnly)
            MyLine(pDC, vi, &d->m_ptSubS, &d->m_ptSubE);
        if (m_nMoveStat == kMoveEraseOnly)
            return;
        d->m_ptSubE = point;
        MyLine(pDC, vi, &d->m_ptSubS, &d->m_ptSubE);
        m_nMoveStat = kMoveDrawn;
        return;
    }
    if (m_nCT == kStepPlace) {
        // The same order as for the rubber line: the list is taken off at its old position before
        // SetSizeLinePosition moves it.
        if (m_bListShown)
            DrawDimensionList(pDC, view, m_pList, kDrawRubber);
        m_bListShown = false;
        if (m_nMoveStat == kMoveEraseOnly)
            return;
        SetSizeLinePosition(d, point);
        SelectRubberBandPen(pDC, view);
        DrawDimensionList(pDC, view, m_pList, kDrawRubber);
        m_bListShown = true;
        m_nMoveStat = kMoveDrawn;
        return;
    }
    // The division: an extension line from the pointer to the last dimension line.
    if (m_nMoveStat == kMoveEraseOnly) {
        ErasePreview(pDC);
        return;
    }
    if (m_nMoveStat == kMoveDrawn)
        DrawDivideLine(pDC, vi);
    m_ptDivide = point;
    // The result is ignored because a foot beyond the ends of the dimension line serves the
    // preview as well.
    CrossLP(&d->m_ptSizeS, &d->m_ptSizeE, &m_ptDivide, m_ptFoot);
    SelectRubberBandPen(pDC, view);
    DrawDivideLine(pDC, vi);
    m_nMoveStat = kMoveDrawn;
}

// ErasePreview goes along as a callback, so EnterDimensionList can take the preview off with the
// device context it supplies.
CStroke* CCom41::OnEntryStroke()
{
    // The document gets a copy of the chain; the command's own goes with its entities.
    EnterDimensionList(*this, m_pList, true, [this](CDC* dc) { ErasePreview(dc); });
    m_bListShown = false;
    return nullptr;
}
