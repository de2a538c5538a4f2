// The elliptic arc command: after the ellipse, the start and the end of the arc from the directions of
// two clicks, with the line to the pointer and the arc up to it as the preview.
#include "commands/Com16.h"

#include "core/draw/DrawModes.h"
#include "core/entities/Ellipse.h"
#include "core/hostlink/HostProtocol.h"
#include "platform/window/Window.h"

CCom16::CCom16()
{
    LoadGuides(IDS_COM16_GUIDE_FIRST, kCom16GuideCount);
}

DWORD_PTR CCom16::OnLButtonDown(CDC* pDC, CDPoint point)
{
    CEllipse* ellipse = GetEllipse();
    switch (m_nCT) {
    case 0:
        StartEllipse(point, 1);
        m_nMoveStat = kMoveNothingDrawn;
        m_bMemorizePoint = 0;
        MoveShiftOrign(&point);
        break;
    case 1:
        EndFirstAxis(pDC, point);
        break;
    case 2:
        // The second semi-axis stays as the pointer left it; the arc ends at the click for now.
        if (ellipse == nullptr)
            break;
        ErasePreview(pDC);
        SetCT(3);
        ellipse->SetEnd(&point);
        m_nMoveStat = kMoveNothingDrawn;
        m_bMemorizePoint = 0;
        MoveShiftOrign(&m_ptCentre);
        break;
    case 3:
        // The arc starts where the pointer last pointed; from now on the pointer moves its end.
        if (ellipse == nullptr)
            break;
        ErasePreview(pDC);
        SetCT(4);
        ellipse->SetStart(ellipse->GetAngleE());
        ellipse->SetEnd(&point);
        m_nMoveStat = kMoveNothingDrawn;
        break;
    default:
        if (ellipse != nullptr && ellipse->GetAngleS() != ellipse->GetAngleE())
            Finish();
        break;
    }
    return (DWORD_PTR)m_pStroke;
}

void CCom16::OnMouseMove(CDC* pDC, CDPoint point)
{
    if (m_nCT < 3) {
        CCom15::OnMouseMove(pDC, point);
        return;
    }
    CEllipse* ellipse = GetEllipse();
    CWnd* view = GetViewPtr();
    if (ellipse == nullptr || view == nullptr || pDC == nullptr)
        return;
    auto drawBoth = [&] {
        DrawAxisLine(pDC, view);
        DrawPreview(pDC, view);
    };
    switch (m_nMoveStat) {
    case kMoveNothingDrawn:
        m_ptAxis = point;
        ellipse->SetEnd(&m_ptAxis);
        drawBoth();
        m_nMoveStat = kMoveDrawn;
        break;
    case kMoveDrawn:
        drawBoth();
        m_ptAxis = point;
        ellipse->SetEnd(&m_ptAxis);
        drawBoth();
        break;
    default:
        drawBoth();
        break;
    }
}

void CCom16::GetGuideString(CString& guide)
{
    CCom15::GetGuideString(guide);
}

CString CCom16::GetComCaption()
{
    return "楕円弧";
}
