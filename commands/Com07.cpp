// The open curve command: fit point input with the following point, the XOR preview of the whole
// curve, back-stepping and the entry of the open spline.
#include "commands/Com07.h"

#include "commands/CurvePreview.h"
#include "core/draw/DrawModes.h"
#include "core/entities/Spline.h"
#include "core/hostlink/HostProtocol.h"
#include "platform/gdi/Dc.h"
#include "platform/window/Window.h"

#include <memory>

CCom07::CCom07()
{
    m_bEnPreConv = 1;
    m_bEnAutoSet = 1;
    m_strGuide[0].LoadString(IDS_CURVE_GUIDE_FIRST);
    m_strGuide[1].LoadString(IDS_CURVE_GUIDE_NEXT);
}

CCom07::~CCom07()
{
    delete m_pStroke;
}

CSpline* CCom07::GetCurve() const
{
    return static_cast<CSpline*>(m_pStroke);
}

DWORD_PTR CCom07::OnLButtonDown(CDC* pDC, CDPoint point)
{
    CSpline* curve = GetCurve();
    if (m_nCT == 0 || curve == nullptr) {
        // The first entered point and the point that follows the pointer.
        delete m_pStroke;
        curve = new CSpline;
        curve->AddPt(new CDPoint(point));
        curve->AddPt(new CDPoint(point));
        m_pStroke = curve;
        m_nMoveStat = kMoveNothingDrawn;
        ReSetEnough();
        SetCT(1);
    } else {
        const int size = curve->GetSize();
        const CDPoint* lastEntered = curve->GetPt(size - 2);
        if (lastEntered->x != point.x || lastEntered->y != point.y) {
            // The following point is entered at the click; a new one follows the pointer from there.
            // Only a preview on the screen is erased and drawn anew.
            CWnd* view = GetViewPtr();
            const bool shown = m_nMoveStat == kMoveDrawn && pDC != nullptr && view != nullptr;
            if (shown) {
                XORmode(pDC);
                DrawCurvePreview(pDC, view, curve);
            }
            curve->GetPt(size - 1)->SetXY(point.x, point.y);
            curve->AddPt(new CDPoint(point));
            if (shown)
                DrawCurvePreview(pDC, view, curve);
            AddCT();
        }
    }
    if (m_nCT >= kEnoughCurvePoints)
        SetEnough();
    return (DWORD_PTR)m_pStroke;
}

void CCom07::OnMouseMove(CDC* pDC, CDPoint point)
{
    CSpline* curve = GetCurve();
    CWnd* view = GetViewPtr();
    if (m_nCT == 0 || curve == nullptr || view == nullptr || pDC == nullptr || curve->GetSize() < 2)
        return;
    CDPoint* following = curve->GetPt(curve->GetSize() - 1);
    switch (m_nMoveStat) {
    case kMoveNothingDrawn:
        following->SetXY(point.x, point.y);
        m_ptMove = point;
        DrawCurvePreview(pDC, view, curve);
        m_nMoveStat = kMoveDrawn;
        break;
    case kMoveDrawn:
        DrawCurvePreview(pDC, view, curve);
        following->SetXY(point.x, point.y);
        m_ptMove = point;
        DrawCurvePreview(pDC, view, curve);
        break;
    default:
        DrawCurvePreview(pDC, view, curve);
        break;
    }
}

CStroke* CCom07::OnEntryStroke()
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
    DeleteCurvePoint(curve, curve->GetSize() - 1);
    DecCT();
    CComBase::OnEntryStroke();
    if (!GetEnough()) {
        delete curve;
        m_pStroke = nullptr;
        return nullptr;
    }
    view->SendMessage(WM_CAD_ADD_STROKE, (WPARAM)curve, 0);
    dc.SetBkMode(TRANSPARENT);
    CDPoint origin;
    curve->Draw(&dc, view, kDrawNormal, &origin, 1);
    return OnEntryStrokeAfter();
}

void CCom07::OnBackPoint()
{
    CSpline* curve = GetCurve();
    if (curve == nullptr || curve->GetSize() < 1 || m_nCT < 1)
        return;
    CWnd* view = GetViewPtr();
    std::unique_ptr<CClientDC> dc = view ? std::make_unique<CClientDC>(view) : nullptr;
    if (dc)
        XORmode(dc.get());
    if (m_nMoveStat == kMoveDrawn) {
        m_nMoveStat = kMoveEraseOnly;
        OnMouseMove(dc.get(), m_ptMove);
    }
    // The last entered point becomes the following point.
    DeleteCurvePoint(curve, curve->GetSize() - 1);
    DecCT();
    if (m_nCT == 1)
        ReSetEnough();
    if (m_nCT == 0) {
        delete curve;
        m_pStroke = nullptr;
    }
    m_nMoveStat = kMoveNothingDrawn;
}

void CCom07::DrawTemp(CDC*)
{
    m_nMoveStat = kMoveNothingDrawn;
}

int CCom07::GetEnBack()
{
    return m_nCT > 0 ? 1 : 0;
}

void CCom07::GetGuideString(CString& guide)
{
    guide = m_nCT == 0 ? m_strGuide[0] : m_strGuide[1];
}

CString CCom07::GetComCaption()
{
    return "開曲線";
}
