/*
 * Builds the slope area drawing and table from selected figures in one pass. OnCommandChoice reads
 * the profile settings, then either builds at once from an existing selection or waits for a pick,
 * which SetSelectEnter passes on to the same OnEntryStroke. The result also stays in the shared
 * CCom100::trBlockArray.
 */
#include "slopeworks/area/Com108.h"

#include "core/document/ObjManage.h"
#include "core/entities/MyObList.h"
#include "core/hostlink/HostProtocol.h"
#include "platform/window/Window.h"
#include "slopeworks/area/Com100.h"

CCom108::CCom108()
{
    m_bEnPreConv = 1;
    m_bEnAutoSet = 0;
    m_bSelectPhase = 1;
    m_pEdge = nullptr;
    m_pInner = nullptr;
    m_pTemp = nullptr;
    m_pRange = nullptr;
    for (int i = 0; i < 3; ++i)
        m_strGuide[i].LoadString(IDS_COM102_GUIDE_FIRST + (UINT)i);
}

CCom108::~CCom108() = default;

DWORD_PTR CCom108::OnLButtonDown(CDC* pDC, CDPoint point)
{
    ReSetEnough();
    return 0;
}

void CCom108::OnMouseMove(CDC* pDC, CDPoint point) {}

void CCom108::OnLButtonUp(CDC* pDC, CDPoint point) {}

void CCom108::DrawTemp(CDC* pDC) {}

void CCom108::SetTempData(double angle, CDPoint offset) {}

void CCom108::OnCommandChoice()
{
    // The slope area settings the figures are drawn with, as kept in the application profile.
    CCom100::ReadProfile(ViewLineTypes());
    CObjManage* manage = GetManage();
    if (manage != nullptr && manage->IsSnaped()) {
        m_bSelectPhase = 0;
        m_bSelectEntered = 1;
        OnEntryStroke();
    } else {
        m_bSelectPhase = 1;
        SetMouseType(kCursorPick);
    }
    m_bEnAutoSet = 0;
    CComBase::OnCommandChoice();
}

void CCom108::SetSelectEnter()
{
    OnEntryStroke();
}

CStroke* CCom108::OnEntryStroke()
{
    CComBase::OnEntryStroke();
    CMyObList drawing;
    CMyObList table;
    CCom100::trBlockArray.SetFromFigures(GetManage(), &drawing, &table);
    if (CWnd* view = GetViewPtr()) {
        // SendMessage returns only once the view has handled the list, so the address of a local
        // can be passed; a posted message would arrive after both lists are destroyed.
        view->SendMessage(WM_CAD_ADD_LIST, (WPARAM)&drawing, 0);
        view->SendMessage(WM_CAD_ADD_LIST, (WPARAM)&table, 0);
    }
    OnEntryStrokeAfter();
    // Posted, so the command ends from the message loop, after OnCommandChoice has finished its
    // remaining steps when it started the build.
    if (CWnd* main = GetMainWndPtr())
        main->PostMessage(WM_CAD_END_COMMAND, 0, 0);
    return nullptr;
}

void CCom108::GetGuideString(CString& guide)
{
    guide = m_strGuide[m_nCT < 4 ? m_nCT : 4];
}

int CCom108::IsEntryQuiq()
{
    return 0;
}

CString CCom108::GetComCaption()
{
    return "図形から 展開図・面積集計表を作成";
}
