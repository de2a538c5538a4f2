// The quarter elliptic arc command: the quarter of an axis-parallel ellipse from the first click to
// the pointer, previewed in XOR and finished by the second click.
#include "commands/Com17.h"

#include "core/draw/DrawModes.h"
#include "core/entities/Ellipse.h"
#include "core/hostlink/HostProtocol.h"
#include "platform/window/Window.h"

CCom17::CCom17()
{
    LoadGuides(IDS_COM17_GUIDE_FIRST, kCom17GuideCount);
}

DWORD_PTR CCom17::OnLButtonDown(CDC*, CDPoint point)
{
    CEllipse* ellipse = GetEllipse();
    if (m_nCT == 0 || ellipse == nullptr) {
        StartEllipse(point, 1);
        m_nMoveStat = kMoveNothingDrawn;
        return (DWORD_PTR)m_pStroke;
    }
    if (point == m_ptCentre)
        return 0;
    // The quarter is the one the last pointer movement set.
    if (ellipse->GetAngleS() != ellipse->GetAngleE())
        Finish();
    return (DWORD_PTR)m_pStroke;
}

void CCom17::OnMouseMove(CDC* pDC, CDPoint point)
{
    CEllipse* ellipse = GetEllipse();
    CWnd* view = GetViewPtr();
    if (m_nCT == 0 || ellipse == nullptr || view == nullptr || pDC == nullptr)
        return;
    switch (m_nMoveStat) {
    case kMoveNothingDrawn:
        m_ptAxis = point;
        ellipse->SetQuarterEllipse(&m_ptCentre, &m_ptAxis);
        DrawPreview(pDC, view);
        m_nMoveStat = kMoveDrawn;
        break;
    case kMoveDrawn:
        DrawPreview(pDC, view);
        m_ptAxis = point;
        ellipse->SetQuarterEllipse(&m_ptCentre, &m_ptAxis);
        DrawPreview(pDC, view);
        break;
    default:
        DrawPreview(pDC, view);
        break;
    }
}

void CCom17::GetGuideString(CString& guide)
{
    CCom15::GetGuideString(guide);
}

CString CCom17::GetComCaption()
{
    return "1/4 楕円弧";
}
