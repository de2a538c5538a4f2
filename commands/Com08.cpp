// The closed curve command: fit point input with the following point and the closing copy of the
// first point, the XOR preview of the whole curve, back-stepping and the entry of the closed spline.
#include "commands/Com08.h"

#include "commands/Com07.h"
#include "commands/CurvePreview.h"
#include "core/draw/DrawModes.h"
#include "core/entities/ClosedSpline.h"
#include "core/hostlink/HostProtocol.h"
#include "platform/gdi/Dc.h"
#include "platform/window/Window.h"

#include <memory>

namespace {

// The point that follows the pointer: the one before the closing copy.
CDPoint* FollowingPoint(CClosedSpline* curve)
{
    return curve->GetPt(curve->GetSize() - 2);
}

} // namespace

CCom08::CCom08()
{
    m_bEnPreConv = 1;
    m_bEnAutoSet = 1;
    m_strGuide[0].LoadString(IDS_CURVE_GUIDE_FIRST);
    m_strGuide[1].LoadString(IDS_CURVE_GUIDE_NEXT);
}

CCom08::~CCom08()
{
    delete m_pStroke;
}

CClosedSpline* CCom08::GetCurve() const
{
    return static_cast<CClosedSpline*>(m_pStroke);
}

DWORD_PTR CCom08::OnLButtonDown(CDC* pDC, CDPoint point)
{
    CClosedSpline* curve = GetCurve();
    if (m_nCT == 0 || curve == nullptr) {
        // The first entered point, the following point and the closing copy.
        delete m_pStroke;
        curve = new CClosedSpline;
        for (int i = 0; i < 3; ++i)
            curve->AddPt(new CDPoint(point));
        m_pStroke = curve;
        m_nMoveStat = kMoveNothingDrawn;
        ReSetEnough();
        SetCT(1);
    } else {
        const int size = curve->GetSize();
        const CDPoint* lastEntered = curve->GetPt(size - 3);
        if (lastEntered->x != point.x || lastEntered->y != point.y) {
            // The following point is entered at the click; the closing copy becomes the new following
            // point and a new copy of the first point closes the curve. Only a preview on the screen
            // is erased and drawn anew.
            CWnd* view = GetViewPtr();
            const bool shown = m_nMoveStat == kMoveDrawn && pDC != nullptr && view != nullptr;
            if (shown) {
                XORmode(pDC);
                DrawCurvePreview(pDC, view, curve);
            }
            FollowingPoint(curve)->SetXY(point.x, point.y);
            curve->GetPt(size - 1)->SetXY(point.x, point.y);
            curve->AddPt(new CDPoint(*curve->GetPt(0)));
            if (shown)
                DrawCurvePreview(pDC, view, curve);
            AddCT();
        }
    }
    if (m_nCT >= kEnoughCurvePoints)
        SetEnough();
    return (DWORD_PTR)m_pStroke;
}

void CCom08::OnMouseMove(CDC* pDC, CDPoint point)
{
    CClosedSpline* curve = GetCurve();
    CWnd* view = GetViewPtr();
    if (m_nCT == 0 || curve == nullptr || view == nullptr || pDC == nullptr || curve->GetSize() < 3)
        return;
    CDPoint* following = FollowingPoint(curve);
    switch (m_nMoveStat) {
    case kMoveNothingDrawn:
        following->SetXY(point.x, point.y);
        m_ptMove = point;
        DrawCurvePreview(pDC, view, curve);
        m_nMoveStat = kMoveDrawn;
        break;
    case kMoveDrawn: {
        DrawCurvePreview(pDC, view, curve);
        // The following point is not put onto the first point.
        const CDPoint* first = curve->GetPt(0);
        if (point.x != first->x || point.y != first->y)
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

CStroke* CCom08::OnEntryStroke()
{
    CClosedSpline* curve = GetCurve();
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
    // The following point stays as the last point of the closed curve.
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

void CCom08::OnBackPoint()
{
    CClosedSpline* curve = GetCurve();
    if (curve == nullptr || curve->GetSize() < 2 || m_nCT < 1)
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
    DeleteCurvePoint(curve, curve->GetSize() - 2);
    DecCT();
    if (m_nCT == 1)
        ReSetEnough();
    if (m_nCT == 0) {
        delete curve;
        m_pStroke = nullptr;
    }
    m_nMoveStat = kMoveNothingDrawn;
}

void CCom08::DrawTemp(CDC*)
{
    m_nMoveStat = kMoveNothingDrawn;
}

int CCom08::GetEnBack()
{
    return m_nCT > 0 ? 1 : 0;
}

void CCom08::GetGuideString(CString& guide)
{
    guide = m_nCT == 0 ? m_strGuide[0] : m_strGuide[1];
}

CString CCom08::GetComCaption()
{
    return "閉曲線";
}
