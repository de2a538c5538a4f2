// The curve commands' shared input: fit points with the following point (and, for a closed curve,
// the closing copy of the first point), the XOR preview of the whole curve, back-stepping and the
// entry of the spline.
#include "commands/CurveCommand.h"

#include "commands/CurvePreview.h"
#include "commands/StrokeCommand.h"
#include "core/draw/DrawModes.h"
#include "core/entities/ClosedSpline.h"
#include "core/entities/Spline.h"
#include "core/hostlink/HostProtocol.h"
#include "platform/gdi/Dc.h"
#include "platform/window/Window.h"

#include <memory>

CCurveCommand::CCurveCommand(bool closed) : m_nClosing(closed ? 1 : 0)
{
    m_bEnPreConv = 1;
    m_bEnAutoSet = 1;
    m_strGuide[0].LoadString(IDS_CURVE_GUIDE_FIRST);
    m_strGuide[1].LoadString(IDS_CURVE_GUIDE_NEXT);
}

CCurveCommand::~CCurveCommand()
{
    delete m_pStroke;
}

CSpline* CCurveCommand::GetCurve() const
{
    return static_cast<CSpline*>(m_pStroke);
}

DWORD_PTR CCurveCommand::OnLButtonDown(CDC* pDC, CDPoint point)
{
    CSpline* curve = GetCurve();
    if (m_nCT == 0 || curve == nullptr) {
        // The first entered point, the point that follows the pointer and the closing copy.
        delete m_pStroke;
        curve = m_nClosing != 0 ? new CClosedSpline : new CSpline;
        for (int i = 0; i < 2 + m_nClosing; ++i)
            curve->AddPt(new CDPoint(point));
        m_pStroke = curve;
        m_nMoveStat = kMoveNothingDrawn;
        ReSetEnough();
        SetCT(1);
    } else {
        const int size = curve->GetSize();
        const CDPoint* lastEntered = curve->GetPt(size - 2 - m_nClosing);
        if (lastEntered->x != point.x || lastEntered->y != point.y) {
            // The following point is entered at the click; a new one follows the pointer from there
            // (the closing copy becomes it, and a new copy of the first point closes the curve).
            // Only a preview on the screen is erased and drawn anew.
            CWnd* view = GetViewPtr();
            const bool shown = m_nMoveStat == kMoveDrawn && pDC != nullptr && view != nullptr;
            if (shown) {
                XORmode(pDC);
                DrawCurvePreview(pDC, view, curve);
            }
            for (int i = size - 1 - m_nClosing; i < size; ++i)
                curve->GetPt(i)->SetXY(point.x, point.y);
            curve->AddPt(new CDPoint(m_nClosing != 0 ? *curve->GetPt(0) : point));
            if (shown)
                DrawCurvePreview(pDC, view, curve);
            AddCT();
        }
    }
    if (m_nCT >= kEnoughCurvePoints)
        SetEnough();
    return (DWORD_PTR)m_pStroke;
}

void CCurveCommand::OnMouseMove(CDC* pDC, CDPoint point)
{
    CSpline* curve = GetCurve();
    CWnd* view = GetViewPtr();
    if (m_nCT == 0 || curve == nullptr || view == nullptr || pDC == nullptr
        || curve->GetSize() < 2 + m_nClosing)
        return;
    CDPoint* following = curve->GetPt(curve->GetSize() - 1 - m_nClosing);
    switch (m_nMoveStat) {
    case kMoveNothingDrawn:
        following->SetXY(point.x, point.y);
        m_ptMove = point;
        DrawCurvePreview(pDC, view, curve);
        m_nMoveStat = kMoveDrawn;
        break;
    case kMoveDrawn: {
        DrawCurvePreview(pDC, view, curve);
        // The following point of a closed curve is not put onto the first point.
        const CDPoint* first = curve->GetPt(0);
        if (m_nClosing == 0 || point.x != first->x || point.y != first->y)
            following->SetXY(point.x, point.y);
        m_ptMove = point;
        DrawCurvePreview(pDC, view, curve);
        break;
    }
    default:
        DrawCurvePreview(pDC, view, curve);
        break;
    }
}

CStroke* CCurveCommand::OnEntryStroke()
{
    CSpline* curve = GetCurve();
    if (curve == nullptr)
        return nullptr;
    CWnd* view = GetViewPtr();
    if (view == nullptr) {
        delete curve;
        m_pStroke = nullptr;
        SetCT(0);
        return nullptr;
    }
    CClientDC dc(view);
    XORmode(&dc);
    if (m_nMoveStat == kMoveDrawn)
        DrawCurvePreview(&dc, view, curve);
    PSETmode(&dc);
    // The last point goes: the following point of an open curve; of a closed curve the closing copy,
    // and the following point stays as its last point.
    DeleteCurvePoint(curve, curve->GetSize() - 1);
    DecCT();
    CComBase::OnEntryStroke();
    return HandStrokeOver(*this, dc, view);
}

void CCurveCommand::OnBackPoint()
{
    CSpline* curve = GetCurve();
    if (curve == nullptr || curve->GetSize() < 1 + m_nClosing || m_nCT < 1)
        return;
    CWnd* view = GetViewPtr();
    std::unique_ptr<CClientDC> dc = view ? std::make_unique<CClientDC>(view) : nullptr;
    if (dc)
        XORmode(dc.get());
    if (m_nMoveStat == kMoveDrawn) {
        m_nMoveStat = kMoveEraseOnly;
        OnMouseMove(dc.get(), m_ptMove);
    }
    // The following point goes; the last entered point follows the pointer from now on.
    DeleteCurvePoint(curve, curve->GetSize() - 1 - m_nClosing);
    DecCT();
    if (m_nCT == 1)
        ReSetEnough();
    if (m_nCT == 0) {
        delete curve;
        m_pStroke = nullptr;
    }
    m_nMoveStat = kMoveNothingDrawn;
}

void CCurveCommand::DrawTemp(CDC*)
{
    m_nMoveStat = kMoveNothingDrawn;
}

int CCurveCommand::GetEnBack()
{
    return m_nCT > 0 ? 1 : 0;
}

void CCurveCommand::GetGuideString(CString& guide)
{
    guide = m_nCT == 0 ? m_strGuide[0] : m_strGuide[1];
}

