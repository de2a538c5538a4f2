// The radius dimension: start point, then the end point following the pointer.
#include "commands/Com38.h"

#include "commands/DimensionCommand.h"
#include "commands/RubberBandPen.h"
#include "core/dimensions/SizeRadius.h"
#include "core/draw/DrawModes.h"
#include "core/hostlink/HostProtocol.h"
#include "platform/gdi/Dc.h"
#include "platform/window/Window.h"

#include <cmath>

namespace {

CSizeRadius* Radius(CStroke* stroke)
{
    return static_cast<CSizeRadius*>(stroke);
}

} // namespace

CCom38::CCom38() : CDimensionCommand(IDS_COM38_GUIDE_FIRST, kCom38GuideCount)
{
}

CCom38::~CCom38()
{
    delete m_pStroke;
    m_pStroke = nullptr;
}

CString CCom38::GetComCaption()
{
    return "寸法線（半径）";
}

void CCom38::ErasePreview(CDC* dc)
{
    if (m_nMoveStat != kMoveDrawn || m_pStroke == nullptr)
        return;
    CWnd* view = GetViewPtr();
    if (SelectRubberBandPen(dc, view) != nullptr) {
        CDPoint atOwnPlace(0.0, 0.0);
        m_pStroke->Draw(dc, view, kDrawRubber, &atOwnPlace, 1);
    }
    m_nMoveStat = kMoveNothingDrawn;
}

DWORD_PTR CCom38::OnLButtonDown(CDC* pDC, CDPoint point)
{
    if (!IsFinitePoint(point))
        return 0;
    if (m_nCT == 0 || m_pStroke == nullptr) {
        delete m_pStroke;
        auto* d = new CSizeRadius();
        d->m_ptSizeS = point;
        d->m_ptSizeE = point;
        m_pStroke = d;
        m_nCT = 1;
        m_nMoveStat = kMoveNothingDrawn;
        m_bEnough = 0;
        return (DWORD_PTR)m_pStroke;
    }
    CSizeRadius* d = Radius(m_pStroke);
    // Without a preview since the start the click is the end point; a dimension from a point to
    // itself measures nothing and is not entered.
    if (m_nMoveStat != kMoveDrawn)
        d->m_ptSizeE = point;
    if (d->m_ptSizeE == d->m_ptSizeS)
        return 0;
    m_bEnough = 1;
    // The finish may enter the dimension (and hand it over) before the send returns.
    CStroke* made = m_pStroke;
    if (CWnd* view = GetViewPtr())
        view->SendMessage(WM_COMMAND, MAKEWPARAM(ID_CAD_FINISH, 0), 0);
    return (DWORD_PTR)made;
}

void CCom38::OnMouseMove(CDC* pDC, CDPoint point)
{
    if (m_nCT == 0 || m_pStroke == nullptr || !IsFinitePoint(point))
        return;
    CWnd* view = GetViewPtr();
    if (SelectRubberBandPen(pDC, view) == nullptr) {
        // Nothing can be drawn, but the end point still follows the pointer.
        if (m_nMoveStat != kMoveEraseOnly)
            Radius(m_pStroke)->m_ptSizeE = point;
        return;
    }
    const int state = m_nMoveStat;
    ErasePreview(pDC);
    if (state == kMoveEraseOnly)
        return;
    Radius(m_pStroke)->m_ptSizeE = point;
    SelectRubberBandPen(pDC, view);
    CDPoint atOwnPlace(0.0, 0.0);
    m_pStroke->Draw(pDC, view, kDrawRubber, &atOwnPlace, 1);
    m_nMoveStat = kMoveDrawn;
}

CStroke* CCom38::OnEntryStroke()
{
    CWnd* view = GetViewPtr();
    if (view == nullptr || m_pStroke == nullptr) {
        CComBase::OnEntryStroke();
        delete m_pStroke;
        m_pStroke = nullptr;
        return nullptr;
    }
    CClientDC dc(view);
    XORmode(&dc);
    ErasePreview(&dc);
    CComBase::OnEntryStroke();
    if (m_bEnough != 1) {
        delete m_pStroke;
        m_pStroke = nullptr;
        return nullptr;
    }
    view->SendMessage(WM_CAD_ADD_STROKE, (WPARAM)m_pStroke, 0);
    PSETmode(&dc);
    dc.SetBkMode(TRANSPARENT);
    CDPoint atOwnPlace(0.0, 0.0);
    m_pStroke->Draw(&dc, view, kDrawNormal, &atOwnPlace, 1);
    return OnEntryStrokeAfter();
}
