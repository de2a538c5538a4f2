// The ellipse command: the first axis from two clicks, the second semi-axis from the pointer, the XOR
// previews of both steps and the entry of the ellipse, which the arc and quarter commands share.
#include "commands/Com15.h"

#include "commands/StrokeCommand.h"
#include "core/draw/DrawFunctions.h"
#include "core/draw/DrawModes.h"
#include "core/entities/Ellipse.h"
#include "core/geometry/Distances.h"
#include "core/geometry/Intersections.h"
#include "core/geometry/ViewInfo.h"
#include "core/hostlink/HostProtocol.h"
#include "platform/gdi/Dc.h"
#include "platform/window/Window.h"

CCom15::CCom15()
{
    m_bEnPreConv = 1;
    m_bEnAutoSet = 1;
    LoadGuides(IDS_COM15_GUIDE_FIRST, kCom15GuideCount);
}

CCom15::~CCom15()
{
    delete m_pStroke;
}

void CCom15::LoadGuides(UINT first, int count)
{
    for (int i = 0; i < count && i < kGuideCount; ++i)
        m_strGuide[i].LoadString(first + (UINT)i);
}

CEllipse* CCom15::GetEllipse() const
{
    return static_cast<CEllipse*>(m_pStroke);
}

void CCom15::StartEllipse(CDPoint point, int type)
{
    delete m_pStroke;
    m_pStroke = new CEllipse(&point, 0.0, type, 0.0, kTwoPi, 0.0, 0.0);
    m_ptCentre = point;
    ReSetEnough();
    SetCT(1);
}

bool CCom15::EndFirstAxis(CDC* pDC, CDPoint point)
{
    CEllipse* ellipse = GetEllipse();
    if (ellipse == nullptr || !(point != m_ptCentre))
        return false;
    ErasePreview(pDC);
    SetCT(2);
    ellipse->SetRadiusAlong(Hypot(&m_ptCentre, &point) / 2.0);
    m_ptCentre.SetXY((m_ptCentre.x + point.x) / 2.0, (m_ptCentre.y + point.y) / 2.0);
    ellipse->SetOri(m_ptCentre.x, m_ptCentre.y);
    ellipse->SetAngleO(&point);
    // The second semi-axis is measured from the axis itself, which ends at the click even where the
    // click is a snapped or typed point away from the last pointer position.
    m_ptAxis = point;
    m_nMoveStat = kMoveNothingDrawn;
    return true;
}

void CCom15::ErasePreview(CDC* pDC)
{
    if (m_nMoveStat != kMoveDrawn || pDC == nullptr)
        return;
    XORmode(pDC);
    m_nMoveStat = kMoveEraseOnly;
    OnMouseMove(pDC, m_ptAxis);
}

void CCom15::Finish()
{
    SetEnough();
    if (CWnd* view = GetViewPtr())
        view->SendMessage(WM_COMMAND, MAKEWPARAM(ID_CAD_FINISH, 0), 0);
}

DWORD_PTR CCom15::OnLButtonDown(CDC* pDC, CDPoint point)
{
    // A click keeps the rubber-band state while its preview is still on the screen, so that an
    // ignored click or the entry can take that preview off.
    switch (m_nCT) {
    case 0:
        StartEllipse(point, 0);
        m_nMoveStat = kMoveNothingDrawn;
        break;
    case 1:
        EndFirstAxis(pDC, point);
        break;
    default:
        // The second semi-axis is the one the last pointer movement set.
        if (GetEllipse() != nullptr)
            Finish();
        break;
    }
    return (DWORD_PTR)m_pStroke;
}

void CCom15::DrawPreview(CDC* pDC, CWnd* view)
{
    CEllipse* ellipse = GetEllipse();
    if (ellipse == nullptr)
        return;
    ellipse->SelectPen(pDC, view, kDrawRubber);
    CDPoint origin;
    ellipse->Draw(pDC, view, kDrawRubber, &origin, 1);
}

void CCom15::DrawAxisLine(CDC* pDC, CWnd* view)
{
    CEllipse* ellipse = GetEllipse();
    if (ellipse == nullptr)
        return;
    ellipse->SelectPen(pDC, view, kDrawRubber);
    auto* vi = reinterpret_cast<CViewInfo*>(view->SendMessage(WM_CAD_GET_VIEWINFO, 0, 0));
    if (vi != nullptr)
        MyLine(pDC, vi, &m_ptCentre, &m_ptAxis);
}

void CCom15::MoveAxes(CDC* pDC, CDPoint point)
{
    CEllipse* ellipse = GetEllipse();
    CWnd* view = GetViewPtr();
    if (ellipse == nullptr || view == nullptr || pDC == nullptr)
        return;
    if (m_nCT == 1) {
        switch (m_nMoveStat) {
        case kMoveNothingDrawn:
            m_ptAxis = point;
            DrawAxisLine(pDC, view);
            m_nMoveStat = kMoveDrawn;
            break;
        case kMoveDrawn:
            DrawAxisLine(pDC, view);
            m_ptAxis = point;
            DrawAxisLine(pDC, view);
            break;
        default:
            DrawAxisLine(pDC, view);
            break;
        }
        return;
    }
    if (m_nCT != 2)
        return;
    // The second semi-axis: the pointer's distance from the first axis.
    auto setAcross = [&] {
        CDPoint foot;
        CrossLP(&m_ptCentre, &m_ptAxis, &point, foot);
        ellipse->SetRadiusAcross(Hypot(&point, &foot));
    };
    switch (m_nMoveStat) {
    case kMoveNothingDrawn:
        setAcross();
        DrawPreview(pDC, view);
        m_nMoveStat = kMoveDrawn;
        break;
    case kMoveDrawn:
        DrawPreview(pDC, view);
        setAcross();
        DrawPreview(pDC, view);
        break;
    default:
        DrawPreview(pDC, view);
        break;
    }
}

void CCom15::OnMouseMove(CDC* pDC, CDPoint point)
{
    if (m_nCT == 0)
        return;
    MoveAxes(pDC, point);
}

CStroke* CCom15::OnEntryStroke()
{
    CEllipse* ellipse = GetEllipse();
    if (ellipse == nullptr)
        return nullptr;
    CWnd* view = GetViewPtr();
    if (view == nullptr) {
        delete ellipse;
        m_pStroke = nullptr;
        SetCT(0);
        return nullptr;
    }
    CClientDC dc(view);
    // The preview still on the screen goes before the ellipse is drawn for good.
    ErasePreview(&dc);
    PSETmode(&dc);
    CComBase::OnEntryStroke();
    return HandStrokeOver(*this, dc, view);
}

void CCom15::GetGuideString(CString& guide)
{
    guide = m_nCT >= 0 && m_nCT < kGuideCount ? m_strGuide[m_nCT] : CString();
}

CString CCom15::GetComCaption()
{
    return "楕円";
}
