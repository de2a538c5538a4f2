// The resize command: the scale dialog, then the selection scaled about a base click and moved to a
// destination click.
#include "commands/Com51.h"

#include "commands/Com51_Dlg.h"
#include "core/document/ObjManage.h"
#include "core/entities/MyObList.h"
#include "core/hostlink/HostProtocol.h"
#include "platform/window/Window.h"

// Scales the selection by building on the two clicks of CCom22. The rates come first:
// OnCommandChoice asks for them at once when something is selected, otherwise OnMouseMove does so
// when a selection has been made. The first click lets CCom22 prepare m_pGroup and then swaps it
// for a scaled copy, which the drag and the second click work on. OnEntryStroke replaces the
// selection and sees to it that the command's end is posted.
CCom51::CCom51()
{
    m_bContinue = 0;
    m_strGuide[0].LoadString(IDS_COM51_GUIDE_SELECT);
    m_strGuide[1].LoadString(IDS_COM51_GUIDE_RATE);
    m_strGuide[2].LoadString(IDS_COM51_GUIDE_BASE);
    m_strGuide[3].LoadString(IDS_COM51_GUIDE_TO);
}

void CCom51::AskRates(int selectEntered)
{
    CWnd* view = GetViewPtr();
    DispGuideString(m_strGuide[1]);
    CCom51Dlg dialog(view);
    if (dialog.DoModal() != IDOK) {
        if (CWnd* mainWnd = GetMainWndPtr())
            mainWnd->PostMessage(WM_CAD_END_COMMAND, 0, 0);
        return;
    }
    // Repaints what the dialog covered before any preview is drawn over it.
    if (view != nullptr)
        view->UpdateWindow();
    m_bInputPhase = 1;
    m_bSelectPhase = 0;
    m_bRateSet = 1;
    m_dRateX = dialog.m_dRateX;
    // With the same rate on, the Y field is disregarded: X 2.0 and Y 1.0 give 2.0 for both.
    m_dRateY = dialog.m_bSameRate ? dialog.m_dRateX : dialog.m_dRateY;
    m_bTextSize = dialog.m_bTextSize;
    if (selectEntered)
        m_bSelectEntered = 1;
    m_bRateGuide = 1;
    DispGuideString(m_strGuide[2]);
}

void CCom51::OnCommandChoice()
{
    if (!HasSelection()) {
        m_bInputPhase = 0;
        m_bSelectPhase = 1;
        return;
    }
    AskRates(1);
}

DWORD_PTR CCom51::OnLButtonDown(CDC* pDC, CDPoint point)
{
    // Read before the base call, which advances m_nCT.
    const int first = m_nCT == 0;
    DWORD_PTR result = CCom22::OnLButtonDown(pDC, point);
    if (!first || m_pGroup == nullptr || m_nCT != 1)
        return result;
    // Scaling about (0, 0) equals scaling about the base click only as long as CCom22 builds
    // m_pGroup relative to that click.
    CDPoint origin(0.0, 0.0);
    CMyObList* scaled = m_pGroup->CopyMagnify(CDPoint(m_dRateX, m_dRateY), &origin, m_bTextSize);
    FreeGroup();
    m_pGroup = scaled;
    m_pGroup->SetMinMax();
    return (DWORD_PTR)m_pGroup;
}

void CCom51::OnMouseMove(CDC* pDC, CDPoint point)
{
    if (m_nCT == 0) {
        // The selection was made after the start: the rates are asked for now.
        if (m_bRateSet == 0 && m_bInputPhase == 1 && m_bSelectPhase == 0 && HasSelection())
            AskRates(0);
        return;
    }
    CCom22::OnMouseMove(pDC, point);
}

CStroke* CCom51::OnEntryStroke()
{
    ErasePreview(nullptr);
    CComBase::OnEntryStroke();
    // Taken before ReSetEnough and FreeGroup clear what it is computed from.
    const int entered = GetEnough() && m_pGroup != nullptr && GetManage() != nullptr;
    ReplaceSelection(0);
    ReSetEnough();
    FreeGroup();
    CWnd* view = GetViewPtr();
    if (view != nullptr)
        view->SendMessage(WM_COMMAND, MAKEWPARAM(ID_CAD_REFRESH, 0), 0);
    // An entry closes the operation and posts the end itself; without one the end is posted here.
    if (!entered) {
        if (CWnd* mainWnd = GetMainWndPtr())
            mainWnd->PostMessage(WM_CAD_END_COMMAND, 0, 0);
    }
    return nullptr;
}

void CCom51::GetGuideString(CString& guide)
{
    if (m_bSelectEntered == 0)
        guide = m_strGuide[0];
    else if (m_bRateGuide == 0)
        guide = m_strGuide[1];
    else
        guide = m_strGuide[m_nCT % 2 == 0 ? 2 : 3];
}

CString CCom51::GetComCaption()
{
    return "図形サイズ変更";
}
